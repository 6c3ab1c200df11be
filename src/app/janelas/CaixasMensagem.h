#pragma once

// Shows the system's messages as message boxes (the program does this at start; tests
// record them instead, and the installation tool writes them to its log).
void InstalaCaixasDeMensagem();

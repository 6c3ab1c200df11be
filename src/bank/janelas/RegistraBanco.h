#pragma once

// Registers the windows of the bank files with the window registry (the shell calls it at
// start-up).
void RegistraJanelasBanco();

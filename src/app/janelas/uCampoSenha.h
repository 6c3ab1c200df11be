#pragma once

class QLineEdit;

// A password edit as every window of the system shows one: what is typed appears as "@"
// characters, and nothing typed can be read or copied from it.
void MostraSenhaComArroba(QLineEdit* campo);

#pragma once

class QLineEdit;

// A password edit as every window of the system shows one: what is typed appears as "@"
// characters, and nothing typed can be read or copied from it.
void MostraSenhaComArroba(QLineEdit* campo);
// The same with another mask character (the payroll tools show "#").
void MostraSenhaCom(QLineEdit* campo, char mascara);

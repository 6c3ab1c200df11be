#pragma once

#include <QString>

// The reversible form in which older databases of the system kept user passwords: each
// 16-bit character code raised by `chave` (modulo 65536). Passwords are now stored as
// Argon2id hashes; this form is read only to accept a password still stored the old way,
// which the login then replaces by a hash at once. Nothing decodes a password for display.
QString CodificaSenha(const QString& texto, int chave);
QString DecodificaSenha(const QString& texto, int chave);

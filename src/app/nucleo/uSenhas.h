#pragma once

#include <QString>

// Users' passwords are stored as Argon2id hashes (libsodium's crypto_pwhash_str): the
// stored text carries its own salt and cost, so no two users with the same password
// share a stored value and nothing stored gives the password back.

// The text to store for `senha`, at most 127 characters. Throws std::runtime_error when
// the library cannot start, std::bad_alloc when the hash finds no memory to work in.
QString GeraHashSenha(const QString& senha);

// Whether `senha` is the password `hash` was made from. A text that is not such a hash
// (an empty column, a password stored by an older version) never matches. Throws
// std::bad_alloc when the hash finds no memory to work in: no wrong password.
bool ConfereHashSenha(const QString& senha, const QString& hash);

// Whether a stored password is such a hash (anything else not empty is the older reversible
// form).
bool SenhaEmHash(const QString& armazenada);

// Whether `digitada` is the maintenance password as the installation keeps it (`guardada`,
// senha_manutencao of clientes.ini): the hash the installation tool writes there, or, as
// older installations kept it, the password itself, compared as typed. Throws as
// ConfereHashSenha.
bool SenhaManutencaoConfere(const QString& digitada, const QString& guardada);

// A password that is empty, or only blanks once trimmed: no password at all. Nothing that
// sets a password takes it, and the login never accepts it.
bool SenhaEmBranco(const QString& senha);

// A new random password of `tamanho` capital letters and digits, without the look-alikes
// (0/O, 1/I): typed passwords are turned to capitals, so it must survive that.
QString GeraSenhaAleatoria(int tamanho = 12);

// Passwords are typed in capitals (the login and the users register turn letters into
// capitals as they are typed); a password given anywhere else goes through the same rule
// before it is stored, or its owner could never type it.
QString SenhaComoDigitada(const QString& senha);

#pragma once

#include <QList>
#include <QString>

#include "app/esquema/AtualizacaoBanco.h"

namespace bd {
class Conexao;
}

// Passwords that older versions kept in the reversible form (uCodificaSenha), turned into
// hashes (uSenhas).

// Stores the hash of `senha` for user `codigo` in place of `antiga`, the stored text it was
// read as, and empties CONFIRMA; nothing when the stored text changed since it was read.
// Whether it was stored. Throws bd::ErroBanco.
bool TrocaSenhaAntigaPorHash(bd::Conexao& con, const QString& codigo, const QString& antiga,
                             const QString& senha);

// Every password still stored in the older form replaced by the hash of what it decodes to;
// one that is blank, or decodes to blanks, becomes none (no password to hash); an empty or null
// password stays as it is. A user without a password cannot log in until the administrator
// sets one. CONFIRMA, which kept the confirmation in the older form too, is emptied for
// everyone: nothing reversible is left. The number of users converted. Throws bd::ErroBanco
// (the users converted before the failure keep their hashes).
int ConverteSenhasAntigas(bd::Conexao& con);

// The schema upgrade as installations run it: the statement list, then every password still
// in the older form converted, all at once. The failures of both; a failed conversion is
// listed after the last statement.
QList<esquema::FalhaComando> AtualizaBancoDeDados(bd::Conexao& con, const Progresso& antes = {});

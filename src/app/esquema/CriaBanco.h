#pragma once

#include "app/dados/Conexao.h"
#include "app/dados/Progresso.h"

namespace esquema {

// A new database as every installation starts: the file (dialect 3, default character
// set WIN1252), the base tables, the whole upgrade list and the rows the database file
// carried. The connection stays attached to it. Throws bd::ErroBanco when the file cannot
// be created or any step fails (an upgrade statement that fails on a new database is a
// fault, never a normal outcome); the file is then left as far as it got. `passo` is told
// each upgrade statement before it runs, and may stop the work by throwing.
void CriaBancoNovo(bd::Conexao& conexao, const bd::ParametrosConexao& parametros,
                   const bd::OpcoesCriacao& opcoes = {}, const Progresso& passo = {});

// The same steps on an attached, empty database.
void MontaBancoNovo(bd::Conexao& conexao, const Progresso& passo = {});

}  // namespace esquema

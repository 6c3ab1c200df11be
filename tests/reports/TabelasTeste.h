#pragma once

#include <QString>

namespace bd {
class Conexao;
}

// Report tests read tables of the system's schema. Where the test database does not have
// a table yet, it is created with the columns the reports read (types as the schema
// declares them); where it exists, it is used as it is.
bool ExisteTabela(bd::Conexao& conexao, const QString& tabela);
void GaranteTabela(bd::Conexao& conexao, const QString& tabela, const QString& colunas);

// ORGAO (IDORGAO, ORGAO, B_LOGO), PCCS, CLASSES, REFERENCIAS, SERVIDORES, MENSAL and
// GRUPOSSERVIDORES with the columns the report tests use.
void GaranteOrgao(bd::Conexao& conexao);
void GarantePlanos(bd::Conexao& conexao);
void GaranteServidores(bd::Conexao& conexao);

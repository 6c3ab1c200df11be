/*
 * Builds the minimum schema for report tests by asking Firebird's system catalogue whether a table
 * is there and creating it when it is not. The group functions hand fixed column lists to
 * GaranteTabela, which asks ExisteTabela first, so a repeated call changes nothing.
 */
#include "TabelasTeste.h"

#include "app/dados/Conexao.h"

// The name must be in the case the catalogue holds, upper case for unquoted names. TRIM drops the
// padding of the catalogue's fixed-width names.
bool ExisteTabela(bd::Conexao& conexao, const QString& tabela) {
  // The ! applies to the count before the comparison: a count of 1 gives false == 0, which is
  // true, and a count of 0 gives true == 0, which is false.
  return !conexao
              .valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS "
                                    "WHERE TRIM(RDB$RELATION_NAME) = :NOME"),
                     {{QStringLiteral("NOME"), tabela}})
              .inteiro() == 0;
}

void GaranteTabela(bd::Conexao& conexao, const QString& tabela, const QString& colunas) {
  if (ExisteTabela(conexao, tabela)) return;
  // Identifiers and column definitions cannot be bound as SQL parameters, so both are put into the
  // statement text.
  conexao.executar(QStringLiteral("CREATE TABLE %1 (%2)").arg(tabela, colunas));
}

void GaranteOrgao(bd::Conexao& conexao) {
  GaranteTabela(conexao, QStringLiteral("ORGAO"),
                QStringLiteral("IDORGAO VARCHAR(18) NOT NULL PRIMARY KEY, ORGAO VARCHAR(100), "
                               "B_LOGO BLOB SUB_TYPE 0"));
}

void GarantePlanos(bd::Conexao& conexao) {
  GaranteTabela(conexao, QStringLiteral("PCCS"),
                QStringLiteral("IDPCCS VARCHAR(4) NOT NULL PRIMARY KEY, PCCS VARCHAR(100), "
                               "NIVEL VARCHAR(50)"));
  // A class code is unique only within its plan, hence the two-column key.
  GaranteTabela(conexao, QStringLiteral("CLASSES"),
                QStringLiteral("IDPCCS VARCHAR(4) NOT NULL, IDCLASSE VARCHAR(4) NOT NULL, "
                               "CLASSE VARCHAR(50), I_ANO_INICIAL INTEGER, I_ANO_FINAL INTEGER, "
                               "PRIMARY KEY (IDPCCS, IDCLASSE)"));
  GaranteTabela(conexao, QStringLiteral("REFERENCIAS"),
                QStringLiteral("IDPCCS VARCHAR(4) NOT NULL, IDCLASSE VARCHAR(4) NOT NULL, "
                               "IDREFERENCIA VARCHAR(4) NOT NULL, D_DATA DATE, "
                               "N_VALOR NUMERIC(15,2), "
                               "PRIMARY KEY (IDPCCS, IDCLASSE, IDREFERENCIA)"));
}

void GaranteServidores(bd::Conexao& conexao) {
  GaranteTabela(conexao, QStringLiteral("SERVIDORES"),
                QStringLiteral("IDSERVIDOR VARCHAR(8) NOT NULL PRIMARY KEY, "
                               "SERVIDOR VARCHAR(100), IDVINCULO VARCHAR(1), IDBANCO VARCHAR(5)"));
  // The key allows one record per employee, month and year; a second insert for the same period
  // fails.
  GaranteTabela(conexao, QStringLiteral("MENSAL"),
                QStringLiteral("IDSERVIDOR VARCHAR(8) NOT NULL, MES VARCHAR(2) NOT NULL, "
                               "ANO VARCHAR(4) NOT NULL, SITUACAO VARCHAR(20), "
                               "IDCARGO VARCHAR(4), IDCENTRO VARCHAR(4), IDLOCACAO VARCHAR(4), "
                               "IDPCCS VARCHAR(4), N_LIQUIDO NUMERIC(15,2), "
                               "PRIMARY KEY (IDSERVIDOR, MES, ANO)"));
  GaranteTabela(conexao, QStringLiteral("GRUPOSSERVIDORES"),
                QStringLiteral("IDGRUPO VARCHAR(3) NOT NULL, IDSERVIDOR VARCHAR(8) NOT NULL, "
                               "PRIMARY KEY (IDGRUPO, IDSERVIDOR)"));
}

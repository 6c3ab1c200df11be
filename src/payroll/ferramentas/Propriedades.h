#pragma once

#include <QMap>

#include "payroll/ferramentas/Comum.h"

namespace bd {
class Conexao;
}

// Employee properties set at once for every employee chosen by the filters: columns of the
// employee (SERVIDORES) and of its month record of the period (MENSAL).
namespace ferramentas {

// The columns this tool may write, in the order it writes them.
inline const QStringList& ColunasServidor() {
  static const QStringList c = {QStringLiteral("CATEGORIA_SEFIP"),
                                QStringLiteral("ESCOLARIDADERAIS"),
                                QStringLiteral("RACA"),
                                QStringLiteral("RAIS"),
                                QStringLiteral("DIRF"),
                                QStringLiteral("SEFIP"),
                                QStringLiteral("SICAP"),
                                QStringLiteral("DECIMO"),
                                QStringLiteral("HOLERITE"),
                                QStringLiteral("TRANSPARENCIA")};
  return c;
}
inline const QStringList& ColunasMensal() {
  static const QStringList c = {QStringLiteral("DESCONTA_INSS"), QStringLiteral("DESCONTA_RPPS"),
                                QStringLiteral("DESCONTA_IRRF"), QStringLiteral("LANCA_TRIENIO")};
  return c;
}

struct PedidoPropriedades {
  Periodo periodo;  // of the month records
  Filtros filtros;  // the group is not among them
  // Column -> value, for the checked properties only (a value may be empty).
  QMap<QString, QString> valores;
};

struct ResultadoPropriedades {
  int servidores = 0;
  QList<Ignorado> ignorados;  // employees whose month record was asked for but is missing
};

// Writes the chosen values in one transaction (a failure writes nothing; throws ErroFolha).
// Changing DESCONTA_INSS or DESCONTA_RPPS sets PREVIDENCIA by the employee record's rule. An
// employee without a month record in the period gets its register properties and, when a
// month-record property was chosen, is listed. No month record is ever created. Holds the
// period as a run does while it writes (regras::FolhaEmUso while a run holds it).
ResultadoPropriedades AplicaPropriedades(bd::Conexao& con, const PedidoPropriedades& pedido,
                                         const Progresso& progresso = {});

}  // namespace ferramentas

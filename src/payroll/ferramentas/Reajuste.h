#pragma once

#include <QDate>
#include <QStringList>

#include "payroll/ferramentas/Comum.h"

namespace bd {
class Conexao;
}

// The general salary adjustment of the career plans: a new dated reference per class, and
// its withdrawal by date.
namespace ferramentas {

struct ResultadoReajuste {
  int referencias = 0;        // references added or deleted
  QList<Ignorado> ignorados;  // classes left out (their reference numbers are not numbers)
  // Classes whose latest date holds references of different values: which one is in force the
  // rows do not tell, and the adjustment raised one, the highest numbered; a line each.
  QStringList semReferenciaUnica;
};

// What the end of the adjustment adds naming each of `classes`; empty when there is none.
QString AvisoSemReferenciaUnica(const QStringList& classes);

// For every class of the plan ("0" or empty: of every plan) that has a reference: a new
// reference numbered the class's highest number + 1 (four digits), dated `data`, whose value
// is the latest-dated reference's raised by the percentage, to the cent (halves away from
// zero). One transaction; throws ErroFolha and writes nothing on failure.
ResultadoReajuste AplicaReajuste(bd::Conexao& con, const QString& pccs, bd::Decimal percentual,
                                 const QDate& data);

// Deletes every reference of the plan (or of every plan) dated `data`, in one transaction.
ResultadoReajuste ExcluiReajuste(bd::Conexao& con, const QString& pccs, const QDate& data);

}  // namespace ferramentas

#pragma once

#include <QString>
#include <QVector>
#include <functional>

#include "app/dados/Valor.h"

namespace bd {
class Conexao;
}

// The synthetic body the benchmarks share: career plans, commissions, bonds, the 03/2020
// progressive INSS, RPPS, income tax and family allowance, the events' bases as the README's
// first month asks for them, switches varied by employee, typed loan instalments, a kept
// automatic bonus, dependants, absences, maternity leave, secondary bonds and a year of
// salary history with birthday thirteenths, for periods 03/2020 and 13/2020. Each person has
// one name, CPF, PIS, voter card and birth date, the same on both of his bonds. Its runs give
// no warning.
namespace bench {

// An employee's key: 1 -> "00000001".
QString id8(int i);

// A person's CPF and PIS, with valid check digits, in the masks the register keeps: the
// employees' are those of persons 1 to n.
QString CpfDaPessoa(int pessoa);
QString PisDaPessoa(int pessoa);

// A statement run for many rows in one transaction, its values by position.
void emLote(bd::Conexao& con, const QString& sql, int linhas,
            const std::function<QVector<bd::Valor>(int)>& valores);

// Fills a new installation's database with the body of `n` employees.
void CriaCorpoSintetico(bd::Conexao& con, int n);

}  // namespace bench

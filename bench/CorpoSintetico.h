#pragma once

#include <QString>
#include <QVector>
#include <functional>

#include "app/dados/Valor.h"

namespace bd {
class Conexao;
}

// The synthetic body the benchmarks share: career plans, commissions, bonds, the 03/2020
// progressive INSS, RPPS, income tax and family allowance, switches varied by employee,
// typed loan instalments, a kept automatic bonus, dependants, absences, maternity leave,
// secondary bonds and a year of salary history, for periods 03/2020 and 13/2020.
namespace bench {

// An employee's key: 1 -> "00000001".
QString id8(int i);

// A statement run for many rows in one transaction, its values by position.
void emLote(bd::Conexao& con, const QString& sql, int linhas,
            const std::function<QVector<bd::Valor>(int)>& valores);

// Fills a new installation's database with the body of `n` employees.
void CriaCorpoSintetico(bd::Conexao& con, int n);

}  // namespace bench

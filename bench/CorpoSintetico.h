#pragma once

#include <QString>

namespace bd {
class Conexao;
}

// The synthetic body the benchmarks share, built in a new installation's database: career
// plans, commissions, bonds, the 03/2020 progressive INSS, RPPS, income tax and family
// allowance, switches varied by employee, typed loan instalments in March, a kept automatic
// bonus, dependants, absences, maternity leave, secondary bonds and a year of salary history;
// the periods 03/2020 and 13/2020 open, with month records of both for every employee.
namespace corpo_sintetico {

// Employee i's key, "00000001" for 1.
QString Id8(int i);

void Constroi(bd::Conexao& con, int servidores);

}  // namespace corpo_sintetico

#pragma once

namespace bd {
class Conexao;
}

namespace bench {

// A synthetic body of `n` employees in a database made by the installation code: career
// plans, commissions, bonds, the 03/2020 progressive INSS, RPPS, income tax and family
// allowance, switches varied by employee, typed loan instalments, a kept automatic bonus,
// dependants, absences, maternity leave, secondary bonds and a year of salary history; the
// parameters of periods 03/2020 and 13/2020.
void CriaCorpoSintetico(bd::Conexao& con, int n);

}  // namespace bench

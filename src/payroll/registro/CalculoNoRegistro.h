#pragma once

namespace cad {
class Conjunto;
}
namespace srv {
struct PeriodoEAjustes;
}

namespace calculo {

// The employee register's calculation: the record on screen becomes the calculation's
// employee, the one calculation of the payroll runs on it with the same sources the run
// reads, and its results go back into the record as pending changes (the register's Salvar
// stores them). Nothing is written to the database. A record whose month is not being
// inserted or edited is left alone. A salary taken from a reference the plan's rows do not
// single out is told (Atencao), as the run's end tells it.
void CalculaNoRegistro(cad::Conjunto& registro, const srv::PeriodoEAjustes& periodo);

// Registers it as the employee register's calculation (at start-up).
void RegistraCalculoNoRegistro();

}  // namespace calculo

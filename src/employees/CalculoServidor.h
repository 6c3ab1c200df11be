#pragma once

#include <QString>
#include <functional>

#include "app/dados/Periodo.h"
#include "rules/AjustesCalculo.h"

namespace cad {
class Conjunto;
}

namespace srv {

// The period of the record the register calculates, with the settings its caller took
// from the session.
struct PeriodoEAjustes {
  Periodo periodo;
  regras::AjustesCalculo ajustes;
};

// The single-employee payroll calculation, as the register calls it: it recomputes the
// automatic entries and the month totals of the record in memory, leaving them pending for
// the register's own apply. The payroll subsystem, which sits above this one, registers it at
// start-up (as window openers are registered), so that the register never includes it.
using CalculoServidor =
    std::function<void(cad::Conjunto& registro, const PeriodoEAjustes& periodo)>;

// Replaces the calculation (an empty function removes it).
void RegistraCalculoServidor(CalculoServidor calculo);
bool TemCalculoServidor();
// Runs the registered calculation on the record; false, and the record untouched, while
// none is registered.
bool CalculaServidor(cad::Conjunto& registro, const PeriodoEAjustes& periodo);

}  // namespace srv

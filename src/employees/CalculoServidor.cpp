/*
 * Holds the one process-wide payroll calculation in a function-local static, built on first use;
 * registering replaces it, and running a calculation only reads it.
 */
#include "employees/CalculoServidor.h"

namespace srv {

namespace {

CalculoServidor& registrado() {
  static CalculoServidor c;
  return c;
}

}  // namespace

void RegistraCalculoServidor(CalculoServidor calculo) {
  registrado() = std::move(calculo);
}

bool TemCalculoServidor() {
  return bool(registrado());
}

bool CalculaServidor(cad::Conjunto& registro, const PeriodoEAjustes& periodo) {
  if (!registrado()) return false;
  registrado()(registro, periodo);
  return true;
}

}  // namespace srv

/*
 * Keeps the register's import in a function-local static, so that a registration made during
 * another file's static initialisation still finds it built.
 */
#include "employees/ImportacaoNoRegistro.h"

namespace srv {

namespace {
ImportacaoNoRegistro& registrada() {
  static ImportacaoNoRegistro i;
  return i;
}
}  // namespace

void RegistraImportacaoNoRegistro(ImportacaoNoRegistro importacao) {
  registrada() = std::move(importacao);
}

bool ImportaNoRegistro(TFrm_Cadastro& registro, const QString& senha, QProgressBar* gauge) {
  if (!registrada()) return false;
  registrada()(registro, senha, gauge);
  return true;
}

}  // namespace srv

#include "app/arquivos/IdentificadoresArquivo.h"

#include "app/arquivos/Especie.h"

namespace arquivos {

namespace {

// The digits of a sound value of the kind; empty for a missing or wrong one.
QString digitosSeValido(Especie e, const QString& guardado) {
  const Leitura l = Le(e, guardado);
  return l.vazio || !l.problema.isEmpty() ? QString() : l.valor;
}

}  // namespace

QString DigitosPis(const QString& pis) {
  return digitosSeValido(Especie::Pis, pis);
}

QString ProblemaPis(const QString& pis) {
  return Problema(Especie::Pis, pis);
}

bool CnpjValido(const QString& digitos) {
  return !digitos.isEmpty() && digitosSeValido(Especie::Cnpj, digitos) == digitos;
}

QString DigitosCnpj(const QString& cnpj) {
  return digitosSeValido(Especie::Cnpj, cnpj);
}

QString ProblemaCnpj(const QString& cnpj) {
  return Problema(Especie::Cnpj, cnpj);
}

QString RecusaCnpj(const QString& cnpj, const QString& deQuem, const QString& onde) {
  const QString problema = ProblemaCnpj(cnpj);
  if (problema.isEmpty()) return {};
  return QStringLiteral("Atenção, arquivo não gerado: %1 %2; corrija-o em \"%3\".")
      .arg(problema, deQuem, onde);
}

}  // namespace arquivos

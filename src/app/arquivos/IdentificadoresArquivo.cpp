#include "app/arquivos/IdentificadoresArquivo.h"

#include "app/nucleo/uGlobalRotinas.h"

namespace arquivos {

namespace {

bool umSoDigito(const QString& d) {
  return !d.isEmpty() && d == QString(d.size(), d[0]);
}

// Modulo 11 with the weights given, as the CNPJ's check digits are taken.
int digitoCnpj(const QString& d, const int* pesos, int n) {
  int soma = 0;
  for (int i = 0; i < n; ++i)
    soma += (d[i].unicode() - u'0') * pesos[i];
  const int resto = soma % 11;
  return resto < 2 ? 0 : 11 - resto;
}

}  // namespace

QString DigitosPis(const QString& pis) {
  const QString d = SomenteNumeros(pis);
  if (d.size() != 11 || d == QString(11, u'0')) return {};
  return ValidaPIS(d) ? d : QString();
}

QString ProblemaPis(const QString& pis) {
  if (pis.trimmed().isEmpty()) return QStringLiteral("PIS não informado");
  if (DigitosPis(pis).isEmpty()) return QStringLiteral("PIS \"%1\" inválido").arg(pis.trimmed());
  return {};
}

bool CnpjValido(const QString& d) {
  if (d.size() != 14 || umSoDigito(d)) return false;
  for (const QChar c : d)
    if (c < u'0' || c > u'9') return false;
  static constexpr int kPrimeiro[12] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  static constexpr int kSegundo[13] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  return digitoCnpj(d, kPrimeiro, 12) == d[12].unicode() - u'0' &&
         digitoCnpj(d, kSegundo, 13) == d[13].unicode() - u'0';
}

QString DigitosCnpj(const QString& cnpj) {
  const QString d = SomenteNumeros(cnpj);
  return CnpjValido(d) ? d : QString();
}

QString ProblemaCnpj(const QString& cnpj) {
  if (cnpj.trimmed().isEmpty()) return QStringLiteral("CNPJ não informado");
  if (DigitosCnpj(cnpj).isEmpty())
    return QStringLiteral("CNPJ \"%1\" inválido").arg(cnpj.trimmed());
  return {};
}

QString RecusaCnpj(const QString& cnpj, const QString& deQuem, const QString& onde) {
  const QString problema = ProblemaCnpj(cnpj);
  if (problema.isEmpty()) return {};
  return QStringLiteral("Atenção, arquivo não gerado: %1 %2; corrija-o em \"%3\".")
      .arg(problema, deQuem, onde);
}

}  // namespace arquivos

#include "app/esquema/MovimentosAfastamento.h"

namespace afastamento {

namespace {

// The RAIS's causes of a leave the register's movements give.
const QString kDoencaNaoRelacionadaAoTrabalho = QStringLiteral("40");
const QString kLicencaMaternidade = QStringLiteral("50");
const QString kLicencaSemVencimento = QStringLiteral("70");

}  // namespace

const QVector<Movimento>& Movimentos() {
  const QString retorno = QStringLiteral("Z5");
  static const QVector<Movimento> m = {
      {QStringLiteral("P1"), QStringLiteral("P1 - Auxilio Doença - Periodo superior 15 dias"),
       QStringLiteral("auxílio-doença (P1)"), kDiasPagosPeloEmpregador, retorno,
       kDoencaNaoRelacionadaAoTrabalho, QStringLiteral("P3")},
      {QStringLiteral("P2"),
       QStringLiteral("P2 - Auxilio Doença - Decorrente da mesma doença dentro de 60 dias "
                      "contados da cessação do afastamento anterior"),
       // The INSS pays it from its first day: the employer paid the illness's 15 days before.
       QStringLiteral("auxílio-doença (P2)"),
       0,
       retorno,
       kDoencaNaoRelacionadaAoTrabalho,
       {}},
      // 15 days or fewer: the employer pays them all. One typed longer is paid as the law has
      // it, its first 15 days, and the RAIS declares the days past them.
      {QStringLiteral("P3"),
       QStringLiteral("P3 - Auxilio Doença - Periodo igual ou inferior a 15 dias"),
       QStringLiteral("auxílio-doença (P3)"),
       kDiasPagosPeloEmpregador,
       retorno,
       kDoencaNaoRelacionadaAoTrabalho,
       {}},
      {QStringLiteral("Y"),
       QStringLiteral("Y  - Sustado"),
       QStringLiteral("sustado (Y)"),
       0,
       retorno,
       {},
       {}},
      {QStringLiteral("X"),
       QStringLiteral("X  - Licença sem vencimento"),
       QStringLiteral("licença sem vencimento"),
       0,
       retorno,
       kLicencaSemVencimento,
       {}},
  };
  return m;
}

const Movimento* DoCodigo(const QString& codigo) {
  const QString c = codigo.trimmed().toUpper();
  if (c.isEmpty()) return nullptr;
  for (const Movimento& m : Movimentos())
    if (m.codigo == c) return &m;
  return nullptr;
}

const Maternidade& LicencaMaternidade() {
  static const Maternidade m{QStringLiteral("Q1"), QStringLiteral("Z1"), kLicencaMaternidade,
                             QStringLiteral("licença-maternidade")};
  return m;
}

}  // namespace afastamento

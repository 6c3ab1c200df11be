#include "app/esquema/MovimentosAfastamento.h"

namespace afastamento {

const QVector<Movimento>& Movimentos() {
  const QString retorno = QStringLiteral("Z5");
  static const QVector<Movimento> m = {
      {QStringLiteral("P1"), QStringLiteral("P1 - Auxilio Doença - Periodo superior 15 dias"),
       QStringLiteral("auxílio-doença (P1)"), kDiasPagosPeloEmpregador, retorno, true,
       QStringLiteral("P3")},
      {QStringLiteral("P2"),
       QStringLiteral("P2 - Auxilio Doença - Decorrente da mesma doença dentro de 60 dias "
                      "contados da cessação do afastamento anterior"),
       // The INSS pays it from its first day: the employer paid the illness's 15 days before.
       QStringLiteral("auxílio-doença (P2)"),
       0,
       retorno,
       true,
       {}},
      // 15 days or fewer: the employer pays them all. One typed longer is paid as the law has
      // it, its first 15 days.
      {QStringLiteral("P3"),
       QStringLiteral("P3 - Auxilio Doença - Periodo igual ou inferior a 15 dias"),
       QStringLiteral("auxílio-doença (P3)"),
       kDiasPagosPeloEmpregador,
       retorno,
       false,
       {}},
      {QStringLiteral("Y"),
       QStringLiteral("Y  - Sustado"),
       QStringLiteral("sustado (Y)"),
       0,
       retorno,
       false,
       {}},
      {QStringLiteral("X"),
       QStringLiteral("X  - Licença sem vencimento"),
       QStringLiteral("licença sem vencimento"),
       0,
       retorno,
       true,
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

QStringList LicencasDaRais() {
  QStringList r;
  for (const Movimento& m : Movimentos())
    if (m.licencaDaRais) r << m.codigo;
  return r;
}

}  // namespace afastamento

#include "reports/uFiltrosRelatorio.h"

#include <QStringList>

QList<QPair<QString, QString>> FiltrosRelatorio::valores() const {
  return {{QStringLiteral("PSERVIDOR"), PSERVIDOR},
          {QStringLiteral("PSITUACAO"), PSITUACAO},
          {QStringLiteral("PCARGO"), PCARGO},
          {QStringLiteral("PCENTRO"), PCENTRO},
          {QStringLiteral("PLOCACAO"), PLOCACAO},
          {QStringLiteral("PPCCS"), PPCCS},
          {QStringLiteral("PVINCULO"), PVINCULO},
          {QStringLiteral("PBANCO"), PBANCO},
          {QStringLiteral("PGRUPOSERVIDORES"), PGRUPOSERVIDORES}};
}

ColunasFiltro ColunasFiltro::Padrao(const QString& servidores, const QString& mensal) {
  ColunasFiltro c;
  c.servidor = servidores + QStringLiteral(".IDSERVIDOR");
  c.situacao = mensal + QStringLiteral(".SITUACAO");
  c.cargo = mensal + QStringLiteral(".IDCARGO");
  c.centro = mensal + QStringLiteral(".IDCENTRO");
  c.locacao = mensal + QStringLiteral(".IDLOCACAO");
  c.pccs = mensal + QStringLiteral(".IDPCCS");
  c.vinculo = servidores + QStringLiteral(".IDVINCULO");
  c.banco = servidores + QStringLiteral(".IDBANCO");
  return c;
}

namespace {

QString desligado(const QString& parametro) {
  return QStringLiteral("CAST(:%1 AS VARCHAR(100)) = CAST('0' AS VARCHAR(100))").arg(parametro);
}

QString clausula(const QString& parametro, const QString& coluna) {
  return QStringLiteral("(%1 OR CAST(%2 AS VARCHAR(100)) = CAST(:%3 AS VARCHAR(100)))")
      .arg(desligado(parametro), coluna, parametro);
}

}  // namespace

QString BlocoFiltroPadrao(const ColunasFiltro& c) {
  QStringList r{clausula(QStringLiteral("PSERVIDOR"), c.servidor),
                clausula(QStringLiteral("PSITUACAO"), c.situacao),
                clausula(QStringLiteral("PCARGO"), c.cargo),
                clausula(QStringLiteral("PCENTRO"), c.centro),
                clausula(QStringLiteral("PLOCACAO"), c.locacao),
                clausula(QStringLiteral("PPCCS"), c.pccs),
                clausula(QStringLiteral("PVINCULO"), c.vinculo),
                clausula(QStringLiteral("PBANCO"), c.banco)};
  r.append(QStringLiteral("(%1 OR %2 IN (SELECT GS.IDSERVIDOR FROM GRUPOSSERVIDORES GS "
                          "WHERE GS.IDGRUPO = CAST(:PGRUPOSERVIDORES AS VARCHAR(100))))")
               .arg(desligado(QStringLiteral("PGRUPOSERVIDORES")), c.servidor));
  return r.join(QStringLiteral(" AND "));
}

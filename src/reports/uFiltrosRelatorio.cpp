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

// The parameter as text of a known type: compared with '0' or with a column, it never
// takes the column's type (a longer value would not fit it) and never casts the column.
QString parametro(const QString& nome) {
  return QStringLiteral("CAST(:%1 AS VARCHAR(100))").arg(nome);
}

QString desligado(const QString& nome) {
  return parametro(nome) + QStringLiteral(" = '0'");
}

// A work place or cost centre clause: the empty value, which only a grouped run hands the
// forms, stands for the month records without one.
QString clausulaGrupo(const QString& nome, const QString& coluna) {
  return QStringLiteral("(%1 OR %2 = %3 OR (%3 = '' AND %2 IS NULL))")
      .arg(desligado(nome), coluna, parametro(nome));
}

}  // namespace

QString ClausulaFiltro(const QString& nome, const QString& coluna) {
  return QStringLiteral("(%1 OR %2 = %3)").arg(desligado(nome), coluna, parametro(nome));
}

QString BlocoFiltroPadrao(const ColunasFiltro& c) {
  QStringList r{ClausulaFiltro(QStringLiteral("PSERVIDOR"), c.servidor),
                ClausulaFiltro(QStringLiteral("PSITUACAO"), c.situacao),
                ClausulaFiltro(QStringLiteral("PCARGO"), c.cargo),
                clausulaGrupo(QStringLiteral("PCENTRO"), c.centro),
                clausulaGrupo(QStringLiteral("PLOCACAO"), c.locacao),
                ClausulaFiltro(QStringLiteral("PPCCS"), c.pccs),
                ClausulaFiltro(QStringLiteral("PVINCULO"), c.vinculo),
                ClausulaFiltro(QStringLiteral("PBANCO"), c.banco)};
  const QString grupo = QStringLiteral("PGRUPOSERVIDORES");
  r.append(QStringLiteral("(%1 OR %2 IN (SELECT GS.IDSERVIDOR FROM GRUPOSSERVIDORES GS "
                          "WHERE GS.IDGRUPO = %3))")
               .arg(desligado(grupo), c.servidor, parametro(grupo)));
  return r.join(QStringLiteral(" AND "));
}

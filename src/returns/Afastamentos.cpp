#include "returns/Afastamentos.h"

#include "app/dados/Transacao.h"
#include "app/esquema/EventosSistema.h"
#include "app/esquema/MovimentosAfastamento.h"
#include "app/naturezas/Natureza.h"
#include "returns/ConfereRetorno.h"

namespace retornos {

namespace {

// What a suspension is, by its SEFIP movement code.
QString qualAfastamento(const QString& movimento) {
  if (const afastamento::Movimento* m = afastamento::DoCodigo(movimento)) return m->nome;
  if (movimento.isEmpty()) return QStringLiteral("afastamento sem código de movimentação SEFIP");
  return QStringLiteral("afastamento (movimentação SEFIP %1)").arg(movimento);
}

}  // namespace

QHash<QString, QStringList> Afastamentos(bd::Transacao& t, const QDate& inicio, const QDate& fim,
                                         const QStringList& movimentos) {
  // The day of return is a day of work: a leave ended on `inicio` has no day in the range.
  bd::Parametros p{{QStringLiteral("INICIO"), inicio}, {QStringLiteral("FIM"), fim}};
  QString sql = QStringLiteral(
      "SELECT IDSERVIDOR, 1 AS MATERNIDADE, '' AS MOVIMENTO, D_AFASTAMENTO, D_RETORNO "
      "FROM MATERNIDADE WHERE D_AFASTAMENTO <= :FIM AND (D_RETORNO IS NULL OR D_RETORNO > "
      ":INICIO) UNION ALL SELECT IDSERVIDOR, 0, TRIM(MOVIMENTO_SEFIP), D_AFASTAMENTO, D_RETORNO "
      "FROM SUSTADO WHERE D_AFASTAMENTO <= :FIM AND (D_RETORNO IS NULL OR D_RETORNO > :INICIO)");
  if (!movimentos.isEmpty())
    sql += QStringLiteral(" AND TRIM(MOVIMENTO_SEFIP) IN ") +
           evento::ListaSql(QStringLiteral("MOVIMENTO"), movimentos, p);
  sql += QStringLiteral(" ORDER BY 1, 4");
  QHash<QString, QStringList> r;
  const auto br = [](const bd::Valor& v) { return DataBr(v.nulo() ? QDate() : v.data()); };
  for (const bd::Linha& l : t.consultar(sql, p)) {
    const QString qual =
        l["MATERNIDADE"].inteiro() == 1
            ? QStringLiteral("licença-maternidade")
            : qualAfastamento(arquivos::SemControles(l["MOVIMENTO"].texto()).trimmed());
    r[l["IDSERVIDOR"].texto()] << QStringLiteral("%1 desde %2, %3")
                                      .arg(qual, br(l["D_AFASTAMENTO"]),
                                           l["D_RETORNO"].nulo() ? QStringLiteral("sem retorno")
                                                                 : QStringLiteral("retorno em ") +
                                                                       br(l["D_RETORNO"]));
  }
  return r;
}

}  // namespace retornos

#include "returns/Afastamentos.h"

#include "app/dados/Transacao.h"
#include "app/esquema/MovimentosAfastamento.h"
#include "app/naturezas/Natureza.h"
#include "returns/ConfereRetorno.h"

namespace retornos {

QHash<QString, QVector<Licenca>> Licencas(bd::Transacao& t, const QDate& inicio, const QDate& fim) {
  // The day of return is a day of work: a leave ended on `inicio` has no day in the range.
  const bd::Parametros p{{QStringLiteral("INICIO"), inicio}, {QStringLiteral("FIM"), fim}};
  const QString sql = QStringLiteral(
      "SELECT IDSERVIDOR, 1 AS MATERNIDADE, MOVIMENTO, CAST(NULL AS VARCHAR(2)) AS CODIGO, "
      "D_AFASTAMENTO, D_RETORNO FROM MATERNIDADE WHERE D_AFASTAMENTO <= :FIM AND (D_RETORNO IS "
      "NULL OR D_RETORNO > :INICIO) UNION ALL SELECT IDSERVIDOR, 0, MOVIMENTO, MOVIMENTO_SEFIP, "
      "D_AFASTAMENTO, D_RETORNO FROM SUSTADO WHERE D_AFASTAMENTO <= :FIM AND (D_RETORNO IS "
      "NULL OR D_RETORNO > :INICIO) ORDER BY 1, 5, 2 DESC, 3");
  QHash<QString, QVector<Licenca>> r;
  for (const bd::Linha& l : t.consultar(sql, p))
    r[l["IDSERVIDOR"].texto()].append({l["MATERNIDADE"].inteiro() == 1,
                                       arquivos::SemControles(l["CODIGO"].texto()).trimmed(),
                                       l["MOVIMENTO"].texto(), l["D_AFASTAMENTO"].data(),
                                       l["D_RETORNO"].nulo() ? QDate() : l["D_RETORNO"].data()});
  return r;
}

QString QualLicenca(const Licenca& l) {
  if (l.maternidade) return afastamento::LicencaMaternidade().nome;
  if (const afastamento::Movimento* m = afastamento::DoCodigo(l.codigo)) return m->nome;
  if (l.codigo.isEmpty()) return QStringLiteral("afastamento sem código de movimentação SEFIP");
  return QStringLiteral("afastamento (movimentação SEFIP %1)").arg(l.codigo);
}

QString DescreveLicenca(const Licenca& l) {
  return QStringLiteral("%1 desde %2, %3")
      .arg(QualLicenca(l), DataBr(l.inicio),
           l.retorno.isValid() ? QStringLiteral("retorno em ") + DataBr(l.retorno)
                               : QStringLiteral("sem retorno"));
}

QHash<QString, QStringList> Afastamentos(bd::Transacao& t, const QDate& inicio, const QDate& fim) {
  QHash<QString, QStringList> r;
  const QHash<QString, QVector<Licenca>> licencas = Licencas(t, inicio, fim);
  for (auto i = licencas.cbegin(); i != licencas.cend(); ++i)
    for (const Licenca& l : i.value())
      r[i.key()] << DescreveLicenca(l);
  return r;
}

}  // namespace retornos

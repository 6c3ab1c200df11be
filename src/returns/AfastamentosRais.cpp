#include "returns/AfastamentosRais.h"

#include <algorithm>
#include <bitset>

#include "app/esquema/MovimentosAfastamento.h"
#include "app/nucleo/DiasDoMes.h"
#include "returns/ConfereRetorno.h"

namespace rais {

namespace {

// The days of a span within the year; none when it has no day there.
struct NoAno {
  QDate inicio, fim;
  int dias = 0;
};
NoAno noAno(const datas::Intervalo& i, int anoBase) {
  const QDate primeiro(anoBase, 1, 1), ultimo(anoBase, 12, 31);
  if (!i.primeiro.isValid()) return {};
  const QDate de = std::max(i.primeiro, primeiro);
  const QDate ate = i.ultimo.isValid() ? std::min(i.ultimo, ultimo) : ultimo;
  if (de > ate) return {};
  return {de, ate, int(de.daysTo(ate)) + 1};
}

QString motivoDe(const retornos::Licenca& l) {
  if (l.maternidade) return afastamento::LicencaMaternidade().motivoRais;
  const afastamento::Movimento* m = afastamento::DoCodigo(l.codigo);
  return m ? m->motivoRais : QString();
}

// "de 01/08/2019 a 10/08/2019 (10 dias)".
QString periodo(const QDate& inicio, const QDate& fim, int dias) {
  return QStringLiteral("de %1 a %2 (%3 %4)")
      .arg(retornos::DataBr(inicio), retornos::DataBr(fim))
      .arg(dias)
      .arg(dias == 1 ? QStringLiteral("dia") : QStringLiteral("dias"));
}

}  // namespace

AfastamentosDoAno AfastamentosDaRais(const QVector<retornos::Licenca>& licencas, int anoBase,
                                     bool regimeGeral) {
  AfastamentosDoAno r;
  struct Declarado {
    AfastamentoRais a;
    const retornos::Licenca* licenca;
  };
  QVector<Declarado> declarados;
  // The days away of the year, each once where two leaves overlap.
  std::bitset<366> fora;
  const QDate primeiroDoAno(anoBase, 1, 1);
  for (const retornos::Licenca& l : licencas) {
    const QString motivo = motivoDe(l);
    if (motivo.isEmpty()) {
      const NoAno fora = noAno(datas::Afastamento(l.inicio, l.retorno), anoBase);
      if (fora.dias == 0) continue;
      // A code of the register's list without a motive, or no code of the list at all.
      const QString porque =
          afastamento::DoCodigo(l.codigo)
              ? QStringLiteral(
                    "a RAIS não tem motivo de afastamento para ele, e o arquivo não o "
                    "declara")
              : QStringLiteral(
                    "sem um \"Movimento SEFIP\" da lista do cadastro, o arquivo não "
                    "sabe o motivo de afastamento da RAIS e não o declara; corrija-o");
      r.naoEscritos << QStringLiteral("%1 %2: %3")
                           .arg(retornos::QualLicenca(l), periodo(fora.inicio, fora.fim, fora.dias),
                                porque);
      continue;
    }
    const datas::Intervalo dias =
        l.maternidade ? datas::Afastamento(l.inicio, l.retorno)
                      : datas::SemRemuneracao(l.inicio, l.retorno, l.codigo, regimeGeral);
    const NoAno a = noAno(dias, anoBase);
    if (a.dias == 0) continue;
    declarados.append({{motivo, a.inicio, a.fim, a.dias}, &l});
    for (qint64 d = primeiroDoAno.daysTo(a.inicio); d <= primeiroDoAno.daysTo(a.fim); ++d)
      fora.set(std::size_t(d));
  }
  r.dias = int(fora.count());
  // The longest are written; the earlier of two alike.
  std::stable_sort(declarados.begin(), declarados.end(),
                   [](const Declarado& x, const Declarado& y) { return x.a.dias > y.a.dias; });
  for (qsizetype i = kAfastamentosNoRegistro; i < declarados.size(); ++i) {
    const AfastamentoRais& a = declarados[i].a;
    r.naoEscritos << QStringLiteral(
                         "%1 %2: o registro leva %3 afastamentos, os mais longos do ano, e não o "
                         "escreve; seus dias estão no total de dias de afastamento")
                         .arg(retornos::QualLicenca(*declarados[i].licenca),
                              periodo(a.inicio, a.fim, a.dias))
                         .arg(kAfastamentosNoRegistro);
  }
  declarados.resize(std::min<qsizetype>(declarados.size(), kAfastamentosNoRegistro));
  std::stable_sort(declarados.begin(), declarados.end(),
                   [](const Declarado& x, const Declarado& y) { return x.a.inicio < y.a.inicio; });
  for (const Declarado& d : declarados)
    r.escritos << d.a;
  return r;
}

}  // namespace rais

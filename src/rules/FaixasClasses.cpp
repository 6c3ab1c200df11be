#include "rules/FaixasClasses.h"

#include <QSet>
#include <algorithm>

namespace regras {

namespace {

QString faixa(const FaixaClasse& f) {
  return QStringLiteral("%1 (%2 a %3)").arg(f.classe).arg(f.anoInicial).arg(f.anoFinal);
}

QString anos(int n) {
  return n == 1 ? QStringLiteral("1 ano") : QStringLiteral("%1 anos").arg(n);
}

}  // namespace

QString NomeDaClasse(const QString& codigo, const QString& nome) {
  return nome.trimmed().isEmpty() ? codigo : codigo + QStringLiteral(" - ") + nome.trimmed();
}

bool ClasseCobre(int anoInicial, int anoFinal, int anos, int dias) {
  if (anos < anoInicial || anos > anoFinal) return false;
  return anos != anoFinal || dias == 0;
}

bool ClasseComFaixa(int anoInicial, int anoFinal) {
  return anoInicial != 0 || anoFinal != 0;
}

QString DescreveFaixas(const QVector<FaixaClasse>& faixas) {
  QStringList r;
  QSet<QString> vistas;
  for (const FaixaClasse& f : faixas) {
    if (vistas.contains(f.classe)) continue;
    vistas.insert(f.classe);
    r << QStringLiteral("%1: %2 a %3").arg(f.classe).arg(f.anoInicial).arg(f.anoFinal);
  }
  return r.join(QStringLiteral("; "));
}

QStringList ProblemasDasFaixas(QVector<FaixaClasse> faixas) {
  if (std::none_of(faixas.begin(), faixas.end(),
                   [](const FaixaClasse& f) { return ClasseComFaixa(f.anoInicial, f.anoFinal); }))
    return {};
  std::stable_sort(faixas.begin(), faixas.end(), [](const FaixaClasse& a, const FaixaClasse& b) {
    return a.anoInicial != b.anoInicial ? a.anoInicial < b.anoInicial : a.anoFinal < b.anoFinal;
  });
  QStringList r;
  for (const FaixaClasse& f : faixas)
    if (f.anoFinal < f.anoInicial)
      r << QStringLiteral("A classe %1 termina antes de começar.").arg(faixa(f));
  if (faixas.first().anoInicial > 0)
    r << QStringLiteral("Servidores com menos de %1 ficam sem classe: a primeira é %2.")
             .arg(anos(faixas.first().anoInicial), faixa(faixas.first()));
  for (int i = 1; i < faixas.size(); ++i) {
    const FaixaClasse& a = faixas[i - 1];
    const FaixaClasse& b = faixas[i];
    if (b.anoInicial > a.anoFinal)
      r << QStringLiteral(
               "Entre as classes %1 e %2 ficam sem classe os servidores do dia "
               "seguinte ao aniversário de %3 até o aniversário de %4; a classe "
               "seguinte deve começar no ano em que a anterior termina (%5).")
               .arg(faixa(a), faixa(b), anos(a.anoFinal), anos(b.anoInicial))
               .arg(a.anoFinal);
    else if (b.anoInicial < a.anoFinal)
      r << QStringLiteral("As classes %1 e %2 partilham mais que o ano da divisa.")
               .arg(faixa(a), faixa(b));
  }
  return r;
}

QString ComoAsFaixasSeEncontram() {
  return QStringLiteral(
      "Anos de serviço completos. Classes vizinhas partilham o ano da divisa (0 a 2, 2 a 4, "
      "...): o ano final conta só no dia do aniversário, no dia seguinte vale a classe "
      "seguinte. Classes sem anos (0 a 0): um só salário para todos.");
}

}  // namespace regras

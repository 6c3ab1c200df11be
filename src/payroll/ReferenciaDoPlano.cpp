#include "payroll/ReferenciaDoPlano.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

#include "app/nucleo/uFormatacao.h"
#include "rules/FaixasClasses.h"

namespace calculo {

namespace {

bool toma(const Referencia& r, int anos, int dias) {
  return regras::ClasseCobre(r.anoInicial, r.anoFinal, anos, dias);
}

// Two adjacent classes on the employee's anniversary day: one ends at his years, the other
// begins there. The rule gives that day to the first walked.
bool divisa(const Referencia& a, const Referencia& b, int anos, int dias) {
  return dias == 0 && a.classe != b.classe &&
         ((a.anoFinal == anos && b.anoInicial == anos) ||
          (a.anoInicial == anos && b.anoFinal == anos));
}

QString referencia(const Referencia& r) {
  return QStringLiteral("%1 da classe %2 (%3, de %4)")
      .arg(r.codigo.trimmed(), r.classe, FormataNumero(kMascaraDinheiro, r.valor),
           r.data.toString(QStringLiteral("dd/MM/yyyy")));
}

}  // namespace

EscolhaDaReferencia EscolheReferencia(const QVector<Referencia>& refs, int anos, int dias) {
  EscolhaDaReferencia e;
  if (refs.isEmpty()) return e;
  // Each class's references in force: those of its latest date (the first of it walked).
  QHash<QString, QDate> ultimaData;
  for (const Referencia& r : refs)
    if (!ultimaData.contains(r.classe)) ultimaData.insert(r.classe, r.data);
  const auto emVigor = [&](const Referencia& r) { return r.data == ultimaData.value(r.classe); };

  const auto primeira = std::find_if(refs.begin(), refs.end(),
                                     [&](const Referencia& r) { return toma(r, anos, dias); });
  if (primeira != refs.end()) {
    e.tomada = *primeira;
    for (auto r = refs.begin(); r != refs.end(); ++r)
      if (r != primeira && emVigor(*r) && toma(*r, anos, dias) && r->valor != primeira->valor &&
          !divisa(*r, *primeira, anos, dias))
        e.outras << *r;
    return e;
  }
  if (std::any_of(refs.begin(), refs.end(), [](const Referencia& r) {
        return regras::ClasseComFaixa(r.anoInicial, r.anoFinal);
      })) {
    e.foraDasClasses = true;
    return e;
  }
  // Classes without years are everyone's: the plan's latest date is in force, and of its
  // references the walk takes the last.
  const QDate ultima = refs.front().data;
  auto tomada = refs.begin();
  for (auto r = refs.begin(); r != refs.end() && r->data == ultima; ++r)
    tomada = r;
  e.tomada = *tomada;
  for (auto r = refs.begin(); r != refs.end(); ++r)
    if (r != tomada && emVigor(*r) && r->valor != tomada->valor) e.outras << *r;
  return e;
}

QString AvisoReferenciasIncertas(const QVector<ReferenciaIncertaDoServidor>& servidores) {
  if (servidores.isEmpty()) return {};
  QString aviso = QStringLiteral(
      "Atenção, as linhas do PCCS não dizem qual referência é a destes servidores, e o cálculo "
      "pagou a indicada em cada um: o salário vem da classe do PCCS cujos anos de serviço cobrem "
      "os do servidor e, nela, da referência em vigor (a de data mais recente até a data da "
      "folha); o servidor não tem referência própria. Para salários diferentes, cadastre um "
      "PCCS para cada salário (ou classes de anos de serviço que não se sobreponham), informe "
      "no mês de cada servidor o seu PCCS (\"PCCS - Plano de Cargos, Carreiras e Salários\") e "
      "calcule a folha de novo.");
  for (const ReferenciaIncertaDoServidor& s : servidores) {
    QStringList outras;
    for (const Referencia& r : s.referencia.outras)
      outras << referencia(r);
    aviso += QStringLiteral("\n%1 - %2: PCCS %3, referência %4; em vigor também %5")
                 .arg(s.servidor, s.nome, s.referencia.plano, referencia(s.referencia.tomada),
                      outras.join(QStringLiteral(", ")));
  }
  return aviso;
}

}  // namespace calculo

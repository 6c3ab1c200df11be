#include "rules/MensalDaFolha.h"

#include "app/naturezas/Colunas.h"

namespace regras {

namespace {

const QString kFaltas = QStringLiteral("N_FALTAS");

// The switches a thirteenth-salary period starts with off; a complementary period has all
// ten off: every switch of the month and the birthday's thirteenth.
const QStringList kDesligadasNoDecimo = {
    QStringLiteral("LANCA_SALARIO"), QStringLiteral("LANCA_FUNCAO"), QStringLiteral("DECIMO_ANIV")};

}  // namespace

TipoGeracao TipoGeracaoDe(const Periodo& periodo) {
  if (periodo.decimo()) return TipoGeracao::Decimo;
  if (periodo.complementar()) return TipoGeracao::Complementar;
  return TipoGeracao::Mensal;
}

const QStringList& ColunasDaCopiaDoMensal() {
  static const QStringList c = [] {
    QStringList r;
    for (const colunas::Coluna& x : colunas::ProcuraTabela(QStringLiteral("MENSAL"))->colunas)
      if (!x.tem(colunas::Papel::DoCalculo)) r << x.nomeMaiusculo();
    return r;
  }();
  return c;
}

QStringList ColunasZeradasNaCopia(TipoGeracao tipo) {
  switch (tipo) {
    case TipoGeracao::Mensal:
      return {kFaltas};
    case TipoGeracao::Decimo:
      return QStringList{kFaltas} + kDesligadasNoDecimo;
    case TipoGeracao::Complementar:
      break;
  }
  return QStringList{kFaltas} +
         colunas::ComPapel(QStringLiteral("MENSAL"), colunas::Papel::Interruptor) +
         QStringList{QStringLiteral("DECIMO_ANIV")};
}

bd::Valor ValorZeradoNaCopia(const QString& coluna) {
  return coluna == kFaltas ? bd::Valor(0) : bd::Valor(QStringLiteral("N"));
}

}  // namespace regras

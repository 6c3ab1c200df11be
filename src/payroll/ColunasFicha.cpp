/*
 * Ties the fields of an entry and of a month record to their database columns, and builds from
 * those lists the SQL that stores them. The INSERT text and the binding of its values both walk
 * ColunasLancamento, so a column and its value stay at the same position. The month record has two
 * lists with no column in common: the one read as input to the calculation, and the one its UPDATE
 * writes back. The functions here only build text or bind values; running the statements is left
 * to the caller.
 */
#include "payroll/ColunasFicha.h"

namespace calculo {

namespace {

template <typename R>
using Colunas = QVector<Coluna<R>>;

}  // namespace

// A field added here enters the INSERT and its binding together, so the FINANCEIRO table must
// already have the column. The three key columns are not listed, since Lancamento does not supply
// them: InsercaoLancamento puts them in front.
const QVector<Coluna<Lancamento>>& ColunasLancamento() {
  using L = Lancamento;
  // Built on the first call and kept until the program ends, so callers may hold the returned
  // reference.
  static const Colunas<L> c = {
      {QStringLiteral("IDEVENTO"), &L::evento},
      {QStringLiteral("AUTOMATICA"), &L::automatica},
      {QStringLiteral("TIPO"), &L::tipo},
      {QStringLiteral("REFERENCIA"), &L::referencia},
      {QStringLiteral("N_VALOR"), &L::valor},
      {QStringLiteral("I_PRAZO"), &L::prazo},
      {QStringLiteral("I_PRAZOT"), &L::prazoTotal},
      {QStringLiteral("PRIORIDADE"), &L::prioridade},
      {QStringLiteral("D_DATA"), &L::data},
      {QStringLiteral("N_BASEESPECIAL"), &L::baseEspecial},
      {QStringLiteral("N_BASE"), &L::base},
      {QStringLiteral("N_BASEFIXA"), &L::baseFixa},
      {QStringLiteral("N_DESCONTO"), &L::desconto},
      {QStringLiteral("N_SALDO"), &L::saldo},
      {QStringLiteral("N_VALORPATRONAL"), &L::valorPatronal},
      {QStringLiteral("N_PERCENTUAL"), &L::percentual, -2},
      {QStringLiteral("I_ANOS"), &L::anos},
      {QStringLiteral("I_DIAS"), &L::dias},
      {QStringLiteral("I_DEP_IN"), &L::depIn},
      {QStringLiteral("I_DEP_RP"), &L::depRp},
      {QStringLiteral("I_DEP_IR"), &L::depIr},
  };
  return c;
}

const QVector<Coluna<Mensal>>& ColunasMensalLidas() {
  using M = Mensal;
  static const Colunas<M> c = {
      {QStringLiteral("IDFUNCAO"), &M::idFuncao},
      {QStringLiteral("IDPCCS"), &M::idPccs},
      {QStringLiteral("DESCONTA_IRRF"), &M::descontaIrrf},
      {QStringLiteral("DESCONTA_INSS"), &M::descontaInss},
      {QStringLiteral("DESCONTA_RPPS"), &M::descontaRpps},
      {QStringLiteral("LANCA_ANUENIO"), &M::anuenio},
      {QStringLiteral("LANCA_TRIENIO"), &M::trienio},
      {QStringLiteral("LANCA_QUINQUENIO"), &M::quinquenio},
      {QStringLiteral("LANCA_DECENIO"), &M::decenio},
      {QStringLiteral("LANCA_SALARIO"), &M::lancaSalario},
      {QStringLiteral("LANCA_FUNCAO"), &M::lancaFuncao},
      {QStringLiteral("DECIMO_ANIV"), &M::decimoAniversario},
      {QStringLiteral("N_FALTAS"), &M::faltas, -2},
  };
  return c;
}

// The order here is the order of the placeholders in AtualizacaoMensal, so values must be bound by
// walking this same list. A column moved here from ColunasMensalLidas would have the clerk's input
// overwritten by each update.
const QVector<Coluna<Mensal>>& ColunasMensalGravadas() {
  using M = Mensal;
  static const Colunas<M> c = {
      {QStringLiteral("SITUACAO"), &M::situacao},
      {QStringLiteral("N_INSS_ALIQUOTA"), &M::inssAliquota, -2},
      {QStringLiteral("N_RPPS_ALIQUOTA"), &M::rppsAliquota, -2},
      {QStringLiteral("N_INSS_ACIMA"), &M::inssAcima, -6},
      {QStringLiteral("N_RPPS_ACIMA"), &M::rppsAcima, -6},
      {QStringLiteral("N_BRUTO"), &M::bruto},
      {QStringLiteral("N_DESCONTOS"), &M::descontos},
      {QStringLiteral("N_LIQUIDO"), &M::liquido},
      {QStringLiteral("I_DIASMATERNIDADE"), &M::diasMaternidade},
      {QStringLiteral("N_VLRMATERNIDADE"), &M::valorMaternidade},
  };
  return c;
}

// With the 3 keys and the 21 columns of ColunasLancamento, the text has 24 names and 24
// placeholders.
QString InsercaoLancamento() {
  const QStringList colunas =
      QStringList{QStringLiteral("IDSERVIDOR"), QStringLiteral("MES"), QStringLiteral("ANO")} +
      Nomes(ColunasLancamento());
  return QStringLiteral("INSERT INTO FINANCEIRO (%1) VALUES (%2)")
      .arg(colunas.join(QStringLiteral(", ")),
           QStringList(colunas.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
}

// Typed entries stay, as only rows marked 'S' match. The keys are bound as employee, month, year.
QString ExclusaoLancamentosAutomaticos() {
  return QStringLiteral(
      "DELETE FROM FINANCEIRO WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ? AND AUTOMATICA = 'S'");
}

QString AtualizacaoMensal() {
  // The separator closes every column but the last, whose "= ?" comes from the template. The 10
  // written columns take positions 0 to 9, and the keys follow at 10 to 12.
  return QStringLiteral("UPDATE MENSAL SET %1 = ? WHERE IDSERVIDOR = ? AND MES = ? AND ANO = ?")
      .arg(Nomes(ColunasMensalGravadas()).join(QStringLiteral(" = ?, ")));
}

// Expects a command prepared with the text of InsercaoLancamento, and does not execute it.
void DefineInsercaoLancamento(bd::Comando& insercao, const QString& servidor,
                              const Periodo& periodo, const Lancamento& x) {
  int i = 0;
  // Same order as the key columns heading the INSERT: positions 0 to 2, which leaves 3 to 23 for
  // the entry's own columns.
  for (const QString& chave : {servidor, periodo.mm(), periodo.aaaa()})
    insercao.definirPosicao(i++, chave);
  ParaCadaColuna(x, ColunasLancamento(),
                 [&](const QString&, const bd::Valor& v) { insercao.definirPosicao(i++, v); });
}

}  // namespace calculo

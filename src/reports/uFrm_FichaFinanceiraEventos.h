#pragma once

#include <array>

#include "reports/uFrm_Relatorio.h"

// "Ficha Financeira - B": one employee's payroll events of a year by month, one line per
// event with the amounts of January to December (periods in which the employee was active,
// from an initial month on) and of the thirteenth-salary payroll; credits first, then the
// credit subtotal and the discount titles, then debits; the summary gives the debit totals,
// the grand totals and the net per column. Each page repeats the employee's identification
// (the month record of the session month in the year) and the dependants counted for family
// allowance and income tax from the initial month on.
//
// Parameters: cdsDados IDSERVIDOR, MES (initial month), MESATUAL (session month), ANO;
// cdsInformacoes IDSERVIDOR, MESATUAL, ANO; cdsDependentes IDSERVIDOR, MES, ANO.
class TFrm_FichaFinanceiraEventos : public TFrm_Relatorio {
 public:
  explicit TFrm_FichaFinanceiraEventos(bd::Conexao& conexao);

  static constexpr int kColunas = 13;  // January to December and the thirteenth salary
  using Totais13 = std::array<Dinheiro, kColunas>;

  rel::ConjuntoConsulta cdsInformacoes;
  rel::ConjuntoConsulta cdsDependentes;

  rel::Controle* Servidor = nullptr;  // "Servidor : " number " - " name
  // Printed before the first debit line: the credit subtotal (ChildBand1) and the discount
  // titles (ChildBand2).
  rel::Grupo* ChildBand1 = nullptr;
  rel::Grupo* ChildBand2 = nullptr;

  void QR_RelatorioBeforePrint() override;
  void DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) override;

 private:
  void linhaDeTotais(rel::Banda& banda, const QString& prefixo, double y, bool negrito);
  void mostraTotais(rel::Banda& banda, const QString& prefixo, const Totais13& totais);
  int dependentes(const QString& coluna) const;

  int linhas_ = 0, creditos_ = 0, debitos_ = 0;
  Totais13 geral_{}, credito_{}, debito_{}, liquido_{};
};

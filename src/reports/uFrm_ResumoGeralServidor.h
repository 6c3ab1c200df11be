#pragma once

#include "reports/uFrm_Relatorio.h"

// "Resumo Geral" of one period: one line per payroll event of the employee's entries (of
// every active employee when no employee is given, as the hidden menu item opens it) with
// its credit or debit and the number of entries, the count of lines and of employees and
// the totals of credits, debits and net pay. The summary ends the page; an employee without
// active entries prints nothing.
class TFrm_ResumoGeralServidor : public TFrm_Relatorio {
 public:
  explicit TFrm_ResumoGeralServidor(bd::Conexao& conexao);

  // The number of active month records of the period (parameters MES, ANO, SERVI).
  rel::ConjuntoConsulta cdsServidores;

  rel::Controle* Servidores = nullptr;
  rel::Controle* TotalCredito = nullptr;
  rel::Controle* TotalDebito = nullptr;
  rel::Controle* TotalLiquido = nullptr;

  void QR_RelatorioBeforePrint() override;
  void DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) override;

 private:
  Dinheiro credito_, debito_;
  rel::Controle* celulaCredito_ = nullptr;
  rel::Controle* celulaDebito_ = nullptr;
};

#pragma once

#include "reports/uFrm_Relatorio.h"

// "Ficha Financeira - A": one employee's payroll periods of a year from an initial month on
// (those with the employee active and a positive net pay), in the order of their SEFIP
// month and then their code, each with its base salary, gross and net pay, the INSS, RPPS
// and IRRF bases and amounts and the absences, and the column totals with the count of
// periods. Parameters of cdsDados: IDSERVIDOR, MES (initial month), ANO.
class TFrm_FichaFinanceiraPeriodos : public TFrm_Relatorio {
 public:
  explicit TFrm_FichaFinanceiraPeriodos(bd::Conexao& conexao);

  rel::Controle* Servidor = nullptr;  // "Servidor : " number " - " name

  void DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) override;
};

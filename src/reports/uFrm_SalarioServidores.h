#pragma once

#include <array>

#include "reports/uFrm_Relatorio.h"

// Listings 61 and 64, "Salário dos Servidores": every active employee of the period with
// the period's pay split into the eight transparency categories of the payroll events
// (base salary, benefits, overtime, occasional payments, commission, ceiling reduction,
// social security, income tax), the whole body (61) or one secretariat (64, parameter
// IDSECRETARIA). The category of an entry is the first two characters of its event's
// TRANSPARENCIA ("01" to "08"); every amount is added as stored, credit or debit.
class TFrm_SalarioServidores : public TFrm_Relatorio {
 public:
  TFrm_SalarioServidores(bd::Conexao& conexao, bool porSecretaria);

  // The period's entries with their event's category, read by the detail handler only.
  rel::ConjuntoConsulta cdsFinanceiro;
  std::array<rel::Controle*, 8> N{};  // N1 .. N8

  void QR_RelatorioBeforePrint() override;
  void DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) override;
};

#pragma once

#include "reports/uFrm_Relatorio.h"

// Listing 111: the RAIS data check. For every employee (every SERVIDORES row, by name),
// twelve 'S'/'N' flags telling whether each register value the RAIS file takes has the
// length the file needs; an 'N' prints in red. The position data come from the employee's
// month record of the period given by the parameters MES and ANO (December of the base
// year), through its position code to CARGOS.
class TFrm_CriticaRais : public TFrm_Relatorio {
 public:
  explicit TFrm_CriticaRais(bd::Conexao& conexao);

  void DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) override;
};

#pragma once

#include "reports/uFrm_Relatorio.h"

// "Resumo por Vínculo": the gross pay of the active employees of a year (ANO) by bond and
// period, every period code of the year on its own row (thirteenth and complementary
// included), with the count of rows and the total. A main-menu listing.
class TFrm_ResumoPorVinculo : public TFrm_Relatorio {
 public:
  explicit TFrm_ResumoPorVinculo(bd::Conexao& conexao);

  rel::Controle* ttt1 = nullptr;
};

#pragma once

#include "reports/uHolerite.h"

// "Holerite" of one employee for a typed period, printed from the employee register: the
// employee's month record must be "ATIVO" (otherwise an empty page); every slip starts a
// page.
//
// Parameters: cdsFuncionarios MES, ANO, COD_FUNCIONARIO; cdsParametros MES, ANO.
class TFrm_HoleriteServidor : public TFrm_Holerite {
 public:
  explicit TFrm_HoleriteServidor(bd::Conexao& conexao);
};

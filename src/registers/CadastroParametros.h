#pragma once

#include "registers/DescricaoCadastro.h"

namespace cad {

// The payroll periods register ("Parâmetros", TFrm_Parametros): one PARAMETROS row per
// period, opened on the session's period.
DescricaoCadastro DescricaoParametros();

}  // namespace cad

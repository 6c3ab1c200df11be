#pragma once

#include "registers/DescricaoCadastro.h"

namespace cad {

// The employing body register (window TFrm_Orgaos): the one row of ORGAO, with its logo,
// the persons responsible for the federal returns and the signatory of the reports.
DescricaoCadastro DescricaoOrgaos();

}  // namespace cad

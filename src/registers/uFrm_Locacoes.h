#pragma once

#include "registers/DescricaoCadastro.h"
#include "registers/ImportacaoLegado.h"

namespace cad {

// The work-place register (window TFrm_Locacoes): LOCACOES, each work place with its
// secretariat, and the import of the legacy work places.
DescricaoCadastro DescricaoLocacoes();

// Its import: every work place replaced by the rows of the legacy LOCAL table.
ImportacaoLegado ImportacaoLocacoes();

}  // namespace cad

#pragma once

#include "registers/DescricaoCadastro.h"

namespace cad {

// The commissioned-post register (window TFrm_Funcoes): FUNCOES, and on the "Comissões" tab
// the post's dated pay values (COMISSOES), written with the post by its Salvar.
DescricaoCadastro DescricaoFuncoes();

}  // namespace cad

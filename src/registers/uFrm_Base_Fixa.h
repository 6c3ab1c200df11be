#pragma once

#include "registers/DescricaoCadastro.h"

// The register of the fixed calculation bases ("Bases de Cálculos Fixas"), TFrm_Base_Fixa:
// each base with its dated values on the tab "Valores Fixos".
cad::DescricaoCadastro DescricaoBaseFixa();

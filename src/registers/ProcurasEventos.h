#pragma once

#include "registers/CatalogoProcuras.h"

// The lookups of the payroll events and of the fixed calculation bases.
cad::DescricaoProcura DescricaoProcuraEventos();
cad::DescricaoProcura DescricaoProcuraBaseFixa();

// Registers those lookups and the windows of the events and fixed-base registers.
void RegistraJanelasEventos();

#pragma once

#include "registers/DescricaoCadastro.h"

// The register of the payroll events ("Eventos"), TFrm_Eventos: the event on "Cadastro" and
// "SIOPE", its four lists on tabs of their own (written with the event by its Salvar), and
// the import of the catalogue from the legacy client database on "Importação".
cad::DescricaoCadastro DescricaoEventos();

// The levels of the event's rows that hold its lists.
namespace eventos {
inline constexpr int kNivelBase = 0, kNivelBaseFixa = 1, kNivelDesconto = 2, kNivelPercentual = 3;
}  // namespace eventos

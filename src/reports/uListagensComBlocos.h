#pragma once

#include <memory>

#include "reports/uListagensCadastro.h"

// The register listings that print blocks of rows under each main row, in classes of their
// own: the commissioned posts with their values (TFrm_Relatorio1) and the fixed bases with
// theirs (TFrm_Relatorio11), which share one, the career plans with their classes and
// references (TFrm_ListagemPccs), the events with their bases, deductions and percentages
// (TFrm_ListagemEventos) and the groups of cost centres with their centres
// (TFrm_ListagemGruposCentros). Null for any other listing.
std::unique_ptr<TFrm_Relatorio> CriaListagemComBlocos(bd::Conexao& conexao,
                                                      const DescricaoListagem& descricao);

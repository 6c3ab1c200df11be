#pragma once

#include "reports/uFrm_Relatorio.h"

// "Relatório dos Grupos de Servidores": each employee group (cdsUsuarios) with its members
// printed under it, every group row in the first row colour, and the count of groups in
// the summary.
class TFrm_ListagemGruposServidores : public TFrm_Relatorio {
 public:
  explicit TFrm_ListagemGruposServidores(bd::Conexao& conexao);

  // The members of each group, read once for the whole listing.
  rel::ConjuntoConsulta cdsServidores;
  rel::SubDetalhe* QRSubDetail1 = nullptr;

  void DetailBand1BeforePrint(rel::Banda& banda, bool& imprimir) override;
};

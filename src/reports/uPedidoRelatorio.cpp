#include "reports/uPedidoRelatorio.h"

#include "reports/uAbreRelatorio.h"
#include "reports/uFrm_Relatorio.h"

void DefineParametrosSelecao(TFrm_Relatorio& f, const PedidoSelecao& p,
                             const bd::Parametros& extras) {
  rel::ConjuntoConsulta& dados = f.DadosRelatorio();
  dados.fechar();
  bd::Parametros valores(p.periodo);
  for (const auto& [nome, valor] : p.filtros.valores())
    valores(nome, valor);
  for (const auto& [nome, valor] : valores.itens())
    if (dados.temParametro(nome)) dados.defineParametro(nome, valor);
  for (const auto& [nome, valor] : extras.itens())
    if (dados.temParametro(nome)) dados.defineParametro(nome, valor);
}

void AbreFormularioSelecao(TFrm_Relatorio& f, const PedidoSelecao& p,
                           const bd::Parametros& extras) {
  f.AbreOrgao();
  DefineParametrosSelecao(f, p, extras);
  f.DadosRelatorio().abrir();
  PreencheCabecalhoDialogo(f, p.periodo, p.selecionado);
}

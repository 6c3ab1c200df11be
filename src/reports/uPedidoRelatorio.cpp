#include "reports/uPedidoRelatorio.h"

#include "reports/uAbreRelatorio.h"
#include "reports/uFrm_Relatorio.h"

void DefineParametrosSelecao(TFrm_Relatorio& f, const PedidoSelecao& p,
                             const bd::Parametros& extras) {
  rel::ConjuntoConsulta& dados = f.DadosRelatorio();
  dados.fechar();
  QList<QPair<QString, QString>> textos{{QStringLiteral("MES"), p.mes},
                                        {QStringLiteral("ANO"), p.ano}};
  textos += p.filtros.valores();
  for (const auto& [nome, valor] : textos)
    if (dados.temParametro(nome)) dados.defineParametro(nome, bd::Valor(valor));
  for (const auto& [nome, valor] : extras.itens())
    if (dados.temParametro(nome)) dados.defineParametro(nome, valor);
}

void AbreFormularioSelecao(TFrm_Relatorio& f, const PedidoSelecao& p,
                           const bd::Parametros& extras) {
  f.AbreOrgao();
  DefineParametrosSelecao(f, p, extras);
  f.DadosRelatorio().abrir();
  PreencheCabecalhoDialogo(f, p.mes, p.ano, p.selecionado);
}

#include "registers/CampoPesquisa.h"

#include <stdexcept>

#include "registers/CatalogoProcuras.h"
#include "registers/ProtocoloProcura.h"
#include "registers/uFrm_Cadastro.h"

namespace cad {

namespace {

DescricaoConjunto& nivelDaDescricao(DescricaoConjunto& d, const QVector<int>& caminho) {
  DescricaoConjunto* n = &d;
  for (int i : caminho) {
    if (i < 0 || i >= n->detalhes.size()) throw std::logic_error("lookup field: no such level");
    n = &n->detalhes[i];
  }
  return *n;
}

}  // namespace

void AdicionaCampoPesquisa(DescricaoCadastro& d, CampoPesquisa c) {
  const DescricaoProcura* p = DescricaoDaProcura(c.procura);
  if (!p) throw std::logic_error("lookup field: no lookup " + c.procura.toStdString());
  const QString colunaCodigo = c.codigo.coluna.toUpper();

  DescricaoConjunto& nivel = nivelDaDescricao(d.dados, c.codigo.caminho);
  if (p->chaveTexto && p->larguraChave > 0)
    nivel.preencherComZeros.insert(colunaCodigo, p->larguraChave);
  if (!c.nome.coluna.isEmpty() && !p->sqlNome().isEmpty())
    nivel.buscasNome.append({colunaCodigo, p->sqlNome(), c.nome.coluna});

  c.nome.somenteLeitura = true;
  c.nome.caracteresVisiveis = kCaracteresDeNome;
  c.nome.caminho = c.codigo.caminho;
  c.nome.pagina = c.codigo.pagina;
  c.nome.aoLadoDe = c.codigo.controle;
  c.nome.colunaAoLado = 2;
  const QString controleCodigo = c.codigo.controle;
  d.campos << c.codigo;
  if (!c.nome.controle.isEmpty()) d.campos << c.nome;

  BotaoPesquisa b;
  b.objeto = c.botao;
  b.legenda = c.legendaBotao;
  b.pagina = c.codigo.pagina;
  b.caminho = c.codigo.caminho;
  b.coluna = colunaCodigo;
  b.mensagemNavegando = c.mensagemNavegando;
  b.aoLadoDe = controleCodigo;
  b.escolher = [classe = c.procura](TFrm_Cadastro& f) {
    return EscolheNaProcura(classe, &f).codigo;
  };
  d.botoesPesquisa << b;
}

}  // namespace cad

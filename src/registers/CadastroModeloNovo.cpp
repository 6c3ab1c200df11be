#include "registers/CadastroModeloNovo.h"

#include "app/janelas/uRegistroDeJanelas.h"
#include "app/naturezas/Colunas.h"
#include "registers/uFrm_Cadastro.h"

namespace cad {

const QVector<TabelaModeloNovo>& TabelasSiope() {
  static const QVector<TabelaModeloNovo> tabelas = {
      {QStringLiteral("TFrm_CategoriaTipo"), QStringLiteral("Tipo de Categoria - SIOPE"),
       QStringLiteral("CATEGORIATIPO"), QStringLiteral("I_TIPO"), QStringLiteral("TIPO"),
       QStringLiteral("Tipo")},
      {QStringLiteral("TFrm_CategoriaCodigo"), QStringLiteral("Categoria - SIOPE"),
       QStringLiteral("CATEGORIACODIGO"), QStringLiteral("I_CODIGO"), QStringLiteral("CATEGORIA"),
       QStringLiteral("Categoria")},
      {QStringLiteral("TFrm_SIOPE_LocalExercicio"), QStringLiteral("SIOPE - Local Exercício"),
       QStringLiteral("SIOPE_LOCALEXERCICIO"), QStringLiteral("CODIGO"),
       QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
  };
  return tabelas;
}

int LarguraDoCodigo(const TabelaModeloNovo& t) {
  const colunas::Coluna* c = colunas::Procura(t.tabela, t.chave);
  return c && c->texto() ? c->tamanho : 0;
}

DescricaoCadastro DescricaoModeloNovo(const TabelaModeloNovo& t) {
  const int largura = LarguraDoCodigo(t);
  DescricaoCadastro d;
  d.classe = t.classe;
  d.titulo = t.titulo;
  d.modelo = Modelo::Novo;
  d.dados.tabela = t.tabela;
  d.dados.sql = QStringLiteral("SELECT A.%1, A.%2, A.DIGITADO, A.ALTERADO FROM %3 A WHERE A.%1=:UM")
                    .arg(t.chave, t.texto, t.tabela);
  d.dados.chave = QStringList{t.chave};
  d.dados.colunaUltimo = QStringLiteral("ALTERADO");
  if (largura > 0) d.dados.preencherComZeros.insert(t.chave, largura);
  d.codigoCalculado = {t.chave, largura};
  // The window opens on code 1 (at the code's width, for a text code).
  const bd::Valor primeiro =
      largura > 0 ? bd::Valor(QString(largura - 1, u'0') + u'1') : bd::Valor(1);
  d.primeiraChave = [primeiro] { return bd::Parametros{{QStringLiteral("UM"), primeiro}}; };
  d.colunaChave = t.chave;
  d.focoNovo = d.focoAlterar = QStringLiteral("C1J");

  // The code is computed, never typed: a control whose name is neither K nor C.
  CampoTela codigo(QStringLiteral("ddd"), t.chave, QStringLiteral("Código"),
                   largura > 0 ? CampoTela::Tipo::Edicao : CampoTela::Tipo::Inteiro);
  if (largura == 0) codigo.formato = QStringLiteral("000");
  codigo.somenteLeitura = true;
  d.campos = {codigo, CampoTela(QStringLiteral("C1J"), t.texto, t.rotuloTexto)};
  d.verificarObrigatorios = true;
  d.mensagemObrigatorioFixa = true;
  d.rotuloUltimo = QStringLiteral("Última alteração realizada por :");

  d.sqlPesquisa = QStringLiteral("SELECT A.%1, UPPER(A.%2) AS %2 FROM %3 A ORDER BY A.%1")
                      .arg(t.chave, t.texto, t.tabela);
  ColunaPesquisa colunaCodigo{t.chave, QStringLiteral("Código")};
  if (largura == 0) {
    colunaCodigo.formato = QStringLiteral("000");
    colunaCodigo.alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
  }
  d.colunasPesquisa = {colunaCodigo, {t.texto, t.rotuloTexto}};
  return d;
}

void RegistraCadastrosSiope() {
  for (const TabelaModeloNovo& t : TabelasSiope())
    RegistroDeJanelas::registrar(
        t.classe, [t](QWidget* dono) { return new TFrm_Cadastro(DescricaoModeloNovo(t), dono); });
}

}  // namespace cad

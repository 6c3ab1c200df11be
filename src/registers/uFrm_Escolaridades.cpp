#include "uFrm_Escolaridades.h"

#include "CadastroSimples.h"

cad::DescricaoCadastro TFrm_Escolaridades::Descricao() {
  cad::TabelaCodigoNome t;
  t.classe = QStringLiteral("TFrm_Escolaridades");
  t.titulo = QStringLiteral("Escolaridades");
  t.tabela = QStringLiteral("ESCOLARIDADE");
  t.chave = QStringLiteral("IDESCOLARIDADE");
  t.nome = QStringLiteral("ESCOLARIDADE");
  t.largura = 1;
  t.preencher = false;
  t.rotuloNome = QStringLiteral("Escolaridade");
  t.tituloCodigo = QStringLiteral("Código");
  t.tituloNome = QStringLiteral("Escolaridade");
  return cad::DescricaoCodigoNome(t);
}

TFrm_Escolaridades::TFrm_Escolaridades(QWidget* pai) : TFrm_Cadastro(Descricao(), pai) {}

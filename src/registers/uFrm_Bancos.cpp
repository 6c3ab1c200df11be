#include "uFrm_Bancos.h"

#include "CadastroSimples.h"

cad::DescricaoCadastro TFrm_Bancos::Descricao() {
  cad::TabelaCodigoNome t;
  t.classe = QStringLiteral("TFrm_Bancos");
  t.titulo = QStringLiteral("Bancos");
  t.tabela = QStringLiteral("BANCOS");
  t.chave = QStringLiteral("IDBANCO");
  t.nome = QStringLiteral("BANCO");
  t.largura = 5;
  t.preencher = true;
  t.rotuloNome = QStringLiteral("Banco");
  t.tituloCodigo = QStringLiteral("Código");
  t.tituloNome = QStringLiteral("Banco");
  return cad::DescricaoCodigoNome(t);
}

TFrm_Bancos::TFrm_Bancos(QWidget* pai) : TFrm_Cadastro(Descricao(), pai) {}

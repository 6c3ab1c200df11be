/*
 * Describes table VINCULO, keyed by IDVINCULO, as a code-and-name register and builds the form
 * from that description.
 */
#include "uFrm_Vinculos.h"

#include "CadastroSimples.h"

cad::DescricaoCadastro TFrm_Vinculos::Descricao() {
  cad::TabelaCodigoNome t;
  t.classe = QStringLiteral("TFrm_Vinculos");
  t.titulo = QStringLiteral("Vínculos");
  t.tabela = QStringLiteral("VINCULO");
  t.chave = QStringLiteral("IDVINCULO");
  t.nome = QStringLiteral("VINCULO");
  t.largura = 1;
  t.preencher = false;
  t.rotuloNome = QStringLiteral("Vínculo");
  t.tituloCodigo = QStringLiteral("Código");
  t.tituloNome = QStringLiteral("Vínculo");
  return cad::DescricaoCodigoNome(t);
}

// Descricao() is static, so calling it before the base exists is valid.
TFrm_Vinculos::TFrm_Vinculos(QWidget* pai) : TFrm_Cadastro(Descricao(), pai) {}

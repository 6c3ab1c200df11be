/*
 * Configures the generic code-and-name register for the SECRETARIAS table and adds no behaviour of
 * its own to TFrm_Cadastro.
 */
#include "uFrm_Secretarias.h"

#include "CadastroSimples.h"

cad::DescricaoCadastro TFrm_Secretarias::Descricao() {
  cad::TabelaCodigoNome t;
  t.classe = QStringLiteral("TFrm_Secretarias");
  t.titulo = QStringLiteral("Secretarias");
  t.tabela = QStringLiteral("SECRETARIAS");
  t.chave = QStringLiteral("IDSECRETARIA");
  t.nome = QStringLiteral("SECRETARIA");
  t.largura = 4;
  t.preencher = true;
  t.rotuloNome = QStringLiteral("Secretaria");
  t.tituloCodigo = QStringLiteral("IDSECRETARIA");
  t.tituloNome = QStringLiteral("SECRETARIA");
  return cad::DescricaoCodigoNome(t);
}

// Descricao is static because it runs before the base class has been constructed.
TFrm_Secretarias::TFrm_Secretarias(QWidget* pai) : TFrm_Cadastro(Descricao(), pai) {}

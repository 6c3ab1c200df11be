/*
 * Sets up the shared dialog for the Caixa NSGD file and leaves the checks, the save box and the
 * writing to the base class's geraCaixa with the matching profile.
 */
#include "bank/janelas/uFrm_GerarCNAB240_NSGD.h"

TFrm_GerarCNAB240_NSGD::TFrm_GerarCNAB240_NSGD(bd::Conexao& conexao, QWidget* pai)
    : TFrm_Remessa240(conexao,
                      {.titulo = QStringLiteral("Caixa Econômica Federal - CNAB 240 Padrão NSGD"),
                       .legendaGerar = QStringLiteral("Gerar Arquivo Caixa Econômica Federal"),
                       .familia = FamiliaAutorizacao::CNAB240_NSGD},
                      pai) {
  setObjectName(QStringLiteral("TFrm_GerarCNAB240_NSGD"));
}

void TFrm_GerarCNAB240_NSGD::Gerar() {
  geraCaixa(cnab240::Perfil::CaixaNSGD, QStringLiteral("Todos(*.*);;Rem(*.rem)"));
}

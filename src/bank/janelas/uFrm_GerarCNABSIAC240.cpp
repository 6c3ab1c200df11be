/*
 * Sets up the shared dialog for the Caixa SIACC 240 file, without reading the agreement's
 * commitment type and code, and generates through the base class's geraCaixa with the SIACC
 * profile.
 */
#include "bank/janelas/uFrm_GerarCNABSIAC240.h"

TFrm_GerarCNABSIAC240::TFrm_GerarCNABSIAC240(bd::Conexao& conexao, QWidget* pai)
    : TFrm_Remessa240(conexao,
                      {.titulo = QStringLiteral("Caixa Econômica Federal - CNAB SIACC 240"),
                       .legendaGerar = QStringLiteral("Gerar Arquivo Caixa Econômica Federal"),
                       .familia = FamiliaAutorizacao::CNABSIACC240,
                       .compromisso = false},
                      pai) {
  setObjectName(QStringLiteral("TFrm_GerarCNABSIAC240"));
}

void TFrm_GerarCNABSIAC240::Gerar() {
  geraCaixa(cnab240::Perfil::CaixaSIACC240, QStringLiteral("Todos(*.*)"));
}

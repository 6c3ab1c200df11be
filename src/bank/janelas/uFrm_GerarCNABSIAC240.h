#pragma once

#include "bank/janelas/uFrm_GerarCNAB240Base.h"

// The Caixa SIACC 240 salary-credit file: the NSGD records with the SIACC fields and the
// installation's fixed address in segment B.
class TFrm_GerarCNABSIAC240 : public TFrm_Remessa240 {
  Q_OBJECT

 public:
  explicit TFrm_GerarCNABSIAC240(bd::Conexao& conexao, QWidget* pai = nullptr);
  void Gerar() override;
};

#pragma once

#include "bank/janelas/uFrm_GerarCNAB240Base.h"

// The Caixa salary-credit file in the SIACC 150 layout ("Padrão NSGD").
class TFrm_GerarSIACC150_NSGD : public TFrm_Remessa240 {
  Q_OBJECT

 public:
  explicit TFrm_GerarSIACC150_NSGD(bd::Conexao& conexao, QWidget* pai = nullptr);
  void Gerar() override;
};

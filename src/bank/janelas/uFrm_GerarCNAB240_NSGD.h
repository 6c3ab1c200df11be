#pragma once

#include "bank/janelas/uFrm_GerarCNAB240Base.h"

// The Caixa salary-credit file, "Padrão NSGD" (segments A and B).
class TFrm_GerarCNAB240_NSGD : public TFrm_Remessa240 {
  Q_OBJECT

 public:
  explicit TFrm_GerarCNAB240_NSGD(bd::Conexao& conexao, QWidget* pai = nullptr);
  void Gerar() override;
};

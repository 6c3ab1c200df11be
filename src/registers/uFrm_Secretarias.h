#pragma once

#include "uFrm_Cadastro.h"

// The Secretarias register: a code and a name.
class TFrm_Secretarias : public TFrm_Cadastro {
  Q_OBJECT

 public:
  explicit TFrm_Secretarias(QWidget* pai = nullptr);
  static cad::DescricaoCadastro Descricao();
};

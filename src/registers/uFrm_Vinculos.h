#pragma once

#include "uFrm_Cadastro.h"

// The Vínculos register: a code and a name.
class TFrm_Vinculos : public TFrm_Cadastro {
  Q_OBJECT

 public:
  explicit TFrm_Vinculos(QWidget* pai = nullptr);
  static cad::DescricaoCadastro Descricao();
};

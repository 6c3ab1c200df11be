#pragma once

#include "uFrm_Cadastro.h"

// The Bancos register: a code and a name.
class TFrm_Bancos : public TFrm_Cadastro {
  Q_OBJECT

 public:
  explicit TFrm_Bancos(QWidget* pai = nullptr);
  static cad::DescricaoCadastro Descricao();
};

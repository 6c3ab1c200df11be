#pragma once

#include "uFrm_Cadastro.h"

// The Escolaridades register: a code and a name.
class TFrm_Escolaridades : public TFrm_Cadastro {
  Q_OBJECT

 public:
  explicit TFrm_Escolaridades(QWidget* pai = nullptr);
  static cad::DescricaoCadastro Descricao();
};

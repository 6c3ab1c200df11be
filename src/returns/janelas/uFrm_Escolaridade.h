#pragma once

#include "app/janelas/uJanelaDeExecucao.h"

class QProgressBar;
class QPushButton;

// "Ajusta Grau de Instrução RAIS, baseado no SICAP": every employee's RAIS schooling code
// from the register's schooling code, after the clerk confirms.
class TFrm_Escolaridade : public JanelaDeExecucao {
  Q_OBJECT

 public:
  explicit TFrm_Escolaridade(QWidget* pai = nullptr);
  // "Atualizar".
  void Button1Click();

 private:
  QProgressBar* Gauge1;
  QPushButton *Button1, *Button2;
};

#pragma once

#include "app/janelas/uJanelaDeExecucao.h"

class QProgressBar;
class QPushButton;

// Creates the ten payroll events of each consignment lender that the event catalogue lacks.
// Lenders whose ranges are unsound (outside 001..999, over another lender's or over a
// built-in event) are named before anything is written.
class TFrm_CadastraConsignados : public JanelaDeExecucao {
  Q_OBJECT

 public:
  explicit TFrm_CadastraConsignados(QWidget* pai = nullptr);
  void Cadastra();

 private:
  QProgressBar* Gauge1;
  QPushButton *Botao_Cadastrar, *Botao_Fechar;
};

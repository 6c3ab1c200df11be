#pragma once

#include "app/janelas/uJanelaDeExecucao.h"

class QProgressBar;
class QPushButton;

// "Exporta dados(CSV) - MANAD": the remuneration list of the login's period into
// Exportar_MANAD under the program folder. No choice: the period is the login's.
class TFrm_Manad : public JanelaDeExecucao {
  Q_OBJECT

 public:
  explicit TFrm_Manad(QWidget* pai = nullptr);
  // "&Exporta para C S V (MANAD)".
  void Botao_CSVClick();

 private:
  QProgressBar* Gauge1;
  QPushButton *Botao_CSV, *Botao_Fechar;
};

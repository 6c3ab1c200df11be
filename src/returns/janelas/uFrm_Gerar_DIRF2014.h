#pragma once

#include "app/janelas/uJanelaDeExecucao.h"

class QLineEdit;
class QProgressBar;
class QPushButton;

// "DIRF <ano> Ano Base <ano base>": writes DIRF<ano>.TXT in the program folder for the
// base year typed in "Ano Base".
class TFrm_Gerar_DIRF2014 : public JanelaDeExecucao {
  Q_OBJECT

 public:
  explicit TFrm_Gerar_DIRF2014(QWidget* pai = nullptr);
  // The generation of "&Gerar Dirf <ano>".
  void Botao_AtualizaClick();
  // The file the generation writes.
  QString arquivo() const;

 private:
  int anoBase() const;
  void mostraAno();

  QLineEdit* AnoBase;
  QProgressBar* Gauge1;
  QPushButton *Botao_Atualiza, *Botao_Fechar;
};

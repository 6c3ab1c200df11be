#pragma once

#include "app/janelas/uJanelaDeExecucao.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

// "Importação SICAP - Folha de Pagamento": one month of payroll entries from the legacy
// monthly sheet into the session period, guarded by the maintenance password. The sheet is
// read and checked whole before anything is written; "Zerar valores mensais" first deletes
// every entry of every period and every event (the built-in events are made again), after a
// confirmation, and never while a closed period holds entries, nor when the sheet has no line
// to book. Lines it rejects (an employee the register lacks, a negative amount) are listed with
// their reason; the end says what was imported, or that nothing was and why.
class TFrm_SICAP_Importar_Mensal : public JanelaDeExecucao {
  Q_OBJECT

 public:
  explicit TFrm_SICAP_Importar_Mensal(QWidget* pai = nullptr);
  void Importa();

 private:
  void escolheArquivo();
  // "Zerar valores mensais" deletes the entries of every period: refused while a closed
  // period holds entries, else asked.
  bool PodeZerar();

  QCheckBox* Zerar_Valores_Mensais;
  QLineEdit* Senha;
  QPushButton* SpeedButton1;
  QLabel* Arquivo;
  QProgressBar* Gauge1;
  QListWidget* ListBox1;  // the rejected lines, shown when there are any
  QPushButton *Botao_Gerar, *Botao_Fechar;
};

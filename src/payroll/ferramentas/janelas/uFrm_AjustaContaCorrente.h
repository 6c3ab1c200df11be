#pragma once

#include "app/janelas/uJanelaDeExecucao.h"

class QLineEdit;
class QProgressBar;
class QPushButton;

// Every employee's bank agency, account and their digits padded with zeros to their widths;
// not while the session's period is closed.
class TFrm_AjustaContaCorrente : public JanelaDeExecucao {
  Q_OBJECT
 public:
  explicit TFrm_AjustaContaCorrente(QWidget* pai = nullptr);
  // "A J U S T A".
  void Ajusta();

 private:
  QProgressBar* progresso_;
  QPushButton *ajusta_, *fechar_;
};

// The month records of a month of the session year given the plan of their position; not
// when that month's period is closed.
class TFrm_IncluiPCCS : public JanelaDeExecucao {
  Q_OBJECT
 public:
  explicit TFrm_IncluiPCCS(QWidget* pai = nullptr);
  // "Atualizar".
  void Atualiza();

 private:
  QLineEdit *mes_, *ano_;
  QProgressBar* progresso_;
  QPushButton *atualizar_, *fechar_;
};

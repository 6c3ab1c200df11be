#pragma once

#include "app/janelas/uJanelaDeExecucao.h"

class QLineEdit;
class QProgressBar;
class QPushButton;

// The general salary adjustment of the career plans' references, applied on a date by a
// percentage (TFrm_Reajuste) or withdrawn by its date (TFrm_ReajusteExclui); neither while the
// session's period is closed.
class TFrm_ReajusteBase : public JanelaDeExecucao {
  Q_OBJECT
 public:
  // "Processar Arquivo".
  void Processa();

 protected:
  TFrm_ReajusteBase(bool exclui, QWidget* pai);

 private:
  bool exclui_;
  QLineEdit *pccs_, *nomePccs_, *percentual_ = nullptr, *data_;
  QProgressBar* progresso_;
  QPushButton *processar_, *fechar_;
};

class TFrm_Reajuste : public TFrm_ReajusteBase {
  Q_OBJECT
 public:
  explicit TFrm_Reajuste(QWidget* pai = nullptr);
};

class TFrm_ReajusteExclui : public TFrm_ReajusteBase {
  Q_OBJECT
 public:
  explicit TFrm_ReajusteExclui(QWidget* pai = nullptr);
};

#pragma once

#include "app/janelas/uJanelaDeExecucao.h"

class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolButton;

// "Exclui Evento": deletes one event's entries from the session period (every employee's, or
// only those whose salary is launched automatically, or typed), guarded by the maintenance
// password, refused on a closed period and confirmed by the clerk, in one transaction; then
// offers to recalculate the period (the update dialog in its automatic start).
class TFrm_ExcluiRubrica : public JanelaDeExecucao {
  Q_OBJECT

 public:
  explicit TFrm_ExcluiRubrica(QWidget* dono = nullptr);

  QLineEdit* Campo3 = nullptr;  // the event's code
  QLineEdit* Campo4 = nullptr;  // its name
  QToolButton* SpeedButton1 = nullptr;
  QRadioButton* RB_Todos = nullptr;
  QRadioButton* RB_Automatico = nullptr;
  QRadioButton* RB_Manual = nullptr;
  QLineEdit* Senha = nullptr;
  QProgressBar* Gauge1 = nullptr;
  QPushButton* Botao_Imprimir = nullptr;  // "Processar Arquivo"
  QPushButton* Botao_Fechar = nullptr;

 public slots:
  void SpeedButton1Click();
  void Botao_ImprimirClick();
};

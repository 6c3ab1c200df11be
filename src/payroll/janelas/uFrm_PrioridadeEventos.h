#pragma once

#include "app/janelas/uJanelaDeExecucao.h"

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace cad {
class ModeloLinhas;
}

// "Ajusta Prioridade": sets the events' calculation order from the fixed table, after
// rebuilding the catalogue with only the built-in events when the check box asks for it and
// the clerk confirms; guarded by the maintenance password, in one transaction. The grid then shows
// the events.
class TFrm_PrioridadeEventos : public JanelaDeExecucao {
  Q_OBJECT

 public:
  explicit TFrm_PrioridadeEventos(QWidget* dono = nullptr);

  QLineEdit* Senha = nullptr;
  QCheckBox* CheckBox1 = nullptr;  // also rebuild the built-in events
  QTableView* DBGrid1 = nullptr;
  QProgressBar* Gauge1 = nullptr;
  QPushButton* Botao_Atualiza = nullptr;
  QPushButton* Botao_Fechar = nullptr;

  const cad::ModeloLinhas& eventos() const { return *eventos_; }

 public slots:
  void Botao_AtualizaClick();

 private:
  cad::ModeloLinhas* eventos_ = nullptr;
};

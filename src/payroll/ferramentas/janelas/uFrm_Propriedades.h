#pragma once

#include "app/janelas/uJanelaDeExecucao.h"
#include "payroll/ferramentas/janelas/JanelasFerramentas.h"
#include "registers/FiltrosServidor.h"

class QCheckBox;
class QComboBox;
class QProgressBar;
class QPushButton;

// Up to fourteen employee and month-record properties set at once for every employee the
// eight filters choose; not while the session's period is closed.
class TFrm_Propriedades : public JanelaDeExecucao {
  Q_OBJECT

 public:
  explicit TFrm_Propriedades(QWidget* pai = nullptr);
  // "&Processar".
  void Processa();

 private:
  QList<QComboBox*> valores_;
  QList<QCheckBox*> marcas_;
  QList<cad::CampoFiltro> filtros_;
  QProgressBar* progresso_;
  QPushButton *processar_, *fechar_;
};

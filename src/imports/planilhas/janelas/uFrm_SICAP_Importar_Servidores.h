#pragma once

#include "app/janelas/uJanelaDeExecucao.h"

namespace cad {
class ModeloLinhas;
}
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// "Importação CSV - Servidores e Mensal": a new client's staff from the legacy employee sheet
// "Tamaril/funcionarios.csv" under the program folder, guarded by the maintenance password.
// The sheet is read and checked whole, the replacement of the registers confirmed, then
// everything written in one transaction. Three grids show the employees, classes and salary
// references the database holds after a run.
class TFrm_SICAP_Importar_Servidores : public JanelaDeExecucao {
  Q_OBJECT

 public:
  explicit TFrm_SICAP_Importar_Servidores(QWidget* pai = nullptr);
  void Importa();

 private:
  void mostraGrades();

  cad::ModeloLinhas *servidores_, *classes_, *referencias_;
  QLineEdit* Senha;
  QLabel* Campo;
  QProgressBar* Gauge1;
  QPushButton *Botao_Gerar, *Botao_Fechar;
};

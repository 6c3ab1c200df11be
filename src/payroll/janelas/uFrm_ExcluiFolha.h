#pragma once

#include "app/janelas/uJanelaDeExecucao.h"

class QLineEdit;
class QProgressBar;
class QPushButton;

// "Exclui Folha": deletes the session period's payroll (its entries and month records, not
// its PARAMETROS row), guarded by the operator code. A closed period is refused; the clerk
// confirms; everything goes in one transaction, or nothing does.
class TFrm_ExcluiFolha : public JanelaDeExecucao {
  Q_OBJECT

 public:
  explicit TFrm_ExcluiFolha(QWidget* dono = nullptr);

  QLineEdit* Senha = nullptr;
  QProgressBar* Gauge1 = nullptr;
  QPushButton* Botao_Imprimir = nullptr;  // "Processar Arquivo"
  QPushButton* Botao_Fechar = nullptr;

 public slots:
  void Botao_ImprimirClick();
};

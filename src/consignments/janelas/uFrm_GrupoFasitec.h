#pragma once

#include "app/janelas/uJanelaDeExecucao.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// The consignment manager's three files of a period, for one autonomous unit (its employees
// are those of the unit's cost centres) or for the whole body. Only the month and the year
// may be typed; the rest comes from the unit chosen or from the body's identity.
class TFrm_GrupoFasitecBase : public JanelaDeExecucao {
  Q_OBJECT

 public:
  void Gera();

 protected:
  TFrm_GrupoFasitecBase(bool porUnidade, QWidget* pai);
  bool confereMes();

  bool porUnidade_;
  QComboBox* Campo1 = nullptr;
  QLineEdit *L_1, *L_2, *L_3, *L_4, *L_0, *L_00;
  QLabel* L_Gerando;
  QProgressBar* Gauge1;
  QPushButton *Botao_Pesquisar, *Botao_Fechar;
};

class TFrm_GrupoFasitec : public TFrm_GrupoFasitecBase {
  Q_OBJECT
 public:
  explicit TFrm_GrupoFasitec(QWidget* pai = nullptr);
};

class TFrm_GrupoFasitecGeral : public TFrm_GrupoFasitecBase {
  Q_OBJECT
 public:
  explicit TFrm_GrupoFasitecGeral(QWidget* pai = nullptr);
};

#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include "app/janelas/uJanelaDeExecucao.h"

#include "exports/ContrachequeOnline.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// What the three online-payslip dialogs share: the unit list and its four read-only edits,
// the period list (the session's period preselected), the gauge with its two counters, and
// the run that writes the script (buttons disabled while it lasts, confirmation first, a
// failure logged and shown in the error box).
class JanelaContracheque : public JanelaDeExecucao {
  Q_OBJECT
 public:
  // How long the hint of the unit's label stays (ms): the three lines of the online-payslip
  // dialogs take that long to read. The portal dialog has no hint.
  static constexpr int kPausaDaDica = 50000;

  JanelaContracheque(contracheque::Modelo modelo, QWidget* pai);
  // "PUBLICAR CONTRACHEQUES" / "PUBLICA HOLERITES".
  void Gera();

 protected:
  // The unit chosen and its name, code and CNPJ present, or the message.
  bool Valida();
  contracheque::Pedido PedidoDosCampos() const;
  // The cost-centre slots' codes (none outside the cost-centre dialog).
  virtual QStringList CentrosEscolhidos() const { return {}; }
  // Shows the count of the selection; answers the employees.
  QList<contracheque::Funcionario> Seleciona();
  void Campo1Change(int indice);

  contracheque::Modelo modelo_;
  QComboBox *Campo1, *ComboMesAno;
  QLabel* Label5;
  QLineEdit *L_00, *L_0, *L_1, *L_2;
  QProgressBar* Gauge1;
  QLabel *NGeral, *NGeral_I;
  QPushButton *Botao_Gerar, *Botao_Fechar;
};

// The two dialogs with the employees listing.
class JanelaContrachequeComListagem : public JanelaContracheque {
  Q_OBJECT
 public:
  JanelaContrachequeComListagem(contracheque::Modelo modelo, QWidget* pai);
  // "Relatório dos Contracheques ": the listing of the selection, previewed.
  void Lista();

 protected:
  QPushButton* BitBtn1;
};

// Online payslips of every employee of a unit.
class TFrm_ContraChequeONLINE : public JanelaContrachequeComListagem {
  Q_OBJECT
 public:
  explicit TFrm_ContraChequeONLINE(QWidget* pai = nullptr);
};

// Online payslips of the unit's employees in up to seven cost centres ("0000": none).
class TFrm_ContraChequeONLINE_Centros : public JanelaContrachequeComListagem {
  Q_OBJECT
 public:
  explicit TFrm_ContraChequeONLINE_Centros(QWidget* pai = nullptr);

 protected:
  QStringList CentrosEscolhidos() const override;

 private:
  QList<QLineEdit*> CCentros, DCentros;
};

// The portal's payslips, for a web table shared by several bodies.
class TFrm_HoleriteTavorONLINE : public JanelaContracheque {
  Q_OBJECT
 public:
  explicit TFrm_HoleriteTavorONLINE(QWidget* pai = nullptr);
};

#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "Faixa Salarial": the lower and upper bound of the gross pay of the salary-band listing.
// Left only through "Fechar"; when it closes, FaixaSalarialInicial and FaixaSalarialFinal take
// the two values (a value that is not an amount gives 0).
class TFrm_FaixaSalarial : public QDialog {
  Q_OBJECT

 public:
  explicit TFrm_FaixaSalarial(QWidget* dono = nullptr);

  QLineEdit* E_VInicial = nullptr;
  QLineEdit* E_VFinal = nullptr;
  QPushButton* Botao_Fechar = nullptr;

  void FormClose();

 protected:
  void done(int resultado) override;
  void keyPressEvent(QKeyEvent* evento) override;
};

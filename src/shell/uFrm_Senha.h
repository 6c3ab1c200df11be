#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// The login "Acesso ao Sistema": user code, password and payroll period of the run. Shown
// once by the main window's first activation; Cancelar (or Esc) ends the program.
class TFrm_Senha : public QDialog {
  Q_OBJECT
 public:
  explicit TFrm_Senha(QWidget* parent = nullptr);

  // Looks the typed code up (after padding it) and shows the user's name and CPF.
  void Campo1Exit();
  void Botao_EntrarClick();
  void Botao_CancelarClick();

  // Esc and the window's close both cancel, which ends the program.
  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  void FormShow();

  QLineEdit* campo1_;
  QLineEdit* campoE4_;
  QLineEdit* campo2_;
  QComboBox* campo3_;
  QLineEdit* campoE5_;
  QPushButton* entrar_;
  QPushButton* cancelar_;
  // The stored password of the user found, kept out of every widget.
  QString senhaArmazenada_;
  QString codigoBuscado_;
  bool buscou_ = false;
};

// Shows the login modally over `dono`; true when a user logged in.
bool ExecutaLogin(QWidget* dono);

#pragma once

#include <QDialog>
#include <QList>
#include <initializer_list>

class QBoxLayout;
class QCloseEvent;
class QLineEdit;
class QPushButton;

// The frame of a long run, shared by every window that runs one: the window locked while the
// run lasts, the "Senha" edit of the guarded tools and the row of the run's buttons. The
// gauge the run moves is in app/janelas/uMedidor.h.

// A password edit "Senha" that shows `mascara` for each character typed.
QLineEdit* CriaSenha(QWidget* pai, char mascara);

// The maintenance password as typed in `senha`; a wrong one is told to the clerk
// ("Atenção, procedimento cancelado! Senha não confere.") and answers false.
bool SenhaDeManutencaoConfere(const QLineEdit* senha);

// A window that runs something long: while a run lasts its buttons are disabled and neither
// the close box nor Esc closes it, so that the window the run reports to stays there and no
// second run starts inside the first.
class JanelaDeExecucao : public QDialog {
  Q_OBJECT

 public:
  using QDialog::QDialog;
  bool emExecucao() const { return emExecucao_; }

 protected:
  // The span of a run: begun and the buttons disabled on creation, the buttons enabled
  // again and the run over when it goes, however the run ends.
  class Execucao {
   public:
    Execucao(JanelaDeExecucao& janela, std::initializer_list<QPushButton*> botoes);
    ~Execucao();
    Execucao(const Execucao&) = delete;
    Execucao& operator=(const Execucao&) = delete;

   private:
    JanelaDeExecucao& janela_;
    QList<QPushButton*> botoes_;
  };

  void closeEvent(QCloseEvent* e) override;
  void reject() override;

  // The "Senha" row, added to `v`.
  QLineEdit* adicionaSenha(QBoxLayout* v, char mascara);
  // The run's button and the closing one in a row at the foot of `v`; the second closes.
  void adicionaBotoes(QBoxLayout* v, QPushButton* executa, QPushButton* fecha);

 private:
  bool emExecucao_ = false;
};

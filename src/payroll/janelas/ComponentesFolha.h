#pragma once

#include <QColor>
#include <QDialog>
#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>

class QBoxLayout;
class QCloseEvent;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;

// What the payroll and payroll tool windows share: the blue gauge of a run, the "Senha" edit
// of the guarded tools, and the frame of a long run (the window locked while it lasts, the
// gauge moved while the window stays painted).
namespace folhajanelas {

// The gauge's bar colour as made.
inline const QColor kCorMedidor{0, 0, 255};

// The gauge "Gauge1": blue, empty.
QProgressBar* CriaMedidor(QWidget* pai);
// The gauge's bar in another colour, painted at once.
void PintaMedidor(QProgressBar* medidor, const QColor& cor);

// A password edit "Senha" that shows `mascara` for each character typed.
QLineEdit* CriaSenha(QWidget* pai, char mascara);

// The maintenance password as typed in `senha`; a wrong one is told to the clerk
// ("Atenção, procedimento cancelado! Senha não confere.") and answers false.
bool SenhaDeManutencaoConfere(const QLineEdit* senha);

// A button with its object name and caption.
QPushButton* CriaBotao(QWidget* pai, const char* nome, const QString& legenda);

// A run's progress: the gauge set to `feitos` of `total` and the window repainted. Called
// after every row, it repaints only when the gauge has moved a visible step, so a run of
// hundreds of thousands of rows does not spend its time painting. Clicks and keys wait until
// the run is over.
void MostraProgresso(QProgressBar* medidor, int feitos, int total);
// The same as the callback a run reports its progress to.
std::function<void(int feitos, int total)> ProgressoNo(QProgressBar* medidor);
// The gauge back at the start, before a run.
void ZeraMedidor(QProgressBar* medidor);

// Every tool that writes payroll data asks this before it writes: true, after telling the
// clerk, when the period is closed, so that a closed payroll is never changed, or while a run
// holds it (regras::ReservaFolha). A period that cannot be read refuses too (the failure is
// logged and shown).
bool RecusaFolhaFechada(const QString& mes, const QString& ano);

// A window that runs something long (the payroll update, its maintenance and the bulk tools):
// while a run lasts its buttons are disabled and neither the close box nor Esc closes it, so
// that the window the run reports to stays there and no second run starts inside the first.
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

}  // namespace folhajanelas

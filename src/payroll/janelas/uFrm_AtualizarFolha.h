#pragma once

#include <QElapsedTimer>
#include <QString>

#include "app/janelas/uJanelaDeExecucao.h"
#include "payroll/GeracaoPeriodo.h"
#include "payroll/Motor.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// "Atualizar Folha": the one way into generating and calculating the session period. The
// session's ModoFolha, read each time the dialog is shown, picks the step: "MONTHLY",
// "TENTH", "COMPLEMENTARY" generate the period from its source period and then calculate it;
// "UPDATE" calculates it. A closed period, one without its PARAMETROS row, or one that does
// not fit the mode is refused with a banner over the gauge and the button disabled. In mode
// "UPDATE" with AtualizacaoAutomatica set the run starts by itself, once per opening.
//
// The run keeps the window painted and the gauge moving (the steps report progress after
// every row or employee); it ends with the start, end and elapsed times and a beep, and says
// what it did (the period generated and calculated, with its counts), followed by the
// calculation's warnings and the employees whose calculation failed.
class TFrm_AtualizarFolha : public JanelaDeExecucao {
  Q_OBJECT

 public:
  explicit TFrm_AtualizarFolha(QWidget* dono = nullptr);

  QLabel* L_Inicio = nullptr;
  QLabel* L_Fim = nullptr;
  QLabel* L_Resultado = nullptr;
  QProgressBar* Gauge1 = nullptr;
  QLabel* L_FolhaFechada = nullptr;
  QLineEdit *MMes = nullptr, *AAno = nullptr;  // the period
  QLineEdit *IMes = nullptr, *IAno = nullptr;  // its source period
  QLineEdit *SMes = nullptr, *SAno = nullptr;  // its SEFIP competence
  QPushButton* Botao_Atualiza = nullptr;
  QPushButton* Botao_Fechar = nullptr;

  // Runs finished since the window was created.
  int execucoes() const { return execucoes_; }
  // What the last calculation of this window did.
  const calculo::ResumoExecucao& ultimoCalculo() const { return ultimoCalculo_; }

 public slots:
  // The run: the step of the mode, framed by the times and the beep.
  void Botao_AtualizaClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void montar();
  void preparaAtivacao();
  void recusa(const QString& texto);
  void limpaTempos();
  // The steps; they raise what they do not report themselves. The calculation's end message
  // starts with `feito` (what the generation before it did), when given. False when the run
  // stopped before its end (the connection lost).
  bool calcula(const QString& feito = {});
  bool gera(geracao::TipoGeracao tipo);
  // Shows the end time and the duration, once a run, as its work ends: before the end message.
  void marcaFim();

  QString tituloDoModo_;
  bool automaticaFeita_ = false;
  int execucoes_ = 0;
  QElapsedTimer cronometro_;
  bool fimMarcado_ = false;
  calculo::ResumoExecucao ultimoCalculo_;
  Periodo periodo_;  // the session's, as the window was shown
  Periodo origem_;   // its source period, as its row names it (null when it names none)
};

// A run's duration as hours, minutes and seconds ("00:01:05"); hours go past 23.
QString TextoDuracao(qint64 milissegundos);

// The failures of a calculation as the clerk reads them: every employee with the reason.
QString TextoFalhasCalculo(const calculo::ResumoExecucao& r);

// The end of a calculation as the clerk reads it: the run's warnings (contributions that came
// out as zero for want of a table or a base), then its failures; empty when there is neither.
QString TextoFimDoCalculo(const calculo::ResumoExecucao& r);

// What a calculation did: "Folha 12/2019 calculada: 3 servidores."
QString TextoCalculoFeito(const Periodo& periodo, const calculo::ResumoExecucao& r);
// A calculation stopped by the lost connection: how many employees it stored and how many
// not, and what to do.
// The run stopped by a fault of the machine (ResumoExecucao::maquina): the fault, the counts,
// what to do and the window that finishes the period.
QString TextoMaquinaNoCalculo(const Periodo& periodo, const calculo::ResumoExecucao& r);
QString TextoConexaoPerdidaNoCalculo(const Periodo& periodo, const calculo::ResumoExecucao& r);
// What a generation did: "Folha 13/2019 gerada de 12/2019: 3 registros mensais, 15
// lançamentos."
QString TextoGeracaoFeita(const Periodo& periodo, const Periodo& origem,
                          const geracao::ResultadoGeracao& r);

#pragma once

#include <QDialog>

#include "reports/uDespachoPeriodo.h"
#include "reports/uPainelPeriodo.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

// A period dialog ("Mês/Ano", "Ano", "Período"): the main menu sets the report code and title
// and shows it; "Visualizar" checks the period (and the range or the dates), then runs the row
// of the dialog's code table. The dialog stays open between requests. Its description says
// what it shows beyond the period; the seven dialogs are `DialogosPeriodo()`.
class TFrm_DialogoPeriodo : public QDialog {
  Q_OBJECT

 public:
  TFrm_DialogoPeriodo(const DescricaoDialogoPeriodo& descricao, QWidget* dono = nullptr);

  const DescricaoDialogoPeriodo& descricao() const { return descricao_; }

  PainelPeriodo* Periodo = nullptr;  // null in the year dialog
  QListWidget* ListBox1 = nullptr;
  QLineEdit* EMes = nullptr;
  QLineEdit* EAno = nullptr;
  // The range: the codes, their names and their lookups "&1" and "&2".
  QLineEdit* Inicio = nullptr;
  QLineEdit* Fim = nullptr;
  QLineEdit* Nome1 = nullptr;
  QLineEdit* Nome2 = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QToolButton* SpeedButton2 = nullptr;
  // The dates, dd/mm/yyyy.
  QLineEdit* E_DInicial = nullptr;
  QLineEdit* E_DFinal = nullptr;
  QPushButton* Botao_Visualizar = nullptr;
  QPushButton* Botao_Fechar = nullptr;

  void FormShow();
  // Leaving a range edit pads its code and looks its name up.
  void FaixaExit(QLineEdit* codigo);
  // The lookup of a range edit; closed without a choice, the edit keeps what it held.
  void Procura(QLineEdit* codigo);
  void Botao_VisualizarClick();

  // The values of a request from the controls; false, with the message shown and the focus
  // on the edit at fault, when the period or a date is refused.
  bool MontaExecucao(ExecucaoSelecao& execucao);

 protected:
  void showEvent(QShowEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void montaAno(class QVBoxLayout* corpo);
  void montaFaixa(class QVBoxLayout* corpo);
  void montaDatas(class QVBoxLayout* corpo);
  void montaBotoes(class QVBoxLayout* corpo);
  void ordemDeTab();
  QLineEdit* nomeDe(QLineEdit* codigo) const;
  void leNome(QLineEdit* codigo);

  const DescricaoDialogoPeriodo& descricao_;
  // The session period as the dialog was shown: the year dialog's year.
  ::Periodo sessao_;
};

// Registers the seven period dialogs with the window registry, for the main menu.
void RegistraDialogosPeriodo();

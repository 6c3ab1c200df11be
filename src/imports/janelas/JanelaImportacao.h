#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "app/janelas/uJanelaDeExecucao.h"
#include "app/nucleo/Concorrencia.h"
#include "app/nucleo/FimDaGravacao.h"
#include "imports/ComumImportacoes.h"

namespace cad {
class ModeloLinhas;
}
class QLabel;
class QTableView;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

// The frame of the imports from older databases: the maintenance password, the label of the
// table being handled, the gauge and the two buttons; the buttons come back after any end.
class JanelaImportacao : public JanelaDeExecucao {
  Q_OBJECT

 public:
  QLineEdit* Senha = nullptr;
  QLabel* LImporta = nullptr;
  QProgressBar* Gauge1 = nullptr;
  QPushButton* executa = nullptr;
  QPushButton* fecha = nullptr;
  // The read-only grids of the windows that have them (adicionaGrades): the rows a step
  // read and what its target then holds.
  QTableView* DBGrid1 = nullptr;
  QTableView* DBGrid2 = nullptr;

 protected:
  // `rotulo`: the label's caption while idle. The caller adds its own controls to layout()
  // and calls terminaBotoes() last.
  JanelaImportacao(QWidget* dono, const QString& titulo, const QString& rotulo);
  void terminaBotoes(const char* nomeExecuta, const QString& legendaExecuta, const char* nomeFecha,
                     const QString& legendaFecha);
  QVBoxLayout* corpo() const { return corpo_; }

  // The password and, once it matches, the clerk's word on what is deleted.
  bool autorizado(const QStringList& apagadas);
  // Runs `importa` (the work `trabalho`, written in one transaction) with the buttons
  // disabled; a failure is logged and told by its cause, with the assurance that nothing
  // changed. True when it ran to the end.
  bool roda(const QString& contexto, Trabalho trabalho, const std::function<void()>& importa);
  // The label of the step in course, painted at once.
  void mostraRotulo(const QString& texto);

  // The two grids side by side, below what is there; before terminaBotoes().
  void adicionaGrades();
  // What a run tells the grids: a step's source rows fill the first grid and turn the gauge
  // red (it stays red), what its target holds fills the second.
  imp::MostraLinhas mostraLinhas();
  // A run that failed changed nothing: its rows are not shown.
  void limpaGrades();

 private:
  QVBoxLayout* corpo_ = nullptr;
  cad::ModeloLinhas* origem_ = nullptr;
  cad::ModeloLinhas* destino_ = nullptr;
};

// The gauge's colour while an import copies.
inline const QColor kCorMedidorCopiando{255, 0, 0};

// How an import that failed ends: "a importação" wrote nothing, and is run again.
FimDaGravacao FimDaImportacao();

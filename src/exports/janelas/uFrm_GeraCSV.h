#pragma once

#include <QDialog>

#include <functional>
#include "app/janelas/uJanelaDeExecucao.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableView;
class ModeloRegistros;

// The employee register, every column, into "Exportar_CSV/Cadastro.csv".
class TFrm_GeraCSV_Geral : public JanelaDeExecucao {
  Q_OBJECT
 public:
  explicit TFrm_GeraCSV_Geral(QWidget* pai = nullptr);
  // "&Exporta para C S V (Excel)".
  void Gera();

 private:
  QProgressBar* Gauge1;
  QPushButton *Botao_CSV, *Botao_Fechar;
};

// The employee register with the ticked columns, into a file the user names. The rows are
// those read when the dialog is shown (and shown in its grid); each file writes them again.
class TFrm_Gerador_CSV_2020 : public QDialog {
  Q_OBJECT
 public:
  explicit TFrm_Gerador_CSV_2020(QWidget* pai = nullptr);
  // "Gerar Arquivo CSV".
  void Gera();

  // The save dialog: proposed path in, chosen path out (empty when cancelled). Tests replace
  // it.
  using EscolheArquivo = std::function<QString(QWidget* dono, const QString& proposto)>;
  static EscolheArquivo escolheArquivo;

 protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

 private:
  void MarcaTodos(bool marcado);

  ModeloRegistros* modelo_;
  QTableView* DBGrid1;
  QListWidget* Check;
  QLineEdit* Nome;
  QLabel* Arquivo;
  QPushButton *Botao_Gerar, *Botao_Fechar;
};

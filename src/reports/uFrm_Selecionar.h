#pragma once

#include <QDate>
#include <QDialog>
#include <QString>
#include <array>

#include "reports/uFiltrosRelatorio.h"
#include "reports/uPainelPeriodo.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QVBoxLayout;
class QRadioButton;
class QToolButton;

// How a grouping code repeats its report: once, per work place or per cost centre.
enum class AgrupamentoSelecao { Nenhum, Locacao, Centro };

// The values of one run of the report selector, built anew by each "Visualizar".
struct ExecucaoSelecao {
  ::Periodo periodo;
  // The session period as the window read it (the comparison's suggestion).
  ::Periodo sessao;
  // The nine filters, normalised ('0' switches one off).
  FiltrosRelatorio filtros;
  // The filters in force as the header's `Selecionado` names them.
  QString descricao;
  // The month's last day "dd/mm/yyyy"; empty for the periods 13 to 30.
  QString ultimoDia;
  AgrupamentoSelecao agrupamento = AgrupamentoSelecao::Nenhum;
  // The period dialogs' range of codes (first and last, padded, and their names) and dates.
  QString um, dois, nomeUm, nomeDois;
  QDate dataInicial, dataFinal;
};

// The filter rows of the selector, in the order the description names them.
enum class LinhaFiltro {
  Servidor,
  Situacao,
  Cargo,
  Centro,
  Locacao,
  PCCS,
  Vinculo,
  Banco,
  GrupoServidores
};
inline constexpr int kLinhasFiltro = 9;

// What each row's code and description edits hold, by LinhaFiltro.
struct TextosFiltros {
  std::array<QString, kLinhasFiltro> codigo, descricao;
};

// The codes as the reports receive them: an empty code becomes "0" (filter off), except the
// situation, where only "TODOS" does and an empty one stays empty.
FiltrosRelatorio NormalizaFiltros(const TextosFiltros& t);
// " Servidor : code - name Situação : ATIVO ..." for the rows that hold a code, as they stand.
QString DescricaoFiltros(const TextosFiltros& t);

// "Selecione opções": the report selector. The main menu sets the report code and title and
// shows it; "Visualizar" turns the period, the nine filters and the grouping into the values
// of a run and dispatches them on the report code. The dialog stays open between runs.
class TFrm_Selecionar : public QDialog {
  Q_OBJECT

 public:
  explicit TFrm_Selecionar(QWidget* dono = nullptr);

  PainelPeriodo* Periodo = nullptr;
  QListWidget* ListBox1 = nullptr;
  QLineEdit* EMes = nullptr;
  QLineEdit* EAno = nullptr;
  std::array<QLineEdit*, kLinhasFiltro> codigos{}, descricoes{};
  QGroupBox* GroupBox1 = nullptr;
  QRadioButton* RBNao = nullptr;
  QRadioButton* RBLocacao = nullptr;
  QRadioButton* RBCentro = nullptr;
  QPushButton* Botao_Visualizar = nullptr;
  QPushButton* Botao_Fechar = nullptr;

  // The values of a run from the controls as they stand; false (with the message shown)
  // when the period is not one.
  bool MontaExecucao(ExecucaoSelecao& execucao) const;

  void FormShow();
  void ListBox1Click();
  void ListBox1DblClick();
  void EMesExit();
  // The lookup of a row, and its clear button.
  void Procura(LinhaFiltro linha);
  void Limpa(LinhaFiltro linha);
  void Botao_VisualizarClick();

 protected:
  void showEvent(QShowEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;

 private:
  void montaPeriodo();
  void montaFiltros();
  void montaAgrupamento();
  void montaBotoes();
  TextosFiltros textos() const;

  // The left column: the filters and the grouping.
  QVBoxLayout* lado_ = nullptr;
};

// Registers the selector with the window registry, for the main menu.
void RegistraSelecionar();

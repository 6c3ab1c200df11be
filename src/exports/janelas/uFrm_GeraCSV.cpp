/*
 * Exports the employee register to CSV through two dialogs. One writes all the columns to a fixed
 * path straight from the database, moving a gauge as it goes. The other reads the register into a
 * table model when shown, lets the user tick columns and pick a file, and writes from the rows
 * held in that model. Both collect problems during the writing and hand them to the closing
 * notice, which appears only if the run did not fail.
 */
#include "exports/janelas/uFrm_GeraCSV.h"

#include <QAbstractTableModel>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

#include "app/janelas/uControles.h"
#include "app/janelas/uFimDaGeracao.h"
#include "app/janelas/uMedidor.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "exports/CadastroCsv.h"
#include "exports/LogExportacoes.h"

// The rows the dialog read, under the column names, for its grid.
class ModeloRegistros : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;
  // Also read directly by TFrm_Gerador_CSV_2020::Gera, so the file holds the same rows as the
  // grid.
  QList<QStringList> registros;

  void define(QList<QStringList> r) {
    // The reset pair tells the attached view to drop its indexes and read the sizes again;
    // swapping the list without it would leave the grid on stale rows.
    beginResetModel();
    registros = std::move(r);
    endResetModel();
  }
  int rowCount(const QModelIndex& pai) const override {
    // A flat table has no children, so a valid parent answers 0, as Qt expects of table models.
    return pai.isValid() ? 0 : int(registros.size());
  }
  int columnCount(const QModelIndex& pai) const override {
    return pai.isValid() ? 0 : cadastro_csv::kColunas;
  }
  QVariant data(const QModelIndex& i, int papel) const override {
    if (papel != Qt::DisplayRole || !i.isValid()) return {};
    // value() gives an empty text for a row with fewer fields than there are columns.
    return registros.at(i.row()).value(i.column());
  }
  QVariant headerData(int secao, Qt::Orientation o, int papel) const override {
    if (papel != Qt::DisplayRole) return {};
    // Rows are numbered from 1 on screen, so section 0 shows 1.
    return o == Qt::Horizontal ? QVariant(cadastro_csv::Colunas().value(secao))
                               : QVariant(secao + 1);
  }
};

namespace {
// Both files take the whole register: with nobody in it they hold only their header.
const SemNinguem kCadastroVazio{QStringLiteral("do cadastro"), kSoNomesDasColunas};
}  // namespace

// --- TFrm_GeraCSV_Geral ---

TFrm_GeraCSV_Geral::TFrm_GeraCSV_Geral(QWidget* pai) : JanelaDeExecucao(pai) {
  setObjectName(QStringLiteral("Frm_GeraCSV_Geral"));
  setWindowTitle(QStringLiteral("Exporta dados(CSV) - SIOPE"));
  Gauge1 = CriaMedidor(this);
  Botao_CSV = NovoBotao("Botao_CSV", QStringLiteral("&Exporta para C S V (Excel)"), this);
  Botao_Fechar = NovoBotao("Botao_Fechar", QStringLiteral("&Fechar"), this);
  auto* g = new QGridLayout(this);
  g->addWidget(Gauge1, 0, 0, 1, 2);
  g->addWidget(Botao_CSV, 1, 0);
  g->addWidget(Botao_Fechar, 1, 1);
  connect(Botao_CSV, &QPushButton::clicked, this, &TFrm_GeraCSV_Geral::Gera);
  connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrm_GeraCSV_Geral::Gera() {
  const QString caminho =
      QDir(Global.PastaSistema).filePath(QStringLiteral("Exportar_CSV/Cadastro.csv"));
  bool feito = false;
  int pessoas = 0;
  arquivos::ListaProblemas problemas;
  {
    const Execucao execucao(*this, {Botao_CSV, Botao_Fechar});
    feito = ExecutaMostrandoFalha(lcExportacoes, QStringLiteral("cadastro em CSV"), [&] {
      // At least 1, so that an empty register does not give the gauge the range 0 to 0, which Qt
      // draws as a busy bar.
      const int total = std::max(1, cadastro_csv::ContaServidores(ConexaoPrincipal()));
      Gauge1->setRange(0, total);
      Gauge1->setValue(0);
      int feitos = 0;
      pessoas = cadastro_csv::Gera(
          ConexaoPrincipal(), caminho, cadastro_csv::TodasAsColunas(),
          [&] { MostraProgresso(Gauge1, ++feitos, total); }, &problemas);
    });
  }
  if (feito)
    AvisaFimNoArquivo(pessoas, QStringLiteral("Procedimento concluído com sucesso!"),
                      kCadastroVazio, caminho, problemas.pendencias());
}

// --- TFrm_Gerador_CSV_2020 ---

TFrm_Gerador_CSV_2020::EscolheArquivo TFrm_Gerador_CSV_2020::escolheArquivo =
    [](QWidget* dono, const QString& proposto) {
      // Answers the chosen path, or an empty text when the user cancels, which Gera takes as the
      // order to stop. The default suffix is added only to a name typed without an extension.
      // Being a static variable, the function can be replaced for the whole class.
      QFileDialog d(dono);
      d.setAcceptMode(QFileDialog::AcceptSave);
      d.setNameFilter(QStringLiteral("*.csv"));
      d.setDefaultSuffix(QStringLiteral("csv"));
      d.selectFile(proposto);
      return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty()
                 ? d.selectedFiles().first()
                 : QString();
    };

TFrm_Gerador_CSV_2020::TFrm_Gerador_CSV_2020(QWidget* pai) : QDialog(pai) {
  setObjectName(QStringLiteral("Frm_Gerador_CSV_2020"));
  setWindowTitle(QStringLiteral("Gerador CSV"));
  Check = new QListWidget(this);
  Check->setObjectName(QStringLiteral("Check"));
  // Items are added in the order of Colunas(), so an item's row is also its column index. Gera
  // depends on this; sorting the list would export the wrong columns.
  for (const QString& coluna : cadastro_csv::Colunas()) {
    auto* item = new QListWidgetItem(coluna, Check);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  Check->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Check, &QWidget::customContextMenuRequested, this, [this](const QPoint& ponto) {
    QMenu menu(this);
    menu.addAction(QStringLiteral("Marcar todos"), this, [this] { MarcaTodos(true); });
    menu.addAction(QStringLiteral("Desmarcar todos"), this, [this] { MarcaTodos(false); });
    menu.exec(Check->viewport()->mapToGlobal(ponto));
  });
  Nome = new QLineEdit(this);
  Nome->setObjectName(QStringLiteral("Nome"));
  Arquivo = new QLabel(this);
  Arquivo->setObjectName(QStringLiteral("Arquivo"));
  modelo_ = new ModeloRegistros(this);
  DBGrid1 = GradeSomenteLeitura(QStringLiteral("DBGrid1"), modelo_, this);
  Botao_Gerar = NovoBotao("Botao_Gerar", QStringLiteral("Gerar Arquivo CSV"), this);
  Botao_Fechar = NovoBotao("Botao_Fechar", QStringLiteral("&Fechar"), this);

  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(QStringLiteral("Marque os campos desejados"), this), 0, 0, 1, 2);
  g->addWidget(Check, 1, 0, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Nome do Arquivo sem extensão"), this), 2, 0, 1, 2);
  g->addWidget(Nome, 3, 0, 1, 2);
  g->addWidget(Arquivo, 4, 0, 1, 2);
  g->addWidget(Botao_Gerar, 5, 0);
  g->addWidget(Botao_Fechar, 5, 1);
  g->addWidget(DBGrid1, 0, 2, 6, 1);
  connect(Botao_Gerar, &QPushButton::clicked, this, &TFrm_Gerador_CSV_2020::Gera);
  connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::reject);
  // Enter moves the focus to the next control.
  for (QWidget* w : findChildren<QWidget*>())
    if (w->focusPolicy() != Qt::NoFocus) w->installEventFilter(this);
  Nome->setFocus();
}

// Sees only the widgets that existed when the constructor installed the filter, so a control
// created later needs its own installation. A key that moved the focus is swallowed here and does
// not reach the control.
bool TFrm_Gerador_CSV_2020::eventFilter(QObject* alvo, QEvent* evento) {
  // A button keeps its own Enter.
  if (evento->type() == QEvent::KeyPress && !qobject_cast<QPushButton*>(alvo) &&
      EnterPassaAoSeguinte(this, static_cast<QKeyEvent*>(evento)))
    return true;
  return QDialog::eventFilter(alvo, evento);
}

void TFrm_Gerador_CSV_2020::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // The register is read again at each show. If the reading fails, define is not reached and the
  // model keeps the rows it had.
  ExecutaMostrandoFalha(lcExportacoes, QStringLiteral("leitura do cadastro"),
                        [&] { modelo_->define(cadastro_csv::LeRegistros(ConexaoPrincipal())); });
  Nome->setFocus();
}

void TFrm_Gerador_CSV_2020::MarcaTodos(bool marcado) {
  for (int i = 0; i < Check->count(); ++i)
    Check->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

void TFrm_Gerador_CSV_2020::Gera() {
  if (Nome->text().isEmpty()) {
    Atencao(QStringLiteral("Atenção, necessário informar nome do Arquivo!"));
    Nome->setFocus();
    return;
  }
  const QString caminho = escolheArquivo(
      this,
      QDir(Global.PastaSistema)
          .filePath(QStringLiteral("Exportar_CSV_2020/") + Nome->text() + QStringLiteral(".CSV")));
  if (caminho.isEmpty()) return;
  QList<int> colunas;
  // Collects the ticked rows in ascending order: ticks on items 0 and 3 give {0, 3}. With nothing
  // ticked the list is empty and is passed on like that.
  for (int i = 0; i < Check->count(); ++i)
    if (Check->item(i)->checkState() == Qt::Checked) colunas << i;
  Arquivo->setText(caminho);
  // This dialog derives from plain QDialog and has no Execucao object, so the buttons are switched
  // by hand. They come back on after a failure too, since ExecutaMostrandoFalha reports it through
  // its result.
  Botao_Gerar->setEnabled(false);
  Botao_Fechar->setEnabled(false);
  int pessoas = 0;
  arquivos::ListaProblemas problemas;
  const bool feito = ExecutaMostrandoFalha(lcExportacoes, QStringLiteral("cadastro em CSV"), [&] {
    // Writes the rows read when the dialog was shown, without another query, so later changes to
    // the register are not in the file.
    pessoas = cadastro_csv::GravaRegistros(caminho, modelo_->registros, colunas, &problemas);
  });
  Botao_Gerar->setEnabled(true);
  Botao_Fechar->setEnabled(true);
  if (feito)
    AvisaFimNoArquivo(pessoas, QStringLiteral("Arquivo Gerado com sucesso!"), kCadastroVazio,
                      caminho, problemas.pendencias());
}

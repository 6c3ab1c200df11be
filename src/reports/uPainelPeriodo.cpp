#include "reports/uPainelPeriodo.h"

#include <QDate>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "app/janelas/uControles.h"
#include "app/janelas/uFiltrosTecla.h"
#include "app/nucleo/uGlobalRotinas.h"

QString CompletaMes(QString mes) {
  while (mes.size() < 2)
    mes.prepend(u'0');
  return mes;
}

QString UltimoDiaDoMes(const Periodo& periodo) {
  return periodo.ultimoDia().toString(QStringLiteral("dd/MM/yyyy"));
}

bool MesDeFolhaValido(const QString& mes) {
  return leitura::LeMes(mes, leitura::Meses::DaFolha).has_value() && mes <= QLatin1String("30") &&
         mes != QLatin1String("00");
}

QLineEdit* EdicaoCinza(QWidget* dono, const QString& nome, int largura, int maximo) {
  QLineEdit* e = EdicaoSomenteLeitura(nome.toLatin1().constData(), dono);
  e->setMinimumWidth(largura);
  if (maximo > 0) e->setMaxLength(maximo);
  return e;
}

PainelPeriodo::PainelPeriodo(QWidget* dono) : QWidget(dono) {
  auto* linha = new QHBoxLayout(this);
  linha->setContentsMargins(0, 0, 0, 0);
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  // Two columns of period codes, as the clerk reads them.
  ListBox1->setFlow(QListView::TopToBottom);
  ListBox1->setWrapping(true);
  ListBox1->setResizeMode(QListView::Adjust);
  ListBox1->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
  for (int i = 1; i <= kPeriodosFolha; ++i)
    ListBox1->addItem(ItemDoPeriodo(i));
  // Two columns of fifteen periods, every one in sight without a scroll bar: January to
  // "15 - Complementar", then the rest.
  constexpr int kColunas = 2;
  const int linhas = (kPeriodosFolha + kColunas - 1) / kColunas;
  ListBox1->setUniformItemSizes(true);
  ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  int largura = 0;
  for (int i = 0; i < ListBox1->count(); ++i)
    largura = std::max(largura, ListBox1->sizeHintForIndex(ListBox1->model()->index(i, 0)).width());
  const QSize celula(largura + 2 * ListBox1->fontMetrics().averageCharWidth(),
                     ListBox1->sizeHintForRow(0));
  ListBox1->setGridSize(celula);
  const int quadro = 2 * ListBox1->frameWidth();
  ListBox1->setFixedSize(kColunas * celula.width() + quadro + 2,
                         linhas * celula.height() + quadro + 2);
  connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] {
    ListBox1Click();
    emit itemEscolhido();
  });
  linha->addWidget(ListBox1);

  auto* periodo = new QGridLayout;
  periodo->addWidget(new QLabel(QStringLiteral("Mês"), this), 0, 0);
  periodo->addWidget(new QLabel(QStringLiteral("Ano"), this), 0, 1);
  EMes = new QLineEdit(this);
  EMes->setObjectName(QStringLiteral("EMes"));
  EMes->setMaxLength(2);
  InstalaTeclaValor(EMes);
  EMes->installEventFilter(this);
  EAno = EdicaoCinza(this, QStringLiteral("EAno"), 60, 4);
  EMes->setMaximumWidth(60);
  EAno->setMaximumWidth(70);
  periodo->addWidget(EMes, 1, 0);
  periodo->addWidget(EAno, 1, 1);
  periodo->setRowStretch(2, 1);
  linha->addLayout(periodo);
}

void PainelPeriodo::MostraPeriodoDaSessao(const Periodo& sessao) {
  ListBox1->setCurrentRow(sessao.mes() - 1);
  if (ListBox1->currentRow() < 0) ListBox1->clearSelection();
  EMes->setText(sessao.mm());
  EAno->setText(sessao.aaaa());
  ListBox1->setFocus();
}

Periodo PainelPeriodo::PeriodoEscolhido(QString* problema) const {
  return Periodo::LeCampos(EMes->text(), EAno->text(), leitura::Meses::DaFolha, problema);
}

bool PainelPeriodo::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == EMes && evento->type() == QEvent::FocusOut) EMesExit();
  return QWidget::eventFilter(objeto, evento);
}

void PainelPeriodo::ListBox1Click() {
  if (QListWidgetItem* i = ListBox1->currentItem()) EMes->setText(i->text().left(2));
}

void PainelPeriodo::EMesExit() {
  EMes->setText(CompletaMes(EMes->text()));
  const auto n = leitura::LeMes(EMes->text(), leitura::Meses::DaFolha);
  if (n && *n <= kPeriodosFolha) {
    ListBox1->setCurrentRow(*n - 1);
  } else {
    ListBox1->setCurrentRow(-1);
    ListBox1->clearSelection();
  }
}

BotoesRelatorio CriaBotoesRelatorio(QDialog* dialogo, QBoxLayout* corpo) {
  auto* l = new QHBoxLayout;
  l->addStretch();
  BotoesRelatorio b{new QPushButton(QStringLiteral("&Visualizar"), dialogo),
                    new QPushButton(QStringLiteral("&Fechar"), dialogo)};
  b.visualizar->setObjectName(QStringLiteral("Botao_Visualizar"));
  b.visualizar->setToolTip(QStringLiteral("Visualizar"));
  b.fechar->setObjectName(QStringLiteral("Botao_Fechar"));
  for (QPushButton* botao : {b.visualizar, b.fechar}) {
    botao->setAutoDefault(false);
    botao->setDefault(false);
    l->addWidget(botao);
  }
  QObject::connect(b.fechar, &QPushButton::clicked, dialogo, &QDialog::close);
  corpo->addLayout(l);
  return b;
}

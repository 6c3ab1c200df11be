#include "reports/uFrm_Selecionar.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/janelas/uFiltrosTecla.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uGlobalRotinas.h"
#include "app/nucleo/udmPrincipal.h"
#include "registers/ProtocoloProcura.h"
#include "reports/uAbreRelatorio.h"
#include "reports/uDespachoSelecao.h"

namespace {

// One filter row: its captions, edits, lookup and the report parameter it feeds.
struct DescricaoLinha {
  const char16_t* rotulo;
  const char16_t* rotuloDescricao;  // over the description edit
  const char* codigo;
  const char* descricao;
  const char* botaoProcura;
  const char16_t* teclaProcura;
  const char* botaoLimpa;
  const char16_t* teclaLimpa;
  const char16_t* procura;
  const char16_t* prefixo;  // in the filter description
};

constexpr DescricaoLinha kLinhas[kLinhasFiltro] = {
    {u"Servidor", u"Servidor", "CServidor", "DServidor", "SpeedButton1", u"&1", "SpeedButton8",
     u"&2", u"TFrm_ProcuraServidor", u" Servidor : "},
    {u"Situação", u"Situação", "CSituacao", "DSituacao", "SpeedButton2", u"&3", "SpeedButton9",
     u"&4", u"TFrm_ProcuraSituacao", u" Situação : "},
    {u"Cargo", u"Cargo", "CCargo", "DCargo", "SpeedButton3", u"&5", "SpeedButton10", u"&6",
     u"TFrm_ProcuraCargos", u" Cargo : "},
    {u"Centro de Custo", u"Centro de Custo", "CCentro", "DCentro", "SpeedButton4", u"&7",
     "SpeedButton11", u"&8", u"TFrm_ProcuraCentros", u" Centro de Custo : "},
    {u"Locação", u"Locação", "CLocacao", "DLocacao", "SpeedButton5", u"&9", "SpeedButton12", u"&a",
     u"TFrm_ProcuraLocacoes", u" Locação : "},
    {u"PCCS", u"PCCS - Plano de Cargos, Carreira e Salários", "CPCCS", "DPCCS", "SpeedButton6",
     u"&b", "SpeedButton13", u"&c", u"TFrm_ProcuraPCCS", u" PCCS : "},
    {u"Vínculo Empregatício", u"Vínculo Empregatício", "CVinculo", "DVinculo", "SpeedButton7",
     u"&d", "SpeedButton14", u"&e", u"TFrm_ProcuraVinculos", u" Vínculo : "},
    {u"Banco", u"Banco", "CBanco", "DBanco", "SpeedButton15", u"&f", "SpeedButton16", u"&g",
     u"TFrm_ProcuraBancos", u" Banco : "},
    {u"Grupo Servidores", u"Grupo Servidores", "CGrupoServidores", "DGrupoServidores",
     "SpeedButton17", u"&h", "SpeedButton18", u"&i", u"TFrm_ProcuraGrupoServidores",
     u" Grupo Servidores : "},
};

constexpr const char16_t* kMeses[12] = {u"Janeiro",  u"Fevereiro", u"Março",    u"Abril",
                                        u"Maio",     u"Junho",     u"Julho",    u"Agosto",
                                        u"Setembro", u"Outubro",   u"Novembro", u"Dezembro"};
constexpr int kPeriodos = 30;

QString texto(const char16_t* t) {
  return QString::fromUtf16(t);
}

int indiceDe(LinhaFiltro l) {
  return int(l);
}

// A grey, read-only edit that Tab skips.
QLineEdit* edicaoCinza(QWidget* dono, const char* nome, int largura, int maximo = 0) {
  auto* e = new QLineEdit(dono);
  e->setObjectName(QString::fromLatin1(nome));
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  e->setStyleSheet(QStringLiteral("background-color: silver;"));
  e->setMinimumWidth(largura);
  if (maximo > 0) e->setMaxLength(maximo);
  return e;
}

}  // namespace

FiltrosRelatorio NormalizaFiltros(const TextosFiltros& t) {
  auto codigo = [&](LinhaFiltro l) {
    const QString& c = t.codigo[std::size_t(indiceDe(l))];
    return c.isEmpty() ? QStringLiteral("0") : c;
  };
  FiltrosRelatorio f;
  f.PSERVIDOR = codigo(LinhaFiltro::Servidor);
  const QString& situacao = t.codigo[std::size_t(indiceDe(LinhaFiltro::Situacao))];
  // An empty situation is compared like any other value; only "TODOS" switches it off.
  f.PSITUACAO = situacao == u"TODOS" ? QStringLiteral("0")
                : situacao.isNull()  ? QStringLiteral("")
                                     : situacao;
  f.PCARGO = codigo(LinhaFiltro::Cargo);
  f.PCENTRO = codigo(LinhaFiltro::Centro);
  f.PLOCACAO = codigo(LinhaFiltro::Locacao);
  f.PPCCS = codigo(LinhaFiltro::PCCS);
  f.PVINCULO = codigo(LinhaFiltro::Vinculo);
  f.PBANCO = codigo(LinhaFiltro::Banco);
  f.PGRUPOSERVIDORES = codigo(LinhaFiltro::GrupoServidores);
  return f;
}

QString DescricaoFiltros(const TextosFiltros& t) {
  QString r;
  for (int i = 0; i < kLinhasFiltro; ++i) {
    const QString& c = t.codigo[std::size_t(i)];
    if (c.isEmpty()) continue;
    r += texto(kLinhas[i].prefixo) + c;
    if (i != indiceDe(LinhaFiltro::Situacao))
      r += QStringLiteral(" - ") + t.descricao[std::size_t(i)];
  }
  return r;
}

QString UltimoDiaDoMes(int mes, int ano, const QString& textoMes, const QString& textoAno) {
  if (mes < 1 || mes > 12) return {};
  const QDate primeiro(ano, mes, 1);
  if (!primeiro.isValid()) return {};
  return QStringLiteral("%1/%2/%3")
      .arg(DiasNoMes(primeiro), 2, 10, QLatin1Char('0'))
      .arg(textoMes, textoAno);
}

QString CompletaMes(QString mes) {
  while (mes.size() < 2)
    mes.prepend(u'0');
  return mes;
}

TFrm_Selecionar::TFrm_Selecionar(QWidget* dono) : QDialog(dono) {
  setObjectName(QStringLiteral("Frm_Selecionar"));
  setWindowTitle(QStringLiteral("Selecione opções"));
  new QVBoxLayout(this);
  montaPeriodo();
  montaFiltros();
  montaAgrupamento();
  montaBotoes();
}

void TFrm_Selecionar::montaPeriodo() {
  auto* linha = new QHBoxLayout;
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  // Two columns of period codes, as the clerk reads them.
  ListBox1->setFlow(QListView::TopToBottom);
  ListBox1->setWrapping(true);
  ListBox1->setResizeMode(QListView::Adjust);
  ListBox1->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
  for (int i = 1; i <= kPeriodos; ++i) {
    const QString nome = i <= 12   ? texto(kMeses[i - 1])
                         : i == 13 ? QStringLiteral("Décimo")
                                   : QStringLiteral("Complementar");
    ListBox1->addItem(QStringLiteral("%1 - %2").arg(i, 2, 10, QLatin1Char('0')).arg(nome));
  }
  ListBox1->setMinimumSize(260, 170);
  connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });
  linha->addWidget(ListBox1);

  auto* periodo = new QGridLayout;
  periodo->addWidget(new QLabel(QStringLiteral("Mês"), this), 0, 0);
  periodo->addWidget(new QLabel(QStringLiteral("Ano"), this), 0, 1);
  EMes = new QLineEdit(this);
  EMes->setObjectName(QStringLiteral("EMes"));
  EMes->setMaxLength(2);
  InstalaTeclaValor(EMes);
  EMes->installEventFilter(this);
  EAno = edicaoCinza(this, "EAno", 60, 4);
  periodo->addWidget(EMes, 1, 0);
  periodo->addWidget(EAno, 1, 1);
  periodo->setRowStretch(2, 1);
  linha->addLayout(periodo);
  static_cast<QVBoxLayout*>(layout())->addLayout(linha);
}

void TFrm_Selecionar::montaFiltros() {
  auto* grade = new QGridLayout;
  for (int i = 0; i < kLinhasFiltro; ++i) {
    const DescricaoLinha& d = kLinhas[i];
    const int r = i * 2;
    grade->addWidget(new QLabel(texto(d.rotulo), this), r, 0);
    grade->addWidget(new QLabel(texto(d.rotuloDescricao), this), r, 1);
    codigos[std::size_t(i)] = edicaoCinza(this, d.codigo, 120);
    descricoes[std::size_t(i)] = edicaoCinza(this, d.descricao, 354);
    auto* procura = new QToolButton(this);
    procura->setObjectName(QString::fromLatin1(d.botaoProcura));
    procura->setText(texto(d.teclaProcura));
    procura->setToolTip(QStringLiteral("Pesquisa"));
    auto* limpa = new QToolButton(this);
    limpa->setObjectName(QString::fromLatin1(d.botaoLimpa));
    limpa->setText(texto(d.teclaLimpa));
    limpa->setToolTip(QStringLiteral("Pesquisa"));
    const auto linha = LinhaFiltro(i);
    connect(procura, &QToolButton::clicked, this, [this, linha] { Procura(linha); });
    connect(limpa, &QToolButton::clicked, this, [this, linha] { Limpa(linha); });
    grade->addWidget(codigos[std::size_t(i)], r + 1, 0);
    grade->addWidget(descricoes[std::size_t(i)], r + 1, 1);
    grade->addWidget(procura, r + 1, 2);
    grade->addWidget(limpa, r + 1, 3);
  }
  static_cast<QVBoxLayout*>(layout())->addLayout(grade);
}

void TFrm_Selecionar::montaAgrupamento() {
  GroupBox1 = new QGroupBox(this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  auto* l = new QHBoxLayout(GroupBox1);
  RBNao = new QRadioButton(QStringLiteral("Não Agrupar"), GroupBox1);
  RBNao->setObjectName(QStringLiteral("RBNao"));
  RBLocacao = new QRadioButton(QStringLiteral("Agrupar por Locação"), GroupBox1);
  RBLocacao->setObjectName(QStringLiteral("RBLocacao"));
  RBCentro = new QRadioButton(QStringLiteral("Agrupar por Centro de Custo"), GroupBox1);
  RBCentro->setObjectName(QStringLiteral("RBCentro"));
  for (QRadioButton* b : {RBNao, RBLocacao, RBCentro})
    l->addWidget(b);
  RBNao->setChecked(true);
  // Shown only by the menu items of the grouping codes.
  GroupBox1->setVisible(false);
  static_cast<QVBoxLayout*>(layout())->addWidget(GroupBox1);
}

void TFrm_Selecionar::montaBotoes() {
  auto* l = new QHBoxLayout;
  l->addStretch();
  Botao_Visualizar = new QPushButton(QStringLiteral("&Visualizar"), this);
  Botao_Visualizar->setObjectName(QStringLiteral("Botao_Visualizar"));
  Botao_Visualizar->setToolTip(QStringLiteral("Visualizar"));
  Botao_Fechar = new QPushButton(QStringLiteral("&Fechar"), this);
  Botao_Fechar->setObjectName(QStringLiteral("Botao_Fechar"));
  // Enter moves the focus; it never presses a button by itself.
  for (QPushButton* b : {Botao_Visualizar, Botao_Fechar}) {
    b->setAutoDefault(false);
    b->setDefault(false);
    l->addWidget(b);
  }
  connect(Botao_Visualizar, &QPushButton::clicked, this, [this] { Botao_VisualizarClick(); });
  connect(Botao_Fechar, &QPushButton::clicked, this, &QDialog::close);
  static_cast<QVBoxLayout*>(layout())->addLayout(l);
}

void TFrm_Selecionar::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  if (!evento->spontaneous()) FormShow();
}

void TFrm_Selecionar::FormShow() {
  ListBox1->setCurrentRow(Global.MesFolha.toInt() - 1);
  if (ListBox1->currentRow() < 0) ListBox1->clearSelection();
  EMes->setText(Global.MesFolha);
  EAno->setText(Global.AnoFolha);
  ListBox1->setFocus();
  const auto s = std::size_t(indiceDe(LinhaFiltro::Situacao));
  codigos[s]->setText(QStringLiteral("ATIVO"));
  descricoes[s]->setText(QStringLiteral("ATIVO"));
}

void TFrm_Selecionar::keyPressEvent(QKeyEvent* evento) {
  if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
    focusNextChild();
    return;
  }
  QDialog::keyPressEvent(evento);
}

bool TFrm_Selecionar::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == EMes && evento->type() == QEvent::FocusOut) EMesExit();
  return QDialog::eventFilter(objeto, evento);
}

void TFrm_Selecionar::ListBox1Click() {
  if (QListWidgetItem* i = ListBox1->currentItem()) EMes->setText(i->text().left(2));
}

void TFrm_Selecionar::ListBox1DblClick() {
  ListBox1Click();
  Botao_VisualizarClick();
}

void TFrm_Selecionar::EMesExit() {
  EMes->setText(CompletaMes(EMes->text()));
  bool ok = false;
  const int n = EMes->text().toInt(&ok);
  if (ok && n >= 1 && n <= kPeriodos) {
    ListBox1->setCurrentRow(n - 1);
  } else {
    ListBox1->setCurrentRow(-1);
    ListBox1->clearSelection();
  }
}

void TFrm_Selecionar::Procura(LinhaFiltro linha) {
  const auto i = std::size_t(indiceDe(linha));
  const cad::EscolhaProcura e = cad::EscolheNaProcura(texto(kLinhas[i].procura), this);
  if (!e.feita()) return;
  codigos[i]->setText(e.codigo);
  descricoes[i]->setText(e.nome);
}

void TFrm_Selecionar::Limpa(LinhaFiltro linha) {
  const auto i = std::size_t(indiceDe(linha));
  codigos[i]->clear();
  descricoes[i]->clear();
}

TextosFiltros TFrm_Selecionar::textos() const {
  TextosFiltros t;
  for (std::size_t i = 0; i < std::size_t(kLinhasFiltro); ++i) {
    t.codigo[i] = codigos[i]->text();
    t.descricao[i] = descricoes[i]->text();
  }
  return t;
}

bool TFrm_Selecionar::MontaExecucao(ExecucaoSelecao& e) const {
  e.mes = EMes->text();
  e.ano = EAno->text();
  bool mesOk = false, anoOk = false;
  const int mes = e.mes.toInt(&mesOk);
  const int ano = e.ano.toInt(&anoOk);
  if (!mesOk || !anoOk) {
    Atencao(QStringLiteral("Atenção, favor informar mês/folha Válido, de 01 a 30"));
    return false;
  }
  e.ultimoDia = UltimoDiaDoMes(mes, ano, e.mes, e.ano);
  const TextosFiltros t = textos();
  e.filtros = NormalizaFiltros(t);
  e.descricao = DescricaoFiltros(t);
  e.agrupamento = RBLocacao->isChecked()  ? AgrupamentoSelecao::Locacao
                  : RBCentro->isChecked() ? AgrupamentoSelecao::Centro
                                          : AgrupamentoSelecao::Nenhum;
  return true;
}

void TFrm_Selecionar::Botao_VisualizarClick() {
  ExecutaPedidoRelatorio(Botao_Visualizar, Botao_Fechar, [this] {
    ExecucaoSelecao e;
    if (!MontaExecucao(e)) return;
    DespachaSelecao(ConexaoPrincipal(), Global.TipoRelatorio, e, this);
  });
}

void RegistraSelecionar() {
  RegistroDeJanelas::registrar(QStringLiteral("TFrm_Selecionar"),
                               [](QWidget* dono) { return new TFrm_Selecionar(dono); });
}

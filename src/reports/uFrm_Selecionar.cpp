#include "reports/uFrm_Selecionar.h"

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

#include "app/janelas/uControles.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "registers/FiltrosServidor.h"
#include "registers/ProtocoloProcura.h"
#include "reports/LogRelatorios.h"
#include "reports/uAbreRelatorio.h"
#include "reports/uDespachoSelecao.h"

namespace {

// What the selector adds to the employee filter rows it shares with the other windows (their
// captions, edit names, keys and lookups, in the same order): the caption over the description
// edit, its buttons' names and the row's prefix in the filter description.
struct DescricaoLinha {
  const char16_t* rotuloDescricao;
  const char* botaoProcura;
  const char* botaoLimpa;
  const char16_t* prefixo;
};

constexpr DescricaoLinha kLinhas[kLinhasFiltro] = {
    {u"Servidor", "SpeedButton1", "SpeedButton8", u" Servidor : "},
    {u"Situação", "SpeedButton2", "SpeedButton9", u" Situação : "},
    {u"Cargo", "SpeedButton3", "SpeedButton10", u" Cargo : "},
    {u"Centro de Custo", "SpeedButton4", "SpeedButton11", u" Centro de Custo : "},
    {u"Locação", "SpeedButton5", "SpeedButton12", u" Locação : "},
    {u"PCCS - Plano de Cargos, Carreira e Salários", "SpeedButton6", "SpeedButton13", u" PCCS : "},
    {u"Vínculo Empregatício", "SpeedButton7", "SpeedButton14", u" Vínculo : "},
    {u"Banco", "SpeedButton15", "SpeedButton16", u" Banco : "},
    {u"Grupo Servidores", "SpeedButton17", "SpeedButton18", u" Grupo Servidores : "},
};
static_assert(kLinhasFiltro == cad::kQuantidadeFiltrosServidor);

QString texto(const char16_t* t) {
  return QString::fromUtf16(t);
}

int indiceDe(LinhaFiltro l) {
  return int(l);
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

TFrm_Selecionar::TFrm_Selecionar(QWidget* dono) : QDialog(dono) {
  setObjectName(QStringLiteral("Frm_Selecionar"));
  setWindowTitle(QStringLiteral("Selecione opções"));
  // The filters and their grouping on the left, the period on the right, the buttons below:
  // the whole dialog in sight on a 1366 x 768 screen.
  auto* corpo = new QVBoxLayout(this);
  auto* lado = new QHBoxLayout;
  lado_ = new QVBoxLayout;
  lado->addLayout(lado_);
  corpo->addLayout(lado);
  montaFiltros();
  montaAgrupamento();
  lado_->addStretch();
  montaPeriodo();
  lado->addWidget(Periodo, 0, Qt::AlignTop);
  montaBotoes();
}

void TFrm_Selecionar::montaPeriodo() {
  Periodo = new PainelPeriodo(this);
  ListBox1 = Periodo->ListBox1;
  EMes = Periodo->EMes;
  EAno = Periodo->EAno;
  connect(Periodo, &PainelPeriodo::itemEscolhido, this, [this] { Botao_VisualizarClick(); });
}

void TFrm_Selecionar::montaFiltros() {
  auto* grade = new QGridLayout;
  for (int i = 0; i < kLinhasFiltro; ++i) {
    const DescricaoLinha& d = kLinhas[i];
    const cad::DescricaoFiltroServidor& f = cad::kFiltrosServidor[i];
    const int r = i * 2;
    grade->addWidget(new QLabel(QString::fromUtf8(f.rotulo), this), r, 0);
    grade->addWidget(new QLabel(texto(d.rotuloDescricao), this), r, 1);
    codigos[std::size_t(i)] = EdicaoCinza(this, QString::fromLatin1(f.codigo), 120);
    descricoes[std::size_t(i)] = EdicaoCinza(this, QString::fromLatin1(f.nome), 354);
    auto* procura = new QToolButton(this);
    procura->setObjectName(QString::fromLatin1(d.botaoProcura));
    procura->setText(QString::fromLatin1(f.escolhe));
    procura->setToolTip(QStringLiteral("Pesquisa"));
    auto* limpa = new QToolButton(this);
    limpa->setObjectName(QString::fromLatin1(d.botaoLimpa));
    limpa->setText(QString::fromLatin1(f.limpa));
    limpa->setToolTip(QStringLiteral("Pesquisa"));
    const auto linha = LinhaFiltro(i);
    connect(procura, &QToolButton::clicked, this, [this, linha] { Procura(linha); });
    connect(limpa, &QToolButton::clicked, this, [this, linha] { Limpa(linha); });
    grade->addWidget(codigos[std::size_t(i)], r + 1, 0);
    grade->addWidget(descricoes[std::size_t(i)], r + 1, 1);
    grade->addWidget(procura, r + 1, 2);
    grade->addWidget(limpa, r + 1, 3);
  }
  lado_->addLayout(grade);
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
  lado_->addWidget(GroupBox1);
}

void TFrm_Selecionar::montaBotoes() {
  const BotoesRelatorio b = CriaBotoesRelatorio(this, static_cast<QVBoxLayout*>(layout()));
  Botao_Visualizar = b.visualizar;
  Botao_Fechar = b.fechar;
  connect(Botao_Visualizar, &QPushButton::clicked, this, [this] { Botao_VisualizarClick(); });
}

void TFrm_Selecionar::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  if (!evento->spontaneous()) FormShow();
}

void TFrm_Selecionar::FormShow() {
  Periodo->MostraPeriodoDaSessao(Global.PeriodoFolha);
  const auto s = std::size_t(indiceDe(LinhaFiltro::Situacao));
  codigos[s]->setText(QStringLiteral("ATIVO"));
  descricoes[s]->setText(QStringLiteral("ATIVO"));
}

void TFrm_Selecionar::keyPressEvent(QKeyEvent* evento) {
  if (!EnterPassaAoSeguinte(this, evento)) QDialog::keyPressEvent(evento);
}

void TFrm_Selecionar::ListBox1Click() {
  Periodo->ListBox1Click();
}

void TFrm_Selecionar::ListBox1DblClick() {
  ListBox1Click();
  Botao_VisualizarClick();
}

void TFrm_Selecionar::EMesExit() {
  Periodo->EMesExit();
}

void TFrm_Selecionar::Procura(LinhaFiltro linha) {
  const auto i = std::size_t(indiceDe(linha));
  const QString procura = QString::fromLatin1(cad::kFiltrosServidor[i].procura);
  ExecutaMostrandoFalha(lcRelatorios, procura, [&] {
    const cad::EscolhaProcura e = cad::EscolheNaProcura(procura, this);
    if (!e.feita()) return;
    codigos[i]->setText(e.codigo);
    descricoes[i]->setText(e.nome);
  });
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
  if (!leitura::LeMes(EMes->text(), leitura::Meses::DaFolha)) {
    Atencao(QString::fromUtf16(kMensagemMesInvalido));
    return false;
  }
  QString problema;
  e.periodo = Periodo->PeriodoEscolhido(&problema);
  if (!e.periodo.valido()) {
    Atencao(QStringLiteral("Atenção, ") + problema);
    return false;
  }
  // The comparison question suggests the session period as it stands at the request.
  e.sessao = Global.PeriodoFolha;
  e.ultimoDia = UltimoDiaDoMes(e.periodo);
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

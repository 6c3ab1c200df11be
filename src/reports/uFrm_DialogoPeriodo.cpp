#include "reports/uFrm_DialogoPeriodo.h"

#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/dados/Conexao.h"
#include "app/janelas/uControles.h"
#include "app/janelas/uFiltrosTecla.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "registers/CatalogoProcuras.h"
#include "registers/ProtocoloProcura.h"
#include "reports/LogRelatorios.h"
#include "reports/uAbreRelatorio.h"

namespace {

QString texto(const char16_t* t) {
  return QString::fromUtf16(t);
}

// A code edit of the range: digits only, at most the range's length.
QLineEdit* edicaoCodigo(QWidget* dono, const QString& nome, int tamanho) {
  auto* e = new QLineEdit(dono);
  e->setObjectName(nome);
  e->setMaxLength(tamanho);
  e->setMaximumWidth(70);
  InstalaTeclaValor(e);
  return e;
}

QToolButton* botaoProcura(QWidget* dono, const QString& nome, const QString& legenda) {
  auto* b = new QToolButton(dono);
  b->setObjectName(nome);
  b->setText(legenda);
  b->setToolTip(QStringLiteral("Pesquisa"));
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

QLineEdit* edicaoData(QWidget* dono, const char* nome) {
  QLineEdit* e = EdicaoData(nome, dono);
  e->setFrame(false);
  e->setStyleSheet(QStringLiteral("background-color: skyblue;"));
  e->setMaximumWidth(110);
  return e;
}

}  // namespace

TFrm_DialogoPeriodo::TFrm_DialogoPeriodo(const DescricaoDialogoPeriodo& d, QWidget* dono)
    : QDialog(dono), descricao_(d) {
  setObjectName(texto(d.objeto));
  setWindowTitle(texto(d.titulo));
  setStyleSheet(QStringLiteral("QDialog { background-color: #a6caf0; }"));
  auto* corpo = new QVBoxLayout(this);
  if (d.forma == DescricaoDialogoPeriodo::Forma::Periodo) {
    Periodo = new PainelPeriodo(this);
    ListBox1 = Periodo->ListBox1;
    EMes = Periodo->EMes;
    EAno = Periodo->EAno;
    connect(Periodo, &PainelPeriodo::itemEscolhido, this, [this] { Botao_VisualizarClick(); });
    corpo->addWidget(Periodo);
  } else {
    montaAno(corpo);
  }
  if (d.faixa) montaFaixa(corpo);
  if (d.datas) montaDatas(corpo);
  montaBotoes(corpo);
  ordemDeTab();
}

void TFrm_DialogoPeriodo::montaAno(QVBoxLayout* corpo) {
  auto* linha = new QHBoxLayout;
  linha->addWidget(new QLabel(QStringLiteral("Ano"), this));
  EAno = EdicaoCinza(this, QStringLiteral("EAno"), 60, 4);
  linha->addWidget(EAno);
  linha->addStretch();
  corpo->addLayout(linha);
}

void TFrm_DialogoPeriodo::montaFaixa(QVBoxLayout* corpo) {
  const DescricaoFaixaCodigos& f = *descricao_.faixa;
  auto* grade = new QGridLayout;
  Inicio = edicaoCodigo(this, QStringLiteral("Inicio"), f.tamanho);
  Fim = edicaoCodigo(this, QStringLiteral("Fim"), f.tamanho);
  Nome1 = EdicaoCinza(this, texto(f.nomeUm), 300);
  Nome2 = EdicaoCinza(this, texto(f.nomeDois), 300);
  SpeedButton1 = botaoProcura(this, QStringLiteral("SpeedButton1"), QStringLiteral("&1"));
  SpeedButton2 = botaoProcura(this, QStringLiteral("SpeedButton2"), QStringLiteral("&2"));
  const std::tuple<const char16_t*, QLineEdit*, QLineEdit*, QToolButton*> linhas[] = {
      {f.rotuloInicial, Inicio, Nome1, SpeedButton1}, {f.rotuloFinal, Fim, Nome2, SpeedButton2}};
  int r = 0;
  for (const auto& [rotulo, codigo, nome, botao] : linhas) {
    grade->addWidget(new QLabel(texto(rotulo), this), r++, 0, 1, 3);
    grade->addWidget(codigo, r, 0);
    grade->addWidget(nome, r, 1);
    grade->addWidget(botao, r++, 2);
    codigo->installEventFilter(this);
    QLineEdit* edicao = codigo;
    connect(botao, &QToolButton::clicked, this, [this, edicao] { Procura(edicao); });
  }
  corpo->addLayout(grade);
}

void TFrm_DialogoPeriodo::montaDatas(QVBoxLayout* corpo) {
  auto* linha = new QHBoxLayout;
  linha->addWidget(new QLabel(QStringLiteral("Período"), this));
  E_DInicial = edicaoData(this, "E_DInicial");
  E_DFinal = edicaoData(this, "E_DFinal");
  linha->addWidget(E_DInicial);
  linha->addWidget(E_DFinal);
  linha->addStretch();
  corpo->addLayout(linha);
}

void TFrm_DialogoPeriodo::montaBotoes(QVBoxLayout* corpo) {
  const BotoesRelatorio b = CriaBotoesRelatorio(this, corpo);
  Botao_Visualizar = b.visualizar;
  Botao_Fechar = b.fechar;
  connect(Botao_Visualizar, &QPushButton::clicked, this, [this] { Botao_VisualizarClick(); });
}

void TFrm_DialogoPeriodo::ordemDeTab() {
  QList<QWidget*> ordem;
  if (EMes) ordem << EMes;
  if (Inicio) ordem << Inicio << Fim;
  if (E_DInicial) ordem << E_DInicial << E_DFinal;
  ordem << Botao_Visualizar << Botao_Fechar;
  if (ListBox1) {
    if (descricao_.listaPrimeiro)
      ordem.prepend(ListBox1);
    else
      ordem << ListBox1;
  }
  for (qsizetype i = 1; i < ordem.size(); ++i)
    setTabOrder(ordem[i - 1], ordem[i]);
}

void TFrm_DialogoPeriodo::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  if (!evento->spontaneous()) FormShow();
}

void TFrm_DialogoPeriodo::FormShow() {
  if (E_DInicial) {
    const QString hoje = QDate::currentDate().toString(kFormatoDataEdicao);
    E_DInicial->setText(hoje);
    E_DFinal->setText(hoje);
  }
  sessao_ = Global.PeriodoFolha;
  if (Periodo)
    Periodo->MostraPeriodoDaSessao(sessao_);
  else
    EAno->setText(sessao_.aaaa());
}

void TFrm_DialogoPeriodo::keyPressEvent(QKeyEvent* evento) {
  if (!EnterPassaAoSeguinte(this, evento)) QDialog::keyPressEvent(evento);
}

bool TFrm_DialogoPeriodo::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::FocusOut && (objeto == Inicio || objeto == Fim))
    FaixaExit(static_cast<QLineEdit*>(objeto));
  return QDialog::eventFilter(objeto, evento);
}

QLineEdit* TFrm_DialogoPeriodo::nomeDe(QLineEdit* codigo) const {
  return codigo == Inicio ? Nome1 : Nome2;
}

void TFrm_DialogoPeriodo::FaixaExit(QLineEdit* codigo) {
  // Run from a focus change: a failure is shown here, it must not reach the event loop.
  ExecutaMostrandoFalha(lcRelatorios, QStringLiteral("Nome da faixa"), [&] { leNome(codigo); });
}

void TFrm_DialogoPeriodo::leNome(QLineEdit* codigo) {
  QString c = codigo->text();
  while (c.size() < codigo->maxLength())
    c.prepend(u'0');
  codigo->setText(c);
  const cad::DescricaoProcura* procura = cad::DescricaoDaProcura(texto(descricao_.faixa->procura));
  // Without its register's description no name is found, and the request says so.
  nomeDe(codigo)->setText(
      procura
          ? ConexaoPrincipal().valor(procura->sqlNome(), {{QStringLiteral("CODIGO"), c}}).texto()
          : QString());
}

void TFrm_DialogoPeriodo::Procura(QLineEdit* codigo) {
  const QString procura = texto(descricao_.faixa->procura);
  ExecutaMostrandoFalha(lcRelatorios, procura, [&] {
    const cad::EscolhaProcura e = cad::EscolheNaProcura(procura, this);
    if (!e.feita()) return;
    codigo->setText(e.codigo);
    nomeDe(codigo)->setText(e.nome);
  });
}

bool TFrm_DialogoPeriodo::MontaExecucao(ExecucaoSelecao& e) {
  if (descricao_.confereMes && !MesDeFolhaValido(EMes->text())) {
    Atencao(texto(kMensagemMesInvalido));
    EMes->setFocus();
    return false;
  }
  // The year dialog has no month: its period is the session's, of which it shows the year.
  QString problema;
  e.periodo = Periodo ? Periodo->PeriodoEscolhido(&problema) : sessao_;
  if (!e.periodo.valido()) {
    Atencao(QStringLiteral("Atenção, ") + problema);
    if (EMes) EMes->setFocus();
    return false;
  }
  if (E_DInicial) {
    for (QLineEdit* edicao : {E_DInicial, E_DFinal}) {
      if (!DataDaEdicao(edicao).isValid()) {
        Atencao(QStringLiteral("Atenção, data inválida!"));
        edicao->setFocus();
        return false;
      }
    }
    e.dataInicial = DataDaEdicao(E_DInicial);
    e.dataFinal = DataDaEdicao(E_DFinal);
  }
  e.sessao = sessao_;
  e.ultimoDia = UltimoDiaDoMes(e.periodo);
  if (Inicio) {
    e.um = Inicio->text();
    e.dois = Fim->text();
    e.nomeUm = Nome1->text();
    e.nomeDois = Nome2->text();
  }
  return true;
}

void TFrm_DialogoPeriodo::Botao_VisualizarClick() {
  if (Inicio && (Nome1->text().isEmpty() || Nome2->text().isEmpty())) {
    Atencao(texto(descricao_.faixa->mensagemSemNome));
    return;
  }
  ExecutaPedidoRelatorio(Botao_Visualizar, Botao_Fechar, [this] {
    ExecucaoSelecao e;
    if (!MontaExecucao(e)) return;
    if (const LinhaDespacho* linha = LinhaDoDialogo(descricao_, Global.TipoRelatorio))
      DespachaLinha(ConexaoPrincipal(), *linha, e, this);
  });
}

void RegistraDialogosPeriodo() {
  for (const DescricaoDialogoPeriodo& d : DialogosPeriodo())
    RegistroDeJanelas::registrar(texto(d.classe),
                                 [&d](QWidget* dono) { return new TFrm_DialogoPeriodo(d, dono); });
}

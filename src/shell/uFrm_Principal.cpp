/*
 * Builds the main window and controls what can be opened from it. The menu is created from a
 * table, and the position of an item in that table is the key shared by the actions, the tool-bar
 * buttons and the stored grants. Construction connects to the database; showing or activating the
 * window queues FormActivate, which runs the login and then reads the rights. Clicks on items pass
 * the grant check before a dialog opens, so until the rights are applied they do nothing. A
 * one-second timer refreshes the status texts.
 */
#include "shell/uFrm_Principal.h"

#include "shell/LogShell.h"

#include "app/janelas/uCores.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "app/dados/ErroBanco.h"
#include "app/janelas/uFundoEsticado.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uMenuPrincipal.h"
#include "app/nucleo/uTitulosConcediveis.h"
#include "shell/uBarraMenu.h"
#include "shell/uDestaqueFoco.h"
#include "shell/uEncerramento.h"
#include "shell/uFrm_Senha.h"
#include "shell/uPadroesMenu.h"
#include "shell/uTextosPrincipal.h"

TFrm_Principal* Frm_Principal = nullptr;

namespace {

QLabel* rotuloAzul(QWidget* pai, const QString& nome) {
  auto* l = new QLabel(pai);
  l->setObjectName(nome);
  QFont f = l->font();
  f.setBold(true);
  f.setUnderline(true);
  f.setPointSize(f.pointSize() + 2);
  l->setFont(f);
  l->setStyleSheet(QStringLiteral("color: blue; background: transparent;"));
  return l;
}

// Gives back two things: the bar as the result and its label through `painel`. The label has
// stretch 1, so it takes the width of the bar and its centred text stands in the middle.
QStatusBar* barraDeStatus(QWidget* pai, const QString& nome, const QColor& cor, QLabel** painel) {
  auto* s = new QStatusBar(pai);
  s->setObjectName(nome);
  s->setSizeGripEnabled(false);
  s->setAutoFillBackground(true);
  QPalette p = s->palette();
  p.setColor(QPalette::Window, cor);
  s->setPalette(p);
  *painel = new QLabel(s);
  (*painel)->setObjectName(nome + QStringLiteral("_Painel"));
  (*painel)->setAlignment(Qt::AlignCenter);
  s->addWidget(*painel, 1);
  return s;
}

// A tool-bar picture with a greyed, faded form of its own for a disabled button: several
// icon themes draw a disabled picture just as the enabled one, and a button the user cannot
// press must not look as if he could.
QIcon comFormaDesabilitada(const QIcon& icone, const QSize& tamanho, qreal escala) {
  const QPixmap normal = icone.pixmap(tamanho, escala);
  // ARGB32 stores each pixel as a plain QRgb, which is what the cast of the scan line below relies
  // on.
  QImage cinza = normal.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < cinza.height(); ++y) {
    auto* linha = reinterpret_cast<QRgb*>(cinza.scanLine(y));
    for (int x = 0; x < cinza.width(); ++x) {
      // Squeezes the greys into the light half and keeps 2/5 of the opacity: black (0) becomes
      // 128, white (255) becomes 128 + 127 = 255, and an opaque pixel (255) gets alpha 102.
      const int g = 128 + qGray(linha[x]) / 2;
      linha[x] = qRgba(g, g, g, qAlpha(linha[x]) * 2 / 5);
    }
  }
  QPixmap desabilitada = QPixmap::fromImage(cinza);
  // Both forms need the same ratio to be drawn at the same size on a scaled screen.
  desabilitada.setDevicePixelRatio(normal.devicePixelRatio());
  QIcon r;
  r.addPixmap(normal, QIcon::Normal);
  r.addPixmap(desabilitada, QIcon::Disabled);
  return r;
}

// Finds the item by its target name, so a button keeps its item when the table is reordered. The
// first match wins. A name that is not in the table throws, and as this is called while the window
// is being built, the construction fails instead of leaving a button without an item.
int indiceDoAlvo(const char* alvo) {
  const auto itens = ItensMenuPrincipal();
  for (std::size_t i = 0; i < itens.size(); ++i)
    if (itens[i].alvo && qstrcmp(itens[i].alvo, alvo) == 0) return int(i);
  throw std::logic_error(std::string("item sem alvo ") + alvo);
}

int indiceDoPadrao(Padrao padrao) {
  const auto itens = ItensMenuPrincipal();
  for (std::size_t i = 0; i < itens.size(); ++i)
    if (itens[i].padrao == padrao) return int(i);
  throw std::logic_error("item sem padrão");
}

}  // namespace

TFrm_Principal::TFrm_Principal(QWidget* parent) : QMainWindow(parent) {
  Frm_Principal = this;
  setObjectName(QStringLiteral("Frm_Principal"));
  // The size it keeps where nothing maximises it.
  resize(1024, 700);
  // The default clock and login, replaceable through defineRelogio and defineLogin. The clock must
  // be set before the first Timer_PrincipalTimer below, which calls it without a test.
  relogio_ = [] { return QDateTime::currentDateTime(); };
  login_ = [](TFrm_Principal* principal) { return ExecutaLogin(principal); };

  // The order counts: the centre creates the labels and panels filled further down, and the tool
  // bar reads the actions that criaMenu has stored.
  criaCentro();
  criaMenu();
  criaBarraFerramentas();

  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("Timer_Principal"));
  timer_->setInterval(1000);
  connect(timer_, &QTimer::timeout, this, &TFrm_Principal::Timer_PrincipalTimer);
  timer_->start();

  // A button that is not shown: FormActivate clicks it from code, and the click leads to
  // Botao_LiberacaoClick.
  botaoLiberacao_ = new QPushButton(QStringLiteral("Libera Menu conforme Usuário"), this);
  botaoLiberacao_->setObjectName(QStringLiteral("Botao_Liberacao"));
  botaoLiberacao_->hide();
  connect(botaoLiberacao_, &QPushButton::clicked, this, &TFrm_Principal::Botao_LiberacaoClick);

  // Creation proper.
  setWindowTitle(LegendaPrincipal());
  labelAno2_->setText(TextoLabelAno2());
  labelEmpresa_->setVisible(true);
  labelEmpresa2_->setVisible(true);
  labelEmpresa_->setText(TextoLabelEmpresa(Global.PeriodoFolha));
  labelEmpresa2_->setText(TextoLabelEmpresa2());

  // Without a data module conexao_ keeps its initial Falha, so the constructor stops below before
  // the picture and the focus highlight.
  if (dmPrincipal) conexao_ = dmPrincipal->ConectaPorModo();
  if (TdmPrincipal::EncerraOPrograma(conexao_)) {
    EncerraPrograma();
    return;
  }
  // Fills the status bars at once; the first tick comes a second later and needs a running event
  // loop.
  Timer_PrincipalTimer();
  if (conexao_ != TdmPrincipal::Resultado::Conectado) return;

  fundo_->carrega(QDir(Global.PastaSistema).filePath(QStringLiteral("TELA_PRINCIPAL.JPG")));
  destaque_ = new DestaqueFoco(this);
  destaque_->acompanhar();
}

// The global pointer is cleared only while it still names this window; if another one was created
// since, that one stays registered.
TFrm_Principal::~TFrm_Principal() {
  // The focus highlight goes with the window (it is a child).
  if (Frm_Principal == this) Frm_Principal = nullptr;
}

void TFrm_Principal::criaCentro() {
  auto* centro = new QWidget(this);
  auto* coluna = new QVBoxLayout(centro);
  coluna->setContentsMargins(0, 0, 0, 0);
  coluna->setSpacing(0);

  // The built-in picture, replaced by TELA_PRINCIPAL.JPG of the program folder, stretched,
  // when it can be loaded once the window opens.
  fundo_ = new FundoEsticado(centro, QString::fromUtf8(kTituloAplicacao));
  fundo_->setObjectName(QStringLiteral("Image1"));
  // The labels are laid out inside the picture widget, so their transparent background lets the
  // picture show through. The stretch at the end keeps them at the top.
  auto* rotulos = new QVBoxLayout(fundo_);
  rotulos->setContentsMargins(16, 12, 16, 12);
  labelEmpresa_ = rotuloAzul(fundo_, QStringLiteral("LabelEmpresa"));
  labelEmpresa2_ = rotuloAzul(fundo_, QStringLiteral("LabelEmpresa2"));
  labelAno2_ = rotuloAzul(fundo_, QStringLiteral("LabelAno2"));
  rotulos->addWidget(labelEmpresa_);
  rotulos->addWidget(labelEmpresa2_);
  rotulos->addWidget(labelAno2_);
  rotulos->addStretch(1);
  coluna->addWidget(fundo_, 1);

  statusEmpresa_ =
      barraDeStatus(centro, QStringLiteral("StatusBar_Empresa"), QColor(Qt::gray), &painelEmpresa_);
  coluna->addWidget(statusEmpresa_);
  setCentralWidget(centro);

  statusPrincipal_ =
      barraDeStatus(this, QStringLiteral("StatusBar_Principal"), kClSilver, &painelPrincipal_);
  setStatusBar(statusPrincipal_);
}

void TFrm_Principal::criaMenu() {
  // A menu bar whose rows wrap: every menu in sight at any width.
  auto* barra = new BarraMenu(this);
  barra->setObjectName(QStringLiteral("MainMenu1"));
  setMenuWidget(barra);
  const auto itens = ItensMenuPrincipal();
  // pilha[n] is the menu last opened at level n, and an item of level n goes into pilha[n - 1]. A
  // level-1 header fills pilha[1], a level-2 header below it fills pilha[2], and the level-3 items
  // that follow land there. The table must therefore list a header before its items, and a
  // header's level cannot exceed 3.
  QMenu* pilha[4] = {};
  acoes_.reserve(qsizetype(itens.size()));
  for (std::size_t i = 0; i < itens.size(); ++i) {
    const ItemMenu& item = itens[i];
    const QString legenda = LegendaDoItem(item);
    QAction* acao = nullptr;
    if (item.nivel == 1) {
      if (EhCabecalho(itens, i)) {
        pilha[1] = barra->addMenu(legenda);
        acao = pilha[1]->menuAction();
      } else {
        acao = barra->addAction(legenda);
      }
    } else {
      QMenu* pai = pilha[item.nivel - 1];
      if (item.separador()) {
        acao = pai->addSeparator();
      } else if (EhCabecalho(itens, i)) {
        pilha[item.nivel] = pai->addMenu(legenda);
        acao = pilha[item.nivel]->menuAction();
      } else {
        acao = pai->addAction(legenda);
      }
    }
    acao->setData(int(i));
    acao->setVisible(item.visivel);
    if (item.atalho) acao->setShortcut(QKeySequence(QString::fromLatin1(item.atalho)));
    // Headers only open their menu and separators do nothing, so neither runs an item.
    if (!acao->menu() && !item.separador())
      connect(acao, &QAction::triggered, this, [this, i] { disparaItem(int(i)); });
    // One action is added per table row, separators included, so acoes_[i] belongs to row i.
    // disparaItem, the tool bar and concedidos_ index by this; skipping a row would shift the ones
    // after it.
    acoes_.append(acao);
  }
  // No rights are stored yet, so this enables by available forms alone. It comes before the tool
  // bar copies the enabled state.
  AtualizaDisponibilidade();
}

void TFrm_Principal::criaBarraFerramentas() {
  barra_ = addToolBar(QStringLiteral("ToolBar1"));
  barra_->setObjectName(QStringLiteral("ToolBar1"));
  barra_->setMovable(false);
  barra_->setIconSize(QSize(40, 40));
  barra_->setToolButtonStyle(Qt::ToolButtonIconOnly);

  struct Botao {
    const char* nome;
    const char16_t* dica;
    QStyle::StandardPixmap figura;
    int item;  // table index of the menu item it repeats; -1: the calculator
    // Shows the item's dialog and keeps it for the next click, instead of running the item
    // (which destroys it).
    bool mantemJanela = false;
  };
  // The targets are looked up here, so criaBarraFerramentas can throw when one is not in the
  // table.
  const Botao botoes[] = {
      {"SpeedButton12", u"Servidores", QStyle::SP_DirIcon, indiceDoAlvo("TFrm_Servidores")},
      {"SpeedButton7", u"S E F I P", QStyle::SP_FileDialogDetailedView,
       indiceDoAlvo("TFrm_GerarSEFIP")},
      {"SpeedButton2", u"D I R F", QStyle::SP_FileDialogContentsView,
       indiceDoAlvo("TFrm_Gerar_DIRF2014")},
      {"SpeedButton3", u"R A I S", QStyle::SP_FileDialogListView,
       indiceDoAlvo("TFrm_GerarRais_2014"), true},
      {"SpeedButton4", u"S I C A P", QStyle::SP_DriveNetIcon, indiceDoAlvo("TFrm_Sicap")},
      {"SpeedButton6", u"Usuários", QStyle::SP_DialogYesButton, indiceDoAlvo("TFrm_Usuarios")},
      {"SpeedButton5", u"Calculadora", QStyle::SP_ComputerIcon, -1},
      {"SpeedButton8", u"Atualiza Banco de Dados", QStyle::SP_BrowserReload,
       indiceDoAlvo("TFrm_AtualizaBancoDados")},
      {"SpeedButton1", u"Sair do Sistema", QStyle::SP_DialogCloseButton,
       indiceDoPadrao(Padrao::Sair)},
  };
  for (const Botao& b : botoes) {
    const QString dica = QString::fromUtf16(b.dica);
    auto* acao = new QAction(comFormaDesabilitada(style()->standardIcon(b.figura),
                                                  barra_->iconSize(), devicePixelRatioF()),
                             dica, barra_);
    acao->setObjectName(QString::fromLatin1(b.nome) + QStringLiteral("_Acao"));
    acao->setToolTip(dica);
    // The calculator repeats no menu item, so it passes no grant check and stays enabled.
    if (b.item < 0) {
      connect(acao, &QAction::triggered, this, &TFrm_Principal::abreCalculadora);
    } else {
      // The same handler as the menu item, through the same check of the user's grants;
      // it is enabled when the item is.
      QAction* doMenu = acoes_[b.item];
      if (b.mantemJanela)
        connect(acao, &QAction::triggered, this, [this, item = b.item] { mostraMantido(item); });
      else
        connect(acao, &QAction::triggered, this, [this, item = b.item] { disparaItem(item); });
      // Copies the present state, since `changed` reports only later changes; from then on the
      // connection keeps the button equal to its menu item. The button is the connection's
      // context, so the link ends with it.
      acao->setEnabled(doMenu->isEnabled());
      connect(doMenu, &QAction::changed, acao,
              [acao, doMenu] { acao->setEnabled(doMenu->isEnabled()); });
    }
    barra_->addAction(acao);
    QWidget* botao = barra_->widgetForAction(acao);
    botao->setObjectName(QString::fromLatin1(b.nome));
    botao->setMinimumSize(58, 58);
  }
}

void TFrm_Principal::abreCalculadora() {
  switch (calculadora_.abrir()) {
    case Calculadora::Resultado::Iniciada:
      return;
    case Calculadora::Resultado::JaAberta:
      Atencao(QString::fromUtf16(kCalculadoraNaoDisponivel));
      return;
    case Calculadora::Resultado::NaoInstalada:
      Atencao(QString::fromUtf16(kCalculadoraNaoInstalada));
      return;
  }
}

// Takes a snapshot of the actions, in table order, for the rules of uDireitosMenu. `concedido` is
// left at its default of true, so a snapshot must pass through AplicaDireitosMenu before
// guardaConcessoes stores it.
QVector<EstadoItemMenu> TFrm_Principal::estadosDoMenu() const {
  const auto itens = ItensMenuPrincipal();
  QVector<EstadoItemMenu> estados;
  estados.reserve(acoes_.size());
  for (qsizetype i = 0; i < acoes_.size(); ++i) {
    const ItemMenu& item = itens[std::size_t(i)];
    EstadoItemMenu e;
    e.nivel = item.nivel;
    e.legenda = acoes_[i]->text();
    e.classe = item.classe;
    e.habilitado = acoes_[i]->isEnabled();
    e.visivel = acoes_[i]->isVisible();
    e.disponivel = AlvoDisponivel(item);
    estados.append(e);
  }
  return estados;
}

// Expects one state per action in the same order, as estadosDoMenu produces. A changed enabled
// state also reaches the tool bar, through the `changed` signal of the action.
void TFrm_Principal::aplicaEstados(const QVector<EstadoItemMenu>& estados) {
  for (qsizetype i = 0; i < acoes_.size(); ++i) {
    acoes_[i]->setEnabled(estados[i].habilitado);
    acoes_[i]->setVisible(estados[i].visivel);
  }
}

// An empty concedidos_ means the rights were not applied yet, and then only the forms count.
// Afterwards both must agree: a granted item whose form is registered late is disabled at first
// and enabled by the next call, while one not granted stays disabled. Level 1 is left alone in
// that case, and visibility is not changed in either.
void TFrm_Principal::AtualizaDisponibilidade() {
  QVector<EstadoItemMenu> estados = estadosDoMenu();
  if (!concedidos_.isEmpty()) {
    // Rights applied: enabled where granted and the forms are there.
    for (qsizetype i = 0; i < estados.size(); ++i)
      if (estados[i].nivel >= 2) estados[i].habilitado = concedidos_[i] && estados[i].disponivel;
  } else {
    AplicaDisponibilidade(estados);
  }
  aplicaEstados(estados);
}

// The range test also covers the time before the rights: concedidos_ is then empty, so any index
// gives false.
bool TFrm_Principal::itemConcedido(int indice) const {
  return indice >= 0 && indice < concedidos_.size() && concedidos_[indice];
}

bool TFrm_Principal::confereConcessao(int indice) const {
  if (itemConcedido(indice)) return true;
  // value() gives null for an index outside the list, and the log then shows the number instead of
  // the caption.
  const QAction* acao = acoes_.value(indice);
  qCInfo(lcShell).noquote() << "Item não concedido ao usuário" << Global.IdUsuario << ":"
                            << (acao ? acao->text() : QString::number(indice));
  return false;
}

// The index is checked before the table is read with it. The grant is checked here too, and not
// left to the disabled look, because this can be called from code without a click.
void TFrm_Principal::disparaItem(int indice) {
  const auto itens = ItensMenuPrincipal();
  if (indice < 0 || std::size_t(indice) >= itens.size()) return;
  if (!confereConcessao(indice)) return;
  // The application's default error box: a handler catches nothing itself.
  ExecutaMostrandoFalha(lcShell, acoes_[indice]->text(), [&] {
    ExecutaItemMenu(itens[std::size_t(indice)], acoes_[indice]->text(), this);
  });
}

// Needs no range check of its own: confereConcessao refuses an index outside the stored grants,
// which have one entry per table row.
void TFrm_Principal::mostraMantido(int indice) {
  if (!confereConcessao(indice)) return;
  const ItemMenu& item = ItensMenuPrincipal()[std::size_t(indice)];
  ExecutaMostrandoFalha(lcShell, acoes_[indice]->text(),
                        [&] { MostraDialogoMantido(QString::fromLatin1(item.alvo), this); });
}

// Can be queued by both showEvent and changeEvent, and again while the login or an error box is
// open. emAtivacao_ makes such a nested call return at once, so a second login is not opened over
// the first.
void TFrm_Principal::FormActivate() {
  if (emAtivacao_ || ProgramaEncerrando()) return;
  emAtivacao_ = true;
  // LoginEfetuado is set even when the login gives false, so it is asked for once; only a
  // successful one updates the captions. The end of the program is tested again below because the
  // login itself may have requested it.
  if (!Global.LoginEfetuado) {
    const bool entrou = login_ && login_(this);
    Global.LoginEfetuado = true;
    if (entrou) AtualizaAposLogin();
  }
  // The rights apply in every installation mode: a remote-database installation is
  // reached from anywhere, so it needs them most.
  if (!ProgramaEncerrando()) botaoLiberacao_->click();
  emAtivacao_ = false;
}

// The period is appended to the present title, so this must run once per window; a second call
// would append it again. FormActivate ensures that through LoginEfetuado.
void TFrm_Principal::AtualizaAposLogin() {
  setWindowTitle(windowTitle() + QStringLiteral(" - ") + Global.PeriodoFolha.texto());
  labelEmpresa_->setVisible(true);
  labelEmpresa2_->setVisible(true);
  labelEmpresa_->setText(TextoLabelEmpresa(Global.PeriodoFolha));
  labelEmpresa2_->setText(TextoLabelEmpresa2());
  Timer_PrincipalTimer();
}

// Reads the grants and applies them to the menu. MenuLiberado is set only at the end of a
// successful read, so later activations return at once, while after a failure the next activation
// reads again.
void TFrm_Principal::Botao_LiberacaoClick() {
  if (Global.MenuLiberado) return;
  QVector<EstadoItemMenu> estados = estadosDoMenu();
  QStringList titulos;
  try {
    // A missing data module takes the same path as a failed query. That path also stores the
    // grants, leaving just level-1 menus and sub-menu headers allowed, so the items stay refused
    // in disparaItem as well as disabled.
    if (!dmPrincipal) throw bd::ErroBanco(QStringLiteral("Sem conexão com o banco de dados"));
    titulos = LeTitulosConcedidos(dmPrincipal->TavorConnection, Global.IdUsuario);
  } catch (const bd::ErroBanco& e) {
    // The menu stays disabled; the next activation tries again.
    RegistraFalha(lcShell, QStringLiteral("Direitos do usuário ") + Global.IdUsuario, e);
    AplicaDireitosMenu(estados, std::nullopt);
    aplicaEstados(estados);
    guardaConcessoes(estados);
    Erro(e.texto());
    return;
  }
  AplicaDireitosMenu(estados, titulos);
  aplicaEstados(estados);
  guardaConcessoes(estados);
  Global.MenuLiberado = true;
}

// Keeps the grants apart from the enabled state, because an item can be granted and still disabled
// for lack of its form. AtualizaDisponibilidade combines the two later.
void TFrm_Principal::guardaConcessoes(const QVector<EstadoItemMenu>& estados) {
  concedidos_.resize(estados.size());
  for (qsizetype i = 0; i < estados.size(); ++i)
    concedidos_[i] = estados[i].concedido;
  // The registers' buttons that open other registers ask the same grants.
  DefineJanelasConcedidas(JanelasDosItensConcedidos(concedidos_));
}

void TFrm_Principal::Timer_PrincipalTimer() {
  painelEmpresa_->setText(TextoStatusEmpresa(Global.PeriodoFolha));
  painelPrincipal_->setText(TextoStatusPrincipal(relogio_()));
  // Paints the clock now instead of waiting for the event loop to reach the paint event.
  statusPrincipal_->repaint();
}

QString TFrm_Principal::textoStatusEmpresa() const {
  return painelEmpresa_->text();
}

QString TFrm_Principal::textoStatusPrincipal() const {
  return painelPrincipal_->text();
}

bool TFrm_Principal::temImagemDeArquivo() const {
  return fundo_->temImagem();
}

// Ignoring the event keeps the window open and the program running. The default EncerraPrograma
// does not come through here, as it stops the event loops without closing windows.
void TFrm_Principal::closeEvent(QCloseEvent* e) {
  if (Confirma(QString::fromUtf16(kPerguntaSair), true))
    e->accept();
  else
    e->ignore();
}

// Spontaneous show events come from the window system, such as a restore after minimising, and are
// left out. If the activation queues FormActivate too, the later call finds the login running or
// done.
void TFrm_Principal::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // Where the window manager does not activate a new window, its showing still leads to
  // the login before anything else can be used.
  if (!e->spontaneous() && !Global.LoginEfetuado)
    QTimer::singleShot(0, this, &TFrm_Principal::FormActivate);
}

// ActivationChange also arrives when the window loses the activation, hence the test of
// isActiveWindow.
void TFrm_Principal::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  // The login is shown from the event loop, not from inside the activation event.
  if (e->type() == QEvent::ActivationChange && isActiveWindow())
    QTimer::singleShot(0, this, &TFrm_Principal::FormActivate);
}

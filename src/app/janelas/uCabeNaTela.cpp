#include "app/janelas/uCabeNaTela.h"

#include "app/janelas/DonoDaCaixa.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMap>
#include <QMargins>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <optional>

namespace {

// The property that marks a window already fitted, so that it is fitted once.
constexpr char kAjustada[] = "folhaCabeNaTela";

QRect areaDaTela(const QWidget* janela) {
  const QScreen* tela = janela->screen();
  if (!tela) tela = QGuiApplication::primaryScreen();
  QRect area = tela ? tela->availableGeometry() : QRect();
  if (area.isEmpty()) return area;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* principal = qobject_cast<QMainWindow*>(w);
    if (!principal || principal == janela || !principal->isVisible()) continue;
    // Its children where its layout puts them now: a main window just resized or maximized
    // may not have laid out its menu's rows and status bars yet.
    if (QLayout* l = principal->layout()) l->activate();
    if (const QWidget* menu = principal->menuWidget(); menu && menu->isVisible()) {
      const int altura = std::max(
          menu->height(), menu->hasHeightForWidth() ? menu->heightForWidth(menu->width()) : 0);
      const int fundo = menu->mapToGlobal(QPoint(0, 0)).y() + altura;
      if (fundo > area.top() && fundo <= area.bottom()) area.setTop(fundo);
    }
    // The status bars along its foot: the body and the period, the user and the date.
    for (const QStatusBar* barra : principal->findChildren<QStatusBar*>()) {
      if (!barra->isVisible()) continue;
      const int topo = barra->mapToGlobal(QPoint(0, 0)).y();
      if (topo > area.top() && topo <= area.bottom()) area.setBottom(topo - 1);
    }
  }
  return area;
}

// The frame Qt knows of a window: none until the window system has told it.
std::optional<QMargins> molduraDoQt(const QWidget* w) {
  const QRect q = w->frameGeometry(), g = w->geometry();
  const QMargins m(g.left() - q.left(), g.top() - q.top(), q.right() - g.right(),
                   q.bottom() - g.bottom());
  if (m.isNull()) return std::nullopt;
  return m;
}

MolduraInformada& molduraInformada() {
  static MolduraInformada f = molduraDoQt;
  return f;
}

// What the window system adds around a window (title bar, borders): its own once the window
// system has told it; before that (the window not framed yet, or a window system that never
// tells), the main window's, which the same window manager framed; with neither, a title bar.
QMargins margensDe(const QWidget* janela) {
  if (const std::optional<QMargins> propria = molduraInformada()(janela)) return *propria;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* principal = qobject_cast<QMainWindow*>(w);
    if (!principal || principal == janela || !principal->isVisible()) continue;
    // Its title bar at least: a maximized main window may be shown without side borders.
    if (const auto m = molduraInformada()(principal); m && m->top() > 0) return *m;
  }
  return QMargins(0, janela->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, janela), 0,
                  0);
}

QSize moldura(const QWidget* janela) {
  const QMargins m = margensDe(janela);
  return QSize(m.left() + m.right(), m.top() + m.bottom());
}

// The frame of the window where it is, or where it will be once the window system frames it.
QRect quadroDe(const QWidget* janela) {
  return janela->geometry().marginsAdded(margensDe(janela));
}

// The width a window's title bar needs to show its title whole: the title in bold type, as
// window managers write it, beside the window's icon and its three buttons (each about as wide
// as the bar is tall) and the bar's margins.
int larguraDoTitulo(const QWidget* janela) {
  const QString titulo = janela->windowTitle();
  if (titulo.isEmpty()) return 0;
  QFont fonte = janela->font();
  fonte.setBold(true);
  const int barra =
      std::max(janela->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, janela),
               margensDe(janela).top());
  constexpr int kMargens = 24;
  return QFontMetrics(fonte).horizontalAdvance(titulo) + 4 * barra + kMargens;
}

// Puts the window's frame at `topo`: its inside below and right of it by the frame's margins.
// Qt moves a window by the frame it knows (none until the window system has told it, and then
// it places the inside where the move asks while the window manager puts the title bar above
// it, over the menu), so the move asks for the inside's place less what Qt knows.
void moveQuadro(QWidget* janela, const QPoint& topo) {
  const QMargins m = margensDe(janela);
  const QPoint interior = topo + QPoint(m.left(), m.top());
  janela->move(interior - (janela->geometry().topLeft() - janela->pos()));
}

// Makes a message box at least `largura` wide by its own rule: it fixes its size to its text
// each time its layout is asked again (counting only part of its title), so the column of its
// text is kept wide enough for the size it fixes to hold the title whole. A width fixed from
// outside instead would fall back to the text's at the next request and be widened again: the
// box would change size once on the screen, and Qt sends a window changing size its place as
// the window system last told it, which, while a window manager is still framing the window,
// is not where it goes (openbox then put the box at the screen's top-left corner).
void larguraDaCaixa(QMessageBox* caixa, int largura) {
  auto* grade = qobject_cast<QGridLayout*>(caixa->layout());
  const auto* texto = caixa->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  const int indice = grade && texto ? grade->indexOf(texto) : -1;
  if (indice < 0) {
    if (largura > caixa->width()) caixa->setFixedWidth(largura);
    return;
  }
  int linha, coluna, linhas, colunas;
  grade->getItemPosition(indice, &linha, &coluna, &linhas, &colunas);
  // What the box's margins and its other columns (the icon) take beside the text's column.
  constexpr int kLarga = 1 << 14;
  grade->setColumnMinimumWidth(coluna, kLarga);
  const int outras = grade->totalMinimumSize().width() - kLarga;
  grade->setColumnMinimumWidth(coluna, std::max(0, largura - outras));
  // Shown already: it fixes its size again now.
  if (caixa->isVisible() && caixa->width() < largura) {
    QEvent pedido(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(caixa, &pedido);
  }
}

void estreitaListas(QDialog* janela, int larguraMaxima) {
  for (QComboBox* lista : janela->findChildren<QComboBox*>()) {
    // A list that grows with its captions asks for its longest one as its minimum too.
    const int largura = std::max(lista->sizeHint().width(), lista->minimumSizeHint().width());
    if (largura <= larguraMaxima) continue;
    const int caractere = qMax(1, lista->fontMetrics().averageCharWidth());
    lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lista->setMinimumContentsLength(qMax(10, larguraMaxima / 2 / caractere));
    // Its minimum size hint, kept from the longest caption, is worked out again.
    QEvent mudou(QEvent::StyleChange);
    QCoreApplication::sendEvent(lista, &mudou);
    // Its minimum, already worked out from the longest caption, would keep the old width.
    lista->setMinimumWidth(lista->sizeHint().width());
    // The sizes its containers keep are stale too, also those of pages not shown (which
    // Qt does not tell): worked out again on the way up.
    for (QWidget* w = lista; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
      if (w->layout()) w->layout()->invalidate();
      w->updateGeometry();
    }
    lista->view()->setMinimumWidth(qMin(largura, 2 * larguraMaxima));
  }
}

// A row of tabs the room can show whole is shown whole: a tab hidden behind the row's arrows
// is a page the clerk does not know is there.
void abasInteiras(QDialog* janela, int larguraMaxima) {
  for (QTabWidget* abas : janela->findChildren<QTabWidget*>()) {
    if (!abas->usesScrollButtons()) continue;
    // The bar's hint is the width of all its tabs side by side.
    if (abas->tabBar()->sizeHint().width() > larguraMaxima) continue;
    abas->setUsesScrollButtons(false);
    abas->setElideMode(Qt::ElideNone);
    for (QWidget* w = abas; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
      if (w->layout()) w->layout()->invalidate();
      w->updateGeometry();
    }
  }
}

// The scrolling area asks for its content's whole size, up to the room the screen has: a
// window that fits shows no scroll bar.
class AreaRolavel : public QScrollArea {
 public:
  AreaRolavel(QWidget* pai, QSize limite) : QScrollArea(pai), limite_(limite) {}

  QSize sizeHint() const override {
    if (!widget()) return QScrollArea::sizeHint();
    const int f = 2 * frameWidth();
    QSize s = widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) + QSize(f, f);
    const QSize cabe = s.boundedTo(limite_);
    // A bar along one side takes room from the other.
    if (cabe.width() < s.width()) s.rheight() += horizontalScrollBar()->sizeHint().height();
    if (cabe.height() < s.height()) s.rwidth() += verticalScrollBar()->sizeHint().width();
    return s.boundedTo(limite_);
  }
  // Never narrower than its content where the room allows: content taller than the room
  // scrolls up and down, not sideways as well. It may be short: the window's height is the
  // room's, less its row of buttons.
  QSize minimumSizeHint() const override {
    if (!widget()) return QScrollArea::minimumSizeHint();
    const int f = 2 * frameWidth();
    const QSize m = widget()->minimumSizeHint() + QSize(f, f);
    constexpr int kAlturaMinima = 120;
    int largura = m.width();
    if (m.height() > kAlturaMinima) largura += verticalScrollBar()->sizeHint().width();
    int altura = std::min(m.height(), kAlturaMinima);
    if (largura > limite_.width()) altura += horizontalScrollBar()->sizeHint().height();
    return QSize(std::min(largura, limite_.width()), altura);
  }

 protected:
  // Controls the content gets later change what the area asks for.
  bool eventFilter(QObject* objeto, QEvent* e) override {
    if (objeto == widget() && e->type() == QEvent::LayoutRequest) updateGeometry();
    return QScrollArea::eventFilter(objeto, e);
  }

 private:
  QSize limite_;
};

bool soBotoes(QLayoutItem* item) {
  if (QWidget* w = item->widget())
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QDialogButtonBox*>(w);
  QLayout* l = item->layout();
  if (!l) return false;
  int botoes = 0;
  for (int i = 0; i < l->count(); ++i) {
    QLayoutItem* parte = l->itemAt(i);
    if (parte->spacerItem()) continue;
    if (!soBotoes(parte)) return false;
    ++botoes;
  }
  return botoes > 0;
}

// The last row of a grid, when it holds buttons only, taken out of it into a row of its own
// (in their columns' order, a gap kept as a stretch); null otherwise.
QLayoutItem* tiraBotoesDaGrade(QGridLayout* grade) {
  int ultima = -1;
  for (int i = 0; i < grade->count(); ++i) {
    int linha, coluna, linhas, colunas;
    grade->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
    ultima = std::max(ultima, linha + linhas - 1);
  }
  if (ultima < 1) return nullptr;
  QMap<int, int> porColuna;  // column -> item index
  for (int i = 0; i < grade->count(); ++i) {
    int linha, coluna, linhas, colunas;
    grade->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
    if (linha + linhas - 1 != ultima) continue;
    if (linha != ultima || !soBotoes(grade->itemAt(i))) return nullptr;
    porColuna.insert(coluna, i);
  }
  if (porColuna.isEmpty()) return nullptr;
  QVector<std::pair<int, QLayoutItem*>> itens;
  QList<int> indices = porColuna.values();
  std::sort(indices.begin(), indices.end(), std::greater<int>());
  for (int i : indices) {
    const int coluna = porColuna.key(i);
    itens.append({coluna, grade->takeAt(i)});
  }
  std::sort(itens.begin(), itens.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  auto* linha = new QHBoxLayout;
  int anterior = -1;
  for (const auto& [coluna, item] : itens) {
    if (anterior >= 0 && coluna > anterior + 1) linha->addStretch();
    linha->addItem(item);
    anterior = coluna;
  }
  return linha;
}

void poeEmRolagem(QDialog* janela, QSize limite) {
  QLayout* antigo = janela->layout();
  if (!antigo) return;
  // The closing buttons stay in sight below the scrolling content.
  QLayoutItem* botoes = nullptr;
  if (auto* caixa = qobject_cast<QBoxLayout*>(antigo);
      caixa && caixa->direction() == QBoxLayout::TopToBottom && caixa->count() > 1 &&
      soBotoes(caixa->itemAt(caixa->count() - 1)))
    botoes = caixa->takeAt(caixa->count() - 1);
  else if (auto* grade = qobject_cast<QGridLayout*>(antigo))
    botoes = tiraBotoesDaGrade(grade);

  auto* conteudo = new QWidget;
  conteudo->setObjectName(QStringLiteral("ConteudoRolavel"));
  // Takes the layout over from the window, with the widgets it lays out.
  conteudo->setLayout(antigo);
  auto* area = new AreaRolavel(janela, limite);
  area->setObjectName(QStringLiteral("AreaRolavel"));
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setWidget(conteudo);

  auto* novo = new QVBoxLayout(janela);
  novo->setContentsMargins(0, 0, 0, 0);
  novo->addWidget(area, 1);
  if (botoes) {
    auto* linha = new QVBoxLayout;
    const QMargins m = antigo->contentsMargins();
    linha->setContentsMargins(m.left(), 0, m.right(), m.bottom());
    if (QLayout* l = botoes->layout())
      linha->addLayout(l);
    else
      linha->addItem(botoes);
    novo->addLayout(linha);
  }
}

constexpr Qt::WindowStates kTelaToda = Qt::WindowMaximized | Qt::WindowFullScreen;

// A window that asks for the whole screen (the report preview, maximized) takes the whole room
// instead: maximized, it would cover the menu and the status bars.
void ocupaArea(QWidget* janela) {
  const QRect area = areaDaTela(janela);
  if (area.isEmpty()) return;
  janela->setWindowState(janela->windowState() & ~kTelaToda);
  janela->resize(area.size() - moldura(janela));
  moveQuadro(janela, area.topLeft());
}

void mantemNaArea(QWidget* janela) {
  if (janela->windowState() & kTelaToda) return ocupaArea(janela);
  const QRect area = areaDaTela(janela);
  if (area.isEmpty()) return;
  const QSize borda = moldura(janela);
  const QSize tamanho = janela->size().boundedTo(area.size() - borda);
  if (tamanho != janela->size()) janela->resize(tamanho);
  const QRect quadro = quadroDe(janela);
  const int x = qBound(area.left(), quadro.left(), area.right() + 1 - quadro.width());
  const int y = qBound(area.top(), quadro.top(), area.bottom() + 1 - quadro.height());
  if (QPoint(x, y) != quadro.topLeft()) moveQuadro(janela, QPoint(x, y));
}

// Where a dialog centres itself on its owner's window (`dono`) as it shows.
// One without an owner in sight (a box shown before the main window) centres on the room, as
// Qt centred it on the screen before it took its size.
void centraNoDono(QWidget* janela, const QWidget* dono) {
  const QRect lugar = dono && PodeSerDono(dono)
                          ? QRect(dono->mapToGlobal(QPoint(0, 0)), dono->size())
                          : areaDaTela(janela);
  if (lugar.isEmpty()) return;
  QRect quadro = quadroDe(janela);
  const QPoint antes = quadro.topLeft();
  quadro.moveCenter(lugar.center());
  if (quadro.topLeft() != antes) moveQuadro(janela, quadro.topLeft());
}

}  // namespace

void CentraEm(QWidget* janela, const QRect& lugar) {
  if (lugar.isEmpty()) return;
  QRect quadro = quadroDe(janela);
  quadro.moveCenter(lugar.center());
  moveQuadro(janela, quadro.topLeft());
  mantemNaArea(janela);
}

namespace {

// A scrolling part that asks for its content's whole size and may be made as short as a few
// rows: the window's other parts stay in sight, and it scrolls only when the room is short.
class RolagemCurta : public QScrollArea {
 public:
  explicit RolagemCurta(QWidget* pai) : QScrollArea(pai) {}

  QSize sizeHint() const override {
    if (!widget()) return QScrollArea::sizeHint();
    const int f = 2 * frameWidth();
    return widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) + QSize(f, f);
  }
  QSize minimumSizeHint() const override {
    if (!widget()) return QScrollArea::minimumSizeHint();
    const int f = 2 * frameWidth();
    const QSize minimo = widget()->minimumSizeHint();
    constexpr int kAlturaMinima = 120;
    return QSize(minimo.width() + verticalScrollBar()->sizeHint().width() + f,
                 std::min(minimo.height(), kAlturaMinima) + f);
  }

 protected:
  // Controls added to the content after it came here change what the area asks for.
  bool eventFilter(QObject* objeto, QEvent* e) override {
    if (objeto == widget() && e->type() == QEvent::LayoutRequest) updateGeometry();
    return QScrollArea::eventFilter(objeto, e);
  }
};

class AjusteATela : public QObject {
 public:
  explicit AjusteATela(QDialog* janela) : QObject(janela), janela_(janela) {
    naSala_.setSingleShot(true);
    naSala_.setInterval(kReportesAssentam);
    connect(&naSala_, &QTimer::timeout, this, [this] {
      if (!janela_ || !janela_->isVisible() || movendo_) return;
      movendo_ = true;
      mantemNaArea(janela_);
      movendo_ = false;
    });
    janela->setProperty(kAjustada, true);
    // A size the window's own code gave it stays, within the room.
    redimensionada_ = janela->testAttribute(Qt::WA_Resized);
    janela->installEventFilter(this);
    // A form that sized itself while it was built has been polished already.
    if (janela->testAttribute(Qt::WA_WState_Polished)) {
      ajustada_ = true;
      ajusta();
    }
  }

 protected:
  bool eventFilter(QObject* objeto, QEvent* e) override {
    if (nativa_ && objeto == nativa_) return quandoVaiATela(e);
    if (objeto != janela_) return seguindoODono(objeto, e);
    if (e->type() == QEvent::Polish && !ajustada_) {
      // Before its layout is first activated and the window sized.
      ajustada_ = true;
      ajusta();
    } else if (e->type() == QEvent::Show) {
      if (!mostrada_) {
        mostrada_ = true;
        // Its first size is no move of the clerk's: the dialog still centres itself on its
        // owner as it shows, as it does every later time.
        movendo_ = true;
        tamanhoInicial();
        movendo_ = false;
      }
      // A message box has its size for its text already: it is widened to its title (and again
      // should it fix its size anew as it shows).
      if (qobject_cast<QMessageBox*>(janela_)) {
        movendo_ = true;
        larguraDoTituloInteiro();
        movendo_ = false;
      }
      // A dialog not placed by its code centres itself on its owner as it shows: at once, again
      // just before its window goes on the screen (quandoVaiATela), so that the window system
      // gets it where it belongs and never places it by its own rule (the top-left corner), and
      // once the showing is over, centred again if it grew while it showed (a banner filled as
      // it opens). It is kept in the room as it moves there.
      centrada_ = !janela_->testAttribute(Qt::WA_Moved);
      segueODono();
      poeNoLugar();
      if (QWindow* nativa = janela_->windowHandle(); nativa && nativa != nativa_) {
        if (nativa_) nativa_->removeEventFilter(this);
        nativa_ = nativa;
        nativa_->installEventFilter(this);
      }
      QTimer::singleShot(0, this, [this] {
        if (janela_ && janela_->isVisible() && !movendo_) poeNoLugar();
      });
    } else if (e->type() == QEvent::WindowTitleChange && janela_->isVisible() && !movendo_) {
      // A caption that grows (a register's " - Alterando") is still read whole.
      movendo_ = true;
      larguraDoTituloInteiro();
      mantemNaArea(janela_);
      movendo_ = false;
    } else if (e->type() == QEvent::WindowStateChange && janela_->isVisible() && !movendo_) {
      // Maximized or restored by the clerk: it takes the room, or keeps to it, at once.
      movendo_ = true;
      mantemNaArea(janela_);
      movendo_ = false;
    } else if ((e->type() == QEvent::Move || e->type() == QEvent::Resize) && janela_->isVisible() &&
               !movendo_) {
      // The window system has put the frame where it decided (a title bar above the place
      // asked for), the window was sized again, or the clerk dragged it: it stays in the room
      // all the same, once the window system's reports have settled. While a window manager
      // frames a window, Qt may hear of it at a passing place (openbox's frame still at the
      // screen's origin), and the true one follows at once: a window moved into the room from
      // the passing place would be sent there for good, to the screen's top-left corner. A
      // message box is kept as wide as its title.
      if (e->type() == QEvent::Resize && qobject_cast<QMessageBox*>(janela_)) {
        movendo_ = true;
        larguraDoTituloInteiro();
        movendo_ = false;
      }
      naSala_.start();
    }
    return false;
  }

 private:
  void ajusta() {
    // A message box sizes itself as it shows, its text wrapped to the screen (a text too tall
    // for the room is shown scrolling by the messages module): before that its text asks for
    // one line, wider than the room, and a scrolling area would cut it and hide its buttons.
    if (qobject_cast<QMessageBox*>(janela_)) return;
    const QRect area = areaDaTela(janela_);
    if (area.isEmpty()) return;
    estreitaListas(janela_, area.width() / 2);
    const QSize limite = area.size() - moldura(janela_);
    abasInteiras(janela_, limite.width() - 2 * kMargemDasAbas);
    QSize minimo = janela_->minimumSizeHint().expandedTo(janela_->minimumSize());
    if (QLayout* l = janela_->layout()) minimo = minimo.expandedTo(l->totalMinimumSize());
    if (minimo.width() <= limite.width() && minimo.height() <= limite.height()) return;
    poeEmRolagem(janela_, limite);
  }

  // The size the content asks for, as far as the room goes, instead of the part of the
  // screen Qt gives a window by default (two thirds), which would scroll what fits.
  void tamanhoInicial() {
    // Controls added while the window was built have their layouts' requests still pending:
    // what its parts ask for is known once they are handled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QRect area = areaDaTela(janela_);
    if (area.isEmpty()) return;
    // Lists filled once the window was built (from the database, as it shows) as well.
    estreitaListas(janela_, area.width() / 2);
    if (janela_->windowState() & kTelaToda) return ocupaArea(janela_);
    // A message box takes the size of its text as it shows, its title included.
    if (qobject_cast<QMessageBox*>(janela_)) return;
    if (redimensionada_ || !janela_->layout()) return larguraDoTituloInteiro();
    QSize pedido =
        janela_->sizeHint().expandedTo(janela_->minimumSizeHint()).expandedTo(janela_->size());
    // Wide enough for its title, which the window manager would cut short otherwise.
    pedido.setWidth(std::max(pedido.width(), larguraDoTitulo(janela_)));
    pedido = pedido.boundedTo(janela_->maximumSize()).boundedTo(area.size() - moldura(janela_));
    if (pedido != janela_->size()) janela_->resize(pedido);
  }

  // Widens the window to its title, as far as the room and its own maximum go (a message box's
  // maximum is the size it fixed for its text).
  void larguraDoTituloInteiro() {
    if (janela_->windowState() & kTelaToda) return;
    const QRect area = areaDaTela(janela_);
    if (area.isEmpty()) return;
    auto* caixa = qobject_cast<QMessageBox*>(janela_);
    const int largura =
        std::min({larguraDoTitulo(janela_), caixa ? QWIDGETSIZE_MAX : janela_->maximumWidth(),
                  area.width() - moldura(janela_).width()});
    if (caixa) return larguraDaCaixa(caixa, largura);
    if (largura > janela_->width()) janela_->resize(largura, janela_->height());
  }

  // The dialog's own window has shown itself (the dialog's show event is over: a message box
  // has its size for its text, and Qt has centred it by its guess of the frame) and is about
  // to go on the screen: its size is settled and it is put where it belongs now, while the
  // window system has not yet placed it. What its layouts still ask for (content its show
  // event filled; a message box's title) is handled first: a window that changed size once on
  // the screen would be sent its place as the window system last told it, which, while a
  // window manager is still framing it, is not where it goes.
  bool quandoVaiATela(QEvent* e) {
    if (e->type() != QEvent::Show || !janela_ || movendo_) return false;
    movendo_ = true;
    if (qobject_cast<QMessageBox*>(janela_)) larguraDoTituloInteiro();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    movendo_ = false;
    poeNoLugar();
    return false;
  }

  // Centres a dialog not placed by its code on its owner, and keeps any in the room. That
  // centre is no place its code chose: the dialog centres again the next time it shows.
  void poeNoLugar() {
    movendo_ = true;
    if (centrada_) centraNoDono(janela_, dono_);
    mantemNaArea(janela_);
    if (centrada_) janela_->setAttribute(Qt::WA_Moved, false);
    movendo_ = false;
  }

  // The window a dialog centres on: its owner's, or, for a dialog shown with no owner (a box
  // or a file dialog made without one), the window the clerk works in (DonoDaCaixa), which the
  // window system is told it belongs to, so that it stays above it.
  QWidget* donoDaJanela() const {
    if (QWidget* pai = janela_->parentWidget()) return pai->window();
    QWidget* dono = DonoDaCaixa(janela_);
    if (dono && dono->windowHandle())
      if (QWindow* nativa = janela_->windowHandle(); nativa && !nativa->transientParent())
        nativa->setTransientParent(dono->windowHandle());
    return dono;
  }

  // A dialog centred on its owner's window stays centred while it shows when that window is
  // placed or sized again: a main window the window manager maximizes only after the login
  // or a box opened over it (the dialog was centred on where it stood before, towards the
  // top-left corner). Its owner cannot be used while the dialog is modal; a window manager
  // moves it.
  void segueODono() {
    if (dono_) dono_->removeEventFilter(this);
    dono_ = donoDaJanela();
    if (dono_ && centrada_) dono_->installEventFilter(this);
  }
  bool seguindoODono(QObject* objeto, QEvent* e) {
    if (!dono_ || objeto != dono_ || !janela_ || !janela_->isVisible() || !centrada_) return false;
    if (e->type() != QEvent::Move && e->type() != QEvent::Resize &&
        e->type() != QEvent::WindowStateChange)
      return false;
    // Once the owner's new place is known (a maximized window's layout settles after).
    QTimer::singleShot(0, this, [this] {
      if (janela_ && janela_->isVisible() && !movendo_) poeNoLugar();
    });
    return false;
  }

  // What a tab widget's frame and the window's margins take around its row of tabs.
  static constexpr int kMargemDasAbas = 24;
  // How long after the window system's last report of a window's place or size the window is
  // kept in the room: the reports of a window being framed come together, within milliseconds.
  static constexpr int kReportesAssentam = 150;

  QTimer naSala_;

  QPointer<QDialog> janela_;
  QPointer<QWidget> dono_;
  QPointer<QWindow> nativa_;
  bool centrada_ = false;
  bool ajustada_ = false;
  bool mostrada_ = false;
  bool movendo_ = false;
  bool redimensionada_ = false;
};

// A drop-down list (a list box's, a completer's, a calendar) is a window of its own, placed by
// Qt within the screen: one of many items may take the screen's whole height. It is kept in the
// room like any window, its items scrolling. The menus drop from the menu bar, not over it.
bool ehListaSuspensa(const QObject* objeto) {
  if (!objeto->isWidgetType()) return false;
  const auto* w = static_cast<const QWidget*>(objeto);
  return w->isWindow() && w->windowType() == Qt::Popup && !qobject_cast<const QMenu*>(w);
}

void mantemListaNaArea(QWidget* lista) {
  const QRect area = areaDaTela(lista);
  if (area.isEmpty()) return;
  const QRect g = lista->geometry();
  // A list as wide as the room, as estreitaListas lets it be, has its frame on top of that.
  if (const int sobra = g.width() - area.width(); sobra > 0) {
    for (QAbstractItemView* vista :
         lista->findChildren<QAbstractItemView*>(Qt::FindDirectChildrenOnly))
      vista->setMinimumWidth(std::max(0, vista->minimumWidth() - sobra));
    if (QLayout* l = lista->layout()) l->activate();
  }
  QRect cabe(g.topLeft(), g.size().boundedTo(area.size()));
  cabe.moveLeft(qBound(area.left(), cabe.left(), area.right() + 1 - cabe.width()));
  cabe.moveTop(qBound(area.top(), cabe.top(), area.bottom() + 1 - cabe.height()));
  if (cabe != g) lista->setGeometry(cabe);
}

// Fits every dialog not fitted yet as it is polished, before it first shows, and keeps every
// drop-down list in the room as it shows, moves or grows.
class AjusteGlobal : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* objeto, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Polish: {
        auto* janela = qobject_cast<QDialog*>(objeto);
        if (janela && janela->isWindow() && !janela->property(kAjustada).toBool())
          CabeNaTela(janela);
        break;
      }
      case QEvent::Show:
      case QEvent::Move:
      case QEvent::Resize:
        if (!ajustandoLista_ && ehListaSuspensa(objeto) &&
            static_cast<QWidget*>(objeto)->isVisible()) {
          ajustandoLista_ = true;
          mantemListaNaArea(static_cast<QWidget*>(objeto));
          ajustandoLista_ = false;
        }
        break;
      default:
        break;
    }
    return false;
  }

 private:
  bool ajustandoLista_ = false;
};

}  // namespace

void CabeNaTela(QDialog* janela) {
  if (janela && !janela->property(kAjustada).toBool()) new AjusteATela(janela);
}

void InstalaCabeNaTela() {
  static AjusteGlobal* filtro = nullptr;
  if (filtro || !qApp) return;
  filtro = new AjusteGlobal(qApp);
  qApp->installEventFilter(filtro);
}

QRect AreaDaJanela(const QWidget* janela) {
  return areaDaTela(janela);
}

QRect QuadroDaJanela(const QWidget* janela) {
  return quadroDe(janela);
}

int LarguraDoTitulo(const QWidget* janela) {
  return larguraDoTitulo(janela);
}

void DefineMolduraInformada(MolduraInformada informada) {
  molduraInformada() = informada ? std::move(informada) : MolduraInformada(molduraDoQt);
}

QWidget* RolagemSeFaltarEspaco(QWidget* conteudo, QWidget* pai) {
  auto* area = new RolagemCurta(pai);
  area->setObjectName(conteudo->objectName() + QStringLiteral("_Rolagem"));
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setWidget(conteudo);
  // The page shows through, as if the fields lay on it.
  area->viewport()->setAutoFillBackground(false);
  conteudo->setAutoFillBackground(false);
  return area;
}

void LarguraParaCaracteres(QWidget* controle, int caracteres) {
  // The frame and the text margins of a line edit.
  constexpr int kMargens = 12;
  controle->setMinimumWidth(
      controle->fontMetrics().horizontalAdvance(QString(caracteres, QLatin1Char('N'))) + kMargens);
}

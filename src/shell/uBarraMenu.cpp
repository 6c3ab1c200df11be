#include "shell/uBarraMenu.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionMenuItem>

// One top-level entry of the bar, drawn as the style draws a menu-bar item. It owns the
// shortcut of its underlined letter.
class BotaoBarraMenu : public QWidget {
 public:
  BotaoBarraMenu(QAction* acao, BarraMenu* barra) : QWidget(barra), acao_(acao), barra_(barra) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    defineTexto(acao->text());
    atualiza();
  }

  QAction* acao() const { return acao_; }

  // The caption as shown: the action's text, with "&" before the underlined letter.
  void defineTexto(const QString& texto) {
    if (texto == texto_ && !texto_.isNull()) return;
    texto_ = texto;
    if (atalho_) releaseShortcut(atalho_);
    atalho_ = 0;
    const QKeySequence t = tecla();
    if (!t.isEmpty()) atalho_ = grabShortcut(t, Qt::WindowShortcut);
    updateGeometry();
    update();
  }
  const QString& texto() const { return texto_; }
  QKeySequence tecla() const { return QKeySequence::mnemonic(texto_); }

  void atualiza() {
    setEnabled(acao_->isEnabled());
    update();
  }

  QSize sizeHint() const override {
    QStyleOptionMenuItem opcao;
    opcoes(&opcao);
    QSize conteudo;
    if (!acao_->icon().isNull()) {
      const int icone = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
      conteudo = QSize(icone, icone);
    } else {
      conteudo = fontMetrics().size(Qt::TextShowMnemonic, texto_);
    }
    return style()->sizeFromContents(QStyle::CT_MenuBarItem, &opcao, conteudo, this);
  }

 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::Shortcut) {
      barra_->abre(this, true);
      return true;
    }
    return QWidget::event(e);
  }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QStyleOptionMenuItem opcao;
    opcoes(&opcao);
    // Some styles draw the bar's bottom line under each item; on a bar of several rows that
    // would be broken lines between the rows, so the item's last pixel row is left to the bar.
    p.setClipRect(rect().adjusted(0, 0, 0, -1));
    style()->drawControl(QStyle::CE_MenuBarItem, &opcao, &p, this);
  }

  void enterEvent(QEnterEvent* e) override {
    sobre_ = true;
    update();
    QWidget::enterEvent(e);
  }
  void leaveEvent(QEvent* e) override {
    sobre_ = false;
    update();
    QWidget::leaveEvent(e);
  }

  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    // A menu opens at the press; an entry without one acts at the release, as a button.
    if (acao_->menu())
      barra_->abre(this, false);
    else
      pressionado_ = true;
    update();
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    const bool aciona = pressionado_ && rect().contains(e->position().toPoint());
    pressionado_ = false;
    update();
    if (aciona) barra_->abre(this, false);
  }

 private:
  void opcoes(QStyleOptionMenuItem* o) const {
    o->initFrom(this);
    o->state = QStyle::State_None;
    if (isEnabled())
      o->state |= QStyle::State_Enabled;
    else
      o->palette.setCurrentColorGroup(QPalette::Disabled);
    o->fontMetrics = fontMetrics();
    const bool aberto = barra_->aberto_ == this;
    if (aberto || (isEnabled() && (sobre_ || pressionado_) && !barra_->aberto_))
      o->state |= QStyle::State_Selected;
    if (aberto || pressionado_) o->state |= QStyle::State_Sunken;
    if (aberto) o->state |= QStyle::State_HasFocus;
    o->rect = rect();
    o->menuRect = rect();
    o->menuItemType = QStyleOptionMenuItem::Normal;
    o->checkType = QStyleOptionMenuItem::NotCheckable;
    o->text = texto_;
    o->icon = acao_->icon();
  }

  QAction* acao_;
  BarraMenu* barra_;
  QString texto_;
  int atalho_ = 0;
  bool sobre_ = false;
  bool pressionado_ = false;
};

namespace {

// The letter a caption underlines by itself ("&Sair"), upper-cased; null when none.
QChar letraPropria(const QString& texto) {
  const QKeySequence m = QKeySequence::mnemonic(texto);
  if (m.isEmpty()) return {};
  return QChar(char16_t(m[0].key())).toUpper();
}

bool letraDeAtalho(QChar c) {
  return c.unicode() < 128 && c.isLetterOrNumber();
}

// Where to put the "&" of a caption without one: the first letter, else the first letter of
// a word, else any letter, that is not taken; -1 when every one is.
qsizetype posicaoDaLetra(const QString& texto, const QSet<QChar>& tomadas) {
  auto livre = [&](qsizetype i) {
    const QChar c = texto[i];
    return letraDeAtalho(c) && !tomadas.contains(c.toUpper());
  };
  if (!texto.isEmpty() && livre(0)) return 0;
  for (qsizetype i = 1; i < texto.size(); ++i) {
    const QChar antes = texto[i - 1];
    if ((antes == u' ' || antes == u'/' || antes == u'-') && livre(i)) return i;
  }
  for (qsizetype i = 0; i < texto.size(); ++i)
    if (texto[i] != u'&' && livre(i)) return i;
  return -1;
}

}  // namespace

BarraMenu::BarraMenu(QWidget* pai) : QWidget(pai) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

BarraMenu::~BarraMenu() {
  if (filtrando_) qApp->removeEventFilter(this);
}

QMenu* BarraMenu::addMenu(const QString& titulo) {
  auto* menu = new QMenu(titulo, this);
  addAction(menu->menuAction());
  return menu;
}

BotaoBarraMenu* BarraMenu::botaoDe(const QAction* acao) const {
  for (BotaoBarraMenu* b : botoes_)
    if (b->acao() == acao) return b;
  return nullptr;
}

QWidget* BarraMenu::botao(const QAction* acao) const {
  return botaoDe(acao);
}

QKeySequence BarraMenu::tecla(const QAction* acao) const {
  const BotaoBarraMenu* b = botaoDe(acao);
  return b ? b->tecla() : QKeySequence();
}

QMenu* BarraMenu::menuAberto() const {
  return aberto_ ? aberto_->acao()->menu() : nullptr;
}

void BarraMenu::actionEvent(QActionEvent* e) {
  QAction* acao = e->action();
  switch (e->type()) {
    case QEvent::ActionAdded: {
      auto* b = new BotaoBarraMenu(acao, this);
      const qsizetype antes = e->before() ? botoes_.indexOf(botaoDe(e->before())) : -1;
      botoes_.insert(antes < 0 ? botoes_.size() : antes, b);
      if (QMenu* menu = acao->menu())
        connect(menu, &QMenu::aboutToHide, this, [this, menu] { menuFechou(menu); });
      break;
    }
    case QEvent::ActionRemoved:
      if (BotaoBarraMenu* b = botaoDe(acao)) {
        if (aberto_ == b && acao->menu()) acao->menu()->hide();
        botoes_.removeOne(b);
        delete b;
      }
      break;
    case QEvent::ActionChanged:
      if (BotaoBarraMenu* b = botaoDe(acao)) b->atualiza();
      break;
    default:
      break;
  }
  reorganiza();
}

void BarraMenu::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  switch (e->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
      for (BotaoBarraMenu* b : botoes_)
        b->updateGeometry();
      reorganiza();
      break;
    default:
      break;
  }
}

void BarraMenu::reorganiza() {
  atualizaLetras();
  updateGeometry();
  dispoe();
  update();
}

void BarraMenu::atualizaLetras() {
  // Letters the captions underline themselves come first; the others take what is left, in
  // menu order. Hidden entries take none.
  QSet<QChar> tomadas;
  for (const BotaoBarraMenu* b : botoes_)
    if (b->acao()->isVisible())
      if (const QChar c = letraPropria(b->acao()->text()); !c.isNull()) tomadas.insert(c);
  for (BotaoBarraMenu* b : botoes_) {
    const QString texto = b->acao()->text();
    if (!b->acao()->isVisible() || !letraPropria(texto).isNull()) {
      b->defineTexto(texto);
      continue;
    }
    const qsizetype i = posicaoDaLetra(texto, tomadas);
    if (i < 0) {
      b->defineTexto(texto);
      continue;
    }
    tomadas.insert(texto[i].toUpper());
    b->defineTexto(texto.left(i) + u'&' + texto.mid(i));
  }
}

QList<QRect> BarraMenu::disposicao(int largura, int* altura) const {
  const QStyle* s = style();
  const int moldura = s->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, this);
  const int margemH = s->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, this);
  const int margemV = s->pixelMetric(QStyle::PM_MenuBarVMargin, nullptr, this);
  const int espaco = s->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, this);

  QList<QSize> tamanhos;
  int alturaLinha = 0;
  for (const BotaoBarraMenu* b : botoes_) {
    if (!b->acao()->isVisible()) continue;
    tamanhos.append(b->sizeHint());
    alturaLinha = qMax(alturaLinha, tamanhos.last().height());
  }
  if (alturaLinha == 0) alturaLinha = fontMetrics().height();

  const int esquerda = moldura + margemH + espaco;
  const int direita = qMax(esquerda + 1, largura - moldura - margemH);
  int x = esquerda;
  int y = moldura + margemV;
  QList<QRect> r;
  for (const QSize& t : tamanhos) {
    const int w = qMin(t.width(), direita - esquerda);
    if (x > esquerda && x + w > direita) {
      x = esquerda;
      y += alturaLinha;
    }
    r.append(QRect(x, y, w, alturaLinha));
    x += w + espaco;
  }
  if (altura) *altura = y + alturaLinha + margemV + moldura;
  return r;
}

int BarraMenu::heightForWidth(int largura) const {
  int altura = 0;
  disposicao(largura, &altura);
  return altura;
}

QSize BarraMenu::sizeHint() const {
  // All in one row; the window gives the bar its width and takes the height for it.
  int altura = 0;
  const QList<QRect> r = disposicao(QWIDGETSIZE_MAX / 2, &altura);
  const int largura = r.isEmpty() ? 0 : r.last().right() + 1;
  return QSize(largura, altura);
}

QSize BarraMenu::minimumSizeHint() const {
  int largura = 0;
  for (const BotaoBarraMenu* b : botoes_)
    if (b->acao()->isVisible()) largura = qMax(largura, b->sizeHint().width());
  // The height of one row: the window asks heightForWidth() for the height at its width.
  return QSize(largura, sizeHint().height());
}

void BarraMenu::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  dispoe();
}

void BarraMenu::dispoe() {
  const QList<QRect> r = disposicao(width(), nullptr);
  qsizetype i = 0;
  for (BotaoBarraMenu* b : botoes_) {
    if (!b->acao()->isVisible()) {
      b->hide();
      continue;
    }
    b->setGeometry(QStyle::visualRect(layoutDirection(), rect(), r[i++]));
    b->show();
  }
}

void BarraMenu::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (const int moldura = style()->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, this)) {
    QStyleOptionFrame quadro;
    quadro.rect = rect();
    quadro.palette = palette();
    quadro.state = QStyle::State_None;
    quadro.lineWidth = moldura;
    quadro.midLineWidth = 0;
    style()->drawPrimitive(QStyle::PE_PanelMenuBar, &quadro, &p, this);
  }
  QStyleOptionMenuItem vazio;
  vazio.palette = palette();
  vazio.state = QStyle::State_None;
  vazio.menuItemType = QStyleOptionMenuItem::EmptyArea;
  vazio.checkType = QStyleOptionMenuItem::NotCheckable;
  vazio.rect = rect();
  vazio.menuRect = rect();
  style()->drawControl(QStyle::CE_MenuBarEmptyArea, &vazio, &p, this);
}

void BarraMenu::abre(BotaoBarraMenu* b, bool peloTeclado) {
  if (!b || !b->isVisible() || !b->isEnabled()) return;
  QMenu* menu = b->acao()->menu();
  if (aberto_ == b && menu && menu->isVisible()) return;
  // Whatever is open closes first: the open menu and its sub-menus.
  for (int i = 0; i < 8 && aberto_; ++i) {
    auto* aberto = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!aberto) break;
    aberto->close();
  }
  if (!menu) {
    b->acao()->activate(QAction::Trigger);
    return;
  }
  aberto_ = b;
  b->update();
  if (!filtrando_) {
    // While a menu is open the bar sees the menus' mouse moves and arrow keys.
    qApp->installEventFilter(this);
    filtrando_ = true;
  }
  menu->setAttribute(Qt::WA_NoMouseReplay, false);
  const QPoint topo = b->mapToGlobal(QPoint(0, 0));
  const QSize tamanho = menu->sizeHint();
  QPoint posicao(isRightToLeft() ? topo.x() + b->width() - tamanho.width() : topo.x(),
                 topo.y() + b->height());
  // Above the button where the screen has no room below it.
  if (const QScreen* tela = b->screen()) {
    const QRect area = tela->availableGeometry();
    if (posicao.y() + tamanho.height() > area.bottom() + 1 &&
        topo.y() - tamanho.height() >= area.top())
      posicao.setY(topo.y() - tamanho.height());
  }
  menu->popup(posicao);
  if (peloTeclado) {
    // The first item selected, as a menu opened by its letter shows it.
    QKeyEvent baixo(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(menu, &baixo);
  }
}

void BarraMenu::menuFechou(QMenu* menu) {
  if (aberto_ && aberto_->acao()->menu() == menu) {
    BotaoBarraMenu* b = aberto_;
    aberto_ = nullptr;
    b->update();
  }
  if (!aberto_ && filtrando_) {
    qApp->removeEventFilter(this);
    filtrando_ = false;
  }
}

BotaoBarraMenu* BarraMenu::vizinho(int passo) const {
  // Entries without a menu ("&Sair") are passed by: moving over one must not run it.
  QList<BotaoBarraMenu*> ativos;
  for (BotaoBarraMenu* b : botoes_)
    if (b->isVisible() && b->isEnabled() && b->acao()->menu()) ativos.append(b);
  const qsizetype i = ativos.indexOf(aberto_.data());
  if (i < 0 || ativos.size() < 2) return nullptr;
  return ativos[(i + passo + ativos.size()) % ativos.size()];
}

BotaoBarraMenu* BarraMenu::botaoEm(const QPoint& global) const {
  // An open menu lies in front of the bar: where it covers a button (a menu of the first
  // row drops over the second, a tall menu is pushed up over the bar), the mouse is on the
  // menu's items, not on that button.
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<const QMenu*>(w) && w->isVisible() && w->geometry().contains(global))
      return nullptr;
  const QPoint local = mapFromGlobal(global);
  if (!rect().contains(local)) return nullptr;
  const QWidget* w = childAt(local);
  for (BotaoBarraMenu* b : botoes_)
    if (b == w) return b;
  return nullptr;
}

bool BarraMenu::eventFilter(QObject* objeto, QEvent* e) {
  auto* menu = qobject_cast<QMenu*>(objeto);
  if (!aberto_ || !menu) return QWidget::eventFilter(objeto, e);
  switch (e->type()) {
    case QEvent::MouseMove: {
      // The mouse over another menu opens that one.
      BotaoBarraMenu* b = botaoEm(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
      if (b && b != aberto_ && b->isEnabled() && b->acao()->menu()) {
        abre(b, false);
        return true;
      }
      break;
    }
    case QEvent::MouseButtonPress: {
      BotaoBarraMenu* b = botaoEm(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
      if (b == aberto_) {
        // The menu closes; where the platform hands the click on to the window under it,
        // the entry must not open again.
        menu->setAttribute(Qt::WA_NoMouseReplay);
        break;
      }
      // A click on another menu opens it at once.
      if (b && b->isEnabled() && b->acao()->menu()) {
        abre(b, false);
        return true;
      }
      break;
    }
    case QEvent::KeyPress: {
      const int tecla = static_cast<QKeyEvent*>(e)->key();
      if (tecla != Qt::Key_Left && tecla != Qt::Key_Right) break;
      const bool adiante = (tecla == Qt::Key_Right) != isRightToLeft();
      if (adiante) {
        // On an item with a sub-menu the key opens the sub-menu.
        const QAction* ativa = menu->activeAction();
        if (ativa && ativa->menu() && ativa->isEnabled()) break;
      } else if (menu != aberto_->acao()->menu()) {
        break;  // in a sub-menu the key closes it
      }
      if (BotaoBarraMenu* b = vizinho(adiante ? 1 : -1)) abre(b, true);
      return true;
    }
    default:
      break;
  }
  return QWidget::eventFilter(objeto, e);
}

#include "app/janelas/uCabeNaTela.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace {

// The room a window has on its screen: below the main window's menu bar, when that is on the
// screen, so that no window hides the menu and takes the clicks meant for it.
QRect areaDaTela(const QWidget* janela) {
  const QScreen* tela = janela->screen();
  if (!tela) tela = QGuiApplication::primaryScreen();
  QRect area = tela ? tela->availableGeometry() : QRect();
  if (area.isEmpty()) return area;
  for (const QWidget* w : QApplication::topLevelWidgets()) {
    const auto* principal = qobject_cast<const QMainWindow*>(w);
    if (!principal || principal == janela || !principal->isVisible()) continue;
    const QWidget* menu = principal->menuWidget();
    if (!menu || !menu->isVisible()) continue;
    const QRect barra(menu->mapToGlobal(QPoint(0, 0)), menu->size());
    if (area.intersects(barra)) area.setTop(std::max(area.top(), barra.bottom() + 1));
  }
  return area;
}

// What the window system adds around the window (title bar, borders); before the window
// first shows it may not be known yet, and a title bar is allowed for.
QSize moldura(const QWidget* janela) {
  const QSize m = (janela->frameGeometry().size() - janela->size()).expandedTo(QSize(0, 0));
  if (!m.isNull()) return m;
  return QSize(0, janela->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, janela));
}

void estreitaListas(QDialog* janela, int larguraMaxima) {
  for (QComboBox* lista : janela->findChildren<QComboBox*>()) {
    const int largura = lista->sizeHint().width();
    if (largura <= larguraMaxima) continue;
    const int caractere = qMax(1, lista->fontMetrics().averageCharWidth());
    lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lista->setMinimumContentsLength(qMax(10, larguraMaxima / 2 / caractere));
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

void poeEmRolagem(QDialog* janela, QSize limite) {
  QLayout* antigo = janela->layout();
  if (!antigo) return;
  // The closing buttons stay in sight below the scrolling content.
  QLayoutItem* botoes = nullptr;
  if (auto* caixa = qobject_cast<QBoxLayout*>(antigo);
      caixa && caixa->direction() == QBoxLayout::TopToBottom && caixa->count() > 1 &&
      soBotoes(caixa->itemAt(caixa->count() - 1)))
    botoes = caixa->takeAt(caixa->count() - 1);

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

void mantemNaArea(QWidget* janela) {
  const QRect area = areaDaTela(janela);
  if (area.isEmpty()) return;
  const QSize borda = moldura(janela);
  const QSize tamanho = janela->size().boundedTo(area.size() - borda);
  if (tamanho != janela->size()) janela->resize(tamanho);
  const QSize quadro = tamanho + borda;
  const QPoint p = janela->pos();
  const int x = qBound(area.left(), p.x(), area.right() + 1 - quadro.width());
  const int y = qBound(area.top(), p.y(), area.bottom() + 1 - quadro.height());
  if (QPoint(x, y) != p) janela->move(x, y);
}

class AjusteATela : public QObject {
 public:
  explicit AjusteATela(QDialog* janela) : QObject(janela), janela_(janela) {
    janela->installEventFilter(this);
    // A form that sized itself while it was built has been polished already.
    if (janela->testAttribute(Qt::WA_WState_Polished)) {
      ajustada_ = true;
      ajusta();
    }
  }

 protected:
  bool eventFilter(QObject* objeto, QEvent* e) override {
    if (objeto != janela_) return false;
    if (e->type() == QEvent::Polish && !ajustada_) {
      // Before its layout is first activated and the window sized.
      ajustada_ = true;
      ajusta();
    } else if (e->type() == QEvent::Show) {
      mantemNaArea(janela_);
    } else if (e->type() == QEvent::Move && janela_->isVisible() && !movendo_) {
      // The window system has put the frame where it decided (a title bar above the place
      // asked for), or the clerk dragged it: it stays in the room all the same.
      movendo_ = true;
      mantemNaArea(janela_);
      movendo_ = false;
    }
    return false;
  }

 private:
  void ajusta() {
    const QRect area = areaDaTela(janela_);
    if (area.isEmpty()) return;
    estreitaListas(janela_, area.width() / 2);
    const QSize limite = area.size() - moldura(janela_);
    QSize minimo = janela_->minimumSizeHint().expandedTo(janela_->minimumSize());
    if (QLayout* l = janela_->layout()) minimo = minimo.expandedTo(l->totalMinimumSize());
    if (minimo.width() <= limite.width() && minimo.height() <= limite.height()) return;
    poeEmRolagem(janela_, limite);
  }

  QPointer<QDialog> janela_;
  bool ajustada_ = false;
  bool movendo_ = false;
};

}  // namespace

void CabeNaTela(QDialog* janela) {
  if (janela) new AjusteATela(janela);
}

void LarguraParaCaracteres(QWidget* controle, int caracteres) {
  // The frame and the text margins of a line edit.
  constexpr int kMargens = 12;
  controle->setMinimumWidth(
      controle->fontMetrics().horizontalAdvance(QString(caracteres, QLatin1Char('N'))) + kMargens);
}

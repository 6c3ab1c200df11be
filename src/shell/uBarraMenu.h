#pragma once

#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QWidget>

class QMenu;
class BotaoBarraMenu;

// The main window's menu bar. Its top-level menus sit in rows that wrap at the window's
// width, as a Windows menu bar wraps, so that every menu is in sight at once on any screen:
// a single-row bar would hide the last ones behind an overflow arrow.
//
// It is used as a menu bar is: addMenu() and addAction() add top-level entries (their
// actions are the bar's actions()), and the items of each menu keep their shortcuts while
// the window is active. A click opens a menu under its button and moving the mouse to
// another button while a menu is open opens that one; Alt and the underlined letter opens a
// menu with its first item selected, and Left and Right move to the neighbouring menus.
// Menus whose caption underlines no letter get one, as Windows gives them: the first letter
// of the caption, else of one of its words, else any letter that no other menu has taken.
class BarraMenu : public QWidget {
  Q_OBJECT
 public:
  explicit BarraMenu(QWidget* pai = nullptr);
  ~BarraMenu() override;

  // A top-level menu with that caption.
  QMenu* addMenu(const QString& titulo);
  using QWidget::addAction;

  // The button of a top-level entry (null for an action not on the bar).
  QWidget* botao(const QAction* acao) const;
  // The key that opens the entry (Alt and its underlined letter); empty when none.
  QKeySequence tecla(const QAction* acao) const;
  // The top-level menu that is open, or null.
  QMenu* menuAberto() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int largura) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void actionEvent(QActionEvent* e) override;
  void changeEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* e) override;

 private:
  friend class BotaoBarraMenu;

  // Opens the entry of `b`: its menu under it, or, for an entry without a menu, its action.
  void abre(BotaoBarraMenu* b, bool peloTeclado);
  void menuFechou(QMenu* menu);
  // The visible, enabled menu `passo` places away from the open one, going round.
  BotaoBarraMenu* vizinho(int passo) const;
  BotaoBarraMenu* botaoEm(const QPoint& global) const;
  BotaoBarraMenu* botaoDe(const QAction* acao) const;
  // Where each visible button goes at that width, in the order of the buttons; the height
  // the rows take in `altura`.
  QList<QRect> disposicao(int largura, int* altura) const;
  void dispoe();
  void atualizaLetras();
  void reorganiza();

  QList<BotaoBarraMenu*> botoes_;
  QPointer<BotaoBarraMenu> aberto_;
  bool filtrando_ = false;
};

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/uGlobal.h"
#include "shell/uBarraMenu.h"
#include "shell/uFrm_Principal.h"
#include "shell/uRegistraJanelas.h"
#include "support/SessaoTeste.h"

namespace {

// The window that holds `w` and the point `pos` of `w` in that window's coordinates: the
// mouse is sent to the window as the window system sends it, so the open menu's grab and
// the application's event filters see it as a clerk's mouse.
QWindow* janelaDe(QWidget* w, QPoint* pos) {
  QWidget* topo = w->window();
  *pos = topo->mapFromGlobal(w->mapToGlobal(*pos));
  return topo->windowHandle();
}

void clica(QWidget* w, QPoint pos) {
  QWindow* janela = janelaDe(w, &pos);
  QTest::mouseMove(janela, pos);
  QTest::mouseClick(janela, Qt::LeftButton, {}, pos);
}

void passa(QWidget* w, QPoint pos) {
  QWindow* janela = janelaDe(w, &pos);
  QTest::mouseMove(janela, pos);
}

// The path of menus from the bar to an item: the top-level menu first.
struct Caminho {
  QAction* topo = nullptr;     // the bar's entry
  QList<QAction*> cabecalhos;  // sub-menu headers on the way
  QAction* item = nullptr;     // the item clicked
};

void coleta(QAction* topo, QMenu* menu, QList<QAction*> cabecalhos, QList<Caminho>* r) {
  for (QAction* a : menu->actions()) {
    if (a->isSeparator() || !a->isVisible() || !a->isEnabled()) continue;
    if (QMenu* sub = a->menu()) {
      QList<QAction*> mais = cabecalhos;
      mais << a;
      coleta(topo, sub, mais, r);
    } else {
      r->append({topo, cabecalhos, a});
    }
  }
}

}  // namespace

// The main window maximised on the screen the test runs on (registered at 1366 x 768 and at
// 1600 x 900, where the menu bar takes two rows): every enabled item of every menu runs when
// the clerk clicks its menu on the bar and then the item with the mouse, sub-menus opened by
// the mouse on the way.
class TstMenuComMouse : public QObject {
  Q_OBJECT

  QTemporaryDir pasta;
  std::unique_ptr<TFrm_Principal> janela;
  BarraMenu* barra = nullptr;

 private slots:
  void initTestCase() {
    IniciaGlobaisEm(pasta.path());
    RegistroDeJanelas::esquecerTudo();
    RegistraJanelas();
    // No login and no rights: every item whose window is there is enabled, and its click is
    // refused quietly by the grant check, after the item has triggered.
    Global.LoginEfetuado = true;
    Global.MenuLiberado = true;
    janela = std::make_unique<TFrm_Principal>();
    janela->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
    barra = qobject_cast<BarraMenu*>(janela->menuWidget());
    QVERIFY(barra);
    QTRY_COMPARE(janela->frameGeometry().width(), janela->screen()->availableGeometry().width());
  }

  void cleanupTestCase() { janela.reset(); }

  // Each case starts with no menu open, whatever the one before left.
  void init() {
    while (QWidget* aberto = QApplication::activePopupWidget())
      aberto->close();
  }

  void cadaItemAbreComOMouse_data() {
    QTest::addColumn<int>("indiceTopo");
    QTest::addColumn<int>("indiceItem");
    const QList<QAction*> topos = barra->actions();
    int n = 0;
    for (qsizetype t = 0; t < topos.size(); ++t) {
      QAction* topo = topos[t];
      if (!topo->menu() || !topo->isVisible()) continue;
      QList<Caminho> caminhos;
      coleta(topo, topo->menu(), {}, &caminhos);
      for (qsizetype i = 0; i < caminhos.size(); ++i) {
        QTest::newRow(
            qPrintable(QStringLiteral("%1 > %2").arg(topo->text(), caminhos[i].item->text())))
            << int(t) << int(i);
        ++n;
      }
    }
    // The registers, the payroll windows and the listings built so far.
    QVERIFY(n >= 50);
  }
  void cadaItemAbreComOMouse() {
    QFETCH(int, indiceTopo);
    QFETCH(int, indiceItem);
    QAction* topo = barra->actions()[indiceTopo];
    QList<Caminho> caminhos;
    coleta(topo, topo->menu(), {}, &caminhos);
    const Caminho c = caminhos[indiceItem];
    QSignalSpy disparos(c.item, &QAction::triggered);

    QWidget* botao = barra->botao(topo);
    clica(botao, botao->rect().center());
    QMenu* menu = topo->menu();
    QTRY_VERIFY(menu->isVisible());
    for (QAction* cabecalho : c.cabecalhos) {
      passa(menu, menu->actionGeometry(cabecalho).center());
      clica(menu, menu->actionGeometry(cabecalho).center());
      QTRY_VERIFY(cabecalho->menu()->isVisible());
      menu = cabecalho->menu();
    }
    // The mouse crosses the item on its way, then clicks it.
    const QRect item = menu->actionGeometry(c.item);
    passa(menu, item.topLeft() + QPoint(2, 2));
    QVERIFY2(menu->isVisible(), "the menu closed under the mouse");
    clica(menu, item.center());
    QCOMPARE(disparos.count(), 1);
    QTRY_VERIFY(!QApplication::activePopupWidget());
  }
};

QTEST_MAIN(TstMenuComMouse)
#include "tst_menu_com_mouse.moc"

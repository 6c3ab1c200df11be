#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/janelas/CaixasMensagem.h"
#include "app/nucleo/Mensagens.h"

// The message boxes the clerk sees, on the offscreen screen (800 x 600).
class TstCaixasMensagem : public QObject {
  Q_OBJECT

  // Runs `olha` on the box once it is shown, then presses its button named `botao`.
  static void aoAbrir(const std::function<void(QWidget*)>& olha, const QString& botao) {
    QTimer::singleShot(0, [olha, botao] {
      QWidget* caixa = QApplication::activeModalWidget();
      QVERIFY(caixa);
      olha(caixa);
      for (QPushButton* b : caixa->findChildren<QPushButton*>())
        if (b->text().remove(u'&') == botao) return b->click();
      QFAIL(qPrintable(QStringLiteral("sem o botão ") + botao));
    });
  }

  static QString lista(int linhas) {
    QStringList l{QStringLiteral("Atenção, estes servidores:")};
    for (int i = 1; i <= linhas; ++i)
      l << QStringLiteral("%1 - SERVIDOR COM NOME LONGO DE ACENTUAÇÃO: CPF inválido")
               .arg(i, 8, 10, QLatin1Char('0'));
    return l.join(u'\n');
  }

 private slots:
  void initTestCase() { InstalaCaixasDeMensagem(); }

  // A list of 300 employees fits the screen, whole, its last line there to scroll to.
  void listaLongaCabeNaTela_data() {
    QTest::addColumn<bool>("confirmacao");
    QTest::newRow("atenção") << false;
    QTest::newRow("confirmação") << true;
  }
  void listaLongaCabeNaTela() {
    QFETCH(bool, confirmacao);
    const QString texto = lista(300);
    aoAbrir(
        [&](QWidget* caixa) {
          QCOMPARE(caixa->objectName(), QStringLiteral("CaixaMensagemLonga"));
          const QRect tela = caixa->screen()->availableGeometry();
          QVERIFY2(caixa->frameGeometry().height() <= tela.height(),
                   qPrintable(QString::number(caixa->frameGeometry().height())));
          QVERIFY(caixa->frameGeometry().width() <= tela.width());
          auto* t = caixa->findChild<QPlainTextEdit*>(QStringLiteral("TextoMensagem"));
          QVERIFY(t);
          QCOMPARE(t->toPlainText(), texto);
          QVERIFY(t->isReadOnly());
        },
        confirmacao ? QStringLiteral("Sim") : QStringLiteral("OK"));
    if (confirmacao)
      QVERIFY(Confirma(texto));
    else
      Atencao(texto);
  }

  // A long confirmation answered No is No.
  void confirmacaoLongaNao() {
    aoAbrir([](QWidget*) {}, QStringLiteral("Não"));
    QVERIFY(!Confirma(lista(50), true));
  }

  // Where a box should stand: centred on the inside of `dono` (on the screen without one), as
  // far as the screen allows.
  static QRect lugarEsperado(const QWidget* caixa, const QWidget* dono) {
    const QRect tela = caixa->screen()->availableGeometry();
    QRect r = caixa->frameGeometry();
    r.moveCenter(dono ? dono->geometry().center() : tela.center());
    r.moveLeft(qBound(tela.left(), r.left(), tela.right() + 1 - r.width()));
    r.moveTop(qBound(tela.top(), r.top(), tela.bottom() + 1 - r.height()));
    return r;
  }
  static QString foraDoLugar(const QWidget* caixa, const QWidget* dono) {
    const QRect alvo = lugarEsperado(caixa, dono);
    if ((caixa->frameGeometry().topLeft() - alvo.topLeft()).manhattanLength() <= 4) return {};
    return QStringLiteral("%1 em %2,%3 (%4x%5), não em %6,%7")
        .arg(caixa->metaObject()->className())
        .arg(caixa->frameGeometry().x())
        .arg(caixa->frameGeometry().y())
        .arg(caixa->frameGeometry().width())
        .arg(caixa->frameGeometry().height())
        .arg(alvo.x())
        .arg(alvo.y());
  }

  // Every box opens centred: on the window the clerk works in (a dialog open over the main
  // window, or the main window), also when no window of the program has the focus at that
  // moment (the window system activates windows after they show, or another program has the
  // focus); on the screen when the program shows none. Short, long (scrolling) and
  // confirmation boxes alike; a box larger than room around its window stays on the screen.
  void abreCentrada_data() {
    QTest::addColumn<QString>("dono");  // "nenhum", "principal", "principal sem foco", "dialogo"
    QTest::addColumn<int>("linhas");
    QTest::addColumn<bool>("confirmacao");
    for (const char* dono : {"nenhum", "principal", "principal sem foco", "dialogo"})
      for (const auto& [linhas, confirmacao] :
           {std::pair{2, false}, std::pair{2, true}, std::pair{60, false}})
        QTest::addRow("%s, %d linhas%s", dono, linhas, confirmacao ? ", confirmação" : "")
            << QString::fromLatin1(dono) << linhas << confirmacao;
  }
  void abreCentrada() {
    QFETCH(QString, dono);
    QFETCH(int, linhas);
    QFETCH(bool, confirmacao);
    QMainWindow principal;
    QDialog dialogo(&principal);
    if (dono != u"nenhum") {
      principal.setGeometry(30, 20, 740, 700);
      principal.show();
      QVERIFY(QTest::qWaitForWindowExposed(&principal));
      principal.activateWindow();
      if (dono == u"dialogo") {
        dialogo.setGeometry(60, 40, 300, 200);
        dialogo.setWindowModality(Qt::ApplicationModal);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        dialogo.activateWindow();
      }
      if (dono == u"principal sem foco") QApplication::setActiveWindow(nullptr);
    }
    const QWidget* esperado = dono == u"dialogo"  ? static_cast<QWidget*>(&dialogo)
                              : dono == u"nenhum" ? nullptr
                                                  : &principal;
    QString erro;
    aoAbrir(
        [&](QWidget* caixa) {
          // Once the showing is over, as the clerk sees it.
          QTest::qWait(30);
          erro = foraDoLugar(caixa, esperado);
        },
        confirmacao ? QStringLiteral("Sim") : QStringLiteral("OK"));
    const QString texto = lista(linhas);
    if (confirmacao)
      Confirma(texto);
    else
      Atencao(texto);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
  }

  // A box stays centred on its window when the window system places or sizes that window only
  // after the box opened (a main window maximized late): it does not stay where the window
  // stood before, towards the top-left corner.
  void segueAJanelaQueMuda_data() {
    QTest::addColumn<int>("linhas");
    QTest::newRow("curta") << 2;
    QTest::newRow("longa") << 60;
  }
  void segueAJanelaQueMuda() {
    QFETCH(int, linhas);
    QMainWindow principal;
    principal.setGeometry(0, 0, 500, 400);
    principal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&principal));
    principal.activateWindow();
    QString erro;
    aoAbrir(
        [&](QWidget* caixa) {
          QTest::qWait(20);
          principal.setGeometry(20, 30, 760, 740);
          QTest::qWait(30);
          erro = foraDoLugar(caixa, &principal);
        },
        QStringLiteral("OK"));
    Atencao(lista(linhas));
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
  }

  // A short message stays the usual box.
  void mensagemCurtaNaCaixaDeSempre() {
    aoAbrir([](QWidget* caixa) { QVERIFY(qobject_cast<QMessageBox*>(caixa)); },
            QStringLiteral("OK"));
    Atencao(lista(3));
  }
};

QTEST_MAIN(TstCaixasMensagem)
#include "tst_caixas_mensagem.moc"

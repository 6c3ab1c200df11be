#include <QApplication>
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

  // A short message stays the usual box.
  void mensagemCurtaNaCaixaDeSempre() {
    aoAbrir([](QWidget* caixa) { QVERIFY(qobject_cast<QMessageBox*>(caixa)); },
            QStringLiteral("OK"));
    Atencao(lista(3));
  }
};

QTEST_MAIN(TstCaixasMensagem)
#include "tst_caixas_mensagem.moc"

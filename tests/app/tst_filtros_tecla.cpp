#include <QLineEdit>
#include <QTest>

#include "app/janelas/uCampoSomenteLeitura.h"
#include "app/janelas/uFiltrosTecla.h"
#include "app/nucleo/uGlobalRotinas.h"

// Typing into real edits that carry the key filters.
class TstFiltrosTecla : public QObject {
  Q_OBJECT

  // Types each character as a key press carrying it (accented letters included, which
  // QTest::keyClicks does not type).
  static void digita(QWidget* campo, const QString& texto) {
    for (QChar c : texto)
      QTest::sendKeyEvent(QTest::Click, campo, Qt::Key(c.toUpper().unicode()), QString(c),
                          Qt::NoModifier);
  }

 private slots:
  void digitacao_data() {
    QTest::addColumn<bool>("valor");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("numérica") << false << "12a,3.4 -5"
                              << "12345";
    QTest::newRow("valor") << true << "12a,3.4 -5"
                           << "12,345";
    QTest::newRow("valor acentos") << true << QStringLiteral("ç1é,0") << "1,0";
  }
  void digitacao() {
    QFETCH(bool, valor);
    QFETCH(QString, digitado);
    QFETCH(QString, esperado);
    QLineEdit campo;
    valor ? InstalaTeclaValor(&campo) : InstalaTeclaNumerica(&campo);
    campo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&campo));
    digita(&campo, digitado);
    QCOMPARE(campo.text(), esperado);
  }

  void editarContinuaPossivel() {
    QLineEdit campo;
    InstalaTeclaValor(&campo);
    campo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&campo));
    QTest::keyClicks(&campo, "123");
    QTest::keyClick(&campo, Qt::Key_Backspace);
    QCOMPARE(campo.text(), "12");
    QTest::keyClick(&campo, Qt::Key_Home);
    QTest::keyClick(&campo, Qt::Key_Delete);
    QCOMPARE(campo.text(), "2");
    QTest::keyClick(&campo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&campo, "9");
    QCOMPARE(campo.text(), "9");
  }

  void enterChegaAoCampo() {
    QLineEdit campo;
    InstalaTeclaNumerica(&campo);
    campo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&campo));
    int enters = 0;
    connect(&campo, &QLineEdit::returnPressed, this, [&] { ++enters; });
    QTest::keyClick(&campo, Qt::Key_Return);
    QCOMPARE(enters, 1);
  }

  void colarETextoDoProgramaNaoSaoFiltrados() {
    // The filter is about keys; a text the program puts in stays as it is.
    QLineEdit campo;
    InstalaTeclaValor(&campo);
    campo.setText("1.234,56");
    QCOMPARE(campo.text(), "1.234,56");
  }

  void aceita_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("numerica");
    QTest::addColumn<bool>("valor");
    QTest::newRow("dígito") << "7" << true << true;
    QTest::newRow("vírgula") << "," << false << true;
    QTest::newRow("letra") << "x" << false << false;
    QTest::newRow("nada") << "" << true << true;
    QTest::newRow("Tab") << "\t" << true << true;
    QTest::newRow("Esc") << "\x1b" << true << true;
  }
  void aceita() {
    QFETCH(QString, texto);
    QFETCH(bool, numerica);
    QFETCH(bool, valor);
    QCOMPARE(FiltroTecla::aceita(&TeclaNumerica, texto), numerica);
    QCOMPARE(FiltroTecla::aceita(&TeclaValor, texto), valor);
  }

  // A read-only field that shows a saved value shows its beginning whenever the program sets
  // it (the same text again included); the user who moves into it moves freely.
  void campoSomenteLeituraMostraOInicio() {
    QWidget janela;
    auto* campo = new QLineEdit(&janela);
    campo->setReadOnly(true);
    campo->setFixedWidth(80);
    MostraInicioDoTexto(campo);
    janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    const QString longo = QStringLiteral("CENTRO DE CUSTO DA SECRETARIA MUNICIPAL DE EDUCAÇÃO");
    campo->setText(longo);
    QCOMPARE(campo->cursorPosition(), 0);
    campo->setText(longo);
    QCOMPARE(campo->cursorPosition(), 0);
    campo->setText(QString());
    QCOMPARE(campo->cursorPosition(), 0);
    campo->setText(longo);
    QCOMPARE(campo->cursorPosition(), 0);
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_End);
    QCOMPARE(campo->cursorPosition(), longo.size());
  }
};

QTEST_MAIN(TstFiltrosTecla)
#include "tst_filtros_tecla.moc"

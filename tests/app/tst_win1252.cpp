#include <QTest>

#include "app/dados/uWin1252.h"

class TstWin1252 : public QObject {
  Q_OBJECT

 private slots:
  void todoByteVoltaIgual() {
    QByteArray todos;
    for (int b = 0; b < 256; ++b)
      todos.append(char(b));
    const QString texto = win1252::decodificar(todos);
    QCOMPARE(texto.size(), 256);
    QCOMPARE(win1252::codificarOuFalhar(texto), todos);
  }

  void caracteresDaFaixa80_data() {
    QTest::addColumn<QString>("caractere");
    QTest::addColumn<int>("byte");
    QTest::newRow("euro") << QStringLiteral("€") << 0x80;
    QTest::newRow("travessão curto") << QStringLiteral("–") << 0x96;
    QTest::newRow("aspas curvas") << QStringLiteral("“") << 0x93;
    QTest::newRow("oe") << QStringLiteral("œ") << 0x9C;
    QTest::newRow("Y trema") << QStringLiteral("Ÿ") << 0x9F;
    QTest::newRow("cedilha") << QStringLiteral("ç") << 0xE7;
    QTest::newRow("ordinal") << QStringLiteral("º") << 0xBA;
  }
  void caracteresDaFaixa80() {
    QFETCH(QString, caractere);
    QFETCH(int, byte);
    QCOMPARE(win1252::byteDe(caractere[0].unicode()), byte);
    QCOMPARE(win1252::decodificar(QByteArray(1, char(byte))), caractere);
  }

  void recusaOQueNaoExiste_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("posicao");
    QTest::newRow("ideograma") << QStringLiteral("Nome 日") << 5;
    QTest::newRow("emoji") << QStringLiteral("ok 😀") << 3;
    QTest::newRow("seta") << QStringLiteral("→") << 0;
    QTest::newRow("C1 definido") << QString(QChar(0x80)) << 0;
  }
  void recusaOQueNaoExiste() {
    QFETCH(QString, texto);
    QFETCH(int, posicao);
    QByteArray saida;
    QCOMPARE(win1252::codificar(texto, saida), qsizetype(posicao));
    QVERIFY(!win1252::representavel(texto));
    try {
      win1252::codificarOuFalhar(texto);
      QFAIL("should have refused");
    } catch (const win1252::ErroCodificacao& e) {
      QVERIFY(e.texto().contains(QStringLiteral("Windows-1252")));
      QVERIFY(e.texto().contains(QStringLiteral("posição %1").arg(posicao + 1)));
    }
  }

  void substituiQuandoPedido() {
    QCOMPARE(win1252::codificarSubstituindo(QStringLiteral("a😀b→c")), QByteArray("a?b?c"));
  }
};

QTEST_APPLESS_MAIN(TstWin1252)
#include "tst_win1252.moc"

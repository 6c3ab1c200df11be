#include <QTest>

#include "app/arquivos/TextoAscii.h"

// The characters the fixed-width layouts of printable ASCII take.
class TstTextoAscii : public QObject {
  Q_OBJECT

 private slots:
  // The files of printable ASCII: TiraAcentos, then Ñ/ñ, typographic quotes and dashes
  // as their plain forms, anything else outside printable ASCII as a blank; same length.
  void tiraAcentosAscii_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("nome") << QStringLiteral("NUÑEZ D’AVILA – FILHO")
                          << QStringLiteral("NUNEZ D'AVILA - FILHO");
    QTest::newRow("tabela") << QStringLiteral("Ação nº 1ª") << QStringLiteral("Acao no 1a");
    QTest::newRow("ñ") << QStringLiteral("Peña") << QStringLiteral("Pena");
    QTest::newRow("aspas") << QStringLiteral("‘a’ “b” „c‟") << QStringLiteral("'a' 'b' 'c'");
    QTest::newRow("traços") << QStringLiteral("a‐b‑c‒d–e—f―g−h")
                            << QStringLiteral("a-b-c-d-e-f-g-h");
    QTest::newRow("outros") << QStringLiteral("ÅØ\u00A0×\t«»€") << QStringLiteral("        ");
    QTest::newRow("ASCII fica") << QStringLiteral(" !~'`\"-") << QStringLiteral(" !~'`\"-");
    QTest::newRow("vazio") << QString() << QString();
  }
  void tiraAcentosAscii() {
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(TiraAcentosAscii(texto), esperado);
  }
};

QTEST_GUILESS_MAIN(TstTextoAscii)
#include "tst_texto_ascii.moc"

/*
 * Pins, word for word, the Portuguese text that three functions produce: ValorPorExtenso for
 * money, NumeroPorExtenso for plain numbers and CentenaPorExtenso for a group of three digits.
 * Each slot ending in _data fills a table, and Qt Test runs the slot of the same name once per
 * row, fetching the columns by name and type. Comparisons are exact, so capitals, commas, the
 * final full stop and the unaccented spelling are all part of what is checked.
 */
#include <QTest>

#include "app/nucleo/uExtenso.h"

// Amounts and counts in words, as payslips, receipts and the service-time certificate
// print them.
class TstExtenso : public QObject {
  Q_OBJECT

  static QString xis() { return QString::fromLatin1(kExtensoInvalido); }

 private slots:
  // Amounts as stored, in cents.
  void valor_data() {
    // The column type must be the one QFETCH asks for, and each streamed value must have it too,
    // hence the qint64 around every literal. Row names are in reais while the data is in cents:
    // "1,01" is 101.
    QTest::addColumn<qint64>("centavos");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("0,01") << qint64(1) << "Um Centavo.";
    QTest::newRow("0,50") << qint64(50) << "Cinquenta Centavos.";
    QTest::newRow("1") << qint64(100) << "Um Real.";
    QTest::newRow("1,01") << qint64(101) << "Um Real, e Um Centavo.";
    QTest::newRow("2") << qint64(200) << "Dois Reais.";
    QTest::newRow("21") << qint64(2100) << "Vinte e Um Reais.";
    QTest::newRow("100") << qint64(10000) << "Cem Reais.";
    QTest::newRow("101") << qint64(10100) << "Cento e Um Reais.";
    QTest::newRow("115") << qint64(11500) << "Cento e Quinze Reais.";
    QTest::newRow("1000") << qint64(100000) << "Um Mil Reais.";
    // The singular "Real" belongs to a whole part of exactly 1; here the last group is 1 but the
    // amount is 1001, so the plural stays.
    QTest::newRow("1001") << qint64(100100) << "Um Mil, Um Reais.";
    QTest::newRow("1500") << qint64(150000) << "Um Mil, Quinhentos Reais.";
    // With the units group empty, "Reais" follows "Mil" directly; five reais more, in the next
    // row, bring the comma back.
    QTest::newRow("2000,50") << qint64(200050) << "Dois Mil Reais, e Cinquenta Centavos.";
    QTest::newRow("2005,50") << qint64(200550) << "Dois Mil, Cinco Reais, e Cinquenta Centavos.";
    QTest::newRow("123.456,78") << qint64(12345678)
                                << "Cento e Vinte e Tres Mil, Quatrocentos e Cinquenta e Seis "
                                   "Reais, e Setenta e Oito Centavos.";
    // Exact millions end without "Reais"; the word returns once a lower group has a value, as in
    // 1.001.000.
    QTest::newRow("1.000.000") << qint64(100000000) << "Um Milhao.";
    QTest::newRow("2.000.000") << qint64(200000000) << "Dois Milhoes.";
    QTest::newRow("1.001.000") << qint64(100100000) << "Um Milhao, Um Mil Reais.";
    QTest::newRow("1.234.567,89") << qint64(123456789)
                                  << "Um Milhao, Duzentos e Trinta e Quatro Mil, Quinhentos e "
                                     "Sessenta e Sete Reais, e Oitenta e Nove Centavos.";
    // The largest amount still written out; one cent more gives the invalid text. In cents it
    // exceeds 32 bits.
    QTest::newRow("999.999.999,98")
        << qint64(99999999998)
        << "Novecentos e Noventa e Nove Milhoes, Novecentos e Noventa e Nove Mil, Novecentos e "
           "Noventa e Nove Reais, e Noventa e Oito Centavos.";
    // Payslips have always refused 999.999.999,99 itself.
    QTest::newRow("999.999.999,99") << qint64(99999999999) << xis();
    QTest::newRow("um bilhão") << qint64(100000000000) << xis();
    // Zero and negative amounts give the same invalid text as amounts that are too large.
    QTest::newRow("zero") << qint64(0) << xis();
    QTest::newRow("-0,01") << qint64(-1) << xis();
    QTest::newRow("-5") << qint64(-500) << xis();
    // A million followed by empty thousands: every group keeps its comma, none is lost.
    QTest::newRow("1.000.000,50") << qint64(100000050) << "Um Milhao, e Cinquenta Centavos.";
    QTest::newRow("1.000.500") << qint64(100050000) << "Um Milhao, Quinhentos Reais.";
    QTest::newRow("1.000.500,50") << qint64(100050050)
                                  << "Um Milhao, Quinhentos Reais, e Cinquenta Centavos.";
    QTest::newRow("2.000.000,01") << qint64(200000001) << "Dois Milhoes, e Um Centavo.";
    QTest::newRow("1.000.001") << qint64(100000100) << "Um Milhao, Um Reais.";
    QTest::newRow("3.000.115,10") << qint64(300011510)
                                  << "Tres Milhoes, Cento e Quinze Reais, e Dez Centavos.";
  }
  void valor() {
    QFETCH(qint64, centavos);
    QFETCH(QString, esperado);
    QCOMPARE(ValorPorExtenso(Dinheiro::deCentavos(centavos)), esperado);
  }

  // 20 X's in 39 characters leave 19 that are something else.
  void xisTemVinteLetras() {
    QCOMPARE(xis().size(), 39);
    QCOMPARE(xis().count(u'X'), 20);
  }

  void numero_data() {
    QTest::addColumn<double>("numero");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("1") << 1.0 << "Um";
    QTest::newRow("12") << 12.0 << "Doze";
    QTest::newRow("31") << 31.0 << "Trinta e Um";
    QTest::newRow("100") << 100.0 << "Cem";
    QTest::newRow("365") << 365.0 << "Trezentos e Sessenta e Cinco";
    QTest::newRow("1000") << 1000.0 << "Um Mil";
    QTest::newRow("2020") << 2020.0 << "Dois Mil, Vinte";
    QTest::newRow("1990") << 1990.0 << "Um Mil, Novecentos e Noventa";
    QTest::newRow("2.000.000") << 2000000.0 << "Dois Milhoes";
    QTest::newRow("1.000.500") << 1000500.0 << "Um Milhao, Quinhentos";
    // Unlike amounts, numbers out of range (zero, negative, a billion) give the word "zero", not
    // the row of X's.
    QTest::newRow("0") << 0.0 << "zero";
    QTest::newRow("negativo") << -1.0 << "zero";
    QTest::newRow("um bilhão") << 1e9 << "zero";
    // Above zero but less than one cent: the result is empty, not "zero".
    QTest::newRow("0,001") << 0.001 << "";
    // A fraction is worded as cents, with the space before the comma and the full stop that whole
    // numbers don't get.
    QTest::newRow("1,5") << 1.5 << "Um , e Cinquenta Centavos.";
  }
  void numero() {
    QFETCH(double, numero);
    QFETCH(QString, esperado);
    QCOMPARE(NumeroPorExtenso(numero), esperado);
  }

  void centena_data() {
    QTest::addColumn<QString>("digitos");
    QTest::addColumn<QString>("esperado");
    // The input is three digits padded with zeros, and an empty group gives empty text.
    QTest::newRow("000") << "000"
                         << "";
    // "Cem" is for exactly 100; any remainder turns it into "Cento e".
    QTest::newRow("100") << "100"
                         << "Cem";
    QTest::newRow("101") << "101"
                         << "Cento e Um";
    QTest::newRow("110") << "110"
                         << "Cento e Dez";
    QTest::newRow("115") << "115"
                         << "Cento e Quinze";
    QTest::newRow("120") << "120"
                         << "Cento e Vinte";
    QTest::newRow("999") << "999"
                         << "Novecentos e Noventa e Nove";
    QTest::newRow("010") << "010"
                         << "Dez";
    QTest::newRow("011") << "011"
                         << "Onze";
    QTest::newRow("019") << "019"
                         << "Dezenove";
    QTest::newRow("021") << "021"
                         << "Vinte e Um";
    QTest::newRow("200") << "200"
                         << "Duzentos";
    QTest::newRow("705") << "705"
                         << "Setecentos e Cinco";
  }
  void centena() {
    QFETCH(QString, digitos);
    QFETCH(QString, esperado);
    QCOMPARE(CentenaPorExtenso(digitos), esperado);
  }
};

// No application object is created, as these conversions are tested without widgets or an event
// loop.
QTEST_APPLESS_MAIN(TstExtenso)
#include "tst_extenso.moc"

/*
 * Checks the texts FormataNumero builds from a mask and a number. Masks use a comma for grouping
 * and a point for decimals, while the result has them the other way round. Each function ending in
 * _data fills a table, and the function it is named after runs once per row, fetching the columns
 * by name, so names and types must agree in both. The tables pass double, Dinheiro, bd::Decimal
 * and qint64 values; the remaining tests pass long double and the smaller integer types.
 */
#include <QLocale>
#include <QTest>
#include <clocale>
#include <cmath>
#include <limits>

#include "app/nucleo/uFormatacao.h"

// The display masks of screens, reports and files, always in the Brazilian way.
class TstFormatacao : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Nothing the machine says about numbers may leak into the texts.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Both locales write the decimal mark as a point, the opposite of the expected texts, so a
    // formatter that leaned on either one would fail the rows below.
    std::setlocale(LC_ALL, "C.UTF-8");
  }

  void real_data() {
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("esperado");
    const QString dinheiro = QStringLiteral("###,###,##0.00");
    QTest::newRow("zero") << dinheiro << 0.0 << "0,00";
    QTest::newRow("milhar") << dinheiro << 1234.56 << "1.234,56";
    QTest::newRow("milhão arredonda") << dinheiro << 1234567.891 << "1.234.567,89";
    QTest::newRow("negativo") << dinheiro << -1234.5 << "-1.234,50";
    // The sign is settled after rounding: -0.001 becomes 0,00 with no minus left over.
    QTest::newRow("negativo vira zero") << dinheiro << -0.001 << "0,00";
    QTest::newRow("meio centavo acima") << dinheiro << 0.005 << "0,01";
    // The double nearest to 2.675 is about 2.67499999999999982, truly below the half, so it goes
    // down. 0.125 is exact in binary, a real tie, and goes away from zero on either side.
    QTest::newRow("2,675 abaixo") << dinheiro << 2.675 << "2,67";
    QTest::newRow("0,125 metade") << dinheiro << 0.125 << "0,13";
    QTest::newRow("-0,125 metade") << dinheiro << -0.125 << "-0,13";
    QTest::newRow("quase bilhão") << dinheiro << 999999999.99 << "999.999.999,99";
    // The places of a mask are a minimum, not a limit: 1e9 has one digit more than the nine places
    // and is still written whole and grouped.
    QTest::newRow("além da máscara") << dinheiro << 1e9 << "1.000.000.000,00";
    QTest::newRow("inteiro") << "###,###,##0" << 1234.5 << "1.235";
    QTest::newRow("inteiro zero") << "###,###,##0" << 0.0 << "0";
    QTest::newRow("horas") << "###,##0" << 1234.0 << "1.234";
    // Zeros force digits, so 7 is padded to 007; 1234 already fills the three places and only
    // gains its grouping point.
    QTest::newRow("três dígitos") << "###,###,000" << 7.0 << "007";
    QTest::newRow("três dígitos milhar") << "###,###,000" << 1234.0 << "1.234";
    QTest::newRow("texto e contagem")
        << "Total de Registros : ###,###,000" << 12.0 << "Total de Registros : 012";
    QTest::newRow("texto e milhar")
        << "Total de Folhas : ###,###,000" << 1234.0 << "Total de Folhas : 1.234";
    QTest::newRow("seis dígitos") << "000000" << 42.0 << "000042";
    QTest::newRow("seis excedidos") << "000000" << 1234567.0 << "1234567";
    QTest::newRow("texto e seis") << "Registros : 000000" << 12.0 << "Registros : 000012";
    // The percent sign is plain text. The value is not multiplied by 100, so 11.0 gives 11,00%.
    QTest::newRow("percentual") << "##0.00%" << 11.0 << "11,00%";
    QTest::newRow("percentual fração") << "##0.00%" << 7.5 << "7,50%";
    QTest::newRow("percentual milhar") << "###,###,##0.00%" << 1234.5 << "1.234,50%";
    QTest::newRow("quatro decimais") << "###,###,##0.0000" << 1.23456 << "1,2346";
    QTest::newRow("sem agrupar") << "#####0.00" << 12.5 << "12,50";
    QTest::newRow("sem agrupar negativo") << "#####0.00" << -3.0 << "-3,00";
    // With no 0 before the point, an integer part of zero is left out, so 0.5 gives ,50. With no
    // comma in the mask, thousands are not grouped.
    QTest::newRow("sem inteiro obrigatório") << "#########.00" << 1234.56 << "1234,56";
    QTest::newRow("só centavos") << "#########.00" << 0.5 << ",50";
    QTest::newRow("zero sem inteiro") << "#########.00" << 0.0 << ",00";
    QTest::newRow("um inteiro") << "########0.00" << 1234.5 << "1234,50";
    // A # after the point shows a decimal only where it is not a trailing zero, and the comma goes
    // too when none is left: 1500.5 gives 1500,5 and 1500.0 gives 1500.
    QTest::newRow("decimais opcionais inteiro") << "#####0.##" << 1500.0 << "1500";
    QTest::newRow("decimais opcionais um") << "#####0.##" << 1500.5 << "1500,5";
    QTest::newRow("decimais opcionais dois") << "#####0.##" << 1500.25 << "1500,25";
    QTest::newRow("decimais opcionais zero") << "#####0.##" << 0.0 << "0";
    QTest::newRow("extenso") << "000000000.00" << 1234.56 << "000001234,56";
    QTest::newRow("dois dígitos") << "00" << 5.0 << "05";
    QTest::newRow("texto entre aspas") << "'R$ '#,##0.00" << 1234.5 << "R$ 1.234,50";
    // Zeros and points between quotes are text, not places: only the last 0 of this mask takes the
    // 3.
    QTest::newRow("aspas duplas") << "\"0.0\" 0" << 3.0 << "0.0 3";
    // Semicolons split the mask into positive, negative and zero sections. The negative one gets
    // the value without its sign, so -5.0 gives (5,00) and not a minus inside the parentheses.
    QTest::newRow("seções positiva") << "0.00;(0.00);zero" << 5.0 << "5,00";
    QTest::newRow("seções negativa") << "0.00;(0.00);zero" << -5.0 << "(5,00)";
    QTest::newRow("seções zero") << "0.00;(0.00);zero" << 0.0 << "zero";
    // The section follows the rounded value: 0.001 would be 0,00 under the first section, so the
    // zero section is used.
    QTest::newRow("seções arredonda a zero") << "0.00;(0.00);zero" << 0.001 << "zero";
    // An empty negative section falls back to the first one, and the minus sign returns with it.
    QTest::newRow("seção negativa vazia") << "0.00;;zero" << -5.0 << "-5,00";
    QTest::newRow("infinito") << "0.00" << double(INFINITY) << "INF";
  }
  void real() {
    QFETCH(QString, mascara);
    QFETCH(double, valor);
    QFETCH(QString, esperado);
    QCOMPARE(FormataNumero(mascara, valor), esperado);
  }

  // A computed amount a hair off the half shows as the half rounded away from zero.
  void estendidoEm18Digitos() {
    // Taken to 18 significant digits, 10.124999999999999999 is 10.1250000000000000, a tie that
    // rounds to 10,13. The last case, 10.1249999999999, is still below the half at that precision
    // and gives 10,12.
    QCOMPARE(FormataNumero(QStringLiteral("0.00"), 10.124999999999999999L), "10,13");
    QCOMPARE(FormataNumero(QStringLiteral("0.00"), 10.125000000000000001L), "10,13");
    QCOMPARE(FormataNumero(QStringLiteral("0.00"), -10.124999999999999999L), "-10,13");
    QCOMPARE(FormataNumero(QStringLiteral("0.00"), 10.1249999999999L), "10,12");
  }

  void dinheiro_data() {
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<qint64>("centavos");
    QTest::addColumn<QString>("esperado");
    const QString mascara = QStringLiteral("###,###,##0.00");
    QTest::newRow("milhar") << mascara << qint64(123456) << "1.234,56";
    QTest::newRow("um centavo negativo") << mascara << qint64(-1) << "-0,01";
    QTest::newRow("zero") << mascara << qint64(0) << "0,00";
    QTest::newRow("grande") << mascara << qint64(123456789012) << "1.234.567.890,12";
    // 250 centavos are 2,50, a tie that goes away from zero to 3, where rounding to even would
    // give 2; 249 centavos stay at 2.
    QTest::newRow("metade arredonda") << "###,###,##0" << qint64(250) << "3";
    QTest::newRow("metade negativa") << "###,###,##0" << qint64(-250) << "-3";
    QTest::newRow("abaixo da metade") << "###,###,##0" << qint64(249) << "2";
    QTest::newRow("só centavos") << "#########.00" << qint64(50) << ",50";
    QTest::newRow("opcionais") << "#####0.##" << qint64(150000) << "1500";
    QTest::newRow("opcionais um") << "#####0.##" << qint64(150050) << "1500,5";
    QTest::newRow("percentual") << "##0.00%" << qint64(1100) << "11,00%";
  }
  void dinheiro() {
    QFETCH(QString, mascara);
    QFETCH(qint64, centavos);
    QFETCH(QString, esperado);
    QCOMPARE(FormataNumero(mascara, Dinheiro::deCentavos(centavos)), esperado);
  }

  // Exact decimals (rates, percentages, quantities) are rounded to the mask by their digits.
  void decimal_data() {
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<qint64>("mantissa");
    QTest::addColumn<int>("escala");
    QTest::addColumn<QString>("esperado");
    // The value is the mantissa times ten to the escala: 755000 with -4 is 75.5, and 12 with 3 is
    // 12000.
    QTest::newRow("alíquota") << "##0.00" << qint64(755000) << -4 << "75,50";
    QTest::newRow("metade sobe") << "##0.00" << qint64(1125) << -3 << "1,13";
    QTest::newRow("metade negativa") << "##0.00" << qint64(-1125) << -3 << "-1,13";
    QTest::newRow("menor que um") << "##0.00" << qint64(5) << -4 << "0,00";
    QTest::newRow("escala positiva") << "###,##0" << qint64(12) << 3 << "12.000";
    QTest::newRow("fator de oito casas") << "0.########" << qint64(150000000) << -8 << "1,5";
  }
  void decimal() {
    QFETCH(QString, mascara);
    QFETCH(qint64, mantissa);
    QFETCH(int, escala);
    QFETCH(QString, esperado);
    QCOMPARE(FormataNumero(mascara, bd::Decimal{mantissa, escala}), esperado);
  }

  void inteiro_data() {
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<qint64>("valor");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("três") << "000" << qint64(7) << "007";
    QTest::newRow("agrupado") << "###,###,##0" << qint64(1234567) << "1.234.567";
    QTest::newRow("negativo") << "###,###,##0" << qint64(-1234) << "-1.234";
    QTest::newRow("zero mínimo") << "###,###,000" << qint64(0) << "000";
    QTest::newRow("texto") << "Servidores : 00000" << qint64(12) << "Servidores : 00012";
    QTest::newRow("excede") << "00" << qint64(123) << "123";
    QTest::newRow("com decimais") << "0.00" << qint64(5) << "5,00";
    // The magnitude of this value is one more than the largest qint64, so a formatter that simply
    // negated it before taking the digits would overflow.
    QTest::newRow("menor int64") << "0" << std::numeric_limits<qint64>::min()
                                 << "-9223372036854775808";
  }
  void inteiro() {
    QFETCH(QString, mascara);
    QFETCH(qint64, valor);
    QFETCH(QString, esperado);
    QCOMPARE(FormataNumero(mascara, valor), esperado);
  }

  // Masks used in turn, more of them than are kept analysed, each with its own sections.
  void mascarasAlternadas() {
    const struct {
      const char* mascara;
      long double valor;
      const char* esperado;
    } casos[] = {{"###,###,##0.00", -1234.5L, "-1.234,50"},  {"00", 7, "07"},
                 {"0.00;(0.00);zero", -2.5L, "(2,50)"},      {"0.00;(0.00);zero", 0, "zero"},
                 {"Total : ###,###,000", 12, "Total : 012"}, {"##0.00%", 7.5L, "7,50%"},
                 {"#####0.##", 1500.25L, "1500,25"}};
    // From the second round on, each mask comes back after the six others, so an analysis kept for
    // one mask and wrongly used for another would show here.
    for (int volta = 0; volta < 3; ++volta)
      for (const auto& c : casos)
        QCOMPARE(FormataNumero(QString::fromUtf8(c.mascara), c.valor),
                 QString::fromUtf8(c.esperado));
  }

  // Plain int, short and unsigned arguments must compile without a cast; an ambiguous set of
  // overloads would already break the build here.
  void tiposInteirosComuns() {
    QCOMPARE(FormataNumero("00", 7), "07");
    QCOMPARE(FormataNumero("0000", short(12)), "0012");
    QCOMPARE(FormataNumero("###,##0", 1234u), "1.234");
  }
};

QTEST_APPLESS_MAIN(TstFormatacao)
#include "tst_formatacao.moc"

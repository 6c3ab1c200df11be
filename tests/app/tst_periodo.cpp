/*
 * Checks Periodo mostly through data tables: a _data slot fills the rows and the slot of the same
 * name runs once for each. Refusals are expected as a null period, whose month and year are 0 and
 * whose text is empty, so the tables use 0 or an empty string for "no period". The last test takes
 * periods through a real table, as bound parameters and back as text.
 */
#include <QTest>

#include "app/dados/Periodo.h"
#include "app/dados/Transacao.h"
#include "support/BancoTeste.h"

using leitura::Meses;
using F = Periodo::Forma;

// QtTest carries column values as QVariant, so these enums are declared as metatypes, at global
// scope, before addColumn and QFETCH use them.
Q_DECLARE_METATYPE(Periodo::Forma)
Q_DECLARE_METATYPE(leitura::Meses)

// The one period type: each form in and out, the months and years it refuses, its days, its
// SEFIP competence and its neighbours, and its key bound to a statement.
class TstPeriodo : public QObject {
  Q_OBJECT

 private slots:
  // Rows pair a text with the form and the range of months it is read under. The same text can
  // pass in one form and fail in another, so the form is part of each case.
  void le_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<Meses>("meses");
    QTest::addColumn<F>("forma");
    QTest::addColumn<int>("mes");  // 0: refused
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("problema");  // part of the words, when refused

    QTest::newRow("barra") << "03/2020" << Meses::DaFolha << F::Barra << 3 << 2020 << "";
    QTest::newRow("barra, um dígito") << "3/2020" << Meses::DaFolha << F::Barra << 3 << 2020 << "";
    QTest::newRow("junto") << "032020" << Meses::DaFolha << F::Junto << 3 << 2020 << "";
    QTest::newRow("iso") << "2020-03" << Meses::DaFolha << F::Iso << 3 << 2020 << "";
    // Six digits again, but with the year first: the form, not the text, tells 202003 from 032020.
    QTest::newRow("ano e mês") << "202003" << Meses::DaFolha << F::AnoMes << 3 << 2020 << "";
    QTest::newRow("legenda") << "03 / 2020" << Meses::DaFolha << F::Legenda << 3 << 2020 << "";
    QTest::newRow("livre, iso") << "2020-03" << Meses::DaFolha << F::Livre << 3 << 2020 << "";
    // The free form takes blanks around the text and a dot, a blank or a dash between the parts.
    QTest::newRow("livre, ponto") << " 03.2020 " << Meses::DaFolha << F::Livre << 3 << 2020
                                  << "";
    QTest::newRow("livre, espaço") << "03 2020" << Meses::DaFolha << F::Livre << 3 << 2020 << "";
    // Junto reads these same digits as 3 and 2020; Livre refuses them, since nothing in the text
    // separates month from year.
    QTest::newRow("livre, junto é palpite")
        << "032020" << Meses::DaFolha << F::Livre << 0 << 0 << "use MM/AAAA";
    QTest::newRow("junto, com barra")
        << "03/2020" << Meses::DaFolha << F::Junto << 0 << 0 << "use MMAAAA";
    QTest::newRow("treze") << "13/2020" << Meses::DaFolha << F::Barra << 13 << 2020 << "";
    // The range of months decides: 13 passes with DaFolha, which goes up to 30, and fails with
    // DoAno, which stops at 12.
    QTest::newRow("treze, meses do ano")
        << "13/2020" << Meses::DoAno << F::Barra << 0 << 0 << "mês \"13\" inválido (de 1 a 12)";
    QTest::newRow("quatorze") << "14/2020" << Meses::DaFolha << F::Barra << 14 << 2020 << "";
    QTest::newRow("trinta") << "30/2020" << Meses::DaFolha << F::Barra << 30 << 2020 << "";
    QTest::newRow("trinta e um")
        << "31/2020" << Meses::DaFolha << F::Barra << 0 << 0 << "mês \"31\" inválido (de 1 a 30)";
    QTest::newRow("mês 00") << "00/2020" << Meses::DaFolha << F::Barra << 0 << 0
                            << "mês \"00\" inválido";
    // Three digits are a fault of form, so the message asks for MM/AAAA instead of giving the
    // range of months.
    QTest::newRow("mês 103") << "103/2020" << Meses::DaFolha << F::Livre << 0 << 0 << "use MM/AAAA";
    // Four digits satisfy the form, so 0020 fails on the range of years; 20, in the next row,
    // fails earlier, on the number of digits.
    QTest::newRow("ano 0020") << "05/0020" << Meses::DaFolha << F::Barra << 0 << 0
                              << "ano \"0020\" fora dos anos que o sistema atende (1900 a 2099)";
    QTest::newRow("ano 20") << "05/20" << Meses::DaFolha << F::Barra << 0 << 0
                            << "ano \"20\" inválido: use quatro dígitos";
    QTest::newRow("ano 1899") << "01/1899" << Meses::DaFolha << F::Barra << 0 << 0
                              << "ano \"1899\" fora dos anos";
    // Both ends of the range are accepted, 1900 and 2099; the rows for 1899 and 2100 fall just
    // outside.
    QTest::newRow("ano 1900") << "01/1900" << Meses::DaFolha << F::Barra << 1 << 1900 << "";
    QTest::newRow("ano 2099") << "12/2099" << Meses::DaFolha << F::Barra << 12 << 2099 << "";
    QTest::newRow("ano 2100") << "01/2100" << Meses::DaFolha << F::Barra << 0 << 0
                              << "ano \"2100\" fora dos anos";
    QTest::newRow("vazio") << "" << Meses::DaFolha << F::Livre << 0 << 0 << "use MM/AAAA";
    QTest::newRow("palavra") << "março" << Meses::DaFolha << F::Livre << 0 << 0 << "\"março\"";
  }

  // Reads the text and compares all that the reader gives back: the period, and the reason left in
  // porque when it refuses.
  void le() {
    QFETCH(QString, texto);
    QFETCH(Meses, meses);
    QFETCH(F, forma);
    QFETCH(int, mes);
    QFETCH(int, ano);
    QFETCH(QString, problema);
    QString porque;
    const Periodo p = Periodo::Le(texto, meses, forma, &porque);
    QCOMPARE(p.valido(), mes != 0);
    QCOMPARE(p.mes(), mes);
    QCOMPARE(p.ano(), ano);
    // Periods are compared here, not texts: 3/2020 is written back as 03/2020 and still matches.
    if (mes) {
      QVERIFY(porque.isEmpty());
      // What it writes in its own form reads back as the same period.
      QCOMPARE(Periodo::Le(p.texto(forma), meses, forma), p);
    } else {
      // An empty problema would be contained in any message, so a refused row has to give some
      // words for this check to mean anything.
      QVERIFY2(porque.contains(problema), qPrintable(porque));
      QVERIFY2(porque.startsWith(u"período \""), qPrintable(porque));
      QVERIFY(p == Periodo());
    }
  }

  // The month is padded to two digits in every form. Without an argument, texto writes the form
  // with the slash.
  void formasDeSaida() {
    const Periodo p = Periodo::De(3, 2020);
    QCOMPARE(p.mm(), QStringLiteral("03"));
    QCOMPARE(p.aaaa(), QStringLiteral("2020"));
    QCOMPARE(p.texto(), QStringLiteral("03/2020"));
    QCOMPARE(p.texto(F::Junto), QStringLiteral("032020"));
    QCOMPARE(p.texto(F::Iso), QStringLiteral("2020-03"));
    QCOMPARE(p.texto(F::AnoMes), QStringLiteral("202003"));
    QCOMPARE(p.texto(F::Legenda), QStringLiteral("03 / 2020"));
    // The null period writes nothing: no "00/0".
    QCOMPARE(Periodo().texto(), QString());
    QCOMPARE(Periodo().mm(), QString());
  }

  // Month and year come as two separate texts here, as from two columns or two input boxes.
  void campos_data() {
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<int>("esperado");  // month, 0: refused
    QTest::newRow("coluna") << "03" << "2020" << 3;
    // One digit is enough for the month, and blanks around the year are dropped.
    QTest::newRow("caixa, um dígito") << "3" << " 2020 " << 3;
    QTest::newRow("treze") << "13" << "2020" << 13;
    QTest::newRow("ano de dois dígitos") << "05" << "20" << 0;
    QTest::newRow("ano 0020") << "05" << "0020" << 0;
    QTest::newRow("mês 00") << "00" << "2020" << 0;
    QTest::newRow("mês 31") << "31" << "2020" << 0;
    QTest::newRow("mês 103") << "103" << "2020" << 0;
    QTest::newRow("vazios") << "" << "" << 0;
  }

  // LeCampos must agree with the month expected and leave porque empty exactly when it accepts the
  // pair.
  void campos() {
    QFETCH(QString, mes);
    QFETCH(QString, ano);
    QFETCH(int, esperado);
    QString porque;
    const Periodo p = Periodo::LeCampos(mes, ano, Meses::DaFolha, &porque);
    QCOMPARE(p.mes(), esperado);
    QCOMPARE(porque.isEmpty(), esperado != 0);
    // The closing quote is left out of the search because more text may follow the month. The
    // month must be quoted even when the year is at fault, as with 05 and 20.
    if (!esperado) QVERIFY2(porque.contains(u'"' + mes.trimmed()), qPrintable(porque));
  }

  // Building from numbers applies the same limits as reading text. Without a range of months, De
  // accepts 13 but still refuses 31.
  void de() {
    QVERIFY(Periodo::De(12, 2020, Meses::DoAno).valido());
    QVERIFY(!Periodo::De(13, 2020, Meses::DoAno).valido());
    QVERIFY(Periodo::De(13, 2020).decimo());
    QVERIFY(!Periodo::De(0, 2020).valido());
    QVERIFY(!Periodo::De(31, 2020).valido());
    // A two-digit year is refused, not completed to 2020.
    QVERIFY(!Periodo::De(1, 20).valido());
    // The day is dropped: 29/02/2020 gives 02/2020. An invalid date, or one before 1900, gives the
    // null period.
    QCOMPARE(Periodo::DaData(QDate(2020, 2, 29)), Periodo::De(2, 2020));
    QVERIFY(!Periodo::DaData(QDate()).valido());
    QVERIFY(!Periodo::DaData(QDate(1850, 1, 1)).valido());
  }

  // Month 12 is mensal, 13 is decimo and 14 is complementar; the last two are also acimaDe12.
  void tipos() {
    const Periodo mensal = Periodo::De(12, 2020), decimo = Periodo::De(13, 2020),
                  complementar = Periodo::De(14, 2020);
    QVERIFY(mensal.mensal() && !mensal.acimaDe12() && !mensal.decimo() && !mensal.complementar());
    QVERIFY(!decimo.mensal() && decimo.acimaDe12() && decimo.decimo() && !decimo.complementar());
    QVERIFY(!complementar.mensal() && complementar.acimaDe12() && !complementar.decimo() &&
            complementar.complementar());
    // A null period is of neither kind, so code can't take "not mensal" to mean "above 12".
    QVERIFY(!Periodo().mensal() && !Periodo().acimaDe12());
    // By year, then month.
    QVERIFY(mensal < decimo && decimo < complementar && complementar < Periodo::De(1, 2021));
  }

  void dias_data() {
    QTest::addColumn<int>("mes");
    QTest::addColumn<int>("ano");
    QTest::addColumn<QDate>("ultimo");
    QTest::newRow("fevereiro bissexto") << 2 << 2020 << QDate(2020, 2, 29);
    QTest::newRow("fevereiro comum") << 2 << 2021 << QDate(2021, 2, 28);
    // Divisible by 100 but not by 400, so 1900 is not a leap year; 2000, in the next row, is.
    QTest::newRow("fevereiro de 1900, comum") << 2 << 1900 << QDate(1900, 2, 28);
    QTest::newRow("fevereiro de 2000, bissexto") << 2 << 2000 << QDate(2000, 2, 29);
    QTest::newRow("abril") << 4 << 2020 << QDate(2020, 4, 30);
    QTest::newRow("dezembro") << 12 << 2020 << QDate(2020, 12, 31);
    // Month 13 has no days in the calendar, so both its first and last day are invalid dates.
    QTest::newRow("décimo: dias da competência") << 13 << 2020 << QDate();
  }

  // The first day is derived from the expected last one: day 1 of the month when that date is
  // valid, an invalid date otherwise.
  void dias() {
    QFETCH(int, mes);
    QFETCH(int, ano);
    QFETCH(QDate, ultimo);
    const Periodo p = Periodo::De(mes, ano);
    QCOMPARE(p.ultimoDia(), ultimo);
    QCOMPARE(p.primeiroDia(), ultimo.isValid() ? QDate(ano, mes, 1) : QDate());
  }

  void competenciaSefip_data() {
    QTest::addColumn<int>("mes");
    QTest::addColumn<QString>("mesSefip");
    QTest::addColumn<QString>("anoSefip");
    QTest::addColumn<QString>("esperado");  // empty: none
    QTest::newRow("mensal, a sua") << 3 << "" << "" << "03/2020";
    // A month up to 12 is its own competence, whatever the parameters say.
    QTest::newRow("mensal, ignora parâmetros") << 3 << "12" << "2019" << "03/2020";
    QTest::newRow("décimo com parâmetros") << 13 << "12" << "2020" << "12/2020";
    QTest::newRow("décimo de um dígito") << 13 << "2" << "2021" << "02/2021";
    // Nothing is assumed when the parameters are empty: month 13 does not fall back to December.
    QTest::newRow("décimo sem parâmetros") << 13 << "" << "" << "";
    QTest::newRow("complementar com parâmetros") << 14 << "05" << "2021" << "05/2021";
    QTest::newRow("complementar sem parâmetros") << 14 << "" << "" << "";
    // The parameters must themselves name a month from 1 to 12 in a served year; 13, or the year
    // 0020 below, gives no competence.
    QTest::newRow("complementar, competência 13") << 14 << "13" << "2020" << "";
    QTest::newRow("complementar, ano 0020") << 14 << "05" << "0020" << "";
  }

  // The period's year is fixed at 2020, so the rows that expect 2021 show that the year comes from
  // the parameters.
  void competenciaSefip() {
    QFETCH(int, mes);
    QFETCH(QString, mesSefip);
    QFETCH(QString, anoSefip);
    QFETCH(QString, esperado);
    const auto c = Periodo::De(mes, 2020).competenciaSefip(mesSefip, anoSefip);
    QCOMPARE(c ? c->texto() : QString(), esperado);
    // A null period has no competence even when the parameters are good.
    QVERIFY(!Periodo().competenciaSefip(u"12", u"2020"));
  }

  void vizinhos_data() {
    QTest::addColumn<QString>("periodo");
    QTest::addColumn<QString>("anterior");
    QTest::addColumn<QString>("seguinte");
    QTest::newRow("meio do ano") << "06/2020" << "05/2020" << "07/2020";
    QTest::newRow("janeiro") << "01/2020" << "12/2019" << "02/2020";
    // The month after December is January, not 13: stepping forward does not enter the months
    // above 12.
    QTest::newRow("dezembro") << "12/2020" << "11/2020" << "01/2021";
    QTest::newRow("décimo") << "13/2020" << "12/2020" << "01/2021";
    // From any month above 12 tested here, the neighbours are December of the same year and
    // January of the next: 20/2020 gives 12/2020 and 01/2021.
    QTest::newRow("complementar") << "20/2020" << "12/2020" << "01/2021";
    // Past either end of the served years there is no neighbour, and the null period returned
    // writes an empty text.
    QTest::newRow("primeiro servido") << "01/1900" << "" << "02/1900";
    QTest::newRow("último servido") << "12/2099" << "11/2099" << "";
  }

  void vizinhos() {
    QFETCH(QString, periodo);
    QFETCH(QString, anterior);
    QFETCH(QString, seguinte);
    const Periodo p = Periodo::Le(periodo, Meses::DaFolha, F::Barra);
    // Stops on a row that could not be read, before its neighbours are compared.
    QVERIFY(p.valido());
    QCOMPARE(p.anterior().texto(), anterior);
    QCOMPARE(p.seguinte().texto(), seguinte);
  }

  // The key binds as the tables keep it, and under other names; a null period binds NULL,
  // which matches no row.
  void chaveNoBanco() {
    BancoTeste banco;
    // Declared after the database, so it is destroyed first. The insert and the queries below
    // share this transaction, which is how they see the row without a commit.
    bd::Transacao t(banco.conexao());
    // One period fills :MES and :ANO by default and the second goes under the two names given, so
    // 13/2020 and 12/2020 travel in one statement without clashing.
    t.executar(QStringLiteral("INSERT INTO PARAMETROS (MES, ANO, MES_SEFIP, ANO_SEFIP) "
                              "VALUES (:MES, :ANO, :MES_SEFIP, :ANO_SEFIP)"),
               bd::Parametros(Periodo::De(13, 2020))
                   .periodo(Periodo::De(12, 2020), QStringLiteral("MES_SEFIP"),
                            QStringLiteral("ANO_SEFIP")));
    // A period can be passed directly as the parameters when the statement needs only its month
    // and year.
    const auto linha = t.primeira(
        QStringLiteral("SELECT MES, ANO, MES_SEFIP, ANO_SEFIP FROM PARAMETROS WHERE MES = :MES "
                       "AND ANO = :ANO"),
        Periodo::Le(u"13/2020"));
    QVERIFY(linha);
    QCOMPARE((*linha)[0].texto(), QStringLiteral("13"));
    QCOMPARE((*linha)[1].texto(), QStringLiteral("2020"));
    // The texts stored by the second binding read back as the competence of month 13, closing the
    // circle between writing and reading.
    QCOMPARE(Periodo::De(13, 2020).competenciaSefip((*linha)[2].texto(), (*linha)[3].texto()),
             Periodo::De(12, 2020));
    // The table does hold a row, but in SQL a comparison with NULL is never true, so the null
    // period finds none.
    QVERIFY(!t.primeira(QStringLiteral("SELECT 1 FROM PARAMETROS WHERE MES = :MES AND ANO = :ANO"),
                        Periodo()));
  }
};

// Nothing here needs a window, so the test runs on a QCoreApplication and works without a display.
QTEST_GUILESS_MAIN(TstPeriodo)
#include "tst_periodo.moc"

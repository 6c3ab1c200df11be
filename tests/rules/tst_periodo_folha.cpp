#include <QTest>
#include <optional>

#include "rules/PeriodoFolha.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"

// The date of a period's entries: the one rule the employee register, the bulk tools and the
// payroll calculation read, from the period's texts and from its PARAMETROS row alike.
class TstPeriodoFolha : public QObject {
  Q_OBJECT

 private slots:
  // The thirteenth-salary and complementary payrolls, by the month as the tables hold it.
  void acimaDe12_data() {
    QTest::addColumn<QString>("mes");
    QTest::addColumn<bool>("acima");
    QTest::newRow("01") << "01" << false;
    QTest::newRow("12") << "12" << false;
    QTest::newRow("13") << "13" << true;
    QTest::newRow("14") << "14" << true;
    QTest::newRow("30") << "30" << true;
    QTest::newRow("vazio") << "" << false;
  }
  void acimaDe12() {
    QFETCH(QString, mes);
    QFETCH(bool, acima);
    QCOMPARE((Periodo::LeCampos(mes, QStringLiteral("2020")).acimaDe12()), acima);
  }

  void dataDoLancamento_data() {
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("mesSefip");
    QTest::addColumn<QString>("anoSefip");
    QTest::addColumn<QDate>("data");  // null: cannot be dated
    QTest::newRow("03: end of March") << "03"
                                      << ""
                                      << "" << QDate(2020, 3, 31);
    QTest::newRow("02 of a leap year") << "02"
                                       << ""
                                       << "" << QDate(2020, 2, 29);
    QTest::newRow("12 ignores a SEFIP month") << "12"
                                              << "06"
                                              << "2021" << QDate(2020, 12, 31);
    QTest::newRow("13 by its SEFIP month") << "13"
                                           << "12"
                                           << "2020" << QDate(2020, 12, 31);
    QTest::newRow("14 by its SEFIP month") << "14"
                                           << "06"
                                           << "2021" << QDate(2021, 6, 30);
    QTest::newRow("13 without SEFIP month") << "13"
                                            << ""
                                            << "2020" << QDate();
    QTest::newRow("13 without SEFIP year") << "13"
                                           << "12"
                                           << "" << QDate();
    QTest::newRow("13 with SEFIP month 13") << "13"
                                            << "13"
                                            << "2020" << QDate();
    QTest::newRow("13 with SEFIP year 0000") << "13"
                                             << "12"
                                             << "0000" << QDate();
    QTest::newRow("period 00") << "00"
                               << ""
                               << "" << QDate();
  }
  void dataDoLancamento() {
    QFETCH(QString, mes);
    QFETCH(QString, mesSefip);
    QFETCH(QString, anoSefip);
    QFETCH(QDate, data);
    const QString ano = QStringLiteral("2020");
    QCOMPARE(
        regras::DataDoLancamento(Periodo::LeCampos(mes, ano), mesSefip, anoSefip).value_or(QDate()),
        data);

    // The same answer with the SEFIP competence read from the period's row.
    BancoTeste banco;
    Insere(banco.conexao(),
           PeriodoTeste{.mes = mes, .ano = ano, .mesSefip = mesSefip, .anoSefip = anoSefip});
    QCOMPARE(
        regras::DataDoLancamento(banco.conexao(), Periodo::LeCampos(mes, ano)).value_or(QDate()),
        data);
  }

  // Above "12" a period without a PARAMETROS row cannot be dated; a month below does not
  // need its row.
  void semLinhaDoPeriodo() {
    BancoTeste banco;
    QVERIFY(!regras::DataDoLancamento(banco.conexao(), Periodo::De(13, 2020)));
    QCOMPARE(regras::DataDoLancamento(banco.conexao(), Periodo::De(4, 2020)), QDate(2020, 4, 30));
  }

  void mensagem() {
    QCOMPARE(regras::MensagemSemCompetenciaSefip(Periodo::De(14, 2020)),
             QStringLiteral("Atenção, procedimento cancelado! Informe em Parâmetros a "
                            "competência SEFIP da folha 14/2020."));
  }
};

QTEST_GUILESS_MAIN(TstPeriodoFolha)
#include "tst_periodo_folha.moc"

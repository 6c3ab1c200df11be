/*
 * Table-driven Qt tests for the functions in the srv namespace, which decide whether an operation
 * is refused or only warned about and with what text. Qt Test pairs each slot with the one of the
 * same name ending in _data and runs it once per row, so a row holds the inputs and the expected
 * outcome. An empty expected string stands for no refusal, and the full message texts are
 * compared, so rewording a message in the rules means changing it here too. The cases share no
 * state and can run in any order.
 */
#include <QTest>

#include "employees/RegrasServidor.h"

// The employee register's checks, without a window: the absence periods, Salvar's checks
// around the single-employee calculation, the deletion of a bond with history and the lookup
// of another bond.
class TstRegrasServidor : public QObject {
  Q_OBJECT

 private slots:
  // Values in a row are matched to columns by position, and QFETCH finds them by column name, so
  // both must stay in step with the reading slot.
  void periodo_data() {
    QTest::addColumn<QDate>("afastamento");
    QTest::addColumn<QDate>("retorno");
    QTest::addColumn<QString>("recusa");  // empty: accepted
    // A leap day, so the neighbours cross into another month or stay in February: addDays(1) gives
    // 2024-03-01 and addDays(-1) gives 2024-02-28.
    const QDate d(2024, 2, 29);
    QTest::newRow("valido") << d << d.addDays(1) << QString();
    QTest::newRow("sem afastamento")
        << QDate() << d << QStringLiteral("Atenção, necessário informar data de Afastamento");
    // With both dates missing the Afastamento message is expected, which fixes the order of the
    // checks: the start date comes before the return date.
    QTest::newRow("sem datas") << QDate() << QDate()
                               << QStringLiteral(
                                      "Atenção, necessário informar data de Afastamento");
    QTest::newRow("sem retorno") << d << QDate()
                                 << QStringLiteral("Atenção, necessário informar data de Retorno");
    // The return must be strictly later: 2024-02-29 to 2024-02-29 is refused with the same text as
    // a return one day earlier.
    QTest::newRow("mesmo dia")
        << d << d
        << QStringLiteral(
               "Atenção, necessário informar data de Retorno maior que data de afastamento");
    QTest::newRow("retorno antes")
        << d << d.addDays(-1)
        << QStringLiteral(
               "Atenção, necessário informar data de Retorno maior que data de afastamento");
  }
  void periodo() {
    QFETCH(QDate, afastamento);
    QFETCH(QDate, retorno);
    QFETCH(QString, recusa);
    // An accepted period yields no value, which value_or turns into the empty string used in the
    // accepted row.
    QCOMPARE(srv::RecusaDoPeriodo(afastamento, retorno).value_or(QString()), recusa);
  }

  // Six of the eight columns are QString, so two swapped values would still compile and pass Qt's
  // type check; keep the order of the addColumn calls in each row.
  void salvar_data() {
    QTest::addColumn<QString>("semOperacao");
    QTest::addColumn<QString>("operacao");
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<QString>("pis");
    QTest::addColumn<QDate>("admissao");
    QTest::addColumn<QString>("antes");   // message before the calculation; empty: none
    QTest::addColumn<QString>("depois");  // message after it; empty: none
    QTest::addColumn<QString>("controle");
    const QString nsgd = QStringLiteral(
        "Atenção, conta corrente do tipo NSGD(conta caixa operação com 4 dígitos), obrigatório "
        "informar em operação 000");
    const QString situacao = QStringLiteral(
        "Atenção, informe Situação Funcional do Servidor!\n Trabalhando / Aposentado / "
        "Pensionista / Demitido");
    const QDate adm(2010, 3, 1);
    const QString pis = QStringLiteral("123.45678.90-1");
    QTest::newRow("completo") << "S"
                              << "000"
                              << "TRABALHANDO" << pis << adm << QString() << QString() << QString();
    // "S" demands operation 000, so "013" is refused; the next row has the same "013" with "N" and
    // passes.
    QTest::newRow("NSGD sem 000") << "S"
                                  << "013"
                                  << "TRABALHANDO" << pis << adm << nsgd << QString() << QString();
    QTest::newRow("conta comum") << "N"
                                 << "013"
                                 << "TRABALHANDO" << pis << adm << QString() << QString()
                                 << QString();
    // Three spaces must count as blank, not as a filled-in situation.
    QTest::newRow("situacao em branco")
        << ""
        << ""
        << "   " << pis << adm << situacao << QString() << QString();
    // Only the mask's dots, dash and spaces are present, so the PIS counts as missing although the
    // string is not empty. This refusal comes after the calculation and names the control C3J.
    QTest::newRow("PIS so com mascara") << ""
                                        << ""
                                        << "APOSENTADO"
                                        << "   .     .  - " << adm << QString()
                                        << QStringLiteral("Atenção, informe PISPASEP!") << "C3J";
    QTest::newRow("sem admissao") << ""
                                  << ""
                                  << "APOSENTADO" << pis << QDate() << QString()
                                  << QStringLiteral("Atenção, informe Dt. Admissão!") << "C100J";
  }
  void salvar() {
    QFETCH(QString, semOperacao);
    QFETCH(QString, operacao);
    QFETCH(QString, situacao);
    QFETCH(QString, pis);
    QFETCH(QDate, admissao);
    QFETCH(QString, antes);
    QFETCH(QString, depois);
    QFETCH(QString, controle);
    // Filled by position, with four strings in a row: reordering the struct's members would
    // silently feed the wrong values to the checks.
    const srv::DadosParaSalvar d{semOperacao, operacao, situacao, pis, admissao};
    const auto r1 = srv::RecusaAntesDoCalculo(d);
    QCOMPARE(r1 ? r1->mensagem : QString(), antes);
    // A refusal before the calculation carries no control name; the controle column describes the
    // later check alone.
    if (r1) QCOMPARE(r1->controle, QString());
    // Called even when the first check refused, so the two are tested independently: the rows
    // refused beforehand have a valid PIS and admission date and expect nothing here.
    const auto r2 = srv::RecusaDepoisDoCalculo(d);
    QCOMPARE(r2 ? r2->mensagem : QString(), depois);
    QCOMPARE(r2 ? r2->controle : QString(), controle);
  }

  // Salvar warns (and saves) a bond marked for the SEFIP whose month pays the own scheme and
  // not the INSS; any other mix says nothing.
  void regimeProprioNaSefip_data() {
    QTest::addColumn<QString>("sefip");
    QTest::addColumn<QString>("inss");
    QTest::addColumn<QString>("rpps");
    QTest::addColumn<bool>("avisa");
    QTest::newRow("regime proprio na SEFIP") << "S"
                                             << "N"
                                             << "S" << true;
    // A blank INSS counts as not deducted, so the warning is still due.
    QTest::newRow("INSS em branco") << "S"
                                    << ""
                                    << "S" << true;
    QTest::newRow("fora da SEFIP") << "N"
                                   << "N"
                                   << "S" << false;
    QTest::newRow("os dois regimes") << "S"
                                     << "S"
                                     << "S" << false;
    QTest::newRow("regime geral") << "S"
                                  << "S"
                                  << "N" << false;
    // Blank INSS alone is not enough: without "S" in RPPS there is no warning.
    QTest::newRow("sem mes") << "S"
                             << ""
                             << "" << false;
  }
  void regimeProprioNaSefip() {
    QFETCH(QString, sefip);
    QFETCH(QString, inss);
    QFETCH(QString, rpps);
    QFETCH(bool, avisa);
    // Only the three fields this rule is tested on are set; the rest keep their defaults.
    srv::DadosParaSalvar d;
    d.sefip = sefip;
    d.descontaInss = inss;
    d.descontaRpps = rpps;
    const std::optional<QString> aviso = srv::AvisoRegimeProprioNaSefip(d);
    QCOMPARE(aviso.has_value(), avisa);
    // The rows without a warning have no text to dereference. On a mismatch the QCOMPARE above has
    // already left the function.
    if (aviso)
      QCOMPARE(*aviso,
               QStringLiteral("Atenção, este servidor desconta RPPS e não desconta INSS (regime "
                              "próprio) e está marcado para a SEFIP, que calcula INSS sobre o que "
                              "declara. Se é do regime próprio, desmarque SEFIP na aba \"SEFIP / "
                              "SICAP / DIRF / RAIS\"; o cadastro é gravado como está."));
  }

  void exclusao_data() {
    QTest::addColumn<int>("periodos");
    QTest::addColumn<QString>("recusa");
    QTest::newRow("sem historico") << 0 << QString();
    // One period takes the singular "1 outra competência", while 3 below takes "3 outras
    // competências"; zero allows the deletion.
    QTest::newRow("uma") << 1
                         << QStringLiteral(
                                "Atenção, exclusão cancelada! Este servidor tem folha de pagamento "
                                "em 1 outra competência, que a DIRF, a RAIS e a SEFIP dos anos "
                                "anteriores usam.");
    QTest::newRow("varias") << 3
                            << QStringLiteral(
                                   "Atenção, exclusão cancelada! Este servidor tem folha de "
                                   "pagamento em 3 outras competências, que a DIRF, a RAIS e a "
                                   "SEFIP dos anos anteriores usam.");
  }
  void exclusao() {
    QFETCH(int, periodos);
    QFETCH(QString, recusa);
    QCOMPARE(srv::RecusaDaExclusao(periodos).value_or(QString()), recusa);
  }

  // With true the CPF comes back unchanged, mask included; with false it is replaced by zeros in
  // the same masked layout.
  void outroVinculo() {
    const QString cpf = QStringLiteral("123.456.789-09");
    QCOMPARE(srv::CpfDoOutroVinculo(cpf, true), cpf);
    QCOMPARE(srv::CpfDoOutroVinculo(cpf, false), QStringLiteral("000.000.000-00"));
  }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstRegrasServidor)
#include "tst_regras_servidor.moc"

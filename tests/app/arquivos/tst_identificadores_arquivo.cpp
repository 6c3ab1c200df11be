/*
 * Runs tables of PIS and CNPJ values through two functions for each document: one returns the bare
 * digits, the other the text of the problem. In each row exactly one of the two expected results
 * is filled, so a value either yields digits or is explained. The last test covers the full
 * refusal message built for a CNPJ.
 */
#include <QTest>

#include "app/arquivos/IdentificadoresArquivo.h"

// The PIS and CNPJ checks every file that carries them uses before it writes.
class TstIdentificadoresArquivo : public QObject {
  Q_OBJECT

 private slots:
  void pis_data() {
    QTest::addColumn<QString>("pis");
    QTest::addColumn<QString>("digitos");
    QTest::addColumn<QString>("problema");
    // The weights 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 over the first ten digits sum to 151; 151 mod 11 is
    // 8, and 11 - 8 gives the final 3.
    QTest::newRow("valido") << "12056413363"
                            << "12056413363"
                            << "";
    QTest::newRow("mascarado") << "120.56413.36-3"
                               << "12056413363"
                               << "";
    QTest::newRow("digito errado") << "12056413365"
                                   << ""
                                   << "PIS \"12056413365\" inválido";
    QTest::newRow("curto") << "12345"
                           << ""
                           << "PIS \"12345\" inválido";
    // The valid number with a 0 appended: extra digits are refused, not cut off.
    QTest::newRow("longo") << "120564133630"
                           << ""
                           << "PIS \"120564133630\" inválido";
    // Zeros satisfy the check digit arithmetic, so they have to be refused by a rule of their own.
    QTest::newRow("zeros") << "00000000000"
                           << ""
                           << "PIS \"00000000000\" inválido";
    QTest::newRow("vazio") << ""
                           << ""
                           << "PIS não informado";
    // Blanks alone count as not informed, unlike a value that is merely wrong.
    QTest::newRow("brancos") << "   "
                             << ""
                             << "PIS não informado";
    QTest::newRow("nulo") << QString() << ""
                          << "PIS não informado";
  }
  void pis() {
    QFETCH(QString, pis);
    QFETCH(QString, digitos);
    QFETCH(QString, problema);
    // QString's comparison treats null and empty as equal, so the rows do not tell which of them
    // is returned.
    QCOMPARE(arquivos::DigitosPis(pis), digitos);
    QCOMPARE(arquivos::ProblemaPis(pis), problema);
  }

  void cnpj_data() {
    QTest::addColumn<QString>("cnpj");
    QTest::addColumn<QString>("digitos");
    QTest::addColumn<QString>("problema");
    QTest::newRow("mascarado") << "11.222.333/0001-81"
                               << "11222333000181"
                               << "";
    // The first twelve digits give a weighted sum of 102, remainder 3, digit 8; with that 8
    // included the sum is 120, remainder 10, digit 1.
    QTest::newRow("digitos") << "11222333000181"
                             << "11222333000181"
                             << "";
    QTest::newRow("primeiro digito errado") << "11.222.333/0001-91"
                                            << ""
                                            << "CNPJ \"11.222.333/0001-91\" inválido";
    QTest::newRow("segundo digito errado") << "11222333000182"
                                           << ""
                                           << "CNPJ \"11222333000182\" inválido";
    QTest::newRow("curto") << "1122233300018"
                           << ""
                           << "CNPJ \"1122233300018\" inválido";
    QTest::newRow("zeros") << "00.000.000/0000-00"
                           << ""
                           << "CNPJ \"00.000.000/0000-00\" inválido";
    // The check digits alone rule this out: the weighted sum is 58, remainder 3, which calls for
    // an 8 where the value has a 1.
    QTest::newRow("repetido") << "11111111111111"
                              << ""
                              << "CNPJ \"11111111111111\" inválido";
    // A mask with no digits is invalid, not missing, because its punctuation remains after
    // trimming. The message quotes the trimmed value, without the outer blanks.
    QTest::newRow("mascara vazia") << "  .   .   /    -  "
                                   << ""
                                   << "CNPJ \".   .   /    -\" inválido";
    QTest::newRow("vazio") << ""
                           << ""
                           << "CNPJ não informado";
    QTest::newRow("nulo") << QString() << ""
                          << "CNPJ não informado";
  }
  void cnpj() {
    QFETCH(QString, cnpj);
    QFETCH(QString, digitos);
    QFETCH(QString, problema);
    QCOMPARE(arquivos::DigitosCnpj(cnpj), digitos);
    QCOMPARE(arquivos::ProblemaCnpj(cnpj), problema);
  }

  // A sound CNPJ gives an empty text. Otherwise the message joins the problem, the words for whose
  // CNPJ it is, and the quoted name of the place to correct it.
  void recusaCnpj() {
    QCOMPARE(
        arquivos::RecusaCnpj(QStringLiteral("11.222.333/0001-81"), "do órgão", "Órgão Público"),
        QString());
    QCOMPARE(arquivos::RecusaCnpj(QString(), QStringLiteral("do órgão"),
                                  QStringLiteral("Órgão Público")),
             QStringLiteral("Atenção, arquivo não gerado: CNPJ não informado do órgão; "
                            "corrija-o em \"Órgão Público\"."));
  }
};

QTEST_GUILESS_MAIN(TstIdentificadoresArquivo)
#include "tst_identificadores_arquivo.moc"

/*
 * Drives siacc150::Grava against a test database and checks the written records position by
 * position, or the refusal text and the absence of a file. Before each test function or data row,
 * init builds a new database and a full set of agreement values. A test then inserts employees or
 * changes a value, calls remessa() and passes the result to grava() or straight to
 * siacc150::Grava. Employees must be inserted before remessa(), which loads the selection at that
 * moment.
 */
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "app/dados/Conexao.h"
#include "bank/SelecaoRemessa.h"
#include "bank/Siacc150.h"
#include "support/ArquivoTeste.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"

namespace {

// The refusal of an agreement's value, naming where it is corrected.
QString RecusaDoConvenio(const QString& problema) {
  // The rows pass only the end of the message. The 001 here is the COD_CONVENIO set in init, so
  // the two must change together.
  return QStringLiteral(
             "Atenção, arquivo não gerado. Corrija e gere de novo:\nEm \"Convênios, convênio "
             "001\": ") +
         problema;
}

// An employee of 01/2020 with an account at Caixa.
struct Cliente {
  // Has no default: it ties the three inserted rows together, so each test gives its own.
  QString id;
  QString nome = QStringLiteral("ANA");
  Dinheiro liquido = R("100,00");
  // Five digits for a field of four positions: the zero in front is dropped and 1234 is written.
  QString agencia = QStringLiteral("01234");
  QString conta = QStringLiteral("001300012345");
  QString contaDv = QStringLiteral("8");
};

// Gross and net pay are the same amount, so a test states one figure and finds it in the record.
// The bank is stored as 00104 while remessa() selects by 104; the line counts in the tests depend
// on the two matching.
void InsereCliente(bd::Conexao& con, const Cliente& c) {
  ::Insere(con, ServidorTeste{.id = c.id, .nome = c.nome, .banco = QStringLiteral("00104")});
  ::Insere(con, MensalTeste{.servidor = c.id, .bruto = c.liquido, .liquido = c.liquido});
  InsereConta(con, c.id, {.agencia = c.agencia, .conta = c.conta, .contaDv = c.contaDv});
}

}  // namespace

// Caixa's SIACC 150 file, byte by byte, from a real database.
class TstSiacc150 : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;
  // Lives as long as the test object, so a file written by one test is still there in the next.
  // Tests that expect no file therefore use other names than siacc150.rem, or their check would
  // find an earlier success.
  QTemporaryDir dir;
  // Refilled by init, so a value changed by one test or row does not reach the next.
  QHash<QString, QString> convenio;
  bd::Conexao& con() { return banco->conexao(); }

  siacc150::Remessa remessa() {
    siacc150::Remessa r;
    // Looks the column up when it is called, not now, and gives a null string for one that is
    // missing. It holds a pointer to this object, so the Remessa must not outlive it.
    r.convenio = [this](const QString& c) { return convenio.value(c); };
    r.selecao = remessa::CarregaSelecao(con(), Periodo::De(1, 2020), QStringLiteral("104"), {});
    r.pagamento = QDate(2020, 1, 30);
    r.geracao = QDate(2020, 1, 28);
    r.nsa = QStringLiteral("000007");
    return r;
  }

  // The file's lines, checking that each one is 150 characters and ends in CR LF.
  QStringList grava(const siacc150::Remessa& r) {
    const QString caminho = dir.filePath(QStringLiteral("siacc150.rem"));
    const arquivos::ResultadoArquivo res = siacc150::Grava(caminho, r);
    // QCOMPARE and QVERIFY return without a value on failure and so do not fit in a function that
    // returns a list. The reason is logged instead, and the empty list makes the caller's size
    // check fail before any line is indexed.
    if (!res.gravado) qWarning() << res.erro;
    if (!res.gravado) return {};
    return LinhasDeLargura(caminho, 150);
  }

 private slots:
  void init() {
    banco.emplace();
    // Every value here has to pass the checks of the file, since the refusal tests spoil one
    // column at a time: the CNPJ has right check digits and the agreement number has exactly six
    // digits.
    convenio = {{"COD_CONVENIO", "001"},
                {"EMPRESA_CNPJ", "12345678000195"},
                {"EMPRESA_NUMEROCONVENIO", "123456"},
                {"TIPO_COMPROMISSO", "02"},
                {"CODIGO_COMPROMISSO", "0009"},
                {"EMPRESA", "PREFEITURA MUNICIPAL DE TESTE"},
                {"AGENCIA", "00123"},
                {"CONTACORRENTE", "000300012345"},
                {"CONTACORRENTE_DIGITO", "6"}};
  }
  // Destroys the database after each test or row; con() dereferences the optional, so it may be
  // used only between init and this point.
  void cleanup() { banco.reset(); }

  void doisServidores() {
    // The long name is cut differently in its two fields, at 25 and at 33 characters. The amounts
    // 1,50 and 0,75 become 150 and 75 cents, and add up to 225 in the trailer.
    InsereCliente(con(), {.id = QStringLiteral("00000123"),
                          .nome = QStringLiteral("JOSÉ DA CONCEIÇÃO LOUREIRO DE ALBUQUERQUE"),
                          .liquido = R("1,50")});
    // Short values show the filling: agency 77 becomes 0077 and account 12345 becomes
    // 000000012345.
    InsereCliente(con(), {.id = QStringLiteral("00000124"),
                          .liquido = R("0,75"),
                          .agencia = QStringLiteral("77"),
                          .conta = QStringLiteral("12345")});
    const QStringList l = grava(remessa());
    QCOMPARE(l.size(), 4);
    // The header carries sequence 000000 in positions 144 to 149; the details follow with 000001
    // and 000002, and the trailer takes 000003.
    QCOMPARE(l[0], QStringLiteral("A1") + "123456" + "02" + "0009" + QString(8, ' ') +
                       "PREFEITURA MUNICIPAL" + "104" + "CAIXA ECONOM FEDERAL" + "20200128" +
                       "000007" + "05" + "FOLHA PAGAMENTO  " + "0123" + "000300012345" + "6" +
                       "PP" + QString(26, ' ') + "000000" + " ");
    QCOMPARE(l[1], QStringLiteral("E") + "JOSÉ DA CONCEIÇÃO LOUREIR" + "1234" + "0" +
                       "001300012345" + "8" + "20200130" + "000000000000150" + "03" + "0000123" +
                       "JOSÉ DA CONCEIÇÃO LOUREIRO DE ALB" + "PRESTACAO DE SERVICO" + "000001" +
                       QString(8, ' ') + "000001" + "0");
    QCOMPARE(Trecho(l[2], 2, 26), QStringLiteral("ANA").leftJustified(25));
    QCOMPARE(Trecho(l[2], 27, 44), QStringLiteral("0077") + "0" + "000000012345" + "8");
    QCOMPARE(Trecho(l[2], 53, 67), QStringLiteral("000000000000075"));
    QCOMPARE(Trecho(l[2], 70, 76), QStringLiteral("0000124"));
    QCOMPARE(Trecho(l[2], 77, 109), QStringLiteral("ANA").leftJustified(33));
    QCOMPARE(Trecho(l[2], 130, 150), QStringLiteral("000002") + QString(8, ' ') + "000002" + "0");
    // The 000004 counts all the lines, header and trailer included: 2 details + 2. The total has
    // 17 digits, against 15 for the amount of a detail.
    QCOMPARE(l[3], QStringLiteral("Z") + "000004" + "00000000000000225" + QString(119, ' ') +
                       "000003" + " ");
  }

  // The agreement's agency and account as the file takes them.
  void agenciaDoConvenio_data() {
    QTest::addColumn<QString>("agencia");
    QTest::addColumn<QString>("esperada");
    QTest::newRow("00123") << "00123"
                           << "0123";
    QTest::newRow("123") << "123"
                         << "0123";
    QTest::newRow("01234") << "01234"
                           << "1234";
  }
  void agenciaDoConvenio() {
    QFETCH(QString, agencia);
    QFETCH(QString, esperada);
    convenio[QStringLiteral("AGENCIA")] = agencia;
    const QStringList l = grava(remessa());
    // No employee is inserted, so the file is just header and trailer: an empty selection is
    // written, not refused.
    QCOMPARE(l.size(), 2);
    QCOMPARE(Trecho(l[0], 99, 102), esperada);
    // Two lines in all, a total of zero, and sequence 000001 because no detail took a number.
    QCOMPARE(l[1], QStringLiteral("Z") + "000002" + QString(17, '0') + QString(119, ' ') +
                       "000001" + " ");
  }

  // An agreement number shorter than the bank's six digits is never zero-filled into another
  // identifier: the file stops before anything is written.
  void convenioCurto() {
    convenio[QStringLiteral("EMPRESA_NUMEROCONVENIO")] = QStringLiteral("12345");
    const QString caminho = dir.filePath(QStringLiteral("curto.rem"));
    const arquivos::ResultadoArquivo res = siacc150::Grava(caminho, remessa());
    QVERIFY(!res.gravado);
    QCOMPARE(res.erro, QStringLiteral("Convênio inválido, Procedimento cancelado!\nEm "
                                      "\"Convênios, convênio 001\": Nº Convênio \"12345\" tem 5 "
                                      "dígitos; o SIACC 150 exige 6."));
    QVERIFY(!QFile::exists(caminho));
    // Recusa gives the same text as Grava for an equal remittance.
    QCOMPARE(siacc150::Recusa(remessa()), res.erro);
  }

  // A line break inside a name or the agreement's company name never splits a record.
  void quebraDeLinhaNosTextos() {
    // Each of the two characters of the break becomes one space, so the length stays the same: 10
    // + 2 + 8 fills the 20 positions of the field exactly.
    convenio[QStringLiteral("EMPRESA")] = QStringLiteral("PREFEITURA\r\nDE TESTE");
    InsereCliente(con(), {.id = QStringLiteral("00000001"), .nome = QStringLiteral("ANA\r\nLIMA")});
    const QStringList l = grava(remessa());
    QCOMPARE(l.size(), 3);
    QCOMPARE(Trecho(l[0], 23, 42), QStringLiteral("PREFEITURA  DE TESTE"));
    QCOMPARE(Trecho(l[1], 2, 26), QStringLiteral("ANA  LIMA").leftJustified(25));
    QCOMPARE(Trecho(l[1], 77, 109), QStringLiteral("ANA  LIMA").leftJustified(33));
  }

  // Refused before anything is written.
  void recusas_data() {
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("CNPJ curto") << "EMPRESA_CNPJ"
                                << "1234567800019"
                                << RecusaDoConvenio("CNPJ \"1234567800019\" inválido");
    // Differs from the valid number in init only in its last digit, 0 instead of 5, so the length
    // is right and the check digit alone is wrong.
    QTest::newRow("CNPJ com dígito errado")
        << "EMPRESA_CNPJ"
        << "12345678000190" << RecusaDoConvenio("CNPJ \"12345678000190\" inválido");
    QTest::newRow("CNPJ vazio") << "EMPRESA_CNPJ"
                                << "" << RecusaDoConvenio("CNPJ não informado");
    // The same length as 01234, which is accepted: what counts is that the digit to be cut is 9
    // and not 0.
    QTest::newRow("agência cortada")
        << "AGENCIA"
        << "91234" << RecusaDoConvenio("Agência \"91234\" não cabe nas 4 posições do arquivo");
    QTest::newRow("convênio com letra")
        << "EMPRESA_NUMEROCONVENIO"
        << "0A2345" << RecusaDoConvenio("Nº Convênio \"0A2345\" aceita somente números");
    QTest::newRow("convênio vazio") << "EMPRESA_NUMEROCONVENIO"
                                    << "" << RecusaDoConvenio("Nº Convênio não informado");
    QTest::newRow("conta com hífen")
        << "CONTACORRENTE"
        << "0003-00012345"
        << RecusaDoConvenio("Conta Corrente \"0003-00012345\" aceita somente números");
  }
  void recusas() {
    QFETCH(QString, coluna);
    QFETCH(QString, valor);
    QFETCH(QString, mensagem);
    // The other columns keep their valid values, so the message can be traced to this one. No
    // employee is inserted: the agreement is refused even with an empty selection.
    convenio[coluna] = valor;
    const QString caminho = dir.filePath(QStringLiteral("recusado.rem"));
    const arquivos::ResultadoArquivo res = siacc150::Grava(caminho, remessa());
    QVERIFY(!res.gravado);
    QCOMPARE(res.erro, mensagem);
    QVERIFY(!QFile::exists(caminho));
  }

  // An employee's agency, account or registration number cut to fit its field would credit
  // somebody else: zeros in front may be cut, any other digit refuses the file naming him and
  // the value as stored; a blank name is refused too.
  void servidorQueNaoCabe_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("agencia");
    QTest::addColumn<QString>("conta");
    // First and last position of the field to read, counted from 1 as Trecho takes them. Rows that
    // are refused have 0 and 0, which are not used.
    QTest::addColumn<int>("de");
    QTest::addColumn<int>("ate");
    QTest::addColumn<QString>("esperado");  // what is written, or the refusal's line
    QTest::addColumn<bool>("gravado");
    QTest::newRow("agência de zeros") << "00000001"
                                      << "ANA"
                                      << "01234"
                                      << "000000012345" << 27 << 30 << "1234" << true;
    QTest::newRow("agência cortada")
        << "00000001"
        << "ANA"
        << "91234"
        << "000000012345" << 0 << 0
        << "00000001 - ANA: agência \"91234\" não cabe nas 4 posições do arquivo" << false;
    QTest::newRow("matrícula de zeros") << "01234567"
                                        << "ANA"
                                        << "01234"
                                        << "000000012345" << 70 << 76 << "1234567" << true;
    QTest::newRow("matrícula cortada")
        << "12345678"
        << "ANA"
        << "01234"
        << "000000012345" << 0 << 0
        << "12345678 - ANA: matrícula \"12345678\" não cabe nas 7 posições do arquivo" << false;
    QTest::newRow("conta com hífen")
        << "00000001"
        << "ANA"
        << "01234"
        << "11111-1" << 0 << 0 << "00000001 - ANA: conta \"11111-1\" aceita somente números"
        << false;
    QTest::newRow("nome em branco")
        << "00000001"
        << "   "
        << "01234"
        << "000000012345" << 0 << 0 << "00000001: nome não informado" << false;
    // A null QString is turned into an SQL NULL by the test, apart from the row of blanks, and
    // both give the same refusal.
    QTest::newRow("nome nulo") << "00000001" << QString() << "01234"
                               << "000000012345" << 0 << 0 << "00000001: nome não informado"
                               << false;
  }
  void servidorQueNaoCabe() {
    QFETCH(QString, id);
    QFETCH(QString, nome);
    QFETCH(QString, agencia);
    QFETCH(QString, conta);
    QFETCH(int, de);
    QFETCH(int, ate);
    QFETCH(QString, esperado);
    QFETCH(bool, gravado);
    InsereCliente(con(), {.id = id, .agencia = agencia, .conta = conta});
    // An employee whose data fit, so that a refusal can be seen to leave him out, and a written
    // file has two details: 4 lines.
    InsereCliente(con(), {.id = QStringLiteral("00000099"), .nome = QStringLiteral("ZECA")});
    // The name is set afterwards so that one statement covers ordinary, blank and NULL names.
    con().executar(QStringLiteral("UPDATE SERVIDORES SET SERVIDOR = :N WHERE IDSERVIDOR = :I"),
                   {{QStringLiteral("N"), nome.isNull() ? bd::Valor() : bd::Valor(nome)},
                    {QStringLiteral("I"), id}});
    const siacc150::Remessa r = remessa();
    if (gravado) {
      const QStringList l = grava(r);
      QCOMPARE(l.size(), 4);
      // Reads the field in both details, so the check does not depend on which employee comes
      // first.
      QStringList trechos{Trecho(l[1], de, ate), Trecho(l[2], de, ate)};
      QVERIFY2(trechos.contains(esperado), qPrintable(trechos.join(u'|')));
      return;
    }
    const QString caminho = dir.filePath(QStringLiteral("recusado.rem"));
    const arquivos::ResultadoArquivo res = siacc150::Grava(caminho, r);
    QVERIFY(!res.gravado);
    QCOMPARE(res.erro, siacc150::Recusa(r));
    // The line break in front makes the expected text the whole last line of the message, not just
    // the end of a longer one.
    QVERIFY2(res.erro.endsWith(u'\n' + esperado), qPrintable(res.erro));
    QVERIFY(!res.erro.contains(QStringLiteral("ZECA")));
    QVERIFY(!QFile::exists(caminho));
  }
};

// The class is declared in a .cpp file, so its moc output has to be included below it.
QTEST_MAIN(TstSiacc150)
#include "tst_siacc150.moc"

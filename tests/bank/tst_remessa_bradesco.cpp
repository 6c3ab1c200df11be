/*
 * Writes Bradesco credit files from employees inserted in a test database and compares the result
 * by character position. A test inserts its employees first, then calls remessa(), which reads the
 * selection at that moment, changes the fields under test and hands the struct to bradesco::Grava.
 * Tests that expect a file go through grava() and read its lines; tests that expect a refusal call
 * Grava or bradesco::Recusa directly and check the message. The database is rebuilt around each
 * test row, while the temporary folder lasts for the whole run.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "app/dados/Conexao.h"
#include "bank/RemessaBradesco.h"
#include "bank/SelecaoRemessa.h"
#include "support/ArquivoTeste.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"

namespace {

// The refusal of an agreement's value, naming where it is corrected.
QString RecusaDoConvenio(const QString& codigo, const QString& problema) {
  // With the code "007" the place reads "Convênios, convênio 007"; with an empty code the middle
  // part drops out and it reads just "Convênios".
  return QStringLiteral("Atenção, arquivo não gerado. Corrija e gere de novo:\nEm \"Convênios") +
         (codigo.isEmpty() ? QString() : QStringLiteral(", convênio ") + codigo) +
         QStringLiteral("\": ") + problema;
}

// An employee of 01/2020 with an account at Bradesco.
struct Cliente {
  // No default: it ties the employee, month and account rows together, so the tests give one per
  // employee.
  QString id;
  QString nome = QStringLiteral("ANA");
  Dinheiro liquido = R("100,00");
  QString agencia = QStringLiteral("01234");
  // Twelve characters, of which the file has room for the last seven. The five that are cut are
  // zeros, so this default is accepted and written as 1234567.
  QString conta = QStringLiteral("000001234567");
  QString contaDv = QStringLiteral("8");
};

// Inserts one payable employee: bank 00237, which the selection for the agreement's bank 237
// matches, a month record whose gross equals its net, and the account. It must run before
// remessa(), which loads its selection when called.
void InsereCliente(bd::Conexao& con, const Cliente& c) {
  ::Insere(con, ServidorTeste{.id = c.id, .nome = c.nome, .banco = QStringLiteral("00237")});
  ::Insere(con, MensalTeste{.servidor = c.id, .bruto = c.liquido, .liquido = c.liquido});
  InsereConta(con, c.id, {.agencia = c.agencia, .conta = c.conta, .contaDv = c.contaDv});
}

}  // namespace

// Bradesco's 200-character credit file, byte by byte, from a real database.
class TstRemessaBradesco : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;
  // One folder serves the whole run, so files stay behind between tests. The refused files
  // therefore have names other than the one grava() writes; with the same name, the checks that no
  // file exists could find one left by an earlier test.
  QTemporaryDir dir;
  // Valid just between init() and cleanup(), while the optional holds a database.
  bd::Conexao& con() { return banco->conexao(); }

  // A complete header for 01/2020 plus whoever the database selects at the time of the call, so
  // inserts and updates have to come first. Some values are there to show the formatting: the
  // agency is shorter than its five positions and the company's name is longer than its 25.
  bradesco::Remessa remessa() {
    bradesco::Remessa r;
    r.agencia = QStringLiteral("123");
    r.conta = QStringLiteral("7654321");
    r.contaDigito = QStringLiteral("9");
    r.codigoEmpresa = QStringLiteral("23456");
    r.empresa = QStringLiteral("PREFEITURA MUNICIPAL DE TESTE DO INTERIOR");
    r.pagamento = QDate(2020, 1, 30);
    r.geracao = QDate(2020, 1, 28);
    r.selecao = remessa::CarregaSelecao(con(), Periodo::De(1, 2020), QStringLiteral("237"), {});
    // This code goes into the header, at positions 32 to 36; the next one is the default for the
    // employees' records, at positions 68 to 72.
    r.razoes.empresa = QStringLiteral("07050");
    r.razoes.servidores = QStringLiteral("07052");
    return r;
  }

  // The file's lines, checking that each one is 200 characters and ends in CR LF.
  QStringList grava(const bradesco::Remessa& r) {
    const QString caminho = dir.filePath(QStringLiteral("FP3001000001.REM"));
    const arquivos::ResultadoArquivo res = bradesco::Grava(caminho, r);
    // A refusal is logged and gives an empty list, so the caller's check on the number of lines
    // fails with the reason already printed.
    if (!res.gravado) qWarning() << res.erro;
    if (!res.gravado) return {};
    return LinhasDeLargura(caminho, 200);
  }

 private slots:
  // Qt Test calls init() and cleanup() around each data row, not once per function, so rows can
  // insert the same registration numbers again.
  void init() { banco.emplace(); }
  void cleanup() { banco.reset(); }

  // With no one to pay, the file is still written, as a header and a trailer whose total is zero.
  void vazia() {
    const QStringList l = grava(remessa());
    QCOMPARE(l.size(), 2);
    // The literals follow the record's fields in order and add up to 200: 26 fixed characters,
    // agency at 27, ledger code at 32, account at 37, its digit at 44, company code at 47, company
    // name at 52, and the line's own number in the last six. The agency 123 is zero-filled to
    // 00123 and the name is cut after 25 characters.
    QCOMPARE(l[0], QStringLiteral("01REMESSA03CREDITO C/C    ") + "00123" + "07050" + "7654321" +
                       "9" + "  " + "23456" + "PREFEITURA MUNICIPAL DE T" + "237" +
                       "BRADESCO       " + "28012020" + "01600" + "BPI" + "30012020" + " " + "N" +
                       QString(74, ' ') + "000001");
    // The trailer is 1 + 13 + 180 + 6 = 200 characters: the type, the total in cents, blanks and
    // the line number, which counts the header too.
    QCOMPARE(l[1], QStringLiteral("9") + QString(13, '0') + QString(180, ' ') + "000002");
  }

  void tresServidores() {
    InsereCliente(con(), {.id = QStringLiteral("00012345"),
                          .nome = QStringLiteral("JOSÉ DA CONCEIÇÃO LOUREIRO DE ALBUQUERQUE"),
                          .liquido = R("1,00"),
                          .agencia = QStringLiteral("123")});
    InsereCliente(con(), {.id = QStringLiteral("00012346"), .liquido = R("2,50")});
    InsereCliente(
        con(),
        {.id = QStringLiteral("00012347"), .liquido = R("0,99"), .conta = QStringLiteral("98765")});
    bradesco::Remessa r = remessa();
    // An employee's own code, keyed by the full eight-digit registration, wins over the default
    // 07052; the other two employees keep the default.
    r.razoes.porServidor.insert(QStringLiteral("00012346"), QStringLiteral("00510"));
    const QStringList l = grava(r);
    QCOMPARE(l.size(), 5);
    // The agency starts at 63, the ledger code at 68, the account at 73, its digit at 80, the name
    // at 83 in 38 positions, the registration at 121 in six and the amount at 127 in thirteen. R$
    // 1,00 is written in cents as 0000000000100, and registration 00012345 loses its two zeros in
    // front.
    QCOMPARE(l[1], QStringLiteral("1") + QString(61, ' ') + "00123" + "07052" + "1234567" + "8" +
                       "  " + "JOSÉ DA CONCEIÇÃO LOUREIRO DE ALBUQUER" + "012345" +
                       "0000000000100" + "298" + QString(52, ' ') + "000002");
    QCOMPARE(Trecho(l[2], 68, 72), QStringLiteral("00510"));
    QCOMPARE(Trecho(l[2], 83, 126), QStringLiteral("ANA").leftJustified(38) + "012346");
    QCOMPARE(Trecho(l[2], 127, 139), QStringLiteral("0000000000250"));
    QCOMPARE(Trecho(l[2], 195, 200), QStringLiteral("000003"));
    // An account stored short is zero-filled to its twelve before its characters are taken.
    QCOMPARE(Trecho(l[3], 73, 79), QStringLiteral("0098765"));
    QCOMPARE(Trecho(l[3], 127, 139), QStringLiteral("0000000000099"));
    QCOMPARE(Trecho(l[3], 195, 200), QStringLiteral("000004"));
    QCOMPARE(l[4], QStringLiteral("9") + "0000000000449" + QString(180, ' ') + "000005");
  }

  // The company code is the agreement number's last five digits: one with a letter, or none,
  // refuses the file naming the agreement; one kept without its zeros in front is the same.
  void convenioInvalido_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("problema");  // empty: written, zero-filled
    QTest::newRow("com letra") << "0A2345"
                               << "Nº Convênio \"0A2345\" aceita somente números";
    QTest::newRow("vazio") << ""
                           << "Nº Convênio não informado";
    QTest::newRow("curto") << "2345" << QString();
  }
  // One function covers both outcomes: a row with an empty problem must be written, the others
  // must be refused and leave nothing on disk. remessa() sets no agreement code, so the expected
  // message names none.
  void convenioInvalido() {
    QFETCH(QString, codigo);
    QFETCH(QString, problema);
    bradesco::Remessa r = remessa();
    r.codigoEmpresa = codigo;
    if (problema.isEmpty()) {
      // value(0) yields an empty string when the file was refused, so the comparison fails instead
      // of indexing an empty list.
      QCOMPARE(Trecho(grava(r).value(0), 47, 51), QStringLiteral("02345"));
      return;
    }
    const QString caminho = dir.filePath(QStringLiteral("recusado.rem"));
    const arquivos::ResultadoArquivo res = bradesco::Grava(caminho, r);
    QVERIFY(!res.gravado);
    QCOMPARE(res.erro, RecusaDoConvenio(QString(), problema));
    QVERIFY(!QFile::exists(caminho));
  }

  // A ledger code the installation does not give refuses the file rather than guessing one.
  void razaoAusente() {
    InsereCliente(con(), {.id = QStringLiteral("00000001")});
    bradesco::Remessa r = remessa();
    r.razoes.servidores.clear();
    const arquivos::ResultadoArquivo res =
        bradesco::Grava(dir.filePath(QStringLiteral("sem.rem")), r);
    QVERIFY(!res.gravado);
    // The message has to carry the ini key, since that is what the user must fill in.
    QVERIFY2(res.erro.contains(QStringLiteral("bradesco_razao_servidores")), qPrintable(res.erro));
  }

  // DoConvenio reads an agreement through a lookup function, so a hash stands for the database row
  // here. The values are first compared untouched, then in the header.
  void doConvenio() {
    const QHash<QString, QString> c{{"AGENCIA", "01234"},
                                    {"CONTACORRENTE", "12345"},
                                    {"CONTACORRENTE_DIGITO", "7"},
                                    {"EMPRESA_NUMEROCONVENIO", "023456"},
                                    {"EMPRESA", "CAMARA"}};
    bradesco::Remessa r = bradesco::DoConvenio([&c](const QString& k) { return c.value(k); });
    // As the agreement keeps them: the file reads them by their kinds.
    QCOMPARE(r.agencia, QStringLiteral("01234"));
    QCOMPARE(r.conta, QStringLiteral("12345"));
    QCOMPARE(r.contaDigito, QStringLiteral("7"));
    QCOMPARE(r.codigoEmpresa, QStringLiteral("023456"));
    QCOMPARE(r.empresa, QStringLiteral("CAMARA"));
    // The hash has no ledger codes, so they are taken from the fixture before writing.
    r.razoes = remessa().razoes;
    // Read in pieces: agency 01234, ledger code 07050, account 12345 filled to 0012345, digit 7,
    // two blanks, and 023456 without its front zero as 23456.
    QCOMPARE(Trecho(grava(r).value(0), 27, 51), QStringLiteral("012340705000123457  23456"));
  }

  // The characters the file does not take from the agreement's account and number must be
  // zeros: another digit would debit another account or name another company.
  void convenioQueNaoCabe_data() {
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("problema");
    QTest::newRow("conta") << "CONTACORRENTE"
                           << "000300012345"
                           << "Conta Corrente \"000300012345\" não cabe nas 7 posições do arquivo";
    QTest::newRow("número do convênio")
        << "EMPRESA_NUMEROCONVENIO"
        << "123456"
        << "Nº Convênio \"123456\" não cabe nas 5 posições do arquivo";
  }
  void convenioQueNaoCabe() {
    QFETCH(QString, coluna);
    QFETCH(QString, valor);
    QFETCH(QString, problema);
    // This agreement fits as it stands: 000001234567 and 023456 lose nothing but zeros. Each row
    // then replaces one column, so the refusal can come from that column alone. In 000300012345
    // the five characters cut are 00030, and the 3 refuses it.
    QHash<QString, QString> c{{"COD_CONVENIO", "007"},
                              {"AGENCIA", "01234"},
                              {"CONTACORRENTE", "000001234567"},
                              {"CONTACORRENTE_DIGITO", "7"},
                              {"EMPRESA_NUMEROCONVENIO", "023456"},
                              {"EMPRESA", "CAMARA"}};
    c[coluna] = valor;
    bradesco::Remessa r = bradesco::DoConvenio([&c](const QString& k) { return c.value(k); });
    r.razoes = remessa().razoes;
    const QString mensagem = RecusaDoConvenio(QStringLiteral("007"), problema);
    // Recusa gives the same text without writing anything, so a caller can ask before choosing a
    // path. Grava must repeat it and create no file.
    QCOMPARE(bradesco::Recusa(r), mensagem);
    const QString caminho = dir.filePath(QStringLiteral("recusado.rem"));
    const arquivos::ResultadoArquivo res = bradesco::Grava(caminho, r);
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
    QTest::addColumn<QString>("conta");
    QTest::addColumn<int>("de");
    QTest::addColumn<int>("ate");
    QTest::addColumn<QString>("esperado");  // what is written, or the refusal's line
    QTest::addColumn<bool>("gravado");
    QTest::newRow("conta de zeros") << "00000001"
                                    << "ANA"
                                    << "000001234567" << 73 << 79 << "1234567" << true;
    // Filled to twelve, the account is 000098181818; the seven positions would take 8181818 and
    // cut 00009, so the 9 refuses it.
    QTest::newRow("conta cortada")
        << "00000001"
        << "ANA"
        << "98181818" << 0 << 0
        << "00000001 - ANA: conta \"98181818\" não cabe nas 7 posições do arquivo" << false;
    // The six positions take 345678 and cut 00, so this registration is written; in the next row
    // the cut part is 12 and the file is refused.
    QTest::newRow("matrícula de zeros") << "00345678"
                                        << "ANA"
                                        << "000001234567" << 121 << 126 << "345678" << true;
    QTest::newRow("matrícula cortada")
        << "12345678"
        << "ANA"
        << "000001234567" << 0 << 0
        << "12345678 - ANA: matrícula \"12345678\" não cabe nas 6 posições do arquivo" << false;
    QTest::newRow("conta com hífen")
        << "00000001"
        << "ANA"
        << "11111-1" << 0 << 0 << "00000001 - ANA: conta \"11111-1\" aceita somente números"
        << false;
    QTest::newRow("nome em branco")
        << "00000001"
        << "  "
        << "000001234567" << 0 << 0 << "00000001: nome não informado" << false;
    QTest::newRow("nome nulo") << "00000001" << QString() << "000001234567" << 0 << 0
                               << "00000001: nome não informado" << false;
  }
  // For rows that are written, de and ate bound the slice to read; refused rows leave them at 0
  // and compare the end of the message instead.
  void servidorQueNaoCabe() {
    QFETCH(QString, id);
    QFETCH(QString, nome);
    QFETCH(QString, conta);
    QFETCH(int, de);
    QFETCH(int, ate);
    QFETCH(QString, esperado);
    QFETCH(bool, gravado);
    InsereCliente(con(), {.id = id, .conta = conta});
    // A second employee with nothing wrong, to show that a refusal names just the one at fault.
    InsereCliente(con(), {.id = QStringLiteral("00000099"), .nome = QStringLiteral("ZECA")});
    // The name is set after the insert so that a null QString can be bound as SQL NULL, which
    // keeps the null and blank rows apart.
    con().executar(QStringLiteral("UPDATE SERVIDORES SET SERVIDOR = :N WHERE IDSERVIDOR = :I"),
                   {{QStringLiteral("N"), nome.isNull() ? bd::Valor() : bd::Valor(nome)},
                    {QStringLiteral("I"), id}});
    const bradesco::Remessa r = remessa();
    if (gravado) {
      const QStringList l = grava(r);
      QCOMPARE(l.size(), 4);
      // The order of the two records depends on the selection, so the slice may be found in either
      // one.
      const QStringList trechos{Trecho(l[1], de, ate), Trecho(l[2], de, ate)};
      QVERIFY2(trechos.contains(esperado), qPrintable(trechos.join(u'|')));
      return;
    }
    const QString caminho = dir.filePath(QStringLiteral("recusado.rem"));
    const arquivos::ResultadoArquivo res = bradesco::Grava(caminho, r);
    QVERIFY(!res.gravado);
    QCOMPARE(res.erro, bradesco::Recusa(r));
    // The line break before the expected text checks that the employee's problem stands on a line
    // of its own, at the end of the message.
    QVERIFY2(res.erro.endsWith(u'\n' + esperado), qPrintable(res.erro));
    QVERIFY(!res.erro.contains(QStringLiteral("ZECA")));
    QVERIFY(!QFile::exists(caminho));
  }

  // A check digit left empty is written as "0", as the CNAB 240 files write it: the
  // employee's and the agreement's.
  void digitoVazio_data() {
    QTest::addColumn<bool>("nulo");
    QTest::newRow("NULL") << true;
    QTest::newRow("vazio") << false;
  }
  void digitoVazio() {
    QFETCH(bool, nulo);
    InsereCliente(con(), {.id = QStringLiteral("00000001")});
    // Done before remessa(), or the selection would still hold the digit given at the insert. NULL
    // and the empty string are bound as different values and must both end as "0".
    con().executar(QStringLiteral("UPDATE SERVIDORES SET BANCO_CONTA_DIGITO = :D"),
                   {{QStringLiteral("D"), nulo ? bd::Valor() : bd::Valor(QStringLiteral(""))}});
    bradesco::Remessa r = remessa();
    r.contaDigito = QString();
    const QStringList l = grava(r);
    QCOMPARE(l.size(), 3);
    QCOMPARE(Trecho(l[0], 44, 44), QStringLiteral("0"));
    // Account 1234567, the digit 0 and the two blanks that follow it.
    QCOMPARE(Trecho(l[1], 73, 82), QStringLiteral("12345670  "));
  }

  // A line break inside a name or the company's name never splits a record.
  void quebraDeLinhaNosTextos() {
    InsereCliente(con(), {.id = QStringLiteral("00000001"), .nome = QStringLiteral("ANA\r\nLIMA")});
    bradesco::Remessa r = remessa();
    r.empresa = QStringLiteral("PREFEITURA\r\nDE TESTE");
    // Three lines mean that neither break started a new record. CR and LF each become one blank,
    // so both texts show two blanks there and the fields after them keep their positions.
    const QStringList l = grava(r);
    QCOMPARE(l.size(), 3);
    QCOMPARE(Trecho(l[0], 52, 76), QStringLiteral("PREFEITURA  DE TESTE").leftJustified(25));
    QCOMPARE(Trecho(l[1], 83, 120), QStringLiteral("ANA  LIMA").leftJustified(38));
  }

  // A ledger code that is not digits is the installation's to correct, named once.
  void razaoComLetra() {
    InsereCliente(con(), {.id = QStringLiteral("00000001")});
    // Both employees fall back on the same default code, so the fault is met twice and must still
    // be reported once. The code has the letter O in place of a zero.
    InsereCliente(con(), {.id = QStringLiteral("00000002")});
    bradesco::Remessa r = remessa();
    r.razoes.servidores = QStringLiteral("07O52");
    QCOMPARE(bradesco::Recusa(r),
             QStringLiteral("Atenção, arquivo não gerado. Corrija e gere de novo:\nEm "
                            "\"clientes.ini, seção [bancos]\": razão da conta do servidor "
                            "\"07O52\" aceita somente números"));
  }

  // The reader receives the folder and finds clientes.ini in it. An entry ending in a registration
  // number applies to that employee; anyone else gets bradesco_razao_servidores.
  void razoesDoIni() {
    QFile f(dir.filePath(QStringLiteral("clientes.ini")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(
        "[bancos]\r\nbradesco_razao_empresa=07050\r\nbradesco_razao_servidores=07052\r\n"
        "bradesco_razao_00000042=00510\r\n");
    // Closing flushes the text to disk before the reader opens the file by itself.
    f.close();
    const bradesco::Razoes r = bradesco::RazoesBradesco(dir.path());
    QCOMPARE(r.empresa, QStringLiteral("07050"));
    QCOMPARE(r.deServidor(QStringLiteral("00000001")), QStringLiteral("07052"));
    QCOMPARE(r.deServidor(QStringLiteral("00000042")), QStringLiteral("00510"));
  }

  void nomes() {
    QCOMPARE(bradesco::NomeArquivo("05", "06", "000042"), QStringLiteral("FP0506000042.REM"));
    // The number 43 is zero-filled to six digits. With false, the code and name after it are not
    // used in the file name.
    QCOMPARE(bradesco::NomeArquivoGrupo(QStringLiteral("saida"), "05", "06", 43, false, "01", "A"),
             QStringLiteral("saida/FP0506000043.REM"));
    // With true, the code and the name are appended after two underscores. The slash, the colon
    // and the quotes each become an underscore, since the slash would otherwise start another
    // folder; accents and blanks are kept.
    QCOMPARE(bradesco::NomeArquivoGrupo(QStringLiteral("saida"), "05", "06", 44, true, "02",
                                        QStringLiteral("SAÚDE/PSF: \"A\"")),
             QStringLiteral("saida/FP0506000044__02 - SAÚDE_PSF_ _A_.REM"));
  }
};

// The class is declared in this .cpp, so the meta-object code generated for it is included below,
// after the declaration it needs.
QTEST_MAIN(TstRemessaBradesco)
#include "tst_remessa_bradesco.moc"

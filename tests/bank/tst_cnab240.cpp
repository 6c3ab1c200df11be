/*
 * Builds salary-credit files from rows inserted into a test database and compares the records with
 * literal text by position, for the three profiles. A typical test inserts one agreement and some
 * employees, lets remessa() collect them into a cnab240::Remessa, changes a field or two, and
 * passes the result to grava() for the written lines or to recusa() for the refusal message. The
 * insertions must come before remessa(), which reads the database at once. The database fixture is
 * renewed for each run, while the temporary directory is shared by the whole test object.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "bank/Cnab240.h"
#include "bank/SelecaoRemessa.h"
#include "support/ArquivoTeste.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"

using cnab240::Perfil;

namespace {

// The refusal of an NSA that is not a positive number of up to six digits.
const QString kMensagemNsa =
    QStringLiteral("Atenção, procedimento cancelado! Informe NSA - Número Sequencial do Arquivo");

// An employee of 01/2020 paid at the agreement's bank.
struct Favorecido {
  // The id has no default, so each test gives one. The tests use designated initializers, which
  // C++20 accepts only in declaration order: reordering these fields breaks the calls, while a new
  // field with a default does not.
  QString id;
  QString nome = QStringLiteral("ANA");
  Dinheiro liquido = R("100,00");
  QString agencia = QStringLiteral("01234");
  QString agenciaDv = QStringLiteral("1");
  QString conta = QStringLiteral("000000012345");
  QString contaDv = QStringLiteral("2");
  QString operacao = QStringLiteral("001");
  // A valid CPF, shared by the employees who give no other. Two defaults in one test, as in
  // somaEmCentavos(), have the same name too and so count as one person with two bonds. An
  // employee with another name needs another CPF, or the profiles with segment B refuse the file
  // for the repeated one.
  QString cpf = QStringLiteral("529.982.247-25");
};

// Stores what one payment needs: the employee, a month whose gross equals the net, and the bank
// account. The employee's bank has five digits while the agreement's has three, so "104" is stored
// as "00104". The :: selects the fixture overloads rather than this function.
void Insere(bd::Conexao& con, const QString& banco, const Favorecido& f) {
  ::Insere(con, ServidorTeste{.id = f.id, .nome = f.nome, .banco = QStringLiteral("00") + banco});
  ::Insere(con, MensalTeste{.servidor = f.id, .bruto = f.liquido, .liquido = f.liquido});
  InsereConta(con, f.id, {f.agencia, f.agenciaDv, f.conta, f.contaDv, f.operacao, f.cpf});
}

// Inserts the agreement whose values the expected records repeat. Its code is '001' whatever the
// bank, which is why refusals say "convênio 001" even for bank 104. The bank is the one value that
// varies; tests that need another column changed run an UPDATE afterwards.
void InsereConvenio(bd::Conexao& con, const QString& banco) {
  con.executar(
      QStringLiteral(
          "INSERT INTO CONVENIOS (COD_CONVENIO, CONVENIO, EMPRESA_BANCO_CODIGO, EMPRESA_BANCO, "
          "EMPRESA_NUMEROCONVENIO, AGENCIA, AGENCIA_DIGITO, CONTACORRENTE, CONTACORRENTE_DIGITO, "
          "EMPRESA, EMPRESA_CNPJ, EMPRESA_ENDERECO, EMPRESA_NUMERO, EMPRESA_BAIRRO, "
          "EMPRESA_CIDADE, EMPRESA_CEP1, EMPRESA_CEP2, TIPO_COMPROMISSO, CODIGO_COMPROMISSO, "
          "REMESSA) VALUES ('001', 'FOLHA', :B, 'BANCO DO CONVENIO', '123456', '01234', '5', "
          "'000300012345', '6', 'PREFEITURA MUNICIPAL DE TESTE', '12345678000195', "
          "'RUA DO COMERCIO', '00100', 'CENTRO', 'MACEIO', '57000', '123', '02', '0009', 0)"),
      {{QStringLiteral("B"), banco}});
}

// Day, month, hour, minute and second include one-digit values, so the expected "01062020" and
// "140509" also show that each part is zero-filled to two digits.
const QDateTime kGeracao(QDate(2020, 6, 1), QTime(14, 5, 9));

}  // namespace

// The CNAB 240 salary-credit file of each profile, byte by byte, from a real database.
class TstCnab240 : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;
  // Lives as long as the test object, so a file written by one test is still there for the next.
  // Tests that assert a file's absence depend on a name that no earlier run has left behind.
  QTemporaryDir dir;
  // Dereferences the optional, so it is valid only between init() and cleanup(); outside them the
  // optional is empty and the access is undefined behaviour.
  bd::Conexao& con() { return banco->conexao(); }

  // Gathers the input of a file from the database and from fixed values. The three dates differ on
  // purpose of checking: employees come from 01/2020, payment is on 29/05/2020 and the period is
  // 05/2020, so a record that took the wrong one would show it.
  cnab240::Remessa remessa(Perfil p, const QString& bancoConvenio) {
    bd::Linha convenio;
    {
      // The inner block ends the transaction before CarregaSelecao() gets the same connection. The
      // query has no WHERE and its result is dereferenced unchecked, so exactly one agreement is
      // expected to have been inserted by now.
      bd::Transacao t(con());
      convenio = *t.primeira(QStringLiteral("SELECT * FROM CONVENIOS"));
    }
    cnab240::Remessa r;
    r.perfil = p;
    r.convenio = cnab240::ColunasDe(convenio);
    r.selecao = remessa::CarregaSelecao(con(), Periodo::De(1, 2020), bancoConvenio, {});
    r.pagamento = QDate(2020, 5, 29);
    r.nsa = QStringLiteral("000007");
    r.geracao = kGeracao;
    r.periodo = Periodo::De(5, 2020);
    // The installation's address differs from the agreement's in street, number, district and CEP,
    // so a record shows which of the two it was filled from. Segment B of SIACC 240 takes this
    // one; that of Caixa NSGD takes the agreement's.
    r.endereco = {QStringLiteral("RUA FIXA"), QStringLiteral("12"), QStringLiteral("FAROL"),
                  QStringLiteral("MACEIO"), QStringLiteral("57051-000")};
    return r;
  }

  // The file's lines, checking that each one is 240 characters and ends in CR LF.
  QStringList grava(const cnab240::Remessa& r) {
    const QString caminho = dir.filePath(QStringLiteral("teste.rem"));
    const arquivos::ResultadoArquivo res = cnab240::Grava(caminho, r);
    if (!res.gravado) qWarning() << res.erro;
    // An empty list tells the caller that nothing was written. Callers check the size before
    // indexing: a failed QCOMPARE or QVERIFY returns from the test function, so l[0] is not
    // reached on an empty list.
    if (!res.gravado) return {};
    return LinhasDeLargura(caminho, 240);
  }

  // The refusal of a file, checked to leave no file behind.
  QString recusa(const cnab240::Remessa& r) {
    const QString caminho = dir.filePath(QStringLiteral("recusado.rem"));
    // The directory is shared between tests, so a file left under this name would make the check
    // below report a refusal as a written file.
    QFile::remove(caminho);
    const arquivos::ResultadoArquivo res = cnab240::Grava(caminho, r);
    // An empty string means the file was not refused, or something was left on disk. The callers
    // look for a text in the result, so an empty one fails them.
    if (res.gravado || QFile::exists(caminho)) return {};
    // The same refusal has to come from cnab240::Recusa(), which gets no path, as from Grava().
    // When they differ this returns a text that matches no expected message, and the caller's
    // check fails showing it.
    if (cnab240::Recusa(r) != res.erro) return QStringLiteral("not refused before writing");
    return res.erro;
  }

 private slots:
  // Qt Test calls init() and cleanup() around each test function and, in the data-driven ones,
  // around each row. Each run therefore has its own BancoTeste, and the agreement '001' can be
  // inserted again.
  void init() { banco.emplace(); }

  void cleanup() { banco.reset(); }

  // One employee: six records, A and B numbered 1 and 2, trailers counting 4 and 6.
  void caixaUmServidor() {
    InsereConvenio(con(), QStringLiteral("104"));
    // The values exercise padding and cutting: a name longer than 30 characters with accents, an
    // agency of three digits, and both check digits empty.
    Insere(con(), QStringLiteral("104"),
           {.id = QStringLiteral("00000042"),
            .nome = QStringLiteral("JOSÉ DA CONCEIÇÃO LOUREIRO DE ALBUQUERQUE"),
            .liquido = R("1.234,56"),
            .agencia = QStringLiteral("123"),
            .agenciaDv = QString(),
            .contaDv = QString(),
            .cpf = QStringLiteral("123.456.789-09")});
    cnab240::Remessa r = remessa(Perfil::CaixaNSGD, QStringLiteral("104"));
    // One digit on input; the header below expects it zero-filled to "000007".
    r.nsa = QStringLiteral("7");
    const QStringList l = grava(r);
    QCOMPARE(l.size(), 6);
    // The whole header, 240 characters, so a shift of one position anywhere fails. The bank's name
    // is "CAIXA" although the agreement holds "BANCO DO CONVENIO": this profile does not copy that
    // column, whereas Banco do Brasil's header does.
    QCOMPARE(l[0], QStringLiteral("104") + "0000" + "0" + QString(9, ' ') + "2" + "12345678000195" +
                       "123456" + "01P    0000   " + "01234" + "5" + "000300012345" + "6" + " " +
                       "PREFEITURA MUNICIPAL DE TESTE " +
                       QStringLiteral("CAIXA").leftJustified(30) + QString(10, ' ') + "1" +
                       "01062020" + "140509" + "000007" + "080" + "01600" + QString(54, ' ') +
                       "000" + QString(12, ' '));
    // The batch header repeats the agreement's CNPJ and number, followed by its commitment type
    // "02" and code "0009" in positions 39-44.
    QCOMPARE(Trecho(l[1], 1, 52), QStringLiteral("10400011C3001041 212345678000195123456020009") +
                                      "01" + QString(6, ' '));
    QCOMPARE(Trecho(l[1], 143, 222), QStringLiteral("RUA DO COMERCIO").leftJustified(30) + "00100" +
                                         QStringLiteral("CENTRO").leftJustified(15) +
                                         QStringLiteral("MACEIO").leftJustified(20) + "57000" +
                                         "123" + "AL");
    // The agency "123" becomes "00123" and the empty check digits become "0". The name loses its
    // accents and stops at 30 characters, after "DE ". The amount is in centavos without a
    // separator: 1.234,56 is written as 123456, zero-filled to 15 digits.
    QCOMPARE(l[2], QStringLiteral("1040001300001A000700104") + "00123" + "0" + "000000012345" +
                       "0" + " " + "JOSE DA CONCEICAO LOUREIRO DE " +
                       QStringLiteral("00000042").leftJustified(19) + "1" + "29052020" + "BRL" +
                       QString(15, '0') + "000000000123456" + "000000000   01N10000" +
                       QString(8, '0') + QString(15, '0') +
                       QStringLiteral("PAGAMENTO DE PRESTACAO DE SERVICO ").leftJustified(40) +
                       "00" + QString(10, ' ') + "0" + QString(10, ' '));
    // The "1" in position 18 marks a CPF, where the headers have "2" for the CNPJ. The field has
    // 14 positions, so the 11 digits of the CPF, without dots and hyphen, get three zeros in
    // front.
    QCOMPARE(Trecho(l[3], 1, 32), QStringLiteral("1040001300002B   100012345678909"));
    // The address is the agreement's, laid out as in the batch header, with the payment date and
    // the amount of segment A repeated after it.
    QCOMPARE(Trecho(l[3], 33, 150), QStringLiteral("RUA DO COMERCIO").leftJustified(30) + "00100" +
                                        QString(15, ' ') +
                                        QStringLiteral("CENTRO").leftJustified(15) +
                                        QStringLiteral("MACEIO").leftJustified(20) + "57000" +
                                        "123" + "AL" + "29052020" + "000000000123456");
    QCOMPARE(Trecho(l[3], 151, 240), QString(60, '0') + QString(30, ' '));
    // The count of 4 covers the batch header, A, B and this trailer. The total has 18 digits,
    // three more than the amount in segment A.
    QCOMPARE(l[4], QStringLiteral("10400015") + QString(9, ' ') + "000004" + "000000000000123456" +
                       QString(18, '0') + "000000" + QString(175, ' '));
    // One batch and six records: the four of the batch plus the file's own header and trailer.
    QCOMPARE(l[5], QStringLiteral("10499999") + QString(9, ' ') + "000001" + "000006" + "000000" +
                       QString(205, ' '));
  }

  // The state is the body's when it has one.
  void ufDoOrgao() {
    InsereConvenio(con(), QStringLiteral("104"));
    Insere(con(), QStringLiteral("104"), {.id = QStringLiteral("00000001")});
    cnab240::Remessa r = remessa(Perfil::CaixaNSGD, QStringLiteral("104"));
    // The state has no column in the agreement's INSERT. Left unset, as in caixaUmServidor(), it
    // comes out as "AL"; set here, it replaces that in the batch header and in segment B alike.
    r.uf = QStringLiteral("PE");
    const QStringList l = grava(r);
    QCOMPARE(l.size(), 6);
    QCOMPARE(Trecho(l[1], 221, 222), QStringLiteral("PE"));
    QCOMPARE(Trecho(l[3], 126, 127), QStringLiteral("PE"));
  }

  // The batch total is the exact sum of the written amounts.
  void somaEmCentavos() {
    InsereConvenio(con(), QStringLiteral("104"));
    Insere(con(), QStringLiteral("104"),
           {.id = QStringLiteral("00000001"), .liquido = R("1.234,56")});
    Insere(con(), QStringLiteral("104"), {.id = QStringLiteral("00000002"), .liquido = R("0,05")});
    const QStringList l = grava(remessa(Perfil::CaixaNSGD, QStringLiteral("104")));
    QCOMPARE(l.size(), 8);
    // 1.234,56 and 0,05 are 123456 and 5 centavos, which add up to 123461. The five centavos would
    // be the first thing lost to rounding.
    QCOMPARE(Trecho(l[6], 24, 41), QStringLiteral("000000000000123461"));
    // Two employees give four detail records, so the batch counts 4 + 2 = 6 and the file 6 + 2 =
    // 8.
    QCOMPARE(Trecho(l[6], 18, 23), QStringLiteral("000006"));
    QCOMPARE(Trecho(l[7], 24, 29), QStringLiteral("000008"));
  }

  // This profile writes segment A alone, so three employees give 3 + 4 = 7 records, and the
  // sequence goes up by one per employee instead of by two as in the Caixa profiles.
  void bancoDoBrasilTresServidores() {
    InsereConvenio(con(), QStringLiteral("001"));
    for (const char* id : {"00000001", "00000002", "00000003"})
      Insere(con(), QStringLiteral("001"), {.id = QString::fromLatin1(id)});
    const QStringList l = grava(remessa(Perfil::BancoDoBrasil, QStringLiteral("001")));
    QCOMPARE(l.size(), 7);
    // The agreement's number is zero-filled to nine digits here, "123456" giving "000123456",
    // while Caixa NSGD writes it in six.
    QCOMPARE(Trecho(l[0], 33, 52), QStringLiteral("000123456") + QStringLiteral("0126       "));
    QCOMPARE(Trecho(l[0], 103, 132), QStringLiteral("BANCO DO CONVENIO").leftJustified(30));
    // remessa() gives the NSA 000007, yet this header holds 000001: the number given is not what
    // this profile writes here.
    QCOMPARE(Trecho(l[0], 158, 163), QStringLiteral("000001"));
    QCOMPARE(Trecho(l[0], 164, 166), QStringLiteral("030"));
    QCOMPARE(Trecho(l[0], 167, 171), QStringLiteral("00000"));
    QCOMPARE(Trecho(l[0], 223, 225), QStringLiteral("CSP"));
    QCOMPARE(Trecho(l[1], 14, 16), QStringLiteral("020"));
    QCOMPARE(Trecho(l[1], 33, 52), QStringLiteral("000123456") + QStringLiteral("0126       "));
    QStringList sequencias, segmentos;
    // Records 0 and 1 are the headers, so the three employees are at 2 to 4, followed by the two
    // trailers.
    for (int i = 2; i <= 4; ++i) {
      sequencias << Trecho(l[i], 9, 13);
      segmentos << Trecho(l[i], 14, 14);
      QCOMPARE(Trecho(l[i], 18, 20), QStringLiteral("018"));
      QCOMPARE(Trecho(l[i], 135, 177), QString(43, ' '));
      // The month comes from the period 05/2020 set in remessa(), not from 01/2020, the month
      // whose employees were selected.
      QCOMPARE(Trecho(l[i], 178, 217), QStringLiteral("Salario 05/2020").leftJustified(40));
      QCOMPARE(Trecho(l[i], 218, 229), QString(12, ' '));
    }
    QCOMPARE(Trecho(l[2], 74, 93), QStringLiteral("00000001").leftJustified(20));
    QCOMPARE(sequencias, (QStringList{"00001", "00002", "00003"}));
    QCOMPARE(segmentos, (QStringList{"A", "A", "A"}));
    QCOMPARE(Trecho(l[5], 18, 23), QStringLiteral("000005"));
    // These six positions are blank in this profile's batch trailer, where Caixa NSGD has zeros.
    QCOMPARE(Trecho(l[5], 60, 65), QString(6, ' '));
    QCOMPARE(Trecho(l[6], 24, 29), QStringLiteral("000007"));
  }

  // Segment A's account in SIACC 240: the operation zero-filled to four and the account's
  // eight digits, or after "000" (or none) three zeros and nine digits; zeros in front of the
  // account may go, any other digit refuses the file.
  void contaSIACC_data() {
    // The rows cover both forms of the field. With an operation such as 037, "0037" and eight
    // digits fill the 12 positions; with "000" or none, "000" and nine digits do.
    QTest::addColumn<QString>("operacao");
    QTest::addColumn<QString>("conta");
    QTest::addColumn<QString>("esperado");  // positions 30-41, or the refusal
    // "037" gives "0037" and the account 000012345678 loses its four leading zeros to become
    // 12345678.
    QTest::newRow("037") << "037"
                         << "000012345678"
                         << "003712345678";
    // The same account under "000" keeps nine digits: "000" followed by "012345678".
    QTest::newRow("000") << "000"
                         << "000012345678"
                         << "000012345678";
    // Cutting this account to nine digits would drop "987", which are not zeros, so the file is
    // refused and the message quotes the account as stored.
    QTest::newRow("000 com conta cheia")
        << "000"
        << "987654321012"
        << "conta \"987654321012\" não cabe nas 9 posições do arquivo";
    QTest::newRow("vazia como 000") << ""
                                    << "987654321012"
                                    << "conta \"987654321012\" não cabe nas 9 posições do arquivo";
    QTest::newRow("vazia com conta de nove") << ""
                                             << "000654321012"
                                             << "000654321012";
    // A short account is filled before the operation is put in front: "12345" becomes "00012345"
    // and then "001300012345".
    QTest::newRow("conta curta preenchida antes") << "013"
                                                  << "12345"
                                                  << "001300012345";
  }
  void contaSIACC() {
    QFETCH(QString, operacao);
    QFETCH(QString, conta);
    QFETCH(QString, esperado);
    InsereConvenio(con(), QStringLiteral("104"));
    Insere(con(), QStringLiteral("104"),
           {.id = QStringLiteral("00000042"), .conta = conta, .operacao = operacao});
    const cnab240::Remessa r = remessa(Perfil::CaixaSIACC240, QStringLiteral("104"));
    // A written field has exactly 12 characters and the refusal texts are longer, so the length
    // tells the two kinds of row apart. A new refusal row must not have an expected text of 12
    // characters.
    if (esperado.size() != 12) {
      const QString erro = recusa(r);
      QVERIFY2(erro.contains(QStringLiteral("00000042 - ANA: ") + esperado), qPrintable(erro));
      return;
    }
    const QStringList l = grava(r);
    QCOMPARE(l.size(), 6);
    QCOMPARE(Trecho(l[2], 30, 41), esperado);
  }

  // The points where this profile departs from Caixa NSGD, though both are for bank 104 and both
  // write segments A and B.
  void siacc240() {
    InsereConvenio(con(), QStringLiteral("104"));
    Insere(con(), QStringLiteral("104"),
           {.id = QStringLiteral("00012345"),
            .conta = QStringLiteral("000012345678"),
            .operacao = QStringLiteral("037")});
    const QStringList l = grava(remessa(Perfil::CaixaSIACC240, QStringLiteral("104")));
    QCOMPARE(l.size(), 6);
    // The agreement holds type "02" and code "0009", but this profile writes "06" and "0003"
    // whatever those columns say.
    QCOMPARE(Trecho(l[1], 39, 44), QStringLiteral("060003"));
    QCOMPARE(Trecho(l[2], 18, 20), QStringLiteral("018"));
    QCOMPARE(Trecho(l[2], 30, 41), QStringLiteral("003712345678"));
    // The registration has six positions, so "00012345" loses two leading zeros and becomes
    // "012345". Thirteen blanks and a "1" complete the 20 positions.
    QCOMPARE(Trecho(l[2], 74, 93), QStringLiteral("012345") + QString(13, ' ') + "1");
    QCOMPARE(Trecho(l[2], 135, 154), QStringLiteral("000000000   01N10001"));
    QCOMPARE(Trecho(l[2], 178, 217), QString(40, ' '));
    QCOMPARE(Trecho(l[3], 9, 14), QStringLiteral("00002B"));
    // The address is the installation's from r.endereco, with its texts aligned to the right. The
    // number "12" is zero-filled to five digits, and the CEP "57051-000" is split into "57051" and
    // "000" without its hyphen.
    QCOMPARE(Trecho(l[3], 33, 125),
             QStringLiteral("RUA FIXA").rightJustified(30) + "00012" + QString(15, ' ') +
                 QStringLiteral("FAROL").rightJustified(15) +
                 QStringLiteral("MACEIO").rightJustified(20) + "57051" + "000");
    QCOMPARE(Trecho(l[4], 18, 23), QStringLiteral("000004"));
    QCOMPARE(Trecho(l[5], 24, 29), QStringLiteral("000006"));
  }

  // The positions of the FEBRABAN CNAB 240 standard (file header, segment A, file trailer),
  // transcribed from the standard itself rather than from the layouts above.
  void posicoesFebraban() {
    InsereConvenio(con(), QStringLiteral("104"));
    Insere(
        con(), QStringLiteral("104"),
        {.id = QStringLiteral("00000042"), .nome = QStringLiteral("MARIA"), .liquido = R("10,00")});
    const QStringList l = grava(remessa(Perfil::CaixaNSGD, QStringLiteral("104")));
    QCOMPARE(l.size(), 6);
    // One expected field: the index of the record in the file, then the first and last positions,
    // counted from 1 and both included.
    struct Posicao {
      int registro, de, ate;
      QString conteudo;
    };
    // Record 2 is segment A and record 5 the file trailer, which holds only for a file with a
    // single employee. Positions missing from the table, such as 33-52 of the header, are not
    // compared here.
    const QVector<Posicao> febraban{
        // File header: bank, batch 0000, record 0, blanks, inscription type and number,
        // agency, account, name, remittance code, generation date and time, NSA.
        {0, 1, 3, "104"},
        {0, 4, 7, "0000"},
        {0, 8, 8, "0"},
        {0, 9, 17, "         "},
        {0, 18, 18, "2"},
        {0, 19, 32, "12345678000195"},
        {0, 53, 57, "01234"},
        {0, 58, 58, "5"},
        {0, 59, 70, "000300012345"},
        {0, 71, 71, "6"},
        {0, 73, 102, QStringLiteral("PREFEITURA MUNICIPAL DE TESTE").leftJustified(30)},
        {0, 143, 143, "1"},
        {0, 144, 151, "01062020"},
        {0, 152, 157, "140509"},
        {0, 158, 163, "000007"},
        // Segment A: bank, batch, record 3, sequence, segment, beneficiary's bank, agency,
        // account, name, payment date, currency, amount, notice.
        {2, 1, 3, "104"},
        {2, 4, 7, "0001"},
        {2, 8, 8, "3"},
        {2, 9, 13, "00001"},
        {2, 14, 14, "A"},
        {2, 21, 23, "104"},
        {2, 24, 28, "01234"},
        {2, 29, 29, "1"},
        {2, 30, 41, "000000012345"},
        {2, 42, 42, "2"},
        {2, 44, 73, QStringLiteral("MARIA").leftJustified(30)},
        {2, 94, 101, "29052020"},
        {2, 102, 104, "BRL"},
        {2, 120, 134, "000000000001000"},
        {2, 230, 230, "0"},
        // File trailer: bank, batch 9999, record 9, blanks, batches, records.
        {5, 1, 3, "104"},
        {5, 4, 7, "9999"},
        {5, 8, 8, "9"},
        {5, 9, 17, "         "},
        {5, 18, 23, "000001"},
        {5, 24, 29, "000006"},
        {5, 36, 240, QString(205, ' ')},
    };
    // The failure message gives the record, the positions and what was found there, since the loop
    // shares one source line among the rows.
    for (const Posicao& p : febraban)
      QVERIFY2(Trecho(l[p.registro], p.de, p.ate) == p.conteudo,
               qPrintable(QStringLiteral("registro %1, posições %2-%3: \"%4\"")
                              .arg(p.registro)
                              .arg(p.de)
                              .arg(p.ate)
                              .arg(Trecho(l[p.registro], p.de, p.ate))));
  }

  // The name keeps to printable ASCII: Ñ, typographic quotes and dashes as plain ones.
  void nomeSemCaracteresForaDoLeiaute() {
    InsereConvenio(con(), QStringLiteral("104"));
    Insere(con(), QStringLiteral("104"),
           {.id = QStringLiteral("00000001"), .nome = QStringLiteral("NUÑEZ D’AVILA – FILHO")});
    const QStringList l = grava(remessa(Perfil::CaixaNSGD, QStringLiteral("104")));
    QCOMPARE(l.size(), 6);
    // Each replaced character still takes one position, so the name keeps its 21 characters before
    // the padding to 30.
    QCOMPARE(Trecho(l[2], 44, 73), QStringLiteral("NUNEZ D'AVILA - FILHO").leftJustified(30));
  }

  // The profiles with segment B refuse employees without a valid CPF, naming each, and leave
  // an earlier file as it was; Banco do Brasil's file carries no CPF.
  void semCpfRecusa_data() {
    QTest::addColumn<int>("perfil");
    QTest::addColumn<QString>("banco");
    QTest::addColumn<bool>("recusa");
    QTest::newRow("Caixa NSGD") << int(Perfil::CaixaNSGD) << "104" << true;
    QTest::newRow("SIACC 240") << int(Perfil::CaixaSIACC240) << "104" << true;
    QTest::newRow("Banco do Brasil") << int(Perfil::BancoDoBrasil) << "001" << false;
  }
  // Three employees, of whom the first is in order, the second has no CPF and the third has one
  // that fails its check digits. The local recusa hides the method of that name, which would not
  // serve here anyway: it removes the file before calling Grava().
  void semCpfRecusa() {
    QFETCH(int, perfil);
    QFETCH(QString, banco);
    QFETCH(bool, recusa);
    InsereConvenio(con(), banco);
    Insere(con(), banco, {.id = QStringLiteral("00000001"), .nome = QStringLiteral("ANA")});
    Insere(con(), banco,
           {.id = QStringLiteral("00000002"), .nome = QStringLiteral("BIA"), .cpf = QString()});
    Insere(con(), banco,
           {.id = QStringLiteral("00000003"),
            .nome = QStringLiteral("CAIO"),
            .cpf = QStringLiteral("123.456.789-00")});
    const QString caminho = dir.filePath(QStringLiteral("anterior.rem"));
    // A file with known content already at the destination shows whether a refusal touches it.
    QVERIFY(GravaAnterior(caminho));
    const arquivos::ResultadoArquivo res = cnab240::Grava(caminho, remessa(Perfil(perfil), banco));
    QCOMPARE(res.gravado, !recusa);
    // The earlier content must survive exactly when the file is refused. For Banco do Brasil the
    // comparison is false on both sides, which means the file was replaced.
    QCOMPARE(LinhasArquivo(caminho) == QStringList({"ANTERIOR"}), recusa);
    if (!recusa) return;
    QVERIFY2(res.erro.contains(QStringLiteral("00000002 - BIA: CPF não informado")),
             qPrintable(res.erro));
    QVERIFY2(res.erro.contains(QStringLiteral("00000003 - CAIO: CPF \"123.456.789-00\" inválido")),
             qPrintable(res.erro));
    // The employee without a fault must stay out of the message.
    QVERIFY(!res.erro.contains(QStringLiteral("ANA")));
  }

  // The SIACC 240 address's number and CEP are numeric fields: missing or not digits, the
  // file is refused naming the keys of clientes.ini.
  void siacc240SemNumeroOuCep_data() {
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("cep");
    QTest::addColumn<QStringList>("chaves");
    QTest::newRow("sem CEP") << "12"
                             << "" << QStringList{"siacc240_cep"};
    QTest::newRow("sem número") << ""
                                << "57051000" << QStringList{"siacc240_numero"};
    // "S/N" has no digits and "57051" is only the first part of a CEP, so both keys are expected
    // in one message.
    QTest::newRow("número S/N, CEP curto")
        << "S/N"
        << "57051" << QStringList{"siacc240_numero", "siacc240_cep"};
    QTest::newRow("CEP com letra") << "12"
                                   << "5705I-000" << QStringList{"siacc240_cep"};
  }
  void siacc240SemNumeroOuCep() {
    QFETCH(QString, numero);
    QFETCH(QString, cep);
    QFETCH(QStringList, chaves);
    InsereConvenio(con(), QStringLiteral("104"));
    Insere(con(), QStringLiteral("104"), {.id = QStringLiteral("00000001")});
    cnab240::Remessa r = remessa(Perfil::CaixaSIACC240, QStringLiteral("104"));
    // Only these two fields change; the rest of the address keeps the values given by remessa().
    r.endereco.numero = numero;
    r.endereco.cep = cep;
    const QString caminho = dir.filePath(QStringLiteral("siacc.rem"));
    const arquivos::ResultadoArquivo res = cnab240::Grava(caminho, r);
    QVERIFY(!res.gravado);
    QVERIFY(!QFile::exists(caminho));
    // Both keys are compared in both directions: one at fault must be named, and one in order must
    // not be.
    for (const QString& chave : {QStringLiteral("siacc240_numero"), QStringLiteral("siacc240_cep")})
      QVERIFY2(res.erro.contains(chave) == chaves.contains(chave), qPrintable(res.erro));
    QVERIFY(res.erro.contains(QStringLiteral("[bancos]")));
  }

  // Refused before anything is written: an NSA that is no positive number, an agreement
  // column that does not fit its field.
  void recusas_data() {
    QTest::addColumn<QString>("nsa");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("NSA zero") << "000000"
                              << ""
                              << "" << kMensagemNsa;
    QTest::newRow("NSA com letra") << "00A001"
                                   << ""
                                   << "" << kMensagemNsa;
    QTest::newRow("dígito com letra") << "000001"
                                      << "AGENCIA_DIGITO"
                                      << "Y"
                                      << "Dígito da agência";
  }
  void recusas() {
    QFETCH(QString, nsa);
    QFETCH(QString, coluna);
    QFETCH(QString, valor);
    QFETCH(QString, mensagem);
    InsereConvenio(con(), QStringLiteral("104"));
    // The NSA rows leave the column empty and keep the agreement as inserted. In the UPDATE the
    // column's name goes in through arg(), because a column name cannot be a bound parameter; the
    // value is bound.
    if (!coluna.isEmpty())
      con().executar(QStringLiteral("UPDATE CONVENIOS SET %1 = :V").arg(coluna),
                     {{QStringLiteral("V"), valor}});
    Insere(con(), QStringLiteral("104"), {.id = QStringLiteral("00000001")});
    cnab240::Remessa r = remessa(Perfil::CaixaNSGD, QStringLiteral("104"));
    r.nsa = nsa;
    const QString caminho = dir.filePath(QStringLiteral("recusado.rem"));
    const arquivos::ResultadoArquivo res = cnab240::Grava(caminho, r);
    QVERIFY(!res.gravado);
    QVERIFY2(res.erro.contains(mensagem), qPrintable(res.erro));
    QVERIFY(!QFile::exists(caminho));
  }

  // An agency, account, operation or registration number cut to fit its field would credit
  // somebody else: zeros in front may be cut, any other digit refuses the file, naming the
  // employee and the value as stored.
  void identificadoresQueNaoCabem_data() {
    QTest::addColumn<int>("perfil");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("agencia");
    QTest::addColumn<QString>("conta");
    QTest::addColumn<QString>("operacao");
    // Refusal rows have 0 in both positions, which are not read for them.
    QTest::addColumn<int>("de");  // where segment A writes it, when written
    QTest::addColumn<int>("ate");
    QTest::addColumn<QString>("esperado");  // what is written, or what the refusal says
    QTest::addColumn<bool>("gravado");
    const int nsgd = int(Perfil::CaixaNSGD), bb = int(Perfil::BancoDoBrasil),
              siacc = int(Perfil::CaixaSIACC240);
    QTest::newRow("NSGD conta com hífen")
        << nsgd << "00000042"
        << "01234"
        << "11111-1"
        << "001" << 0 << 0 << "conta \"11111-1\" aceita somente números" << false;
    // Short numbers are filled rather than refused: "12" becomes "00012".
    QTest::newRow("NSGD agência curta") << nsgd << "00000042"
                                        << "12"
                                        << "000000012345"
                                        << "001" << 24 << 28 << "00012" << true;
    QTest::newRow("BB agência com letra")
        << bb << "00000042"
        << "12A4"
        << "000000012345"
        << "001" << 0 << 0 << "agência \"12A4\" aceita somente números" << false;
    QTest::newRow("BB conta de 12 dígitos") << bb << "00000042"
                                            << "01234"
                                            << "987654321012"
                                            << "001" << 30 << 41 << "987654321012" << true;
    // Under operation 001 the account has eight digits. The four cut from "000054321012" are
    // zeros, leaving "54321012" after "0001".
    QTest::newRow("SIACC 240 zeros cortados") << siacc << "00000042"
                                              << "01234"
                                              << "000054321012"
                                              << "001" << 30 << 41 << "000154321012" << true;
    QTest::newRow("SIACC 240 dígito cortado")
        << siacc << "00000042"
        << "01234"
        << "987654321012"
        << "001" << 0 << 0 << "conta \"987654321012\" não cabe nas 8 posições do arquivo" << false;
    // Operation "000" leaves nine digits for the account, so 987654321 fits whole where another
    // operation would have only eight positions.
    QTest::newRow("SIACC 240 operação 000") << siacc << "00000042"
                                            << "01234"
                                            << "000987654321"
                                            << "000" << 30 << 41 << "000987654321" << true;
    // Nine positions again, but the cut part is "001", and its last digit is not a zero.
    QTest::newRow("SIACC 240 operação 000 cortada")
        << siacc << "00000042"
        << "01234"
        << "001987654321"
        << "000" << 0 << 0 << "conta \"001987654321\" não cabe nas 9 posições do arquivo" << false;
    QTest::newRow("SIACC 240 matrícula de zeros") << siacc << "00345678"
                                                  << "01234"
                                                  << "000000012345"
                                                  << "037" << 74 << 79 << "345678" << true;
    // Cut to six digits, "12345678" would become "345678", exactly what the row above writes for
    // the registration 00345678; two employees would then look the same in the file.
    QTest::newRow("SIACC 240 matrícula cortada")
        << siacc << "12345678"
        << "01234"
        << "000000012345"
        << "037" << 0 << 0 << "matrícula \"12345678\" não cabe nas 6 posições do arquivo" << false;
  }
  void identificadoresQueNaoCabem() {
    QFETCH(int, perfil);
    QFETCH(QString, id);
    QFETCH(QString, agencia);
    QFETCH(QString, conta);
    QFETCH(QString, operacao);
    QFETCH(int, de);
    QFETCH(int, ate);
    QFETCH(QString, esperado);
    QFETCH(bool, gravado);
    const QString bancoConvenio = perfil == int(Perfil::BancoDoBrasil) ? "001" : "104";
    InsereConvenio(con(), bancoConvenio);
    Insere(con(), bancoConvenio,
           {.id = id, .agencia = agencia, .conta = conta, .operacao = operacao});
    const cnab240::Remessa r = remessa(Perfil(perfil), bancoConvenio);
    if (!gravado) {
      const QString erro = recusa(r);
      QVERIFY2(erro.contains(id + QStringLiteral(" - ANA: ") + esperado), qPrintable(erro));
      return;
    }
    const QStringList l = grava(r);
    // With one employee Banco do Brasil's file has five records and the Caixa ones have six.
    // Either way segment A is at index 2.
    QVERIFY(l.size() >= 5);
    QCOMPARE(Trecho(l[2], de, ate), esperado);
  }

  // Every employee at fault is named at once, with every fault of his.
  void recusaNomeiaTodos() {
    InsereConvenio(con(), QStringLiteral("104"));
    Insere(con(), QStringLiteral("104"), {.id = QStringLiteral("00000001")});
    // Two faults in one employee, joined by "; " in a single entry. The account has nine digits,
    // the first not zero, where operation 001 leaves eight. Its CPF is valid and different from
    // the default, so no third fault is added.
    Insere(con(), QStringLiteral("104"),
           {.id = QStringLiteral("00000002"),
            .nome = QStringLiteral("BIA"),
            .agencia = QStringLiteral("1-2"),
            .conta = QStringLiteral("998181818"),
            .operacao = QStringLiteral("001"),
            .cpf = QStringLiteral("123.456.789-09")});
    Insere(con(), QStringLiteral("104"),
           {.id = QStringLiteral("00000003"), .nome = QStringLiteral("  "), .cpf = QString()});
    const QString erro = recusa(remessa(Perfil::CaixaSIACC240, QStringLiteral("104")));
    QVERIFY2(erro.contains(QStringLiteral(
                 "00000002 - BIA: agência \"1-2\" aceita somente números; conta \"998181818\" "
                 "não cabe nas 8 posições do arquivo")),
             qPrintable(erro));
    // With a blank name there is nothing to put after the registration, so the entry begins
    // "00000003:" without the " - NAME" part.
    QVERIFY2(erro.contains(QStringLiteral("00000003: nome não informado")), qPrintable(erro));
    QVERIFY2(erro.contains(QStringLiteral("CPF não informado")), qPrintable(erro));
    QVERIFY(!erro.contains(QStringLiteral("00000001")));
  }

  // A favoured person without a name is refused by the bank: the file is refused naming his
  // registration, in every profile.
  void nomeEmBranco_data() {
    QTest::addColumn<int>("perfil");
    QTest::addColumn<bool>("nulo");
    QTest::addColumn<QString>("nome");
    for (const Perfil p : {Perfil::CaixaNSGD, Perfil::BancoDoBrasil, Perfil::CaixaSIACC240}) {
      // The profile's number is part of the row's name, so that the same case can be told apart
      // between profiles in the test's output.
      QTest::addRow("%d NULL", int(p)) << int(p) << true << QString();
      QTest::addRow("%d vazio", int(p)) << int(p) << false << QStringLiteral("");
      QTest::addRow("%d em branco", int(p)) << int(p) << false << QStringLiteral("   ");
    }
  }
  void nomeEmBranco() {
    QFETCH(int, perfil);
    QFETCH(bool, nulo);
    QFETCH(QString, nome);
    const QString bancoConvenio = perfil == int(Perfil::BancoDoBrasil) ? "001" : "104";
    InsereConvenio(con(), bancoConvenio);
    Insere(con(), bancoConvenio, {.id = QStringLiteral("00000007")});
    // The name is changed after the insertion, where an empty bd::Valor stands for NULL and a text
    // for the empty and blank cases. There is no WHERE because the test has a single employee.
    con().executar(QStringLiteral("UPDATE SERVIDORES SET SERVIDOR = :N"),
                   {{QStringLiteral("N"), nulo ? bd::Valor() : bd::Valor(nome)}});
    const QString erro = recusa(remessa(Perfil(perfil), bancoConvenio));
    QVERIFY2(erro.contains(QStringLiteral("00000007: nome não informado")), qPrintable(erro));
  }

  // Every value the agreement gives the headers is read by its kind: a wrong one refuses the
  // file naming the agreement, where it is corrected, and quoting the value as stored.
  void valorDoConvenio_data() {
    QTest::addColumn<int>("perfil");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("problema");
    for (const Perfil p : {Perfil::CaixaNSGD, Perfil::BancoDoBrasil, Perfil::CaixaSIACC240}) {
      // The CNPJ goes into both headers: missing or failing its check digits.
      QTest::addRow("%d CNPJ NULL", int(p))
          << int(p) << "EMPRESA_CNPJ" << QString() << "CNPJ não informado";
      QTest::addRow("%d CNPJ vazio", int(p)) << int(p) << "EMPRESA_CNPJ"
                                             << ""
                                             << "CNPJ não informado";
      QTest::addRow("%d CNPJ dígito errado", int(p)) << int(p) << "EMPRESA_CNPJ"
                                                     << "12345678000190"
                                                     << "CNPJ \"12345678000190\" inválido";
      // Fourteen zeros satisfy the check digit calculation, as a sum of zeros gives the digits 0
      // and 0. This row shows that the number is refused all the same.
      QTest::addRow("%d CNPJ zeros", int(p)) << int(p) << "EMPRESA_CNPJ"
                                             << "00000000000000"
                                             << "CNPJ \"00000000000000\" inválido";
      QTest::addRow("%d número com letra", int(p))
          << int(p) << "EMPRESA_NUMEROCONVENIO"
          << "0A2345"
          << "Nº Convênio \"0A2345\" aceita somente números";
      QTest::addRow("%d agência com hífen", int(p)) << int(p) << "AGENCIA"
                                                    << "12-45"
                                                    << "Agência \"12-45\" aceita somente números";
      // The check digit by the agreement's bank: Banco do Brasil's "X", none for Caixa.
      const bool bb = p == Perfil::BancoDoBrasil;
      // The refusal names the bank and what it accepts, so the expected ending depends on the
      // profile.
      const QString banco = bb ? QStringLiteral(
                                     "não existe no Banco do Brasil, que aceita "
                                     "somente números ou X")
                               : QStringLiteral(
                                     "não existe na Caixa Econômica Federal, que "
                                     "aceita somente números");
      QTest::addRow("%d dígito com letra", int(p))
          << int(p) << "CONTACORRENTE_DIGITO"
          << "Y" << QStringLiteral("Dígito da conta corrente \"Y\" ") + banco;
      // "X" is a valid digit at Banco do Brasil, so that profile is tested with "P" and the Caixa
      // ones with "X".
      QTest::addRow("%d dígito de outro banco", int(p))
          << int(p) << "CONTACORRENTE_DIGITO" << (bb ? "P" : "X")
          << QStringLiteral("Dígito da conta corrente \"%1\" ").arg(bb ? "P" : "X") + banco;
      QTest::addRow("%d empresa em branco", int(p)) << int(p) << "EMPRESA"
                                                    << "  "
                                                    << "Empresa não informado";
    }
    // The batch header's address (and segment B's, in Caixa NSGD).
    for (const Perfil p : {Perfil::CaixaNSGD, Perfil::BancoDoBrasil}) {
      QTest::addRow("%d número S/N", int(p)) << int(p) << "EMPRESA_NUMERO"
                                             << "S/N"
                                             << "Número \"S/N\" aceita somente números";
      // The two columns are shown joined by a hyphen: "57000" and "12" make seven digits where
      // eight are needed.
      QTest::addRow("%d CEP curto", int(p)) << int(p) << "EMPRESA_CEP2"
                                            << "12"
                                            << "CEP \"57000-12\" deve ter 8 dígitos";
    }
  }
  void valorDoConvenio() {
    QFETCH(int, perfil);
    QFETCH(QString, coluna);
    QFETCH(QString, valor);
    QFETCH(QString, problema);
    const QString bancoConvenio = perfil == int(Perfil::BancoDoBrasil) ? "001" : "104";
    InsereConvenio(con(), bancoConvenio);
    // A null QString, given by the "CNPJ NULL" rows, becomes a NULL in the database, while "" is
    // stored as an empty text. Both are expected to give the same "CNPJ não informado".
    con().executar(QStringLiteral("UPDATE CONVENIOS SET %1 = :V").arg(coluna),
                   {{QStringLiteral("V"), valor.isNull() ? bd::Valor() : bd::Valor(valor)}});
    Insere(con(), bancoConvenio, {.id = QStringLiteral("00000001")});
    // The whole message is compared, so the agreement's problem must be the only one. The employee
    // therefore keeps the valid defaults, and each row changes a single column.
    QCOMPARE(recusa(remessa(Perfil(perfil), bancoConvenio)),
             QStringLiteral("Atenção, arquivo não gerado. Corrija e gere de novo:\n"
                            "Em \"Convênios, convênio 001\": ") +
                 problema);
  }

  // An empty check digit of the agreement is written "0", as the employees' are and as the
  // other bank files write it.
  void digitoVazioDoConvenio() {
    InsereConvenio(con(), QStringLiteral("104"));
    // One digit is NULL and the other an empty text, so both forms of missing are covered.
    con().executar(
        QStringLiteral("UPDATE CONVENIOS SET AGENCIA_DIGITO = NULL, "
                       "CONTACORRENTE_DIGITO = ''"));
    Insere(con(), QStringLiteral("104"), {.id = QStringLiteral("00000001")});
    const QStringList l = grava(remessa(Perfil::CaixaNSGD, QStringLiteral("104")));
    QCOMPARE(l.size(), 6);
    // The file header and the batch header have the agency's digit in position 58 and the
    // account's in 71.
    for (int i : {0, 1}) {
      QCOMPARE(Trecho(l[i], 58, 58), QStringLiteral("0"));
      QCOMPARE(Trecho(l[i], 71, 71), QStringLiteral("0"));
    }
  }

  // A line break or a tab inside a name, the agreement's texts or the installation's address
  // never splits a record nor shifts its columns.
  void quebraDeLinhaNosTextos_data() {
    QTest::addColumn<int>("perfil");
    QTest::newRow("NSGD") << int(Perfil::CaixaNSGD);
    QTest::newRow("Banco do Brasil") << int(Perfil::BancoDoBrasil);
    QTest::newRow("SIACC 240") << int(Perfil::CaixaSIACC240);
  }
  void quebraDeLinhaNosTextos() {
    QFETCH(int, perfil);
    const QString bancoConvenio = perfil == int(Perfil::BancoDoBrasil) ? "001" : "104";
    InsereConvenio(con(), bancoConvenio);
    // The texts carry the break in different forms: CR LF, LF alone, a tab and CR alone. Fields
    // not compared below are still covered by the width check that grava() makes on the records.
    con().executar(QStringLiteral("UPDATE CONVENIOS SET EMPRESA = :E, EMPRESA_BANCO = :B, "
                                  "EMPRESA_ENDERECO = :R, EMPRESA_BAIRRO = :C"),
                   {{QStringLiteral("E"), QStringLiteral("PREFEITURA\r\nDE TESTE")},
                    {QStringLiteral("B"), QStringLiteral("BANCO\nX")},
                    {QStringLiteral("R"), QStringLiteral("RUA\tA")},
                    {QStringLiteral("C"), QStringLiteral("CEN\rTRO")}});
    Insere(con(), bancoConvenio,
           {.id = QStringLiteral("00000001"), .nome = QStringLiteral("ANA\r\nLIMA")});
    cnab240::Remessa r = remessa(Perfil(perfil), bancoConvenio);
    // Used by segment B of SIACC 240, which takes its street from here rather than from the
    // agreement.
    r.endereco.logradouro = QStringLiteral("RUA\r\nFIXA");
    const QStringList l = grava(r);
    QCOMPARE(l.size(), perfil == int(Perfil::BancoDoBrasil) ? 5 : 6);
    // Each control character becomes one space, so CR LF leaves two and the text keeps its length.
    // Removing them instead would join the words and move the rest of the name.
    QCOMPARE(Trecho(l[0], 73, 102), QStringLiteral("PREFEITURA  DE TESTE").leftJustified(30));
    QCOMPARE(Trecho(l[2], 44, 73), QStringLiteral("ANA  LIMA").leftJustified(30));
  }

  // Segment B identifies the person credited by the CPF: two people under one CPF are a
  // typing error, refused naming both; one person with two bonds is credited in each.
  void umCpfDuasPessoas_data() {
    QTest::addColumn<int>("perfil");
    QTest::addColumn<QString>("segundoNome");
    QTest::addColumn<bool>("recusado");
    for (const Perfil p : {Perfil::CaixaNSGD, Perfil::CaixaSIACC240}) {
      QTest::addRow("%d duas pessoas", int(p)) << int(p) << "BIA SOUZA" << true;
      // "Ana  Lima" is accepted as the same person as "ANA LIMA": letter case and repeated spaces
      // do not count as a difference between names.
      QTest::addRow("%d dois vínculos", int(p)) << int(p) << "Ana  Lima" << false;
    }
  }
  void umCpfDuasPessoas() {
    QFETCH(int, perfil);
    QFETCH(QString, segundoNome);
    QFETCH(bool, recusado);
    InsereConvenio(con(), QStringLiteral("104"));
    Insere(con(), QStringLiteral("104"),
           {.id = QStringLiteral("00000001"), .nome = QStringLiteral("ANA LIMA")});
    // The same CPF as the default, without punctuation, so the two match only if they are compared
    // by their digits.
    Insere(con(), QStringLiteral("104"),
           {.id = QStringLiteral("00000002"),
            .nome = segundoNome,
            .cpf = QStringLiteral("52998224725")});
    const cnab240::Remessa r = remessa(Perfil(perfil), QStringLiteral("104"));
    if (!recusado) {
      // Each bond has its own A and B, so the file has 4 + 4 = 8 records.
      QCOMPARE(grava(r).size(), 8);
      return;
    }
    const QString erro = recusa(r);
    // The message quotes the CPF with the punctuation of the first employee and lists both by
    // registration. It is compared at the end of the text, after the general heading.
    QVERIFY2(erro.endsWith(QStringLiteral(
                 "CPF \"529.982.247-25\" em nomes diferentes (duas pessoas não têm o mesmo CPF): "
                 "00000001 - ANA LIMA; 00000002 - BIA SOUZA")),
             qPrintable(erro));
  }

  // Those the file leaves out on purpose are in the result's list, for the end message.
  void deixadosNoResultado() {
    InsereConvenio(con(), QStringLiteral("104"));
    // The first employee is payable and keeps the file from being empty of payments. The second
    // goes in through the fixtures directly, because this file's Insere() cannot set the month's
    // situation, here DEMITIDO.
    Insere(con(), QStringLiteral("104"), {.id = QStringLiteral("00000001")});
    ::Insere(con(), ServidorTeste{.id = QStringLiteral("00000002"),
                                  .nome = QStringLiteral("BIA"),
                                  .banco = QStringLiteral("00104")});
    ::Insere(con(), MensalTeste{.servidor = QStringLiteral("00000002"),
                                .situacao = QStringLiteral("DEMITIDO"),
                                .bruto = R("10,00"),
                                .liquido = R("10,00")});
    cnab240::Remessa r = remessa(Perfil::CaixaNSGD, QStringLiteral("104"));
    // remessa() does not fill this list, so it is loaded here with the same month and bank as the
    // selection.
    r.fora = remessa::CarregaForaDoArquivo(con(), Periodo::De(1, 2020), QStringLiteral("104"), {});
    const arquivos::ResultadoArquivo res =
        cnab240::Grava(dir.filePath(QStringLiteral("deixados.rem")), r);
    // Being left out is not a fault: the file is written, and the list comes back in res.problemas
    // for the message.
    QVERIFY2(res.gravado, qPrintable(res.erro));
    QCOMPARE(remessa::MensagemForaDoArquivo(res.problemas),
             QStringLiteral("Servidores fora do arquivo:\n00000002 - BIA: situação DEMITIDO na "
                            "folha do mês"));
  }

  // The agreement's texts and the installation's address are folded to ASCII as the names
  // are: no byte above 0x7E anywhere in the file.
  void acentosDoConvenio_data() {
    QTest::addColumn<int>("perfil");
    QTest::newRow("NSGD") << int(Perfil::CaixaNSGD);
    QTest::newRow("Banco do Brasil") << int(Perfil::BancoDoBrasil);
    QTest::newRow("SIACC 240") << int(Perfil::CaixaSIACC240);
  }
  void acentosDoConvenio() {
    QFETCH(int, perfil);
    const QString bancoConvenio = perfil == int(Perfil::BancoDoBrasil) ? "001" : "104";
    InsereConvenio(con(), bancoConvenio);
    con().executar(QStringLiteral(
        "UPDATE CONVENIOS SET EMPRESA = 'PREFEITURA DE SÃO JOSÉ DA LAJE', EMPRESA_BANCO = "
        "'CAIXA ECONÔMICA FEDERAL', EMPRESA_ENDERECO = 'PRAÇA DA CONCEIÇÃO', EMPRESA_BAIRRO = "
        "'JARDIM ÉDEN', EMPRESA_CIDADE = 'MACEIÓ'"));
    Insere(con(), bancoConvenio, {.id = QStringLiteral("00000001")});
    cnab240::Remessa r = remessa(Perfil(perfil), bancoConvenio);
    // Number and CEP stay valid, because SIACC 240 refuses the file when either is missing or not
    // made of digits; only the texts have accents.
    r.endereco = {QStringLiteral("AVENIDA DA ÁGUA"), QStringLiteral("12"), QStringLiteral("POÇO"),
                  QStringLiteral("SÃO MIGUEL"), QStringLiteral("57051-000")};
    const QString caminho = dir.filePath(QStringLiteral("acentos.rem"));
    QVERIFY(cnab240::Grava(caminho, r).gravado);
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The raw bytes are read because decoding the file to text first could hide a multi-byte
    // character. The cast matters where char is signed: a byte such as 0xC3 would be negative
    // there and pass the comparison.
    for (qsizetype i = 0; i < bytes.size(); ++i)
      QVERIFY2(static_cast<unsigned char>(bytes[i]) <= 0x7E,
               qPrintable(QStringLiteral("byte %1 at %2")
                              .arg(int(static_cast<unsigned char>(bytes[i])), 0, 16)
                              .arg(i)));
    const QStringList l = LinhasDeLargura(caminho, 240);
    // The folded name has exactly 30 characters, so it fills the field only if each accented
    // letter takes a single position.
    QCOMPARE(Trecho(l[0], 73, 102), QStringLiteral("PREFEITURA DE SAO JOSE DA LAJE"));
    QCOMPARE(Trecho(l[1], 143, 172), QStringLiteral("PRACA DA CONCEICAO").leftJustified(30));
    QCOMPARE(Trecho(l[1], 178, 192), QStringLiteral("JARDIM EDEN").leftJustified(15));
    QCOMPARE(Trecho(l[1], 193, 212), QStringLiteral("MACEIO").leftJustified(20));
    // The last comparison depends on where a profile puts its texts: Banco do Brasil copies the
    // agreement's bank name into the header, SIACC 240 writes the installation's address in
    // segment B, and Caixa NSGD writes the agreement's there.
    if (perfil == int(Perfil::BancoDoBrasil)) {
      QCOMPARE(Trecho(l[0], 103, 132), QStringLiteral("CAIXA ECONOMICA FEDERAL").leftJustified(30));
    } else if (perfil == int(Perfil::CaixaSIACC240)) {
      QCOMPARE(Trecho(l[3], 33, 62), QStringLiteral("AVENIDA DA AGUA").rightJustified(30));
      QCOMPARE(Trecho(l[3], 83, 97), QStringLiteral("POCO").rightJustified(15));
      QCOMPARE(Trecho(l[3], 98, 117), QStringLiteral("SAO MIGUEL").rightJustified(20));
    } else {
      QCOMPARE(Trecho(l[3], 33, 62), QStringLiteral("PRACA DA CONCEICAO").leftJustified(30));
      QCOMPARE(Trecho(l[3], 83, 97), QStringLiteral("JARDIM EDEN").leftJustified(15));
    }
  }
};

// Generates the main() that runs the private slots as tests. The .moc include below it is needed
// because the Q_OBJECT class is defined in a .cpp file, so its generated code has to be compiled
// in this same unit.
QTEST_MAIN(TstCnab240)
#include "tst_cnab240.moc"

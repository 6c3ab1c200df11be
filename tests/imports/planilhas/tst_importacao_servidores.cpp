/*
 * Employee sheets are built here as CSV text in memory, run through the import, and checked by the
 * rows written, the messages of the result or the text of the refusal. linha makes one row,
 * servidor a row that passes, planilhaDe the whole sheet; a test usually changes one cell before
 * LeServidores reads it and GravaServidores writes it. recusa stops after the reading and needs no
 * database. init gives each case its own BancoTeste, and a slot ending in _data supplies the cases
 * of the slot it is named after.
 */
#include <QMap>
#include <QTest>

#include "app/dados/Conexao.h"
#include "app/entrada/Substituicao.h"
#include "app/planilha/PlanilhaCsv.h"
#include "imports/planilhas/ImportacaoServidores.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"

using namespace importacoes;

namespace {

// BT is the twentieth letter of the third run of the alphabet: 2 * 26 + 20 = 72. A cell keyed past
// BT would index beyond the list linha builds, so a test that needs one has to get it another way,
// as separadaPorVirgulas does with a comma that splits BT.
constexpr int kColunas = 72;  // A .. BT

// A sheet row from its filled cells by column letter.
QString linha(const QMap<QString, QString>& celulas) {
  // The list starts with 72 empty fields, so a column the map leaves out still has its separator
  // and the later cells keep their places. Nothing is quoted or escaped: a value holding ";" would
  // push the cells after it to the right, and a test that wants a quoted cell writes the quotes
  // into the value.
  QStringList campos(kColunas);
  // NumeroColuna counts from 1 and the list from 0, hence the - 1: "A" goes to index 0 and "BT" to
  // index 71.
  for (auto it = celulas.begin(); it != celulas.end(); ++it)
    campos[planilha::NumeroColuna(it.key()) - 1] = it.value();
  return campos.join(u';') + QStringLiteral("\r\n");
}

// The smallest row the tests take as good, which they then spoil or extend one cell at a time. The
// codes are given short and stored padded: position "1" becomes 0001, cost centre "2" 0002 and
// work place "3" 0003. The salary "150000" has no separator, so its last two digits are cents:
// 1.500,00. The bond (AE) and the bank (AH) stay empty, and a test about them fills them in.
QMap<QString, QString> servidor(const QString& matricula, const QString& cargo = "1",
                                const QString& salario = "150000") {
  // The CPF has to carry its right check digits, 09 for 123456789, or every test built on this row
  // would be refused before reaching what it checks. The name has accents so that the storing
  // without them can be seen, and the birth in 1980 comes before the admission dates the tests
  // use, save in the test of that very rule.
  return {{"A", "12345678909"}, {"B", matricula},   {"C", "JOÃO DA CONCEIÇÃO"},
          {"D", "05/03/1980"},  {"AS", cargo},      {"AU", "PROFESSOR"},
          {"BJ", "2"},          {"BK", "EDUCACAO"}, {"BR", "3"},
          {"BS", "ESCOLA"},     {"BT", salario}};
}

// The heading takes row 1, so the first employee is always "linha 2" in the messages and the
// second "linha 3"; the expected texts below count on it.
QString planilhaDe(const QList<QMap<QString, QString>>& linhas) {
  QString texto = linha({{"A", "CPF"}, {"B", "MATRICULA"}, {"BT", "SALARIO"}});
  for (const auto& l : linhas)
    texto += linha(l);
  return texto;
}

// The refusal of the sheet, empty when it is read.
QString recusa(const QString& texto) {
  // Covers the reading alone, so a text returned here proves the sheet was refused before any
  // connection was involved. An exception of another type is not caught and fails the test. The
  // empty QString at the end compares equal to QString(), which is how callers ask for "not
  // refused".
  try {
    LeServidores(planilha::PlanilhaCsv::deBytes(texto.toUtf8()));
  } catch (const ErroImportacao& e) {
    return e.texto();
  }
  return {};
}

// Shared by nearly all the tests, and their expected texts depend on it: the period gives
// "01/2020", the city and state fill CIDADE, NATURALIDADE and NATURALIDADEUF, and the last value
// makes DECIMO_ANIV "S". init inserts this same period, so a change here reaches the database but
// not the texts written out by hand.
const SessaoServidores kSessao{Periodo::De(1, 2020), QStringLiteral("MACEIO"), QStringLiteral("AL"),
                               true};

}  // namespace

// The legacy employee sheet: its cells as read, and the registers written on a real database.
class TstImportacaoServidores : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;
  // Valid only between init and cleanup: outside them the optional is empty and dereferencing it
  // is undefined behaviour.
  bd::Conexao& con() { return banco->conexao(); }

  // Reads and writes in one go, without calling ConfereServidores, and lets ErroImportacao
  // through; a test that expects a refusal here has to catch it. The text goes in as UTF-8 bytes,
  // so the decoding of the sheet is exercised too.
  ResultadoServidores importa(const QList<QMap<QString, QString>>& linhas,
                              const SessaoServidores& sessao = kSessao) {
    return GravaServidores(
        con(), LeServidores(planilha::PlanilhaCsv::deBytes(planilhaDe(linhas).toUtf8())), sessao);
  }
  // Returns the text of one value, with marks for the two cases an empty string would hide:
  // "<nenhuma>" when no row matches and "<null>" when the row is there but the column is null. An
  // empty result therefore means a stored empty text. Only the first row is looked at, so the
  // condition should single out one.
  QString coluna(const QString& tabela, const QString& col, const QString& onde) {
    const auto l =
        con().primeira(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(col, tabela, onde));
    if (!l) return QStringLiteral("<nenhuma>");
    return (*l)[0].nulo() ? QStringLiteral("<null>") : (*l)[0].texto();
  }
  int contagem(const char* tabela) {
    return int(con()
                   .valor(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabela))
                   .inteiro());
  }

 private slots:
  // Qt Test runs init before each slot and before each row of a slot with data, and cleanup after
  // it. Every data row thus starts from the same registers, and the counts in the tests can be
  // exact.
  void init() {
    banco.emplace();
    // The bonds, schooling levels and banks the sheet's employees name, and the period their
    // month records name.
    InsereCadastrosDasImportacoes(con());
    Insere(con(), PeriodoTeste{.mes = kSessao.periodo.mm(), .ano = kSessao.periodo.aaaa()});
  }
  void cleanup() { banco.reset(); }

  // Each case puts a text in one cell and gives the column of SERVIDORES to look at with the text
  // expected there, "<null>" included. Where one cell feeds two columns, as the agency and its
  // check digit do, there is a case for each.
  void cadastroPelasColunas_data() {
    QTest::addColumn<QString>("letra");
    QTest::addColumn<QString>("celula");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("valor");
    // Ten digits are a CPF whose leading zero was lost: 1234567890 becomes 01234567890, whose
    // check digits 90 are right, and is stored with the mask.
    QTest::newRow("cpf de dez dígitos") << "A"
                                        << "1234567890"
                                        << "CPF"
                                        << "012.345.678-90";
    QTest::newRow("cpf com máscara") << "A"
                                     << "123.456.789-09"
                                     << "CPF"
                                     << "123.456.789-09";
    QTest::newRow("cpf com outra pontuação") << "A"
                                             << "123 456 789/09"
                                             << "CPF"
                                             << "123.456.789-09";
    QTest::newRow("cpf vazio") << "A"
                               << ""
                               << "CPF"
                               << "000.000.000-00";
    QTest::newRow("nome sem acentos") << "C"
                                      << "JOÃO DA CONCEIÇÃO"
                                      << "SERVIDOR"
                                      << "JOAO DA CONCEICAO";
    QTest::newRow("nascimento") << "D"
                                << "05/03/1980"
                                << "D_NASCIMENTO"
                                << "05/03/1980";
    QTest::newRow("nascimento sem zeros") << "D"
                                          << "5/3/1980"
                                          << "D_NASCIMENTO"
                                          << "05/03/1980";
    QTest::newRow("nascimento vazio") << "D"
                                      << " "
                                      << "D_NASCIMENTO"
                                      << "<null>";
    QTest::newRow("data do rg") << "H"
                                << "29/02/2000"
                                << "D_RG"
                                << "29/02/2000";
    QTest::newRow("carteira") << "J"
                              << "123"
                              << "CARTEIRA_PROFISSIONAL"
                              << "0000123";
    // The zero is put back before the check: 1234567897 becomes 01234567897, where 7 is the right
    // check digit. The register's mask has a dot before that digit, while the sheet may bring a
    // hyphen, as the next case shows.
    QTest::newRow("pis") << "L"
                         << "1234567897"
                         << "PISPASEP"
                         << "012.34567.89.7";
    QTest::newRow("pis com máscara") << "L"
                                     << "012.34567.89-7"
                                     << "PISPASEP"
                                     << "012.34567.89.7";
    QTest::newRow("pis vazio") << "L"
                               << ""
                               << "PISPASEP"
                               << "000.00000.00.0";
    // A card has at most 12 digits but the column keeps 20 positions, so eight zeros go in front.
    // An empty cell becomes twenty zeros, not null.
    QTest::newRow("título") << "M"
                            << "123456789012"
                            << "TITULO"
                            << "00000000123456789012";
    QTest::newRow("título vazio") << "M"
                                  << ""
                                  << "TITULO"
                                  << "00000000000000000000";
    QTest::newRow("zona vazia") << "N"
                                << ""
                                << "TITULOZONA"
                                << "0000";
    QTest::newRow("seção vazia") << "O"
                                 << ""
                                 << "TITULOSECAO"
                                 << "0000";
    QTest::newRow("uf do rg") << "S"
                              << "AL"
                              << "RGUF"
                              << "AL";
    QTest::newRow("uf") << "S"
                        << "AL"
                        << "UF"
                        << "AL";
    QTest::newRow("banco") << "AH"
                           << "1"
                           << "IDBANCO"
                           << "00001";
    // Without a hyphen the last digit is the check digit: "12345" splits into agency 1234, padded
    // to 01234, and digit 5. With the hyphen, "1234-5" has to end in the same two values.
    QTest::newRow("agência") << "AI"
                             << "12345"
                             << "BANCO_AGENCIA"
                             << "01234";
    QTest::newRow("dígito da agência") << "AI"
                                       << "12345"
                                       << "BANCO_AGENCIA_DIGITO"
                                       << "5";
    QTest::newRow("agência com traço") << "AI"
                                       << "1234-5"
                                       << "BANCO_AGENCIA"
                                       << "01234";
    QTest::newRow("dígito com traço") << "AI"
                                      << "1234-5"
                                      << "BANCO_AGENCIA_DIGITO"
                                      << "5";
    QTest::newRow("agência vazia") << "AI"
                                   << ""
                                   << "BANCO_AGENCIA"
                                   << "<null>";
    QTest::newRow("dígito vazio") << "AI"
                                  << ""
                                  << "BANCO_AGENCIA_DIGITO"
                                  << "<null>";
    // The "-" before the check digit is no digit of the account.
    QTest::newRow("conta") << "AJ"
                           << "123456-7"
                           << "BANCO_CONTA"
                           << "000000123456";
    QTest::newRow("conta com ponto") << "AJ"
                                     << "12.345-6"
                                     << "BANCO_CONTA"
                                     << "000000012345";
    QTest::newRow("dígito X") << "AJ"
                              << "12345-x"
                              << "BANCO_CONTA_DIGITO"
                              << "X";
    QTest::newRow("dígito da conta") << "AJ"
                                     << "123456-7"
                                     << "BANCO_CONTA_DIGITO"
                                     << "7";
    QTest::newRow("operação") << "AK"
                              << "13"
                              << "BANCO_OPERACAO"
                              << "013";
    QTest::newRow("admissão") << "AP"
                              << "01/02/2019"
                              << "D_ADMISSAO"
                              << "01/02/2019";
    // 120 letters go in and 100 come out, the width of ENDERECO. That the cut is also reported is
    // checked in textoLongoCortadoENomeado.
    QTest::newRow("endereço cortado")
        << "U" << QString(120, u'R') << "ENDERECO" << QString(100, u'R');
    QTest::newRow("vínculo") << "AE"
                             << "2"
                             << "IDVINCULO"
                             << "2";
    // The CEP in the register's mask, as its edit keeps it; an empty cell as its empty mask.
    QTest::newRow("cep com máscara") << "X"
                                     << "57.000-123"
                                     << "CEP"
                                     << "57.000-123";
    QTest::newRow("cep só dígitos") << "X"
                                    << "57000123"
                                    << "CEP"
                                    << "57.000-123";
    // Seven digits are taken as a CEP without its leading zero: 1234567 becomes 01234567 and is
    // stored as 01.234-567.
    QTest::newRow("cep que perdeu o zero") << "X"
                                           << "1234567"
                                           << "CEP"
                                           << "01.234-567";
    QTest::newRow("cep vazio") << "X"
                               << ""
                               << "CEP"
                               << "00.000-000";
  }

  // A CEP given back the zero a number cell lost is named at the end: no check digit confirms
  // it.
  void cepQuePerdeuOZeroENomeado() {
    // Only the first of the two employees has a CEP cell, so the list must hold exactly one line:
    // an empty CEP, stored as zeros, is not reported as one that had a zero put back.
    auto l = servidor("1");
    l["X"] = "1234567";
    const ResultadoServidores r = importa({l, servidor("2")});
    QCOMPARE(r.cepsComZeros,
             QStringList{"Linha 2, coluna X: CEP \"1234567\" lido como 01.234-567."});
    QVERIFY(r.comRessalvas());
    QVERIFY(r.texto(kSessao.periodo).contains(r.cepsComZeros[0]));
  }
  void cadastroPelasColunas() {
    QFETCH(QString, letra);
    QFETCH(QString, celula);
    QFETCH(QString, coluna);
    QFETCH(QString, valor);
    auto l = servidor("123");
    l[letra] = celula;
    importa({l});
    // The fetched variable coluna hides the method of the same name, so the call needs this->. The
    // registration "123" is stored padded to eight positions, which is why the row is looked up as
    // 00000123.
    QCOMPARE(this->coluna("SERVIDORES", coluna, "IDSERVIDOR = '00000123'"), valor);
  }

  // Checks the columns that no cell of the row fills: those taken from the session and those the
  // import sets itself. Joining them in SQL also catches a missing value, since a null operand
  // makes the whole || null and coluna then returns "<null>".
  void valoresFixosEMensal() {
    importa({servidor("7")});
    const QString chave = QStringLiteral("IDSERVIDOR = '00000007'");
    QCOMPARE(coluna("SERVIDORES", "CIDADE || '/' || NATURALIDADE || '/' || NATURALIDADEUF", chave),
             QStringLiteral("MACEIO/MACEIO/AL"));
    QCOMPARE(
        coluna("SERVIDORES", "RAIS || DIRF || SEFIP || SICAP || DECIMO || IDESCOLARIDADE", chave),
        QStringLiteral("SSSSS1"));
    // The phone has to be an empty text and not null, for which coluna would return "<null>".
    QCOMPARE(coluna("SERVIDORES", "FONE", chave), QString());
    // An empty CEP cell is the register's empty CEP, as an empty CPF is.
    QCOMPARE(coluna("SERVIDORES", "CEP", chave), QStringLiteral("00.000-000"));
    // Read in the order of the columns: month 01, year 2020, IDCARGO 0001, IDPCCS 0001, IDCENTRO
    // 0002, IDLOCACAO 0003, PREVIDENCIA 2, LANCA_SALARIO S, then N for LANCA_FUNCAO, FGTS and
    // DESCONTA_INSS, then TRABALHANDO, and S for DECIMO_ANIV. The position code serves as IDPCCS
    // too.
    QCOMPARE(coluna("MENSAL",
                    "MES || ANO || IDCARGO || IDPCCS || IDCENTRO || IDLOCACAO || PREVIDENCIA || "
                    "LANCA_SALARIO || LANCA_FUNCAO || FGTS || DESCONTA_INSS || SITUACAOFUNCIONAL "
                    "|| DECIMO_ANIV",
                    chave),
             QStringLiteral("01202000010001000200032SNNNTRABALHANDOS"));
    QCOMPARE(coluna("MENSAL", "N_BRUTO", chave), QStringLiteral("0,00"));
    QCOMPARE(coluna("MENSAL", "SITUACAO", chave), QStringLiteral("<null>"));
  }

  void decimoAniversarioDaConfiguracao() {
    // A copy of the shared session with one value turned round; valoresFixosEMensal shows the S
    // that the unchanged session gives.
    SessaoServidores s = kSessao;
    s.decimoAniversario = false;
    importa({servidor("1")}, s);
    QCOMPARE(coluna("MENSAL", "DECIMO_ANIV", "IDSERVIDOR = '00000001'"), QStringLiteral("N"));
  }

  // A position, cost centre or work place named by several rows, each the same way, makes
  // one row of its register; the salary reference holds the salary they all give.
  void cadastrosDoCargoUmaVez() {
    // Rows 2 and 3 of the sheet share position 1 with the same name and salary, and row 4 has
    // position 7, so three employees leave two positions. Sharing is accepted only because the
    // rows agree; repetidosNomeiamAsDuasLinhas has the ones that do not.
    const ResultadoServidores r =
        importa({servidor("1", "1", "5"), servidor("2", "1", "5"), servidor("3", "7", "123456")});
    QCOMPARE(r.servidores, 3);
    QCOMPARE(r.mantidos, 0);
    QCOMPARE(contagem("CARGOS"), 2);
    QCOMPARE(coluna("CARGOS", "CARGO", "IDCARGO = '0001'"), QStringLiteral("PROFESSOR"));
    QCOMPARE(coluna("PCCS", "PCCS", "IDPCCS = '0001'"), QStringLiteral("PROFESSOR"));
    // One position code fills several registers: it is the key in CARGOS and PCCS, and the class
    // and the salary reference below it are both numbered 0001. The expected text is the class
    // name PROFESSOR followed by the years 0 and 35.
    QCOMPARE(coluna("CLASSES", "CLASSE || I_ANO_INICIAL || '-' || I_ANO_FINAL",
                    "IDPCCS = '0001' AND IDCLASSE = '0001'"),
             QStringLiteral("PROFESSOR0-35"));
    // The database itself joins these values, so the number comes with a point and the date in ISO
    // form, whereas a number read alone through coluna comes with a comma, as in the next check.
    // The salary cell was the single digit "5", and it is expected as 0,50, not 0,05.
    QCOMPARE(coluna("REFERENCIAS", "N_VALOR || ' ' || D_DATA",
                    "IDPCCS = '0001' AND IDREFERENCIA = '0001'"),
             QStringLiteral("0.50 2019-07-01"));
    QCOMPARE(coluna("REFERENCIAS", "N_VALOR", "IDPCCS = '0007'"), QStringLiteral("1234,56"));
    QCOMPARE(coluna("CENTROS", "CENTRO", "IDCENTRO = '0002'"), QStringLiteral("EDUCACAO"));
    QCOMPARE(coluna("LOCACOES", "LOCACAO", "IDLOCACAO = '0003'"), QStringLiteral("ESCOLA"));
    QCOMPARE(contagem("SERVIDORES"), 3);
  }

  // The salary as the sheet writes it: with a separator a decimal, digits alone with two
  // cents; never its digits alone when it has a separator.
  void salarioDaCelula_data() {
    QTest::addColumn<QString>("celula");
    QTest::addColumn<QString>("valor");
    // The lines the result must list for cells whose last two digits were taken as cents in spite
    // of a currency sign. Plain digits such as "150000" are read by the same rule but not listed,
    // so their list is empty.
    QTest::addColumn<QStringList>("lidosComoCentavos");
    QTest::newRow("só dígitos") << "150000"
                                << "1500.00" << QStringList();
    QTest::newRow("vírgula decimal") << "1.500,00"
                                     << "1500.00" << QStringList();
    QTest::newRow("um decimal") << "1500,5"
                                << "1500.50" << QStringList();
    QTest::newRow("moeda") << "R$ 1.500,00"
                           << "1500.00" << QStringList();
    QTest::newRow("zero") << "0"
                          << "0.00" << QStringList();
    // No separator, so the last two digits are the cents: R$1500 is read as 15,00. The currency
    // sign makes a whole amount likely enough that the reading is reported to the user.
    QTest::newRow("moeda sem vírgula")
        << "R$1500"
        << "15.00"
        << QStringList{
               "Linha 2, coluna BT: \"R$1500\" lido como 15,00 (sem vírgula, os dois "
               "últimos dígitos são os centavos)."};
  }
  void salarioDaCelula() {
    QFETCH(QString, celula);
    QFETCH(QString, valor);
    const ResultadoServidores r = importa({servidor("1", "1", celula)});
    // QTEST compares the result with the data column of that name for the current case, so the
    // list needs no QFETCH.
    QTEST(r.lidosComoCentavos, "lidosComoCentavos");
    QCOMPARE(con()
                 .valor(QStringLiteral("SELECT N_VALOR FROM REFERENCIAS WHERE IDPCCS = '0001'"))
                 .dinheiro()
                 .textoSimples(),
             valor);
  }

  // The month records, classes and salary references are not emptied: one there before is
  // kept as it is, counted, and named with what the sheet says of it, never replaced without
  // a word nor taken for the sheet's.
  void esvaziaCadastrosEMantemOResto() {
    // What is there beforehand covers three fates. Employee 99 is not in the sheet and must be
    // gone afterwards; the January month record of employee 1 must survive with position 0050; and
    // that position, absent from the sheet, must survive because the record names it. Cost centre
    // 0002 and work place 0003 are in the sheet, so they are not reported as left over.
    Insere(con(), ServidorTeste{.id = "00000099"});
    Insere(
        con(),
        MensalTeste{.servidor = "00000001", .cargo = "0050", .centro = "0002", .locacao = "0003"});
    con().executar(QStringLiteral("INSERT INTO CARGOS (IDCARGO, CARGO) VALUES ('0050', 'VELHO')"));
    const ResultadoServidores r = importa({servidor("1"), servidor("2", "9")});
    QCOMPARE(r.servidores, 2);
    QCOMPARE(contagem("SERVIDORES"), 2);
    // The position the month record kept names stays, told: it would name nothing.
    QCOMPARE(coluna("CARGOS", "COUNT(*)", "IDCARGO = '0050'"), QStringLiteral("1"));
    QCOMPARE(coluna("MENSAL", "IDCARGO", "IDSERVIDOR = '00000001'"), QStringLiteral("0050"));
    QCOMPARE(r.cadastrosMantidos,
             QStringList{QStringLiteral("O cargo 0050 ficou como estava, porque está no mês "
                                        "01/2020 do servidor 00000001.")});
    // Only the month record of employee 1 existed already; the classes and references of positions
    // 0001 and 0009 are new in this run and are not counted.
    QCOMPARE(r.mantidos, 1);
    QCOMPARE(r.diferentes,
             QStringList{QStringLiteral("Linha 2 - Servidor : 00000001 registro mensal de 01/2020 "
                                        "mantido: cargo 0050, centro 0002, locação 0003 (a "
                                        "planilha traz cargo 0001, centro 0002, locação 0003)")});
    // The whole closing message is compared, because its parts depend on one another: the count of
    // employees, the singular for one kept row, the list of differences and then the list of
    // registers left in place.
    QCOMPARE(r.texto(Periodo::De(1, 2020)),
             QStringLiteral("Atenção, importação concluída: 2 servidores gravados, com o "
                            "registro mensal de 01/2020. 1 registro mensal, classe ou referência "
                            "salarial que já havia ficou como estava, sem o que a planilha traz "
                            "para ele. A planilha difere destes:\n\n") +
                 r.diferentes[0] +
                 QStringLiteral("\n\nFicaram como estavam, porque outros registros ainda os "
                                "nomeiam, sem estar na planilha:\n") +
                 r.cadastrosMantidos[0]);

    // A second run: every row the first made and the import does not empty is kept; only the
    // salary the sheet now gives differs from the one kept.
    auto outroSalario = servidor("1", "1", "200000");
    // Three rows are met again: the month record of employee 1, the class of position 0001 and its
    // salary reference. The class agrees with the sheet, so it is counted in mantidos but not
    // listed, which leaves two lines in diferentes. The classes and references of position 0009
    // are still there although this sheet does not have it, so both tables hold two rows.
    const ResultadoServidores r2 = importa({outroSalario});
    QCOMPARE(contagem("CLASSES"), 2);
    QCOMPARE(contagem("REFERENCIAS"), 2);
    QCOMPARE(coluna("REFERENCIAS", "N_VALOR", "IDPCCS = '0001'"), QStringLiteral("1500,00"));
    QCOMPARE(r2.mantidos, 3);
    QCOMPARE(r2.diferentes,
             (QStringList{QStringLiteral("Linha 2 - Servidor : 00000001 registro mensal de "
                                         "01/2020 mantido: cargo 0050, centro 0002, locação "
                                         "0003 (a planilha traz cargo 0001, centro 0002, locação "
                                         "0003)"),
                          QStringLiteral("Linha 2 - Cargo : 0001 referência salarial 0001 "
                                         "mantida com 1.500,00 (a planilha traz 2.000,00)")}));
  }

  // A cell whose value the register cannot hold as the sheet writes it refuses the sheet,
  // naming the row and the column and quoting the cell, before anything is changed: never
  // stored as no value, nor as another.
  void celulaRuimNomeiaACelula_data() {
    QTest::addColumn<QString>("letra");
    QTest::addColumn<QString>("celula");
    QTest::addColumn<QString>("mensagem");
    // An identifier is refused in its kind's words, which quote the cell already.
    const auto linha = [](const char* letra, const char* oque, const QString& celula,
                          bool daNatureza) {
      // Two shapes of message. When oque already quotes the value, nothing is added after it;
      // otherwise the whole cell follows in brackets. An agency or account is quoted twice on
      // purpose: the faulty part in the words, such as "AB12", and then the full cell "AB12-3".
      const QString texto =
          daNatureza ? QStringLiteral("Atenção, linha 2, coluna %1 da planilha: %2.")
                     : QStringLiteral("Atenção, linha 2, coluna %1 da planilha: %2 (\"%3\").");
      return (daNatureza ? texto.arg(QString::fromLatin1(letra), QString::fromUtf8(oque))
                         : texto.arg(QString::fromLatin1(letra), QString::fromUtf8(oque), celula)) +
             QStringLiteral("\n\nNada foi importado.");
    };
    // The cases name the cell, its text and the middle of the message; the lambda above supplies
    // the rest. Many sit just past a limit accepted elsewhere: nine digits in a registration of
    // eight, five in a position code of four, thirteen in a voter's card of twelve. The salary
    // "1.500" is refused although "1.500,00" and "1500,5" are read, because three digits follow
    // its only separator.
    const struct {
      const char* nome;
      const char* letra;
      const char* celula;
      const char* oque;
      // Rows that leave this out get false, so only the messages that quote the value themselves
      // need to say true.
      bool daNatureza = false;
    } casos[] = {
        {"dia que não existe", "D", "31/02/1980", "data de nascimento inválida"},
        {"texto no nascimento", "D", "ontem", "data de nascimento inválida"},
        {"ano de dois dígitos", "D", "05/03/80", "data de nascimento inválida"},
        {"ano impossível", "D", "05/03/1800", "data de nascimento inválida"},
        {"data com hora", "AP", "01/02/2019 00:00", "data de admissão inválida"},
        {"data do rg", "H", "32/01/2000", "data do RG inválida"},
        {"salário negativo", "BT", "-150000", "salário negativo"},
        {"salário negativo com vírgula", "BT", "-1.500,00", "salário negativo"},
        {"salário sem dígitos", "BT", "R$", "salário inválido"},
        {"salário vazio", "BT", "", "salário inválido"},
        {"salário com texto", "BT", "1500 reais", "salário inválido"},
        {"salário de três decimais", "BT", "1.500", "salário inválido"},
        {"matrícula longa", "B", "123456789",
         "matrícula \"123456789\" não cabe nas 8 posições do cadastro", true},
        {"matrícula vazia", "B", "", "matrícula inválida"},
        {"matrícula negativa", "B", "-5", "matrícula \"-5\" aceita somente números", true},
        {"cargo longo", "AS", "12345", "código inválido"},
        {"cpf com letras", "A", "ontem", "CPF \"ontem\" inválido", true},
        {"cpf de doze dígitos", "A", "123456789091", "CPF \"123456789091\" inválido", true},
        {"cpf com dígito errado", "A", "123.456.789-01", "CPF \"123.456.789-01\" inválido", true},
        {"pis com dígito errado", "L", "1234567890", "PIS/PASEP \"1234567890\" inválido", true},
        {"pis longo", "L", "123456789012", "PIS/PASEP \"123456789012\" inválido", true},
        {"carteira longa", "J", "12345678", "carteira profissional inválida"},
        {"carteira com letras", "J", "12A", "carteira profissional inválida"},
        {"série longa", "K", "123456", "série da carteira inválida"},
        {"título com letras", "M", "ABC", "título de eleitor \"ABC\" aceita somente números", true},
        // A card of 13 digits is none: it was stored in 20 positions, which no file took.
        {"título de treze dígitos", "M", "1012345678901",
         "título de eleitor \"1012345678901\" não pode ter mais de 12 dígitos", true},
        {"zona longa", "N", "12345", "zona eleitoral inválida"},
        {"banco com letras", "AH", "BB", "banco inválido"},
        {"operação longa", "AK", "1234", "operação inválida"},
        {"agência com letras", "AI", "AB12-3", "agência \"AB12\" aceita somente números"},
        {"agência longa", "AI", "123456-7",
         "agência \"123456\" não cabe nas 5 posições do cadastro"},
        {"conta longa", "AJ", "1234567890123-4",
         "conta \"1234567890123\" não cabe nas 12 posições do cadastro"},
        {"dígito que não é dígito", "AJ", "12345-Y",
         "dígito da conta \"Y\" aceita somente números, X ou P"},
        {"uf por extenso", "S", "Alagoas", "UF inválida"},
        {"cep longo", "X", "570001234", "CEP \"570001234\" deve ter 8 dígitos", true},
        {"cep com letras", "X", "Rua A", "CEP \"Rua A\" aceita somente números", true},
    };
    for (const auto& c : casos)
      QTest::newRow(c.nome) << QString::fromLatin1(c.letra) << QString::fromUtf8(c.celula)
                            << linha(c.letra, c.oque, QString::fromUtf8(c.celula), c.daNatureza);
  }
  void celulaRuimNomeiaACelula() {
    QFETCH(QString, letra);
    QFETCH(QString, celula);
    QFETCH(QString, mensagem);
    auto l = servidor("1");
    l[letra] = celula;
    // The comparison is of the full text, so the row, the column, the reason and the closing "Nada
    // foi importado." all have to match.
    QCOMPARE(recusa(planilhaDe({l})), mensagem);
  }

  // A cell that says nothing, as every import reads it (zeros with or without the mask, a date
  // of zeros or a date field's blank mask, an account of zeros, a name without a letter), is no
  // value: never refused, stored as none, and the end names the employee with what was written.
  void celulaQueNadaDiz_data() {
    QTest::addColumn<QString>("letra");
    QTest::addColumn<QString>("celula");
    QTest::addColumn<QString>("coluna");
    // No expected value is listed, as "none" differs by column: an empty CPF is kept as a mask of
    // zeros and an empty birth as null. The test asks entrada::NadaDiz about what was stored
    // instead.
    const struct {
      const char *nome, *letra, *celula, *coluna;
    } casos[] = {
        {"cpf de zeros", "A", "000.000.000-00", "CPF"},
        {"cpf de zeros sem máscara", "A", "00000000000", "CPF"},
        {"cpf de um traço", "A", "-", "CPF"},
        {"pis de zeros", "L", "000.00000.00-0", "PISPASEP"},
        {"pis de zeros na máscara do cadastro", "L", "000.00000.00.0", "PISPASEP"},
        {"pis de zeros sem máscara", "L", "00000000000", "PISPASEP"},
        {"nascimento de zeros", "D", "00/00/0000", "D_NASCIMENTO"},
        {"nascimento com a máscara em branco", "D", "  /  /    ", "D_NASCIMENTO"},
        {"admissão de zeros", "AP", "00/00/0000", "D_ADMISSAO"},
        {"data do rg de zeros", "H", "0/0/0000", "D_RG"},
        {"cep de zeros", "X", "00000-000", "CEP"},
        {"título de zeros", "M", "000000000000", "TITULO"},
        {"conta de zeros", "AJ", "00000000-0", "BANCO_CONTA"},
        {"agência de zeros", "AI", "0000-0", "BANCO_AGENCIA"},
        {"mãe não conhecida", "Q", "-", "MAE"},
    };
    for (const auto& c : casos)
      QTest::newRow(c.nome) << QString::fromLatin1(c.letra) << QString::fromUtf8(c.celula)
                            << QString::fromLatin1(c.coluna);
  }
  void celulaQueNadaDiz() {
    QFETCH(QString, letra);
    QFETCH(QString, celula);
    QFETCH(QString, coluna);
    auto l = servidor("1");
    l[letra] = celula;
    // Comes before the import so that a refusal shows up as its text in the comparison, and not as
    // an exception that ends the test.
    QCOMPARE(recusa(planilhaDe({l})), QString());
    const ResultadoServidores r = importa({l});
    const bd::Valor guardado = con().valor(
        QStringLiteral("SELECT %1 FROM SERVIDORES WHERE IDSERVIDOR = '00000001'").arg(coluna));
    QVERIFY2(entrada::NadaDiz(QStringLiteral("SERVIDORES"), coluna, guardado),
             qPrintable(guardado.texto()));
    const QString fim = r.texto(kSessao.periodo);
    QVERIFY2(fim.contains(entrada::kTituloDoCadastro), qPrintable(fim));
    QVERIFY2(fim.contains(QStringLiteral("Linha 2, o servidor 00000001")), qPrintable(fim));
    // The message quotes the cell without its outer blanks: the mask "  /  /    " appears as "/
    // /". The test has to trim in the same way, or that case would never match.
    QVERIFY2(fim.contains(QStringLiteral("(veio \"%1\")").arg(celula.trimmed())), qPrintable(fim));
  }

  // What every row would write is checked by its columns and by the registers it names before
  // anything is asked or written: each value refused is named by its row and column, and nothing
  // is written.
  void valorQueAColunaRecusa_data() {
    QTest::addColumn<QString>("letra");
    QTest::addColumn<QString>("celula");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("vínculo de dois caracteres")
        << "AE"
        << "10"
        << "tem 2 caracteres, e a coluna IDVINCULO guarda 1";
    QTest::newRow("vínculo que não está no cadastro")
        << "AE"
        << "9"
        << "\"9\" não está cadastrado em \"Vínculos\"";
    QTest::newRow("banco que não está no cadastro")
        << "AH"
        << "999"
        << "\"00999\" não está cadastrado em \"Cadastro dos Bancos\"";
    QTest::newRow("nome com um caractere que o Windows-1252 não tem")
        << "C" << QStringLiteral("ANA 🌸") << "não existe na codificação Windows-1252";
    QTest::newRow("endereço com emoji")
        << "U" << QStringLiteral("RUA 😀") << "não existe na codificação Windows-1252";
    // As digits alone the last two are cents, so the value is 1 followed by 15 zeros. It is a
    // well-formed salary, and it is the width of N_VALOR that refuses it.
    QTest::newRow("salário maior que a coluna") << "BT"
                                                << "100000000000000000"
                                                << "não cabe na coluna N_VALOR";
    QTest::newRow("nascimento de um ano que o sistema não atende") << "D"
                                                                   << "05/03/0020"
                                                                   << "data de nascimento inválida";
  }
  void valorQueAColunaRecusa() {
    QFETCH(QString, letra);
    QFETCH(QString, celula);
    QFETCH(QString, motivo);
    auto l = servidor("1");
    l[letra] = celula;
    // Fills the bond and the bank only where the case has not set them: with AE already at "10",
    // value returns that "10" and not the default "1". The assignment to the cell under test has
    // to come first for this to work.
    l["AE"] = l.value("AE", QStringLiteral("1"));
    l["AH"] = l.value("AH", QStringLiteral("237"));
    QString texto;
    // Any of the three calls may throw, and the test accepts the refusal from whichever does: a
    // bad date and an unregistered bank need not be found at the same step. If none throws, texto
    // stays empty and the checks below fail.
    try {
      const QList<ServidorLido> lidos =
          LeServidores(planilha::PlanilhaCsv::deBytes(planilhaDe({l}).toUtf8()));
      ConfereServidores(con(), lidos, kSessao);
      GravaServidores(con(), lidos, kSessao);
    } catch (const ErroImportacao& e) {
      texto = e.texto();
    }
    // Case is ignored because the place may open a line of the message, as "Linha", or stand in
    // the middle of a sentence, as "linha".
    QVERIFY2(texto.contains(QStringLiteral("linha 2, coluna %1").arg(letra), Qt::CaseInsensitive),
             qPrintable(texto));
    QVERIFY2(texto.contains(motivo), qPrintable(texto));
    // The row is named for its own reason only, not again as an employee missing from the
    // register its month record names.
    QVERIFY2(!texto.contains(QStringLiteral("cadastrado em \"Servidores\"")), qPrintable(texto));
    QCOMPARE(con().valor(QStringLiteral("SELECT COUNT(*) FROM SERVIDORES")).inteiro(), qint64(0));
  }

  // A birth on or after the admission is no date a file takes: the row is refused naming both.
  void nascimentoDepoisDaAdmissao() {
    // The row's own birth, 05/03/1980, is left alone and the admission is moved to a month before
    // it. The message still points to column D, the birth, and mentions AP only as the other date.
    auto l = servidor("1");
    l["AP"] = QStringLiteral("01/02/1980");
    QCOMPARE(recusa(planilhaDe({l})),
             QStringLiteral("Atenção, linha 2, coluna D da planilha: nascimento em 05/03/1980, que "
                            "não é antes da admissão em 01/02/1980 (coluna AP) (\"05/03/1980\")."
                            "\n\nNada foi importado."));
  }

  // A name written with its accent apart from its letter (as some systems write "É") is one
  // name: composed where it enters, then stored as the register keeps names.
  void acentoSeparadoEComposto() {
    // U+0301 is the acute accent and U+0303 the tilde as separate characters, which Windows-1252
    // does not have; left apart from their letters they could not be stored. The two cells show
    // the two rules that follow the composing: the employee's name loses its accents, giving JOSE,
    // while the address keeps them, giving JOSÉ.
    auto l = servidor("1");
    l["C"] = QStringLiteral("JOSE\u0301");
    l["U"] = QStringLiteral("RUA SA\u0303O JOSE\u0301");
    GravaServidores(con(), LeServidores(planilha::PlanilhaCsv::deBytes(planilhaDe({l}).toUtf8())),
                    kSessao);
    QCOMPARE(con().valor(QStringLiteral("SELECT SERVIDOR FROM SERVIDORES")).texto(),
             QStringLiteral("JOSE"));
    QCOMPARE(con().valor(QStringLiteral("SELECT ENDERECO FROM SERVIDORES")).texto(),
             QStringLiteral("RUA SÃO JOSÉ"));
  }

  // A name longer than its column is stored cut, as the sheet's rule says, and named.
  void textoLongoCortadoENomeado() {
    auto l = servidor("1");
    l["U"] = QString(120, u'R');
    // ConfereServidores gives the cuts before anything is written, and GravaServidores must report
    // the same ones afterwards; the check of r.cortes below holds the two together, so that what
    // is announced is what is done.
    const QStringList cortes = ConfereServidores(
        con(), LeServidores(planilha::PlanilhaCsv::deBytes(planilhaDe({l}).toUtf8())), kSessao);
    QCOMPARE(cortes, QStringList{QStringLiteral("Linha 2, coluna U: tem 120 caracteres, e a coluna "
                                                "ENDERECO guarda 100: gravado \"%1\".")
                                     .arg(QString(100, u'R'))});
    const ResultadoServidores r = GravaServidores(
        con(), LeServidores(planilha::PlanilhaCsv::deBytes(planilhaDe({l}).toUtf8())), kSessao);
    QCOMPARE(r.cortes, cortes);
    QVERIFY(r.comRessalvas());
    QCOMPARE(con().valor(QStringLiteral("SELECT ENDERECO FROM SERVIDORES")).texto(),
             QString(100, u'R'));
  }

  // A row that names a registration again, or a position, cost centre or work place otherwise
  // than the row before it did (their registers keep one row each), refuses the sheet naming
  // both rows.
  void repetidosNomeiamAsDuasLinhas_data() {
    QTest::addColumn<QString>("letra");  // the cell of the second row that differs
    QTest::addColumn<QString>("celula");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("matrícula") << "B"
                               << "1"
                               << "Atenção, linha 3, coluna B da planilha: matrícula repetida, "
                                  "já na linha 2 (\"1\").\n\nNada foi importado.";
    // The changed cell is the salary, BT, but the message names AS and quotes "1": the conflict
    // belongs to the position code, whose register holds one name and one salary. 150000 and
    // 160000 appear as 1.500,00 and 1.600,00. The cost centre and the work place follow the same
    // pattern, named by BJ and BR rather than by the cells with their names.
    QTest::newRow("salário do cargo")
        << "BT"
        << "160000"
        << "Atenção, linha 3, coluna AS da planilha: o cargo 0001 está na linha 2 como "
           "\"PROFESSOR\", salário 1.500,00, e aqui como \"PROFESSOR\", salário 1.600,00; o "
           "cadastro guarda um só (\"1\").\n\nNada foi importado.";
    QTest::newRow("nome do cargo")
        << "AU"
        << "DIRETOR"
        << "Atenção, linha 3, coluna AS da planilha: o cargo 0001 está na linha 2 como "
           "\"PROFESSOR\", salário 1.500,00, e aqui como \"DIRETOR\", salário 1.500,00; o "
           "cadastro guarda um só (\"1\").\n\nNada foi importado.";
    QTest::newRow("nome do centro")
        << "BK"
        << "SAUDE"
        << "Atenção, linha 3, coluna BJ da planilha: o centro de custo 0002 está na linha 2 como "
           "\"EDUCACAO\"; o cadastro guarda um só nome (\"2\").\n\nNada foi importado.";
    QTest::newRow("nome da locação")
        << "BS"
        << "POSTO"
        << "Atenção, linha 3, coluna BR da planilha: a locação 0003 está na linha 2 como "
           "\"ESCOLA\"; o cadastro guarda um só nome (\"3\").\n\nNada foi importado.";
  }
  void repetidosNomeiamAsDuasLinhas() {
    QFETCH(QString, letra);
    QFETCH(QString, celula);
    QFETCH(QString, mensagem);
    // The second row differs from the first only in its registration and the cell under test. In
    // the first case that cell is the registration itself, set back to "1".
    auto segunda = servidor("2");
    segunda[letra] = celula;
    QCOMPARE(recusa(planilhaDe({servidor("1"), segunda})), mensagem);
    // Blanks more or fewer in a name are the same name.
    auto igual = servidor("2");
    igual["AU"] = QStringLiteral(" PROFESSOR ");
    QCOMPARE(recusa(planilhaDe({servidor("1"), igual})), QString());
  }

  // One person, one CPF: a CPF of row 2's person on row 3 under another name is refused naming
  // both, and nothing is written; another registration of the same person keeps it.
  void cpfDeOutraPessoa_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("recusado");
    // The second name differs from ANA PAULA LIMA in its capitals and in a doubled blank, and must
    // still count as the same person.
    QTest::newRow("outra pessoa") << "JOAO CARLOS SOUZA" << true;
    QTest::newRow("a mesma pessoa") << "Ana Paula  Lima" << false;
  }
  void cpfDeOutraPessoa() {
    QFETCH(QString, nome);
    QFETCH(bool, recusado);
    auto ana = servidor("2");
    ana["A"] = QStringLiteral("52998224725");
    ana["C"] = QStringLiteral("ANA PAULA LIMA");
    auto outro = servidor("3");
    outro["A"] = QStringLiteral("52998224725");
    outro["C"] = nome;
    QString texto;
    try {
      importa({ana, outro});
    } catch (const ErroImportacao& e) {
      texto = e.texto();
    }
    // The accepted case ends here: the same CPF under two registrations leaves two employees. The
    // checks after it are for the refused case only.
    if (!recusado) {
      QCOMPARE(texto, QString());
      QCOMPARE(contagem("SERVIDORES"), 2);
      return;
    }
    // The text starts at "inha" so that it matches with either a capital or a small first letter.
    // The CPF appears masked and its first holder by the padded registration and name, 00000002 -
    // ANA PAULA LIMA.
    QVERIFY2(texto.contains(
                 QStringLiteral("inha 3, coluna A da planilha: CPF \"529.982.247-25\" já é de "
                                "00000002 - ANA PAULA LIMA, e não de JOAO CARLOS "
                                "SOUZA")),
             qPrintable(texto));
    QCOMPARE(contagem("SERVIDORES"), 0);
  }

  // A sheet separated by commas: a salary a comma has split ("1500,00" read as "1500" and
  // "00") is refused naming the cell it pushed past the layout, or, when it splits nothing, its
  // own cell; in quotes it is read as written. Blank rows are no employees.
  void separadaPorVirgulas() {
    // Replacing the separators turns the comma inside 1500,00 into one more of them: "1500" stays
    // in BT, column 72, and "00" lands in BU, column 73, past the layout.
    auto l = servidor("1", "1", "1500,00");
    QVERIFY(recusa(planilhaDe({l}).replace(u';', u','))
                .startsWith(QStringLiteral(
                    "Atenção, a planilha de servidores não tem o leiaute que a importação lê:\n"
                    "Linha 2, coluna BU: \"00\" depois da coluna BT")));
    // Nothing is pushed out this time, yet "1500" could be what is left of a split amount, so a
    // sheet with commas refuses it where one with semicolons reads digits alone as cents.
    l["BT"] = QStringLiteral("1500");
    QVERIFY(recusa(planilhaDe({l}).replace(u';', u','))
                .startsWith(QStringLiteral("Atenção, linha 2, coluna BT da planilha: valor ambíguo "
                                           "(\"1500\").")));
    // The quotes are part of the cell's text, since linha adds none, and they keep the comma of
    // 1.500,50 inside the field. The replacement touches only semicolons, so that comma stays as
    // it is.
    l["BT"] = QStringLiteral("\"1.500,50\"");
    // The row of commas and a blank has only four fields, and must be skipped rather than refused
    // for being short or counted as an employee. The row after it has just a registration and a
    // salary, which is enough to be one, hence the two employees.
    const QString texto = planilhaDe({l}).replace(u';', u',') + QStringLiteral(",, ,\r\n") +
                          linha({{"B", "2"}, {"BT", "\"1.500,50\""}}).replace(u';', u',');
    const ResultadoServidores r = GravaServidores(
        con(), LeServidores(planilha::PlanilhaCsv::deBytes(texto.toUtf8())), kSessao);
    QCOMPARE(r.servidores, 2);
    QCOMPARE(coluna("REFERENCIAS", "N_VALOR", "IDPCCS = '0001'"), QStringLiteral("1500,50"));
  }
};

QTEST_GUILESS_MAIN(TstImportacaoServidores)
#include "tst_importacao_servidores.moc"

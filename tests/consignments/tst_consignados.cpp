#include <QTest>

#include "app/dados/Conexao.h"
#include "app/planilha/PlanilhaCsv.h"
#include "consignments/Credores.h"
#include "consignments/ImportacaoConsignados.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"

using namespace consignados;

namespace {

// Banco do Brasil 751..760, Caixa 551..560, Bradesco 851..860, Bradesco Financiamento
// 861..870, BMG 871..880, BV Financeira 881..890 (over the built-in 887 and 888).
const std::array<int, 6> kBases = {750, 550, 850, 860, 870, 880};
const Periodo kPeriodo = Periodo::De(1, 2020);
const QString kCabecalho = QStringLiteral("MATRICULA;MES;ANO;BANCO;PRAZO;TOTAL;VALOR;CPF\r\n");

planilha::PlanilhaCsv planilhaDe(const QString& texto) {
  return planilha::PlanilhaCsv::deBytes(texto.toUtf8());
}

QString linha(const QString& matricula, const QString& banco, const QString& valor = "100,00",
              const QString& mes = "1", const QString& ano = "2020") {
  return QStringLiteral("%1;%2;%3;%4;3;24;%5;123.456.789-01\r\n")
      .arg(matricula, mes, ano, banco, valor);
}

}  // namespace

// The lenders' events and the two monthly consignment imports, on a real database.
class TstConsignados : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;
  bd::Conexao& con() { return banco->conexao(); }
  QList<Credor> credores() { return Credores(kBases); }

  QStringList lancamentos() {
    QStringList l;
    for (const bd::Linha& r : con().consultar(QStringLiteral(
             "SELECT IDSERVIDOR, MES, ANO, IDEVENTO, N_VALOR, I_PRAZO, I_PRAZOT, TIPO, AUTOMATICA "
             "FROM FINANCEIRO ORDER BY IDSERVIDOR, IDEVENTO")))
      l << QStringLiteral("%1 %2/%3 %4 %5 %6/%7 %8%9")
               .arg(r[0].texto(), r[1].texto(), r[2].texto(), r[3].texto(),
                    r[4].dinheiro().textoSimples(), r[5].texto(), r[6].texto(), r[7].texto(),
                    r[8].texto());
    return l;
  }
  QStringList rejeitadasGuardadas() {
    QStringList l;
    for (const bd::Linha& r : con().consultar(QStringLiteral(
             "SELECT I_IDSERVIDOR, I_MES, I_ANO, I_IDEVENTO, N_VALOR, CPF, I_PRAZO, I_PRAZO_TOTAL "
             "FROM RUBRI_CONSIGNADOS ORDER BY I_IDSERVIDOR, I_IDEVENTO")))
      l << QStringLiteral("%1 %2/%3 %4 %5 %6 %7/%8")
               .arg(r[0].texto(), r[1].texto(), r[2].texto(), r[3].texto(),
                    r[4].dinheiro().textoSimples(), r[5].texto(), r[6].texto(), r[7].texto());
    return l;
  }
  void evento088(const QString& consignado) {
    Insere(con(), EventoTeste{.id = kEventoSimples,
                              .nome = QStringLiteral("CONSIGNADO"),
                              .tipo = QStringLiteral("D")});
    con().executar(QStringLiteral("UPDATE EVENTOS SET CONSIGNADO = :C WHERE IDEVENTO = '088'"),
                   {{QStringLiteral("C"), consignado}});
  }

 private slots:
  void init() {
    banco.emplace();
    // The period the sheets are booked into, which their entries name.
    Insere(con(), PeriodoTeste{.mes = kPeriodo.mm(), .ano = kPeriodo.aaaa()});
    CadastraEventos(con(), credores(), {});
    // The employees the sheets name; 999 is never registered.
    for (const char* id :
         {"00000001", "00000005", "00000006", "00000007", "00000123", "00000456", "00000789"})
      Insere(con(), ServidorTeste{.id = QString::fromLatin1(id)});
  }
  void cleanup() { banco.reset(); }

  // --- The lenders' events ---

  void cadastraOsEventosQueFaltam() {
    banco.emplace();
    const ResultadoCadastro r = CadastraEventos(con(), credores(), {});
    // 887 and 888 are built-in events, left as they are.
    QCOMPARE(r.criados, 58);
    QCOMPARE(r.existentes, 2);
    const auto e = con().primeira(QStringLiteral(
        "SELECT EVENTO, TIPO, CONSIGNADO, CONSIGNAVEL, DEDUZCONSIG, AUTOMATICO, PRAZADO, "
        "PRIORIDADE, VINCULACAO_DIRF, TIRASEFIP, DEDUZSEFIP, RESUMO FROM EVENTOS WHERE IDEVENTO = "
        "'852'"));
    QVERIFY(e);
    QCOMPARE((*e)[0].texto(), QStringLiteral("CONSIGNADO - BRADESCO  II"));
    QCOMPARE(QStringList({(*e)[1].texto(), (*e)[2].texto(), (*e)[3].texto(), (*e)[4].texto(),
                          (*e)[5].texto(), (*e)[6].texto(), (*e)[7].texto(), (*e)[8].texto(),
                          (*e)[9].texto(), (*e)[10].texto()}),
             QStringList({"D", "S", "N", "S", "N", "N", "0", "N", "N", "N"}));
    QVERIFY((*e)[11].nulo());
    QCOMPARE(
        con().valor(QStringLiteral("SELECT EVENTO FROM EVENTOS WHERE IDEVENTO = '560'")).texto(),
        QStringLiteral("CONSIGNADO - CAIXA ECONÔMICA FEDERAL X"));
    QCOMPARE(con()
                 .valor(QStringLiteral("SELECT CONSIGNADO FROM EVENTOS WHERE IDEVENTO = '887'"))
                 .texto(),
             QStringLiteral("N"));

    // A second run changes nothing, a renamed event keeps its name.
    con().executar(QStringLiteral("UPDATE EVENTOS SET EVENTO = 'MEU NOME' WHERE IDEVENTO = '751'"));
    const ResultadoCadastro r2 = CadastraEventos(con(), credores(), {});
    QCOMPARE(r2.criados, 0);
    QCOMPARE(r2.existentes, 60);
    QCOMPARE(
        con().valor(QStringLiteral("SELECT EVENTO FROM EVENTOS WHERE IDEVENTO = '751'")).texto(),
        QStringLiteral("MEU NOME"));
  }

  void basesNosLimites() {
    banco.emplace();
    const ResultadoCadastro r = CadastraEventos(con(), Credores({0, 100, 200, 300, 400, 990}), {});
    QCOMPARE(r.foraDaFaixa, 1);
    // 101 .. 103 and 991 .. 999 but for 992 and 993 are built-in events.
    QCOMPARE(r.existentes, 10);
    QCOMPARE(r.criados, 49);
    QCOMPARE(
        con().valor(QStringLiteral("SELECT EVENTO FROM EVENTOS WHERE IDEVENTO = '001'")).texto(),
        QStringLiteral("CONSIGNADO - BANCO DO BRASIL I"));
  }

  void faixasComProblemas() {
    const QStringList sistema = {QStringLiteral("887"), QStringLiteral("888"),
                                 QStringLiteral("998")};
    QCOMPARE(ProblemasDasFaixas(credores(), sistema),
             QStringList({"BV Financeira (881 a 890): eventos do sistema 887, 888"}));
    const QStringList p = ProblemasDasFaixas(Credores({750, 755, 100, 200, 300, 995}), sistema);
    QCOMPARE(p, QStringList({"Banco do Brasil (751 a 760): eventos em comum com Caixa Econômica "
                             "Federal",
                             "Caixa Econômica Federal (756 a 765): eventos em comum com Banco do "
                             "Brasil",
                             "BV Financeira (996 a 1005): eventos fora de 001 a 999"}));
  }

  // --- The monthly import ---

  void periodoDaPlanilha_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("mês") << (kCabecalho + linha("1", "001", "10,00", "2")).toUtf8()
                         << "Atenção, mês do arquivo não é igual ao mês da folha";
    QTest::newRow("ano") << (kCabecalho + linha("1", "001", "10,00", "1", "2019")).toUtf8()
                         << "Atenção, ano do arquivo não é igual ao ano da folha";
    // A month no calendar has is no month of March, nor of any other.
    QTest::newRow("mês 103")
        << (kCabecalho + linha("1", "001", "10,00", "103")).toUtf8()
        << "Atenção, linha 2, coluna B da planilha: mês \"103\" inválido (de 1 a "
           "12) (\"103\").\n\nNada foi importado.";
    // A name column inserted: no month where it belongs. (A UTF-16 file with its mark is read
    // as the text it is, by the one reader of inbound text.)
    const QString leiaute = QStringLiteral(
        "Atenção, o leiaute ou a codificação do arquivo não é o esperado: a linha 2 não traz mês "
        "e ano nas colunas B e C.\n\nNada foi importado.");
    QTest::newRow("colunas deslocadas")
        << (kCabecalho + QStringLiteral("1;JOSÉ;1;2020;001;3;24;10,00\r\n")).toUtf8() << leiaute;
    // The column inserted pushes the CPF past H, where the layout ends.
    QTest::newRow("colunas deslocadas até depois de H")
        << (kCabecalho + QStringLiteral("1;JOSÉ;1;2020;001;3;24;10,00;1\r\n")).toUtf8()
        << QStringLiteral(
               "Atenção, a planilha de consignados não tem o leiaute que a importação lê:\nLinha "
               "2, coluna I: \"1\" depois da coluna H, onde termina o leiaute da planilha de "
               "consignados: uma coluna a mais, ou uma célula partida em duas pelo separador, "
               "desloca as que vêm depois.\n\nNada foi importado.");
  }
  void periodoDaPlanilha() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, mensagem);
    Insere(con(), LancamentoTeste{
                      .servidor = "00000001", .evento = "751", .tipo = "D", .valor = R("50,00")});
    try {
      ImportaMensal(con(), planilha::PlanilhaCsv::deBytes(bytes), kPeriodo, credores());
      QFAIL("importou");
    } catch (const ErroImportacao& e) {
      QCOMPARE(e.texto(), mensagem);
    }
    QCOMPARE(lancamentos(), QStringList({"00000001 01/2020 751 50.00 / D"}));
  }

  // The registration is read by its kind: nine significant digits are no registration of
  // eight, never the employee of the last eight; the sheet is refused naming the line and the
  // column, and the period keeps what it had. The bank code keeps its three digits likewise.
  void identificadorQueNaoCabeRecusaAPlanilha_data() {
    QTest::addColumn<QString>("matricula");
    QTest::addColumn<QString>("banco");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("matrícula de nove dígitos")
        << "100000007"
        << "001"
        << "Atenção, linha 3, coluna A da planilha: matrícula \"100000007\" não cabe nas 8 "
           "posições do cadastro.";
    QTest::newRow("matrícula com hífen") << "123-4"
                                         << "001"
                                         << "Atenção, linha 3, coluna A da planilha: matrícula "
                                            "\"123-4\" aceita somente números.";
    QTest::newRow("banco de quatro dígitos")
        << "7"
        << "1001"
        << "Atenção, linha 3, coluna D da planilha: código do banco \"1001\" não cabe nas 3 "
           "posições do código (\"1001\").";
  }
  void identificadorQueNaoCabeRecusaAPlanilha() {
    QFETCH(QString, matricula);
    QFETCH(QString, banco);
    QFETCH(QString, mensagem);
    ImportaMensal(con(), planilhaDe(kCabecalho + linha("1", "001", "50,00")), kPeriodo, credores());
    const QStringList antes = lancamentos();
    QCOMPARE(antes.size(), 1);
    try {
      ImportaMensal(con(), planilhaDe(kCabecalho + linha("7", "001") + linha(matricula, banco)),
                    kPeriodo, credores());
      QFAIL("importada");
    } catch (const ErroImportacao& e) {
      QVERIFY2(e.texto().startsWith(mensagem), qPrintable(e.texto()));
    }
    QCOMPARE(lancamentos(), antes);
  }

  // A sheet booked into a period that is not stored would leave entries naming none: it is
  // refused naming the cells of the line's period, and nothing is written.
  void periodoQueNaoExisteRecusaAPlanilha() {
    con().executar(QStringLiteral("DELETE FROM PARAMETROS"));
    try {
      ImportaMensal(con(), planilhaDe(kCabecalho + linha("7", "001", "50,00")), kPeriodo,
                    credores());
      QFAIL("importada");
    } catch (const ErroImportacao& e) {
      QCOMPARE(e.texto(), QStringLiteral("Atenção, linha 2, colunas B e C da planilha: "
                                         "\"01/2020\" não está cadastrado em \"Parâmetros\".\n\n"
                                         "Nada foi importado."));
    }
    QCOMPARE(lancamentos(), QStringList());
    QCOMPARE(rejeitadasGuardadas(), QStringList());
  }

  // The borrower's CPF only shows in the rejected lines: a number cell that lost its zero in
  // front is the CPF it was, not one with zeros on the right; one its kind refuses is kept as
  // the sheet has it and named at the end, and the loans are booked all the same.
  void cpfDaPlanilha() {
    const QString texto = kCabecalho + QStringLiteral("999;1;2020;001;3;24;10,00;1234567890\r\n") +
                          QStringLiteral("7;1;2020;001;3;24;20,00;123.456.789-00\r\n");
    const ResultadoImportacao r = ImportaMensal(con(), planilhaDe(texto), kPeriodo, credores());
    QCOMPARE(r.importados, 1);
    QCOMPARE(r.rejeitadas.size(), 1);
    QCOMPARE(r.rejeitadas[0].cpf, QStringLiteral("012.345.678-90"));
    QCOMPARE(r.avisos,
             QStringList{QStringLiteral("Linha 3, coluna H: CPF \"123.456.789-00\" inválido.")});
  }

  // An instalment beyond their number is booked as the sheet has it, and its line named.
  void prestacaoAlemDoTotalNomeada() {
    const QString texto = kCabecalho + QStringLiteral("123;1;2020;104;30;24;10,00;\r\n") +
                          QStringLiteral("456;1;2020;104;24;24;20,00;\r\n");
    const ResultadoImportacao r = ImportaMensal(con(), planilhaDe(texto), kPeriodo, credores());
    QCOMPARE(r.importados, 2);
    QCOMPARE(lancamentos(), QStringList({"00000123 01/2020 551 10.00 30/24 DN",
                                         "00000456 01/2020 551 20.00 24/24 DN"}));
    QCOMPARE(r.prestacoes, QStringList{QStringLiteral(
                               "Linha 2, colunas E e F: prestação 30 de 24, além do número "
                               "de prestações; gravada como a planilha traz.")});
  }

  // A CPF its kind refuses that the rejected lines' column cannot hold either (too long, a
  // character Windows-1252 lacks) leaves the rejected line without it, named; the import goes on.
  void cpfQueALinhaRejeitadaNaoGuarda_data() {
    QTest::addColumn<QString>("celula");
    QTest::addColumn<QString>("porque");
    QTest::newRow("longo") << QStringLiteral("123.456.789-0123456")
                           << QStringLiteral("tem 19 caracteres, e a coluna CPF guarda 14");
    QTest::newRow("emoji") << QString::fromUtf8("123.456.789-0\xF0\x9F\x8C\xB8")
                           << QString::fromUtf8(
                                  "o caractere \"\xF0\x9F\x8C\xB8\" (U+1F338, posição 14) não "
                                  "existe na codificação Windows-1252");
  }
  void cpfQueALinhaRejeitadaNaoGuarda() {
    QFETCH(QString, celula);
    QFETCH(QString, porque);
    const QString texto = kCabecalho +
                          QStringLiteral("999;1;2020;001;3;24;10,00;%1\r\n").arg(celula) +
                          QStringLiteral("7;1;2020;001;3;24;20,00;111.444.777-35\r\n");
    const ResultadoImportacao r = ImportaMensal(con(), planilhaDe(texto), kPeriodo, credores());
    QCOMPARE(r.importados, 1);
    QCOMPARE(r.rejeitadas.size(), 1);
    QCOMPARE(r.avisos.size(), 1);
    QVERIFY2(r.avisos[0].startsWith(QStringLiteral("Linha 2, coluna H: CPF \"") + celula),
             qPrintable(r.avisos[0]));
    QVERIFY2(
        r.avisos[0].endsWith(QStringLiteral("; a linha rejeitada fica sem ele: ") + porque + u'.'),
        qPrintable(r.avisos[0]));
    QCOMPARE(rejeitadasGuardadas(), QStringList{QStringLiteral("999 1/2020 751 10.00  3/24")});
  }

  void normalizaEPosicionaOsEmprestimos() {
    const QString texto = kCabecalho + linha("123", "104", "10,00") + linha("123", " 1 ", "20,00") +
                          linha("000000123", "0104", "30,00") + linha("456", "0237", "1.234,56") +
                          linha("123", "104", "40,00") + linha("789", "999", "50,00");
    const ResultadoImportacao r = ImportaMensal(con(), planilhaDe(texto), kPeriodo, credores());
    QCOMPARE(r.importados, 4);
    QCOMPARE(lancamentos(),
             QStringList(
                 {"00000123 01/2020 551 10.00 3/24 DN", "00000123 01/2020 552 30.00 3/24 DN",
                  "00000123 01/2020 751 20.00 3/24 DN", "00000456 01/2020 851 1234.56 3/24 DN"}));
    // The fourth line of 123 comes after another employee: it starts again and collides.
    QCOMPARE(r.textos(),
             QStringList({"001 - Servidor : 00000123 Evento : 551 Vlr :      40,00 Prazo :  3/24 "
                          "CPF : 123.456.789-01 Motivo : lançamento já existe",
                          "002 - Servidor : 00000789 Evento :  Vlr :      50,00 Prazo :  3/24 "
                          "CPF : 123.456.789-01 Motivo : banco sem credor"}));
    QCOMPARE(rejeitadasGuardadas(), QStringList({"123 1/2020 551 40.00 123.456.789-01 3/24",
                                                 "789 1/2020 0 50.00 123.456.789-01 3/24"}));
    QCOMPARE(
        con().valor(QStringLiteral("SELECT D_DATA FROM FINANCEIRO WHERE IDEVENTO = '851'")).texto(),
        QStringLiteral("01/01/2020"));
  }

  // A line the manager's file repeats is the same loan, listed and never booked as a second
  // instalment of the lender; a loan of another amount is another one.
  void linhaRepetidaNaoEhOutroEmprestimo() {
    const QString texto = kCabecalho + linha("123", "104", "10,00") + linha("123", "104", "20,00") +
                          linha("123", "104", "10,00");
    const ResultadoImportacao r = ImportaMensal(con(), planilhaDe(texto), kPeriodo, credores());
    QCOMPARE(r.importados, 2);
    QCOMPARE(lancamentos(), QStringList({"00000123 01/2020 551 10.00 3/24 DN",
                                         "00000123 01/2020 552 20.00 3/24 DN"}));
    QCOMPARE(r.textos(),
             QStringList({"001 - Servidor : 00000123 Evento : 551 Vlr :      10,00 Prazo :  3/24 "
                          "CPF : 123.456.789-01 Motivo : linha repetida (igual à linha 2)"}));
  }

  void rejeitaOQueNaoEhDoLimiteNemConsignado() {
    QString texto = kCabecalho;
    // Eleven loans of Banco do Brasil; seven of BV Financeira, whose seventh falls on the
    // built-in 887; one line of another month; a repeated rejected key is listed only.
    for (int i = 1; i <= 11; ++i)
      texto += linha("5", "001", QStringLiteral("%1,00").arg(i));
    for (int i = 1; i <= 7; ++i)
      texto += linha("6", "655", QStringLiteral("%1,00").arg(i));
    texto += linha("7", "001", "9,99", "2");
    const ResultadoImportacao r = ImportaMensal(con(), planilhaDe(texto), kPeriodo, credores());
    QCOMPARE(r.importados, 16);
    QCOMPARE(r.rejeitadas.size(), 3);
    QCOMPARE(
        QList<Motivo>({r.rejeitadas[0].motivo, r.rejeitadas[1].motivo, r.rejeitadas[2].motivo}),
        QList<Motivo>({Motivo::AlemDoLimite, Motivo::EventoNaoConsignado, Motivo::OutroPeriodo}));
    QCOMPARE(rejeitadasGuardadas(), QStringList({"5 1/2020 761 11.00 123.456.789-01 3/24",
                                                 "6 1/2020 887 7.00 123.456.789-01 3/24",
                                                 "7 2/2020 751 9.99 123.456.789-01 3/24"}));
    QCOMPARE(con()
                 .valor(QStringLiteral("SELECT COUNT(*) FROM FINANCEIRO WHERE IDEVENTO IN "
                                       "('761', '887') OR MES = '02'"))
                 .inteiro(),
             0);
  }

  void linhaRuimNaoMudaNada() {
    Insere(con(), LancamentoTeste{
                      .servidor = "00000001", .evento = "751", .tipo = "D", .valor = R("50,00")});
    Insere(con(), LancamentoTeste{.servidor = "00000001", .evento = "100", .valor = R("900,00")});
    con().executar(
        QStringLiteral("INSERT INTO RUBRI_CONSIGNADOS (I_IDSERVIDOR, I_MES, I_ANO, "
                       "I_IDEVENTO, N_VALOR) VALUES (2, 1, 2020, 0, 1)"));
    QString texto = kCabecalho;
    for (int i = 2; i < 50; ++i)
      texto += linha(QString::number(i), "001");
    texto += linha("50", "001", "12,3,4");
    const QStringList antes = lancamentos();
    try {
      ImportaMensal(con(), planilhaDe(texto), kPeriodo, credores());
      QFAIL("importou");
    } catch (const ErroImportacao& e) {
      QCOMPARE(e.texto(), QStringLiteral("Atenção, linha 50, coluna G da planilha: valor inválido "
                                         "(\"12,3,4\").\n\nNada foi importado."));
    }
    QCOMPARE(lancamentos(), antes);
    QCOMPARE(rejeitadasGuardadas().size(), 1);
  }

  // A sheet separated by commas: a value that a comma may have split ("150,50" read as "150"
  // and "50", which would book 150,00) is refused naming its line and cell before the period's
  // entries go; in quotes, or with a decimal point, it is booked as written.
  void separadaPorVirgulas_data() {
    QTest::addColumn<bool>("simples");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("recusa");  // how the refusal begins; empty: booked
    const QString mensal = QStringLiteral(
        "MATRICULA,MES,ANO,BANCO,PRAZO,TOTAL,VALOR,CPF\r\n1,1,2020,001,3,24,%1,"
        "12345678909\r\n");
    const QString simples = QStringLiteral("a,1,12345678909,x,%1\r\n");
    for (const bool s : {false, true}) {
      const QString& texto = s ? simples : mensal;
      const QString coluna = s ? QStringLiteral("E") : QStringLiteral("G");
      const char* nome = s ? "simples" : "mensal";
      // The split value pushes the last cell past the layout's end.
      QTest::addRow("%s, vírgula sem aspas", nome)
          << s << texto.arg(QStringLiteral("150,50"))
          << QStringLiteral(
                 "Atenção, a %1 não tem o leiaute que a importação lê:\nLinha %2, coluna %3: "
                 "\"%4\" depois da coluna %5")
                 .arg(s ? QStringLiteral("planilha simples de consignados")
                        : QStringLiteral("planilha de consignados"))
                 .arg(s ? 1 : 2)
                 .arg(s ? QStringLiteral("F") : QStringLiteral("I"),
                      s ? QStringLiteral("50") : QStringLiteral("12345678909"),
                      s ? QStringLiteral("E") : QStringLiteral("H"));
      QTest::addRow("%s, inteiro sem aspas", nome)
          << s << texto.arg(QStringLiteral("150"))
          << QStringLiteral("Atenção, linha %1, coluna %2 da planilha: valor ambíguo (\"150\").")
                 .arg(s ? 1 : 2)
                 .arg(coluna);
      QTest::addRow("%s, entre aspas", nome)
          << s << texto.arg(QStringLiteral("\"150,50\"")) << QString();
      QTest::addRow("%s, ponto decimal", nome)
          << s << texto.arg(QStringLiteral("150.50")) << QString();
    }
  }
  void separadaPorVirgulas() {
    QFETCH(bool, simples);
    QFETCH(QString, texto);
    QFETCH(QString, recusa);
    evento088(QStringLiteral("S"));
    Insere(con(), LancamentoTeste{
                      .servidor = "00000005", .evento = "751", .tipo = "D", .valor = R("50,00")});
    const QStringList antes = lancamentos();
    try {
      const ResultadoImportacao r =
          simples ? ImportaSimples(con(), planilhaDe(texto), kPeriodo)
                  : ImportaMensal(con(), planilhaDe(texto), kPeriodo, credores());
      QVERIFY2(recusa.isEmpty(), "importou");
      QCOMPARE(r.importados, 1);
      QCOMPARE(con()
                   .valor(QStringLiteral("SELECT N_VALOR FROM FINANCEIRO WHERE IDSERVIDOR = "
                                         "'00000001'"))
                   .dinheiro()
                   .textoSimples(),
               QStringLiteral("150.50"));
    } catch (const ErroImportacao& e) {
      QVERIFY2(!recusa.isEmpty(), qPrintable(e.texto()));
      QVERIFY2(e.texto().startsWith(recusa), qPrintable(e.texto()));
      QCOMPARE(lancamentos(), antes);
    }
  }

  // An instalment is a whole number from 0: a negative one refuses the sheet naming its line.
  void prazoNegativo() {
    Insere(con(), LancamentoTeste{
                      .servidor = "00000005", .evento = "751", .tipo = "D", .valor = R("50,00")});
    const QStringList antes = lancamentos();
    try {
      ImportaMensal(con(),
                    planilhaDe(kCabecalho + QStringLiteral("1;1;2020;001;-3;24;10,00;1\r\n")),
                    kPeriodo, credores());
      QFAIL("importou");
    } catch (const ErroImportacao& e) {
      QCOMPARE(e.texto(), QStringLiteral("Atenção, linha 2 do arquivo: prazo inválido "
                                         "(\"-3\").\n\nNada foi importado."));
    }
    QCOMPARE(lancamentos(), antes);
  }

  void apenasZera() {
    Insere(con(), LancamentoTeste{
                      .servidor = "00000001", .evento = "751", .tipo = "D", .valor = R("50,00")});
    Insere(con(), LancamentoTeste{.servidor = "00000001",
                                  .mes = "02",
                                  .evento = "751",
                                  .tipo = "D",
                                  .valor = R("50,00")});
    Insere(con(), LancamentoTeste{.servidor = "00000001", .evento = "100", .valor = R("900,00")});
    con().executar(
        QStringLiteral("INSERT INTO RUBRI_CONSIGNADOS (I_IDSERVIDOR, I_MES, I_ANO, "
                       "I_IDEVENTO, N_VALOR) VALUES (2, 1, 2020, 0, 1)"));
    ZeraConsignados(con(), kPeriodo);
    QCOMPARE(lancamentos(),
             QStringList({"00000001 01/2020 100 900.00 / C", "00000001 02/2020 751 50.00 / D"}));
    QVERIFY(rejeitadasGuardadas().isEmpty());
  }

  // A sheet without a data line replaces nothing: refused before the period's entries go.
  void planilhaSemDados_data() {
    QTest::addColumn<bool>("simples");
    QTest::addColumn<QString>("texto");
    QTest::newRow("mensal vazia") << false << QString();
    QTest::newRow("mensal linhas em branco") << false << QStringLiteral("\r\n \r\n;;;\r\n");
    QTest::newRow("mensal só o cabeçalho") << false << kCabecalho;
    QTest::newRow("mensal cabeçalho e brancos")
        << false << kCabecalho + QStringLiteral(";;\r\n\r\n");
    QTest::newRow("simples vazia") << true << QString();
    QTest::newRow("simples linhas em branco") << true << QStringLiteral("\r\n\r\n; ;\t;\r\n");
  }
  void planilhaSemDados() {
    QFETCH(bool, simples);
    QFETCH(QString, texto);
    evento088(QStringLiteral("S"));
    Insere(con(), LancamentoTeste{
                      .servidor = "00000001", .evento = "751", .tipo = "D", .valor = R("50,00")});
    Insere(con(), LancamentoTeste{
                      .servidor = "00000005", .evento = "088", .tipo = "D", .valor = R("9,00")});
    con().executar(
        QStringLiteral("INSERT INTO RUBRI_CONSIGNADOS (I_IDSERVIDOR, I_MES, I_ANO, "
                       "I_IDEVENTO, N_VALOR) VALUES (2, 1, 2020, 0, 1)"));
    const QStringList antes = lancamentos();
    try {
      if (simples)
        ImportaSimples(con(), planilhaDe(texto), kPeriodo);
      else
        ImportaMensal(con(), planilhaDe(texto), kPeriodo, credores());
      QFAIL("importou");
    } catch (const ErroImportacao& e) {
      QCOMPARE(e.texto(), planilha::kPlanilhaSemDados);
    }
    QCOMPARE(lancamentos(), antes);
    QCOMPARE(rejeitadasGuardadas().size(), 1);
  }

  // A line whose sound CPF is another person's than the register's under its code is rejected
  // naming who the code is: a returning registration is not charged another's loan. A line
  // with the register's CPF, or without a sound one, is the code's, and booked.
  void rejeitaCpfDeOutraPessoa_data() {
    QTest::addColumn<bool>("simples");
    QTest::addColumn<QString>("texto");
    const auto mensal = [](const char* cpf) {
      return QStringLiteral("7;1;2020;001;3;24;10,00;%1\r\n").arg(QString::fromLatin1(cpf));
    };
    // The simple sheet books one instalment an employee: the last two are other employees'.
    const auto simples = [](const char* matricula, const char* cpf) {
      return QStringLiteral("a;%1;%2;x;10,00\r\n")
          .arg(QString::fromLatin1(matricula), QString::fromLatin1(cpf));
    };
    QTest::newRow("mensal") << false
                            << kCabecalho + mensal("111.444.777-35") + mensal("529.982.247-25") +
                                   mensal("") + mensal("123.456.789-01");
    QTest::newRow("simples") << true
                             << simples("7", "111.444.777-35") + simples("7", "529.982.247-25") +
                                    simples("5", "") + simples("6", "123.456.789-01");
  }
  void rejeitaCpfDeOutraPessoa() {
    QFETCH(bool, simples);
    QFETCH(QString, texto);
    evento088(QStringLiteral("S"));
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET CPF = '529.982.247-25', SERVIDOR = "
                       "'MARIA SOUZA' WHERE IDSERVIDOR = '00000007'"));
    const ResultadoImportacao r =
        simples ? ImportaSimples(con(), planilhaDe(texto), kPeriodo)
                : ImportaMensal(con(), planilhaDe(texto), kPeriodo, credores());
    QCOMPARE(r.importados, 3);
    QCOMPARE(r.rejeitadas.size(), 1);
    QCOMPARE(r.rejeitadas[0].motivo, Motivo::CpfDeOutraPessoa);
    QVERIFY2(r.textos()[0].endsWith(QStringLiteral(
                 "CPF : 111.444.777-35 Motivo : CPF de outra pessoa (o servidor 00000007 é MARIA "
                 "SOUZA (CPF 529.982.247-25))")),
             qPrintable(r.textos()[0]));
    QCOMPARE(rejeitadasGuardadas().size(), 1);
  }

  // An employee the register lacks and a negative instalment are rejected with their reasons
  // and stored for the rejected-lines report; the other lines are booked.
  void rejeitaServidorDesconhecidoEValorNegativo_data() {
    QTest::addColumn<bool>("simples");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("guardadas");
    QTest::newRow("mensal") << false
                            << kCabecalho + linha("123", "001", "10,00") +
                                   linha("999", "001", "20,00") + linha("456", "001", "-50,00") +
                                   linha("789", "104", "30,00")
                            << QStringList({"456 1/2020 751 -50.00 123.456.789-01 3/24",
                                            "999 1/2020 751 20.00 123.456.789-01 3/24"});
    QTest::newRow("simples") << true
                             << QStringLiteral(
                                    "a;123;123.456.789-01;x;10,00\r\n"
                                    "a;999;123.456.789-01;x;20,00\r\n"
                                    "a;456;123.456.789-01;x;-50,00\r\n"
                                    "a;789;123.456.789-01;x;30,00\r\n")
                             << QStringList({"456 1/2020 88 -50.00 123.456.789-01 0/0",
                                             "999 1/2020 88 20.00 123.456.789-01 0/0"});
  }
  void rejeitaServidorDesconhecidoEValorNegativo() {
    QFETCH(bool, simples);
    QFETCH(QString, texto);
    QFETCH(QStringList, guardadas);
    evento088(QStringLiteral("S"));
    const ResultadoImportacao r =
        simples ? ImportaSimples(con(), planilhaDe(texto), kPeriodo)
                : ImportaMensal(con(), planilhaDe(texto), kPeriodo, credores());
    QCOMPARE(r.importados, 2);
    QCOMPARE(r.rejeitadas.size(), 2);
    QCOMPARE(r.rejeitadas[0].servidor, QStringLiteral("00000999"));
    QCOMPARE(r.rejeitadas[0].motivo, Motivo::ServidorNaoCadastrado);
    QCOMPARE(r.rejeitadas[1].servidor, QStringLiteral("00000456"));
    QCOMPARE(r.rejeitadas[1].motivo, Motivo::ValorNegativo);
    QVERIFY(r.textos()[0].endsWith(QStringLiteral("Motivo : servidor não cadastrado")));
    QVERIFY(r.textos()[1].endsWith(QStringLiteral("Motivo : valor negativo")));
    QCOMPARE(rejeitadasGuardadas(), guardadas);
    QCOMPARE(con()
                 .valor(QStringLiteral("SELECT COUNT(*) FROM FINANCEIRO WHERE IDSERVIDOR IN "
                                       "('00000999', '00000456') OR N_VALOR < 0"))
                 .inteiro(),
             0);
    QCOMPARE(con().valor(QStringLiteral("SELECT COUNT(*) FROM FINANCEIRO")).inteiro(), 2);
  }

  // A sheet whose every line is refused (another body's employees) changes nothing: the
  // entries of the import before stay, and so does its list of refused lines.
  void todasRecusadasNadaMuda_data() {
    QTest::addColumn<bool>("simples");
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QString>("depois");
    QTest::newRow("mensal") << false << kCabecalho + linha("123", "001", "10,00")
                            << kCabecalho + linha("999", "001", "20,00");
    QTest::newRow("simples") << true << QStringLiteral("a;123;123.456.789-01;x;10,00\r\n")
                             << QStringLiteral("a;999;123.456.789-01;x;20,00\r\n");
  }
  void todasRecusadasNadaMuda() {
    QFETCH(bool, simples);
    QFETCH(QString, antes);
    QFETCH(QString, depois);
    evento088(QStringLiteral("S"));
    auto importa = [&](const QString& texto) {
      return simples ? ImportaSimples(con(), planilhaDe(texto), kPeriodo)
                     : ImportaMensal(con(), planilhaDe(texto), kPeriodo, credores());
    };
    QCOMPARE(importa(antes).importados, 1);
    const ResultadoImportacao r = importa(depois);
    QCOMPARE(r.importados, 0);
    QCOMPARE(r.rejeitadas.size(), 1);
    QCOMPARE(r.rejeitadas[0].motivo, Motivo::ServidorNaoCadastrado);
    QCOMPARE(con().valor(QStringLiteral("SELECT IDSERVIDOR FROM FINANCEIRO")).texto(),
             QStringLiteral("00000123"));
    QCOMPARE(con().valor(QStringLiteral("SELECT COUNT(*) FROM FINANCEIRO")).inteiro(), 1);
    QCOMPARE(rejeitadasGuardadas(), QStringList());
  }

  // --- The simple import ---

  void simplesSemEvento088Consignado_data() {
    QTest::addColumn<QString>("consignado");
    QTest::newRow("sem o evento") << QString();
    QTest::newRow("não consignado") << QStringLiteral("N");
  }
  void simplesSemEvento088Consignado() {
    QFETCH(QString, consignado);
    if (!consignado.isEmpty()) evento088(consignado);
    Insere(con(), LancamentoTeste{
                      .servidor = "00000001", .evento = "751", .tipo = "D", .valor = R("50,00")});
    try {
      ImportaSimples(con(), planilhaDe(QStringLiteral("x;1;;;10,00\r\n")), kPeriodo);
      QFAIL("importou");
    } catch (const ErroImportacao& e) {
      QVERIFY(e.texto().startsWith(QStringLiteral("Atenção, procedimento cancelado!")));
    }
    QCOMPARE(lancamentos().size(), 1);
  }

  void simplesRepetidosEValores() {
    evento088(QStringLiteral("S"));
    const QString texto = QStringLiteral(
        "a;123;123.456.789-01;x;150.5\r\n"
        "a;123;123.456.789-01;x;150\r\n"
        "a;123;123.456.789-01;x;20,00\r\n"
        "a;7;98765432100;x;1.234,56\r\n");
    const ResultadoImportacao r = ImportaSimples(con(), planilhaDe(texto), kPeriodo);
    QCOMPARE(lancamentos(), QStringList({"00000007 01/2020 088 1234.56 0/0 D",
                                         "00000123 01/2020 088 150.50 0/0 D"}));
    QCOMPARE(r.textos(),
             QStringList({"001 - Servidor : 00000123 Evento : 088 Vlr :     150,00 Prazo :   0/0 "
                          "CPF : 123.456.789-01 Motivo : lançamento já existe",
                          "002 - Servidor : 00000123 Evento : 088 Vlr :      20,00 Prazo :   0/0 "
                          "CPF : 123.456.789-01 Motivo : lançamento já existe"}));
    // The third line's key is taken by the second's.
    QCOMPARE(rejeitadasGuardadas(), QStringList({"123 1/2020 88 150.00 123.456.789-01 0/0"}));
  }

  void simplesValorRuim() {
    evento088(QStringLiteral("S"));
    Insere(con(), LancamentoTeste{
                      .servidor = "00000001", .evento = "088", .tipo = "D", .valor = R("50,00")});
    try {
      ImportaSimples(con(), planilhaDe(QStringLiteral("a;2;1;x;10\r\na;3;1;x;VALOR\r\n")),
                     kPeriodo);
      QFAIL("importou");
    } catch (const ErroImportacao& e) {
      QCOMPARE(e.texto(), QStringLiteral("Atenção, linha 2, coluna E da planilha: valor inválido "
                                         "(\"VALOR\").\n\nNada foi importado."));
    }
    QCOMPARE(lancamentos(), QStringList({"00000001 01/2020 088 50.00 / D"}));
  }
};

QTEST_GUILESS_MAIN(TstConsignados)
#include "tst_consignados.moc"

/*
 * Runs the monthly CSV import against a database that is rebuilt before each test and each data
 * row. Small helpers compose sheet text, parse it from bytes and import it, then flatten the
 * stored entries and events into strings that can be compared whole. A sheet that cannot be read
 * as expected raises an ErroImportacao and must leave the stored rows as they were. Lines or
 * groups that are merely unacceptable come back in the ResultadoMensal with a reason while the
 * rest is booked. Expected texts name lines and columns, so the layout built by the helpers and
 * those messages must change together.
 */
#include <QTest>

#include "app/dados/Conexao.h"
#include "app/dados/Leituras.h"
#include "app/entrada/Conferencia.h"
#include "app/nucleo/uGlobal.h"
#include "app/planilha/PlanilhaCsv.h"
#include "imports/planilhas/ImportacaoMensal.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"
#include "support/SessaoTeste.h"

using namespace importacoes;

namespace {

// Columns A to M, then the groups from N.
const QString kAntesDosGrupos = QStringLiteral(";;;;%1;;;;;;;;");
const QString kCabecalho = QStringLiteral("A;B;C;D;E\r\n");

// A row of the employee and its groups ("code;description;reference;credit;debit" each).
QString linha(const QString& servidor, const QStringList& grupos) {
  // Four separators put the employee in column E and eight more reach M; the one added here opens
  // N. Each group takes five columns, so the first fills N to R (credit in Q, debit in R), the
  // second S to W, the third X to AB. The column letters in the expected messages follow from this
  // count.
  return kAntesDosGrupos.arg(servidor) + u';' + grupos.join(u';') + QStringLiteral("\r\n");
}

// Credit comes before debit, as on the sheet, while description and reference come last only
// because they have defaults. So grupo("", "", "") still carries "DESCRICAO" and "30"; the import
// takes it as an empty group because it has neither a code nor an amount.
QString grupo(const QString& codigo, const QString& credito, const QString& debito,
              const QString& descricao = QStringLiteral("DESCRICAO"),
              const QString& referencia = QStringLiteral("30")) {
  // Cells are joined without quoting, so an argument holding a semicolon would shift the cells
  // after it by one column.
  return QStringList{codigo, descricao, referencia, credito, debito}.join(u';');
}

// The separator is not passed along, so the semicolon sheets and the comma sheets of
// separadaPorVirgulas go through the same call. Parsing starts from bytes, as it would for a file.
planilha::PlanilhaCsv planilhaDe(const QString& texto) {
  return planilha::PlanilhaCsv::deBytes(texto.toUtf8());
}

// February of a leap year, so the entries booked by default are dated 29/02/2024. Changing this
// period changes nearly every expected row below.
const Periodo kPeriodo = Periodo::De(2, 2024);

}  // namespace

// The legacy monthly sheet: its cells as read, and its entries stored on a real database.
class TstImportacaoMensal : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;
  // The reference is good only between init() and cleanup(), since the connection belongs to the
  // database held in banco.
  bd::Conexao& con() { return banco->conexao(); }

  // Turns each stored entry into one line, so that a single comparison covers the columns and also
  // shows a missing or extra row. Rows come by employee and then event, not in sheet order:
  // employee 2 is listed before 123 even when its line comes later in the sheet.
  QStringList lancamentos() {
    QStringList l;
    for (const bd::Linha& r : con().consultar(QStringLiteral(
             "SELECT IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, REFERENCIA, N_VALOR, N_SALDO, I_PRAZO, "
             "I_PRAZOT, PRIORIDADE, D_DATA, AUTOMATICA, N_BASE FROM FINANCEIRO ORDER BY "
             "IDSERVIDOR, IDEVENTO")))
      l << QStringLiteral("%1 %2/%3 %4 %5 %6 %7 %8 %9/%10 p%11 %12 %13 %14")
               .arg(r[0].texto(), r[1].texto(), r[2].texto(), r[3].texto(), r[4].texto(),
                    r[5].texto(), r[6].dinheiro().textoSimples(), r[7].dinheiro().textoSimples(),
                    r[8].texto())
               .arg(r[9].texto(), r[10].texto(), r[11].data().toString(u"dd/MM/yyyy"),
                    r[12].nulo() ? QStringLiteral("null") : r[12].texto(),
                    r[13].dinheiro().textoSimples());
    return l;
  }
  // Gives the catalogue's name and kind as "name/kind", such as "GRATIFICACAO/C", or a null string
  // when the event does not exist. Tests rely on the null string to prove that an event was
  // deleted.
  QString evento(const QString& codigo) {
    const auto l =
        con().primeira(QStringLiteral("SELECT EVENTO, TIPO FROM EVENTOS WHERE IDEVENTO = :E"),
                       {{QStringLiteral("E"), codigo}});
    return l ? (*l)[0].texto() + u'/' + (*l)[1].texto() : QString();
  }
  // A table name cannot be a bound parameter, so it is joined into the statement; callers pass
  // only literals.
  int contagem(const char* tabela) {
    return int(con()
                   .valor(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabela))
                   .inteiro());
  }
  // Parses and stores in one call, by default into 02/2024 without clearing what is there. A
  // refused sheet leaves through an ErroImportacao, so tests of refusals wrap this call in a try
  // block.
  ResultadoMensal importa(const QString& texto, bool zerar = false,
                          const Periodo& periodo = kPeriodo) {
    return GravaMensal(con(), planilhaDe(texto), periodo, zerar);
  }

 private slots:
  // Qt Test calls this once before the first test, and init() and cleanup() around each test
  // function and each of its data rows. The helpers above are not slots, so it does not run them
  // as tests.
  void initTestCase() { PreparaSessaoTeste(); }
  // The employees the sheets name; any other is not in the register.
  void init() {
    // A fresh database for each row keeps the expected counts exact: nothing booked by one case
    // can turn up as "kept" or "repeated" in the next.
    banco.emplace();
    for (const char* s : {"00000001", "00000002", "00000123"})
      Insere(con(), ServidorTeste{.id = QString::fromLatin1(s)});
    // The periods the sheets are booked into, which their entries name.
    for (const Periodo& p : {kPeriodo, Periodo::De(13, 2023)})
      Insere(con(), PeriodoTeste{.mes = p.mm(), .ano = p.aaaa()});
  }
  void cleanup() { banco.reset(); }

  // Amounts with a decimal mark are read as written, and bare digits end in cents: "123456" gives
  // 1234.56. The short forms are easy to mistake: "05" is five cents, but a single "5" is fifty.
  void valorDaCelula_data() {
    QTest::addColumn<QString>("celula");
    QTest::addColumn<QString>("valor");  // empty: refused
    QTest::newRow("milhar e vírgula") << "1.234,56"
                                      << "1234.56";
    QTest::newRow("só dígitos") << "123456"
                                << "1234.56";
    QTest::newRow("moeda") << "R$ 10,00"
                           << "10.00";
    QTest::newRow("negativo") << "-50,00"
                              << "-50.00";
    QTest::newRow("negativo só dígitos") << "R$ -5"
                                         << "-0.50";
    QTest::newRow("um dígito") << "5"
                               << "0.50";
    QTest::newRow("dois dígitos") << "05"
                                  << "0.05";
    QTest::newRow("decimal com vírgula") << "100,5"
                                         << "100.50";
    QTest::newRow("decimal com ponto") << "100.5"
                                       << "100.50";
    QTest::newRow("vazia") << ""
                           << "";
    QTest::newRow("sem dígitos") << "R$"
                                 << "";
    // Three digits after the comma are refused instead of rounded. The point in "1.234" below gets
    // the same answer, since it could be a thousands mark or a decimal one.
    QTest::newRow("três decimais") << "1,234"
                                   << "";
    // Nothing but an amount is read as one: the digits of other text are no amount.
    QTest::newRow("milhar sem decimais") << "1.234"
                                         << "";
    QTest::newRow("palavra com dígitos") << "10 dias"
                                         << "";
    QTest::newRow("data") << "05/03/2024"
                          << "";
    QTest::newRow("palavra") << "ontem"
                             << "";
    QTest::newRow("sinal no fim") << "10,00-"
                                  << "";
    QTest::newRow("dois sinais") << "--5"
                                 << "";
    QTest::newRow("moeda depois do sinal") << "-R$ 5,00"
                                           << "-5.00";
    QTest::newRow("sinal mais") << "+5,00"
                                << "5.00";
    QTest::newRow("maior que o banco guarda") << "99999999999999,99"
                                              << "";
    // This amount and the refused one above differ by one whole digit, which pins the limit of the
    // column from both sides.
    QTest::newRow("o maior que o banco guarda") << "9999999999999,99"
                                                << "9999999999999.99";
  }
  void valorDaCelula() {
    QFETCH(QString, celula);
    QFETCH(QString, valor);
    // Read as every amount is, the legacy digits alone ending in cents, and fit to the entries'
    // column.
    auto v = leitura::Valor(celula, leitura::SoDigitos::Centavos);
    // The limit is checked on the magnitude, so -50.00 is tried as 50.00 and the sign alone does
    // not refuse it here. Negative amounts are read as valid and rejected later, by the import,
    // with their own reason.
    if (v && entrada::Confere(QStringLiteral("FINANCEIRO"), QStringLiteral("N_VALOR"),
                              v->centavos() < 0 ? -*v : *v, colunas::Caminho::PlanilhaMensal)
                 .recusado())
      v.reset();
    if (valor.isEmpty()) {
      QVERIFY(!v);
    } else {
      QVERIFY(v);
      QCOMPARE(v->textoSimples(), valor);
    }
  }

  // Months 13 and 14 have no calendar month and so no last day, and a null QDate is expected for
  // them. The two February rows cover the leap year rule.
  void dataDoLancamento_data() {
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QDate>("data");
    QTest::newRow("bissexto") << "02"
                              << "2024" << QDate(2024, 2, 29);
    QTest::newRow("fevereiro") << "02"
                               << "2023" << QDate(2023, 2, 28);
    QTest::newRow("abril") << "04"
                           << "2023" << QDate(2023, 4, 30);
    QTest::newRow("dezembro") << "12"
                              << "2023" << QDate(2023, 12, 31);
    QTest::newRow("décimo") << "13"
                            << "2023" << QDate();
    QTest::newRow("complementar") << "14"
                                  << "2023" << QDate();
  }
  void dataDoLancamento() {
    QFETCH(QString, mes);
    QFETCH(QString, ano);
    QFETCH(QDate, data);
    QCOMPARE(Periodo::LeCampos(mes, ano).ultimoDia(), data);
  }

  // Shows how a group becomes one entry: the larger amount is booked, as C only when the credit is
  // greater than the debit. So 20,00 against 10,00 gives C 20.00, 10,00 against 20,00 gives D
  // 20.00, and a tie gives D, for 1500 against 1500 (D 15.00) as for 0 against 0 (D 0.00).
  void gravaOsGruposComTipoEValor() {
    const QString texto =
        kCabecalho +
        linha("123", {grupo("7", "20,00", "10,00", "GRATIFICACAO"), grupo("", "", ""),
                      grupo("8", "10,00", "20,00", "DESCONTO X"), grupo("9", "1500", "1500"),
                      grupo("10", "0", "0", "ZERO")}) +
        linha("2", {grupo("0", "x", "y"), grupo("11", "5", "0", "CINQUENTA CENTAVOS", "")});
    const ResultadoMensal r = importa(texto);
    QCOMPARE(r.lancamentos, 5);
    QCOMPARE(r.eventos, 5);
    // Codes are stored padded with zeros, the employee to eight positions and the event to three:
    // "123" becomes 00000123 and "7" becomes 007.
    QCOMPARE(lancamentos(), (QStringList{
                                "00000002 02/2024 011 C  0.50 0.50 1/1 p7 29/02/2024 null 0.00",
                                "00000123 02/2024 007 C 30 20.00 20.00 1/1 p7 29/02/2024 null 0.00",
                                "00000123 02/2024 008 D 30 20.00 20.00 1/1 p7 29/02/2024 null 0.00",
                                "00000123 02/2024 009 D 30 15.00 15.00 1/1 p7 29/02/2024 null 0.00",
                                "00000123 02/2024 010 D 30 0.00 0.00 1/1 p7 29/02/2024 null 0.00",
                            }));
    QCOMPARE(evento("007"), QStringLiteral("GRATIFICACAO/C"));
    QCOMPARE(evento("010"), QStringLiteral("ZERO/D"));
  }

  // Every amount a line carries is booked or named: the other side of a group that has both,
  // a group with something to book but no code, a new event without a name; a reference
  // longer than its column is stored cut and named.
  void nadaSomeEmSilencio_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("gravados");
    QTest::addColumn<QString>("dito");
    // Each row gives the data line, the entries expected in the database and a fragment that must
    // appear in the result's texts. The first group is booked as C 20,00, so the message has to
    // name column R, where the unbooked 10,00 stands.
    QTest::newRow("crédito e débito")
        << linha("1", {grupo("7", "20,00", "10,00")})
        << QStringList{"00000001 02/2024 007 C 30 20.00 20.00 1/1 p7 29/02/2024 null 0.00"}
        << "Linha 2 - Servidor : 00000001 Evento : 007 lançado como crédito (C 20,00); o débito "
           "da coluna R (10,00) não foi lançado: cada grupo lança um só valor";
    // The amount alone makes this a group with something to book, so it is rejected with a reason
    // and the sheet still goes through. Without a code or an amount it would have been passed over
    // as empty.
    QTest::newRow("grupo sem código")
        << linha("1", {grupo("", "150,00", "0", "GRATIFICACAO")}) << QStringList{}
        << "Linha 2 - Servidor : 00000001 Motivo : grupo sem código de evento";
    QTest::newRow("evento novo sem nome")
        << linha("1", {grupo("478", "10,00", "0", "")}) << QStringList{}
        << "Linha 2 - Servidor : 00000001 Motivo : evento não cadastrado e sem descrição para "
           "cadastrá-lo";
    // The stored reference keeps the first ten characters: "30 DIAS TRABALHADOS" becomes "30 DIAS
    // TR".
    QTest::newRow("referência longa")
        << linha("1", {grupo("7", "20,00", "0", "BONUS", "30 DIAS TRABALHADOS")})
        << QStringList{"00000001 02/2024 007 C 30 DIAS TR 20.00 20.00 1/1 p7 29/02/2024 null "
                       "0.00"}
        << "gravado \"30 DIAS TR\"";
    QTest::newRow("moeda sem vírgula")
        << linha("1", {grupo("7", "R$12", "0", "BONUS")})
        << QStringList{"00000001 02/2024 007 C 30 0.12 0.12 1/1 p7 29/02/2024 null 0.00"}
        << "Linha 2, coluna Q: \"R$12\" lido como 0,12 (sem vírgula, os dois últimos dígitos são "
           "os centavos).";
  }

  // The sheet's own forms are not named: digits alone (the cents last) and an amount with its
  // decimals.
  void soOsLidosComoCentavosSaoNomeados() {
    // Of the three, "1200" is booked as 12.00 and "12,00" as written, neither with a remark. "R$
    // 15" becomes 0.15, which a reader of the sheet could take for fifteen, so it is listed. It is
    // the credit of the third group, hence column AA.
    const ResultadoMensal r = importa(
        kCabecalho + linha("1", {grupo("7", "1200", "0", "A"), grupo("8", "12,00", "0", "B"),
                                 grupo("9", "R$ 15", "0", "C")}));
    QCOMPARE(r.lancamentos, 3);
    QCOMPARE(r.lidosComoCentavos,
             QStringList{"Linha 2, coluna AA: \"R$ 15\" lido como 0,15 (sem vírgula, os dois "
                         "últimos dígitos são os centavos)."});
    // The import booked everything, yet it still counts as having something to tell: a value read
    // as cents is enough for that.
    QVERIFY(r.comRessalvas());
    QVERIFY2(r.contagem().contains(u"1 valor sem vírgula foi lido"), qPrintable(r.contagem()));
  }
  // Qt Test pairs this with nadaSomeEmSilencio_data by name, so the test standing between the two
  // makes no difference.
  void nadaSomeEmSilencio() {
    QFETCH(QString, texto);
    QFETCH(QStringList, gravados);
    QFETCH(QString, dito);
    const ResultadoMensal r = importa(kCabecalho + texto);
    QCOMPARE(lancamentos(), gravados);
    // Only a fragment is searched for, because a row may cause other remarks too. The texts are
    // printed on failure, so that the actual wording can be seen.
    QVERIFY2(r.textos().join(u'\n').contains(dito), qPrintable(r.textos().join(u'\n')));
  }

  // A thirteenth-month period is a valid target for the import, but it has no last day to date the
  // entry with. The column must be null, not filled with a neighbouring date.
  void periodoSemMesCalendarioFicaSemData() {
    importa(kCabecalho + linha("1", {grupo("7", "1,00", "0")}), false, Periodo::De(13, 2023));
    QVERIFY(con().valor(QStringLiteral("SELECT D_DATA FROM FINANCEIRO")).nulo());
  }

  // An event repeated in a line: the first group is booked, the repeat is rejected and listed
  // (never dropped without a word); a catalogue event keeps its name and kind, and a group
  // booked on the other side than its event's kind is listed too.
  void primeiroGanhaEEventoExistenteFica() {
    // With 007 catalogued as credit, the first group's debit of 30,00 is still booked as D and the
    // catalogue is left alone; the mismatch goes into the list. The catalogue's kind does not
    // decide the side of an entry, the amounts do.
    Insere(con(), EventoTeste{.id = "007", .nome = "ANTIGO", .tipo = "C"});
    const QString texto =
        kCabecalho +
        linha("1", {grupo("7", "0", "30,00", "NOVO"), grupo("7", "9,00", "0"),
                    grupo("21", "0", "0", "PRIMEIRA"), grupo("21", "5,00", "0", "SEGUNDA")}) +
        linha("2", {grupo("21", "5,00", "0", "TERCEIRA")});
    const ResultadoMensal r = importa(texto);
    QCOMPARE(r.eventos, 1);
    QCOMPARE(r.lancamentos, 3);
    QCOMPARE(r.recusados(), 2);
    // The list follows the sheet by line and column, mixing remarks on booked entries with
    // rejections. Of its four texts, two are rejected groups and two are entries booked against
    // the kind of their event.
    QCOMPARE(r.textos(), (QStringList{QStringLiteral("Linha 2 - Servidor : 00000001 Evento : 007 "
                                                     "lançado como débito (D 30,00), mas o evento "
                                                     "é de crédito (C) em \"Eventos\""),
                                      QStringLiteral("Linha 2 - Servidor : 00000001 Motivo : "
                                                     "evento repetido (coluna S: 007, já na linha "
                                                     "2, coluna N)"),
                                      QStringLiteral("Linha 2 - Servidor : 00000001 Motivo : "
                                                     "evento repetido (coluna AC: 021, já na "
                                                     "linha 2, coluna X)"),
                                      QStringLiteral("Linha 3 - Servidor : 00000002 Evento : 021 "
                                                     "lançado como crédito (C 5,00), mas o evento "
                                                     "é de débito (D) em \"Eventos\"")}));
    QCOMPARE(r.opostos.size(), 2);
    QCOMPARE(evento("007"), QStringLiteral("ANTIGO/C"));
    QCOMPARE(evento("021"), QStringLiteral("PRIMEIRA/D"));
    QCOMPARE(lancamentos()[0], QStringLiteral("00000001 02/2024 007 D 30 30.00 30.00 1/1 p7 "
                                              "29/02/2024 null 0.00"));
  }

  // Importing the same sheet twice must be harmless: the three entries already in the period are
  // counted as kept and, being equal to the sheet's, are not listed.
  void segundaExecucaoNadaAcrescenta() {
    const QString texto = kCabecalho + linha("1", {grupo("7", "10,00", "0")}) +
                          linha("2", {grupo("7", "10,00", "0"), grupo("8", "0", "3,00")});
    importa(texto);
    const QStringList antes = lancamentos();
    const int eventos = contagem("EVENTOS");
    const ResultadoMensal r = importa(texto);
    QCOMPARE(r.eventos, 0);
    QCOMPARE(r.lancamentos, 0);
    QCOMPARE(r.mantidos, 3);
    QVERIFY(r.diferentes.isEmpty());
    QVERIFY(r.textos().isEmpty());
    QCOMPARE(lancamentos(), antes);
    QCOMPARE(contagem("EVENTOS"), eventos);
  }

  // Clearing deletes entries of all periods and the events that are not the system's: 500 and its
  // entry of 01/2020 disappear. It also puts the system's names back, so 998 ends neither as
  // RENOMEADO nor with the name the sheet gives it.
  void zerarMantemOsEventosDoSistema() {
    Insere(con(), EventoTeste{.id = "500"});
    Insere(con(), LancamentoTeste{.servidor = "00000009",
                                  .mes = "01",
                                  .ano = "2020",
                                  .evento = "500",
                                  .valor = R("1,00")});
    con().executar(
        QStringLiteral("UPDATE EVENTOS SET EVENTO = 'RENOMEADO' WHERE IDEVENTO = '998'"));
    importa(kCabecalho + linha("1", {grupo("998", "0", "12,00", "INSS DA PLANILHA"),
                                     grupo("7", "10,00", "0")}),
            true);
    QCOMPARE(evento("500"), QString());
    // The total includes 007, which the sheet adds, besides the system's own events. It must be
    // adjusted whenever the system's list grows or shrinks.
    QCOMPARE(contagem("EVENTOS"), 21);
    // These lists are indexed from 1 up to and including tamanho(), so a loop from zero would not
    // match them.
    for (int i = 1; i <= Global.EventosSistemaCodigos.tamanho(); ++i)
      QCOMPARE(evento(Global.EventosSistemaCodigos[i]),
               Global.EventosSistemaNomes[i] + u'/' + Global.EventosSistemaTipos[i]);
    QCOMPARE(lancamentos().size(), 2);
    // The first 21 characters cover employee, period and event with their spaces (8+1+7+1+3+1).
    // Event 007 sorts before 998, so it is the first row.
    QCOMPARE(lancamentos()[0].left(21), QStringLiteral("00000001 02/2024 007 "));
  }

  // "Zerar valores mensais" never empties a closed period: refused, naming the first closed
  // period that holds entries, with nothing changed. A closed period without entries, or
  // entries only in open periods, do not stop it.
  void zerarComFolhaFechada_data() {
    QTest::addColumn<bool>("recusa");
    QTest::newRow("fechadas com lançamentos") << true;
    QTest::newRow("fechada sem lançamentos") << false;
  }
  void zerarComFolhaFechada() {
    QFETCH(bool, recusa);
    // The closed periods are inserted out of date order on purpose of the check below: the message
    // must name 13/2019, which comes before 03/2020 by year although its month number is higher.
    Insere(con(), PeriodoTeste{.mes = "03", .ano = "2020", .situacao = "FECHADA"});
    Insere(con(), PeriodoTeste{.mes = "13", .ano = "2019", .situacao = "FECHADA"});
    Insere(con(), PeriodoTeste{.mes = "01", .ano = "2021", .situacao = "FECHADA"});
    Insere(con(), LancamentoTeste{.servidor = "00000009",
                                  .mes = "02",
                                  .ano = "2024",
                                  .evento = "100",
                                  .valor = R("1,00")});
    if (recusa) {
      Insere(con(), LancamentoTeste{.servidor = "00000009",
                                    .mes = "03",
                                    .ano = "2020",
                                    .evento = "100",
                                    .valor = R("1,00")});
      Insere(con(), LancamentoTeste{.servidor = "00000009",
                                    .mes = "13",
                                    .ano = "2019",
                                    .evento = "100",
                                    .valor = R("1,00")});
    }
    const QStringList antes = lancamentos();
    const int eventos = contagem("EVENTOS");
    const QString mensagem = QStringLiteral(
        "Atenção, procedimento cancelado, Folha Fechada! A folha 13/2019 está fechada e tem "
        "lançamentos, que seriam excluídos com os de todas as folhas.");
    // The question can be asked without importing, and the import must give the same answer with
    // the same text. No value means that clearing may go ahead.
    QCOMPARE(RecusaZerar(con()), recusa ? std::optional(mensagem) : std::nullopt);
    try {
      importa(kCabecalho + linha("1", {grupo("7", "10,00", "0")}), true);
      // Reaching this line means the import was accepted, which is right only for the row without
      // entries in a closed period.
      QVERIFY(!recusa);
    } catch (const ErroImportacao& e) {
      QVERIFY(recusa);
      QCOMPARE(e.texto(), mensagem);
      QCOMPARE(lancamentos(), antes);
      QCOMPARE(contagem("EVENTOS"), eventos);
      // Without this return the refused case would go on to the last check, which expects a single
      // entry, while the refusal has kept all three.
      return;
    }
    // The entry of 02/2024 was in an open period, so it was cleared, and only the one from the
    // sheet is left.
    QCOMPARE(lancamentos().size(), 1);
  }

  // A sheet without a data line is refused, zerar or not, before anything is deleted.
  void planilhaSemDados_data() {
    QTest::addColumn<QString>("texto");
    QTest::newRow("vazia") << QString();
    // Lines holding only separators or spaces count as blank, so this sheet has no data line even
    // though its text is not empty.
    QTest::newRow("linhas em branco") << QStringLiteral("\r\n;;\r\n \r\n");
    QTest::newRow("só o cabeçalho") << kCabecalho;
  }
  void planilhaSemDados() {
    QFETCH(QString, texto);
    Insere(con(), LancamentoTeste{.servidor = "00000009", .evento = "100", .valor = R("1,00")});
    try {
      importa(texto, true);
      QFAIL("a planilha foi aceita");
    } catch (const ErroImportacao& e) {
      QCOMPARE(e.texto(), planilha::kPlanilhaSemDados);
    }
    // Clearing was asked for, so the entry still being there proves that the check comes before
    // the deletion.
    QCOMPARE(contagem("FINANCEIRO"), 1);
  }

  // A bad cell, or a line without any event, is refused naming it before anything is read
  // into the database, "Zerar" or not.
  void celulaRuimNomeiaLinhaEColunaENadaMuda_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensagem");
    // Once a group has a code, both amounts must be readable, and an empty debit is an error and
    // not a zero. Write "0" on the unused side when adding rows.
    QTest::newRow("débito sem dígitos")
        << linha("1", {grupo("7", "1,00", "0"), grupo("8", "1,00", "")})
        << "linha 2, coluna W da planilha: valor inválido (\"\")";
    // Fourteen empty groups take 70 columns after M, so the fifteenth starts at column 84 (CF) and
    // its credit is column 87, CI. This proves that the last group is read and that the empty ones
    // before it do not shift the letters.
    QTest::newRow("crédito do grupo 15")
        << linha("1", QStringList(14, grupo("", "", "")) << grupo("7", "abc", "0"))
        << "linha 2, coluna CI da planilha: valor inválido (\"abc\")";
    QTest::newRow("código com letras") << linha("1", {grupo("7A", "1,00", "0")})
                                       << "linha 2, coluna N da planilha: código de evento "
                                          "inválido (\"7A\")";
    QTest::newRow("código longo") << linha("1", {grupo("1234", "1,00", "0")})
                                  << "linha 2, coluna N da planilha: código de evento inválido "
                                     "(\"1234\")";
    QTest::newRow("matrícula longa") << linha("123456789", {grupo("7", "1,00", "0")})
                                     << "linha 2, coluna E da planilha: matrícula "
                                        "\"123456789\" não cabe nas 8 posições do cadastro";
    // A line that carries no event: a sheet split by another separator, text that is no sheet
    // of this kind, an employee without any group.
    QTest::newRow("outro separador")
        << linha("1", {grupo("7", "1,00", "0")}) +
               QStringLiteral("||||2|||||||||7|GRATIFICACAO|30|1|0\r\n")
        << "linha 3 da planilha: nenhum evento nas colunas N a CJ; o separador ou o leiaute do "
           "arquivo não é o esperado (\"||||2|||||||||7|GRATIFICACAO|30|1|0\")";
    // This line has no event either, but the control character is reported first, since it says
    // more about what is wrong with the file. The doubled backslash expects the characters "\x01"
    // spelled out, not the control byte itself.
    QTest::newRow("lixo") << QStringLiteral("%PDF-1.4 \x01\x02 lixo\r\n")
                          << "Linha 2, coluna A: caractere de controle \\x01";
    // Past column CJ, where the fifteen groups end, a cell tells of a line split otherwise:
    // the sheet is refused, nothing of that line booked.
    QStringList dezesseis;
    // Codes run from 21 to 36, all different, so the refusal cannot come from a repeated event.
    // The sixteenth group opens at CK with "36", the cell quoted in the message.
    for (int k = 1; k <= 16; ++k)
      dezesseis << grupo(QString::number(k + 20), QStringLiteral("1,00"), QStringLiteral("0"));
    QTest::newRow("décimo sexto grupo")
        << linha("1", dezesseis)
        << "Linha 2, coluna CK: \"36\" depois da coluna CJ, onde termina o leiaute da "
           "planilha mensal";
    QTest::newRow("só a matrícula") << linha("1", {grupo("", "", "", "", "")})
                                    << "linha 2 da planilha: nenhum evento nas colunas N a CJ";
    QTest::newRow("matrícula vazia") << linha("", {grupo("7", "1,00", "0")})
                                     << "linha 2, coluna E da planilha: matrícula inválida (\"\")";
    QTest::newRow("valor que é texto") << linha("1", {grupo("7", "10 dias", "0")})
                                       << "linha 2, coluna Q da planilha: valor inválido "
                                          "(\"10 dias\")";
  }
  void celulaRuimNomeiaLinhaEColunaENadaMuda() {
    QFETCH(QString, texto);
    QFETCH(QString, mensagem);
    const int eventos = contagem("EVENTOS");
    Insere(con(), LancamentoTeste{.servidor = "00000002",
                                  .mes = "02",
                                  .ano = "2024",
                                  .evento = "100",
                                  .valor = R("1,00")});
    const QStringList antes = lancamentos();
    try {
      // Reading alone must already refuse the sheet with the same message, with no database
      // involved. The import is then tried with clearing on, the case in which a late check would
      // lose data.
      LeMensal(planilhaDe(kCabecalho + texto));
      QFAIL("a planilha foi aceita");
    } catch (const ErroImportacao& e) {
      QVERIFY2(e.texto().contains(mensagem), qPrintable(e.texto()));
    }
    // The import itself checks the sheet before it holds or deletes anything.
    try {
      importa(kCabecalho + texto, true);
      QFAIL("a planilha foi aceita");
    } catch (const ErroImportacao& e) {
      QVERIFY2(e.texto().contains(mensagem), qPrintable(e.texto()));
    }
    // The entry sits in the very period of the import, so it would be gone if either the clearing
    // or the booking had started.
    QCOMPARE(lancamentos(), antes);
    QCOMPARE(contagem("EVENTOS"), eventos);
  }

  // A sheet separated by commas: an amount without quotes and without a decimal point may be
  // the whole part of one that the delimiter split ("10,00" read as "10" and "00" would book
  // 0,10), so it is refused naming its line and cell, with or without "Zerar", before anything
  // is deleted. In quotes, or with a decimal point, amounts are read as written.
  void separadaPorVirgulas_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("zerar");
    QTest::addColumn<QString>("recusa");  // how the refusal begins; empty: imported
    QTest::addColumn<QString>("valor");   // of the entry booked
    const QString cabecalho = QStringLiteral("A,B,C,D,E\r\n");
    // Leaves the line just before column Q, so the text appended to it starts with the credit and
    // goes on with the debit.
    const QString antes = QStringLiteral(",,,,1,,,,,,,,,7,GRATIFICACAO,30,");
    const QString ambiguo =
        QStringLiteral("Atenção, linha 2, coluna %1 da planilha: valor ambíguo");
    for (const bool zerar : {false, true}) {
      const char* z = zerar ? ", zerando" : "";
      // The delimiter splits "10,00,0" into Q "10", R "00" and S "0". The refusal falls on Q, the
      // first amount that could be half of another.
      QTest::addRow("vírgula decimal sem aspas%s", z)
          << cabecalho + antes + QStringLiteral("10,00,0\r\n") << zerar
          << ambiguo.arg(u"Q") + QStringLiteral(" (\"10\")") << QString();
      // The credit has its decimal point, so the complaint moves on to the debit. Even a plain "0"
      // is ambiguous when unquoted.
      QTest::addRow("débito inteiro sem aspas%s", z)
          << cabecalho + antes + QStringLiteral("10.00,0\r\n") << zerar << ambiguo.arg(u"R")
          << QString();
      // The first data line is good and must not be kept when the second is refused. There the
      // quoted credit passes and the bare 1500 in R does not.
      QTest::addRow("segunda linha%s", z)
          << cabecalho + antes + QStringLiteral("10.00,0.00\r\n") + antes +
                 QStringLiteral("\"1,00\",1500\r\n")
          << zerar
          << QStringLiteral("Atenção, linha 3, coluna R da planilha: valor ambíguo (\"1500\")")
          << QString();
      // The split leaves "1.234" in Q, which is no amount at all, so the answer is "invalid"
      // instead of "ambiguous".
      QTest::addRow("milhar partido%s", z)
          << cabecalho + antes + QStringLiteral("1.234,56,0.00\r\n") << zerar
          << QStringLiteral("Atenção, linha 2, coluna Q da planilha: valor inválido (\"1.234\")")
          << QString();
      QTest::addRow("entre aspas%s", z)
          << cabecalho + antes + QStringLiteral("\"1.234,56\",\"0\"\r\n") << zerar << QString()
          << QStringLiteral("1234.56");
      QTest::addRow("ponto decimal%s", z) << cabecalho + antes + QStringLiteral("1234.5,0.00\r\n")
                                          << zerar << QString() << QStringLiteral("1234.50");
    }
  }
  void separadaPorVirgulas() {
    QFETCH(QString, texto);
    QFETCH(bool, zerar);
    QFETCH(QString, recusa);
    QFETCH(QString, valor);
    Insere(con(), LancamentoTeste{.servidor = "00000002",
                                  .mes = "01",
                                  .ano = "2020",
                                  .evento = "100",
                                  .valor = R("1,00")});
    const QStringList antes = lancamentos();
    const int eventos = contagem("EVENTOS");
    try {
      const ResultadoMensal r = importa(texto, zerar);
      QVERIFY2(recusa.isEmpty(), "a planilha foi aceita");
      QCOMPARE(r.lancamentos, 1);
      // Looks for event 007 only, because without clearing the entry of 2020 is still in the
      // table.
      QCOMPARE(con()
                   .valor(QStringLiteral("SELECT N_VALOR FROM FINANCEIRO WHERE IDEVENTO = '007'"))
                   .dinheiro()
                   .textoSimples(),
               valor);
    } catch (const ErroImportacao& e) {
      QVERIFY2(!recusa.isEmpty(), qPrintable(e.texto()));
      QVERIFY2(e.texto().startsWith(recusa), qPrintable(e.texto()));
      QVERIFY(e.texto().endsWith(QStringLiteral("Nada foi importado.")));
      QCOMPARE(lancamentos(), antes);
      QCOMPARE(contagem("EVENTOS"), eventos);
    }
  }

  // Every group of the sheet is booked, kept (the period has the entry already: kept as it is,
  // listed when the sheet says otherwise) or rejected with its reason, and counted; what the
  // list shows, and what the period holds after, is what the sheet said.
  void cadaGrupoContado_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("zerar");
    QTest::addColumn<int>("grupos");           // non-empty groups on the sheet
    QTest::addColumn<QList<int>>("contagem");  // booked, kept, replaced, rejected
    QTest::addColumn<QStringList>("lista");
    QTest::addColumn<QStringList>("folha");  // "employee event type amount" of 02/2024 after

    // The second 010 is rejected even though its amount differs: within a sheet the first one
    // stands, and the text says where it was found. Two booked and one rejected account for the
    // three groups.
    QTest::newRow("evento repetido na linha")
        << linha("2",
                 {grupo("10", "0", "175,00"), grupo("11", "1,00", "0"), grupo("10", "0", "180,00")})
        << false << 3 << QList<int>{2, 0, 0, 1}
        << QStringList{QStringLiteral("Linha 2 - Servidor : 00000002 Motivo : evento repetido "
                                      "(coluna X: 010, já na linha 2, coluna N)")}
        << QStringList{"00000001 010 C 150.00", "00000002 010 D 175.00", "00000002 011 C 1.00"};
    QTest::newRow("evento repetido em outra linha")
        << linha("2", {grupo("10", "0", "175,00")}) + linha("2", {grupo("10", "0", "180,00")})
        << false << 2 << QList<int>{1, 0, 0, 1}
        << QStringList{QStringLiteral("Linha 3 - Servidor : 00000002 Motivo : evento repetido "
                                      "(coluna N: 010, já na linha 2, coluna N)")}
        << QStringList{"00000001 010 C 150.00", "00000002 010 D 175.00"};
    QTest::newRow("valor diferente do da folha")
        << linha("1", {grupo("10", "175,00", "0"), grupo("11", "1,00", "0")}) << false << 2
        << QList<int>{1, 1, 0, 0}
        << QStringList{QStringLiteral("Linha 2 - Servidor : 00000001 Evento : 010 mantido: na "
                                      "folha C 150,00, na planilha C 175,00")}
        << QStringList{"00000001 010 C 150.00", "00000001 011 C 1.00"};
    // The reference is shown only when it differs, unlike in the row before, where both sides have
    // "30". The stored entry keeps its kind, amount and reference.
    QTest::newRow("referência e tipo diferentes")
        << linha("1", {grupo("10", "0", "150,00", "X", "20"), grupo("11", "1,00", "0")}) << false
        << 2 << QList<int>{1, 1, 0, 0}
        << QStringList{QStringLiteral("Linha 2 - Servidor : 00000001 Evento : 010 mantido: na "
                                      "folha C 150,00 ref. \"30\", na planilha D 150,00 ref. "
                                      "\"20\"")}
        << QStringList{"00000001 010 C 150.00", "00000001 011 C 1.00"};
    // The list follows the sheet, line by line and column by column.
    QTest::newRow("mantido e repetido na mesma linha")
        << linha("1",
                 {grupo("10", "175,00", "0"), grupo("11", "1,00", "0"), grupo("11", "2,00", "0")})
        << false << 3 << QList<int>{1, 1, 0, 1}
        << QStringList{QStringLiteral("Linha 2 - Servidor : 00000001 Evento : 010 mantido: na "
                                      "folha C 150,00, na planilha C 175,00"),
                       QStringLiteral("Linha 2 - Servidor : 00000001 Motivo : evento repetido "
                                      "(coluna X: 011, já na linha 2, coluna S)")}
        << QStringList{"00000001 010 C 150.00", "00000001 011 C 1.00"};
    // An entry equal to the sheet's is counted as kept but gives no text, hence the empty list.
    QTest::newRow("o mesmo da folha")
        << linha("1", {grupo("10", "150,00", "0"), grupo("11", "1,00", "0")}) << false << 2
        << QList<int>{1, 1, 0, 0} << QStringList{}
        << QStringList{"00000001 010 C 150.00", "00000001 011 C 1.00"};
    // The replaced ones are the two entries that existed before, the one of 2020 included. They
    // are entries deleted from all periods, not groups of the sheet that took the place of others.
    QTest::newRow("zerando, fica o da planilha")
        << linha("1", {grupo("10", "175,00", "0"), grupo("11", "1,00", "0")}) << true << 2
        << QList<int>{2, 0, 2, 0} << QStringList{}
        << QStringList{"00000001 010 C 175.00", "00000001 011 C 1.00"};
    // The whole line is rejected for one reason, so there is a single text while two groups are
    // counted as rejected.
    QTest::newRow("servidor não cadastrado")
        << linha("99", {grupo("21", "1,00", "0"), grupo("22", "1,00", "0")}) +
               linha("2", {grupo("10", "0", "1,00")})
        << false << 3 << QList<int>{1, 0, 0, 2}
        << QStringList{QStringLiteral("Linha 2 - Servidor : 00000099 Motivo : servidor não "
                                      "cadastrado")}
        << QStringList{"00000001 010 C 150.00", "00000002 010 D 1.00"};
    QTest::newRow("valor negativo")
        << linha("2", {grupo("10", "1,00", "0"), grupo("11", "0", "-10,00")}) +
               linha("123", {grupo("10", "1,00", "0")})
        << false << 3 << QList<int>{1, 0, 0, 2}
        << QStringList{QStringLiteral("Linha 2 - Servidor : 00000002 Motivo : valor negativo "
                                      "(coluna W: -10,00)")}
        << QStringList{"00000001 010 C 150.00", "00000123 010 C 1.00"};
  }
  void cadaGrupoContado() {
    QFETCH(QString, texto);
    QFETCH(bool, zerar);
    QFETCH(int, grupos);
    // Within this test the name hides the contagem() helper, so the helper cannot be called by its
    // plain name here.
    QFETCH(QList<int>, contagem);
    QFETCH(QStringList, lista);
    QFETCH(QStringList, folha);
    // The first entry is what the sheet's 010 for employee 1 meets in 02/2024. The second belongs
    // to another period and must not count as already there; only clearing touches it.
    Insere(con(), LancamentoTeste{.servidor = "00000001",
                                  .mes = "02",
                                  .ano = "2024",
                                  .evento = "010",
                                  .tipo = "C",
                                  .valor = R("150,00"),
                                  .referencia = "30"});
    Insere(con(), LancamentoTeste{.servidor = "00000001",
                                  .mes = "01",
                                  .ano = "2020",
                                  .evento = "010",
                                  .valor = R("9,00")});
    const ResultadoMensal r = importa(kCabecalho + texto, zerar);
    QCOMPARE((QList<int>{r.lancamentos, r.mantidos, r.substituidos, r.recusados()}), contagem);
    // Booked, kept and rejected must add up to the non-empty groups of the sheet. The replaced
    // ones stay out of the sum because they count old entries, not groups.
    QCOMPARE(r.lancamentos + r.mantidos + r.recusados(), grupos);
    QCOMPARE(r.textos(), lista);
    QStringList depois;
    for (const bd::Linha& l : con().consultar(
             QStringLiteral("SELECT IDSERVIDOR, IDEVENTO, TIPO, N_VALOR FROM FINANCEIRO WHERE "
                            "MES = '02' AND ANO = '2024' ORDER BY IDSERVIDOR, IDEVENTO")))
      depois << QStringLiteral("%1 %2 %3 %4")
                    .arg(l[0].texto(), l[1].texto(), l[2].texto(), l[3].dinheiro().textoSimples());
    QCOMPARE(depois, folha);
  }

  // The end's count, in the clerk's words.
  void contagemPorExtenso() {
    // Works on a result filled by hand, without an import. Zeros are still spelled out in the
    // first sentence, while the explanations that follow appear only when there is something to
    // explain.
    ResultadoMensal r;
    r.lancamentos = 1;
    r.mantidos = 2;
    QCOMPARE(r.contagem(), QStringLiteral("1 lançamento incluído, 2 mantidos como já estavam na "
                                          "folha, 0 substituídos e 0 recusados."));
    r.substituidos = 1;
    // The last field is how many groups the line carried, so one rejected line makes "4
    // recusados". The singular forms are covered by the 1 in the other counts.
    r.recusadas << LinhaRecusadaMensal{
        3, QStringLiteral("00000001"), MotivoMensal::ServidorNaoCadastrado, {}, 4};
    r.diferentes << LancamentoMantido{};
    QCOMPARE(r.contagem(),
             QStringLiteral("1 lançamento incluído, 2 mantidos como já estavam na folha, 1 "
                            "substituído e 4 recusados. Os substituídos são os lançamentos que "
                            "havia em todas as folhas, excluídos por \"Zerar valores mensais\". "
                            "Dos mantidos, 1 está na folha com tipo, valor ou referência "
                            "diferente do da planilha; a lista mostra os dois. A lista mostra os "
                            "recusados, com o motivo."));
  }

  // Blank lines between the data lines are no lines without events.
  void linhasEmBrancoPuladas() {
    // A blank line is skipped, while one with an employee and no event refuses the sheet. The
    // space between separators checks that cells are judged by their content and not by their
    // length.
    const ResultadoMensal r =
        importa(kCabecalho + linha("1", {grupo("7", "1,00", "0")}) +
                QStringLiteral(";;;; ;\r\n\r\n") + linha("2", {grupo("7", "2,00", "0")}));
    QCOMPARE(r.lancamentos, 2);
  }

  // A line of an employee the register lacks, or with a negative amount, is rejected whole,
  // with its reason; the other lines are booked.
  void linhasRecusadasComMotivo() {
    const ResultadoMensal r =
        importa(kCabecalho + linha("1", {grupo("7", "10,00", "0")}) +
                linha("99", {grupo("7", "10,00", "0"), grupo("8", "0", "1,00")}) +
                linha("2", {grupo("7", "1,00", "0"), grupo("8", "-10,00", "0")}) +
                linha("123", {grupo("8", "0", "-5")}));
    QCOMPARE(r.lancamentos, 1);
    QCOMPARE(r.textos(),
             (QStringList{
                 QStringLiteral("Linha 3 - Servidor : 00000099 Motivo : servidor não cadastrado"),
                 QStringLiteral(
                     "Linha 4 - Servidor : 00000002 Motivo : valor negativo (coluna V: -10,00)"),
                 QStringLiteral(
                     "Linha 5 - Servidor : 00000123 Motivo : valor negativo (coluna R: -5)")}));
    QCOMPARE(
        lancamentos(),
        (QStringList{QStringLiteral("00000001 02/2024 007 C 30 10.00 10.00 1/1 p7 29/02/2024 null "
                                    "0.00")}));
  }

  // A sheet whose every line is rejected changes nothing, "Zerar" or not: the entries of
  // every period and the events stay.
  void todasRecusadasNadaMuda_data() {
    QTest::addColumn<bool>("zerar");
    QTest::newRow("sem zerar") << false;
    QTest::newRow("zerando") << true;
  }
  // Clearing only makes sense when something will take the place of what is deleted. With both
  // lines rejected, one for its employee and one for its amount, the entry of 2020 and the event
  // 500 must survive even with clearing on.
  void todasRecusadasNadaMuda() {
    QFETCH(bool, zerar);
    Insere(con(), EventoTeste{.id = "500"});
    Insere(con(), LancamentoTeste{.servidor = "00000001",
                                  .mes = "01",
                                  .ano = "2020",
                                  .evento = "500",
                                  .valor = R("1,00")});
    const QStringList antes = lancamentos();
    const int eventos = contagem("EVENTOS");
    const ResultadoMensal r = importa(kCabecalho + linha("99", {grupo("7", "10,00", "0")}) +
                                          linha("1", {grupo("7", "-1,00", "0")}),
                                      zerar);
    QCOMPARE(r.lancamentos, 0);
    QCOMPARE(r.eventos, 0);
    // This counts rejected lines, whereas recusados() counts their groups.
    QCOMPARE(r.recusadas.size(), 2);
    QCOMPARE(lancamentos(), antes);
    QCOMPARE(contagem("EVENTOS"), eventos);
  }
};

// The test needs an event loop but no windows, so it can run without a display. The moc file
// included below is needed because the Q_OBJECT class is declared in a source file and not in a
// header.
QTEST_GUILESS_MAIN(TstImportacaoMensal)
#include "tst_importacao_mensal.moc"

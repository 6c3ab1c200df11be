/*
 * Builds small payroll periods in a test database, prints the analytic summary forms on them and
 * compares the printed text with literal strings. A test writes events, employees with month
 * totals and entries, then opens a form with Abre, calls Prepara and reads the document through
 * Bandas, which gives one string per printed band with its fields joined by '|'. The helpers write
 * to January 2020, the period that janeiro() opens, so whatever they insert is in scope. The
 * module is built anew before each test and dropped after it, and the helpers reach the database
 * only through it.
 */
#include <QTest>
#include <optional>

#include "FolhaPeriodoTeste.h"
#include "reports/uFrm_ResumoAnalitico.h"
#include "support/ModuloPrincipalTeste.h"

using namespace folha_teste;

// The Resumo Analítico of a payroll period: the gross pay of each employee split by the
// summary category of the events, the group bands of the range members, and the list of
// employees without a complete bank account.
class TstResumoAnalitico : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  // Dereferences the optional without a check, so it is valid only between init and cleanup. The
  // reference belongs to the current module and must not be kept across tests.
  bd::Conexao& con() { return modulo->conexao(); }

  // MATCHING on the id lets a test redefine an event instead of failing on a duplicate. An empty
  // `resumo` is bound as a default Valor rather than as an empty text, which is how a test writes
  // an event without a category.
  void evento(const QString& id, const QString& tipo, const QString& resumo) {
    con().executar(QStringLiteral("UPDATE OR INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, RESUMO) "
                                  "VALUES (:I, 'EVENTO', :T, :R) MATCHING (IDEVENTO)"),
                   {{QStringLiteral("I"), id},
                    {QStringLiteral("T"), tipo},
                    {QStringLiteral("R"), resumo.isEmpty() ? bd::Valor() : bd::Valor(resumo)}});
  }
  // Month and year are fixed to the period of janeiro(); an entry in another month would need its
  // own Insere.
  void lanca(const QString& servidor, const QString& evento, const QString& tipo, Dinheiro v) {
    Insere(con(), LancamentoTeste{servidor, QStringLiteral("01"), QStringLiteral("2020"), evento,
                                  tipo, v});
  }
  // An employee of the period with its month record's totals.
  void servidor(int n, const QString& nome, Dinheiro bruto, Dinheiro descontos,
                const QString& centro = QStringLiteral("0001")) {
    // The same record goes to both calls, so Totais addresses the month record that Servidor has
    // just written. No net is passed: the tests expect gross less deductions, as in 1.400,00 -
    // 110,00 = 1.290,00.
    const MensalTeste m{.servidor = Matricula(n), .centro = centro};
    Servidor(con(), ServidorTeste{.id = Matricula(n), .nome = nome}, m);
    Totais(con(), m, bruto, descontos);
  }
  // Only the period is set. Filters, range and caption keep their defaults unless the test fills
  // them before Abre.
  static ValoresPeriodo janeiro() {
    ValoresPeriodo v;
    v.periodo = ::Periodo::De(1, 2020);
    return v;
  }
  // Drops the admission date (field 2) and the CPF (field 3), which the expected strings leave
  // out. Field 3 goes first because removing 2 would shift the CPF into its place and the next
  // removal would take the job title. The line needs at least four fields, since removeAt takes
  // only valid positions.
  static QString semDataECpf(const QString& linha) {
    QStringList c = linha.split(u'|');
    c.removeAt(3);
    c.removeAt(2);
    return c.join(u'|');
  }
  static QStringList semDataECpf(const QStringList& linhas) {
    QStringList r;
    for (const QString& l : linhas)
      r << semDataECpf(l);
    return r;
  }

 private slots:
  // The module must exist before the two inserts, which work on its connection and its globals.
  void init() {
    modulo.emplace();
    Cabecalho();
    Insere(con(), OrgaoTeste{});
  }
  void cleanup() { modulo.reset(); }

  // BRUNO's base salary is 1.000,00 of event 001 plus 10,00 of the debit 900, so 1.010,00. "Outros
  // P." is not summed from entries but is what remains of the gross: 1.400,00 - 1.010,00 - 200,00
  // - 50,00 - 30,00 - 100,00 = 10,00. The debit thus takes 10,00 away from the 20,00 of the
  // uncategorised event 005.
  void categoriasDosEventos() {
    evento(QStringLiteral("001"), QStringLiteral("C"), QStringLiteral("01 - SALÁRIO BASE"));
    evento(QStringLiteral("002"), QStringLiteral("C"), QStringLiteral("02 - GRATIFICAÇÃO"));
    evento(QStringLiteral("003"), QStringLiteral("C"), QStringLiteral("03 - QUINQUÊNIO"));
    evento(QStringLiteral("004"), QStringLiteral("C"), QStringLiteral("04 - SALÁRIO FAMÍLIA"));
    evento(QStringLiteral("005"), QStringLiteral("C"), QString());
    evento(QStringLiteral("900"), QStringLiteral("D"), QStringLiteral("01 - SALÁRIO BASE"));
    servidor(1, QStringLiteral("BRUNO"), R("1400.00"), R("110.00"));
    // The maternity pay is a column of the month record, not an event, so no entry with a category
    // could fill it.
    con().executar(
        QStringLiteral("UPDATE MENSAL SET N_VLRMATERNIDADE = 100 WHERE IDSERVIDOR = "
                       "'00000001'"));
    lanca(Matricula(1), QStringLiteral("001"), QStringLiteral("C"), R("1000.00"));
    lanca(Matricula(1), QStringLiteral("002"), QStringLiteral("C"), R("200.00"));
    lanca(Matricula(1), QStringLiteral("003"), QStringLiteral("C"), R("50.00"));
    lanca(Matricula(1), QStringLiteral("004"), QStringLiteral("C"), R("30.00"));
    // Without a category: in "Outros P." through the difference.
    lanca(Matricula(1), QStringLiteral("005"), QStringLiteral("C"), R("20.00"));
    // A debit with a category counts in it as a credit would.
    lanca(Matricula(1), QStringLiteral("900"), QStringLiteral("D"), R("10.00"));
    // Without entries: everything in "Outros P.".
    servidor(2, QStringLiteral("ANA"), R("500.00"), R("0.00"));
    TFrm_ResumoAnaliticoGeral f(con());
    f.Abre(janeiro());
    const rel::Documento d = f.Prepara();
    // ANA comes first although her number is the higher one, so the rows do not follow the
    // registration numbers.
    QCOMPARE(semDataECpf(Bandas(d, QStringLiteral("DetailBand1"))),
             QStringList({"00000002|ANA||0,00|0,00|0,00|0,00|0,00|500,00|500,00|0,00|500,00",
                          "00000001|BRUNO||1.010,00|200,00|50,00|30,00|100,00|10,00|1.400,00|"
                          "110,00|1.290,00"}));
    // The group's line and the whole report's, figure by figure: without groups they agree. The
    // two fixed captions lie under the counts, which begin with the same words.
    QCOMPARE(Bandas(d, QStringLiteral("SummaryBand1")),
             QStringList{"Total de Registros : 000002|Total de Registros :|Total de Registros :|"
                         "Total de Registros : 000002|1.010,00|"
                         "1.010,00|200,00|200,00|50,00|50,00|30,00|30,00|100,00|100,00|510,00|"
                         "510,00|1.900,00|1.900,00|110,00|110,00|1.790,00|1.790,00"});
    // Without groups there is no group band; the only totals are those in the summary.
    QVERIFY(Bandas(d, QStringLiteral("QRGroup1")).isEmpty());
    QVERIFY(Bandas(d, QStringLiteral("PageHeaderBand1"))[0].contains(
        u"|Resumo Analítico - G E R A L|"));
    QCOMPARE(
        Bandas(d, QStringLiteral("ColumnHeaderBand1"))[0],
        QStringLiteral("Matricula|Servidor|Dt.Admissão|C P F|Cargo|Sal.Base|Gratificação|"
                       "Quinquênio|Sal.Familia|S.Maternidade|Outros P.|Bruto|Descontos|Liquido"));
  }

  // A period without employees still prints one detail line. Its six category columns show 0,00,
  // while gross, deductions and net stay blank, and the line must not raise the record count.
  void vazioImprimeUmaLinhaSemContar() {
    TFrm_ResumoAnaliticoGeral f(con());
    f.Abre(janeiro());
    const rel::Documento d = f.Prepara();
    QCOMPARE(Bandas(d, QStringLiteral("DetailBand1")),
             QStringList{"|||||0,00|0,00|0,00|0,00|0,00|0,00|||"});
    const QString resumo = Bandas(d, QStringLiteral("SummaryBand1"))[0];
    // Eighteen zeros: six categories plus gross, deductions and net make nine figures, each
    // printed once for the group and once for the report.
    QCOMPARE(resumo, QStringLiteral("Total de Registros : 000000|Total de Registros :|Total de "
                                    "Registros :|Total de Registros : 000000|") +
                         QStringList(18, QStringLiteral("0,00")).join(u'|'));
  }

  // The nets 900, 300 and 1.500 are given so that neither name order nor number order yields the
  // expected ascending 300, 900, 1.500.
  void ordemPeloLiquido() {
    servidor(1, QStringLiteral("ANA"), R("900.00"), R("0.00"));
    servidor(2, QStringLiteral("BRUNO"), R("300.00"), R("0.00"));
    servidor(3, QStringLiteral("CARLA"), R("1500.00"), R("0.00"));
    TFrm_ResumoAnaliticoGeral f(con());
    f.Abre(janeiro(), TFrm_ResumoAnalitico::Ordem::Liquido);
    QStringList nomes;
    for (const QString& l : Bandas(f.Prepara(), QStringLiteral("DetailBand1")))
      nomes << l.section(u'|', 1, 1);
    QCOMPARE(nomes, QStringList({"BRUNO", "ANA", "CARLA"}));
  }

  // The range 0001 to 0002 leaves DORA of centre 0003 out. Each remaining centre gets its own
  // page, and the centres come in code order: ANA has the lowest number but prints last because
  // she is in 0002.
  void gruposPorCentroDeCusto() {
    con().executar(
        QStringLiteral("INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0001', 'SAUDE')"));
    con().executar(
        QStringLiteral("INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0002', 'EDUCACAO')"));
    servidor(1, QStringLiteral("ANA"), R("100.00"), R("0.00"), QStringLiteral("0002"));
    servidor(2, QStringLiteral("BRUNO"), R("200.00"), R("0.00"), QStringLiteral("0001"));
    servidor(3, QStringLiteral("CARLA"), R("300.00"), R("0.00"), QStringLiteral("0001"));
    servidor(4, QStringLiteral("DORA"), R("400.00"), R("0.00"), QStringLiteral("0003"));
    TFrm_ResumoAnaliticoCentros f(con());
    ValoresPeriodo v = janeiro();
    v.um = QStringLiteral("0001");
    v.dois = QStringLiteral("0002");
    f.Abre(v);
    const rel::Documento d = f.Prepara();
    QCOMPARE(d.quantidadePaginas(), 2);
    // The title is the third text of the page header. The band pointer is dereferenced directly,
    // so the page must have a header, while value(2) yields an empty string if the header has
    // fewer texts.
    const auto titulo = [&](int pagina) {
      const rel::Pagina& p = d.paginas[pagina];
      return p.textos(*p.banda(QStringLiteral("PageHeaderBand1"))).value(2);
    };
    QCOMPARE(titulo(0), QStringLiteral("Resumo Analítico - Centro de Custo : 0001   -   SAUDE"));
    QCOMPARE(titulo(1), QStringLiteral("Resumo Analítico - Centro de Custo : 0002   -   EDUCACAO"));
    QStringList nomes;
    for (const QString& l : Bandas(d, QStringLiteral("DetailBand1")))
      nomes << l.section(u'|', 1, 1);
    QCOMPARE(nomes, QStringList({"BRUNO", "CARLA", "ANA"}));
    // Two groups give only one group band. The first group closes with it on its own page, with
    // 200,00 + 300,00 = 500,00 all in "Outros P." for want of entries; the last group's totals are
    // printed in the summary instead.
    const QStringList grupo = Bandas(d, QStringLiteral("QRGroup1"));
    QCOMPARE(grupo.size(), 1);
    QVERIFY2(
        grupo[0].startsWith(u"Total de Registros : 000002|0,00|0,00|0,00|0,00|0,00|500,00|500,00|"),
        qPrintable(grupo[0]));
    QVERIFY(d.paginas[0].banda(QStringLiteral("QRGroup1")));
    // ANA alone makes the last group, hence count 1 and 100,00 beside the report's 3 and 100,00 +
    // 500,00 = 600,00.
    const QString resumo = Bandas(d, QStringLiteral("SummaryBand1"))[0];
    // The last group's line, then the whole report's, figure by figure.
    QCOMPARE(resumo, QStringLiteral("Total de Registros : 000001|Total de Registros :|Total de "
                                    "Registros :|Total de Registros : 000003|"
                                    "0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|100,00|"
                                    "600,00|100,00|600,00|0,00|0,00|100,00|600,00"));
    // Each group starts in the light colour.
    QStringList cores;
    for (const rel::Pagina& p : d.paginas)
      for (const rel::BandaImpressa& b : p.bandas)
        if (b.nome == u"DetailBand1") cores << b.cor.name();
    QCOMPARE(cores, QStringList({"#e3e3e3", "#ffffff", "#e3e3e3"}));
  }

  void semContaCorrente() {
    // This member takes its title from the global, so it is set before the form is opened.
    Global.TituloRelatorio = QStringLiteral("Relatório dos Servidores sem Conta Corrente");
    // Each row varies one part of the account. Listed are 1 (an account of twelve zeros), 3 (an
    // agency of zeros) and 4 (a blank digit). Row 2 has only eleven zeros and stays off the list,
    // so the length of the zero account matters; row 5 is a complete account.
    const struct {
      const char* agencia;
      const char* conta;
      const char* digito;
    } contas[] = {{"1234", "000000000000", "1"},
                  {"1234", "00000000000", "1"},
                  {"00000", "123", "1"},
                  {"1234", "123", " "},
                  {"1234", "123", "1"}};
    int n = 0;
    for (const auto& c : contas) {
      ++n;
      servidor(n, QStringLiteral("SERVIDOR %1").arg(n), R("100.00"), R("0.00"));
      con().executar(QStringLiteral("UPDATE SERVIDORES SET BANCO_AGENCIA = :A, BANCO_CONTA = :C, "
                                    "BANCO_CONTA_DIGITO = :D WHERE IDSERVIDOR = :ID"),
                     {{QStringLiteral("A"), QString::fromLatin1(c.agencia)},
                      {QStringLiteral("C"), QString::fromLatin1(c.conta)},
                      {QStringLiteral("D"), QString::fromLatin1(c.digito)},
                      {QStringLiteral("ID"), Matricula(n)}});
    }
    TFrm_ResumoAnaliticoSemConta f(con());
    f.Abre(janeiro());
    const rel::Documento d = f.Prepara();
    QStringList contasListadas;
    // Keeps the name and the six fields from agency to account digit, separators included, and
    // skips the date and the rest of the line.
    for (const QString& l : Bandas(d, QStringLiteral("DetailBand1")))
      contasListadas << l.section(u'|', 1, 1) + u' ' + l.section(u'|', 4, 9);
    QCOMPARE(contasListadas,
             QStringList({"SERVIDOR 1 1234|-||000000000000|-|1", "SERVIDOR 3 00000|-||123|-|1",
                          "SERVIDOR 4 1234|-||123|-| "}));
    QVERIFY(Bandas(d, QStringLiteral("PageHeaderBand1"))[0].contains(
        u"|Relatório dos Servidores sem Conta Corrente|"));
    QVERIFY(Bandas(d, QStringLiteral("ColumnHeaderBand1"))[0].contains(u"|Conta Corrente|"));
  }
};

// The class is declared in a .cpp, so its moc output is included below; without it the Q_OBJECT
// class has no metaobject, and Qt Test finds the private slots to run through that.
QTEST_MAIN(TstResumoAnalitico)
#include "tst_resumo_analitico.moc"

/*
 * Lays out the INSS and RPPS contribution detail reports on a test database and compares the
 * printed bands with amounts that can be worked out by hand. Before a test, init builds the
 * module, the period, both rate tables and the links from contribution events to base events; the
 * test then adds employees and payroll lines through servidor and linha. A form goes through Abre,
 * Prepara and FechaDados, and its document stays in doc, where bandas and textos read it. cleanup
 * drops doc and modulo, so rows and pages do not pass from one test to the next.
 */
#include <QTest>

#include <memory>
#include <optional>
#include "support/DocumentoTeste.h"

#include "app/dados/Conexao.h"
#include "app/nucleo/uGlobal.h"
#include "reports/engine/Documento.h"
#include "reports/engine/Pintor.h"
#include "reports/uDetalhamentoContribuicao.h"
#include "reports/uGuiasRecolhimento.h"
#include "support/FixturasBanco.h"
#include "support/ModuloPrincipalTeste.h"
#include "support/TabelasOficiais.h"

using regras::Taxa;
using Pedido = TFrm_DetalhamentoContribuicao::Pedido;

// The INSS and RPPS detail reports laid out on a real database, read band by band.
class TstDetalhamentoContribuicao : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  // The last document laid out, set by imprime or directly by a test. bandas and textos
  // dereference it without a check, so they need a layout first.
  std::optional<rel::Documento> doc;
  // Valid from init until cleanup, because the connection comes from the module held in between.
  bd::Conexao& con() { return modulo->conexao(); }

  // Runs one form class through its cycle: load the rows, lay out the pages, close the data. The
  // result is kept in doc, so its bands can still be read after the local form is destroyed.
  template <typename F>
  void imprime(const Pedido& p) {
    F f(con());
    f.Abre(p);
    doc = f.Prepara();
    f.FechaDados();
  }
  // A request for payroll 01/2020. Event and employee are empty unless given: form 77 then covers
  // each contribution it finds, while form 78 without an event prints no page.
  static Pedido pedido(const QString& evento = {}, const QString& servidor = {}) {
    Pedido p;
    p.periodo = ::Periodo::De(1, 2020);
    p.selecionado = QStringLiteral("Seleção: todos");
    p.evento = evento;
    p.servidor = servidor;
    return p;
  }
  // The texts of each printed band of that name, joined by "|".
  QStringList bandas(const QString& nome) const {
    // Collects in printing order. An empty text keeps its place between two bars, so
    // 998|INSS|D|2||440,00 shows an empty credit before the debit of 440,00.
    QStringList r;
    for (const rel::Pagina& p : doc->paginas)
      for (const rel::BandaImpressa& b : p.bandas)
        if (b.nome == nome) r << p.textos(b).join(u'|');
    return r;
  }
  QStringList textos() const {
    // One entry for each text, so contains on the result matches a whole printed text, and indexOf
    // plus 1 finds the value printed after a caption.
    QStringList r;
    for (const rel::Pagina& p : doc->paginas)
      r << p.textos();
    return r;
  }

  void servidor(const QString& id, const QString& nome, std::optional<bd::Decimal> acima = {},
                std::optional<bd::Decimal> aliquota = {}, std::optional<Dinheiro> maternidade = {},
                bool rpps = false) {
    Insere(con(), ServidorTeste{.id = id, .nome = nome});
    MensalTeste m{.servidor = id, .valorMaternidade = maternidade};
    // The flag decides which regime receives the two percentages; the fields of the other regime
    // keep their defaults. acima is the percentage of the base above the ceiling: 10 on 3.000,00
    // leaves 2.700,00 for the employee's contribution, and without a value the whole base counts.
    if (rpps) {
      m.descontaRpps = QStringLiteral("S");
      m.rppsAcima = acima;
      m.rppsAliquota = aliquota;
    } else {
      m.descontaInss = QStringLiteral("S");
      m.inssAcima = acima;
      m.inssAliquota = aliquota;
    }
    Insere(con(), m);
  }
  // The type is C, a credit, unless the caller passes D, as inssTodos does for the 240,00 withheld
  // under event 998.
  void linha(const QString& servidor, const QString& evento, const char* valor,
             const QString& tipo = QStringLiteral("C")) {
    Insere(con(), LancamentoTeste{
                      .servidor = servidor, .evento = evento, .tipo = tipo, .valor = R(valor)});
  }
  // Links a contribution event to an event that forms its base. The base rows and totals of a
  // contribution follow from these links; 994 gets none, and semEventosBase relies on that.
  void base(const QString& evento, const QString& eventoBase) {
    con().executar(QStringLiteral("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES "
                                  "(:E, :B)"),
                   {{QStringLiteral("E"), evento}, {QStringLiteral("B"), eventoBase}});
  }

 private slots:
  void init() {
    // Builds a new module for this run, also for each row of a data-driven test, so the inserts
    // below do not meet rows of an earlier run.
    modulo.emplace();
    Global.NomeEstado = QStringLiteral("ESTADO DE ALAGOAS");
    Global.OrgaoNome = QStringLiteral("PREFEITURA MUNICIPAL");
    Global.CorFaixa1 = QStringLiteral("clSilver");
    Global.CorFaixa2 = QStringLiteral("clWhite");
    Insere(con(), OrgaoTeste{});
    Insere(con(),
           PeriodoTeste{.mesSefip = QStringLiteral("01"), .anoSefip = QStringLiteral("2020")});
    // INSS in force at 31/01/2020: 7,5 / 9 / 12 / 14 %, employer 20 %, RAT 2 %, FAP 1,5.
    regras::VersaoInss inss = Inss2020Progressiva();
    // Dated on the first of January, so the version is already in force at the end of competence
    // 01/2020. decimoTerceiro adds a later one beside it.
    inss.data = QDate(2020, 1, 1);
    inss.patronal = Taxa::emCentesimos(2000);
    inss.rat = Taxa::emCentesimos(200);
    // Mantissa 150000000 with exponent -8 is 1,5. RAT times FAP is then 2 x 1,5 = 3 %, and with
    // the employer's 20 % the reports print 23,00.
    inss.fap = Taxa::deDecimal({150000000, -8});
    InsereVersao<regras::Tabela::Inss>(con(), inss);
    regras::VersaoRpps rpps = Rpps2020();
    rpps.data = QDate(2020, 1, 1);
    InsereVersao<regras::Tabela::Rpps>(con(), rpps);
    // 998 and 995 have separate base events, so a report that holds both shows whether one block
    // has picked up amounts of the other.
    base(QStringLiteral("998"), QStringLiteral("100"));
    base(QStringLiteral("998"), QStringLiteral("101"));
    base(QStringLiteral("995"), QStringLiteral("200"));
    base(QStringLiteral("997"), QStringLiteral("100"));
  }
  void cleanup() {
    doc.reset();
    modulo.reset();
  }

  // Form 77 on the monthly contribution only: one contribution row, its base events, and
  // the closing figures with the net due.
  void inssTodos() {
    Global.TituloRelatorio = QStringLiteral("INSS - Detalhamento de Evento");
    // ANA has 10 % of her base above the ceiling and BRUNO nothing, so the two columns of event
    // 100 differ: 3.000,00 + 2.000,00 = 5.000,00 in full, and 2.700,00 + 2.000,00 = 4.700,00
    // reduced.
    servidor(QStringLiteral("00000001"), QStringLiteral("ANA"), bd::Decimal{10, 0});
    servidor(QStringLiteral("00000002"), QStringLiteral("BRUNO"), {}, {}, R("100,00"));
    linha(QStringLiteral("00000001"), QStringLiteral("100"), "3.000,00");
    linha(QStringLiteral("00000001"), QStringLiteral("998"), "240,00", QStringLiteral("D"));
    linha(QStringLiteral("00000001"), QStringLiteral("898"), "50,00");
    linha(QStringLiteral("00000002"), QStringLiteral("100"), "2.000,00");
    linha(QStringLiteral("00000002"), QStringLiteral("101"), "500,00");
    linha(QStringLiteral("00000002"), QStringLiteral("998"), "200,00", QStringLiteral("D"));
    imprime<TFrm_DetalhamentoInss>(pedido());
    QCOMPARE(doc->quantidadePaginas(), 1);
    QVERIFY(textos().contains(QStringLiteral("INSS - Detalhamento de Evento")));
    QVERIFY(textos().contains(QStringLiteral("Seleção: todos")));
    QVERIFY(textos().contains(QStringLiteral("Folha : 01/2020")));
    QVERIFY(textos().contains(QStringLiteral("DETALHAMENTO DA BASE DE CÁLCULO")));
    QVERIFY(textos().contains(QStringLiteral("Base de Cálculo Patronal")));
    const QStringList mestre = bandas(QStringLiteral("DetailBand1"));
    QCOMPARE(mestre.size(), 1);
    // A single row for event 998 sums both employees: 240,00 + 200,00 = 440,00.
    QCOMPARE(mestre[0], QStringLiteral("998|INSS|D|2||440,00"));
    QCOMPARE(bandas(QStringLiteral("QRSubDetail1")),
             (QStringList{QStringLiteral("100|Salário base|2|5.000,00|4.700,00"),
                          QStringLiteral("101|Vencimentos|1|500,00|500,00")}));
    const QStringList rodape = bandas(QStringLiteral("GroupFooterBand1"));
    QCOMPARE(rodape.size(), 1);
    // The 3 adds the counts 2 and 1 of the base rows. The employer's figures use the full base: 20
    // % of 5.500,00 is 1.100,00 and 3 % is 165,00, together 1.265,00. The net is 440,00 + 1.100,00
    // + 165,00 - 50,00 - 100,00 - 0,00 = 1.555,00.
    QCOMPARE(rodape[0].split(u'|'), (QStringList{"Total de Registros   : 000002",
                                                 "3",
                                                 "5.500,00",
                                                 "5.200,00",
                                                 "Base de Cálculo",
                                                 "Base de Cálculo",
                                                 "Total de Servidores  : 000002",
                                                 "%Patronal       :",
                                                 "20,00",
                                                 "1.100,00",
                                                 "%Aliquotas INSS",
                                                 " %7,50 %9,00 %12,00 %14,00",
                                                 "%RAT :",
                                                 "2,00",
                                                 "%FAP :",
                                                 "1,50",
                                                 "%RAT * %FAP     :",
                                                 "3,00",
                                                 "165,00",
                                                 "Retido Segurado",
                                                 "440,00",
                                                 "%Patronal + RAT :",
                                                 "23,00",
                                                 "1.265,00",
                                                 "[ + ] Segurado",
                                                 "440,00",
                                                 "[ + ] Patronal",
                                                 "1.100,00",
                                                 "[ + ] RAT",
                                                 "165,00",
                                                 "[ - ] Salário Família",
                                                 "50,00",
                                                 "[ - ] Salário Maternidade",
                                                 "100,00",
                                                 "[ - ] Auxílio Doença",
                                                 "0,00",
                                                 "[ = ] Valor Líquido",
                                                 "1.555,00"}));
    QVERIFY(bandas(QStringLiteral("PageFooterBand1")).constFirst().startsWith(u"Pág.  1"));
  }

  // Form 77 with the monthly and the thirteenth contribution: each block is closed on its own
  // event's bases, with its own retained amount; the family allowance and maternity are
  // deducted once, in the monthly block; the two nets add up to the INSS collection guide's.
  void inssDoisBlocos() {
    servidor(QStringLiteral("00000001"), QStringLiteral("ANA"), {}, {}, R("100,00"));
    con().executar(QStringLiteral("UPDATE SERVIDORES SET SEFIP = 'S'"));
    // Writes the base and the employer's amount on the contribution line itself. They must agree
    // with the base lines above: 600,00 is 20 % of 3.000,00 and 200,00 is 20 % of 1.000,00.
    const auto contribuicao = [this](const QString& evento, const char* valor, const char* base,
                                     const char* patronal) {
      Insere(con(), LancamentoTeste{.servidor = QStringLiteral("00000001"),
                                    .evento = evento,
                                    .tipo = QStringLiteral("D"),
                                    .valor = R(valor),
                                    .saldo = R(base),
                                    .valorPatronal = R(patronal)});
    };
    linha(QStringLiteral("00000001"), QStringLiteral("100"), "3.000,00");
    linha(QStringLiteral("00000001"), QStringLiteral("200"), "1.000,00");
    linha(QStringLiteral("00000001"), QStringLiteral("898"), "50,00");
    contribuicao(QStringLiteral("998"), "240,00", "3.000,00", "600,00");
    contribuicao(QStringLiteral("995"), "80,00", "1.000,00", "200,00");
    imprime<TFrm_DetalhamentoInss>(pedido());
    const QStringList mestre = bandas(QStringLiteral("DetailBand1"));
    QCOMPARE(mestre.size(), 2);
    // The blocks come out as 995 before 998, although 998 was inserted first. The expected figures
    // below follow this order, index 0 for the thirteenth and index 1 for the month.
    QVERIFY(mestre[0].startsWith(u"995|"));
    QVERIFY(mestre[1].startsWith(u"998|"));
    QCOMPARE(bandas(QStringLiteral("QRSubDetail1")),
             (QStringList{QStringLiteral("200|Décimo terceiro|1|1.000,00|1.000,00"),
                          QStringLiteral("100|Salário base|1|3.000,00|3.000,00")}));
    const QStringList rodape = bandas(QStringLiteral("GroupFooterBand1"));
    QCOMPARE(rodape.size(), 2);
    // Reads the text printed after a caption in block i. If the caption is absent, indexOf gives
    // -1 and the result is the first text of the band, the record total, so the comparison fails
    // instead of reading outside the list.
    const auto figura = [&rodape](int i, const char* legenda) {
      const QStringList t = rodape[i].split(u'|');
      return t[t.indexOf(QString::fromUtf8(legenda)) + 1];
    };
    // RAT is 3 % of the block's own base: 30,00 on 1.000,00 and 90,00 on 3.000,00. The nets are
    // 80,00 + 200,00 + 30,00 = 310,00 and 240,00 + 600,00 + 90,00 - 50,00 - 100,00 = 780,00.
    const struct {
      const char* base;
      const char* segurado;
      const char* patronal;
      const char* rat;
      const char* familia;
      const char* maternidade;
      const char* liquido;
    } esperado[] = {{"1.000,00", "80,00", "200,00", "30,00", "0,00", "0,00", "310,00"},
                    {"3.000,00", "240,00", "600,00", "90,00", "50,00", "100,00", "780,00"}};
    for (int i = 0; i < 2; ++i) {
      // The record total and the full base are read by position, 0 and 2, since they stand at the
      // start of the band without a caption of their own before them.
      const QStringList t = rodape[i].split(u'|');
      QCOMPARE(t[0], QStringLiteral("Total de Registros   : 000001"));
      QCOMPARE(t[2], QString::fromLatin1(esperado[i].base));
      QCOMPARE(figura(i, "[ + ] Segurado"), QString::fromLatin1(esperado[i].segurado));
      QCOMPARE(figura(i, "[ + ] Patronal"), QString::fromLatin1(esperado[i].patronal));
      QCOMPARE(figura(i, "[ + ] RAT"), QString::fromLatin1(esperado[i].rat));
      QCOMPARE(figura(i, "[ - ] Salário Família"), QString::fromLatin1(esperado[i].familia));
      QCOMPARE(figura(i, "[ - ] Salário Maternidade"),
               QString::fromLatin1(esperado[i].maternidade));
      QCOMPARE(figura(i, "[ = ] Valor Líquido"), QString::fromLatin1(esperado[i].liquido));
    }

    // The guide of the same period and selection: 310,00 + 780,00.
    TFrm_GuiaInssFiltros guia(con());
    // The cycle is written out because the guide opens on a period and a description, not on a
    // Pedido. doc is replaced, so textos reads the guide from here on.
    guia.Abre(::Periodo::De(1, 2020), TFrm_GuiaRecolhimento::DescricaoGeral());
    doc = guia.Prepara();
    guia.FechaDados();
    const QStringList t = textos();
    QCOMPARE(t[t.indexOf(QStringLiteral("20 - ( = ) Valor Líquido")) + 1],
             QStringLiteral("1.090,00"));
  }

  // The thirteenth-salary payroll, no calendar month, takes the table in force at the end of
  // its SEFIP competence.
  void decimoTerceiro() {
    // A second version beside the one from init. Its 21 % against 20 % tells which of the two the
    // report has taken.
    regras::VersaoInss dezembro = Inss2020Progressiva();
    dezembro.id = QStringLiteral("0010");
    dezembro.data = QDate(2020, 12, 1);
    dezembro.patronal = Taxa::emCentesimos(2100);
    InsereVersao<regras::Tabela::Inss>(con(), dezembro);
    // Payroll 13 carries SEFIP competence 12/2020, so the version dated 01/12/2020 is the one in
    // force.
    Insere(con(), PeriodoTeste{.mes = QStringLiteral("13"),
                               .mesSefip = QStringLiteral("12"),
                               .anoSefip = QStringLiteral("2020")});
    Insere(con(), ServidorTeste{.id = QStringLiteral("00000001")});
    Insere(con(), MensalTeste{.servidor = QStringLiteral("00000001"),
                              .mes = QStringLiteral("13"),
                              .descontaInss = QStringLiteral("S")});
    Insere(con(), LancamentoTeste{.servidor = QStringLiteral("00000001"),
                                  .mes = QStringLiteral("13"),
                                  .evento = QStringLiteral("200"),
                                  .valor = R("1.000,00")});
    Insere(con(), LancamentoTeste{.servidor = QStringLiteral("00000001"),
                                  .mes = QStringLiteral("13"),
                                  .evento = QStringLiteral("995"),
                                  .tipo = QStringLiteral("D"),
                                  .valor = R("80,00")});
    Pedido p = pedido();
    p.periodo = ::Periodo::De(13, p.periodo.ano());
    imprime<TFrm_DetalhamentoInss>(p);
    const QStringList t = bandas(QStringLiteral("GroupFooterBand1")).constFirst().split(u'|');
    // 21 % of the base of 1.000,00 is 210,00. The January version would print 20,00 and 200,00.
    QCOMPARE(t[t.indexOf(QStringLiteral("%Patronal       :")) + 1], QStringLiteral("21,00"));
    QCOMPARE(t[t.indexOf(QStringLiteral("[ + ] Patronal")) + 1], QStringLiteral("210,00"));
  }

  // Form 78: one employee's event, the base under the ceiling and what was withheld from it.
  void inssServidor() {
    Global.TituloRelatorio = QStringLiteral("INSS - Detalhamento de Evento por Servidor");
    // The pair 1400 and -2 is 14,00 %. The data agree with each other: 5.000,00 less 10 % is
    // 4.500,00, and 14 % of that is the 630,00 entered under event 998.
    servidor(QStringLiteral("00000001"), QStringLiteral("ANA"), bd::Decimal{10, 0},
             bd::Decimal{1400, -2});
    linha(QStringLiteral("00000001"), QStringLiteral("100"), "5.000,00");
    linha(QStringLiteral("00000001"), QStringLiteral("998"), "630,00", QStringLiteral("D"));
    imprime<TFrm_DetalhamentoInssServidor>(
        pedido(QStringLiteral("998"), QStringLiteral("00000001")));
    QVERIFY(textos().contains(QStringLiteral(
        "INSS - Detalhamento de Evento por Servidor - 998 - INSS - 00000001 - ANA")));
    QVERIFY(textos().contains(QStringLiteral("Seleção")));
    QCOMPARE(bandas(QStringLiteral("QRSubDetail1")),
             QStringList{QStringLiteral("100|Salário base|1|5.000,00|4.500,00")});
    // The employer's part rests on the full base and the employee's on the reduced one: 20 % + 3 %
    // = 23 % of 5.000,00 is 1.150,00, while 14 % of 4.500,00 is 630,00.
    QCOMPARE(bandas(QStringLiteral("SummaryBand1")).constFirst().split(u'|'),
             (QStringList{"Total de Registros  : 000001",
                          "Total de Servidores : 000001",
                          "1",
                          "5.000,00",
                          "4.500,00",
                          "%Patronal       :",
                          "20,00",
                          "%Aliquota INSS",
                          "14,00",
                          "%RAT :",
                          "2,00",
                          "%FAP :",
                          "1,50",
                          "%RAT * %FAP     :",
                          "3,00",
                          "Retido do Servidor",
                          "630,00",
                          "%Patronal Total :",
                          "23,00",
                          "23,00",
                          "Valor Patronal :",
                          "1.150,00"}));
  }

  // The part under the ceiling is exact, not cut to the cent before the percentage: 1.234,56
  // less 10 % is 1.111,104, and 14 % of it 155,55456.
  void baseAbaixoDoTetoExata() {
    servidor(QStringLiteral("00000001"), QStringLiteral("ANA"), bd::Decimal{10, 0},
             bd::Decimal{1400, -2});
    linha(QStringLiteral("00000001"), QStringLiteral("100"), "1.234,56");
    linha(QStringLiteral("00000001"), QStringLiteral("998"), "155,55", QStringLiteral("D"));
    imprime<TFrm_DetalhamentoInssServidor>(
        pedido(QStringLiteral("998"), QStringLiteral("00000001")));
    // Two decimals are printed, so 1.111,104 appears as 1.111,10.
    QCOMPARE(bandas(QStringLiteral("QRSubDetail1")),
             QStringList{QStringLiteral("100|Salário base|1|1.234,56|1.111,10")});
    const QStringList t = bandas(QStringLiteral("SummaryBand1")).constFirst().split(u'|');
    QCOMPARE(t[t.indexOf(QStringLiteral("Retido do Servidor")) + 1], QStringLiteral("155,55"));
  }

  // Without the event's lines (or without an event) the per-employee forms print nothing.
  void semLinhasSemPagina_data() {
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("evento");
    // The number picks the form. 998 and 997 are contributions with base events, but the employee
    // below has no line of them; the empty text means that no event was chosen.
    QTest::newRow("78 other event") << 78 << "998";
    QTest::newRow("78 no event") << 78 << "";
    QTest::newRow("80 other event") << 80 << "997";
    QTest::newRow("79 no event") << 79 << "";
  }
  void semLinhasSemPagina() {
    QFETCH(int, numero);
    QFETCH(QString, evento);
    servidor(QStringLiteral("00000001"), QStringLiteral("ANA"));
    // The employee does have a base line and a debit of another event, so the empty document is
    // due to the missing contribution line and not to an empty payroll.
    linha(QStringLiteral("00000001"), QStringLiteral("100"), "5.000,00");
    linha(QStringLiteral("00000001"), QStringLiteral("999"), "100,00", QStringLiteral("D"));
    // The class depends on the data row, so the form is made from its number instead of through
    // imprime. A null result ends the test before it is used.
    auto f = NovoDetalhamentoContribuicao(numero, con());
    QVERIFY(f);
    f->Abre(pedido(evento, QStringLiteral("00000001")));
    doc = f->Prepara();
    QVERIFY(doc->vazio());
  }

  // Form 79 of the own regime under the selector's filters.
  void rppsTodos() {
    // BRUNO also contributes to the own regime, so his 2.000,00 and 280,00 would appear in the
    // totals if the filter did not hold.
    servidor(QStringLiteral("00000001"), QStringLiteral("ANA"), {}, {}, {}, true);
    servidor(QStringLiteral("00000002"), QStringLiteral("BRUNO"), {}, {}, {}, true);
    linha(QStringLiteral("00000001"), QStringLiteral("100"), "3.000,00");
    linha(QStringLiteral("00000001"), QStringLiteral("997"), "420,00", QStringLiteral("D"));
    linha(QStringLiteral("00000002"), QStringLiteral("100"), "2.000,00");
    linha(QStringLiteral("00000002"), QStringLiteral("997"), "280,00", QStringLiteral("D"));
    Pedido p = pedido(QStringLiteral("997"));
    // The narrowing comes from the selector's filters, while p.servidor stays empty.
    p.filtros.PSERVIDOR = QStringLiteral("00000001");
    imprime<TFrm_DetalhamentoRpps>(p);
    QCOMPARE(bandas(QStringLiteral("DetailBand1")),
             QStringList{QStringLiteral("997|RPPS|D|1||420,00")});
    // The row ends after the full base: this form prints no column for the part under the ceiling,
    // and the next check confirms that its heading is absent too.
    QCOMPARE(bandas(QStringLiteral("QRSubDetail1")),
             QStringList{QStringLiteral("100|Salário base|1|3.000,00")});
    QVERIFY(!textos().contains(QStringLiteral("Base de Cálculo para Retenção")));
    // The employer's 28 % of 3.000,00 is 840,00.
    QCOMPARE(bandas(QStringLiteral("SummaryBand1")).constFirst().split(u'|'),
             (QStringList{"Total de Registros  : 000001", "Total de Servidores : 000001", "1",
                          "3.000,00", "%Patronal       :", "28,00", "28,00",
                          "Valor Patronal :", "840,00"}));
  }

  // Form 80: the own regime's rate of the employee on the base under the ceiling.
  void rppsServidor() {
    // With 25 % above the ceiling, 4.000,00 leaves 3.000,00, and 14 % of that is 420,00. The
    // employer's 28 % applies to the full 4.000,00 and gives 1.120,00.
    servidor(QStringLiteral("00000001"), QStringLiteral("ANA"), bd::Decimal{25, 0},
             bd::Decimal{1400, -2}, {}, true);
    linha(QStringLiteral("00000001"), QStringLiteral("100"), "4.000,00");
    linha(QStringLiteral("00000001"), QStringLiteral("997"), "420,00", QStringLiteral("D"));
    imprime<TFrm_DetalhamentoRppsServidor>(
        pedido(QStringLiteral("997"), QStringLiteral("00000001")));
    QCOMPARE(bandas(QStringLiteral("SummaryBand1")).constFirst().split(u'|'),
             (QStringList{"Total de Registros  : 000001", "Total de Servidores : 000001", "1",
                          "4.000,00", "3.000,00", "%Patronal       :", "28,00", "28,00",
                          "%Aliquota RPPS", "14,00", "Valor Patronal :", "1.120,00",
                          "Retido do Servidor", "420,00"}));
  }

  // A contribution without base events in the catalogue: one blank base row, zero bases.
  void semEventosBase() {
    servidor(QStringLiteral("00000001"), QStringLiteral("ANA"), {}, {}, {}, true);
    // Event 100 has a line here but no link to 994, so its 3.000,00 must not count as a base.
    linha(QStringLiteral("00000001"), QStringLiteral("100"), "3.000,00");
    linha(QStringLiteral("00000001"), QStringLiteral("994"), "100,00", QStringLiteral("D"));
    imprime<TFrm_DetalhamentoRpps>(pedido(QStringLiteral("994")));
    // The contribution still brings one base band, and that band counts in the record total below.
    QCOMPARE(bandas(QStringLiteral("QRSubDetail1")).size(), 1);
    const QStringList t = bandas(QStringLiteral("SummaryBand1")).constFirst().split(u'|');
    QCOMPARE(t[0], QStringLiteral("Total de Registros  : 000001"));
    QCOMPARE(t.last(), QStringLiteral("0,00"));
  }

  // A credit contribution row fills the credit column only (credit, then the empty debit).
  void creditoDebito() {
    servidor(QStringLiteral("00000001"), QStringLiteral("ANA"), {}, {}, {}, true);
    linha(QStringLiteral("00000001"), QStringLiteral("100"), "3.000,00");
    // rppsTodos enters the same event as a debit, so it is the type of the line, not the event,
    // that decides the column.
    linha(QStringLiteral("00000001"), QStringLiteral("997"), "100,00", QStringLiteral("C"));
    imprime<TFrm_DetalhamentoRpps>(pedido(QStringLiteral("997")));
    QCOMPARE(bandas(QStringLiteral("DetailBand1")),
             QStringList{QStringLiteral("997|RPPS|C|1|100,00|")});
  }

  // Nothing of the closing figures is cut.
  void nadaCortado() {
    servidor(QStringLiteral("00000001"), QStringLiteral("ANA"), bd::Decimal{10, 0},
             bd::Decimal{1400, -2}, R("1.000,00"));
    // Six-digit amounts make the printed figures wide: 23 % of 999.999,00, for example, is
    // 229.999,77 for the employer.
    linha(QStringLiteral("00000001"), QStringLiteral("100"), "999.999,00");
    linha(QStringLiteral("00000001"), QStringLiteral("998"), "99.999,00", QStringLiteral("D"));
    for (int n : {77, 78}) {
      if (n == 77)
        imprime<TFrm_DetalhamentoInss>(pedido());
      else
        imprime<TFrm_DetalhamentoInssServidor>(
            pedido(QStringLiteral("998"), QStringLiteral("00000001")));
      QVERIFY2(TextosCortados(*doc).isEmpty(), qPrintable(TextosCortados(*doc).join(u';')));
    }
  }
};

QTEST_MAIN(TstDetalhamentoContribuicao)
#include "tst_detalhamento_contribuicao.moc"

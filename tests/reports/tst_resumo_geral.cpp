/*
 * Prints the general payroll summary on small invented periods and checks its lines, totals,
 * paging and filters. Most tests start from periodo(), which writes twelve employees whose amounts
 * make a left-out employee visible in the totals; prepara() then opens the form and returns the
 * document that Bandas reads as '|' separated lines. The form class decides the scope: filters, a
 * range of cost centres, a range of work places, or the year from a month on. The last test
 * compares the printed totals with a query of its own instead of literals.
 */
#include <QTest>
#include <optional>

#include "FolhaPeriodoTeste.h"
#include "reports/uFrm_ResumoGeral.h"
#include "support/ModuloPrincipalTeste.h"

using namespace folha_teste;

// The Resumo Geral of a payroll period (and of the year from a month on): one line per
// event with its entries and amount in its type's column, and the totals and counts of the
// summary, on a real database.
class TstResumoGeral : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  // Valid only between init and cleanup, as the optional is dereferenced unchecked.
  bd::Conexao& con() { return modulo->conexao(); }

  // Writes over an event with the same id, so a test may define 010 whether or not it also calls
  // periodo().
  void evento(const QString& id, const QString& nome, const QString& tipo) {
    con().executar(
        QStringLiteral("UPDATE OR INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO) VALUES "
                       "(:I, :N, :T) MATCHING (IDEVENTO)"),
        {{QStringLiteral("I"), id}, {QStringLiteral("N"), nome}, {QStringLiteral("T"), tipo}});
  }
  // The year is fixed to 2020; only the year test passes a month other than January.
  void lanca(const QString& servidor, const QString& evento, const QString& tipo, Dinheiro valor,
             const QString& mes = QStringLiteral("01")) {
    Insere(con(), LancamentoTeste{servidor, mes, QStringLiteral("2020"), evento, tipo, valor});
  }
  // Twelve employees with the credit 010 (1.234,56 in all) and three of them with the
  // debit 900; the twelfth is inactive, in work place 0002 and bond 2.
  void periodo() {
    evento(QStringLiteral("010"), QStringLiteral("SALARIO"), QStringLiteral("C"));
    evento(QStringLiteral("900"), QStringLiteral("EMPRESTIMO"), QStringLiteral("D"));
    // The credits are 134,56 + 11 x 100,00 = 1.234,56 and the debits 3 x 10,01 = 30,03. The odd
    // first amount tells the employees apart: without the twelfth the credits are 1.134,56.
    // Changing a value here changes expected strings in several tests.
    for (int i = 1; i <= 12; ++i) {
      const bool ultimo = i == 12;
      // The month record names no employee; the tests rely on Servidor tying it to the id of the
      // ServidorTeste beside it.
      Servidor(con(),
               ServidorTeste{.id = Matricula(i),
                             .nome = QStringLiteral("SERVIDOR %1").arg(i),
                             .vinculo = ultimo ? QStringLiteral("2") : QStringLiteral("1")},
               MensalTeste{.servidor = {},
                           .situacao = ultimo ? QStringLiteral("INATIVO") : QStringLiteral("ATIVO"),
                           .locacao = ultimo ? QStringLiteral("0002") : QStringLiteral("0001")});
      lanca(Matricula(i), QStringLiteral("010"), QStringLiteral("C"),
            i == 1 ? R("134.56") : R("100.00"));
      if (i <= 3) lanca(Matricula(i), QStringLiteral("900"), QStringLiteral("D"), R("10.01"));
    }
  }
  // Abre has to come first, as it gives the form the period and filters that Prepara prints.
  rel::Documento prepara(TFrm_ResumoGeral& f, const ValoresPeriodo& v) {
    f.Abre(v);
    return f.Prepara();
  }
  static ValoresPeriodo janeiro() {
    ValoresPeriodo v;
    v.periodo = ::Periodo::De(1, 2020);
    return v;
  }

 private slots:
  // The module comes first because the header globals and the organisation row are written on top
  // of it.
  void init() {
    modulo.emplace();
    Cabecalho();
    Insere(con(), OrgaoTeste{});
  }
  void cleanup() { modulo.reset(); }

  // The counters differ in kind: 000002 counts the event lines, 000013 the twelve employees of
  // periodo() plus the one without entries. The net is 1.234,56 - 30,03 = 1.204,53.
  void eventoDeDozeServidores() {
    periodo();
    // An employee active in the period without entries counts as well.
    Servidor(con(), ServidorTeste{.id = Matricula(20)}, MensalTeste{});
    TFrm_ResumoGeralFiltros f(con());
    ValoresPeriodo v = janeiro();
    // This is only the caption printed in the page header; it selects nothing, and the scope comes
    // from the filters.
    v.selecionado = QStringLiteral("Situação : TODOS");
    const rel::Documento d = prepara(f, v);
    QCOMPARE(d.quantidadePaginas(), 1);
    QCOMPARE(Bandas(d, QStringLiteral("DetailBand1")),
             QStringList({"010|SALARIO|C|12|1.234,56|", "900|EMPRESTIMO|D|3||30,03"}));
    QCOMPARE(Bandas(d, QStringLiteral("SummaryBand1")),
             QStringList{"Total de Registros  : 000002|Total de Servidores : 000013|1.234,56|30,03|"
                         "1.204,53"});
    QCOMPARE(Bandas(d, QStringLiteral("ColumnHeaderBand1")),
             QStringList{"Código|Eventos|Tipo|Quant.|Crédito|Débito|Líquido"});
    const QStringList cabecalho = Bandas(d, QStringLiteral("PageHeaderBand1"));
    QCOMPARE(cabecalho.size(), 1);
    QVERIFY2(cabecalho[0].contains(u"|Resumo|Folha : 01/2020|Situação : TODOS|"),
             qPrintable(cabecalho[0]));
  }

  // February has neither month records nor entries. Here an empty period gives a document without
  // pages, not a page with a zero line.
  void periodoVazioNaoTemPagina() {
    periodo();
    TFrm_ResumoGeralFiltros f(con());
    ValoresPeriodo v = janeiro();
    v.periodo = ::Periodo::De(2, v.periodo.ano());
    QVERIFY(prepara(f, v).vazio());
  }

  // The column titles print on a page only under event lines: a summary pushed onto a page
  // of its own has none above it.
  void titulosDasColunasSomenteComEventos_data() {
    QTest::addColumn<int>("eventos");
    QTest::addColumn<QStringList>("segundaPagina");
    // The two counts depend on the height of the page and its bands: 23 event lines still fit on
    // the first page but leave no room for the summary, while 30 carry event lines over to the
    // second. A change of layout needs new counts here.
    QTest::newRow("resumo sozinho") << 23 << QStringList{"PageHeaderBand1", "SummaryBand1"};
    QTest::newRow("eventos e resumo")
        << 30 << QStringList{"PageHeaderBand1", "ColumnHeaderBand1", "DetailBand1"};
  }
  void titulosDasColunasSomenteComEventos() {
    QFETCH(int, eventos);
    QFETCH(QStringList, segundaPagina);
    Servidor(con(), ServidorTeste{.id = Matricula(1)}, MensalTeste{});
    for (int i = 1; i <= eventos; ++i) {
      // Ids run from 101 to 130 at most, so they all have three digits and sort the same as text
      // and as numbers.
      const QString id = QString::number(100 + i);
      evento(id, QStringLiteral("EVENTO %1").arg(i), QStringLiteral("C"));
      lanca(Matricula(1), id, QStringLiteral("C"), R("1.00"));
    }
    TFrm_ResumoGeralFiltros f(con());
    const rel::Documento d = prepara(f, janeiro());
    QCOMPARE(d.quantidadePaginas(), 2);
    // Only the first three bands are compared, since the number of event lines that follow depends
    // on the row.
    QCOMPARE(d.paginas[0].nomesBandas().mid(0, 3),
             QStringList({"PageHeaderBand1", "ColumnHeaderBand1", "DetailBand1"}));
    // The expected list is a prefix: with 30 events more detail bands may follow, and the next
    // check makes sure that the summary closes the page.
    QCOMPARE(d.paginas[1].nomesBandas().mid(0, segundaPagina.size()), segundaPagina);
    QCOMPARE(d.paginas[1].nomesBandas().last(), QStringLiteral("SummaryBand1"));
  }

  // The selector's member imposes no situation; the range members take active employees.
  void escopos_data() {
    QTest::addColumn<int>("membro");
    QTest::addColumn<QString>("um");
    QTest::addColumn<QString>("dois");
    QTest::addColumn<QString>("salario");
    QTest::addColumn<QString>("servidores");
    // Member 38 takes all twelve employees, the inactive one too, so the line shows 12 entries and
    // the full 1.234,56.
    QTest::newRow("38 todos") << 38 << ""
                              << ""
                              << "010|SALARIO|C|12|1.234,56|"
                              << "000012";
    // All month records are in centre 0005, inside this range. The inactive twelfth drops out,
    // which leaves 11 entries and 1.234,56 - 100,00 = 1.134,56.
    QTest::newRow("39 centros") << 39 << "0001"
                                << "0009"
                                << "010|SALARIO|C|11|1.134,56|"
                                << "000011";
    // The range starts just above 0005 and so selects nobody.
    QTest::newRow("39 fora") << 39 << "0006"
                             << "0009"
                             << ""
                             << "000000";
    QTest::newRow("40 locacao 0001") << 40 << "0001"
                                     << "0001"
                                     << "010|SALARIO|C|11|1.134,56|"
                                     << "000011";
    // Work place 0002 holds only the inactive employee, so the range finds a month record but
    // nothing to print.
    QTest::newRow("40 locacao 0002") << 40 << "0002"
                                     << "0002"
                                     << ""
                                     << "000000";
  }
  void escopos() {
    QFETCH(int, membro);
    QFETCH(QString, um);
    QFETCH(QString, dois);
    QFETCH(QString, salario);
    QFETCH(QString, servidores);
    periodo();
    // With a single centre for everyone, only the bounds of the range decide whether member 39
    // finds employees.
    con().executar(QStringLiteral("UPDATE MENSAL SET IDCENTRO = '0005'"));
    // The pointer stays null for any number other than 38, 39 and 40 and is dereferenced below, so
    // a new data row needs its branch here.
    std::unique_ptr<TFrm_ResumoGeral> f;
    if (membro == 38) f = std::make_unique<TFrm_ResumoGeralFiltros>(con());
    if (membro == 39) f = std::make_unique<TFrm_ResumoGeralCentros>(con());
    if (membro == 40) f = std::make_unique<TFrm_ResumoGeralLocacoes>(con());
    ValoresPeriodo v = janeiro();
    v.um = um;
    v.dois = dois;
    const rel::Documento d = prepara(*f, v);
    // An empty expected line stands for an empty document, which has no bands to read; hence the
    // early return.
    if (salario.isEmpty()) {
      QVERIFY(d.vazio());
      return;
    }
    QCOMPARE(Bandas(d, QStringLiteral("DetailBand1")).value(0), salario);
    QVERIFY(Bandas(d, QStringLiteral("SummaryBand1")).value(0).contains(servidores));
  }

  // From month 11 on, the periods 11, 12, 13, 14 and 30 count and 10 does not: 5 periods x 2
  // employees = 10 entries of 1,00, so 10,00. The employee counter shows 2 because a person counts
  // once, however many month records the year holds.
  void anoDesdeOMes() {
    evento(QStringLiteral("010"), QStringLiteral("SALARIO"), QStringLiteral("C"));
    const QStringList meses{"10", "11", "12", "13", "14", "30"};
    for (int i = 1; i <= 2; ++i) {
      Insere(con(), ServidorTeste{.id = Matricula(i)});
      for (const QString& mes : meses) {
        Insere(con(), MensalTeste{.servidor = Matricula(i), .mes = mes});
        lanca(Matricula(i), QStringLiteral("010"), QStringLiteral("C"), R("1.00"), mes);
      }
    }
    // Inactive in every period: neither its entries nor itself count.
    Insere(con(), ServidorTeste{.id = Matricula(3)});
    Insere(con(), MensalTeste{.servidor = Matricula(3),
                              .mes = QStringLiteral("11"),
                              .situacao = QStringLiteral("INATIVO")});
    lanca(Matricula(3), QStringLiteral("010"), QStringLiteral("C"), R("50.00"),
          QStringLiteral("11"));
    TFrm_ResumoGeralAno f(con());
    ValoresPeriodo v = janeiro();
    // The month is the lower bound of the scope, yet the header prints the year alone.
    v.periodo = ::Periodo::De(11, v.periodo.ano());
    const rel::Documento d = prepara(f, v);
    QCOMPARE(Bandas(d, QStringLiteral("DetailBand1")), QStringList{"010|SALARIO|C|10|10,00|"});
    QVERIFY(Bandas(d, QStringLiteral("SummaryBand1"))[0].contains(u"Total de Servidores : 000002"));
    QVERIFY(Bandas(d, QStringLiteral("PageHeaderBand1"))[0].contains(u"|Folha : 2020|"));
  }

  // The totals of credits and debits are the period's entries by type under the filters.
  void totaisConferemComOsLancamentos_data() {
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<QString>("valor");
    QTest::newRow("sem filtro") << ""
                                << "";
    QTest::newRow("locacao") << "PLOCACAO"
                             << "0002";
    QTest::newRow("vinculo") << "PVINCULO"
                             << "1";
    QTest::newRow("situacao") << "PSITUACAO"
                              << "ATIVO";
  }
  // Selects the same entries as the report by other means. With work place 0002, for example, only
  // the twelfth employee remains: 100,00 of credits and no debits. With bond 1 it is the other
  // eleven: 1.134,56 and 30,03.
  void totaisConferemComOsLancamentos() {
    QFETCH(QString, filtro);
    QFETCH(QString, valor);
    periodo();
    ValoresPeriodo v = janeiro();
    // At most one filter is set per row; the others keep the defaults of ValoresPeriodo, which
    // must mean no restriction.
    if (filtro == u"PLOCACAO") v.filtros.PLOCACAO = valor;
    if (filtro == u"PVINCULO") v.filtros.PVINCULO = valor;
    if (filtro == u"PSITUACAO") v.filtros.PSITUACAO = valor;
    TFrm_ResumoGeralFiltros f(con());
    const rel::Documento d = prepara(f, v);
    // Here '-' switches a condition off, a marker of this query and not the form's. The CAST gives
    // the parameter a type and length of its own where it is compared with the literal. COALESCE
    // turns the sum over no rows into 0, so a filter without debits compares as 0,00.
    const auto soma = [&](const char* tipo) {
      const bd::Linhas l = con().consultar(
          QStringLiteral("SELECT COALESCE(SUM(F.N_VALOR), 0) FROM FINANCEIRO F JOIN MENSAL M ON "
                         "M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = F.ANO JOIN "
                         "SERVIDORES S ON S.IDSERVIDOR = F.IDSERVIDOR WHERE F.MES = '01' AND "
                         "F.ANO = '2020' AND F.TIPO = :T AND F.N_VALOR > 0 AND (CAST(:LOC AS "
                         "VARCHAR(10)) = '-' OR "
                         "M.IDLOCACAO = :LOC) AND (CAST(:VIN AS VARCHAR(10)) = '-' OR S.IDVINCULO "
                         "= :VIN) AND (CAST(:SIT AS VARCHAR(10)) = "
                         "'-' OR M.SITUACAO = :SIT)"),
          {{QStringLiteral("T"), QString::fromLatin1(tipo)},
           {QStringLiteral("LOC"), filtro == u"PLOCACAO" ? valor : QStringLiteral("-")},
           {QStringLiteral("VIN"), filtro == u"PVINCULO" ? valor : QStringLiteral("-")},
           {QStringLiteral("SIT"), filtro == u"PSITUACAO" ? valor : QStringLiteral("-")}});
      return FormataDinheiro(l.at(0)[0].dinheiro());
    };
    // Fields 0 and 1 of the summary are the two counters; credits and debits follow at 2 and 3.
    const QStringList resumo = Bandas(d, QStringLiteral("SummaryBand1"))[0].split(u'|');
    QCOMPARE(resumo.value(2), soma("C"));
    QCOMPARE(resumo.value(3), soma("D"));
  }
};

QTEST_MAIN(TstResumoGeral)
#include "tst_resumo_geral.moc"

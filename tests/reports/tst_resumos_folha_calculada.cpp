/*
 * Runs the real payroll calculation on five employees and checks that three summary reports agree
 * with what it stored. init prepares the tables the calculation reads, runs it for March 2020 and
 * requires five results without failures, so every test starts from calculated data. The expected
 * amounts are never literals: soma() and the helpers built on it add up entries and month records
 * under the same filters as the report. A change in the calculation therefore moves both sides
 * together, and a mismatch points to the report.
 */
#include <QTest>
#include <optional>

#include "FolhaPeriodoTeste.h"
#include "payroll/Motor.h"
#include "reports/uFrm_ResumoAnalitico.h"
#include "reports/uFrm_ResumoGeral.h"
#include "reports/uFrm_ResumoPorGrupo.h"
#include "support/ModuloPrincipalTeste.h"
#include "support/TabelasOficiais.h"

using namespace folha_teste;

// The summaries on a period the payroll calculation wrote: what they print agrees with the
// entries and month records stored, computed here by queries of the test's own.
class TstResumosFolhaCalculada : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  bd::Conexao& con() { return modulo->conexao(); }
  // Shorthand for statements whose result is not needed; the parameters may be left out.
  void exec(const QString& sql, const bd::Parametros& p = {}) { con().executar(sql, p); }

  static ValoresPeriodo marco() {
    ValoresPeriodo v;
    v.periodo = ::Periodo::De(3, 2020);
    return v;
  }
  // The stored figures the filters select: PLOCACAO and PSERVIDOR, '0' for none.
  Dinheiro soma(const QString& sql, const ValoresPeriodo& v) {
    // Binds the two filters on each call, so the statement passed in is expected to use both,
    // which it does by ending in ondeMensal().
    return con()
        .valor(sql, {{QStringLiteral("LOC"), v.filtros.PLOCACAO},
                     {QStringLiteral("SER"), v.filtros.PSERVIDOR}})
        .dinheiro();
  }
  // A condition to be appended after WHERE or AND, hence the leading space, in a query that names
  // MENSAL as M. The value '0' makes the first half of an OR true and so lifts that filter; the
  // CASTs fix the parameter's type for the comparison.
  static QString ondeMensal() {
    return QStringLiteral(
        " M.MES = '03' AND M.ANO = '2020' AND (CAST(:LOC AS VARCHAR(4)) = '0' OR M.IDLOCACAO = "
        ":LOC) AND (CAST(:SER AS VARCHAR(8)) = '0' OR M.IDSERVIDOR = :SER)");
  }
  // Sums entries through the month record because the work place filter is on MENSAL, not on the
  // entry.
  Dinheiro lancamentos(const char* tipo, const ValoresPeriodo& v) {
    return soma(QStringLiteral("SELECT COALESCE(SUM(F.N_VALOR), 0) FROM FINANCEIRO F JOIN MENSAL "
                               "M ON M.IDSERVIDOR = F.IDSERVIDOR AND M.MES = F.MES AND M.ANO = "
                               "F.ANO WHERE F.TIPO = '") +
                    QString::fromLatin1(tipo) + QStringLiteral("' AND") + ondeMensal(),
                v);
  }
  // The column name goes into the text since a name cannot be a bound parameter; callers pass
  // literals only.
  Dinheiro mensal(const char* coluna, const ValoresPeriodo& v) {
    return soma(QStringLiteral("SELECT COALESCE(SUM(M.%1), 0) FROM MENSAL M WHERE")
                        .arg(QString::fromLatin1(coluna)) +
                    ondeMensal(),
                v);
  }

 private slots:
  // The order matters: period, career tables, event links and employees must all be stored before
  // the calculation at the end reads them. If a check here fails, Qt Test does not run the test
  // function.
  void init() {
    modulo.emplace();
    Cabecalho();
    Insere(con(), OrgaoTeste{});
    InsereTabelasOficiais(con());
    Insere(con(),
           PeriodoTeste{QStringLiteral("03"), QStringLiteral("2020"), QStringLiteral("ABERTA"),
                        QStringLiteral("02"), QStringLiteral("2020"), QStringLiteral("03"),
                        QStringLiteral("2020")});
    exec(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0001', 'GERAL')"));
    exec(
        QStringLiteral("INSERT INTO CLASSES (IDPCCS, IDCLASSE, I_ANO_INICIAL, I_ANO_FINAL) "
                       "VALUES ('0001', '0001', 0, 99)"));
    // Every employee refers to this one salary of 3000, dated before the period, within a class
    // that spans years 0 to 99 and so covers all the admissions.
    exec(
        QStringLiteral("INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, D_DATA, "
                       "N_VALOR) VALUES ('0001', '0001', '0001', '2019-01-01', 3000)"));
    // Writes four rows: 998 and 999 each get 101 and 193 as base events.
    for (const char* b : {"998", "999"})
      for (const char* l : {"101", "193"})
        exec(QStringLiteral("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES (:E, :L)"),
             {{QStringLiteral("E"), QString::fromLatin1(b)},
              {QStringLiteral("L"), QString::fromLatin1(l)}});
    exec(QStringLiteral(
        "INSERT INTO EVENTOS_DESCONTO (IDEVENTO, IDEVENTO_DESCONTO) VALUES ('999', '998')"));
    exec(
        QStringLiteral("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('193', "
                       "'101')"));
    // Five employees in two work places, admitted in different years.
    for (int i = 1; i <= 5; ++i) {
      // Odd numbers go to work place 0001 and even ones to 0002, so 1, 3 and 5 share the first.
      // resumoAnalitico counts on these three rows. Admissions run from 2003 to 2015 in steps of
      // three years.
      MensalTeste m;
      m.servidor = Matricula(i);
      m.mes = QStringLiteral("03");
      m.pccs = QStringLiteral("0001");
      m.locacao = i % 2 ? QStringLiteral("0001") : QStringLiteral("0002");
      Servidor(con(), ServidorTeste{.id = Matricula(i), .admissao = QDate(2000 + 3 * i, 1, 4)}, m);
      exec(QStringLiteral("UPDATE SERVIDORES SET CPF = :C WHERE IDSERVIDOR = :I"),
           {{QStringLiteral("C"), QStringLiteral("%1.111.111-11").arg(i * 111)},
            {QStringLiteral("I"), Matricula(i)}});
      // Switches on the items to be calculated. The fifth employee has DESCONTA_IRRF off, so the
      // period mixes both cases. The id alone suffices as key, as each employee has a single month
      // record.
      exec(QStringLiteral("UPDATE MENSAL SET LANCA_SALARIO = 'S', DESCONTA_INSS = 'S', "
                          "DESCONTA_IRRF = :IR, LANCA_QUINQUENIO = 'S' WHERE IDSERVIDOR = :I"),
           {{QStringLiteral("IR"), i == 5 ? QStringLiteral("N") : QStringLiteral("S")},
            {QStringLiteral("I"), Matricula(i)}});
    }
    // Writes the entries and month totals that all the tests compare with.
    const calculo::ResumoExecucao r = calculo::Motor(con()).calcula(
        ::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020")), calculo::Ajustes{});
    QCOMPARE(r.calculados, 5);
    QVERIFY(r.falhas.isEmpty());
  }
  void cleanup() { modulo.reset(); }

  // Shared by two tests, whose QFETCH names must match these columns. '0' means no filter, both
  // for the form and for ondeMensal().
  void filtros_data() {
    QTest::addColumn<QString>("locacao");
    QTest::addColumn<QString>("servidor");
    QTest::newRow("todos") << "0"
                           << "0";
    QTest::newRow("locacao 0001") << "0001"
                                  << "0";
    QTest::newRow("servidor 2") << "0"
                                << "00000002";
  }

  // The credits and debits of the Resumo Geral are the stored entries by type.
  void resumoGeral_data() { filtros_data(); }
  // The totals are read from the form's labels, which hold the final texts once Prepara has run.
  void resumoGeral() {
    QFETCH(QString, locacao);
    QFETCH(QString, servidor);
    ValoresPeriodo v = marco();
    v.filtros.PLOCACAO = locacao;
    v.filtros.PSERVIDOR = servidor;
    const Dinheiro creditos = lancamentos("C", v), debitos = lancamentos("D", v);
    // Guards against an empty comparison: if nothing had been calculated, zero would equal zero
    // below.
    QVERIFY(creditos > Dinheiro() && debitos > Dinheiro());
    TFrm_ResumoGeralFiltros f(con());
    f.Abre(v);
    const rel::Documento d = f.Prepara();
    QCOMPARE(f.TT1->texto, FormataDinheiro(creditos));
    QCOMPARE(f.TT2->texto, FormataDinheiro(debitos));
    QCOMPARE(f.TT3->texto, FormataDinheiro(creditos - debitos));
    // Counts month records, which here equals the number of employees because each has one in
    // March.
    const qint64 servidores =
        con()
            .valor(QStringLiteral("SELECT COUNT(*) FROM MENSAL M WHERE") + ondeMensal(),
                   {{QStringLiteral("LOC"), locacao}, {QStringLiteral("SER"), servidor}})
            .inteiro();
    QCOMPARE(f.Servidores->texto,
             QStringLiteral("Total de Servidores : ") + FormataSeisDigitos(servidores));
    // The net of the report is the net the calculation stored.
    QCOMPARE(f.TT3->texto, FormataDinheiro(mensal("N_LIQUIDO", v)));
    QVERIFY(!d.vazio());
  }

  // Each employee's six columns make up the gross; the grand line is the month records'.
  void resumoAnalitico_data() { filtros_data(); }
  void resumoAnalitico() {
    QFETCH(QString, locacao);
    QFETCH(QString, servidor);
    ValoresPeriodo v = marco();
    v.filtros.PLOCACAO = locacao;
    v.filtros.PSERVIDOR = servidor;
    TFrm_ResumoAnaliticoGeral f(con());
    f.Abre(v);
    const rel::Documento d = f.Prepara();
    const QStringList linhas = Bandas(d, QStringLiteral("DetailBand1"));
    // One line for a single employee, three for work place 0001, five without filters.
    QCOMPARE(linhas.size(), servidor != u"0" ? 1 : locacao != u"0" ? 3 : 5);
    // Fields 5 to 10 are the six category columns and field 11 the gross. Each field must hold a
    // printed amount, as the result of deTexto is dereferenced unchecked.
    for (const QString& linha : linhas) {
      const QStringList c = linha.split(u'|');
      Dinheiro partes;
      for (int i = 5; i <= 10; ++i)
        partes += *Dinheiro::deTexto(c[i]);
      QCOMPARE(FormataDinheiro(partes), c[11]);
    }
    // After the two counts, their two captions and the six pairs of category totals.
    const QString resumo = Bandas(d, QStringLiteral("SummaryBand1")).value(0);
    // The skipped 16 fields are 4 counts and captions plus 6 x 2 category totals. Each remaining
    // figure appears twice, for the group and for the report, and without groups both are the
    // same.
    QCOMPARE(
        resumo.split(u'|').mid(16),
        QStringList(
            {FormataDinheiro(mensal("N_BRUTO", v)), FormataDinheiro(mensal("N_BRUTO", v)),
             FormataDinheiro(mensal("N_DESCONTOS", v)), FormataDinheiro(mensal("N_DESCONTOS", v)),
             FormataDinheiro(mensal("N_LIQUIDO", v)), FormataDinheiro(mensal("N_LIQUIDO", v))}));
  }

  // No filter is set, so the sums cover both work places; this relies on the filters' default
  // reading as '0' in ondeMensal(). The returned document is not needed, since Prepara leaves the
  // totals in the labels.
  void resumoPorLocacao() {
    const ValoresPeriodo v = marco();
    TFrm_ResumoPorLocacao f(con());
    f.Abre(v);
    f.Prepara();
    QCOMPARE(f.TT0->texto, QStringLiteral("005"));
    QCOMPARE(f.TT1->texto, FormataDinheiro(mensal("N_BRUTO", v)));
    QCOMPARE(f.TT2->texto, FormataDinheiro(mensal("N_DESCONTOS", v)));
    QCOMPARE(f.TT3->texto, FormataDinheiro(mensal("N_LIQUIDO", v)));
  }
};

QTEST_MAIN(TstResumosFolhaCalculada)
#include "tst_resumos_folha_calculada.moc"

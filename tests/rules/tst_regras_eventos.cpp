/*
 * Exercises the payroll event rules against a test database that is built anew for each test
 * function and each data row. Most tests insert rows, load `CatalogoEventos` or call a `regras`
 * function on a transaction, and compare the answers. The import tests call `ImportaEventos` and
 * then check both the report it returns and the rows left in the tables. Many counts rest on the
 * 20 built-in events a new database already holds, so a change to that set changes the expected
 * numbers.
 */
#include <QTest>
#include <optional>

#include "app/dados/ErroBanco.h"
#include "app/dados/Transacao.h"
#include "app/nucleo/uGlobal.h"
#include "rules/CatalogoEventos.h"
#include "rules/ImportacaoEventos.h"
#include "rules/RegraPrevidencia.h"
#include "rules/RegrasEventos.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorLog.h"
#include "support/SessaoTeste.h"

using regras::Percentual;

// The rules of the event catalogue over a real database: built-in events, flags, what is in
// force at a date (read whole for a run and asked one at a time, which must agree), the
// consignable margin, and the catalogue's replacement by the legacy import.
class TstRegrasEventos : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;
  // Valid only between `init` and `cleanup`; outside them the optional is empty and must not be
  // dereferenced.
  bd::Conexao& con() { return banco->conexao(); }

  // The mantissa counts ten-thousandths of a percent: 1000000 is 100 %, 755000 is 75.5 %.
  static Percentual pct(qint64 mantissa) { return {mantissa, regras::kEscalaPercentual}; }

  // The INSERT names no columns, so its values must follow the table's column order: event, key,
  // date, percentage. The key settles which of two rows of the same date counts.
  void percentual(const char* evento, const char* chave, QDate data, qint64 mantissa) {
    con().executar(QStringLiteral("INSERT INTO EVENTOS_PERCENTUAL VALUES (:E, :C, :D, :P)"),
                   {{"E", evento}, {"C", chave}, {"D", data}, {"P", pct(mantissa)}});
  }
  // Takes a `bd::Valor` rather than an amount so that a test can also store a row without value,
  // by passing a default-constructed one.
  void valorFixo(const char* base, const char* chave, QDate data, const bd::Valor& valor) {
    con().executar(QStringLiteral("INSERT INTO FIXAS VALUES (:B, :C, 'VALOR FIXO', :D, :V)"),
                   {{"B", base}, {"C", chave}, {"D", data}, {"V", valor}});
  }
  // Narrowed to int so that `QCOMPARE` can set it against plain int literals, as it wants both
  // sides of one type.
  int conta(const QString& sql) { return int(con().valor(sql).inteiro()); }

 private slots:
  // Qt Test calls this before each data row too, not just once per function, so rows inserted for
  // one case are never seen by the next.
  void init() {
    PreparaSessaoTeste();
    banco.emplace();
  }
  // Runs after a failed test as well, so the database object is destroyed in either case.
  void cleanup() { banco.reset(); }

  // `indice` is the one-based position in the system's table of events, and 0 means the code is
  // not there. The last position, 20, belongs to 999.
  void eventosDoSistema_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<int>("indice");
    QTest::addColumn<bool>("automaticoObrigatorio");
    QTest::newRow("100 first") << "100" << 1 << true;
    // 200 is built in, at position 9, but is the one row here where being built in does not make
    // the event automatic by obligation.
    QTest::newRow("200 keeps the choice") << "200" << 9 << false;
    QTest::newRow("998") << "998" << 19 << true;
    QTest::newRow("999 last") << "999" << 20 << true;
    QTest::newRow("098 is not 998") << "098" << 0 << false;
    // Codes are not padded before the search; with "98" turned into a number or "098" matched by
    // its ending, these rows would give 19.
    QTest::newRow("98 unpadded") << "98" << 0 << false;
    QTest::newRow("201") << "201" << 0 << false;
    QTest::newRow("empty") << "" << 0 << false;
  }
  // Membership is read from the session's one table, compared as text.
  void eventosDoSistema() {
    QFETCH(QString, codigo);
    QFETCH(int, indice);
    QFETCH(bool, automaticoObrigatorio);
    QCOMPARE(regras::IndiceEventoSistema(codigo), indice);
    QCOMPARE(regras::EventoDoSistema(codigo), indice > 0);
    QCOMPARE(regras::AutomaticoObrigatorio(codigo), automaticoObrigatorio);
  }

  // The two questions are not opposites: an empty or lower-case flag is neither marked nor
  // unmarked. Code that negates one to get the other would treat those values wrongly.
  void flags_data() {
    QTest::addColumn<QString>("flag");
    QTest::addColumn<bool>("marcado");
    QTest::addColumn<bool>("desmarcado");
    QTest::newRow("S") << "S" << true << false;
    QTest::newRow("N") << "N" << false << true;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("lower s") << "s" << false << false;
  }
  void flags() {
    QFETCH(QString, flag);
    QFETCH(bool, marcado);
    QFETCH(bool, desmarcado);
    QCOMPARE(regras::Marcado(flag), marcado);
    QCOMPARE(regras::Desmarcado(flag), desmarcado);
  }

  // "1" is the own regime and "2" the general one. The two switches mirror each other: INSS on and
  // RPPS off both lead to "2". An empty result means the column has no bearing on the regime.
  void previdenciaAposMudanca_data() {
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("regime");
    QTest::newRow("INSS on: general regime") << "DESCONTA_INSS"
                                             << "S"
                                             << "2";
    QTest::newRow("INSS off: own regime") << "DESCONTA_INSS"
                                          << "N"
                                          << "1";
    QTest::newRow("RPPS on: own regime") << "DESCONTA_RPPS"
                                         << "S"
                                         << "1";
    QTest::newRow("RPPS off: general regime") << "DESCONTA_RPPS"
                                              << "N"
                                              << "2";
    // Here empty is taken as off, unlike in `Desmarcado`, which is false for an empty flag.
    QTest::newRow("RPPS empty counts as off") << "DESCONTA_RPPS"
                                              << ""
                                              << "2";
    QTest::newRow("another switch: none") << "DESCONTA_IRRF"
                                          << "S"
                                          << "";
  }
  // The regime the register and the bulk properties tool write after a contribution switch.
  void previdenciaAposMudanca() {
    QFETCH(QString, coluna);
    QFETCH(QString, valor);
    QFETCH(QString, regime);
    QCOMPARE(regras::PrevidenciaAposMudanca(coluna, valor), regime);
  }

  void percentualEmVigor_data() {
    QTest::addColumn<QDate>("data");
    QTest::addColumn<qint64>("esperado");  // in ten-thousandths of a percent
    // With no row yet in force the event is paid in full, so the default is 100 % and not zero.
    QTest::newRow("before the first row: 100 %") << QDate(2019, 12, 31) << qint64(1000000);
    QTest::newRow("on the first row's day") << QDate(2020, 1, 1) << qint64(500000);
    QTest::newRow("March: the January row") << QDate(2020, 3, 31) << qint64(500000);
    QTest::newRow("July: the July row") << QDate(2020, 7, 31) << qint64(755000);
    // Two rows of 01/10: the highest key wins, whatever the order of the keys' values.
    QTest::newRow("same date: highest key") << QDate(2020, 10, 1) << qint64(100000);
  }
  // The whole catalogue read once and the single question to the database agree.
  void percentualEmVigor() {
    QFETCH(QDate, data);
    QFETCH(qint64, esperado);
    percentual("300", "0001", QDate(2020, 1, 1), 500000);
    percentual("300", "0002", QDate(2020, 7, 1), 755000);
    // Key 0004 is inserted before 0003 and holds the smaller percentage (10 % against 90 %), so
    // neither the last insertion nor the largest value can pass for the highest key.
    percentual("300", "0004", QDate(2020, 10, 1), 100000);
    percentual("300", "0003", QDate(2020, 10, 1), 900000);
    // This row has the highest key of all, so a lookup that went by key alone would return its
    // mantissa of 1 for each date.
    percentual("300", "0005", QDate(), 1);  // no date: never in force
    const auto catalogo = regras::CatalogoEventos::Carrega(con());
    QCOMPARE(catalogo.percentualEmVigor(QStringLiteral("300"), data), pct(esperado));
    // The single question takes a transaction instead of the connection. It is opened after the
    // catalogue has been loaded, and the test only reads through it.
    bd::Transacao t(con());
    QCOMPARE(regras::PercentualEmVigor(t, QStringLiteral("300"), data), pct(esperado));
    // An event with no row at all: 100 %.
    QCOMPARE(catalogo.percentualEmVigor(QStringLiteral("301"), data), regras::kPercentualSemLinha);
    QCOMPARE(regras::PercentualEmVigor(t, QStringLiteral("301"), data),
             regras::kPercentualSemLinha);
  }

  void valorFixoEmVigor_data() {
    QTest::addColumn<QDate>("data");
    QTest::addColumn<qint64>("centavos");
    QTest::newRow("31/12/2019: none yet") << QDate(2019, 12, 31) << qint64(0);
    QTest::newRow("30/04/2020") << QDate(2020, 4, 30) << qint64(10000);
    QTest::newRow("01/05/2020") << QDate(2020, 5, 1) << qint64(12000);
    QTest::newRow("same date: highest key") << QDate(2020, 9, 1) << qint64(15000);
    // The newest row still counts when its value is null: the result is 0, not the 150 reais of
    // the row before it.
    QTest::newRow("a row without value reads 0") << QDate(2021, 1, 1) << qint64(0);
  }
  void valorFixoEmVigor() {
    QFETCH(QDate, data);
    QFETCH(qint64, centavos);
    Insere(con(), BaseFixaTeste{.id = "0001", .nome = "PISO"});
    Insere(con(), BaseFixaTeste{.id = "0002", .nome = "TETO"});
    valorFixo("0001", "0001", QDate(2020, 1, 1), Dinheiro::deReais(100));
    valorFixo("0001", "0002", QDate(2020, 5, 1), Dinheiro::deReais(120));
    // Again the higher key goes in first: 0010 with 150 must beat 0009 with 999 on the same date.
    valorFixo("0001", "0010", QDate(2020, 9, 1), Dinheiro::deReais(150));
    valorFixo("0001", "0009", QDate(2020, 9, 1), Dinheiro::deReais(999));
    valorFixo("0001", "0011", QDate(2021, 1, 1), bd::Valor());
    // The event lists two bases: the lowest code counts.
    Insere(con(), EventoTeste{.id = "300"});
    // The higher code is inserted first, so taking the first row stored would give 0002 instead of
    // the lowest code, 0001.
    con().executar(QStringLiteral("INSERT INTO EVENTOS_BASEFIXA VALUES ('300', '0002')"));
    con().executar(QStringLiteral("INSERT INTO EVENTOS_BASEFIXA VALUES ('300', '0001')"));
    // A row left behind by an event that no longer exists uses no base.
    con().executar(QStringLiteral("INSERT INTO EVENTOS_BASEFIXA VALUES ('302', '0002')"));
    // Base 0003 was never inserted and event 302 does not exist either, so this row must count for
    // nothing in the totals below.
    con().executar(QStringLiteral("INSERT INTO EVENTOS_BASEFIXA VALUES ('302', '0003')"));
    const Dinheiro esperado = Dinheiro::deCentavos(centavos);
    // The recorder has to exist before the load, since the message looked for is written while the
    // catalogue is read. It must name event 300 and the base chosen for it, 0001.
    GravadorLog log;
    const auto catalogo = regras::CatalogoEventos::Carrega(con());
    QVERIFY2(log.contem(QStringLiteral("folha.regras"), {"300", "0001"}), qPrintable(log.tudo()));
    QCOMPARE(catalogo.valorFixoEmVigor(QStringLiteral("0001"), data), esperado);
    // The list keeps both bases, in ascending order, while `baseFixa` gives the first of them.
    QCOMPARE(catalogo.basesFixas(QStringLiteral("300")), (QStringList{"0001", "0002"}));
    QCOMPARE(catalogo.baseFixa(QStringLiteral("300")), QStringLiteral("0001"));
    QCOMPARE(catalogo.baseFixaEmVigor(QStringLiteral("300"), data), esperado);
    // An event without a base is worth zero, the same answer as a base with no value in force, so
    // the amount alone does not tell the two apart.
    QCOMPARE(catalogo.baseFixaEmVigor(QStringLiteral("301"), data), Dinheiro());
    bd::Transacao t(con());
    QCOMPARE(regras::ValorFixoEmVigor(t, QStringLiteral("0001"), data), esperado);
    QCOMPARE(regras::BaseFixaDoEvento(t, QStringLiteral("300")), QStringLiteral("0001"));
    QCOMPARE(regras::BaseFixaDoEvento(t, QStringLiteral("301")), QString());
    // Two rows name base 0002, those of events 300 and 302, but only 300 exists, hence 1.
    QCOMPARE(regras::EventosComBaseFixa(t, QStringLiteral("0002")), 1);
    QCOMPARE(regras::EventosComBaseFixa(t, QStringLiteral("0003")), 0);
  }

  // The catalogue's events and lists as one run reads them.
  void catalogo() {
    Insere(con(), EventoTeste{.id = "300", .nome = "GRATIFICAÇÃO", .tipo = "C"});
    Insere(con(), EventoTeste{.id = "099", .nome = "ADICIONAL", .tipo = "C"});
    // Sets columns by UPDATE after the insert; event 099 is left without them, so that the
    // defaults can be compared further down.
    con().executar(QStringLiteral(
        "UPDATE EVENTOS SET PRIORIDADE = 5, CONSIGNAVEL = 'S', PENSAO_TIPO_02 = '01' "
        "WHERE IDEVENTO = '300'"));
    // Inserted as 100 then 099, and expected back in code order.
    con().executar(QStringLiteral("INSERT INTO EVENTOS_BASE VALUES ('300', '100')"));
    con().executar(QStringLiteral("INSERT INTO EVENTOS_BASE VALUES ('300', '099')"));
    con().executar(QStringLiteral("INSERT INTO EVENTOS_DESCONTO VALUES ('300', '991')"));
    const auto c = regras::CatalogoEventos::Carrega(con());
    // The 20 built-in events plus the two inserted above.
    QCOMPARE(c.eventos().size(), 22);
    // Events come sorted by code: 099 was inserted after 300 and still comes first.
    QCOMPARE(c.eventos().first().codigo, QStringLiteral("099"));
    // The lookup gives a pointer, null for an unknown code (777 below), so it is checked before
    // use.
    const regras::Evento* e = c.evento(QStringLiteral("300"));
    QVERIFY(e);
    QCOMPARE(e->nome, QStringLiteral("GRATIFICAÇÃO"));
    QVERIFY(e->credito());
    QCOMPARE(e->prioridade, 5);
    // `pensao` counts from zero, so PENSAO_TIPO_02 is found at index 1.
    QCOMPARE(e->pensao[1], QStringLiteral("01"));
    // Imported-looking rows: empty flags are never "S", an empty priority is 0.
    QVERIFY(!e->automaticoMarcado());
    QCOMPARE(c.evento(QStringLiteral("099"))->prioridade, 0);
    QVERIFY(c.evento(QStringLiteral("998"))->automaticoMarcado());
    QVERIFY(!c.evento(QStringLiteral("777")));
    QCOMPARE(c.eventosDaBase(QStringLiteral("300")), (QStringList{"099", "100"}));
    QVERIFY(c.naBase(QStringLiteral("300"), QStringLiteral("100")));
    // The relation has a direction: the first argument is the event that owns the base, the second
    // the one listed in it. 300 lists 100, not the reverse.
    QVERIFY(!c.naBase(QStringLiteral("100"), QStringLiteral("300")));
    QCOMPARE(c.eventosDoDesconto(QStringLiteral("300")), QStringList{"991"});
    QVERIFY(c.noDesconto(QStringLiteral("300"), QStringLiteral("991")));
    // A code the catalogue does not have gives an empty list, so callers need no check that the
    // event exists.
    QVERIFY(c.eventosDaBase(QStringLiteral("301")).isEmpty());
  }

  // Amounts are in cents. The margin is 30 % of the base less the loans: for 100000 with a loan of
  // 10000 it is 30000 - 10000 = 20000. `impressa` is the same figure, but never below zero.
  void margemConsignavel_data() {
    QTest::addColumn<QStringList>("flags");  // "CONSIGNAVEL DEDUZCONSIG CONSIGNADO", "-" empty
    QTest::addColumn<QList<qint64>>("valores");
    QTest::addColumn<qint64>("base");
    QTest::addColumn<qint64>("emprestimos");
    QTest::addColumn<qint64>("margem");
    QTest::addColumn<qint64>("impressa");
    QTest::newRow("salary only") << QStringList{"S N N"} << QList<qint64>{100000} << qint64(100000)
                                 << qint64(0) << qint64(30000) << qint64(30000);
    // A deduction with CONSIGNADO at "N" lowers the base: 100000 - 20000 = 80000, and 30 % of that
    // is 24000.
    QTest::newRow("deduction from the base")
        << QStringList{"S N N", "N S N"} << QList<qint64>{100000, 20000} << qint64(80000)
        << qint64(0) << qint64(24000) << qint64(24000);
    // With CONSIGNADO at "S" the same deduction counts as a loan instead and leaves the base
    // whole; taking it from both would charge it twice.
    QTest::newRow("a loan already taken")
        << QStringList{"S N N", "N S S"} << QList<qint64>{100000, 10000} << qint64(100000)
        << qint64(10000) << qint64(20000) << qint64(20000);
    // An empty CONSIGNADO is neither "S" nor "N", so the 20000 goes to neither total.
    QTest::newRow("empty CONSIGNADO: neither")
        << QStringList{"S N N", "N S -"} << QList<qint64>{100000, 20000} << qint64(100000)
        << qint64(0) << qint64(30000) << qint64(30000);
    // 30 % of 10000 is 3000, less 5000 gives -2000. The margin keeps its sign; only the printed
    // value stops at 0.
    QTest::newRow("negative margin prints 0")
        << QStringList{"S N N", "N S S"} << QList<qint64>{10000, 5000} << qint64(10000)
        << qint64(5000) << qint64(-2000) << qint64(0);
    // 30 % of 5 cents is 1.5 cents, expected as 2.
    QTest::newRow("half a cent rounds away from zero")
        << QStringList{"S N N"} << QList<qint64>{5} << qint64(5) << qint64(0) << qint64(2)
        << qint64(2);
  }
  void margemConsignavel() {
    QFETCH(QStringList, flags);
    QFETCH(QList<qint64>, valores);
    QFETCH(qint64, base);
    QFETCH(qint64, emprestimos);
    QFETCH(qint64, margem);
    QFETCH(qint64, impressa);
    regras::MargemConsignavel m;
    // Flags and amounts are paired by position, so a row needs as many amounts as flag strings,
    // and each string needs three fields.
    for (int i = 0; i < flags.size(); ++i) {
      QStringList f = flags[i].split(u' ');
      // "-" stands for an empty field in the table, which keeps it visible between the spaces; it
      // is cleared here so the rule receives a truly empty flag.
      for (QString& s : f)
        if (s == u"-") s.clear();
      m.soma({f[0], f[1], f[2]}, Dinheiro::deCentavos(valores[i]));
    }
    QCOMPARE(m.base(), Dinheiro::deCentavos(base));
    QCOMPARE(m.emprestimos(), Dinheiro::deCentavos(emprestimos));
    QCOMPARE(m.margem(), Dinheiro::deCentavos(margem));
    QCOMPARE(m.impressa(), Dinheiro::deCentavos(impressa));
  }

  // A code can be imported when it has one to three characters, all of them digits. A short one
  // such as "7" is accepted as it is.
  void codigoImportavel_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("importavel");
    QTest::newRow("012") << "012" << true;
    QTest::newRow("000") << "000" << true;
    QTest::newRow("7") << "7" << true;
    QTest::newRow("letter") << "1A2" << false;
    QTest::newRow("sign") << "-12" << false;
    QTest::newRow("too long") << "1234" << false;
    QTest::newRow("empty") << "" << false;
  }
  void codigoImportavel() {
    QFETCH(QString, codigo);
    QFETCH(bool, importavel);
    QCOMPARE(regras::CodigoImportavel(codigo), importavel);
  }

  // The import replaces the events no row names in one transaction and brings back the
  // built-in events the source lacks. A built-in code of the source brings only its name: kind,
  // flags and priority stay the system's, whatever the legacy sums say.
  void importacaoSubstituiOCatalogo() {
    Insere(con(), EventoTeste{.id = "300"});
    // Each rubric has a code, a name and two sums. The first sum is the credit side: 012 with 5
    // and 0 becomes kind "C". Code 100 has only the second sum, which would point to a debit, yet
    // it must stay "C".
    QVector<regras::RubricaLegada> rubricas = {
        {"000", "RUBRICA ZERO", Dinheiro::deReais(10), Dinheiro()},
        {"012", "GRATIFICACAO", Dinheiro::deReais(5), Dinheiro()},
        {"012", "OUTRO NOME", Dinheiro(), Dinheiro::deReais(1)},
        {"1A", "LETRA", Dinheiro(), Dinheiro()},
        {"100", "SALARIO DA ORIGEM", Dinheiro(), Dinheiro::deReais(3)},
        {"999", "IMPOSTO DE RENDA", Dinheiro(), Dinheiro()},
        {"991", "", Dinheiro(), Dinheiro()},
    };
    QList<int> passos;
    // The total is fixed from the start: 21 events in the catalogue (20 built-in and 300) plus 7
    // rubrics. A failed `QCOMPARE` in here returns only from the lambda, so the import goes on
    // although the test is marked as failed.
    const auto r = regras::ImportaEventos(con(), rubricas, [&](int feito, int total) {
      QCOMPARE(total, 21 + 7);
      passos << feito;
    });
    QCOMPARE(passos.last(), 28);
    QCOMPARE(r.excluidos, 21);
    // The five are 000, 012, 100, 999 and 991.
    QCOMPARE(r.importados, 5);
    // 012 is listed for its second rubric, as the first one with a code wins, and 1A because it is
    // not all digits.
    QCOMPARE(r.ignorados, (QStringList{"012", "1A"}));
    // Of the 20 built-in events the source brings three (100, 999 and 991), so 17 have to be made
    // again. With the 5 imported that gives the 22 rows counted below.
    QCOMPARE(r.recriados.size(), 17);
    QCOMPARE(r.mantidos, QStringList());
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM EVENTOS")), 22);
    const auto doze =
        con().primeira(QStringLiteral("SELECT * FROM EVENTOS WHERE IDEVENTO = '012'"));
    QCOMPARE((*doze)["EVENTO"].texto(), QStringLiteral("GRATIFICACAO"));
    QCOMPARE((*doze)["TIPO"].texto(), QStringLiteral("C"));
    // Columns the rubric says nothing about are left null, not filled with "N" or 0.
    QVERIFY((*doze)["AUTOMATICO"].nulo());
    QVERIFY((*doze)["PRIORIDADE"].nulo());
    // Built-in codes, brought by the source (the name the source gives, or its own) or
    // recreated: the system's kind, computed by the calculation, in the priority table's order.
    const struct {
      const char* codigo;
      const char* nome;
      const char* tipo;
      int prioridade;
    } doSistema[] = {{"100", "SALARIO DA ORIGEM", "C", 0},
                     {"999", "IMPOSTO DE RENDA", "D", 9},
                     {"991", "Faltas", "D", 3},
                     {"998", "INSS", "D", 6},
                     {"200", "Décimo terceiro", "C", 2}};
    for (const auto& e : doSistema) {
      const auto l = con().primeira(QStringLiteral("SELECT * FROM EVENTOS WHERE IDEVENTO = :E"),
                                    {{"E", QString::fromLatin1(e.codigo)}});
      // The result is tested before it is dereferenced, and the code is passed as the message so
      // that a missing row can be told from the others in the loop.
      QVERIFY2(l, e.codigo);
      // The name is decoded as UTF-8 because of accents as in "Décimo"; the code and kind are
      // plain ASCII.
      QCOMPARE((*l)["EVENTO"].texto(), QString::fromUtf8(e.nome));
      QCOMPARE((*l)["TIPO"].texto(), QString::fromLatin1(e.tipo));
      QCOMPARE((*l)["AUTOMATICO"].texto(), QStringLiteral("S"));
      QCOMPARE((*l)["CONSIGNADO"].texto(), QStringLiteral("N"));
      QCOMPARE((*l)["PRIORIDADE"].inteiro(), e.prioridade);
    }
  }

  // An event a payroll entry or a list still names stays as it was, each named with who names
  // it; the rubric of its code does not replace it. No row is left naming an event that is gone.
  void importacaoMantemOsEventosNomeados() {
    // Four cases in one: 300 is named by a payroll entry, 301 owns a base list, 302 is listed in
    // it, and 303 is named by nothing and may go.
    for (const char* e : {"300", "301", "302", "303"})
      Insere(con(), EventoTeste{.id = e, .nome = QStringLiteral("ANTIGO ") + QLatin1String(e)});
    con().executar(
        QStringLiteral("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO) VALUES "
                       "('00000001', '01', '2024', '300')"));
    con().executar(QStringLiteral("INSERT INTO EVENTOS_BASE VALUES ('301', '302')"));
    // 300 meets an event that has to stay, while 310 has a free code and shows that the rest of
    // the import still goes ahead.
    const QVector<regras::RubricaLegada> rubricas = {{"300", "NOVO", Dinheiro(), Dinheiro()},
                                                     {"310", "NOVA", Dinheiro(), Dinheiro()}};
    const auto r = regras::ImportaEventos(con(), rubricas);
    // Both ends of a base row are held, each with its own wording: 301 has 302 in its base, 302 is
    // in the base of 301.
    QCOMPARE(r.mantidos,
             (QStringList{"Evento 300 (ANTIGO 300): está no lançamento do servidor 00000001 em "
                          "01/2024.",
                          "Evento 301 (ANTIGO 301): tem o evento 302 na base de cálculo.",
                          "Evento 302 (ANTIGO 302): está na base de cálculo do evento 301."}));
    // Lists only kept events whose code a rubric also brought; 301 and 302 are kept too, but no
    // rubric asked for their codes.
    QCOMPARE(r.naoSubstituidos, QStringList{"300"});
    QCOMPARE(r.importados, 1);
    QCOMPARE(r.excluidos, 21);  // 303 and the 20 built-in events, made again
    QCOMPARE(
        con().valor(QStringLiteral("SELECT EVENTO FROM EVENTOS WHERE IDEVENTO = '300'")).texto(),
        QStringLiteral("ANTIGO 300"));
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM EVENTOS WHERE IDEVENTO IN ('303')")), 0);
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM EVENTOS WHERE IDEVENTO = '310'")), 1);
    // Counts payroll entries whose event no longer exists; a non-zero count would mean the import
    // removed an event still in use.
    QCOMPARE(conta(QStringLiteral(
                 "SELECT COUNT(*) FROM FINANCEIRO F WHERE NOT EXISTS (SELECT 1 FROM EVENTOS E "
                 "WHERE E.IDEVENTO = F.IDEVENTO)")),
             0);
    // Checks both columns, since a base row is left dangling when either its owner or the event it
    // lists is gone.
    QCOMPARE(conta(QStringLiteral(
                 "SELECT COUNT(*) FROM EVENTOS_BASE B WHERE NOT EXISTS (SELECT 1 FROM EVENTOS E "
                 "WHERE E.IDEVENTO = B.IDEVENTO) OR NOT EXISTS (SELECT 1 FROM EVENTOS E WHERE "
                 "E.IDEVENTO = B.IDEVENTO_BASE)")),
             0);
  }

  // A consignment line not booked names its event (by its number), but only tells of it: the
  // event is replaced by the rubric of its code, and the line goes with the event it named; a
  // line of no lender (event 0) names none and stays. No line names an event that is not there.
  void importacaoSubstituiOEventoDoConsignado() {
    Insere(con(), EventoTeste{.id = "301", .nome = QStringLiteral("BANCO X 1"), .tipo = "D"});
    Insere(con(), EventoTeste{.id = "302", .nome = QStringLiteral("BANCO X 2"), .tipo = "D"});
    // One line names event 301 and the other has event 0, the mark of a line without lender. Event
    // 302 gets no line and serves as the plain case beside 301.
    for (const char* evento : {"301", "0"})
      con().executar(
          QStringLiteral("INSERT INTO RUBRI_CONSIGNADOS (I_IDSERVIDOR, I_MES, I_ANO, I_IDEVENTO, "
                         "N_VALOR) VALUES (7, 3, 2020, :E, 150)"),
          {{QStringLiteral("E"), QString::fromLatin1(evento)}});
    const QVector<regras::RubricaLegada> rubricas = {
        {"301", "GRATIFICACAO", Dinheiro::deReais(5), Dinheiro()},
        {"302", "ADICIONAL", Dinheiro::deReais(5), Dinheiro()}};
    const auto r = regras::ImportaEventos(con(), rubricas);
    // Both report lists stay empty: a consignment line, unlike a payroll entry or a base row, does
    // not hold its event in the catalogue.
    QCOMPARE(r.mantidos, QStringList());
    QCOMPARE(r.naoSubstituidos, QStringList());
    QCOMPARE(
        con().valor(QStringLiteral("SELECT EVENTO FROM EVENTOS WHERE IDEVENTO = '301'")).texto(),
        QStringLiteral("GRATIFICACAO"));
    QCOMPARE(
        con().valor(QStringLiteral("SELECT EVENTO FROM EVENTOS WHERE IDEVENTO = '302'")).texto(),
        QStringLiteral("ADICIONAL"));
    // Consignment lines hold the event as a number while the catalogue holds three-character text,
    // so the number is padded before comparing: 7 would become "007". Event 0 is left out because
    // it names no event.
    QCOMPARE(conta(QStringLiteral(
                 "SELECT COUNT(*) FROM RUBRI_CONSIGNADOS C WHERE C.I_IDEVENTO <> 0 AND NOT EXISTS "
                 "(SELECT 1 FROM EVENTOS E WHERE E.IDEVENTO = LPAD(C.I_IDEVENTO, 3, '0'))")),
             0);
    // Of the two lines only the one with event 0 is left; the next check makes sure it is that one
    // and not the line of 301.
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM RUBRI_CONSIGNADOS")), 1);
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM RUBRI_CONSIGNADOS WHERE I_IDEVENTO = 0")),
             1);
  }

  // An event nothing names whose code a rubric brings again: as itself (its name, blanks and
  // case aside, or no name) it keeps every column the rubric has no field for, its name and kind
  // set from the rubric and told; as another rubric (another name) it is replaced, and told.
  void eventoQueVolta_data() {
    // `nome` is what the rubric brings, `mesmo` whether it counts as the same event, `nomeDepois`
    // the name expected in the table, and `dito` the sentence reported.
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("mesmo");
    QTest::addColumn<QString>("nomeDepois");
    QTest::addColumn<QString>("dito");
    // Accents do not count in the comparison either: GRATIFICACAO matches Gratificação, and the
    // rubric's spelling is then stored.
    QTest::newRow("mesmo nome") << "GRATIFICACAO" << true << "GRATIFICACAO"
                                << "Evento 050 (Gratificação): o tipo passou de D a C.";
    // Blanks and case are ignored only for matching; the name is stored just as the rubric has it,
    // outer spaces included.
    QTest::newRow("mesmo nome noutra caixa e espaços")
        << "  gratificação " << true << "  gratificação "
        << "Evento 050 (Gratificação): o tipo passou de D a C.";
    QTest::newRow("sem nome") << "" << true << "Gratificação"
                              << "Evento 050 (Gratificação): o tipo passou de D a C: a rubrica "
                                 "não traz nome; ficou o do cadastro.";
    // Refused by its column (a character Windows-1252 lacks): still the same rubric by its
    // letters, and the catalogue's name stays.
    QTest::newRow("mesmo nome recusado pela coluna")
        << "Gratificação \u2603" << true << "Gratificação"
        << "Evento 050 (Gratificação): o tipo passou de D a C.";
    // A different name makes it another event, so the message tells of the change of name and says
    // nothing of the kind.
    QTest::newRow("outro nome") << "ADICIONAL NOTURNO" << false << "ADICIONAL NOTURNO"
                                << "Evento 050: era \"Gratificação\", passa a \"ADICIONAL "
                                   "NOTURNO\".";
  }
  void eventoQueVolta() {
    QFETCH(QString, nome);
    QFETCH(bool, mesmo);
    QFETCH(QString, nomeDepois);
    QFETCH(QString, dito);
    // Starts as a debit, while the rubric's credit sum of 5 makes it "C"; that is the change from
    // D to C told in the messages.
    Insere(con(), EventoTeste{.id = "050", .nome = QStringLiteral("Gratificação"), .tipo = "D"});
    // Fills columns for which a rubric has no field, so the loop at the end has values that can be
    // seen to survive or vanish.
    con().executar(
        QStringLiteral("UPDATE EVENTOS SET AUTOMATICO = 'S', CONSIGNAVEL = 'S', TIRASEFIP = 'S', "
                       "DEDUZSEFIP = 'S', PRIORIDADE = 4, VINCULACAO_DIRF = '0561', MANAD = '2' "
                       "WHERE IDEVENTO = '050'"));
    // The row is taken before the import, as the event may be replaced by a new row under the same
    // code.
    const auto antes =
        *con().primeira(QStringLiteral("SELECT * FROM EVENTOS WHERE IDEVENTO = '050'"));
    const auto r = regras::ImportaEventos(con(), {{"050", nome, Dinheiro::deReais(5), Dinheiro()}});
    const auto depois =
        *con().primeira(QStringLiteral("SELECT * FROM EVENTOS WHERE IDEVENTO = '050'"));
    QCOMPARE(depois["EVENTO"].texto(), nomeDepois);
    QCOMPARE(depois["TIPO"].texto(), QStringLiteral("C"));
    QCOMPARE(r.importados, 1);
    // The sentence must be in the list that fits the case, and the other list must be empty, so an
    // event is never reported as both returned and replaced.
    QCOMPARE(mesmo ? r.voltaram : r.outros, QStringList{dito});
    QVERIFY((mesmo ? r.outros : r.voltaram).isEmpty());
    // Every other column the catalogue held: kept by the same event, gone with another.
    for (const QString& coluna : antes.nomes()) {
      // Name and kind are checked above and the code is the same by the query. Columns null
      // beforehand are skipped, as they could not show whether a value was kept or lost.
      if (coluna == u"EVENTO" || coluna == u"TIPO" || coluna == u"IDEVENTO" || antes[coluna].nulo())
        continue;
      // The same event keeps each value exactly; a replaced one must not inherit any, or the new
      // rubric would carry the flags of an unrelated event.
      if (mesmo)
        QVERIFY2(depois[coluna] == antes[coluna], qPrintable(coluna));
      else
        QVERIFY2(depois[coluna].nulo(), qPrintable(coluna));
    }
  }

  // A failure while writing (here an insert the database refuses) changes nothing.
  void importacaoQueFalhaNaoMudaNada() {
    Insere(con(), EventoTeste{.id = "300", .nome = "MANTIDO"});
    con().executar(QStringLiteral("INSERT INTO EVENTOS_BASE VALUES ('300', '100')"));
    // Makes the database refuse the insert of 050. It comes after 010 in the list, so there is an
    // acceptable rubric before the one that fails.
    RecusaInsercaoDeEvento(con(), QStringLiteral("050"));
    const QVector<regras::RubricaLegada> rubricas = {{"010", "PRIMEIRA", Dinheiro(), Dinheiro()},
                                                     {"050", "RECUSADA", Dinheiro(), Dinheiro()}};
    // The error has to reach the caller as `bd::ErroBanco`; an import that swallowed it would look
    // like a success.
    QVERIFY_THROWS_EXCEPTION(bd::ErroBanco, regras::ImportaEventos(con(), rubricas));
    // The 20 built-in events and 300, as before the call. The checks that follow look at a name, a
    // base row and the absence of 010, because an equal count alone could hide replaced rows.
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM EVENTOS")), 21);
    QCOMPARE(
        con().valor(QStringLiteral("SELECT EVENTO FROM EVENTOS WHERE IDEVENTO = '300'")).texto(),
        QStringLiteral("MANTIDO"));
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM EVENTOS_BASE")), 1);
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM EVENTOS WHERE IDEVENTO = '010'")), 0);
  }
};

// Unlike `QTEST_GUILESS_MAIN`, this picks the application object by the Qt modules in the build, a
// GUI one if those are linked. The moc include must follow the class, as it holds the code
// `Q_OBJECT` needs for a class defined in a source file.
QTEST_MAIN(TstRegrasEventos)
#include "tst_regras_eventos.moc"

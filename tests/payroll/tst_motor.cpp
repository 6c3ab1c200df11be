#include <QTest>
#include <algorithm>

#include "app/dados/Conexao.h"
#include "app/dados/ErroFolha.h"
#include "app/nucleo/uGlobal.h"
#include "employees/CalculoServidor.h"
#include "employees/udmServidores.h"
#include "payroll/Calculo.h"
#include "payroll/ContextoBanco.h"
#include "payroll/Motor.h"
#include "payroll/registro/CalculoNoRegistro.h"
#include "rules/PeriodoFolha.h"
#include "support/FixturasBanco.h"
#include "support/GravadorLog.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"
#include "support/TabelasOficiais.h"

using namespace calculo;

// The run over all employees on a real database: a small body with a main bond and its
// secondary bond, a typed salary entry, an employee whose store the database refuses, the
// official tables; run for "03", "13" and "14" and for a closed period.
class TstMotor : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  bd::Conexao& con() { return modulo->conexao(); }

  void exec(const QString& sql, const bd::Parametros& p = {}) { con().executar(sql, p); }

  void lista(const char* tabela, const char* coluna, const char* evento,
             std::initializer_list<const char*> listados) {
    ListaNoEvento(con(), tabela, coluna, evento, listados);
  }

  void periodo(const char* mes, const char* situacao, const char* mesSefip) {
    Insere(con(),
           PeriodoTeste{QString::fromLatin1(mes), QStringLiteral("2020"),
                        QString::fromLatin1(situacao), QStringLiteral("02"), QStringLiteral("2020"),
                        QString::fromLatin1(mesSefip), QStringLiteral("2020")});
  }

  // An employee with a month record in `mes` whose switches are `switches` (columns set to
  // "S"; the others "N").
  // The run's warnings after the first, when it names the bonds with no month record in the
  // period (semRegistroMensalNomeado shows it): the fixture's periods always leave some out.
  static QStringList depoisDosForaDaFolha(QStringList avisos) {
    if (!avisos.isEmpty() && avisos.front().startsWith(QStringLiteral(
                                 "Atenção, estes servidores não têm registro mensal na folha")))
      avisos.removeFirst();
    return avisos;
  }
  void servidor(const char* id, const char* cpf, const char* principal, const char* mes,
                QStringList switches) {
    Insere(con(), ServidorTeste{.id = QString::fromLatin1(id)});
    exec(QStringLiteral("UPDATE SERVIDORES SET CPF = :C, VINCULO_PRINCIPAL = :P, DECIMO = 'S' "
                        "WHERE IDSERVIDOR = :I"),
         {{QStringLiteral("C"), cpf}, {QStringLiteral("P"), principal}, {QStringLiteral("I"), id}});
    mensal(id, mes, switches);
  }
  void mensal(const char* id, const char* mes, const QStringList& switches) {
    MensalTeste m;
    m.servidor = QString::fromLatin1(id);
    m.mes = QString::fromLatin1(mes);
    m.pccs = QStringLiteral("0001");
    Insere(con(), m);
    for (const char* c :
         {"DESCONTA_IRRF", "DESCONTA_INSS", "DESCONTA_RPPS", "LANCA_ANUENIO", "LANCA_TRIENIO",
          "LANCA_QUINQUENIO", "LANCA_DECENIO", "LANCA_SALARIO", "LANCA_FUNCAO", "DECIMO_ANIV"})
      exec(QStringLiteral("UPDATE MENSAL SET %1 = :V WHERE IDSERVIDOR = :I AND MES = :M")
               .arg(QString::fromLatin1(c)),
           {{QStringLiteral("V"), switches.contains(QString::fromLatin1(c)) ? "S" : "N"},
            {QStringLiteral("I"), id},
            {QStringLiteral("M"), mes}});
  }

  Dinheiro valor(const char* id, const char* mes, const char* evento) {
    return con()
        .valor(
            QStringLiteral("SELECT N_VALOR FROM FINANCEIRO WHERE IDSERVIDOR = :I AND MES = "
                           ":M AND ANO = '2020' AND IDEVENTO = :E"),
            {{QStringLiteral("I"), id}, {QStringLiteral("M"), mes}, {QStringLiteral("E"), evento}})
        .dinheiro();
  }
  QStringList eventos(const char* id, const char* mes) {
    QStringList r;
    for (const bd::Linha& l : con().consultar(
             QStringLiteral("SELECT IDEVENTO FROM FINANCEIRO WHERE IDSERVIDOR = :I AND MES = :M "
                            "AND ANO = '2020' ORDER BY IDEVENTO"),
             {{QStringLiteral("I"), id}, {QStringLiteral("M"), mes}}))
      r << l[0].texto();
    return r;
  }

 private slots:
  void init() {
    modulo.emplace();
    InsereTabelasOficiais(con());
    for (const char* m : {"03", "13", "14"})
      periodo(m, "ABERTA", m[0] == '0' ? m : "12");
    periodo("04", "FECHADA", "04");
    exec(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0001', 'GERAL')"));
    exec(
        QStringLiteral("INSERT INTO CLASSES (IDPCCS, IDCLASSE, I_ANO_INICIAL, I_ANO_FINAL) "
                       "VALUES ('0001', '0001', 0, 99)"));
    exec(
        QStringLiteral("INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, D_DATA, "
                       "N_VALOR) VALUES ('0001', '0001', '0001', '2019-01-01', 3000)"));
    lista("EVENTOS_BASE", "IDEVENTO_BASE", "998", {"101", "193"});
    lista("EVENTOS_BASE", "IDEVENTO_BASE", "999", {"101", "193"});
    lista("EVENTOS_DESCONTO", "IDEVENTO_DESCONTO", "999", {"998"});
    lista("EVENTOS_BASE", "IDEVENTO_BASE", "193", {"101"});
    lista("EVENTOS_BASE", "IDEVENTO_BASE", "200", {"101"});
    lista("EVENTOS_BASE", "IDEVENTO_BASE", "898", {"101"});
    const QStringList mesInteiro = {"LANCA_SALARIO", "DESCONTA_INSS", "DESCONTA_IRRF",
                                    "LANCA_QUINQUENIO"};
    // The main bond, and its secondary bond of the same person (no INSS nor income tax of
    // its own; its credits go to the main bond's).
    servidor("00000001", "529.982.247-25", "", "03", mesInteiro);
    servidor("00000002", "529.982.247-25", "00000001", "03", {"LANCA_SALARIO", "DESCONTA_INSS"});
    // A typed salary entry, replaced by the automatic one.
    servidor("00000003", "111.444.777-35", "", "03", {"LANCA_SALARIO"});
    Insere(con(), LancamentoTeste{.servidor = QStringLiteral("00000003"),
                                  .mes = QStringLiteral("03"),
                                  .evento = QStringLiteral("101"),
                                  .valor = R("123.45")});
    // The database refuses this one's entries.
    servidor("00000004", "123.456.789-09", "", "03", {"LANCA_SALARIO"});
    exec(QStringLiteral("CREATE EXCEPTION E_TESTE 'gravação recusada pelo banco'"));
    exec(
        QStringLiteral("CREATE TRIGGER T_RECUSA FOR FINANCEIRO BEFORE INSERT AS BEGIN "
                       "IF (NEW.IDSERVIDOR = '00000004') THEN EXCEPTION E_TESTE; END"));
    // Without a month record in the period: not in that payroll.
    Insere(con(), ServidorTeste{.id = QStringLiteral("00000005")});
  }
  void cleanup() { modulo.reset(); }

  void folhaMensal() {
    GravadorLog log;
    const ResumoExecucao r = Motor(con()).calcula(
        ::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020")), Ajustes{});
    QVERIFY(!r.folhaFechada);
    QCOMPARE(r.calculados, 3);
    QCOMPARE(r.falhas.size(), 1);
    QCOMPARE(r.falhas[0].servidor, QStringLiteral("00000004"));
    // Said in Portuguese; the trigger's exception, the engine's text, goes to the log.
    QCOMPARE(r.falhas[0].mensagem,
             MensagemCalculoRecusadoPeloBanco(QStringLiteral("00000004"),
                                              QStringLiteral("SERVIDOR DE TESTE")));
    QVERIFY(r.falhas[0].detalhe.contains(QStringLiteral("gravação recusada")));
    QVERIFY(log.contem("folha.calculo", {"00000004", "gravação recusada"}));
    QCOMPARE(eventos("00000004", "03"), QStringList());  // kept what it had: nothing

    // Secondary bond: its own salary, family allowance entry, no 998 nor 999.
    QCOMPARE(eventos("00000002", "03"), QStringList({"101", "898"}));
    QCOMPARE(valor("00000002", "03", "101"), R("3000.00"));
    // Main bond: 10 years -> 193 at 10 %; INSS on 3.300,00 + the other bond's 3.000,00,
    // above the ceiling (6.101,06): 78,38 + 94,01 + 125,38 + 415,33.
    QCOMPARE(eventos("00000001", "03"), QStringList({"101", "193", "898", "998", "999"}));
    QCOMPARE(valor("00000001", "03", "193"), R("300.00"));  // 3.000,00 x 10 %
    QCOMPARE(valor("00000001", "03", "998"), R("713.10"));
    const auto m = con().primeira(QStringLiteral(
        "SELECT N_INSS_ALIQUOTA, N_INSS_ACIMA, N_BRUTO, N_DESCONTOS, N_LIQUIDO, SITUACAO FROM "
        "MENSAL WHERE IDSERVIDOR = '00000001' AND MES = '03'"));
    QCOMPARE((*m)[0].decimal().mantissa, qint64(1400));
    // 6.300,00 - 6.101,06 = 198,94 above the ceiling, of 6.300,00
    QCOMPARE((*m)[1].texto(), QStringLiteral("3,157778"));
    QCOMPARE((*m)[2].dinheiro(), R("3300.00"));  // 3.000,00 + 300,00
    QCOMPARE((*m)[4].dinheiro(), (*m)[2].dinheiro() - (*m)[3].dinheiro());
    QCOMPARE((*m)[5].texto(), QStringLiteral("ATIVO"));
    // Income tax on 3.300,00 + 3.000,00 less the INSS, 2015 table, 27,5 %.
    // 3.300,00 - 713,10 + 3.000,00 = 5.586,90 x 27,5 % - 869,36.
    QCOMPARE(valor("00000001", "03", "999"), R("667.04"));
    // The typed salary gave way to the automatic one.
    QCOMPARE(valor("00000003", "03", "101"), R("3000.00"));
    QCOMPARE(con()
                 .valor(QStringLiteral("SELECT AUTOMATICA FROM FINANCEIRO WHERE IDSERVIDOR = "
                                       "'00000003' AND MES = '03' AND IDEVENTO = '101'"))
                 .texto(),
             QStringLiteral("S"));
    QVERIFY(!FichaDoServidor(con(), QStringLiteral("00000005"),
                             ::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020"))));
  }

  // An employee refused in the middle of the run keeps what he had (his automatic entry,
  // deleted before the refusal, too); the ones after him are calculated and stored.
  void recusadoNoMeioMantemOQueTinha() {
    Insere(con(), LancamentoTeste{.servidor = QStringLiteral("00000001"),
                                  .mes = QStringLiteral("03"),
                                  .evento = QStringLiteral("101"),
                                  .valor = R("111.11"),
                                  .automatica = QStringLiteral("S")});
    exec(
        QStringLiteral("CREATE TRIGGER T_RECUSA_1 FOR FINANCEIRO BEFORE INSERT AS BEGIN "
                       "IF (NEW.IDSERVIDOR = '00000001') THEN EXCEPTION E_TESTE; END"));
    const ResumoExecucao r = Motor(con()).calcula(
        ::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020")), Ajustes{});
    QCOMPARE(r.calculados, 2);
    QCOMPARE(r.falhas.size(), 2);
    QCOMPARE(r.falhas[0].servidor, QStringLiteral("00000001"));
    QCOMPARE(r.falhas[1].servidor, QStringLiteral("00000004"));
    QCOMPARE(eventos("00000001", "03"), QStringList({"101"}));
    QCOMPARE(valor("00000001", "03", "101"), R("111.11"));
    QVERIFY(con()
                .valor(QStringLiteral("SELECT N_BRUTO FROM MENSAL WHERE IDSERVIDOR = '00000001' "
                                      "AND MES = '03'"))
                .nulo());
    QCOMPARE(eventos("00000002", "03"), QStringList({"101", "898"}));
    QCOMPARE(valor("00000003", "03", "101"), R("3000.00"));
  }

  // A store the database refuses with an error of its own, not a conflict (a trigger's
  // exception, a constraint the store violates), lists the employee with his name and what
  // failed, in Portuguese; the engine's text ("exception", "CHECK constraint", the trigger's
  // line) goes to the log and to the failure's detail, never to the clerk's line.
  void falhaDoBancoDitaEmPortugues() {
    exec(
        QStringLiteral("ALTER TABLE MENSAL ADD CONSTRAINT C_TESTE CHECK (IDSERVIDOR <> "
                       "'00000003' OR N_BRUTO IS NULL OR N_BRUTO < 0)"));
    GravadorLog log;
    const ResumoExecucao r = Motor(con()).calcula(
        ::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020")), Ajustes{});
    QCOMPARE(r.calculados, 2);
    QCOMPARE(r.falhas.size(), 2);
    const struct {
      const char* servidor;
      const char* doMotor;
    } esperadas[] = {{"00000003", "C_TESTE"}, {"00000004", "E_TESTE"}};
    for (int i = 0; i < 2; ++i) {
      const FalhaServidor& f = r.falhas[i];
      const QString s = QString::fromLatin1(esperadas[i].servidor);
      QCOMPARE(f.servidor, s);
      QCOMPARE(f.nome, QStringLiteral("SERVIDOR DE TESTE"));
      QCOMPARE(f.mensagem, MensagemCalculoRecusadoPeloBanco(s, f.nome));
      QVERIFY(f.mensagem.contains(s + QStringLiteral(" - SERVIDOR DE TESTE")));
      for (const char* ingles : {"exception", "constraint", "trigger", "_TESTE", "line"})
        QVERIFY2(!f.mensagem.contains(QLatin1String(ingles), Qt::CaseInsensitive),
                 qPrintable(f.mensagem));
      QVERIFY2(f.detalhe.contains(QLatin1String(esperadas[i].doMotor)), qPrintable(f.detalhe));
      QVERIFY2(
          log.contem(QStringLiteral("folha.calculo"), {s, QLatin1String(esperadas[i].doMotor)}),
          qPrintable(log.tudo()));
      QVERIFY(con()
                  .valor(QStringLiteral("SELECT N_BRUTO FROM MENSAL WHERE IDSERVIDOR = :S AND "
                                        "MES = '03'"),
                         {{QStringLiteral("S"), s}})
                  .nulo());
    }
  }

  // The run's context answers dated rows by the one series rule: commissions by the latest
  // date not after the day (same date: highest key), career-plan references newest date
  // first and, within a date, in class order; rows without a date or after the day never.
  void contextoEmVigor() {
    exec(QStringLiteral("INSERT INTO FUNCOES (IDFUNCAO, FUNCAO) VALUES ('0001', 'DIRETOR')"));
    for (auto [chave, data, valor] :
         {std::tuple{"0001", QDate(2020, 1, 1), 100}, std::tuple{"0003", QDate(2020, 3, 31), 300},
          std::tuple{"0002", QDate(2020, 3, 31), 200}, std::tuple{"0004", QDate(), 900}})
      exec(QStringLiteral("INSERT INTO COMISSOES (IDFUNCAO, IDCOMISSAO, D_DATA, N_VALOR) "
                          "VALUES ('0001', :C, :D, :V)"),
           {{QStringLiteral("C"), chave},
            {QStringLiteral("D"), data},
            {QStringLiteral("V"), valor}});
    exec(
        QStringLiteral("INSERT INTO CLASSES (IDPCCS, IDCLASSE, I_ANO_INICIAL, I_ANO_FINAL) "
                       "VALUES ('0001', '0002', 5, 9)"));
    for (auto [classe, ref, data, valor] : {std::tuple{"0002", "0010", QDate(2020, 3, 1), 3200},
                                            std::tuple{"0001", "0011", QDate(2020, 3, 1), 3100},
                                            std::tuple{"0002", "0012", QDate(2020, 4, 1), 9999},
                                            std::tuple{"0002", "0013", QDate(), 8888}})
      exec(QStringLiteral("INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, D_DATA, "
                          "N_VALOR) VALUES ('0001', :C, :R, :D, :V)"),
           {{QStringLiteral("C"), classe},
            {QStringLiteral("R"), ref},
            {QStringLiteral("D"), data},
            {QStringLiteral("V"), valor}});
    const auto ctx = ContextoBanco::Carrega(con(), Ajustes{});
    const QString funcao = QStringLiteral("0001");
    QCOMPARE(ctx->comissao(funcao, QDate(2019, 12, 31)), Dinheiro());
    QCOMPARE(ctx->comissao(funcao, QDate(2020, 1, 1)), R("100.00"));
    QCOMPARE(ctx->comissao(funcao, QDate(2020, 3, 30)), R("100.00"));
    QCOMPARE(ctx->comissao(funcao, QDate(2020, 3, 31)), R("300.00"));
    QList<Dinheiro> refs;
    for (const Referencia& r : ctx->referencias(QStringLiteral("0001"), QDate(2020, 3, 31)))
      refs << r.valor;
    // 01/03/2020 classes 0001 and 0002, then the 2019 row; April's not yet.
    QCOMPARE(refs, (QList<Dinheiro>{R("3100.00"), R("3200.00"), R("3000.00")}));
    QVERIFY(ctx->referencias(QStringLiteral("0001"), QDate(2018, 12, 31)).isEmpty());
  }

  // A period above "12" that cannot be dated is refused before anything is read, with the
  // refusal every other reader of the period's date gives.
  void periodoSemCompetenciaSefip() {
    Insere(con(), PeriodoTeste{.mes = QStringLiteral("15"), .ano = QStringLiteral("2020")});
    try {
      Motor(con()).calcula(::Periodo::LeCampos(QStringLiteral("15"), QStringLiteral("2020")),
                           Ajustes{});
      QFAIL("the run started");
    } catch (const ErroFolha& e) {
      QCOMPARE(e.texto(), regras::MensagemSemCompetenciaSefip(::Periodo::De(15, 2020)));
    }
  }

  // Period "13" counts the history of the year its row names: a year there that is none
  // ("20") is refused before anything is read, quoting it, instead of counting an empty year.
  void decimoComAnoInformacaoQueNaoEAno() {
    exec(QStringLiteral("UPDATE PARAMETROS SET ANO_INFORMACAO = '20' WHERE MES = '13'"));
    try {
      Motor(con()).calcula(::Periodo::De(13, 2020), Ajustes{});
      QFAIL("the run started");
    } catch (const ErroFolha& e) {
      QVERIFY2(e.texto().startsWith(QStringLiteral(
                   "Atenção, procedimento cancelado! O campo \"Ano Informação\" da folha "
                   "13/2020 em Parâmetros, \"20\", não é um ano")),
               qPrintable(e.texto()));
    }
    // A monthly period does not read it.
    exec(QStringLiteral("UPDATE PARAMETROS SET ANO_INFORMACAO = '20' WHERE MES = '03'"));
    QVERIFY(!Motor(con()).calcula(::Periodo::De(3, 2020), Ajustes{}).folhaFechada);
  }

  // The whole-period read takes the dependants and the absence and maternity periods of the
  // period's employees only: those of an employee without a month record in the period (here
  // one paid only in "13", and one paid in no period) are never read.
  void detalhesSoDoPeriodo() {
    Insere(con(), ServidorTeste{.id = QStringLiteral("00000006")});
    mensal("00000006", "13", {});
    for (const char* id : {"00000001", "00000005", "00000006"}) {
      const bd::Parametros p{{QStringLiteral("I"), id}};
      exec(QStringLiteral("INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE, PERMANENTE, D_IRRF) "
                          "VALUES (:I, '001', 'N', '2030-12-31')"),
           p);
      if (QByteArray(id) == "00000001") continue;
      exec(QStringLiteral("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, "
                          "MOVIMENTO_SEFIP) VALUES (:I, '01', '2020-03-10', 'P3')"),
           p);
      exec(QStringLiteral("INSERT INTO MATERNIDADE (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO) VALUES "
                          "(:I, '01', '2020-03-10')"),
           p);
    }
    const DetalhesDoPeriodo d = LeDetalhesDoPeriodo(
        con(), ::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020")));
    QCOMPARE(d.dependentes.keys(), QList<QString>{QStringLiteral("00000001")});
    QCOMPARE(d.dependentes.value(QStringLiteral("00000001")).size(), 1);
    QVERIFY(d.sustados.isEmpty());
    QVERIFY(d.maternidades.isEmpty());
    // Period "13" reads its own employee's rows.
    const DetalhesDoPeriodo d13 = LeDetalhesDoPeriodo(
        con(), ::Periodo::LeCampos(QStringLiteral("13"), QStringLiteral("2020")));
    QCOMPARE(d13.dependentes.keys(), QList<QString>{QStringLiteral("00000006")});
    QCOMPARE(d13.sustados.keys(), QList<QString>{QStringLiteral("00000006")});
    QCOMPARE(d13.maternidades.keys(), QList<QString>{QStringLiteral("00000006")});
    // An absence with its SEFIP movement, which tells who pays its days; a maternity leave has
    // none.
    QCOMPARE(d13.sustados.value(QStringLiteral("00000006")).value(0).movimentoSefip,
             QStringLiteral("P3"));
    QCOMPARE(d13.maternidades.value(QStringLiteral("00000006")).value(0).movimentoSefip, QString());
    // The run's records carry them.
    for (const Ficha& f :
         FichasDoPeriodo(con(), ::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020"))))
      QCOMPARE(f.dependentes.size(), f.idServidor == u"00000001" ? 1 : 0);
  }

  // A bond the period owes pay to and that has no month record in it is left out of the run and
  // named at its end, with why and what to do, before every other warning; no other is. A month:
  // the bonds in force in it (not one the month finds dismissed, or not yet admitted). Period
  // 13: those with "Décimo" in the register admitted by 31/12 and not dismissed by then (one
  // dismissed belongs to his termination; one without "Décimo" is owed nothing). A
  // complementary period: no one, since the clerk puts in it whom it pays. A period no one has a
  // month record of says it may not be generated.
  void semRegistroMensalNomeado_data() {
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QStringList>("nomeados");
    QTest::addColumn<QString>("porque");
    const QString teste = QStringLiteral(" - SERVIDOR DE TESTE");
    QTest::newRow("mensal") << "03"
                            << QStringList{"00000005" + teste, "00000006 - BIA",
                                           "00000009 - SEM DECIMO", "00000010 - DEMITIDA EM 30/11"}
                            << "que estavam em exercício no mês (admitidos até 31/03/2020 e não "
                               "demitidos antes de 01/03/2020)";
    QTest::newRow("décimo") << "13"
                            << QStringList{"00000002" + teste, "00000003" + teste,
                                           "00000004" + teste}
                            << "que têm direito ao décimo terceiro salário do ano (\"Décimo\" "
                               "marcado no cadastro, admitidos e não demitidos até 31/12/2020)";
    QTest::newRow("complementar") << "14" << QStringList() << "";
  }
  void semRegistroMensalNomeado() {
    QFETCH(QString, mes);
    QFETCH(QStringList, nomeados);
    QFETCH(QString, porque);
    mensal("00000001", "13", {"DESCONTA_INSS", "DESCONTA_IRRF"});
    mensal("00000001", "14", {});
    Insere(con(), ServidorTeste{.id = QStringLiteral("00000006"), .nome = QStringLiteral("BIA")});
    Insere(con(), ServidorTeste{.id = QStringLiteral("00000007")});
    exec(
        QStringLiteral("UPDATE SERVIDORES SET D_DEMISSAO = '2020-02-28' WHERE IDSERVIDOR = "
                       "'00000007'"));
    Insere(con(), ServidorTeste{.id = QStringLiteral("00000008"), .admissao = QDate(2021, 1, 4)});
    exec(QStringLiteral("UPDATE SERVIDORES SET DECIMO = 'S' WHERE IDSERVIDOR = '00000008'"));
    Insere(con(),
           ServidorTeste{.id = QStringLiteral("00000009"), .nome = QStringLiteral("SEM DECIMO")});
    exec(QStringLiteral("UPDATE SERVIDORES SET DECIMO = 'N' WHERE IDSERVIDOR = '00000009'"));
    Insere(con(), ServidorTeste{.id = QStringLiteral("00000010"),
                                .nome = QStringLiteral("DEMITIDA EM 30/11")});
    exec(
        QStringLiteral("UPDATE SERVIDORES SET DECIMO = 'S', D_DEMISSAO = '2020-11-30' WHERE "
                       "IDSERVIDOR = '00000010'"));
    const ResumoExecucao r =
        Motor(con()).calcula(::Periodo::LeCampos(mes, QStringLiteral("2020")), Ajustes{});
    const QString inicio = QStringLiteral(
                               "Atenção, estes servidores não têm registro mensal na folha "
                               "%1/2020 e ficaram fora do cálculo")
                               .arg(mes);
    if (nomeados.isEmpty()) {
      QVERIFY2(std::none_of(r.avisos.begin(), r.avisos.end(),
                            [&](const QString& a) { return a.contains(u"registro mensal"); }),
               qPrintable(r.avisos.join(u'\n')));
    } else {
      QVERIFY(!r.avisos.isEmpty());
      const QString aviso = r.avisos.front();
      QVERIFY2(aviso.startsWith(inicio), qPrintable(aviso));
      QVERIFY2(aviso.contains(QStringLiteral("nada foi calculado nem pago para eles, ") + porque +
                              QStringLiteral(". Abra cada um")),
               qPrintable(aviso));
      QVERIFY2(aviso.contains(QStringLiteral("\"Alterar\" e em \"Salvar\"")), qPrintable(aviso));
      QCOMPARE(aviso.split(u'\n').mid(1), nomeados);
      QVERIFY(!aviso.contains(QStringLiteral("não foi gerada")));
    }
    // Nobody with a month record: the period may not be generated, whoever it owes.
    exec(QStringLiteral("DELETE FROM FINANCEIRO"));
    exec(QStringLiteral("DELETE FROM MENSAL WHERE MES = :M"), {{QStringLiteral("M"), mes}});
    const ResumoExecucao vazia =
        Motor(con()).calcula(::Periodo::LeCampos(mes, QStringLiteral("2020")), Ajustes{});
    QCOMPARE(vazia.total, 0);
    QVERIFY2(vazia.avisos.value(0).contains(QStringLiteral("gere-a")),
             qPrintable(vazia.avisos.join(u'\n')));
  }

  // An employee whose month record is gone when the run stores it fails with a clear text in
  // the summary, and keeps what it had (its typed entry); the others are stored.
  void mensalAusenteNaGravacao() {
    const ResumoExecucao r = Motor(con()).calcula(
        ::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020")), Ajustes{},
        [&](int feitos, int) {
          if (feitos == 0)
            exec(QStringLiteral("DELETE FROM MENSAL WHERE IDSERVIDOR = '00000003' AND MES = '03'"));
        });
    QCOMPARE(r.calculados, 2);
    QCOMPARE(r.falhas.size(), 2);
    QCOMPARE(r.falhas[0].servidor, QStringLiteral("00000003"));
    QCOMPARE(r.falhas[0].mensagem, QStringLiteral("Atenção, o servidor 00000003 não tem registro "
                                                  "mensal na folha 03/2020; nada foi gravado."));
    QCOMPARE(eventos("00000003", "03"), QStringList{"101"});
    QCOMPARE(valor("00000003", "03", "101"), R("123.45"));
    QCOMPARE(eventos("00000001", "03"), QStringList({"101", "193", "898", "998", "999"}));
  }

  void ajustesExplicitos_data() {
    QTest::addColumn<bool>("mesDe30Dias");
    QTest::addColumn<Dinheiro>("salario");
    // Admitted on 16/03: 16 of March's 31 days, 3.000,00 x 16 / 31 = 1.548,387...
    QTest::newRow("calendar month") << false << R("1548.39");
    // 15 of 30 days, 3.000,00 x 15 / 30.
    QTest::newRow("30-day month") << true << R("1500.00");
  }
  // The run follows the settings its caller gives, whatever the session holds, and leaves
  // the session as it was; so does the register's calculation and the built-in events.
  void ajustesExplicitos() {
    QFETCH(bool, mesDe30Dias);
    QFETCH(Dinheiro, salario);
    Insere(con(), ServidorTeste{.id = QStringLiteral("00000007"), .admissao = QDate(2020, 3, 16)});
    mensal("00000007", "03", {"LANCA_SALARIO"});
    Global.MesDe30Dias = !mesDe30Dias;
    Ajustes a;
    a.mesDe30Dias = mesDe30Dias;
    Motor(con()).calcula(::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020")), a);
    QCOMPARE(valor("00000007", "03", "101"), salario);
    QCOMPARE(Global.MesDe30Dias, !mesDe30Dias);

    // The built-in events are the settings' list, not the session's.
    a.eventosSistema = QStringList{QStringLiteral("100")};
    const auto ctx = ContextoBanco::Carrega(con(), a);
    QVERIFY(ctx->eventoDoSistema(QStringLiteral("100")));
    QVERIFY(!ctx->eventoDoSistema(QStringLiteral("998")));
    QVERIFY(ContextoBanco::Carrega(con(), Ajustes{})->eventoDoSistema(QStringLiteral("998")));
  }

  // The register's path (the record read, the sources read from the database, the same
  // calculation) gives exactly what the run stored, and writes nothing.
  // The run reads its rows unordered and orders them itself, as the engine's ORDER BY would:
  // employees secondary bonds first (by main bond, descending), then by key; an employee's
  // entries by PRIORIDADE (none first), IDEVENTO, TIPO.
  void ordemComoADoBanco() {
    servidor("00000010", "111.444.777-35", "00000003", "03", {"LANCA_SALARIO"});
    servidor("00000011", "529.982.247-25", "00000001", "03", {"LANCA_SALARIO"});
    const std::pair<const char*, std::optional<int>> entradas[] = {
        {"704", std::nullopt}, {"700", 2}, {"703", 1}, {"702", 0}, {"701", std::nullopt}};
    for (const auto& [evento, prioridade] : entradas)
      Insere(con(), LancamentoTeste{.servidor = QStringLiteral("00000003"),
                                    .mes = QStringLiteral("03"),
                                    .evento = QString::fromLatin1(evento),
                                    .valor = R("1.00"),
                                    .automatica = QStringLiteral("N"),
                                    .prioridade = prioridade});
    const auto coluna = [&](const QString& sql) {
      QStringList r;
      for (const bd::Linha& l : con().consultar(sql))
        r << l[0].texto();
      return r;
    };
    const QVector<Ficha> fichas =
        FichasDoPeriodo(con(), ::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020")));
    QStringList ids;
    for (const Ficha& f : fichas)
      ids << f.idServidor;
    QCOMPARE(ids, coluna(QStringLiteral(
                      "SELECT S.IDSERVIDOR FROM SERVIDORES S JOIN MENSAL M ON M.IDSERVIDOR = "
                      "S.IDSERVIDOR AND M.MES = '03' AND M.ANO = '2020' ORDER BY "
                      "COALESCE(TRIM(S.VINCULO_PRINCIPAL), '') DESC, S.IDSERVIDOR")));
    QCOMPARE(ids.first(), QStringLiteral("00000010"));
    const QStringList doBanco = coluna(
        QStringLiteral("SELECT IDEVENTO FROM FINANCEIRO WHERE IDSERVIDOR = '00000003' AND MES = "
                       "'03' AND ANO = '2020' ORDER BY PRIORIDADE, IDEVENTO, TIPO"));
    QCOMPARE(doBanco.size(), 6);
    const auto eventos = [](const QVector<Lancamento>& ls) {
      QStringList r;
      for (const Lancamento& x : ls)
        r << x.evento;
      return r;
    };
    QCOMPARE(eventos(fichas[ids.indexOf(QStringLiteral("00000003"))].lancamentos), doBanco);
    QCOMPARE(
        eventos(FichaDoServidor(con(), QStringLiteral("00000003"),
                                ::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020")))
                    ->lancamentos),
        doBanco);
  }

  // The run, which reads each employee again as it stores him, and the calculation of one
  // employee from his record give the same month; with dependants and absence and maternity
  // periods too, which the run must read with him.
  void umServidorIgualAoMotor_data() {
    QTest::addColumn<bool>("comDetalhes");
    QTest::newRow("sem detalhes") << false;
    QTest::newRow("dependente, afastamento e maternidade") << true;
  }
  void umServidorIgualAoMotor() {
    QFETCH(bool, comDetalhes);
    if (comDetalhes) {
      exec(
          QStringLiteral("INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE, PERMANENTE, D_INSS, "
                         "D_IRRF) VALUES ('00000001', '001', 'N', '2030-12-31', '2030-12-31')"));
      exec(
          QStringLiteral("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO) VALUES "
                         "('00000003', '01', '2020-03-10')"));
      exec(
          QStringLiteral("INSERT INTO MATERNIDADE (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, "
                         "D_RETORNO) VALUES ('00000001', '01', '2020-03-21', '2020-07-18')"));
    }
    Motor(con()).calcula(::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020")),
                         Ajustes{});
    const auto ctx = ContextoBanco::Carrega(con(), Ajustes{});
    const calculo::PeriodoDoCalculo p = MontaPeriodoDoCalculo(
        LePeriodo(con(), ::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020"))),
        ::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020")), Ajustes{});
    const QString antes = con()
                              .valor(QStringLiteral("SELECT LIST(IDSERVIDOR || IDEVENTO || "
                                                    "N_VALOR, ',') FROM FINANCEIRO"))
                              .texto();
    for (const char* id : {"00000001", "00000002", "00000003"}) {
      const QString s = QString::fromLatin1(id);
      Ficha guardada = *FichaDoServidor(
          con(), s, ::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020")));
      Ficha f = guardada;
      CalculaServidor(f, p, *ctx, FontesDoServidor(con(), p, f));
      QCOMPARE(f.lancamentos.size(), guardada.lancamentos.size());
      for (int i = 0; i < f.lancamentos.size(); ++i) {
        const Lancamento& a = f.lancamentos[i];
        auto it = std::find_if(guardada.lancamentos.begin(), guardada.lancamentos.end(),
                               [&](const Lancamento& g) { return g.evento == a.evento; });
        QVERIFY(it != guardada.lancamentos.end());
        QCOMPARE(a, *it);
      }
      QVERIFY(f.mensal == guardada.mensal);
      QVERIFY(f.mensal.bruto > Dinheiro());
      if (!comDetalhes) continue;
      // What the run stored counts them: the dependant, the days from the absence, the
      // maternity days.
      if (s == u"00000001") {
        QVERIFY(guardada.mensal.diasMaternidade > 0);
        QVERIFY(std::any_of(guardada.lancamentos.begin(), guardada.lancamentos.end(),
                            [](const Lancamento& x) { return x.depIr == 1; }));
      } else if (s == u"00000003") {
        QVERIFY(std::any_of(guardada.lancamentos.begin(), guardada.lancamentos.end(),
                            [](const Lancamento& x) { return x.referencia == u"09"; }));
      }
    }
    QCOMPARE(con()
                 .valor(QStringLiteral("SELECT LIST(IDSERVIDOR || IDEVENTO || N_VALOR, ',') "
                                       "FROM FINANCEIRO"))
                 .texto(),
             antes);
  }

  // Eighty employees, with secondary bonds whose codes fall among the main bonds' (each done
  // before its main bond), dependants, absences, maternity leaves, typed entries and a year's
  // history: what the run stores for each is what his calculation alone gives from what is
  // stored.
  void variosServidoresIgualAUmPorVez_data() {
    QTest::addColumn<QString>("mes");
    QTest::newRow("mensal") << QStringLiteral("03");
    QTest::newRow("décimo terceiro") << QStringLiteral("13");
  }
  void variosServidoresIgualAUmPorVez() {
    QFETCH(QString, mes);
    const QStringList mesInteiro = {"LANCA_SALARIO", "DESCONTA_INSS", "DESCONTA_IRRF"};
    QStringList ids;
    for (int n = 10; n < 90; ++n) {
      const QString id = QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
      const QString principal =
          n % 6 == 0 ? QStringLiteral("%1").arg(n - 1, 8, 10, QLatin1Char('0')) : QString();
      const QString cpf = QStringLiteral("%1").arg(n - (n % 6 == 0), 11, 10, QLatin1Char('0'));
      servidor(id.toLatin1(), cpf.toLatin1(), principal.toLatin1(), "03", mesInteiro);
      mensal(id.toLatin1(), "13", {});
      ids << id;
      if (n % 5 == 0)
        exec(QStringLiteral("INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE, PERMANENTE, "
                            "D_INSS, D_IRRF) VALUES (:S, '001', 'N', '2030-12-31', '2030-12-31')"),
             {{QStringLiteral("S"), id}});
      if (n % 7 == 0)
        exec(QStringLiteral("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, "
                            "D_RETORNO) VALUES (:S, '01', '2020-03-10', '2020-03-20')"),
             {{QStringLiteral("S"), id}});
      if (n % 11 == 0)
        exec(QStringLiteral("INSERT INTO MATERNIDADE (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, "
                            "D_RETORNO) VALUES (:S, '01', '2020-03-21', '2020-07-18')"),
             {{QStringLiteral("S"), id}});
      if (n % 4 == 0)
        Insere(con(), LancamentoTeste{.servidor = id,
                                      .mes = mes,
                                      .evento = QStringLiteral("602"),
                                      .tipo = QStringLiteral("D"),
                                      .valor = Dinheiro::deCentavos(n * 100),
                                      .automatica = QStringLiteral("N")});
      for (int m = 1; m <= 12; ++m)
        Insere(con(), LancamentoTeste{.servidor = id,
                                      .mes = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')),
                                      .evento = QStringLiteral("101"),
                                      .valor = Dinheiro::deCentavos(200000 + n * 100 + m)});
      // A birthday thirteenth paid in a month of the year, which period "13" takes off.
      if (n % 3 == 0)
        Insere(con(),
               LancamentoTeste{.servidor = id,
                               .mes = QStringLiteral("%1").arg(1 + n % 12, 2, 10, QLatin1Char('0')),
                               .evento = QStringLiteral("200"),
                               .valor = Dinheiro::deCentavos(100000 + n)});
    }
    const ResumoExecucao r =
        Motor(con()).calcula(::Periodo::LeCampos(mes, QStringLiteral("2020")), Ajustes{});
    QVERIFY(r.calculados >= ids.size());
    const auto ctx = ContextoBanco::Carrega(con(), Ajustes{});
    const calculo::PeriodoDoCalculo p =
        MontaPeriodoDoCalculo(LePeriodo(con(), ::Periodo::LeCampos(mes, QStringLiteral("2020"))),
                              ::Periodo::LeCampos(mes, QStringLiteral("2020")), Ajustes{});
    for (const QString& s : ids) {
      const Ficha guardada =
          *FichaDoServidor(con(), s, ::Periodo::LeCampos(mes, QStringLiteral("2020")));
      Ficha f = guardada;
      CalculaServidor(f, p, *ctx, FontesDoServidor(con(), p, f));
      QCOMPARE(f.lancamentos, guardada.lancamentos);
      QVERIFY2(f.mensal == guardada.mensal, qPrintable(s));
      QVERIFY2(f.mensal.bruto > Dinheiro(), qPrintable(s));
    }
  }

  // The employee register's run on its record in memory: the same rows the run stores,
  // pending until the record is applied; nothing while the record is only browsed.
  void calculoNoRegistro() {
    const auto linhas = [this](const char* id) {
      return con()
          .valor(QStringLiteral("SELECT LIST(IDEVENTO || ':' || N_VALOR || ':' || REFERENCIA || "
                                "':' || N_SALDO, ',') FROM (SELECT * FROM FINANCEIRO WHERE "
                                "IDSERVIDOR = :I AND MES = '03' ORDER BY IDEVENTO)"),
                 {{QStringLiteral("I"), id}})
          .texto();
    };
    // What the run stores for the typed-salary employee, then the same employee put back.
    Motor(con()).calcula(::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020")),
                         Ajustes{});
    const QString doMotor = linhas("00000003");
    QCOMPARE(doMotor, QStringLiteral("101:3000.00:31:3000.00"));
    exec(QStringLiteral("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = '00000003'"));
    Insere(con(), LancamentoTeste{.servidor = QStringLiteral("00000003"),
                                  .mes = QStringLiteral("03"),
                                  .evento = QStringLiteral("101"),
                                  .valor = R("123.45")});
    const QString antes = linhas("00000003");

    cad::Conjunto registro(con(), srv::DescricaoRegistroServidor());
    registro.abrir({{QStringLiteral("UM"), QStringLiteral("00000003")},
                    {QStringLiteral("MES"), QStringLiteral("03")},
                    {QStringLiteral("ANO"), QStringLiteral("2020")}});
    CalculaNoRegistro(registro, {::Periodo::De(3, 2020), Ajustes{}});  // browsing
    QCOMPARE(registro.detalhe(srv::kFinanceiro)->valor(0, QStringLiteral("N_VALOR")).dinheiro(),
             R("123.45"));
    registro.alterar();
    CalculaNoRegistro(registro, {::Periodo::De(3, 2020), Ajustes{}});
    QCOMPARE(linhas("00000003"), antes);  // nothing written yet
    registro.postar();
    QCOMPARE(registro.aplicar(), std::nullopt);
    QCOMPARE(linhas("00000003"), doMotor);
    QCOMPARE(con()
                 .valor(QStringLiteral("SELECT N_BRUTO FROM MENSAL WHERE IDSERVIDOR = "
                                       "'00000003' AND MES = '03'"))
                 .dinheiro(),
             R("3000.00"));

    // Over the whole fixture: the register's run and Salvar store what the run stored.
    const auto mes = [this](const char* id) {
      return con()
          .valor(QStringLiteral("SELECT SITUACAO || N_BRUTO || N_DESCONTOS || N_LIQUIDO || "
                                "N_INSS_ALIQUOTA || N_INSS_ACIMA || N_RPPS_ALIQUOTA FROM MENSAL "
                                "WHERE IDSERVIDOR = :I AND MES = '03'"),
                 {{QStringLiteral("I"), id}})
          .texto();
    };
    for (const char* id : {"00000002", "00000001", "00000003"}) {
      const QString entradas = linhas(id), mensal = mes(id);
      cad::Conjunto r(con(), srv::DescricaoRegistroServidor());
      r.abrir({{QStringLiteral("UM"), QString::fromLatin1(id)},
               {QStringLiteral("MES"), QStringLiteral("03")},
               {QStringLiteral("ANO"), QStringLiteral("2020")}});
      r.alterar();
      CalculaNoRegistro(r, {::Periodo::De(3, 2020), Ajustes{}});
      r.postar();
      QCOMPARE(r.aplicar(), std::nullopt);
      QCOMPARE(linhas(id), entradas);
      QCOMPARE(mes(id), mensal);
    }
  }

  // An absence's SEFIP movement tells who pays its days, by every path that reads the employee:
  // the run, the calculation of the employee as stored and the register's calculation of its
  // record. Employee 00000001, of the INSS, away 10/03 to 19/03/2020 (10 days) of a 31-day
  // March: a sickness of 15 days or fewer is paid whole, a suspension takes the 10 days.
  void afastamentoPeloMovimento_data() {
    QTest::addColumn<QString>("movimento");
    QTest::addColumn<QString>("dias");
    QTest::addColumn<Dinheiro>("salario");
    QTest::newRow("P3") << QStringLiteral("P3") << QStringLiteral("31") << R("3000.00");
    // 3.000,00 / 31 x 21.
    QTest::newRow("Y") << QStringLiteral("Y") << QStringLiteral("21") << R("2032.26");
  }
  void afastamentoPeloMovimento() {
    QFETCH(QString, movimento);
    QFETCH(QString, dias);
    QFETCH(Dinheiro, salario);
    exec(QStringLiteral("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO, "
                        "MOVIMENTO_SEFIP) VALUES ('00000001', '01', '2020-03-10', '2020-03-20', "
                        ":C)"),
         {{QStringLiteral("C"), movimento}});
    const ::Periodo marco = ::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020"));
    Motor(con()).calcula(marco, Ajustes{});
    QCOMPARE(valor("00000001", "03", "101"), salario);
    const auto salarioDe = [](const QVector<Lancamento>& ls) {
      for (const Lancamento& x : ls)
        if (x.evento == u"101") return x;
      return Lancamento{};
    };
    const Lancamento doMotor =
        salarioDe(FichaDoServidor(con(), QStringLiteral("00000001"), marco)->lancamentos);
    QCOMPARE(doMotor.referencia, dias);

    Ficha f = *FichaDoServidor(con(), QStringLiteral("00000001"), marco);
    const auto ctx = ContextoBanco::Carrega(con(), Ajustes{});
    const PeriodoDoCalculo p = MontaPeriodoDoCalculo(LePeriodo(con(), marco), marco, Ajustes{});
    CalculaServidor(f, p, *ctx, FontesDoServidor(con(), p, f));
    QCOMPARE(salarioDe(f.lancamentos), doMotor);

    cad::Conjunto registro(con(), srv::DescricaoRegistroServidor());
    registro.abrir({{QStringLiteral("UM"), QStringLiteral("00000001")},
                    {QStringLiteral("MES"), QStringLiteral("03")},
                    {QStringLiteral("ANO"), QStringLiteral("2020")}});
    registro.alterar();
    CalculaNoRegistro(registro, {marco, Ajustes{}});
    const cad::Conjunto& fin = *registro.detalhe(srv::kFinanceiro);
    int achados = 0;
    for (int i = 0; i < fin.quantidade(); ++i) {
      if (fin.valor(i, QStringLiteral("IDEVENTO")).texto() != u"101") continue;
      ++achados;
      QCOMPARE(fin.valor(i, QStringLiteral("REFERENCIA")).texto(), dias);
      QCOMPARE(fin.valor(i, QStringLiteral("N_VALOR")).dinheiro(), salario);
    }
    QCOMPARE(achados, 1);
    registro.cancelar();
  }

  // A few dozen employees with varied switches: every month's totals equal its entries, and
  // a second run over the stored results changes nothing.
  void totaisEReproducao() {
    const QStringList todos = {
        "DESCONTA_IRRF",    "DESCONTA_INSS", "DESCONTA_RPPS", "LANCA_ANUENIO", "LANCA_TRIENIO",
        "LANCA_QUINQUENIO", "LANCA_DECENIO", "LANCA_SALARIO", "LANCA_FUNCAO",  "DECIMO_ANIV"};
    for (int i = 10; i < 40; ++i) {
      QStringList sw;
      for (int k = 0; k < todos.size(); ++k)
        if ((i >> (k % 5)) & 1 || k == 7) sw << todos[k];
      const QByteArray id = QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')).toLatin1();
      const QByteArray cpf = QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0')).toLatin1();
      servidor(id.constData(), cpf.constData(), "", "03", sw);
      exec(QStringLiteral("UPDATE SERVIDORES SET D_ADMISSAO = :D WHERE IDSERVIDOR = :I"),
           {{QStringLiteral("D"), QDate(1995 + i % 26, 1 + i % 12, 1 + i % 28)},
            {QStringLiteral("I"), QString::fromLatin1(id)}});
    }
    exec(QStringLiteral("DROP TRIGGER T_RECUSA"));
    const auto foto = [this] {
      return con()
          .valor(QStringLiteral("SELECT LIST(IDSERVIDOR || IDEVENTO || ':' || N_VALOR || ':' || "
                                "COALESCE(REFERENCIA, ''), ',') FROM (SELECT * FROM FINANCEIRO "
                                "WHERE MES = '03' ORDER BY IDSERVIDOR, IDEVENTO)"))
          .texto();
    };
    const ResumoExecucao r = Motor(con()).calcula(
        ::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020")), Ajustes{});
    QCOMPARE(r.calculados, 34);
    QVERIFY(r.falhas.isEmpty());
    QCOMPARE(con()
                 .valor(QStringLiteral(
                     "SELECT COUNT(*) FROM MENSAL M WHERE M.MES = '03' AND ("
                     "M.N_LIQUIDO <> M.N_BRUTO - M.N_DESCONTOS OR M.N_BRUTO <> (SELECT "
                     "COALESCE(SUM(F.N_VALOR), 0) FROM FINANCEIRO F WHERE F.IDSERVIDOR = "
                     "M.IDSERVIDOR AND F.MES = M.MES AND F.ANO = M.ANO AND F.TIPO = 'C'))"))
                 .inteiro(),
             0);
    const QString primeira = foto();
    Motor(con()).calcula(::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020")),
                         Ajustes{});
    QCOMPARE(foto(), primeira);
  }

  void folhaFechadaNaoMuda() {
    mensal("00000001", "04", {"LANCA_SALARIO"});
    const ResumoExecucao r = Motor(con()).calcula(
        ::Periodo::LeCampos(QStringLiteral("04"), QStringLiteral("2020")), Ajustes{});
    QVERIFY(r.folhaFechada);
    QCOMPARE(r.calculados, 0);
    QCOMPARE(eventos("00000001", "04"), QStringList());
    QVERIFY(
        Motor(con())
            .calcula(::Periodo::LeCampos(QStringLiteral("05"), QStringLiteral("2020")), Ajustes{})
            .folhaFechada);
  }

  // The end summary warns about what makes a contribution come out as zero without a failure,
  // for the contribution events the run entered: their table without a version in force at
  // the period's date (its SEFIP competence above "12"), their event without base events. A
  // new installation has neither. The warnings are logged and stop nothing.
  void avisosDasContribuicoes_data() {
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QStringList>("preparo");
    QTest::addColumn<bool>("rppsNoAniversario");
    QTest::addColumn<QStringList>("avisos");
    const QStringList instalacaoNova = {"DELETE FROM INSS", "DELETE FROM IRRF", "DELETE FROM RPPS",
                                        "DELETE FROM EVENTOS_BASE"};
    auto semBase = [](const char* e) {
      return QStringLiteral("Atenção, o evento %1 não possui eventos de base")
          .arg(QString::fromLatin1(e));
    };
    // A built-in event of an employee's own that came out 0,00 for want of a base is named
    // after them, with the employee and why; the contributions are named by the lines above.
    auto zerado = [](const char* evento, const char* nome, const char* razao) {
      return QStringLiteral(
                 "Atenção, o evento %1 (%2) ficou 0,00 para estes servidores, que têm motivo para "
                 "ele: o evento %1 não tem base de cálculo; informe-a em \"Eventos\", aba \"Base "
                 "de Cálculo ( + )\".\n00000001 - SERVIDOR DE TESTE: %3")
          .arg(QString::fromLatin1(evento), QString::fromUtf8(nome), QString::fromUtf8(razao));
    };
    QTest::newRow("tabelas oficiais e bases") << "03" << QStringList() << false << QStringList();
    QTest::newRow("instalação nova")
        << "03" << instalacaoNova << false
        << QStringList{"Atenção, nenhuma tabela de INSS em vigor em 31/03/2020",
                       "Atenção, nenhuma tabela de IRRF em vigor em 31/03/2020", semBase("998"),
                       semBase("999"), zerado("193", "Quinquênio", "10 anos de serviço")};
    QTest::newRow("décimo terceiro, na competência SEFIP")
        << "13" << instalacaoNova << false
        << QStringList{"Atenção, nenhuma tabela de INSS em vigor em 31/12/2020",
                       "Atenção, nenhuma tabela de IRRF em vigor em 31/12/2020", semBase("998"),
                       semBase("999"), zerado("200", "Décimo terceiro", "décimo terceiro lançado")};
    // A version stored with figures no table means (an older database's) is applied as it is
    // and named, with the problem in the register's words and where to mend it.
    auto errada = [](const char* tabela, const char* versao, const char* problema) {
      return QStringLiteral(
                 "Atenção, a tabela de %1 em vigor em 31/03/2020 (Sequência %2) tem valores "
                 "errados, e o cálculo os aplicou como estão: %3. Corrija-a em \"Parâmetros\" e "
                 "calcule a folha de novo")
          .arg(QString::fromUtf8(tabela), QString::fromUtf8(versao), QString::fromUtf8(problema));
    };
    QTest::newRow("tabelas em vigor com valores errados")
        << "03"
        << QStringList{"UPDATE INSS SET N_ALIQUOTA2 = -9 WHERE IDINSS = '0003'",
                       "UPDATE IRRF SET N_INICIAL2 = 1000 WHERE IDIRRF = '0001'",
                       "UPDATE SFAMILIA_INSS SET N_SF1 = -48.62"}
        << false
        << QStringList{
               errada("INSS", "0003, de 01/03/2020",
                      "valor -9,00 negativo, e o campo Aliquota da faixa 2 não aceita negativo"),
               errada("IRRF", "0001, de 01/04/2015",
                      "faixa 2: Valor Inicial 1.000,00 abaixo do Valor Final 1.903,98 da faixa 1 "
                      "(as faixas se sobrepõem)"),
               errada("Salário Família - INSS", "0001, de 01/01/2020",
                      "valor -48,62 negativo, e o campo Salário Família da faixa 1 não aceita "
                      "negativo")};
    // The 7,5 % band left out, the others moved up a band: a base between 1.903,99 and
    // 2.826,65 is in no band and would be taxed nothing.
    QTest::newRow("IRRF com uma faixa deixada de fora")
        << "03"
        << QStringList{"UPDATE IRRF SET N_INICIAL2 = 2826.66, N_FINAL2 = 3751.05, "
                       "N_ALIQUOTA2 = 15, N_ADEDUZIR2 = 354.80, N_INICIAL3 = 3751.06, "
                       "N_FINAL3 = 4664.68, N_ALIQUOTA3 = 22.5, N_ADEDUZIR3 = 636.13, "
                       "N_INICIAL4 = 4664.69, N_FINAL4 = 999999999.99, N_ALIQUOTA4 = 27.5, "
                       "N_ADEDUZIR4 = 869.36, N_INICIAL5 = 0, N_FINAL5 = 0, N_ALIQUOTA5 = 0, "
                       "N_ADEDUZIR5 = 0 WHERE IDIRRF = '0001'"}
        << false
        << QStringList{errada("IRRF", "0001, de 01/04/2015",
                              "faixa 2: Valor Inicial 2.826,66 deixa sem faixa os valores de "
                              "1.903,99 a 2.826,65, depois do Valor Final 1.903,98 da faixa 1 "
                              "(uma faixa começa 0,01 acima do fim da anterior)")};
    QTest::newRow("RPPS só a partir de abril, décimo no aniversário")
        << "03" << QStringList{"UPDATE RPPS SET D_DATA = '2020-04-01'"} << true
        << QStringList{"Atenção, nenhuma tabela de RPPS em vigor em 31/03/2020", semBase("997"),
                       semBase("994")};
  }
  void avisosDasContribuicoes() {
    QFETCH(QString, mes);
    QFETCH(QStringList, preparo);
    QFETCH(bool, rppsNoAniversario);
    QFETCH(QStringList, avisos);
    for (const QString& sql : preparo)
      exec(sql);
    mensal("00000001", "13", {"DESCONTA_INSS", "DESCONTA_IRRF"});
    if (rppsNoAniversario) {
      servidor("00000006", "444.444.444-44", "", "03",
               {"LANCA_SALARIO", "DESCONTA_RPPS", "DECIMO_ANIV"});
      exec(QStringLiteral(
          "UPDATE SERVIDORES SET D_NASCIMENTO = '1980-03-15' WHERE IDSERVIDOR = '00000006'"));
    }
    GravadorLog log;
    const ResumoExecucao r =
        Motor(con()).calcula(::Periodo::LeCampos(mes, QStringLiteral("2020")), Ajustes{});
    QCOMPARE(depoisDosForaDaFolha(r.avisos), avisos);
    for (const QString& a : avisos)
      QVERIFY2(log.contem(QStringLiteral("folha.calculo"), {mes + QStringLiteral("/2020"), a}),
               qPrintable(log.tudo()));
    // The run went on: every employee calculated as without the warnings.
    QCOMPARE(r.calculados, mes == u"13" ? 1 : rppsNoAniversario ? 4 : 3);
    if (rppsNoAniversario)
      QCOMPARE(eventos("00000006", "03"), QStringList({"101", "200", "897", "994", "997"}));
  }

  // Period "13" whose contribution bases list the monthly salary but not 200: 998 and 999
  // come out 0,00 for everyone and the summary names them and the credit left out. With 200
  // in their bases they are taken on it, and an exempt income tax is no cause for a warning.
  void decimoComBasesDoMes_data() {
    QTest::addColumn<bool>("duzentosNaBase");
    QTest::addColumn<Dinheiro>("salario");
    QTest::addColumn<QStringList>("avisos");
    QTest::addColumn<Dinheiro>("inss");
    QTest::addColumn<Dinheiro>("irrf");
    auto fora = [](const char* e) {
      return QStringLiteral(
                 "Atenção, o evento %1 ficou 0,00 para todos: sua base (\"Base de "
                 "Cálculo ( + )\" em \"Eventos\") não inclui nenhum dos créditos da "
                 "folha (200)")
          .arg(QString::fromLatin1(e));
    };
    QTest::newRow("bases só do mês")
        << false << R("2400.00") << QStringList{fora("998"), fora("999")} << Dinheiro()
        << Dinheiro();
    // INSS on 2.400,00 (progressive, 31/12/2020): 1.045,00 x 7,5 % = 78,38; 1.044,60 x 9 % =
    // 94,01; 310,40 x 12 % = 37,25; 209,64. IRRF on 2.400,00 - 209,64 = 2.190,36: x 7,5 %
    // = 164,28 - 142,80 = 21,48.
    QTest::newRow("200 nas bases")
        << true << R("2400.00") << QStringList() << R("209.64") << R("21.48");
    // INSS on 1.500,00: 78,38 + 455,00 x 9 % = 40,95; 119,33. IRRF base 1.380,67: exempt.
    QTest::newRow("isento") << true << R("1500.00") << QStringList() << R("119.33") << Dinheiro();
  }
  void decimoComBasesDoMes() {
    QFETCH(bool, duzentosNaBase);
    QFETCH(Dinheiro, salario);
    QFETCH(QStringList, avisos);
    QFETCH(Dinheiro, inss);
    QFETCH(Dinheiro, irrf);
    exec(QStringLiteral("DELETE FROM FINANCEIRO"));
    for (const char* mes : {"01", "02"})
      Insere(con(), LancamentoTeste{.servidor = QStringLiteral("00000003"),
                                    .mes = QString::fromLatin1(mes),
                                    .evento = QStringLiteral("101"),
                                    .valor = salario});
    mensal("00000003", "13", {"DESCONTA_INSS", "DESCONTA_IRRF"});
    if (duzentosNaBase) {
      lista("EVENTOS_BASE", "IDEVENTO_BASE", "998", {"200"});
      lista("EVENTOS_BASE", "IDEVENTO_BASE", "999", {"200"});
    }
    GravadorLog log;
    const ResumoExecucao r = Motor(con()).calcula(
        ::Periodo::LeCampos(QStringLiteral("13"), QStringLiteral("2020")), Ajustes{});
    QCOMPARE(r.calculados, 1);
    QCOMPARE(depoisDosForaDaFolha(r.avisos), avisos);
    QCOMPARE(valor("00000003", "13", "200"), salario);  // the salary once, 12/12
    QCOMPARE(valor("00000003", "13", "998"), inss);
    QCOMPARE(valor("00000003", "13", "999"), irrf);
  }

  // Period "13" takes the birthday thirteenth paid in a month of the year off the year's
  // thirteenth, reading 200's entries of the year though 200's lists name no 200; one paid
  // more than the year's gets 0,00 and is named with both amounts.
  void decimoMenosOAniversario() {
    exec(QStringLiteral("DELETE FROM FINANCEIRO"));
    lista("EVENTOS_BASE", "IDEVENTO_BASE", "998", {"200"});
    const auto lanca = [this](const char* id, const char* mes, const char* evento,
                              const char* valor) {
      Insere(con(), LancamentoTeste{.servidor = QString::fromLatin1(id),
                                    .mes = QString::fromLatin1(mes),
                                    .evento = QString::fromLatin1(evento),
                                    .valor = R(valor)});
    };
    lanca("00000003", "01", "101", "2400.00");
    lanca("00000003", "02", "101", "2400.00");
    lanca("00000003", "02", "200", "1800.00");
    lanca("00000001", "01", "101", "2000.00");
    lanca("00000001", "05", "200", "2500.00");
    mensal("00000003", "13", {"DESCONTA_INSS"});
    mensal("00000001", "13", {});
    const ResumoExecucao r = Motor(con()).calcula(
        ::Periodo::LeCampos(QStringLiteral("13"), QStringLiteral("2020")), Ajustes{});
    QCOMPARE(r.calculados, 2);
    // 2.400,00 - 1.800,00; INSS 600,00 x 7,5 %.
    QCOMPARE(valor("00000003", "13", "200"), R("600.00"));
    QCOMPARE(valor("00000003", "13", "998"), R("45.00"));
    QCOMPARE(valor("00000001", "13", "200"), Dinheiro());
    QCOMPARE(depoisDosForaDaFolha(r.avisos),
             QStringList{QStringLiteral(
                 "Atenção, estes servidores já receberam em 2020, no mês do aniversário, mais "
                 "que o décimo terceiro salário do ano: o evento 200 ficou 0,00 na folha "
                 "13/2020.\n00000001 - SERVIDOR DE TESTE: décimo terceiro do ano 2.000,00, pago "
                 "no aniversário 2.500,00")});
  }

  // A plan with one class without years and seven references of one date, one per salary: its
  // rows do not tell which is the manager's. The run pays the last, as its walk takes it, and
  // its end names him, the plan and the reference paid with the others in force; the employee
  // register's calculation says the same. An employee whose plan singles out his reference is
  // not named.
  void referenciaQueOPlanoNaoApontaNomeada() {
    exec(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0002', 'GERENTES')"));
    exec(
        QStringLiteral("INSERT INTO CLASSES (IDPCCS, IDCLASSE, CLASSE, I_ANO_INICIAL, "
                       "I_ANO_FINAL) VALUES ('0002', '0001', 'UNICA', 0, 0)"));
    int n = 0;
    for (const char* v : {"1000", "1500", "2000", "2500", "3000", "3600", "4200"})
      exec(QStringLiteral("INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, D_DATA, "
                          "N_VALOR) VALUES ('0002', '0001', :R, '2019-10-01', :V)"),
           {{QStringLiteral("R"), QStringLiteral("%1").arg(++n, 4, 10, QLatin1Char('0'))},
            {QStringLiteral("V"), QString::fromLatin1(v)}});
    exec(
        QStringLiteral("UPDATE SERVIDORES SET SERVIDOR = 'GERENTE' WHERE IDSERVIDOR = '00000003'"));
    exec(QStringLiteral("UPDATE MENSAL SET IDPCCS = '0002' WHERE IDSERVIDOR = '00000003'"));
    const QString aviso = QStringLiteral(
        "Atenção, as linhas do PCCS não dizem qual referência é a destes servidores, e o cálculo "
        "pagou a indicada em cada um: o salário vem da classe do PCCS cujos anos de serviço "
        "cobrem os do servidor e, nela, da referência em vigor (a de data mais recente até a "
        "data da folha); o servidor não tem referência própria. Para salários diferentes, "
        "cadastre um PCCS para cada salário (ou classes de anos de serviço que não se "
        "sobreponham), informe no mês de cada servidor o seu PCCS (\"PCCS - Plano de Cargos, "
        "Carreiras e Salários\") e calcule a folha de novo.\n00000003 - GERENTE: PCCS 0002 - "
        "GERENTES, referência 0007 da classe 0001 - UNICA (4.200,00, de 01/10/2019); em vigor "
        "também 0001 da classe 0001 - UNICA (1.000,00, de 01/10/2019), 0002 da classe 0001 - "
        "UNICA (1.500,00, de 01/10/2019), 0003 da classe 0001 - UNICA (2.000,00, de "
        "01/10/2019), 0004 da classe 0001 - UNICA (2.500,00, de 01/10/2019), 0005 da classe "
        "0001 - UNICA (3.000,00, de 01/10/2019), 0006 da classe 0001 - UNICA (3.600,00, de "
        "01/10/2019)");
    const ResumoExecucao r = Motor(con()).calcula(
        ::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020")), Ajustes{});
    QCOMPARE(r.calculados, 3);
    QCOMPARE(valor("00000003", "03", "101"), R("4200.00"));
    QCOMPARE(valor("00000001", "03", "101"), R("3000.00"));
    QCOMPARE(r.avisos.filter(QStringLiteral("PCCS")), QStringList{aviso});

    GravadorMensagens msgs;
    for (const char* id : {"00000001", "00000003"}) {
      cad::Conjunto registro(con(), srv::DescricaoRegistroServidor());
      registro.abrir({{QStringLiteral("UM"), QString::fromLatin1(id)},
                      {QStringLiteral("MES"), QStringLiteral("03")},
                      {QStringLiteral("ANO"), QStringLiteral("2020")}});
      registro.alterar();
      CalculaNoRegistro(registro, {::Periodo::De(3, 2020), Ajustes{}});
    }
    QCOMPARE(msgs.textos(), QStringList{aviso});
    QCOMPARE(msgs.pedidos()[0].tipo, TipoMensagem::Atencao);
  }

  // An income-tax base above the last band of the version in force is named by the run and by
  // the register's calculation of the employee, with the employee, the base and the version:
  // the 2015 table typed without its 27,5 % band taxed 4.946,30 and 5.848,00 nothing (and the
  // main bond's 5.586,90, his and his second bond's pay less the INSS). Typed
  // whole, the same bases pay 4.946,30 x 27,5 % - 869,36 = 490,87 and 5.848,00 x 27,5 % -
  // 869,36 = 738,84, and nobody is named.
  void irrfAcimaDaUltimaFaixaNomeado() {
    exec(
        QStringLiteral("UPDATE IRRF SET N_INICIAL5 = 0, N_FINAL5 = 0, N_ALIQUOTA5 = 0, "
                       "N_ADEDUZIR5 = 0 WHERE IDIRRF = '0001'"));
    for (const auto& [id, cpf, base] : {std::tuple{"00000006", "390.533.447-05", "4946.30"},
                                        std::tuple{"00000007", "853.513.468-93", "5848.00"}}) {
      servidor(id, cpf, "", "03", {"DESCONTA_IRRF"});
      Insere(con(), LancamentoTeste{.servidor = QString::fromLatin1(id),
                                    .mes = QStringLiteral("03"),
                                    .evento = QStringLiteral("101"),
                                    .valor = R(base)});
    }
    const QString aviso = QStringLiteral(
        "Atenção, o evento 999 (IRRF) ficou 0,00 para estes servidores, que têm motivo para ele: "
        "sua base passa do fim da última faixa da tabela de IRRF em vigor em 31/03/2020 "
        "(Sequência 0001, de 01/04/2015), 4.664,68, e a lei não põe limite na última faixa; "
        "digite a faixa que falta, ou o Valor Final 999.999.999,99 na última, em "
        "\"Parâmetros\" > \"Tabela - IRRF\" e calcule a folha de novo.\n"
        "00000001 - SERVIDOR DE TESTE: base de 5.586,90\n"
        "00000006 - SERVIDOR DE TESTE: base de 4.946,30\n"
        "00000007 - SERVIDOR DE TESTE: base de 5.848,00");
    const ::Periodo marco = ::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020"));
    ResumoExecucao r = Motor(con()).calcula(marco, Ajustes{});
    QCOMPARE(r.calculados, 5);
    QCOMPARE(valor("00000006", "03", "999"), Dinheiro());
    QCOMPARE(valor("00000007", "03", "999"), Dinheiro());
    QCOMPARE(r.avisos.filter(QStringLiteral("999")), QStringList{aviso});

    // The register's calculation of one of them says it of him.
    GravadorMensagens msgs;
    cad::Conjunto registro(con(), srv::DescricaoRegistroServidor());
    registro.abrir({{QStringLiteral("UM"), QStringLiteral("00000007")},
                    {QStringLiteral("MES"), QStringLiteral("03")},
                    {QStringLiteral("ANO"), QStringLiteral("2020")}});
    registro.alterar();
    CalculaNoRegistro(registro, {::Periodo::De(3, 2020), Ajustes{}});
    QCOMPARE(msgs.textos(),
             QStringList{aviso.section(u'\n', 0, 0) + u'\n' + aviso.section(u'\n', 3, 3)});

    exec(
        QStringLiteral("UPDATE IRRF SET N_INICIAL5 = 4664.69, N_FINAL5 = 999999999.99, "
                       "N_ALIQUOTA5 = 27.5, N_ADEDUZIR5 = 869.36 WHERE IDIRRF = '0001'"));
    r = Motor(con()).calcula(marco, Ajustes{});
    QCOMPARE(valor("00000006", "03", "999"), R("490.87"));
    QCOMPARE(valor("00000007", "03", "999"), R("738.84"));
    QCOMPARE(r.avisos.filter(QStringLiteral("999")), QStringList());
  }

  // A stored version is judged by the method that computes with it. The single-rate INSS of
  // 01/01/2020 with its band 3 left empty between bands 2 and 4 computes every base right (the
  // method skips an empty band): its runs (02/2020) call it wrong no more, and pay what the
  // version typed whole pays. The progressive version of 01/03/2020 with the same hole starts
  // band 4 at 0: its runs (03/2020) still call it wrong.
  void faixaVaziaJulgadaPeloMetodo_data() {
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("versao");
    QTest::addColumn<QStringList>("avisos");
    QTest::newRow("alíquota única") << "02"
                                    << "0002" << QStringList();
    QTest::newRow("progressiva")
        << "03"
        << "0003"
        << QStringList{QStringLiteral(
               "Atenção, a tabela de INSS em vigor em 31/03/2020 (Sequência 0003, de "
               "01/03/2020) tem valores errados, e o cálculo os aplicou como estão: faixa 4: "
               "preenchida depois da faixa 3, vazia (as faixas vão em ordem, da primeira). "
               "Corrija-a em \"Parâmetros\" e calcule a folha de novo")};
  }
  void faixaVaziaJulgadaPeloMetodo() {
    QFETCH(QString, mes);
    QFETCH(QString, versao);
    QFETCH(QStringList, avisos);
    periodo("02", "ABERTA", "02");
    mensal("00000001", "02", {"LANCA_SALARIO", "DESCONTA_INSS"});
    const ::Periodo p = ::Periodo::LeCampos(mes, QStringLiteral("2020"));
    Motor(con()).calcula(p, Ajustes{});
    const QByteArray m = mes.toLatin1();
    const Dinheiro inteira = valor("00000001", m.constData(), "998");
    QVERIFY(inteira > Dinheiro());
    exec(QStringLiteral("UPDATE INSS SET N_INICIAL3 = 0, N_FINAL3 = 0, N_ALIQUOTA3 = 0 WHERE "
                        "IDINSS = :V"),
         {{QStringLiteral("V"), versao}});
    const ResumoExecucao r = Motor(con()).calcula(p, Ajustes{});
    QCOMPARE(r.avisos.filter(QStringLiteral("INSS")), avisos);
    if (avisos.isEmpty()) QCOMPARE(valor("00000001", m.constData(), "998"), inteira);
  }

  // Period "13" counts from the year's history only the events listed for 200: a credit in
  // its base by twelfths, a debit in its discounts whole, and nothing of an event listed for
  // neither, nor of another year.
  void decimoContaSoOsEventosListados() {
    exec(QStringLiteral("DELETE FROM FINANCEIRO"));
    for (const char* e : {"150", "160", "170"})
      Insere(con(), EventoTeste{.id = QString::fromLatin1(e)});
    lista("EVENTOS_BASE", "IDEVENTO_BASE", "200", {"150"});
    lista("EVENTOS_DESCONTO", "IDEVENTO_DESCONTO", "200", {"160"});
    const auto lanca = [this](const char* mes, const char* evento, const char* valor) {
      Insere(con(), LancamentoTeste{.servidor = QStringLiteral("00000003"),
                                    .mes = QString::fromLatin1(mes),
                                    .evento = QString::fromLatin1(evento),
                                    .valor = R(valor)});
    };
    lanca("01", "101", "2400.00");
    lanca("02", "101", "2400.00");
    lanca("05", "150", "1200.00");
    lanca("06", "160", "120.00");
    lanca("07", "150", "600.00");
    exec(QStringLiteral("UPDATE FINANCEIRO SET ANO = '2019' WHERE MES = '07'"));
    lanca("07", "170", "9999.99");
    mensal("00000003", "13", {});
    QCOMPARE(
        Motor(con())
            .calcula(::Periodo::LeCampos(QStringLiteral("13"), QStringLiteral("2020")), Ajustes{})
            .calculados,
        1);
    // 2.400,00 once, 12/12; 1.200,00 / 12 = 100,00; less 120,00.
    QCOMPARE(valor("00000003", "13", "200"), R("2380.00"));
  }

  // In period "13" only the automatic 200 and 205 are valued: a typed 200 (an employee
  // without DECIMO) and a typed 205 keep the amounts typed, and a typed row the run leaves
  // as it is is not written again (its NULLs stay NULL). The automatic 200 of the same
  // period is valued from the year's history.
  void decimoNaoValoraDigitados() {
    exec(QStringLiteral("DELETE FROM FINANCEIRO"));
    lista("EVENTOS_BASE", "IDEVENTO_BASE", "205", {"101"});
    for (const char* id : {"00000001", "00000003"})
      for (const char* mes : {"01", "02"})
        Insere(con(), LancamentoTeste{.servidor = QString::fromLatin1(id),
                                      .mes = QString::fromLatin1(mes),
                                      .evento = QStringLiteral("101"),
                                      .valor = R("2000.00")});
    exec(QStringLiteral("UPDATE SERVIDORES SET DECIMO = 'N' WHERE IDSERVIDOR = '00000003'"));
    mensal("00000001", "13", {});
    mensal("00000003", "13", {});
    // A typed 200 of 100,00 and a typed 205 of 50,00 (AUTOMATICA "N" and NULL).
    Insere(con(), LancamentoTeste{.servidor = QStringLiteral("00000003"),
                                  .mes = QStringLiteral("13"),
                                  .evento = QStringLiteral("200"),
                                  .valor = R("100.00"),
                                  .automatica = QStringLiteral("N")});
    for (const char* id : {"00000001", "00000003"})
      Insere(con(), LancamentoTeste{.servidor = QString::fromLatin1(id),
                                    .mes = QStringLiteral("13"),
                                    .evento = QStringLiteral("205"),
                                    .valor = R("50.00")});
    const ResumoExecucao r = Motor(con()).calcula(
        ::Periodo::LeCampos(QStringLiteral("13"), QStringLiteral("2020")), Ajustes{});
    QCOMPARE(r.calculados, 2);
    QVERIFY(r.falhas.isEmpty());
    // Without the rule: 200 would be 2.000,00 (the salary, 12/12), 205 4.000,00 (2 x 2.000,00).
    QCOMPARE(valor("00000003", "13", "200"), R("100.00"));
    QCOMPARE(valor("00000003", "13", "205"), R("50.00"));
    QCOMPARE(valor("00000001", "13", "205"), R("50.00"));
    // DECIMO "S": the automatic 200 is the salary once, 12/12.
    QCOMPARE(valor("00000001", "13", "200"), R("2000.00"));
    const bd::Linhas digitados = con().consultar(QStringLiteral(
        "SELECT IDSERVIDOR, IDEVENTO, AUTOMATICA, REFERENCIA, N_BASE, I_DIAS, D_DATA FROM "
        "FINANCEIRO WHERE MES = '13' AND IDEVENTO IN ('200', '205') AND (AUTOMATICA IS NULL OR "
        "AUTOMATICA <> 'S') ORDER BY IDSERVIDOR, IDEVENTO"));
    QCOMPARE(digitados.size(), 3);
    for (const bd::Linha& l : digitados) {
      const QString qual = l[0].texto() + u'/' + l[1].texto();
      QCOMPARE(l[2].texto(), l[1].texto() == u"200" ? QStringLiteral("N") : QString());
      QVERIFY2(l[2].nulo() == (l[1].texto() == u"205"), qPrintable(qual));
      QVERIFY2(l[3].nulo() && l[4].nulo() && l[5].nulo() && l[6].nulo(), qPrintable(qual));
    }
    // 100,00 + 50,00 of credits, nothing to deduct.
    QCOMPARE(con()
                 .valor(QStringLiteral("SELECT N_BRUTO FROM MENSAL WHERE IDSERVIDOR = "
                                       "'00000003' AND MES = '13'"))
                 .dinheiro(),
             R("150.00"));
  }

  // Period 13's 200 takes a salary event for its whole month, by the month record of its own
  // month, on the run and on the register's calculation alike. One admitted on 15/11 at
  // 3.000,00 has November's 101 of 1.600,00 (16 days); period 13 calculated before December is
  // generated pays two twelfths of 3.000,00 from the year's history. One admitted on 16/12 has
  // December's 1.548,39 (16 of 31 days); period 13 pays a twelfth of 3.000,00 from its SEFIP
  // month. Period 13's own record names a plan without references.
  void decimoDoSalarioDoMesInteiro_data() {
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QDate>("admissao");
    QTest::addColumn<Dinheiro>("noMes");
    QTest::addColumn<QString>("decimo");  // 200's base, value and reference as stored
    QTest::newRow("histórico, sem dezembro")
        << "11" << QDate(2020, 11, 15) << R("1600.00") << "3000.00:500.00:02 - 1/12";
    QTest::newRow("mês da SEFIP") << "12" << QDate(2020, 12, 16) << R("1548.39")
                                  << "3000.00:250.00:01 - 1/12";
  }
  void decimoDoSalarioDoMesInteiro() {
    QFETCH(QString, mes);
    QFETCH(QDate, admissao);
    QFETCH(Dinheiro, noMes);
    QFETCH(QString, decimo);
    exec(QStringLiteral("DELETE FROM FINANCEIRO"));
    periodo(qPrintable(mes), "ABERTA", qPrintable(mes));
    exec(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0009', 'SEM REFERÊNCIAS')"));
    const QString id = QStringLiteral("00000011");
    Insere(con(), ServidorTeste{.id = id, .admissao = admissao});
    exec(QStringLiteral("UPDATE SERVIDORES SET DECIMO = 'S' WHERE IDSERVIDOR = :I"),
         {{QStringLiteral("I"), id}});
    mensal("00000011", qPrintable(mes), {"LANCA_SALARIO"});
    const ::Periodo doMes = ::Periodo::LeCampos(mes, QStringLiteral("2020"));
    Motor(con()).calcula(doMes, Ajustes{});
    QCOMPARE(valor("00000011", qPrintable(mes), "101"), noMes);
    mensal("00000011", "13", {});
    exec(QStringLiteral("UPDATE MENSAL SET IDPCCS = '0009' WHERE IDSERVIDOR = :I AND MES = '13'"),
         {{QStringLiteral("I"), id}});
    const ::Periodo treze = ::Periodo::LeCampos(QStringLiteral("13"), QStringLiteral("2020"));
    Motor(con()).calcula(treze, Ajustes{});
    const auto linha = [&] {
      return con()
          .valor(QStringLiteral("SELECT N_BASE || ':' || N_VALOR || ':' || REFERENCIA FROM "
                                "FINANCEIRO WHERE IDSERVIDOR = :I AND MES = '13' AND IDEVENTO = "
                                "'200'"),
                 {{QStringLiteral("I"), id}})
          .texto();
    };
    const QString doMotor = linha();
    QCOMPARE(doMotor, decimo);
    // The calculation of the employee as stored, and the register's on his record.
    const auto ctx = ContextoBanco::Carrega(con(), Ajustes{});
    const calculo::PeriodoDoCalculo p =
        MontaPeriodoDoCalculo(LePeriodo(con(), treze), treze, Ajustes{});
    const Ficha guardada = *FichaDoServidor(con(), id, treze);
    Ficha f = guardada;
    CalculaServidor(f, p, *ctx, FontesDoServidor(con(), p, f));
    QCOMPARE(f.lancamentos, guardada.lancamentos);
    exec(QStringLiteral("DELETE FROM FINANCEIRO WHERE IDSERVIDOR = :I AND MES = '13'"),
         {{QStringLiteral("I"), id}});
    cad::Conjunto registro(con(), srv::DescricaoRegistroServidor());
    registro.abrir({{QStringLiteral("UM"), id},
                    {QStringLiteral("MES"), QStringLiteral("13")},
                    {QStringLiteral("ANO"), QStringLiteral("2020")}});
    registro.alterar();
    CalculaNoRegistro(registro, {treze, Ajustes{}});
    registro.postar();
    QCOMPARE(registro.aplicar(), std::nullopt);
    QCOMPARE(linha(), doMotor);
  }

  // Period "13": the thirteenth salary from the year's history; period "14": 998 without
  // 898, credits based on the SEFIP month.
  void decimoEComplementar() {
    exec(QStringLiteral("DELETE FROM FINANCEIRO"));
    for (const char* mes : {"01", "02"})
      Insere(con(), LancamentoTeste{.servidor = QStringLiteral("00000003"),
                                    .mes = QString::fromLatin1(mes),
                                    .evento = QStringLiteral("101"),
                                    .valor = R("2400.00")});
    mensal("00000003", "13", {"DESCONTA_INSS"});
    QCOMPARE(
        Motor(con())
            .calcula(::Periodo::LeCampos(QStringLiteral("13"), QStringLiteral("2020")), Ajustes{})
            .calculados,
        1);
    QCOMPARE(eventos("00000003", "13"), QStringList({"200", "998"}));
    QCOMPARE(valor("00000003", "13", "200"), R("2400.00"));  // the salary once, 12/12

    mensal("00000003", "14", {"LANCA_SALARIO", "DESCONTA_INSS"});
    Insere(con(), LancamentoTeste{.servidor = QStringLiteral("00000003"),
                                  .mes = QStringLiteral("12"),
                                  .evento = QStringLiteral("101"),
                                  .valor = R("1000.00")});
    Motor(con()).calcula(::Periodo::LeCampos(QStringLiteral("14"), QStringLiteral("2020")),
                         Ajustes{});
    QCOMPARE(eventos("00000003", "14"), QStringList({"101", "998"}));
    QCOMPARE(valor("00000003", "14", "101"), R("3000.00"));
  }
};

QTEST_MAIN(TstMotor)
#include "tst_motor.moc"

/*
 * Drives the payroll update window through its own button on a real database, then checks the
 * recorded messages, the window's labels and the stored rows. Before a test, init() builds a fresh
 * module; the helpers then write periods, employees, month records and entries, and abre() sets
 * the mode in Global and shows the window. The fixtures and the window share Global, so the
 * session's period has to be set before abre(). The message recorder goes in before the window
 * opens, because an automatic run can already speak while it is being shown. Failures are provoked
 * by triggers in the database, or by a hook that answers a chosen statement with an engine status
 * or an exception.
 */
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>

#include <cerrno>
#include <new>

#include "app/dados/Conexao.h"
#include "app/dados/ErroBanco.h"
#include "app/dados/InjecaoNaPorta.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/uGlobal.h"
#include "payroll/ColunasFicha.h"
#include "payroll/GeracaoPeriodo.h"
#include "payroll/janelas/RegistraFolha.h"
#include "payroll/janelas/uFrm_AtualizarFolha.h"
#include "rules/ReservaFolha.h"
#include "support/ControlesTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"
#include "support/TabelasOficiais.h"

namespace {

// The same banner serves a period marked FECHADA and one that has no PARAMETROS row: modos_data
// expects it in both cases.
const QString kFechada = QStringLiteral("F O L H A   F E C H A D A !");
// The order matters: geraDecimoEComplementar joins this list into its SELECT and reads the results
// by the same index, with N_FALTAS after them at index 10. A switch added here moves that index.
const QStringList kDezChaves = {
    "DESCONTA_IRRF",    "DESCONTA_INSS", "DESCONTA_RPPS", "LANCA_ANUENIO", "LANCA_TRIENIO",
    "LANCA_QUINQUENIO", "LANCA_DECENIO", "LANCA_SALARIO", "LANCA_FUNCAO",  "DECIMO_ANIV"};

}  // namespace

// The payroll update dialog on a real database: what each mode accepts, the automatic start,
// the three generations with their copies followed by the calculation, and their refusals.
class TstFrmAtualizarFolha : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  // Valid only between init() and cleanup(), because it dereferences the optional without a check.
  bd::Conexao& con() { return modulo->conexao(); }
  void exec(const QString& sql, const bd::Parametros& p = {}) { con().executar(sql, p); }
  // Meant for COUNT(*) queries: the engine's 64-bit count is narrowed to int so that it compares
  // directly with literals in QCOMPARE.
  int conta(const QString& sql, const bd::Parametros& p = {}) {
    return int(con().valor(sql, p).inteiro());
  }

  // mesInfo and anoInfo name the period a generation copies from, and blank ones make it refuse;
  // mesSefip and anoSefip are what the window shows in SMes and SAno. The session's period is
  // separate and has to be set in Global as well.
  void periodo(const QString& mes, const QString& ano, const QString& situacao,
               const QString& mesInfo, const QString& anoInfo, const QString& mesSefip,
               const QString& anoSefip) {
    Insere(con(), PeriodoTeste{mes, ano, situacao, mesInfo, anoInfo, mesSefip, anoSefip});
  }

  // An employee's month record with every switch `chave` and the absences and totals given.
  void mensal(const QString& id, const QString& mes, const QString& ano, const QString& chave,
              const QDate& dataSituacao = {}) {
    // The codes differ from one another on purpose: 0007, 0002, 0003, 0004 and the function's 0005
    // let geraMensal notice a generation that puts one column's value in another. Keep them
    // distinct, and change them together with the values expected there.
    MensalTeste m;
    m.servidor = id;
    m.mes = mes;
    m.ano = ano;
    m.cargo = QStringLiteral("0007");
    m.centro = QStringLiteral("0002");
    m.locacao = QStringLiteral("0003");
    m.pccs = QStringLiteral("0004");
    Insere(con(), m);
    QString sets;
    // Every fragment uses the same :C and ends in a comma, so the ten switches take one bound
    // value and the text can be followed directly by N_FALTAS in the UPDATE.
    for (const QString& c : kDezChaves)
      sets += c + QStringLiteral(" = :C, ");
    // The two absences give a generation something to clear. N_BRUTO = 0 is the mark of a record
    // not yet calculated, which several tests count afterwards to prove that a refused run touched
    // nothing. A dataSituacao left out is stored as null, and geraMensal checks that the copy
    // keeps it so.
    exec(QStringLiteral("UPDATE MENSAL SET %1 N_FALTAS = 2, N_BRUTO = 0, D_SITUACAO = :D, "
                        "IDFUNCAO = '0005' WHERE IDSERVIDOR = :I AND MES = :M AND ANO = :A")
             .arg(sets),
         {{QStringLiteral("C"), chave},
          {QStringLiteral("D"), dataSituacao},
          {QStringLiteral("I"), id},
          {QStringLiteral("M"), mes},
          {QStringLiteral("A"), ano}});
  }

  // A typed entry with its instalments (null when not given).
  void lancamento(const QString& id, const QString& mes, const QString& ano, const QString& evento,
                  std::optional<int> prazo, std::optional<int> total,
                  Dinheiro valor = R("100.00")) {
    // Two values here are bait for geraMensal. Event 303 gets no date, so the copy of a null
    // D_DATA can be seen, and the priority is 1 while the events there have 5, so an entry copied
    // with its old priority would be caught.
    Insere(con(), LancamentoTeste{.servidor = id,
                                  .mes = mes,
                                  .ano = ano,
                                  .evento = evento,
                                  .valor = valor,
                                  .automatica = QStringLiteral("N"),
                                  .prazo = prazo,
                                  .prazoTotal = total,
                                  .data = evento == u"303" ? QDate() : QDate(2021, 2, 28),
                                  .prioridade = 1});
  }

  // The window as the menu opens it: created, the mode set, then shown.
  std::unique_ptr<TFrm_AtualizarFolha> abre(const QString& modo, bool automatica = false) {
    // The mode and the flag are set after the construction and before show(), since the window
    // reacts to them as it is shown. The events are processed before returning so that work queued
    // by the showing, such as the automatic run, is done when the caller looks at the window. The
    // pointer ends with the test's scope, before cleanup() takes the module away.
    auto d = std::make_unique<TFrm_AtualizarFolha>();
    Global.ModoFolha = modo;
    Global.AtualizacaoAutomatica = automatica;
    d->show();
    QCoreApplication::processEvents();
    return d;
  }

  // March 2021 without the absences the month records carry: an absence without a base is
  // named at the run's end, which is not what the tests calling this are about.
  void semFaltasEmMarco() {
    // It changes only the rows already there, so it has to come after the calls to mensal(). It
    // must also come before a trigger that refuses updates of MENSAL, or this statement would be
    // refused too.
    exec(QStringLiteral("UPDATE MENSAL SET N_FALTAS = 0 WHERE MES = '03'"));
  }

  // The session in March 2021, whose source period is February.
  void marco2021(const QString& situacao = QStringLiteral("ABERTA"),
                 const QString& mesInformacao = QStringLiteral("02")) {
    // The session's period and its PARAMETROS row are written together, because the window needs
    // both: without the row it shows the period as closed.
    periodoDaSessao("03", "2021");
    periodo(QStringLiteral("03"), QStringLiteral("2021"), situacao, mesInformacao,
            QStringLiteral("2021"), QStringLiteral("03"), QStringLiteral("2021"));
  }

  // Changes Global alone and writes no PARAMETROS row, which is why geracaoSemOPeriodo can use it
  // to get a period that the session names and the database does not have.
  void periodoDaSessao(const char* mes, const char* ano) {
    Global.PeriodoFolha = ::Periodo::LeCampos(QString::fromLatin1(mes), QString::fromLatin1(ano));
  }

 private slots:
  // QtTest calls this before every test function and again before every data row, so no row sees
  // what another one stored. The name set here is the start of the window title that
  // atualizacaoAutomatica expects, and the official tables keep the calculation from warning of a
  // missing one; a test that wants that warning deletes the table itself.
  void init() {
    modulo.emplace();
    Global.OrgaoNome = QStringLiteral("PREFEITURA MUNICIPAL DE TESTE");
    InsereTabelasOficiais(con());
  }
  // Runs after a failed test too. The registry of windows outlives the module, so it is emptied
  // here; otherwise the windows registered by registroEAberturaAutomatica would still be known to
  // the tests that follow.
  void cleanup() {
    modulo.reset();
    RegistroDeJanelas::esquecerTudo();
  }

  // Milliseconds are dropped, not rounded into view: 65,400 ms are 65 s and 400 ms, shown as
  // 00:01:05. Hours do not wrap at a day: 25 x 3,600,000 ms gives 25:00:00 and not 01:00:00.
  void duracao_data() {
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("texto");
    QTest::newRow("zero") << qint64(0) << "00:00:00";
    QTest::newRow("1 min 5 s") << qint64(65'400) << "00:01:05";
    QTest::newRow("1 h 2 min 3 s") << qint64(3'723'000) << "01:02:03";
    QTest::newRow("past a day") << qint64(25 * 3'600'000LL) << "25:00:00";
  }
  void duracao() {
    QFETCH(qint64, ms);
    QFETCH(QString, texto);
    QCOMPARE(TextoDuracao(ms), texto);
  }

  // An invalid QVariant has two meanings in this table: in prazo and total it is a null column, in
  // seguinte it says that the entry is left behind.
  void instalmentos_data() {
    QTest::addColumn<QVariant>("prazo");
    QTest::addColumn<QVariant>("total");
    QTest::addColumn<QVariant>("seguinte");  // invalid: not copied
    auto linha = [](const char* nome, QVariant p, QVariant t, QVariant s) {
      QTest::newRow(nome) << p << t << s;
    };
    // 999 comes back as 999 whether the total is 999 or 12, so it is tested for before any
    // comparison with the total. The other values advance by one while they are below the total: 3
    // of 10 gives 4 and 9 of 10 gives 10. From 10 of 10 on nothing follows, and 0 of 0, 5 of 3 and
    // nulls are not copied either.
    linha("999 of 999", 999, 999, 999);
    linha("999 of 12", 999, 12, 999);
    linha("3 of 10", 3, 10, 4);
    linha("9 of 10", 9, 10, 10);
    linha("10 of 10", 10, 10, {});
    linha("0 of 0", 0, 0, {});
    linha("empty", {}, {}, {});
    linha("5 of 3", 5, 3, {});
  }
  void instalmentos() {
    QFETCH(QVariant, prazo);
    QFETCH(QVariant, total);
    QFETCH(QVariant, seguinte);
    // Turns an invalid QVariant into a null database value instead of letting toInt() make it 0,
    // which would merge the "empty" row with "0 of 0".
    auto valor = [](const QVariant& v) { return v.isValid() ? bd::Valor(v.toInt()) : bd::Valor(); };
    const std::optional<int> r = geracao::ParcelaSeguinte(valor(prazo), valor(total));
    // Whether there is a next instalment is compared first, and QCOMPARE leaves the function on a
    // mismatch. The value is then read only when there is one, so the rows without a successor end
    // here.
    QCOMPARE(r.has_value(), seguinte.isValid());
    if (r) QCOMPARE(*r, seguinte.toInt());
  }

  // Each mode against the period's code and state: the title, the button and the banner.
  void modos_data() {
    // The rows sit on the borders between the kinds of period: 12 is still monthly, 13 belongs to
    // the thirteenth salary alone, 14 and 30 are complementary. UPDATE is accepted on 01, 13 and
    // 30 alike, because it calculates whatever kind of period is open.
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("situacao");  // empty: no PARAMETROS row
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("recusa");  // empty: the button enabled, no banner
    const QString mensal = QStringLiteral("Gerar Folha Mensal");
    const QString decimo = QStringLiteral("Gerar Décimo");
    const QString complementar = QStringLiteral("Gerar Folha Complementar");
    const QString atualizar = QStringLiteral("Atualizar Folha");
    const QString aberta = QStringLiteral("ABERTA");
    QTest::newRow("monthly on 12") << "MONTHLY"
                                   << "12" << aberta << mensal << "";
    QTest::newRow("monthly on 13")
        << "MONTHLY"
        << "13" << aberta << mensal
        << "Atenção, procedimento cancelado, não se trata de Folha Mensal.";
    QTest::newRow("tenth on 12") << "TENTH"
                                 << "12" << aberta << decimo
                                 << "Atenção, procedimento cancelado, não se trata de Décimo "
                                    "Terceiro.";
    QTest::newRow("tenth on 13") << "TENTH"
                                 << "13" << aberta << decimo << "";
    QTest::newRow("complementary on 13")
        << "COMPLEMENTARY"
        << "13" << aberta << complementar
        << "Atenção, procedimento cancelado, não se trata de Folha Complementar.";
    QTest::newRow("complementary on 14") << "COMPLEMENTARY"
                                         << "14" << aberta << complementar << "";
    QTest::newRow("complementary on 30") << "COMPLEMENTARY"
                                         << "30" << aberta << complementar << "";
    QTest::newRow("update on 01") << "UPDATE"
                                  << "01" << aberta << atualizar << "";
    QTest::newRow("update on 13") << "UPDATE"
                                  << "13" << aberta << atualizar << "";
    QTest::newRow("update on 30") << "UPDATE"
                                  << "30" << aberta << atualizar << "";
    QTest::newRow("closed") << "UPDATE"
                            << "03"
                            << "FECHADA" << atualizar << kFechada;
    // Without a PARAMETROS row the window refuses exactly as for a closed period, so a period that
    // was never set up cannot be generated from here.
    QTest::newRow("no row") << "MONTHLY"
                            << "03"
                            << "" << mensal << kFechada;
    // A mode the window does not know gets the title of the update and an enabled button. The
    // caption of the button is not compared for this row.
    QTest::newRow("other mode") << "OUTRO"
                                << "03" << aberta << atualizar << "";
  }
  void modos() {
    QFETCH(QString, modo);
    QFETCH(QString, mes);
    QFETCH(QString, situacao);
    QFETCH(QString, titulo);
    QFETCH(QString, recusa);
    // The period, its source 02/2019 and the SEFIP period 12/2018 differ in month and year, so a
    // value shown in the wrong one of the six fields fails the comparison below.
    if (!situacao.isEmpty())
      periodo(mes, QStringLiteral("2020"), situacao, QStringLiteral("02"), QStringLiteral("2019"),
              QStringLiteral("12"), QStringLiteral("2018"));
    Global.PeriodoFolha = ::Periodo::LeCampos(mes, QStringLiteral("2020"));
    GravadorMensagens msgs;
    auto d = abre(modo);
    QCOMPARE(d->windowTitle(), titulo);
    if (modo != u"OUTRO") QCOMPARE(d->Botao_Atualiza->text(), titulo);
    QCOMPARE(d->Botao_Atualiza->isEnabled(), recusa.isEmpty());
    QCOMPARE(d->L_FolhaFechada->isVisible(), !recusa.isEmpty());
    if (!recusa.isEmpty()) {
      QCOMPARE(d->L_FolhaFechada->text(), recusa);
      // The banner is one line wide enough for its text: never broken inside a word.
      const QFontMetrics fm(d->L_FolhaFechada->font());
      QVERIFY(!d->L_FolhaFechada->wordWrap());
      QVERIFY(d->L_FolhaFechada->width() >= fm.horizontalAdvance(recusa));
      QVERIFY(d->L_FolhaFechada->height() < 2 * fm.lineSpacing());
      QVERIFY(d->L_FolhaFechada->geometry().right() <= d->width());
    }
    const QStringList periodos = {d->MMes->text(), d->AAno->text(), d->IMes->text(),
                                  d->IAno->text(), d->SMes->text(), d->SAno->text()};
    // The session's period is set in both cases, yet without a row all six fields stay blank: they
    // show what PARAMETROS holds and not what Global says.
    if (situacao.isEmpty())
      QCOMPARE(periodos, QStringList({"", "", "", "", "", ""}));
    else
      QCOMPARE(periodos, QStringList({mes, "2020", "02", "2019", "12", "2018"}));
    // Opening the window alone starts nothing: the labels carry no time, no message was given and
    // the count of runs is still 0, even in the rows where the button is enabled.
    QCOMPARE(d->L_Inicio->text(), QStringLiteral("Inicio Processamento : "));
    QCOMPARE(d->L_Fim->text(), QStringLiteral("Final Processamento : "));
    QCOMPARE(d->L_Resultado->text(), QStringLiteral("Resultado : "));
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(d->execucoes(), 0);
  }

  // The end time and the duration are taken as the work ends, before the end message: the
  // clerk's reading of it is not the run's time.
  void fimAntesDaMensagem() {
    marco2021();
    Insere(con(), ServidorTeste{.id = QStringLiteral("00000001")});
    mensal(QStringLiteral("00000001"), QStringLiteral("03"), QStringLiteral("2021"),
           QStringLiteral("N"));
    semFaltasEmMarco();
    GravadorMensagens msgs;
    auto d = abre(QStringLiteral("UPDATE"));
    QStringList naMensagem;
    // Reads the labels at the very moment the message is given, which the ordinary recorder cannot
    // do. Installing a handler returns the one in place, so the recorder's is kept and put back
    // right after the click; this lambda refers to local variables and must not stay installed
    // beyond them.
    const ManipuladorMensagens gravador = InstalaManipuladorMensagens([&](const PedidoMensagem& p) {
      naMensagem << p.texto << d->L_Fim->text() << d->L_Resultado->text();
      return false;
    });
    d->Botao_Atualiza->click();
    InstalaManipuladorMensagens(gravador);
    // Three strings mean exactly one message, as each message adds its text and two labels. A
    // second one would make six.
    QCOMPARE(naMensagem.size(), 3);
    QCOMPARE(naMensagem[0], QStringLiteral("Folha 03/2021 calculada: 1 servidor."));
    // The clock's value cannot be known, so a label longer than its bare text is taken as proof
    // that a time was written after it. The duration can be checked a little further: a run of one
    // employee stays under an hour.
    QVERIFY(naMensagem[1].size() > QStringLiteral("Final Processamento : ").size());
    QVERIFY(naMensagem[2].startsWith(QStringLiteral("Resultado : 00:")));
    // Closing the message changes neither.
    QCOMPARE(d->L_Fim->text(), naMensagem[1]);
    QCOMPARE(d->L_Resultado->text(), naMensagem[2]);
  }

  // "UPDATE" with the automatic flag: the run starts by itself, once per opening, and the
  // window then waits with its bare labels. The menu's own opening clears the flag.
  void atualizacaoAutomatica() {
    marco2021();
    Insere(con(), ServidorTeste{.id = QStringLiteral("00000001")});
    mensal(QStringLiteral("00000001"), QStringLiteral("03"), QStringLiteral("2021"),
           QStringLiteral("N"));
    lancamento(QStringLiteral("00000001"), QStringLiteral("03"), QStringLiteral("2021"),
               QStringLiteral("301"), 999, 999, R("250.00"));
    semFaltasEmMarco();
    const QString bruto = QStringLiteral(
        "SELECT N_BRUTO FROM MENSAL WHERE IDSERVIDOR = '00000001' AND MES = '03' AND ANO = "
        "'2021'");
    GravadorMensagens msgs;
    auto d = abre(QStringLiteral("UPDATE"), true);
    // The run is already over when abre() returns and nobody has clicked. The gross pay went from
    // the 0 written by mensal() to the 250.00 of the only entry, so it really calculated and did
    // not just count itself.
    QCOMPARE(d->execucoes(), 1);
    QCOMPARE(d->ultimoCalculo().calculados, 1);
    QCOMPARE(con().valor(bruto).dinheiro(), R("250.00"));
    QCOMPARE(d->windowTitle(),
             QStringLiteral("PREFEITURA MUNICIPAL DE TESTE | Folha : 03/2021 Aberta | "
                            "Atualizar Folha - Automático"));
    // After an automatic run the three labels are bare again, unlike after a click, where the
    // times stay on view. The close button must be enabled, or the clerk could not leave the
    // window.
    QCOMPARE(d->L_Inicio->text(), QStringLiteral("Inicio Processamento : "));
    QCOMPARE(d->L_Fim->text(), QStringLiteral("Final Processamento : "));
    QCOMPARE(d->L_Resultado->text(), QStringLiteral("Resultado : "));
    QVERIFY(d->Botao_Fechar->isEnabled());
    // It says what it did.
    QCOMPARE(msgs.textos(), QStringList{"Folha 03/2021 calculada: 1 servidor."});
    QCOMPARE(msgs.ultimoTipo(), TipoMensagem::Informacao);
    // The window leaves the flag as it found it, so whoever opens the window next has to set the
    // flag for that opening.
    QVERIFY(Global.AtualizacaoAutomatica);
    QVERIFY(Global.FolhaAberta);

    // Shown again in the same opening: no second run.
    exec(QStringLiteral("UPDATE MENSAL SET N_BRUTO = 1 WHERE IDSERVIDOR = '00000001'"));
    // The gross pay of 1 written just before is a marker: a second run on this show() would bring
    // back 250.00. The title is checked as well, since a suffix added on each show would come out
    // twice.
    d->hide();
    d->show();
    QCoreApplication::processEvents();
    QCOMPARE(d->execucoes(), 1);
    QCOMPARE(con().valor(bruto).dinheiro(), R("1.00"));
    QVERIFY(!d->windowTitle().contains(QStringLiteral("Automático - Automático")));

    // A click runs it again, with the times shown.
    d->Botao_Atualiza->click();
    QCOMPARE(d->execucoes(), 2);
    // The marker of 1.00 is overwritten, which shows that a click does run again in a window whose
    // automatic run has been spent. The title is then checked for being built anew and not put
    // after the old one.
    QCOMPARE(con().valor(bruto).dinheiro(), R("250.00"));
    QVERIFY(d->L_Inicio->text().size() > QStringLiteral("Inicio Processamento : ").size());
    QVERIFY(d->L_Resultado->text().startsWith(QStringLiteral("Resultado : 00:")));
    QVERIFY(d->windowTitle().endsWith(QStringLiteral(" Aberta | Atualizar Folha - Automático")));
    QVERIFY(!d->windowTitle().contains(QStringLiteral("Aberta | PREFEITURA")));
    QCOMPARE(d->Gauge1->value(), d->Gauge1->maximum());
  }

  // The automatic start on a closed period: the calculation refuses once, nothing changes.
  void automaticaEmFolhaFechada() {
    marco2021(QStringLiteral("FECHADA"));
    Insere(con(), ServidorTeste{.id = QStringLiteral("00000001")});
    mensal(QStringLiteral("00000001"), QStringLiteral("03"), QStringLiteral("2021"),
           QStringLiteral("N"));
    lancamento(QStringLiteral("00000001"), QStringLiteral("03"), QStringLiteral("2021"),
               QStringLiteral("301"), 999, 999);
    GravadorMensagens msgs;
    auto d = abre(QStringLiteral("UPDATE"), true);
    // A refused run counts as a run too. The automatic start is therefore spent, and the refusal
    // is given once instead of coming back each time the window is shown.
    QCOMPARE(d->execucoes(), 1);
    QCOMPARE(msgs.textos(), QStringList({"Atenção, procedimento cancelado, Folha Fechada!"}));
    QVERIFY(d->L_FolhaFechada->isVisible());
    QVERIFY(!Global.FolhaAberta);
    QVERIFY(d->windowTitle().contains(QStringLiteral(" Fechada | Atualizar Folha - Automático")));
    // The gross pay of 0 written by mensal() is still there, although the employee has an entry
    // that a calculation would have added up.
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM MENSAL WHERE N_BRUTO = 0")), 1);
  }

  // Employees whose calculation fails are listed at the end; the others are stored.
  void falhasDoCalculo() {
    marco2021();
    for (const char* id : {"00000001", "00000002"}) {
      Insere(con(), ServidorTeste{.id = QString::fromLatin1(id)});
      mensal(QString::fromLatin1(id), QStringLiteral("03"), QStringLiteral("2021"),
             QStringLiteral("N"));
    }
    semFaltasEmMarco();
    exec(QStringLiteral("CREATE EXCEPTION E_TESTE 'gravação recusada pelo banco'"));
    // The trigger refuses one employee's record only, so the other's success can be told from a
    // run that stopped. It is created after semFaltasEmMarco() because that UPDATE touches both
    // records and would be refused as well.
    exec(
        QStringLiteral("CREATE TRIGGER T_RECUSA FOR MENSAL BEFORE UPDATE AS BEGIN "
                       "IF (NEW.IDSERVIDOR = '00000002') THEN EXCEPTION E_TESTE; END"));
    GravadorMensagens msgs;
    auto d = abre(QStringLiteral("UPDATE"));
    d->Botao_Atualiza->click();
    // A refusal by the database for one employee does not end the run or undo the other's result:
    // one is stored and one is listed. Compare discoCheioNaGeracaoComCalculo, where the error
    // concerns the whole disk and the run stops.
    QCOMPARE(d->ultimoCalculo().calculados, 1);
    QCOMPARE(msgs.quantidade(), 1);
    // What was done, then the list as it always was, under a warning.
    QVERIFY(msgs.ultimo().startsWith(
        QStringLiteral("Folha 03/2021 calculada: 1 servidor.\n\nAtenção, os servidores abaixo "
                       "não foram calculados")));
    QCOMPARE(msgs.ultimoTipo(), TipoMensagem::Atencao);
    QVERIFY(msgs.ultimo().contains(QStringLiteral("00000002 - ")));
    // In words; the trigger's exception, the engine's text, goes to the log only.
    QVERIFY(msgs.ultimo().contains(calculo::MensagemCalculoRecusadoPeloBanco(
        QStringLiteral("00000002"), QStringLiteral("SERVIDOR DE TESTE"))));
    QVERIFY(!msgs.ultimo().contains(QStringLiteral("gravação recusada pelo banco")));
    QVERIFY(!msgs.ultimo().contains(QStringLiteral("00000001")));
  }

  // The run's warnings end it with its failures, in one message after what it did:
  // contributions that came out as zero for want of a base or of a table in force. With them
  // in place the run ends with what it did alone, an information.
  void avisosNoFimDaExecucao_data() {
    QTest::addColumn<bool>("bases");
    QTest::addColumn<bool>("semIrrf");
    QTest::addColumn<bool>("falha");
    QTest::addColumn<QStringList>("linhas");  // the message's first lines; none: no message
    // The lines are compared in this order, 998, 997 and then 999, so the order in which the
    // calculation gives its warnings is part of what is tested.
    const QStringList semBases = {"Atenção, o evento 998 não possui eventos de base",
                                  "Atenção, o evento 997 não possui eventos de base",
                                  "Atenção, o evento 999 não possui eventos de base"};
    QTest::newRow("sem bases") << false << false << false << semBases;
    QTest::newRow("sem bases, com falha")
        << false << false << true
        << semBases + QStringList{"",
                                  "Atenção, os servidores abaixo não foram calculados e "
                                  "continuam como estavam:"};
    // The tables are looked up for the last day of the payroll's month, hence 31/03/2021 in the
    // text for the period 03/2021.
    QTest::newRow("sem tabela de IRRF")
        << true << true << false
        << QStringList{"Atenção, nenhuma tabela de IRRF em vigor em 31/03/2021"};
    QTest::newRow("tabelas e bases") << true << false << false << QStringList();
  }
  // The first line of every end, as the warnings' rows expect it.
  static QString calculada(int servidores) {
    // The noun agrees with the number, so the same helper serves the rows with a failure (1
    // servidor) and those without one (2 servidores).
    return QStringLiteral("Folha 03/2021 calculada: %1 %2.")
        .arg(servidores)
        .arg(servidores == 1 ? "servidor" : "servidores");
  }
  void avisosNoFimDaExecucao() {
    QFETCH(bool, bases);
    QFETCH(bool, semIrrf);
    QFETCH(bool, falha);
    QFETCH(QStringList, linhas);
    marco2021();
    for (const char* id : {"00000001", "00000002"}) {
      Insere(con(), ServidorTeste{.id = QString::fromLatin1(id)});
      mensal(QString::fromLatin1(id), QStringLiteral("03"), QStringLiteral("2021"),
             QStringLiteral("S"));
    }
    // One base event for each of the three contributions is enough to silence the three warnings
    // about missing bases. Event 101 serves all of them.
    if (bases)
      for (const char* e : {"997", "998", "999"})
        exec(
            QStringLiteral("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES (:E, '101')"),
            {{QStringLiteral("E"), e}});
    // Only the salary and the contributions are this test's: the other switches off, the plan
    // with a reference, no absences.
    exec(
        QStringLiteral("UPDATE MENSAL SET LANCA_ANUENIO = 'N', LANCA_TRIENIO = 'N', "
                       "LANCA_QUINQUENIO = 'N', LANCA_DECENIO = 'N', LANCA_FUNCAO = 'N'"));
    semFaltasEmMarco();
    // Gives plan 0004, the one mensal() puts in every record, a class that covers 0 to 99 years
    // and a reference of 2000 dated before March. The salary is then found for any length of
    // service, and no warning of its own mixes with those the rows expect.
    exec(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0004', 'GERAL')"));
    exec(
        QStringLiteral("INSERT INTO CLASSES (IDPCCS, IDCLASSE, I_ANO_INICIAL, I_ANO_FINAL) "
                       "VALUES ('0004', '0001', 0, 99)"));
    exec(
        QStringLiteral("INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, D_DATA, "
                       "N_VALOR) VALUES ('0004', '0001', '0001', '2021-01-01', 2000)"));
    if (semIrrf) exec(QStringLiteral("DELETE FROM IRRF"));
    // Comes after the updates of MENSAL above, which would otherwise run into this trigger. The
    // employee it refuses must show up after the warnings, in the same message.
    if (falha) {
      exec(QStringLiteral("CREATE EXCEPTION E_TESTE 'gravação recusada pelo banco'"));
      exec(
          QStringLiteral("CREATE TRIGGER T_RECUSA FOR MENSAL BEFORE UPDATE AS BEGIN "
                         "IF (NEW.IDSERVIDOR = '00000002') THEN EXCEPTION E_TESTE; END"));
    }
    GravadorMensagens msgs;
    auto d = abre(QStringLiteral("UPDATE"));
    d->Botao_Atualiza->click();
    QCOMPARE(d->ultimoCalculo().calculados, falha ? 1 : 2);
    QVERIFY(d->L_Fim->text().size() > QStringLiteral("Final Processamento : ").size());
    QCOMPARE(msgs.quantidade(), 1);
    // With nothing to warn of, the message is the count alone and an information, and the test
    // ends here. The comparisons below would look for the blank line that comes between the count
    // and the warnings.
    if (linhas.isEmpty()) {
      QCOMPARE(msgs.textos(), QStringList{calculada(2)});
      QCOMPARE(msgs.ultimoTipo(), TipoMensagem::Informacao);
      return;
    }
    // The two extra lines are the count and the blank line after it. "sem bases" has 3 expected
    // lines, so the first 5 of the message are compared; with a failure there are 5, so 7. What
    // follows, the list of employees, is left out of the comparison and checked by its number
    // below.
    QCOMPARE(msgs.ultimo().split(u'\n').mid(0, linhas.size() + 2),
             QStringList({calculada(falha ? 1 : 2), QString()}) + linhas);
    QCOMPARE(msgs.ultimoTipo(), TipoMensagem::Atencao);
    if (falha) QVERIFY(msgs.ultimo().contains(QStringLiteral("00000002 - ")));
  }

  // A period without month records: the calculation says so.
  void folhaSemRegistros() {
    marco2021();
    GravadorMensagens msgs;
    auto d = abre(QStringLiteral("UPDATE"));
    d->Botao_Atualiza->click();
    QCOMPARE(msgs.textos(), QStringList({"Atenção, procedimento cancelado, Folha sem registros!"}));
    // A run that finds nothing to calculate still gets its end time, so the window does not look
    // as if it were working.
    QVERIFY(d->L_Fim->text().size() > QStringLiteral("Final Processamento : ").size());
  }

  // March 2021 from February 2021: every month record with its absences cleared, the entries
  // with their instalments advanced (finished ones left behind), priorities from the events;
  // then the calculation of March.
  void geraMensal() {
    marco2021();
    // The events get priority 5 while lancamento() writes 1 in the entries. The copies must come
    // out with 5, which shows that the priority is read from the event and not carried over from
    // February.
    for (const char* e : {"301", "302", "303", "304", "305", "306", "307", "308"}) {
      Insere(con(), EventoTeste{.id = QString::fromLatin1(e)});
      exec(QStringLiteral("UPDATE EVENTOS SET PRIORIDADE = 5 WHERE IDEVENTO = :E"),
           {{QStringLiteral("E"), e}});
    }
    const QString a = QStringLiteral("00000001"), b = QStringLiteral("00000002");
    const QString fev = QStringLiteral("02"), ano = QStringLiteral("2021");
    Insere(con(), ServidorTeste{.id = a});
    Insere(con(), ServidorTeste{.id = b});
    // Only the first employee gets a situation date, so the copy is tested with a date and with a
    // null.
    mensal(a, fev, ano, QStringLiteral("N"), QDate(2020, 6, 1));
    mensal(b, fev, ano, QStringLiteral("N"));
    // Of these eight entries four go on to March: 301 at 999, 302 from 3 to 4 of 10 and 303 from 9
    // to 10 of 10 for the first employee, and 304 at 999 for the second. The others, 10 of 10, 0
    // of 0, the nulls and 5 of 3, stay behind. That is where the 4 lançamentos of the message come
    // from.
    lancamento(a, fev, ano, QStringLiteral("301"), 999, 999, R("1500.00"));
    lancamento(a, fev, ano, QStringLiteral("302"), 3, 10);
    lancamento(a, fev, ano, QStringLiteral("303"), 9, 10);
    lancamento(a, fev, ano, QStringLiteral("304"), 10, 10);
    lancamento(b, fev, ano, QStringLiteral("301"), 0, 0);
    lancamento(b, fev, ano, QStringLiteral("302"), std::nullopt, std::nullopt);
    lancamento(b, fev, ano, QStringLiteral("303"), 5, 3);
    lancamento(b, fev, ano, QStringLiteral("304"), 999, 12, R("20.00"));
    // A picture of the source taken while FINANCEIRO holds February alone. The same expression is
    // read again at the end, limited to month 02, to show that the instalments are advanced in the
    // copies and not in the originals.
    const QString fevereiro = con()
                                  .valor(QStringLiteral("SELECT LIST(IDSERVIDOR || IDEVENTO || "
                                                        "I_PRAZO, ',') FROM FINANCEIRO"))
                                  .texto();

    GravadorMensagens msgs;
    auto d = abre(QStringLiteral("MONTHLY"));
    d->Botao_Atualiza->click();
    // What was generated (the finished instalments left behind) and calculated.
    QCOMPARE(msgs.textos(),
             QStringList{"Folha 03/2021 gerada de 02/2021: 2 registros mensais, 4 lançamentos.\n"
                         "Folha 03/2021 calculada: 2 servidores."});
    QCOMPARE(msgs.ultimoTipo(), TipoMensagem::Informacao);
    QCOMPARE(d->execucoes(), 1);
    QCOMPARE(d->ultimoCalculo().calculados, 2);

    const bd::Linhas m = con().consultar(QStringLiteral(
        "SELECT IDSERVIDOR, IDCARGO, IDCENTRO, IDLOCACAO, IDFUNCAO, IDPCCS, N_FALTAS, "
        "D_SITUACAO, N_BRUTO, LANCA_SALARIO, DESCONTA_INSS FROM MENSAL WHERE MES = '03' AND "
        "ANO = '2021' ORDER BY IDSERVIDOR"));
    QCOMPARE(m.size(), 2);
    for (const bd::Linha& l : m) {
      QCOMPARE(l[1].texto(), QStringLiteral("0007"));
      QCOMPARE(l[2].texto(), QStringLiteral("0002"));
      QCOMPARE(l[3].texto(), QStringLiteral("0003"));
      QCOMPARE(l[4].texto(), QStringLiteral("0005"));
      QCOMPARE(l[5].texto(), QStringLiteral("0004"));
      // The source had 2 absences and the copy must have none: they belong to the month in which
      // they happened.
      QCOMPARE(l[6].dinheiro(), Dinheiro());
      QCOMPARE(l[9].texto(), QStringLiteral("N"));
      QCOMPARE(l[10].texto(), QStringLiteral("N"));
    }
    // Both sides of the date set up above: the first record keeps 01/06/2020 and the second stays
    // null, not turned into some default date.
    QCOMPARE(m[0][7].data(), QDate(2020, 6, 1));
    QVERIFY(m[1][7].nulo());
    // Recomputed by the calculation: the credits carried over, 1.500,00 + 100,00 + 100,00
    // (301, 302 and 303; 304 had finished) and the second employee's 304 of 20,00.
    QCOMPARE(m[0][8].dinheiro(), R("1700.00"));
    QCOMPARE(m[1][8].dinheiro(), R("20.00"));

    const bd::Linhas f = con().consultar(QStringLiteral(
        "SELECT IDSERVIDOR, IDEVENTO, I_PRAZO, I_PRAZOT, N_VALOR, PRIORIDADE, D_DATA FROM "
        "FINANCEIRO WHERE MES = '03' AND ANO = '2021' ORDER BY IDSERVIDOR, IDEVENTO"));
    QStringList copiados;
    for (const bd::Linha& l : f) {
      copiados << QStringLiteral("%1 %2 %3/%4")
                      .arg(l[0].texto(), l[1].texto())
                      .arg(l[2].inteiro())
                      .arg(l[3].inteiro());
      QCOMPARE(l[5].inteiro(), 5);
    }
    // The list shows in one comparison which entries were copied and how far their instalments
    // moved; the total never changes. Extra rows would show too, as the query takes everything
    // March has in FINANCEIRO.
    QCOMPARE(copiados, QStringList({"00000001 301 999/999", "00000001 302 4/10",
                                    "00000001 303 10/10", "00000002 304 999/12"}));
    QCOMPARE(f[0][4].dinheiro(), R("1500.00"));
    // The entry's date is carried as it was, still 28 February in a March payroll. The third row
    // is the first employee's 303, the one stored without a date, and its copy has to be null as
    // well.
    QCOMPARE(f[0][6].data(), QDate(2021, 2, 28));
    QVERIFY(f[2][6].nulo());
    // The source stays as it was.
    QCOMPARE(con()
                 .valor(QStringLiteral("SELECT LIST(IDSERVIDOR || IDEVENTO || I_PRAZO, ',') "
                                       "FROM FINANCEIRO WHERE MES = '02'"))
                 .texto(),
             fevereiro);
  }

  // Three employees in February 2021, each with a credit carried into March.
  void tresEmFevereiro() {
    marco2021();
    semFaltasEmMarco();
    Insere(con(), EventoTeste{.id = QStringLiteral("301")});
    const QString fev = QStringLiteral("02"), ano = QStringLiteral("2021");
    for (const char* id : {"00000001", "00000002", "00000003"}) {
      Insere(con(), ServidorTeste{.id = QString::fromLatin1(id)});
      mensal(QString::fromLatin1(id), fev, ano, QStringLiteral("N"));
      lancamento(QString::fromLatin1(id), fev, ano, QStringLiteral("301"), 999, 999, R("1000.00"));
    }
    // Clears the two absences mensal() gave each February record. Both the generation and the
    // later runs then end without a warning about absences, so the messages can be compared whole.
    exec(QStringLiteral("UPDATE MENSAL SET N_FALTAS = 0"));
  }

  // What the period 03/2021 holds, as the clerk's reports read it.
  QStringList marcoGravado() {
    // Both queries are ordered by their identifying columns, so two runs that stored the same
    // values give equal lists whatever the order in which they wrote them. Entries written by the
    // calculation are included, not only those carried over from February.
    QStringList r;
    for (const bd::Linha& l : con().consultar(QStringLiteral(
             "SELECT IDSERVIDOR, N_BRUTO, N_DESCONTOS, N_LIQUIDO FROM MENSAL WHERE MES = '03' "
             "AND ANO = '2021' ORDER BY IDSERVIDOR")))
      r << l[0].texto() + u' ' + l[1].texto() + u' ' + l[2].texto() + u' ' + l[3].texto();
    for (const bd::Linha& l : con().consultar(QStringLiteral(
             "SELECT IDSERVIDOR, IDEVENTO, TIPO, N_VALOR, I_PRAZO, I_PRAZOT FROM FINANCEIRO "
             "WHERE MES = '03' AND ANO = '2021' ORDER BY IDSERVIDOR, IDEVENTO, TIPO")))
      r << QStringList{l[0].texto(), l[1].texto(), l[2].texto(),
                       l[3].texto(), l[4].texto(), l[5].texto()}
               .join(u' ');
    return r;
  }

  // The disk that holds the database fills in the middle of a generation with its calculation:
  // the run stops at the first employee that fails, one message names the full disk, what was
  // written and what not, and the window that finishes the work; once space is freed, that
  // window finishes the period as a clean run does.
  void discoCheioNaGeracaoComCalculo() {
    tresEmFevereiro();
    const QString arquivo = con().parametros().banco;
    // The engine's answer to a write on a full disk, from the second employee's store on.
    int gravados = 0;
    // The hook sees each statement before the engine does, and an empty answer lets it through. It
    // returns the hook that was there before, which has to be put back because this one refers to
    // local variables.
    const auto anterior =
        bd::InjetaNaPorta([&](const QString& sql) -> std::optional<bd::StatusDoMotor> {
          // The counter stands last in the condition, so only the calculation's stores of a month
          // record advance it. The first store goes through (1 < 2); the second and any later one
          // get the error. The generation's inserts do not match, which is why the generation is
          // committed before the disk fills.
          if (!sql.startsWith(QStringLiteral("UPDATE MENSAL SET")) ||
              !sql.endsWith(QStringLiteral("AND ANO = ?")) || ++gravados < 2)
            return std::nullopt;
          return bd::StatusDoMotor{{bd::ErroBanco::kFalhaDeES, bd::ErroBanco::kFalhaAoGravar},
                                   {QStringLiteral("write"), arquivo},
                                   ENOSPC};
        });
    GravadorMensagens msgs;
    {
      // The window lives in its own scope, so it is gone before the hook is removed and before
      // another window is opened on the same period.
      auto d = abre(QStringLiteral("MONTHLY"));
      d->Botao_Atualiza->click();
    }
    // Has to be undone before the next run: the counter is already at 2 and would make every later
    // store fail.
    bd::InjetaNaPorta(anterior);
    // Stopped at the first: the third was never tried.
    QCOMPARE(gravados, 2);
    QCOMPARE(msgs.quantidade(), 1);
    QCOMPARE(msgs.ultimoTipo(), TipoMensagem::Atencao);
    QCOMPARE(msgs.ultimo(),
             QStringLiteral(
                 "Folha 03/2021 gerada de 02/2021: 3 registros mensais, 3 lançamentos. A geração "
                 "está gravada: não gere esta folha de novo.\n\n"
                 "Atenção, o cálculo da folha 03/2021 parou: não há espaço livre no disco que "
                 "guarda o arquivo %1. 1 de 3 servidores calculados e gravados; 2 não gravados, "
                 "que continuam como estavam.\n\n"
                 "Libere espaço nesse disco. Depois, abra \"Atualizar Folha\" (menu "
                 "\"Gerar/Atualizar Folha de Pagamento\", item \"Atualizar Folha de "
                 "Pagamento\") para calcular os que faltam.")
                 .arg(QDir::toNativeSeparators(arquivo)));

    // Space freed: the window named finishes the period.
    msgs.limpar();
    {
      auto d = abre(QStringLiteral("UPDATE"));
      d->Botao_Atualiza->click();
      // Three and not two: the update calculates the whole period again, the employee already
      // stored included, and so does not depend on where the first run stopped.
      QCOMPARE(d->ultimoCalculo().calculados, 3);
    }
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Folha 03/2021 calculada: 3 servidores.")});
    const QStringList terminado = marcoGravado();

    // A clean run of the same February: generated and calculated with nothing in the way.
    exec(QStringLiteral("DELETE FROM FINANCEIRO WHERE MES = '03' AND ANO = '2021'"));
    // March must be empty again before it can be generated, since a period that has month records
    // is refused, as recusasDaGeracao shows. The PARAMETROS row and February stay, so the second
    // generation starts from the same source.
    exec(QStringLiteral("DELETE FROM MENSAL WHERE MES = '03' AND ANO = '2021'"));
    msgs.limpar();
    {
      auto d = abre(QStringLiteral("MONTHLY"));
      d->Botao_Atualiza->click();
    }
    QCOMPARE(msgs.ultimoTipo(), TipoMensagem::Informacao);
    // The period finished in two steps equals the one made in a single run, row by row and value
    // by value. This would catch an entry stored twice or a total left over from the interrupted
    // run.
    QCOMPARE(marcoGravado(), terminado);
  }

  // Memory that runs out inside the run ends it with a message naming it, not a hang or a
  // fault of the program.
  void memoriaEsgotadaNoCalculo() {
    tresEmFevereiro();
    int vezes = 0;
    const auto anterior =
        bd::InjetaNaPorta([&](const QString& sql) -> std::optional<bd::StatusDoMotor> {
          // Throws instead of returning a status, so the failure arises in the program itself and
          // not as an answer of the engine. The comparison is with exactly 2, but the counter goes
          // on: were the third employee tried after the failure, it would end at 3.
          if (sql.startsWith(QStringLiteral("UPDATE MENSAL SET")) &&
              sql.endsWith(QStringLiteral("AND ANO = ?")) && ++vezes == 2)
            throw std::bad_alloc();
          return std::nullopt;
        });
    GravadorMensagens msgs;
    {
      auto d = abre(QStringLiteral("MONTHLY"));
      d->Botao_Atualiza->click();
      QCOMPARE(d->ultimoCalculo().calculados, 1);
    }
    bd::InjetaNaPorta(anterior);
    QCOMPARE(vezes, 2);
    QCOMPARE(msgs.quantidade(), 1);
    // One employee was stored before the exception and stays stored: the message counts 1 of 3. It
    // also tells the clerk to close other programs, where the full disk's message asks for space
    // to be freed.
    QVERIFY2(msgs.ultimo().contains(QStringLiteral(
                 "o cálculo da folha 03/2021 parou: a memória do computador acabou. 1 de 3")),
             qPrintable(msgs.ultimo()));
    QVERIFY2(msgs.ultimo().contains(QStringLiteral("Feche outros programas. Depois, abra")),
             qPrintable(msgs.ultimo()));
  }

  // Thirteenth and complementary periods from December: month records only, with the
  // switches the kind of period turns off.
  void geraDecimoEComplementar_data() {
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QStringList>("desligadas");
    // The thirteenth turns off three switches and keeps the other seven as the source had them;
    // the complementary payroll turns off all ten.
    QTest::newRow("13") << "TENTH"
                        << "13" << QStringList{"LANCA_SALARIO", "LANCA_FUNCAO", "DECIMO_ANIV"};
    QTest::newRow("14") << "COMPLEMENTARY"
                        << "14" << kDezChaves;
  }
  void geraDecimoEComplementar() {
    QFETCH(QString, modo);
    QFETCH(QString, mes);
    QFETCH(QStringList, desligadas);
    Global.PeriodoFolha = ::Periodo::LeCampos(mes, QStringLiteral("2020"));
    periodo(mes, QStringLiteral("2020"), QStringLiteral("ABERTA"), QStringLiteral("12"),
            QStringLiteral("2020"), QStringLiteral("12"), QStringLiteral("2020"));
    Insere(con(), ServidorTeste{.id = QStringLiteral("00000001")});
    // The source has every switch at S, so an N in the generated record can only come from the
    // generation, and an S shows that the switch was carried.
    mensal(QStringLiteral("00000001"), QStringLiteral("12"), QStringLiteral("2020"),
           QStringLiteral("S"));
    Insere(con(), EventoTeste{.id = QStringLiteral("301")});
    // An entry at 999 of 999 is one that a monthly generation would copy. Its absence from the new
    // period therefore comes from the kind of period and not from its instalments.
    lancamento(QStringLiteral("00000001"), QStringLiteral("12"), QStringLiteral("2020"),
               QStringLiteral("301"), 999, 999);

    GravadorMensagens msgs;
    auto d = abre(modo);
    d->Botao_Atualiza->click();
    // The thirteenth's and the complementary payrolls copy the month records, not the entries.
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("Folha %1/2020 gerada de 12/2020: 1 registro mensal, 0 "
                                        "lançamentos.\nFolha %1/2020 calculada: 1 servidor.")
                             .arg(mes)});
    QCOMPARE(msgs.ultimoTipo(), TipoMensagem::Informacao);
    QCOMPARE(d->ultimoCalculo().calculados, 1);
    // The switches are selected in the order of kDezChaves, so column i is the switch i of the
    // list and the absences come after them at index 10.
    const auto l = con().primeira(
        QStringLiteral("SELECT %1, N_FALTAS FROM MENSAL WHERE MES = :M AND ANO = '2020'")
            .arg(kDezChaves.join(QStringLiteral(", "))),
        {{QStringLiteral("M"), mes}});
    QVERIFY(l);
    for (int i = 0; i < kDezChaves.size(); ++i)
      QCOMPARE((*l)[i].texto(),
               desligadas.contains(kDezChaves[i]) ? QStringLiteral("N") : QStringLiteral("S"));
    QCOMPARE((*l)[10].dinheiro(), Dinheiro());
    // Only event 301 is counted, because the calculation that follows may add entries of its own
    // to the period.
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM FINANCEIRO WHERE MES = :M AND "
                                  "IDEVENTO = '301'"),
                   {{QStringLiteral("M"), mes}}),
             0);
  }

  // Every column of the month record, as the database has it, is either carried by every
  // generation (or started afresh by its kind) or written by the calculation that follows it:
  // a fact the clerk typed in the source month (the FGTS option date the SEFIP asks for, the
  // benefit type, the functional situation, ...) is in the generated month after the run.
  void geracaoLevaOsFatosDoServidor_data() {
    QTest::addColumn<QString>("modo");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("mesOrigem");
    QTest::newRow("monthly") << "MONTHLY" << int(geracao::TipoGeracao::Mensal) << "12"
                             << "11";
    QTest::newRow("thirteenth") << "TENTH" << int(geracao::TipoGeracao::Decimo) << "13"
                                << "12";
    QTest::newRow("complementary")
        << "COMPLEMENTARY" << int(geracao::TipoGeracao::Complementar) << "14"
        << "12";
  }
  void geracaoLevaOsFatosDoServidor() {
    QFETCH(QString, modo);
    QFETCH(int, tipo);
    QFETCH(QString, mes);
    QFETCH(QString, mesOrigem);
    const QString ano = QStringLiteral("2020"), id = QStringLiteral("00000001");
    Global.PeriodoFolha = ::Periodo::LeCampos(mes, ano);
    periodo(mes, ano, QStringLiteral("ABERTA"), mesOrigem, ano, QStringLiteral("12"), ano);
    Insere(con(), ServidorTeste{.id = id});
    // Inserted directly and not with mensal(): the loop below fills every column outside the key,
    // and a value set by the helper would hide a column the loop had missed.
    MensalTeste m;
    m.servidor = id;
    m.mes = mesOrigem;
    m.ano = ano;
    Insere(con(), m);

    // The two lists must together cover the table. A column in the first is carried by the
    // generation, one in the second is written by the calculation, and the third names the carried
    // ones that this kind of period starts afresh.
    const QStringList copiadas = geracao::ColunasMensal();
    const QStringList calculadas = calculo::Nomes(calculo::ColunasMensalGravadas());
    const QStringList zeradas = geracao::ColunasZeradas(geracao::TipoGeracao(tipo));
    // A value of its type in every column the source month can hold one.
    QHash<QString, bd::Valor> fatos;
    // The columns are read from Firebird's own catalogue, so one added to MENSAL later is tested
    // without touching this code. The names are padded there, hence the TRIM, and the character
    // length is null for types that are not text, hence the COALESCE.
    for (const bd::Linha& c : con().consultar(QStringLiteral(
             "SELECT TRIM(R.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$FIELD_SCALE, "
             "COALESCE(F.RDB$CHARACTER_LENGTH, 0) FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F "
             "ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = 'MENSAL'"))) {
      const QString coluna = c[0].texto();
      if (coluna == u"IDSERVIDOR" || coluna == u"MES" || coluna == u"ANO") continue;
      // Fails by name for a column that neither side writes. Such a column would come out empty in
      // each new month without anyone being told, so whoever adds one has to put it in one of the
      // two lists.
      QVERIFY2(copiadas.contains(coluna) || calculadas.contains(coluna),
               qPrintable(coluna + QStringLiteral(": nem a geração nem o cálculo a escrevem")));
      const int tipoCampo = int(c[1].inteiro());
      bd::Valor v;
      // The order of these tests matters. Firebird stores NUMERIC columns in its integer types
      // with a negative scale, so the scale is looked at before the codes 7, 8 and 16 (SMALLINT,
      // INTEGER and BIGINT); with a scale of -2, 1234 stands for 12.34. What remains is taken as
      // text and filled with up to three S: a one-letter switch gets S, a wider column SSS.
      if (tipoCampo == 12)  // DATE
        v = QDate(2019, 7, 15);
      else if (c[2].inteiro() < 0)
        v = bd::Decimal{1234, int(c[2].inteiro())};
      else if (tipoCampo == 8 || tipoCampo == 7 || tipoCampo == 16)
        v = 7;
      else
        v = QString(int(std::min<qint64>(c[3].inteiro(), 3)), u'S');
      fatos.insert(coluna, v);
      exec(QStringLiteral("UPDATE MENSAL SET %1 = :V WHERE IDSERVIDOR = :I AND MES = :M")
               .arg(coluna),
           {{QStringLiteral("V"), v}, {QStringLiteral("I"), id}, {QStringLiteral("M"), mesOrigem}});
    }
    // A known column has to be among those filled. If the catalogue query found nothing, the loops
    // would have nothing to check and the test would pass without testing.
    QVERIFY(fatos.contains(QStringLiteral("D_OPCAOFGTS")));

    GravadorMensagens msgs;
    auto d = abre(modo);
    d->Botao_Atualiza->click();
    QCOMPARE(d->ultimoCalculo().calculados, 1);
    for (auto i = fatos.cbegin(); i != fatos.cend(); ++i) {
      const QString& coluna = i.key();
      // The run writes these columns itself after the generation, so the value typed in the source
      // month is not expected to survive in them.
      if (calculadas.contains(coluna)) continue;
      const bd::Valor gerado = con().valor(
          QStringLiteral("SELECT %1 FROM MENSAL WHERE IDSERVIDOR = :I AND MES = :M "
                         "AND ANO = :A")
              .arg(coluna),
          {{QStringLiteral("I"), id}, {QStringLiteral("M"), mes}, {QStringLiteral("A"), ano}});
      // A carried column must read the same as in the source. One started afresh reads 0,00 for
      // the absences and N for a switch, the comma being how the text of a decimal is written
      // here.
      const QString esperado = !zeradas.contains(coluna) ? i.value().texto()
                               : coluna == u"N_FALTAS"   ? QStringLiteral("0,00")
                                                         : QStringLiteral("N");
      QVERIFY2(
          gerado.texto() == esperado,
          qPrintable(QStringLiteral("%1: %2, esperado %3").arg(coluna, gerado.texto(), esperado)));
    }
  }

  // "Gerar Décimo" for a bond dismissed in September: no thirteenth salary in period 13 (it
  // belongs to his termination settlement), and the run's end names him with the reason; the
  // bond still there gets his.
  void decimoDoDemitidoNomeado() {
    const QString ano = QStringLiteral("2020");
    Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("13"), ano);
    periodo(QStringLiteral("13"), ano, QStringLiteral("ABERTA"), QStringLiteral("12"), ano,
            QStringLiteral("12"), ano);
    const QString ativo = QStringLiteral("00000001"), demitido = QStringLiteral("00000002");
    Insere(con(), ServidorTeste{.id = ativo, .nome = QStringLiteral("ANA")});
    Insere(con(), ServidorTeste{.id = demitido, .nome = QStringLiteral("JOSE")});
    exec(QStringLiteral("UPDATE SERVIDORES SET DECIMO = 'S'"));
    exec(QStringLiteral("UPDATE SERVIDORES SET D_DEMISSAO = '2020-09-15' WHERE IDSERVIDOR = :I"),
         {{QStringLiteral("I"), demitido}});
    exec(
        QStringLiteral("INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) VALUES ('200', '101')"));
    // The month records are of December, the source period, while the pay on which the thirteenth
    // is based is in September, the month of the dismissal. Different amounts for the two
    // employees keep their entries apart.
    for (const QString& id : {ativo, demitido}) {
      mensal(id, QStringLiteral("12"), ano, QStringLiteral("N"));
      lancamento(id, QStringLiteral("09"), ano, QStringLiteral("101"), 999, 999,
                 id == ativo ? R("2000.00") : R("1100.00"));
    }
    exec(QStringLiteral("UPDATE MENSAL SET SITUACAO = 'DEMITIDO', N_FALTAS = 0 WHERE IDSERVIDOR "
                        "= :I"),
         {{QStringLiteral("I"), demitido}});
    // Takes the absences from the employee still there too; a warning about them would otherwise
    // join the one message this test reads.
    exec(QStringLiteral("UPDATE MENSAL SET N_FALTAS = 0"));

    GravadorMensagens msgs;
    auto d = abre(QStringLiteral("TENTH"));
    d->Botao_Atualiza->click();
    // The dismissed employee counts as calculated: his record is in the period and did not fail.
    // He only gets no thirteenth, and that is why he is named in a notice and not among the
    // failures.
    QCOMPARE(d->ultimoCalculo().calculados, 2);
    // Counts the events 200, 995 and 998 together, so the dismissed employee is shown to have none
    // of them. The one still there must have exactly one, which rules out a thirteenth entered
    // twice.
    const auto decimo = [&](const QString& id) {
      return conta(QStringLiteral("SELECT COUNT(*) FROM FINANCEIRO WHERE MES = '13' AND "
                                  "IDSERVIDOR = :I AND IDEVENTO IN ('200', '995', '998')"),
                   {{QStringLiteral("I"), id}});
    };
    QCOMPARE(decimo(demitido), 0);
    QCOMPARE(decimo(ativo), 1);
    QCOMPARE(msgs.quantidade(), 1);
    QVERIFY2(msgs.ultimo().contains(
                 QStringLiteral("Atenção, estes servidores foram demitidos até 31/12/2020 e não "
                                "recebem décimo terceiro salário na folha 13/2020: o décimo "
                                "terceiro do servidor demitido é pago na rescisão, que o sistema "
                                "não calcula.\n00000002 - JOSE: demitido em 15/09/2020")),
             qPrintable(msgs.ultimo()));
    QVERIFY(!msgs.ultimo().contains(QStringLiteral("00000001 - ANA")));
    QCOMPARE(msgs.ultimoTipo(), TipoMensagem::Atencao);
  }

  // Refusals of a generation: nothing written, no calculation, the run ends normally.
  void recusasDaGeracao_data() {
    QTest::addColumn<QString>("mesInformacao");
    QTest::addColumn<bool>("destinoComRegistro");
    QTest::addColumn<QString>("mensagem");
    const QString semInformacao =
        QStringLiteral("Atenção, procedimento cancelado! Folha Informação não existe!\n\n");
    // Only the month is blank here, as marco2021() still writes the year 2021: half of a source
    // period counts as none.
    QTest::newRow("no source")
        << "" << false
        << semInformacao +
               "Informe em Parâmetros, na folha 03/2021, os campos \"Mês Informação\" e \"Ano "
               "Informação\": a folha de onde vêm os servidores desta.";
    // The row names 01/2021 but the three records are in 02/2021. The message then names both
    // periods, because the clerk can either generate the source or correct the fields.
    QTest::newRow("source empty")
        << "01" << false
        << semInformacao +
               "A folha 01/2021, que a folha 03/2021 tem em Parâmetros nos campos \"Mês "
               "Informação\" e \"Ano Informação\", não tem servidores: gere-a antes ou corrija "
               "esses campos.";
    QTest::newRow("target exists")
        << "02" << true << "Atenção, procedimento cancelado! Folha Atual já existe!";
  }
  void recusasDaGeracao() {
    QFETCH(QString, mesInformacao);
    QFETCH(bool, destinoComRegistro);
    QFETCH(QString, mensagem);
    marco2021(QStringLiteral("ABERTA"), mesInformacao);
    for (const char* id : {"00000001", "00000002", "00000003"}) {
      Insere(con(), ServidorTeste{.id = QString::fromLatin1(id)});
      mensal(QString::fromLatin1(id), QStringLiteral("02"), QStringLiteral("2021"),
             QStringLiteral("N"));
    }
    if (destinoComRegistro)
      mensal(QStringLiteral("00000001"), QStringLiteral("03"), QStringLiteral("2021"),
             QStringLiteral("N"));
    GravadorMensagens msgs;
    auto d = abre(QStringLiteral("MONTHLY"));
    d->Botao_Atualiza->click();
    QCOMPARE(msgs.textos(), QStringList({mensagem}));
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM MENSAL WHERE MES = '03'")),
             destinoComRegistro ? 1 : 0);
    // Every record must still have the gross pay of 0 from mensal(): three in February, and a
    // fourth where March already had one. A calculation started after the refusal would have
    // changed the one in March.
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM MENSAL WHERE N_BRUTO = 0")),
             destinoComRegistro ? 4 : 3);  // not calculated
    QVERIFY(d->L_Fim->text().size() > QStringLiteral("Final Processamento : ").size());
    // The button stays enabled after a refusal, so the clerk can correct the cause and try again
    // in the same window.
    QVERIFY(d->Botao_Atualiza->isEnabled());
  }

  // The thirteenth salary of a period whose row names no source period (or one without
  // employees): refused, saying where the source period is set and which one the row names.
  void decimoSemFolhaInformacao_data() {
    QTest::addColumn<QString>("mesInformacao");
    QTest::addColumn<QString>("anoInformacao");
    QTest::addColumn<QString>("complemento");
    QTest::newRow("nenhuma") << ""
                             << ""
                             << "Informe em Parâmetros, na folha 13/2020, os campos \"Mês "
                                "Informação\" e \"Ano Informação\": a folha de onde vêm os "
                                "servidores desta.";
    // A year without a month gets the same text as no source at all, so an incomplete source is
    // never shown as if it were a period.
    QTest::newRow("só o ano") << ""
                              << "2020"
                              << "Informe em Parâmetros, na folha 13/2020, os campos \"Mês "
                                 "Informação\" e \"Ano Informação\": a folha de onde vêm os "
                                 "servidores desta.";
    QTest::newRow("sem servidores") << "11"
                                    << "2020"
                                    << "A folha 11/2020, que a folha 13/2020 tem em Parâmetros "
                                       "nos campos \"Mês Informação\" e \"Ano Informação\", "
                                       "não tem servidores: gere-a antes ou corrija esses campos.";
  }
  void decimoSemFolhaInformacao() {
    QFETCH(QString, mesInformacao);
    QFETCH(QString, anoInformacao);
    QFETCH(QString, complemento);
    periodoDaSessao("13", "2020");
    periodo(QStringLiteral("13"), QStringLiteral("2020"), QStringLiteral("ABERTA"), mesInformacao,
            anoInformacao, QStringLiteral("12"), QStringLiteral("2020"));
    Insere(con(), ServidorTeste{.id = QStringLiteral("00000001")});
    // The employee's record is in 12/2020, which no row of the table names as the source. The
    // generation must go by what PARAMETROS says and not look for the nearest month that has
    // records.
    mensal(QStringLiteral("00000001"), QStringLiteral("12"), QStringLiteral("2020"),
           QStringLiteral("S"));
    GravadorMensagens msgs;
    auto d = abre(QStringLiteral("TENTH"));
    d->Botao_Atualiza->click();
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral(
                             "Atenção, procedimento cancelado! Folha Informação não existe!\n\n") +
                         complemento});
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM MENSAL WHERE MES = '13'")), 0);
  }

  // A generation that fails half-way writes nothing, says so, and can be run again.
  void geracaoQueFalhaNaoDeixaMeiaFolha() {
    marco2021();
    Insere(con(), EventoTeste{.id = QStringLiteral("301")});
    for (const char* id : {"00000001", "00000002", "00000003"}) {
      Insere(con(), ServidorTeste{.id = QString::fromLatin1(id)});
      mensal(QString::fromLatin1(id), QStringLiteral("02"), QStringLiteral("2021"),
             QStringLiteral("N"));
      lancamento(QString::fromLatin1(id), QStringLiteral("02"), QStringLiteral("2021"),
                 QStringLiteral("301"), 999, 999);
    }
    exec(QStringLiteral("CREATE EXCEPTION E_TESTE 'inclusão recusada'"));
    // The refused employee is the middle one of three and the refusal falls on the entries, not on
    // the month records. Anything written before it would show in the two counts below if the
    // generation were not a single unit. The test on the month leaves February's entries alone.
    exec(
        QStringLiteral("CREATE TRIGGER T_RECUSA FOR FINANCEIRO BEFORE INSERT AS BEGIN "
                       "IF (NEW.IDSERVIDOR = '00000002' AND NEW.MES = '03') THEN "
                       "EXCEPTION E_TESTE; END"));
    GravadorMensagens msgs;
    auto d = abre(QStringLiteral("MONTHLY"));
    d->Botao_Atualiza->click();
    QCOMPARE(msgs.quantidade(), 1);
    // What the database refused, in words, and that nothing of the period was written.
    QVERIFY2(msgs.ultimo().startsWith(
                 QStringLiteral("Atenção, a geração da folha 03/2021 não terminou: o banco de "
                                "dados recusou a gravação")),
             qPrintable(msgs.ultimo()));
    // Here the database's own words are part of the message, while falhasDoCalculo requires them
    // to be kept out of the list of employees.
    QVERIFY(msgs.ultimo().contains(QStringLiteral("inclusão recusada")));
    QVERIFY(
        msgs.ultimo().contains(QStringLiteral("A folha não foi gerada: nada foi gravado nela.")));
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM MENSAL WHERE MES = '03'")), 0);
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM FINANCEIRO WHERE MES = '03'")), 0);

    // With the cause gone, the same window is clicked again. This works only because nothing was
    // left in March: a single month record would turn the second attempt into "Folha Atual já
    // existe".
    exec(QStringLiteral("DROP TRIGGER T_RECUSA"));
    msgs.limpar();
    d->Botao_Atualiza->click();
    QCOMPARE(msgs.textos(),
             QStringList{"Folha 03/2021 gerada de 02/2021: 3 registros mensais, 3 lançamentos.\n"
                         "Folha 03/2021 calculada: 3 servidores."});
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM MENSAL WHERE MES = '03'")), 3);
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM FINANCEIRO WHERE MES = '03'")), 3);
  }

  // While another workstation's run holds the period, the run and the generation are refused
  // at once, naming the period, and write nothing; once it is over they run.
  void folhaEmCalculoEmOutraEstacao_data() {
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QString>("sql");  // what the run writes
    QTest::newRow("cálculo") << QStringLiteral("UPDATE")
                             << QStringLiteral(
                                    "SELECT COUNT(*) FROM MENSAL WHERE MES = '03' AND "
                                    "N_LIQUIDO IS NOT NULL");
    QTest::newRow("geração") << QStringLiteral("MONTHLY")
                             << QStringLiteral("SELECT COUNT(*) FROM MENSAL WHERE MES = '03'");
  }
  void folhaEmCalculoEmOutraEstacao() {
    QFETCH(QString, modo);
    QFETCH(QString, sql);
    marco2021();
    Insere(con(), ServidorTeste{.id = QStringLiteral("00000001")});
    // Each mode needs its record in another month: the update calculates March itself, the
    // generation reads February and requires March to have none.
    mensal(QStringLiteral("00000001"), QString::fromLatin1(modo == u"UPDATE" ? "03" : "02"),
           QStringLiteral("2021"), QStringLiteral("N"));
    semFaltasEmMarco();
    const int antes = conta(sql);
    // The period is held over a second connection, as another workstation would hold it. The
    // connection is declared before the reservation and so outlives it on every way out of the
    // test.
    const std::unique_ptr<bd::Conexao> outra = modulo->outraEstacao();
    // Kept in an optional so that the reservation can be given up in the middle of the test by
    // resetting it, while the connection that held it stays open.
    auto calculo =
        std::make_optional<regras::ReservaFolha>(*outra, ::Periodo::De(3, 2021), Trabalho::Calculo);
    GravadorMensagens msgs;
    auto d = abre(modo);
    d->Botao_Atualiza->click();
    QCOMPARE(msgs.textos(),
             QStringList{regras::MensagemFolhaEmUso(::Periodo::De(3, 2021), Trabalho::Calculo)});
    // Compared with the count taken before and not with 0, so the check does not depend on what
    // the fixture leaves in these columns.
    QCOMPARE(conta(sql), antes);
    QCOMPARE(msgs.ultimoTipo(), TipoMensagem::Atencao);
    calculo.reset();
    msgs.limpar();
    d->Botao_Atualiza->click();
    QCOMPARE(msgs.quantidade(), 1);
    // Only the end of the message is compared, because in the generation's row a line about what
    // was generated comes before it.
    QVERIFY2(msgs.ultimo().endsWith(QStringLiteral("Folha 03/2021 calculada: 1 servidor.")),
             qPrintable(msgs.ultimo()));
    QCOMPARE(msgs.ultimoTipo(), TipoMensagem::Informacao);
    QVERIFY(conta(sql) > antes);
  }

  // Entries already in the period (imported before it was generated) stay as they were; the
  // others are added.
  void lancamentosJaExistentes() {
    marco2021();
    Insere(con(), ServidorTeste{.id = QStringLiteral("00000001")});
    mensal(QStringLiteral("00000001"), QStringLiteral("02"), QStringLiteral("2021"),
           QStringLiteral("N"));
    for (const char* e : {"301", "302"})
      lancamento(QStringLiteral("00000001"), QStringLiteral("02"), QStringLiteral("2021"),
                 QString::fromLatin1(e), 999, 999);
    // The same employee and event as one of February's entries, but worth 7.00 instead of 100.00,
    // so that an overwritten entry can be told from one left alone.
    lancamento(QStringLiteral("00000001"), QStringLiteral("03"), QStringLiteral("2021"),
               QStringLiteral("301"), 999, 999, R("7.00"));
    // Calls the generation without the window, so no calculation follows and its counters can be
    // read directly. Of February's two entries, 302 is added and counted in lancamentos, and 301
    // is found in place and counted in existentes.
    const geracao::ResultadoGeracao r =
        geracao::GeraPeriodo(con(), geracao::TipoGeracao::Mensal,
                             ::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2021")),
                             ::Periodo::LeCampos(QStringLiteral("02"), QStringLiteral("2021")));
    QCOMPARE(r.mensais, 1);
    QCOMPARE(r.lancamentos, 1);
    QCOMPARE(r.existentes, 1);
    QCOMPARE(con()
                 .valor(QStringLiteral("SELECT N_VALOR FROM FINANCEIRO WHERE MES = '03' AND "
                                       "IDEVENTO = '301'"))
                 .dinheiro(),
             R("7.00"));
  }

  // The rows a generation writes name their period: into a period without its row (which the
  // window reads as closed, and does not offer) nothing is written.
  void geracaoSemOPeriodo() {
    periodoDaSessao("03", "2021");
    Insere(con(), ServidorTeste{.id = QStringLiteral("00000001")});
    mensal(QStringLiteral("00000001"), QStringLiteral("02"), QStringLiteral("2021"),
           QStringLiteral("N"));
    // The window would not offer this period, so the generation is called directly. It answers
    // with a situation of its own instead of failing on the insert, and the source month having
    // records does not change that.
    const geracao::ResultadoGeracao r =
        geracao::GeraPeriodo(con(), geracao::TipoGeracao::Mensal,
                             ::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2021")),
                             ::Periodo::LeCampos(QStringLiteral("02"), QStringLiteral("2021")));
    QCOMPARE(r.situacao, geracao::ResultadoGeracao::Situacao::SemPeriodo);
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM MENSAL WHERE MES = '03'")), 0);
  }

  // The menu's items and the tools' hand-off reach the window through the registry.
  void registroEAberturaAutomatica() {
    marco2021();
    RegistraJanelasFolha();
    for (const char* nome : {"TFrm_AtualizarFolha", "TFrm_ExcluiFolha", "TFrm_ExcluiRubrica",
                             "TFrm_PrioridadeEventos"})
      QVERIFY(RegistroDeJanelas::temJanela(QString::fromLatin1(nome)));
    // Both settings are the opposite of what the hand-off needs, so the checks at the end show
    // that AbreAtualizacaoAutomatica sets them itself.
    Global.ModoFolha = QStringLiteral("MONTHLY");
    Global.AtualizacaoAutomatica = false;
    GravadorMensagens msgs;
    int execucoes = -1;
    QString titulo;
    // Has to be arranged before the opening, which returns only once the window is closed. A
    // QVERIFY that fails in here leaves only this function and not the test; execucoes then keeps
    // its -1 and the comparison after the opening fails.
    QuandoAparecer(QStringLiteral("TFrm_AtualizarFolha"), [&](QDialog& janela) {
      auto* d = qobject_cast<TFrm_AtualizarFolha*>(&janela);
      QVERIFY(d);
      // The window may appear before its automatic run is done, so the run is waited for. The
      // values are copied out before the click on the close button, as the window does not outlive
      // the call.
      QVERIFY(QTest::qWaitFor([d] { return d->execucoes() > 0; }));
      execucoes = d->execucoes();
      titulo = d->windowTitle();
      d->Botao_Fechar->click();
    });
    AbreAtualizacaoAutomatica(nullptr);
    QCOMPARE(execucoes, 1);
    QVERIFY(titulo.endsWith(QStringLiteral("Atualizar Folha - Automático")));
    QCOMPARE(Global.ModoFolha, QStringLiteral("UPDATE"));
    QVERIFY(Global.AtualizacaoAutomatica);
    // The registry must hold no instance once the window is closed, or a later opening could meet
    // a window that no longer exists.
    QVERIFY(!RegistroDeJanelas::instancia(QStringLiteral("TFrm_AtualizarFolha")));
    // March has its PARAMETROS row but no month records, so the run started by the hand-off ends
    // in this refusal. It still counts as the one run expected above.
    QCOMPARE(msgs.textos(), QStringList({"Atenção, procedimento cancelado, Folha sem registros!"}));
  }
};

// Creates the application object that the widgets need and runs the private slots as tests. The
// .moc file is included after the class because Q_OBJECT is used in a source file, where the build
// does not compile its generated code separately.
QTEST_MAIN(TstFrmAtualizarFolha)
#include "tst_frm_atualizar_folha.moc"

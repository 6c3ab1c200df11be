/*
 * Drives the events register window through its own widgets, found by object name, and checks each
 * outcome twice where it matters: in what the window shows and in what SQL reads back from the
 * database. Each test builds its module and database anew, opens the window with or without a
 * loaded event, clicks and pastes as a clerk would, and compares the recorded messages. A lookup
 * holds up the click that opens it until it closes, so its answer is scheduled before that click.
 * The same goes for confirmations, whose replies are queued ahead. The lookup answers and the
 * legacy database path travel in the session object Global.
 */
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/uGlobal.h"
#include "registers/PainelPesquisa.h"
#include "registers/ProcurasEventos.h"
#include "registers/ProtocoloProcura.h"
#include "registers/uFrm_Cadastro.h"
#include "registers/uFrm_Eventos.h"
#include "registers/uFrm_Procura.h"
#include "support/BancoLegadoTeste.h"
#include "support/ControlesTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"

// The events register over a real database: the event's own rules (code, priority, the
// built-in events), its four lists written with it, the event lookup, and the import of the
// catalogue from a legacy database made by the test.
class TstFrmEventos : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  // Valid only between init and cleanup, since it dereferences the optional module. Don't keep the
  // reference beyond one test: the next test has another module and another connection.
  bd::Conexao& con() { return modulo->conexao(); }

  // Goes by the page's object name, such as "TabSheet1", not by the tab title the clerk reads, so
  // retitling a tab doesn't break the callers.
  static void mostra(TFrm_Cadastro& f, const char* pagina) {
    f.mostraPagina(f.pagina(QString::fromLatin1(pagina)));
  }
  // Takes the first value of the first row and narrows it to int. It suits COUNT(*) queries, which
  // return one row even when nothing matches.
  int conta(const QString& sql, const bd::Parametros& p = {}) {
    return int(con().valor(sql, p).inteiro());
  }
  // Reads one text value with no parameters, so the key is written in the SQL itself. The literal
  // is taken as UTF-8, which keeps accented text intact.
  QString coluna(const char* sql) { return con().valor(QString::fromUtf8(sql)).texto(); }

  // Acts on a lookup once the code under test shows it: `codigo` is sought on the sorted key
  // column and chosen; an empty one closes the lookup without a choice.
  static void naProcura(const char* classe, const QString& codigo) {
    // The zero timer fires when an event loop next runs, and here that is the lookup's own loop.
    // Call this right before the click that opens the lookup, because that click returns only
    // after the lookup is closed. Both values are captured by copy, as the lambda runs after this
    // method has returned.
    QTimer::singleShot(0, [classe = QString::fromLatin1(classe), codigo] {
      auto* f = qobject_cast<TFrm_Procura*>(RegistroDeJanelas::instancia(classe).data());
      // A missing lookup stops the whole run here, as a check macro would return from the lambda
      // alone and let the test go on.
      if (!f || !f->isVisible()) qFatal("lookup not shown");
      if (codigo.isEmpty()) {
        f->reject();
        return;
      }
      // The order counts: the title click makes the key column the sorted one, the search then
      // moves the current row, and Escolhe takes that row. The text may be shorter than the stored
      // code: "3" finds the fixed base 0003.
      f->painel()->clicaTitulo(0);
      f->painel()->procuraTexto(codigo);
      f->Escolhe(f->painel()->linhaAtual());
    });
  }

  // With no code the window is shown with no event loaded by the test. The caller owns the window;
  // held in a local variable, it is destroyed when the test returns, before cleanup takes the
  // module away.
  std::unique_ptr<TFrm_Cadastro> abre(const char* codigo = nullptr) {
    auto f = std::make_unique<TFrm_Cadastro>(DescricaoEventos());
    f->show();
    if (codigo) {
      // As a pick in the search shows it: loaded, then the Cadastro tab's toggle.
      f->AbreRegistro({{QStringLiteral("UM"), QString::fromLatin1(codigo)}});
      f->AtivaDesativa();
    }
    return f;
  }

  // Adds a new event with exactly one row in each of its four lists, so linhasDasListas gives 4
  // for it. The rows name events 100 and 991 and fixed base 0001, which the import's closing
  // message is later expected to quote. It inserts the event itself, so it is not for a code that
  // is already there.
  void insereComListas(const char* evento) {
    const QString ev = QString::fromLatin1(evento);
    Insere(con(), EventoTeste{.id = ev});
    const bd::Parametros p{{"E", ev}};
    con().executar(QStringLiteral("INSERT INTO EVENTOS_BASE VALUES (:E, '100')"), p);
    con().executar(QStringLiteral("INSERT INTO EVENTOS_DESCONTO VALUES (:E, '991')"), p);
    con().executar(QStringLiteral("INSERT INTO EVENTOS_BASEFIXA VALUES (:E, '0001')"), p);
    con().executar(
        QStringLiteral("INSERT INTO EVENTOS_PERCENTUAL VALUES (:E, '0001', '2020-01-01', 50)"), p);
  }
  // Counts the rows the event owns, over the four tables together. Rows of another event's list
  // that merely name this one are not counted: after insereComListas("300"), event 100 still
  // counts 0.
  int linhasDasListas(const char* evento) {
    int n = 0;
    for (const char* t :
         {"EVENTOS_BASE", "EVENTOS_DESCONTO", "EVENTOS_BASEFIXA", "EVENTOS_PERCENTUAL"})
      n += conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDEVENTO = :E").arg(t),
                 {{"E", QString::fromLatin1(evento)}});
    return n;
  }

  // The legacy client database: VARIAVEL and PROVDESC as the older system had them, with
  // entries of December 2016 and one of another month that the import leaves out.
  std::optional<BancoLegadoTeste> legado;
  // Has to run before importa, which reads this database. The member keeps it alive until cleanup,
  // so the checks after the import can still use it.
  void criaLegado() {
    legado.emplace([](bd::Conexao& c) {
      c.executar(
          QStringLiteral("CREATE TABLE VARIAVEL (MES SMALLINT, ANO INTEGER, CODVAR CHAR(3), "
                         "VALPROV NUMERIC(15,2), VALDESC NUMERIC(15,2))"));
      c.executar(QStringLiteral("CREATE TABLE PROVDESC (CODTAB CHAR(3), DESTAB VARCHAR(60))"));
      // December 2016 has seven rows but six codes: 000, 001, 012, 1A2, 400 and 999, with 001
      // split over two rows. The NULL amounts exercise the sums, 1A2 and 999 have no description,
      // and 000 has one the import must ignore. The text is read as UTF-8 because of the accents
      // in GRATIFICAÇÃO.
      for (const char* sql : {
               "INSERT INTO PROVDESC VALUES ('001', 'SALARIO')",
               "INSERT INTO PROVDESC VALUES ('012', 'GRATIFICAÇÃO')",
               "INSERT INTO PROVDESC VALUES ('400', 'DESCONTO DIVERSO')",
               "INSERT INTO PROVDESC VALUES ('000', 'NOME QUE NAO VALE')",
               "INSERT INTO VARIAVEL VALUES (12, 2016, '001', 1000, 0)",
               "INSERT INTO VARIAVEL VALUES (12, 2016, '001', 500, 0)",
               "INSERT INTO VARIAVEL VALUES (12, 2016, '000', NULL, NULL)",
               "INSERT INTO VARIAVEL VALUES (12, 2016, '012', NULL, 0)",
               "INSERT INTO VARIAVEL VALUES (12, 2016, '1A2', 10, 0)",
               "INSERT INTO VARIAVEL VALUES (12, 2016, '400', 0, 35.5)",
               // The income tax withheld from nobody that month: no debits.
               "INSERT INTO VARIAVEL VALUES (12, 2016, '999', 0, 0)",
               "INSERT INTO VARIAVEL VALUES (11, 2016, '777', 1, 0)",
           })
        c.executar(QString::fromUtf8(sql));
    });
  }

  // Types the code and presses the import button as a clerk would. The import has finished when
  // the click returns, so callers check the messages and tables straight after.
  void importa(TFrm_Cadastro& f, const QString& codigo) {
    mostra(f, "TabSheet5");
    Cola(Edicao(&f, "SSenha"), codigo);
    Botao(&f, "Botao_Importar")->click();
  }

 private slots:
  // Qt Test runs this once, before the first test. The lookups and the register are created and
  // found by class name, so the registrations must exist before any window is asked for.
  void initTestCase() {
    cad::RegistraJanelasProcura();
    RegistraJanelasEventos();
  }
  // Qt Test calls this before every test function and every data row. The tests count on the fresh
  // database holding 20 events; adding or removing a starting event changes the totals in salvar
  // and in the import tests.
  void init() { modulo.emplace(); }
  // Runs after failed tests too. The module goes first because it holds ConectaTamaril, the
  // import's connection to the legacy database, which must not outlive the database it points to.
  void cleanup() {
    modulo.reset();
    legado.reset();
  }

  void novoEventoComPadroes() {
    // Declared before the window, so it is destroyed after it and still records messages while the
    // window goes away. The other tests keep the same order.
    GravadorMensagens msgs;
    auto f = abre();
    QCOMPARE(f->windowTitle(), QStringLiteral("Eventos"));
    QStringList abas;
    for (int i = 0; i < f->paginas()->count(); ++i)
      abas << f->paginas()->tabText(i);
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    QCOMPARE(abas, (QStringList{"Cadastro", "Pesquisa Simples", "Pesquisa Composta",
                                "Base de Cálculo ( + )", "Base de Cálculo Fixa ( + )",
                                "Descontos ( - )", "Percentual ( = )", "Importação", "SIOPE"}));
    Botao(f.get(), "Botao_Novo")->click();
    QCOMPARE(f->windowTitle(), QStringLiteral("Eventos - Incluindo"));
    QCOMPARE(ItemAtual(f.get(), "C2"), QStringLiteral("D"));
    // Checks the flags a new event starts with; the name passed as the second argument tells which
    // list failed.
    for (const char* n : {"C3", "C4", "C5", "C6", "DBComboBox1", "DBComboBox3", "DBComboBox6",
                          "DBComboBox7", "C70"})
      QVERIFY2(ItemAtual(f.get(), n) == u"N", n);
    QCOMPARE(Edicao(f.get(), "C100")->text(), QStringLiteral("0"));
    // The field completes the code with zeros to three digits as soon as it is pasted, so "5" is
    // already "005" before the save, and that is the key the query below looks for.
    Cola(Edicao(f.get(), "K1"), QStringLiteral("5"));
    QCOMPARE(Edicao(f.get(), "K1")->text(), QStringLiteral("005"));
    Cola(Edicao(f.get(), "C1"), QStringLiteral("hora extra"));
    QVERIFY(EscolheItem(f.get(), "C2", QStringLiteral("C")));
    // The lists store their choices in two ways. This one shows "02 - Pagamento da Pensão" and
    // stores just "02", while JvDBComboBox5 below stores its whole text, "03 - HORAS EXTRAS".
    QVERIFY(EscolheItem(f.get(), "C105", QStringLiteral("02 - Pagamento da Pensão")));
    QVERIFY(EscolheItem(f.get(), "JvDBComboBox5", QStringLiteral("03 - HORAS EXTRAS")));
    QVERIFY(EscolheItem(f.get(), "DBComboBox2", QStringLiteral("RTRT")));
    Botao(f.get(), "Botao_Salvar")->click();
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(f->windowTitle(), QStringLiteral("Eventos"));
    const auto l = con().primeira(QStringLiteral("SELECT * FROM EVENTOS WHERE IDEVENTO = '005'"));
    QVERIFY(l);
    QCOMPARE((*l)["EVENTO"].texto(), QStringLiteral("HORA EXTRA"));
    QCOMPARE((*l)["TIPO"].texto(), QStringLiteral("C"));
    QCOMPARE((*l)["PENSAO_TIPO"].texto(), QStringLiteral("02"));
    QCOMPARE((*l)["TRANSPARENCIA"].texto(), QStringLiteral("03 - HORAS EXTRAS"));
    QCOMPARE((*l)["VINCULACAO_DIRF"].texto(), QStringLiteral("RTRT"));
    QCOMPARE((*l)["PRIORIDADE"].inteiro(), 0);
    QCOMPARE((*l)["AUTOMATICO"].texto(), QStringLiteral("N"));
    // The test never enters this value, so the save itself must fill in who typed the event.
    // MANAD, for which nothing was chosen, must stay NULL rather than become an empty text.
    QCOMPARE((*l)["DIGITADO"].texto(), QStringLiteral("529.982.247-25 - USUARIO TESTE"));
    QVERIFY((*l)["MANAD"].nulo());
  }

  // Every drop-down list takes a choice only while the event is being inserted or edited:
  // those the toggle does not paint as well, so that nothing picked while browsing is lost.
  void listasSoEditando() {
    GravadorMensagens msgs;
    auto f = abre("100");
    // The line edits C1 and C100 match the pattern as well, but asking for QComboBox children
    // leaves them out.
    const QList<QComboBox*> listas = f->findChildren<QComboBox*>(
        QRegularExpression(QStringLiteral("^(C\\d+|DBComboBox\\d+|JvDBComboBox\\d+)$")));
    // Seven C lists, five DBComboBox and five JvDBComboBox, in the order of the pattern. Without
    // this count, a pattern that matched nothing would let the later comparisons of empty lists
    // pass. A new drop-down list with such a name must be added here.
    QCOMPARE(listas.size(), 7 + 5 + 5);
    // Reads the state afresh on each call and returns names rather than a number, so a failure
    // says which list was left enabled.
    auto habilitadas = [&] {
      QStringList r;
      for (QComboBox* l : listas)
        if (l->isEnabled()) r << l->objectName();
      return r;
    };
    QCOMPARE(habilitadas(), QStringList());
    Botao(f.get(), "Botao_Alterar")->click();
    QCOMPARE(habilitadas().size(), listas.size());
    // Picks and saves a value to show that an enabled list really reaches its column, here
    // TIRASEFIP, and is not merely open to the mouse.
    QVERIFY(EscolheItem(f.get(), "DBComboBox3", QStringLiteral("S")));
    Botao(f.get(), "Botao_Salvar")->click();
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(coluna("SELECT TIRASEFIP FROM EVENTOS WHERE IDEVENTO = '100'"), QStringLiteral("S"));
    QCOMPARE(habilitadas(), QStringList());
    Botao(f.get(), "Botao_Novo")->click();
    QCOMPARE(habilitadas().size(), listas.size());
    Botao(f.get(), "Botao_Cancelar")->click();
    QCOMPARE(habilitadas(), QStringList());
  }

  void salvar_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("prioridade");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<bool>("gravado");
    // Typed as "0", which the code field completes to "000". An empty message in a row means that
    // the save must say nothing at all.
    QTest::newRow("000 refused") << "0"
                                 << "0"
                                 << "Atenção, código inválido!" << false;
    QTest::newRow("negative priority refused")
        << "301"
        << "-1"
        << "Atenção, prioridade não pode conter um valor negativo." << false;
    // Zero is the boundary: -1 is refused above, while 0 is a valid priority and also the value a
    // new event starts with.
    QTest::newRow("priority 0 accepted") << "302"
                                         << "0"
                                         << "" << true;
    QTest::newRow("priority 7 accepted") << "303"
                                         << "7"
                                         << "" << true;
  }
  void salvar() {
    QFETCH(QString, codigo);
    QFETCH(QString, prioridade);
    QFETCH(QString, mensagem);
    QFETCH(bool, gravado);
    GravadorMensagens msgs;
    auto f = abre();
    Botao(f.get(), "Botao_Novo")->click();
    Cola(Edicao(f.get(), "K1"), codigo);
    Cola(Edicao(f.get(), "C1"), QStringLiteral("TESTE"));
    Cola(Edicao(f.get(), "C100"), prioridade);
    Botao(f.get(), "Botao_Salvar")->click();
    QCOMPARE(msgs.textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    // A refused save leaves the event in editing, so the clerk can correct it; an accepted one
    // returns the window to browsing. The count tells the same story in the database: 20 starting
    // events, and 21 with the new one.
    QCOMPARE(f->dados().editando(), !gravado);
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM EVENTOS")), gravado ? 21 : 20);
    if (gravado)
      QCOMPARE(con()
                   .valor(QStringLiteral("SELECT PRIORIDADE FROM EVENTOS WHERE IDEVENTO = :E"),
                          {{"E", codigo}})
                   .inteiro(),
               prioridade.toLongLong());
  }

  void automatico_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("gravado");
    QTest::newRow("997 built-in: S") << "997"
                                     << "S";
    QTest::newRow("998 built-in: S") << "998"
                                     << "S";
    // Both rows keep N, for different reasons: 200 is a built-in event exempt from the rule, and
    // 201 is an ordinary event that the rule doesn't concern.
    QTest::newRow("200 keeps N") << "200"
                                 << "N";
    QTest::newRow("201 keeps N") << "201"
                                 << "N";
  }
  // Built-in events other than 200 are always automatic, whatever the clerk chose.
  void automatico() {
    QFETCH(QString, codigo);
    QFETCH(QString, gravado);
    // The other codes are already in the starting database; 201 has to be created first.
    if (codigo == u"201") Insere(con(), EventoTeste{.id = codigo});
    GravadorMensagens msgs;
    // The buffer from qPrintable lives until the end of this statement, which is enough because
    // abre copies it into a QString.
    auto f = abre(qPrintable(codigo));
    Botao(f.get(), "Botao_Alterar")->click();
    QVERIFY(EscolheItem(f.get(), "C6", QStringLiteral("N")));
    Botao(f.get(), "Botao_Salvar")->click();
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(con()
                 .valor(QStringLiteral("SELECT AUTOMATICO FROM EVENTOS WHERE IDEVENTO = :E"),
                        {{"E", codigo}})
                 .texto(),
             gravado);
    // The window must show what was stored, not what was picked: for 997 the clerk chose N, the
    // save wrote S, and the list now reads S.
    QCOMPARE(ItemAtual(f.get(), "C6"), gravado);
  }

  void excluir_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("doSistema");
    QTest::newRow("999 refused") << "999" << true;
    // Event 200 is exempt from the rule that makes built-in events automatic, but not from the ban
    // on deleting them.
    QTest::newRow("200 refused") << "200" << true;
    QTest::newRow("201 deleted with its lists") << "201" << false;
  }
  void excluir() {
    QFETCH(QString, codigo);
    QFETCH(bool, doSistema);
    // Kept in a variable because several later statements use its characters; a temporary would be
    // gone after the first.
    const QByteArray cod = codigo.toLatin1();
    if (!doSistema) insereComListas(cod.constData());
    insereComListas("202");  // another event's lists stay
    // A built-in event already exists, so it gets just a list row and not insereComListas, which
    // would insert the event a second time.
    if (doSistema)
      con().executar(QStringLiteral("INSERT INTO EVENTOS_BASE VALUES (:E, '100')"),
                     {{"E", codigo}});
    // Taken before the attempt, so the refusal is checked against whatever rows the code had
    // rather than a fixed number.
    const int antes = linhasDasListas(cod.constData());
    GravadorMensagens msgs;
    // Queues a yes for the confirmation. For a built-in event the refusal is the single message
    // expected, which shows that the rule is applied before the clerk is asked to confirm.
    msgs.responder({true});
    auto f = abre(cod.constData());
    Botao(f.get(), "Botao_Excluir")->click();
    if (doSistema) {
      QCOMPARE(msgs.textos(),
               QStringList{QStringLiteral(
                   "Atenção, evento parametrizado pelo sistema, exclusão cancelada!")});
      QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM EVENTOS WHERE IDEVENTO = :E"),
                     {{"E", codigo}}),
               1);
      QCOMPARE(linhasDasListas(cod.constData()), antes);
    } else {
      QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Confirma a exclusão ?")});
      QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM EVENTOS WHERE IDEVENTO = :E"),
                     {{"E", codigo}}),
               0);
      QCOMPARE(linhasDasListas(cod.constData()), 0);
    }
    QCOMPARE(linhasDasListas("202"), 4);
  }

  void excluirListasDeOutraEstacao_data() {
    QTest::addColumn<bool>("recusada");
    QTest::newRow("deleted: every list row of the code goes") << false;
    QTest::newRow("delete refused: every list row stays") << true;
  }
  // Deleting an event takes every list row of its code from the database, also those another
  // workstation added after the window loaded the event, in the deletion's one transaction:
  // a later event of the same code starts with empty lists.
  void excluirListasDeOutraEstacao() {
    QFETCH(bool, recusada);
    insereComListas("201");
    insereComListas("202");
    if (recusada) {
      con().executar(QStringLiteral("CREATE EXCEPTION E_RECUSA 'exclusão recusada'"));
      // Makes the database itself refuse the deletion of event 201 and of no other. List rows
      // removed earlier in the same transaction must then come back.
      con().executar(
          QStringLiteral("CREATE TRIGGER T_RECUSA FOR EVENTOS BEFORE DELETE AS BEGIN "
                         "IF (OLD.IDEVENTO = '201') THEN EXCEPTION E_RECUSA; END"));
    }
    GravadorMensagens msgs;
    msgs.responder({true});
    auto f = abre("201");
    // Opened after the window has loaded the event, so the window knows four list rows while the
    // tables will hold eight. A deletion working from the loaded rows alone would leave the other
    // four behind.
    const std::unique_ptr<bd::Conexao> outra = modulo->outraEstacao();
    for (const char* sql : {"INSERT INTO EVENTOS_BASE VALUES ('201', '101')",
                            "INSERT INTO EVENTOS_DESCONTO VALUES ('201', '998')",
                            "INSERT INTO EVENTOS_BASEFIXA VALUES ('201', '0002')",
                            "INSERT INTO EVENTOS_PERCENTUAL VALUES ('201', '0002', "
                            "'2021-01-01', 70)"})
      outra->executar(QString::fromLatin1(sql));
    // Closed before the deletion, so the second connection has no transaction left open on these
    // rows.
    outra->fechar();
    Botao(f.get(), "Botao_Excluir")->click();
    if (recusada) {
      QCOMPARE(msgs.textos(), (QStringList{QStringLiteral("Confirma a exclusão ?"),
                                           QStringLiteral("Atenção, exclusão cancelada!")}));
      // Four rows from insereComListas and four from the other connection: none may be lost when
      // the event itself stays.
      QCOMPARE(linhasDasListas("201"), 8);
      return;
    }
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Confirma a exclusão ?")});
    QCOMPARE(linhasDasListas("201"), 0);
    QCOMPARE(linhasDasListas("202"), 4);
    // The code registered again has nothing of the deleted event.
    Botao(f.get(), "Botao_Novo")->click();
    Cola(Edicao(f.get(), "K1"), QStringLiteral("201"));
    Cola(Edicao(f.get(), "C1"), QStringLiteral("OUTRO"));
    Botao(f.get(), "Botao_Salvar")->click();
    // Opens the event again so that the four lists are loaded from the database, not left as the
    // window had them after the save.
    f->AbreRegistro({{QStringLiteral("UM"), QStringLiteral("201")}});
    for (int nivel : {eventos::kNivelBase, eventos::kNivelBaseFixa, eventos::kNivelDesconto,
                      eventos::kNivelPercentual})
      QCOMPARE(f->nivel({nivel})->quantidade(), 0);
    QCOMPARE(linhasDasListas("201"), 0);
  }

  // The base list: locked while browsing; the lookup picks; the event itself and a repeated
  // event are refused; everything is written by the event's Salvar and nothing by Cancelar.
  void listaDaBase() {
    Insere(con(), EventoTeste{.id = "300", .nome = "Gratificação"});
    GravadorMensagens msgs;
    auto f = abre("300");
    mostra(*f, "TabSheet1");
    for (const char* n : {"Botao_Novo2", "Botao_Excluir2", "Botao_Novo3", "Botao_Excluir3",
                          "Botao_Novo4", "Botao_Excluir4", "Botao_Novo5", "Botao_Excluir5",
                          "Botao_Alterar5", "Botao_Salvar5", "Botao_Cancelar5"})
      QVERIFY2(!Botao(f.get(), n)->isEnabled(), n);
    QVERIFY(!Botao(f.get(), "Botao_Salvar2"));  // the picked lists have Novo and Excluir only

    mostra(*f, "TabCadastro");
    Botao(f.get(), "Botao_Alterar")->click();
    mostra(*f, "TabSheet1");
    for (const char* n : {"Botao_Novo2", "Botao_Novo3", "Botao_Novo4", "Botao_Novo5"})
      QVERIFY2(Botao(f.get(), n)->isEnabled(), n);
    // Adding is possible at once, but removing needs a row: this button stays disabled while the
    // list is empty and is checked again after the first pick.
    QVERIFY(!Botao(f.get(), "Botao_Excluir2")->isEnabled());

    // Picks event 300 for its own base. The lookup offers it like the others, so the refusal comes
    // after the choice, and the list must stay empty.
    naProcura("TFrm_ProcuraEventos", QStringLiteral("300"));
    Botao(f.get(), "Botao_Novo2")->click();
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral(
                 "Atenção, não é permitido informar o próprio evento como base de cálculo")});
    QCOMPARE(f->nivel({eventos::kNivelBase})->quantidade(), 0);

    // The recorder accumulates, and the comparisons are against the whole list. Clearing it leaves
    // just the messages of the next steps.
    msgs.limpar();
    naProcura("TFrm_ProcuraEventos", QStringLiteral("100"));
    Botao(f.get(), "Botao_Novo2")->click();
    // The same pick a second time: the first one added the row silently, so the one message
    // recorded belongs to this one, and the list still has one row.
    naProcura("TFrm_ProcuraEventos", QStringLiteral("100"));
    Botao(f.get(), "Botao_Novo2")->click();
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("Atenção, evento já faz parte da base de cálculo")});
    cad::Conjunto* base = f->nivel({eventos::kNivelBase});
    QCOMPARE(base->quantidade(), 1);
    // The row carries the picked event's name for display, although EVENTOS_BASE itself holds just
    // the two codes.
    QCOMPARE(base->texto(QStringLiteral("EVENTO")), QStringLiteral("Salário base"));
    QVERIFY(Botao(f.get(), "Botao_Excluir2")->isEnabled());
    // Closing the lookup without a choice adds nothing.
    naProcura("TFrm_ProcuraEventos", QString());
    Botao(f.get(), "Botao_Novo2")->click();
    QCOMPARE(base->quantidade(), 1);
    // The row added so far exists in the window alone; the table stays empty until the event's
    // Salvar.
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM EVENTOS_BASE")), 0);

    // Cancelar on the event drops the list's change...
    mostra(*f, "TabCadastro");
    Botao(f.get(), "Botao_Cancelar")->click();
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM EVENTOS_BASE")), 0);
    QCOMPARE(f->nivel({eventos::kNivelBase})->quantidade(), 0);

    // ... Salvar writes it, the discount too.
    Botao(f.get(), "Botao_Alterar")->click();
    mostra(*f, "TabSheet1");
    naProcura("TFrm_ProcuraEventos", QStringLiteral("100"));
    Botao(f.get(), "Botao_Novo2")->click();
    mostra(*f, "TabSheet3");
    // Tries the event itself as its own discount before the valid 991. The single row counted in
    // EVENTOS_DESCONTO after the save shows that this pick was not kept.
    naProcura("TFrm_ProcuraEventos", QStringLiteral("300"));
    Botao(f.get(), "Botao_Novo3")->click();
    naProcura("TFrm_ProcuraEventos", QStringLiteral("991"));
    Botao(f.get(), "Botao_Novo3")->click();
    mostra(*f, "TabCadastro");
    msgs.limpar();
    Botao(f.get(), "Botao_Salvar")->click();
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(con()
                 .valor(QStringLiteral("SELECT IDEVENTO_BASE FROM EVENTOS_BASE WHERE IDEVENTO = "
                                       "'300'"))
                 .texto(),
             QStringLiteral("100"));
    QCOMPARE(coluna("SELECT IDEVENTO_DESCONTO FROM EVENTOS_DESCONTO WHERE IDEVENTO = '300'"),
             QStringLiteral("991"));
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM EVENTOS_DESCONTO")), 1);

    // Removing a row asks first and is written by Salvar as well.
    Botao(f.get(), "Botao_Alterar")->click();
    mostra(*f, "TabSheet1");
    // The yes must be queued before the click, because the question is asked and answered inside
    // it. The table is read after Salvar, which is what carries the removal to the database.
    msgs.responder({true});
    Botao(f.get(), "Botao_Excluir2")->click();
    mostra(*f, "TabCadastro");
    Botao(f.get(), "Botao_Salvar")->click();
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM EVENTOS_BASE")), 0);
  }

  // A new event's lists take its code; two fixed bases are kept but the clerk is told which
  // one counts.
  void listasDeEventoNovo() {
    // Created out of order, and picked below as 0003 and then 0002. The closing message can
    // therefore name 0002 only by comparing codes, not by taking the first row inserted or picked.
    Insere(con(), BaseFixaTeste{.id = "0003", .nome = "TETO"});
    Insere(con(), BaseFixaTeste{.id = "0002", .nome = "PISO"});
    GravadorMensagens msgs;
    auto f = abre();
    Botao(f.get(), "Botao_Novo")->click();
    mostra(*f, "TabSheet2");
    // Without the event's code the lookup is not even shown.
    Botao(f.get(), "Botao_Novo4")->click();
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("Atenção, primeiro cadastre o evento para em seguida "
                                        "cadastrar as Bases de Cálculos Fixas")});

    msgs.limpar();
    mostra(*f, "TabCadastro");
    Cola(Edicao(f.get(), "K1"), QStringLiteral("310"));
    Cola(Edicao(f.get(), "C1"), QStringLiteral("ADICIONAL"));
    mostra(*f, "TabSheet2");
    naProcura("TFrm_ProcuraBaseFixa", QStringLiteral("3"));
    Botao(f.get(), "Botao_Novo4")->click();
    naProcura("TFrm_ProcuraBaseFixa", QStringLiteral("2"));
    Botao(f.get(), "Botao_Novo4")->click();
    // The list stands on the row added last, so this reads the name of 0002.
    QCOMPARE(f->nivel({eventos::kNivelBaseFixa})->texto(QStringLiteral("BASE_FIXA")),
             QStringLiteral("PISO"));
    mostra(*f, "TabSheet4");
    Botao(f.get(), "Botao_Novo5")->click();
    // The code can be typed while the percentage is new. Once the row is saved, Botao_Alterar5
    // opens the date but leaves the code read-only.
    QVERIFY(!Edicao(f.get(), "A1")->isReadOnly());
    QCOMPARE(Edicao(f.get(), "B2")->text(), QStringLiteral("0,0000"));
    // A percentage without its code is refused, naming the field.
    Botao(f.get(), "Botao_Salvar5")->click();
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("Campo Código com preenchimento obrigatório!")});
    msgs.limpar();
    Cola(Edicao(f.get(), "A1"), QStringLiteral("1"));
    QCOMPARE(Edicao(f.get(), "A1")->text(), QStringLiteral("0001"));
    // Day, month and year without separators: this is 1 July 2020, as the QDate check at the end
    // confirms.
    Cola(Edicao(f.get(), "B1"), QStringLiteral("01072020"));
    // A negative share of the base is refused, naming the field and quoting it.
    Cola(Edicao(f.get(), "B2"), QStringLiteral("-10"));
    Botao(f.get(), "Botao_Salvar5")->click();
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("Atenção, campo Valor inválido: valor -10,0000 negativo, e "
                                        "a coluna N_PERCENTUAL não aceita negativo. Corrija-o para "
                                        "salvar.")});
    msgs.limpar();
    // The decimal sign is a comma, and the column keeps four places: "12,5" is stored as 125000
    // with exponent -4, which is 12.5.
    Cola(Edicao(f.get(), "B2"), QStringLiteral("12,5"));
    Botao(f.get(), "Botao_Salvar5")->click();
    QCOMPARE(msgs.textos(), QStringList());
    // Enters and leaves editing of the saved row, which must keep its 12,5 for the event's Salvar
    // to write.
    Botao(f.get(), "Botao_Alterar5")->click();
    QVERIFY(Edicao(f.get(), "A1")->isReadOnly());
    QVERIFY(!Edicao(f.get(), "B1")->isReadOnly());
    Botao(f.get(), "Botao_Cancelar5")->click();

    mostra(*f, "TabCadastro");
    Botao(f.get(), "Botao_Salvar")->click();
    // This is a notice and not a refusal: both fixed bases are in the table afterwards. The
    // percentage row also carries 310, the code typed on the first tab before the lists were
    // filled.
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("Atenção, este evento tem 2 Bases de Cálculo Fixas; o "
                                        "cálculo usa somente a de menor código, 0002.")});
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM EVENTOS_BASEFIXA WHERE IDEVENTO = '310'")),
             2);
    const auto p = con().primeira(QStringLiteral("SELECT * FROM EVENTOS_PERCENTUAL"));
    QCOMPARE((*p)["IDEVENTO"].texto(), QStringLiteral("310"));
    QCOMPARE((*p)["D_DATA"].data(), QDate(2020, 7, 1));
    QCOMPARE((*p)["N_PERCENTUAL"].decimal(), (bd::Decimal{125000, -4}));
  }

  // The event lookup: every event with its kind and flag, names upper-cased, the code padded
  // to three while searching; its answers in the session.
  void procuraEventos() {
    Insere(con(), EventoTeste{.id = "005", .nome = "Hora extra", .tipo = "C"});
    Insere(con(), EventoTeste{.id = "050", .nome = "Outro", .tipo = "D"});
    // A leftover value, planted so the check inside the lookup can tell that it was cleared rather
    // than empty from the start.
    Global.TipoEvento = QStringLiteral("X");
    QTimer::singleShot(0, [] {
      auto* f =
          qobject_cast<TFrm_Procura*>(RegistroDeJanelas::instancia("TFrm_ProcuraEventos").data());
      QCOMPARE(f->windowTitle(), QStringLiteral("E V E N T O S"));
      QCOMPARE(Global.TipoEvento, QString());  // cleared before showing
      cad::PainelPesquisa* p = f->painel();
      QStringList titulos;
      for (int i = 0; i < p->modelo()->columnCount(); ++i)
        titulos << p->modelo()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
      QCOMPARE(titulos, (QStringList{"Código", "Evento", "Tipo", "Automático"}));
      p->clicaTitulo(0);
      // The search completes "5" to "005", so Return picks event 005; event 050 is there as the
      // near miss that must not be taken.
      QTest::keyClicks(p->procura(), QStringLiteral("5"));
      QTest::keyClick(p->procura(), Qt::Key_Return);
    });
    // Returns only after the lookup closes, so the timer above does its checks and its pick while
    // this call is waiting.
    const cad::EscolhaProcura r =
        cad::EscolheNaProcura(QStringLiteral("TFrm_ProcuraEventos"), nullptr);
    QCOMPARE(r.codigo, QStringLiteral("005"));
    // The event was inserted as "Hora extra"; the answer comes back in capitals. The automatic
    // flag is empty because this event was created without one, unlike 998 below, which answers S.
    QCOMPARE(Global.NomeEvento, QStringLiteral("HORA EXTRA"));
    QCOMPARE(Global.TipoEvento, QStringLiteral("C"));
    QCOMPARE(Global.AutomaticoEvento, QString());
    QCOMPARE(Global.RegistroSelecionado[2], QStringLiteral("C"));

    naProcura("TFrm_ProcuraEventos", QStringLiteral("998"));
    cad::EscolheNaProcura(QStringLiteral("TFrm_ProcuraEventos"), nullptr);
    QCOMPARE(Global.NomeEvento, QStringLiteral("INSS"));
    QCOMPARE(Global.AutomaticoEvento, QStringLiteral("S"));

    naProcura("TFrm_ProcuraEventos", QString());
    // Closing without a choice must also empty the answers left by 998; otherwise a caller could
    // take the earlier event for the current one.
    QVERIFY(!cad::EscolheNaProcura(QStringLiteral("TFrm_ProcuraEventos"), nullptr).feita());
    QCOMPARE(Global.CodEvento, QString());
    QCOMPARE(Global.TipoEvento, QString());
  }

  // The legacy import: "000" is "RUBRICA ZERO", a code with a letter is skipped, a rubric
  // whose debits sum to 0 is a credit, an event its lists still name stays and is named, the
  // built-in events are all there after, and the register shows event 001.
  void importacao() {
    criaLegado();
    // Gives the import something it must keep: event 300 for its own lists, and events 100 and 991
    // because those lists name them. That accounts for the three lines at the end of the message.
    insereComListas("300");
    GravadorMensagens msgs;
    auto f = abre("300");
    importa(*f, QString::fromLatin1(kSenhaImportacao));
    // The end says what replaced the catalogue, and, as a warning, the code left out.
    QCOMPARE(msgs.quantidade(), 1);
    QVERIFY2(msgs.ultimo().startsWith(
                 QStringLiteral("Importação concluída: o cadastro de eventos foi substituído "
                                "pelas rubricas do banco %1 (")
                     .arg(QDir::toNativeSeparators(Global.BancoTamaril))),
             qPrintable(msgs.ultimo()));
    // The blank line right after 1A2 shows that it is the last code in that part, so no other
    // rubric was reported as left out.
    QVERIFY2(msgs.ultimo().contains(QStringLiteral("ficaram de fora: 1A2\n\n")),
             qPrintable(msgs.ultimo()));
    QVERIFY2(msgs.ultimo().endsWith(QStringLiteral(
                 "Atenção, estes eventos foram mantidos como estavam, porque lançamentos ou "
                 "listas ainda os nomeiam:\n"
                 "Evento 100 (Salário base): está na base de cálculo do evento 300.\n"
                 "Evento 300 (EVENTO DE TESTE): tem o evento 100 na base de cálculo; tem o "
                 "evento 991 nos descontos; tem a base fixa 0001 na base de cálculo fixa; tem o "
                 "percentual 0001.\n"
                 "Evento 991 (Faltas): está nos descontos do evento 300.")),
             qPrintable(msgs.ultimo()));
    QCOMPARE(msgs.ultimoTipo(), TipoMensagem::Atencao);
    QCOMPARE(f->dados().texto(QStringLiteral("IDEVENTO")), QStringLiteral("001"));
    QCOMPARE(Edicao(f.get(), "C1")->text(), QStringLiteral("SALARIO"));
    auto* gauge = f->findChild<QProgressBar*>(QStringLiteral("Gauge1"));
    QCOMPARE(gauge->value(), gauge->maximum());
    // The 21 are the 20 starting events plus 300. The 6 are distinct December codes: 001 counts
    // once for its two rows, and 1A2 counts although it is not imported.
    QCOMPARE(gauge->maximum(), 21 + 6);  // events before, legacy rubrics

    // Queries on each call and gives an empty result when the code is absent, which is how the
    // checks for 1A2 and 777 work.
    auto evento = [this](const char* codigo) {
      return con().primeira(QStringLiteral("SELECT * FROM EVENTOS WHERE IDEVENTO = :E"),
                            {{"E", QString::fromLatin1(codigo)}});
    };
    QCOMPARE((*evento("000"))["EVENTO"].texto(), QStringLiteral("RUBRICA ZERO"));
    QCOMPARE((*evento("000"))["TIPO"].texto(), QStringLiteral("C"));  // no credits, no debits
    QCOMPARE((*evento("012"))["EVENTO"].texto(), QStringLiteral("GRATIFICAÇÃO"));
    QCOMPARE((*evento("012"))["TIPO"].texto(), QStringLiteral("C"));
    QCOMPARE((*evento("400"))["TIPO"].texto(), QStringLiteral("D"));
    QCOMPARE((*evento("001"))["TIPO"].texto(), QStringLiteral("C"));
    // Imported events carry no typist, unlike those saved in the window, where DIGITADO is filled
    // in.
    QVERIFY((*evento("001"))["DIGITADO"].nulo());
    QVERIFY(!evento("1A2"));
    QVERIFY(!evento("777"));  // another month
    QCOMPARE((*evento("300"))["EVENTO"].texto(), QStringLiteral("EVENTO DE TESTE"));
    // The events' lists stay as they were, with the events they name.
    QCOMPARE(linhasDasListas("300"), 4);
    // The source's 999 is still the income tax withheld, computed last, though it had no
    // debits (and, without a description, keeps its own name); the other nineteen come back
    // from the system's table.
    QCOMPARE((*evento("999"))["EVENTO"].texto(), QStringLiteral("IRRF"));
    QCOMPARE((*evento("999"))["TIPO"].texto(), QStringLiteral("D"));
    QCOMPARE((*evento("999"))["AUTOMATICO"].texto(), QStringLiteral("S"));
    QCOMPARE((*evento("999"))["PRIORIDADE"].inteiro(), 9);
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM EVENTOS WHERE IDEVENTO IN ('100', '101', "
                                  "'102', '103', '191', '192', '193', '194', '200', '887', '888', "
                                  "'897', '898', '991', '994', '995', '996', '997', '998', "
                                  "'999')")),
             20);
    // Five rubrics imported (000, 001, 012, 400 and 999), the nineteen built-in events other than
    // 999, and the kept event 300: 25 in all.
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM EVENTOS")), 5 + 19 + 1);
    // The legacy database is let go.
    QVERIFY(!modulo->dm().ConectaTamaril.aberta());
  }

  // An event the rubrics bring back under its code and name (accents aside) keeps what they do
  // not carry, and the end lists it; one whose code comes with another name is replaced, and the
  // end names both names.
  void importacaoComEventoQueVolta() {
    criaLegado();
    // Differs from the legacy name GRATIFICAÇÃO in accents and case alone, so it counts as the
    // same event; 400 has a different name there, DESCONTO DIVERSO.
    Insere(con(), EventoTeste{.id = "012", .nome = "Gratificacao", .tipo = "C"});
    Insere(con(), EventoTeste{.id = "400", .nome = "PLANO DE SAUDE", .tipo = "D"});
    // Both events get the same extra data, so what survives the import depends on the name match
    // alone.
    con().executar(QStringLiteral(
        "UPDATE EVENTOS SET PRIORIDADE = 5, CONSIGNAVEL = 'S' WHERE IDEVENTO IN ('012', '400')"));
    GravadorMensagens msgs;
    auto f = abre("012");
    importa(*f, QString::fromLatin1(kSenhaImportacao));
    QCOMPARE(msgs.quantidade(), 1);
    QVERIFY2(msgs.ultimo().contains(QStringLiteral(
                 "Estes eventos voltaram com o seu código e nome: a rubrica gravou o nome e o "
                 "tipo, e as incidências e demais dados ficaram como o cadastro tinha:\n"
                 "Evento 012 (Gratificacao).")),
             qPrintable(msgs.ultimo()));
    QVERIFY2(msgs.ultimo().contains(QStringLiteral(
                 "estes códigos voltaram com outro nome e o evento foi substituído pela rubrica, "
                 "sem as incidências e demais dados do que havia; confira-os:\n"
                 "Evento 400: era \"PLANO DE SAUDE\", passa a \"DESCONTO DIVERSO\".")),
             qPrintable(msgs.ultimo()));
    const auto doze =
        *con().primeira(QStringLiteral("SELECT * FROM EVENTOS WHERE IDEVENTO = '012'"));
    // The rubric's spelling replaces the old name, while priority 5 and the S flag stay. Event 400
    // below loses its priority, which becomes NULL, because the rubric took its place.
    QCOMPARE(doze["EVENTO"].texto(), QStringLiteral("GRATIFICAÇÃO"));
    QCOMPARE(doze["PRIORIDADE"].inteiro(), 5);
    QCOMPARE(doze["CONSIGNAVEL"].texto(), QStringLiteral("S"));
    const auto quatrocentos =
        *con().primeira(QStringLiteral("SELECT * FROM EVENTOS WHERE IDEVENTO = '400'"));
    QCOMPARE(quatrocentos["EVENTO"].texto(), QStringLiteral("DESCONTO DIVERSO"));
    QVERIFY(quatrocentos["PRIORIDADE"].nulo());
  }

  void importacaoRecusada_data() {
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QString>("legado");  // "" the fixture; "ausente" a missing file
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("empty code") << ""
                                << ""
                                << "Atenção, senha errada!";
    QTest::newRow("wrong code") << "321"
                                << ""
                                << "Atenção, senha errada!";
    QTest::newRow("source missing") << QString::fromLatin1(kSenhaImportacao) << "ausente"
                                    << "Atenção, importação cancelada, nenhum evento foi alterado!";
    QTest::newRow("write refused") << QString::fromLatin1(kSenhaImportacao) << "recusa"
                                   << "Atenção, importação cancelada, nenhum evento foi alterado!";
  }
  // A wrong code, a source that cannot be read or a write the database refuses: the
  // catalogue stays as it was.
  void importacaoRecusada() {
    // This local hides the member of the same name, which is why the path below is built from
    // this->legado.
    QFETCH(QString, senha);
    QFETCH(QString, legado);
    QFETCH(QString, mensagem);
    criaLegado();
    // Points at a file that doesn't exist in a folder that does, so opening the source fails after
    // the code has been accepted.
    if (legado == u"ausente")
      Global.BancoTamaril =
          QFileInfo(this->legado->arquivo()).dir().filePath(QStringLiteral("X.FDB"));
    // The database refuses one of the rubrics to be written, event 400. Whatever the import had
    // changed by then must be undone, which the counts below check.
    if (legado == u"recusa") RecusaInsercaoDeEvento(con(), QStringLiteral("400"));
    insereComListas("300");
    GravadorMensagens msgs;
    auto f = abre("300");
    importa(*f, senha);
    QCOMPARE(msgs.quantidade(), 1);
    // Compares the beginning alone, leaving room for details after the fixed sentence.
    QVERIFY2(msgs.ultimo().startsWith(mensagem), qPrintable(msgs.ultimo()));
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM EVENTOS")), 21);
    QCOMPARE(linhasDasListas("300"), 4);
    // The window stays on the event it had; after a successful import it moves to 001.
    QCOMPARE(f->dados().texto(QStringLiteral("IDEVENTO")), QStringLiteral("300"));
    QVERIFY(!modulo->dm().ConectaTamaril.aberta());
  }

  // The import waits while an event is being changed.
  void importacaoSoNavegando() {
    auto f = abre("100");
    QVERIFY(Botao(f.get(), "Botao_Importar")->isEnabled());
    Botao(f.get(), "Botao_Alterar")->click();
    QVERIFY(!Botao(f.get(), "Botao_Importar")->isEnabled());
    Botao(f.get(), "Botao_Cancelar")->click();
    QVERIFY(Botao(f.get(), "Botao_Importar")->isEnabled());
  }

  // The menu's window: the registered factory builds the register.
  void registrada() {
    // Created without a parent, so the unique_ptr is the owner and destroys each window at the end
    // of its turn. The object name has to equal the class name it was asked for by.
    for (const char* classe : {"TFrm_Eventos", "TFrm_Base_Fixa"}) {
      std::unique_ptr<QDialog> f(
          RegistroDeJanelas::criaJanela(QString::fromLatin1(classe), nullptr));
      QCOMPARE(f->objectName(), QString::fromLatin1(classe));
    }
  }
};

// Supplies main with the QApplication that the widgets need and runs the private slots as tests.
// The include below brings in the moc output, necessary because a Q_OBJECT class is defined in
// this .cpp file.
QTEST_MAIN(TstFrmEventos)
#include "tst_frm_eventos.moc"

/*
 * Drives four import dialogs, and two of the import functions behind them, against databases made
 * for each test. A test seeds the current database through con() and exec(), places an older
 * database in the program folder or rows in a staging table, and prepares the answers to the
 * dialogs' questions. It then types the password, clicks the start button and compares the
 * messages, the stored rows and, for some dialogs, the grids and the gauge. Slots ending in
 * `_data` feed rows to the slot of the same name, and init() and cleanup() wrap each such row. The
 * answers and the older file have to be in place before the click, because the run goes from start
 * to end inside it.
 */
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <memory>
#include <optional>
#include <tuple>

#include "app/dados/Conexao.h"
#include "app/dados/ErroBanco.h"
#include "app/dados/Transacao.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/uGlobal.h"
#include "imports/ComumImportacoes.h"
#include "imports/CopiaBancoAntigo.h"
#include "imports/ImportaServidoresEstagio.h"
#include "imports/MigraOutroSistema.h"
#include "imports/NovoOrgao.h"
#include "imports/janelas/RegistraImportacoes.h"
#include "imports/janelas/uFrm_Excel5.h"
#include "imports/janelas/uFrm_ImportaDados.h"
#include "imports/janelas/uFrm_ImportaOrcamentoSistemaNovo.h"
#include "imports/janelas/uFrm_Migrando_2.h"
#include "imports/janelas/uFrm_Pega.h"
#include "rules/RegrasEventos.h"
#include "support/BancoLegadoTeste.h"
#include "support/BancoTeste.h"
#include "support/ControlesTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorLog.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"
#include "support/ServidorFirebirdTeste.h"

namespace {

// Opening of the message that ends a successful copy. copia() compares it as a prefix followed by
// a blank line, because the count and the file path come after it.
const QString kSucessoCopia = QStringLiteral("Migração realizada com sucesso!");
// Opening shared by the end messages of the new-body import and of the migration from another
// system. The tests compare it character for character, so its spelling has to match the one the
// dialogs show.
const QString kConcluida = QStringLiteral("Importação concluida!");

// Runs a query and turns each row into one string, the trimmed fields joined by "|", so that a
// table compares with a plain list. A NULL shows as nothing between two bars, as in
// "00000001|ANA||000.00000.00.0|1|5|12", where the birth date is not set. Trimming drops the
// blanks that pad CHAR columns, so a difference in outer blanks goes unseen here. A query that
// returns several rows needs an ORDER BY to compare reliably.
QStringList coluna(bd::Conexao& c, const QString& sql) {
  QStringList r;
  for (const bd::Linha& l : c.consultar(sql)) {
    QStringList campos;
    for (const bd::Valor& v : l.valores())
      campos << v.texto().trimmed();
    r << campos.join(u'|');
  }
  return r;
}

// Gives rows already read, such as those handed to the grids, the same "a|b|c" form that coluna()
// gives a query, so both kinds of expectation are written alike.
QStringList textos(const bd::Linhas& linhas) {
  QStringList r;
  for (const bd::Linha& l : linhas) {
    QStringList campos;
    for (const bd::Valor& v : l.valores())
      campos << v.texto().trimmed();
    r << campos.join(u'|');
  }
  return r;
}

QTableView* grade(QWidget* j, const char* nome) {
  return Controle<QTableView>(j, nome);
}

// The gauge's state is read from the Highlight role of its palette, the role CoresDoMedidor
// records too. A dialog that coloured the bar by other means would not be seen by these checks.
QColor corDoMedidor(QWidget* j) {
  return Controle<QProgressBar>(j, "Gauge1")->palette().color(QPalette::Highlight);
}

// The gauge's bar colour each time a run moves it.
class CoresDoMedidor {
 public:
  // Listens to the gauge from construction on, so it has to be created before the click whose
  // colours matter. The signal comes when the value changes: setting the value the bar already has
  // adds no colour.
  explicit CoresDoMedidor(QWidget* j) {
    QProgressBar* m = Controle<QProgressBar>(j, "Gauge1");
    ligacao_ = QObject::connect(m, &QProgressBar::valueChanged,
                                [this, m] { cores << m->palette().color(QPalette::Highlight); });
  }
  // The slot writes into this object's list, so the connection must end with the object. In the
  // tests the recorder is declared after the dialog and dies first; without the disconnect, a
  // gauge moved during the dialog's destruction would append to a list that no longer exists.
  ~CoresDoMedidor() { QObject::disconnect(ligacao_); }
  // A copy would hold the same connection while the slot still wrote to the original's list, and
  // the first of the two destroyed would cut off the other.
  CoresDoMedidor(const CoresDoMedidor&) = delete;
  CoresDoMedidor& operator=(const CoresDoMedidor&) = delete;

  QList<QColor> cores;

 private:
  QMetaObject::Connection ligacao_;
};

// What an import told its grids, call by call.
struct GradesGravadas {
  QList<imp::LinhasLidas> origem, destino;
  // Returns two callbacks that append to the lists of this object, the first for rows read at the
  // source and the second for rows now at the destination. They hold its address, so it must
  // outlive the import it is passed to and stay where it is. The order of calls is kept: index 0
  // is the first table or occurrence shown.
  imp::MostraLinhas mostra() {
    return {[this](const imp::LinhasLidas& l) { origem << l; },
            [this](const imp::LinhasLidas& l) { destino << l; }};
  }
};

// Colour of the gauge before a run has read something. It stays so when a run is refused or stops
// before its first table or occurrence.
const QColor kAzul(0, 0, 255);
// Colour from the first table or occurrence on. It remains after the end, also when the run failed
// halfway.
const QColor kVermelho(255, 0, 0);

}  // namespace

// The imports from older databases on real databases: an older copy of this system, an old
// system's registers and another vendor's payroll detail, each a file of the program folder.
class TstImportacoesAntigas : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  // Valid between init() and cleanup(), while `modulo` holds a value. The reference belongs to the
  // module and must not be kept beyond the test.
  bd::Conexao& con() { return modulo->conexao(); }
  void exec(const QString& sql, const bd::Parametros& p = {}) { con().executar(sql, p); }
  // The warning of an import from the older database `arquivo` (in the program folder) that
  // stored nothing.
  static QString nadaImportado(const QString& arquivo, const QString& porque) {
    // The path is written with the platform's separators, because the comparison is with the full
    // text on the screen. Both values go into one arg() call, which replaces the two markers in a
    // single pass: a "%2" inside the path would not be taken for the marker of the reason.
    return QStringLiteral("Atenção, nenhuma linha do arquivo %1 foi importada.\n\n%2")
        .arg(QDir::toNativeSeparators(imp::ArquivoNaPasta(arquivo)), porque);
  }
  // The text is appended to the SELECT as it stands, so a caller can add a condition, as in
  // "EVENTOS WHERE IDEVENTO = '777'", or pass a quoted name, as in "\"usuarios\"".
  int conta(const QString& tabela) {
    return int(con().valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).inteiro());
  }

  // An older database of this system in the program folder, with its schema and the rows
  // `preparar` leaves (its events and lists start empty).
  void bancoAntigo(const std::function<void(bd::Conexao&)>& preparar) {
    // Builds the older database as a separate test database, closes it and copies its file to the
    // name the import looks for. QFile::copy does not overwrite, so a second call in the same
    // folder would fail. A failing QVERIFY in a helper returns from the helper alone: the test
    // goes on without the older file, and its later failures are consequences of that.
    BancoTeste antigo;
    // Rows that come with the schema would mix with those of `preparar`: the tests compare whole
    // lists of events, links and banks, so these six tables must hold nothing else.
    for (const char* t : {"EVENTOS", "EVENTOS_BASE", "EVENTOS_BASEFIXA", "EVENTOS_DESCONTO",
                          "EVENTOS_PERCENTUAL", "BANCOS"})
      antigo.conexao().executar(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
    preparar(antigo.conexao());
    // The connection is closed before the file is copied, since a database file copied while open
    // may lack pages not yet written to it.
    antigo.fechar();
    QVERIFY(QFile::copy(antigo.arquivo(), imp::ArquivoNaPasta(imp::kArquivoBancoAntigo)));
  }

  // The current database as a body has it: registers, an employee with a month and an entry.
  void bancoAtual() {
    // Leaves markers that the tests count afterwards. Event 777 and bank 00999 stand for current
    // data: still there, nothing was replaced; gone, the import took over the table. USUARIOS,
    // ORGAO, INSS and FIXAS are expected to hold one row after a copy, and SERVIDORES, MENSAL,
    // FINANCEIRO and PARAMETROS hold one before it, so adding a row here changes counts in many
    // tests.
    exec(QStringLiteral("INSERT INTO USUARIOS (IDUSUARIO, USUARIO) VALUES ('0001', 'ANA')"));
    exec(QStringLiteral("INSERT INTO ORGAO (IDORGAO, ORGAO) VALUES ('1', 'PREFEITURA')"));
    exec(QStringLiteral("INSERT INTO INSS (IDINSS) VALUES ('0001')"));
    exec(QStringLiteral("INSERT INTO BASE_FIXA (IDBASE_FIXA, BASE_FIXA) VALUES ('0001', 'UM')"));
    exec(QStringLiteral("INSERT INTO BASE_FIXA (IDBASE_FIXA, BASE_FIXA) VALUES ('0002', 'DOIS')"));
    exec(QStringLiteral("INSERT INTO FIXAS (IDBASE_FIXA, IDFIXA) VALUES ('0001', '0001')"));
    exec(QStringLiteral("INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0001', 'SAUDE')"));
    exec(QStringLiteral("INSERT INTO PARAMETROS (MES, ANO) VALUES ('01', '2020')"));
    exec(QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR) VALUES ('00000009', 'X')"));
    exec(
        QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO) VALUES ('00000009', '01', "
                       "'2020')"));
    exec(
        QStringLiteral("INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO) VALUES "
                       "('00000009', '01', '2020', '100')"));
    exec(QStringLiteral("INSERT INTO EVENTOS (IDEVENTO, EVENTO) VALUES ('777', 'ATUAL')"));
    exec(QStringLiteral("INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00999', 'ATUAL')"));
  }

  // The older events: 050 (not built in), 100 and 200 (built in) and their links.
  static void eventosAntigos(bd::Conexao& a) {
    // The three events differ in code and name alone. The name "ANTIGO 100" tells an event brought
    // from the older database from one that the current database already had under the same code.
    for (const char* e : {"050", "100", "200"})
      a.executar(QStringLiteral("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE) "
                                "VALUES (:E, :N, 'C', 3)"),
                 {{QStringLiteral("E"), QString::fromLatin1(e)},
                  {QStringLiteral("N"), QStringLiteral("ANTIGO ") + QString::fromLatin1(e)}});
    // The links are chosen so that a copy of the built-in events alone splits them. 100|050 names
    // event 050, which is not built in, and has to go, while 200|100 names two built-in events and
    // stays. Of the fixed bases 100|0001 stays and 050|0002 goes, and the discount 050|100 goes
    // because of its first column.
    a.executar(QStringLiteral("INSERT INTO EVENTOS_BASE VALUES ('100', '050')"));
    a.executar(QStringLiteral("INSERT INTO EVENTOS_BASE VALUES ('200', '100')"));
    a.executar(QStringLiteral("INSERT INTO EVENTOS_BASEFIXA VALUES ('100', '0001')"));
    a.executar(QStringLiteral("INSERT INTO EVENTOS_BASEFIXA VALUES ('050', '0002')"));
    a.executar(QStringLiteral("INSERT INTO EVENTOS_DESCONTO VALUES ('050', '100')"));
    a.executar(
        QStringLiteral("INSERT INTO EVENTOS_PERCENTUAL (IDEVENTO, IDPERCENTUAL, D_DATA, "
                       "N_PERCENTUAL) VALUES ('100', '0001', DATE '2017-01-01', 10)"));
    // The banks of the older database hold their columns in another order.
    a.executar(QStringLiteral("DROP TABLE BANCOS"));
    a.executar(
        QStringLiteral("CREATE TABLE BANCOS (BANCO VARCHAR(100), IDBANCO VARCHAR(5) NOT "
                       "NULL PRIMARY KEY)"));
    // Without a column list the values follow the order of the table just created, the name first
    // and the code second. A copy that matched columns by position would put the name into
    // IDBANCO; the tests expect 00237 there, so columns have to be matched by name.
    a.executar(QStringLiteral("INSERT INTO BANCOS VALUES ('BRADESCO', '00237')"));
  }

  // Works for each dialog that has an edit named "Senha". It fills the field without pressing
  // anything, so it has to come before the click on the start button.
  void digitaSenha(QWidget* j, const QString& senha) {
    Controle<QLineEdit>(j, "Senha")->setText(senha);
  }

 private slots:
  // Runs before each test and each data row, so that no row sees what another stored. The password
  // is fixed here because some data rows spell it out: "4321" is the right one and "0000" the
  // wrong one. A change here has to reach those rows.
  void init() {
    modulo.emplace();
    Global.SenhaManutencao = QStringLiteral("4321");
  }
  // Also runs after a failed test, when the older database may still be open. That connection
  // belongs to the module, so it is closed first and the module destroyed afterwards. The check
  // covers an init() that did not get as far as creating the module.
  void cleanup() {
    if (modulo) modulo->dm().ConectaAntigo.fechar();
    modulo.reset();
  }

  // The menu items of "Apoio" reach the dialogs through the window registry.
  void registro() {
    // The registry is shared by the whole program. Emptying it first makes sure that the names
    // found were registered by the call under test, and emptying it again at the end keeps them
    // from reaching the tests that follow.
    RegistroDeJanelas::esquecerTudo();
    RegistraJanelasImportacoes();
    for (const char* nome :
         {"TFrm_ImportaDados", "TFrm_ImportaOrcamentoSistemaNovo", "TFrm_Migrando_2", "TFrm_Pega"})
      QVERIFY2(RegistroDeJanelas::temJanela(QString::fromLatin1(nome)), nome);
    RegistroDeJanelas::esquecerTudo();
  }

  // The second entry to the legacy client database is disabled: it only says so.
  void pega() {
    GravadorMensagens msg;
    TFrm_Pega j;
    QVERIFY(j.conjunto(QStringLiteral("cdsDados")));
    Clica(&j, "Botao_Pega");
    // The complete list of messages is compared, so a second message would fail the test just as a
    // different text would.
    QCOMPARE(msg.textos(),
             QStringList{"Atenção, importação desativada, entre em contato com a Tavor"});
  }

  // --- Copy from an older database of this system ------------------------------------------

  void copia_data() {
    // The expected rows are written in the form coluna() gives them. With `soSistema` set, a link
    // row that names event 050 in either column disappears, which leaves the discount list empty.
    QTest::addColumn<bool>("soSistema");
    QTest::addColumn<QStringList>("eventos");
    QTest::addColumn<QStringList>("bases");
    QTest::addColumn<QStringList>("basesFixas");
    QTest::addColumn<QStringList>("descontos");
    QTest::newRow("todos") << false << QStringList{"050", "100", "200"}
                           << QStringList{"100|050", "200|100"}
                           << QStringList{"050|0002", "100|0001"} << QStringList{"050|100"};
    QTest::newRow("só automáticos") << true << QStringList{"100", "200"} << QStringList{"200|100"}
                                    << QStringList{"100|0001"} << QStringList{};
  }
  void copia() {
    QFETCH(bool, soSistema);
    QFETCH(QStringList, eventos);
    QFETCH(QStringList, bases);
    QFETCH(QStringList, basesFixas);
    QFETCH(QStringList, descontos);
    // Confirms the ground the data rows stand on. If the set of built-in events changed, the test
    // would stop here with a clear cause instead of failing later on lists of rows that look
    // unrelated.
    QVERIFY(regras::EventoDoSistema(QStringLiteral("100")));
    QVERIFY(regras::EventoDoSistema(QStringLiteral("200")));
    QVERIFY(!regras::EventoDoSistema(QStringLiteral("050")));
    bancoAntigo(eventosAntigos);
    bancoAtual();
    // A table named in lower case is no kept table: it is emptied like the others.
    exec(QStringLiteral("CREATE TABLE \"usuarios\" (N INTEGER)"));
    exec(QStringLiteral("INSERT INTO \"usuarios\" VALUES (1)"));

    GravadorMensagens msg;
    // One prepared answer, yes, for the confirmation that comes before the tables are emptied. It
    // is set before the dialog exists, as the question is asked during the click.
    msg.responder({true});
    TFrm_ImportaDados j;
    QCOMPARE(corDoMedidor(&j), kAzul);
    const CoresDoMedidor cores(&j);
    digitaSenha(&j, Global.SenhaManutencao);
    j.CheckBox1->setChecked(soSistema);
    Clica(&j, "Botao_Migrar");

    // The grids hold the last table copied, the banks: the older rows and the ones copied.
    for (const char* nome : {"DBGrid1", "DBGrid2"}) {
      // The parentheses around the list are needed: the preprocessor does not treat braces as
      // grouping, so the comma between the two titles would otherwise split the macro's arguments.
      QCOMPARE(TitulosDaGrade(grade(&j, nome)), (QStringList{"IDBANCO", "BANCO"}));
      // The same single row in both grids shows two things: the older bank was read, and the
      // current bank 00999 from bancoAtual() is no longer in the table that the second grid shows.
      QCOMPARE(LinhasDaGrade(grade(&j, nome)), QStringList{"00237|BRADESCO"});
      QVERIFY(GradeSomenteLeitura(grade(&j, nome)));
    }
    // Red from the first table read on, and after the run.
    QVERIFY(!cores.cores.isEmpty());
    // The list was checked for being filled just before, because over an empty list this loop
    // would pass without comparing a single colour.
    for (const QColor& c : cores.cores)
      QCOMPARE(c, kVermelho);
    QCOMPARE(corDoMedidor(&j), kVermelho);
    QCOMPARE(msg.pedidos().first().tipo, TipoMensagem::Confirmacao);
    // The preset answer of the question is no, so a clerk who merely presses Enter does not erase
    // the current data.
    QVERIFY(!msg.pedidos().first().padraoSim);
    QVERIFY(msg.pedidos().first().texto.startsWith(
        QStringLiteral("Atenção, os dados de EVENTOS, EVENTOS_BASE, ")));
    // The question has to name the tables that lose their rows and leave out those that are kept.
    // Searching for "FIXAS" is precise enough, since names such as EVENTOS_BASEFIXA and BASE_FIXA
    // end without the S.
    QVERIFY(msg.pedidos().first().texto.contains(QStringLiteral("SERVIDORES")));
    QVERIFY(!msg.pedidos().first().texto.contains(QStringLiteral("FIXAS")));
    // What was copied and from where, an information.
    QVERIFY2(msg.ultimo().startsWith(kSucessoCopia + QStringLiteral("\n\n")),
             qPrintable(msg.ultimo()));
    // Start and end of the message are compared apart because the number of records between them
    // is not the same in the two data rows: one copies three events and their links, the other two
    // events and fewer links.
    QVERIFY2(
        msg.ultimo().endsWith(
            QStringLiteral(" registros copiados do arquivo %1 para o banco de dados da "
                           "instalação.")
                .arg(QDir::toNativeSeparators(imp::ArquivoNaPasta(imp::kBancoAntigo.arquivo)))),
        qPrintable(msg.ultimo()));
    QCOMPARE(msg.ultimoTipo(), TipoMensagem::Informacao);
    QCOMPARE(coluna(con(), QStringLiteral("SELECT IDEVENTO FROM EVENTOS ORDER BY 1")), eventos);
    QCOMPARE(coluna(con(), QStringLiteral("SELECT * FROM EVENTOS_BASE ORDER BY 1, 2")), bases);
    QCOMPARE(coluna(con(), QStringLiteral("SELECT * FROM EVENTOS_BASEFIXA ORDER BY 1, 2")),
             basesFixas);
    QCOMPARE(coluna(con(), QStringLiteral("SELECT * FROM EVENTOS_DESCONTO ORDER BY 1, 2")),
             descontos);
    // The percentage was inserted as 10 and comes back as "10,0000": the text form has a decimal
    // comma and the four decimals of the column. The comma is part of the field and does not
    // separate fields.
    QCOMPARE(coluna(con(), QStringLiteral("SELECT IDEVENTO, IDPERCENTUAL, N_PERCENTUAL FROM "
                                          "EVENTOS_PERCENTUAL")),
             QStringList{"100|0001|10,0000"});
    // The name and the priority come from the older row, which proves that event 100 was replaced
    // by its older version and not merely left as the current database had it.
    QCOMPARE(coluna(con(), QStringLiteral("SELECT EVENTO, PRIORIDADE FROM EVENTOS WHERE "
                                          "IDEVENTO = '100'")),
             QStringList{"ANTIGO 100|3"});
    QCOMPARE(coluna(con(), QStringLiteral("SELECT IDBANCO, BANCO FROM BANCOS")),
             QStringList{"00237|BRADESCO"});
    // Tables the copy must not touch, each with the single row that bancoAtual() gave it.
    for (const char* mantida : {"USUARIOS", "ORGAO", "INSS", "FIXAS"})
      QCOMPARE(conta(QString::fromLatin1(mantida)), 1);
    // Tables emptied without a counterpart being copied. The quotes around the lower-case name
    // matter: Firebird folds an unquoted name to upper case, so without them the count would be
    // that of USUARIOS, which is kept and has one row.
    for (const char* vazia :
         {"SERVIDORES", "MENSAL", "FINANCEIRO", "PARAMETROS", "CENTROS", "\"usuarios\""})
      QCOMPARE(conta(QString::fromLatin1(vazia)), 0);
    QVERIFY(j.Botao_Migrar->isEnabled());
    QVERIFY(j.Botao_Fechar->isEnabled());
  }

  // Each table copied shows the older rows read and what the current table then holds.
  void copiaMostraCadaTabela_data() {
    QTest::addColumn<bool>("soSistema");
    QTest::addColumn<QStringList>("eventosCopiados");
    QTest::addColumn<QStringList>("basesCopiadas");
    QTest::newRow("todos") << false << QStringList{"050", "100", "200"}
                           << QStringList{"100|050", "200|100"};
    QTest::newRow("só automáticos") << true << QStringList{"100", "200"} << QStringList{"200|100"};
  }
  // Calls the copy without the dialog, so that the callbacks can record what a grid would show for
  // an instant and then lose to the next table.
  void copiaMostraCadaTabela() {
    QFETCH(bool, soSistema);
    QFETCH(QStringList, eventosCopiados);
    QFETCH(QStringList, basesCopiadas);
    bancoAntigo(eventosAntigos);
    bancoAtual();
    GradesGravadas g;
    imp::CopiaBancoAntigo(imp::AbreAntigo(imp::kBancoAntigo), con(), soSistema, {}, {}, g.mostra());
    // One call per table on each side makes the index in `origem` and `destino` the position of
    // the table in the copy. The checks below rely on it: 0 is EVENTOS, 1 EVENTOS_BASE, 3
    // EVENTOS_DESCONTO, 4 EVENTOS_PERCENTUAL and 5 BANCOS.
    QCOMPARE(g.origem.size(), imp::TabelasCopiadas().size());
    QCOMPARE(g.destino.size(), imp::TabelasCopiadas().size());
    // Takes the first column of the rows, here the event code, and sorts it, so that the
    // comparison does not depend on the order in which the database returned them.
    const auto primeiras = [](const imp::LinhasLidas& l) {
      QStringList r;
      for (const bd::Linha& linha : l.linhas)
        r << linha[0].texto();
      std::sort(r.begin(), r.end());
      return r;
    };
    QCOMPARE(g.origem[0].colunas.first(), QStringLiteral("IDEVENTO"));
    QCOMPARE(g.origem[0].colunas.size(), 14);
    QCOMPARE(g.destino[0].colunas, g.origem[0].colunas);
    // The source side shows the three older events in both data rows, also when the built-in ones
    // alone are wanted. The selection shows on the destination side, which then holds just 100 and
    // 200.
    QCOMPARE(primeiras(g.origem[0]), (QStringList{"050", "100", "200"}));
    QCOMPARE(primeiras(g.destino[0]), eventosCopiados);
    QStringList bases = textos(g.destino[1].linhas);
    std::sort(bases.begin(), bases.end());
    QCOMPARE(bases, basesCopiadas);
    // A table the older database holds no row of still names its columns.
    QCOMPARE(g.origem[3].colunas, (QStringList{"IDEVENTO", "IDEVENTO_DESCONTO"}));
    // The fields are in the table's order: event, percentage code, date and value. The date
    // appears as day/month/year and the value with four decimals.
    QCOMPARE(textos(g.origem[4].linhas), QStringList{"100|0001|01/01/2017|10,0000"});
    QCOMPARE(textos(g.destino[5].linhas), QStringList{"00237|BRADESCO"});
  }

  // An older percentage no event means (below 0) is left out and named with its event and its
  // field, quoting the value; the others come.
  void copiaDeixaDeForaPercentualNegativo() {
    // Adds one faulty row to the usual events. Event 050 itself is copied, as `soSistema` is false
    // in the call below, so the sign of its percentage is the one reason for that row to be left
    // out.
    bancoAntigo([](bd::Conexao& a) {
      eventosAntigos(a);
      a.executar(
          QStringLiteral("INSERT INTO EVENTOS_PERCENTUAL (IDEVENTO, IDPERCENTUAL, D_DATA, "
                         "N_PERCENTUAL) VALUES ('050', '0001', DATE '2018-01-01', -10)"));
    });
    bancoAtual();
    // Called directly because the reservations are read from the result, without the text a dialog
    // would put around them.
    const imp::ResultadoCopia r =
        imp::CopiaBancoAntigo(imp::AbreAntigo(imp::kBancoAntigo), con(), false, {}, {}, {});
    QCOMPARE(coluna(con(), QStringLiteral("SELECT IDEVENTO, IDPERCENTUAL, N_PERCENTUAL FROM "
                                          "EVENTOS_PERCENTUAL")),
             QStringList{"100|0001|10,0000"});
    QCOMPARE(
        r.ressalvas,
        QStringList{"EVENTOS_PERCENTUAL: 050-0001, coluna N_PERCENTUAL: valor -10,0000 negativo, e "
                    "a coluna N_PERCENTUAL não aceita negativo; a linha não foi importada."});
  }

  // The older file exists, opens and has its schema, but the lists that bancoAntigo() empties stay
  // empty. This is a valid database with nothing to bring, unlike the absent file of
  // copiaSemOBancoAntigo().
  void copiaComOAntigoSemEventos() {
    bancoAntigo([](bd::Conexao&) {});
    bancoAtual();
    GravadorMensagens msg;
    msg.responder({true});
    TFrm_ImportaDados j;
    digitaSenha(&j, Global.SenhaManutencao);
    Clica(&j, "Botao_Migrar");
    // Nothing came from the older database: a warning, not the success of a migration, and
    // the current data stays.
    QCOMPARE(msg.ultimo(), nadaImportado(imp::kArquivoBancoAntigo,
                                         QStringLiteral("Os dados atuais ficaram como estavam.")));
    QCOMPARE(msg.pedidos().last().tipo, TipoMensagem::Atencao);
    // Event 777 is still there, so current tables are not left emptied when the older database has
    // nothing to put in their place.
    QCOMPARE(conta(QStringLiteral("EVENTOS WHERE IDEVENTO = '777'")), 1);
    QCOMPARE(conta(QStringLiteral("SERVIDORES")), 1);
    QCOMPARE(conta(QStringLiteral("FINANCEIRO")), 1);
  }

  // A refused confirmation, a wrong password and a failure halfway change nothing.
  void copiaQueNaoAcontece_data() {
    // Each row spoils one condition and leaves the others in order, so the expected outcome has a
    // single cause. An empty `mensagem` means that no text is checked.
    QTest::addColumn<QString>("senha");
    QTest::addColumn<bool>("confirma");
    QTest::addColumn<bool>("faltaTabela");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QColor>("medidor");
    QTest::newRow("senha errada") << "0000" << true << false
                                  << "Atenção, procedimento cancelado! Senha não confere." << kAzul;
    QTest::newRow("não confirmada") << "4321" << false << false << "" << kAzul;
    // The first tables had been read: red, though nothing they showed was kept.
    QTest::newRow("falha no meio")
        << "4321" << true << true << "Atenção, a cópia do banco de dados antigo não terminou"
        << kVermelho;
  }
  void copiaQueNaoAcontece() {
    QFETCH(QString, senha);
    QFETCH(bool, confirma);
    QFETCH(bool, faltaTabela);
    QFETCH(QString, mensagem);
    QFETCH(QColor, medidor);
    // A dropped table makes the copy fail after real work was done, which a missing file could not
    // do. The flag is captured by value and decides whether this happens.
    bancoAntigo([faltaTabela](bd::Conexao& a) {
      eventosAntigos(a);
      // The fourth table copied is missing: the first three were already replaced.
      if (faltaTabela) a.executar(QStringLiteral("DROP TABLE EVENTOS_DESCONTO"));
    });
    bancoAtual();
    // Read before the run and used as the reference, so that the complete list of current events
    // is compared without having to be spelled out here.
    const QStringList eventos = coluna(con(), QStringLiteral("SELECT IDEVENTO FROM EVENTOS"));
    GravadorMensagens msg;
    msg.responder({confirma});
    TFrm_ImportaDados j;
    digitaSenha(&j, senha);
    Clica(&j, "Botao_Migrar");
    // When the clerk refuses, there is no expected text to compare, so the check is skipped and
    // the state of the data below carries the test.
    if (!mensagem.isEmpty()) QVERIFY2(msg.ultimo().startsWith(mensagem), qPrintable(msg.ultimo()));
    if (mensagem.contains(QStringLiteral("não terminou")))
      QVERIFY2(msg.ultimo().contains(QStringLiteral("Nenhum dado foi alterado")),
               qPrintable(msg.ultimo()));
    // For the halfway failure these comparisons prove that the replaced tables were rolled back:
    // events, event links and fixed bases had already been exchanged when the fourth table was not
    // found. Bank 00999 and the employee's rows must be there as well.
    QCOMPARE(coluna(con(), QStringLiteral("SELECT IDEVENTO FROM EVENTOS")), eventos);
    QCOMPARE(conta(QStringLiteral("SERVIDORES")), 1);
    QCOMPARE(conta(QStringLiteral("FINANCEIRO")), 1);
    QCOMPARE(coluna(con(), QStringLiteral("SELECT IDBANCO FROM BANCOS")), QStringList{"00999"});
    QVERIFY(j.Botao_Migrar->isEnabled());
    QVERIFY(j.Botao_Fechar->isEnabled());
    QCOMPARE(corDoMedidor(&j), medidor);
    // The grids are empty in all three cases. After the halfway failure this means that rows shown
    // during the run are taken away again, as they describe data that was not kept.
    QCOMPARE(grade(&j, "DBGrid1")->model()->rowCount(), 0);
    QCOMPARE(grade(&j, "DBGrid2")->model()->rowCount(), 0);
  }

  // No older file is placed in the folder. The run has to end with an error that names the file it
  // looked for, and not with the warning that nothing was imported.
  void copiaSemOBancoAntigo() {
    bancoAtual();
    GravadorMensagens msg;
    msg.responder({true});
    TFrm_ImportaDados j;
    digitaSenha(&j, Global.SenhaManutencao);
    Clica(&j, "Botao_Migrar");
    QCOMPARE(msg.pedidos().last().tipo, TipoMensagem::Erro);
    QVERIFY(msg.ultimo().contains(imp::kArquivoBancoAntigo));
    QCOMPARE(conta(QStringLiteral("SERVIDORES")), 1);
    QVERIFY(j.Botao_Migrar->isEnabled());
    // No table was read.
    QCOMPARE(corDoMedidor(&j), kAzul);
    QCOMPARE(grade(&j, "DBGrid1")->model()->rowCount(), 0);
  }

  // A file that is no database of the expected system, in each older-database dialog (not a
  // database at all, one without that system's tables, or one with its table names but other
  // columns or a procedure that takes other parameters): the clerk reads in Portuguese which
  // file it is, what it should be and what it lacks, never the engine's "Column unknown"; the
  // engine's own text goes to the log; nothing changes.
  void arquivoQueNaoEBancoDoSistema_data() {
    // Each row names a window, its start button and the file it reads, and then says how to make
    // that file: either raw bytes in `conteudo` or SQL commands in `comandos`. `falta` stays empty
    // for files that are no database, where nothing in particular can be called missing.
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("botao");
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("sistema");
    QTest::addColumn<QByteArray>("conteudo");  // empty: a database made by `comandos`
    QTest::addColumn<QStringList>("comandos");
    QTest::addColumn<QString>("falta");  // what the message names as missing
    const QStringList outroSistema{"CREATE TABLE CLIENTES (ID INTEGER, NOME VARCHAR(40))"};
    QTest::newRow("planilha no lugar da cópia antiga")
        << "TFrm_ImportaDados"
        << "Botao_Migrar" << imp::kBancoAntigo.arquivo << imp::kBancoAntigo.sistema
        << QByteArray("CPF;NOME\r\n123.456.789-09;ANA\r\n") << QStringList() << "";
    // Despite the row's name the content is not empty for the test: 8192 zero bytes make isEmpty()
    // false, so they are written to disk as a file instead of leading to a new database.
    QTest::newRow("arquivo vazio no lugar do sistema antigo")
        << "TFrm_ImportaOrcamentoSistemaNovo"
        << "BitBtn1" << imp::kSistemaAntigo.arquivo << imp::kSistemaAntigo.sistema
        << QByteArray(8192, '\0') << QStringList() << "";
    QTest::newRow("banco de outro sistema")
        << "TFrm_Migrando_2"
        << "BitBtn1" << imp::kOutroSistema.arquivo << imp::kOutroSistema.sistema << QByteArray()
        << outroSistema << "FOLHA_PAGAMENTO, SP_DETALHE_FOLHA_PAGAMENTO";
    // The table names are the expected ones, so a check of names alone would accept this file.
    // EVENTOS has CODIGO and NOME where IDEVENTO is wanted, and the message has to name that
    // column.
    QTest::newRow("cópia antiga com outras colunas")
        << "TFrm_ImportaDados"
        << "Botao_Migrar" << imp::kBancoAntigo.arquivo << imp::kBancoAntigo.sistema << QByteArray()
        << QStringList{"CREATE TABLE EVENTOS (CODIGO CHAR(3), NOME VARCHAR(40))",
                       "CREATE TABLE BANCOS (CODIGO CHAR(3))", "CREATE TABLE PARAMETROS (M INT)",
                       "CREATE TABLE MENSAL (M INT)", "CREATE TABLE FINANCEIRO (M INT)"}
        << "a coluna IDEVENTO";
    QTest::newRow("sistema antigo com outras colunas")
        << "TFrm_ImportaOrcamentoSistemaNovo"
        << "BitBtn1" << imp::kSistemaAntigo.arquivo << imp::kSistemaAntigo.sistema << QByteArray()
        << QStringList{"CREATE TABLE CARGOS (ID INT, NOME VARCHAR(40))",
                       "CREATE TABLE LOTACOES (ID INT)", "CREATE TABLE SERVIDORES (ID INT)"}
        << "a coluna CODCARGO";
    // Here the table has the columns that outroSistema() also creates, and the procedure has the
    // right name. The one thing wrong is its parameter list, a single EMPRESA instead of the three
    // that the procedure in outroSistema() takes.
    QTest::newRow("procedimento com outros parâmetros")
        << "TFrm_Migrando_2"
        << "BitBtn1" << imp::kOutroSistema.arquivo << imp::kOutroSistema.sistema << QByteArray()
        << QStringList{"CREATE TABLE FOLHA_PAGAMENTO (FPA_CODIGO_ID INTEGER, "
                       "FPA_FUNCIONARIO_ID INTEGER)",
                       "CREATE PROCEDURE SP_DETALHE_FOLHA_PAGAMENTO (EMPRESA INTEGER) RETURNS "
                       "(X INTEGER) AS BEGIN SUSPEND; END"}
        << "o procedimento SP_DETALHE_FOLHA_PAGAMENTO com os parâmetros esperados";
  }
  void arquivoQueNaoEBancoDoSistema() {
    QFETCH(QString, janela);
    QFETCH(QString, botao);
    QFETCH(QString, arquivo);
    QFETCH(QString, sistema);
    QFETCH(QByteArray, conteudo);
    QFETCH(QStringList, comandos);
    QFETCH(QString, falta);
    const QString caminho = imp::ArquivoNaPasta(arquivo);
    // An empty `conteudo` leads to a real database filled by the commands, which may be none.
    // Otherwise the bytes go to the file unchanged.
    if (conteudo.isEmpty()) {
      BancoLegadoTeste::CriaEm(caminho, [&](bd::Conexao& a) {
        for (const QString& c : comandos)
          a.executar(c);
      });
    } else {
      // The file object lives in this block, so it is flushed and closed at the closing brace,
      // before the dialog opens the same path.
      QFile f(caminho);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(conteudo);
    }
    bancoAtual();
    GravadorMensagens msg;
    msg.responder({true});
    GravadorLog log;
    // The dialogs are different types, so the test holds the chosen one as a QWidget and reaches
    // its controls by name. A window name that matches none of the three leaves the pointer null:
    // a data row for another dialog needs its own line here.
    std::unique_ptr<QWidget> j;
    if (janela == u"TFrm_ImportaDados") j = std::make_unique<TFrm_ImportaDados>();
    if (janela == u"TFrm_ImportaOrcamentoSistemaNovo")
      j = std::make_unique<TFrm_ImportaOrcamentoSistemaNovo>();
    if (janela == u"TFrm_Migrando_2") j = std::make_unique<TFrm_Migrando_2>();
    digitaSenha(j.get(), Global.SenhaManutencao);
    Clica(j.get(), qPrintable(botao));
    // The opening of the message belongs to the operation and varies with the dialog. Therefore
    // just its end is compared: a blank line and the shared text made from path, expected system
    // and what is lacking.
    QVERIFY2(msg.ultimo().endsWith(QStringLiteral("\n\n") +
                                   imp::TextoNaoEBancoDoSistema(caminho, sistema, falta)),
             qPrintable(msg.ultimo()));
    QVERIFY2(!msg.ultimo().contains(QStringLiteral("Dynamic SQL")), qPrintable(msg.ultimo()));
    // The refusal must also reach the log under its category, together with the path, so that the
    // file concerned can be found from the log alone.
    QVERIFY2(log.contem(QStringLiteral("folha.importacoes"),
                        {QStringLiteral("Banco antigo recusado"), caminho}),
             qPrintable(log.tudo()));
    QCOMPARE(conta(QStringLiteral("SERVIDORES")), 1);
    QCOMPARE(conta(QStringLiteral("FINANCEIRO")), 1);
    QCOMPARE(conta(QStringLiteral("PARAMETROS")), 1);
  }

  // --- New body from an old system's database ----------------------------------------------

  // The old system's registers; without `situacao` its employee table lacks a column, without
  // `servidores` it has no employee. `depois`: more employees, after the three in the order of
  // their registration numbers.
  void sistemaAntigo(bool comSituacao = true, bool servidores = true,
                     const QStringList& depois = {}) {
    // The parameters are captured by value. The staff table gets its last column or its closing
    // parenthesis from `comSituacao`: without SITUACAO the file opens and has its tables, and the
    // import fails later, when it needs that column.
    BancoLegadoTeste::CriaEm(imp::ArquivoNaPasta(imp::kArquivoSistemaAntigo), [=](bd::Conexao& a) {
      a.executar(
          QStringLiteral("CREATE TABLE CARGOS (CODCARGO VARCHAR(4), DESCRICAO "
                         "VARCHAR(60))"));
      a.executar(
          QStringLiteral("CREATE TABLE LOTACOES (CODLOTACAO VARCHAR(4), DESCRICAO "
                         "VARCHAR(60))"));
      a.executar(QStringLiteral("CREATE TABLE ORGAO (NOME VARCHAR(60))"));
      a.executar(
          QStringLiteral("CREATE TABLE SERVIDORES (MATRICULA VARCHAR(6), NOME VARCHAR(60), "
                         "CPF VARCHAR(14), DATANASCIMENTO DATE, DATAADMISSAO DATE, NOMEPAI "
                         "VARCHAR(60), NOMEMAE VARCHAR(60), PISPASEP VARCHAR(14), TITULO "
                         "VARCHAR(20), SECAO VARCHAR(4), ZONA VARCHAR(4), AGENCIA VARCHAR(5), "
                         "CONTACORRENTE VARCHAR(12), CODVINCULOEMPREGATICIO VARCHAR(3), "
                         "CODESCOLARIDADE VARCHAR(3), CODCARGO VARCHAR(4), CODLOTACAO "
                         "VARCHAR(4)") +
          (comSituacao ? QStringLiteral(", SITUACAO VARCHAR(10))") : QStringLiteral(")")));
      a.executar(QStringLiteral("INSERT INTO CARGOS VALUES ('12', 'PROFESSOR')"));
      a.executar(QStringLiteral("INSERT INTO LOTACOES VALUES ('3', 'ESCOLA')"));
      // One statement for all employees. The fixed values are there to provoke notes: the CPF
      // fails its check digits, and the bond code "12" and the schooling code "5X" are longer than
      // the one character the current register keeps.
      const QString ins = QStringLiteral(
          "INSERT INTO SERVIDORES (MATRICULA, NOME, CPF, DATANASCIMENTO, PISPASEP, "
          "CODVINCULOEMPREGATICIO, CODESCOLARIDADE, CODCARGO, CODLOTACAO) VALUES (:M, :N, "
          "'111.222.333-44', :D, :P, '12', '5X', '12', '3')");
      // Returns after the tables, the position and the workplace exist, so "no employees" is
      // tested on a file that is otherwise complete.
      if (!servidores) return;
      // Inserted on purpose out of order: 0350, 0120, 0777. The import numbers employees by
      // registration number, so 0120 becomes 00000001, 0350 becomes 00000002 and 0777 becomes
      // 00000003. Insertion order would give another result.
      a.executar(ins,
                 {{"M", "0350"}, {"N", "BEATRIZ"}, {"D", QDate(1980, 5, 2)}, {"P", "12345678901"}});
      a.executar(ins, {{"M", "0120"}, {"N", "ANA"}, {"D", QDate()}, {"P", ""}});
      a.executar(ins, {{"M", "0777"}, {"N", "CARLA"}, {"D", QDate()}, {"P", ""}});
      // The extra employees get 0801, 0802 and so on, padded to four digits so that they sort
      // after 0777 as text too. With four names the last one gets 0804 and, after the first three,
      // becomes employee 00000007.
      for (int i = 0; i < depois.size(); ++i)
        a.executar(ins, {{"M", QStringLiteral("%1").arg(801 + i, 4, 10, QChar(u'0'))},
                         {"N", depois[i]},
                         {"D", QDate()},
                         {"P", ""}});
      if (comSituacao) a.executar(QStringLiteral("UPDATE SERVIDORES SET SITUACAO = 'ATIVO'"));
    });
  }

  void empresaNova() {
    sistemaAntigo();
    bancoAtual();
    InsereCadastrosDasImportacoes(con());
    // Event 050 is not built in and must disappear together with 777, while 100 has to survive.
    // The position inserted next gives FUNCOES a row, without which finding it empty at the end
    // would prove nothing.
    exec(QStringLiteral("INSERT INTO EVENTOS (IDEVENTO, EVENTO) VALUES ('050', 'OUTRO')"));
    exec(QStringLiteral("INSERT INTO FUNCOES (IDFUNCAO, FUNCAO) VALUES ('0001', 'CHEFE')"));
    GravadorMensagens msg;
    msg.responder({true});
    TFrm_ImportaOrcamentoSistemaNovo j;
    digitaSenha(&j, Global.SenhaManutencao);
    Clica(&j, "BitBtn1");
    // Compared in full, so that a table which starts or stops being emptied cannot go unmentioned
    // in the question the clerk answers.
    QCOMPARE(msg.pedidos().first().texto,
             QStringLiteral("Atenção, os dados de FUNCOES, CENTROS, EVENTOS, CARGOS, PARAMETROS, "
                            "LOCACOES, SERVIDORES, MENSAL, FINANCEIRO, DEPENDENTES, MATERNIDADE, "
                            "GRUPOSSERVIDORES, SUSTADO, RUBRI_CONSIGNADOS serão apagados. "
                            "Confirma?"));
    // The counts follow from the fixtures: three employees in the old system, and one employee,
    // one month and one entry that bancoAtual() stored for the old body.
    const QString feito =
        kConcluida +
        QStringLiteral(
            "\n\n3 servidores vieram do arquivo %1, com registro "
            "mensal na folha 01/2018.\n\nApagados com os servidores do órgão antigo:\n"
            "SERVIDORES: 1 linha\nMENSAL: 1 linha\nFINANCEIRO: 1 linha")
            .arg(QDir::toNativeSeparators(imp::ArquivoNaPasta(imp::kSistemaAntigo.arquivo)));
    // The old system's CPF and Beatriz's PIS fail their check digits: stored as they were,
    // never placed in a mask as another number, and named for the clerk to correct.
    QVERIFY2(msg.ultimo().startsWith(feito + QStringLiteral("\n\n") +
                                     imp::kTituloDocumentosQueNaoConferem +
                                     QStringLiteral("\n00000001 - ANA: CPF \"111.222.333-44\" no "
                                                    "banco antigo, gravado \"111.222.333-44\"")),
             qPrintable(msg.ultimo()));
    QVERIFY2(msg.ultimo().contains(QStringLiteral("00000002 - BEATRIZ: PIS \"12345678901\" no "
                                                  "banco antigo, gravado \"12345678901\"")),
             qPrintable(msg.ultimo()));
    QCOMPARE(msg.ultimoTipo(), TipoMensagem::Atencao);
    // The birth date that is not set stays empty. An empty PIS comes out as the mask filled with
    // zeros, whereas the number that fails its check digit is stored as written, without a mask.
    // "12" and "5X" are cut to 1 and 5, which the message has to admit further down.
    QCOMPARE(coluna(con(), QStringLiteral("SELECT IDSERVIDOR, SERVIDOR, D_NASCIMENTO, PISPASEP, "
                                          "IDVINCULO, IDESCOLARIDADE, CATEGORIA_SEFIP FROM "
                                          "SERVIDORES ORDER BY 1")),
             (QStringList{"00000001|ANA||000.00000.00.0|1|5|12",
                          "00000002|BEATRIZ|02/05/1980|12345678901|1|5|12",
                          "00000003|CARLA||000.00000.00.0|1|5|12"}));
    QCOMPARE(coluna(con(), QStringLiteral("SELECT IDSERVIDOR, MES, ANO, IDCARGO, IDLOCACAO, "
                                          "IDCENTRO, SITUACAO FROM MENSAL ORDER BY 1")),
             (QStringList{"00000001|01|2018|12|3|0001|ATIVO", "00000002|01|2018|12|3|0001|ATIVO",
                          "00000003|01|2018|12|3|0001|ATIVO"}));
    // The old centre SAUDE is gone. The new one bears the name PREFEITURA, which bancoAtual()
    // stored in ORGAO; the ORGAO table of the old system is created without a row and cannot be
    // the source.
    QCOMPARE(coluna(con(), QStringLiteral("SELECT IDCENTRO, CENTRO FROM CENTROS")),
             QStringList{"0001|PREFEITURA"});
    QCOMPARE(coluna(con(), QStringLiteral("SELECT IDCARGO, CARGO FROM CARGOS")),
             QStringList{"12|PROFESSOR"});
    QCOMPARE(coluna(con(), QStringLiteral("SELECT IDLOCACAO, LOCACAO FROM LOCACOES")),
             QStringList{"3|ESCOLA"});
    // The body's first period has no source period: none before it is in the database.
    QCOMPARE(coluna(con(), QStringLiteral("SELECT MES, ANO, SITUACAO, MES_INFORMACAO, "
                                          "ANO_INFORMACAO, D_SITUACAO FROM PARAMETROS")),
             QStringList{"01|2018|ABERTA|||01/01/2018"});
    QCOMPARE(conta(QStringLiteral("FUNCOES")), 0);
    QCOMPARE(conta(QStringLiteral("EVENTOS WHERE IDEVENTO IN ('050', '777')")), 0);
    QCOMPARE(conta(QStringLiteral("EVENTOS WHERE IDEVENTO = '100'")), 1);
    // The new employees take the old codes: the old employee's entry is not theirs.
    QCOMPARE(conta(QStringLiteral("FINANCEIRO")), 0);
    // The bond and schooling codes of which the register keeps the first character are named.
    QVERIFY2(msg.ultimo().contains(
                 QStringLiteral("00000001 - ANA, coluna CODVINCULOEMPREGATICIO: \"12\" gravado "
                                "\"1\" (a coluna IDVINCULO guarda o primeiro caractere).")),
             qPrintable(msg.ultimo()));
    QVERIFY2(msg.ultimo().contains(
                 QStringLiteral("00000001 - ANA, coluna CODESCOLARIDADE: \"5X\" gravado \"5\" (a "
                                "coluna IDESCOLARIDADE guarda o primeiro caractere).")),
             qPrintable(msg.ultimo()));
  }

  // No old database is placed in the folder: with the box checked the run empties the registers
  // and is done. It counts as a success, so the message is an information and not a warning.
  void empresaNovaSoZerando() {
    bancoAtual();
    GravadorMensagens msg;
    msg.responder({true});
    TFrm_ImportaOrcamentoSistemaNovo j;
    digitaSenha(&j, Global.SenhaManutencao);
    j.cb_Zerar->setChecked(true);
    Clica(&j, "BitBtn1");
    QCOMPARE(msg.ultimo(),
             kConcluida + QStringLiteral("\n\nCadastros esvaziados para o órgão novo; ficaram os "
                                         "eventos do sistema.\n\nApagados com os servidores do "
                                         "órgão antigo:\nSERVIDORES: 1 linha\nMENSAL: 1 linha\n"
                                         "FINANCEIRO: 1 linha"));
    QCOMPARE(msg.ultimoTipo(), TipoMensagem::Informacao);
    for (const char* vazia :
         {"SERVIDORES", "MENSAL", "PARAMETROS", "CARGOS", "LOCACOES", "CENTROS", "FUNCOES"})
      QCOMPARE(conta(QString::fromLatin1(vazia)), 0);
    QCOMPARE(conta(QStringLiteral("EVENTOS WHERE IDEVENTO = '777'")), 0);
    QCOMPARE(conta(QStringLiteral("EVENTOS WHERE IDEVENTO = '100'")), 1);
    // What named the employees went with them.
    QCOMPARE(conta(QStringLiteral("FINANCEIRO")), 0);
    // Emptying needs nothing from the old system, so its connection must not have been opened.
    QVERIFY(!modulo->dm().ConectaAntigo.aberta());
  }

  // The new employees are numbered from 1: GABRIELA REIS, the old body's employee 7, had a
  // consignment line not booked, and the old system's 7th employee is ANA SILVA. The line goes
  // with its employee, told, and is never ANA's; a period a payslip batch names stays, told,
  // with the period it came from, and so does the batch.
  void empresaNovaNaoDaOConsignadoAOutraPessoa() {
    sistemaAntigo(true, true,
                  {QStringLiteral("DANIEL"), QStringLiteral("EDUARDO"), QStringLiteral("FABIO"),
                   QStringLiteral("ANA SILVA")});
    bancoAtual();
    InsereCadastrosDasImportacoes(con());
    exec(
        QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR) VALUES ('00000007', "
                       "'GABRIELA REIS')"));
    exec(QStringLiteral("INSERT INTO EVENTOS (IDEVENTO, EVENTO) VALUES ('301', 'BANCO X 1')"));
    // The consignment table names employee, month and event by number, 7, 1 and 301, whereas the
    // register uses padded text such as '00000007'. The link between them is by value, so a new
    // employee numbered 7 would inherit a line left behind.
    exec(
        QStringLiteral("INSERT INTO RUBRI_CONSIGNADOS (I_IDSERVIDOR, I_MES, I_ANO, I_IDEVENTO, "
                       "N_VALOR) VALUES (7, 1, 2020, 301, 150)"));
    // Sets up three kinds of period. 01/2020 is named by the payslip batch below and stays;
    // 12/2019 is where 01/2020 takes its information from and stays for its sake; 11/2019 is named
    // by nothing and has to go.
    exec(QStringLiteral("INSERT INTO PARAMETROS (MES, ANO) VALUES ('12', '2019')"));
    exec(QStringLiteral("INSERT INTO PARAMETROS (MES, ANO) VALUES ('11', '2019')"));
    exec(
        QStringLiteral("UPDATE PARAMETROS SET MES_INFORMACAO = '12', ANO_INFORMACAO = '2019' "
                       "WHERE MES = '01' AND ANO = '2020'"));
    exec(
        QStringLiteral("INSERT INTO LOTESHOLERITES (IDLOTE, DESCRICAO, MES, ANO) VALUES "
                       "('000000001', 'JANEIRO', '01', '2020')"));
    GravadorMensagens msg;
    msg.responder({true});
    TFrm_ImportaOrcamentoSistemaNovo j;
    digitaSenha(&j, Global.SenhaManutencao);
    Clica(&j, "BitBtn1");
    QCOMPARE(coluna(con(), QStringLiteral("SELECT IDSERVIDOR, SERVIDOR FROM SERVIDORES WHERE "
                                          "IDSERVIDOR = '00000007'")),
             QStringList{"00000007|ANA SILVA"});
    // No line names ANA, nor anyone: the old body's went with its employees.
    QCOMPARE(conta(QStringLiteral("RUBRI_CONSIGNADOS")), 0);
    // Two employees this time: the one from bancoAtual() and employee 7 added above.
    QVERIFY2(msg.ultimo().contains(QStringLiteral(
                 "Apagados com os servidores do órgão antigo:\nSERVIDORES: 2 linhas\n")),
             qPrintable(msg.ultimo()));
    QVERIFY2(msg.ultimo().contains(QStringLiteral("\nRUBRI_CONSIGNADOS: 1 linha")),
             qPrintable(msg.ultimo()));
    // The batch's period stays, and the period its information came from; the other goes.
    QCOMPARE(coluna(con(), QStringLiteral("SELECT MES, ANO FROM PARAMETROS ORDER BY ANO, MES")),
             (QStringList{"01|2018", "12|2019", "01|2020"}));
    QCOMPARE(conta(QStringLiteral("LOTESHOLERITES")), 1);
    QVERIFY2(msg.ultimo().contains(QStringLiteral(
                 "O período 01/2020 ficou como estava, porque tem o lote de holerites 000000001.")),
             qPrintable(msg.ultimo()));
    QVERIFY2(msg.ultimo().contains(
                 QStringLiteral("O período 12/2019 ficou como estava, porque é a folha informação "
                                "do período 01/2020.")),
             qPrintable(msg.ultimo()));
  }

  // An old system without employees: the registers were emptied and nobody came, which the
  // clerk is told instead of "Importação concluida!".
  void empresaNovaSemServidores() {
    sistemaAntigo(true, false);
    bancoAtual();
    GravadorMensagens msg;
    msg.responder({true});
    TFrm_ImportaOrcamentoSistemaNovo j;
    digitaSenha(&j, Global.SenhaManutencao);
    Clica(&j, "BitBtn1");
    QCOMPARE(msg.ultimo(),
             nadaImportado(imp::kArquivoSistemaAntigo,
                           QStringLiteral("Nenhum servidor veio: os cadastros ficaram como "
                                          "estavam.")));
    QCOMPARE(msg.pedidos().last().tipo, TipoMensagem::Atencao);
    // The single employee and event 777 are still there: when nobody comes, the emptying of the
    // registers does not stand.
    QCOMPARE(conta(QStringLiteral("SERVIDORES")), 1);
    QCOMPARE(conta(QStringLiteral("EVENTOS WHERE IDEVENTO = '777'")), 1);
  }

  // `banco` decides what lies in the folder. The refused case uses the same defective database as
  // the halfway failure, so the two differ in the answer alone.
  void empresaNovaQueNaoAcontece_data() {
    QTest::addColumn<bool>("confirma");
    QTest::addColumn<int>("banco");  // 0 none, 1 lacking a column
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("não confirmada") << false << 1 << "";
    QTest::newRow("sem o banco antigo")
        << true << 0 << "Atenção, Banco de Dados Antigo não foi Ativado.";
    QTest::newRow("falha no meio")
        << true << 1 << "Atenção, a importação de empresa nova não terminou";
  }
  void empresaNovaQueNaoAcontece() {
    QFETCH(bool, confirma);
    QFETCH(int, banco);
    QFETCH(QString, mensagem);
    if (banco == 1) sistemaAntigo(false);
    bancoAtual();
    GravadorMensagens msg;
    msg.responder({confirma});
    TFrm_ImportaOrcamentoSistemaNovo j;
    digitaSenha(&j, Global.SenhaManutencao);
    Clica(&j, "BitBtn1");
    if (!mensagem.isEmpty()) QVERIFY2(msg.ultimo().startsWith(mensagem), qPrintable(msg.ultimo()));
    if (mensagem.contains(QStringLiteral("não terminou")))
      QVERIFY2(msg.ultimo().contains(QStringLiteral("Nenhum dado foi alterado")),
               qPrintable(msg.ultimo()));
    // bancoAtual() gave each of these tables one row, so a count of 1 shows that they were neither
    // left empty nor joined by rows of the old system.
    for (const char* mantida : {"SERVIDORES", "MENSAL", "PARAMETROS", "CENTROS"})
      QCOMPARE(conta(QString::fromLatin1(mantida)), 1);
    QCOMPARE(conta(QStringLiteral("EVENTOS WHERE IDEVENTO = '777'")), 1);
    QVERIFY(j.BitBtn1->isEnabled());
    QVERIFY(j.BitBtn2->isEnabled());
  }

  // --- Entries from another vendor's database ----------------------------------------------

  // Lines of the old payroll detail: (payroll record, occurrence, type, debit, credit); the
  // payroll records 1 and 2 belong to employees 57 and 8.
  // The employees of the current register: those of the old payroll records, unless told; the
  // period 10/2015, which the entries name, stored unless told.
  void outroSistema(const QList<std::tuple<int, int, const char*, int, int>>& linhas,
                    bool comFolha = true, const QStringList& cadastrados = {"00000057", "00000008"},
                    bool comPeriodo = true) {
    // Amounts in `linhas` are in cents: 15000 becomes 150.00 through the division in the INSERT.
    // The period stored here is 10/2015, the month after the one the old procedure answers for.
    if (comPeriodo) Insere(con(), PeriodoTeste{.mes = "10", .ano = "2015"});
    for (const QString& id : cadastrados)
      Insere(con(), ServidorTeste{.id = id});
    BancoLegadoTeste::CriaEm(imp::ArquivoNaPasta(imp::kArquivoOutroSistema), [&](bd::Conexao& a) {
      a.executar(
          QStringLiteral("CREATE TABLE DETALHE (FOLHA INTEGER, OCORRENCIA INTEGER, TIPO CHAR(1), "
                         "DESCONTOS NUMERIC(15,2), PROVENTOS NUMERIC(15,2), ORDEM INTEGER)"));
      // Returns rows for company 1, competence 09/2015 and type P, and none for other arguments,
      // so an import that asked with other values would find no entries and fail the tests. The
      // order of the lines is preserved through ORDEM, which matters where a key repeats: the
      // first line is the one that counts.
      a.executar(QStringLiteral(
          "CREATE PROCEDURE SP_DETALHE_FOLHA_PAGAMENTO (EMPRESA INTEGER, COMPETENCIA "
          "VARCHAR(7), TIPOFOLHA CHAR(1)) RETURNS (FPD_FOLHA_PAGAMENTO_ID INTEGER, "
          "FPD_OCORRENCIA_ID INTEGER, FPD_TIPO CHAR(1), FPD_VALOR_DESCONTOS NUMERIC(15,2), "
          "FPD_VALOR_PROVENTOS NUMERIC(15,2)) AS BEGIN "
          "IF (EMPRESA = 1 AND COMPETENCIA = '09/2015' AND TIPOFOLHA = 'P') THEN "
          "FOR SELECT FOLHA, OCORRENCIA, TIPO, DESCONTOS, PROVENTOS FROM DETALHE ORDER BY "
          "ORDEM INTO :FPD_FOLHA_PAGAMENTO_ID, :FPD_OCORRENCIA_ID, :FPD_TIPO, "
          ":FPD_VALOR_DESCONTOS, :FPD_VALOR_PROVENTOS DO SUSPEND; END"));
      // FOLHA_PAGAMENTO links a payroll record to its employee, record 1 to 57 and record 2 to 8.
      // Without the table the detail lines cannot be attributed to a person.
      if (comFolha) {
        a.executar(
            QStringLiteral("CREATE TABLE FOLHA_PAGAMENTO (FPA_CODIGO_ID INTEGER, "
                           "FPA_FUNCIONARIO_ID INTEGER)"));
        a.executar(QStringLiteral("INSERT INTO FOLHA_PAGAMENTO VALUES (1, 57)"));
        a.executar(QStringLiteral("INSERT INTO FOLHA_PAGAMENTO VALUES (2, 8)"));
      }
      int ordem = 0;
      for (const auto& [folha, ocorrencia, tipo, desconto, provento] : linhas)
        a.executar(QStringLiteral("INSERT INTO DETALHE VALUES (:F, :O, :T, :D / 100.00, "
                                  ":P / 100.00, :N)"),
                   {{"F", folha},
                    {"O", ocorrencia},
                    {"T", QString::fromLatin1(tipo)},
                    {"D", desconto},
                    {"P", provento},
                    {"N", ++ordem}});
    });
    // The catalogue entries that the migrated lines are booked under. 461 is the one credit, the
    // others are debits, so an entry's TIPO in the results shows which event it was taken from.
    for (int e = 460; e <= 465; ++e)
      exec(QStringLiteral("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, PRIORIDADE, AUTOMATICO) "
                          "VALUES (:E, 'MIGRADO', :T, 4, 'N')"),
           {{"E", QString::number(e)}, {"T", e == 461 ? "C" : "D"}});
  }

  // Employee 8 is not in the register: his entries are left out and listed, as the monthly
  // sheet rejects them, and so is the line repeating a key; the end is one warning.
  void migracao() {
    // Of the five lines two are booked: 370 as event 461 with 150,00 and 50 as event 460 with
    // 25,50. The line of record 2 belongs to employee 8, who is not registered. The second 370
    // repeats the key of the first and is refused. Occurrence 999 appears neither among the
    // entries nor in the message.
    outroSistema({{1, 370, "P", 0, 15000},
                  {1, 50, "D", 2550, 0},
                  {2, 1094, "X", 100, 200},
                  {1, 370, "P", 0, 99900},
                  {2, 999, "P", 0, 100}},
                 true, {"00000057"});
    GravadorMensagens msg;
    TFrm_Migrando_2 j;
    digitaSenha(&j, Global.SenhaManutencao);
    Clica(&j, "BitBtn1");
    QCOMPARE(msg.textos(),
             QStringList{QStringLiteral(
                 "Importação concluida!\n\n2 lançamentos incluídos na folha 10/2015.\n\nEstes "
                 "lançamentos são de servidores que não estão no cadastro e ficaram de fora:\n"
                 "00000008 - evento 465\n\nEstes registros foram recusados pelo banco de dados "
                 "e ficaram de fora:\n00000057 - evento 461")});
    QCOMPARE(msg.ultimoTipo(), TipoMensagem::Atencao);
    // TIPO, PRIORIDADE and AUTOMATICA agree with the catalogue rows of outroSistema(), and the
    // date is the last day of the period. The value 150,00 for event 461 shows that the first of
    // the two equal keys was kept, not the 999,00.
    QCOMPARE(coluna(con(), QStringLiteral("SELECT IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, "
                                          "PRIORIDADE, AUTOMATICA, N_VALOR, I_PRAZO, I_PRAZOT, "
                                          "D_DATA, N_BASE, I_ANOS FROM FINANCEIRO WHERE ANO = "
                                          "'2015' ORDER BY IDEVENTO")),
             (QStringList{"00000057|10|2015|460|D|4|N|25,50|999|999|31/10/2015|0,00|0",
                          "00000057|10|2015|461|C|4|N|150,00|999|999|31/10/2015|0,00|0"}));
    QCOMPARE(j.LImporta->text(), QStringLiteral("Migrando dados de outro Banco de Dados"));
  }

  // An entry of an event the catalogue lacks would have no type, and a negative debit would pay
  // the employee: both are left out and named, the other entries booked.
  void migracaoDeixaDeForaEventoAusenteEValorNegativo() {
    // Occurrence 1050 goes to event 462, which is deleted below, and the debit of -5000 cents
    // becomes -50,00. The remaining line, 150,00 under event 461, shows that one bad line does not
    // stop the others.
    outroSistema({{1, 370, "P", 0, 15000}, {1, 1050, "D", 2000, 0}, {1, 50, "D", -5000, 0}}, true,
                 {"00000057"});
    exec(QStringLiteral("DELETE FROM EVENTOS WHERE IDEVENTO = '462'"));
    GravadorMensagens msg;
    TFrm_Migrando_2 j;
    digitaSenha(&j, Global.SenhaManutencao);
    Clica(&j, "BitBtn1");
    QCOMPARE(coluna(con(), QStringLiteral("SELECT IDSERVIDOR, IDEVENTO, N_VALOR FROM FINANCEIRO "
                                          "WHERE ANO = '2015' ORDER BY IDEVENTO")),
             QStringList{"00000057|461|150,00"});
    const QString fim = msg.textos().join(u'\n');
    QVERIFY2(fim.contains(QStringLiteral("\"462\" não está cadastrado em \"Eventos\"")),
             qPrintable(fim));
    QVERIFY2(fim.contains(QStringLiteral("00000057 - evento 460, coluna VALOR: valor -50,00 "
                                         "negativo")),
             qPrintable(fim));
    QVERIFY2(fim.contains(QStringLiteral("1 lançamento incluído")) ||
                 fim.contains(QStringLiteral("1 lançamentos incluídos")),
             qPrintable(fim));
    QCOMPARE(msg.ultimoTipo(), TipoMensagem::Atencao);
  }

  // Every line of an employee the register lacks: nothing is added, and the end says why.
  void migracaoSoDeQuemNaoEstaNoCadastro() {
    // The single line belongs to payroll record 2, thus to employee 8, and the list of registered
    // employees is empty.
    outroSistema({{2, 1094, "D", 100, 0}}, true, {});
    GravadorMensagens msg;
    TFrm_Migrando_2 j;
    digitaSenha(&j, Global.SenhaManutencao);
    Clica(&j, "BitBtn1");
    QCOMPARE(msg.textos(),
             QStringList{nadaImportado(
                 imp::kArquivoOutroSistema,
                 QStringLiteral("Nenhum lançamento foi acrescentado à folha.\n\nEstes "
                                "lançamentos são de servidores que não estão no "
                                "cadastro e ficaram de fora:\n00000008 - evento "
                                "465"))});
    QCOMPARE(conta(QStringLiteral("FINANCEIRO WHERE ANO = '2015'")), 0);
  }

  // The grids after a run: the source lines of the last occurrence (1094) and every entry of
  // 10/2015, the ones that were there included; the gauge red from the first occurrence on.
  void migracaoNasGrades_data() {
    // A line is written as text and split at ";": "1;50;D;2550;0" is payroll record 1, occurrence
    // 50, type D, a debit of 25,50 and no credit.
    QTest::addColumn<QStringList>("linhas");  // folha;ocorrência;tipo;desconto;provento
    QTest::addColumn<QStringList>("origem");
    QTest::addColumn<QStringList>("lancamentos");  // IDSERVIDOR|IDEVENTO|N_VALOR
    QTest::addColumn<bool>("algumaVeio");
    // The line of type X is neither credit nor debit. Its value is empty in the source grid and is
    // booked as 0,00, although both amount columns are filled. The second 370 leaves the first
    // entry's 150,00 in place.
    QTest::newRow("última ocorrência com linhas")
        << QStringList{"1;370;P;0;15000", "1;50;D;2550;0", "2;1094;X;100;200", "1;370;P;0;99900"}
        << QStringList{"8|10|2015|465||999|999"}
        << QStringList{"00000008|465|0,00", "00000009|100|1,00", "00000057|460|25,50",
                       "00000057|461|150,00"}
        << true;
    // The source grid follows the last occurrence, so it ends empty although an earlier one
    // brought a line. The entry of that line is in the second grid.
    QTest::newRow("última ocorrência sem linhas")
        << QStringList{"1;370;P;0;15000"} << QStringList{}
        << QStringList{"00000009|100|1,00", "00000057|461|150,00"} << true;
    // Nothing to add is no success: the clerk is told that nothing came.
    QTest::newRow("nenhuma linha")
        << QStringList{} << QStringList{} << QStringList{"00000009|100|1,00"} << false;
  }
  void migracaoNasGrades() {
    QFETCH(QStringList, linhas);
    QFETCH(QStringList, origem);
    QFETCH(QStringList, lancamentos);
    QFETCH(bool, algumaVeio);
    QList<std::tuple<int, int, const char*, int, int>> detalhe;
    QList<QByteArray> tipos;  // alive while the lines are written
    for (const QString& l : linhas) {
      const QStringList c = l.split(u';');
      // The tuple keeps a bare pointer to these characters. When the list grows it moves its
      // QByteArray objects, but not the characters they point to, so pointers taken earlier remain
      // valid as long as `tipos` lives.
      tipos << c[2].toLatin1();
      detalhe << std::make_tuple(c[0].toInt(), c[1].toInt(), tipos.last().constData(), c[3].toInt(),
                                 c[4].toInt());
    }
    outroSistema(detalhe);
    // This entry of 1,00 was in the target period before the run and must appear in the grid among
    // the new ones. The next one differs in its month, 09/2015, and must not appear.
    Insere(con(), LancamentoTeste{.servidor = "00000009",
                                  .mes = "10",
                                  .ano = "2015",
                                  .evento = "100",
                                  .valor = Dinheiro::deCentavos(100)});
    Insere(con(), LancamentoTeste{.servidor = "00000009",
                                  .mes = "09",
                                  .ano = "2015",
                                  .evento = "100",
                                  .valor = Dinheiro::deCentavos(200)});
    GravadorMensagens msg;
    TFrm_Migrando_2 j;
    QCOMPARE(corDoMedidor(&j), kAzul);
    const CoresDoMedidor cores(&j);
    digitaSenha(&j, Global.SenhaManutencao);
    Clica(&j, "BitBtn1");
    // The run asks no question, so the first message is already its result: the success text where
    // a line came, otherwise exactly the warning that nothing was imported.
    QVERIFY2(algumaVeio ? msg.pedidos().at(0).texto.startsWith(kConcluida)
                        : msg.pedidos().at(0).texto ==
                              nadaImportado(imp::kArquivoOutroSistema,
                                            QStringLiteral("Nenhum lançamento foi acrescentado à "
                                                           "folha.")),
             qPrintable(msg.pedidos().at(0).texto));

    QTableView* g1 = grade(&j, "DBGrid1");
    QCOMPARE(TitulosDaGrade(g1), (QStringList{"FPA_FUNCIONARIO_ID", "MES", "ANO", "IDEVENTO",
                                              "VALOR", "I_PRAZO", "I_PRAZOT"}));
    QCOMPARE(LinhasDaGrade(g1), origem);
    QTableView* g2 = grade(&j, "DBGrid2");
    QCOMPARE(TitulosDaGrade(g2).mid(0, 4), (QStringList{"IDSERVIDOR", "MES", "ANO", "IDEVENTO"}));
    // The second grid has more columns than matter here. Its first four titles are checked, and
    // the rows are put together again from three columns found by title. The order of the rows is
    // compared too: by employee, then by event.
    QStringList vistos;
    const QStringList servidores = ColunaDaGrade(g2, QStringLiteral("IDSERVIDOR"));
    const QStringList eventos = ColunaDaGrade(g2, QStringLiteral("IDEVENTO"));
    const QStringList valores = ColunaDaGrade(g2, QStringLiteral("N_VALOR"));
    for (int i = 0; i < servidores.size(); ++i)
      vistos << servidores[i] + u'|' + eventos[i] + u'|' + valores[i];
    QCOMPARE(vistos, lancamentos);
    QVERIFY(GradeSomenteLeitura(g1));
    QVERIFY(GradeSomenteLeitura(g2));
    for (const QColor& c : cores.cores)
      QCOMPARE(c, kVermelho);
    // Red also where the old system had no line at all: the occurrences were still read one after
    // the other, which is what changes the colour.
    QCOMPARE(corDoMedidor(&j), kVermelho);
  }

  // Each occurrence shows its source lines, as they fill the entries, and then the entries of
  // the period written so far.
  void migracaoMostraCadaOcorrencia() {
    // The lines are given in another order than the one they are shown in. Occurrence 50 is shown
    // first, at index 0, and 370 second, at index 1, so the line of record 2 comes before those of
    // record 1.
    outroSistema({{1, 370, "P", 0, 15000}, {1, 370, "P", 0, 99900}, {2, 50, "D", 700, 0}});
    GradesGravadas g;
    imp::MigraOutroSistema(imp::AbreAntigo(imp::kOutroSistema), con(), {}, g.mostra());
    QCOMPARE(g.origem.size(), imp::OcorrenciasMigradas().size());
    QCOMPARE(g.destino.size(), imp::OcorrenciasMigradas().size());
    for (const imp::LinhasLidas& l : g.origem)
      QCOMPARE(l.colunas.size(), 7);
    // 700 cents of employee 8 appear as 7,00 under event 460. For 370 both lines are shown, the
    // repeated one included, because the source side shows what was read and not what was
    // accepted.
    QCOMPARE(textos(g.origem[0].linhas), QStringList{"8|10|2015|460|7,00|999|999"});
    QCOMPARE(textos(g.origem[1].linhas),
             (QStringList{"57|10|2015|461|150,00|999|999", "57|10|2015|461|999,00|999|999"}));
    QVERIFY(g.origem[2].linhas.isEmpty());
    // Reduces an entry to employee and event, the part of the key that varies here, since each
    // entry is in the same period.
    const auto chaves = [](const imp::LinhasLidas& l) {
      QStringList r;
      for (const bd::Linha& linha : l.linhas)
        r << linha["IDSERVIDOR"].texto() + u'|' + linha["IDEVENTO"].texto();
      return r;
    };
    QCOMPARE(chaves(g.destino[0]), QStringList{"00000008|460"});
    // The repeated key was refused: one entry of 461.
    QCOMPARE(chaves(g.destino[1]), (QStringList{"00000008|460", "00000057|461"}));
    // The occurrences after 370 have no lines, so the last view of the period equals the one after
    // the second occurrence.
    QCOMPARE(chaves(g.destino[5]), chaves(g.destino[1]));
    QVERIFY(g.destino[5].colunas.contains(QStringLiteral("N_VALOR")));
  }

  // The period the entries go into is not stored: every entry would name none, and is left out
  // naming it; nothing is added.
  void migracaoSemOPeriodo() {
    // Employee 57 is registered and event 461 is in the catalogue, so the absent period is the one
    // reason left for refusing the line.
    outroSistema({{1, 370, "P", 0, 15000}}, true, {"00000057"}, false);
    GravadorMensagens msg;
    TFrm_Migrando_2 j;
    digitaSenha(&j, Global.SenhaManutencao);
    Clica(&j, "BitBtn1");
    QVERIFY2(msg.ultimo().startsWith(
                 nadaImportado(imp::kArquivoOutroSistema,
                               QStringLiteral("Nenhum lançamento foi acrescentado à folha."))),
             qPrintable(msg.ultimo()));
    QVERIFY2(msg.ultimo().contains(QStringLiteral(
                 "00000057 - evento 461, colunas MES e ANO: \"10/2015\" não está cadastrado em "
                 "\"Parâmetros\"; a linha não foi importada")),
             qPrintable(msg.ultimo()));
    QCOMPARE(conta(QStringLiteral("FINANCEIRO WHERE ANO = '2015'")), 0);
  }

  void migracaoQueNaoAcontece() {
    // Creates the detail procedure without FOLHA_PAGAMENTO. The run ends before reading an
    // occurrence, hence the blue gauge, unlike the halfway failure of the copy, which leaves it
    // red.
    outroSistema({{1, 370, "P", 0, 15000}}, false);
    GravadorMensagens msg;
    TFrm_Migrando_2 j;
    digitaSenha(&j, Global.SenhaManutencao);
    Clica(&j, "BitBtn1");
    QVERIFY2(msg.ultimo().startsWith(
                 QStringLiteral("Atenção, a migração de outro sistema não terminou.")),
             qPrintable(msg.ultimo()));
    QVERIFY(msg.ultimo().contains(QStringLiteral("Nenhum dado foi alterado")));
    QCOMPARE(conta(QStringLiteral("FINANCEIRO WHERE ANO = '2015'")), 0);
    QVERIFY(j.BitBtn1->isEnabled());
    // Stopped before the first occurrence.
    QCOMPARE(corDoMedidor(&j), kAzul);
    QCOMPARE(grade(&j, "DBGrid1")->model()->rowCount(), 0);
    QCOMPARE(grade(&j, "DBGrid2")->model()->rowCount(), 0);
  }

  // --- Employees from the staging table ----------------------------------------------------

  void dadosBancarios_data() {
    // The expected parts fit a reading of the digits in sequence: four for the agency, three for
    // the operation, the last character as check digit and what lies between as the account.
    // Agency and account are filled with zeros on the left to 5 and 12 places, so "1234 013
    // 00001234-9" gives 01234, 013, 000000001234 and 9.
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("partes");  // agency, operation, account, check digit
    QTest::newRow("completo") << "1234 013 00001234-9"
                              << QStringList{"01234", "013", "000000001234", "9"};
    QTest::newRow("vazio") << "" << QStringList{"00000", "", "000000000000", ""};
    // The employees' bank is Bradesco, whose check digit may be "P".
    QTest::newRow("dígito P do Bradesco")
        << "1234 013 00001234-p" << QStringList{"01234", "013", "000000001234", "P"};
    // The agency's own check digit shifts every later field by one position.
    QTest::newRow("com dígito da agência")
        << "1234-5 013 00001234-9" << QStringList{"01234", "501", "000300001234", "9"};
  }
  void dadosBancarios() {
    QFETCH(QString, texto);
    QFETCH(QStringList, partes);
    const imp::DadosBancariosEstagio d = imp::DadosBancariosDoEstagio(texto);
    QCOMPARE((QStringList{d.agencia, d.operacao, d.conta, d.digito}), partes);
  }

  // Adds one staged employee. ORD becomes the employee's code, 15 giving 00000015, and names of
  // person, position and centre are derived from the numbers passed. Empty strings are stored as
  // NULL, so "not informed" is tested as a real absence. Row 15 gets no admission date, which lets
  // one test see both a date and its absence.
  void estagio(int ord, const char* cargo, const char* centro, const QString& bancarios,
               const QString& pis, const QString& cpf = QStringLiteral("111.444.777-35")) {
    exec(QStringLiteral("INSERT INTO IMPORTANDO_SERVIDORES (ORD, NOME, IDCARGO, CARGO, "
                        "IDLOCACAO, ORGAO, IDCENTRO, CENTRO, CPF, DADOS_BANCARIOS, NIT_PIS_PASEP, "
                        "D_ADMISSAO) VALUES (:O, :N, :C, 'CARGO ' || :C, '1', 'ESCOLA', :CC, "
                        "'CENTRO ' || :CC, :CPF, :B, :P, :D)"),
         {{"O", ord},
          {"N", QStringLiteral("SERVIDOR %1").arg(ord)},
          {"C", QString::fromLatin1(cargo)},
          {"CC", QString::fromLatin1(centro)},
          {"B", bancarios.isEmpty() ? bd::Valor() : bd::Valor(bancarios)},
          {"P", pis.isEmpty() ? bd::Valor() : bd::Valor(pis)},
          {"CPF", cpf.isEmpty() ? bd::Valor() : bd::Valor(cpf)},
          {"D", ord == 15 ? QDate() : QDate(2019, 3, 1)}});
  }

  void importacaoDoEstagio() {
    bancoAtual();
    // The bank every staged employee gets.
    exec(QStringLiteral("INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00237', 'BRADESCO')"));
    // Centre "7" and centre "0007" of the next row are one centre once the code is padded to four
    // places, and the name kept is "CENTRO 7" from this row. The PIS has valid check digits and is
    // stored in its mask as 012.34567.89.7.
    estagio(15, "12", "7", QStringLiteral("1234 013 00001234-9"), QStringLiteral("01234567897"));
    // Same position and centre as the first row: the first one wins.
    // Another person: a CPF of her own.
    estagio(16, "12", "0007", QString(), QString(), QStringLiteral("529.982.247-25"));
    // A month record of the session period exists for 16 already: it stays as it was.
    Insere(con(), MensalTeste{.servidor = "00000016", .situacao = "SUSTADO"});
    GravadorMensagens msg;
    msg.responder({true});
    TFrm_Excel5 j;
    digitaSenha(&j, Global.SenhaManutencao);
    Clica(&j, "Botao_Gerar");
    QCOMPARE(msg.pedidos().first().texto,
             QStringLiteral("Atenção, os dados de CARGOS, CENTROS, LOCACOES, SERVIDORES serão "
                            "apagados. Confirma?"));
    // Employee 15 has the bank data split into its columns and an empty admission date. Employee
    // 16 came without bank data and PIS and gets zeros in their place, while operation and account
    // digit stay empty. Employee 9 is not in the staging table and keeps its row unchanged.
    QCOMPARE(coluna(con(), QStringLiteral("SELECT IDSERVIDOR, SERVIDOR, D_ADMISSAO, CPF, IDBANCO, "
                                          "BANCO_AGENCIA, BANCO_AGENCIA_DIGITO, BANCO_OPERACAO, "
                                          "BANCO_CONTA, BANCO_CONTA_DIGITO, PISPASEP, HOLERITE "
                                          "FROM SERVIDORES ORDER BY 1")),
             (QStringList{"00000009|X||||||||||",
                          "00000015|SERVIDOR 15||111.444.777-35|00237|01234|0|013|000000001234|9|"
                          "012.34567.89.7|S",
                          "00000016|SERVIDOR 16|01/03/2019|529.982.247-25|00237|00000|0||"
                          "000000000000||000.00000.00.0|S"}));
    // The employee the staging rows do not bring stays, told: his payroll would name nobody.
    QVERIFY2(msg.textos().contains(QStringLiteral(
                 "Estes registros ficaram como estavam, porque outros registros ainda os "
                 "nomeiam:\nO servidor 00000009 ficou como estava, porque tem o mês 01/2020; tem o "
                 "lançamento do evento 100 em 01/2020.")),
             qPrintable(msg.textos().join(u'\n')));
    // Employee 15 gets a new month with the position, workplace and centre of the staging row. For
    // 16 the month existed and keeps SUSTADO with its other columns empty, so the import adds
    // months and does not overwrite them.
    QCOMPARE(
        coluna(con(), QStringLiteral("SELECT IDSERVIDOR, MES, ANO, IDCARGO, IDLOCACAO, "
                                     "IDCENTRO, SITUACAO, LANCA_SALARIO, PREVIDENCIA, "
                                     "SITUACAOFUNCIONAL, N_BRUTO FROM MENSAL ORDER BY 1")),
        (QStringList{"00000009|01|2020||||||||", "00000015|01|2020|12|1|0007||N|2|TRABALHANDO|0,00",
                     "00000016|01|2020||||SUSTADO||||"}));
    QCOMPARE(coluna(con(), QStringLiteral("SELECT IDCENTRO, CENTRO FROM CENTROS")),
             QStringList{"0007|CENTRO 7"});
    QCOMPARE(coluna(con(), QStringLiteral("SELECT IDCARGO, CARGO FROM CARGOS")),
             QStringList{"12|CARGO 12"});
    QCOMPARE(coluna(con(), QStringLiteral("SELECT IDLOCACAO, LOCACAO FROM LOCACOES")),
             QStringList{"1|ESCOLA"});
    // The month that was already there is reported by its key, so the clerk knows that the staging
    // data did not reach it.
    QVERIFY(msg.ultimo().contains(QStringLiteral("MENSAL: 00000016 01/2020")));
    QVERIFY(j.Botao_Gerar->isEnabled());
  }

  // A staging value the import would store as another (a short PIS filled with zeros on the
  // right, bank data whose agency carries its check digit and shifts every later field), or a
  // CPF no file could carry, refuses the import naming the row and the column, with nothing
  // deleted.
  void estagioComValorQueMudaria_data() {
    // Each row has one bad value and leaves the others valid or empty, so the column named in the
    // message is the one that caused the refusal.
    QTest::addColumn<QString>("bancarios");
    QTest::addColumn<QString>("pis");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("cpf");
    QTest::newRow("pis curto") << QString() << "1234567"
                               << "A linha de ORD 15 da tabela IMPORTANDO_SERVIDORES, coluna "
                                  "NIT_PIS_PASEP: PIS/PASEP inválido (\"1234567\")."
                               << QStringLiteral("111.444.777-35");
    QTest::newRow("pis com dígito errado")
        << QString() << "012.34567.89-0"
        << "A linha de ORD 15 da tabela IMPORTANDO_SERVIDORES, coluna NIT_PIS_PASEP: PIS/PASEP "
           "inválido (\"012.34567.89-0\")."
        << QStringLiteral("111.444.777-35");
    // Taken by position, the agency's own digit 5 would become the start of the operation, 501,
    // and push a 3 into the account, as dadosBancarios() shows. The import refuses such a value
    // instead of storing shifted numbers.
    QTest::newRow("agência com dígito")
        << "1234-5 013 00001234-9" << QString()
        << "A linha de ORD 15 da tabela IMPORTANDO_SERVIDORES, coluna DADOS_BANCARIOS: dados "
           "bancários fora do leiaute (agência de 4 dígitos, operação de 3, conta e dígito da "
           "conta) (\"1234-5 013 00001234-9\")."
        << QStringLiteral("111.444.777-35");
    QTest::newRow("dígito X") << "1234 013 00001234-X" << QString()
                              << "coluna DADOS_BANCARIOS: dígito da conta \"X\" não existe no "
                                 "Bradesco, que aceita somente números ou P (\"1234 013 "
                                 "00001234-X\")."
                              << QStringLiteral("111.444.777-35");
    QTest::newRow("cpf com dígito errado")
        << QString() << QString()
        << "A linha de ORD 15 da tabela IMPORTANDO_SERVIDORES, coluna CPF: CPF inválido "
           "(\"111.222.333-44\")."
        << QStringLiteral("111.222.333-44");
  }

  // A CPF, PIS/PASEP or bank data that says nothing, as every import reads it, is none: the
  // employee is stored without it, and the end names him with what was written.
  void estagioComNada_data() {
    // `escrito` is the value as it was staged, which the message must quote, and `coluna` is the
    // column of SERVIDORES that has to end up without information. Zeros are tried with and
    // without a mask, as both forms have to be recognised.
    QTest::addColumn<QString>("bancarios");
    QTest::addColumn<QString>("pis");
    QTest::addColumn<QString>("cpf");
    QTest::addColumn<QString>("escrito");
    QTest::addColumn<QString>("coluna");
    QTest::newRow("cpf de zeros") << QString() << QString() << "000.000.000-00"
                                  << "000.000.000-00"
                                  << "CPF";
    QTest::newRow("cpf de zeros sem máscara") << QString() << QString() << "00000000000"
                                              << "00000000000"
                                              << "CPF";
    QTest::newRow("pis de zeros") << QString() << "000.00000.00-0"
                                  << "111.444.777-35"
                                  << "000.00000.00-0"
                                  << "PISPASEP";
    QTest::newRow("pis de zeros sem máscara") << QString() << "00000000000"
                                              << "111.444.777-35"
                                              << "00000000000"
                                              << "PISPASEP";
    QTest::newRow("dados bancários de zeros")
        << "0000 000 00000000-0" << QString() << "111.444.777-35"
        << "0000 000 00000000-0"
        << "BANCO_CONTA";
  }
  void estagioComNada() {
    QFETCH(QString, bancarios);
    QFETCH(QString, pis);
    QFETCH(QString, cpf);
    QFETCH(QString, escrito);
    QFETCH(QString, coluna);
    bancoAtual();
    // The bank every staged employee gets.
    exec(QStringLiteral("INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00237', 'BRADESCO')"));
    estagio(15, "12", "7", bancarios, pis, cpf);
    GravadorMensagens msg;
    msg.responder({true});
    TFrm_Excel5 j;
    digitaSenha(&j, Global.SenhaManutencao);
    Clica(&j, "Botao_Gerar");
    // The messages are joined because the note about the employee may be in another message than
    // the last one.
    const QString fim = msg.textos().join(u'\n');
    QVERIFY2(!fim.contains(QStringLiteral("não terminou")), qPrintable(fim));
    QVERIFY2(fim.contains(QStringLiteral("o servidor 00000015 - SERVIDOR 15: ficou sem")),
             qPrintable(fim));
    QVERIFY2(fim.contains(QStringLiteral("(veio \"%1\")").arg(escrito)), qPrintable(fim));
    const bd::Valor guardado = con().valor(
        QStringLiteral("SELECT %1 FROM SERVIDORES WHERE IDSERVIDOR = '00000015'").arg(coluna));
    // The stored value is judged by the program's own rule for "says nothing" and not by a fixed
    // text, so NULL and a mask of zeros need not be told apart here.
    QVERIFY2(entrada::NadaDiz(QStringLiteral("SERVIDORES"), coluna, guardado),
             qPrintable(guardado.texto()));
  }

  void estagioComValorQueMudaria() {
    QFETCH(QString, bancarios);
    QFETCH(QString, pis);
    QFETCH(QString, mensagem);
    QFETCH(QString, cpf);
    bancoAtual();
    // A good row besides the bad one, with bank data that has no hyphen before the check digit. It
    // must not be stored either: the refusal concerns the import as a whole and not the row at
    // fault.
    estagio(16, "12", "7", QStringLiteral("1234 013 000012349"), QStringLiteral("01234567897"));
    estagio(15, "12", "7", bancarios, pis, cpf);
    GravadorMensagens msg;
    msg.responder({true});
    TFrm_Excel5 j;
    digitaSenha(&j, Global.SenhaManutencao);
    Clica(&j, "Botao_Gerar");
    QVERIFY2(msg.ultimo().startsWith(
                 QStringLiteral("Atenção, a importação \"Importar - Excel\" não terminou.")),
             qPrintable(msg.ultimo()));
    QVERIFY(msg.ultimo().contains(QStringLiteral("Nenhum dado foi alterado")));
    QVERIFY2(msg.ultimo().contains(mensagem), qPrintable(msg.ultimo()));
    // Employee 9 and centre 0001 are the rows of bancoAtual(). Their presence, and the absence of
    // 15 and 16, show that nothing was deleted or added before the refusal.
    QCOMPARE(coluna(con(), QStringLiteral("SELECT IDSERVIDOR FROM SERVIDORES")),
             QStringList{"00000009"});
    QCOMPARE(coluna(con(), QStringLiteral("SELECT IDCENTRO FROM CENTROS")), QStringList{"0001"});
    QVERIFY(j.Botao_Gerar->isEnabled());
  }

  void importacaoDoEstagioQueNaoAcontece_data() {
    // A wrong password and a refused question must end the run before the trigger below can
    // matter; the last row passes both and meets the trigger.
    QTest::addColumn<QString>("senha");
    QTest::addColumn<bool>("confirma");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("senha errada") << "0000" << true
                                  << "Atenção, procedimento cancelado! Senha não confere.";
    QTest::newRow("não confirmada") << "4321" << false << "";
    QTest::newRow("falha no meio")
        << "4321" << true << "Atenção, a importação \"Importar - Excel\" não terminou";
  }
  void importacaoDoEstagioQueNaoAcontece() {
    QFETCH(QString, senha);
    QFETCH(bool, confirma);
    QFETCH(QString, mensagem);
    bancoAtual();
    estagio(15, "12", "7", QString(), QString());
    // The employees cannot be deleted: positions and centres were already replaced by then.
    exec(QStringLiteral("CREATE EXCEPTION E_SERVIDORES_FIXOS 'servidores fixos'"));
    // The trigger raises an exception for a row about to be deleted. It depends on the employee
    // that bancoAtual() leaves in SERVIDORES: on an empty table a delete would go through without
    // firing it.
    exec(
        QStringLiteral("CREATE TRIGGER T_SERVIDORES_FIXOS FOR SERVIDORES BEFORE DELETE AS "
                       "BEGIN EXCEPTION E_SERVIDORES_FIXOS; END"));
    GravadorMensagens msg;
    msg.responder({confirma});
    TFrm_Excel5 j;
    digitaSenha(&j, senha);
    Clica(&j, "Botao_Gerar");
    if (!mensagem.isEmpty()) QVERIFY2(msg.ultimo().startsWith(mensagem), qPrintable(msg.ultimo()));
    if (mensagem.contains(QStringLiteral("não terminou")))
      QVERIFY2(msg.ultimo().contains(QStringLiteral("Nenhum dado foi alterado")),
               qPrintable(msg.ultimo()));
    // Centre 0001 has to be back and CARGOS empty again, since bancoAtual() stores no position.
    // Both show that the tables replaced before the failure were returned to their former state.
    QCOMPARE(coluna(con(), QStringLiteral("SELECT IDCENTRO FROM CENTROS")), QStringList{"0001"});
    QCOMPARE(conta(QStringLiteral("CARGOS")), 0);
    QCOMPARE(coluna(con(), QStringLiteral("SELECT IDSERVIDOR FROM SERVIDORES")),
             QStringList{"00000009"});
    QVERIFY(j.Botao_Gerar->isEnabled());
    QVERIFY(j.Botao_Fechar->isEnabled());
  }
};

// Supplies main(), which runs the private slots as tests. As the class with Q_OBJECT is defined in
// a .cpp file, its generated meta-object code has to be included below, after the class is
// complete; without that include the build would end in unresolved symbols.
QTEST_MAIN(TstImportacoesAntigas)
#include "tst_importacoes_antigas.moc"

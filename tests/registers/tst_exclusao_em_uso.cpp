/*
 * Stores rows by SQL, opens a register window by its class name, clicks Botao_Excluir and then
 * checks the recorded messages and what is left in the tables. One table of cases feeds two slots:
 * with the same referring rows in place, the used code must be refused and the free one deleted. A
 * last slot follows the classes that belong to a plan. The module that holds the connection is
 * rebuilt around each data row, and the window classes are registered once before any window is
 * made.
 */
#include <QPushButton>
#include <QTest>
#include <functional>

#include "app/janelas/uRegistroDeJanelas.h"
#include "registers/RegistraCadastros.h"
#include "registers/uFrm_Cadastro.h"
#include "support/ControlesTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"

// Rows of other tables that carry the code of the row shown (employees, month records,
// entries, work places, positions), written by the test.
using Uso = std::function<void(bd::Conexao&)>;
// Lets a std::function be a table column. The function receives the connection when the test runs,
// because Qt Test fills the data table before init has built the module.
Q_DECLARE_METATYPE(Uso)

// The older register template refuses to delete a code that employees, month records or
// entries still carry, with how many rows carry it; a code nobody carries is deleted as
// before. Over the registers as the menu opens them, on a real database.
class TstExclusaoEmUso : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  // Valid only between init and cleanup; outside them the optional is empty and must not be
  // dereferenced.
  bd::Conexao& con() { return modulo->conexao(); }

  // The register's window on the row of `codigo`, stored first with its code alone.
  std::unique_ptr<TFrm_Cadastro> abreCom(const QString& classe, const QString& codigo) {
    // The cast is unchecked, so `classe` has to name a window derived from TFrm_Cadastro. The
    // window is made without a parent, which leaves the unique_ptr as its owner.
    std::unique_ptr<TFrm_Cadastro> f(
        static_cast<TFrm_Cadastro*>(RegistroDeJanelas::criaJanela(classe, nullptr)));
    const cad::DescricaoCadastro& d = f->descricao();
    // The table and key column come from the window's own description, so the window has to exist
    // before the row. Identifiers cannot be bound as parameters and are put into the text; the
    // code itself is bound. Columns other than the key must accept being left out.
    con().executar(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (:C)").arg(d.dados.tabela, d.colunaChave),
        {{QStringLiteral("C"), codigo}});
    f->AbreRegistro({{QStringLiteral("UM"), codigo}});
    MostraNavegando(f.get());
    return f;
  }
  int linhasCom(const TFrm_Cadastro& f, const QString& codigo) {
    const cad::DescricaoCadastro& d = f.descricao();
    // Counts in the table itself, so the answer does not depend on what the window still shows.
    return int(con()
                   .valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :C")
                              .arg(d.dados.tabela, d.colunaChave),
                          {{QStringLiteral("C"), codigo}})
                   .inteiro());
  }

  // Each register with a code that rows use (`quantidade` of them) and a code they leave
  // free.
  static void casos() {
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("livre");
    QTest::addColumn<Uso>("uso");
    QTest::addColumn<int>("quantidade");
    // What names it, as the refusal says it, one line for each declared reference.
    QTest::addColumn<QStringList>("quem");
    // Two of the employees' codes stored by init. The lambdas capture them by value because they
    // run after this function has returned.
    const QString um = QStringLiteral("00000001"), dois = QStringLiteral("00000002");
    QTest::newRow("cargo") << "TFrm_Cargos"
                           << "0007"
                           << "0008" << Uso([um](bd::Conexao& c) {
                                // No month is given here, while the expected text says 01/2020:
                                // the message relies on the default month of MensalTeste.
                                Insere(c, MensalTeste{.servidor = um, .cargo = "0007"});
                              })
                           << 1
                           << QStringList{"O cargo 0007 está no mês 01/2020 do servidor 00000001."};
    QTest::newRow("evento")
        << "TFrm_Eventos"
        << "150"
        << "151" << Uso([um](bd::Conexao& c) {
             // Two rows of one kind of reference, in months 01 and 02, give a count of 2 but a
             // single line. It names the first month and adds the total in brackets.
             Insere(c, LancamentoTeste{.servidor = um, .evento = "150"});
             Insere(c, LancamentoTeste{.servidor = um, .mes = "02", .evento = "150"});
           })
        << 2
        << QStringList{
               "O evento 150 está no lançamento do servidor 00000001 em 01/2020 (2 ao todo)."};
    QTest::newRow("centro de custo")
        << "TFrm_Centros"
        << "0012"
        << "0013" << Uso([um](bd::Conexao& c) {
             // Two kinds of reference with one row each: the count is the sum, 1 + 1 = 2, and each
             // kind has its own line without a total.
             Insere(c, MensalTeste{.servidor = um, .centro = "0012"});
             c.executar(QStringLiteral(
                 "INSERT INTO LOCACOES (IDLOCACAO, IDCENTROCONTRATO) VALUES ('0001', '0012')"));
           })
        << 2
        << QStringList{"O centro de custos 0012 está no mês 01/2020 do servidor 00000001.",
                       "O centro de custos 0012 está na locação 0001."};
    QTest::newRow("locação") << "TFrm_Locacoes"
                             << "0003"
                             << "0030" << Uso([dois](bd::Conexao& c) {
                                  Insere(c, MensalTeste{.servidor = dois, .locacao = "0003"});
                                })
                             << 1
                             << QStringList{
                                    "A locação 0003 está no mês 01/2020 do servidor 00000002."};
    QTest::newRow("cargo em comissão")
        << "TFrm_Funcoes"
        << "0004"
        << "0005"
        << Uso([um](bd::Conexao& c) { Insere(c, MensalTeste{.servidor = um, .funcao = "0004"}); })
        << 1 << QStringList{"O cargo em comissão 0004 está no mês 01/2020 do servidor 00000001."};
    QTest::newRow("pccs") << "TFrm_PCCS"
                          << "0002"
                          << "0020" << Uso([um](bd::Conexao& c) {
                               Insere(c, MensalTeste{.servidor = um, .pccs = "0002"});
                               c.executar(QStringLiteral(
                                   "INSERT INTO CARGOS (IDCARGO, IDPCCS) VALUES ('0001', '0002')"));
                             })
                          << 2
                          << QStringList{"O PCCS 0002 está no mês 01/2020 do servidor 00000001.",
                                         "O PCCS 0002 está no cargo 0001."};
    QTest::newRow("banco") << "TFrm_Bancos"
                           << "00104"
                           << "00237" << Uso([](bd::Conexao& c) {
                                // Codes 00000001 and 00000002 are already taken by init, so a
                                // third employee carries the bank.
                                Insere(c, ServidorTeste{.id = "00000003", .banco = "00104"});
                              })
                           << 1 << QStringList{"O banco 00104 está na conta do servidor 00000003."};
    QTest::newRow("vínculo") << "TFrm_Vinculos"
                             << "3"
                             << "4" << Uso([](bd::Conexao& c) {
                                  Insere(c, ServidorTeste{.id = "00000003", .vinculo = "3"});
                                })
                             << 1
                             << QStringList{"O vínculo 3 está no cadastro do servidor 00000003."};
    QTest::newRow("escolaridade")
        << "TFrm_Escolaridades"
        << "5"
        << "6" << Uso([](bd::Conexao& c) {
             // With no WHERE, this marks every employee, which here means the two from init. A
             // further employee there would change the expected 2.
             c.executar(QStringLiteral("UPDATE SERVIDORES SET IDESCOLARIDADE = '5'"));
           })
        << 2 << QStringList{"A escolaridade 5 está no cadastro do servidor 00000001 (2 ao todo)."};
    QTest::newRow("secretaria") << "TFrm_Secretarias"
                                << "0009"
                                << "0010" << Uso([](bd::Conexao& c) {
                                     c.executar(QStringLiteral(
                                         "INSERT INTO LOCACOES (IDLOCACAO, IDSECRETARIA) "
                                         "VALUES ('0001', '0009')"));
                                   })
                                << 1 << QStringList{"A secretaria 0009 está na locação 0001."};
    // An event in another event's lists, a centre in a group or in a user's centres.
    QTest::newRow("evento na base de cálculo")
        << "TFrm_Eventos"
        << "150"
        << "151" << Uso([](bd::Conexao& c) {
             Insere(c, EventoTeste{.id = "301"});
             // The first value is the event that owns the list, the second the event listed in it,
             // as the expected texts show. No columns are named, so these inserts depend on the
             // column order of the tables.
             c.executar(QStringLiteral("INSERT INTO EVENTOS_BASE VALUES ('998', '150')"));
             c.executar(QStringLiteral("INSERT INTO EVENTOS_DESCONTO VALUES ('301', '150')"));
           })
        << 2
        << QStringList{"O evento 150 está na base de cálculo do evento 998.",
                       "O evento 150 está nos descontos do evento 301."};
    QTest::newRow("centro em grupo e usuário")
        << "TFrm_Centros"
        << "0012"
        << "0013" << Uso([](bd::Conexao& c) {
             // The group and the user are stored before the link rows that point to them. The
             // refusal names the group or user that holds the centre, in the order of the expected
             // lines.
             c.executar(QStringLiteral("INSERT INTO GRUPOCENTROS VALUES ('0003', 'GRUPO')"));
             c.executar(QStringLiteral("INSERT INTO GCENTROS VALUES ('0003', '0012')"));
             c.executar(QStringLiteral("INSERT INTO USUARIOS (IDUSUARIO) VALUES ('0002')"));
             c.executar(QStringLiteral("INSERT INTO USUARIOS_CENTROS VALUES ('0002', '0012')"));
           })
        << 2
        << QStringList{"O centro de custos 0012 está no grupo de centros 0003.",
                       "O centro de custos 0012 está nos centros de custos do usuário 0002."};
  }

 private slots:
  // Has to run before the first abreCom, which asks for windows by class name.
  void initTestCase() { RegistraJanelasCadastros(); }
  void init() {
    // Runs before each data row, so the rows written by one case are not left to the next through
    // the same module object.
    modulo.emplace();
    Insere(con(), ServidorTeste{.id = "00000001"});
    Insere(con(), ServidorTeste{.id = "00000002", .nome = "OUTRO SERVIDOR"});
  }
  // Runs after the test slot has returned, even on a failed check, so the slot's local window is
  // already destroyed when the module goes.
  void cleanup() { modulo.reset(); }

  // Refused before the question, with the count; the row stays, shown and browsable.
  void codigoEmUsoNaoExclui_data() { casos(); }
  void codigoEmUsoNaoExclui() {
    QFETCH(QString, classe);
    QFETCH(QString, codigo);
    QFETCH(Uso, uso);
    QFETCH(int, quantidade);
    QFETCH(QStringList, quem);
    // The referring rows are written before the code's own row, which abreCom inserts later, so
    // the tables have to accept a reference to a code not yet there.
    uso(con());
    GravadorMensagens msgs;
    // A yes is ready although no question is expected: if one were asked, the deletion could go
    // ahead and the checks below would notice. The recorder is declared before the window and
    // therefore outlives it.
    msgs.responder({true});
    auto f = abreCom(classe, codigo);
    Clica(f.get(), "Botao_Excluir");
    // The wording changes between singular and plural, and the number covers all kinds of
    // reference together.
    const QString contagem =
        quantidade == 1
            ? QStringLiteral("Existe 1 registro vinculado a este cadastro.")
            : QStringLiteral("Existem %1 registros vinculados a este cadastro.").arg(quantidade);
    // The list must hold exactly one text, which also proves that the confirmation was not asked.
    // Its lines are joined by a carriage return: heading, count, then one line per kind of
    // reference, so the cost centre cases give four.
    QCOMPARE(
        msgs.textos(),
        QStringList{(QStringList{QStringLiteral("Atenção, exclusão cancelada!"), contagem} + quem)
                        .join(u'\r')});
    QCOMPARE(linhasCom(*f, codigo), 1);
    QCOMPARE(f->dados().texto(f->descricao().colunaChave), codigo);
    QVERIFY(Botao(f.get(), "Botao_Alterar")->isEnabled());
  }

  // The same rows carrying another code do not count: the row goes after the question.
  void codigoSemUsoExclui_data() { casos(); }
  void codigoSemUsoExclui() {
    QFETCH(QString, classe);
    QFETCH(QString, livre);
    QFETCH(Uso, uso);
    // The referring rows are still written, though they carry the other code. A check that counted
    // rows without comparing the code would refuse here and fail the test.
    uso(con());
    GravadorMensagens msgs;
    msgs.responder({true});
    auto f = abreCom(classe, livre);
    Clica(f.get(), "Botao_Excluir");
    // The question is the only message, and the queued yes answers it.
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Confirma a exclusão ?")});
    QCOMPARE(linhasCom(*f, livre), 0);
  }

  // A plan in use keeps its classes; deleted, it still takes them along.
  void planoEmUsoGuardaSuasClasses_data() {
    QTest::addColumn<bool>("emUso");
    QTest::newRow("em uso") << true;
    QTest::newRow("sem uso") << false;
  }
  void planoEmUsoGuardaSuasClasses() {
    QFETCH(bool, emUso);
    // Only the month record differs between the two runs; the class row below is stored in both.
    // That shows that a plan's own classes do not count as use, or the run without use would be
    // refused.
    if (emUso) Insere(con(), MensalTeste{.servidor = "00000001", .pccs = "0002"});
    con().executar(
        QStringLiteral("INSERT INTO CLASSES (IDPCCS, IDCLASSE, CLASSE) VALUES ('0002', '0001', "
                       "'A')"));
    GravadorMensagens msgs;
    msgs.responder({true});
    auto f = abreCom(QStringLiteral("TFrm_PCCS"), QStringLiteral("0002"));
    Clica(f.get(), "Botao_Excluir");
    // The whole table is counted because the test stores a single class. Refused, plan and class
    // both remain (1 and 1); deleted, both are gone (0 and 0). A class left without its plan would
    // fail here.
    QCOMPARE(con().valor(QStringLiteral("SELECT COUNT(*) FROM CLASSES")).inteiro(), emUso ? 1 : 0);
    QCOMPARE(linhasCom(*f, QStringLiteral("0002")), emUso ? 1 : 0);
  }
};

// Creates a full QApplication, which the register windows and buttons need.
QTEST_MAIN(TstExclusaoEmUso)
#include "tst_exclusao_em_uso.moc"

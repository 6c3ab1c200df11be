/*
 * Drives the registration windows for employee groups and cost-centre groups as a user would, then
 * compares widgets, recorded messages and table rows with what is expected. A test typically seeds
 * rows by SQL, opens a form through one of the abre helpers, clicks and types by widget name, and
 * reads the result back through lista or colunaDaGrade. The module in `modulo` supplies the
 * connection; init rebuilds it and empties the two Global fields that carry a group code between
 * windows, so tests do not depend on one another. Modal dialogs block the click that opens them,
 * so their handling must be queued with naJanela before that click.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/uGlobal.h"
#include "registers/PainelPesquisa.h"
#include "registers/RegistraCadastros.h"
#include "registers/uFrm_Cadastro.h"
#include "registers/uFrm_GrupoCentros.h"
#include "registers/uFrm_GrupoS.h"
#include "registers/uFrm_PesquisaGrupoCentros.h"
#include "registers/uFrm_Procura.h"
#include "support/ControlesTeste.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"

using controles::clica;
using controles::digita;

// The groups over the real schema: employee groups with their member list, and cost-centre
// groups with their member centres and their search dialog.
class TstGrupos : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  // Dereferences `modulo`, so it may be used only between init and cleanup.
  bd::Conexao& con() { return modulo->conexao(); }

  template <typename W = QWidget>
  static W* w(QWidget* f, const char* nome) {
    return controles::achar<W>(f, nome);
  }
  static QLineEdit* e(QWidget* f, const char* nome) { return controles::edicao(f, nome); }
  // isVisibleTo asks whether the widget would show if `f` were shown, so the answer depends on the
  // hiding done inside the form and not on the state of the form itself.
  static bool visivel(QWidget* f, const char* nome) { return w(f, nome)->isVisibleTo(f); }

  // Acts on a dialog once the code under test shows it modally; closes it if still open.
  static void naJanela(const QString& classe, std::function<void(QDialog&)> acao) {
    // The zero timer fires once an event loop runs, which here is the one the modal dialog starts.
    // The call must therefore come before the click that opens the dialog. Class name and action
    // are copied because this function returns first; locals an action captures by reference stay
    // alive, since the click returns only after the dialog closes. One call serves one opening.
    QTimer::singleShot(0, [classe, acao] {
      QDialog* f = RegistroDeJanelas::instancia(classe);
      // Aborts the whole run: a QVERIFY here would only leave the lambda, and the test would carry
      // on without its dialog having been handled.
      if (!f || !f->isVisible()) qFatal("dialog not shown");
      acao(*f);
      // Without this the modal loop would go on and the opening click would never return. A dialog
      // the action has already closed, for example with reject, keeps its own result.
      if (f->isVisible()) f->done(QDialog::Accepted);
    });
  }
  // Chooses the row holding `codigo` in a lookup.
  static void escolheNaProcura(QDialog& d, const QString& codigo) {
    // The cast is unchecked, so `d` must be a lookup derived from TFrm_Procura.
    auto& p = static_cast<TFrm_Procura&>(d);
    for (int i = 0; i < p.painel()->modelo()->rowCount(); ++i)
      if (p.painel()->modelo()->primeirasColunas(i).value(0) == codigo) {
        // Escolhe takes the row position, not the code, hence the search over the first column.
        p.Escolhe(i);
        return;
      }
    // Reached when no row matched; the usual cause would be a test that did not seed the code it
    // wants to choose.
    qFatal("code not listed");
  }

  // Builds the window by its registered name, so initTestCase must have run. The caller owns the
  // form, and AtivaDesativa runs before the first show so that the controls match the state of the
  // record.
  std::unique_ptr<TFrm_Cadastro> abreGrupos() {
    std::unique_ptr<TFrm_Cadastro> f(
        static_cast<TFrm_Cadastro*>(RegistroDeJanelas::criaJanela("TFrm_GrupoS", nullptr)));
    f->AtivaDesativa();
    f->show();
    return f;
  }
  // The group is handed over through Global.IdGrupoMembros, as criaJanela gets only the class name
  // and a null parent; it has to be set before the window is made.
  std::unique_ptr<TFrm_Cadastro> abreMembros(const QString& grupo) {
    Global.IdGrupoMembros = grupo;
    std::unique_ptr<TFrm_Cadastro> f(static_cast<TFrm_Cadastro*>(
        RegistroDeJanelas::criaJanela("TFrm_GrupoSServidores", nullptr)));
    f->AtivaDesativa();
    f->show();
    return f;
  }
  // Built directly instead of by name, which keeps the concrete type for tests that call its own
  // methods, such as dados.
  std::unique_ptr<TFrm_GrupoCentros> abreCentros() {
    auto f = std::make_unique<TFrm_GrupoCentros>();
    f->AtivaDesativa();
    f->show();
    return f;
  }

  // Writes to the table without passing through the form, so nothing is padded or capitalised.
  // That is how codes such as "X1" and "7" get in.
  void grupo(const char* codigo, const char* nome) {
    con().executar(QStringLiteral("INSERT INTO GRUPOS (IDGRUPO, GRUPO) VALUES (:C, :N)"),
                   {{QStringLiteral("C"), codigo}, {QStringLiteral("N"), nome}});
  }
  // Stores only the pair of codes; neither the group nor the employee needs a row of its own, and
  // exclusaoDoGrupoLevaMembros uses members with no employee behind them.
  void membro(const char* grupo, const char* servidor) {
    con().executar(
        QStringLiteral("INSERT INTO GRUPOSSERVIDORES (IDGRUPO, IDSERVIDOR) VALUES (:G, :S)"),
        {{QStringLiteral("G"), grupo}, {QStringLiteral("S"), servidor}});
  }
  void servidor(const char* codigo, const char* nome) {
    con().executar(QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR) VALUES (:C, :N)"),
                   {{QStringLiteral("C"), codigo}, {QStringLiteral("N"), nome}});
  }
  void grupoCentros(const char* codigo, const char* nome) {
    con().executar(QStringLiteral("INSERT INTO GRUPOCENTROS (IDGRUPO, GRUPO) VALUES (:C, :N)"),
                   {{QStringLiteral("C"), codigo}, {QStringLiteral("N"), nome}});
  }
  void centro(const char* codigo, const char* nome) {
    con().executar(QStringLiteral("INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES (:C, :N)"),
                   {{QStringLiteral("C"), codigo}, {QStringLiteral("N"), nome}});
  }
  // Turns a row into its fields joined by "|", for example "001|00000001". Rows keep the order of
  // the query, so a comparison of several rows needs an ORDER BY; the unordered queries in these
  // tests expect a single row or only look for one with contains.
  QStringList lista(const QString& sql) {
    QStringList r;
    for (const bd::Linha& l : con().consultar(sql)) {
      QStringList campos;
      for (int i = 0; i < l.quantidade(); ++i)
        campos << l[i].texto();
      r << campos.join(u'|');
    }
    return r;
  }
  // Sorted by group and employee, so the expected lists do not depend on the order of insertion.
  QStringList membros() {
    return lista(QStringLiteral(
        "SELECT IDGRUPO, IDSERVIDOR FROM GRUPOSSERVIDORES ORDER BY IDGRUPO, IDSERVIDOR"));
  }
  QStringList membrosCentros() {
    return lista(
        QStringLiteral("SELECT IDGRUPO, IDCENTRO FROM GCENTROS ORDER BY IDGRUPO, IDCENTRO"));
  }
  // Reads the display text of the model in its current row order. It can differ from the stored
  // value: the search dialog shows "ADMINISTRACAO" for a stored "administracao".
  static QStringList colunaDaGrade(QTableView* g, int c) {
    QStringList r;
    for (int i = 0; i < g->model()->rowCount(); ++i)
      r << g->model()->index(i, c).data().toString();
    return r;
  }

 private slots:
  // Runs once, before the tests, and makes the class names known that criaJanela is later asked
  // for.
  void initTestCase() { RegistraJanelasCadastros(); }
  // Qt Test calls this before each test function and again for each data row, so a data row never
  // sees groups left by the one before. The Global fields outlive the module and must be emptied
  // separately.
  void init() {
    modulo.emplace();
    Global.IdGrupoMembros.clear();
    Global.CodGrupoCentrosPesquisa.clear();
  }
  // By now the test function has returned and its local forms are destroyed, so no form outlives
  // the module it was opened on.
  void cleanup() { modulo.reset(); }

  // --- Employee groups --------------------------------------------------------------------

  void codigoDoGrupo_data() {
    QTest::addColumn<QStringList>("existentes");
    QTest::addColumn<QString>("proposto");
    QTest::newRow("nenhum") << QStringList() << "001";
    QTest::newRow("depois de 009") << QStringList{"001", "009"} << "010";
    // Only three-digit numeric codes count towards the next one: 005 gives 006. Had "7" counted,
    // the proposal would be 008.
    QTest::newRow("código importado") << QStringList{"005", "X1", "7"} << "006";
  }
  void codigoDoGrupo() {
    QFETCH(QStringList, existentes);
    QFETCH(QString, proposto);
    for (const QString& c : existentes)
      grupo(c.toLatin1().constData(), "EXISTENTE");
    GravadorMensagens msgs;
    auto f = abreGrupos();
    clica(f.get(), "Botao_Novo");
    QCOMPARE(e(f.get(), "ddd")->text(), proposto);
    // Typed in small letters and expected in capitals in the table, which shows the conversion
    // reaches the stored value.
    digita(e(f.get(), "C1J"), QStringLiteral("grupo novo"));
    clica(f.get(), "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(con()
                 .valor(QStringLiteral("SELECT GRUPO FROM GRUPOS WHERE IDGRUPO = :C"),
                        {{QStringLiteral("C"), proposto}})
                 .texto(),
             QStringLiteral("GRUPO NOVO"));
  }

  // Excluir removes the group at once, with its members: a group made later under the same
  // code starts empty.
  void exclusaoDoGrupoLevaMembros() {
    grupo("001", "PRIMEIRO");
    grupo("002", "SEGUNDO");
    // Employee 00000001 belongs to both groups, so a deletion that matched on the employee instead
    // of the group would also empty group 001 and be noticed.
    membro("001", "00000001");
    membro("002", "00000001");
    membro("002", "00000002");
    GravadorMensagens msgs;
    auto f = abreGrupos();
    // Moves the form to the second group; AtivaDesativa is then called again to bring the buttons
    // in line with the newly opened record.
    f->AbreRegistro({{QStringLiteral("UM"), QStringLiteral("002")}});
    f->AtivaDesativa();
    clica(f.get(), "Botao_Excluir");
    // An empty list also proves that no confirmation was asked.
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(lista(QStringLiteral("SELECT IDGRUPO FROM GRUPOS")), QStringList{"001"});
    QCOMPARE(membros(), QStringList{"001|00000001"});
    clica(f.get(), "Botao_Novo");
    // With 002 gone the highest code is 001, so 002 is proposed again. This reuse is why leftover
    // members would matter: they would reappear in the new group.
    QCOMPARE(e(f.get(), "ddd")->text(), QStringLiteral("002"));
    digita(e(f.get(), "C1J"), QStringLiteral("reaproveitado"));
    clica(f.get(), "Botao_Salvar");
    QCOMPARE(membros(), QStringList{"001|00000001"});
  }

  // The two states in which the member list must not open: a new group not yet saved, and an empty
  // table with no current group.
  void servidoresDoGrupoRecusados_data() {
    QTest::addColumn<bool>("inserindo");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("em digitação") << true << "Atenção, primeiro conclua digitação!";
    QTest::newRow("sem grupo") << false
                               << "Atenção, primeiro selecione ou cadastre algum Registro!";
  }
  void servidoresDoGrupoRecusados() {
    QFETCH(bool, inserindo);
    QFETCH(QString, mensagem);
    GravadorMensagens msgs;
    auto f = abreGrupos();
    if (inserindo) clica(f.get(), "Botao_Novo");
    // No naJanela is queued because the refusal must come before any dialog opens; a modal one
    // would hold this click.
    clica(f.get(), "BitBtn5");
    QCOMPARE(msgs.textos(), QStringList{mensagem});
    QVERIFY(!RegistroDeJanelas::instancia(QStringLiteral("TFrm_GrupoSServidores")));
  }

  // "&Servidores" shows the group's members; the group is read again when the list closes.
  void servidoresDoGrupo() {
    grupo("001", "PROFESSORES");
    servidor("00000001", "ANA");
    servidor("00000002", "BRUNO");
    membro("001", "00000002");
    GravadorMensagens msgs;
    auto f = abreGrupos();
    // Changes the name behind the back of the open form, which still holds PROFESSORES. DOCENTES
    // can then appear in the dialog, and later in the form, only if both read the table again.
    con().executar(QStringLiteral("UPDATE GRUPOS SET GRUPO = 'DOCENTES'"));
    QStringList vistos;
    // Queued before the click on BitBtn5. The lambda fills `vistos` and leaves the checks to the
    // test body, where a failed QCOMPARE ends the test itself.
    naJanela(QStringLiteral("TFrm_GrupoSServidores"), [&](QDialog& d) {
      vistos << d.windowTitle() << e(&d, "DDDDD")->text() << e(&d, "DBEdit8")->text();
      vistos << colunaDaGrade(w<QTableView>(&d, "DBGrid1"), 1);
      clica(&d, "Botao_Novo");
      // The typed "1" is stored as 00000001, as the member list checked below shows.
      digita(e(&d, "K3"), QStringLiteral("1"));
      clica(&d, "Botao_Salvar");
    });
    clica(f.get(), "BitBtn5");
    QCOMPARE(vistos, QStringList({"Servidores", "001", "DOCENTES", "BRUNO"}));
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(membros(), QStringList({"001|00000001", "001|00000002"}));
    // The form was not touched after the dialog closed, so the new name comes from the reload.
    QCOMPARE(e(f.get(), "C1J")->text(), QStringLiteral("DOCENTES"));
    QVERIFY(!RegistroDeJanelas::instancia(QStringLiteral("TFrm_GrupoSServidores")));
  }

  // One form goes through insertion, duplicate, unknown employee and deletion in turn; each stage
  // starts from the rows the previous one left, so the order of the blocks matters.
  void listaDeMembros() {
    grupo("001", "PROFESSORES");
    servidor("00000001", "ANA");
    servidor("00000002", "BRUNO");
    membro("001", "00000002");
    GravadorMensagens msgs;
    auto f = abreMembros(QStringLiteral("001"));
    QCOMPARE(f->paginas()->count(), 1);
    QCOMPARE(f->paginas()->tabText(0), QStringLiteral("Servidores"));
    auto* grade = w<QTableView>(f.get(), "DBGrid1");
    QVERIFY(grade->isEnabled());

    // A new member: typed and padded, the name fetched; the grid is locked meanwhile.
    clica(f.get(), "Botao_Novo");
    QCOMPARE(f->windowTitle(), QStringLiteral("Servidores - Incluindo"));
    QVERIFY(!grade->isEnabled());
    QCOMPARE(e(f.get(), "DDDDD")->text(), QStringLiteral("001"));
    QCOMPARE(e(f.get(), "DBEdit8")->text(), QStringLiteral("PROFESSORES"));
    digita(e(f.get(), "K3"), QStringLiteral("1"));
    // Employee codes are padded to eight digits when the field is left: "1" becomes 00000001, and
    // the name is looked up with the padded code.
    QCOMPARE(e(f.get(), "K3")->text(), QStringLiteral("00000001"));
    QCOMPARE(e(f.get(), "DBEdit3")->text(), QStringLiteral("ANA"));
    clica(f.get(), "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList());
    QVERIFY(grade->isEnabled());
    QCOMPARE(colunaDaGrade(grade, 0), QStringList({"00000001", "00000002"}));

    // Twice the same employee: refused while posting, the inserting look kept.
    clica(f.get(), "Botao_Novo");
    // "2" becomes 00000002, which the SQL above already placed in group 001.
    digita(e(f.get(), "K3"), QStringLiteral("2"));
    clica(f.get(), "Botao_Salvar");
    QCOMPARE(
        msgs.textos(),
        QStringList{QStringLiteral("Atenção, esse registro já existe, confirme informações!")});
    QCOMPARE(f->windowTitle(), QStringLiteral("Servidores - Incluindo"));
    // The refused row is still being inserted and must be dropped before Botao_Novo can start
    // another.
    clica(f.get(), "Botao_Cancelar");
    QCOMPARE(colunaDaGrade(grade, 0), QStringList({"00000001", "00000002"}));

    // An employee code nobody has is stored with an empty name.
    msgs.limpar();
    clica(f.get(), "Botao_Novo");
    digita(e(f.get(), "K3"), QStringLiteral("77"));
    QCOMPARE(e(f.get(), "DBEdit3")->text(), QString());
    clica(f.get(), "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(membros(), QStringList({"001|00000001", "001|00000002", "001|00000077"}));

    // Excluir removes the current member at once.
    grade->clicked(grade->model()->index(1, 0));
    QCOMPARE(e(f.get(), "K3")->text(), QStringLiteral("00000002"));
    clica(f.get(), "Botao_Excluir");
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(membros(), QStringList({"001|00000001", "001|00000077"}));
    QCOMPARE(colunaDaGrade(grade, 0), QStringList({"00000001", "00000077"}));
    // Checks that DIGITADO ends with the user name on 00000001, the member that was added through
    // the form and not by SQL.
    QVERIFY(con()
                .valor(QStringLiteral("SELECT DIGITADO FROM GRUPOSSERVIDORES WHERE IDSERVIDOR = "
                                      "'00000001'"))
                .texto()
                .endsWith(Global.NomeUsuario));
  }

  // The employee lookup: refused while browsing; a choice fills code and name; closing it
  // without a choice empties both, and Salvar then refuses the member.
  void procuraDoServidor() {
    grupo("001", "PROFESSORES");
    servidor("00000001", "ANA");
    servidor("00000003", "CARLA");
    GravadorMensagens msgs;
    auto f = abreMembros(QStringLiteral("001"));
    clica(f.get(), "SpeedButton17");
    // The form is only browsing at this point, so the lookup button answers with a message and
    // opens nothing.
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Atenção, primeiro clique em alterar.")});
    msgs.limpar();
    clica(f.get(), "Botao_Novo");
    // Queued again before each click on the lookup button, since a queued action is used up by one
    // opening.
    naJanela(QStringLiteral("TFrm_ProcuraServidor"),
             [](QDialog& d) { escolheNaProcura(d, QStringLiteral("00000003")); });
    clica(f.get(), "SpeedButton17");
    QCOMPARE(e(f.get(), "K3")->text(), QStringLiteral("00000003"));
    QCOMPARE(e(f.get(), "DBEdit3")->text(), QStringLiteral("CARLA"));
    // Employee 00000003 is still filled in here, so the empty fields checked next show that
    // leaving the lookup clears an earlier choice.
    naJanela(QStringLiteral("TFrm_ProcuraServidor"), [](QDialog& d) { d.reject(); });
    clica(f.get(), "SpeedButton17");
    QCOMPARE(e(f.get(), "K3")->text(), QString());
    QCOMPARE(e(f.get(), "DBEdit3")->text(), QString());
    clica(f.get(), "Botao_Salvar");
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("Campo Cód. Servidor com preenchimento obrigatório!")});
    QCOMPARE(f->windowTitle(), QStringLiteral("Servidores - Incluindo"));
    // The refusal leaves no half-filled member in the table.
    QVERIFY(membros().isEmpty());
  }

  // The group search searches the typed text as it stands.
  void pesquisaDosGrupos() {
    // Sorted by code these take rows 0 to 3. Searching "1" must land on 100 in row 3; if the text
    // were padded to 001 it would land on row 0.
    for (const char* c : {"001", "002", "010", "100"})
      grupo(c, "G");
    auto f = abreGrupos();
    f->paginas()->setCurrentIndex(1);
    // Sorts by the first column, the code, so that the search and the expected row numbers refer
    // to codes.
    f->ClicaTituloSimples(0);
    auto* grade = w<QTableView>(f.get(), "DBGrid1");
    f->Procura(QStringLiteral("1"));
    QCOMPARE(grade->currentIndex().row(), 3);
    f->Procura(QStringLiteral("001"));
    QCOMPARE(grade->currentIndex().row(), 0);
  }

  // --- Cost-centre groups -----------------------------------------------------------------

  void codigoDoGrupoDeCentros_data() {
    QTest::addColumn<QStringList>("existentes");
    QTest::addColumn<QString>("proposto");
    QTest::newRow("nenhum") << QStringList() << "0001";
    QTest::newRow("até 0012") << QStringList{"0001", "0012"} << "0013";
    // Centre groups use four digits: 0003 gives 0004, while "ABCD" and the short "12" are passed
    // over. Counting "12" would give 0013.
    QTest::newRow("código digitado à mão") << QStringList{"0003", "ABCD", "12"} << "0004";
  }
  void codigoDoGrupoDeCentros() {
    QFETCH(QStringList, existentes);
    QFETCH(QString, proposto);
    for (const QString& c : existentes)
      grupoCentros(c.toLatin1().constData(), "EXISTENTE");
    GravadorMensagens msgs;
    auto f = abreCentros();
    clica(f.get(), "Botao_Novo");
    QCOMPARE(e(f.get(), "K1J")->text(), proposto);
    QCOMPARE(f->windowTitle(), QStringLiteral("Grupos de Centros de Custos - Incluindo"));
    // The proposed code is only a suggestion: it may be overwritten until the group is saved.
    QVERIFY(!e(f.get(), "K1J")->isReadOnly());
    digita(e(f.get(), "C1J"), QStringLiteral("sede"));
    clica(f.get(), "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList());
    // Uses contains because the seeded groups are in the table too and the query has no order.
    QVERIFY(lista(QStringLiteral("SELECT IDGRUPO FROM GRUPOCENTROS")).contains(proposto));
  }

  // The buttons shown follow the state of the group row.
  void botoesDoGrupoDeCentros() {
    // Follows one form from an empty table through inserting and saving to altering, and compares
    // the set of visible buttons at the first three stages.
    auto f = abreCentros();
    auto mostrados = [&] {
      QStringList r;
      for (const char* b :
           {"Botao_Fechar", "Botao_Pesquisar", "Botao_Novo", "Botao_Alterar", "Botao_Excluir",
            "Botao_Salvar", "Botao_Cancelar", "Botao_Novo2", "Botao_Excluir2"})
        if (visivel(f.get(), b)) r << QString::fromLatin1(b);
      return r;
    };
    // With no group loaded there is nothing to alter or delete, so those two buttons stay hidden.
    QCOMPARE(mostrados(), QStringList({"Botao_Fechar", "Botao_Pesquisar", "Botao_Novo"}));
    clica(f.get(), "Botao_Novo");
    // The buttons for centres appear only during editing, and those for leaving or changing record
    // give way to Salvar and Cancelar.
    QCOMPARE(mostrados(),
             QStringList({"Botao_Salvar", "Botao_Cancelar", "Botao_Novo2", "Botao_Excluir2"}));
    digita(e(f.get(), "C1J"), QStringLiteral("sede"));
    clica(f.get(), "Botao_Salvar");
    QCOMPARE(mostrados(), QStringList({"Botao_Fechar", "Botao_Pesquisar", "Botao_Novo",
                                       "Botao_Alterar", "Botao_Excluir"}));
    clica(f.get(), "Botao_Alterar");
    QCOMPARE(f->windowTitle(), QStringLiteral("Grupos de Centros de Custos - Alterando"));
    // The code is locked once the group exists, as the GCENTROS rows refer to it; only the name
    // can be changed.
    QVERIFY(e(f.get(), "K1J")->isReadOnly());
    QVERIFY(!e(f.get(), "C1J")->isReadOnly());
  }

  void salvarGrupoDeCentrosRecusado_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("sem nome") << "5"
                              << ""
                              << "Atenção, procedimento cancelado! Informe Nome do Grupo";
    // The typed "1" is padded to 0001, the code of the seeded group, so the clash arises only
    // after padding.
    QTest::newRow("código repetido")
        << "1"
        << "OUTRO"
        << "Atenção, esse registro tem informações confusas, confirme informações ou cancele "
           "procedimento!";
  }
  void salvarGrupoDeCentrosRecusado() {
    QFETCH(QString, codigo);
    QFETCH(QString, nome);
    QFETCH(QString, mensagem);
    grupoCentros("0001", "PRIMEIRO");
    GravadorMensagens msgs;
    auto f = abreCentros();
    clica(f.get(), "Botao_Novo");
    digita(e(f.get(), "K1J"), codigo);
    // An empty name is not typed at all: the field stays as Botao_Novo left it.
    if (!nome.isEmpty()) digita(e(f.get(), "C1J"), nome);
    clica(f.get(), "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList{mensagem});
    // Salvar is still visible, so the refusal kept the form in editing and the typed data can be
    // corrected.
    QVERIFY(visivel(f.get(), "Botao_Salvar"));
    QCOMPARE(lista(QStringLiteral("SELECT IDGRUPO FROM GRUPOCENTROS")), QStringList{"0001"});
  }

  // A typed code is padded; "0000" is stored but takes no centres.
  void codigoZeroDoGrupoDeCentros() {
    GravadorMensagens msgs;
    auto f = abreCentros();
    clica(f.get(), "Botao_Novo");
    digita(e(f.get(), "K1J"), QStringLiteral("7"));
    QCOMPARE(e(f.get(), "K1J")->text(), QStringLiteral("0007"));
    digita(e(f.get(), "K1J"), QStringLiteral("0"));
    QCOMPARE(e(f.get(), "K1J")->text(), QStringLiteral("0000"));
    // The code is checked before the lookup opens, so no dialog action is queued for this click.
    clica(f.get(), "Botao_Novo2");
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Atenção, código inválido!")});
    digita(e(f.get(), "C1J"), QStringLiteral("zero"));
    // The earlier refusal concerned only the centres: the group itself is saved under 0000.
    clica(f.get(), "Botao_Salvar");
    QCOMPARE(lista(QStringLiteral("SELECT IDGRUPO FROM GRUPOCENTROS")), QStringList{"0000"});
  }

  // Centres are added through the lookup and stored with the group; the same centre twice
  // is refused; Cancelar drops every centre added since.
  void centrosDoGrupo() {
    centro("0001", "SAUDE");
    centro("0002", "EDUCACAO");
    grupoCentros("0001", "SECRETARIAS");
    con().executar(QStringLiteral("INSERT INTO GCENTROS VALUES ('0001', '0001')"));
    GravadorMensagens msgs;
    auto f = abreCentros();
    auto* grade = w<QTableView>(f.get(), "DBGrid1");
    QCOMPARE(colunaDaGrade(grade, 1), QStringList{"SAUDE"});
    clica(f.get(), "Botao_Alterar");
    // Queues the choice first and then clicks, because the click does not return until the lookup
    // has closed.
    auto inclui = [&](const char* codigo) {
      naJanela(QStringLiteral("TFrm_ProcuraCentros"),
               [codigo](QDialog& d) { escolheNaProcura(d, QString::fromLatin1(codigo)); });
      clica(f.get(), "Botao_Novo2");
    };
    // Centre 0001 is already in the group. The lookup still opens and accepts the choice; the
    // refusal comes afterwards and the grid keeps its single row.
    inclui("0001");
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("Atenção, Centro de Custo já faz parte do Grupo")});
    QCOMPARE(colunaDaGrade(grade, 0), QStringList{"0001"});
    inclui("0002");
    QCOMPARE(colunaDaGrade(grade, 1), QStringList({"SAUDE", "EDUCACAO"}));
    // Checks both the grid and the table, so neither may keep centre 0002 after the edit is
    // abandoned.
    clica(f.get(), "Botao_Cancelar");
    QCOMPARE(colunaDaGrade(grade, 0), QStringList{"0001"});
    QCOMPARE(membrosCentros(), QStringList{"0001|0001"});

    clica(f.get(), "Botao_Alterar");
    inclui("0002");
    // Makes centre 0001 the current row; the centre just added is in row 1 and must survive the
    // deletion.
    grade->clicked(grade->model()->index(0, 0));
    msgs.limpar();
    // Supplies the yes to the confirmation that Botao_Excluir2 asks for; it has to be in place
    // before the click.
    msgs.responder({true});
    clica(f.get(), "Botao_Excluir2");
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Confirma a exclusão ?")});
    clica(f.get(), "Botao_Salvar");
    // One save carries both changes: 0002 added and 0001 removed.
    QCOMPARE(membrosCentros(), QStringList{"0001|0002"});
  }

  // The centre is chosen while the group itself is still unsaved. Saving must write both, the
  // centre under the proposed code 0001.
  void novoGrupoDeCentrosComCentros() {
    centro("0004", "OBRAS");
    GravadorMensagens msgs;
    auto f = abreCentros();
    clica(f.get(), "Botao_Novo");
    digita(e(f.get(), "C1J"), QStringLiteral("obras"));
    naJanela(QStringLiteral("TFrm_ProcuraCentros"),
             [](QDialog& d) { escolheNaProcura(d, QStringLiteral("0004")); });
    clica(f.get(), "Botao_Novo2");
    clica(f.get(), "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(membrosCentros(), QStringList{"0001|0004"});
  }

  void exclusaoDoGrupoDeCentros() {
    grupoCentros("0001", "UM");
    grupoCentros("0002", "DOIS");
    con().executar(QStringLiteral("INSERT INTO GCENTROS VALUES ('0001', '0001')"));
    // The values go in by column position, group first and centre second. Both groups hold centre
    // 0001, so a deletion matching on the centre would wrongly empty group 0002 as well.
    con().executar(QStringLiteral("INSERT INTO GCENTROS VALUES ('0002', '0001')"));
    GravadorMensagens msgs;
    // Answers are used in order: the first click on Botao_Excluir is declined and must change
    // nothing, the second is confirmed.
    msgs.responder({false, true});
    auto f = abreCentros();
    clica(f.get(), "Botao_Excluir");
    QCOMPARE(membrosCentros().size(), 2);
    clica(f.get(), "Botao_Excluir");
    QCOMPARE(msgs.textos(), QStringList({"Confirma a exclusão ?", "Confirma a exclusão ?"}));
    QCOMPARE(lista(QStringLiteral("SELECT IDGRUPO FROM GRUPOCENTROS")), QStringList{"0002"});
    QCOMPARE(membrosCentros(), QStringList{"0002|0001"});
    // Group 0002 still exists but is not loaded in place of the deleted one, so there is no
    // current group to alter or delete.
    QVERIFY(!visivel(f.get(), "Botao_Alterar"));
    QVERIFY(!visivel(f.get(), "Botao_Excluir"));
  }

  // The search dialog starts sorted by name; after a click on "Código" a typed code is
  // padded; the chosen group is loaded.
  void pesquisaDosGruposDeCentros() {
    // Codes and letter case are chosen so that the orders differ. By code, "Zona rural" would come
    // first; by plain character values, "administracao" would come last, since small letters
    // follow capitals. The expected order ignores case.
    grupoCentros("0003", "administracao");
    grupoCentros("0001", "Zona rural");
    grupoCentros("0002", "CENTRO");
    auto f = abreCentros();
    QStringList vistos;
    naJanela(QStringLiteral("TFrm_PesquisaGrupoCentros"), [&](QDialog& d) {
      auto& p = static_cast<TFrm_PesquisaGrupoCentros&>(d);
      vistos << colunaDaGrade(p.painel()->grade(), 1);
      vistos << w<QLabel>(&d, "LProcura")->text();
      // Selects the code column. The "3" passed next must then be padded to 0003 to find its row.
      p.painel()->clicaTitulo(0);
      p.painel()->procuraTexto(QStringLiteral("3"));
      vistos << p.painel()->modelo()->primeirasColunas(p.painel()->linhaAtual()).value(0);
      p.Escolhe(p.painel()->linhaAtual());
    });
    clica(f.get(), "Botao_Pesquisar");
    QCOMPARE(vistos,
             QStringList({"ADMINISTRACAO", "CENTRO", "ZONA RURAL", "Informe Grupo", "0003"}));
    QCOMPARE(Global.CodGrupoCentrosPesquisa, QStringLiteral("0003"));
    // The record keeps the name as stored, in small letters, although the search grid showed it in
    // capitals.
    QCOMPARE(f->dados().texto(QStringLiteral("GRUPO")), QStringLiteral("administracao"));
    QVERIFY(visivel(f.get(), "Botao_Alterar"));
    QVERIFY(!RegistroDeJanelas::instancia(QStringLiteral("TFrm_PesquisaGrupoCentros")));

    // Closed without a choice: the group shown stays.
    naJanela(QStringLiteral("TFrm_PesquisaGrupoCentros"),
             [](QDialog& d) { clica(&d, "Botao_Fechar"); });
    clica(f.get(), "Botao_Pesquisar");
    // An empty code is how the search reports that nothing was chosen; the code 0003 from the
    // first search must not linger and be taken for a new choice.
    QCOMPARE(Global.CodGrupoCentrosPesquisa, QString());
    QCOMPARE(e(f.get(), "K1J")->text(), QStringLiteral("0003"));
  }
};

// Supplies main with the QApplication that widgets need. As the Q_OBJECT class is declared in a
// .cpp, its moc code has to be included after the class.
QTEST_MAIN(TstGrupos)
#include "tst_grupos.moc"

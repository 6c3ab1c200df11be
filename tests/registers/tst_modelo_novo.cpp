/*
 * Drives the register windows through their own buttons and edits against a test database, then
 * checks the widgets, the recorded messages and the stored rows together. A test stores its rows
 * with insere, opens the window with abre and presses buttons by object name. Table and column
 * names come from cad::TabelasSiope by window class, so one test body serves registers with
 * integer codes and those with eight-character text codes. The windows are registered once, before
 * the first abre, while the main module is rebuilt for each test and each data row, so no rows
 * carry over.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/uGlobal.h"
#include "registers/CadastroModeloNovo.h"
#include "registers/PainelPesquisa.h"
#include "registers/RegistraCadastros.h"
#include "registers/uFrm_Cadastro.h"
#include "support/ControlesTeste.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"

using controles::clica;
using controles::digita;

// The newer register template on its SIOPE members, over the real schema: the computed
// code, the required description, the refusal to delete a code that employees carry, and
// the one "Pesquisa" tab read once.
class TstModeloNovo : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  // Valid between init and cleanup, as it dereferences modulo without a check.
  bd::Conexao& con() { return modulo->conexao(); }

  // Finds the register's table, key and text columns by window class. A class that is not listed
  // ends the whole run instead of failing one test.
  static const cad::TabelaModeloNovo& tabela(const QString& classe) {
    for (const cad::TabelaModeloNovo& t : cad::TabelasSiope())
      if (t.classe == classe) return t;
    // qFatal does not return, so no value is needed after it.
    qFatal("no such register");
  }
  // The window as the menu opens it: through the registry, then the toggle.
  std::unique_ptr<QDialog> abre(const QString& classe) {
    // The caller owns the window. It is destroyed when the test body returns, before cleanup
    // resets the main module.
    std::unique_ptr<QDialog> f(RegistroDeJanelas::criaJanela(classe, nullptr));
    // The cast is unchecked: a class passed here has to be registered with a window derived from
    // TFrm_Cadastro.
    static_cast<TFrm_Cadastro*>(f.get())->AtivaDesativa();
    f->show();
    return f;
  }
  // A stored row of the register, its code as the column holds it.
  void insere(const QString& classe, const bd::Valor& codigo, const QString& texto) {
    // Names of tables and columns cannot be bound, so they go into the text, while the code and
    // description are bound. Taking the code as bd::Valor lets the caller send an integer or a
    // text.
    const cad::TabelaModeloNovo& t = tabela(classe);
    con().executar(
        QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:C, :T)").arg(t.tabela, t.chave, t.texto),
        {{QStringLiteral("C"), codigo}, {QStringLiteral("T"), texto}});
  }
  // `n` employees carrying `valor` in `coluna`.
  void servidoresCom(const char* coluna, int valor, int n) {
    // The loop runs inside the database, so 1234 employees cost one statement. LPAD makes the ids
    // 00000001, 00000002 and so on, which is why the refusal messages name 00000001 as the first.
    // Each arg call fills the lowest marker left, so the order of the three calls matters.
    con().executar(QStringLiteral("EXECUTE BLOCK AS DECLARE VARIABLE I INTEGER = 1; BEGIN "
                                  "WHILE (I <= %1) DO BEGIN "
                                  "INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, %2) "
                                  "VALUES (LPAD(:I, 8, '0'), 'SERVIDOR ' || :I, %3); "
                                  "I = I + 1; END END")
                       .arg(n)
                       .arg(QLatin1String(coluna))
                       .arg(valor));
  }
  // Reads the codes back from the table, not from the window: code 6 comes as "6" here while the
  // edit shows "006".
  QStringList codigos(const QString& classe) {
    const cad::TabelaModeloNovo& t = tabela(classe);
    QStringList r;
    for (const bd::Linha& l :
         con().consultar(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(t.chave, t.tabela)))
      r << l[0].texto();
    return r;
  }

  // The type defaults to QWidget for checks that need no more than focus or the enabled state.
  template <typename W = QWidget>
  static W* w(QWidget* f, const char* nome) {
    return controles::achar<W>(f, nome);
  }
  static QLineEdit* e(QWidget* f, const char* nome) { return controles::edicao(f, nome); }
  // Reaches the register's own methods, such as AbreRegistro and Procura, which QDialog does not
  // have.
  static TFrm_Cadastro* cadastro(const std::unique_ptr<QDialog>& f) {
    return static_cast<TFrm_Cadastro*>(f.get());
  }

 private slots:
  // criaJanela finds windows by class name, so the registration has to come before the first abre.
  // Once is enough, as it is not tied to the module.
  void initTestCase() { RegistraJanelasCadastros(); }
  // Qt Test calls this for each data row as well, so a row that expects code 001 does not meet
  // codes stored by the row before it.
  void init() { modulo.emplace(); }
  // Runs after a failed check too, since a failing QCOMPARE just returns from the test body.
  void cleanup() { modulo.reset(); }

  // The code proposed by Novo and stored by Salvar: the largest code of the register's
  // width plus one, shown with at least three digits (eight for the places).
  void codigoCalculado_data() {
    // "proposto" is the text in the edit and "gravado" the text read back from the column. They
    // differ for integer codes ("006" and "6") and agree for the places, whose zeros are stored.
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QVariantList>("existentes");
    QTest::addColumn<QString>("proposto");
    QTest::addColumn<QString>("gravado");
    const QString tipo = QStringLiteral("TFrm_CategoriaTipo");
    const QString categoria = QStringLiteral("TFrm_CategoriaCodigo");
    const QString local = QStringLiteral("TFrm_SIOPE_LocalExercicio");
    QTest::newRow("tipos vazios") << tipo << QVariantList{} << "001"
                                  << "1";
    QTest::newRow("categorias vazias") << categoria << QVariantList{} << "001"
                                       << "1";
    QTest::newRow("locais vazios") << local << QVariantList{} << "00000001"
                                   << "00000001";
    QTest::newRow("tipos 1 a 5") << tipo << QVariantList{1, 2, 3, 4, 5} << "006"
                                 << "6";
    // The gap is not filled: with 1, 2 and 9 stored the next code is 10, not 3. It also shows that
    // two digits are padded to three.
    QTest::newRow("categorias com buraco") << categoria << QVariantList{1, 2, 9} << "010"
                                           << "10";
    QTest::newRow("locais 7 e 10") << local << QVariantList{"00000007", "00000010"} << "00000011"
                                   << "00000011";
    // Codes loaded from elsewhere that are not eight digits neither stop Novo nor count.
    QTest::newRow("locais importados")
        << local << QVariantList{"00000041", "A1", "99", "9999999X"} << "00000042"
        << "00000042";
  }
  void codigoCalculado() {
    QFETCH(QString, classe);
    QFETCH(QVariantList, existentes);
    QFETCH(QString, proposto);
    QFETCH(QString, gravado);
    // The list mixes integers and texts, and the variant's type decides how the code is bound, so
    // that each register gets codes of its own kind.
    for (const QVariant& v : existentes)
      insere(classe, v.typeId() == QMetaType::Int ? bd::Valor(v.toInt()) : bd::Valor(v.toString()),
             QStringLiteral("EXISTENTE"));
    GravadorMensagens msgs;
    auto f = abre(classe);
    clica(f.get(), "Botao_Novo");
    QCOMPARE(e(f.get(), "ddd")->text(), proposto);
    QVERIFY(e(f.get(), "ddd")->isReadOnly());
    // No tab stop; a click takes the focus, so what is typed then goes nowhere.
    QCOMPARE(e(f.get(), "ddd")->focusPolicy(), Qt::ClickFocus);
    // Novo puts the focus on the description, the first thing the user has to fill in.
    QCOMPARE(f->focusWidget(), w(f.get(), "C1J"));
    digita(e(f.get(), "C1J"), QStringLiteral("novo registro"));
    clica(f.get(), "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList());
    // The existing rows are still in the table, so the new code is looked for among them.
    QVERIFY(codigos(classe).contains(gravado));
    // The bare title shows that the insert has ended; while it lasts the title carries " -
    // Incluindo".
    QCOMPARE(f->windowTitle(), cadastro(f)->descricao().titulo);
  }

  // The code stored is computed again when the row is posted: another workstation may have
  // taken the proposed one meanwhile.
  void codigoRecalculadoAoSalvar() {
    const QString classe = QStringLiteral("TFrm_CategoriaTipo");
    insere(classe, 1, QStringLiteral("A"));
    GravadorMensagens msgs;
    auto f = abre(classe);
    clica(f.get(), "Botao_Novo");
    QCOMPARE(e(f.get(), "ddd")->text(), QStringLiteral("002"));
    // Stored behind the open window, this row takes the proposed code 2. Salvar then has to find 2
    // as the largest and store 3; keeping the proposal would repeat a code.
    insere(classe, 2, QStringLiteral("DE OUTRA ESTAÇÃO"));
    digita(e(f.get(), "C1J"), QStringLiteral("meu"));
    clica(f.get(), "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(codigos(classe), QStringList({"1", "2", "3"}));
    QCOMPARE(e(f.get(), "ddd")->text(), QStringLiteral("003"));
    // Just the end of the stamp is compared, because the test does not fix what comes before the
    // user's name.
    QVERIFY(con()
                .valor(QStringLiteral("SELECT DIGITADO FROM CATEGORIATIPO WHERE I_TIPO = 3"))
                .texto()
                .endsWith(Global.NomeUsuario));
  }

  // A save the database refuses leaves the row being inserted: nobody is stamped as having
  // changed it, and the retry computes its code again, past what was stored meanwhile.
  void codigoRecalculadoAposRecusa() {
    const QString classe = QStringLiteral("TFrm_CategoriaTipo");
    insere(classe, 1, QStringLiteral("A"));
    // The exception has to exist before the trigger that names it is created.
    con().executar(QStringLiteral("CREATE EXCEPTION E_TESTE_RECUSA 'recusado pelo teste'"));
    // The trigger compares with RECUSADO in capitals while the test types it in small letters, so
    // the refusal also relies on the form turning the text into capitals.
    con().executar(
        QStringLiteral("CREATE TRIGGER T_TESTE_RECUSA FOR CATEGORIATIPO BEFORE INSERT AS BEGIN "
                       "IF (NEW.TIPO = 'RECUSADO') THEN EXCEPTION E_TESTE_RECUSA; END"));
    GravadorMensagens msgs;
    auto f = abre(classe);
    clica(f.get(), "Botao_Novo");
    digita(e(f.get(), "C1J"), QStringLiteral("recusado"));
    clica(f.get(), "Botao_Salvar");
    // The user gets the register's general message, not the text of the database exception.
    QCOMPARE(msgs.textos(),
             QStringList{"Atenção, esse registro tem informações confusas, confirme informações "
                         "ou cancele procedimento!"});
    // Staying in the insert state is what allows the second Salvar to retry the same row without
    // another Novo.
    QCOMPARE(cadastro(f)->dados().estado(), cad::Estado::Inserindo);
    QCOMPARE(f->windowTitle(), cadastro(f)->descricao().titulo + QStringLiteral(" - Incluindo"));
    // Nothing was stored by the refused save, so 1 is still the largest code and the edit keeps
    // 002.
    QCOMPARE(e(f.get(), "ddd")->text(), QStringLiteral("002"));
    QCOMPARE(e(f.get(), "DBEdit2")->text(), QString());
    // The row goes in through the connection handed to the lambda, not through con(). It takes
    // code 2 while the window still shows 002, so the retry has to read the table again and arrive
    // at 3.
    modulo->outraEstacao([&](bd::Conexao& outra) {
      outra.executar(QStringLiteral("INSERT INTO CATEGORIATIPO (I_TIPO, TIPO) VALUES (2, 'B')"));
    });
    // Drops the refusal, so that the empty list checked below speaks for the second save alone.
    msgs.limpar();
    digita(e(f.get(), "C1J"), QStringLiteral("aceito"));
    clica(f.get(), "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(codigos(classe), QStringList({"1", "2", "3"}));
    QCOMPARE(e(f.get(), "ddd")->text(), QStringLiteral("003"));
    QVERIFY(
        con().valor(QStringLiteral("SELECT ALTERADO FROM CATEGORIATIPO WHERE I_TIPO = 3")).nulo());
  }

  // Deleting the largest code makes it the next one again; a code freed below it stays free.
  void codigosExcluidosNaoVoltam() {
    // Starting from 1 to 5, deleting 5 leaves 4 as the largest and 5 is proposed again. Deleting 3
    // does not change the largest, so the proposal is still 5 and 3 stays unused.
    const QString classe = QStringLiteral("TFrm_CategoriaCodigo");
    for (int i = 1; i <= 5; ++i)
      insere(classe, i, QStringLiteral("CATEGORIA %1").arg(i));
    GravadorMensagens msgs;
    auto f = abre(classe);
    // Opens the row by its key through the parameter UM and deletes it. The answer is queued
    // before the click, because the question is asked while the click is being handled.
    auto exclui = [&](int codigo) {
      cadastro(f)->AbreRegistro({{QStringLiteral("UM"), codigo}});
      cadastro(f)->AtivaDesativa();
      msgs.responder({true});
      clica(f.get(), "Botao_Excluir");
    };
    // Cancels after reading the code, so asking for a proposal stores nothing and leaves the
    // window ready for the next deletion.
    auto proposto = [&] {
      clica(f.get(), "Botao_Novo");
      const QString r = e(f.get(), "ddd")->text();
      clica(f.get(), "Botao_Cancelar");
      return r;
    };
    exclui(5);
    QCOMPARE(proposto(), QStringLiteral("005"));
    exclui(3);
    QCOMPARE(proposto(), QStringLiteral("005"));
    QCOMPARE(codigos(classe), QStringList({"1", "2", "4"}));
    // One question for each deletion; the proposals and their cancelling add no message.
    QCOMPARE(msgs.textos(), QStringList({"Confirma a exclusão ?", "Confirma a exclusão ?"}));
  }

  void descricaoObrigatoria_data() {
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("descricao");
    QTest::addColumn<bool>("aceita");
    QTest::newRow("tipo vazio") << "TFrm_CategoriaTipo"
                                << "" << false;
    QTest::newRow("local vazio") << "TFrm_SIOPE_LocalExercicio"
                                 << "" << false;
    // Only an empty text counts as missing: three spaces pass and the row is stored.
    QTest::newRow("tipo de espaços") << "TFrm_CategoriaTipo"
                                     << "   " << true;
  }
  void descricaoObrigatoria() {
    QFETCH(QString, classe);
    QFETCH(QString, descricao);
    QFETCH(bool, aceita);
    GravadorMensagens msgs;
    auto f = abre(classe);
    clica(f.get(), "Botao_Novo");
    // For the empty case nothing is typed, which leaves the field as Novo set it.
    if (!descricao.isEmpty()) digita(e(f.get(), "C1J"), descricao);
    clica(f.get(), "Botao_Salvar");
    if (aceita) {
      QCOMPARE(msgs.textos(), QStringList());
      QCOMPARE(codigos(classe).size(), 1);
      return;
    }
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Campo com preenchimento obrigatório!")});
    // After the refusal the row is still being inserted and the focus is on the description, so
    // the user can type it and save again.
    QCOMPARE(f->windowTitle(), cadastro(f)->descricao().titulo + QStringLiteral(" - Incluindo"));
    QCOMPARE(f->focusWidget(), w(f.get(), "C1J"));
    QVERIFY(codigos(classe).isEmpty());
  }

  // A code that employees carry is not deleted: the count, singular or plural with the
  // digits grouped, the first employee that carries it, and no question asked.
  void exclusaoComVinculos_data() {
    // "coluna" is the column of SERVIDORES that holds the code, which differs between the two
    // registers.
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<int>("servidores");
    QTest::addColumn<QString>("mensagem");
    // The lines of the message are separated by a carriage return, and the code appears without
    // its zeros: 1, not 001.
    QTest::newRow("um servidor") << "TFrm_CategoriaTipo"
                                 << "I_TIPOCATEGORIA" << 1
                                 << "Atenção, procedimento cancelado!\rExiste 1 registro "
                                    "vinculado a este cadastro.\rO tipo de categoria 1 está no "
                                    "cadastro do servidor 00000001.";
    // With more than one employee the total follows the first one's id; with a single employee it
    // is left out.
    QTest::newRow("dois servidores") << "TFrm_CategoriaCodigo"
                                     << "I_CODIGOCATEGORIA" << 2
                                     << "Atenção, procedimento cancelado!\rExistem 2 registros "
                                        "vinculados a este cadastro.\rA categoria 1 está no "
                                        "cadastro do servidor 00000001 (2 ao todo).";
    // 1234 is large enough to need a thousands separator, which has to appear in both places where
    // the count is given.
    QTest::newRow("milhares") << "TFrm_CategoriaTipo"
                              << "I_TIPOCATEGORIA" << 1234
                              << "Atenção, procedimento cancelado!\rExistem 1.234 registros "
                                 "vinculados a este cadastro.\rO tipo de categoria 1 está no "
                                 "cadastro do servidor 00000001 (1.234 ao todo).";
  }
  void exclusaoComVinculos() {
    QFETCH(QString, classe);
    QFETCH(QString, coluna);
    QFETCH(int, servidores);
    QFETCH(QString, mensagem);
    // Code 1 is the one the window opens on, so the row is stored before abre and needs no
    // AbreRegistro.
    insere(classe, 1, QStringLiteral("USADO"));
    // The temporary made by toLatin1 lives until the call ends, so the pointer stays valid while
    // it is used.
    servidoresCom(coluna.toLatin1().constData(), 1, servidores);
    // Another code's employees do not count.
    con().executar(QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR, %1) VALUES ('99999999', 2)")
                       .arg(coluna));
    GravadorMensagens msgs;
    auto f = abre(classe);
    QCOMPARE(e(f.get(), "C1J")->text(), QStringLiteral("USADO"));
    clica(f.get(), "Botao_Excluir");
    QCOMPARE(msgs.textos(), QStringList{mensagem});
    QCOMPARE(codigos(classe), QStringList{"1"});
    QCOMPARE(e(f.get(), "C1J")->text(), QStringLiteral("USADO"));
    // The refusal leaves the record open with the button still enabled, so the deletion can be
    // tried again once the links are gone.
    QVERIFY(w(f.get(), "Botao_Excluir")->isEnabled());
  }

  // Without rows naming it, a code is deleted as in the older template, after the question; a
  // career plan or an employee's place that names it keeps it, named: it would name nothing.
  void exclusaoSemVinculos_data() {
    // "usado" tells whether another table names the code. An empty "recusa" means that the
    // question is expected instead of a refusal.
    QTest::addColumn<QString>("classe");
    QTest::addColumn<bool>("usado");
    QTest::addColumn<bool>("resposta");
    QTest::addColumn<QString>("recusa");
    QTest::newRow("tipo sem uso, não") << "TFrm_CategoriaTipo" << false << false << QString();
    QTest::newRow("tipo sem uso, sim") << "TFrm_CategoriaTipo" << false << true << QString();
    QTest::newRow("local sem uso, sim")
        << "TFrm_SIOPE_LocalExercicio" << false << true << QString();
    QTest::newRow("tipo em PCCS") << "TFrm_CategoriaTipo" << true << true
                                  << "Atenção, procedimento cancelado!\rExiste 1 registro "
                                     "vinculado a este cadastro.\rO tipo de categoria 1 está no "
                                     "PCCS 0001.";
    QTest::newRow("local de servidores")
        << "TFrm_SIOPE_LocalExercicio" << true << true
        << "Atenção, procedimento cancelado!\rExiste 1 registro vinculado a este cadastro.\rO "
           "local de exercício 00000001 está no cadastro do servidor 00000001.";
  }
  void exclusaoSemVinculos() {
    QFETCH(QString, classe);
    QFETCH(bool, usado);
    QFETCH(bool, resposta);
    QFETCH(QString, recusa);
    // Decides both the kind of code and the table that may name it: a text code named by
    // SERVIDORES for the places, an integer named by PCCS for the category types.
    const bool local = classe == u"TFrm_SIOPE_LocalExercicio";
    insere(classe, local ? bd::Valor("00000001") : bd::Valor(1), QStringLiteral("ESCOLA"));
    // The other table gets its row in both cases, with NULL when the code is unused. This shows
    // that a row without a code does not hold the deletion back.
    if (local)
      con().executar(
          QStringLiteral(
              "INSERT INTO SERVIDORES (IDSERVIDOR, SIOPE_CODIGOLOCAL) VALUES ('00000001', %1)")
              .arg(usado ? QStringLiteral("'00000001'") : QStringLiteral("NULL")));
    else
      con().executar(
          QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS, I_TIPOCATEGORIA) VALUES ('0001', 'P', "
                         "%1)")
              .arg(usado ? QStringLiteral("1") : QStringLiteral("NULL")));
    GravadorMensagens msgs;
    msgs.responder({resposta});
    auto f = abre(classe);
    clica(f.get(), "Botao_Excluir");
    // A yes is not enough: for the type used in PCCS the answer is true but a refusal is expected,
    // so the row has to stay.
    const bool excluido = resposta && recusa.isEmpty();
    // Exactly one message is expected, so where a refusal is due the question must not have been
    // asked, although an answer was queued.
    QCOMPARE(msgs.textos(),
             QStringList{recusa.isEmpty() ? QStringLiteral("Confirma a exclusão ?") : recusa});
    QCOMPARE(codigos(classe).size(), excluido ? 0 : 1);
    // Once the record is deleted there is nothing open to change, so the button goes off; after a
    // no or a refusal it stays on.
    QCOMPARE(w(f.get(), "Botao_Alterar")->isEnabled(), !excluido);
    // The employee still names the place, so the refused deletion did not blank the reference
    // either.
    if (local && usado)
      QCOMPARE(con().valor(QStringLiteral("SELECT SIOPE_CODIGOLOCAL FROM SERVIDORES")).texto(),
               QStringLiteral("00000001"));
  }

  // The window opens on code 1, not on the first row there is. With just code 2 stored it shows
  // nothing, and the buttons that need a record are off.
  void aberturaSemCodigoUm() {
    insere(QStringLiteral("TFrm_CategoriaTipo"), 2, QStringLiteral("DOIS"));
    GravadorMensagens msgs;
    auto f = abre(QStringLiteral("TFrm_CategoriaTipo"));
    QCOMPARE(e(f.get(), "ddd")->text(), QString());
    QVERIFY(!w(f.get(), "Botao_Alterar")->isEnabled());
    QVERIFY(!w(f.get(), "Botao_Excluir")->isEnabled());
    clica(f.get(), "Botao_Excluir");
    QCOMPARE(msgs.textos(), QStringList());
    // Here the table has no rows at all, with the same result.
    auto local = abre(QStringLiteral("TFrm_SIOPE_LocalExercicio"));
    QVERIFY(!w(local.get(), "Botao_Alterar")->isEnabled());
  }

  // For the places the opening key is the text 00000001, zeros included.
  void abreNoCodigoUm() {
    insere(QStringLiteral("TFrm_SIOPE_LocalExercicio"), QStringLiteral("00000001"),
           QStringLiteral("ESCOLA UM"));
    auto f = abre(QStringLiteral("TFrm_SIOPE_LocalExercicio"));
    QCOMPARE(e(f.get(), "ddd")->text(), QStringLiteral("00000001"));
    QCOMPARE(e(f.get(), "C1J")->text(), QStringLiteral("ESCOLA UM"));
    QCOMPARE(f->windowTitle(), QStringLiteral("SIOPE - Local Exercício"));
    clica(f.get(), "Botao_Alterar");
    QCOMPARE(f->windowTitle(), QStringLiteral("SIOPE - Local Exercício - Alterando"));
    digita(e(f.get(), "C1J"), QStringLiteral("ESCOLA 1"));
    clica(f.get(), "Botao_Salvar");
    // A change stamps ALTERADO, which stays null after an insert. The table has a single row, so
    // the query needs no condition.
    QVERIFY(con()
                .valor(QStringLiteral("SELECT ALTERADO FROM SIOPE_LOCALEXERCICIO"))
                .texto()
                .endsWith(Global.NomeUsuario));
  }

  // The list is read when the tab is first shown and again only on "Clique aqui!"; the
  // typed text is searched as it stands.
  void pesquisa() {
    const QString classe = QStringLiteral("TFrm_CategoriaTipo");
    // The gaps leave room for code 7, added later, and for the search for 6, which has no row.
    for (int i : {1, 5, 9})
      insere(classe, i, QStringLiteral("TIPO %1").arg(i));
    GravadorMensagens msgs;
    auto f = abre(classe);
    QTabWidget* abas = cadastro(f)->paginas();
    QStringList titulos;
    for (int i = 0; i < abas->count(); ++i)
      titulos << abas->tabText(i);
    QCOMPARE(titulos, QStringList({"Cadastro", "Pesquisa"}));
    abas->setCurrentIndex(1);
    cad::ModeloLinhas* m = cadastro(f)->modeloPesquisa();
    QCOMPARE(m->rowCount(), 3);
    // The list shows the code padded to three digits although the column holds 5.
    QCOMPARE(m->data(m->index(1, 0), Qt::DisplayRole).toString(), QStringLiteral("005"));
    // Added after the list was read. Leaving the tab and coming back still gives three rows, and
    // the link then brings the fourth.
    insere(classe, 7, QStringLiteral("TIPO 7"));
    abas->setCurrentIndex(0);
    abas->setCurrentIndex(1);
    QCOMPARE(m->rowCount(), 3);
    // Calling the signal directly stands for a click on the label's link.
    w<QLabel>(f.get(), "Clique1")->linkActivated(QStringLiteral("#"));
    QCOMPARE(m->rowCount(), 4);
    QVERIFY(!e(f.get(), "Procura")->isVisibleTo(f.get()));

    // A click on a column title chooses what to search by, and the label takes that column's name.
    cadastro(f)->ClicaTituloSimples(0);
    QCOMPARE(w<QLabel>(f.get(), "LProcura")->text(), QStringLiteral("Informe Código"));
    auto* grade = w<QTableView>(f.get(), "DBGrid1");
    cadastro(f)->Procura(QStringLiteral("6"));
    QCOMPARE(grade->currentIndex().row(), 2);  // code 7, the next one above 6
    // A letter cannot be compared with an integer code, so the search answers with a message and
    // empties the edit.
    cadastro(f)->Procura(QStringLiteral("A"));
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("Tipo de Informação incompatível com campo selecionado")});
    QCOMPARE(e(f.get(), "Procura")->text(), QString());

    // Row 1 holds code 5. Choosing it records "5" as stored, not the displayed "005", goes back to
    // the first tab and loads the record there.
    cadastro(f)->EscolheLinhaSimples(1);
    QCOMPARE(Global.RegistroSelecionado[0], QStringLiteral("5"));
    QCOMPARE(abas->currentIndex(), 0);
    QCOMPARE(e(f.get(), "ddd")->text(), QStringLiteral("005"));
    QCOMPARE(e(f.get(), "C1J")->text(), QStringLiteral("TIPO 5"));
  }

  // A search with codes of eight digits: a short text is searched as typed.
  void pesquisaDosLocais() {
    const QString classe = QStringLiteral("TFrm_SIOPE_LocalExercicio");
    for (const char* c : {"00000001", "00000041", "10000000"})
      insere(classe, QString::fromLatin1(c), QStringLiteral("LOCAL"));
    auto f = abre(classe);
    cadastro(f)->paginas()->setCurrentIndex(1);
    cadastro(f)->ClicaTituloSimples(0);
    auto* grade = w<QTableView>(f.get(), "DBGrid1");
    cadastro(f)->Procura(QStringLiteral("00000041"));
    QCOMPARE(grade->currentIndex().row(), 1);
    // Compared as text, "10" comes after 00000041 and before 10000000, so the search lands on row
    // 2. Padded to 00000010 it would have stopped at row 1.
    cadastro(f)->Procura(QStringLiteral("10"));
    QCOMPARE(grade->currentIndex().row(), 2);
  }
};

// The macro supplies main with the QApplication that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstModeloNovo)
#include "tst_modelo_novo.moc"

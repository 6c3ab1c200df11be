/*
 * Drives a TFrm_Cadastro form, built from descriptions written here, through its buttons and
 * edits, then checks the messages shown, the state of the controls and the rows that reached the
 * database. init() creates the tables before each test; a test inserts the rows it needs, then
 * builds the form, which opens on the key given by primeiraChave. Detail rows pass through two
 * stages: the tab's own Salvar keeps them in the form, and the post's Salvar writes them. Widgets
 * are found by object name, so names in the descriptions and in the tests must change together.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/nucleo/uGlobal.h"
#include "registers/uFrm_Cadastro.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"
#include "support/SessaoTeste.h"

using cad::CampoTela;

// A register with a detail tab (a post and its dated values, as the commissioned posts
// keep them), and the composed search on money, integer and date columns.
class TstFrmCadastroDetalhe : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  // Dereferences the optional with no check, so it may be called only between init() and
  // cleanup().
  bd::Conexao& con() { return modulo->conexao(); }

  // Describes a post with its dated values. Every test builds its form from this, directly or
  // through descricaoDoisNiveis(), and some change the returned copy first, so the positions of
  // its fields, columns and details are part of what the tests rely on.
  static cad::DescricaoCadastro descricao() {
    cad::DescricaoConjunto com;
    com.tabela = QStringLiteral("T_COM");
    com.sql = QStringLiteral(
        "SELECT A.IDF, A.IDC, A.DESCRICAO, A.D_DATA, A.N_VALOR FROM T_COM A WHERE A.IDF = :IDF");
    com.chave = QStringList{"IDF", "IDC"};
    com.ligacao = {{"IDF", "IDF"}};
    // Pads a typed code to four digits: 3 becomes 0003, which is also how the seeded keys are
    // written.
    com.preencherComZeros.insert(QStringLiteral("IDC"), 4);
    // A new row starts with this amount, so its value field shows 0,00 and not a blank.
    com.valoresIniciais.insert(QStringLiteral("N_VALOR"), Dinheiro());

    cad::DescricaoCadastro d;
    d.classe = QStringLiteral("TFrm_Teste");
    d.titulo = QStringLiteral("Cargos em Comissão");
    d.dados.tabela = QStringLiteral("T_FUNC");
    // The post's key parameter is called UM, unlike its column, and primeiraChave must supply a
    // value under that same name.
    d.dados.sql = QStringLiteral(
        "SELECT A.IDF, A.NOME, A.I_NIVEL, A.DIGITADO, A.ULTIMO FROM T_FUNC A WHERE A.IDF=:UM");
    d.dados.chave = QStringList{"IDF"};
    d.dados.preencherComZeros.insert(QStringLiteral("IDF"), 4);
    // append() stores a copy, so com has to be complete by now. It becomes detail 0, the position
    // that the path {0} refers to in the tab below and in f.nivel({0}).
    d.dados.detalhes.append(com);
    // The form opens on post 0001, which is why the tests seed that code and can press Alterar
    // without searching first.
    d.primeiraChave = [] { return bd::Parametros{{"UM", "0001"}}; };
    d.colunaChave = QStringLiteral("IDF");
    d.codigoInvalido = QStringLiteral("0000");
    // The order matters to camposObrigatoriosEGanchos, which renames the control of campos[1], the
    // NOME field.
    d.campos = {CampoTela(QStringLiteral("K1"), QStringLiteral("IDF"), QStringLiteral("Código")),
                CampoTela(QStringLiteral("C1"), QStringLiteral("NOME"), QStringLiteral("Nome")),
                CampoTela(QStringLiteral("C2"), QStringLiteral("I_NIVEL"), QStringLiteral("Nível"),
                          CampoTela::Tipo::Inteiro)};
    d.sqlPesquisa =
        QStringLiteral("SELECT A.IDF, UPPER(A.NOME) AS NOME FROM T_FUNC A ORDER BY A.IDF");
    d.colunasPesquisa = {{"IDF", "Código"}, {"NOME", "Nome"}};
    d.sqlPesquisaComposta = QStringLiteral(
        "SELECT F.IDF, F.NOME, F.I_NIVEL, C.N_VALOR, C.D_DATA FROM T_FUNC F JOIN T_COM C ON C.IDF "
        "= "
        "F.IDF");
    // The position in this list is the number the tests select in the Campo box and pass to
    // EscolheCampo: 2 is the level, 3 the value and 4 the date. A column put in the middle would
    // shift them.
    d.colunasPesquisaComposta = {{"IDF", "Código"},
                                 {"NOME", "Nome"},
                                 {"I_NIVEL", "Nível"},
                                 {"N_VALOR", "Valor"},
                                 {"D_DATA", "Data"}};
    cad::AbaDetalhe aba;
    aba.objeto = QStringLiteral("TabSheet1");
    aba.titulo = QStringLiteral("Comissões");
    aba.caminho = {0};
    aba.campos = {
        CampoTela(QStringLiteral("A1"), QStringLiteral("IDC"), QStringLiteral("Código")),
        CampoTela(QStringLiteral("B1"), QStringLiteral("DESCRICAO"), QStringLiteral("Comissão")),
        CampoTela(QStringLiteral("B2"), QStringLiteral("D_DATA"), QStringLiteral("Data"),
                  CampoTela::Tipo::Data),
        CampoTela(QStringLiteral("B3"), QStringLiteral("N_VALOR"), QStringLiteral("Valor"),
                  CampoTela::Tipo::Valor)};
    aba.colunasGrade = {
        {"IDC", "Código"}, {"DESCRICAO", "Comissão"}, {"D_DATA", "Data"}, {"N_VALOR", "Valor"}};
    // The post's code must be filled before a value can be added. With IDF blank, Novo on this tab
    // shows mensagemSemPai and inserts nothing.
    aba.colunaChavePai = QStringLiteral("IDF");
    aba.mensagemSemPai = QStringLiteral(
        "Atenção, primeiro cadastre a função para em seguida cadastrar as comissões");
    // The tab comes after Cadastro and the two search tabs, so the tests reach it as page 3.
    d.abas.append(aba);
    return d;
  }

  // The same register with a second level under each value (references, as the career
  // plans keep them under their classes), on a tab of its own with the letters D and E.
  static cad::DescricaoCadastro descricaoDoisNiveis() {
    // Starts from the one-level description, so a change made there reaches the two-level test as
    // well.
    cad::DescricaoCadastro d = descricao();
    cad::DescricaoConjunto ref;
    ref.tabela = QStringLiteral("T_REF");
    ref.sql = QStringLiteral(
        "SELECT R.IDF, R.IDC, R.IDR, R.N_VALOR FROM T_REF R WHERE R.IDF = :IDF AND R.IDC = :IDC");
    ref.chave = QStringList{"IDF", "IDC", "IDR"};
    // Two of the three key columns come from the value row above, and only IDR is typed. Post 0001
    // with value 0001 and reference 1 gives the key 0001, 0001, 01.
    ref.ligacao = {{"IDF", "IDF"}, {"IDC", "IDC"}};
    ref.preencherComZeros.insert(QStringLiteral("IDR"), 2);
    // Nests the references inside the values, not beside them. This needs detalhes[0] to exist
    // already, and it is what makes their path {0, 0}: first detail of the post, then first detail
    // of that.
    d.dados.detalhes[0].detalhes.append(ref);
    cad::AbaDetalhe aba;
    aba.objeto = QStringLiteral("TabSheet2");
    aba.titulo = QStringLiteral("Referências");
    aba.caminho = {0, 0};
    // Ends the names of this tab's buttons, as in Botao_Novo3 and Botao_Salvar3, while those of
    // the first tab end in 2. The two must differ, because the tests find each button by name.
    aba.sufixo = QStringLiteral("3");
    aba.letraChave = u'D';
    aba.letraCampo = u'E';
    aba.grade = QStringLiteral("DBGrid4");
    aba.campos = {CampoTela(QStringLiteral("D1"), QStringLiteral("IDR"), QStringLiteral("Código")),
                  CampoTela(QStringLiteral("E1"), QStringLiteral("N_VALOR"),
                            QStringLiteral("Valor"), CampoTela::Tipo::Valor)};
    aba.colunasGrade = {{"IDR", "Código"}, {"N_VALOR", "Valor"}};
    aba.colunaChavePai = QStringLiteral("IDF");
    aba.caminhoChavePai = QVector<int>{};
    aba.mensagemSemPai = QStringLiteral("Atenção, primeiro cadastre a função");
    aba.focoNovo = QStringLiteral("D1");
    aba.focoAlterar = QStringLiteral("E1");
    d.abas.append(aba);
    return d;
  }

  // The refusal of a date that does not exist names the field and says the date is invalid.
  static inline const QString kDataInvalida =
      QStringLiteral("Atenção, data inválida no campo Data: 31/02/2020!");

  // Returns null when the form has no push button of that name. Callers use the result at once, so
  // the name must exist.
  static QPushButton* b(QWidget* f, const QString& nome) {
    return f->findChild<QPushButton*>(nome);
  }
  static QLineEdit* e(QWidget* f, const QString& nome) { return f->findChild<QLineEdit*>(nome); }
  // Selects the old text first so that insert() replaces it. insert() does not raise
  // editingFinished, so it is emitted by hand; the tests read the finished text, such as 0003 for
  // a typed 3, right afterwards.
  static void digita(QLineEdit* ed, const QString& texto) {
    ed->setFocus();
    ed->selectAll();
    ed->insert(texto);  // as typed (accents included), without the key-by-key simulation
    emit ed->editingFinished();
  }
  // Counts what the database holds, not the rows still pending in the form. The table name is
  // joined into the SQL as it stands, so pass only literals.
  int conta(const char* t) {
    return int(con().valor(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(t)).inteiro());
  }

 private slots:
  // Qt Test calls this before every test function and again for each row of a data-driven one. The
  // tables are created without being dropped first, so each new module must come with a database
  // that lacks them.
  void init() {
    modulo.emplace();
    con().executar(QStringLiteral(
        "CREATE TABLE T_FUNC (IDF VARCHAR(4) NOT NULL PRIMARY KEY, NOME VARCHAR(100), I_NIVEL "
        "INTEGER, DIGITADO VARCHAR(100), ULTIMO VARCHAR(100))"));
    con().executar(QStringLiteral(
        "CREATE TABLE T_COM (IDF VARCHAR(4) NOT NULL, IDC VARCHAR(4) NOT NULL, DESCRICAO "
        "VARCHAR(50), D_DATA DATE, N_VALOR NUMERIC(15,2), PRIMARY KEY (IDF, IDC))"));
    con().executar(QStringLiteral(
        "CREATE TABLE T_REF (IDF VARCHAR(4) NOT NULL, IDC VARCHAR(4) NOT NULL, IDR VARCHAR(2) NOT "
        "NULL, N_VALOR NUMERIC(15,2), PRIMARY KEY (IDF, IDC, IDR))"));
  }
  // Runs after the test function has returned, even on a failed check, so the form, a local of the
  // test, is gone before the module and its connection.
  void cleanup() { modulo.reset(); }

  // Follows one value from typing to the table. Botao_Salvar2 only adds it to the form's list, so
  // the level holds two rows while T_COM still has one; Botao_Salvar then writes it together with
  // the post.
  void detalheGravadoComOMestre() {
    con().executar(QStringLiteral("INSERT INTO T_FUNC (IDF, NOME) VALUES ('0001', 'DIRETOR')"));
    con().executar(
        QStringLiteral("INSERT INTO T_COM VALUES ('0001', '0001', 'BASE', '2019-01-01', 1500.5)"));
    GravadorMensagens msgs;
    TFrm_Cadastro f(descricao());
    f.show();
    f.paginas()->setCurrentIndex(3);
    // Browsing: the tab lists the values and is locked.
    QCOMPARE(f.nivel({0})->quantidade(), 1);
    for (const char* n :
         {"Botao_Novo2", "Botao_Salvar2", "Botao_Alterar2", "Botao_Cancelar2", "Botao_Excluir2"})
      QVERIFY2(!b(&f, QString::fromLatin1(n))->isEnabled(), n);
    // The stored 1500.5 shows with a point for thousands, a comma for decimals and two places; the
    // stored 2019-01-01 shows day first.
    QCOMPARE(e(&f, "B3")->text(), QStringLiteral("1.500,50"));
    QCOMPARE(e(&f, "B2")->text(), QStringLiteral("01/01/2019"));

    // The panel's buttons follow the post's state: they are locked until Alterar is pressed on the
    // post itself.
    f.paginas()->setCurrentIndex(0);
    b(&f, "Botao_Alterar")->click();
    f.paginas()->setCurrentIndex(3);
    QVERIFY(b(&f, "Botao_Novo2")->isEnabled());
    QVERIFY(b(&f, "Botao_Alterar2")->isEnabled());
    b(&f, "Botao_Novo2")->click();
    QCOMPARE(e(&f, "B3")->text(), QStringLiteral("0,00"));  // a new value starts at zero
    QVERIFY(!e(&f, "A1")->isReadOnly());
    digita(e(&f, "A1"), QStringLiteral("3"));
    QCOMPARE(e(&f, "A1")->text(), QStringLiteral("0003"));
    digita(e(&f, "B1"), QStringLiteral("gratificação"));
    // Eight digits are read as day, month, year, so this is 1 February 2020, as the check on the
    // stored row confirms.
    digita(e(&f, "B2"), QStringLiteral("01022020"));
    // Follow the amount: 1234,5 is shown as 1.234,50 and stored as 123450 cents.
    digita(e(&f, "B3"), QStringLiteral("1234,5"));
    QCOMPARE(e(&f, "B3")->text(), QStringLiteral("1.234,50"));
    b(&f, "Botao_Salvar2")->click();
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(f.nivel({0})->quantidade(), 2);
    QCOMPARE(conta("T_COM"), 1);  // pending until the post is saved

    // Editing a value: its code is grey and read only.
    b(&f, "Botao_Alterar2")->click();
    QVERIFY(e(&f, "A1")->isReadOnly());
    QVERIFY(!e(&f, "B1")->isReadOnly());
    // Cancelling the edit must not drop the pending row that was opened: after the post is saved,
    // T_COM has two rows.
    b(&f, "Botao_Cancelar2")->click();

    f.paginas()->setCurrentIndex(0);
    b(&f, "Botao_Salvar")->click();
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(conta("T_COM"), 2);
    const auto l = con().primeira(QStringLiteral("SELECT * FROM T_COM WHERE IDC = '0003'"));
    // The text was typed in small letters and is stored in capitals, the accented ones included.
    QCOMPARE((*l)["DESCRICAO"].texto(), QStringLiteral("GRATIFICAÇÃO"));
    QCOMPARE((*l)["D_DATA"].data(), QDate(2020, 2, 1));
    QCOMPARE((*l)["N_VALOR"].dinheiro(), Dinheiro::deCentavos(123450));
  }

  void dataInvalidaRecusada_data() {
    QTest::addColumn<bool>("alterando");   // the value row edited, else a new one
    QTest::addColumn<bool>("peloMestre");  // the row left being typed and the post's Salvar
    QTest::newRow("new row, its Salvar") << false << false;
    QTest::newRow("edited row, its Salvar") << true << false;
    QTest::newRow("new row, the post's Salvar") << false << true;
  }
  // A date that does not exist is not taken for no date: the row's Salvar (or the post's,
  // which posts the row still being typed) refuses it, naming the field and saying the date is
  // invalid (not that the record exists), and the row stays as typed until the date is
  // corrected.
  void dataInvalidaRecusada() {
    QFETCH(bool, alterando);
    QFETCH(bool, peloMestre);
    con().executar(QStringLiteral("INSERT INTO T_FUNC (IDF, NOME) VALUES ('0001', 'DIRETOR')"));
    con().executar(
        QStringLiteral("INSERT INTO T_COM VALUES ('0001', '0001', 'BASE', '2019-01-01', 10)"));
    GravadorMensagens msgs;
    TFrm_Cadastro f(descricao());
    f.show();
    b(&f, "Botao_Alterar")->click();
    f.paginas()->setCurrentIndex(3);
    if (alterando) {
      b(&f, "Botao_Alterar2")->click();
    } else {
      b(&f, "Botao_Novo2")->click();
      // The new row needs a code of its own beside the seeded 0001. The 2 is padded to 0002, the
      // code looked up at the end.
      digita(e(&f, "A1"), QStringLiteral("2"));
    }
    digita(e(&f, "B2"), QStringLiteral("31022020"));
    digita(e(&f, "B1"), QStringLiteral("nova"));  // another field changed after the date
    // Leaves the detail tab on purpose, so that finding page 3 in front later shows that the
    // refusal brought it back.
    if (peloMestre) f.paginas()->setCurrentIndex(0);
    b(&f, peloMestre ? "Botao_Salvar" : "Botao_Salvar2")->click();
    QCOMPARE(msgs.textos(), QStringList{kDataInvalida});
    // A refused save must not close the row: it stays in the state it was in, and the post stays
    // in edit as well.
    QCOMPARE(f.nivel({0})->estado(), alterando ? cad::Estado::Editando : cad::Estado::Inserindo);
    QVERIFY(f.dados().editando());
    QCOMPARE(f.paginas()->currentIndex(), 3);
    QCOMPARE(e(&f, "B2")->text(), QStringLiteral("31/02/2020"));
    // focusWidget() gives the child that would hold the focus, even when the window is not active,
    // so the check does not depend on the test window being in front.
    QCOMPARE(f.focusWidget(), e(&f, "B2"));
    // Nothing was written by the refused save: the seeded date is unchanged, and the count that
    // follows shows that no row was added.
    QCOMPARE(con().valor(QStringLiteral("SELECT D_DATA FROM T_COM WHERE IDC = '0001'")).data(),
             QDate(2019, 1, 1));
    QCOMPARE(conta("T_COM"), 1);

    // Forgets the refusal, so that the empty list expected below speaks only for the corrected
    // save.
    msgs.limpar();
    digita(e(&f, "B2"), QStringLiteral("28022020"));
    // When the post's Salvar was used, the row is left open here too, so that the same button has
    // to post it and write it in one go.
    if (!peloMestre) b(&f, "Botao_Salvar2")->click();
    f.paginas()->setCurrentIndex(0);
    b(&f, "Botao_Salvar")->click();
    QCOMPARE(msgs.textos(), QStringList());
    const QString codigo = alterando ? QStringLiteral("0001") : QStringLiteral("0002");
    const auto l = con().primeira(QStringLiteral("SELECT * FROM T_COM WHERE IDC = :C"),
                                  {{QStringLiteral("C"), codigo}});
    QCOMPARE((*l)["D_DATA"].data(), QDate(2020, 2, 28));
    QCOMPARE((*l)["DESCRICAO"].texto(), QStringLiteral("NOVA"));
  }

  // Cancelling the row drops the refused date: the stored one shows again.
  void dataInvalidaCancelada() {
    con().executar(QStringLiteral("INSERT INTO T_FUNC (IDF, NOME) VALUES ('0001', 'DIRETOR')"));
    con().executar(
        QStringLiteral("INSERT INTO T_COM VALUES ('0001', '0001', 'BASE', '2019-01-01', 10)"));
    GravadorMensagens msgs;
    TFrm_Cadastro f(descricao());
    f.show();
    b(&f, "Botao_Alterar")->click();
    f.paginas()->setCurrentIndex(3);
    b(&f, "Botao_Alterar2")->click();
    // Day 99 of month 99. Cancelar2 must drop this without complaining about it.
    digita(e(&f, "B2"), QStringLiteral("99992020"));
    b(&f, "Botao_Cancelar2")->click();
    QCOMPARE(e(&f, "B2")->text(), QStringLiteral("01/01/2019"));
    f.paginas()->setCurrentIndex(0);
    // Saving the post afterwards shows that no trace of the refused date is left to block it or to
    // reach the table.
    b(&f, "Botao_Salvar")->click();
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(con().valor(QStringLiteral("SELECT D_DATA FROM T_COM")).data(), QDate(2019, 1, 1));
  }

  // Each toggle switches the controls bound to its own level only: the second level's does
  // not touch the first level's fields, nor the stamps at the foot of the Cadastro tab.
  void segundoNivelAlternaSoSeusControles() {
    con().executar(QStringLiteral("INSERT INTO T_FUNC (IDF, NOME) VALUES ('0001', 'DIRETOR')"));
    con().executar(
        QStringLiteral("INSERT INTO T_COM VALUES ('0001', '0001', 'BASE', '2019-01-01', 10)"));
    GravadorMensagens msgs;
    TFrm_Cadastro f(descricaoDoisNiveis());
    f.show();
    QCOMPARE(f.paginas()->tabText(4), QStringLiteral("Referências"));
    // Reads the read-only flag of a line edit, so it suits only names that belong to one.
    auto editavel = [&](const char* n) { return !e(&f, n)->isReadOnly(); };
    b(&f, "Botao_Alterar")->click();
    f.paginas()->setCurrentIndex(4);
    // A reference can be added while the value above it is only being browsed; the seeded value
    // 0001 of post 0001 supplies its IDF and IDC.
    QVERIFY(b(&f, "Botao_Novo3")->isEnabled());
    QVERIFY(!editavel("D1"));
    QVERIFY(!editavel("E1"));
    b(&f, "Botao_Novo3")->click();
    QVERIFY(editavel("D1"));
    QVERIFY(editavel("E1"));
    // The first level is browsing: its key and fields stay read only; the stamps too.
    for (const char* n : {"A1", "B1", "B3", "DBEdit1", "DBEdit2"})
      QVERIFY2(!editavel(n), n);
    // With a second-level row open, the first level has nothing to save, so its button stays
    // locked.
    QVERIFY(!b(&f, "Botao_Salvar2")->isEnabled());
    // Padded to two digits by the rule for IDR, so it is stored as 01.
    digita(e(&f, "D1"), QStringLiteral("1"));
    digita(e(&f, "E1"), QStringLiteral("5,5"));
    b(&f, "Botao_Salvar3")->click();
    QVERIFY(!editavel("D1"));
    // Editing a first-level row leaves the second level's controls alone.
    f.paginas()->setCurrentIndex(3);
    b(&f, "Botao_Alterar2")->click();
    QVERIFY(editavel("B1"));
    QVERIFY(!editavel("A1"));
    QVERIFY(!editavel("E1"));
    QVERIFY(!editavel("DBEdit1"));
    b(&f, "Botao_Cancelar2")->click();
    f.paginas()->setCurrentIndex(0);
    b(&f, "Botao_Salvar")->click();
    QCOMPARE(msgs.textos(), QStringList());
    // Joining the key columns checks all three in one comparison: 0001, 0001 and 01 give
    // 0001000101. The 5,5 typed in E1 is stored as 550 cents.
    QCOMPARE(con().valor(QStringLiteral("SELECT IDF || IDC || IDR FROM T_REF")).texto(),
             QStringLiteral("0001000101"));
    QCOMPARE(con().valor(QStringLiteral("SELECT N_VALOR FROM T_REF")).dinheiro(),
             Dinheiro::deCentavos(550));
    // Browsing again: every panel is locked.
    for (const char* n : {"Botao_Novo2", "Botao_Novo3"})
      QVERIFY2(!b(&f, QString::fromLatin1(n))->isEnabled(), n);
  }

  // A detail needs its post's code, but not a saved post. The first Novo is refused while K1 is
  // blank; once the code is typed, rows can be added and removed in the form, and a single Salvar
  // writes the post and what is left.
  void novoDetalheSemCodigoDoMestre() {
    GravadorMensagens msgs;
    TFrm_Cadastro f(descricao());
    f.show();
    b(&f, "Botao_Novo")->click();
    f.paginas()->setCurrentIndex(3);
    b(&f, "Botao_Novo2")->click();
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral(
                 "Atenção, primeiro cadastre a função para em seguida cadastrar as comissões")});
    QCOMPARE(f.nivel({0})->quantidade(), 0);
    // With the code typed, values go in and everything is written by one Salvar.
    f.paginas()->setCurrentIndex(0);
    digita(e(&f, "K1"), QStringLiteral("12"));
    f.paginas()->setCurrentIndex(3);
    b(&f, "Botao_Novo2")->click();
    digita(e(&f, "A1"), QStringLiteral("1"));
    b(&f, "Botao_Salvar2")->click();
    // The answer has to be queued before the click, because Excluir2 asks for confirmation while
    // the click is being handled.
    msgs.responder({true});
    b(&f, "Botao_Excluir2")->click();
    // The removed row had never been written, so only the form's list changes. The next row takes
    // code 2, and 00120002 at the end shows that only that one reached the table.
    QCOMPARE(f.nivel({0})->quantidade(), 0);
    b(&f, "Botao_Novo2")->click();
    digita(e(&f, "A1"), QStringLiteral("2"));
    b(&f, "Botao_Salvar2")->click();
    f.paginas()->setCurrentIndex(0);
    b(&f, "Botao_Salvar")->click();
    QCOMPARE(con().valor(QStringLiteral("SELECT IDF || IDC FROM T_COM")).texto(),
             QStringLiteral("00120002"));
  }

  void camposObrigatoriosEGanchos_data() {
    QTest::addColumn<bool>("fixa");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("nome do campo") << false << "Campo NOME com preenchimento obrigatório!";
    QTest::newRow("mensagem fixa") << true << "Campo com preenchimento obrigatório!";
  }
  // Checks the required-field test and two hooks. The hooks capture locals by reference, so those
  // locals are declared before the form and outlive it.
  void camposObrigatoriosEGanchos() {
    QFETCH(bool, fixa);
    QFETCH(QString, mensagem);
    auto d = descricao();
    // Only this control gets the new name. C2 is left empty too, and yet the last save passes, so
    // the check picks out C1J and not every blank field.
    d.campos[1].controle = QStringLiteral("C1J");
    d.verificarObrigatorios = true;
    d.mensagemObrigatorioFixa = fixa;
    int alternancias = 0;
    d.depoisAtivaDesativa = [&](TFrm_Cadastro&) { ++alternancias; };
    bool permiteNovo = false;
    // Returning false stops Novo: the hook shows its own message and the form stays in browsing.
    // Switching permiteNovo lets the same form go on.
    d.antesNovo = [&](TFrm_Cadastro&) {
      if (!permiteNovo) Atencao(QStringLiteral("Atenção, Órgão já cadastrado!"));
      return permiteNovo;
    };
    GravadorMensagens msgs;
    TFrm_Cadastro f(d);
    f.show();
    // The hook has already run while the form was being built and shown, before any button was
    // pressed.
    QVERIFY(alternancias > 0);
    b(&f, "Botao_Novo")->click();
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Atenção, Órgão já cadastrado!")});
    QCOMPARE(f.dados().estado(), cad::Estado::Navegando);
    permiteNovo = true;
    msgs.limpar();
    b(&f, "Botao_Novo")->click();
    // The code is filled and the name is not, so the save is refused for NOME alone and no row is
    // written.
    digita(e(&f, "K1"), QStringLiteral("1"));
    b(&f, "Botao_Salvar")->click();
    QCOMPARE(msgs.textos(), QStringList{mensagem});
    // The outcome is also kept in Global, which outlives the form: false after the refusal, true
    // after the save that passes.
    QVERIFY(!Global.CamposObrigatoriosOK);
    QCOMPARE(conta("T_FUNC"), 0);
    digita(e(&f, "C1J"), QStringLiteral("X"));
    b(&f, "Botao_Salvar")->click();
    QVERIFY(Global.CamposObrigatoriosOK);
    QCOMPARE(conta("T_FUNC"), 1);
  }

  // Each row gives a column number, the keys typed, the text shown to the user and the text used
  // for comparing. The two texts differ: 31122020 shows as 31/12/2020 but compares month first as
  // 12/31/2020, and 12345 shows with a thousands point but compares without it.
  void valoresDaPesquisaComposta_data() {
    QTest::addColumn<int>("campo");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("exibido");
    QTest::addColumn<QString>("comparado");
    QTest::addColumn<bool>("invalido");
    QTest::newRow("dinheiro 1234,5") << 3 << "1234,5"
                                     << "1.234,50"
                                     << "1234,50" << false;
    QTest::newRow("dinheiro com ?") << 3 << "12?"
                                    << ""
                                    << "" << true;
    QTest::newRow("data de 8 dígitos") << 4 << "31122020"
                                       << "31/12/2020"
                                       << "12/31/2020" << false;
    QTest::newRow("data parcial") << 4 << "0102"
                                  << "01/02/"
                                  << "02/01/" << false;
    QTest::newRow("data de 9 dígitos") << 4 << "311220201"
                                       << ""
                                       << "" << true;
    QTest::newRow("inteiro") << 2 << "12345"
                             << "12.345"
                             << "12345" << false;
  }
  void valoresDaPesquisaComposta() {
    QFETCH(int, campo);
    QFETCH(QString, digitado);
    QFETCH(QString, exibido);
    QFETCH(QString, comparado);
    QFETCH(bool, invalido);
    GravadorMensagens msgs;
    TFrm_Cadastro f(descricao());
    f.show();
    f.paginas()->setCurrentIndex(2);
    auto* c = f.findChild<QComboBox*>(QStringLiteral("Campo"));
    c->setCurrentIndex(campo);
    // setCurrentIndex() does not emit activated(), so the choice of column is passed on by a
    // direct call.
    f.EscolheCampo(campo);
    auto* valor = e(&f, "ProcuraC");
    // Typed key by key, because validity is judged during typing: 311220201 is a good date up to
    // its eighth digit and is refused at the ninth.
    QTest::keyClicks(valor, digitado);
    if (invalido) {
      QCOMPARE(msgs.ultimo(), QStringLiteral("Atenção, esse valor não é válido!"));
      // The refused text must not stay whole: the box is either emptied or left shorter than what
      // was typed.
      QVERIFY(valor->text().isEmpty() || valor->text().size() < digitado.size());
    } else {
      QCOMPARE(msgs.quantidade(), 0);
      QCOMPARE(f.findChild<QLabel*>(QStringLiteral("ProcuraCValor"))->text(), exibido);
      QCOMPARE(f.findChild<QLabel*>(QStringLiteral("ProcuraCValorC"))->text(), comparado);
    }
  }

  void pesquisaCompostaPorValorEData() {
    con().executar(
        QStringLiteral("INSERT INTO T_FUNC (IDF, NOME, I_NIVEL) VALUES ('0001', 'A', 3)"));
    con().executar(
        QStringLiteral("INSERT INTO T_FUNC (IDF, NOME, I_NIVEL) VALUES ('0002', 'B', 7)"));
    con().executar(
        QStringLiteral("INSERT INTO T_COM VALUES ('0001', '0001', 'X', '2020-12-31', 1234.5)"));
    con().executar(
        QStringLiteral("INSERT INTO T_COM VALUES ('0002', '0001', 'Y', '2021-01-01', 99)"));
    GravadorMensagens msgs;
    TFrm_Cadastro f(descricao());
    f.show();
    f.paginas()->setCurrentIndex(2);
    auto* c = f.findChild<QComboBox*>(QStringLiteral("Campo"));
    auto* op = f.findChild<QComboBox*>(QStringLiteral("Operacao"));
    auto* valor = e(&f, "ProcuraC");
    // Runs one search and returns the first column of each row found. The earlier conditions are
    // removed first so that they do not combine with the new one. The value box is not cleared
    // here: the form has to empty it between searches, or the new keys would join the old text.
    auto busca = [&](int campo, int operacao, const QString& v) {
      f.ExcluiTodasConsultas();
      c->setCurrentIndex(campo);
      f.EscolheCampo(campo);
      op->setCurrentIndex(operacao);
      QTest::keyClicks(valor, v);
      f.IncluiConsulta();
      f.ExecutaPesquisa();
      QStringList r;
      for (int i = 0; i < f.modeloPesquisaComposta()->rowCount(); ++i)
        r << f.modeloPesquisaComposta()->primeirasColunas(i)[0];
      return r;
    };
    // Only post 0001 has a value of 1234.5; the 99 of post 0002 must not match.
    QCOMPARE(busca(3, 0, QStringLiteral("1234,5")), QStringList{"0001"});
    QCOMPARE(busca(4, 0, QStringLiteral("31122020")), QStringList{"0001"});
    // "Iniciando com" on a date is written as ">=".
    QCOMPARE(busca(4, 5, QStringLiteral("01012021")), QStringList{"0002"});
    // A letter does not get into a money value.
    f.ExcluiTodasConsultas();
    c->setCurrentIndex(3);
    f.EscolheCampo(3);
    QTest::keyClicks(valor, QStringLiteral("a1"));
    QCOMPARE(valor->text(), QStringLiteral("1"));
    // An impossible date is refused by the database.
    msgs.limpar();
    QCOMPARE(busca(4, 0, QStringLiteral("31022020")), QStringList());
    QCOMPARE(msgs.ultimo(), QStringLiteral("Atenção, consulta inválida"));
    // Levels are 3 and 7, so a search for more than 5 finds only 0002. It also shows that the form
    // can still search after the query refused just before.
    QCOMPARE(busca(2, 3, QStringLiteral("5")), QStringList{"0002"});
  }
};

// Supplies main() with the application object that widgets need. The .moc file must be included
// after it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstFrmCadastroDetalhe)
#include "tst_frm_cadastro_detalhe.moc"

/*
 * Tests the TFrm_Cadastro form on a large register spread over several pages, and on a small one
 * of the newer template. descricao() builds the large one: an employee row, a month record tied to
 * it by code and period, and a list of dependants. Most tests seed rows, build the form, work its
 * controls by object name and then read the tables back. The period comes from
 * Global.PeriodoFolha, and the code that the lookup button returns comes from codigoEscolhido, so
 * both are inputs to the form beside the database.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "app/nucleo/Concorrencia.h"
#include "app/nucleo/uGlobal.h"
#include "registers/uFrm_Cadastro.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"
#include "support/SessaoTeste.h"

using cad::CampoTela;
using cad::Estado;

// What the larger registers need of the template, on a register shaped like the employee
// register: pages holding master fields, a month record of one row per period edited with
// the master, a detail panel on a page that also holds a master field, a coded list, a check
// box away from the Cadastro tab, a masked edit, a picture, an exact decimal and a lookup
// button; and the newer template's one search tab.
class TstFrmCadastroPaginas : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  // Stands in for the user's choice in a lookup. The hook reads it at each click, so a test can
  // change it while the form is open; empty means that nothing was chosen.
  QString codigoEscolhido;
  bd::Conexao& con() { return modulo->conexao(); }

  // Not static, unlike descricaoNova(), because the lookup hook captures this to read
  // codigoEscolhido.
  cad::DescricaoCadastro descricao() {
    cad::DescricaoConjunto mes;
    mes.tabela = QStringLiteral("T_MES");
    // The outer join keeps a month record that has no category: some tests store IDC as NULL and
    // still expect its SITUACAO on the screen. CATEGORIA belongs to T_CAT and is fetched only for
    // display.
    mes.sql = QStringLiteral(
        "SELECT M.IDS, M.MES, M.ANO, M.SITUACAO, M.IDC, C.CATEGORIA FROM T_MES M LEFT JOIN T_CAT "
        "C ON C.IDC = M.IDC WHERE M.IDS = :IDS AND M.MES = :MES AND M.ANO = :ANO");
    mes.chave = QStringList{"IDS", "MES", "ANO"};
    // All three key columns are taken from the employee row, which is why that row has to carry
    // MES and ANO although its table has no such columns.
    mes.ligacao = {{"IDS", "IDS"}, {"MES", "MES"}, {"ANO", "ANO"}};
    // One record per employee and period, with no panel or buttons of its own: it enters insertion
    // with the employee's Novo and is written by the employee's Salvar.
    mes.umParaUm = true;
    mes.preencherComZeros.insert(QStringLiteral("IDC"), 4);
    // When the code changes, its name is looked up again: 2 is padded to 0002, and the query then
    // returns MERENDEIRA for the read-only field.
    mes.buscasNome = {{QStringLiteral("IDC"),
                       QStringLiteral("SELECT CATEGORIA FROM T_CAT WHERE IDC = :CODIGO"),
                       QStringLiteral("CATEGORIA")}};

    cad::DescricaoConjunto dep;
    dep.tabela = QStringLiteral("T_DEP");
    dep.sql = QStringLiteral("SELECT D.IDS, D.IDD, D.NOME FROM T_DEP D WHERE D.IDS = :IDS");
    dep.chave = QStringList{"IDS", "IDD"};
    dep.ligacao = {{"IDS", "IDS"}};
    dep.preencherComZeros.insert(QStringLiteral("IDD"), 2);

    cad::DescricaoCadastro d;
    d.classe = QStringLiteral("TFrm_Teste");
    d.titulo = QStringLiteral("Servidores");
    d.dados.tabela = QStringLiteral("T_SERV");
    // MES and ANO are not columns of T_SERV. The period parameters are selected as if they were,
    // so that the month record can link to them, and each CAST gives its parameter a type.
    d.dados.sql = QStringLiteral(
        "SELECT A.IDS, A.NOME, A.CPF, A.RACA, A.ATIVO, A.B_FOTO, A.N_FAP, A.OBS, "
        "CAST(:MES AS CHAR(2)) AS MES, CAST(:ANO AS CHAR(4)) AS ANO, A.DIGITADO, A.ULTIMO "
        "FROM T_SERV A WHERE A.IDS = :UM");
    d.dados.chave = QStringList{"IDS"};
    d.dados.preencherComZeros.insert(QStringLiteral("IDS"), 8);
    // A new row is not read through the SELECT, so its period has to be filled in here. Without it
    // the month record would have no MES and ANO, which are NOT NULL parts of its key.
    d.dados.aoInserir = [](cad::Conjunto& c) {
      c.definirDireto(QStringLiteral("MES"), Global.PeriodoFolha.mm());
      c.definirDireto(QStringLiteral("ANO"), Global.PeriodoFolha.aaaa());
    };
    // The order fixes the paths used below and in the tests: {0} is the month record and {1} the
    // dependants.
    d.dados.detalhes = {mes, dep};
    d.primeiraChave = [] { return bd::Parametros{{"UM", "00000001"}}; };
    // A function and not a stored value, so the period is read from Global when the form asks for
    // it, not when the description is built. These parameters go with UM when a record is opened.
    d.parametrosFixos = [] {
      return bd::Parametros{{"MES", Global.PeriodoFolha.mm()}, {"ANO", Global.PeriodoFolha.aaaa()}};
    };
    d.colunaChave = QStringLiteral("IDS");
    d.codigoInvalido = QStringLiteral("00000000");

    CampoTela cpf(QStringLiteral("C2"), QStringLiteral("CPF"), QStringLiteral("CPF"));
    // In a Qt input mask each 9 demands a digit, and the part after the semicolon sets the
    // character shown for an empty place.
    cpf.mascara = QStringLiteral("999.999.999-99;_");
    CampoTela raca(QStringLiteral("C3"), QStringLiteral("RACA"), QStringLiteral("Raça"),
                   CampoTela::Tipo::ListaCodificada);
    // The first text is the code that is stored, the second what the list shows. Position and code
    // are not the same: position 2 holds code 4.
    raca.opcoes = {{"1", "1 - Indigena"}, {"2", "2 - Branca"}, {"4", "4 - Preta"}};
    CampoTela foto(QStringLiteral("Image1"), QStringLiteral("B_FOTO"), QString(),
                   CampoTela::Tipo::Imagem);
    foto.botaoImagem = QStringLiteral("Botao_Inserir_Foto");
    foto.legendaBotaoImagem = QStringLiteral(" Escolha Foto     ");
    const QString inst = QStringLiteral("TabSheet2");
    CampoTela ativo(QStringLiteral("C4"), QStringLiteral("ATIVO"), QStringLiteral("Ativo"),
                    CampoTela::Tipo::Marcacao);
    ativo.pagina = inst;
    CampoTela situacao(QStringLiteral("C5"), QStringLiteral("SITUACAO"),
                       QStringLiteral("Situação"));
    // Binds the field to the month record and not to the employee row, although the user edits
    // both together.
    situacao.caminho = {0};
    situacao.pagina = inst;
    CampoTela categoria(QStringLiteral("C6"), QStringLiteral("IDC"), QStringLiteral("Categoria"));
    categoria.caminho = {0};
    categoria.pagina = inst;
    CampoTela nomeCategoria(QStringLiteral("DBEdit9"), QStringLiteral("CATEGORIA"), QString());
    nomeCategoria.caminho = {0};
    nomeCategoria.pagina = inst;
    nomeCategoria.somenteLeitura = true;
    CampoTela fap(QStringLiteral("C7"), QStringLiteral("N_FAP"), QStringLiteral("FAP"),
                  CampoTela::Tipo::Decimal);
    // Four decimals, the scale of N_FAP in the table.
    fap.formato = QStringLiteral("###,###,##0.0000");
    fap.pagina = inst;
    CampoTela obs(QStringLiteral("C9"), QStringLiteral("OBS"), QStringLiteral("Observação"));
    // An employee field on the same page as the dependants' panel. It must follow the employee's
    // Alterar, not the panel's own buttons.
    obs.pagina = QStringLiteral("TabDependentes");
    // Tests depend on two positions here: campos[6] is SITUACAO, and OBS is last so that
    // removeLast() takes it away.
    d.campos = {CampoTela(QStringLiteral("K1"), QStringLiteral("IDS"), QStringLiteral("Matrícula")),
                CampoTela(QStringLiteral("C1"), QStringLiteral("NOME"), QStringLiteral("Nome")),
                cpf,
                raca,
                foto,
                ativo,
                situacao,
                categoria,
                nomeCategoria,
                fap,
                obs};
    // These pages come after the three standard tabs, in this order. Fields and panels refer to
    // them by object name.
    d.paginas = {{inst, QStringLiteral("Institucional"), {}, {}, {}},
                 {QStringLiteral("TabDependentes"), QStringLiteral("Dependentes"), {}, {}, {}}};
    cad::BotaoPesquisa pesquisa;
    pesquisa.objeto = QStringLiteral("SpeedButton1");
    pesquisa.legenda = QStringLiteral("&1");
    pesquisa.pagina = inst;
    pesquisa.caminho = {0};
    pesquisa.coluna = QStringLiteral("IDC");
    pesquisa.escolher = [this](TFrm_Cadastro&) { return codigoEscolhido; };
    d.botoesPesquisa = {pesquisa};

    cad::AbaDetalhe deps;
    deps.objeto = QStringLiteral("Dependentes");
    // Puts the panel on a page declared above, which also holds C9, so it gets no tab of its own.
    deps.pagina = QStringLiteral("TabDependentes");
    deps.caminho = {1};
    deps.campos = {CampoTela(QStringLiteral("A1"), QStringLiteral("IDD"), QStringLiteral("Código")),
                   CampoTela(QStringLiteral("B1"), QStringLiteral("NOME"), QStringLiteral("Nome"))};
    deps.colunasGrade = {{"IDD", "Código"}, {"NOME", "Nome"}};
    deps.colunaChavePai = QStringLiteral("IDS");
    deps.mensagemSemPai = QStringLiteral("Atenção, primeiro cadastre o servidor");
    d.abas = {deps};

    d.sqlPesquisa = QStringLiteral("SELECT A.IDS, A.NOME FROM T_SERV A ORDER BY A.IDS");
    d.colunasPesquisa = {{"IDS", "Matrícula"}, {"NOME", "Nome"}};
    d.sqlPesquisaComposta = QStringLiteral("SELECT IDS, NOME FROM T_SERV");
    d.colunasPesquisaComposta = d.colunasPesquisa;
    return d;
  }

  // A register of the newer template on the categories.
  static cad::DescricaoCadastro descricaoNova() {
    // Describes a register with few columns in which the code is shown but never typed, and the
    // description is required.
    cad::DescricaoCadastro d;
    d.classe = QStringLiteral("TFrm_Categorias");
    d.titulo = QStringLiteral("Categorias");
    d.modelo = cad::Modelo::Novo;
    d.dados.tabela = QStringLiteral("T_CAT");
    d.dados.sql = QStringLiteral("SELECT A.IDC, A.CATEGORIA FROM T_CAT A WHERE A.IDC = :UM");
    d.dados.chave = QStringList{"IDC"};
    d.primeiraChave = [] { return bd::Parametros{{"UM", "0001"}}; };
    d.focoNovo = QStringLiteral("C1J");
    d.focoAlterar = QStringLiteral("C1J");
    CampoTela codigo(QStringLiteral("ddd"), QStringLiteral("IDC"), QStringLiteral("Código"));
    codigo.somenteLeitura = true;
    d.campos = {codigo, CampoTela(QStringLiteral("C1J"), QStringLiteral("CATEGORIA"),
                                  QStringLiteral("Categoria"))};
    d.verificarObrigatorios = true;
    d.mensagemObrigatorioFixa = true;
    d.rotuloUltimo = QStringLiteral("Última alteração realizada por :");
    d.sqlPesquisa = QStringLiteral("SELECT A.IDC, A.CATEGORIA FROM T_CAT A ORDER BY A.IDC");
    d.colunasPesquisa = {{"IDC", "Código"}, {"CATEGORIA", "Categoria"}};
    // T_CAT has no columns for the entry and last-change stamps, so both names are blanked to keep
    // them out of what is written.
    d.dados.colunaDigitado.clear();
    d.dados.colunaUltimo.clear();
    return d;
  }

  // Finds a child by object name and type, or returns null. With the default type it matches any
  // widget, which suits checks of presence, place or enabled state; clica() and e() ask for the
  // exact kind and use the result as found.
  template <typename W = QWidget>
  static W* w(QWidget* f, const char* nome) {
    return f->findChild<W*>(QString::fromLatin1(nome));
  }
  static QLineEdit* e(QWidget* f, const char* nome) { return w<QLineEdit>(f, nome); }
  // click() does nothing on a disabled button, so a locked button shows up only in the checks that
  // follow.
  static void clica(QWidget* f, const char* nome) { w<QPushButton>(f, nome)->click(); }
  // insert() is a call from code and works on a read-only field too, so this does not prove that a
  // user could type there; the tests check isReadOnly() for that. editingFinished has to be
  // emitted by hand.
  static void digita(QLineEdit* ed, const QString& texto) {
    ed->setFocus();
    ed->selectAll();
    ed->insert(texto);
    emit ed->textEdited(ed->text());
    emit ed->editingFinished();
  }
  // setCurrentIndex() alone does not emit activated(), the signal of a user's choice, so it is
  // sent separately.
  static void escolhe(QComboBox* c, int i) {
    c->setCurrentIndex(i);
    emit c->activated(i);
  }
  // Reads one value with no WHERE clause, so it suits a table with a single row, or an aggregate.
  // The text goes straight into the SELECT, so an expression such as IDS || NOME or COUNT(*) works
  // as well as a column name.
  bd::Valor campo(const char* coluna, const char* tabela = "T_SERV") {
    return con().valor(
        QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(coluna), QLatin1String(tabela)));
  }
  // Seeds employee 00000001, the record the form opens on, and the month record for 01/2020 with
  // category 0001.
  void semeia() {
    con().executar(QStringLiteral(
        "INSERT INTO T_SERV (IDS, NOME, CPF, RACA, ATIVO) VALUES ('00000001', 'ANA', "
        "'529.982.247-25', '2', 'S')"));
    // No column list is given, so the values must stay in the order of the CREATE TABLE in init().
    con().executar(
        QStringLiteral("INSERT INTO T_MES VALUES ('00000001', '01', '2020', 'ATIVO', "
                       "'0001')"));
  }

 private slots:
  void init() {
    modulo.emplace();
    // Run in order: T_CAT has to exist before its two categories go in. They are needed by the
    // name lookup and are the whole content of the newer template's register.
    for (const char* ddl :
         {"CREATE TABLE T_SERV (IDS VARCHAR(8) NOT NULL PRIMARY KEY, NOME VARCHAR(60), CPF "
          "VARCHAR(14), RACA VARCHAR(1), ATIVO CHAR(1), B_FOTO BLOB SUB_TYPE 0, N_FAP "
          "NUMERIC(15,4), OBS VARCHAR(40), DIGITADO VARCHAR(100), ULTIMO VARCHAR(100))",
          "CREATE TABLE T_MES (IDS VARCHAR(8) NOT NULL, MES CHAR(2) NOT NULL, ANO CHAR(4) NOT "
          "NULL, SITUACAO VARCHAR(10), IDC VARCHAR(4), PRIMARY KEY (IDS, MES, ANO))",
          "CREATE TABLE T_DEP (IDS VARCHAR(8) NOT NULL, IDD VARCHAR(2) NOT NULL, NOME "
          "VARCHAR(60), PRIMARY KEY (IDS, IDD))",
          "CREATE TABLE T_CAT (IDC VARCHAR(4) NOT NULL PRIMARY KEY, CATEGORIA VARCHAR(30))",
          "INSERT INTO T_CAT VALUES ('0001', 'PROFESSOR')",
          "INSERT INTO T_CAT VALUES ('0002', 'MERENDEIRA')"})
      con().executar(QString::fromLatin1(ddl));
    // The test object is shared by all the tests, so a choice left by one would otherwise reach
    // the next.
    codigoEscolhido.clear();
  }
  void cleanup() { modulo.reset(); }

  // Follows the fields placed away from the Cadastro tab through browse, edit and save. The
  // employee's fields and the month record open and lock with the employee's Alterar and Salvar,
  // while the dependants' panel only has its buttons enabled and waits for its own Novo.
  void paginasComCamposDoMestreSeguemOMestre() {
    semeia();
    GravadorMensagens msgs;
    TFrm_Cadastro f(descricao());
    f.show();
    QStringList abas;
    for (int i = 0; i < f.paginas()->count(); ++i)
      abas << f.paginas()->tabText(i);
    QCOMPARE(abas, QStringList({"Cadastro", "Pesquisa Simples", "Pesquisa Composta",
                                "Institucional", "Dependentes"}));
    QVERIFY(f.pagina(QStringLiteral("TabSheet2"))->isAncestorOf(w(&f, "C5")));
    QVERIFY(f.pagina(QStringLiteral("TabDependentes"))->isAncestorOf(w(&f, "DBGrid3")));
    QCOMPARE(e(&f, "C5")->text(), QStringLiteral("ATIVO"));  // the month record of 01/2020
    QCOMPARE(e(&f, "DBEdit9")->text(), QStringLiteral("PROFESSOR"));
    QVERIFY(w<QCheckBox>(&f, "C4")->isChecked());
    // Browsing: everything read only, the dependants' panel locked.
    QVERIFY(!w<QCheckBox>(&f, "C4")->isEnabled());
    QVERIFY(e(&f, "C5")->isReadOnly());
    QVERIFY(e(&f, "C9")->isReadOnly());
    QVERIFY(!w<QPushButton>(&f, "Botao_Novo2")->isEnabled());
    clica(&f, "Botao_Alterar");
    QVERIFY(w<QCheckBox>(&f, "C4")->isEnabled());
    QVERIFY(!e(&f, "C5")->isReadOnly());
    QVERIFY(!e(&f, "C9")->isReadOnly());
    QVERIFY(e(&f, "DBEdit9")->isReadOnly());  // a fetched name is never typed
    // Out of the typing order; a click takes the focus, so typing then goes nowhere.
    QVERIFY(e(&f, "DBEdit9")->focusPolicy() == Qt::ClickFocus);
    QVERIFY(w<QPushButton>(&f, "Botao_Novo2")->isEnabled());
    QVERIFY(e(&f, "A1")->isReadOnly());  // the panel's own toggle: not inserting yet
    // The box starts checked from the stored S; one click clears it, and the save writes N.
    w<QCheckBox>(&f, "C4")->click();
    digita(e(&f, "C5"), QStringLiteral("sustado"));
    digita(e(&f, "C9"), QStringLiteral("obs"));
    clica(&f, "Botao_Novo2");
    digita(e(&f, "A1"), QStringLiteral("1"));
    digita(e(&f, "B1"), QStringLiteral("JOAO"));
    // The new dependant is still open here, with Botao_Salvar2 not pressed, so the employee's
    // Salvar must post that row too. Its key joins the employee's 00000001 with the padded 01.
    clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(campo("ATIVO").texto(), QStringLiteral("N"));
    QCOMPARE(campo("OBS").texto(), QStringLiteral("OBS"));
    QCOMPARE(campo("SITUACAO", "T_MES").texto(), QStringLiteral("SUSTADO"));
    QCOMPARE(campo("IDS || IDD || NOME", "T_DEP").texto(), QStringLiteral("0000000101JOAO"));
    QVERIFY(!w<QCheckBox>(&f, "C4")->isEnabled());
    QVERIFY(e(&f, "C5")->isReadOnly());
  }

  void novoGravaOMestreESeuMes() {
    GravadorMensagens msgs;
    // Moves the period to month 03 and keeps the year, so that the new month record can be told
    // from a default one. The change is global, and the next test expects month 01 again, so it
    // relies on the period being set anew between tests.
    Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("03"), Global.PeriodoFolha.aaaa());
    TFrm_Cadastro f(descricao());
    f.show();
    clica(&f, "Botao_Novo");
    // The employee's Novo has put the month record into insertion as well, with no button of its
    // own pressed.
    QCOMPARE(f.nivel({0})->estado(), Estado::Inserindo);
    digita(e(&f, "K1"), QStringLiteral("7"));
    digita(e(&f, "C1"), QStringLiteral("bia"));
    digita(e(&f, "C5"), QStringLiteral("ativo"));
    clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(campo("IDS || NOME").texto(), QStringLiteral("00000007BIA"));
    // The key was put together from two sources: 7 padded to 00000007 from the screen, and 03 and
    // 2020 from the period.
    QCOMPARE(campo("IDS || MES || ANO || SITUACAO", "T_MES").texto(),
             QStringLiteral("00000007032020ATIVO"));
    QCOMPARE(f.nivel({0})->estado(), Estado::Navegando);
  }

  // Opening a record from the search must send the period along with the code. Employee 2 has two
  // month records, and only the one for 01/2020 may show: DEMITIDO, not the ATIVO of month 02.
  void escolhaNaPesquisaRecarregaComOPeriodo() {
    semeia();
    con().executar(QStringLiteral("INSERT INTO T_SERV (IDS, NOME) VALUES ('00000002', 'BETO')"));
    con().executar(
        QStringLiteral("INSERT INTO T_MES VALUES ('00000002', '01', '2020', 'DEMITIDO', NULL)"));
    con().executar(
        QStringLiteral("INSERT INTO T_MES VALUES ('00000002', '02', '2020', 'ATIVO', NULL)"));
    TFrm_Cadastro f(descricao());
    f.show();
    f.paginas()->setCurrentIndex(1);
    // Rows count from zero and the search is ordered by IDS, so row 1 is employee 00000002.
    f.EscolheLinhaSimples(1);
    QCOMPARE(e(&f, "C1")->text(), QStringLiteral("BETO"));
    QCOMPARE(e(&f, "C5")->text(), QStringLiteral("DEMITIDO"));
    QCOMPARE(f.dados().texto(QStringLiteral("MES")), QStringLiteral("01"));
  }

  void listaCodificadaGuardaOCodigo() {
    semeia();
    con().executar(
        QStringLiteral("INSERT INTO T_SERV (IDS, NOME, RACA) VALUES ('00000002', 'BETO', '7')"));
    GravadorMensagens msgs;
    TFrm_Cadastro f(descricao());
    f.show();
    auto* raca = w<QComboBox>(&f, "C3");
    QCOMPARE(raca->currentText(), QStringLiteral("2 - Branca"));
    clica(&f, "Botao_Alterar");
    // Picks the first position, whose code is 1, and that code is what must be stored, not the
    // position or the label.
    escolhe(raca, 0);
    clica(&f, "Botao_Salvar");
    QCOMPARE(con().valor(QStringLiteral("SELECT RACA FROM T_SERV WHERE IDS = '00000001'")).texto(),
             QStringLiteral("1"));
    // A code outside the list still shows, and a save that does not touch it keeps it.
    f.AbreRegistro({{"UM", "00000002"}});
    // Code 7 is not among the options, so no item is selected and the bare code is shown as the
    // placeholder text.
    QCOMPARE(raca->currentIndex(), -1);
    QCOMPARE(raca->placeholderText(), QStringLiteral("7"));
    clica(&f, "Botao_Alterar");
    // Only the name is edited. With no item selected, a save that read the list again would lose
    // the 7.
    digita(e(&f, "C1"), QStringLiteral("beto"));
    clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(con().valor(QStringLiteral("SELECT RACA FROM T_SERV WHERE IDS = '00000002'")).texto(),
             QStringLiteral("7"));
  }

  void mascaraEsvaziadaGravaVazio() {
    semeia();
    TFrm_Cadastro f(descricao());
    f.show();
    QCOMPARE(e(&f, "C2")->text(), QStringLiteral("529.982.247-25"));
    clica(&f, "Botao_Alterar");
    auto* cpf = e(&f, "C2");
    cpf->setFocus();
    cpf->selectAll();
    // Clears the field as a user does. A masked edit keeps its fixed points and dash when emptied,
    // and these must not be stored as if they were a number: the column has to end up NULL.
    QTest::keyClick(cpf, Qt::Key_Delete);
    emit cpf->textEdited(cpf->text());
    emit cpf->editingFinished();
    clica(&f, "Botao_Salvar");
    QVERIFY(campo("CPF").nulo());
  }

  void nomeLongoMostraOComeco() {
    con().executar(
        QStringLiteral("INSERT INTO T_SERV (IDS, NOME) VALUES ('00000001', "
                       "'MARIA DAS GRAÇAS DE ALBUQUERQUE CAVALCANTI FONSECA')"));
    TFrm_Cadastro f(descricao());
    // Makes the window too narrow for the long name. With the cursor at position 0 the field shows
    // the start of the name and not its end.
    f.resize(300, 400);
    f.show();
    QCOMPARE(e(&f, "C1")->cursorPosition(), 0);
  }

  void decimalExatoNaEscalaDaColuna() {
    semeia();
    GravadorMensagens msgs;
    TFrm_Cadastro f(descricao());
    f.show();
    clica(&f, "Botao_Alterar");
    digita(e(&f, "C7"), QStringLiteral("1.234,5678"));
    clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList());
    // An exact decimal is a whole number with a power of ten: 12345678 with exponent -4 is
    // 1234.5678. The extra parentheses keep the comma inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(campo("N_FAP").decimal(), (bd::Decimal{12345678, -4}));
    QCOMPARE(e(&f, "C7")->text(), QStringLiteral("1.234,5678"));
    // More decimals than the column keeps are refused, not rounded away.
    clica(&f, "Botao_Alterar");
    // Five decimals against the column's four. The refusal comes on leaving the field, before any
    // save, and the field goes back to the stored value.
    digita(e(&f, "C7"), QStringLiteral("0,12345"));
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("Atenção, informação inválida no campo FAP: 0,12345!")});
    QCOMPARE(e(&f, "C7")->text(), QStringLiteral("1.234,5678"));
  }

  void imagemGuardadaByteAByte() {
    semeia();
    QTemporaryDir dir;
    const QString jpeg = dir.filePath(QStringLiteral("foto.jpg"));
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(Qt::red);
    QVERIFY(img.save(jpeg, "JPG"));
    const QString texto = dir.filePath(QStringLiteral("nota.jpg"));
    {
      // The inner block closes the file at its end, so the text is on disk before the form tries
      // to read it.
      QFile t(texto);
      QVERIFY(t.open(QIODevice::WriteOnly));
      t.write("não sou uma imagem");
    }
    GravadorMensagens msgs;
    TFrm_Cadastro f(descricao());
    f.show();
    QVERIFY(w(&f, "Botao_Inserir_Foto"));
    clica(&f, "Botao_Inserir_Foto");  // browsing: no file dialog, only the message
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Primeiro clique em Alterar !")});
    clica(&f, "Botao_Alterar");
    msgs.limpar();
    // The name ends in .jpg but the content is plain text, so the loader must judge by content: it
    // returns false with one message and leaves the column null.
    QVERIFY(!f.CarregaImagem(QStringLiteral("Image1"), texto));
    QCOMPARE(msgs.quantidade(), 1);
    QVERIFY(f.dados().valor(QStringLiteral("B_FOTO")).nulo());
    QVERIFY(f.CarregaImagem(QStringLiteral("Image1"), jpeg));
    QVERIFY(!w<QLabel>(&f, "Image1")->pixmap().isNull());
    clica(&f, "Botao_Salvar");
    QFile arquivo(jpeg);
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    // Compared with the file as read from disk: the picture has to be stored as it came, since
    // decoding and saving it again could change the bytes.
    QCOMPARE(campo("B_FOTO").bytes(), arquivo.readAll());
  }

  // The lookup button works only while editing. It passes the chosen code through the same padding
  // and name lookup as a typed one, so 2 becomes 0002 and MERENDEIRA; an empty choice leaves the
  // field alone.
  void botaoDePesquisaPreencheCodigoENome() {
    semeia();
    GravadorMensagens msgs;
    TFrm_Cadastro f(descricao());
    f.show();
    clica(&f, "SpeedButton1");
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Atenção, primeiro clique em alterar!")});
    clica(&f, "Botao_Alterar");
    codigoEscolhido = QStringLiteral("2");
    clica(&f, "SpeedButton1");
    QCOMPARE(e(&f, "C6")->text(), QStringLiteral("0002"));
    QCOMPARE(e(&f, "DBEdit9")->text(), QStringLiteral("MERENDEIRA"));
    // Nothing chosen: the code stays.
    codigoEscolhido.clear();
    clica(&f, "SpeedButton1");
    QCOMPARE(e(&f, "C6")->text(), QStringLiteral("0002"));
    clica(&f, "Botao_Salvar");
    QCOMPARE(campo("IDC", "T_MES").texto(), QStringLiteral("0002"));
  }

  void obrigatorioEmOutraPaginaMostraAPagina() {
    semeia();
    auto d = descricao();
    // Entry 6 is the SITUACAO field of the month record. Its new control name, C5J, is what makes
    // it required here.
    d.campos[6].controle = QStringLiteral("C5J");
    d.verificarObrigatorios = true;
    GravadorMensagens msgs;
    TFrm_Cadastro f(d);
    f.show();
    clica(&f, "Botao_Alterar");
    digita(e(&f, "C5J"), QString());
    clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("Campo SITUACAO com preenchimento obrigatório!")});
    // The save was pressed with another tab in front, so the form itself has to bring up the page
    // that holds the empty field. It also stays in editing, so the user can fill it in.
    QCOMPARE(f.paginas()->currentWidget(), f.pagina(QStringLiteral("TabSheet2")));
    QCOMPARE(f.dados().estado(), Estado::Editando);
  }

  // A page can hold pages of its own (the employee's leave periods inside its bank data): a
  // required field there brings both tab levels to the front.
  void paginaDentroDePagina() {
    semeia();
    auto d = descricao();
    // The third value names the page that contains this one, so Sustar becomes a tab inside
    // TabSheet2 and not a top-level tab.
    d.paginas.append(
        {QStringLiteral("TabSub"), QStringLiteral("Sustar"), QStringLiteral("TabSheet2"), {}, {}});
    CampoTela obs(QStringLiteral("C8J"), QStringLiteral("OBS"), QStringLiteral("Observação"));
    obs.pagina = QStringLiteral("TabSub");
    d.campos.removeLast();  // OBS moves from the dependants' page
    d.campos.append(obs);
    d.verificarObrigatorios = true;
    GravadorMensagens msgs;
    TFrm_Cadastro f(d);
    f.show();
    // The inner tab widget takes the name of the containing page with _Abas added.
    auto* internas = w<QTabWidget>(&f, "TabSheet2_Abas");
    QVERIFY(internas);
    QCOMPARE(internas->tabText(0), QStringLiteral("Sustar"));
    QVERIFY(f.pagina(QStringLiteral("TabSub"))->isAncestorOf(w(&f, "C8J")));
    // Not found among the top-level tabs, which confirms that the page exists only inside the
    // other.
    QCOMPARE(f.paginas()->indexOf(f.pagina(QStringLiteral("TabSub"))), -1);
    clica(&f, "Botao_Alterar");
    QVERIFY(!e(&f, "C8J")->isReadOnly());
    // Nothing needs to be cleared first: the seeded employee has no OBS, so the required field is
    // already empty.
    clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("Campo OBS com preenchimento obrigatório!")});
    QCOMPARE(f.paginas()->currentWidget(), f.pagina(QStringLiteral("TabSheet2")));
    QCOMPARE(internas->currentWidget(), f.pagina(QStringLiteral("TabSub")));
  }

  void alteracaoDeLinhaExcluidaEmOutraEstacaoEAvisada() {
    semeia();
    GravadorMensagens msgs;
    TFrm_Cadastro f(descricao());
    f.show();
    clica(&f, "Botao_Alterar");
    digita(e(&f, "C1"), QStringLiteral("ANA MARIA"));
    // Deletes the row behind the form's back, as another station would, while the form still holds
    // it in editing.
    con().executar(QStringLiteral("DELETE FROM T_SERV"));
    clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList{MensagemRegistroExcluido(QStringLiteral("este registro"))});
    // The form stays in editing, so what was typed is not lost, and the count of zero shows that
    // the save did not insert the row again.
    QCOMPARE(f.dados().estado(), Estado::Editando);
    QCOMPARE(campo("COUNT(*)").inteiro(), 0);
  }

  // The hooks write to a list in the order they run, which the last check compares as a whole.
  // With confirmation turned off, Excluir needs no queued answer.
  void ganchosDeExclusaoECancelamento() {
    semeia();
    auto d = descricao();
    d.confirmarExclusao = false;
    QStringList diario;
    d.previoExcluir = [&](TFrm_Cadastro& f) {
      // Records how many rows the form holds when the hook runs: 1 before the real deletion, 0 on
      // the second attempt.
      diario << QStringLiteral("previo %1").arg(f.dados().quantidade());
      return true;
    };
    d.depoisExcluir = [&](TFrm_Cadastro&) { diario << QStringLiteral("excluiu"); };
    d.depoisCancelar = [&](TFrm_Cadastro&) { diario << QStringLiteral("cancelou"); };
    GravadorMensagens msgs;
    TFrm_Cadastro f(d);
    f.show();
    clica(&f, "Botao_Alterar");
    clica(&f, "Botao_Cancelar");
    clica(&f, "Botao_Excluir");  // no confirmation asked
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(campo("COUNT(*)").inteiro(), 0);
    QCOMPARE(campo("COUNT(*)", "T_MES").inteiro(), 0);  // the month record goes with it
    QVERIFY(!w(&f, "Botao_Excluir")->isEnabled());
    // The button is disabled by now, so the method is called directly. The earlier hook still runs
    // and logs 0 rows, then the message is shown; there is no second "excluiu" because nothing was
    // deleted.
    f.Excluir();
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("Atenção, selecione registro para exclusão!")});
    QCOMPARE(diario, QStringList({"cancelou", "previo 1", "excluiu", "previo 0"}));
  }

  // The newer template has one search tab whose rows are kept after the first visit. A row added
  // meanwhile appears only after AtualizaPesquisa(), not on returning to the tab.
  void modeloNovoTemUmaPesquisaLidaUmaVez() {
    GravadorMensagens msgs;
    TFrm_Cadastro f(descricaoNova());
    f.show();
    QCOMPARE(f.paginas()->count(), 2);
    QCOMPARE(f.paginas()->tabText(1), QStringLiteral("Pesquisa"));
    QVERIFY(w(&f, "Clique1"));
    QVERIFY(w(&f, "Botao_Obrigatorios"));
    QCOMPARE(f.dados().texto(QStringLiteral("CATEGORIA")), QStringLiteral("PROFESSOR"));
    QVERIFY(e(&f, "ddd")->isReadOnly());
    f.paginas()->setCurrentIndex(1);
    QCOMPARE(f.modeloPesquisa()->rowCount(), 2);
    con().executar(QStringLiteral("INSERT INTO T_CAT VALUES ('0003', 'VIGIA')"));
    f.paginas()->setCurrentIndex(0);
    f.paginas()->setCurrentIndex(1);
    QCOMPARE(f.modeloPesquisa()->rowCount(), 2);  // read once
    f.AtualizaPesquisa();
    QCOMPARE(f.modeloPesquisa()->rowCount(), 3);
    // No zeros are put in front of what is typed.
    f.ClicaTituloSimples(0);
    f.Procura(QStringLiteral("3"));
    // Rows count from zero, so row 2 is the category 0003 just added, found from the single digit
    // typed.
    QCOMPARE(f.findChild<QTableView*>(QStringLiteral("DBGrid1"))->currentIndex().row(), 2);
    // The code is never typed; the required description is checked first.
    f.paginas()->setCurrentIndex(0);
    clica(&f, "Botao_Alterar");
    QVERIFY(e(&f, "ddd")->isReadOnly());
    // Empties the required description. The fixed message is expected this time, with no column
    // name in it, because mensagemObrigatorioFixa is set.
    digita(e(&f, "C1J"), QString());
    clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Campo com preenchimento obrigatório!")});
  }
};

// Generates main() with a widget-capable application object. The .moc include that follows is
// required because the Q_OBJECT class lives in this source file.
QTEST_MAIN(TstFrmCadastroPaginas)
#include "tst_frm_cadastro_paginas.moc"

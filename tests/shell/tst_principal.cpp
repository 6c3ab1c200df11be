#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <optional>

#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uMenuPrincipal.h"
#include "app/nucleo/uTitulosConcediveis.h"
#include "app/nucleo/udmPrincipal.h"
#include "reports/uFrm_Relatorio.h"
#include "reports/uListagemRelatorio.h"
#include "shell/uBarraMenu.h"
#include "shell/uEncerramento.h"
#include "shell/uFrm_Principal.h"
#include "shell/uPadroesMenu.h"
#include "shell/uRegistraJanelas.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"
#include "support/ProcessoTeste.h"
#include "support/ProgramaEmExecucao.h"
#include "support/SessaoTeste.h"

// Names of the test forms in the order they were shown. It lives at file level because the forms
// are built by registry factories that know nothing of the test object. init empties it before
// each test.
static QStringList abertos;
// Every showing of a test form, with the form shown.
static QList<const void*> mostrados;

namespace {

// A form that notes its opening and closes itself.
class FormularioTeste : public QDialog {
 public:
  FormularioTeste(const QString& nome, QWidget* dono) : QDialog(dono) {
    // This name is what showEvent writes to abertos, so a test can compare that list directly with
    // the registered form names.
    setObjectName(nome);
    auto* b = new QPushButton(this);
    b->setObjectName(QStringLiteral("Botao_AtivaDesativa"));
    b->hide();
  }

 protected:
  // The closing is queued instead of done here, so the showing finishes first and the dialog's own
  // event loop then runs accept. A modal opening therefore returns by itself; without the timer,
  // the click or trigger that opened the form would never come back to the test.
  void showEvent(QShowEvent* e) override {
    QDialog::showEvent(e);
    abertos << objectName();
    mostrados << this;
    QTimer::singleShot(0, this, &QDialog::accept);
  }
};

// Registers a factory for a self-closing form under the given name. The factory keeps the pointer,
// not a copy of the text, so the characters must outlive the registration, as string literals do.
void registraTeste(const char* nome) {
  RegistroDeJanelas::registrar(QString::fromLatin1(nome), [nome](QWidget* dono) {
    return new FormularioTeste(QString::fromLatin1(nome), dono);
  });
}

// A fixed clock makes the status texts exact: 5 March 2020 was a Thursday and 15:04:05 is written
// as 03:04:05 PM, which is what barrasDeStatus expects.
const QDateTime kAgora(QDate(2020, 3, 5), QTime(15, 4, 5));

// Finds an item's position in the menu table, the number that acaoDoItem, itemConcedido and
// disparaItem take. Caption and target must both match because a caption can repeat: "Servidores"
// is a top-level menu and also the item that opens TFrm_Servidores. An item with no target is
// matched by an empty string.
int indiceDe(const QString& legenda, const char* alvo) {
  const auto itens = ItensMenuPrincipal();
  for (std::size_t i = 0; i < itens.size(); ++i)
    if (LegendaDoItem(itens[i]) == legenda &&
        qstrcmp(itens[i].alvo ? itens[i].alvo : "", alvo) == 0)
      return int(i);
  // Aborts the whole run, so a caption changed in the table never turns into a bad index passed on
  // to the window.
  qFatal("item not in the menu");
}

}  // namespace

// The main window on a real database: creation by installation mode, the first activation
// (login once, then the menu rights), the status bars, the close confirmation, the menu
// built from its table and the tool bar.
class TstPrincipal : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  // Counts the requests to end the program. The handler installed in initTestCase only adds one
  // here, so the test process lives on and can look at the window afterwards.
  int encerramentos = 0;
  // Counts the calls of the login stub set in criaJanela, which shows whether an activation logged
  // in or skipped the login.
  int logins = 0;

  // Writes the two files of an installation folder. The organisation's data are the same for every
  // test and reappear in titles, labels and status bars; only clientes.ini varies, and it carries
  // the mode through its web and rede keys. Rows of barrasDeStatus leave out codigo and still get
  // the data of perfil_0.
  void escrevePerfil(const QString& pasta, const QString& clientes) {
    EscreveArquivoWin1252(QDir(pasta).filePath(QStringLiteral("clientes.ini")), clientes);
    EscreveArquivoWin1252(QDir(pasta).filePath(QStringLiteral("perfis.ini")),
                          QStringLiteral("[perfil_0]\n"
                                         "OrgaoIdEmpresa=01\n"
                                         "OrgaoCNPJ=12.345.678/0001-95\n"
                                         "OrgaoCodigoUA=0000\n"
                                         "OrgaoNome=PREFEITURA MUNICIPAL DE EXEMPLO\n"
                                         "SeparadorServidor=:\n"
                                         "ListaCompetencias1=01/2020\n"));
  }

  // The main window created as the program creates it, from `pasta`.
  std::unique_ptr<TFrm_Principal> criaJanela(const QString& pasta) {
    // The installation folder is the working directory only while the constructor runs. Putting
    // the old one back keeps a temporary folder, deleted when its test ends, from staying the
    // current directory of the process.
    const QString antes = QDir::currentPath();
    QDir::setCurrent(pasta);
    auto janela = std::make_unique<TFrm_Principal>();
    QDir::setCurrent(antes);
    // Clock and login are replaced after construction, so they act on later timer ticks and
    // activations, not on what the constructor already did. That is why barrasDeStatus calls the
    // timer slot itself before reading the texts.
    janela->defineRelogio([] { return kAgora; });
    // Stands for a successful login with no dialog: it fills the Global fields that titles, status
    // bars and rights rely on, and returns true. The period 01/2020 set here is the one that
    // appears in the window after the first activation. IdUsuario must be the user that concede
    // writes grants for.
    janela->defineLogin([this](TFrm_Principal*) {
      ++logins;
      Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("01"), QStringLiteral("2020"));
      Global.IdUsuario = QStringLiteral("0001");
      Global.NomeUsuario = QStringLiteral("ANA");
      Global.CPFUsuario = QStringLiteral("529.982.247-25");
      Global.NivelUsuario = QStringLiteral("MÉDIO");
      return true;
    });
    return janela;
  }

  // Replaces all grants in the table by the given titles for user 0001, numbering ACESSO from 1 in
  // list order: two titles give rows 1 and 2, and an empty list leaves no grant at all. A window
  // whose rights were already applied does not notice the change.
  void concede(const QStringList& titulos) {
    bd::Conexao& c = modulo->conexao();
    c.executar(QStringLiteral("DELETE FROM USUARIOS_ACESSOS"));
    int n = 0;
    for (const QString& t : titulos)
      c.executar(QStringLiteral("INSERT INTO USUARIOS_ACESSOS (IDUSUARIO, ACESSO, TITULO) "
                                "VALUES ('0001', :A, :T)"),
                 {{QStringLiteral("A"), QString::number(++n)}, {QStringLiteral("T"), t}});
  }

  // The first activation of the window: the login of user 0001 (level MÉDIO) and the rights
  // of `titulos`, applied.
  void entraCom(TFrm_Principal& janela, const QStringList& titulos) {
    // The grants are written first because FormActivate reads them during this very call.
    // MenuLiberado then confirms that the rights were really read and applied, not left for a
    // later activation.
    concede(titulos);
    janela.FormActivate();
    QVERIFY(Global.MenuLiberado);
  }
  // The same, with every grantable title: whatever the menu has can be used.
  void entraComTudo(TFrm_Principal& janela) {
    entraCom(janela, TitulosConcediveisEmOrdemDeGravacao());
  }

 private slots:
  void initTestCase() {
    // Installed before any window exists, so a window that decides to end the program is counted
    // instead of stopping the test run.
    InstalaEncerramento([this] { ++encerramentos; });
    modulo.emplace();
    // The user that the login stub names. Its id, name, CPF and level repeat the values the stub
    // puts in Global.
    modulo->conexao().executar(
        QStringLiteral("INSERT INTO USUARIOS (IDUSUARIO, USUARIO, CPF, NIVEL) "
                       "VALUES ('0001', 'ANA', '529.982.247-25', 'MÉDIO')"));
    // Neither web nor rede is set, so windows created from the shared folder connect in local
    // mode.
    escrevePerfil(modulo->pasta(), QStringLiteral("[dados_cliente]\ncodigo=0\n"));
  }

  void cleanupTestCase() { modulo.reset(); }

  void init() {
    IniciaGlobaisEm(modulo->pasta());
    RegistroDeJanelas::esquecerTudo();
    RegistraJanelas();
    // A failed check returns from its test at once and skips the line that restores this pointer.
    // Setting it here keeps the next test from using a local module that no longer exists.
    dmPrincipal = &modulo->dm();
    encerramentos = 0;
    logins = 0;
    abertos.clear();
    ReiniciaEncerramento();
    // figuraDeFundoDaPasta leaves this picture in the shared folder, and criacaoLocal expects a
    // window without one. Removing a file that is not there merely returns false.
    QFile::remove(QDir(modulo->pasta()).filePath(QStringLiteral("TELA_PRINCIPAL.JPG")));
  }

  void criacaoLocal() {
    GravadorMensagens msgs;
    auto janela = criaJanela(modulo->pasta());
    QCOMPARE(msgs.quantidade(), 0);
    QCOMPARE(janela->resultadoConexao(), TdmPrincipal::Resultado::Conectado);
    QCOMPARE(janela->windowTitle(),
             QStringLiteral("Tavor Folha de Pagamento - 2019 | PREFEITURA MUNICIPAL DE EXEMPLO"));
    auto texto = [&](const char* nome) {
      return janela->findChild<QLabel*>(QString::fromLatin1(nome))->text();
    };
    // Before the login the period has neither month nor year, hence the blanks around the slash.
    // After the first activation the same label reads "01 / 2020".
    QCOMPARE(texto("LabelEmpresa"), QStringLiteral("| Folha :  /  | 12.345.678/0001-95 | 0000 |"));
    QCOMPARE(texto("LabelEmpresa2"), QStringLiteral("| PREFEITURA MUNICIPAL DE EXEMPLO |"));
    QCOMPARE(texto("LabelAno2"), QString());
    QVERIFY(!janela->temImagemDeArquivo());
  }

  // The picture has to be in the folder before criaJanela, because the window looks for it while
  // it is being constructed.
  void figuraDeFundoDaPasta() {
    QImage figura(64, 48, QImage::Format_RGB32);
    figura.fill(Qt::darkGreen);
    QVERIFY(
        figura.save(QDir(modulo->pasta()).filePath(QStringLiteral("TELA_PRINCIPAL.JPG")), "JPG"));
    auto janela = criaJanela(modulo->pasta());
    QVERIFY(janela->temImagemDeArquivo());
  }

  void semBancoMostraOErroESegueSemDados() {
    QTemporaryDir vazia;
    escrevePerfil(vazia.path(), QStringLiteral("[dados_cliente]\ncodigo=0\n"));
    // A picture is put in the folder on purpose: temImagemDeArquivo can then be false only because
    // the creation stopped at the failed connection, not because there was nothing to load.
    QImage figura(8, 8, QImage::Format_RGB32);
    figura.fill(Qt::red);
    figura.save(QDir(vazia.path()).filePath(QStringLiteral("TELA_PRINCIPAL.JPG")), "JPG");
    IniciaGlobaisEm(vazia.path());
    // A separate module takes the failed connection, so the one shared by the other tests stays
    // open. dmPrincipal must point back to the shared module before this local one is destroyed.
    TdmPrincipal outro;
    dmPrincipal = &outro;
    GravadorMensagens msgs;
    auto janela = criaJanela(vazia.path());
    QCOMPARE(msgs.quantidade(), 1);
    QCOMPARE(msgs.pedidos()[0].tipo, TipoMensagem::Erro);
    QCOMPARE(janela->resultadoConexao(), TdmPrincipal::Resultado::Falha);
    QVERIFY(!janela->temImagemDeArquivo());  // the rest of the creation is skipped
    // In local mode a failed connection shows the error but does not end the program, unlike the
    // web case in webSemServidorEncerra.
    QCOMPARE(encerramentos, 0);
    dmPrincipal = &modulo->dm();
  }

  void webSemServidorEncerra() {
    QTemporaryDir pasta;
    escrevePerfil(pasta.path(), QStringLiteral("[dados_cliente]\ncodigo=0\nweb=1\n"));
    IniciaGlobaisEm(pasta.path());
    // Set after IniciaGlobaisEm, which prepares Global for the folder. The path names a file that
    // does not exist in the temporary folder, so the web connection fails without needing any
    // network.
    Global.BancoRemoto = QDir(pasta.path()).filePath(QStringLiteral("nao-existe.fdb"));
    TdmPrincipal outro;
    dmPrincipal = &outro;
    GravadorMensagens msgs;
    auto janela = criaJanela(pasta.path());
    QCOMPARE(janela->resultadoConexao(), TdmPrincipal::Resultado::FalhaWeb);
    QCOMPARE(msgs.textos(), QStringList({QString::fromUtf8(kMensagemFalhaWeb)}));
    // Here the failure has its own message and asks once for the program to end.
    QCOMPARE(encerramentos, 1);
    dmPrincipal = &modulo->dm();
  }

  // The program already running on this installation holds its database: the window says so
  // and ends the program, with no login.
  void sistemaJaAbertoEncerraSemLogin() {
    BancoTeste outroBanco;
    // The test's own connection is closed first, so the other process can open the database file
    // and be the one that holds it.
    outroBanco.fechar();
    escrevePerfil(outroBanco.pasta(), QStringLiteral("[dados_cliente]\ncodigo=0\n"));
    ProgramaEmExecucao primeiro(QStringLiteral(TAVOR_FOLHA), outroBanco.pasta(),
                                outroBanco.arquivo());
    // The check must come before the window is created: if the other process did not hold the file
    // yet, this window would simply connect and the test would prove nothing.
    QVERIFY2(primeiro.seguraOBanco(), "the program never opened its database");
    IniciaGlobaisEm(outroBanco.pasta());
    TdmPrincipal outro;
    dmPrincipal = &outro;
    GravadorMensagens msgs;
    auto janela = criaJanela(outroBanco.pasta());
    QCOMPARE(janela->resultadoConexao(), TdmPrincipal::Resultado::JaAberto);
    QCOMPARE(msgs.textos(), QStringList({QString::fromUtf8(kMensagemSistemaJaAberto)}));
    QCOMPARE(encerramentos, 1);
    // The request to end was only counted, so the window still exists and can be activated. The
    // activation must neither log in nor show the message a second time, which the two checks
    // after it confirm.
    janela->FormActivate();
    QCOMPARE(logins, 0);
    QCOMPARE(msgs.quantidade(), 1);
    dmPrincipal = &modulo->dm();
  }

  // Each row gives clientes.ini, the mode label and the company status text before and after the
  // login. Before it the period is a bare slash, as in " - /"; afterwards it is "01/2020". The
  // on-line text shows no period, so both of its texts are equal.
  void barrasDeStatus_data() {
    QTest::addColumn<QString>("clientes");
    QTest::addColumn<QString>("rotuloModo");
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QString>("depois");
    const QString orgao =
        QStringLiteral("Órgão : 01 - 12.345.678/0001-95 PREFEITURA MUNICIPAL DE EXEMPLO");
    QTest::newRow("local") << QStringLiteral("[dados_cliente]\n") << QString()
                           << orgao + QStringLiteral(" - /")
                           << orgao + QStringLiteral(" - 01/2020");
    QTest::newRow("rede") << QStringLiteral("[dados_cliente]\nrede=1\n") << QStringLiteral("rede")
                          << orgao + QStringLiteral("  -  Rede - /")
                          << orgao + QStringLiteral("  -  Rede - 01/2020");
    QTest::newRow("web") << QStringLiteral("[dados_cliente]\nweb=1\n") << QStringLiteral("on-line")
                         << orgao + QStringLiteral("  -  ON-LINE")
                         << orgao + QStringLiteral("  -  ON-LINE");
    // With both keys set, the network mode wins: label and texts are those of the "rede" row.
    QTest::newRow("web e rede") << QStringLiteral("[dados_cliente]\nweb=1\nrede=1\n")
                                << QStringLiteral("rede") << orgao + QStringLiteral("  -  Rede - /")
                                << orgao + QStringLiteral("  -  Rede - 01/2020");
  }
  void barrasDeStatus() {
    QFETCH(QString, clientes);
    QFETCH(QString, rotuloModo);
    QFETCH(QString, antes);
    QFETCH(QString, depois);
    QTemporaryDir pasta;
    escrevePerfil(pasta.path(), clientes);
    IniciaGlobaisEm(pasta.path());
    dmPrincipal = nullptr;  // the status bars do not depend on the connection
    auto janela = criaJanela(pasta.path());
    dmPrincipal = &modulo->dm();
    QCOMPARE(janela->findChild<QLabel*>(QStringLiteral("LabelAno2"))->text(), rotuloModo);
    // Calls the timer slot directly instead of waiting for a tick, so the texts are rebuilt with
    // the fixed clock.
    janela->Timer_PrincipalTimer();
    QCOMPARE(janela->textoStatusEmpresa(), antes);
    // With nobody logged in, CPF and name are empty and only the hyphen that joins them is left.
    // After the login the same place reads "529.982.247-25-ANA".
    QCOMPARE(janela->textoStatusPrincipal(),
             QStringLiteral("Tavor Folha de Pagamento - 2019 | Usuário : - | Hoje é quinta-feira, "
                            "05 de março de 2020 as 03:04:05 PM"));
    // LoginEfetuado false makes the activation call the login stub, while MenuLiberado true makes
    // it leave the rights alone, so the result depends only on the login data.
    Global.LoginEfetuado = false;
    Global.MenuLiberado = true;  // rights are not what this looks at
    janela->FormActivate();
    QCOMPARE(janela->textoStatusEmpresa(), depois);
    QCOMPARE(janela->textoStatusPrincipal(),
             QStringLiteral("Tavor Folha de Pagamento - 2019 | Usuário : 529.982.247-25-ANA | "
                            "Hoje é quinta-feira, 05 de março de 2020 as 03:04:05 PM"));
  }

  void primeiraAtivacaoFazLoginEDireitos() {
    registraTeste("TFrm_Bancos");
    registraTeste("TFrm_Centros");
    registraTeste("TFrm_Reajuste");
    // Two of the four items looked at below are granted. The grants go in before FormActivate
    // because the first activation reads them once and keeps the result.
    concede({QStringLiteral("Cadastro dos Bancos"), QStringLiteral("Lançar - Reajuste Salarial")});
    auto janela = criaJanela(modulo->pasta());
    QAction* bancos =
        janela->acaoDoItem(indiceDe(QStringLiteral("Cadastro dos Bancos"), "TFrm_Bancos"));
    QAction* centros =
        janela->acaoDoItem(indiceDe(QStringLiteral("Centros de Custos"), "TFrm_Centros"));
    QAction* reajuste =
        janela->acaoDoItem(indiceDe(QStringLiteral("Lançar - Reajuste Salarial"), "TFrm_Reajuste"));
    QAction* exclui = janela->acaoDoItem(
        indiceDe(QStringLiteral("Excluir - Reajuste Salarial"), "TFrm_ReajusteExclui"));
    QVERIFY(centros->isEnabled());  // before the login, the menu is as designed
    janela->FormActivate();
    QCOMPARE(logins, 1);
    QVERIFY(Global.LoginEfetuado);
    QVERIFY(Global.MenuLiberado);
    QCOMPARE(janela->windowTitle(),
             QStringLiteral(
                 "Tavor Folha de Pagamento - 2019 | PREFEITURA MUNICIPAL DE EXEMPLO - 01/2020"));
    QCOMPARE(janela->findChild<QLabel*>(QStringLiteral("LabelEmpresa"))->text(),
             QStringLiteral("| Folha : 01 / 2020 | 12.345.678/0001-95 | 0000 |"));
    QVERIFY(bancos->isEnabled() && bancos->isVisible());
    // A register without a grant disappears from the menu, whereas a procedure without one stays
    // in sight and is only greyed, as the check on exclui shows.
    QVERIFY(!centros->isEnabled() && !centros->isVisible());
    QVERIFY(reajuste->isEnabled());
    QVERIFY(!exclui->isEnabled() && exclui->isVisible());  // granted or not, its form is missing
    // Later activations log in no more and leave the rights as they are.
    concede({});
    janela->FormActivate();
    QCOMPARE(logins, 1);
    // The table no longer holds any grant, yet the item is still enabled: with MenuLiberado set,
    // the second activation did not read the rights again.
    QVERIFY(bancos->isEnabled());
  }

  // The rights on the window's own menu: what each item looks like and whether the one check
  // of the grants lets it open, for the titles granted. A granted title enables every item
  // that carries it; a caption shown with a hotkey marker matches the title without it; a
  // title of no item changes nothing; a remote-database installation is no exception.
  void direitosNaJanela_data() {
    QTest::addColumn<QStringList>("concedidos");
    QTest::addColumn<QStringList>("usaveis");  // titles of the items expected granted
    QTest::addColumn<bool>("web");
    QTest::addColumn<bool>("marcaNoCadastro");  // "Servidores" shown as "&Servidores"
    QTest::newRow("sem concessões") << QStringList() << QStringList() << false << false;
    QTest::newRow("Resumo Geral") << QStringList({"Resumo Geral"}) << QStringList({"Resumo Geral"})
                                  << false << false;
    QTest::newRow("&Servidores") << QStringList({"Servidores"}) << QStringList({"Servidores"})
                                 << false << true;
    QTest::newRow("título sem item")
        << QStringList({"Item que não existe mais"}) << QStringList() << false << false;
    QTest::newRow("web sem concessões") << QStringList() << QStringList() << true << false;
    QTest::newRow("web com Servidores")
        << QStringList({"Servidores"}) << QStringList({"Servidores"}) << true << false;
  }
  // Works out the expected state of each item from the menu table and compares it with the
  // window's action, so items added to the table are covered without changing the test.
  void direitosNaJanela() {
    QFETCH(QStringList, concedidos);
    QFETCH(QStringList, usaveis);
    QFETCH(bool, web);
    QFETCH(bool, marcaNoCadastro);
    const auto itens = ItensMenuPrincipal();
    // Every form of the menu is there, so that only the rights decide.
    for (const ItemMenu& i : itens) {
      if (i.alvo) registraTeste(i.alvo);
      if (i.alvo2) registraTeste(i.alvo2);
    }
    auto janela = criaJanela(modulo->pasta());
    const int servidores = indiceDe(QStringLiteral("Servidores"), "TFrm_Servidores");
    // The caption has to change before entraCom, since the rights are applied there. The item must
    // still be recognised by its title without the marker.
    if (marcaNoCadastro) janela->acaoDoItem(servidores)->setText(QStringLiteral("&Servidores"));
    // Set after the window is created, so the connection is still the local one and only the
    // rights step sees web mode.
    Global.ModoWeb = web;
    entraCom(*janela, concedidos);
    int usados = 0;
    for (std::size_t k = 0; k < itens.size(); ++k) {
      const ItemMenu& item = itens[k];
      // Level 1 holds the top-level menus. They and the separators are not items a grant is
      // checked for.
      if (item.nivel < 2 || item.separador()) continue;
      QAction* acao = janela->acaoDoItem(int(k));
      const QString onde = QString::number(k) + u' ' + LegendaDoItem(item);
      // (A hidden action is disabled too.)
      if (item.classe == 4) {
        // Items of class 4 need no grant: itemConcedido is true even for the rows without any
        // concession, and the item is enabled whenever the table shows it.
        QVERIFY2(acao->isEnabled() == item.visivel && janela->itemConcedido(int(k)),
                 qPrintable(onde));
        continue;
      }
      const QString titulo = TituloDoItem(LegendaDoItem(item));
      // Second-level titles are compared without outer spaces, deeper ones exactly as they are. A
      // deeper title that kept a leading space would therefore not match the same words without
      // it.
      const bool usavel = usaveis.contains(item.nivel == 2 ? titulo.trimmed() : titulo);
      usados += usavel;
      QCOMPARE(janela->itemConcedido(int(k)), usavel);
      // Registers not granted disappear; reports and procedures stay, greyed.
      const bool visivel = item.visivel && (usavel || item.classe != 1);
      QCOMPARE(acao->isVisible(), visivel);
      // An item is usable only if it is visible, granted and has a target that can be opened.
      // Without a grant, a register of class 1 is hidden and disabled, while an item of class 2
      // that the table shows stays visible but disabled.
      QVERIFY2(acao->isEnabled() == (visivel && usavel && AlvoDisponivel(item)), qPrintable(onde));
    }
    // The title "Resumo Geral" belongs to nine items and "Servidores" to one; rows that grant
    // nothing expect zero. The total keeps the loop from passing merely because no title matched.
    QCOMPARE(usados, usaveis.isEmpty() ? 0 : usaveis == QStringList({"Resumo Geral"}) ? 9 : 1);
    // The one check: an item not granted opens nothing, however it is reached.
    abertos.clear();
    // Goes by the item's number instead of through its QAction, because a disabled action ignores
    // trigger() and the grant check itself would never be reached.
    janela->disparaItem(servidores);
    QCOMPARE(abertos, usaveis.contains(QStringLiteral("Servidores"))
                          ? QStringList({"TFrm_Servidores"})
                          : QStringList());
  }

  // A tool-bar button goes through the same check as the menu item it repeats: an item not
  // granted opens nothing, before the login, after the rights are applied to a window that
  // existed before them, and whatever enables its button or menu entry afterwards.
  void barraSoAbreOConcedido() {
    // The forms are registered so that an item which opens nothing is stopped by the missing
    // grant, not by a missing form.
    for (const char* f :
         {"TFrm_Servidores", "TFrm_GerarRais_2014", "TFrm_Usuarios", "TFrm_GerarSEFIP"})
      registraTeste(f);
    auto janela = criaJanela(modulo->pasta());
    auto* barra = janela->findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    auto botao = [&](const char* nome) {
      return barra->findChild<QToolButton*>(QString::fromLatin1(nome));
    };
    GravadorMensagens msgs;
    // Before the login: as designed to look at, but nothing opens.
    QVERIFY(botao("SpeedButton12")->isEnabled());
    botao("SpeedButton12")->click();
    QCOMPARE(abertos, QStringList());

    entraCom(*janela, {QStringLiteral("Servidores")});
    QVERIFY(botao("SpeedButton12")->isEnabled());
    for (const char* nome : {"SpeedButton3", "SpeedButton6", "SpeedButton7"})
      QVERIFY2(!botao(nome)->isEnabled(), nome);
    // Forms registered later change nothing of it.
    registraTeste("TFrm_Gerar_DIRF2014");
    // Works out again which items have a form. SpeedButton2 now has one, but its title was not
    // granted, so it must stay disabled.
    janela->AtualizaDisponibilidade();
    QVERIFY(!botao("SpeedButton2")->isEnabled());
    // Whatever enables a button or its menu entry, the grants still decide.
    for (const char* nome : {"SpeedButton3", "SpeedButton6", "SpeedButton7", "SpeedButton2"}) {
      // Each button's action is a child of the tool bar named after the button plus "_Acao". The
      // button takes its enabled state from it, so enabling the action lets the click through to
      // the grant check.
      QAction* acao =
          barra->findChild<QAction*>(QString::fromLatin1(nome) + QStringLiteral("_Acao"));
      acao->setEnabled(true);
      botao(nome)->click();
    }
    const int rais = indiceDe(QStringLiteral("RAIS 2020 - Ano Base 2019"), "TFrm_GerarRais_2014");
    janela->acaoDoItem(rais)->setEnabled(true);
    janela->acaoDoItem(rais)->trigger();
    QCOMPARE(abertos, QStringList());
    // SpeedButton6 also has a refusal of its own, based on the user's level and tested in
    // barraDeFerramentas. No message here means the grant check comes before it.
    QCOMPARE(msgs.quantidade(), 0);  // not even the users register's refusal
    botao("SpeedButton12")->click();
    QCOMPARE(abertos, QStringList({"TFrm_Servidores"}));
  }

  // A remote-database installation gets the same rights as any other.
  void modoWebAplicaOsMesmosDireitos() {
    registraTeste("TFrm_Centros");
    concede({});
    auto janela = criaJanela(modulo->pasta());
    // The window has already connected locally, so only the activation below runs with web mode
    // on.
    Global.ModoWeb = true;
    janela->FormActivate();
    QCOMPARE(logins, 1);
    QVERIFY(Global.MenuLiberado);
    const int i = indiceDe(QStringLiteral("Centros de Custos"), "TFrm_Centros");
    QAction* centros = janela->acaoDoItem(i);
    QVERIFY(!centros->isEnabled() && !centros->isVisible());
    QVERIFY(!janela->itemConcedido(i));
    janela->disparaItem(i);
    QCOMPARE(abertos, QStringList());
  }

  void falhaAoLerDireitosTentaDeNovo() {
    registraTeste("TFrm_Centros");
    concede({QStringLiteral("Centros de Custos")});
    auto janela = criaJanela(modulo->pasta());
    QAction* centros =
        janela->acaoDoItem(indiceDe(QStringLiteral("Centros de Custos"), "TFrm_Centros"));
    // Closed after the grant was written and the window created, so the first thing to fail is the
    // reading of the rights during the activation.
    modulo->conexao().fechar();
    GravadorMensagens msgs;
    janela->FormActivate();
    QCOMPARE(msgs.quantidade(), 1);
    QCOMPARE(msgs.pedidos()[0].tipo, TipoMensagem::Erro);
    QVERIFY(!Global.MenuLiberado);
    // Disabled but still visible: this is the state while the rights are unknown. A register known
    // to have no grant would be hidden.
    QVERIFY(!centros->isEnabled() && centros->isVisible());
    const QString antes = QDir::currentPath();
    QDir::setCurrent(modulo->pasta());
    // Reconnects with the installation folder as working directory, as criaJanela does during
    // creation. The connection is shared, so this also gives it back to the tests that follow.
    modulo->dm().ConectaPorModo();
    QDir::setCurrent(antes);
    // MenuLiberado stayed false after the failure, so this activation reads the rights again and
    // this time finds the grant.
    janela->FormActivate();
    QVERIFY(Global.MenuLiberado);
    QVERIFY(centros->isEnabled());
  }

  void fecharPedeConfirmacao() {
    auto janela = criaJanela(modulo->pasta());
    entraCom(*janela, {});  // "&Sair" needs no grant
    janela->show();
    GravadorMensagens msgs;
    // The answer is handed over before the question comes up. False means "no", so the close event
    // is refused and close() returns false.
    msgs.responder({false});
    QVERIFY(!janela->close());
    QVERIFY(janela->isVisible());
    QCOMPARE(msgs.pedidos()[0].tipo, TipoMensagem::Confirmacao);
    QCOMPARE(msgs.pedidos()[0].texto, QStringLiteral("Deseja sair do sistema?"));
    QCOMPARE(msgs.pedidos()[0].titulo, QStringLiteral("Tavor Folha de Pagamento - 2019"));
    QVERIFY(msgs.pedidos()[0].padraoSim);
    // "&Sair" goes through the same question.
    msgs.responder({true});
    // "&Sair" is the last entry of the table, hence size minus one. Accepting the question closes
    // the window, and the total of two messages shows that each attempt asked exactly once.
    janela->acaoDoItem(int(ItensMenuPrincipal().size()) - 1)->trigger();
    QVERIFY(!janela->isVisible());
    QCOMPARE(msgs.quantidade(), 2);
  }

  // The menu bar holds the table's items in order, hidden ones included.
  void menuMontadoDaTabela() {
    auto janela = criaJanela(modulo->pasta());
    QStringList montado;
    // A std::function because the lambda calls itself for each submenu. Visiting an item and then
    // its children gives the order of the flat table, where children follow their parent.
    std::function<void(const QList<QAction*>&, int)> percorre = [&](const QList<QAction*>& acoes,
                                                                    int nivel) {
      for (QAction* a : acoes) {
        // Level, caption and visibility make one line, such as "1|&Relacionais|S" for a visible
        // top-level menu. Separators are written as "-", the form the table side gives them too.
        montado << QStringLiteral("%1|%2|%3")
                       .arg(nivel)
                       .arg(a->isSeparator() ? QStringLiteral("-") : a->text())
                       .arg(a->isVisible() ? u'S' : u'N');
        if (a->menu()) percorre(a->menu()->actions(), nivel + 1);
      }
    };
    percorre(janela->findChild<QWidget*>(QStringLiteral("MainMenu1"))->actions(), 1);
    QStringList tabela;
    for (const ItemMenu& i : ItensMenuPrincipal())
      tabela << QStringLiteral("%1|%2|%3")
                    .arg(i.nivel)
                    .arg(LegendaDoItem(i))
                    .arg(i.visivel ? u'S' : u'N');
    // The window has not been activated yet, so visibility still comes from the table and no
    // rights have changed it.
    QCOMPARE(montado, tabela);
    QAction* servidores =
        janela->acaoDoItem(indiceDe(QStringLiteral("Servidores"), "TFrm_Servidores"));
    QCOMPARE(servidores->shortcut(), QKeySequence(Qt::Key_F2));
  }

  // Every top-level menu is in sight at the usual screen widths: the bar wraps onto further
  // rows instead of hiding menus behind an overflow arrow.
  void menuQuebraEmLinhas_data() {
    QTest::addColumn<int>("largura");
    QTest::newRow("1600") << 1600;
    QTest::newRow("1366") << 1366;
    QTest::newRow("1024") << 1024;
  }
  void menuQuebraEmLinhas() {
    QFETCH(int, largura);
    auto janela = criaJanela(modulo->pasta());
    Global.LoginEfetuado = true;
    Global.MenuLiberado = true;  // neither login nor rights when it shows
    janela->resize(largura, 900);
    janela->show();
    // Positions and row breaks are settled only once the window is laid out on screen, so the
    // geometry is read after this.
    QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
    auto* barra = qobject_cast<BarraMenu*>(janela->menuWidget());
    QVERIFY(barra);
    QCOMPARE(barra->objectName(), QStringLiteral("MainMenu1"));
    QVERIFY(janela->rect().contains(barra->geometry()));
    QList<QRect> ocupados;
    QSet<int> linhas;
    for (QAction* a : barra->actions()) {
      // A hidden entry has a button as well, which must itself be hidden, so that it does not
      // count as a menu in sight.
      QWidget* b = barra->botao(a);
      QVERIFY(b);
      if (!a->isVisible()) {
        QVERIFY(!b->isVisible());
        continue;
      }
      QVERIFY2(b->isVisible(), qPrintable(a->text()));
      QVERIFY2(barra->rect().contains(b->geometry()), qPrintable(a->text()));
      QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(a->text()));  // all its caption
      // Compares each button with all the earlier ones, so no two captions may cover each other,
      // on the same row or across rows.
      for (const QRect& r : ocupados)
        QVERIFY2(!r.intersects(b->geometry()), qPrintable(a->text()));
      ocupados << b->geometry();
      // Buttons of one row share their y, so the size of this set is the number of rows. More than
      // one is expected even at 1600 pixels.
      linhas.insert(b->y());
    }
    int menus = 0;
    for (const ItemMenu& i : ItensMenuPrincipal())
      if (i.nivel == 1 && i.visivel) ++menus;
    QCOMPARE(ocupados.size(), menus);
    QVERIFY(linhas.size() > 1);
    // The tool bar and the rest of the window begin under the last row.
    const int fimDaBarra = barra->geometry().bottom();
    // QRect::bottom() is the last row of pixels inside the rectangle: a bar at 0 with height 60
    // has bottom 59, and a tool bar right below it begins at 60, so the strict comparison holds.
    QVERIFY(janela->findChild<QToolBar*>(QStringLiteral("ToolBar1"))->geometry().top() >
            fimDaBarra);
    QVERIFY(janela->centralWidget()->geometry().top() > fimDaBarra);
  }

  // The menus open by mouse and by keyboard as a menu bar's do, and the items' shortcuts work
  // while the window is active.
  void menuPeloTecladoEPeloMouse() {
    registraTeste("TFrm_Servidores");
    auto janela = criaJanela(modulo->pasta());
    entraCom(*janela, {QStringLiteral("Servidores")});  // neither login nor rights when it shows
    janela->resize(1366, 900);
    janela->show();
    // Shortcuts are only delivered to the active window, so being merely exposed would not be
    // enough here.
    QVERIFY(QTest::qWaitForWindowActive(janela.get()));
    auto* barra = qobject_cast<BarraMenu*>(janela->menuWidget());
    // Looks up a top-level menu by its exact caption, "&" marker included, and aborts the run when
    // there is none, so the pointers used below are not null.
    auto menu = [&](const QString& legenda) {
      for (QAction* a : barra->actions())
        if (a->text() == legenda) return a;
      qFatal("no such menu");
    };
    // The menu open at this moment, or null when there is none. Opening and closing go through
    // events, so most checks on it use the QTRY macros, which keep the event loop running until
    // the value is right or time runs out.
    auto aberto = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
    // Through the window, as the window system delivers them: while a menu is open, the
    // open menu gets the clicks.
    auto clica = [&](QAction* a) {
      QWidget* b = barra->botao(a);
      QTest::mouseClick(janela->windowHandle(), Qt::LeftButton, {},
                        b->mapTo(janela.get(), b->rect().center()));
    };
    QAction* eventuais = menu(QStringLiteral("Relatórios Eventuais"));
    QAction* relacionais = menu(QStringLiteral("&Relacionais"));
    QAction* apoio = menu(QStringLiteral("Apoio"));
    QAction* apoioM = menu(QStringLiteral("Apoio M."));

    // Alt and the caption's own letter: the menu opens on its first item.
    QCOMPARE(barra->tecla(relacionais), QKeySequence(Qt::ALT | Qt::Key_R));
    QTest::keyClick(janela.get(), Qt::Key_R, Qt::AltModifier);
    QTRY_COMPARE(aberto(), relacionais->menu());
    // A menu opened by keyboard has an item selected at once, so the arrow keys and Enter work
    // without first pressing Down.
    QVERIFY(relacionais->menu()->activeAction());
    QCOMPARE(barra->menuAberto(), relacionais->menu());
    // Left and Right: the neighbouring menus.
    QTest::keyClick(aberto(), Qt::Key_Left);
    QTRY_COMPARE(aberto(), eventuais->menu());
    QTest::keyClick(aberto(), Qt::Key_Escape);
    QTRY_VERIFY(!aberto());
    QVERIFY(!barra->menuAberto());

    // A click opens a menu; the mouse over another opens that one; a click on the open one
    // closes it.
    clica(apoio);
    QTRY_COMPARE(aberto(), apoio->menu());
    QTest::keyClick(aberto(), Qt::Key_Right);
    QTRY_COMPARE(aberto(), apoioM->menu());
    QTest::keyClick(aberto(), Qt::Key_Left);
    QTRY_COMPARE(aberto(), apoio->menu());
    QTest::mouseMove(barra->botao(relacionais));
    QTRY_COMPARE(aberto(), relacionais->menu());
    clica(relacionais);
    QTRY_VERIFY(!aberto());
    // Lets events still pending after the click run before looking again: the click that closed
    // the menu must not open it a second time.
    QCoreApplication::processEvents();
    QVERIFY(!aberto());

    // Menus whose caption underlines no letter get one no other menu has.
    GravadorMensagens msgs;
    // Key combinations already seen, stored as numbers with the modifier included. A repeated one
    // would make Alt and that letter ambiguous between two menus.
    QSet<int> teclas;
    int comTecla = 0;
    for (QAction* a : barra->actions()) {
      const QKeySequence t = barra->tecla(a);
      if (!a->isVisible() || t.isEmpty()) continue;
      ++comTecla;
      QVERIFY2(!teclas.contains(t[0].toCombined()), qPrintable(a->text()));
      teclas.insert(t[0].toCombined());
      // An entry without a submenu, such as "&Sair", takes part in the check for duplicates but is
      // not pressed here, because it would act at once.
      if (!a->menu()) continue;
      QTest::keyClick(janela.get(), t[0].key(), Qt::AltModifier);
      QTRY_COMPARE(aberto(), a->menu());
      // Closed before the next round, since an open menu would receive the next key itself.
      a->menu()->close();
      QTRY_VERIFY(!aberto());
    }
    QVERIFY(comTecla >= 15);
    // S already belongs to "&Sair", so "Servidores" moves on to its second letter, E. "Parâmetros"
    // gets its first letter, P.
    QCOMPARE(barra->tecla(menu(QStringLiteral("Servidores"))), QKeySequence(Qt::ALT | Qt::Key_E));
    QCOMPARE(barra->tecla(menu(QStringLiteral("Parâmetros"))), QKeySequence(Qt::ALT | Qt::Key_P));
    // "&Sair" by its letter asks as the window's close does.
    msgs.responder({false});
    QTest::keyClick(janela.get(), Qt::Key_S, Qt::AltModifier);
    // The list holds this question alone, so opening every menu above caused no message.
    QCOMPARE(msgs.textos(), QStringList({QString::fromUtf16(kPerguntaSair)}));
    QVERIFY(janela->isVisible());

    // The items' own shortcuts.
    QTest::keyClick(janela.get(), Qt::Key_F2);
    // Only this one form in the list also shows that moving through the menus opened none.
    QCOMPARE(abertos, QStringList({"TFrm_Servidores"}));
  }

  void itemSemFormularioFicaDesabilitado() {
    // The real form is unregistered and every title is granted, so the missing form is the only
    // reason left for the item to be disabled.
    RegistroDeJanelas::esquecer(QStringLiteral("TFrm_Escolaridade"));
    auto janela = criaJanela(modulo->pasta());
    entraComTudo(*janela);
    const int i = indiceDe(QStringLiteral("Ajustar Grau de Instrução da RAIS, baseado no SICAP"),
                           "TFrm_Escolaridade");
    QVERIFY(!janela->acaoDoItem(i)->isEnabled());
    registraTeste("TFrm_Escolaridade");
    // Works out the availability again for a window that already exists, with no new login and no
    // new reading of the grants.
    janela->AtualizaDisponibilidade();
    QVERIFY(janela->acaoDoItem(i)->isEnabled());
    janela->acaoDoItem(i)->trigger();
    QCOMPARE(abertos, QStringList({"TFrm_Escolaridade"}));
  }

  // An error that ends the form of a menu item shows in the application's error box.
  void erroDoItemVaiParaACaixaDeErro() {
    const QString bancos7 = QStringLiteral("TFrm_Relatorio7");
    // Replaces only the creation of the report: the opening is taken from the registration already
    // there. The query names a table that does not exist, so the failure happens while the item
    // opens its form, along the usual path.
    RegistraListagemRelatorio(
        bancos7,
        [this] {
          auto f = std::make_unique<TFrm_Relatorio>(modulo->conexao());
          f->cdsDados.defineSql(QStringLiteral("SELECT CODIGO FROM TABELA_QUE_NAO_EXISTE"));
          return f;
        },
        RegistroDeJanelas::aberturaDaListagem(bancos7));
    auto janela = criaJanela(modulo->pasta());
    entraComTudo(*janela);
    QAction* bancos =
        janela->acaoDoItem(indiceDe(QStringLiteral("Relatório dos Bancos"), "TFrm_Relatorio7"));
    QVERIFY(bancos->isEnabled());
    GravadorMensagens msgs;
    bancos->trigger();
    QCOMPARE(msgs.quantidade(), 1);
    QCOMPARE(msgs.pedidos()[0].tipo, TipoMensagem::Erro);
    // The box must carry the database's own message, recognised by the table name in it, and not
    // just a general text.
    QVERIFY2(msgs.ultimo().contains(QStringLiteral("TABELA_QUE_NAO_EXISTE")),
             qPrintable(msgs.ultimo()));
  }

  void barraDeFerramentas() {
    registraTeste("TFrm_Servidores");
    registraTeste("TFrm_GerarSEFIP");
    registraTeste("TFrm_Usuarios");
    // Without its form the DIRF button has to be greyed even though every title is granted.
    RegistroDeJanelas::esquecer(QStringLiteral("TFrm_Gerar_DIRF2014"));
    auto janela = criaJanela(modulo->pasta());
    entraComTudo(*janela);
    auto* barra = janela->findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    QStringList botoes, dicas;
    for (QAction* a : barra->actions()) {
      botoes << barra->widgetForAction(a)->objectName();
      dicas << a->toolTip();
    }
    QCOMPARE(botoes, QStringList({"SpeedButton12", "SpeedButton7", "SpeedButton2", "SpeedButton3",
                                  "SpeedButton4", "SpeedButton6", "SpeedButton5", "SpeedButton8",
                                  "SpeedButton1"}));
    QCOMPARE(dicas,
             QStringList({"Servidores", "S E F I P", "D I R F", "R A I S", "S I C A P", "Usuários",
                          "Calculadora", "Atualiza Banco de Dados", "Sair do Sistema"}));
    // The window is not shown here, so a button may not have its final height yet; a minimum
    // height of 58 is accepted in its place.
    for (QAction* a : barra->actions())
      QVERIFY(barra->widgetForAction(a)->height() >= 58 ||
              barra->widgetForAction(a)->minimumHeight() >= 58);
    auto clica = [&](const char* nome) {
      barra->findChild<QToolButton*>(QString::fromLatin1(nome))->click();
    };
    GravadorMensagens msgs;
    // Month 12 is the last one the SEFIP button accepts. The change to 13 below makes the same
    // button show its message and open nothing.
    Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("12"), Global.PeriodoFolha.aaaa());
    clica("SpeedButton12");
    clica("SpeedButton7");
    QCOMPARE(abertos, QStringList({"TFrm_Servidores", "TFrm_GerarSEFIP"}));
    Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("13"), Global.PeriodoFolha.aaaa());
    clica("SpeedButton7");
    QCOMPARE(msgs.textos(),
             QStringList({"Atenção, gerar arquivo - SEFIP 8.4 somente nas folhas 01 a 12."}));
    // Every title is granted in this test, so the refusal that follows comes from the user's level
    // and not from the grants.
    Global.NivelUsuario = QStringLiteral("MÉDIO");
    clica("SpeedButton6");
    QCOMPARE(msgs.textos().last(), QStringLiteral("Atenção, você não é autorizado."));
    // Buttons whose forms are missing are greyed like their menu items.
    QVERIFY(!barra->findChild<QToolButton*>(QStringLiteral("SpeedButton2"))->isEnabled());
    QVERIFY(barra->findChild<QToolButton*>(QStringLiteral("SpeedButton8"))->isEnabled());
  }

  // A disabled button looks disabled: its picture is greyed and faded, whatever the icon
  // theme does with disabled pictures.
  void botaoDesabilitadoPareceDesabilitado() {
    auto janela = criaJanela(modulo->pasta());
    auto* barra = janela->findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    for (QAction* acao : barra->actions()) {
      auto* botao = qobject_cast<QToolButton*>(barra->widgetForAction(acao));
      const bool antes = acao->isEnabled();
      // Each button is drawn enabled and then disabled whatever state it was in, so both pictures
      // exist for all of them. The state it had is put back afterwards.
      acao->setEnabled(true);
      const QImage habilitado = botao->grab().toImage();
      acao->setEnabled(false);
      const QImage desabilitado = botao->grab().toImage();
      acao->setEnabled(antes);
      QVERIFY2(habilitado != desabilitado, qPrintable(botao->objectName()));
      // Asks the icon for its disabled picture at the tool bar's size and converts it to a format
      // with separate colour and alpha values, so the loop can test each pixel.
      const QImage figura = acao->icon()
                                .pixmap(barra->iconSize(), QIcon::Disabled)
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32);
      int visiveis = 0;
      for (int y = 0; y < figura.height(); ++y)
        for (int x = 0; x < figura.width(); ++x) {
          const QRgb p = figura.pixel(x, y);
          // Fully transparent pixels show nothing, so their colour does not matter.
          if (qAlpha(p) == 0) continue;
          ++visiveis;
          // Equal red, green and blue make a grey. The alpha limit of 102 out of 255 means at most
          // 40% opacity.
          QVERIFY(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p));
          QVERIFY(qAlpha(p) <= 102);
        }
      // An empty picture would pass the loop without a single check, so at least one visible pixel
      // is required.
      QVERIFY(visiveis > 0);
    }
  }

  // The RAIS button keeps its window between clicks, with what it held; the menu item shows
  // that same window and destroys it afterwards. The SEFIP and DIRF buttons show a new
  // window on each click (those dialogs free themselves when they close).
  void botaoRaisMantemSuaJanela() {
    QHash<QString, int> criadas;
    // The flag says whether the form frees itself on closing. With false, the RAIS form survives
    // its own closing, and whether it is kept or destroyed is up to the code that opened it.
    for (const auto& [nome, libera] :
         {std::pair{"TFrm_GerarRais_2014", false}, std::pair{"TFrm_GerarSEFIP", true},
          std::pair{"TFrm_Gerar_DIRF2014", true}})
      RegistroDeJanelas::registrar(QString::fromLatin1(nome),
                                   [&criadas, nome, libera](QWidget* dono) {
                                     ++criadas[QString::fromLatin1(nome)];
                                     auto* f = new FormularioTeste(QString::fromLatin1(nome), dono);
                                     f->setAttribute(Qt::WA_DeleteOnClose, libera);
                                     return f;
                                   });
    // init does not empty this list, and the showings are counted from here on.
    mostrados.clear();
    auto janela = criaJanela(modulo->pasta());
    entraComTudo(*janela);
    // A month from 01 to 12 is needed, otherwise the SEFIP button would show its message instead
    // of opening the form.
    Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("01"), Global.PeriodoFolha.aaaa());
    auto clica = [&](const char* nome) {
      janela->findChild<QToolButton*>(QString::fromLatin1(nome))->click();
      // WA_DeleteOnClose only schedules the deletion, which waits for an event loop. Delivering it
      // here makes a self-freeing form really gone before the next check.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const QString rais = QStringLiteral("TFrm_GerarRais_2014");
    GravadorMensagens msgs;
    clica("SpeedButton3");
    QPointer<QDialog> primeira = RegistroDeJanelas::instancia(rais);
    QVERIFY(primeira);
    QVERIFY(!primeira->isVisible());
    // The QPointer turns null once the form is destroyed, so the address is kept apart to be
    // compared with later showings.
    const void* endereco = primeira.data();
    // Stands for something typed into the form. Finding it again after the second click proves
    // that the same window was reused, not built anew.
    primeira->setProperty("digitado", QStringLiteral("ANO BASE 2019"));
    clica("SpeedButton3");
    QCOMPARE(criadas.value(rais), 1);
    QCOMPARE(mostrados.size(), 2);
    QCOMPARE(mostrados[1], endereco);
    QCOMPARE(primeira->property("digitado").toString(), QStringLiteral("ANO BASE 2019"));
    // The menu item shows the same window, then destroys it.
    janela->acaoDoItem(indiceDe(QStringLiteral("RAIS 2020 - Ano Base 2019"), "TFrm_GerarRais_2014"))
        ->trigger();
    QCOMPARE(criadas.value(rais), 1);
    QCOMPARE(mostrados.last(), endereco);
    // No deferred deletions are delivered between the trigger and this check, so the menu item
    // must have destroyed the window by the time trigger() returns.
    QVERIFY(!primeira);
    QVERIFY(!RegistroDeJanelas::instancia(rais));
    // Then the button creates a new one.
    clica("SpeedButton3");
    QCOMPARE(criadas.value(rais), 2);
    QVERIFY(RegistroDeJanelas::instancia(rais));

    // Each button is clicked twice, so two creations per form mean a new window every time, and no
    // instance may be left in the registry.
    for (const char* botao : {"SpeedButton7", "SpeedButton7", "SpeedButton2", "SpeedButton2"})
      clica(botao);
    QCOMPARE(criadas.value(QStringLiteral("TFrm_GerarSEFIP")), 2);
    QCOMPARE(criadas.value(QStringLiteral("TFrm_Gerar_DIRF2014")), 2);
    QVERIFY(!RegistroDeJanelas::instancia(QStringLiteral("TFrm_GerarSEFIP")));
    QVERIFY(!RegistroDeJanelas::instancia(QStringLiteral("TFrm_Gerar_DIRF2014")));
    QCOMPARE(msgs.quantidade(), 0);
  }

  void atualizarBancoDeDadosAbreODialogo() {
    auto janela = criaJanela(modulo->pasta());
    entraComTudo(*janela);
    QString visto;
    // Set before the click because the click does not return while the modal dialog is open. The
    // timer fires inside the dialog's event loop, notes which dialog it is and closes it. With no
    // dialog, visto stays empty and the comparison fails.
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      visto = modal ? QString::fromLatin1(modal->metaObject()->className()) : QString();
      if (modal) modal->close();
    });
    janela->findChild<QToolBar*>(QStringLiteral("ToolBar1"))
        ->findChild<QToolButton*>(QStringLiteral("SpeedButton8"))
        ->click();
    QCOMPARE(visto, QStringLiteral("TFrm_AtualizaBancoDados"));
    QVERIFY(!RegistroDeJanelas::instancia(QStringLiteral("TFrm_AtualizaBancoDados")));
    // And from "Apoio".
    visto.clear();
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      visto = modal ? modal->windowTitle() : QString();
      if (modal) modal->close();
    });
    janela
        ->acaoDoItem(
            indiceDe(QStringLiteral("Atualizar Banco de Dados"), "TFrm_AtualizaBancoDados"))
        ->trigger();
    QCOMPARE(visto, QStringLiteral("Atualizar Banco de Dados"));
  }

  void calculadora() {
    auto janela = criaJanela(modulo->pasta());
    auto* botao = janela->findChild<QToolButton*>(QStringLiteral("SpeedButton5"));
    GravadorMensagens msgs;
    // The only candidate is a program that does not exist, so the click has nothing to start and
    // must show the message that no calculator is installed.
    janela->calculadora() = Calculadora({QStringLiteral("nenhuma-calculadora-aqui")});
    botao->click();
    QCOMPARE(msgs.textos(), QStringList({QString::fromUtf16(kCalculadoraNaoInstalada)}));
    // A stand-in calculator that stays open: the second click does not start another.
    QTemporaryDir pasta;
    const QString programa = pasta.filePath(QStringLiteral("calculadora-teste"));
    QFile f(programa);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // exec replaces the shell by sleep, so the process id the window holds is that of the
    // long-running process itself and not of a shell waiting for it.
    f.write("#!/bin/sh\nexec sleep 60\n");
    // Closing writes the script to disk and ends the write access before it is run; a file still
    // open for writing may be refused as a program.
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    janela->calculadora() = Calculadora({programa});
    msgs.limpar();
    botao->click();
    const ProcessoAvulso calculadora(janela->calculadora().pid());
    QCOMPARE(msgs.quantidade(), 0);
    QVERIFY(janela->calculadora().aberta());
    // The first process is still running, so this click must give the "not available" message
    // instead of a second calculator.
    botao->click();
    QCOMPARE(msgs.textos(), QStringList({QString::fromUtf16(kCalculadoraNaoDisponivel)}));
  }

  // The registers that exist are wired into the menu.
  void cadastrosExistentesLigados() {
    auto janela = criaJanela(modulo->pasta());
    entraComTudo(*janela);
    for (const auto& [legenda, alvo] :
         {std::pair{u"Cadastro dos Bancos", "TFrm_Bancos"}, std::pair{u"Vínculos", "TFrm_Vinculos"},
          std::pair{u"Escolaridades", "TFrm_Escolaridades"},
          std::pair{u"Secretarias", "TFrm_Secretarias"}})
      QVERIFY(janela->acaoDoItem(indiceDe(QString::fromUtf16(legenda), alvo))->isEnabled());
    QString visto;
    // The real form does not close itself as FormularioTeste does, so a timer set beforehand notes
    // its name and closes it from within its modal loop.
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      visto = modal ? modal->objectName() : QString();
      if (modal) modal->close();
    });
    janela->acaoDoItem(indiceDe(QStringLiteral("Cadastro dos Bancos"), "TFrm_Bancos"))->trigger();
    QCOMPARE(visto, QStringLiteral("TFrm_Bancos"));
    // Once closed, the form opened from the menu must not stay behind as a kept instance.
    QVERIFY(!RegistroDeJanelas::instancia(QStringLiteral("TFrm_Bancos")));
  }
};

QTEST_MAIN(TstPrincipal)
#include "tst_principal.moc"

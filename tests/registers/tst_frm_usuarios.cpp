#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uMenuPrincipal.h"
#include "app/nucleo/uSenhas.h"
#include "registers/ProtocoloProcura.h"
#include "registers/RegistraCadastros.h"
#include "registers/uFrm_Cadastro.h"
#include "registers/uFrm_Procura.h"
#include "registers/uFrm_Usuarios.h"
#include "shell/uEncerramento.h"
#include "shell/uLogin.h"
#include "shell/uPadroesMenu.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"

namespace {

const QString kCpf = QStringLiteral("529.982.247-25");
const QString kCancelado = QStringLiteral("Atenção, procedimento cancelado! ");

}  // namespace

// The users register through its real window and database: the order of Salvar and its
// messages, the CPF check, the grants kept from the three check lists, the password kept
// as a hash (and kept as it was when none is typed), the cost centres of a user, the delete,
// and the end of the program after a saved change when it is opened from the menu.
class TstFrmUsuarios : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  bd::Conexao& con() { return modulo->conexao(); }
  int encerramentos = 0;

  // The window as the menu opens it: switched to browsing and shown.
  static std::unique_ptr<TFrm_Cadastro> abre() {
    auto f = std::make_unique<TFrm_Cadastro>(cad::DescricaoUsuarios());
    b(f.get(), "Botao_AtivaDesativa")->click();
    f->show();
    return f;
  }
  static QPushButton* b(QWidget* f, const char* nome) {
    return f->findChild<QPushButton*>(QString::fromLatin1(nome));
  }
  static QLineEdit* e(QWidget* f, const char* nome) {
    return f->findChild<QLineEdit*>(QString::fromLatin1(nome));
  }
  static QListWidget* lista(QWidget* f, const char* nome) {
    return f->findChild<QListWidget*>(QString::fromLatin1(nome));
  }
  // Types into an edit and leaves it, as a clerk does.
  static void digita(QLineEdit* ed, const QString& texto) {
    ed->setFocus();
    ed->clear();
    QTest::keyClicks(ed, texto);
    emit ed->editingFinished();
  }
  // The CPF edit has an input mask: its digits are typed, the punctuation is the mask's.
  static void digitaCpf(QWidget* f, const QString& cpf) {
    QLineEdit* k2 = e(f, "K2");
    k2->setFocus();
    k2->selectAll();
    k2->del();
    k2->setCursorPosition(0);
    QTest::keyClicks(k2, SomenteNumeros(cpf));
    emit k2->editingFinished();
  }
  // Every field of the row being inserted filled.
  static void preenche(QWidget* f, const QString& codigo, const QString& senha) {
    digita(e(f, "K1"), codigo);
    digita(e(f, "C1"), QStringLiteral("maria"));
    digitaCpf(f, kCpf);
    digita(e(f, "C3"), senha);
    digita(e(f, "C4"), senha);
  }
  static void preencheNovo(QWidget* f, const QString& codigo, const QString& senha) {
    b(f, "Botao_Novo")->click();
    preenche(f, codigo, senha);
  }
  static QStringList marcados(QListWidget* l) {
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
      if (l->item(i)->checkState() == Qt::Checked) r << l->item(i)->text();
    return r;
  }
  static QStringList linhas(QListWidget* l) {
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
      r << l->item(i)->text();
    return r;
  }
  QString senhaGravada(const QString& codigo) {
    return con()
        .valor(QStringLiteral("SELECT SENHA FROM USUARIOS WHERE IDUSUARIO = :U"),
               {{QStringLiteral("U"), codigo}})
        .texto();
  }
  // Whether the login accepts the password for the user, as the login dialog checks it.
  bool entra(const QString& codigo, const QString& senha) {
    const auto u = BuscaUsuarioLogin(con(), codigo);
    return u && ConfereSenhaLogin(con(), codigo, u->senhaArmazenada, senha);
  }
  int conta(const QString& sql) { return int(con().valor(sql).inteiro()); }
  void insereUsuario(const QString& codigo, const QString& senha) {
    con().executar(QStringLiteral("INSERT INTO USUARIOS (IDUSUARIO, USUARIO, CPF, SENHA, NIVEL) "
                                  "VALUES (:U, 'JOSE', :C, :S, 'MÉDIO')"),
                   {{QStringLiteral("U"), codigo},
                    {QStringLiteral("C"), kCpf},
                    {QStringLiteral("S"), GeraHashSenha(senha)}});
  }

 private slots:
  void initTestCase() {
    InstalaEncerramento([this] { ++encerramentos; });
    cad::RegistraJanelasProcura();
  }
  void init() {
    modulo.emplace();
    Global.AcessosAlterados = false;
    encerramentos = 0;
    ReiniciaEncerramento();
  }
  void cleanup() { modulo.reset(); }

  // Salvar refuses in this order, each refusal leaving the new row as it was; the last row
  // saves.
  void salvarNaOrdem_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("cpf");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QString>("confirma");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("código zero") << "0"
                                 << "" << false << ""
                                 << ""
                                 << "Atenção, código inválido!";
    QTest::newRow("sem código") << ""
                                << "maria" << true << "abc"
                                << "abc" << kCancelado + "Informe Código do Usuário";
    QTest::newRow("sem nome") << "7"
                              << "" << true << "abc"
                              << "abc" << kCancelado + "Informe Nome do Usuário";
    QTest::newRow("sem CPF") << "7"
                             << "maria" << false << "abc"
                             << "abc" << kCancelado + "Informe CPF";
    QTest::newRow("sem senha") << "7"
                               << "maria" << true << ""
                               << "abc" << kCancelado + "Informe Senha";
    // Blanks are no password.
    QTest::newRow("senha em branco") << "7"
                                     << "maria" << true << "   "
                                     << "   " << kCancelado + "Informe Senha";
    QTest::newRow("confirmação em branco") << "7"
                                           << "maria" << true << "abc"
                                           << "  " << kCancelado + "Informe Confirma Senha";
    QTest::newRow("sem confirmação") << "7"
                                     << "maria" << true << "abc"
                                     << "" << kCancelado + "Informe Confirma Senha";
    QTest::newRow("confirmação diferente") << "7"
                                           << "maria" << true << "abc"
                                           << "abd" << kCancelado + "Confirmção não bate com Senha";
    QTest::newRow("gravado") << "7"
                             << "maria" << true << "abc"
                             << "abc" << QString();
  }
  void salvarNaOrdem() {
    QFETCH(QString, codigo);
    QFETCH(QString, nome);
    QFETCH(bool, cpf);
    QFETCH(QString, senha);
    QFETCH(QString, confirma);
    QFETCH(QString, mensagem);
    GravadorMensagens msgs;
    auto f = abre();
    b(f.get(), "Botao_Novo")->click();
    QCOMPARE(f->windowTitle(), QStringLiteral("Usuários - Incluindo"));
    if (!codigo.isEmpty()) digita(e(f.get(), "K1"), codigo);
    if (!nome.isEmpty()) digita(e(f.get(), "C1"), nome);
    if (cpf) digitaCpf(f.get(), kCpf);
    if (!senha.isEmpty()) digita(e(f.get(), "C3"), senha);
    if (!confirma.isEmpty()) digita(e(f.get(), "C4"), confirma);
    b(f.get(), "Botao_Salvar")->click();

    if (!mensagem.isEmpty()) {
      QCOMPARE(msgs.textos(), QStringList({mensagem}));
      QCOMPARE(f->windowTitle(), QStringLiteral("Usuários - Incluindo"));
      QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM USUARIOS")), 0);
      QVERIFY(!Global.AcessosAlterados);
      // What was typed is still there for the next try.
      QCOMPARE(e(f.get(), "C3")->text(), senha.toUpper());
      return;
    }
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(f->windowTitle(), QStringLiteral("Usuários"));
    QVERIFY(Global.AcessosAlterados);
    const auto l = con().primeira(QStringLiteral("SELECT * FROM USUARIOS"));
    QCOMPARE((*l)["IDUSUARIO"].texto(), QStringLiteral("0007"));
    QCOMPARE((*l)["USUARIO"].texto(), QStringLiteral("MARIA"));
    QCOMPARE((*l)["CPF"].texto(), kCpf);
    QCOMPARE((*l)["NIVEL"].texto(), QStringLiteral("INICIANTE"));
    // The password as an Argon2id hash; the confirmation keeps nothing.
    QVERIFY(SenhaEmHash((*l)["SENHA"].texto()));
    QVERIFY(!(*l)["SENHA"].texto().contains(QStringLiteral("ABC")));
    QVERIFY((*l)["CONFIRMA"].nulo());
    QVERIFY(entra(QStringLiteral("0007"), QStringLiteral("ABC")));
    QVERIFY(!entra(QStringLiteral("0007"), QStringLiteral("abc")));
    // Browsing, the password edits are empty and closed.
    QCOMPARE(e(f.get(), "C3")->text(), QString());
    QVERIFY(e(f.get(), "C3")->isReadOnly());
  }

  // A CPF with a wrong check digit is refused and emptied; Salvar then asks for the CPF.
  void cpfIncorreto() {
    GravadorMensagens msgs;
    auto f = abre();
    b(f.get(), "Botao_Novo")->click();
    digita(e(f.get(), "K1"), QStringLiteral("7"));
    digita(e(f.get(), "C1"), QStringLiteral("maria"));
    digitaCpf(f.get(), QStringLiteral("529.982.247-24"));
    QCOMPARE(msgs.textos(), QStringList({"CPF incorreto!"}));
    QVERIFY(f->dados().valor(QStringLiteral("CPF")).nulo());
    QVERIFY(SomenteNumeros(e(f.get(), "K2")->text()).isEmpty());
    digita(e(f.get(), "C3"), QStringLiteral("abc"));
    digita(e(f.get(), "C4"), QStringLiteral("abc"));
    b(f.get(), "Botao_Salvar")->click();
    QCOMPARE(msgs.ultimo(), kCancelado + QStringLiteral("Informe CPF"));
  }

  // The three lists hold the menu's grantable titles by class while a user is inserted or
  // edited; the checked lines become the user's grants, in list order, and check their lines
  // again when the user is edited. Editing the user without typing a password keeps it.
  void concessoes() {
    GravadorMensagens msgs;
    auto f = abre();
    // No user yet: nothing to show.
    QVERIFY(lista(f.get(), "clbCadastros")->count() == 0);
    preencheNovo(f.get(), QStringLiteral("7"), QStringLiteral("senha1"));
    QCOMPARE(linhas(lista(f.get(), "clbCadastros")), TitulosDaClasse(1));
    QCOMPARE(linhas(lista(f.get(), "clbRelatorios")), TitulosDaClasse(2));
    QCOMPARE(linhas(lista(f.get(), "clbOutros")), TitulosDaClasse(3));
    // The password edits show "@" for each character typed.
    QLineEdit* c3 = e(f.get(), "C3");
    QCOMPARE(c3->echoMode(), QLineEdit::Password);
    QCOMPARE(c3->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, c3), int('@'));

    lista(f.get(), "clbCadastros")->item(0)->setCheckState(Qt::Checked);  // "Servidores"
    f->findChild<QAction*>(QStringLiteral("MenuItem1"))->trigger();       // reports: all
    f->findChild<QAction*>(QStringLiteral("MenuItem3"))->trigger();       // procedures: all ...
    f->findChild<QAction*>(QStringLiteral("MenuItem4"))->trigger();       // ... then none
    b(f.get(), "Botao_Salvar")->click();
    QCOMPARE(msgs.textos(), QStringList());
    // Saved, the window browses the user with his grants checked, read only.
    QCOMPARE(marcados(lista(f.get(), "clbCadastros")), QStringList({"Servidores"}));
    QCOMPARE(marcados(lista(f.get(), "clbRelatorios")), TitulosDaClasse(2));
    QCOMPARE(marcados(lista(f.get(), "clbOutros")), QStringList());
    QVERIFY(!(lista(f.get(), "clbOutros")->item(0)->flags() & Qt::ItemIsUserCheckable));
    QVERIFY(!f->findChild<QAction*>(QStringLiteral("MenuItem3"))->isEnabled());

    const QStringList esperado = QStringList{QStringLiteral("Servidores")} + TitulosDaClasse(2);
    QStringList gravados;
    int n = 0;
    for (const bd::Linha& l : con().consultar(
             QStringLiteral("SELECT ACESSO, TITULO FROM USUARIOS_ACESSOS WHERE IDUSUARIO = '0007' "
                            "ORDER BY CAST(ACESSO AS INTEGER)"))) {
      QCOMPARE(l[0].texto(), QString::number(++n));
      gravados << l[1].texto();
    }
    QCOMPARE(gravados, esperado);
    const QString hash = senhaGravada(QStringLiteral("0007"));

    // Editing: the lists again, their grants checked; the password edits start empty.
    b(f.get(), "Botao_Alterar")->click();
    QCOMPARE(marcados(lista(f.get(), "clbCadastros")), QStringList({"Servidores"}));
    QCOMPARE(marcados(lista(f.get(), "clbRelatorios")), TitulosDaClasse(2));
    QCOMPARE(marcados(lista(f.get(), "clbOutros")), QStringList());
    QCOMPARE(e(f.get(), "C3")->text(), QString());
    QVERIFY(!e(f.get(), "C3")->isReadOnly());
    f->findChild<QAction*>(QStringLiteral("MenuItem2"))->trigger();  // reports: none
    f->findChild<QAction*>(QStringLiteral("BloqueartodososCadastros1"))->trigger();
    f->findChild<QAction*>(QStringLiteral("LiberartodososCadastros1"))->trigger();
    b(f.get(), "Botao_Salvar")->click();
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM USUARIOS_ACESSOS")),
             int(TitulosDaClasse(1).size()));
    QCOMPARE(senhaGravada(QStringLiteral("0007")), hash);
    QVERIFY(entra(QStringLiteral("0007"), QStringLiteral("SENHA1")));
  }

  // A user picked, in the search grid or by his code, shows his grants at once, read only:
  // clicks and the pop-up menus change nothing. Alterar makes them editable; Cancelar shows
  // them as stored again.
  void concessoesNavegando() {
    insereUsuario(QStringLiteral("0001"), QStringLiteral("VELHA"));
    insereUsuario(QStringLiteral("0002"), QStringLiteral("OUTRA"));
    const QString cadastro = TitulosDaClasse(1).value(1);
    con().executar(
        QStringLiteral("INSERT INTO USUARIOS_ACESSOS (IDUSUARIO, ACESSO, TITULO) "
                       "VALUES ('0001', '1', 'Servidores')"));
    con().executar(QStringLiteral("INSERT INTO USUARIOS_ACESSOS (IDUSUARIO, ACESSO, TITULO) "
                                  "VALUES ('0002', '1', :T)"),
                   {{QStringLiteral("T"), cadastro}});
    GravadorMensagens msgs;
    auto f = abre();
    QListWidget* cadastros = lista(f.get(), "clbCadastros");
    QCOMPARE(linhas(cadastros), TitulosDaClasse(1));
    QCOMPARE(marcados(cadastros), QStringList({"Servidores"}));
    QCOMPARE(lista(f.get(), "clbRelatorios")->count(), TitulosDaClasse(2).size());
    QCOMPARE(marcados(lista(f.get(), "clbRelatorios")), QStringList());

    // A click on a line and "Liberar todos" while browsing change nothing.
    QListWidgetItem* item = cadastros->item(2);
    const QRect r = cadastros->visualItemRect(item);
    QTest::mouseClick(cadastros->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseClick(cadastros->viewport(), Qt::LeftButton, {},
                      QPoint(r.left() + r.height() / 2, r.center().y()));
    QCOMPARE(item->checkState(), Qt::Unchecked);
    f->findChild<QAction*>(QStringLiteral("LiberartodososCadastros1"))->trigger();
    QCOMPARE(marcados(cadastros), QStringList({"Servidores"}));

    // Picked in "Pesquisa Simples", as the clerk picks him.
    f->paginas()->setCurrentIndex(1);
    f->ClicaTituloSimples(0);
    auto* procura = e(f.get(), "Procura");
    QTest::keyClicks(procura, QStringLiteral("2"));
    QTest::keyClick(procura, Qt::Key_Return);
    QCOMPARE(f->paginas()->currentIndex(), 0);
    QCOMPARE(e(f.get(), "K1")->text(), QStringLiteral("0002"));
    QCOMPARE(linhas(cadastros), TitulosDaClasse(1));
    QCOMPARE(marcados(cadastros), QStringList({cadastro}));

    f->AbreRegistro({{QStringLiteral("UM"), QStringLiteral("0001")}});
    QCOMPARE(marcados(cadastros), QStringList({"Servidores"}));
    f->AbreRegistro({{QStringLiteral("UM"), QStringLiteral("0002")}});
    QCOMPARE(marcados(cadastros), QStringList({cadastro}));

    b(f.get(), "Botao_Alterar")->click();
    QVERIFY(cadastros->item(0)->flags() & Qt::ItemIsUserCheckable);
    f->findChild<QAction*>(QStringLiteral("LiberartodososCadastros1"))->trigger();
    QCOMPARE(marcados(cadastros), TitulosDaClasse(1));
    b(f.get(), "Botao_Cancelar")->click();
    // The grants as stored, read only again.
    QCOMPARE(marcados(cadastros), QStringList({cadastro}));
    QCOMPARE(linhas(cadastros), TitulosDaClasse(1));
    QVERIFY(!(cadastros->item(0)->flags() & Qt::ItemIsUserCheckable));
    QCOMPARE(msgs.textos(), QStringList());
  }

  // A user stored without a CPF (the installation's first user may be) gets it typed once:
  // on Alterar the CPF is open while the stored one is empty, and Salvar asks for it; once
  // stored it is a key again, typed only when a user is inserted.
  void cpfDigitadoUmaVez() {
    con().executar(QStringLiteral("INSERT INTO USUARIOS (IDUSUARIO, USUARIO, SENHA, NIVEL) "
                                  "VALUES ('0001', 'ADMINISTRADOR', :S, 'AVANÇADO')"),
                   {{QStringLiteral("S"), GeraHashSenha(QStringLiteral("VELHA"))}});
    GravadorMensagens msgs;
    auto f = abre();
    QLineEdit* k2 = e(f.get(), "K2");
    QVERIFY(k2->isReadOnly());
    b(f.get(), "Botao_Alterar")->click();
    QVERIFY(!k2->isReadOnly());
    QVERIFY(e(f.get(), "K1")->isReadOnly());
    b(f.get(), "Botao_Salvar")->click();
    QCOMPARE(msgs.textos(), QStringList({kCancelado + "Informe CPF"}));
    msgs.limpar();
    // Still open after a refused Salvar.
    QVERIFY(!k2->isReadOnly());
    digitaCpf(f.get(), kCpf);
    b(f.get(), "Botao_Salvar")->click();
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(con().valor(QStringLiteral("SELECT CPF FROM USUARIOS")).texto(), kCpf);
    QVERIFY(entra(QStringLiteral("0001"), QStringLiteral("VELHA")));
    QVERIFY(k2->isReadOnly());

    b(f.get(), "Botao_Alterar")->click();
    QVERIFY(k2->isReadOnly());
    b(f.get(), "Botao_Cancelar")->click();
    // A new user types it, as always.
    b(f.get(), "Botao_Novo")->click();
    QVERIFY(!k2->isReadOnly());
  }

  // On Alterar an empty password pair keeps the stored password; a new one typed twice
  // replaces it.
  void senhaAoAlterar_data() {
    QTest::addColumn<QString>("nova");
    QTest::newRow("sem digitar") << QString();
    QTest::newRow("nova senha") << QStringLiteral("nova");
  }
  void senhaAoAlterar() {
    QFETCH(QString, nova);
    insereUsuario(QStringLiteral("0001"), QStringLiteral("VELHA"));
    GravadorMensagens msgs;
    auto f = abre();
    QCOMPARE(e(f.get(), "K1")->text(), QStringLiteral("0001"));
    QCOMPARE(e(f.get(), "C3")->text(), QString());
    b(f.get(), "Botao_Alterar")->click();
    QCOMPARE(e(f.get(), "C3")->text(), QString());
    QCOMPARE(e(f.get(), "C4")->text(), QString());
    digita(e(f.get(), "C1"), QStringLiteral("jose silva"));
    if (!nova.isEmpty()) {
      digita(e(f.get(), "C3"), nova);
      digita(e(f.get(), "C4"), nova);
    }
    b(f.get(), "Botao_Salvar")->click();
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(con().valor(QStringLiteral("SELECT USUARIO FROM USUARIOS")).texto(),
             QStringLiteral("JOSE SILVA"));
    QCOMPARE(entra(QStringLiteral("0001"), QStringLiteral("VELHA")), nova.isEmpty());
    if (!nova.isEmpty()) QVERIFY(entra(QStringLiteral("0001"), nova.toUpper()));
    QVERIFY(con().valor(QStringLiteral("SELECT CONFIRMA FROM USUARIOS")).nulo());
  }

  // A user's cost centres: picked in the centres lookup, each once, written with the user.
  void centrosDeCustos() {
    for (const char* c : {"0001", "0002"})
      con().executar(QStringLiteral("INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES (:C, 'C')"),
                     {{QStringLiteral("C"), QString::fromLatin1(c)}});
    GravadorMensagens msgs;
    auto f = abre();
    b(f.get(), "Botao_Novo")->click();
    QPushButton* novo2 = b(f.get(), "Botao_Novo2");
    QVERIFY(b(f.get(), "Botao_Excluir2"));
    QVERIFY(!b(f.get(), "Botao_Salvar2"));
    novo2->click();
    QCOMPARE(msgs.textos(),
             QStringList({"Atenção, primeiro cadastre o usuário para em seguida cadastrar os "
                          "centros de custos"}));
    msgs.limpar();
    preenche(f.get(), QStringLiteral("7"), QStringLiteral("abc"));
    auto escolhe = [](int linha) {
      QTimer::singleShot(0, [linha] {
        auto* p = qobject_cast<TFrm_Procura*>(
            RegistroDeJanelas::instancia(QStringLiteral("TFrm_ProcuraCentros")).data());
        if (!p || !p->isVisible()) qFatal("lookup not shown");
        p->Escolhe(linha);
      });
    };
    escolhe(1);
    novo2->click();
    escolhe(1);
    novo2->click();
    QCOMPARE(msgs.textos(), QStringList({"Atenção, centro de custos já faz parte da base"}));
    QCOMPARE(f->nivel({1})->quantidade(), 1);
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM USUARIOS_CENTROS")), 0);  // pending
    b(f.get(), "Botao_Salvar")->click();
    QCOMPARE(con()
                 .valor(QStringLiteral("SELECT IDUSUARIO || '/' || IDCENTRO FROM "
                                       "USUARIOS_CENTROS"))
                 .texto(),
             QStringLiteral("0007/0002"));
  }

  // Deleting a user takes its grants and cost centres with it.
  void excluirLevaConcessoesECentros() {
    insereUsuario(QStringLiteral("0001"), QStringLiteral("VELHA"));
    insereUsuario(QStringLiteral("0002"), QStringLiteral("OUTRA"));
    for (const char* u : {"0001", "0002"}) {
      const QString usuario = QString::fromLatin1(u);
      con().executar(QStringLiteral("INSERT INTO USUARIOS_ACESSOS (IDUSUARIO, ACESSO, TITULO) "
                                    "VALUES (:U, '1', 'Servidores')"),
                     {{QStringLiteral("U"), usuario}});
      con().executar(QStringLiteral("INSERT INTO USUARIOS_CENTROS (IDUSUARIO, IDCENTRO) "
                                    "VALUES (:U, '0001')"),
                     {{QStringLiteral("U"), usuario}});
    }
    GravadorMensagens msgs;
    msgs.responder({true});
    auto f = abre();
    b(f.get(), "Botao_Excluir")->click();
    QCOMPARE(msgs.textos(), QStringList({"Confirma a exclusão ?"}));
    for (const char* t : {"USUARIOS", "USUARIOS_ACESSOS", "USUARIOS_CENTROS"})
      QCOMPARE(
          con().valor(QStringLiteral("SELECT LIST(IDUSUARIO) FROM ") + QLatin1String(t)).texto(),
          QStringLiteral("0002"));
  }

  // Opened from the menu: only level "AVANÇADO" gets in, and a saved user ends the program
  // once the register closes, so that the new rights apply at the next login.
  void pelaMenuEncerraDepoisDeGravar_data() {
    QTest::addColumn<QString>("nivel");
    QTest::addColumn<bool>("grava");
    QTest::addColumn<QStringList>("mensagens");
    QTest::newRow("médio") << QStringLiteral("MÉDIO") << false
                           << QStringList({"Atenção, você não é autorizado."});
    QTest::newRow("sem gravar") << QStringLiteral("AVANÇADO") << false << QStringList();
    QTest::newRow("gravando") << QStringLiteral("AVANÇADO") << true
                              << QStringList({"Atenção, o Tavor Folha de Pagamento - 2019 será "
                                              "desativado para atualizar acesso dos Usuários"});
  }
  void pelaMenuEncerraDepoisDeGravar() {
    QFETCH(QString, nivel);
    QFETCH(bool, grava);
    QFETCH(QStringList, mensagens);
    RegistroDeJanelas::esquecerTudo();
    RegistraJanelasCadastros();
    Global.NivelUsuario = nivel;
    const ItemMenu* usuarios = nullptr;
    for (const ItemMenu& i : ItensMenuPrincipal())
      if (i.padrao == Padrao::Usuarios) usuarios = &i;
    QVERIFY(usuarios);
    GravadorMensagens msgs;
    bool aberta = false;
    QObject contexto;  // the scripted clerk goes with the test when the register never shows
    QTimer::singleShot(0, &contexto, [&] {
      QDialog* f = RegistroDeJanelas::instancia(QStringLiteral("TFrm_Usuarios"));
      if (!f || !f->isVisible()) return;
      aberta = true;
      if (grava) {
        preencheNovo(f, QStringLiteral("9"), QStringLiteral("abc"));
        b(f, "Botao_Salvar")->click();
      }
      b(f, "Botao_Fechar")->click();
    });
    ExecutaItemMenu(*usuarios, LegendaDoItem(*usuarios), nullptr);
    QCOMPARE(aberta, nivel == u"AVANÇADO");
    QCOMPARE(msgs.textos(), mensagens);
    QCOMPARE(encerramentos, grava ? 1 : 0);
    QVERIFY(!RegistroDeJanelas::instancia(QStringLiteral("TFrm_Usuarios")));
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM USUARIOS")), grava ? 1 : 0);
  }
};

QTEST_MAIN(TstFrmUsuarios)
#include "tst_frm_usuarios.moc"

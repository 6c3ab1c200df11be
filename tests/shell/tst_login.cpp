/*
 * Drives the login dialog TFrm_Senha against a real database and checks what the user sees, what
 * lands in Global, what is stored and what is logged. One database module is opened in
 * initTestCase, filled with a few users and shared by the tests, while init resets the globals and
 * the shutdown counter before each one. Most tests follow the clerk's path: a code goes into
 * Campo1 and is looked up, a password goes into Campo2, then Botao_EntrarClick decides. Rows
 * written by one test stay for the next, so tests that need a special user insert one under a code
 * of their own. A few tests skip the dialog and call the password functions directly.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <optional>

#include "app/nucleo/uCodificaSenha.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uSenhas.h"
#include "shell/uEncerramento.h"
#include "shell/uFrm_Senha.h"
#include "shell/uLogin.h"
#include "support/GravadorLog.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"
#include "support/SessaoTeste.h"

// The login "Acesso ao Sistema" on a real database: the user looked up by code, the
// password checked against its hash (or the older stored form, replaced at once), the
// period of the run chosen.
class TstLogin : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  // Raised by the handler that initTestCase installs and set back to zero by init, so a test reads
  // only the shutdown requests it caused itself.
  int encerramentos = 0;

  // Valid only between initTestCase and cleanupTestCase, because the optional holds no module
  // outside that span.
  bd::Conexao& con() { return modulo->conexao(); }

  // Takes the password in its stored form, so the caller chooses between a hash and the older
  // encoding. The CPF is the same for users added here, which is why the tests expect
  // 529.982.247-25.
  void insereUsuario(const QString& codigo, const QString& nome, const QString& senhaArmazenada,
                     const QString& nivel = QStringLiteral("AVANÇADO")) {
    con().executar(QStringLiteral("INSERT INTO USUARIOS (IDUSUARIO, USUARIO, CPF, SENHA, NIVEL) "
                                  "VALUES (:ID, :NOME, :CPF, :SENHA, :NIVEL)"),
                   {{QStringLiteral("ID"), codigo},
                    {QStringLiteral("NOME"), nome},
                    {QStringLiteral("CPF"), QStringLiteral("529.982.247-25")},
                    {QStringLiteral("SENHA"), senhaArmazenada},
                    {QStringLiteral("NIVEL"), nivel}});
  }

  // Reads the column straight from the table, so a test sees what was really written and not what
  // the dialog holds.
  QString senhaGravada(const QString& codigo) {
    return con()
        .valor(QStringLiteral("SELECT SENHA FROM USUARIOS WHERE IDUSUARIO = :ID"),
               {{QStringLiteral("ID"), codigo}})
        .texto();
  }

  // Finds a child by object name and type. A missing widget ends the whole run through qFatal, so
  // callers use the result without a null check; renaming a widget in the dialog stops the tests
  // here.
  template <typename T>
  static T* achar(QWidget* w, const char* nome) {
    T* c = w->findChild<T*>(QString::fromLatin1(nome));
    if (!c) qFatal("widget %s missing", nome);
    return c;
  }

  // Types a code and leaves the field, as the clerk does.
  static void informaCodigo(TFrm_Senha& d, const QString& codigo) {
    // setText moves no focus and so triggers no leave event by itself; the exit handler is
    // therefore called by hand, which makes the lookup independent of window activation.
    achar<QLineEdit>(&d, "Campo1")->setText(codigo);
    d.Campo1Exit();
  }

 private slots:
  void initTestCase() {
    InstalaEncerramento([this] { ++encerramentos; });
    modulo.emplace();
    // The stored level differs from the default of insereUsuario, so a test that finds MÉDIO knows
    // it came from this row.
    insereUsuario(QStringLiteral("0012"), QStringLiteral("MARIA DA SILVA"),
                  GeraHashSenha(QStringLiteral("SEGREDO1")), QStringLiteral("MÉDIO"));
    insereUsuario(QStringLiteral("0020"), QStringLiteral("JOSE ANTIGO"),
                  CodificaSenha(QStringLiteral("VELHA"), kChaveSenha));
    insereUsuario(QStringLiteral("0030"), QStringLiteral("SEM SENHA"), QStringLiteral(""));
    // NULL is written in the SQL itself, so the column is truly null however a QString parameter
    // would be bound.
    con().executar(
        QStringLiteral("INSERT INTO USUARIOS (IDUSUARIO, USUARIO, SENHA) "
                       "VALUES ('0031', 'SENHA NULA', NULL)"));
  }

  void cleanupTestCase() { modulo.reset(); }

  // Qt Test runs this before each test function and again before each data row. It resets globals
  // and counter but not the database.
  void init() {
    IniciaGlobaisEm(modulo->pasta());
    Global.ListaCompetencias = QStringList{QStringLiteral("01/2020"), QStringLiteral("13/2019")};
    encerramentos = 0;
    ReiniciaEncerramento();
  }

  void aparencia() {
    TFrm_Senha d;
    d.show();
    QCOMPARE(d.windowTitle(), QStringLiteral("Tavor Folha de Pagamento - 2019"));
    // Without a close button the ways out that remain to the user are the dialog's own, and those
    // are covered by the login and cancel tests.
    QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
    auto* senha = achar<QLineEdit>(&d, "Campo2");
    QCOMPARE(senha->echoMode(), QLineEdit::Password);
    // The hint returns the mask character as a code point, hence the int. It is asked of the
    // widget's own style, with the widget as argument, so a style set on this field alone counts.
    QCOMPARE(senha->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, senha),
             int('@'));
    QCOMPARE(achar<QLineEdit>(&d, "Campo1")->maxLength(), 4);
    QVERIFY(achar<QLineEdit>(&d, "CampoE4")->isReadOnly());
    // Out of the tab order; a click takes the focus, so what is typed then goes nowhere.
    QCOMPARE(achar<QLineEdit>(&d, "CampoE4")->focusPolicy(), Qt::ClickFocus);
    auto* periodo = achar<QComboBox>(&d, "Campo3");
    QVERIFY(!periodo->isEditable());
    QCOMPARE(periodo->count(), 2);
    QCOMPARE(periodo->currentText(), QStringLiteral("01/2020"));
    QCOMPARE(achar<QPushButton>(&d, "Botao_Entrar")->text(), QStringLiteral("&Entrar"));
    QCOMPARE(achar<QPushButton>(&d, "Botao_Cancelar")->text(), QStringLiteral("&Cancelar"));
  }

  // A long name shows from its beginning, also when the same code is looked up again.
  void nomeLongoMostraOInicio() {
    const QString longo =
        QStringLiteral("MARIA APARECIDA DOS SANTOS NASCIMENTO DE OLIVEIRA E ALBUQUERQUE");
    insereUsuario(QStringLiteral("0040"), longo, GeraHashSenha(QStringLiteral("X")));
    TFrm_Senha d;
    d.show();
    // Widths and scroll position mean something only once the window has been laid out and shown.
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    auto* nome = achar<QLineEdit>(&d, "CampoE4");
    // Guards the test itself: if the name fitted the field, the checks below would hold without
    // any scrolling back.
    QVERIFY(nome->fontMetrics().horizontalAdvance(longo) > nome->width());
    // The second round sets the text that is already there. QLineEdit leaves the cursor at the end
    // after setText, so the dialog has to bring it back to the start both times.
    for (int vez = 0; vez < 2; ++vez) {
      informaCodigo(d, QStringLiteral("0040"));
      QCOMPARE(nome->text(), longo);
      QCOMPARE(nome->cursorPosition(), 0);
      // The cursor position is only an index; its rectangle near the left edge shows that the
      // visible part really begins with the name.
      QVERIFY(nome->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < nome->width() / 4);
    }
  }

  void senhaDigitadaViraMaiuscula() {
    TFrm_Senha d;
    d.show();
    auto* senha = achar<QLineEdit>(&d, "Campo2");
    senha->setFocus();
    // Lower case goes in as key events, since the conversion belongs to typing; the other tests
    // set text that is already in capitals.
    QTest::keyClicks(senha, QStringLiteral("segredo1"));
    QCOMPARE(senha->text(), QStringLiteral("SEGREDO1"));
  }

  void enterPassaAoProximoControle() {
    TFrm_Senha d;
    d.show();
    // Keyboard focus exists only in an active window, and it may arrive later, so the focus checks
    // below retry.
    QVERIFY(QTest::qWaitForWindowActive(&d));
    auto* codigo = achar<QLineEdit>(&d, "Campo1");
    QTRY_VERIFY(codigo->hasFocus());
    QTest::keyClicks(codigo, QStringLiteral("12"));
    QTest::keyClick(codigo, Qt::Key_Return);
    QTRY_VERIFY(achar<QLineEdit>(&d, "Campo2")->hasFocus());
    // Leaving the code looked the user up.
    QCOMPARE(codigo->text(), QStringLiteral("0012"));
    QCOMPARE(achar<QLineEdit>(&d, "CampoE4")->text(), QStringLiteral("MARIA DA SILVA"));
    // Return in a QDialog can also press the default button; here it must move on without closing
    // the dialog.
    QVERIFY(d.isVisible());
  }

  // The code shown after a refused one ("0000", four digits, the field's limit) is replaced by
  // what is typed after a click, not kept because the field is full.
  void codigoDigitadoSobreOAnterior() {
    TFrm_Senha d;
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    informaCodigo(d, QStringLiteral("0"));
    auto* codigo = achar<QLineEdit>(&d, "Campo1");
    QCOMPARE(codigo->text(), QStringLiteral("0000"));
    // Focus leaves first, so the click counts as entering Campo1 and not as a click inside a field
    // that may still have focus.
    achar<QLineEdit>(&d, "Campo2")->setFocus();
    QTest::mouseClick(codigo, Qt::LeftButton, {}, codigo->rect().center());
    QTest::keyClicks(codigo, QStringLiteral("0012"));
    QCOMPARE(codigo->text(), QStringLiteral("0012"));
  }

  void codigoCompletadoComZeros() {
    TFrm_Senha d;
    d.show();
    informaCodigo(d, QStringLiteral("12"));
    QCOMPARE(achar<QLineEdit>(&d, "Campo1")->text(), QStringLiteral("0012"));
    QCOMPARE(achar<QLineEdit>(&d, "CampoE4")->text(), QStringLiteral("MARIA DA SILVA"));
    QCOMPARE(achar<QLineEdit>(&d, "CampoE5")->text(), QStringLiteral("529.982.247-25"));
    // The level is already set by the lookup, before any password is checked, whereas IdUsuario
    // stays empty until the login succeeds.
    QCOMPARE(Global.NivelUsuario, QStringLiteral("MÉDIO"));
  }

  void usuarioDesconhecido_data() {
    QTest::addColumn<QString>("codigo");
    QTest::newRow("inexistente") << QStringLiteral("77");
    QTest::newRow("vazio") << QString();
    // A quote would break a statement built by pasting the code into the SQL text; it must count
    // as just another unknown user.
    QTest::newRow("apostrofo") << QStringLiteral("1'");
  }
  void usuarioDesconhecido() {
    QFETCH(QString, codigo);
    GravadorMensagens msgs;
    TFrm_Senha d;
    d.show();
    // A known user is looked up first so that name, CPF and level are filled; the second lookup
    // then has something to clear.
    informaCodigo(d, QStringLiteral("12"));
    informaCodigo(d, codigo);
    QCOMPARE(achar<QLineEdit>(&d, "CampoE4")->text(), QString());
    QCOMPARE(achar<QLineEdit>(&d, "CampoE5")->text(), QString());
    QCOMPARE(Global.NivelUsuario, QString());
    d.Botao_EntrarClick();
    // One message only: the failed lookup itself stays silent and the refusal comes from Entrar.
    QCOMPARE(msgs.textos(), QStringList({"Primeiro informe usuário válido!"}));
    QVERIFY(d.isVisible());
    QVERIFY(Global.IdUsuario.isEmpty());
  }

  void senhaErradaMantemODialogo() {
    GravadorMensagens msgs;
    TFrm_Senha d;
    d.show();
    informaCodigo(d, QStringLiteral("12"));
    achar<QLineEdit>(&d, "Campo2")->setText(QStringLiteral("ERRADA"));
    for (int tentativa = 0; tentativa < 3; ++tentativa)
      d.Botao_EntrarClick();
    // Three attempts give three equal messages, so there is no limit within these tries that
    // closes the dialog or ends the program.
    QCOMPARE(msgs.textos(), QStringList(3, QStringLiteral("Atenção, senha inválida!")));
    QVERIFY(d.isVisible());
    // Rejected is also the initial result of a QDialog, so it is the visibility check above that
    // proves the dialog is still open.
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QVERIFY(Global.PeriodoFolha.mm().isEmpty());
    QCOMPARE(encerramentos, 0);
    // The right one still gets in.
    achar<QLineEdit>(&d, "Campo2")->setText(QStringLiteral("SEGREDO1"));
    d.Botao_EntrarClick();
    QCOMPARE(d.result(), int(QDialog::Accepted));
  }

  void entradaDefineASessao_data() {
    QTest::addColumn<QStringList>("periodos");
    QTest::addColumn<int>("escolhido");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("ano");
    QTest::newRow("primeiro") << QStringList{"01/2020", "13/2019"} << 0 << QStringLiteral("01")
                              << QStringLiteral("2020");
    // The period is split as text: "13/2019" gives month 13 and year 2019, a month that a calendar
    // date would refuse.
    QTest::newRow("decimo") << QStringList{"01/2020", "13/2019"} << 1 << QStringLiteral("13")
                            << QStringLiteral("2019");
    // With no periods there is nothing to select, marked by -1; the login still succeeds and
    // leaves month and year empty.
    QTest::newRow("sem periodos") << QStringList() << -1 << QString() << QString();
  }
  void entradaDefineASessao() {
    QFETCH(QStringList, periodos);
    QFETCH(int, escolhido);
    QFETCH(QString, mes);
    QFETCH(QString, ano);
    // Replaces the list from init before the dialog exists, so the combo box offers this row's
    // periods.
    Global.ListaCompetencias = periodos;
    GravadorMensagens msgs;
    TFrm_Senha d;
    d.show();
    informaCodigo(d, QStringLiteral("12"));
    achar<QLineEdit>(&d, "Campo2")->setText(QStringLiteral("SEGREDO1"));
    if (escolhido >= 0) achar<QComboBox>(&d, "Campo3")->setCurrentIndex(escolhido);
    d.Botao_EntrarClick();
    QCOMPARE(msgs.quantidade(), 0);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QVERIFY(!d.isVisible());
    QCOMPARE(Global.PeriodoFolha.mm(), mes);
    QCOMPARE(Global.PeriodoFolha.aaaa(), ano);
    QCOMPARE(Global.IdUsuario, QStringLiteral("0012"));
    QCOMPARE(Global.NomeUsuario, QStringLiteral("MARIA DA SILVA"));
    QCOMPARE(Global.CPFUsuario, QStringLiteral("529.982.247-25"));
    QCOMPARE(Global.NivelUsuario, QStringLiteral("MÉDIO"));
  }

  // A password still in the older stored form logs in, and is then kept only as a hash.
  void senhaNaFormaAntigaViraHash() {
    // Checks the starting point. This test turns user 0020 into a hashed one for the rest of the
    // run, so later tests that need the older form insert their own user.
    QVERIFY(!SenhaEmHash(senhaGravada(QStringLiteral("0020"))));
    GravadorMensagens msgs;
    TFrm_Senha d;
    d.show();
    informaCodigo(d, QStringLiteral("20"));
    achar<QLineEdit>(&d, "Campo2")->setText(QStringLiteral("VELHA"));
    d.Botao_EntrarClick();
    QCOMPARE(msgs.quantidade(), 0);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    const QString gravada = senhaGravada(QStringLiteral("0020"));
    QVERIFY2(gravada.startsWith(QStringLiteral("$argon2id$")), qPrintable(gravada));
    // An encoded Argon2 hash carries its own salt, so the stored text is verified against the
    // password and not compared with a fixed string.
    QVERIFY(ConfereHashSenha(QStringLiteral("VELHA"), gravada));
    // insereUsuario does not name CONFIRMA, so this fails if the login writes anything into it.
    QVERIFY(con()
                .valor(QStringLiteral("SELECT CONFIRMA FROM USUARIOS WHERE IDUSUARIO = '0020'"))
                .nulo());
    // The next login goes through the hash.
    TFrm_Senha outro;
    outro.show();
    informaCodigo(outro, QStringLiteral("20"));
    achar<QLineEdit>(&outro, "Campo2")->setText(QStringLiteral("VELHA"));
    outro.Botao_EntrarClick();
    QCOMPARE(outro.result(), int(QDialog::Accepted));
  }

  // The older password that the database refuses to replace by its hash: the clerk still
  // logs in and sees nothing; the log keeps the database's text, never the password.
  void trocaRecusadaPeloBancoFicaNoLog() {
    bd::Conexao& c = con();
    c.executar(QStringLiteral("INSERT INTO USUARIOS (IDUSUARIO, USUARIO, SENHA) "
                              "VALUES ('0022', 'AINDA ANTIGO', :S)"),
               {{QStringLiteral("S"), CodificaSenha(QStringLiteral("PALAVRA"), kChaveSenha)}});
    c.executar(QStringLiteral("CREATE EXCEPTION E_SEM_TROCA 'troca de senha recusada'"));
    // The trigger blocks every update of USUARIOS, not just this user's, while the insert above is
    // unaffected.
    c.executar(QStringLiteral(
        "CREATE TRIGGER T_SEM_TROCA FOR USUARIOS BEFORE UPDATE AS BEGIN EXCEPTION E_SEM_TROCA; "
        "END"));
    const QString antes = senhaGravada(QStringLiteral("0022"));
    GravadorMensagens msgs;
    GravadorLog log;
    TFrm_Senha d;
    d.show();
    informaCodigo(d, QStringLiteral("22"));
    achar<QLineEdit>(&d, "Campo2")->setText(QStringLiteral("PALAVRA"));
    d.Botao_EntrarClick();
    // Both objects go before the first check, because a failing QCOMPARE returns at once and would
    // leave the trigger blocking later updates, such as the one in senhaEmBrancoNaoEntra. The
    // trigger goes first since it depends on the exception.
    c.executar(QStringLiteral("DROP TRIGGER T_SEM_TROCA"));
    c.executar(QStringLiteral("DROP EXCEPTION E_SEM_TROCA"));
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(msgs.quantidade(), 0);
    QCOMPARE(senhaGravada(QStringLiteral("0022")), antes);
    const QStringList registrados = log.textos(QStringLiteral("folha.shell"));
    QCOMPARE(registrados.size(), 1);
    QVERIFY2(registrados[0].contains(QStringLiteral("troca de senha recusada")),
             qPrintable(log.tudo()));
    QVERIFY2(registrados[0].contains(QStringLiteral("0022")), qPrintable(log.tudo()));
    // Compared without regard to case, so a copy of the password in lower case would be caught
    // too.
    QVERIFY2(!log.tudo().contains(QStringLiteral("PALAVRA"), Qt::CaseInsensitive),
             qPrintable(log.tudo()));
  }

  // Without a database the login shows the data layer's text, as every error box does, and
  // logs it.
  void semBancoMostraELogaOErro() {
    TdmPrincipal semConexao;
    // The global pointer now refers to a local object. It is set back before the first check,
    // since a failing check returns early and would leave it dangling for the tests that follow.
    dmPrincipal = &semConexao;
    GravadorMensagens msgs;
    GravadorLog log;
    TFrm_Senha d;
    d.show();
    informaCodigo(d, QStringLiteral("12"));
    achar<QLineEdit>(&d, "Campo2")->setText(QStringLiteral("SEGREDO1"));
    d.Botao_EntrarClick();
    dmPrincipal = &modulo->dm();
    // The lookup fails (the error box), so Entrar finds no user.
    QCOMPARE(msgs.textos(), (QStringList{QStringLiteral("Não há conexão com o banco de dados."),
                                         QStringLiteral("Primeiro informe usuário válido!")}));
    QCOMPARE(msgs.pedidos()[0].tipo, TipoMensagem::Erro);
    QCOMPARE(d.result(), int(QDialog::Rejected));
    const QStringList registrados = log.textos(QStringLiteral("folha.shell"));
    QCOMPARE(registrados.size(), 1);
    // The log holds the padded code, 0012 for the typed 12, so the failure can be traced to a
    // user.
    QVERIFY2(registrados[0].contains(QStringLiteral("0012")), qPrintable(log.tudo()));
    QVERIFY2(registrados[0].contains(QStringLiteral("Não há conexão com o banco de dados.")),
             qPrintable(log.tudo()));
    QVERIFY(!log.tudo().contains(QStringLiteral("SEGREDO1")));
  }

  void senhaAntigaErradaNaoMudaNada() {
    bd::Conexao& c = con();
    c.executar(QStringLiteral("INSERT INTO USUARIOS (IDUSUARIO, USUARIO, SENHA) "
                              "VALUES ('0021', 'OUTRO ANTIGO', :S)"),
               {{QStringLiteral("S"), CodificaSenha(QStringLiteral("CERTA"), kChaveSenha)}});
    const QString antes = senhaGravada(QStringLiteral("0021"));
    // Calls the check directly with a password that differs only in case, which the dialog's
    // conversion to capitals would hide. A refused password must not trigger the replacement by a
    // hash either, hence the comparison below.
    QVERIFY(!ConfereSenhaLogin(c, QStringLiteral("0021"), antes, QStringLiteral("certa")));
    QCOMPARE(senhaGravada(QStringLiteral("0021")), antes);
  }

  // A user without a stored password (empty or null) does not log in, whatever is typed:
  // the administrator sets one first.
  void semSenhaGravadaNaoEntra_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("digitada");
    // Nothing typed encodes to empty text, as transformacaoAntiga shows, so comparing encoded
    // forms alone would not be enough to refuse this case.
    QTest::newRow("vazia, nada digitado") << QStringLiteral("30") << QString();
    QTest::newRow("vazia, algo digitado") << QStringLiteral("30") << QStringLiteral("X");
    QTest::newRow("nula, nada digitado") << QStringLiteral("31") << QString();
  }
  void semSenhaGravadaNaoEntra() {
    QFETCH(QString, codigo);
    QFETCH(QString, digitada);
    GravadorMensagens msgs;
    TFrm_Senha d;
    d.show();
    informaCodigo(d, codigo);
    achar<QLineEdit>(&d, "Campo2")->setText(digitada);
    d.Botao_EntrarClick();
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Atenção, senha inválida!")});
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QVERIFY(Global.IdUsuario.isEmpty());
  }

  // A password of blanks, stored by an earlier version's tools, is no password: typed, it
  // never logs in.
  void senhaEmBrancoNaoEntra() {
    bd::Conexao& c = con();
    // The typed blanks match the stored ones here and again in the older form below, so the
    // refusal has to come from the rule on blank passwords and not from a mismatch.
    c.executar(QStringLiteral("INSERT INTO USUARIOS (IDUSUARIO, USUARIO, SENHA) "
                              "VALUES ('0032', 'EM BRANCO', :S)"),
               {{QStringLiteral("S"), GeraHashSenha(QStringLiteral("   "))}});
    const QString gravada = senhaGravada(QStringLiteral("0032"));
    QVERIFY(!ConfereSenhaLogin(c, QStringLiteral("0032"), gravada, QStringLiteral("   ")));
    c.executar(QStringLiteral("UPDATE USUARIOS SET SENHA = :S WHERE IDUSUARIO = '0032'"),
               {{QStringLiteral("S"), CodificaSenha(QStringLiteral("  "), kChaveSenha)}});
    QVERIFY(!ConfereSenhaLogin(c, QStringLiteral("0032"), senhaGravada(QStringLiteral("0032")),
                               QStringLiteral("  ")));
  }

  void cancelarEncerraOPrograma() {
    TFrm_Senha d;
    d.show();
    // Escape goes through the dialog's own key handling, and the exact count of one shows that
    // leaving this way asks for the shutdown once.
    QTest::keyClick(&d, Qt::Key_Escape);
    QCOMPARE(encerramentos, 1);
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Rejected));
  }

  void transformacaoAntiga_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("chave");
    QTest::addColumn<QString>("codificado");
    QTest::newRow("vazio") << QString() << 7 << QString();
    // The key is added to each character code: A is 65, plus 7 gives 72, which is H.
    QTest::newRow("letras") << QStringLiteral("ABC") << 7 << QStringLiteral("HIJ");
    // Codes wrap at 16 bits: 0xFFFE + 3 = 0x10001, which keeps 0x0001. Decoding subtracts 3 and
    // wraps back to 0xFFFE.
    QTest::newRow("volta ao zero")
        << QString(QChar(char16_t(0xFFFE))) << 3 << QString(QChar(char16_t(0x0001)));
  }
  // Checks both directions, so the two functions must stay exact inverses for the same key; older
  // stored passwords depend on the encoding not changing.
  void transformacaoAntiga() {
    QFETCH(QString, texto);
    QFETCH(int, chave);
    QFETCH(QString, codificado);
    QCOMPARE(CodificaSenha(texto, chave), codificado);
    QCOMPARE(DecodificaSenha(codificado, chave), texto);
  }
};

// Supplies a main with the QApplication that widgets need. The moc include after it is required
// because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TstLogin)
#include "tst_login.moc"

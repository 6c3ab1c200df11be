#include <QDir>
#include <QTest>

#include "app/dados/ErroBanco.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "support/BancoTeste.h"
#include "support/GravadorMensagens.h"
#include "support/ServidorFirebirdTeste.h"
#include "support/SessaoTeste.h"

// Network mode through a real Firebird server on this machine (scripts/test starts a
// private one and says where through FOLHA_SERVIDOR_*).
class TstRede : public QObject {
  Q_OBJECT

  QString servidor, usuario, senha;

 private slots:
  void initTestCase() {
    EXIGE_SERVIDOR_FIREBIRD(s);
    servidor = s.servidor;
    usuario = s.usuario;
    senha = s.senha;
  }

  void redeLeEGravaOMesmoBanco() {
    BancoTeste banco;
    banco.conexao().executar(
        QStringLiteral("INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00001', 'Banco do Brasil')"));
    banco.conexao().executar(
        QStringLiteral("INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00104', 'Caixa Econômica')"));
    banco.fechar();  // the embedded engine must let go of the file for the server

    EscreveArquivoWin1252(QDir(banco.pasta()).filePath(QStringLiteral("clientes.ini")),
                          QStringLiteral("[dados_cliente]\nrede=1\nipnome=%1\n"
                                         "[instalacao]\nusuario_banco=%2\nsenha_banco=%3\n")
                              .arg(servidor, usuario, senha));
    EscreveArquivoWin1252(QDir(banco.pasta()).filePath(QStringLiteral("perfis.ini")),
                          QStringLiteral("[perfil_0]\nOrgaoNome=TESTE\n"));
    IniciaGlobaisEm(banco.pasta());
    QCOMPARE(Global.ServidorBanco, servidor);

    GravadorMensagens msgs;
    {
      TdmPrincipal dm;
      const QString antes = QDir::currentPath();
      QDir::setCurrent(banco.pasta());
      const auto r = dm.ConectaPorModo();
      QDir::setCurrent(antes);
      QVERIFY2(msgs.quantidade() == 0, qPrintable(msgs.textos().join(QLatin1Char(10))));
      QCOMPARE(r, TdmPrincipal::Resultado::Conectado);
      QVERIFY(dm.TavorConnection.parametros().banco.startsWith(servidor + QStringLiteral(":")));
      // Through the server, not the embedded engine.
      QVERIFY(!dm.TavorConnection
                   .valor(QStringLiteral("SELECT MON$REMOTE_PROTOCOL FROM MON$ATTACHMENTS "
                                         "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"))
                   .nulo());
      const auto linhas = dm.TavorConnection.consultar(
          QStringLiteral("SELECT IDBANCO, BANCO FROM BANCOS ORDER BY IDBANCO"));
      QCOMPARE(linhas.size(), 2);
      QCOMPARE(linhas[1]["BANCO"].texto(), QStringLiteral("Caixa Econômica"));
      dm.TavorConnection.executar(
          QStringLiteral("INSERT INTO BANCOS (IDBANCO, BANCO) VALUES (:C, :N)"),
          {{"C", "00237"}, {"N", "Bradesco – Conceição"}});
    }
    // The server has let go when the connection closed; the embedded engine sees the row.
    banco.reabrir();
    QCOMPARE(banco.conexao()
                 .valor(QStringLiteral("SELECT BANCO FROM BANCOS WHERE IDBANCO = '00237'"))
                 .texto(),
             QStringLiteral("Bradesco – Conceição"));
  }

  void senhaErradaNaoAparecenaMensagem() {
    BancoTeste banco;
    banco.fechar();
    IniciaGlobaisEm(banco.pasta());
    Global.ModoRede = true;
    Global.ServidorBanco = servidor;
    Global.SeparadorServidor = QStringLiteral(":");
    Global.UsuarioBanco = usuario;
    Global.SenhaBanco = QStringLiteral("SenhaErrada123");
    GravadorMensagens msgs;
    TdmPrincipal dm;
    const QString antes = QDir::currentPath();
    QDir::setCurrent(banco.pasta());
    QCOMPARE(dm.ConectaPorModo(), TdmPrincipal::Resultado::Falha);
    QDir::setCurrent(antes);
    QCOMPARE(msgs.quantidade(), 1);
    QVERIFY2(msgs.ultimo().contains(QStringLiteral("password")), qPrintable(msgs.ultimo()));
    QVERIFY(!msgs.ultimo().contains(QStringLiteral("SenhaErrada123")));
  }
};

QTEST_MAIN(TstRede)
#include "tst_rede.moc"

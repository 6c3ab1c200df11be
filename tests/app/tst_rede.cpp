#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <chrono>
#include <future>
#include <optional>
#include <thread>

#include "app/dados/Comando.h"
#include "app/dados/ErroBanco.h"
#include "app/dados/Transacao.h"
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

  // The server ends a connection (an administrator's disconnect) while it runs statements in
  // a transaction with a savepoint. The statement's error says, in Portuguese, that the
  // connection is lost, keeping the engine's text for the log; every later call fails at once
  // with it, and undoing, closing and opening again return at once: a rollback of the dead
  // transaction could wait without end. Tried at several moments, since where the cut lands
  // decides which call meets it.
  void conexaoEncerradaNoServidor_data() {
    QTest::addColumn<int>("atraso");
    for (int ms : {0, 40, 90, 150, 230, 310})
      QTest::addRow("%d ms", ms) << ms;
  }
  void conexaoEncerradaNoServidor() {
    QFETCH(int, atraso);
    BancoTeste banco;
    banco.conexao().executar(QStringLiteral("CREATE TABLE CORTE (N INTEGER)"));
    banco.fechar();
    bd::ParametrosConexao p;
    p.banco = servidor + u':' + banco.arquivo();
    p.usuario = usuario;
    p.senha = senha;
    bd::Conexao a, b;
    a.abrir(p);
    b.abrir(p);
    const qint64 idA =
        a.valor(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).inteiro();
    std::optional<bd::ErroBanco> erro;
    bool perdida = false;
    int recusados = 0;
    std::future<void> corte;
    QElapsedTimer relogio;
    // Everything A does after the cut runs in a thread of its own: a call that never returns
    // fails the test instead of holding it.
    std::future<void> trabalho = std::async(std::launch::async, [&] {
      bd::Transacao t(a, bd::Transacao::Espera::NaoAguarda);
      bd::Comando marca(a, QStringLiteral("SAVEPOINT S")),
          volta(a, QStringLiteral("ROLLBACK TO SAVEPOINT S")),
          insere(a, QStringLiteral("INSERT INTO CORTE (N) VALUES (:N)")),
          conta(a, QStringLiteral("SELECT COUNT(*) FROM CORTE"));
      corte = std::async(std::launch::async, [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(atraso));
        b.executar(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :A"),
                   {{QStringLiteral("A"), idA}});
      });
      try {
        for (int n = 0;; ++n) {
          marca.executar(t);
          insere.definir(QStringLiteral("N"), n).executar(t);
          conta.consultar(t);
          if (n % 50 == 49) t.confirmarEContinuar();
        }
      } catch (const bd::ErroBanco& e) {
        erro = e;
      }
      relogio.start();
      perdida = a.perdida();
      for (bd::Comando* c : {&volta, &marca}) {
        try {
          c->executar(t);
        } catch (const bd::ErroBanco& e) {
          recusados += e.conexaoPerdida();
        }
      }
      try {
        t.confirmar();
      } catch (const bd::ErroBanco& e) {
        recusados += e.conexaoPerdida();
      }
      t.desfazer();
    });
    QVERIFY2(trabalho.wait_for(std::chrono::seconds(20)) == std::future_status::ready,
             "the work on the cut connection did not return");
    trabalho.get();
    corte.get();
    QVERIFY(perdida);
    QCOMPARE(recusados, 3);
    QVERIFY(erro);
    QVERIFY(erro->conexaoPerdida());
    QCOMPARE(erro->texto(), QString::fromUtf8(bd::ErroBanco::kTextoConexaoPerdida));
    QVERIFY2(erro->detalhes().contains(QString::number(bd::ErroBanco::kConexaoEncerrada)) ||
                 erro->detalhes().contains(QString::number(bd::ErroBanco::kFalhaDeEscrita)) ||
                 erro->detalhes().contains(QString::number(bd::ErroBanco::kFalhaDeLeitura)),
             qPrintable(erro->detalhes()));
    // Any later statement, in a new transaction too, is refused at once in the same words.
    try {
      a.valor(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
      QFAIL("a statement ran on the lost connection");
    } catch (const bd::ErroBanco& e) {
      QVERIFY(e.conexaoPerdida());
      QCOMPARE(e.texto(), QString::fromUtf8(bd::ErroBanco::kTextoConexaoPerdida));
    }
    std::future<void> fecha = std::async(std::launch::async, [&] { a.fechar(); });
    QVERIFY2(fecha.wait_for(std::chrono::seconds(20)) == std::future_status::ready,
             "closing the cut connection did not return");
    QVERIFY2(relogio.elapsed() < 10000, qPrintable(QString::number(relogio.elapsed())));
    // Nothing it had not committed was kept; opened again, it works.
    a.abrir(p);
    QVERIFY(!a.perdida());
    const qint64 gravadas = b.valor(QStringLiteral("SELECT COUNT(*) FROM CORTE")).inteiro();
    QCOMPARE(gravadas % 50, 0);
    QCOMPARE(a.valor(QStringLiteral("SELECT COUNT(*) FROM CORTE")).inteiro(), gravadas);
  }

  // The cut met by a call that runs no statement of its own - the rows a statement changed,
  // read after the cut; a blob of a row fetched before it; a cursor closed after it - tells
  // the connection it is lost, as a statement's error does: the error is the lost
  // connection's, and nothing after it waits on the dead attachment.
  void perdaVistaForaDosComandos_data() {
    QTest::addColumn<QString>("chamada");
    for (const char* c : {"linhas alteradas", "blob", "fechar cursor"})
      QTest::newRow(c) << QString::fromLatin1(c);
  }
  void perdaVistaForaDosComandos() {
    QFETCH(QString, chamada);
    BancoTeste banco;
    banco.conexao().executar(
        QStringLiteral("CREATE TABLE CORTE (N INTEGER, B BLOB SUB_TYPE TEXT)"));
    for (int n = 0; n < 3; ++n)
      banco.conexao().executar(QStringLiteral("INSERT INTO CORTE (N, B) VALUES (:N, 'texto')"),
                               {{QStringLiteral("N"), n}});
    banco.fechar();
    bd::ParametrosConexao p;
    p.banco = servidor + u':' + banco.arquivo();
    p.usuario = usuario;
    p.senha = senha;
    bd::Conexao a, b;
    a.abrir(p);
    b.abrir(p);
    const qint64 idA =
        a.valor(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).inteiro();
    const auto corta = [&] {
      b.executar(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :A"),
                 {{QStringLiteral("A"), idA}});
    };
    std::optional<bd::ErroBanco> erro;
    std::future<void> trabalho = std::async(std::launch::async, [&] {
      bd::Transacao t(a);
      bd::Comando altera(a, QStringLiteral("UPDATE CORTE SET N = N + 1")),
          le(a, QStringLiteral("SELECT N, B FROM CORTE"));
      try {
        if (chamada == u"linhas alteradas") {
          bd::LinhasAlteradas alteradas = altera.executar(t);
          corta();
          (void)int(std::move(alteradas));
        } else {
          bd::Cursor c = le.abrir(t);
          c.proximo();
          corta();
          if (chamada == u"blob")
            (void)c.texto(1);
          else
            c.fechar();
        }
      } catch (const bd::ErroBanco& e) {
        erro = e;
      }
      // A cursor's close the client keeps for later learns nothing: the rollback then does.
      try {
        t.desfazer();
      } catch (const bd::ErroBanco& e) {
        if (!erro) erro = e;
      }
    });
    QVERIFY2(trabalho.wait_for(std::chrono::seconds(20)) == std::future_status::ready,
             "the work on the cut connection did not return");
    trabalho.get();
    QVERIFY(a.perdida());
    if (chamada != u"fechar cursor") QVERIFY(erro);
    if (erro) QVERIFY2(erro->conexaoPerdida(), qPrintable(erro->texto()));
    std::future<void> fecha = std::async(std::launch::async, [&] { a.fechar(); });
    QVERIFY2(fecha.wait_for(std::chrono::seconds(20)) == std::future_status::ready,
             "closing the cut connection did not return");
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
    // In words, naming the settings to correct; the engine's English is the log's.
    QVERIFY2(msgs.ultimo().contains(QStringLiteral("recusou o usuário ou a senha")),
             qPrintable(msgs.ultimo()));
    QVERIFY2(msgs.ultimo().contains(QStringLiteral("senha_banco")), qPrintable(msgs.ultimo()));
    QVERIFY2(!msgs.ultimo().contains(QStringLiteral("password")), qPrintable(msgs.ultimo()));
    QVERIFY(!msgs.ultimo().contains(QStringLiteral("SenhaErrada123")));
  }
};

QTEST_MAIN(TstRede)
#include "tst_rede.moc"

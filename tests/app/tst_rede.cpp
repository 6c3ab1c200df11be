#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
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

  // The settings of a workstation in network mode: the server, and `extra` lines of its own.
  QString clientesEmRede(const QString& extra) const {
    return QStringLiteral(
               "[dados_cliente]\nrede=1\nipnome=%1\n%2[instalacao]\nusuario_banco=%3\n"
               "senha_banco=%4\n")
        .arg(servidor, extra, usuario, senha);
  }

  // ConectaPorModo as the main window runs it, started in `pasta`.
  static TdmPrincipal::Resultado conectaEm(TdmPrincipal& dm, const QString& pasta) {
    const QString antes = QDir::currentPath();
    QDir::setCurrent(pasta);
    const auto r = dm.ConectaPorModo();
    QDir::setCurrent(antes);
    return r;
  }

  // A second workstation as the README sets it up: the installation made in the server's
  // folder, whose clientes.ini names the database's folder on the server (pasta_servidor), and a
  // workstation installed in a folder of another path with copies of its clientes.ini and
  // perfis.ini. Both start in network mode on the one database: what one writes the other
  // reads, and the second folder gets no database of its own.
  void segundaEstacaoDeOutraPasta() {
    BancoTeste banco;
    banco.conexao().executar(
        QStringLiteral("INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00001', 'Banco do Brasil')"));
    banco.fechar();
    const QString primeira = banco.pasta();
    EscreveArquivoWin1252(QDir(primeira).filePath(QStringLiteral("clientes.ini")),
                          clientesEmRede(QStringLiteral("pasta_servidor=%1\n").arg(primeira)));
    EscreveArquivoWin1252(QDir(primeira).filePath(QStringLiteral("perfis.ini")),
                          QStringLiteral("[perfil_0]\nOrgaoNome=SAAE DE TESTE\n"));
    QTemporaryDir outra;
    const QString segunda = QDir(outra.path()).filePath(QStringLiteral("Estação 2"));
    QVERIFY(QDir().mkpath(segunda));
    for (const char* nome : {"clientes.ini", "perfis.ini"})
      QVERIFY(QFile::copy(QDir(primeira).filePath(QString::fromLatin1(nome)),
                          QDir(segunda).filePath(QString::fromLatin1(nome))));

    GravadorMensagens msgs;
    TdmPrincipal estacao1, estacao2;
    IniciaGlobaisEm(primeira);
    QCOMPARE(conectaEm(estacao1, primeira), TdmPrincipal::Resultado::Conectado);
    IniciaGlobaisEm(segunda);
    QCOMPARE(Global.PastaServidor, primeira);
    QCOMPARE(conectaEm(estacao2, segunda), TdmPrincipal::Resultado::Conectado);
    QVERIFY2(msgs.quantidade() == 0, qPrintable(msgs.textos().join(QLatin1Char(10))));
    QCOMPARE(estacao2.TavorConnection.parametros().banco,
             servidor + QStringLiteral(":") + banco.arquivo());
    QCOMPARE(estacao2.TavorConnection.valor(QStringLiteral("SELECT BANCO FROM BANCOS")).texto(),
             QStringLiteral("Banco do Brasil"));
    estacao2.TavorConnection.executar(
        QStringLiteral("INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00104', 'Caixa')"));
    QCOMPARE(estacao1.TavorConnection
                 .valor(QStringLiteral("SELECT BANCO FROM BANCOS WHERE IDBANCO = '00104'"))
                 .texto(),
             QStringLiteral("Caixa"));
    QVERIFY(!QFile::exists(QDir(segunda).filePath(QStringLiteral("SOLVANE.FDB"))));
  }

  // A workstation in network mode that does not reach a database it can work on is told, in
  // Portuguese, where it looked and what to set or restore on the server; never to create a
  // database, which would be a second one the other workstations do not see.
  void estacaoEmRedeSemOBanco_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QStringList>("esperados");
    QTest::newRow("sem pasta_servidor")
        << "sem pasta"
        << QStringList{"não foi encontrado no servidor", "Sem pasta_servidor",
                       "pasta de mesmo caminho que a pasta do programa desta estação",
                       "Informe em pasta_servidor a pasta do banco de dados no servidor"};
    QTest::newRow("pasta_servidor sem o banco")
        << "outra pasta"
        << QStringList{"não foi encontrado no servidor",
                       "O sistema o procura na pasta que pasta_servidor"};
    QTest::newRow("arquivo vazio no servidor")
        << "vazio"
        << QStringList{"não é um banco de dados que o sistema consiga abrir",
                       "No servidor, ponha no lugar dele a cópia de segurança"};
    QTest::newRow("criação interrompida no servidor")
        << "incompleto"
        << QStringList{"está incompleto", "No servidor, ponha no lugar dele a cópia de segurança"};
    QTest::newRow("rede sem servidor")
        << "sem servidor"
        << QStringList{"modo em rede (rede=1), mas sem servidor",
                       "Copie para esta pasta o perfis.ini da primeira estação"};
    // The server's engine faults, each by its cause, none by a line without one. A Windows
    // folder given to this (Linux) server: it answers, and has no engine for that path.
    QTest::newRow("pasta do Windows num servidor que respondeu")
        << "pasta do windows"
        << QStringList{
               "respondeu que o banco de dados C:\\FOLHA\\SOLVANE.FDB não está "
               "disponível nele",
               "só um servidor Windows abre um caminho como C:\\FOLHA\\SOLVANE.FDB",
               "A pasta do banco de dados no servidor é a de pasta_servidor"};
    QTest::newRow("pasta no lugar do arquivo no servidor")
        << "pasta"
        << QStringList{"SOLVANE.FDB é uma pasta, não um arquivo",
                       "No servidor 127.0.0.1, tire essa pasta do lugar do arquivo"};
    QTest::newRow("outra versão do Firebird no servidor")
        << "outra versão"
        << QStringList{"foi criado por uma versão mais nova do Firebird", "gbak -b"};
    QTest::newRow("desligado no servidor")
        << "desligado" << QStringList{"foi desligado pelo seu administrador", "gfix -online"};
  }
  void estacaoEmRedeSemOBanco() {
    QFETCH(QString, caso);
    QFETCH(QStringList, esperados);
    BancoTeste modelo;
    modelo.fechar();
    QTemporaryDir servidorDir, estacaoDir;
    const QString noServidor = servidorDir.path();
    const QString arquivo = QDir(noServidor).filePath(QStringLiteral("SOLVANE.FDB"));
    if (caso == u"vazio") {
      QFile f(arquivo);
      QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (caso == u"pasta") {
      QVERIFY(QDir().mkpath(arquivo));
    } else if (caso == u"outra versão" || caso == u"desligado") {
      QFile completo(modelo.arquivo());
      QVERIFY(completo.open(QIODevice::ReadOnly));
      QByteArray bytes = completo.readAll();
      // The header's on-disk structure of the next engine version (13, Firebird 4).
      if (caso == u"outra versão") bytes.replace(18, 2, QByteArray("\x0D\x80", 2));
      QFile f(arquivo);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(bytes);
      f.close();
      if (caso == u"desligado") {
        const QString gfix = QStandardPaths::findExecutable(QStringLiteral("gfix"));
        if (gfix.isEmpty()) QSKIP("the engine's gfix is not installed");
        QCOMPARE(QProcess::execute(gfix, {QStringLiteral("-shut"), QStringLiteral("full"),
                                          QStringLiteral("-force"), QStringLiteral("0"), arquivo,
                                          QStringLiteral("-user"), QStringLiteral("SYSDBA")}),
                 0);
      }
    } else if (caso == u"incompleto") {
      // A creation cut short before its tables.
      bd::Conexao c;
      bd::ParametrosConexao p = modelo.parametros();
      p.banco = arquivo;
      c.criarBanco(p);
    }
    QString extra;
    if (caso == u"pasta do windows")
      extra = QStringLiteral("pasta_servidor=C:\\FOLHA\n");
    else if (caso != u"sem pasta" && caso != u"sem servidor")
      extra = QStringLiteral("pasta_servidor=%1\n").arg(noServidor);
    QString clientes = clientesEmRede(extra);
    if (caso == u"sem servidor")
      clientes.replace(QStringLiteral("ipnome=") + servidor, QStringLiteral("ipnome="));
    EscreveArquivoWin1252(QDir(estacaoDir.path()).filePath(QStringLiteral("clientes.ini")),
                          clientes);
    EscreveArquivoWin1252(QDir(estacaoDir.path()).filePath(QStringLiteral("perfis.ini")),
                          QStringLiteral("[perfil_0]\nOrgaoNome=TESTE\n"));
    IniciaGlobaisEm(estacaoDir.path());
    GravadorMensagens msgs;
    TdmPrincipal dm;
    QCOMPARE(conectaEm(dm, estacaoDir.path()), TdmPrincipal::Resultado::Falha);
    QVERIFY(!dm.TavorConnection.aberta());
    QCOMPARE(msgs.quantidade(), 1);
    const QString m = msgs.ultimo();
    QVERIFY2(m.startsWith(QStringLiteral("Atenção, ")), qPrintable(m));
    for (const QString& e : esperados)
      QVERIFY2(m.contains(e), qPrintable(m));
    if (caso != u"sem servidor") QVERIFY2(m.contains(servidor.section(u'/', 0, 0)), qPrintable(m));
    for (const char* criar : {"tavor-folha-admin", "crie-a", "crie a instalação", "I/O error",
                              "unavailable", "não respondeu", "está no registro do sistema",
                              "respondeu com o erro", "shutdown", "on-disk"})
      QVERIFY2(!m.contains(QString::fromUtf8(criar)), qPrintable(m));
    QVERIFY(!m.contains(senha));
    QVERIFY(!QFile::exists(QDir(estacaoDir.path()).filePath(QStringLiteral("SOLVANE.FDB"))));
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

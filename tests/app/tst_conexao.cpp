#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "app/dados/ErroBanco.h"
#include "app/dados/EsperaConexao.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorLog.h"
#include "support/GravadorMensagens.h"
#include "support/ProgramaEmExecucao.h"
#include "support/SessaoTeste.h"

// The main connection by installation mode: web first, then network, then local.
class TstConexao : public QObject {
  Q_OBJECT

  QString pastaOriginal;
  // A Linux server's folder, from its root.
  const QString kPastaNoServidor = QDir::rootPath() + QStringLiteral("dados/folha");

  // Runs ConectaPorModo as the main window does, from `pasta` as the current directory.
  TdmPrincipal::Resultado conectaEm(TdmPrincipal& dm, const QString& pasta) {
    QDir::setCurrent(pasta);
    const auto r = dm.ConectaPorModo();
    QDir::setCurrent(pastaOriginal);
    return r;
  }

  static QString conjuntoDaSessao(bd::Conexao& c) {
    return c
        .valor(QStringLiteral(
            "SELECT TRIM(C.RDB$CHARACTER_SET_NAME) FROM MON$ATTACHMENTS A JOIN "
            "RDB$CHARACTER_SETS C ON C.RDB$CHARACTER_SET_ID = A.MON$CHARACTER_SET_ID "
            "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"))
        .texto();
  }

 private slots:
  void initTestCase() { pastaOriginal = QDir::currentPath(); }
  void init() { ReiniciaGlobais(); }

  void localSemBancoMostraOErroEFicaSemConexao() {
    QTemporaryDir vazia;
    IniciaGlobaisEm(vazia.path());
    QVERIFY(!Global.SenhaBanco.isEmpty());
    GravadorMensagens msgs;
    GravadorLog log;
    TdmPrincipal dm;
    QCOMPARE(conectaEm(dm, vazia.path()), TdmPrincipal::Resultado::Falha);
    QVERIFY(!dm.TavorConnection.aberta());
    QCOMPARE(msgs.quantidade(), 1);
    QCOMPARE(msgs.pedidos()[0].tipo, TipoMensagem::Erro);
    // In words, naming the file and what to do; the engine's text is the log's.
    QVERIFY2(msgs.ultimo().contains(QStringLiteral("SOLVANE.FDB")), qPrintable(msgs.ultimo()));
    QVERIFY2(msgs.ultimo().contains(QStringLiteral("não foi encontrado")),
             qPrintable(msgs.ultimo()));
    QVERIFY2(!msgs.ultimo().contains(QStringLiteral("I/O error")), qPrintable(msgs.ultimo()));
    QVERIFY(!msgs.ultimo().contains(Global.SenhaBanco));
    // The log keeps the database's text and codes, never the password.
    const QStringList registrados = log.textos(QStringLiteral("folha.nucleo"));
    QCOMPARE(registrados.size(), 1);
    QVERIFY2(registrados[0].contains(QStringLiteral("I/O error")), qPrintable(log.tudo()));
    QVERIFY2(registrados[0].contains(QStringLiteral("[códigos: ")), qPrintable(log.tudo()));
    QVERIFY(!log.tudo().contains(Global.SenhaBanco));
    // The first query then fails with an error of its own, not a crash.
    QVERIFY_THROWS_EXCEPTION(
        bd::ErroBanco, dm.TavorConnection.consultar(QStringLiteral("SELECT 1 FROM RDB$DATABASE")));
  }

  // The embedded engine lets one process have SOLVANE.FDB: a second start on the same
  // installation finds the program already running there, says so and ends, instead of
  // showing the engine's lock error and a login that cannot work.
  void segundaInstanciaAvisaQueOSistemaJaEstaAberto() {
    BancoTeste banco;
    banco.fechar();
    ProgramaEmExecucao primeiro(QStringLiteral(TAVOR_FOLHA), banco.pasta(), banco.arquivo());
    QVERIFY2(primeiro.seguraOBanco(), "the program never opened its database");

    IniciaGlobaisEm(banco.pasta());
    GravadorMensagens msgs;
    GravadorLog log;
    TdmPrincipal dm;
    const auto r = conectaEm(dm, banco.pasta());
    QCOMPARE(r, TdmPrincipal::Resultado::JaAberto);
    QVERIFY(TdmPrincipal::EncerraOPrograma(r));
    QVERIFY(!dm.TavorConnection.aberta());
    QCOMPARE(msgs.textos(), QStringList{QString::fromUtf8(kMensagemSistemaJaAberto)});
    QCOMPARE(msgs.pedidos()[0].tipo, TipoMensagem::Atencao);
    // The engine's own text and its lock code go to the log.
    QVERIFY2(log.tudo().contains(QString::number(bd::ErroBanco::kBancoJaAberto)),
             qPrintable(log.tudo()));
    QVERIFY2(log.tudo().contains(QStringLiteral("lock")), qPrintable(log.tudo()));

    // Once the first has ended, the next start opens the database.
    primeiro.processo().terminate();
    QVERIFY(primeiro.processo().waitForFinished(30000));
    msgs.limpar();
    QCOMPARE(conectaEm(dm, banco.pasta()), TdmPrincipal::Resultado::Conectado);
    QCOMPARE(msgs.quantidade(), 0);
  }

  void localAbreOArquivoDaPasta() {
    BancoTeste banco;
    Insere(banco.conexao(), OrgaoTeste{.nome = QStringLiteral("LOCAL")});
    banco.fechar();
    IniciaGlobaisEm(banco.pasta());
    GravadorMensagens msgs;
    TdmPrincipal dm;
    QCOMPARE(conectaEm(dm, banco.pasta()), TdmPrincipal::Resultado::Conectado);
    QCOMPARE(msgs.quantidade(), 0);
    QCOMPARE(QDir(Global.PastaSistema).canonicalPath(), QDir(banco.pasta()).canonicalPath());
    QCOMPARE(dm.TavorConnection.valor(QStringLiteral("SELECT ORGAO FROM ORGAO")).texto(),
             QStringLiteral("LOCAL"));
    QCOMPARE(conjuntoDaSessao(dm.TavorConnection), QStringLiteral("WIN1252"));
  }

  void redeSemServidorAbreOArquivoLocal() {
    BancoTeste banco;
    banco.fechar();
    EscreveArquivoWin1252(QDir(banco.pasta()).filePath(QStringLiteral("clientes.ini")),
                          QStringLiteral("[dados_cliente]\nrede=1\nipnome=\n"));
    IniciaGlobaisEm(banco.pasta());
    QVERIFY(Global.ModoRede);
    QVERIFY(Global.ServidorBanco.isEmpty());
    QVERIFY(Global.SeparadorServidor.isEmpty());  // no profile
    GravadorMensagens msgs;
    TdmPrincipal dm;
    QCOMPARE(conectaEm(dm, banco.pasta()), TdmPrincipal::Resultado::Conectado);
    QCOMPARE(QDir::cleanPath(dm.TavorConnection.parametros().banco),
             QDir::cleanPath(banco.arquivo()));
  }

  void redeMontaServidorECaminho() {
    Global.ModoRede = true;
    Global.ServidorBanco = QStringLiteral("10.1.1.1");
    Global.SeparadorServidor = QStringLiteral(":");
    // The folder as the server sees it; it need not exist here.
    QTemporaryDir base;
    const QString pasta = QDir(base.path()).filePath(QStringLiteral("folha"));
    Global.PastaSistema = pasta;
    QCOMPARE(TdmPrincipal::LocalBanco(),
             QStringLiteral("10.1.1.1:") + pasta + QStringLiteral("/SOLVANE.FDB"));
  }

  // The network mode's folder on the server (pasta_servidor), read from clientes.ini: the
  // database is that folder's SOLVANE.FDB, joined as the server's paths are (a Windows server's
  // folder by a backslash); a folder that is no whole path on a server is told at start-up and
  // not used, the database then looked for under the program folder's path, as without it.
  void redeNaPastaDoServidor_data() {
    QTest::addColumn<QString>("pasta");
    QTest::addColumn<QString>("banco");  // empty: the program folder's path
    QTest::addColumn<bool>("avisada");
    // A Linux server's folder, from its root.
    const QString linux = QDir::rootPath() + QStringLiteral("dados/folha");
    QTest::newRow("linux") << linux << "10.1.1.1:" + linux + "/SOLVANE.FDB" << false;
    QTest::newRow("com barra no fim")
        << linux + u'/' << "10.1.1.1:" + linux + "/SOLVANE.FDB" << false;
    QTest::newRow("windows") << "C:\\Folha"
                             << "10.1.1.1:C:\\Folha\\SOLVANE.FDB" << false;
    QTest::newRow("windows com barras") << "D:/Dados/Folha"
                                        << "10.1.1.1:D:/Dados/Folha/SOLVANE.FDB" << false;
    QTest::newRow("com espaços em volta") << "  " + linux + "  "
                                          << "10.1.1.1:" + linux + "/SOLVANE.FDB" << false;
    QTest::newRow("vazia") << ""
                           << "" << false;
    QTest::newRow("relativa") << "folha"
                              << "" << true;
  }
  void redeNaPastaDoServidor() {
    QFETCH(QString, pasta);
    QFETCH(QString, banco);
    QFETCH(bool, avisada);
    QTemporaryDir dir;
    EscreveArquivoWin1252(QDir(dir.path()).filePath(QStringLiteral("clientes.ini")),
                          QStringLiteral("[dados_cliente]\nrede=1\nipnome=10.1.1.1\n"
                                         "pasta_servidor=%1\n")
                              .arg(pasta));
    EscreveArquivoWin1252(QDir(dir.path()).filePath(QStringLiteral("perfis.ini")),
                          QStringLiteral("[perfil_0]\nOrgaoNome=TESTE\n"));
    IniciaGlobaisEm(dir.path());
    QCOMPARE(TdmPrincipal::LocalBanco(),
             banco.isEmpty() ? QStringLiteral("10.1.1.1:") +
                                   QDir(Global.PastaSistema).filePath(QStringLiteral("SOLVANE.FDB"))
                             : banco);
    QCOMPARE(Global.AvisosConfiguracao.size(), avisada ? 1 : 0);
    if (avisada)
      QVERIFY2(Global.AvisosConfiguracao[0].contains(
                   QStringLiteral("A configuração pasta_servidor (seção [dados_cliente] de ")),
               qPrintable(Global.AvisosConfiguracao[0]));
  }

  // A server that accepts the connection and never answers: the start-up ends within the wait
  // of the setting, saying so in Portuguese with the server's name, instead of the client's own
  // wait of minutes.
  void servidorQueNaoRespondeEsperaOConfigurado() {
    // Listening, never accepting: the system completes the connection, nobody answers it.
    const int calado = ::socket(AF_INET, SOCK_STREAM, 0);
    QVERIFY(calado >= 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    QVERIFY(::bind(calado, reinterpret_cast<sockaddr*>(&endereco), tamanho) == 0);
    QVERIFY(::listen(calado, 8) == 0);
    QVERIFY(::getsockname(calado, reinterpret_cast<sockaddr*>(&endereco), &tamanho) == 0);
    const int porta = ntohs(endereco.sin_port);
    QTemporaryDir pasta;
    EscreveArquivoWin1252(QDir(pasta.path()).filePath(QStringLiteral("clientes.ini")),
                          QStringLiteral("[dados_cliente]\ncodigo=0\nrede=1\nipnome=127.0.0.1/%1\n"
                                         "[instalacao]\nespera_conexao=2\n")
                              .arg(porta));
    EscreveArquivoWin1252(QDir(pasta.path()).filePath(QStringLiteral("perfis.ini")),
                          QStringLiteral("[perfil_0]\nSeparadorServidor=:\n"));
    IniciaGlobaisEm(pasta.path());
    QCOMPARE(bd::EsperaConexao(), 2);
    GravadorMensagens msgs;
    GravadorLog log;
    TdmPrincipal dm;
    QElapsedTimer relogio;
    relogio.start();
    QCOMPARE(conectaEm(dm, pasta.path()), TdmPrincipal::Resultado::Falha);
    const qint64 esperou = relogio.elapsed();
    ::close(calado);
    // The setting's two seconds, with room for a loaded machine; the client's own is minutes.
    QVERIFY2(esperou < 20000, qPrintable(QString::number(esperou)));
    QCOMPARE(msgs.quantidade(), 1);
    const QString m = msgs.ultimo();
    QVERIFY2(m.contains(QStringLiteral(
                 "o servidor do banco de dados 127.0.0.1 não respondeu em 2 segundos")),
             qPrintable(m));
    QVERIFY2(m.contains(QStringLiteral("espera_conexao")), qPrintable(m));
    QVERIFY2(!m.contains(QStringLiteral("rejected")), qPrintable(m));
    QVERIFY2(log.tudo().contains(QStringLiteral("335544421")), qPrintable(log.tudo()));
  }

  void webFalhaComAMensagemPropria() {
    QTemporaryDir pasta;
    EscreveArquivoWin1252(QDir(pasta.path()).filePath(QStringLiteral("clientes.ini")),
                          QStringLiteral("[dados_cliente]\nweb=1\n"));
    EscreveArquivoWin1252(QDir(pasta.path()).filePath(QStringLiteral("perfis.ini")),
                          QStringLiteral("[perfil_0]\nBancoRemoto=") +
                              QDir(pasta.path()).filePath(QStringLiteral("NAO_EXISTE.FDB")) +
                              QStringLiteral("\n"));
    IniciaGlobaisEm(pasta.path());
    GravadorMensagens msgs;
    TdmPrincipal dm;
    QCOMPARE(conectaEm(dm, pasta.path()), TdmPrincipal::Resultado::FalhaWeb);
    QCOMPARE(msgs.textos(), QStringList{QString::fromUtf8(kMensagemFalhaWeb)});
    QVERIFY(!dm.TavorConnection.aberta());
  }

  void webERedeJuntosUsamOBancoRemoto() {
    BancoTeste remoto;
    Insere(remoto.conexao(), OrgaoTeste{.nome = QStringLiteral("REMOTO")});
    remoto.fechar();
    BancoTeste local;
    local.fechar();
    EscreveArquivoWin1252(QDir(local.pasta()).filePath(QStringLiteral("clientes.ini")),
                          QStringLiteral("[dados_cliente]\nweb=1\nrede=1\n"));
    EscreveArquivoWin1252(
        QDir(local.pasta()).filePath(QStringLiteral("perfis.ini")),
        QStringLiteral("[perfil_0]\nBancoRemoto=") + remoto.arquivo() + QStringLiteral("\n"));
    IniciaGlobaisEm(local.pasta());
    GravadorMensagens msgs;
    TdmPrincipal dm;
    QCOMPARE(conectaEm(dm, local.pasta()), TdmPrincipal::Resultado::Conectado);
    QCOMPARE(dm.TavorConnection.valor(QStringLiteral("SELECT ORGAO FROM ORGAO")).texto(),
             QStringLiteral("REMOTO"));
    QCOMPARE(dm.TavorConnection.parametros().usuario, QStringLiteral("SYSDBA"));
  }

  // A local installation whose database cannot be worked on: the clerk reads, in Portuguese,
  // what the file is and what to do (never the engine's English, never a line without a
  // cause); the connection stays closed, and the log keeps the engine's text and codes. The
  // engine's faults as the engine gives them: a database its administrator shut down (gfix
  // -shut), one of another engine version (its on-disk structure), a folder in the file's
  // place, a server name the network does not know.
  void bancoQueNaoAbreDitoEmPortugues_data() {
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<QString>("fazer");
    QTest::newRow("sem arquivo") << ""
                                 << "não foi encontrado"
                                 << "tavor-folha-admin criar";
    QTest::newRow("vazio") << "vazio"
                           << "está vazio"
                           << "cópia de segurança";
    QTest::newRow("lixo") << "lixo"
                          << "não é um banco de dados que o sistema consiga abrir"
                          << "cópia de segurança";
    QTest::newRow("cortado") << "cortado"
                             << "está cortado ou danificado"
                             << "cópia de segurança";
    QTest::newRow("só leitura") << "leitura"
                                << "está só para leitura"
                                << "Dê permissão de gravação";
    QTest::newRow("sem usuários") << "incompleto"
                                  << "está incompleto"
                                  << "tavor-folha-admin criar";
    QTest::newRow("desligado (gfix -shut)")
        << "desligado"
        << "não pôde ser aberto: o banco de dados foi desligado pelo seu administrador"
        << "que o ligue de novo (\"gfix -online\")";
    QTest::newRow("de outra versão do Firebird")
        << "outra versão"
        << "não pôde ser aberto: o banco de dados foi criado por uma versão mais nova do Firebird "
           "(a estrutura dele é a 13.0), que o motor do banco de dados instalado (da estrutura "
           "12."
        << "(\"gbak -b\") com a versão do Firebird que o criou e restaure-a (\"gbak -c\")";
    QTest::newRow("pasta no lugar do arquivo")
        << "pasta"
        << "não pôde ser aberto: {banco} é uma pasta, não um arquivo"
        << "Tire essa pasta do lugar do arquivo do banco de dados";
    QTest::newRow("servidor desconhecido")
        << "servidor desconhecido"
        << "não pôde ser aberto: o nome do servidor do banco de dados servidor-inexistente.invalid "
           "não foi encontrado na rede"
        << "O nome do servidor é o de ipnome";
  }
  void bancoQueNaoAbreDitoEmPortugues() {
    QFETCH(QString, arquivo);
    QFETCH(QString, esperado);
    QFETCH(QString, fazer);
    BancoTeste modelo;
    modelo.fechar();
    QTemporaryDir pasta;
    const QString banco = QDir(pasta.path()).filePath(QStringLiteral("SOLVANE.FDB"));
    QFile completo(modelo.arquivo());
    QVERIFY(completo.open(QIODevice::ReadOnly));
    const QByteArray bytes = completo.readAll();
    QFile f(banco);
    if (arquivo == u"incompleto") {
      // A creation cut short before its tables: the file itself, and nothing in it.
      bd::Conexao c;
      bd::ParametrosConexao p = modelo.parametros();
      p.banco = banco;
      c.criarBanco(p);
    } else if (arquivo == u"pasta") {
      QVERIFY(QDir().mkpath(banco));
    } else if (arquivo == u"servidor desconhecido") {
      // The network mode, its server's name known nowhere (".invalid" names no host).
      EscreveArquivoWin1252(QDir(pasta.path()).filePath(QStringLiteral("clientes.ini")),
                            QStringLiteral("[dados_cliente]\nrede=1\nipnome=servidor-inexistente."
                                           "invalid\npasta_servidor=") +
                                kPastaNoServidor + u'\n');
      EscreveArquivoWin1252(QDir(pasta.path()).filePath(QStringLiteral("perfis.ini")),
                            QStringLiteral("[perfil_0]\nSeparadorServidor=:\n"));
    } else if (!arquivo.isEmpty()) {
      QVERIFY(f.open(QIODevice::WriteOnly));
      if (arquivo == u"lixo")
        f.write(QByteArray(100000, '\x5a'));
      else if (arquivo == u"cortado")
        f.write(bytes.left(bytes.size() / 3));
      else if (arquivo == u"outra versão")
        // The header's on-disk structure of the next engine version (13, Firebird 4).
        f.write(bytes.left(18) + QByteArray("\x0D\x80", 2) + bytes.mid(20));
      else if (arquivo != u"vazio")
        f.write(bytes);
      f.close();
    }
    if (arquivo == u"leitura")
      QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    if (arquivo == u"desligado") {
      // Shut down by its administrator, as the engine's own tool does it.
      const QString gfix = QStandardPaths::findExecutable(QStringLiteral("gfix"));
      if (gfix.isEmpty()) QSKIP("the engine's gfix is not installed");
      QCOMPARE(QProcess::execute(gfix, {QStringLiteral("-shut"), QStringLiteral("full"),
                                        QStringLiteral("-force"), QStringLiteral("0"), banco,
                                        QStringLiteral("-user"), QStringLiteral("SYSDBA")}),
               0);
    }
    esperado.replace(QStringLiteral("{banco}"), QDir::toNativeSeparators(banco));
    IniciaGlobaisEm(pasta.path());
    GravadorMensagens msgs;
    GravadorLog log;
    TdmPrincipal dm;
    QCOMPARE(conectaEm(dm, pasta.path()), TdmPrincipal::Resultado::Falha);
    QVERIFY(!dm.TavorConnection.aberta());
    QCOMPARE(msgs.quantidade(), 1);
    QCOMPARE(msgs.pedidos()[0].tipo, TipoMensagem::Erro);
    const QString m = msgs.ultimo();
    QVERIFY2(m.startsWith(QStringLiteral("Atenção, ")), qPrintable(m));
    QVERIFY2(m.contains(esperado), qPrintable(m));
    QVERIFY2(m.contains(fazer), qPrintable(m));
    QVERIFY2(m.contains(arquivo == u"servidor desconhecido"
                            ? kPastaNoServidor + QStringLiteral("/SOLVANE.FDB")
                            : QDir::toNativeSeparators(banco)),
             qPrintable(m));
    for (const char* motor :
         {"I/O error", "valid database", "permission", "Table unknown", "File size", "Dynamic SQL",
          "shutdown", "on-disk", "directory", "network request"})
      QVERIFY2(!m.contains(QLatin1String(motor)), qPrintable(m));
    // Never the line without a cause, nor a code the system does not know.
    QVERIFY2(!m.contains(QStringLiteral("está no registro do sistema")), qPrintable(m));
    QVERIFY2(!m.contains(QStringLiteral("respondeu com o erro")), qPrintable(m));
    QVERIFY2(log.contem(QStringLiteral("folha.nucleo"), {QStringLiteral("SOLVANE.FDB")}),
             qPrintable(log.tudo()));
    if (arquivo != u"incompleto")
      QVERIFY2(log.tudo().contains(QStringLiteral("[códigos: ")), qPrintable(log.tudo()));
    if (arquivo == u"leitura") QVERIFY(f.setPermissions(f.permissions() | QFile::WriteOwner));
  }

  void conexoesDasImportacoes() {
    BancoTeste antigo;
    antigo.fechar();
    BancoTeste tamaril;
    // A table of the older payroll's own, not of this system.
    tamaril.conexao().executar(QStringLiteral("CREATE TABLE LOCAL (NOME VARCHAR(20))"));
    tamaril.conexao().executar(QStringLiteral("INSERT INTO LOCAL VALUES ('São José')"));
    tamaril.fechar();
    ReiniciaGlobais();
    InitializeGlobals();
    Global.BancoTamaril = tamaril.arquivo();
    TdmPrincipal dm;
    QVERIFY(!dm.ConectaAntigo.aberta());
    QVERIFY(!dm.ConectaTamaril.aberta());
    dm.AbreBancoAntigo(antigo.arquivo());
    QCOMPARE(dm.ConectaAntigo.parametros().conjuntoCaracteres, QStringLiteral("WIN1252"));
    // Opened as loaded: no session character set, the database's own bytes.
    dm.AbreBancoTamaril();
    QVERIFY(dm.ConectaTamaril.parametros().conjuntoCaracteres.isEmpty());
    QCOMPARE(dm.ConectaTamaril.valor(QStringLiteral("SELECT NOME FROM LOCAL")).texto(),
             QStringLiteral("São José"));
  }
};

QTEST_MAIN(TstConexao)
#include "tst_conexao.moc"

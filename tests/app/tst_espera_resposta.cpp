#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>

#include "app/dados/Conexao.h"
#include "app/dados/ErroBanco.h"
#include "app/dados/EsperaResposta.h"
#include "app/dados/Transacao.h"
#include "app/dados/Vigia.h"
#include "app/janelas/PerguntaDeEspera.h"
#include "app/janelas/uCabeNaTela.h"
#include "support/BancoTeste.h"
#include "support/GravadorEsperas.h"

Q_DECLARE_METATYPE(bd::RespostaEspera)
Q_DECLARE_METATYPE(bd::Pedido)

namespace {

constexpr char kChamadaSemVolta[] = "--chamada-sem-volta";

// The child of chamadaQueNaoVolta: its only thread "inside the engine" for good, in a call the
// engine cannot end (no attachment to end it on). Says each question of the watch, answers
// "stop", and waits.
int chamadaSemVolta() {
  bd::DefineEsperaResposta(1);
  bd::InstalaPerguntaEspera([](const bd::EsperaDoBanco& e) {
    std::printf("%s|%s\n", e.semVolta ? "AVISO" : "PERGUNTA",
                QString(e.texto).replace(u'\n', u' ').toUtf8().constData());
    std::fflush(stdout);
    return bd::RespostaEspera::Parar;
  });
  auto v = std::make_shared<bd::interno::Vigiada>();
  v->banco = QStringLiteral("10.0.0.5:/dados/SOLVANE.FDB");
  v->pedido = int(bd::Pedido::Confirmacao);
  v->chamadas = 1;
  bd::interno::Vigia(v);
  std::this_thread::sleep_for(std::chrono::minutes(5));
  return 0;
}

// A statement that keeps the engine busy for `ms` milliseconds, as a call that does not
// answer: the engine looks at the clock at every turn ('NOW' is read again each time).
QString ocupaOMotor(int ms) {
  return QStringLiteral(
             "EXECUTE BLOCK AS DECLARE T TIMESTAMP; BEGIN T = CAST('NOW' AS TIMESTAMP); WHILE "
             "(DATEDIFF(MILLISECOND FROM T TO CAST('NOW' AS TIMESTAMP)) < %1) DO T = T; END")
      .arg(ms);
}

}  // namespace

// Every call into the database is watched: one that passes espera_resposta is told to the
// clerk, in Portuguese, naming the database and what the program waits for, and the clerk may
// go on waiting (the call ends as it would have) or stop it (the work gets the lost
// connection's error at once: what was committed stays, the rest is dropped by the database).
// A call within the bound is never asked about.
class TstEsperaResposta : public QObject {
  Q_OBJECT

  int esperaAntes_ = bd::kEsperaRespostaPadrao;
  // How long the long call keeps the engine busy, in milliseconds: well past its bound.
  static constexpr int kOcupado = 5000;

 private slots:
  void init() {
    esperaAntes_ = bd::EsperaResposta();
    bd::DefineEsperaResposta(1);
  }
  void cleanup() { bd::DefineEsperaResposta(esperaAntes_); }

  void chamadaDentroDoLimiteNaoPergunta() {
    BancoTeste banco;
    GravadorEsperas esperas;
    bd::Conexao& c = banco.conexao();
    c.executar(QStringLiteral("CREATE TABLE ESPERA (X INTEGER)"));
    for (int i = 0; i < 50; ++i)
      c.executar(QStringLiteral("INSERT INTO ESPERA (X) VALUES (:X)"), {{QStringLiteral("X"), i}});
    QCOMPARE(c.valor(QStringLiteral("SELECT COUNT(*) FROM ESPERA")).inteiro(), 50);
    QCOMPARE(esperas.quantidade(), 0);
  }

  void chamadaLonga_data() {
    QTest::addColumn<bd::RespostaEspera>("resposta");
    QTest::addColumn<bool>("semMemoria");
    QTest::newRow("continuar esperando") << bd::RespostaEspera::Esperar << false;
    QTest::newRow("parar") << bd::RespostaEspera::Parar << false;
    // The question cannot be asked (the memory gone): the call ends as a stopped one.
    QTest::newRow("sem memória para perguntar") << bd::RespostaEspera::Parar << true;
  }

  void chamadaLonga() {
    QFETCH(bd::RespostaEspera, resposta);
    QFETCH(bool, semMemoria);
    BancoTeste banco;
    banco.conexao().executar(QStringLiteral("CREATE TABLE ESPERA (X INTEGER)"));
    banco.conexao().executar(QStringLiteral("INSERT INTO ESPERA (X) VALUES (1)"));
    // A statement's bound starts after its wait for a row held: the shortest one.
    bd::ParametrosConexao parametros = banco.parametros();
    parametros.esperaBloqueio = bd::ParametrosConexao::kEsperaBloqueioMinima;
    bd::Conexao c;
    c.abrir(parametros);
    GravadorEsperas esperas(semMemoria ? bd::RespostaEspera::Esperar : resposta);
    if (semMemoria) esperas.semMemoria();
    std::optional<bd::ErroBanco> erro;
    QElapsedTimer relogio;
    relogio.start();
    try {
      bd::Transacao t(c);
      t.executar(QStringLiteral("INSERT INTO ESPERA (X) VALUES (2)"));
      t.executar(ocupaOMotor(kOcupado));
      t.confirmar();
    } catch (const bd::ErroBanco& e) {
      erro = e;
    }
    const QList<GravadorEsperas::Pergunta> perguntas = esperas.perguntas();
    QVERIFY(!perguntas.isEmpty());
    const GravadorEsperas::Pergunta& p = perguntas.first();
    QVERIFY2(p.segundos >= 1, qPrintable(QString::number(p.segundos)));
    QCOMPARE(p.texto, bd::TextoDaEspera(banco.arquivo(), bd::Pedido::Gravacao, p.segundos));
    QVERIFY(!p.semVolta);
    if (resposta == bd::RespostaEspera::Esperar) {
      // The call ended as it would have, and the connection goes on.
      QVERIFY2(!erro, erro ? qPrintable(erro->texto()) : "");
      QVERIFY(relogio.elapsed() >= kOcupado);
      QVERIFY(!c.perdida());
      QCOMPARE(c.valor(QStringLiteral("SELECT COUNT(*) FROM ESPERA")).inteiro(), 2);
      return;
    }
    // Stopped at once: the lost connection's error, and nothing more is asked of it.
    QVERIFY(erro);
    QVERIFY2(erro->conexaoPerdida(), qPrintable(erro->texto() + u' ' + erro->detalhes()));
    QCOMPARE(perguntas.size(), 1);
    QVERIFY2(relogio.elapsed() < kOcupado, qPrintable(QString::number(relogio.elapsed())));
    QVERIFY(c.perdida());
    QVERIFY_THROWS_EXCEPTION(bd::ErroBanco, c.executar(QStringLiteral("DELETE FROM ESPERA")));
    // What was committed stays; what was not was dropped.
    c.fechar();
    banco.reabrir();
    QCOMPARE(banco.conexao().valor(QStringLiteral("SELECT LIST(X) FROM ESPERA")).texto(),
             QStringLiteral("1"));
  }

  // A statement waiting for a row another workstation holds is no database that does not
  // answer: within espera_bloqueio it is not asked about, and it ends with the conflict, the
  // connection whole.
  void esperaPorLinhaPresaNaoPergunta() {
    BancoTeste banco;
    bd::Conexao& dona = banco.conexao();
    dona.executar(QStringLiteral("CREATE TABLE ESPERA (X INTEGER)"));
    dona.executar(QStringLiteral("INSERT INTO ESPERA (X) VALUES (1)"));
    bd::ParametrosConexao parametros = banco.parametros();
    parametros.esperaBloqueio = 3;  // past espera_resposta (1)
    bd::Conexao outra;
    outra.abrir(parametros);
    GravadorEsperas esperas;
    bd::Transacao presa(dona);
    presa.executar(QStringLiteral("UPDATE ESPERA SET X = 2"));
    std::optional<bd::ErroBanco> erro;
    try {
      bd::Transacao t(outra);
      t.executar(QStringLiteral("UPDATE ESPERA SET X = 3"));
      t.confirmar();
    } catch (const bd::ErroBanco& e) {
      erro = e;
    }
    QVERIFY(erro);
    QVERIFY2(erro->conflito(), qPrintable(erro->texto() + u' ' + erro->detalhes()));
    QVERIFY(!outra.perdida());
    QCOMPARE(esperas.quantidade(), 0);
    presa.confirmar();
    QCOMPARE(outra.valor(QStringLiteral("SELECT X FROM ESPERA")).inteiro(), 2);
  }

  void textoDaEspera_data() {
    QTest::addColumn<QString>("banco");
    QTest::addColumn<bd::Pedido>("pedido");
    QTest::addColumn<int>("segundos");
    QTest::addColumn<QString>("inicio");
    const QString servidor = QStringLiteral("10.0.0.5/3050:/dados/SOLVANE.FDB");
    QTest::newRow("servidor, confirmação")
        << servidor << bd::Pedido::Confirmacao << 30
        << QStringLiteral(
               "Atenção, o servidor do banco de dados 10.0.0.5 não responde há 30 segundos: o "
               "sistema espera que ele confirme o que foi gravado. O servidor pode estar parado "
               "ou sobrecarregado, ou a rede pode ter caído.");
    QTest::newRow("servidor, leitura")
        << QStringLiteral("servidor:C:\\TAVOR\\SOLVANE.FDB") << bd::Pedido::Leitura << 1
        << QStringLiteral(
               "Atenção, o servidor do banco de dados servidor não responde há 1 segundo: o "
               "sistema espera que ele envie os dados pedidos.");
    const QString local = QDir(QDir::tempPath()).filePath(QStringLiteral("SOLVANE.FDB"));
    QTest::newRow("local, gravação")
        << local << bd::Pedido::Gravacao << 45
        << QStringLiteral(
               "Atenção, o banco de dados %1 não responde há 45 segundos: o sistema espera que "
               "ele execute um comando de gravação. O computador pode estar sem memória ou "
               "sobrecarregado.")
               .arg(local);
  }

  void textoDaEspera() {
    QFETCH(QString, banco);
    QFETCH(bd::Pedido, pedido);
    QFETCH(int, segundos);
    QFETCH(QString, inicio);
    const QString t = bd::TextoDaEspera(banco, pedido, segundos);
    QVERIFY2(t.startsWith(inicio), qPrintable(t));
    QVERIFY2(t.endsWith(QStringLiteral(
                 "\n\nContinuar esperando? Se parar, o trabalho em andamento termina como quando "
                 "a conexão com o banco de dados cai: o que já foi confirmado fica gravado, o "
                 "resto não é gravado, e será preciso fechar o sistema e entrar de novo.")),
             qPrintable(t));
  }

  // The box: stopping is never the answer of Enter, Escape or a closed box.
  void caixaDaPergunta_data() {
    QTest::addColumn<QString>("botao");  // empty: Escape
    QTest::addColumn<int>("resposta");
    QTest::newRow("Parar") << QStringLiteral("Botao_Parar") << kPararDeEsperar;
    QTest::newRow("Continuar esperando")
        << QStringLiteral("Botao_Continuar") << kContinuarEsperando;
    QTest::newRow("Esc") << QString() << kContinuarEsperando;
  }

  void caixaDaPergunta() {
    QFETCH(QString, botao);
    QFETCH(int, resposta);
    const QString texto = bd::TextoDaEspera(QStringLiteral("10.0.0.5:/dados/SOLVANE.FDB"),
                                            bd::Pedido::Confirmacao, 30);
    const std::unique_ptr<QMessageBox> caixa = CaixaDaPerguntaDeEspera(texto, false);
    QCOMPARE(caixa->text(), texto);
    QCOMPARE(caixa->defaultButton()->objectName(), QStringLiteral("Botao_Continuar"));
    QTimer::singleShot(0, caixa.get(), [&] {
      if (botao.isEmpty())
        QTest::keyClick(caixa.get(), Qt::Key_Escape);
      else
        caixa->findChild<QPushButton*>(botao)->click();
    });
    caixa->exec();
    QCOMPARE(RespostaDaCaixaDeEspera(*caixa), resposta);
  }

  // A call the engine cannot end holds the program's thread for good: once stopped and not back,
  // the clerk is told that the program closes, and the process ends (its thread could never
  // run on, and the engine's own shutdown would wait for that call).
  void chamadaQueNaoVolta() {
    QProcess filho;
    filho.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kChamadaSemVolta)});
    QVERIFY2(filho.waitForFinished(120000), "the stuck call held the process");
    QCOMPARE(filho.exitStatus(), QProcess::NormalExit);
    QCOMPARE(filho.exitCode(), EXIT_FAILURE);
    const QStringList linhas =
        QString::fromUtf8(filho.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(linhas.size(), 2);
    QVERIFY2(linhas[0].startsWith(QStringLiteral(
                 "PERGUNTA|Atenção, o servidor do banco de dados 10.0.0.5 não responde há ")),
             qPrintable(linhas[0]));
    QVERIFY2(linhas[0].contains(QStringLiteral("que ele confirme o que foi gravado")),
             qPrintable(linhas[0]));
    QVERIFY2(QRegularExpression(
                 QStringLiteral("^AVISO\\|Atenção, o servidor do banco de dados 10.0.0.5 não "
                                "respondeu em \\d+ segundos nem depois que o sistema parou de "
                                "esperar: o sistema será fechado agora\\."))
                 .match(linhas[1])
                 .hasMatch(),
             qPrintable(linhas[1]));
  }

  // The question opens centred on the window the clerk works in, as every box: the program
  // keeps that window's place while it runs and the box's process gets it ("x,y,largura,altura");
  // a place it cannot read leaves the box centred on the screen.
  void caixaCentradaNaJanela() {
    InstalaPerguntaDeEspera(QStringLiteral(TAVOR_FOLHA));
    QMainWindow principal;
    principal.setGeometry(260, 120, 500, 420);
    principal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&principal));
    QApplication::setActiveWindow(&principal);
    const QRect dentro(principal.mapToGlobal(QPoint(0, 0)), principal.size());
    QTRY_COMPARE(LugarDoDono(), dentro);
    QCOMPARE(LugarDoTexto(TextoDoLugar(dentro).constData()), dentro);
    QCOMPARE(LugarDoTexto("12,x,3,4"), QRect());
    QCOMPARE(LugarDoTexto(""), QRect());

    const std::unique_ptr<QMessageBox> caixa = CaixaDaPerguntaDeEspera(
        bd::TextoDaEspera(QStringLiteral("10.0.0.5:/x.fdb"), bd::Pedido::Leitura, 30), false);
    CentraCaixaEm(*caixa, LugarDoTexto(TextoDoLugar(LugarDoDono()).constData()));
    QPoint centro;
    QTimer::singleShot(0, caixa.get(), [&] {
      centro = QuadroDaJanela(caixa.get()).center();
      caixa->findChild<QPushButton*>(QStringLiteral("Botao_Continuar"))->click();
    });
    caixa->exec();
    QVERIFY2((centro - dentro.center()).manhattanLength() <= 4,
             qPrintable(QStringLiteral("centro %1, %2; o da janela %3, %4")
                            .arg(centro.x())
                            .arg(centro.y())
                            .arg(dentro.center().x())
                            .arg(dentro.center().y())));
    principal.hide();
    QTRY_COMPARE(LugarDoDono(), QRect());
  }

  // The question is shown by the program started again; when the call comes back first, the
  // box closes by itself and the call goes on; a program that cannot show it stops the call.
  void perguntaEmOutroProcesso() {
    InstalaPerguntaDeEspera(QStringLiteral(TAVOR_FOLHA));
    const bd::PerguntaEspera pergunta = bd::InstalaPerguntaEspera({});
    QVERIFY(pergunta);
    QElapsedTimer relogio;
    relogio.start();
    const auto respondeu = [&] { return relogio.elapsed() >= 500; };
    const bd::EsperaDoBanco espera{
        bd::TextoDaEspera(QStringLiteral("10.0.0.5:/x.fdb"), bd::Pedido::Leitura, 30), 30,
        respondeu, false};
    QCOMPARE(pergunta(espera), bd::RespostaEspera::Esperar);
    QVERIFY(relogio.elapsed() >= 500);

    const QTemporaryDir vazia;
    InstalaPerguntaDeEspera(QDir(vazia.path()).filePath(QStringLiteral("tavor-folha")));
    const bd::PerguntaEspera semPrograma = bd::InstalaPerguntaEspera({});
    QCOMPARE(semPrograma(espera), bd::RespostaEspera::NaoMostrada);
  }
};

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], kChamadaSemVolta) == 0) return chamadaSemVolta();
  QApplication app(argc, argv);
  TstEsperaResposta t;
  return QTest::qExec(&t, argc, argv);
}
#include "tst_espera_resposta.moc"

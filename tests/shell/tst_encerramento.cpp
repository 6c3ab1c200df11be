#include <QTemporaryDir>
#include <QTest>

#include "app/dados/ErroBanco.h"
#include "support/BancoTeste.h"
#include "support/ProgramaEmExecucao.h"

// The program started as a clerk starts it ends cleanly when the system asks it to
// (logout or shutdown send SIGTERM), even though the database engine inside it would
// otherwise keep it alive.
class TstEncerramento : public QObject {
  Q_OBJECT

 private slots:
  void terminaAoPedidoDoSistema() {
    BancoTeste banco;
    banco.fechar();
    ProgramaEmExecucao execucao(QStringLiteral(TAVOR_FOLHA), banco.pasta(), banco.arquivo());
    ProgramaTeste& programa = execucao.processo();
    // Ready once it holds its database; the signals it is sent from then on wait for its
    // event loop.
    QVERIFY2(execucao.seguraOBanco(), "the program never opened its database");

    QVERIFY(programa.encerrar());
    QCOMPARE(programa.exitStatus(), QProcess::NormalExit);
    QCOMPARE(programa.exitCode(), 0);
    // And it let go of the database.
    bd::Conexao depois;
    depois.abrir(banco.parametros());
    QVERIFY(depois.aberta());
  }

  // The request may come while the start-up still shows a message (here: no database in
  // the folder). The message's own loop takes it; the program must still end, not go on to
  // its main window.
  void terminaDuranteAMensagemDoInicio() {
    QTemporaryDir vazia;
    ProgramaTeste programa;
    programa.iniciaSemTela(QStringLiteral(TAVOR_FOLHA), vazia.path());
    QVERIFY(programa.waitForStarted());
    // The failure is logged just before its box shows.
    QByteArray saida;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                   saida += programa.readAll();
                   return saida.contains("folha.nucleo") ||
                          programa.state() == QProcess::NotRunning;
                 },
                 60000),
             saida.constData());
    QVERIFY(programa.state() == QProcess::Running);
    QVERIFY(programa.encerrar());
    QCOMPARE(programa.exitStatus(), QProcess::NormalExit);
  }
};

QTEST_GUILESS_MAIN(TstEncerramento)
#include "tst_encerramento.moc"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include "BancoTeste.h"
#include "dados/ErroBanco.h"

// The program started as a clerk starts it ends cleanly when the system asks it to
// (logout or shutdown send SIGTERM), even though the database engine inside it would
// otherwise keep it alive.
class TstEncerramento : public QObject {
  Q_OBJECT

 private slots:
  void terminaAoPedidoDoSistema() {
    BancoTeste banco;
    banco.fechar();
    QProcess programa;
    programa.setWorkingDirectory(banco.pasta());
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    programa.setProcessEnvironment(amb);
    programa.start(QStringLiteral(TAVOR_FOLHA), {});
    QVERIFY(programa.waitForStarted());

    // Ready once it holds the database (the embedded engine then refuses a second
    // process).
    QElapsedTimer t;
    t.start();
    bool conectado = false;
    while (!conectado && t.elapsed() < 60000) {
      QTest::qWait(100);
      bd::Conexao c;
      try {
        c.abrir(banco.parametros());
      } catch (const bd::ErroBanco&) {
        conectado = true;
      }
    }
    QVERIFY2(conectado, "the program never opened its database");
    QTest::qWait(500);

    programa.terminate();
    const bool terminou = programa.waitForFinished(30000);
    if (!terminou) programa.kill();
    QVERIFY(terminou);
    QCOMPARE(programa.exitStatus(), QProcess::NormalExit);
    QCOMPARE(programa.exitCode(), 0);
    // And it let go of the database.
    bd::Conexao depois;
    depois.abrir(banco.parametros());
    QVERIFY(depois.aberta());
  }
};

QTEST_GUILESS_MAIN(TstEncerramento)
#include "tst_encerramento.moc"

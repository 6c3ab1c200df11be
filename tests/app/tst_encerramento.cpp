#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include "app/dados/ErroBanco.h"
#include "support/BancoTeste.h"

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

    // Ready once it holds the database file open. (Attaching from here to find out would
    // race the program for the file: the embedded engine lets one process have it.)
    const QString arquivo = QFileInfo(banco.arquivo()).canonicalFilePath();
    const QString fds = QStringLiteral("/proc/%1/fd").arg(programa.processId());
    QElapsedTimer t;
    t.start();
    bool conectado = false;
    while (!conectado && t.elapsed() < 60000) {
      QTest::qWait(100);
      for (const QFileInfo& fd : QDir(fds).entryInfoList(QDir::Files | QDir::System))
        if (fd.symLinkTarget() == arquivo) conectado = true;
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

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include "app/dados/ErroBanco.h"
#include "support/BancoTeste.h"
#include "support/ProcessoTeste.h"

namespace {

// Whether process `pid` has `arquivo` open.
bool temAberto(qint64 pid, const QString& arquivo) {
  const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
  for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::System))
    if (fd.symLinkTarget() == arquivo) return true;
  return false;
}

}  // namespace

// The program started as a clerk starts it ends cleanly when the system asks it to
// (logout or shutdown send SIGTERM), even though the database engine inside it would
// otherwise keep it alive.
class TstEncerramento : public QObject {
  Q_OBJECT

 private slots:
  void terminaAoPedidoDoSistema() {
    BancoTeste banco;
    banco.fechar();
    ProgramaTeste programa;
    programa.setWorkingDirectory(banco.pasta());
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    programa.setProcessEnvironment(amb);
    programa.start(QStringLiteral(TAVOR_FOLHA), {});
    QVERIFY(programa.waitForStarted());

    // Ready once it holds the database file open. (Attaching from here to find out would
    // race the program for the file: the embedded engine lets one process have it.) The
    // signals it is sent from then on wait for its event loop.
    const QString arquivo = QFileInfo(banco.arquivo()).canonicalFilePath();
    QTRY_VERIFY2_WITH_TIMEOUT(temAberto(programa.processId(), arquivo),
                              "the program never opened its database", 60000);

    QVERIFY(programa.encerrar());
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

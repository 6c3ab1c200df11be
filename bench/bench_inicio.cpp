// Times the program's start-up up to the login dialog: the process starts in a new local
// installation (made by the installation tool's own code), reads its settings, connects to
// the database, builds the main window with its whole menu and shows the login. Each run
// is a new process, as a clerk starting the program is.
// Run by hand: build/bench/bench_inicio [repetitions]   (goal: under 1000 ms)

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/admin/Instalacao.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "shell/uFrm_Principal.h"
#include "shell/uFrm_Senha.h"
#include "shell/uRegistraJanelas.h"

namespace {

// Ends the run the moment the login dialog shows.
class ObservaLogin : public QObject {
 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && qobject_cast<TFrm_Senha*>(o)) {
      std::puts("login");
      std::fflush(stdout);
      std::_Exit(0);
    }
    return false;
  }
};

// The program's own start-up, as main() does it, in the current folder.
int inicia(int argc, char** argv) {
  InitializeGlobals();
  QApplication app(argc, argv);
  ObservaLogin observa;
  app.installEventFilter(&observa);
  TdmPrincipal dm;
  dmPrincipal = &dm;
  RegistraJanelas();
  TFrm_Principal janela;
  janela.showMaximized();
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && qstrcmp(argv[1], "--inicio") == 0) return inicia(argc, argv);

  QCoreApplication app(argc, argv);
  const int vezes = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
  QTemporaryDir dir;
  const QString pasta = QDir(dir.path()).filePath(QStringLiteral("instalacao"));
  instalacao::CriaInstalacao(pasta, QStringLiteral("BENCH"));

  std::vector<qint64> tempos;
  for (int i = 0; i < vezes; ++i) {
    QProcess p;
    p.setWorkingDirectory(pasta);
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    if (!ambiente.contains(QStringLiteral("QT_QPA_PLATFORM")))
      ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(ambiente);
    QElapsedTimer t;
    t.start();
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--inicio")});
    if (!p.waitForReadyRead(20000) || !p.readAllStandardOutput().startsWith("login")) {
      std::fprintf(stderr, "the login dialog did not show\n%s\n",
                   p.readAllStandardError().constData());
      p.kill();
      p.waitForFinished();
      return 1;
    }
    tempos.push_back(t.elapsed());
    p.waitForFinished(10000);
  }
  std::sort(tempos.begin(), tempos.end());
  std::printf(
      "start-up to the login: median %lld ms, worst %lld ms (%d runs; goal: under 1000 ms)\n",
      static_cast<long long>(tempos[tempos.size() / 2]), static_cast<long long>(tempos.back()),
      vezes);
  return 0;
}

// Times the creation of a new installation with the installation tool's own code: the
// database file, the base schema, the upgrade list, the built-in events and the first user
// (password hash included), with synchronous writes as the tool leaves them. Then times a
// second run of the upgrade list on the finished database. Exit status 0 when every run
// completed, whatever the times (the goal is printed, met or missed).
// Run by hand: build/bench/bench_criacao_banco [repetitions]

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/admin/Instalacao.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int vezes = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
  std::vector<qint64> criacao, atualizacao;
  for (int i = 0; i < vezes; ++i) {
    QTemporaryDir dir;
    const QString pasta = QDir(dir.path()).filePath(QStringLiteral("instalacao"));
    QElapsedTimer t;
    t.start();
    instalacao::CriaInstalacao(pasta, QStringLiteral("BENCH"));
    criacao.push_back(t.elapsed());
    t.restart();
    const auto falhas = instalacao::AtualizaInstalacao(pasta);
    atualizacao.push_back(t.elapsed());
    if (!falhas.isEmpty()) {
      std::fprintf(stderr, "the upgrade reported %d failures\n", int(falhas.size()));
      return 1;
    }
  }
  std::sort(criacao.begin(), criacao.end());
  std::sort(atualizacao.begin(), atualizacao.end());
  std::printf(
      "new installation: median %lld ms, worst %lld ms (%d runs; goal: under 5000 ms, %s)\n",
      static_cast<long long>(criacao[criacao.size() / 2]), static_cast<long long>(criacao.back()),
      vezes, criacao.back() < 5000 ? "met" : "missed");
  std::printf("upgrade of an up-to-date database: median %lld ms\n",
              static_cast<long long>(atualizacao[atualizacao.size() / 2]));
  return 0;
}

#include "support/ProgramaEmExecucao.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>

ProgramaEmExecucao::ProgramaEmExecucao(const QString& programa, const QString& pasta,
                                       const QString& arquivoBanco)
    : arquivo_(QFileInfo(arquivoBanco).canonicalFilePath()) {
  processo_.setWorkingDirectory(pasta);
  QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
  amb.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  processo_.setProcessEnvironment(amb);
  processo_.start(programa, {});
}

ProgramaEmExecucao::~ProgramaEmExecucao() {
  if (processo_.state() == QProcess::NotRunning) return;
  processo_.terminate();
  if (!processo_.waitForFinished(30000)) {
    processo_.kill();
    processo_.waitForFinished(5000);
  }
}

bool ProgramaEmExecucao::seguraOBanco() {
  if (!processo_.waitForStarted()) return false;
  const QString fds = QStringLiteral("/proc/%1/fd").arg(processo_.processId());
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 60000) {
    if (processo_.state() == QProcess::NotRunning) return false;
    for (const QFileInfo& fd : QDir(fds).entryInfoList(QDir::Files | QDir::System))
      if (fd.symLinkTarget() == arquivo_) return true;
    QTest::qWait(100);
  }
  return false;
}

#include "support/ProgramaEmExecucao.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace {

// Whether process `pid` has `arquivo` open.
bool temAberto(qint64 pid, const QString& arquivo) {
  const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
  for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::System))
    if (fd.symLinkTarget() == arquivo) return true;
  return false;
}

}  // namespace

ProgramaEmExecucao::ProgramaEmExecucao(const QString& programa, const QString& pasta,
                                       const QString& arquivoBanco)
    : arquivo_(QFileInfo(arquivoBanco).canonicalFilePath()) {
  processo_.iniciaSemTela(programa, pasta);
}

bool ProgramaEmExecucao::seguraOBanco() {
  if (!processo_.waitForStarted()) return false;
  // The file system gives no signal when a process opens a file: look at intervals.
  return QTest::qWaitFor(
             [this] {
               return processo_.state() == QProcess::NotRunning ||
                      temAberto(processo_.processId(), arquivo_);
             },
             60000) &&
         processo_.state() != QProcess::NotRunning;
}

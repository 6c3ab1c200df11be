#include "support/ProcessoTeste.h"

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <csignal>

namespace {

// Whether `pid` still runs; one that has ended but not been collected does not.
bool vivo(pid_t pid) {
  if (::kill(pid, 0) != 0) return false;
  QFile estado(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!estado.open(QIODevice::ReadOnly)) return false;
  const QByteArray linha = estado.readAll();
  const qsizetype fim = linha.lastIndexOf(')');
  return !(fim >= 0 && linha.size() > fim + 2 && linha.at(fim + 2) == 'Z');
}

// Waits for `pid`, which is not our child, to end. The kernel says when through a process
// descriptor; where there is none, it is looked at every few milliseconds.
bool esperaFim(pid_t pid, QDeadlineTimer prazo) {
  const int fd = int(::syscall(SYS_pidfd_open, pid, 0));
  if (fd >= 0) {
    pollfd p{fd, POLLIN, 0};
    int r;
    do {
      r = ::poll(&p, 1, int(prazo.remainingTime()));
    } while (r < 0 && errno == EINTR);
    ::close(fd);
    return r > 0 || !vivo(pid);
  }
  while (vivo(pid) && !prazo.hasExpired())
    QThread::msleep(10);
  return !vivo(pid);
}

}  // namespace

void ProgramaTeste::iniciaSemTela(const QString& programa, const QString& pasta,
                                  const QStringList& argumentos) {
  setWorkingDirectory(pasta);
  QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
  amb.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  setProcessEnvironment(amb);
  setProcessChannelMode(QProcess::MergedChannels);
  start(programa, argumentos);
}

ProgramaTeste::~ProgramaTeste() {
  encerrar();
}

bool ProgramaTeste::encerrar(int prazoMs) {
  if (state() == QProcess::NotRunning) return true;
  terminate();
  if (waitForFinished(prazoMs)) return true;
  kill();
  waitForFinished(-1);
  return false;
}

ProcessoAvulso::~ProcessoAvulso() {
  encerrar();
}

void ProcessoAvulso::vigiar(qint64 pid) {
  encerrar();
  pid_ = pid;
}

bool ProcessoAvulso::encerrar(int prazoMs) {
  const auto pid = pid_t(pid_);
  pid_ = 0;
  if (pid <= 0 || !vivo(pid)) return true;
  ::kill(pid, SIGTERM);
  if (esperaFim(pid, QDeadlineTimer(prazoMs))) return true;
  ::kill(pid, SIGKILL);
  esperaFim(pid, QDeadlineTimer(prazoMs));
  return false;
}

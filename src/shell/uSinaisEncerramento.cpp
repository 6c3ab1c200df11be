/*
 * Keeps one signal set and one descriptor that the three functions share. The first blocks the set
 * and opens the descriptor, the second has the event loop watch it and call EncerraPrograma, and
 * the third lifts the block around a single call.
 */
#include "shell/uSinaisEncerramento.h"

#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>
#include <QSocketNotifier>
#include <csignal>

#include "shell/uEncerramento.h"

namespace {

sigset_t& sinais() {
  static sigset_t s = [] {
    sigset_t m;
    sigemptyset(&m);
    sigaddset(&m, SIGTERM);
    sigaddset(&m, SIGINT);
    sigaddset(&m, SIGHUP);
    return m;
  }();
  return s;
}

// Stays -1 until signalfd succeeds, and InstalaEncerramentoPorSinal does nothing while it is
// negative.
int descritor = -1;

}  // namespace

void BloqueiaSinaisDeEncerramento() {
  if (pthread_sigmask(SIG_BLOCK, &sinais(), nullptr) != 0) return;
  descritor = signalfd(-1, &sinais(), SFD_NONBLOCK | SFD_CLOEXEC);
}

void InstalaEncerramentoPorSinal() {
  if (descritor < 0) return;
  static QSocketNotifier* aviso = nullptr;
  if (aviso) return;
  aviso = new QSocketNotifier(descritor, QSocketNotifier::Read);
  QObject::connect(aviso, &QSocketNotifier::activated, [] {
    signalfd_siginfo info;
    // The descriptor does not block, so the read fails once it is drained; several pending signals
    // make one EncerraPrograma call.
    while (::read(descritor, &info, sizeof info) == ssize_t(sizeof info)) {
    }
    EncerraPrograma();
  });
}

void ComSinaisLiberados(const std::function<void()>& f) {
  sigset_t antes;
  pthread_sigmask(SIG_UNBLOCK, &sinais(), &antes);
  f();
  pthread_sigmask(SIG_SETMASK, &antes, nullptr);
}

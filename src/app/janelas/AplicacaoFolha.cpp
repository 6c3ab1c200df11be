#include "app/janelas/AplicacaoFolha.h"

#include <QSemaphore>
#include <QThreadPool>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include "app/dados/FimSemMemoria.h"
#include "app/janelas/LogJanelas.h"
#include "app/nucleo/Mensagens.h"

namespace {

// Painting's threads: a few are plenty for a payroll's windows.
constexpr int kThreadsDaPintura = 4;
// Their stack: a picture's conversion needs little.
constexpr uint kPilha = 1024 * 1024;
// How long the start waits for them: a thread that starts does so at once; one that cannot
// never will.
constexpr int kPrazoMs = 10000;

}  // namespace

bool IniciaThreadsDaPintura() {
  QThreadPool* pool = QThreadPool::globalInstance();
  if (!pool) return false;
  pool->setExpiryTimeout(-1);
  pool->setStackSize(kPilha);
  pool->setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, kThreadsDaPintura));
  const int n = pool->maxThreadCount();
  // Each task holds its thread until all have begun, so that the pool starts one thread for
  // each. Shared with the tasks: one that never runs keeps it.
  struct Encontro {
    QSemaphore comecaram;
    QSemaphore soltas;
  };
  const auto encontro = std::make_shared<Encontro>();
  for (int i = 0; i < n; ++i)
    pool->start([encontro] {
      encontro->comecaram.release();
      encontro->soltas.tryAcquire(1, kPrazoMs);
    });
  const bool todas = encontro->comecaram.tryAcquire(n, kPrazoMs);
  encontro->soltas.release(n);
  return todas;
}

QString TextoSemMemoriaNoPrograma() {
  return QStringLiteral(
             "Atenção, a memória do computador acabou e o sistema será fechado agora.\n\n%1\n\n"
             "Feche os outros programas abertos neste computador, entre de novo no sistema, "
             "confira o último trabalho feito e refaça o que faltar.")
      .arg(memoria::OQueFicou());
}

void EncerraProgramaSemMemoria() noexcept {
  memoria::MemoriaAcabou();
  // The reserve is the box's room.
  memoria::LiberaReserva();
  try {
    qCCritical(lcJanelas) << "A memória do computador acabou: o sistema será fechado.";
    Erro(TextoSemMemoriaNoPrograma());
  } catch (...) {
    // No room even for the box: the note tells it at the next start.
    memoria::EncerraSemMemoria();
  }
  // Told: nothing left for the next start to tell.
  memoria::DesarmaAviso();
  std::fflush(nullptr);
  std::_Exit(memoria::kSaidaSemMemoria);
}

AplicacaoFolha::AplicacaoFolha(int& argc, char** argv) : QApplication(argc, argv) {
  if (IniciaThreadsDaPintura()) return;
  qCCritical(lcJanelas) << "As threads de pintura não puderam ser iniciadas: a memória do "
                           "computador acabou.";
  memoria::MemoriaAcabou();
  memoria::EncerraSemMemoria();
}

bool AplicacaoFolha::notify(QObject* alvo, QEvent* evento) {
  try {
    return QApplication::notify(alvo, evento);
  } catch (const std::bad_alloc&) {
  }
  EncerraProgramaSemMemoria();
}

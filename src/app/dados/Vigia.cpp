#include "app/dados/Vigia.h"

#include <pthread.h>

#include <QLoggingCategory>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <thread>
#include <vector>

#include "app/dados/FimSemMemoria.h"
#include "app/dados/LogDados.h"

namespace bd::interno {

namespace {

using Relogio = std::chrono::steady_clock;

// How often the watch looks: a call is told at most this much after its bound.
constexpr auto kOlhada = std::chrono::milliseconds(250);
// How often it looks at a call it has asked about, to close the question when the call
// comes back.
constexpr auto kOlhadaNaPergunta = std::chrono::milliseconds(20);
// The connections a process keeps at once, as a rule (the program's three, a run's own).
constexpr std::size_t kConexoesPrevistas = 8;
// How long a call that was ended has to come back before it is taken as stuck for good.
constexpr auto kVoltaDoFim = std::chrono::seconds(5);

struct Vigiadas {
  std::mutex m;
  std::vector<std::shared_ptr<Vigiada>> todas;
  bool olhando = false;
};

// Never destroyed: the watch's thread looks at it until the process ends.
Vigiadas& vigiadas() {
  static auto* v = new Vigiadas;
  return *v;
}

bool voltou(const Vigiada& v, std::uint32_t chamada) {
  return v.chamadas.load(std::memory_order_acquire) != chamada;
}

// Waits until the call comes back or `ate` comes: whether it came back.
bool esperaVoltar(const Vigiada& v, std::uint32_t chamada, Relogio::time_point ate) {
  while (!voltou(v, chamada)) {
    if (Relogio::now() >= ate) return false;
    std::this_thread::sleep_for(kOlhadaNaPergunta);
  }
  return true;
}

QString banco(Vigiada& v) {
  const std::lock_guard<std::mutex> trava(v.m);
  return v.banco;
}

// The call `chamada` of `v` has waited since `inicio`, past its bound: the clerk decides.
void decide(Vigiada& v, std::uint32_t chamada, Relogio::time_point inicio) {
  const auto limite = std::chrono::seconds(EsperaResposta());
  const auto respondeu = [&v, chamada] { return voltou(v, chamada); };
  const auto segundos = [&] {
    return int(std::chrono::duration_cast<std::chrono::seconds>(Relogio::now() - inicio).count());
  };
  for (;;) {
    const QString texto =
        TextoDaEspera(banco(v), Pedido(v.pedido.load(std::memory_order_relaxed)), segundos());
    const PerguntaEspera pergunta = PerguntaInstalada();
    if (!pergunta) {
      // Nobody to ask (a program without windows): it goes on waiting, and says so.
      qCWarning(lcDados).noquote()
          << QStringLiteral("%1 não responde há %2 segundos; o sistema continua esperando.")
                 .arg(banco(v))
                 .arg(segundos());
      if (esperaVoltar(v, chamada, Relogio::now() + limite)) return;
      continue;
    }
    qCWarning(lcDados).noquote() << texto;
    const RespostaEspera resposta = pergunta({texto, segundos(), respondeu, false});
    if (respondeu()) return;
    if (resposta == RespostaEspera::Esperar) {
      if (esperaVoltar(v, chamada, Relogio::now() + limite)) return;
      continue;
    }
    qCWarning(lcDados).noquote() << "A chamada ao banco de dados" << banco(v)
                                 << (resposta == RespostaEspera::NaoMostrada
                                         ? "foi encerrada, sem a pergunta, depois de"
                                         : "foi encerrada a pedido depois de")
                                 << segundos() << "segundos.";
    EncerraChamada(v);
    // Back with the engine's error (the connection lost) or, had it just ended, with its
    // answer: the program's thread goes on, and the connection is lost either way.
    if (esperaVoltar(v, chamada, Relogio::now() + kVoltaDoFim)) return;
    const QString fim = TextoDaChamadaPresa(banco(v), segundos());
    qCCritical(lcDados).noquote() << fim;
    // The program's thread is held inside the engine for good: nothing of the program can run
    // on, and the engine's own shutdown would wait for that call. What was committed is in the
    // database; the database drops what was not, as when a workstation dies. A notice that
    // could not be shown is left for the next start to tell.
    if (pergunta({fim, segundos(), respondeu, true}) == RespostaEspera::NaoMostrada) {
      if (memoria::MemoriaAcabouAqui()) memoria::EncerraSemMemoria();
      memoria::DeixaAviso(memoria::MotivoDoFim::ChamadaPresa);
    }
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
  }
}

// Asking needs memory the process may no longer have (an engine that ran out of it): a call past
// its bound that cannot be asked about is ended as a stopped one is, so the work tells its end
// as on a lost connection; one that does not come back even then ends the process as an end by
// memory does, leaving word for the next start.
void semPergunta(Vigiada& v, std::uint32_t chamada) noexcept {
  memoria::MemoriaAcabou();
  EncerraChamada(v);
  if (esperaVoltar(v, chamada, Relogio::now() + kVoltaDoFim)) return;
  memoria::EncerraSemMemoria();
}

// How long the call `v` is in may take before the clerk is asked: a statement may first wait
// for a row another workstation holds, which the engine ends with the conflict (told as such),
// so its bound starts after that wait.
std::chrono::seconds limiteDa(const Vigiada& v) {
  int segundos = EsperaResposta();
  const auto pedido = Pedido(v.pedido.load(std::memory_order_relaxed));
  if (pedido == Pedido::Gravacao || pedido == Pedido::Leitura)
    segundos += v.esperaBloqueio.load(std::memory_order_relaxed);
  return std::chrono::seconds(segundos);
}

void olha() {
  // The watch takes no signal: they are the program's threads' to take (the program reads its
  // ending signals in its event loop, and the engine has its own).
  sigset_t todos;
  sigfillset(&todos);
  pthread_sigmask(SIG_BLOCK, &todos, nullptr);
  // Kept from one look to the next: a look allocates nothing once it has room, and room for a
  // few connections is taken now, while there is memory.
  std::vector<std::shared_ptr<Vigiada>> agora;
  agora.reserve(kConexoesPrevistas);
  for (;;) {
    std::this_thread::sleep_for(kOlhada);
    try {
      const std::lock_guard<std::mutex> trava(vigiadas().m);
      agora.assign(vigiadas().todas.begin(), vigiadas().todas.end());
    } catch (const std::bad_alloc&) {
      // No room for a new connection's place: the ones of the last look are looked at (the
      // list is as it was), and the new one once there is room.
    }
    for (const std::shared_ptr<Vigiada>& v : agora) {
      const std::uint32_t chamada = v->chamadas.load(std::memory_order_acquire);
      const auto hora = Relogio::now();
      if (chamada != v->vista || !(chamada & 1u)) {
        v->vista = chamada;
        v->desde = hora;
        continue;
      }
      if (hora - v->desde >= limiteDa(*v)) {
        try {
          decide(*v, chamada, v->desde);
        } catch (...) {
          semPergunta(*v, chamada);
        }
        v->desde = Relogio::now();
      }
    }
  }
}

}  // namespace

void Vigia(const std::shared_ptr<Vigiada>& v) {
  Vigiadas& todas = vigiadas();
  const std::lock_guard<std::mutex> trava(todas.m);
  todas.todas.push_back(v);
  if (todas.olhando) return;
  todas.olhando = true;
  std::thread t(olha);
  pthread_setname_np(t.native_handle(), "folha-vigia");
  t.detach();
}

void Retira(const Vigiada* v) {
  Vigiadas& todas = vigiadas();
  const std::lock_guard<std::mutex> trava(todas.m);
  todas.todas.erase(std::remove_if(todas.todas.begin(), todas.todas.end(),
                                   [v](const std::shared_ptr<Vigiada>& x) { return x.get() == v; }),
                    todas.todas.end());
}

}  // namespace bd::interno

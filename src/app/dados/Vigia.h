#pragma once

#include <QString>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>

#include "app/dados/EsperaResposta.h"

namespace Firebird {
class IAttachment;
}

namespace bd::interno {

// The watch over the calls into the engine. The whole program runs on one thread, which waits
// inside the engine for as long as a call takes; the watch, a thread of its own, looks at every
// connection a few times a second, and when a call of one has passed its bound
// (EsperaResposta) it asks the clerk (PerguntaEspera, on its own thread) whether to go on
// waiting. Stopped, the call is ended as a lost connection ends: the connection is marked lost
// and the engine ends the attachment's call (a server's socket is closed at once, whatever the
// server does; the embedded engine shuts the attachment down), so the work gets its
// ErroBanco::ConexaoPerdida and ends as it ends on a lost connection. A call that does not come
// back even then holds the program's thread for good: the clerk is told, and the process ends
// at once (the engine's own shutdown would wait for that call for ever).
//
// What the watch sees of one connection. The calling thread writes the count and the request
// alone, with two plain stores a call (EmChamada); the rest is written under `m`.
struct Vigiada {
  std::atomic<std::uint32_t> chamadas{0};  // odd while a call is in the engine
  std::atomic<int> pedido{0};              // the bd::Pedido of that call
  std::atomic<bool> perdida{false};        // Conexao::perdida
  // Seconds its statements may wait for a row another workstation holds
  // (ParametrosConexao::esperaBloqueio): the engine answers by then, with the conflict.
  std::atomic<int> esperaBloqueio{0};
  std::mutex m;
  Firebird::IAttachment* anexo = nullptr;  // the attachment whose call the watch may end
  QString banco;                           // its location, as the clerk is told it

  // The watch's own: the call it saw last and since when.
  std::uint32_t vista = 0;
  std::chrono::steady_clock::time_point desde;
};

// Watches `v` (a connection's, for its whole life) until Retira.
void Vigia(const std::shared_ptr<Vigiada>& v);
void Retira(const Vigiada* v);

// Marks the connection lost and has the engine end the call it is in (FbInterno.cpp: the
// door's own). A refusal is logged.
void EncerraChamada(Vigiada& v) noexcept;

// The question installed now (InstalaPerguntaEspera; empty without one), to be asked on the
// watch's thread.
PerguntaEspera PerguntaInstalada();

}  // namespace bd::interno

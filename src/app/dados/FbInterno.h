#pragma once

// Glue to Firebird's client interface; included only by the data layer's own sources.

#include <firebird/Interface.h>

#include <QByteArray>
#include <utility>
#include <vector>

#include "app/dados/ErroBanco.h"
#include "app/dados/EsperaResposta.h"
#include "app/dados/Valor.h"
#include "app/dados/Vigia.h"

namespace bd {
class Conexao;
struct ParametrosConexao;
}  // namespace bd

namespace bd::interno {

Firebird::IMaster* mestre();
Firebird::IUtil* util();

// What every call of the client interface takes to report its error: a status wrapper that
// throws FbException. Only the door below makes one.
using Estado = Firebird::ThrowStatusWrapper;

// The engine's error as ErroBanco, with its formatted text, codes and the transaction a
// conflict names.
ErroBanco erroDoMotor(const Firebird::FbException& e);

// What ends an attachment, a transaction, a statement or a cursor (a close, a detach, a release,
// a rollback on the way out) runs in destructors and on the way out of an error: nothing it
// meets may leave it. `encerramento` runs; whatever it throws (the engine's error, a failed
// allocation, an exception of the client's own) is logged as the failure of `oQue`, when the
// log can still take it, and kept in. Whether it ended without one.
template <class F>
bool SemExcecao(const char* oQue, F&& encerramento) noexcept;
void RegistraFalhaAoEncerrar(const char* oQue) noexcept;

// Judges the engine's error of a call on `conexao` (none while attaching or creating): a lost
// connection marks it lost, a conflict is told with who held the row, and the error is
// thrown as ErroBanco.
[[noreturn]] void Julga(Conexao* conexao, const Firebird::FbException& e);

class Status;

// Answers with the status of a test's injection (InjetaNaPorta) for the statement `sql`, if any:
// `st` then throws it as the engine's own.
void ConfereInjecao(Estado& st, const QString& sql);

// What the watch sees of `conexao` (none for none).
Vigiada* VigiadaDe(Conexao* conexao);

// The connection's esperaBloqueio held to its range: what a transaction that waits is given.
int SegundosDeBloqueio(const ParametrosConexao& p);

// Tells the watch, for as long as it lasts, that a call of `conexao` waiting for `pedido` is in
// the engine (the client's own work, Pedido::SemEspera, waits for nothing and is not told). Two
// plain stores: the calling thread is the only one that writes them.
class EmChamada {
 public:
  EmChamada(Conexao* conexao, Pedido pedido)
      : v_(pedido == Pedido::SemEspera ? nullptr : VigiadaDe(conexao)) {
    if (!v_) return;
    v_->pedido.store(int(pedido), std::memory_order_relaxed);
    v_->chamadas.store(v_->chamadas.load(std::memory_order_relaxed) + 1, std::memory_order_release);
  }
  ~EmChamada() {
    if (v_)
      v_->chamadas.store(v_->chamadas.load(std::memory_order_relaxed) + 1,
                         std::memory_order_release);
  }
  EmChamada(const EmChamada&) = delete;
  EmChamada& operator=(const EmChamada&) = delete;

 private:
  Vigiada* v_;
};

// The status of a call: every door of a thread shares one status object, cleared when a door
// opens and closes, so a fetch or an execution does not allocate one of its own. An error is
// thrown as soon as the engine reports it, and the exception keeps a copy, so the shared
// object never holds an error for a later call to see.
class Status {
 public:
  ~Status() { s_->init(); }
  Status(const Status&) = delete;
  Status& operator=(const Status&) = delete;

 private:
  template <class F>
  friend decltype(auto) NoMotor(Conexao* conexao, Pedido pedido, F&& chamada);
  Status() : s_(compartilhado()), w_(s_) { s_->init(); }
  static Firebird::IStatus* compartilhado();
  Firebird::IStatus* s_;
  Estado w_;
};

// The one door into the engine: `chamada` gets the status its calls of the client interface
// take (Estado&), and an error of any of them comes out as ErroBanco judged by `conexao`. Every
// call of the data layer into the engine passes here: the status exists nowhere else, so no call
// can skip the judge. `pedido` says what the call waits for: the watch (Vigia.h) tells the clerk
// about a call of a connection that passes its bound, and may end it. Free on the way through:
// no allocation, two plain stores for the watch, and the exception's cost only when the engine
// fails.
template <class F>
decltype(auto) NoMotor(Conexao* conexao, Pedido pedido, F&& chamada) {
  Status st;
  try {
    const EmChamada vigiada(conexao, pedido);
    return std::forward<F>(chamada)(st.w_);
  } catch (const Firebird::FbException& e) {
    Julga(conexao, e);
  }
}

template <class F>
bool SemExcecao(const char* oQue, F&& encerramento) noexcept {
  try {
    std::forward<F>(encerramento)();
    return true;
  } catch (...) {
    RegistraFalhaAoEncerrar(oQue);
    return false;
  }
}

// One field of a message as the client interface lays it out.
struct Campo {
  unsigned tipo = 0;  // SQL_* without the nullable bit
  unsigned tamanho = 0;
  int escala = 0;
  unsigned charset = 0;
  int subtipo = 0;
  unsigned deslocamento = 0;
  unsigned deslocamentoNulo = 0;
};

// A message's metadata, its field layout and a buffer of its size.
struct Mensagem {
  Firebird::IMessageMetadata* meta = nullptr;
  std::vector<Campo> campos;
  std::vector<unsigned char> buffer;

  Mensagem() = default;
  // Takes the reference; reads the layout inside a door.
  Mensagem(Firebird::IMessageMetadata* m, Estado& st);
  ~Mensagem();
  Mensagem(const Mensagem&) = delete;
  Mensagem& operator=(const Mensagem&) = delete;

  bool nulo(int i) const;
};

// What a bound value needs of its message field.
struct Desejo {
  bool livre = true;  // a null fits any field
  unsigned tipo = 0;
  int escala = 0;
  unsigned charset = 0;
  int subtipo = 0;
  unsigned tamanhoMinimo = 0;
};

constexpr int kCharsetNone = 0;
constexpr int kCharsetOctets = 1;
constexpr int kCharsetWin1252 = 53;

// Reads field `c` of `buf`; a blob is read from the attachment and transaction it lives in,
// through the door of the connection `conexao`.
Valor ler(const Campo& c, const unsigned char* buf, Firebird::IAttachment* att,
          Firebird::ITransaction* tr, Conexao* conexao);
QString lerTexto(const Campo& c, const unsigned char* buf, Firebird::IAttachment* att,
                 Firebird::ITransaction* tr, Conexao* conexao);

// Days and tenths of milliseconds of the engine's date and time types.
QDate dataDeIsc(ISC_DATE d);
ISC_DATE iscDeData(const QDate& d);
QTime horaDeIsc(ISC_TIME t);
ISC_TIME iscDeHora(const QTime& t);

}  // namespace bd::interno

#pragma once

// Glue to Firebird's client interface; included only by the data layer's own sources.

#include <firebird/Interface.h>

#include <QByteArray>
#include <vector>

#include "app/dados/ErroBanco.h"
#include "app/dados/Valor.h"

namespace bd::interno {

Firebird::IMaster* mestre();
Firebird::IUtil* util();

// A status wrapper that throws FbException. Every wrapper of a thread shares one status
// object, cleared when a wrapper starts and ends: a fetch or an execution does not allocate
// one of its own. An error is thrown as soon as the engine reports it, and the exception
// keeps a copy, so the shared object never holds an error for a later call to see.
class Status {
 public:
  Status() : s_(compartilhado()), w_(s_) { s_->init(); }
  ~Status() { s_->init(); }
  Status(const Status&) = delete;
  Status& operator=(const Status&) = delete;
  Firebird::ThrowStatusWrapper* operator&() { return &w_; }

 private:
  static Firebird::IStatus* compartilhado();
  Firebird::IStatus* s_;
  Firebird::ThrowStatusWrapper w_;
};

// The engine's error as ErroBanco, with its formatted text, codes and the transaction a
// conflict names.
ErroBanco erroDoMotor(const Firebird::FbException& e, const QString& contexto = {});
// Throws it.
[[noreturn]] void relancar(const Firebird::FbException& e, const QString& contexto = {});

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
  explicit Mensagem(Firebird::IMessageMetadata* m);  // takes the reference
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

// Reads field `c` of `buf`; blobs need the attachment and transaction they live in. A blob
// the engine cannot read throws its FbException, for the connection to judge (a lost one
// must learn it is lost).
Valor ler(const Campo& c, const unsigned char* buf, Firebird::IAttachment* att,
          Firebird::ITransaction* tr);
QString lerTexto(const Campo& c, const unsigned char* buf, Firebird::IAttachment* att,
                 Firebird::ITransaction* tr);

// Days and tenths of milliseconds of the engine's date and time types.
QDate dataDeIsc(ISC_DATE d);
ISC_DATE iscDeData(const QDate& d);
QTime horaDeIsc(ISC_TIME t);
ISC_TIME iscDeHora(const QTime& t);

}  // namespace bd::interno

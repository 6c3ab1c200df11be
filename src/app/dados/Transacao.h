#pragma once

#include <optional>

#include "app/dados/Linha.h"
#include "app/dados/Parametros.h"

namespace Firebird {
class ITransaction;
}

namespace bd {

class Conexao;
class Comando;

// A read-write transaction, started on construction: read committed, or a snapshot for a run
// that must see one state of the database in all its statements. Destroying it without
// confirmar() rolls it back, so an exception between the first statement and the commit
// leaves nothing written.
class Transacao {
 public:
  // What a statement does when another transaction holds the row it writes or locks.
  enum class Espera {
    Aguarda,    // waits until the other ends, up to the connection's esperaBloqueio seconds
    NaoAguarda  // fails at once (the engine's update or lock conflict)
  };
  // What its statements see of other transactions' commits.
  enum class Visao {
    Confirmada,  // each statement sees what was committed when it runs
    Instantanea  // every statement sees the database as it was when the transaction began
  };
  explicit Transacao(Conexao& conexao, Espera espera = Espera::Aguarda,
                     Visao visao = Visao::Confirmada);
  explicit Transacao(Conexao& conexao, Visao visao) : Transacao(conexao, Espera::Aguarda, visao) {}
  ~Transacao();
  Transacao(const Transacao&) = delete;
  Transacao& operator=(const Transacao&) = delete;

  void confirmar();
  void desfazer();
  // Commit or roll back the work so far and go on as a new transaction of the same kind:
  // what follows is committed or rolled back on its own, as in a new Transacao, without the
  // cost of starting one (the engine's commit and rollback "retaining"). Open cursors are
  // closed, as by confirmar().
  void confirmarEContinuar();
  void desfazerEContinuar();
  bool ativa() const { return tr_ != nullptr; }
  Conexao& conexao() const { return conexao_; }

  // Says, for as long as this transaction lasts, what work it (and the other transactions of
  // its connection) does: a conflict met at another workstation with a row they hold names
  // it (ErroBanco::ocupante().trabalho). A short text; empty says nothing.
  void declararTrabalho(const QString& trabalho);
  // The context variable that holds it.
  static constexpr const char* kVariavelTrabalho = "FOLHA_TRABALHO";

  int executar(const QString& sql, const Parametros& parametros = {});
  Linhas consultar(const QString& sql, const Parametros& parametros = {});
  std::optional<Linha> primeira(const QString& sql, const Parametros& parametros = {});
  Valor valor(const QString& sql, const Parametros& parametros = {});

  // For the data layer itself; throws when the transaction has ended.
  Firebird::ITransaction* handle() const;

 private:
  friend class Conexao;
  friend class Comando;
  void encerrarCursores() noexcept;
  void continuar(bool confirma);
  // Rolled back without a word (the connection is going away, or the transaction is destroyed
  // unconfirmed): a failure is logged, and the engine drops what it left.
  void abandonar() noexcept;

  Conexao& conexao_;
  Firebird::ITransaction* tr_ = nullptr;
  QList<Comando*> comCursor_;
};

}  // namespace bd

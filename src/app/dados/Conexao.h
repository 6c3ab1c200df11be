#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "app/dados/Linha.h"
#include "app/dados/Parametros.h"

namespace Firebird {
class IAttachment;
}  // namespace Firebird

namespace bd {

class Comando;
class Conexao;
class ErroBanco;
class Transacao;

namespace interno {
struct Juiz;
struct Vigiada;
}  // namespace interno

// The server of a database location "host[/porta]:caminho"; empty for a local path (a drive
// letter, "C:", is no server).
QString ServidorDoBanco(const QString& local);

struct ParametrosConexao {
  // A file path (embedded engine) or "host[/porta]:caminho" (Firebird server).
  QString banco;
  QString usuario = QStringLiteral("SYSDBA");
  QString senha;
  QString papel;
  // Character set of the session; empty opens with none (the database's raw bytes).
  QString conjuntoCaracteres = QStringLiteral("WIN1252");
  int dialeto = 3;
  // When set, attaching switches the database's synchronous writes on or off (its owner
  // or the administrator only); unset leaves them as they are.
  std::optional<bool> escritaForcada;
  // Seconds a statement of a transaction that waits (Transacao::Espera::Aguarda) waits for a
  // row another transaction holds before it fails with a conflict (ErroBanco::conflito()):
  // no statement waits without end on another workstation. From 1 to the engine's limit,
  // beyond which it refuses every transaction that waits.
  int esperaBloqueio = kEsperaBloqueioPadrao;
  static constexpr int kEsperaBloqueioPadrao = 10;
  static constexpr int kEsperaBloqueioMinima = 1;
  static constexpr int kEsperaBloqueioMaxima = 32767;
};

struct OpcoesCriacao {
  QString conjuntoCaracteresPadrao = QStringLiteral("WIN1252");
  int tamanhoPagina = 8192;
  // Synchronous writes; a test database may turn them off for speed.
  bool escritaForcada = true;
};

// One attachment to a Firebird database. Every statement runs in a transaction that is
// read committed, sees the latest committed versions and waits for conflicting locks (up to
// ParametrosConexao::esperaBloqueio seconds);
// the convenience calls below each run in a transaction of their own, committed when the
// statement succeeds and rolled back when it fails. A call into the engine that takes longer
// than EsperaResposta() seconds is told to the clerk, who may stop it (app/dados/Vigia.h).
class Conexao {
 public:
  Conexao();
  ~Conexao();
  Conexao(const Conexao&) = delete;
  Conexao& operator=(const Conexao&) = delete;

  // Closes what is open, then attaches. Throws ErroBanco with the engine's message.
  void abrir(const ParametrosConexao& p);
  // Creates the database (an existing file is refused by the engine) and stays attached.
  void criarBanco(const ParametrosConexao& p, const OpcoesCriacao& opcoes = {});
  // Ends open transactions (rolled back), releases prepared statements and detaches. Throws
  // nothing, whatever the engine, its client or the memory do: a failure is logged, and what
  // was not committed is dropped by the database.
  void fechar() noexcept;
  bool aberta() const { return anexo_ != nullptr; }
  // An engine's error said that the connection is gone (ErroBanco::conexaoPerdida): from
  // then on no call reaches the engine (a rollback of a transaction whose attachment the
  // server ended may never return) and every statement fails at once with that error, until
  // the connection is closed or opened again. Its transactions are dropped, not rolled back:
  // the server discards what they had not committed.
  bool perdida() const;
  const ParametrosConexao& parametros() const { return parametros_; }

  // Each in its own transaction.
  int executar(const QString& sql, const Parametros& parametros = {});
  Linhas consultar(const QString& sql, const Parametros& parametros = {});
  std::optional<Linha> primeira(const QString& sql, const Parametros& parametros = {});
  // First column of the first row; null when there is no row.
  Valor valor(const QString& sql, const Parametros& parametros = {});

  // For the data layer itself.
  Firebird::IAttachment* anexo() const;

 private:
  friend class Comando;
  friend class Cursor;
  friend class LinhasAlteradas;
  friend class Transacao;
  friend struct interno::Juiz;
  void liberarTudo() noexcept;
  // Closes what is open and gets ready to attach with `p`.
  void prepararAbertura(const ParametrosConexao& p);
  static void noBanco(ErroBanco& erro, const ParametrosConexao& p);
  // Shows the watch the attachment whose call it may end (none while attaching and detaching).
  void vigiar(Firebird::IAttachment* anexo);
  // The engine's error of a call on the open attachment, judged: one that says the connection
  // is gone marks it lost and becomes ErroBanco::ConexaoPerdida; a conflict names its holder.
  void julgar(ErroBanco& erro);
  // A conflict's holder (ErroBanco::Ocupante) from the database's monitoring tables, read in
  // a transaction of its own; left unknown when they cannot be read. Never throws.
  void identificaOcupante(ErroBanco& erro);

  Firebird::IAttachment* anexo_ = nullptr;
  // What the watch sees of it, with whether it is lost (also set by the watch).
  std::shared_ptr<interno::Vigiada> vigiada_;
  ParametrosConexao parametros_;
  QList<Comando*> comandos_;
  QList<Transacao*> transacoes_;
};

}  // namespace bd

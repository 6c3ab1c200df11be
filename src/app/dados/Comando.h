#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <optional>
#include <vector>

#include "app/dados/InfoColuna.h"
#include "app/dados/Linha.h"
#include "app/dados/Parametros.h"

namespace Firebird {
class IStatement;
class IMessageMetadata;
class IResultSet;
}  // namespace Firebird

namespace bd {

class Conexao;
class Transacao;
class Cursor;

// The number of rows a run of Comando::executar() changed. The engine is asked only when
// the number is read, so a statement run many times for its effect alone does not pay a
// call into the engine per run. It is read as an int within the expression of the call
// (`const int n = c.executar(t);`), never kept to be read after the statement ran again.
class LinhasAlteradas {
 public:
  // Throws ErroBanco.
  operator int() &&;
  LinhasAlteradas(const LinhasAlteradas&) = delete;
  LinhasAlteradas& operator=(const LinhasAlteradas&) = delete;

 private:
  friend class Comando;
  explicit LinhasAlteradas(int contadas) : contadas_(contadas) {}
  LinhasAlteradas(Firebird::IStatement* executada, Conexao& conexao)
      : executada_(executada), conexao_(&conexao) {}

  Firebird::IStatement* executada_ = nullptr;  // asked when read; else contadas_
  Conexao* conexao_ = nullptr;                 // judges the engine's error of that asking
  int contadas_ = 0;
};

namespace interno {
struct Campo;
struct Mensagem;
struct Desejo;
}  // namespace interno

// A prepared statement with named parameters (":MES"). Names are case-insensitive and may
// repeat; each occurrence outside quotes and comments becomes a "?" bound to the same
// value. A statement with a PSQL body (procedure, trigger, EXECUTE BLOCK) is sent as
// written. Prepared on first use and reusable for many executions and transactions.
//
// Values are sent in their own types and the engine converts them to the column's type,
// so text longer than a column is refused by the engine ("string right truncation") and
// a character outside Windows-1252 is refused here, never stored as something else.
class Comando {
 public:
  Comando(Conexao& conexao, const QString& sql);
  ~Comando();
  Comando(const Comando&) = delete;
  Comando& operator=(const Comando&) = delete;

  const QString& sql() const { return sql_; }
  // Parameter names in the order of their first occurrence.
  QStringList nomesParametros() const;

  // Throws ErroBanco for a name the statement does not have.
  Comando& definir(const QString& nome, const Valor& valor);
  Comando& definir(const Parametros& parametros);
  // Plain "?" markers and named ones alike, by position from 0.
  Comando& definirPosicao(int posicao, const Valor& valor);
  void limparParametros();

  // Runs a statement that returns no cursor; the number of rows it changed.
  LinhasAlteradas executar(Transacao& t);
  // Output of EXECUTE PROCEDURE or of RETURNING after executar().
  const std::optional<Linha>& retorno() const { return retorno_; }

  // Opens the query's cursor (closing one still open on this statement).
  Cursor abrir(Transacao& t);
  Linhas consultar(Transacao& t);

  // The result's columns as the database describes them (prepares the statement).
  QVector<InfoColuna> descreverColunas(Transacao& t);

 private:
  friend class Cursor;
  friend class Conexao;
  friend class Transacao;

  void preparar(Transacao& t);
  void montarEntrada(Transacao& t);
  // Throw nothing (they run in destructors and on the way out of errors): a failure is logged.
  void fecharCursor() noexcept;
  void liberar() noexcept;
  Linha linhaAtual(Transacao& t) const;

  Conexao& conexao_;
  QString sql_;
  QByteArray sqlEnviado_;
  std::vector<QString> nomePorPosicao_;
  QHash<QString, QVector<int>> posicoes_;
  std::vector<Valor> valores_;
  std::vector<interno::Desejo> desejos_;
  std::vector<QByteArray> textos_;

  Firebird::IStatement* stmt_ = nullptr;
  unsigned tipoInstrucao_ = 0;
  std::unique_ptr<interno::Mensagem> entradaDescrita_;
  std::unique_ptr<interno::Mensagem> entrada_;
  std::unique_ptr<interno::Mensagem> saida_;
  std::shared_ptr<const Colunas> colunas_;

  bool psql_ = false;
  Firebird::IResultSet* cursor_ = nullptr;
  unsigned geracao_ = 0;
  Transacao* transacaoCursor_ = nullptr;
  std::optional<Linha> retorno_;
};

// The open cursor of a Comando; valid while the statement and its transaction are.
class Cursor {
 public:
  Cursor(Cursor&& o) noexcept : cmd_(o.cmd_), tr_(o.tr_), geracao_(o.geracao_) { o.cmd_ = nullptr; }
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;
  ~Cursor();

  // Fetches the next row; false at the end (the cursor is then closed).
  bool proximo();
  void fechar();

  int quantidadeColunas() const;
  const QStringList& nomesColunas() const;
  // Throws ErroBanco for a name the result does not have.
  int coluna(const QString& nome) const;

  bool nulo(int i) const;
  Valor valor(int i) const;
  Valor valor(const QString& nome) const { return valor(coluna(nome)); }
  // Typed reads straight from the fetched row, without building a Valor.
  QString texto(int i) const;
  std::int64_t inteiro(int i) const;
  Dinheiro dinheiro(int i) const;
  QDate data(int i) const;
  Linha linha() const;

 private:
  friend class Comando;
  Cursor(Comando* cmd, Transacao* tr, unsigned geracao) : cmd_(cmd), tr_(tr), geracao_(geracao) {}
  bool vivo() const { return cmd_ && cmd_->cursor_ && cmd_->geracao_ == geracao_; }
  const interno::Campo& campo(int i) const;
  const unsigned char* buffer() const;

  Comando* cmd_;
  Transacao* tr_;
  unsigned geracao_;
};

}  // namespace bd

#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

#include "app/dados/Linha.h"
#include "app/dados/Parametros.h"

namespace bd {
class Conexao;
class Comando;
}  // namespace bd

namespace rel {

// The rows a band prints, held in memory once opened: opened (for a sub-detail, with the
// master's current row), standing on the first row, read forward. Past the last row it
// stays on the last one, so bands printed after the rows (footers, summary) still see the
// last values.
class ConjuntoDados {
 public:
  ConjuntoDados() = default;
  virtual ~ConjuntoDados();
  ConjuntoDados(const ConjuntoDados&) = delete;
  ConjuntoDados& operator=(const ConjuntoDados&) = delete;

  // Loads the rows and stands on the first. `mestre` is the current row of the band this
  // one is printed under (nullptr for a report's main rows).
  void abrir(const bd::Linha* mestre = nullptr);
  // Closes, dropping also the rows read for the slices of a link by key.
  void fechar();
  bool aberto() const { return aberto_; }

  // The usual link of a sub-detail to its master: the rows whose columns `colunas` equal
  // the master row's columns `colunasMestre` (the same names when empty), pair by pair,
  // belong to that master row. The rows are read once, all of them (the query without a
  // per-master parameter, with the report's own parameters such as MES and ANO), split
  // by key, and each master row is served its slice in the order read. A report run reads
  // them at its first master row and drops them when its layout ends. Keys compare as
  // the database's "=" does on the columns reports link: text without its trailing
  // blanks, numbers by value, dates by date; a null key owns no rows, and so does a
  // blank master row (print-if-empty).
  void ligaPorChave(const QStringList& colunas, const QStringList& colunasMestre = {});
  bool ligadoPorChave() const { return !chaves_.isEmpty(); }
  const QStringList& chaves() const { return chaves_; }
  // For the layout run: the master rows it will serve, each once. A slice is then dropped
  // as soon as the last master row of its key has been served, so a long report does not
  // hold the rows it has already printed. (The run opens a sub-detail for each master
  // row; band handlers read it, and never open it themselves.)
  void preveMestres(const bd::Linhas& mestres);
  // For the layout run: a sub-detail's query takes the parameters it was not given from
  // its master's query (the report's period, MES and ANO, set once by the opener).
  virtual void herdaParametros(const ConjuntoDados& mestre) { (void)mestre; }

  bool vazio() const { return linhas_.isEmpty(); }
  int quantidade() const { return int(linhas_.size()); }
  const bd::Linhas& linhas() const { return linhas_; }

  // The current row; a row without columns when there is none.
  const bd::Linha& atual() const;
  // Back to the first row; false when empty.
  bool primeiro();
  // To the next row; false (staying on the last row) when there is none.
  bool proximo();
  int posicao() const { return pos_; }

  // Sorts the rows in memory by the fields, ascending (an index of the dataset): numbers
  // by value, dates by date, text as text; nulls first. Stable.
  void ordena(const QStringList& campos);

 protected:
  virtual bd::Linhas carregar(const bd::Linha* mestre) = 0;

 private:
  void carregaFatias();

  bd::Linhas linhas_;
  int pos_ = 0;
  bool aberto_ = false;
  QStringList chaves_, chavesMestre_;
  // The rows of a link by key, by the key's text; empty until the first master row.
  std::optional<std::unordered_map<QString, bd::Linhas, bd::HashTexto>> fatias_;
  // Master rows still to be served, by key (see preveMestres).
  std::optional<std::unordered_map<QString, int, bd::HashTexto>> usos_;
};

// Rows given by code: a fixed list, or a function of the master row.
class ConjuntoLinhas : public ConjuntoDados {
 public:
  using Gerador = std::function<bd::Linhas(const bd::Linha* mestre)>;
  ConjuntoLinhas() = default;
  explicit ConjuntoLinhas(bd::Linhas linhas) : fixas_(std::move(linhas)) {}
  explicit ConjuntoLinhas(Gerador gerador) : gerador_(std::move(gerador)) {}
  void defineLinhas(bd::Linhas linhas) { fixas_ = std::move(linhas); }

 protected:
  bd::Linhas carregar(const bd::Linha* mestre) override;

 private:
  bd::Linhas fixas_;
  Gerador gerador_;
};

// Rows of a query on a connection. Parameters are set by name before opening; in a
// sub-detail, a parameter not set takes the value its master's query has under the same
// name. A sub-detail follows its master by key (ligaPorChave: one query for the whole
// report).
// Where the detail cannot be read in one go (an aggregate or a procedure over the
// master's values), ligaMestre runs the query once per master row instead: a parameter
// named like a column of the master row takes that row's value (a blank master row gives
// null). A query that fails is logged with the database's text and codes, and the error
// goes on to the caller.
class ConjuntoConsulta : public ConjuntoDados {
 public:
  explicit ConjuntoConsulta(bd::Conexao& conexao, QString sql = {});
  ~ConjuntoConsulta() override;

  // The command text; replacing it drops the values set so far.
  void defineSql(const QString& sql);
  const QString& sql() const { return sql_; }
  // The query's parameter names, in order of first appearance.
  QStringList parametros() const;
  bool temParametro(const QString& nome) const;
  // Throws bd::ErroBanco when the query has no such parameter.
  void defineParametro(const QString& nome, const bd::Valor& valor);
  // Sets every parameter of the query that `valores` names; the others keep theirs.
  void defineParametros(const bd::Parametros& valores);
  // One query per master row, with the master's values as parameters (see above).
  void ligaMestre(bool ligado = true) { ligadoMestre_ = ligado; }
  // Times the query has run since the dataset was made.
  int execucoes() const { return execucoes_; }
  void herdaParametros(const ConjuntoDados& mestre) override;

 protected:
  bd::Linhas carregar(const bd::Linha* mestre) override;

 private:
  bd::Conexao& conexao_;
  QString sql_;
  std::unique_ptr<bd::Comando> comando_;
  QHash<QString, bd::Valor> valores_;   // by upper-case name
  QHash<QString, bd::Valor> herdados_;  // from the master's query, for the others
  bool ligadoMestre_ = false;
  int execucoes_ = 0;
};

// Rows written in code: LinhasDe({"CODIGO", "NOME"}, {{"01", "A"}, {"02", "B"}}).
bd::Linhas LinhasDe(const QStringList& colunas, const QVector<QVector<bd::Valor>>& valores);

}  // namespace rel

#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "app/dados/Linha.h"
#include "app/dados/Parametros.h"

namespace bd {
class Conexao;
class Comando;
}  // namespace bd

namespace rel {

// The rows a band prints, held in memory once opened, as the original's client datasets
// held them: opened (for a sub-detail, with the master's current row), standing on the
// first row, read forward. Past the last row it stays on the last one, so bands printed
// after the rows (footers, summary) still see the last values.
class ConjuntoDados {
 public:
  ConjuntoDados() = default;
  virtual ~ConjuntoDados();
  ConjuntoDados(const ConjuntoDados&) = delete;
  ConjuntoDados& operator=(const ConjuntoDados&) = delete;

  // Loads the rows and stands on the first. `mestre` is the current row of the band this
  // one is printed under (nullptr for a report's main rows).
  void abrir(const bd::Linha* mestre = nullptr);
  void fechar();
  bool aberto() const { return aberto_; }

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
  bd::Linhas linhas_;
  int pos_ = 0;
  bool aberto_ = false;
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
// sub-detail linked to its master, a parameter named like a column of the master row
// takes that row's value (a blank master row gives null), as the detail queries of the
// report forms follow their master through a data source.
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
  void ligaMestre(bool ligado = true) { ligadoMestre_ = ligado; }

 protected:
  bd::Linhas carregar(const bd::Linha* mestre) override;

 private:
  bd::Conexao& conexao_;
  QString sql_;
  std::unique_ptr<bd::Comando> comando_;
  QHash<QString, bd::Valor> valores_;  // by upper-case name
  bool ligadoMestre_ = false;
};

// Rows written in code: LinhasDe({"CODIGO", "NOME"}, {{"01", "A"}, {"02", "B"}}).
bd::Linhas LinhasDe(const QStringList& colunas, const QVector<QVector<bd::Valor>>& valores);

}  // namespace rel

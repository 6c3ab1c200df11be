#pragma once

#include <QStringList>
#include <QVector>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "app/dados/Valor.h"

namespace bd {

// Column names of a result, shared by all its rows. Names compare without regard to
// case, as the forms name fields.
class Colunas {
 public:
  explicit Colunas(QStringList nomes);
  const QStringList& nomes() const { return nomes_; }
  int quantidade() const { return int(nomes_.size()); }
  // Index of the column, or -1.
  int indice(QStringView nome) const;

 private:
  // Reports look columns up by name for every field of every line they print: the table is
  // a small open-addressed one over a hash of a few characters, far cheaper than hashing
  // whole strings, with collisions settled by comparing the names.
  struct Entrada {
    std::uint32_t hash = 0;
    int indice = -1;  // -1: free
  };
  static std::uint32_t hash(QStringView nome);
  int procuraExato(QStringView nome) const;

  QStringList nomes_;
  QStringList maiusculas_;  // nomes_ in capitals, as looked up
  std::vector<Entrada> tabela_;
  std::uint32_t mascara_ = 0;
};

// One fetched row: values by position or by column name.
class Linha {
 public:
  Linha() = default;
  Linha(std::shared_ptr<const Colunas> colunas, QVector<Valor> valores)
      : colunas_(std::move(colunas)), valores_(std::move(valores)) {}

  int quantidade() const { return int(valores_.size()); }
  bool tem(QStringView nome) const { return colunas_ && colunas_->indice(nome) >= 0; }
  QStringList nomes() const { return colunas_ ? colunas_->nomes() : QStringList(); }
  // The shared column names (null for a row without columns).
  const std::shared_ptr<const Colunas>& colunas() const { return colunas_; }

  const Valor& operator[](int i) const { return valor(i); }
  const Valor& operator[](const QString& nome) const { return valor(nome); }
  const Valor& operator[](const char* nome) const { return valor(QString::fromUtf8(nome)); }
  // Throws ErroBanco for a position or a name the row does not have.
  const Valor& valor(int i) const;
  const Valor& valor(const QString& nome) const;
  // The value of the column, or null when the row has no such column (one lookup).
  const Valor* procura(QStringView nome) const;

  const QVector<Valor>& valores() const { return valores_; }

 private:
  std::shared_ptr<const Colunas> colunas_;
  QVector<Valor> valores_;
};

using Linhas = QVector<Linha>;

// A hash of a text for in-memory tables keyed by row values (an employee's code, a link's
// key): a report keys hundreds of thousands of rows, and this is several times cheaper
// than Qt's seeded hash on such short texts.
struct HashTexto {
  std::size_t operator()(const QString& t) const noexcept {
    return std::hash<std::u16string_view>{}(std::u16string_view(
        reinterpret_cast<const char16_t*>(t.constData()), std::size_t(t.size())));
  }
};

}  // namespace bd

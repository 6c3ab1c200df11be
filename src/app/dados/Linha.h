#pragma once

#include <QHash>
#include <QStringList>
#include <QVector>
#include <memory>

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
  int indice(const QString& nome) const;

 private:
  QStringList nomes_;
  QHash<QString, int> indices_;
};

// One fetched row: values by position or by column name.
class Linha {
 public:
  Linha() = default;
  Linha(std::shared_ptr<const Colunas> colunas, QVector<Valor> valores)
      : colunas_(std::move(colunas)), valores_(std::move(valores)) {}

  int quantidade() const { return int(valores_.size()); }
  bool tem(const QString& nome) const { return colunas_ && colunas_->indice(nome) >= 0; }
  QStringList nomes() const { return colunas_ ? colunas_->nomes() : QStringList(); }

  const Valor& operator[](int i) const { return valor(i); }
  const Valor& operator[](const QString& nome) const { return valor(nome); }
  const Valor& operator[](const char* nome) const { return valor(QString::fromUtf8(nome)); }
  // Throws ErroBanco for a position or a name the row does not have.
  const Valor& valor(int i) const;
  const Valor& valor(const QString& nome) const;
  // The value of the column, or null when the row has no such column (one lookup).
  const Valor* procura(const QString& nome) const;

  const QVector<Valor>& valores() const { return valores_; }

 private:
  std::shared_ptr<const Colunas> colunas_;
  QVector<Valor> valores_;
};

using Linhas = QVector<Linha>;

}  // namespace bd

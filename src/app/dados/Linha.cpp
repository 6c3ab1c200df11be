#include "app/dados/Linha.h"

#include "app/dados/ErroBanco.h"

namespace bd {

Colunas::Colunas(QStringList nomes) : nomes_(std::move(nomes)) {
  for (int i = int(nomes_.size()) - 1; i >= 0; --i)
    indices_.insert(nomes_[i].toUpper(), i);
}

int Colunas::indice(const QString& nome) const {
  // Names are almost always asked as stored (capitals): look them up without a copy first.
  const auto i = indices_.constFind(nome);
  if (i != indices_.cend()) return *i;
  return indices_.value(nome.toUpper(), -1);
}

const Valor& Linha::valor(int i) const {
  if (i < 0 || i >= valores_.size())
    throw ErroBanco(QStringLiteral("A linha não tem a coluna %1.").arg(i + 1));
  return valores_[i];
}

const Valor* Linha::procura(const QString& nome) const {
  const int i = colunas_ ? colunas_->indice(nome) : -1;
  return i < 0 || i >= valores_.size() ? nullptr : &valores_[i];
}

const Valor& Linha::valor(const QString& nome) const {
  const int i = colunas_ ? colunas_->indice(nome) : -1;
  if (i < 0) throw ErroBanco(QStringLiteral("Campo '%1' não encontrado.").arg(nome));
  return valores_[i];
}

}  // namespace bd

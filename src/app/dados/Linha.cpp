#include "app/dados/Linha.h"

#include "app/dados/ErroBanco.h"

namespace bd {

namespace {

// Whether upper-casing could change the name (a lower-case letter, or any letter beyond
// ASCII).
bool podeMudarAoMaiuscular(QStringView nome) {
  for (const QChar c : nome) {
    const char16_t u = c.unicode();
    if ((u >= u'a' && u <= u'z') || u >= 0x80) return true;
  }
  return false;
}

}  // namespace

Colunas::Colunas(QStringList nomes) : nomes_(std::move(nomes)) {
  std::uint32_t tamanho = 8;
  while (tamanho < std::uint32_t(nomes_.size()) * 2)
    tamanho *= 2;
  tabela_.assign(tamanho, Entrada{});
  mascara_ = tamanho - 1;
  maiusculas_.reserve(nomes_.size());
  for (const QString& n : nomes_)
    maiusculas_.append(n.toUpper());
  // The first of two columns of the same name is the one found.
  for (int i = 0; i < int(maiusculas_.size()); ++i) {
    if (procuraExato(maiusculas_[i]) >= 0) continue;
    const std::uint32_t h = hash(maiusculas_[i]);
    std::uint32_t p = h & mascara_;
    while (tabela_[p].indice >= 0)
      p = (p + 1) & mascara_;
    tabela_[p] = Entrada{h, i};
  }
}

std::uint32_t Colunas::hash(QStringView nome) {
  const auto n = std::uint32_t(nome.size());
  if (n == 0) return 0;
  const auto c = [&](std::uint32_t i) { return std::uint32_t(nome[qsizetype(i)].unicode()); };
  return n * 0x9E3779B1u ^ c(0) * 0x85EBCA77u ^ c(n - 1) * 0xC2B2AE3Du ^ c(n / 2) * 0x27D4EB2Fu ^
         c(n / 3) * 0x165667B1u;
}

int Colunas::procuraExato(QStringView nome) const {
  const std::uint32_t h = hash(nome);
  for (std::uint32_t p = h & mascara_;; p = (p + 1) & mascara_) {
    const Entrada& e = tabela_[p];
    if (e.indice < 0) return -1;
    if (e.hash == h && QStringView(maiusculas_[e.indice]) == nome) return e.indice;
  }
}

int Colunas::indice(QStringView nome) const {
  // Names are almost always asked as stored (capitals): look them up without a copy first.
  const int i = procuraExato(nome);
  if (i >= 0 || !podeMudarAoMaiuscular(nome)) return i;
  return procuraExato(nome.toString().toUpper());
}

const Valor& Linha::valor(int i) const {
  if (i < 0 || i >= valores_.size())
    throw ErroBanco(QStringLiteral("A linha não tem a coluna %1.").arg(i + 1));
  return valores_[i];
}

const Valor* Linha::procura(QStringView nome) const {
  const int i = colunas_ ? colunas_->indice(nome) : -1;
  return i < 0 || i >= valores_.size() ? nullptr : &valores_[i];
}

const Valor& Linha::valor(const QString& nome) const {
  const int i = colunas_ ? colunas_->indice(nome) : -1;
  if (i < 0) throw ErroBanco(QStringLiteral("Campo '%1' não encontrado.").arg(nome));
  return valores_[i];
}

}  // namespace bd

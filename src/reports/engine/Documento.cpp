#include "reports/engine/Documento.h"

namespace rel {

QStringList Pagina::textos() const {
  QStringList r;
  for (const Item& i : itens)
    if (const auto* t = std::get_if<ItemTexto>(&i)) r.append(t->texto);
  return r;
}

QStringList Pagina::textos(const BandaImpressa& banda) const {
  QStringList r;
  for (int i = banda.primeiroItem; i < banda.fimItem; ++i)
    if (const auto* t = std::get_if<ItemTexto>(&itens[size_t(i)])) r.append(t->texto);
  return r;
}

QStringList Pagina::nomesBandas() const {
  QStringList r;
  for (const BandaImpressa& b : bandas)
    r.append(b.nome);
  return r;
}

const BandaImpressa* Pagina::banda(const QString& nome) const {
  for (const BandaImpressa& b : bandas)
    if (b.nome == nome) return &b;
  return nullptr;
}

}  // namespace rel

#include "reports/engine/Documento.h"

#include <QHash>
#include <QMutex>
#include <deque>

namespace rel {

static size_t qHash(const Fonte& f, size_t semente = 0) {
  return qHashMulti(semente, f.familia, f.pontos, f.negrito, f.italico, f.sublinhado);
}

namespace {

// The shared copy of a font: stored once, never freed (a process prints in few fonts).
const Fonte* Interna(const Fonte& fonte) {
  static QMutex trava;
  static std::deque<Fonte> guardadas;
  static QHash<Fonte, const Fonte*> indice;
  QMutexLocker bloqueio(&trava);
  const Fonte*& f = indice[fonte];
  if (!f) {
    guardadas.push_back(fonte);
    f = &guardadas.back();
  }
  return f;
}

}  // namespace

FonteImpressa::FonteImpressa() : f_(Interna(Fonte())) {}

FonteImpressa::FonteImpressa(const Fonte& fonte) : f_(Interna(fonte)) {}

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

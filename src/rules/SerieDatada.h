#pragma once

#include <QDate>
#include <QString>
#include <algorithm>
#include <span>
#include <vector>

// Dated rows of one owner (an event's percentages, a fixed base's values, a commissioned
// post's values, a career plan's references, the versions of a statutory table): each row
// is in force from its date until the next later one. Every reader that asks "which row on
// this day" asks it here.
namespace regras {

// The row in force at a date is the one with the latest date not after it; of rows of that
// same date, the one with the highest key. A row without a date is kept (a register lists
// it) but is never in force.
template <typename T, typename Chave = QString>
class SerieDatada {
 public:
  struct Linha {
    QDate data;
    Chave chave;
    T valor;
  };

  void adiciona(const QDate& data, Chave chave, T valor) {
    linhas_.push_back({data, std::move(chave), std::move(valor)});
    ordenada_ = false;
  }

  // Null when no row is in force at the date (or the date is null).
  const Linha* emVigor(const QDate& data) const {
    const std::span<const Linha> r = ate(data);
    return r.empty() ? nullptr : &r.back();
  }
  const T* valorEmVigor(const QDate& data) const {
    const Linha* l = emVigor(data);
    return l ? &l->valor : nullptr;
  }

  // The dated rows on or before the date, by date and then key (the last one is in force).
  std::span<const Linha> ate(const QDate& data) const {
    ordena();
    if (!data.isValid()) return {};
    // Undated rows sort first: a null date is below every date.
    const auto inicio = std::find_if(linhas_.begin(), linhas_.end(),
                                     [](const Linha& l) { return l.data.isValid(); });
    const auto fim = std::upper_bound(inicio, linhas_.end(), data,
                                      [](const QDate& d, const Linha& l) { return d < l.data; });
    return {inicio, fim};
  }

  // Every row, undated first, then by date and key.
  std::span<const Linha> linhas() const {
    ordena();
    return linhas_;
  }
  bool vazia() const { return linhas_.empty(); }
  int quantidade() const { return int(linhas_.size()); }

 private:
  void ordena() const {
    if (ordenada_) return;
    std::stable_sort(linhas_.begin(), linhas_.end(), [](const Linha& a, const Linha& b) {
      if (a.data.isValid() != b.data.isValid()) return !a.data.isValid();
      return a.data != b.data ? a.data < b.data : a.chave < b.chave;
    });
    ordenada_ = true;
  }
  mutable std::vector<Linha> linhas_;
  mutable bool ordenada_ = true;
};

}  // namespace regras

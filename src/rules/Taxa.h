#pragma once

#include <compare>
#include <cstdint>

#include "app/dados/Valor.h"

namespace regras {

// A rate in percent (14,00 % is 1400 hundredths) or a factor (the FAP keeps eight
// decimals), exactly as its column keeps it. Two rates compare by value whatever their
// scale. Amounts are taken from it exactly (app/dados/uArredondamento.h).
class Taxa {
 public:
  constexpr Taxa() = default;
  // Hundredths of a percentage point: emCentesimos(750) is 7,50 %.
  static constexpr Taxa emCentesimos(std::int64_t centesimos) {
    return deDecimal({centesimos, -2});
  }
  static constexpr Taxa deDecimal(bd::Decimal d) {
    Taxa t;
    t.d_ = d;
    return t;
  }
  // A stored value; null reads as 0.
  static Taxa deValor(const bd::Valor& v);

  bd::Decimal decimal() const { return d_; }
  bool positiva() const { return d_.mantissa > 0; }
  bool zero() const { return d_.mantissa == 0; }

  friend bool operator==(const Taxa& a, const Taxa& b) { return (a <=> b) == 0; }
  friend std::strong_ordering operator<=>(const Taxa& a, const Taxa& b);

 private:
  bd::Decimal d_{0, -2};
};

}  // namespace regras

#include "rules/Taxa.h"

#include <algorithm>
#include <cstdlib>

namespace regras {

Taxa Taxa::deValor(const bd::Valor& v) {
  if (v.nulo()) return {};
  return deDecimal(v.decimal());
}

std::strong_ordering operator<=>(const Taxa& a, const Taxa& b) {
  // Both brought to the finer scale; 128 bits hold any stored mantissa so scaled.
  const int escala = std::min(a.d_.escala, b.d_.escala);
  auto escalado = [escala](bd::Decimal d) {
    __int128 m = d.mantissa;
    for (int e = d.escala; e > escala; --e)
      m *= 10;
    return m;
  };
  const __int128 x = escalado(a.d_), y = escalado(b.d_);
  return x < y   ? std::strong_ordering::less
         : x > y ? std::strong_ordering::greater
                 : std::strong_ordering::equal;
}

}  // namespace regras

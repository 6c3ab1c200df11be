#pragma once

#include <cstdint>

#include "app/dados/Valor.h"
#include "app/dados/uDinheiro.h"

// Exact money arithmetic of the calculation: every amount written to a money column is the
// exact value of its formula brought to the cent, halves away from zero, as TruncaCentavos
// rounds; nothing passes through binary floating point, so 22,30 x 5 % is 1,12 and never
// 1,11.
namespace calculo {

// num / den to the nearest integer, halves away from zero (den != 0).
std::int64_t ArredondaRazao(__int128 num, __int128 den);

// valor x num / den, to the cent.
Dinheiro Proporcao(Dinheiro valor, std::int64_t num, std::int64_t den);

// valor / 100 x percentual (a decimal of any scale), to the cent.
Dinheiro Percentual(Dinheiro valor, bd::Decimal percentual);

// valor x fator (a decimal of any scale) / den, to the cent.
Dinheiro ProporcaoDecimal(Dinheiro valor, bd::Decimal fator, std::int64_t den);

// A decimal brought to `casas` decimals, halves away from zero.
bd::Decimal ComCasas(bd::Decimal d, int casas);

// 100 %, the percentage of an event without one in force.
inline constexpr bd::Decimal kCemPorCento{1000000, -4};

bool Positivo(bd::Decimal d);

}  // namespace calculo

#pragma once

#include <QStringView>
#include <cstdint>
#include <optional>

#include "app/dados/ErroFolha.h"
#include "app/dados/Valor.h"
#include "app/dados/uDinheiro.h"

// The one rounding rule of the product: an amount derived from a rate, a day count, a
// bracket or a percentage is computed exactly (whole cents times an exact decimal) and
// brought to the cent once, halves away from zero. Nothing passes through binary floating
// point, so 1.502,50 x 11 % is 165,28 (165,275 exactly) wherever it is computed.
namespace bd {

// A result the exact arithmetic cannot hold: a product beyond 128 bits, or a rounded result
// beyond the 64 bits of a stored amount's cents. Refused, never wrapped into another number.
class ForaDoAlcance : public Recusa {
 public:
  ForaDoAlcance();
};

// 10^n for 0 <= n <= 38, in 128 bits; ForaDoAlcance beyond.
__int128 Potencia10(int n);

// num / den to the nearest integer, halves away from zero (den != 0); ForaDoAlcance when it
// does not fit in 64 bits.
std::int64_t ArredondaRazao(__int128 num, __int128 den);

// valor x num / den, to the cent (these three: ForaDoAlcance for a result no amount holds).
Dinheiro Proporcao(Dinheiro valor, std::int64_t num, std::int64_t den);

// valor x fator (a decimal of any scale) / den, to the cent.
Dinheiro ProporcaoDecimal(Dinheiro valor, Decimal fator, std::int64_t den);

// valor / 100 x percentual (a decimal of any scale), to the cent.
Dinheiro Percentual(Dinheiro valor, Decimal percentual);

bool Positivo(Decimal d);

// A decimal brought to `casas` decimals, halves away from zero.
Decimal ComCasas(Decimal d, int casas);

// A decimal typed or stored as text ("2,5", "-0.125", "1.234,5", ",5"): nullopt when it is not
// a plain number. Dots are thousands separators only when a comma marks the decimals.
std::optional<Decimal> DecimalDeTexto(QStringView texto);

// Two numeric values (integers, exact decimals, binary reals) in order: -1, 0 or 1. Integers
// and decimals compare exactly, whatever their scales (0,10 equals 0,1; 0,30 is above 0,1 +
// 0,2 computed in binary); only a binary real is compared as one.
int ComparaNumeros(const Valor& a, const Valor& b);

}  // namespace bd

// An exact amount (a rate times cents, a share of a bracket) brought to the cent, halves away
// from zero: 165,275 gives 165,28 and -0,125 gives -0,13.
Dinheiro TruncaCentavos(bd::Decimal valor);

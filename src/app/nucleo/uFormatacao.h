#pragma once

#include <QString>
#include <concepts>
#include <cstdint>

#include "app/dados/Valor.h"
#include "app/dados/uDinheiro.h"

// The display masks of screens, reports and files (kMascaraDinheiro, "000000",
// "##0.00%", "Total de Registros : ###,###,000", "#####0.##", ...) written the Brazilian way
// whatever the machine's locale: "." groups thousands and "," marks the decimals.
//
// Mask characters:
//   0     a digit, "0" when the number has none there
//   #     a digit, nothing when the number has none there
//   .     where the decimal comma goes (only the first counts); it is left out when no
//         decimal digit follows it
//   ,     anywhere in the mask: group the integer digits by thousands
//   '..' or ".."  text written as it stands
//   ;     separates the sections for positive, negative and zero values
//   anything else ("%", blanks, words) is written as it stands.
// Integer digits beyond the placeholders come out in front of the first one. The value is
// rounded to the mask's decimals with halves away from zero; a negative value gets "-" in
// front of the whole text (unless its own section is given), and a value that rounds to
// zero loses its sign.
//
// Floating-point values are first taken to 18 significant digits, then rounded to the
// mask, so a computed 10.125000000000000001 or 10.124999999999999999 both show as 10,13.
// Money and integers are exact.
// Amounts of money wherever they are shown: thousands grouped, two decimals.
inline const QString kMascaraDinheiro = QStringLiteral("###,###,##0.00");
// Event values, rates and statutory table figures: thousands grouped, four decimals.
inline const QString kMascaraQuatroCasas = QStringLiteral("###,###,##0.0000");

QString FormataNumero(const QString& mascara, long double valor);
QString FormataNumero(const QString& mascara, double valor);
QString FormataNumero(const QString& mascara, Dinheiro valor);
// An exact decimal (a rate, a percentage, a quantity), rounded to the mask by its digits.
QString FormataNumero(const QString& mascara, bd::Decimal valor);
QString FormataInteiro(const QString& mascara, std::int64_t valor);

template <std::integral T>
requires(!std::same_as<T, bool>) QString FormataNumero(const QString& mascara, T valor) {
  return FormataInteiro(mascara, static_cast<std::int64_t>(valor));
}

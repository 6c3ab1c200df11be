#pragma once

#include <QString>
#include <QStringView>

#include "app/dados/uDinheiro.h"

// Amounts and counts written in Portuguese words for payslips, receipts and the
// service-time certificate. Words are capitalised and stored without accents.

// "X X X X X X X X X X X X X X X X X X X X": what a payslip prints when an amount cannot be
// written in words.
inline constexpr char kExtensoInvalido[] = "X X X X X X X X X X X X X X X X X X X X";

// A money amount in words, ending with ".": "Um Real, e Um Centavo.", "Cento e Vinte e Tres
// Mil, Quatrocentos e Cinquenta e Seis Reais, e Setenta e Oito Centavos.". Zero, negative
// amounts and amounts of 999.999.999,99 or more give kExtensoInvalido: payslips have always
// refused 999.999.999,99 itself (it was compared as the double nearest to it, which lies
// above the bound), so the largest amount written is 999.999.999,98.
QString ValorPorExtenso(Dinheiro valor);

// A whole number in words without currency words or final full stop: 2020 gives
// "Dois Mil, Vinte". Zero and out-of-range numbers give "zero".
QString NumeroPorExtenso(double numero);

// The words of a three-digit group "000" to "999" ("" for "000", "Cem", "Cento e Um").
QString CentenaPorExtenso(QStringView tresDigitos);

// The first text when the flag is set, else the second.
inline QString EscolheTexto(bool condicao, const QString& primeiro, const QString& segundo) {
  return condicao ? primeiro : segundo;
}

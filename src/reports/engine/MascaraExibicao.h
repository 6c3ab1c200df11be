#pragma once

#include <QDate>
#include <QString>
#include <cstdint>

#include "app/dados/Valor.h"
#include "app/dados/uDinheiro.h"

// Display masks of the reports (kMascaraDinheiro, "Total de Registros : ###,###,000",
// "00", "dd/mm/yyyy"), written in pt-BR: "." groups thousands, "," precedes the decimals,
// "%" is a plain character. Every mask the report layer applies goes through these
// functions, which hand numbers to the system's shared formatter (uFormatacao.h).
namespace rel {

QString FormataMascara(const QString& mascara, Dinheiro valor);
QString FormataMascara(const QString& mascara, std::int64_t valor);
QString FormataMascara(const QString& mascara, int valor);
// An exact decimal (mantissa × 10^escala), as the database returns NUMERIC columns.
QString FormataMascara(const QString& mascara, bd::Decimal valor);
// A floating-point value (rates, factors): rounded to the mask's decimals.
QString FormataMascara(const QString& mascara, long double valor);

// A date under a mask of the tokens dd, mm, yyyy, yy, hh, nn (minutes) and ss, the ones the
// report descriptions use; an empty mask gives dd/mm/yyyy.
QString FormataData(const QString& mascara, const QDate& data);

// A field value as a data control prints it: null prints nothing; numbers take the
// mask when there is one; dates take the mask or dd/mm/yyyy; text prints as stored.
QString FormataValor(const bd::Valor& valor, const QString& mascara);

}  // namespace rel

#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>

#include "app/dados/uDinheiro.h"

// The one reading of an amount, of a date and of a period (a month and its year), wherever one
// enters: a window's field, a spreadsheet's cell, a profile's line, a command-line option, a text
// the data layer is given (Dinheiro::deTexto reads as Valor does). A value that is no date or
// period is told in words the caller puts after the place it came from ("linha 5, coluna D:
// ..."). Whether a value fits the column it goes into (an amount's precision and sign, a date's
// year) is the column's check (entrada::Confere).
namespace leitura {

// How a text of digits alone, without a decimal mark, reads: as whole reais ("150" is 150,00,
// as a clerk types it and the consignment sheets write it), or with its last two digits as the
// cents ("123456" is 1.234,56 and a lone digit tenths, "5" is 0,50, as the legacy monthly and
// employee sheets wrote amounts).
enum class SoDigitos { Reais, Centavos };

// An amount, exact: "1234.56", "1234,56", "1.234,56" (dots only group thousands before a
// decimal comma), "-0,01", "+5", "R$ 10,00", "-R$ 5,00" and "R$ -5,00"; blanks around the parts
// ignored. At most two decimals. None for anything else ("10 dias", "1.234" with three
// decimals, "1.2.3,4", a date).
std::optional<Dinheiro> Valor(QStringView texto, SoDigitos soDigitos = SoDigitos::Reais);

// A day as dd/mm/aaaa (one digit for the day or month allowed, "5/3/1980"), a day of the
// calendar; invalid for anything else ("31/02/1980", a word, a two-digit year unless
// `anoCurto`, where "01/05/21" is of this century: a field typed with a short year).
QDate Data(QStringView texto, bool anoCurto = false);

// Whether the date's year is one the system serves (colunas::kPrimeiroAno to kUltimoAno);
// "data 01/01/0020 fora dos anos que o sistema atende (1900 a 2099)" when not, empty when it is
// (or is no date).
QString ProblemaDoAno(const QDate& data);

// The months a period may have: a calendar month, or a payroll period ("13" the thirteenth
// salary, "14" to "30" the complementary payrolls).
enum class Meses { DoAno, DaFolha };

// A month alone (a sheet's column of months): digits, from 1 to 12 (or 30 for a payroll
// period); "103" is none. None, with `problema`, for anything else.
std::optional<int> LeMes(QStringView texto, Meses meses, QString* problema = nullptr);

// A year alone: four digits, one the system serves ("2020"; "20" and "0020" are none).
std::optional<int> LeAno(QStringView texto, QString* problema = nullptr);

}  // namespace leitura

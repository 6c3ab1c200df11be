#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <utility>

// How many days of a month a span of dates takes: the one rule by which the payroll counts the
// days worked, away on leave, on maternity leave, before an admission and after a dismissal,
// and by which a file tells whether a bond had a day in its competence. Both ends of a span
// count, the first day as much as the last, in every month alike.
namespace datas {

// Days from `primeiro` to `ultimo`, both included; an invalid date leaves that end open.
struct Intervalo {
  QDate primeiro, ultimo;
};

// The days of a bond: from the admission to the dismissal, the dismissal day worked.
Intervalo Vinculo(const QDate& admissao, const QDate& demissao);
// The days away of a leave or an absence: from its first day away to the day before the return
// (the return day is worked again).
Intervalo Afastamento(const QDate& inicio, const QDate& retorno);
// The days of an absence ("Auxílio Doença / Sustar") that take the pay: its days away, less the
// first ones the employer pays an employee of the general scheme by its SEFIP movement code
// (afastamento::Movimento), counted from its first day away across months. An employee of
// another scheme, and an absence whose code the register does not offer, has every day away
// taken. Empty (its first day after its last) when the employer pays every day.
Intervalo SemRemuneracao(const QDate& inicio, const QDate& retorno, const QString& movimento,
                         bool regimeGeral);

// The days of the month of `mes` (any date in it), counted on a commercial month of 30 days
// when `mesDe30Dias` (the 31st and February's last day count as the 30th), else on the
// calendar. A span that covers the whole month takes 30, or the month's calendar days.
int DiasNoMes(const Intervalo& i, const QDate& mes, bool mesDe30Dias);
// The first and last positions of that month (PosicaoNoMes) the span takes; nothing when it
// takes no day of it.
std::optional<std::pair<int, int>> PosicoesNoMes(const Intervalo& i, const QDate& mes,
                                                 bool mesDe30Dias);

// The position of a day within its month on that count (1 to 30, or to the month's days).
int PosicaoNoMes(const QDate& dia, bool mesDe30Dias);

// The month's own count: 30, or its calendar days.
int DiasDoMes(const QDate& mes, bool mesDe30Dias);

}  // namespace datas

#pragma once

#include <QDate>

// The date arithmetic of the calculation.
namespace calculo {

// Whole days between two dates, whatever their order.
int DiasEntre(const QDate& a, const QDate& b);
// Whole years (365.25 days) and whole months (30.4375 days) between two dates, truncated.
int AnosEntre(const QDate& a, const QDate& b);
int MesesEntre(const QDate& a, const QDate& b);
// The date of `ano` with the month and day of `data`; 29 February falls on 28 February in
// a common year.
QDate MesmoDiaNoAno(const QDate& data, int ano);
// The days of a month that a span takes are counted by datas::DiasNoMes
// (app/nucleo/DiasDoMes.h), the rule the files share.

}  // namespace calculo

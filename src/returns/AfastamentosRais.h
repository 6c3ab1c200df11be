#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include "returns/Afastamentos.h"

// The leaves of a bond as the RAIS record declares them: up to three, each with its motive and
// the day and month it began and ended, and the days away in the base year.
namespace rais {

// The leaves the record carries.
inline constexpr int kAfastamentosNoRegistro = 3;

// One leave as the record writes it: its motive, its first and last days in the base year and
// how many days those are.
struct AfastamentoRais {
  QString motivo;
  QDate inicio, fim;
  int dias = 0;
};

struct AfastamentosDoAno {
  QVector<AfastamentoRais> escritos;  // up to kAfastamentosNoRegistro, in the order they began
  int dias = 0;  // the days away in the year of every leave declared, written or not, each once
  QStringList naoEscritos;  // what the record cannot carry, one line each
};

// The base year's leaves of a bond as the RAIS declares them. A leave with a motive (the
// maternity leave's, the absence's movement's: afastamento::Movimento::motivoRais) is declared
// over the days it takes from the employer: a maternity leave's every day away, an absence's
// days off the pay (datas::SemRemuneracao: a sickness from the day the INSS pays it under the
// general scheme, `regimeGeral`, or from its first day under another); one the employer paid
// whole is none. Its days are the calendar days of those within the year: a leave begun in an
// earlier year is declared from 1 January, one that goes on or ends in a later year to 31
// December. The record takes the three longest (the earlier of two alike), in the order they
// began; the total counts every one. Named in `naoEscritos`: a further leave, and an absence of
// some day in the year whose code the RAIS has no motive for (a suspension, no code, a code the
// register does not offer).
AfastamentosDoAno AfastamentosDaRais(const QVector<retornos::Licenca>& licencas, int anoBase,
                                     bool regimeGeral);

}  // namespace rais

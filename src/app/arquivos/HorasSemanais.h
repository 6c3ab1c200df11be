#pragma once

#include <QString>

#include "app/dados/Valor.h"

// The weekly hours of a contract as the return of the year's bonds takes them (the RAIS): whole
// hours from 1 to 44, the longest week the law allows. A position may keep other hours (a shift,
// a week of 37 hours and a half): the file writes what it takes and names what it changed.
namespace arquivos {

inline constexpr int kHorasSemanaisMinimas = 1;
inline constexpr int kHorasSemanaisMaximas = 44;

struct HorasSemanais {
  int horas = 0;
  // What the file writes differs from the hours typed; `motivo` says why, quoting them
  // ("carga horária semanal 60 acima de 44"); empty when they are written as typed.
  QString motivo;
};

// Hours typed above 0, as the file writes them: to whole hours, halves away from zero (37,50
// gives 38), then within 1 to 44 (60 gives 44).
HorasSemanais HorasSemanaisDoArquivo(bd::Decimal horas);

}  // namespace arquivos

#pragma once

#include <QString>

namespace regras {

// A payroll period as every table keys it: the month as text ("01" to "12" for the monthly
// payrolls, "13" to "30" for the thirteenth-salary and complementary ones) and the year.
struct Periodo {
  QString mes;
  QString ano;

  // Periods "13" to "30", compared as text as the tables hold them: the thirteenth-salary and
  // complementary payrolls, which belong to a SEFIP competence of their own.
  bool acimaDe12() const { return mes > QStringLiteral("12"); }

  friend bool operator==(const Periodo&, const Periodo&) = default;
};

}  // namespace regras

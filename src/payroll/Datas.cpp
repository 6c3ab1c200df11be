#include "payroll/Datas.h"

#include <cstdlib>

namespace calculo {

int DiasEntre(const QDate& a, const QDate& b) {
  return int(std::llabs(a.daysTo(b)));
}

int AnosEntre(const QDate& a, const QDate& b) {
  // days / 365.25, truncated, in whole numbers.
  return int(std::int64_t(DiasEntre(a, b)) * 4 / 1461);
}

int MesesEntre(const QDate& a, const QDate& b) {
  // days / 30.4375 = days x 16 / 487, truncated.
  return int(std::int64_t(DiasEntre(a, b)) * 16 / 487);
}

QDate MesmoDiaNoAno(const QDate& data, int ano) {
  const int dias = QDate(ano, data.month(), 1).daysInMonth();
  return QDate(ano, data.month(), std::min(data.day(), dias));
}

}  // namespace calculo

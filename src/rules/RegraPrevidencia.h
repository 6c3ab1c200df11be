#pragma once

#include <QString>

namespace regras {

// The pension regime of a month record after one of its contribution switches changed
// (DESCONTA_INSS or DESCONTA_RPPS) to `valor`: "2" general regime (INSS), "1" own regime
// (RPPS); the last switch changed decides. Empty for any other column.
inline QString PrevidenciaAposMudanca(const QString& coluna, const QString& valor) {
  const bool sim = valor == u"S";
  if (coluna == u"DESCONTA_INSS") return sim ? QStringLiteral("2") : QStringLiteral("1");
  if (coluna == u"DESCONTA_RPPS") return sim ? QStringLiteral("1") : QStringLiteral("2");
  return {};
}

}  // namespace regras

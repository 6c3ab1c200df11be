#include "app/esquema/RegimePrevidencia.h"

namespace previdencia {

bool SoRegimeProprio(const QString& descontaInss, const QString& descontaRpps) {
  return descontaRpps.trimmed() == u"S" && descontaInss.trimmed() != u"S";
}

}  // namespace previdencia

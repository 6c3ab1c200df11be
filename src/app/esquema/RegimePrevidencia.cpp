#include "app/esquema/RegimePrevidencia.h"

namespace previdencia {

bool SoRegimeProprio(const QString& descontaInss, const QString& descontaRpps) {
  return descontaRpps.trimmed() == u"S" && descontaInss.trimmed() != u"S";
}

Regime RegimeDoMes(const QString& descontaInss, const QString& descontaRpps) {
  if (SoRegimeProprio(descontaInss, descontaRpps)) return Regime::Proprio;
  return descontaInss.trimmed() == u"S" ? Regime::Geral : Regime::Nenhum;
}

}  // namespace previdencia

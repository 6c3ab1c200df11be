#include "app/esquema/RegimePrevidencia.h"

namespace previdencia {

bool SoRegimeProprio(const QString& descontaInss, const QString& descontaRpps) {
  return descontaRpps.trimmed() == u"S" && descontaInss.trimmed() != u"S";
}

Regime RegimeDoMes(const QString& descontaInss, const QString& descontaRpps) {
  return RegimeDoMes(descontaInss.trimmed() == u"S", descontaRpps.trimmed() == u"S");
}

Regime RegimeDoMes(bool descontaInss, bool descontaRpps) {
  if (descontaRpps && !descontaInss) return Regime::Proprio;
  return descontaInss ? Regime::Geral : Regime::Nenhum;
}

}  // namespace previdencia

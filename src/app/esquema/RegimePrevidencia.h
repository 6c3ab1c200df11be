#pragma once

#include <QString>

// The pension scheme a month record pays, by its two switches (MENSAL.DESCONTA_INSS and
// DESCONTA_RPPS). The SEFIP reckons INSS on whatever it declares: an employee whose month pays
// the body's own scheme (RPPS) and not the INSS is none of its.
namespace previdencia {

// Whether the month pays the own scheme and not the INSS.
bool SoRegimeProprio(const QString& descontaInss, const QString& descontaRpps);

// The scheme a month pays: the own one (SoRegimeProprio), the general one (it takes the INSS),
// or neither (it takes no contribution).
enum class Regime { Proprio, Geral, Nenhum };
Regime RegimeDoMes(const QString& descontaInss, const QString& descontaRpps);
// The same, of the two switches as the calculation reads them (ticked or not).
Regime RegimeDoMes(bool descontaInss, bool descontaRpps);

// Why such an employee marked for the SEFIP is named, for the register and the SEFIP alike.
inline const QString kMotivoRegimeProprio = QStringLiteral(
    "desconta RPPS e não desconta INSS (regime próprio) e está marcado para a SEFIP, que "
    "calcula INSS sobre o que declara");

}  // namespace previdencia

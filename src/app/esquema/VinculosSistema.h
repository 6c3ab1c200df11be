#pragma once

#include <QString>

// The employment bonds the system gives a meaning to (SERVIDORES.IDVINCULO, the codes of the
// "Vínculos" register): the calculation pays each its salary event, the listings and the
// returns count and declare by them.
namespace vinculo {

inline const QString kEfetivo = QStringLiteral("1");
inline const QString kComissionado = QStringLiteral("2");
inline const QString kContratado = QStringLiteral("3");
inline const QString kAposentado = QStringLiteral("4");
inline const QString kPensionista = QStringLiteral("5");
inline const QString kEletivo = QStringLiteral("6");

}  // namespace vinculo

// The labour regime of the employee register (SERVIDORES.REGIME): "01 - ESTATUTÁRIO",
// "02 - CELETISTA".
namespace regime {

inline const QString kEstatutario = QStringLiteral("01");
inline const QString kCeletista = QStringLiteral("02");

}  // namespace regime

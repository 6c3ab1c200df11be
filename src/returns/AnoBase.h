#pragma once

#include <QString>

// The yearly returns are written in the layout of one base year (identifiers, record
// layouts, the year's literals); another base year is refused rather than written in it.
namespace retornos {

// The refusal naming `anoBase` when it is not `anoDoLeiaute`, the year the layout of the
// file `arquivo` ("DIRF", "RAIS") serves; empty when it is.
inline QString RecusaAnoBase(const QString& arquivo, int anoBase, int anoDoLeiaute) {
  if (anoBase == anoDoLeiaute) return {};
  return QStringLiteral(
             "Atenção, procedimento cancelado! O arquivo %1 é gerado no leiaute do ano-base %2; "
             "o ano-base %3 não é atendido.")
      .arg(arquivo)
      .arg(anoDoLeiaute)
      .arg(anoBase);
}

}  // namespace retornos

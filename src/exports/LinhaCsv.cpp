/*
 * Builds one line of a ";" file, cleaning each value before the separators are added: "A;B" and
 * "C" give "A,B;C;" and CR LF.
 */
#include "exports/LinhaCsv.h"

#include "app/dados/uWin1252.h"

namespace csv {

QString Campo(const QString& texto) {
  QString v = texto;
  v.replace(QLatin1Char(';'), QLatin1Char(','));
  v.replace(QLatin1Char('\r'), QLatin1Char(' '));
  v.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return v;
}

QByteArray Linha(const QStringList& valores) {
  QString linha;
  for (const QString& v : valores)
    linha += Campo(v) + QLatin1Char(';');
  return win1252::codificarSubstituindo(linha + QStringLiteral("\r\n"));
}

}  // namespace csv

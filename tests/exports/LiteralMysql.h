#pragma once

#include <QString>
#include <optional>

// Reads the text literal that begins at `inicio` (a single quote) as MySQL in its default mode
// reads it: "\" takes the next character as it is, a doubled quote is one quote. Answers the
// value and moves `inicio` past the closing quote; nullopt when the literal never closes.
inline std::optional<QString> LiteralMysql(const QString& texto, qsizetype& inicio) {
  if (inicio >= texto.size() || texto[inicio] != QLatin1Char('\'')) return std::nullopt;
  QString valor;
  for (qsizetype i = inicio + 1; i < texto.size(); ++i) {
    const QChar c = texto[i];
    if (c == QLatin1Char('\\') && i + 1 < texto.size()) {
      valor += texto[++i];
    } else if (c != QLatin1Char('\'')) {
      valor += c;
    } else if (i + 1 < texto.size() && texto[i + 1] == QLatin1Char('\'')) {
      valor += c;
      ++i;
    } else {
      inicio = i + 1;
      return valor;
    }
  }
  return std::nullopt;
}

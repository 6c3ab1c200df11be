#include "app/dados/Nomes.h"

#include <algorithm>

namespace {

// Plain letter for a Latin-1 code point of the accent table, or 0 when it stays.
char16_t semAcento(char16_t c) {
  if (c == 170) return u'a';
  if (c == 186) return u'o';
  if (c >= 192 && c <= 196) return u'A';
  if (c == 199) return u'C';
  if (c >= 200 && c <= 203) return u'E';
  if (c >= 204 && c <= 207) return u'I';
  if (c >= 210 && c <= 214) return u'O';
  if (c >= 217 && c <= 220) return u'U';
  if (c >= 224 && c <= 228) return u'a';
  if (c == 231) return u'c';
  if (c >= 232 && c <= 235) return u'e';
  if (c >= 236 && c <= 239) return u'i';
  if (c >= 242 && c <= 246) return u'o';
  if (c >= 249 && c <= 252) return u'u';
  return 0;
}

}  // namespace

QString TiraAcentos(const QString& texto) {
  // A text without accents (most values of a file) is handed back shared, not copied.
  const auto acentuado = [](QChar c) { return semAcento(c.unicode()) != 0; };
  const qsizetype primeiro = std::find_if(texto.cbegin(), texto.cend(), acentuado) - texto.cbegin();
  if (primeiro == texto.size()) return texto;
  QString r = texto;
  QChar* c = r.data();
  for (qsizetype i = primeiro; i < r.size(); ++i)
    if (const char16_t p = semAcento(c[i].unicode())) c[i] = QChar(p);
  return r;
}

namespace arquivos {

QString NomeComparavel(const QString& nome) {
  return TiraAcentos(nome).toUpper().simplified();
}

}  // namespace arquivos

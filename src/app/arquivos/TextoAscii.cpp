#include "app/arquivos/TextoAscii.h"

#include <algorithm>

#include "app/nucleo/uGlobalRotinas.h"

QString TiraAcentosAscii(const QString& texto) {
  // Printable ASCII already (most values): handed back shared, not copied.
  if (std::all_of(texto.cbegin(), texto.cend(),
                  [](QChar c) { return c.unicode() >= u' ' && c.unicode() <= u'~'; }))
    return texto;
  QString r = TiraAcentos(texto);
  for (QChar& c : r) {
    const char16_t u = c.unicode();
    if (u >= u' ' && u <= u'~') continue;
    if (u == u'Ñ')
      c = u'N';
    else if (u == u'ñ')
      c = u'n';
    else if (u >= 0x2018 && u <= 0x201F)  // ‘ ’ ‚ ‛ “ ” „ ‟
      c = u'\'';
    else if ((u >= 0x2010 && u <= 0x2015) || u == 0x2212)  // hyphens, dashes, minus sign
      c = u'-';
    else
      c = u' ';
  }
  return r;
}

#include "returns/CampoBarras.h"

namespace retornos {

QString CampoBarras(QString valor) {
  for (QChar& c : valor)
    if (c == u'|' || c == u'\r' || c == u'\n') c = u' ';
  return valor;
}

}  // namespace retornos

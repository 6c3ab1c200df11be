#include "app/nucleo/uCodificaSenha.h"

namespace {

QString desloca(const QString& texto, int deslocamento) {
  QString r;
  r.reserve(texto.size());
  for (const QChar c : texto)
    r.append(QChar(char16_t((int(c.unicode()) + deslocamento) & 0xFFFF)));
  return r;
}

}  // namespace

QString CodificaSenha(const QString& texto, int chave) {
  return desloca(texto, chave % 65536);
}

QString DecodificaSenha(const QString& texto, int chave) {
  return desloca(texto, 65536 - chave % 65536);
}

#include "app/arquivos/DataNoFormato.h"

#include <algorithm>

namespace arquivos {

QString DataNoFormato(const QDate& dia, QStringView formato) {
  if (!dia.isValid()) return {};
  int ano = 0, mes = 0, diaDoMes = 0;
  dia.getDate(&ano, &mes, &diaDoMes);
  if (ano < 1000 || ano > 9999) return dia.toString(formato);
  QString texto(formato.size(), Qt::Uninitialized);
  QChar* p = texto.data();
  const auto escreve = [&p](int valor, int digitos) {
    for (int i = digitos - 1; i >= 0; --i, valor /= 10)
      p[i] = QChar(u'0' + valor % 10);
    p += digitos;
  };
  for (qsizetype i = 0; i < formato.size();) {
    const QChar c = formato[i];
    qsizetype n = 1;
    while (i + n < formato.size() && formato[i + n] == c)
      ++n;
    if (c == u'd' && n == 2)
      escreve(diaDoMes, 2);
    else if (c == u'M' && n == 2)
      escreve(mes, 2);
    else if (c == u'y' && n == 4)
      escreve(ano, 4);
    else if (c.isLetter() || c == u'\'')
      return dia.toString(formato);
    else
      p = std::fill_n(p, n, c);
    i += n;
  }
  return texto;
}

}  // namespace arquivos

#include "app/arquivos/LinhaCsv.h"

namespace csv {

QString Campo(QString texto) {
  texto.replace(QLatin1Char(';'), QLatin1Char(','));
  texto.replace(QLatin1Char('\r'), QLatin1Char(' '));
  texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return texto;
}

QString Linha(const QStringList& valores) {
  QString linha;
  for (const QString& v : valores)
    linha += Campo(v) + QLatin1Char(';');
  return linha;
}

}  // namespace csv

#include "app/dados/ErroBanco.h"

#include <QStringList>

namespace bd {

ErroBanco::ErroBanco(const QString& texto, QVector<qint64> codigos)
    : ErroFolha(texto), codigos_(std::move(codigos)) {}

QString ErroBanco::detalhes() const {
  if (codigos_.isEmpty()) return {};
  QStringList c;
  for (qint64 n : codigos_)
    c << QString::number(n);
  return QStringLiteral("[códigos: ") + c.join(QStringLiteral(", ")) + u']';
}

}  // namespace bd

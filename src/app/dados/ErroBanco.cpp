#include "app/dados/ErroBanco.h"

namespace bd {

ErroBanco::ErroBanco(const QString& texto, QVector<qint64> codigos)
    : std::runtime_error(texto.toStdString()), texto_(texto), codigos_(std::move(codigos)) {}

}  // namespace bd

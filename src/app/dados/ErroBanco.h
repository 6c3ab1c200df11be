#pragma once

#include <QString>
#include <QVector>
#include <stdexcept>

namespace bd {

// The one error type of database access: the database's own message (or the data
// layer's, for misuse such as an unknown parameter) and the engine's error codes.
class ErroBanco : public std::runtime_error {
 public:
  explicit ErroBanco(const QString& texto, QVector<qint64> codigos = {});

  const QString& texto() const { return texto_; }
  // Firebird's error codes (isc_*), outermost first.
  const QVector<qint64>& codigos() const { return codigos_; }
  bool tem(qint64 codigo) const { return codigos_.contains(codigo); }

 private:
  QString texto_;
  QVector<qint64> codigos_;
};

}  // namespace bd

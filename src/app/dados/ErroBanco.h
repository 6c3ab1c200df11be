#pragma once

#include <QString>
#include <QVector>

#include "app/dados/ErroFolha.h"

namespace bd {

// The one error type of database access: the database's own message (or the data
// layer's, for misuse such as an unknown parameter) and the engine's error codes.
class ErroBanco : public ErroFolha {
 public:
  explicit ErroBanco(const QString& texto, QVector<qint64> codigos = {});

  // Firebird's error codes (isc_*), outermost first.
  const QVector<qint64>& codigos() const { return codigos_; }
  bool tem(qint64 codigo) const { return codigos_.contains(codigo); }
  // The embedded engine of another process holds the database file (isc_already_opened):
  // a local installation's database serves one program at a time.
  bool bancoEmUsoPorOutroProcesso() const { return tem(kBancoJaAberto); }
  static constexpr qint64 kBancoJaAberto = 335545107;
  // A write refused because another row already has the key or unique value
  // (isc_unique_key_violation, isc_no_dup).
  bool chaveRepetida() const { return tem(kChaveUnicaViolada) || tem(kValorDuplicado); }
  static constexpr qint64 kChaveUnicaViolada = 335544665;
  static constexpr qint64 kValorDuplicado = 335544349;
  // "[códigos: 335544665, 335544838]", or empty without codes.
  QString detalhes() const override;

 private:
  QVector<qint64> codigos_;
};

}  // namespace bd

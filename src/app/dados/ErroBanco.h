#pragma once

#include <QString>
#include <QVector>
#include <optional>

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

  // A statement that met a row another transaction holds: at once in a transaction that does
  // not wait, when the wait ran out, or when the other committed a change of the row while
  // this one waited. The engine says so as a deadlock, an update or read conflict, a lock
  // conflict or a lock time-out, naming the other transaction.
  bool conflito() const;
  // A conflict is a refusal: nothing was written, and the clerk can try again.
  bool recusa() const override { return conflito(); }
  static constexpr qint64 kImpasse = 335544336;                // isc_deadlock
  static constexpr qint64 kConflitoDeAtualizacao = 335544451;  // isc_update_conflict
  static constexpr qint64 kConflitoDeLeitura = 335545096;      // isc_read_conflict
  static constexpr qint64 kConflitoDeBloqueio = 335544345;     // isc_lock_conflict
  static constexpr qint64 kEsperaEsgotada = 335544510;         // isc_lock_timeout
  static constexpr qint64 kTransacaoConcorrente = 335544878;   // isc_concurrent_transaction
  // The number of the transaction that held the row, when the engine named it.
  std::optional<qint64> transacaoConcorrente() const { return transacaoConcorrente_; }

  // Who held the row, as the database's monitoring showed it when the conflict came: whether
  // that transaction was still running then (its wait ran out, or it was refused at once),
  // rather than ended (it committed the change this one waited for, or it could not be seen),
  // and the work its workstation declared (Transacao::declararTrabalho; empty when none).
  struct Ocupante {
    bool ativo = false;
    QString trabalho;
  };
  const Ocupante& ocupante() const { return ocupante_; }
  void defineOcupante(Ocupante o) { ocupante_ = std::move(o); }
  void defineTransacaoConcorrente(qint64 t) { transacaoConcorrente_ = t; }

  // "[códigos: 335544665, 335544838]", or empty without codes.
  QString detalhes() const override;

 private:
  QVector<qint64> codigos_;
  std::optional<qint64> transacaoConcorrente_;
  Ocupante ocupante_;
};

}  // namespace bd

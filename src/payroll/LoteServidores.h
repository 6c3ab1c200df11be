#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "app/dados/Comando.h"
#include "app/dados/Transacao.h"

namespace calculo {

// The run's stores, each employee's in a savepoint of a transaction committed every
// kServidores employees or kMilissegundos, whichever comes first: a commit per employee
// costs the engine more than his whole store. An employee that fails has his writes undone
// and the others' kept. The batch never waits for a row another workstation holds (it would
// hold the employees it stored meanwhile as long): it is committed first, and that employee
// is done again alone, in a transaction that waits up to the connection's bounded wait.
class LoteServidores {
 public:
  static constexpr int kServidores = 100;
  static constexpr int kMilissegundos = 50;

  using Trabalho = std::function<void(bd::Transacao&)>;
  // Told of each stored employee whose batch could not be committed (the connection lost),
  // with the error: his store is gone.
  using Perda = std::function<void(const QString& servidor, const std::exception& erro)>;

  LoteServidores(bd::Conexao& con, Perda aoPerder);
  ~LoteServidores();
  LoteServidores(const LoteServidores&) = delete;
  LoteServidores& operator=(const LoteServidores&) = delete;

  // Does `trabalho` (reading, calculating and storing `servidor`) in the batch, and commits
  // the batch when it is full. Throws what `trabalho` throws, with his writes undone.
  // `trabalho` may be called twice: again alone after meeting a held row.
  void grava(const QString& servidor, const Trabalho& trabalho);
  // Commits what the batch holds.
  void confirma();

 private:
  void desfazServidor();
  void perde(const std::exception& erro);

  bd::Conexao& con_;
  Perda aoPerder_;
  bd::Comando marca_, volta_;
  std::optional<bd::Transacao> t_;
  QStringList pendentes_;
  QElapsedTimer desde_;
};

}  // namespace calculo

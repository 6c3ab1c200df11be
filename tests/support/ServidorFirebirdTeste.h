#pragma once

#include <QString>
#include <QTemporaryDir>
#include <optional>

#include "app/dados/Conexao.h"

// The private Firebird server that scripts/test starts for the network-mode tests, as it
// says where through FOLHA_SERVIDOR_TESTE, FOLHA_SERVIDOR_USUARIO and FOLHA_SERVIDOR_SENHA.
struct ServidorFirebirdTeste {
  QString servidor;  // "host/porta"
  QString usuario;
  QString senha;

  // nullopt when no server was started: the test then skips, or fails when
  // FOLHA_EXIGE_SERVIDOR says one must be there (ExigeServidor).
  static std::optional<ServidorFirebirdTeste> DoAmbiente();
  // Whether a missing server is a failure rather than a reason to skip.
  static bool Exigido();

  // A database file reached through the server.
  bd::ParametrosConexao parametros(const QString& arquivo) const;

  // From now on, a write of `tabela` (`quando`: "INSERT", "UPDATE OR DELETE", ...) in the
  // database `arquivo` through the server ends the writer's connection inside its statement,
  // as a server that cuts a workstation off in the middle of a write: a trigger of the table
  // has the server delete the writer's attachment, through an attachment of its own, and the
  // statement then fails with the lost connection. `conexao` is any attachment to the
  // database (the trigger is committed on it).
  void cortaAoGravar(bd::Conexao& conexao, const QString& arquivo, const QString& tabela,
                     const QString& quando = QStringLiteral("INSERT OR UPDATE OR DELETE")) const;
};

// In a test slot: the server, or the slot ends (QSKIP without one, QFAIL when one is required).
#define EXIGE_SERVIDOR_FIREBIRD(variavel)                                                       \
  const std::optional<ServidorFirebirdTeste> variavel##_ = ServidorFirebirdTeste::DoAmbiente(); \
  if (!variavel##_) {                                                                           \
    if (ServidorFirebirdTeste::Exigido())                                                       \
      QFAIL("FOLHA_SERVIDOR_TESTE is not set: the test server did not start");                  \
    QSKIP("no test server (run through scripts/test)");                                         \
  }                                                                                             \
  const ServidorFirebirdTeste& variavel = *variavel##_

// A Firebird server of the test's own, started by scripts/servidor-teste in a folder of its
// own (its own port, configuration and password), for a test that stops the server under a
// workstation and starts it again. Stopped when destroyed.
class ServidorProprioTeste {
 public:
  ServidorProprioTeste() = default;
  ~ServidorProprioTeste();
  ServidorProprioTeste(const ServidorProprioTeste&) = delete;
  ServidorProprioTeste& operator=(const ServidorProprioTeste&) = delete;

  // Starts it (again: the port and the password may change); false, with the script's
  // message in erro(), when it did not start.
  bool inicia();
  // Stops it and waits until it has ended.
  void para();
  // Freezes it where it is (SIGSTOP), as a server that stops answering with its connections
  // open: a hung machine, a process held by the system. False when it does not run.
  bool congela();
  // Lets it go on (SIGCONT).
  void descongela();
  const ServidorFirebirdTeste& servidor() const { return *servidor_; }
  const QString& erro() const { return erro_; }

 private:
  bool roda(const QString& acao, QString* saida);
  bool sinaliza(int sinal);
  QTemporaryDir pasta_;
  std::optional<ServidorFirebirdTeste> servidor_;
  QString erro_;
};

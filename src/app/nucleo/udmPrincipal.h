#pragma once

#include <QString>

#include "app/dados/Conexao.h"

// The main data module: the one connection every query of the system runs on, and the
// two connections of the legacy imports.
class TdmPrincipal {
 public:
  TdmPrincipal();
  ~TdmPrincipal();

  // The system's database (SOLVANE.FDB), located by the installation mode.
  bd::Conexao TavorConnection;
  // An older database chosen in an import dialog.
  bd::Conexao ConectaAntigo;
  // A client's previous payroll database (TAMARIL.FDB).
  bd::Conexao ConectaTamaril;

  enum class Resultado { Conectado, FalhaWeb, Falha };

  // Points the main connection at the database of the installation mode (web, then
  // network, then local) and opens it. A web failure shows its message and the caller
  // ends the program; any other failure shows the database's message and leaves the
  // connection closed.
  Resultado ConectaPorModo();

  // Where ConectaPorModo looks for the database in the current mode.
  static QString LocalBanco();

  // The connection parameters as configured (administrator's user and password, dialect
  // 3, no character set until the mode sets one).
  static bd::ParametrosConexao ParametrosCarregados();

  // Opens ConectaAntigo on a file the user chose.
  void AbreBancoAntigo(const QString& arquivo);
  // Opens ConectaTamaril at its configured location, as loaded.
  void AbreBancoTamaril();
};

extern TdmPrincipal* dmPrincipal;

// The main connection (dmPrincipal->TavorConnection); throws bd::ErroBanco when the main
// data module does not exist.
bd::Conexao& ConexaoPrincipal();

inline const char kArquivoBanco[] = "SOLVANE.FDB";
inline const char kMensagemFalhaWeb[] =
    "Atenção, procedimento abortado, internet desligada ou problema no seu servidor web";

#pragma once

#include <QString>
#include <exception>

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

  // JaAberto: the program is already running on this installation's database (the embedded
  // engine of another process holds the file).
  enum class Resultado { Conectado, FalhaWeb, JaAberto, Falha };

  // Points the main connection at the database of the installation mode (web, then
  // network, then local) and opens it. A web failure, or the database held by a program
  // already running, shows its own message and the caller ends the program; any other
  // failure shows the database's message and leaves the connection closed. Every failure
  // is logged with the database's text.
  Resultado ConectaPorModo();
  // Whether a result of ConectaPorModo ends the program before the login.
  static bool EncerraOPrograma(Resultado r) {
    return r == Resultado::FalhaWeb || r == Resultado::JaAberto;
  }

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

// Why the database at `local` could not be opened, in the clerk's words, with what to do: not
// found, not a database the system can open (empty, cut short, damaged), left incomplete by an
// interrupted creation, read only, the user or password refused, a fault of the machine (the
// server not reached, its name unknown, a folder in the file's place); every other cause (a
// database shut down, of another engine version, unavailable on a server that answered) by the
// one judge of the engine's errors (bd::CausaDoMotor, bd::OQueFazerNoMotor), never a line
// without a cause. The engine's text and codes are the log's (the caller logs them). A database a
// server opens
// (`local` names one, or `emRede`: the network mode) is never to be made again from a
// workstation: a second one would part the workstations; its texts name the server and the
// network mode's settings instead.
QString TextoBancoNaoAberto(const std::exception& erro, const QString& local, bool emRede = false);
// Why an open database is no installation's database the system can work on (it lacks the
// users' table: a creation cut short); empty when it is one.
QString TextoBancoIncompleto(bd::Conexao& conexao, const QString& local, bool emRede = false);

// The main connection (dmPrincipal->TavorConnection); throws bd::ErroBanco when the main
// data module does not exist.
bd::Conexao& ConexaoPrincipal();

inline const char kArquivoBanco[] = "SOLVANE.FDB";
inline const char kMensagemFalhaWeb[] =
    "Atenção, procedimento abortado, internet desligada ou problema no seu servidor web";
inline const char kMensagemSistemaJaAberto[] =
    "Atenção, o sistema já está aberto nesta instalação.\n\n"
    "Na instalação local o banco de dados (SOLVANE.FDB) é usado por um programa de cada vez: "
    "use o sistema que já está aberto ou feche-o antes de abrir de novo. Para trabalhar em "
    "vários computadores ao mesmo tempo, a instalação em rede compartilha o banco de dados "
    "pelo servidor.";

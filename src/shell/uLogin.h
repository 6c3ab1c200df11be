#pragma once

#include <QString>
#include <optional>

namespace bd {
class Conexao;
}

// The rules of the login, apart from its dialog.

struct UsuarioLogin {
  QString nome;
  QString cpf;
  QString nivel;
  QString senhaArmazenada;  // never shown
};

// A typed user code left-padded with "0" to four characters ("12" -> "0012", "" -> "0000").
QString CompletaCodigoUsuario(const QString& codigo);

// The USUARIOS row of the code, or nothing. The code is a bound parameter, so any
// character in it just fails to match. Throws bd::ErroBanco.
std::optional<UsuarioLogin> BuscaUsuarioLogin(bd::Conexao& conexao, const QString& codigo);

// Whether the typed password is the user's (exact comparison, letter case included). A user
// without a stored password (empty or null) is refused whatever is typed: the administrator
// sets one ("tavor-folha-admin senha"). The schema upgrade turns every password still stored
// in the older form into its hash; on a database not yet upgraded, such a password that
// matches is replaced at once by its hash and CONFIRMA is emptied; if the database cannot
// take the hash yet (a column not yet widened by the upgrade), the login goes on and the
// replacement is tried at the next login.
bool ConfereSenhaLogin(bd::Conexao& conexao, const QString& codigo, const QString& armazenada,
                       const QString& digitada);

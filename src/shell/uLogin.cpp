/*
 * Pads the typed code, fetches the user's row by it and checks the typed password against the
 * stored text from that row. The caller keeps the stored text between the two calls and hands it
 * back to ConfereSenhaLogin. It is either a hash or an older form that can be decoded, and the
 * older form gives way to a hash after a match.
 */
#include "shell/uLogin.h"

#include "app/dados/Conexao.h"
#include "app/dados/ErroBanco.h"
#include "app/dados/Leituras.h"
#include "app/nucleo/uAtualizacaoSenhas.h"
#include "app/nucleo/uCodificaSenha.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uSenhas.h"
#include "shell/LogShell.h"

QString CompletaCodigoUsuario(const QString& codigo) {
  QString c = codigo;
  // "7" takes three passes to become "0007"; a code of four or more characters comes back
  // unchanged.
  while (c.size() < 4)
    c.prepend(u'0');
  return c;
}

std::optional<UsuarioLogin> BuscaUsuarioLogin(bd::Conexao& conexao, const QString& codigo) {
  const auto linha = conexao.primeira(
      QStringLiteral("SELECT USUARIO, SENHA, CPF, NIVEL FROM USUARIOS WHERE IDUSUARIO = "
                     "CAST(:UM AS VARCHAR(4))"),
      {{QStringLiteral("UM"), codigo}});
  if (!linha) return std::nullopt;
  UsuarioLogin u;
  u.nome = (*linha)[QStringLiteral("USUARIO")].texto();
  u.senhaArmazenada = (*linha)[QStringLiteral("SENHA")].texto();
  u.cpf = (*linha)[QStringLiteral("CPF")].texto();
  u.nivel = (*linha)[QStringLiteral("NIVEL")].texto();
  return u;
}

bool ConfereSenhaLogin(bd::Conexao& conexao, const QString& codigo, const QString& armazenada,
                       const QString& digitada) {
  if (armazenada.isEmpty() || SenhaEmBranco(digitada)) return false;
  // A hash is decided here, so only the older form reaches the decoding and the replacement below.
  if (SenhaEmHash(armazenada)) return ConfereHashSenha(digitada, armazenada);
  if (DecodificaSenha(armazenada, Global.ChaveSenha) != digitada) return false;
  try {
    TrocaSenhaAntigaPorHash(conexao, codigo, armazenada, digitada);
  } catch (const std::exception& e) {
    // Kept in the older form until the database can hold the hash; the login goes on, and
    // the log keeps why (the user's code, never the password).
    RegistraFalha(lcShell,
                  QStringLiteral("Troca da senha do usuário %1 pela forma protegida").arg(codigo),
                  e);
  }
  return true;
}

#include "app/nucleo/uSenhas.h"

#include <sodium.h>

#include <stdexcept>

namespace {

void iniciar() {
  static const bool pronto = sodium_init() >= 0;
  if (!pronto) throw std::runtime_error("libsodium não pôde ser iniciada");
}

// Interactive limits: about a tenth of a second and 64 MiB per hash on a workstation.
constexpr unsigned long long kOperacoes = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr std::size_t kMemoria = crypto_pwhash_MEMLIMIT_INTERACTIVE;

}  // namespace

QString GeraHashSenha(const QString& senha) {
  iniciar();
  const QByteArray s = senha.toUtf8();
  char saida[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(saida, s.constData(), static_cast<unsigned long long>(s.size()), kOperacoes,
                        kMemoria) != 0)
    throw std::runtime_error("memória insuficiente para proteger a senha");
  return QString::fromLatin1(saida);
}

bool ConfereHashSenha(const QString& senha, const QString& hash) {
  iniciar();
  const QByteArray h = hash.toLatin1();
  if (h.isEmpty() || h.size() >= crypto_pwhash_STRBYTES || !h.startsWith("$argon2")) return false;
  const QByteArray s = senha.toUtf8();
  return crypto_pwhash_str_verify(h.constData(), s.constData(),
                                  static_cast<unsigned long long>(s.size())) == 0;
}

bool SenhaEmHash(const QString& armazenada) {
  return armazenada.startsWith(QStringLiteral("$argon2id$"));
}

bool SenhaManutencaoConfere(const QString& digitada, const QString& guardada) {
  if (SenhaEmHash(guardada)) return ConfereHashSenha(digitada, guardada);
  return !guardada.isEmpty() && digitada == guardada;
}

bool SenhaEmBranco(const QString& senha) {
  return senha.trimmed().isEmpty();
}

QString GeraSenhaAleatoria(int tamanho) {
  iniciar();
  static const char kAlfabeto[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  constexpr std::uint32_t n = sizeof kAlfabeto - 1;
  QString r;
  for (int i = 0; i < tamanho; ++i)
    r += QLatin1Char(kAlfabeto[randombytes_uniform(n)]);
  return r;
}

QString SenhaComoDigitada(const QString& senha) {
  return senha.toUpper();
}

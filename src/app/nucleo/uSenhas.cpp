#include "app/nucleo/uSenhas.h"

#include <sodium.h>
#include <sys/mman.h>

#include <new>
#include <stdexcept>

namespace {

void iniciar() {
  static const bool pronto = sodium_init() >= 0;
  if (!pronto) throw std::runtime_error("libsodium não pôde ser iniciada");
}

// Interactive limits: about a tenth of a second and 64 MiB per hash on a workstation.
constexpr unsigned long long kOperacoes = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr std::size_t kMemoria = crypto_pwhash_MEMLIMIT_INTERACTIVE;

// Whether the memory the hash `h` works in (its "m=", in KiB) can be had now.
bool haMemoriaParaOHash(const QByteArray& h) {
  std::size_t bytes = kMemoria;
  const qsizetype m = h.indexOf("$m=");
  if (m >= 0) {
    bool ok = false;
    const qulonglong kib = h.mid(m + 3, h.indexOf(',', m) - m - 3).toULongLong(&ok);
    if (ok && kib > 0) bytes = std::size_t(kib) * 1024;
  }
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) return false;
  munmap(p, bytes);
  return true;
}

}  // namespace

QString GeraHashSenha(const QString& senha) {
  iniciar();
  const QByteArray s = senha.toUtf8();
  char saida[crypto_pwhash_STRBYTES];
  // The hash fails only for want of the memory it works in: told as any such want.
  if (crypto_pwhash_str(saida, s.constData(), static_cast<unsigned long long>(s.size()), kOperacoes,
                        kMemoria) != 0)
    throw std::bad_alloc();
  return QString::fromLatin1(saida);
}

bool ConfereHashSenha(const QString& senha, const QString& hash) {
  iniciar();
  const QByteArray h = hash.toLatin1();
  if (h.isEmpty() || h.size() >= crypto_pwhash_STRBYTES || !h.startsWith("$argon2")) return false;
  const QByteArray s = senha.toUtf8();
  if (crypto_pwhash_str_verify(h.constData(), s.constData(),
                               static_cast<unsigned long long>(s.size())) == 0)
    return true;
  // The library answers a hash it could not work out for want of memory as it answers a
  // wrong password: that is no wrong password.
  if (!haMemoriaParaOHash(h)) throw std::bad_alloc();
  return false;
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

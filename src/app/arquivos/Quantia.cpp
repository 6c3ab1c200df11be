/*
 * Writes amounts held in cents as the text a file field takes, and says when an amount does not
 * suit its field. The small builders fill a Quantia with the field's format, which both Escrito
 * and ProblemaDoValor follow. Escrito never cuts a number to the width, so ProblemaDoValor has to
 * be asked first wherever the width matters.
 */
#include "app/arquivos/Quantia.h"

#include <algorithm>

#include "app/naturezas/Natureza.h"
#include "app/nucleo/uFormatacao.h"

namespace arquivos {

namespace {

// Negates in unsigned arithmetic, because the lowest 64-bit value has no positive counterpart and
// negating it signed would overflow.
std::uint64_t absoluto(std::int64_t centavos) {
  return centavos < 0 ? std::uint64_t(0) - std::uint64_t(centavos) : std::uint64_t(centavos);
}

// Zero counts as one digit.
int quantosDigitos(std::uint64_t n) {
  int d = 1;
  while (n >= 10) {
    n /= 10;
    ++d;
  }
  return d;
}

}  // namespace

QString Quantia::largura() const {
  if (zerosAEsquerda) return QStringLiteral("%1 posições").arg(digitos);
  if (separador.isNull()) return QStringLiteral("%1 dígitos").arg(digitos);
  // `digitos` includes the two of the cents: a field of 12 is described as 10 before them.
  return QStringLiteral("%1 dígitos antes dos centavos").arg(digitos - 2);
}

Quantia CentavosPreenchidos(int posicoes) {
  Quantia q;
  q.digitos = posicoes;
  q.zerosAEsquerda = true;
  return q;
}

Quantia Centavos(int digitos) {
  Quantia q;
  q.digitos = digitos;
  q.zeroVazio = true;
  return q;
}

Quantia Decimal(QChar separador, int digitos, bool comSinal) {
  Quantia q;
  q.separador = separador;
  q.digitos = digitos;
  q.comSinal = comSinal;
  return q;
}

Quantia DecimalCompacta(int digitos) {
  Quantia q = Decimal(u',', digitos, true);
  q.compacta = true;
  return q;
}

Referente Referente::Evento(const QString& codigo, const QString& nome) {
  Referente o;
  o.codigo_ = codigo;
  o.nome_ = nome;
  o.evento_ = true;
  return o;
}

Referente Referente::Total(const QString& nome) {
  Referente o;
  o.nome_ = nome;
  return o;
}

QString Referente::texto() const {
  if (!evento_) return nome_;
  const QString n = SemControles(nome_).trimmed();
  const QString c = SemControles(codigo_).trimmed();
  return n.isEmpty() ? QStringLiteral("evento %1").arg(c)
                     : QStringLiteral("evento %1 - %2").arg(c, n);
}

QString Escrito(const Quantia& q, Dinheiro valor) {
  const std::int64_t c = valor.centavos();
  if (c == 0 && q.zeroVazio) return {};
  // Written from its last character back, into one buffer: amounts fill most records.
  constexpr int kMaximo = 48;
  char16_t b[kMaximo];
  int n = kMaximo;
  std::uint64_t a = absoluto(c);
  // Runs at least once, so an amount below one unit still gets its zero: 5 cents become "0,05".
  const auto inteiro = [&] {
    do {
      b[--n] = char16_t(u'0' + a % 10);
      a /= 10;
    } while (a != 0);
  };
  if (q.separador.isNull()) {
    inteiro();
    // Keeps one place of the buffer free for the sign.
    const int largura = std::min(q.digitos, kMaximo - 1);
    if (q.zerosAEsquerda)
      while (kMaximo - n < largura)
        b[--n] = u'0';
  } else {
    const int centavos = int(a % 100);
    a /= 100;
    // The compact form drops zeros at the end of the cents: 1200 gives "12", 1250 gives "12,5" and
    // 1205 gives "12,05".
    if (!q.compacta || centavos != 0) {
      if (!q.compacta || centavos % 10 != 0) b[--n] = char16_t(u'0' + centavos % 10);
      b[--n] = char16_t(u'0' + centavos / 10);
      b[--n] = q.separador.unicode();
    }
    inteiro();
  }
  // The sign goes before any padding and adds to the width: -1234 padded to 6 gives "-001234".
  if (c < 0) b[--n] = u'-';
  return QString(reinterpret_cast<const QChar*>(b + n), kMaximo - n);
}

QString ProblemaDoValor(const Quantia& q, Dinheiro valor, const QString& campo,
                        const Referente& origem) {
  const std::int64_t c = valor.centavos();
  if (c < 0 && !q.comSinal)
    return QStringLiteral("%1: valor %2 negativo, e o campo \"%3\" não tem sinal")
        .arg(origem.texto(), FormataNumero(kMascaraDinheiro, valor), campo);
  // Counts digits of the amount in cents, without separator or sign: 123,45 takes 5.
  if (quantosDigitos(absoluto(c)) > q.digitos)
    return QStringLiteral("%1: valor %2 não cabe no campo \"%3\" (%4)")
        .arg(origem.texto(), FormataNumero(kMascaraDinheiro, valor), campo, q.largura());
  return {};
}

}  // namespace arquivos

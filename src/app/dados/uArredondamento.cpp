#include "app/dados/uArredondamento.h"

#include <QRegularExpression>
#include <limits>

namespace bd {

namespace {

// a x b, refused beyond 128 bits.
__int128 vezes(__int128 a, __int128 b) {
  __int128 r = 0;
  if (__builtin_mul_overflow(a, b, &r)) throw ForaDoAlcance();
  return r;
}

// mantissa x 10^escala as a fraction num/den with den > 0.
void fracao(Decimal d, __int128& num, __int128& den) {
  if (d.escala >= 0) {
    num = vezes(__int128(d.mantissa), Potencia10(d.escala));
    den = 1;
  } else {
    num = d.mantissa;
    den = Potencia10(-d.escala);
  }
}

}  // namespace

ForaDoAlcance::ForaDoAlcance()
    : Recusa(QStringLiteral("o valor calculado é grande demais para o sistema guardar")) {}

__int128 Potencia10(int n) {
  constexpr int kMaximo = 38;  // 10^38 < 2^127
  if (n < 0 || n > kMaximo) throw ForaDoAlcance();
  __int128 p = 1;
  for (int i = 0; i < n; ++i)
    p *= 10;
  return p;
}

std::int64_t ArredondaRazao(__int128 num, __int128 den) {
  if (den < 0) {
    num = -num;
    den = -den;
  }
  const bool negativo = num < 0;
  const __int128 a = negativo ? -num : num;
  // (2a + den) / 2den, without 2a passing 128 bits: a / den, then the rest's half.
  const __int128 inteira = a / den, resto = a % den;
  const __int128 q = inteira + (resto >= den - resto ? 1 : 0);
  if (q > std::numeric_limits<std::int64_t>::max()) throw ForaDoAlcance();
  return std::int64_t(negativo ? -q : q);
}

Dinheiro Proporcao(Dinheiro valor, std::int64_t num, std::int64_t den) {
  return Dinheiro::deCentavos(ArredondaRazao(vezes(valor.centavos(), num), den));
}

Dinheiro ProporcaoDecimal(Dinheiro valor, Decimal fator, std::int64_t den) {
  __int128 n = 0, d = 1;
  fracao(fator, n, d);
  return Dinheiro::deCentavos(ArredondaRazao(vezes(valor.centavos(), n), vezes(d, den)));
}

Dinheiro Percentual(Dinheiro valor, Decimal percentual) {
  return ProporcaoDecimal(valor, percentual, 100);
}

bool Positivo(Decimal d) {
  return d.mantissa > 0;
}

Decimal ComCasas(Decimal d, int casas) {
  __int128 n = 0, den = 1;
  fracao(d, n, den);
  return {ArredondaRazao(vezes(n, Potencia10(casas)), den), -casas};
}

int ComparaNumeros(const Valor& a, const Valor& b) {
  const auto exato = [](const Valor& v) {
    return v.tipo() == Valor::Tipo::Inteiro || v.tipo() == Valor::Tipo::Decimal;
  };
  if (!exato(a) || !exato(b)) {
    const long double x = a.real(), y = b.real();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  __int128 na = 0, da = 1, nb = 0, db = 1;
  fracao(a.decimal(), na, da);
  fracao(b.decimal(), nb, db);
  // Numerators below 2^63 and denominators powers of ten up to 10^18: the cross products stay
  // inside 128 bits.
  const __int128 x = na * db, y = nb * da;
  return x < y ? -1 : (x > y ? 1 : 0);
}

std::optional<Decimal> DecimalDeTexto(QStringView texto) {
  QString t = texto.trimmed().toString();
  if (t.contains(u',')) {
    t.remove(u'.');
    t.replace(u',', u'.');
  }
  static const QRegularExpression numero(QStringLiteral("^([-+]?)(\\d{0,18})(?:\\.(\\d{0,18}))?$"));
  const auto m = numero.match(t);
  if (!m.hasMatch()) return std::nullopt;
  // Trailing zeros of the decimals carry no value; dropping them keeps the mantissa in range.
  QString decimais = m.captured(3);
  while (decimais.endsWith(u'0'))
    decimais.chop(1);
  const QString digitos = m.captured(2) + decimais;
  // ",5" is half, but a sign or a comma alone is no number.
  if (m.captured(2).isEmpty() && m.captured(3).isEmpty()) return std::nullopt;
  if (digitos.size() > 18) return std::nullopt;
  const std::int64_t mantissa = digitos.toLongLong();
  return Decimal{m.captured(1) == u"-" ? -mantissa : mantissa, -int(decimais.size())};
}

}  // namespace bd

Dinheiro TruncaCentavos(bd::Decimal valor) {
  return Dinheiro::deCentavos(bd::ComCasas(valor, 2).mantissa);
}

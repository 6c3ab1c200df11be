#include "MascaraExibicao.h"

#include <cmath>

// A deliberately small reading of the numeric masks (digit placeholders "0" and "#",
// "," for grouping, "." for the decimals, literal text before and after the digits,
// quoted literals). It is a stand-in until the system's shared pt-BR formatter is
// available; the report layer calls only the functions declared in the header.
namespace rel {

namespace {

struct Mascara {
  QString prefixo, sufixo;
  int minInteiros = 0;  // "0" placeholders of the integer part
  int minDecimais = 0;  // "0" placeholders after the point
  int maxDecimais = 0;  // "0" and "#" after the point
  bool agrupa = false;
  bool temDigitos = false;
};

bool ehMarcador(QChar c) {
  return c == u'0' || c == u'#' || c == u',' || c == u'.';
}

Mascara interpreta(const QString& m) {
  Mascara r;
  // Literal runs and the one number section between them.
  int i = 0;
  const int n = int(m.size());
  QString* destino = &r.prefixo;
  bool noNumero = false, depoisPonto = false, numeroFechado = false;
  while (i < n) {
    const QChar c = m[i];
    if (c == u'"' || c == u'\'') {
      const int fim = int(m.indexOf(c, i + 1));
      const QString lit = fim < 0 ? m.mid(i + 1) : m.mid(i + 1, fim - i - 1);
      if (noNumero) numeroFechado = true, noNumero = false, destino = &r.sufixo;
      destino->append(lit);
      i = fim < 0 ? n : fim + 1;
      continue;
    }
    if (!numeroFechado && (c == u'0' || c == u'#' || (noNumero && ehMarcador(c)))) {
      noNumero = true;
      r.temDigitos = true;
      if (c == u'.') {
        depoisPonto = true;
      } else if (c == u',') {
        if (!depoisPonto) r.agrupa = true;
      } else if (depoisPonto) {
        ++r.maxDecimais;
        if (c == u'0') r.minDecimais = r.maxDecimais;
      } else if (c == u'0' || r.minInteiros > 0) {
        ++r.minInteiros;
      }
      ++i;
      continue;
    }
    if (noNumero) {
      noNumero = false;
      numeroFechado = true;
      destino = &r.sufixo;
    }
    destino->append(c);
    ++i;
  }
  return r;
}

QString agrupaMilhares(const QString& digitos) {
  QString r;
  const int n = int(digitos.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) r.append(u'.');
    r.append(digitos[i]);
  }
  return r;
}

// Writes a value already rounded to the mask's decimals: its sign, whole part and the
// decimal digits (as many as the mask shows at most).
QString formataExato(const Mascara& m, bool negativo, unsigned long long inteiros,
                     const QString& decimais) {
  QString dec = decimais;
  while (dec.size() > m.minDecimais && dec.endsWith(u'0'))
    dec.chop(1);
  QString inteiro = inteiros == 0 ? QString() : QString::number(inteiros);
  while (inteiro.size() < m.minInteiros)
    inteiro.prepend(u'0');
  if (m.agrupa) inteiro = agrupaMilhares(inteiro);
  QString numero = inteiro;
  if (!dec.isEmpty()) numero += u',' + dec;
  bool zero = inteiros == 0;
  for (QChar c : decimais)
    if (c != u'0') zero = false;
  if (negativo && !zero) numero.prepend(u'-');
  return m.prefixo + numero + m.sufixo;
}

// mantissa × 10^escala, with no more decimals than the mask shows.
QString formataDecimal(const Mascara& m, std::int64_t mantissa, int escala) {
  const bool negativo = mantissa < 0;
  unsigned long long v = negativo ? 0ULL - static_cast<unsigned long long>(mantissa)
                                  : static_cast<unsigned long long>(mantissa);
  for (; escala > 0; --escala)
    v *= 10;
  for (int e = -escala; e < m.maxDecimais; ++e)
    v *= 10;
  unsigned long long potencia = 1;
  for (int i = 0; i < m.maxDecimais; ++i)
    potencia *= 10;
  const QString decimais = m.maxDecimais > 0
                               ? QString::number(v % potencia).rightJustified(m.maxDecimais, u'0')
                               : QString();
  return formataExato(m, negativo, v / potencia, decimais);
}

}  // namespace

QString FormataMascara(const QString& mascara, bd::Decimal valor) {
  const Mascara m = interpreta(mascara);
  if (!m.temDigitos) return m.prefixo + m.sufixo;
  // Exact rounding to the mask's decimals, halves away from zero.
  std::int64_t mant = valor.mantissa;
  int escala = valor.escala;
  if (-escala > m.maxDecimais) {
    std::int64_t div = 1;
    for (int i = 0; i < -escala - m.maxDecimais; ++i)
      div *= 10;
    const std::int64_t q = mant / div, r = mant % div;
    mant = q + ((r < 0 ? -r : r) * 2 >= div ? (mant < 0 ? -1 : 1) : 0);
    escala = -m.maxDecimais;
  }
  return formataDecimal(m, mant, escala);
}

QString FormataMascara(const QString& mascara, Dinheiro valor) {
  return FormataMascara(mascara, bd::Decimal{valor.centavos(), -2});
}

QString FormataMascara(const QString& mascara, std::int64_t valor) {
  return FormataMascara(mascara, bd::Decimal{valor, 0});
}

QString FormataMascara(const QString& mascara, int valor) {
  return FormataMascara(mascara, std::int64_t(valor));
}

QString FormataMascara(const QString& mascara, long double valor) {
  const Mascara m = interpreta(mascara);
  if (!m.temDigitos) return m.prefixo + m.sufixo;
  long double escala = 1;
  for (int i = 0; i < m.maxDecimais; ++i)
    escala *= 10;
  return formataDecimal(m, static_cast<std::int64_t>(std::roundl(valor * escala)), -m.maxDecimais);
}

QString FormataData(const QString& mascara, const QDate& data) {
  if (!data.isValid()) return QString();
  if (mascara.isEmpty()) return data.toString(QStringLiteral("dd/MM/yyyy"));
  QString r;
  const QString m = mascara.toLower();
  for (int i = 0; i < m.size();) {
    auto comeca = [&](const char* t) { return m.mid(i).startsWith(QLatin1String(t)); };
    if (comeca("yyyy")) {
      r += QString::number(data.year()).rightJustified(4, u'0');
      i += 4;
    } else if (comeca("yy")) {
      r += QString::number(data.year() % 100).rightJustified(2, u'0');
      i += 2;
    } else if (comeca("dd")) {
      r += QString::number(data.day()).rightJustified(2, u'0');
      i += 2;
    } else if (comeca("mm")) {
      r += QString::number(data.month()).rightJustified(2, u'0');
      i += 2;
    } else {
      r += mascara[i];
      ++i;
    }
  }
  return r;
}

QString FormataValor(const bd::Valor& valor, const QString& mascara) {
  using T = bd::Valor::Tipo;
  switch (valor.tipo()) {
    case T::Nulo:
      return QString();
    case T::Inteiro:
      return mascara.isEmpty() ? valor.texto() : FormataMascara(mascara, valor.inteiro());
    case T::Decimal:
      return mascara.isEmpty() ? valor.texto() : FormataMascara(mascara, valor.decimal());
    case T::Real:
      return mascara.isEmpty() ? valor.texto() : FormataMascara(mascara, valor.real());
    case T::Data:
      return FormataData(mascara, valor.data());
    case T::DataHora:
      return FormataData(mascara, valor.dataHora().date());
    default:
      return valor.texto();
  }
}

}  // namespace rel

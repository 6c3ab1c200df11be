#include "app/nucleo/uExtenso.h"

#include "app/nucleo/uFormatacao.h"

namespace {

// Indexed by the digit; entry 0 is never written.
constexpr QStringView kUnidades[10] = {u"",      u"Um",   u"Dois", u"Tres", u"Quatro",
                                       u"Cinco", u"Seis", u"Sete", u"Oito", u"Nove"};
constexpr QStringView kOnzeADezenove[10] = {u"",         u"Onze",    u"Doze",      u"Treze",
                                            u"Quatorze", u"Quinze",  u"Dezesseis", u"Dezessete",
                                            u"Dezoito",  u"Dezenove"};
constexpr QStringView kDezenas[10] = {u"",         u"Dez",       u"Vinte",    u"Trinta",
                                      u"Quarenta", u"Cinquenta", u"Sessenta", u"Setenta",
                                      u"Oitenta",  u"Noventa"};
constexpr QStringView kCentenas[10] = {
    u"",           u"Cento",      u"Duzentos",   u"Trezentos",  u"Quatrocentos",
    u"Quinhentos", u"Seiscentos", u"Setecentos", u"Oitocentos", u"Novecentos"};

enum class Modo { Dinheiro, Numero };

// Both routines share one text builder over the amount formatted "000000000,00": money adds
// the currency words and the final full stop, plain numbers a blank where the currency word
// would stand.
QString extenso(const QString& f, Modo modo) {
  const bool dinheiro = modo == Modo::Dinheiro;
  const QStringView v(f);
  const QStringView milhoes = v.mid(0, 3), milhar = v.mid(3, 3), unidades = v.mid(6, 3);
  const QString centavos = QLatin1Char('0') + v.mid(10, 2).toString();
  const QString pMilhoes = CentenaPorExtenso(milhoes);
  const QString pMilhar = CentenaPorExtenso(milhar);
  const QString pUnidades = CentenaPorExtenso(unidades);
  const QString pCentavos = CentenaPorExtenso(centavos);

  // One text, appended to: a payslip writes its net in words on every slip.
  QString t;
  t.reserve(pMilhoes.size() + pMilhar.size() + pUnidades.size() + pCentavos.size() + 48);
  if (!pMilhoes.isEmpty()) {
    t += pMilhoes;
    t += milhoes == u"001" ? QStringView(u" Milhao") : QStringView(u" Milhoes");
    // Whatever group follows the millions is set off by a comma, as after the thousands.
    if (milhar != u"000" || unidades != u"000") t += QStringView(u", ");
  }
  if (!pMilhar.isEmpty()) {
    t += pMilhar;
    if (unidades != u"000")
      t += QStringView(u" Mil, ");
    else
      t += dinheiro ? QStringView(u" Mil Reais") : QStringView(u" Mil ");
  }
  t += pUnidades;
  if (unidades != u"000") {
    // Singular only for exactly one real.
    const bool umReal = pMilhoes.isEmpty() && pMilhar.isEmpty() && unidades == u"001";
    if (!dinheiro)
      t += u' ';
    else
      t += umReal ? QStringView(u" Real") : QStringView(u" Reais");
  }

  if (centavos == u"000") {
    if (dinheiro) {
      t += u'.';
      return t;
    }
    qsizetype fim = t.size();
    while (fim > 0 && t[fim - 1].unicode() <= u' ')
      --fim;
    return t.left(fim);
  }
  if (pMilhar.isEmpty() && pUnidades.isEmpty() && pMilhoes.isEmpty()) {
    t = pCentavos;
  } else {
    t += QStringView(u", e ");
    t += pCentavos;
  }
  t += centavos == u"001" ? QStringView(u" Centavo.") : QStringView(u" Centavos.");
  return t;
}

}  // namespace

QString CentenaPorExtenso(QStringView tresDigitos) {
  if (tresDigitos.size() != 3) return QString();
  int d[3];
  for (int i = 0; i < 3; ++i) {
    const char16_t c = tresDigitos[i].unicode();
    if (c < u'0' || c > u'9') return QString();
    d[i] = c - u'0';
  }
  const int h = d[0], t = d[1], u = d[2];
  QStringView dezena, unidade, centena;
  if (t == 1 && u != 0) {
    unidade = kOnzeADezenove[u];
  } else {
    if (t != 0) dezena = kDezenas[t];
    if (u != 0) unidade = kUnidades[u];
  }
  if (h == 1 && dezena.isEmpty() && unidade.isEmpty())
    centena = u"Cem";
  else if (h != 0)
    centena = kCentenas[h];
  // A payslip writes four groups for every slip: the words are joined in one text.
  constexpr QStringView e = u" e ";
  QString r;
  r.reserve(centena.size() + dezena.size() + unidade.size() + 2 * e.size());
  r.append(centena);
  if (!centena.isEmpty() && (!dezena.isEmpty() || !unidade.isEmpty())) r.append(e);
  r.append(dezena);
  if (!dezena.isEmpty() && !unidade.isEmpty()) r.append(e);
  r.append(unidade);
  return r.isEmpty() ? QString() : r;
}

QString ValorPorExtenso(Dinheiro valor) {
  // In cents, exactly: 999.999.999,99 and above are refused (see the header).
  if (valor.centavos() <= 0 || valor.centavos() >= 99999999999)
    return QString::fromLatin1(kExtensoInvalido);
  return extenso(FormataNumero(QStringLiteral("000000000.00"), valor), Modo::Dinheiro);
}

QString NumeroPorExtenso(double numero) {
  // The bound is the extended value nearest to 999.999.999,99; NaN fails the first test.
  const long double n = numero;
  if (!(n > 0) || n > 999999999.99L) return QStringLiteral("zero");
  return extenso(FormataNumero(QStringLiteral("000000000.00"), n), Modo::Numero);
}

#include "app/nucleo/uExtenso.h"

#include "app/nucleo/uFormatacao.h"

namespace {

// Indexed by the digit; entry 0 is never written.
const char* const kUnidades[10] = {"",      "Um",   "Dois", "Tres", "Quatro",
                                   "Cinco", "Seis", "Sete", "Oito", "Nove"};
const char* const kOnzeADezenove[10] = {"",       "Onze",      "Doze",      "Treze",   "Quatorze",
                                        "Quinze", "Dezesseis", "Dezessete", "Dezoito", "Dezenove"};
const char* const kDezenas[10] = {"",          "Dez",      "Vinte",   "Trinta",  "Quarenta",
                                  "Cinquenta", "Sessenta", "Setenta", "Oitenta", "Noventa"};
const char* const kCentenas[10] = {
    "",           "Cento",      "Duzentos",   "Trezentos",  "Quatrocentos",
    "Quinhentos", "Seiscentos", "Setecentos", "Oitocentos", "Novecentos"};

QString palavra(const char* const tabela[10], int digito) {
  return QString::fromLatin1(tabela[digito]);
}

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

  QString t;
  if (!pMilhoes.isEmpty()) {
    t += pMilhoes + (milhoes == u"001" ? QStringLiteral(" Milhao") : QStringLiteral(" Milhoes"));
    // Whatever group follows the millions is set off by a comma, as after the thousands.
    if (milhar != u"000" || unidades != u"000") t += QStringLiteral(", ");
  }
  if (!pMilhar.isEmpty()) {
    if (unidades != u"000")
      t += pMilhar + QStringLiteral(" Mil, ");
    else
      t += pMilhar + (dinheiro ? QStringLiteral(" Mil Reais") : QStringLiteral(" Mil "));
  }
  t += pUnidades;
  if (unidades != u"000") {
    // Singular only for exactly one real.
    const bool umReal = pMilhoes.isEmpty() && pMilhar.isEmpty() && unidades == u"001";
    if (!dinheiro)
      t += u' ';
    else
      t += umReal ? QStringLiteral(" Real") : QStringLiteral(" Reais");
  }

  if (centavos == u"000") {
    if (dinheiro) return t + u'.';
    qsizetype fim = t.size();
    while (fim > 0 && t[fim - 1].unicode() <= u' ')
      --fim;
    return t.left(fim);
  }
  if (pMilhar.isEmpty() && pUnidades.isEmpty() && pMilhoes.isEmpty())
    t = pCentavos;
  else
    t += QStringLiteral(", e ") + pCentavos;
  return t + (centavos == u"001" ? QStringLiteral(" Centavo.") : QStringLiteral(" Centavos."));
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
  QString dezena, unidade, centena;
  if (t == 1 && u != 0) {
    unidade = palavra(kOnzeADezenove, u);
  } else {
    if (t != 0) dezena = palavra(kDezenas, t);
    if (u != 0) unidade = palavra(kUnidades, u);
  }
  if (h == 1 && dezena.isEmpty() && unidade.isEmpty())
    centena = QStringLiteral("Cem");
  else if (h != 0)
    centena = palavra(kCentenas, h);
  const QString e = QStringLiteral(" e ");
  return centena +
         EscolheTexto(!centena.isEmpty() && (!dezena.isEmpty() || !unidade.isEmpty()), e, {}) +
         dezena + EscolheTexto(!dezena.isEmpty() && !unidade.isEmpty(), e, {}) + unidade;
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

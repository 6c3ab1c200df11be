#include "reports/engine/MascaraExibicao.h"

#include <vector>

#include "app/nucleo/uFormatacao.h"

namespace rel {

QString FormataMascara(const QString& mascara, Dinheiro valor) {
  return FormataNumero(mascara, valor);
}

QString FormataMascara(const QString& mascara, std::int64_t valor) {
  return FormataInteiro(mascara, valor);
}

QString FormataMascara(const QString& mascara, int valor) {
  return FormataInteiro(mascara, valor);
}

QString FormataMascara(const QString& mascara, bd::Decimal valor) {
  // Whole numbers and cents are exact; more decimals (rates, factors) go through the
  // extended-precision path of the formatter.
  if (valor.escala == 0) return FormataInteiro(mascara, valor.mantissa);
  if (valor.escala == -2) return FormataNumero(mascara, Dinheiro::deCentavos(valor.mantissa));
  long double v = static_cast<long double>(valor.mantissa);
  for (int e = valor.escala; e < 0; ++e)
    v /= 10;
  for (int e = valor.escala; e > 0; --e)
    v *= 10;
  return FormataNumero(mascara, v);
}

QString FormataMascara(const QString& mascara, long double valor) {
  return FormataNumero(mascara, valor);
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

namespace {

// An integer as its text. The codes a report prints on every line (events, work places,
// posts) are small: their texts are kept, per thread, and shared by the lines.
QString textoInteiro(const bd::Valor& valor) {
  constexpr std::int64_t kGuardados = 4096;
  const std::int64_t v = valor.inteiro();
  if (v < 0 || v >= kGuardados) return valor.texto();
  thread_local std::vector<QString> guardados(kGuardados);
  QString& t = guardados[std::size_t(v)];
  if (t.isNull()) t = valor.texto();
  return t;
}

}  // namespace

QString FormataValor(const bd::Valor& valor, const QString& mascara) {
  using T = bd::Valor::Tipo;
  switch (valor.tipo()) {
    case T::Nulo:
      return QString();
    case T::Inteiro:
      return mascara.isEmpty() ? textoInteiro(valor) : FormataMascara(mascara, valor.inteiro());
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

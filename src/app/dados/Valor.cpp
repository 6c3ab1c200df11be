#include "app/dados/Valor.h"

#include "app/dados/Leituras.h"

#include <cmath>

#include "app/dados/ErroBanco.h"
#include "app/dados/uWin1252.h"

namespace bd {

namespace {

std::int64_t potencia10(int n) {
  std::int64_t p = 1;
  while (n-- > 0)
    p *= 10;
  return p;
}

QString textoDecimal(Decimal d) {
  if (d.escala >= 0) return QString::number(d.mantissa * potencia10(d.escala));
  const std::int64_t p = potencia10(-d.escala);
  const std::uint64_t a = d.mantissa < 0 ? 0ULL - std::uint64_t(d.mantissa) : d.mantissa;
  return QStringLiteral("%1%2,%3")
      .arg(d.mantissa < 0 ? QStringLiteral("-") : QString())
      .arg(a / std::uint64_t(p))
      .arg(qulonglong(a % std::uint64_t(p)), -d.escala, 10, QLatin1Char('0'));
}

// Rescales to two decimals, halves away from zero.
std::int64_t centavosDe(Decimal d) {
  if (d.escala >= -2) return d.mantissa * potencia10(d.escala + 2);
  const std::int64_t p = potencia10(-2 - d.escala);
  std::int64_t q = d.mantissa / p;
  const std::int64_t r = d.mantissa % p;
  if (2 * (r < 0 ? -r : r) >= p) q += d.mantissa < 0 ? -1 : 1;
  return q;
}

}  // namespace

QString Valor::texto() const {
  switch (tipo()) {
    case Tipo::Nulo:
      return QString();
    case Tipo::Texto:
      return std::get<QString>(v_);
    case Tipo::Inteiro:
      return QString::number(std::get<std::int64_t>(v_));
    case Tipo::Decimal:
      return textoDecimal(std::get<bd::Decimal>(v_));
    case Tipo::Real:
      return QString::number(std::get<double>(v_), 'g', 15).replace(u'.', u',');
    case Tipo::Data:
      return std::get<QDate>(v_).toString(QStringLiteral("dd/MM/yyyy"));
    case Tipo::Hora:
      return std::get<QTime>(v_).toString(QStringLiteral("HH:mm:ss"));
    case Tipo::DataHora:
      return std::get<QDateTime>(v_).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case Tipo::Logico:
      return std::get<bool>(v_) ? QStringLiteral("S") : QStringLiteral("N");
    case Tipo::Bytes:
      return QString::fromLatin1(std::get<QByteArray>(v_));
  }
  return QString();
}

std::int64_t Valor::inteiro() const {
  switch (tipo()) {
    case Tipo::Nulo:
      return 0;
    case Tipo::Inteiro:
      return std::get<std::int64_t>(v_);
    case Tipo::Decimal: {
      const auto d = std::get<bd::Decimal>(v_);
      return d.escala >= 0 ? d.mantissa * potencia10(d.escala) : d.mantissa / potencia10(-d.escala);
    }
    case Tipo::Real:
      return static_cast<std::int64_t>(std::get<double>(v_));
    case Tipo::Logico:
      return std::get<bool>(v_) ? 1 : 0;
    case Tipo::Texto: {
      bool ok = false;
      const qlonglong n = std::get<QString>(v_).trimmed().toLongLong(&ok);
      if (!ok)
        throw ErroBanco(
            QStringLiteral("'%1' não é um número inteiro válido.").arg(std::get<QString>(v_)));
      return n;
    }
    default:
      throw ErroBanco(QStringLiteral("Valor '%1' não é um número inteiro.").arg(texto()));
  }
}

Decimal Valor::decimal() const {
  switch (tipo()) {
    case Tipo::Nulo:
      return {};
    case Tipo::Inteiro:
      return {std::get<std::int64_t>(v_), 0};
    case Tipo::Decimal:
      return std::get<bd::Decimal>(v_);
    case Tipo::Texto: {
      const auto d = Dinheiro::deTexto(std::get<QString>(v_));
      if (!d)
        throw ErroBanco(QStringLiteral("'%1' não é um valor válido.").arg(std::get<QString>(v_)));
      return {d->centavos(), -2};
    }
    case Tipo::Real:
      return {centavosArredondados(std::get<double>(v_)), -2};
    default:
      throw ErroBanco(QStringLiteral("Valor '%1' não é numérico.").arg(texto()));
  }
}

Dinheiro Valor::dinheiro() const {
  if (tipo() == Tipo::Real) return Dinheiro::arredondado(std::get<double>(v_));
  return Dinheiro::deCentavos(centavosDe(decimal()));
}

long double Valor::real() const {
  switch (tipo()) {
    case Tipo::Nulo:
      return 0;
    case Tipo::Real:
      return std::get<double>(v_);
    case Tipo::Inteiro:
      return static_cast<long double>(std::get<std::int64_t>(v_));
    case Tipo::Decimal: {
      const auto d = std::get<bd::Decimal>(v_);
      long double r = static_cast<long double>(d.mantissa);
      return d.escala >= 0 ? r * potencia10(d.escala) : r / potencia10(-d.escala);
    }
    case Tipo::Logico:
      return std::get<bool>(v_) ? 1 : 0;
    case Tipo::Texto: {
      QString t = std::get<QString>(v_).trimmed();
      if (t.contains(u',')) {
        t.remove(u'.');
        t.replace(u',', u'.');
      }
      bool ok = false;
      const double r = t.toDouble(&ok);
      if (!ok) throw ErroBanco(QStringLiteral("'%1' não é um número válido.").arg(t));
      return r;
    }
    default:
      throw ErroBanco(QStringLiteral("Valor '%1' não é numérico.").arg(texto()));
  }
}

QDate Valor::data() const {
  switch (tipo()) {
    case Tipo::Data:
      return std::get<QDate>(v_);
    case Tipo::DataHora:
      return std::get<QDateTime>(v_).date();
    case Tipo::Texto:
      return leitura::Data(std::get<QString>(v_));
    default:
      return QDate();
  }
}

QTime Valor::hora() const {
  switch (tipo()) {
    case Tipo::Hora:
      return std::get<QTime>(v_);
    case Tipo::DataHora:
      return std::get<QDateTime>(v_).time();
    default:
      return QTime();
  }
}

int ComparaDatas(const Valor& a, const Valor& b) {
  const QDate x = a.data(), y = b.data();
  if (x != y) return x < y ? -1 : 1;
  const auto horaDoDia = [](const Valor& v) {
    return v.tipo() == Valor::Tipo::DataHora ? v.hora() : QTime(0, 0);
  };
  const QTime h = horaDoDia(a), k = horaDoDia(b);
  return h < k ? -1 : (h > k ? 1 : 0);
}

QDateTime Valor::dataHora() const {
  switch (tipo()) {
    case Tipo::DataHora:
      return std::get<QDateTime>(v_);
    case Tipo::Data:
      return QDateTime(std::get<QDate>(v_), QTime(0, 0));
    default:
      return QDateTime();
  }
}

bool Valor::logico() const {
  switch (tipo()) {
    case Tipo::Logico:
      return std::get<bool>(v_);
    case Tipo::Inteiro:
      return std::get<std::int64_t>(v_) != 0;
    case Tipo::Texto: {
      const QString t = std::get<QString>(v_).trimmed().toUpper();
      return t == u"S" || t == u"SIM" || t == u"TRUE" || t == u"1";
    }
    default:
      return false;
  }
}

QByteArray Valor::bytes() const {
  if (tipo() == Tipo::Bytes) return std::get<QByteArray>(v_);
  return win1252::codificarSubstituindo(texto());
}

}  // namespace bd

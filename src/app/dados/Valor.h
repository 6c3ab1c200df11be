#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <concepts>
#include <cstdint>
#include <type_traits>
#include <variant>

#include "app/dados/uDinheiro.h"

namespace bd {

// An exact decimal as the database keeps NUMERIC/DECIMAL: mantissa × 10^escala
// (escala ≤ 0). NUMERIC(15,2) 1234.56 is {123456, -2}.
struct Decimal {
  std::int64_t mantissa = 0;
  int escala = 0;
  friend bool operator==(const Decimal&, const Decimal&) = default;
};

// One value read from or bound to the database. Reading accessors follow the habits of
// the dataset fields the forms were written against: a null reads as "" / 0 / an
// invalid date; use nulo() where null and empty differ.
class Valor {
 public:
  enum class Tipo { Nulo, Texto, Inteiro, Decimal, Real, Data, Hora, DataHora, Logico, Bytes };

  Valor() = default;
  Valor(std::nullptr_t) {}
  Valor(const QString& t) : v_(t) {}
  Valor(QStringView t) : v_(t.toString()) {}
  Valor(const char* t) : v_(QString::fromUtf8(t)) {}
  Valor(const char16_t* t) : v_(QString::fromUtf16(t)) {}
  Valor(int i) : v_(std::int64_t(i)) {}
  Valor(long i) : v_(std::int64_t(i)) {}
  Valor(long long i) : v_(std::int64_t(i)) {}
  Valor(Dinheiro d) : v_(bd::Decimal{d.centavos(), -2}) {}
  Valor(bd::Decimal d) : v_(d) {}
  // A double is bound only when asked for by name: money travels as Dinheiro (exact cents),
  // so a computed double can never reach a money column by accident.
  explicit Valor(double r) : v_(r) {}
  // Any other floating-point value, and a double by implicit conversion, is refused here by
  // name, not left to the integer constructors happening to be ambiguous.
  template <std::floating_point T>
  Valor(T) = delete;
  Valor(const QDate& d) : v_(d) {
    if (!d.isValid()) v_ = std::monostate{};
  }
  Valor(const QTime& t) : v_(t) {
    if (!t.isValid()) v_ = std::monostate{};
  }
  Valor(const QDateTime& dt) : v_(dt) {
    if (!dt.isValid()) v_ = std::monostate{};
  }
  Valor(bool b) : v_(b) {}
  static Valor bytes(const QByteArray& b) {
    Valor v;
    v.v_ = b;
    return v;
  }

  Tipo tipo() const { return static_cast<Tipo>(v_.index()); }
  bool nulo() const { return v_.index() == 0; }

  // Text as stored (CHAR keeps its trailing blanks). Numbers in the pt-BR form with a
  // decimal comma and no grouping ("1234,56"), dates as dd/MM/yyyy, booleans "S"/"N".
  QString texto() const;
  // Whole number; a decimal is cut toward zero. Throws ErroBanco for text that is not an
  // integer.
  std::int64_t inteiro() const;
  // Exact cents; more than two decimals round to the nearest cent (halves away from
  // zero). Throws ErroBanco for text that is not an amount.
  Dinheiro dinheiro() const;
  // Extended precision, for calculations (percentages, quantities).
  long double real() const;
  Decimal decimal() const;
  QDate data() const;
  QTime hora() const;
  QDateTime dataHora() const;
  bool logico() const;
  QByteArray bytes() const;

  friend bool operator==(const Valor&, const Valor&) = default;

 private:
  using Variante = std::variant<std::monostate, QString, std::int64_t, bd::Decimal, double, QDate,
                                QTime, QDateTime, bool, QByteArray>;

  // tipo() is the variant's index: each Tipo must name its alternative.
  template <Tipo t>
  using Alternativa = std::variant_alternative_t<std::size_t(t), Variante>;
  static_assert(std::variant_size_v<Variante> == std::size_t(Tipo::Bytes) + 1);
  static_assert(std::is_same_v<Alternativa<Tipo::Nulo>, std::monostate>);
  static_assert(std::is_same_v<Alternativa<Tipo::Texto>, QString>);
  static_assert(std::is_same_v<Alternativa<Tipo::Inteiro>, std::int64_t>);
  static_assert(std::is_same_v<Alternativa<Tipo::Decimal>, bd::Decimal>);
  static_assert(std::is_same_v<Alternativa<Tipo::Real>, double>);
  static_assert(std::is_same_v<Alternativa<Tipo::Data>, QDate>);
  static_assert(std::is_same_v<Alternativa<Tipo::Hora>, QTime>);
  static_assert(std::is_same_v<Alternativa<Tipo::DataHora>, QDateTime>);
  static_assert(std::is_same_v<Alternativa<Tipo::Logico>, bool>);
  static_assert(std::is_same_v<Alternativa<Tipo::Bytes>, QByteArray>);

  Variante v_;
};

// Two dates, or dates with a time of day, in order: -1, 0 or 1, by day and then by time (a
// date alone at midnight), as the database orders them. No time zone enters: local midnight
// does not exist on the days daylight saving time began (03/10/1999 in São Paulo).
int ComparaDatas(const Valor& a, const Valor& b);

}  // namespace bd

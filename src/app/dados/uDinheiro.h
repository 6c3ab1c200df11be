#pragma once

#include <QMetaType>
#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

// A stored amount of money (NUMERIC(15,2)) as whole cents. Sums of cents are exact, so a
// total always equals the sum of its lines. Amounts derived from rates and proportions are
// computed exactly in app/dados/uArredondamento.h, never through floating point.
class Dinheiro {
 public:
  constexpr Dinheiro() = default;

  static constexpr Dinheiro deCentavos(std::int64_t centavos) {
    Dinheiro d;
    d.centavos_ = centavos;
    return d;
  }
  static constexpr Dinheiro deReais(std::int64_t reais) { return deCentavos(reais * 100); }

  // A value that already is binary floating point (a DOUBLE PRECISION column) to the nearest
  // cent, halves away from zero, judged on the exact value it holds: 2.675 as a double gives
  // 2.67, 0.125 gives 0.13.
  static Dinheiro arredondado(long double valor);

  // Exact reading of a decimal text: "1234.56", "1234,56", "-0,01", "1.234,56" (dots as
  // thousands separators only when a comma is the decimal mark). At most two decimals.
  static std::optional<Dinheiro> deTexto(QStringView texto);

  constexpr std::int64_t centavos() const { return centavos_; }
  long double real() const { return static_cast<long double>(centavos_) / 100.0L; }
  constexpr bool zero() const { return centavos_ == 0; }

  // Plain text with a decimal point and no thousands separator ("-1234.56"), for logs
  // and tests; screens and reports use the display-mask formatter.
  QString textoSimples() const;

  constexpr Dinheiro operator-() const { return deCentavos(-centavos_); }
  constexpr Dinheiro& operator+=(Dinheiro o) {
    centavos_ += o.centavos_;
    return *this;
  }
  constexpr Dinheiro& operator-=(Dinheiro o) {
    centavos_ -= o.centavos_;
    return *this;
  }
  friend constexpr Dinheiro operator+(Dinheiro a, Dinheiro b) { return a += b; }
  friend constexpr Dinheiro operator-(Dinheiro a, Dinheiro b) { return a -= b; }
  friend constexpr Dinheiro operator*(Dinheiro a, std::int64_t n) {
    return deCentavos(a.centavos_ * n);
  }
  friend constexpr Dinheiro operator*(std::int64_t n, Dinheiro a) { return a * n; }
  friend constexpr bool operator==(Dinheiro, Dinheiro) = default;
  friend constexpr auto operator<=>(Dinheiro, Dinheiro) = default;

 private:
  std::int64_t centavos_ = 0;
};

Q_DECLARE_METATYPE(Dinheiro)

// Whole cents of `valor` by the rule of Dinheiro::arredondado.
std::int64_t centavosArredondados(long double valor);

#include "app/dados/uDinheiro.h"

#include "app/dados/Leituras.h"

#include <cfenv>
#include <cmath>

// The rounding-mode dance below must not be folded away at compile time; this file is
// built with -frounding-math and the factor goes through a volatile. The quotient is
// stored in a volatile before the mode is restored, so the compiler cannot move its
// division past the restore.
std::int64_t centavosArredondados(long double valor) {
  const int modoAnterior = std::fegetround();
  std::fesetround(FE_DOWNWARD);
  // 1/100 in extended precision rounded down: the largest long double not above 0.01.
  volatile long double um = 1.0L;
  const long double fator = um / 100.0L;
  const long double v = valor;
  volatile long double quociente = v >= 0 ? v / fator + 0.5L : v / fator - 0.5L;
  std::fesetround(modoAnterior);
  return static_cast<std::int64_t>(std::truncl(quociente));
}

Dinheiro Dinheiro::arredondado(long double valor) {
  return deCentavos(centavosArredondados(valor));
}

std::optional<Dinheiro> Dinheiro::deTexto(QStringView texto) {
  return leitura::Valor(texto, leitura::SoDigitos::Reais);
}

// The one plain form of an amount: logs, tests and the files that write amounts this way (the
// SICAP files, the transparency and online-payslip scripts, the consignment manager's files).
QString Dinheiro::textoSimples() const {
  // The magnitude in unsigned arithmetic, so that even the most negative amount has one.
  const std::uint64_t a =
      centavos_ < 0 ? std::uint64_t(0) - std::uint64_t(centavos_) : std::uint64_t(centavos_);
  // Written from the right, digit by digit: amounts fill most lines of the files.
  char texto[24];
  char* p = texto + sizeof texto;
  *--p = char('0' + a % 10);
  *--p = char('0' + a / 10 % 10);
  *--p = '.';
  std::uint64_t reais = a / 100;
  do {
    *--p = char('0' + reais % 10);
    reais /= 10;
  } while (reais > 0);
  if (centavos_ < 0) *--p = '-';
  return QString::fromLatin1(p, texto + sizeof texto - p);
}

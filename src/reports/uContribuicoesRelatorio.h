#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <optional>

#include "app/dados/Periodo.h"
#include "app/dados/Valor.h"
#include "app/dados/uDinheiro.h"
#include "rules/TabelasLegais.h"
#include "rules/Taxa.h"

namespace bd {
class Conexao;
}

// What the collection guides and the contribution detail reports share: exact figures
// derived from rates, the rates of the statutory table in force, the SEFIP competence of a
// payroll period and the texts of the rates.

// An exact figure of a report (num / 10^casas): amounts of cents times rates and factors,
// added without rounding and brought to the cent once, where they print.
class ValorExato {
 public:
  ValorExato() = default;
  ValorExato(Dinheiro d);      // NOLINT: an amount reads as its exact value
  ValorExato(bd::Decimal d);   // NOLINT
  ValorExato(regras::Taxa t);  // NOLINT

  friend ValorExato operator+(ValorExato a, ValorExato b);
  friend ValorExato operator-(ValorExato a, ValorExato b);
  friend ValorExato operator*(ValorExato a, ValorExato b);
  ValorExato& operator+=(ValorExato o) { return *this = *this + o; }
  ValorExato& operator-=(ValorExato o) { return *this = *this - o; }
  // A hundredth of the figure (a percentage of it).
  ValorExato centesimo() const;

  // The figure to the cent (or, for a rate, to the hundredth), halves away from zero.
  Dinheiro dinheiro() const;
  bd::Decimal duasCasas() const;

 private:
  __int128 num_ = 0;
  int casas_ = 0;
};

// The rates a report reads from the INSS or RPPS table in force: the employee rates of the
// four brackets, the employer rate and, for the INSS, RAT and FAP (zero for the RPPS and
// when no version is in force).
struct AliquotasTabela {
  std::array<regras::Taxa, 4> faixas{};
  regras::Taxa patronal, rat, fap;

  static AliquotasTabela Inss(const regras::VersaoInss& v);
  static AliquotasTabela Rpps(const regras::VersaoRpps& v);
  // The version of the regime's table in force on `data` (zeros for an invalid date).
  static AliquotasTabela EmVigor(bd::Conexao& con, bool inss, const QDate& data);

  // RAT × FAP, the work-accident rate the body pays.
  ValorExato ratFap() const { return ValorExato(rat) * ValorExato(fap); }
};

// The SEFIP competence of a payroll period as its parameters name it (PARAMETROS.MES_SEFIP and
// ANO_SEFIP of the period, a month's too); none when the period has no parameters or they
// name no month.
std::optional<Periodo> LeCompetenciaSefip(bd::Conexao& con, const Periodo& periodo);
// The same, required: ErroFolha, saying so, when the period has none.
Periodo CompetenciaSefipExigida(bd::Conexao& con, const Periodo& periodo);

// Amounts and rates under the reports' masks: kMascaraDinheiro, and it followed by "%".
QString FormataValor(Dinheiro valor);
QString FormataValor(const ValorExato& valor);
QString FormataPercentual(const ValorExato& taxa);
// A rate or factor under kMascaraDinheiro, without the sign.
QString FormataTaxa(const ValorExato& taxa);

// The employee rates of a guide: each rate above zero as "9,00%", the first one alone and
// the others after a blank, so a zero first rate leaves a leading blank.
QString TextoAliquotasGuia(const AliquotasTabela& a);
// The bracket rates of the INSS detail: " %" and each rate above zero.
QString TextoAliquotasDetalhe(const AliquotasTabela& a);

// A stored amount of a row, null or absent as zero.
Dinheiro DinheiroDe(const bd::Linha& linha, const QString& coluna);
// A text column of a row, absent as empty.
QString TextoDe(const bd::Linha& linha, const QString& coluna);

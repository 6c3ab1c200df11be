#pragma once

#include <QDate>
#include <QString>
#include <algorithm>
#include <optional>
#include <vector>

#include "app/dados/Valor.h"
#include "app/dados/uDinheiro.h"

// The rules of the event catalogue that hold whatever reads it (the event register, the
// payroll calculation, the payslips, the consignment tools): which codes are the built-in
// events, how a flag is read, the percentage's scale and the consignable margin. Nothing here
// touches a window.
namespace regras {

// --- Built-in events -----------------------------------------------------------------------
// The one table is the session's (EventosSistemaCodigos, -Nomes, -Tipos, indexes 1 to 20),
// filled at start-up; codes are compared as text, so "98" or "098" is not "998".

// The index (1 to 20) of a built-in code; 0 when the code is not one.
int IndiceEventoSistema(const QString& codigo);
bool EventoDoSistema(const QString& codigo);
// The built-in events other than "200" are always computed by the calculation: saving one
// stores "S" in AUTOMATICO whatever was chosen.
bool AutomaticoObrigatorio(const QString& codigo);

// --- Calculation order ---------------------------------------------------------------------

// The priority (EVENTOS.PRIORIDADE, lower first) an event gets from the one fixed table of
// codes: the contributions and income tax last (9, 6), the allowances and absences before
// them (3), service time and the thirteenth salary before those (2); an event the table does
// not name keeps `atual`, or gets 0 without one.
int PrioridadeDaTabela(int codigo, std::optional<int> atual);

// --- Flags ---------------------------------------------------------------------------------
// A flag counts as set only when it is "S" and as cleared only when it is "N": an empty flag
// (rows written by imports) is neither.
inline bool Marcado(const QString& flag) {
  return flag == u"S";
}
inline bool Desmarcado(const QString& flag) {
  return flag == u"N";
}

// --- Percentages -----------------------------------------------------------------------------

// A percentage as the catalogue keeps it (NUMERIC(15,4)): an exact decimal of scale -4.
using Percentual = bd::Decimal;
inline constexpr int kEscalaPercentual = -4;
// An event without a percentage in force is valued at 100 %.
inline constexpr Percentual kPercentualSemLinha{1000000, kEscalaPercentual};
// Any decimal brought to the percentage's scale (more decimals are cut).
Percentual NormalizaPercentual(const bd::Decimal& d);

// --- Consignable margin --------------------------------------------------------------------

// The flags of an event that the margin reads.
struct FlagsConsignacao {
  QString consignavel;  // CONSIGNAVEL
  QString deduzConsig;  // DEDUZCONSIG
  QString consignado;   // CONSIGNADO
};

// The margin of one employee's month, built entry by entry: the base is the sum of the
// values of events marked CONSIGNAVEL, less those marked DEDUZCONSIG and not CONSIGNADO
// ("N"); the loans are the values of events marked DEDUZCONSIG and CONSIGNADO; the margin
// is 30 % of the base (to the nearest cent, halves away from zero) less the loans.
class MargemConsignavel {
 public:
  void soma(const FlagsConsignacao& evento, Dinheiro valor);

  Dinheiro base() const { return base_; }
  Dinheiro emprestimos() const { return emprestimos_; }
  Dinheiro margem() const;
  // What the payslip prints after "Margem consignável : ": the margin when positive, else 0.
  Dinheiro impressa() const;
  // Whether an entry of an event marked CONSIGNAVEL was summed: without one there is no base to
  // take 30 % of, and 0,00 would read as a margin used up.
  bool temBase() const { return consignavel_; }

 private:
  Dinheiro base_, emprestimos_;
  bool consignavel_ = false;
};

// What the payslip prints after "Margem consignável : " for a month without any entry of an
// event marked "Consignável" (the events register's "Consignavel?").
inline const QString kMargemSemEventoConsignavel =
    QStringLiteral("não calculada (nenhum evento consignável)");

}  // namespace regras

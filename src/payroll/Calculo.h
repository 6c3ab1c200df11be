#pragma once

#include <QString>
#include <bitset>
#include <optional>
#include <tuple>

#include "payroll/Contexto.h"
#include "payroll/Ficha.h"
#include "payroll/ReferenciaDoPlano.h"
#include "rules/TabelasLegais.h"

// The calculation of one employee's period: the automatic entries rebuilt from the month
// record's switches, every automatic entry valued in priority order (bases, fixed base,
// percentage in force, the rule of its code, contributions, income tax, family allowance),
// the thirteenth-salary pass in period "13" (which pays what the birthday thirteenth left of
// the year's), and the month's situation, rates and totals.
// It touches no database: the run over all employees and the employee register both call
// it and store the result their own way, so a month never depends on which of them ran.
namespace calculo {

// Facts of the employee on an entry's date. `diasAfastado`: the days of the month an absence
// takes off the pay (not those the employer pays of a sickness absence, datas::SemRemuneracao);
// `diasTrabalhados`: the days of the bond in the month less those.
struct Fatos {
  int anos = 0, dias = 0;
  int diasTrabalhados = 0, diasAfastado = 0, diasAposDemissao = 0, diasMaternidade = 0;
  int depIn = 0, depRp = 0, depIr = 0;
};

// The month's day count: 30 with commercial months, else the days of the month that dates
// the period's entries.
int DiasDoMes(const PeriodoDoCalculo& p);

// Facts on date `d`; writes the month record's situation (unless the dismissal is on or
// after `d`, or there is no admission date).
Fatos ApuraFatos(Ficha& f, const QDate& d, int diasMes, bool mesDe30Dias);

// The days of a month the body must pay for the month to count a twelfth of the thirteenth
// salary (Lei 4.090/62).
inline constexpr int kDiasDeUmAvo = 15;

// The twelfths of the year's thirteenth salary the body owes the employee, the one count of
// period "13", of the birthday thirteenth and of the register's calculation: a month of the
// period's year counts when the body paid him 15 days or more of it. Its days are the calendar
// days of his bond in the month (from the admission to the dismissal, both worked) less those
// the absences of his register take off the pay, as the month's payroll takes them
// (datas::SemRemuneracao, by the scheme of that month's record, or of the period's for a month
// without one): the days the employer pays of a sickness and a maternity leave are paid; the
// days the INSS pays, a leave without pay, a suspension, and every absence of a servant of the
// own scheme or of none (the statute says who pays), are not. A month without a record (before
// the system's history, or still to come) has no absence but those the register holds.
struct AvosDoDecimo {
  std::bitset<12> meses;  // January first
  int quantos() const { return int(meses.count()); }
};
AvosDoDecimo ContaAvosDoDecimo(const Ficha& f, const PeriodoDoCalculo& p, const Fontes& fontes);

// Results of the table routines.
struct ResultadoInss {
  Dinheiro contribuicao;
  bd::Decimal aliquota{0, -2};
  Dinheiro baseLimitada;
  bd::Decimal acima{0, -6};
};
ResultadoInss CalculaINSS(Dinheiro base, const Tabela& t);
ResultadoInss CalculaINSSProgressivo(Dinheiro base, const Tabela& t);
struct ResultadoIrrf {
  Dinheiro imposto;
  bd::Decimal aliquota{0, -2};
  Dinheiro tributavel;  // the base less the dependants, as the bands are read with it
};
ResultadoIrrf CalculaIRRF(int dependentes, Dinheiro base, const Tabela& t);
// The income tax's deduction for dependants: `dependentes` at the table's amount per
// dependant (none below one). CalculaIRRF takes it off the base.
Dinheiro DeducaoDependentes(int dependentes, const Tabela& t);
// The dependants deduction an income-tax entry (999, 996) as stored took off its base: its
// count (I_DEP_IR) at the amount per dependant of the table in force at its date, as the run
// read the tables. The valuation applies it only to an automatic entry whose value came out
// above 0, and that rule then writes the rate as the entry's reference: an entry without one
// (a value of 0, taxed nothing), a typed entry, or any other event deducted nothing: none. An
// entry that deducted dependants where no table in force at its date has an amount per
// dependant (a history older than the tables kept) gives 0: the amount is not known.
std::optional<Dinheiro> DeducaoDependentesDoLancamento(const Lancamento& e, const Catalogo& c);
// The band of a value: the first, ascending, with lower <= value <= upper, bands with both
// limits 0 skipped; -1 when none.
int FaixaDoValor(const Tabela& t, Dinheiro valor);

// Where a value lies against a table's bands (those with a limit typed): in one (FaixaDoValor),
// below the first, between two, above the last; or the table has none.
enum class Posicao { NaFaixa, Abaixo, Entre, Acima, SemFaixas };
Posicao PosicaoNaTabela(const Tabela& t, Dinheiro valor);

// Whether an INSS entry dated `d` is computed by the progressive method (from 01/03/2020), else
// by the single-rate one.
bool InssProgressivo(const QDate& d);
// How the method computing with table `t` at `d` takes a band left empty between used ones: the
// progressive INSS starts each band at the upper limit of the one before, so the band after an
// empty one would start again at 0 (Recusada); every other method skips it (Pulada).
entrada::FaixaVazia FaixaVaziaNoCalculo(regras::Tabela t, const QDate& d);

// An entry of a contribution, the income tax or a family allowance valued at 0,00 because its
// base lies in no band of the version in force where the law gives no zero there
// (regras::UltimaFaixaDaLei, regras::IsentoAbaixoDaPrimeira): above the income tax's or the own
// regime's last band, between two bands, below a first band that should start at 0. The run
// and the employee register name it.
struct ForaDasFaixas {
  QString evento;
  regras::Tabela tabela = regras::Tabela::Irrf;
  Dinheiro base;  // as the bands were read with it: the income tax's net of the dependants
  Posicao posicao = Posicao::Acima;
  QString versao;  // the version in force: "Sequência" and "Data"
  QDate data;
  Dinheiro inicio, fim;  // where its bands start and end
};

// The salary of the career plan's references in force (newest first) for an employee of `anos`
// whole years and `dias` days past his last anniversary (EscolheReferencia): the first reference
// whose class takes him. When none does, a plan whose classes have no years pays its reference
// in force to everyone; a plan whose classes have years pays nothing and gives none here, for
// the run to name him. A plan without references gives 0.
std::optional<Dinheiro> SalarioDasClasses(const QVector<Referencia>& refs, int anos, int dias);

// The special base of a salary event in force at `d`, whole, before the days worked prorate
// it: the career plan's reference for the employee's class (100, 101), the commissioned
// post's value (102, 103); 0 for any other event. None where SalarioDasClasses gives none.
// `escolha`, when given, gets the plan's choice of the reference (100, 101).
std::optional<Dinheiro> BaseEspecialDoSalario(const QString& evento, const Mensal& m,
                                              const Fatos& fatos, const QDate& d, const Catalogo& c,
                                              EscolhaDaReferencia* escolha = nullptr);
// What an entry of a salary event (100 to 103) as stored pays for a whole month: a typed
// entry its amount; an automatic one its value with its special base whole
// (BaseEspecialDoSalario at the entry's date, by `doMes`, the month record of the entry's
// period, and for the years of service the admission gives then), added to the bases and fixed
// base it stored less its discounts, at the percentage in force. None where the plan's classes
// do not take the employee, or for an automatic entry without a date.
std::optional<Dinheiro> SalarioDoMesInteiro(const Lancamento& e, const Mensal& doMes,
                                            const QDate& admissao, const Catalogo& c);
// The same for an entry of the period of `f`'s month record.
std::optional<Dinheiro> SalarioDoMesInteiro(const Lancamento& e, const Ficha& f, const Catalogo& c);
// The fields of an entry, and of its month record, that SalarioDoMesInteiro and NaBaseDoDecimo
// read: what a reading that loads no more than the rule needs (the year's history of period
// "13", ColunasDosCampos) loads. A field the rule comes to read goes here too.
inline constexpr std::tuple kCamposDoMesInteiro{
    &Lancamento::evento, &Lancamento::automatica, &Lancamento::valor,   &Lancamento::data,
    &Lancamento::base,   &Lancamento::baseFixa,   &Lancamento::desconto};
inline constexpr std::tuple kCamposDoMensalDoMesInteiro{&Mensal::idPccs, &Mensal::idFuncao};

// What an entry gives the base of the thirteenth salary (200), the one rule of every valuation
// of it: the birthday month's entries, the SEFIP month's of period "13" and the year's history
// alike. A salary event its whole month's salary (SalarioDoMesInteiro, by the month record of
// the entry's period; its stored value where the plan's classes do not take him), not the days
// an admission, a dismissal or a leave left of it: the twelfths count the months. Any other
// event its value.
Dinheiro NaBaseDoDecimo(const Lancamento& e, const Mensal& doMes, const QDate& admissao,
                        const Catalogo& c);

// An employee that cannot be calculated (an event listed without its catalogue row).
class ErroCalculo : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whether the period would pay the employee a thirteenth salary (period "13" to a bond with
// the thirteenth, or his birthday month with the birthday thirteenth) though he was dismissed
// on or before the period's date: the thirteenth of a dismissed employee belongs to his
// termination settlement, which this system does not compute, so the calculation enters none
// (typed entries stay) and the run names him.
bool DecimoNaRescisao(const Ficha& f, const PeriodoDoCalculo& p);

// Whether the period owes the bond pay of itself, by its kind, the one answer of whom a period
// must hold: a month ("01" to "12") every bond in force on some day of it (admitted by its last
// day, not dismissed before its first); period "13" every bond with the thirteenth salary
// ("Décimo" in the register) admitted by its date and not dismissed by then (the thirteenth of
// one dismissed belongs to his termination, DecimoNaRescisao); a complementary period ("14" to
// "30") no one: the clerk puts in it whom it pays. A bond without an admission date is taken as
// admitted.
bool PeriodoDevePagar(const Ficha& f, const PeriodoDoCalculo& p);

// Whether the period pays the employee his birthday thirteenth: his birthday month, with the
// birthday thirteenth in his month record, not dismissed by the period's date.
bool DecimoNoAniversario(const Ficha& f, const PeriodoDoCalculo& p);

// Whether the calculation leaves the period's entries of `listado` out of the base of
// `evento`, though its base lists it: in the month the birthday thirteenth is paid, its 200 is
// taxed by 994, 995 and 996 alone, not again as the month's pay by 997, 998 and 999.
bool ForaDaBaseDoMes(const Ficha& f, const PeriodoDoCalculo& p, const QString& evento,
                     const QString& listado);

// Whether an entry of the year's history is of a month of the calendar, "01" to "12" (not of a
// complementary period, "14" to "30", which pays a difference of some month).
bool DoMesDoCalendario(const LancamentoHistorico& h);
// Whether an entry of the year's history is a thirteenth salary already paid in the year: an
// entry of 200 in a month "01" to "12" (the birthday thirteenth), which period "13" takes off
// the year's thirteenth.
bool DecimoJaPago(const LancamentoHistorico& h);
// What the employee was paid of the year's thirteenth salary before period "13".
Dinheiro DecimoPagoNoAno(const Fontes& fontes);

// Period "13" paid the employee nothing of event 200: the thirteenth salary already paid in
// the year exceeds the year's thirteenth.
struct DecimoExcedido {
  Dinheiro doAno, jaPago;
};

// What the calculation of one employee tells besides his entries, for the run's end.
struct Observacoes {
  std::optional<DecimoExcedido> decimoExcedido;
  // His salary came from a reference his plan's rows do not single out.
  std::optional<ReferenciaIncerta> referenciaIncerta;
  // His entries whose base lies in no band of their table, by a fault of the version.
  QVector<ForaDasFaixas> foraDasFaixas;
};

// The whole calculation of one employee for the period. Throws ErroCalculo.
Observacoes CalculaServidor(Ficha& f, const PeriodoDoCalculo& p, const Catalogo& c,
                            const Fontes& fontes);

}  // namespace calculo

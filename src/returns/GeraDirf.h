#pragma once

#include <QString>
#include <functional>

#include "app/arquivos/Catalogo.h"

#include "app/dados/Progresso.h"
#include "app/dados/uDinheiro.h"
#include "returns/ConfereRetorno.h"

namespace bd {
class Conexao;
}

// The yearly income-tax withholding return (DIRF): the body, its responsible person and, for
// every person grouped by CPF, the year's amounts by the record code each event carries.
// Written whole or not at all; nothing in the database changes.
namespace dirf {

// The record codes in file order, the order of a beneficiary's records in the base year's
// layout: the taxable income, its deductions and the tax; the court compensations; the
// suspended taxation; the private pension; the alimony, after the alimony beneficiaries'
// INFPA records; the exempt income. An event feeds the one its VINCULACAO_DIRF names.
inline constexpr const char* kCodigos[] = {
    "RTRT", "RTPO", "RTDP", "RTIRF", "CJAC", "CJAA",  "ESRT",  "ESPO", "ESDP",  "ESIR",
    "ESDJ", "RTPP", "ESPP", "RTPA",  "ESPA", "RIDAC", "RIIRP", "RIAP", "RIMOG", "RIP65"};
// The first record code the alimony beneficiaries' INFPA records precede.
inline constexpr const char* kCodigoAposInfpa = "RTPA";
// The record codes of the alimony, which follow each INFPA with that beneficiary's amounts, in
// file order from kCodigoAposInfpa.
inline constexpr const char* kCodigosDaPensao[] = {"RTPA", "ESPA"};

// The record codes of income (taxable, suspended or exempt): a debit linked to one, an
// absence, lowers it; every other code adds its lines as stored (a contribution, a tax).
inline constexpr const char* kCodigosDeRendimento[] = {"RTRT",  "ESRT", "RIP65", "RIDAC",
                                                       "RIIRP", "RIAP", "RIMOG"};

// The base year whose layout the file is written in (identifier "AT65HD8").
inline constexpr int kAnoBasePadrao = 2019;

struct Pedido {
  int anoBase = kAnoBasePadrao;  // the calendar year; the reference year is the next one
  QString retificadora = QStringLiteral("N");
  QString recibo;
};

// "DIRF<reference year>.TXT".
QString NomeArquivo(int anoBase);
// The refusal when no event names a record code ("Vínculação DIRF" of the event register):
// the file would hold no amount.
QString MensagemSemEventoVinculado();
// An amount as cents without separator or leading zeros ("50" for 0,50); empty for zero. The
// record refuses a negative one, or one of more than 13 digits, naming its code and month.
QString TextoValor(Dinheiro valor);
// The relation of an alimony beneficiary by its TIPO; empty for an unknown one.
QString Dependencia(const QString& tipo);

struct Resultado {
  bool gravado = false;
  // The end message, or the refusal or the write's reason; empty when the clerk chose not
  // to write over the earlier file.
  QString mensagem;
  int beneficiarios = 0;
};

// Writes `caminho` for the request: one beneficiary per CPF, his amounts those of every
// employee row of that CPF. Every value the file takes from the registers is read and checked
// by its kind, and the file is rehearsed before anything is asked or written: nothing is
// written (an earlier file stays) with no qualifying employee, for a base year other than
// kAnoBasePadrao, when a value the file carries is missing or wrong (the body's CNPJ and name,
// the responsible's CPF, name and telephone, the manager's CPF, an employee's CPF or name, an
// alimony beneficiary's name or the CPF typed for him), when an employee the year paid has
// impossible dates (no admission, dismissal before admission), when one CPF carries two names,
// or when nobody had income in the year; the refusal names every fault at once, with the value
// as stored. `confirma` is asked once all of that passed, before an existing file is replaced.
// The employees the year paid that the selection leaves out are named, with the reason, in the
// end message. The RTDP record declares the dependants deduction the payroll's income tax
// applied, month by month and in the thirteenth salary (calculo::DeducaoDependentesDoLancamento
// of each 999 and 996, by the tables as the run read them), once: where the payroll deducted,
// its deduction (the largest where two payrolls deducted in one field) takes the place of what
// events linked to RTDP carry, and where it did not, those events' amounts are declared; a
// field where they differ, or where two payrolls deducted, is named with both amounts. A
// beneficiary's alimony indicator is "S" when his alimony beneficiaries follow (INFPA), each
// followed by his own alimony (RTPA, ESPA): a sole beneficiary's is the whole; with several,
// each alimony relation of the events goes to the dependant the employee it pays is, and what
// the register gives to none is declared as nobody's and named with its amounts. The end
// message also names what the file declares without a datum it asks with it: to correct in the
// register, an alimony deduction (RTPA) without an alimony beneficiary and an INFPA relation
// written empty; to type in the DIRF program, alimony whose beneficiary the register does not
// tell, another bond's alimony beneficiary, a private pension
// (RTPP, ESPP) without its entity (INFPC) and an exempt income for serious illness (RIMOG) without
// the report's date. Throws bd::ErroBanco on a database failure.
Resultado Gera(bd::Conexao& con, const Pedido& p, const QString& caminho,
               const Progresso& progresso = {}, const retornos::ConfirmaSubstituir& confirma = {});

// Every record layout this file writes, for the checks that run over all layouts.
arquivos::Catalogo Leiautes();

}  // namespace dirf

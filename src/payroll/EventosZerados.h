#pragma once

#include <QString>
#include <QVector>

#include "payroll/Calculo.h"
#include "payroll/Contexto.h"
#include "payroll/Ficha.h"

// The built-in events that a calculation valued at 0,00 for an employee who has a reason for
// them (absences typed, the years a service-time bonus asks, dependants, a thirteenth salary
// entered, credits a contribution or the tax is taken on, days worked for the salary), with
// why: a base the catalogue does not give, or gives without any of his credits, a percentage
// of 0, no table or plan in force. A zero the law gives (exempt pay, a family allowance above
// the table's bands, too few years, nothing earned in the month, absences that take the whole
// pay, a thirteenth salary already paid in the birthday month) is no such event. Nothing here
// touches a database.
namespace calculo {

// What took the value to zero.
enum class CausaZero {
  SemBase,           // the event lists no event in its base and has no fixed base
  BaseSemCreditos,   // its base lists none of the employee's credits
  DescontosMaiores,  // its discounts take its whole base
  PercentualZero,    // its percentage in force is 0
  SemTabela,         // no version of its statutory table in force
  ForaDaTabela,      // its base in no band of the table in force
  SemPlano,          // the salary: no career plan in the month record
  SemReferencia,     // the salary: the plan has no reference dated on or before the period
  ForaDasClasses,    // the salary: the plan's classes have years and none takes his
  SemFuncao,         // the commission: no function in the month record
  SemComissao,       // the commission: the function has no value in force
};

struct EventoZerado {
  QString evento;
  CausaZero causa = CausaZero::SemBase;
  QString motivo;  // why, for the clerk: "o evento 991 não tem base de cálculo; ..."
  QString razao;   // what the employee has that asks for it: "2,00 faltas"; for a salary
                   // outside every class, his years: "3 anos de serviço em 31/03/2020
                   // (admissão 01/06/2016)"
};

// The employee's built-in entries valued at zero with a reason for them, in his entries'
// order, after CalculaServidor ran on `f` with `fontes` and observed `obs`: a contribution or
// the tax whose base lies in no band of its table is named as the calculation found it
// (ForaDasFaixas), never guessed from its zero.
QVector<EventoZerado> EventosZerados(const Ficha& f, const PeriodoDoCalculo& p, const Catalogo& c,
                                     const Fontes& fontes, const Observacoes& obs);

// Why a base in no band came out 0,00, for the warning that names the employees: where it lies
// against the bands of the version in force at `d`, the version, and what to correct where.
QString MotivoForaDasFaixas(const ForaDasFaixas& x, const QDate& d);

// The name the system gives a built-in event ("Faltas"); empty for any other code.
QString NomeEventoSistema(const QString& codigo);

// Whether the event is a contribution or the tax (994 to 999).
bool EventoDeContribuicao(const QString& codigo);

// One employee's event valued at zero, as the run's end names it.
struct ZeradoDoServidor {
  QString servidor, nome;
  EventoZerado zerado;
};

// The warnings of the run's end, one for each event and why, in the order they were met:
// "Atenção, o evento 991 (Faltas) ficou 0,00 para estes servidores, que têm motivo para ele:
// o evento 991 não tem base de cálculo; ...", then a line per employee, "00000001 - ANA:
// 2,00 faltas".
QStringList AvisosZerados(const QVector<ZeradoDoServidor>& zerados);

}  // namespace calculo

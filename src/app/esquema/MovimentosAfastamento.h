#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The absences the employee register keeps ("Auxílio Doença / Sustar", table SUSTADO), by their
// SEFIP movement code (MOVIMENTO_SEFIP): what each one is, how many of its first days the
// employer pays, the SEFIP's code for its return and whether the RAIS declares it. The payroll's
// day count, the SEFIP's movements, the leaves the RAIS and the MANAD list name and the
// register's choice all read it here.
namespace afastamento {

struct Movimento {
  QString codigo;   // as stored: "P1", "Y"
  QString legenda;  // the register's caption
  QString nome;     // how the returns' end messages name it
  // The first days away, counted from the first one across months, that the employer pays an
  // employee of the general scheme (the INSS pays from the next one); 0: every day away is
  // taken off the pay.
  int diasPagosPeloEmpregador = 0;
  // The SEFIP's movement for the return; empty: the absence's own code.
  QString retornoSefip;
  // A leave the RAIS declares: a sickness aid the INSS pays, a leave without pay.
  bool licencaDaRais = false;
  // Not empty for a sickness the INSS pays after the employer's days: the SEFIP dates its start,
  // when it lasts longer than those days, on the last of them (the benefit starts the day
  // after), and from the competence of November 2020 declares those days before it, under this
  // code and the return code ("P3" then "Z5"). Empty: the start is dated the day before the
  // first day away.
  QString sefipDiasDoEmpregador;
};

// The employer pays the first 15 days of a sickness absence of an employee of the general
// scheme; the INSS pays from the 16th.
inline constexpr int kDiasPagosPeloEmpregador = 15;

// Every movement the register offers, in its order; a new absence starts with the first.
const QVector<Movimento>& Movimentos();

// The movement of a stored code (blanks around it and its case do not count); nothing for an
// empty code or one the register does not offer.
const Movimento* DoCodigo(const QString& codigo);

// The codes of the leaves the RAIS declares.
QStringList LicencasDaRais();

}  // namespace afastamento

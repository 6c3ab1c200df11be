#pragma once

#include <QString>
#include <QVector>

// The absences the employee register keeps ("Auxílio Doença / Sustar", table SUSTADO), by their
// SEFIP movement code (MOVIMENTO_SEFIP): what each one is, how many of its first days the
// employer pays, the SEFIP's code for its return and the RAIS's motive of the leave. The
// payroll's day count, the SEFIP's movements, the RAIS's leaves, the leaves the MANAD list names
// and the register's choice all read it here, and the maternity leave beside them.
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
  // The RAIS's motive of the leave (its table of causes: 40 a sickness not related to work, 70
  // a leave without pay), which it declares over the days the absence takes off the pay
  // (datas::SemRemuneracao: a sickness from the day the INSS pays it). Empty: the RAIS has no
  // motive for it (a suspension).
  QString motivoRais;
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

// The maternity leave ("Licença Maternidade", table MATERNIDADE), which the register keeps apart
// from the absences: the employer pays its days (the maternity pay), none is taken off the pay.
struct Maternidade {
  QString codigoSefip;   // the SEFIP's start movement
  QString retornoSefip;  // and its return
  QString motivoRais;    // the RAIS's motive, over every day away
  QString nome;          // how the returns' end messages name it
};
const Maternidade& LicencaMaternidade();

}  // namespace afastamento

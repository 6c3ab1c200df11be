#pragma once

#include <QVector>

#include "app/planilha/PlanilhaCsv.h"

// The sheets the system reads, each as its import reads it, declared once: the import checks
// its sheet by it (ExigeLeiaute) before it reads a cell, and the tests run every sheet fault
// over every layout listed here. Every layout takes ";" (the list separator the sheets were
// written with), or "," or tab, as found on the first line.
namespace planilha {

// The SIOPE code sheets (places, category types, categories): A the code, B its text, from
// row 1.
inline const Leiaute kLeiauteSiope{QStringLiteral("planilha de códigos do SIOPE"), 1, 2, 2, 2};

// The legacy monthly sheet: a heading, then E the employee and fifteen groups of five cells
// from N to CJ. A group may be empty, so a line may end after any cell; one without any event
// is refused by the import's own check, naming the line.
inline const Leiaute kLeiauteMensal{QStringLiteral("planilha mensal"), 2, 88, 88, 0};

// The legacy employee sheet: a heading, then one employee a line up to BT, the salary, which
// every line has. The columns the layout leaves unread may go past it, as far as the heading.
// A sheet without a line empties the registers, as the question before it says.
inline const Leiaute kLeiauteServidores{
    QStringLiteral("planilha de servidores"), 2, 72, 0, 72, true};

// The consignment manager's monthly sheet: a heading, then A to H, H (the borrower's CPF) the
// only cell a line may leave out.
inline const Leiaute kLeiauteConsignados{QStringLiteral("planilha de consignados"), 2, 8, 8, 7};

// The simple consignment sheet: no heading, B the employee, C the CPF, E the amount.
inline const Leiaute kLeiauteConsignadosSimples{QStringLiteral("planilha simples de consignados"),
                                                1, 5, 5, 5};

inline const QVector<const Leiaute*>& Leiautes() {
  static const QVector<const Leiaute*> l{&kLeiauteSiope, &kLeiauteMensal, &kLeiauteServidores,
                                         &kLeiauteConsignados, &kLeiauteConsignadosSimples};
  return l;
}

}  // namespace planilha

#pragma once

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

#include "payroll/Contexto.h"

// Which reference of his career plan pays an employee's salary. The employee has no reference
// of his own: his plan's class is the one whose years of service take his, and within it the
// reference in force is the one of the latest date on or before the period's date. A plan whose
// classes have no years (0 a 0) is one class for everyone. Where the rows give him several
// references in force of different values (references of one class and date, classes that
// overlap, classes without years each with its own value), they do not tell which is his: the
// calculation pays the one its walk takes, as it always did, and says so.
namespace calculo {

struct EscolhaDaReferencia {
  // The reference paid; none when the plan has none on or before the date, or none takes him.
  std::optional<Referencia> tomada;
  // The plan's classes have years and none takes his: his salary is 0,00, and the run names him
  // (EventosZerados).
  bool foraDasClasses = false;
  // The other references in force that take him as well, of other values than the one paid.
  QVector<Referencia> outras;

  Dinheiro valor() const { return tomada ? tomada->valor : Dinheiro(); }
  // Whether the rows do not tell which reference is his.
  bool incerta() const { return tomada && !outras.isEmpty(); }
};

// The reference for an employee of `anos` whole years and `dias` days past his last anniversary
// (0: the anniversary day itself), from the plan's references in force (`refs`, newest first;
// those of one date in class and code order). The first walked whose class takes him pays; on
// his anniversary day two adjacent classes both take him (they share the boundary year) and the
// first walked pays, which is no doubt of the rows. A plan whose classes have no years pays the
// last of its newest date's references.
EscolhaDaReferencia EscolheReferencia(const QVector<Referencia>& refs, int anos, int dias);

// A salary the calculation took from a reference the plan's rows do not single out.
struct ReferenciaIncerta {
  QString plano;  // how the clerk knows it: "0001 - GERENTES"
  Referencia tomada;
  QVector<Referencia> outras;
};

struct ReferenciaIncertaDoServidor {
  QString servidor, nome;
  ReferenciaIncerta referencia;
};

// The warning of the run's end (and of the employee register's calculation) naming each such
// employee, the plan, the reference paid and the others in force: "Atenção, o PCCS não diz
// qual referência é a destes servidores ...", then "00000001 - ANA: PCCS 0001 - GERENTES,
// referência 0007 da classe 0001 (4.200,00, de 01/10/2019); em vigor também ...". Empty for none.
QString AvisoReferenciasIncertas(const QVector<ReferenciaIncertaDoServidor>& servidores);

}  // namespace calculo

#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "app/dados/Progresso.h"
#include "app/dados/uDinheiro.h"

namespace bd {
class Conexao;
class Transacao;
}  // namespace bd

// The event catalogue of a new employing body, brought in from the payroll database it used
// before (the legacy client database): the rubrics of that system's December 2016 payroll.
namespace regras {

inline constexpr int kMesLegado = 12;
inline constexpr int kAnoLegado = 2016;

// One rubric of the legacy payroll of that period: its code, its description ("RUBRICA
// ZERO" for "000"; empty when the legacy rubric table has none) and its credit and debit
// sums.
struct RubricaLegada {
  QString codigo;
  QString nome;
  Dinheiro vantagem, desconto;
  // "C" when its debits sum to zero, else "D".
  QString tipo() const { return desconto.zero() ? QStringLiteral("C") : QStringLiteral("D"); }
};

// Reads the rubrics from the legacy database (VARIAVEL and PROVDESC), ordered by code and
// description. Throws bd::ErroBanco when the database cannot be read.
QVector<RubricaLegada> LeRubricasLegadas(bd::Conexao& origem);

// Whether a legacy code becomes an event: a whole number of digits only ("012" yes, "1A" no).
bool CodigoImportavel(const QString& codigo);

struct ResultadoImportacao {
  int excluidos = 0;      // events the catalogue held before
  int importados = 0;     // rubrics that became events
  QStringList ignorados;  // legacy codes that are not whole numbers, or repeated
  QStringList recriados;  // built-in events recreated because the source lacked them
  // The events kept because entries or lists still name them, each with who names it
  // ("Evento 005 (SALARIO): está no lançamento do servidor 00000003 em 01/2020 (3 ao
  // todo)."), and the rubric codes that therefore did not replace them.
  QStringList mantidos;
  QStringList naoSubstituidos;
  // The events that came back as themselves (their code, and their name or none), nothing
  // naming them: the rubric set its name and kind on each, and every other column (incidences,
  // flags, priority) kept the catalogue's value ("Evento 050 (GRATIFICACAO)."; a kind changed
  // or a name the rubric lacks is said).
  QStringList voltaram;
  // The events whose code came back as another rubric (another name), nothing naming them:
  // replaced by it, the catalogue's columns with them ("Evento 301: era "BANCO X 1", passa a
  // "GRATIFICACAO".").
  QStringList outros;
  // The names the catalogue cannot keep (a character Windows-1252 lacks, longer than the
  // column), each with its rubric: the event was stored without it.
  QStringList ressalvas;
};

// What deleting the events no row names leaves: the events kept, because a payroll entry or
// a list (bases, discounts, fixed bases, percentages) still names them, each named with who
// names it.
struct EventosMantidos {
  int excluidos = 0;
  QSet<QString> codigos;
  QStringList textos;  // "Evento 300 (ANTIGO): está na base de cálculo do evento 998."
};
// Deletes, in `t`, every event that no other row names, its own lists included (the references
// the declaration gives), and tells of those it keeps, with what names them; an event whose code
// is in `poupados` stays, untold. The base, discount, fixed-base and percentage lists stay as
// they are, so that an event made again (a built-in event above all) finds them again.
EventosMantidos ExcluiEventosSemUso(bd::Transacao& t, const QSet<QString>& poupados = {});

// Inserts, in `t`, each built-in event (the session's table) whose code is not in
// `presentes`, as the system defines it: its code, name and kind, AUTOMATICO "S", its return
// flags as a new database has them, the other flags "N", its priority from the priority
// table, no lists. The codes inserted, in the table's order.
QStringList RecriaEventosDoSistema(bd::Transacao& t, const QSet<QString>& presentes = {});

// The catalogue made again as a new body starts it, in `t`: every built-in event deleted and
// inserted again as the system defines it (RecriaEventosDoSistema; its code comes back, so what
// names it still finds it), every other event no entry or list names deleted, and every other
// event they name kept as it is and told (ExcluiEventosSemUso).
struct CatalogoRefeito {
  int excluidos = 0;      // events deleted, the built-in ones among them
  QStringList recriados;  // built-in events inserted, in the table's order
  QStringList mantidos;   // "Evento 300 (ANTIGO): está na base de cálculo do evento 998."
};
CatalogoRefeito RefazCatalogoEventos(bd::Transacao& t);

// Replaces the catalogue by the rubrics, in one transaction: every event no entry or list
// names is deleted (ExcluiEventosSemUso; one they name stays as it is, the rubric of its code
// not brought, and both are told in the result), each rubric with a whole-number code becomes an
// event (code, name checked by its column before anything is deleted, kind; every other column
// empty; a code repeated in the source counts once, the first time). An event that comes back as
// itself (its code with its name, or no name) is not deleted: the rubric sets its name and kind,
// and every column the rubric has no field for keeps its value (told in `voltaram`); one whose
// code comes with another name is replaced (told in `outros`). A rubric of a built-in code
// brings only its name (the event's own when it has none): kind, flags and priority stay the
// system's. Each built-in event the source did not bring is recreated. On any failure nothing is
// changed and the error (bd::ErroBanco) goes to the caller. `progresso` is told (done, total) as
// the work goes: total = events + rubrics.
ResultadoImportacao ImportaEventos(bd::Conexao& destino, const QVector<RubricaLegada>& rubricas,
                                   const Progresso& progresso = {});

}  // namespace regras

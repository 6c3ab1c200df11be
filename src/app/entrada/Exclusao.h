#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include "app/dados/ErroFolha.h"
#include "app/dados/Parametros.h"

namespace bd {
class Transacao;
}  // namespace bd

// Every delete of a register row asks the declaration which rows name it
// (colunas::ReferenciasA): the rows declared to belong to it (its details, its lists) go with
// it, in the same transaction, and theirs in turn; while any other row names it, or names a
// row that would go with it, the delete is refused, naming that row in the clerk's words ("o
// evento 150 está na base de cálculo do evento 998"). A new reference declared is checked on
// every delete path without a word more.
namespace entrada {

// A row to delete: its table and the values of the columns that find it (its key).
struct LinhaAExcluir {
  QString tabela;
  bd::Parametros chave;  // column name → value
};

// One reference that still names a row: the first row naming it, in words ("o evento 150 está
// na base de cálculo do evento 998"), and how many rows of that reference name it.
struct Impedimento {
  QString nomeada;    // "o evento 150"
  QString predicado;  // "está na base de cálculo do evento 998"
  qint64 quantas = 0;
  // The row named: its table and the values of its key columns.
  QString tabela;
  bd::Parametros chave;
  QString texto() const { return nomeada + u' ' + predicado; }
};
using Impedimentos = QVector<Impedimento>;

// " (3 ao todo)" after a reference that more than one row makes; nothing for one.
QString QuantasAoTodo(const Impedimento& impedimento);
// What names a row, after the row's own name ("Evento 300 (ADICIONAL): "): "está na base de
// cálculo do evento 998 (3 ao todo); tem o evento 101 na base de cálculo".
QString PredicadosDosImpedimentos(const Impedimentos& impedimentos);

// A delete refused because rows still name the row: nothing was deleted.
class RecusaExclusao : public Recusa {
 public:
  explicit RecusaExclusao(Impedimentos impedimentos);
  const Impedimentos& impedimentos() const { return impedimentos_; }

 private:
  Impedimentos impedimentos_;
};

// What names `linha`, the rows that would go with it aside (and what names those): empty when
// it may be deleted. `tambem`: rows the caller deletes with it first (the details a register
// holds of it), which count as going. Read in `t`.
Impedimentos QuemImpede(bd::Transacao& t, const LinhaAExcluir& linha,
                        const QVector<LinhaAExcluir>& tambem = {});

// Every row that names `linha`, those declared to go with it included, but the rows that only
// tell of it (colunas::AoExcluir::Acompanha): for a tool that deletes only rows nothing names (an
// event catalogue made again keeps the lists the clerk gave), with Exclui, which takes those
// rows along.
Impedimentos TudoQueNomeia(bd::Transacao& t, const LinhaAExcluir& linha);

// Deletes `linha` with the rows that only tell of it when nothing else names it, planned once;
// otherwise deletes nothing and returns what names it (as TudoQueNomeia).
Impedimentos ExcluiSeNadaONomeia(bd::Transacao& t, const LinhaAExcluir& linha);

// Deletes, in `t`, the rows declared to go with `linha` (and theirs in turn), when nothing else
// names it or them; otherwise throws RecusaExclusao, with nothing deleted. The row itself is
// the caller's to delete.
void ExcluiOQueVaiJunto(bd::Transacao& t, const LinhaAExcluir& linha);

// The same for the rows of `tabela` that `onde` picks (a condition on the alias X, its
// parameters named other than P followed by digits): a tool's delete of many rows at once.
void ExcluiOQueVaiJunto(bd::Transacao& t, const QString& tabela, const QString& onde,
                        const bd::Parametros& parametros);

// ExcluiOQueVaiJunto, then the row itself: the rows deleted of its table (0 when it was gone).
int Exclui(bd::Transacao& t, const LinhaAExcluir& linha);

// A row an import kept instead of replacing it, because rows still name it: its key and what
// names it.
struct Mantida {
  QString codigo;
  QString nomeada;  // "o centro de custos 0005"
  Impedimentos quem;
};

// An import about to empty `tabela` in `t`, whatever its key (the periods of a new body):
// deletes every row that nothing outside the rows deleted names, with the rows declared to go
// with them; a row something else still names stays as it is, and so does each row of the
// table a row kept names in turn (the source of a period kept). The rows kept are returned, each
// with what names it; a row going with one, that something else names, refuses the whole
// (RecusaExclusao), nothing deleted.
QVector<Mantida> EsvaziaTabela(bd::Transacao& t, const QString& tabela);

// How a refusal names the row a reference names: its table's words, filled with `valores` of
// its columns ("o evento 150").
QString LinhaNomeada(const QString& tabela, const bd::Parametros& valores);

}  // namespace entrada

#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "app/dados/Parametros.h"
#include "app/dados/Progresso.h"
#include "app/dados/Valor.h"

// What the bulk payroll tools share: the list of rows a run left out, the progress callback,
// the readings of typed numbers and dates, and the employee filters.
namespace ferramentas {

// A row a run could not write for a foreseen reason: the employee (or class) and why.
struct Ignorado {
  QString codigo;
  QString nome;
  QString motivo;
};

// The one message that ends a run which left rows out: their count and names; empty when
// none was left out.
QString ResumoIgnorados(const QList<Ignorado>& ignorados);

// A typed decimal: "10", "12,5", "1.234,56" (dots as thousands marks when a comma is the
// decimal mark), "12.5"; nullopt when it is no number.
std::optional<bd::Decimal> LeDecimal(const QString& texto);
bool Positivo(const std::optional<bd::Decimal>& d);

// A percentage as an entry's reference: "##0.00%" with a decimal comma ("10,00%").
QString TextoPercentual(bd::Decimal percentual);

// A date typed as dd/mm/yyyy (or dd/mm/yy, in this century), whatever the machine's locale.
std::optional<QDate> LeData(const QString& texto);
// Six or eight typed digits get their slashes ("010521" -> "01/05/21"); any other text stays.
QString PoeBarrasNaData(const QString& texto);

// The employee filters of the bulk tools, as their codes were picked; an empty code passes
// every employee, the situation "TODOS" too, while an empty situation passes none.
struct Filtros {
  QString servidor, situacao, cargo, centro, locacao, pccs, vinculo, banco, grupo;
};
// Whose key the employee and group filters compare: the month record's (A) where the selection
// walks month records, the employee's own (B) where it walks employees and a month record may
// be missing.
enum class ChaveServidor { DoMensal, DoCadastro };
// The WHERE conditions over the month record A and the employee B (AND-joined, starting with
// " AND "), with the parameters PSERVIDOR .. PGRUPOSERVIDORES; the group only when asked.
QString CondicoesFiltros(bool comGrupo, ChaveServidor chave);
void DefineFiltros(bd::Parametros& p, const Filtros& f, bool comGrupo);

}  // namespace ferramentas

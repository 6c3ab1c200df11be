#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace bd {
class Conexao;
}

// The employee register as ";" text for a spreadsheet: every employee (whatever his situation)
// ordered by name, with 51 columns of the register; the whole file ("Cadastro.csv") or the
// columns the user ticks. Values as stored (codes, "S"/"N" flags), dates dd/mm/yyyy, NULL
// empty; every line ends with ";". The header is written also for an empty register. Written
// whole, Windows-1252 with CR LF. Database and file failures throw ErroFolha.
namespace cadastro_csv {

inline constexpr int kColunas = 51;

// The 51 column names of the file, in order.
const QStringList& Colunas();

using Passo = std::function<void()>;

// Rows of the register (the dialog's count).
int ContaServidores(bd::Conexao& con);

// Writes `caminho` (its folder must exist) with the columns at `escolhidas` (positions in
// Colunas(), written in the table's order). Answers the employees written.
int Gera(bd::Conexao& con, const QString& caminho, const QList<int>& escolhidas,
         const Passo& passo = {});
// The register's rows as the files write their values (51 texts each), in the files' order.
QList<QStringList> LeRegistros(bd::Conexao& con);
// Writes `caminho` from rows read before, with the columns at `escolhidas`.
int GravaRegistros(const QString& caminho, const QList<QStringList>& registros,
                   const QList<int>& escolhidas);

// Every column.
QList<int> TodasAsColunas();

// The register's rows read without writing anything (what the file costs the database).
qint64 LeCadastro(bd::Conexao& con);

}  // namespace cadastro_csv

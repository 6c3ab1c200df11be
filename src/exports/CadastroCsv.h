#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "app/arquivos/Problemas.h"
#include "app/arquivos/RegistroLista.h"

namespace bd {
class Conexao;
}

// The employee register as ";" text for a spreadsheet: every employee (whatever his situation)
// ordered by name, with 51 columns of the register; the whole file ("Cadastro.csv") or the
// columns the user ticks. Values as stored (codes, "S"/"N" flags), dates dd/mm/yyyy, NULL
// empty; every line ends with ";". The header is written also for an empty register. Written
// whole, Windows-1252 with CR LF. Each line is a record of the register's layout, whose
// fields say the kind of each value: the file is the register as it stands, and a value its
// kind refuses (a CPF, PIS, CEP or voter card) is named for the end message, not changed.
// Each value is a cell as a spreadsheet reads it (RFC 4180): a quote in quotes, a text that
// begins as a formula or a signed number after an apostrophe (a lone "-" as it stands).
// Database and file failures throw ErroFolha.
namespace cadastro_csv {

inline constexpr int kColunas = 51;

// The layout of a whole line: its fields are the 51 columns, in order.
const arquivos::LeiauteLista& Leiaute();
// The 51 column names of the file, in order.
const QStringList& Colunas();

using Passo = std::function<void()>;

// Rows of the register (the dialog's count).
int ContaServidores(bd::Conexao& con);

// Writes `caminho` (its folder must exist) with the columns at `escolhidas` (positions in
// Colunas(), written in the table's order). Answers the employees written. `problemas`, when
// given, receives what the written values' kinds found wrong.
int Gera(bd::Conexao& con, const QString& caminho, const QList<int>& escolhidas,
         const Passo& passo = {}, arquivos::ListaProblemas* problemas = nullptr);
// The register's rows as the files write their values (51 texts each), in the files' order.
QList<QStringList> LeRegistros(bd::Conexao& con);
// Writes `caminho` from rows read before, with the columns at `escolhidas`.
int GravaRegistros(const QString& caminho, const QList<QStringList>& registros,
                   const QList<int>& escolhidas, arquivos::ListaProblemas* problemas = nullptr);

// Every column.
QList<int> TodasAsColunas();

// The register's rows read without writing anything (what the file costs the database).
qint64 LeCadastro(bd::Conexao& con);

}  // namespace cadastro_csv

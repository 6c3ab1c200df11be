#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

#include "app/dados/Valor.h"
#include "app/dados/uDinheiro.h"
#include "imports/planilhas/CelulasPlanilha.h"

namespace bd {
class Conexao;
}
namespace planilha {
class PlanilhaCsv;
}

// The one-off load of a new client's staff from the legacy employee sheet
// ("Tamaril/funcionarios.csv"): a heading row, then one employee per row. Each row becomes an
// employee, the employee's month record of the session period, and the position, career plan
// (one class, one salary reference), cost centre and work place it names. The sheet is read and
// checked whole first; then, in one transaction, the employees, positions, career plans, cost
// centres and work places are deleted and the rows written.
namespace importacoes {

// The sheet's place under the program folder.
inline const QString kPlanilhaServidores = QStringLiteral("Tamaril/funcionarios.csv");

// Column and value of a row to insert.
using Campos = QList<std::pair<QString, bd::Valor>>;

struct ServidorLido {
  int linha = 0;
  QString servidor;  // eight characters
  Campos cadastro;   // SERVIDORES, from the sheet
  QString cargo;     // four characters: position, career plan and class
  QString nomeCargo;
  QString centro, nomeCentro;
  QString locacao, nomeLocacao;
  Dinheiro salario;
};

// The registers the import empties, in this order.
inline const QStringList kCadastrosEsvaziados = {
    QStringLiteral("SERVIDORES"), QStringLiteral("CARGOS"), QStringLiteral("PCCS"),
    QStringLiteral("CENTROS"), QStringLiteral("LOCACOES")};

// What the import takes from the session.
struct SessaoServidores {
  QString mes, ano;    // the month records' period
  QString cidade, uf;  // the body's city and state, for the city and birthplace
  bool decimoAniversario = false;
};

// The sheet's identifier columns (registration, CPF, PIS/PASEP, voter card, agency, account),
// each read by the kind of its register column.
const QVector<planilha::ColunaIdentificador>& ColunasIdentificadorasServidores();

// Reads and checks the sheet from row 2 to its last used row; blank rows are skipped. Nothing
// the sheet says is stored as something else: throws ErroImportacao naming the first bad cell
// by row and column and quoting it. Refused: a registration number empty, not digits, too long
// or repeated; a date that is no day of the calendar ("31/02/1980", "ontem"); a CPF or PIS/
// PASEP with other characters than digits and punctuation, too many digits or wrong check
// digits; a number the layout fills with zeros (work card, voter card, bank, operation,
// agency, account) that is not digits or does not fit; a state or bond code longer than its
// column; a salary that is no amount, is negative, or is ambiguous in a sheet separated by
// commas; a position, cost centre or work place that a later row names otherwise (another
// name, another salary) than the first, since its register keeps one row.
QList<ServidorLido> LeServidores(const planilha::PlanilhaCsv& planilha);

struct ResultadoServidores {
  int servidores = 0;  // employees stored
  // Month records, classes and salary references there before, which the import keeps as
  // they are.
  int mantidos = 0;
  QStringList diferentes;  // those of them the sheet gives otherwise, one line each
  // What the clerk is told at the end, the period named: a warning ("Atenção, ...") when the
  // sheet differs from something kept, which the clerk must read.
  QString texto(const QString& mes, const QString& ano) const;
  bool comRessalvas() const { return !diferentes.isEmpty(); }
};

// In one transaction. The month records of the period, the classes and the salary references
// are not emptied: one that exists is kept as it is, counted, and named when the sheet gives
// it otherwise. Names and addresses longer than their column are cut to it. Throws
// bd::ErroBanco, having changed nothing.
ResultadoServidores GravaServidores(bd::Conexao& conexao, const QList<ServidorLido>& lidos,
                                    const SessaoServidores& sessao,
                                    const Progresso& progresso = {});

}  // namespace importacoes

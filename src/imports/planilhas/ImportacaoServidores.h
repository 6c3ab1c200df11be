#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

#include "app/dados/Periodo.h"
#include "app/dados/Valor.h"
#include "app/dados/uDinheiro.h"
#include "app/entrada/Gravador.h"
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

// Column, value and the sheet's column it came from, of a row to insert.
using Campos = entrada::Campos;

struct ServidorLido {
  int linha = 0;
  QString servidor;  // eight characters
  Campos cadastro;   // SERVIDORES, from the sheet
  QString cargo;     // four characters: position, career plan and class
  QString nomeCargo;
  QString centro, nomeCentro;
  QString locacao, nomeLocacao;
  Dinheiro salario;
  // The salary cell written otherwise and read as cents ("R$12" as 0,12): the end names it.
  QString salarioLidoComoCentavos;
  // A CEP of fewer than 8 digits given its zeros in front back: the end names it.
  QString cepComZeros;
  QString cargoOrigem = QStringLiteral("AU");  // the sheet's columns of the names
};

// The registers the import empties, in this order.
inline const QStringList kCadastrosEsvaziados = {
    QStringLiteral("SERVIDORES"), QStringLiteral("CARGOS"), QStringLiteral("PCCS"),
    QStringLiteral("CENTROS"), QStringLiteral("LOCACOES")};

// What the import takes from the session.
struct SessaoServidores {
  Periodo periodo;     // the month records' period
  QString cidade, uf;  // the body's city and state, for the city and birthplace
  bool decimoAniversario = false;
};

// The employee's values as the import writes them for a row read, each with the sheet's column
// it comes from and what it is to an employee who comes back (entrada::Vinda): what the sheet
// has no column for (the session's city, the telephones, the returns' flags, the schooling) is
// a new employee's only, and a cell that says nothing (blank, zeros, "000.000.000-00",
// "00/00/0000", "-") leaves the register's value.
Campos CamposDoServidor(const ServidorLido& lido, const SessaoServidores& sessao);

// The sheet's identifier columns (registration, CPF, PIS/PASEP, voter card, agency, account),
// each read by the kind of its register column.
const QVector<planilha::ColunaIdentificador>& ColunasIdentificadorasServidores();

// A sheet's column of a text, a date or an amount, and the register column it goes into: its
// value is checked by that column's declaration (characters, width, a date's year, an amount's
// size, the row of another register it names).
struct ColunaDaPlanilha {
  QString letras;  // "C"
  QString tabela, coluna;
};
// The employee sheet's, each written once in the rows the import makes.
const QVector<ColunaDaPlanilha>& ColunasDaPlanilhaServidores();

// Reads and checks the sheet by its layout (planilha::kLeiauteServidores), then from row 2 to
// its last used row; blank rows are skipped. Nothing the sheet says is stored as something
// else: throws ErroImportacao naming the first bad cell by row and column and quoting it.
// A cell that says nothing (blank, zeros, "000.000.000-00", "00/00/0000", "  /  /    ", an
// account "00000-0") is none, never refused.
// Refused: a registration number empty, not digits, too long or repeated; a date that is no
// day of the calendar ("31/02/1980", "ontem"); a CPF or PIS/PASEP with other characters than
// digits and punctuation, too many digits or wrong check digits; a CEP (column X) of more than
// 8 digits or with letters (fewer get their zeros back, named at the end); a number the layout
// fills with zeros (work card, voter card, bank, operation, agency, account) that is not digits
// or does not fit; a state or bond code longer than its column; a salary that is no amount, is
// negative, or is ambiguous in a sheet separated by commas; a position, cost centre or work
// place that a later row names otherwise (another name, another salary) than the first, since
// its register keeps one row.
QList<ServidorLido> LeServidores(const planilha::PlanilhaCsv& planilha);

struct ResultadoServidores {
  int servidores = 0;  // employees stored
  // Month records, classes and salary references there before, which the import keeps as
  // they are.
  int mantidos = 0;
  QStringList diferentes;  // those of them the sheet gives otherwise, one line each
  // The rows of the replaced registers the sheet does not bring, kept because other rows still
  // name them, each with what names it.
  QStringList cadastrosMantidos;
  // The employees who come back with an empty cell where the register holds their CPF,
  // PIS/PASEP, birth date or name, which they keep, one line each
  // (entrada::Substituicao::doCadastro).
  QStringList doCadastro;
  QStringList cortes;  // texts stored cut to their column, one line each
  // Salaries written otherwise that the sheet's digits-as-cents reading took as cents.
  QStringList lidosComoCentavos;
  // CEPs of fewer digits given their zeros back ("Linha 2, coluna X: CEP "5700000" lido como
  // 05.700-000.").
  QStringList cepsComZeros;
  // What the clerk is told at the end, the period named: a warning ("Atenção, ...") when the
  // sheet differs from something kept, which the clerk must read.
  QString texto(const Periodo& periodo) const;
  bool comRessalvas() const {
    return !diferentes.isEmpty() || !cortes.isEmpty() || !lidosComoCentavos.isEmpty() ||
           !cepsComZeros.isEmpty() || !cadastrosMantidos.isEmpty() || !doCadastro.isEmpty();
  }
};

// Checks every row the sheet would write by its columns' declaration before anything is asked
// or written: a text with a character the database's code page lacks, or longer than a column
// the import does not cut, an amount beyond its column, a bond, schooling level or bank the
// registers lack, a birth that is not before the admission. Throws ErroImportacao naming each
// one by its row and column, nothing changed. The names and addresses longer than their column,
// which the import stores cut, one line each ("Linha 2, coluna C: tem 120 caracteres, ...").
QStringList ConfereServidores(bd::Conexao& conexao, const QList<ServidorLido>& lidos,
                              const SessaoServidores& sessao);

// The question before the registers are replaced: ConfirmacaoSubstituicao() with the rows
// read, and how many texts are stored cut (the list comes at the end).
QString ConfirmacaoServidores(const QList<ServidorLido>& lidos, const QStringList& cortes);

// In one transaction, once ConfereServidores has passed. The month records of the period, the
// classes and the salary references are not emptied: one that exists is kept as it is, counted,
// and named when the sheet gives it otherwise. Names and addresses longer than their column are
// cut to it, and listed. Throws ErroImportacao (nothing changed) as ConfereServidores, or
// bd::ErroBanco, having changed nothing.
ResultadoServidores GravaServidores(bd::Conexao& conexao, const QList<ServidorLido>& lidos,
                                    const SessaoServidores& sessao,
                                    const Progresso& progresso = {});

}  // namespace importacoes

#pragma once

#include <QString>
#include <QStringView>
#include <QVector>
#include <utility>

#include "app/naturezas/NaturezasCadastro.h"
#include "app/planilha/PlanilhaCsv.h"

// The identifiers a spreadsheet import reads: each sheet lists its identifier columns and the
// register column each goes into, and reads them only through that list and the kind of the
// register's column. A cell is read as a cell is (a number cell has lost its zeros in front),
// given in the form the register keeps it, and a value its kind refuses, or too long for what
// the register keeps, stops the import naming the row and the column and quoting the cell.
namespace planilha {

// A sheet's column of an identifier.
struct ColunaIdentificador {
  ColunaIdentificador(QString l, QString t, QString c, QString r, QString d = {}, QString b = {},
                      bool i = false)
      : letras(std::move(l)),
        tabela(std::move(t)),
        coluna(std::move(c)),
        rotulo(std::move(r)),
        colunaDigito(std::move(d)),
        letrasBanco(std::move(b)),
        informativa(i) {}
  QString letras;  // "A"
  QString tabela;  // the register it goes into: "SERVIDORES"
  QString coluna;  // its column there: "CPF"; an account's number when `colunaDigito` is set
  QString rotulo;  // how the refusal names it ("CPF", "matrícula", "conta": an account's
                   // digit is "dígito da conta")
  // An agency or account written with its check digit last in one cell: the register's column
  // of the digit, read by the bank in `letrasBanco` (the sheet's column of the employee's
  // bank; none: any bank's letters).
  QString colunaDigito;
  QString letrasBanco;
  // A column the import only shows and keeps, by which no one is found or booked (a loan's
  // borrower's CPF): a value its kind refuses is kept as the cell has it and named at the end,
  // never the reason to stop the import.
  bool informativa = false;
};

// Refuses the sheet (ErroImportacao), naming the row, the column, what is wrong and quoting
// the cell: "Atenção, linha 5, coluna A da planilha: matrícula inválida ("…").".
[[noreturn]] void RecusaCelula(int linha, QStringView coluna, const QString& oque,
                               const QString& texto);

// The identifier of `c` in row `linha`, as the register keeps it; `vazio` for an empty cell
// (blank, or zeros where zeros mean none). One its kind refuses stops the import in the kind's
// words ("Atenção, linha 5, coluna A da planilha: matrícula "100000007" não cabe nas 8
// posições do cadastro."); in a column only informed (`informativa`) it is given as the cell
// has it, trimmed, with `aviso` naming the row, the column and the problem ("Linha 5, coluna H:
// CPF "123" inválido."), for the end message.
arquivos::ParaGuardar IdentificadorDaCelula(const PlanilhaCsv& p, int linha,
                                            const ColunaIdentificador& c, QString* aviso = nullptr);

// An agency or account cell with its check digit last: the number and the digit, each as the
// register keeps it; both empty for a cell that says nothing (blank, or zeros with a digit of
// zero, "00000-0").
struct ContaDaCelula {
  QString numero, digito;
};
ContaDaCelula ContaComDigitoDaCelula(const PlanilhaCsv& p, int linha, const ColunaIdentificador& c);

}  // namespace planilha

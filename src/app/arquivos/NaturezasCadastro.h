#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "app/arquivos/Natureza.h"

// The kinds of the register columns whose values the generated files carry. The registers
// check what the clerk types by them when a row is saved, with the same reading the files
// use, so a value no file could carry is refused where it is typed.
namespace arquivos {

// The kind of an inscription by the caption its type list stores ("1 - CNPJ", "2 - CEI",
// "3 - CPF", and the annual returns' "3 - CEI", "4 - CPF"); none for an empty or unknown one.
std::optional<Natureza> NaturezaDaInscricao(const QString& tipo);

// The kind of `tabela`.`coluna`, or none. `outraColuna` gives the row's other columns, for a
// column whose kind another one says (the responsible's inscription, by its type).
std::optional<Natureza> NaturezaDaColuna(const QString& tabela, const QString& coluna,
                                         const std::function<QString(const QString&)>& outraColuna);

// What is wrong with `valor` typed into a column of kind `natureza`, for the register's
// refusal ("PIS "000.00000.00-0" inválido"); empty when it is sound or nothing was typed (the
// register says whether it may be empty). `zerosSaoVazio`: the register keeps that column
// zero-filled, and all zeros is its empty value.
QString ProblemaNoCadastro(Natureza natureza, const QString& valor, bool zerosSaoVazio);

}  // namespace arquivos

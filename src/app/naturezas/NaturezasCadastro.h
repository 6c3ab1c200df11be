#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

#include "app/naturezas/Colunas.h"
#include "app/naturezas/Natureza.h"

// The kinds of the register columns that keep identifiers, and the form each register keeps
// them in (a mask, zeros in front up to a width), as the columns' declaration gives them. Every
// path by which such a value enters -
// the register's fields (as they are left and when the row is saved), the imports, the
// installation tool - reads it here, by the column it goes into, so that no path reads an
// identifier its own way and every one stores it as the register does.
namespace arquivos {

// How a register keeps a column's digits (declared with the column).
using FormaGuardada = colunas::FormaGuardada;

// A register column of a kind.
struct ColunaComNatureza {
  Natureza natureza = Natureza::Nenhuma;
  FormaGuardada forma;
  // A check digit's column: the row's column with the bank of its agency or account.
  QString colunaBanco;
};

// A type of the responsible's inscription: its code, as its return's layout writes it, and
// the kind its inscription is read by.
struct TipoDeInscricao {
  QChar codigo;
  Natureza natureza;
};

// The types the body's register offers in the type column `coluna` of `ORGAO`, each return's
// by its own layout: the SEFIP's (TIPO_INSC_RESPONSAVEL_SEFIP) "1 - CNPJ", "2 - CEI",
// "3 - CPF"; the RAIS's (TIPO_INSC_RESPONSAVEL) "1 - CNPJ", "3 - CEI", "4 - CPF". The
// register's lists, the files and the inscription's kind all read them here. Empty for any
// other column.
const QVector<TipoDeInscricao>& TiposDeInscricao(const QString& coluna);
// A type as the register's list shows and stores it: "2 - CEI".
QString TextoDoTipo(const TipoDeInscricao& tipo);
// The register's list of the type column `coluna`, in its order.
QStringList TextosDosTipos(const QString& coluna);

// The kind of an inscription whose type is stored as `tipo` (the list's text, "2 - CEI"), by
// its code among `tipos`; none for an empty type or one not among them.
std::optional<Natureza> NaturezaDaInscricao(const QString& tipo,
                                            const QVector<TipoDeInscricao>& tipos);

// The column `tabela`.`coluna`, if it has a kind. `outraColuna` gives the row's other columns,
// for a column whose kind another one says (the responsible's inscription, by its type).
std::optional<ColunaComNatureza> ColunaDoCadastro(
    const QString& tabela, const QString& coluna,
    const std::function<QString(const QString&)>& outraColuna = {});
// Its kind alone.
std::optional<Natureza> NaturezaDaColuna(const QString& tabela, const QString& coluna,
                                         const std::function<QString(const QString&)>& outraColuna);

// A value read for a register column.
struct ParaGuardar {
  QString valor;  // as the register keeps it; the column's empty form (zeros) when `vazio`
  bool vazio = false;
  QString problema;  // what refuses it ("CPF "123" inválido"); empty when sound or empty
};

// Reads `texto`, come from `origem`, for the column `coluna` (a check digit by the bank of
// `origem`, or else of the row's bank column through `outraColuna`): its kind's reading, then
// the register's form. A value whose significant digits do not fit the width the register
// keeps is refused ("matrícula "100000007" não cabe nas 8 posições do cadastro"), and so is
// a value of zeros typed where zeros are no value of the register's ("CPF "000.000.000-00"
// inválido"); what an import reads, a sheet's cell or an older database's column, writes none
// so, and its zeros are `vazio`. `rotulo`
// names the value; the kind's name when empty. A column without a kind is given back trimmed.
ParaGuardar ParaOCadastro(const QString& tabela, const QString& coluna, const QString& texto,
                          const Origem& origem, const QString& rotulo = {},
                          const std::function<QString(const QString&)>& outraColuna = {});

// What the register keeps in `tabela`.`coluna` (a column of a kind) for no value: the mask
// or the width in zeros ("000.00000.00.0"), "0" for a check digit.
QString VazioGuardado(const QString& tabela, const QString& coluna);

// The column's value as the register keeps it, from a sound reading's digits.
QString NaFormaGuardada(const ColunaComNatureza& c, const QString& digitos);

// What is wrong with `valor` typed into a column (`tabela`.`coluna`), for the register's
// refusal ("PIS "000.00000.00-0" inválido"); empty when it is sound or nothing was typed (the
// register says whether it may be empty). `zerosSaoVazio`: the register keeps that column
// zero-filled, and all zeros is its empty value.
QString ProblemaNoCadastro(const QString& tabela, const QString& coluna, const QString& valor,
                           bool zerosSaoVazio,
                           const std::function<QString(const QString&)>& outraColuna = {});

// An agency or an account written with its check digit last, as sheets and older databases
// keep them: "12345-6", "12345 6", "1.234-X", "123456" (the digit is the last character
// whatever separates it). `numero` without the separators before the digit and the dots that
// group its digits; both empty for a blank text.
struct ComDigito {
  QString numero, digito;
};
ComDigito SeparaDigito(const QString& texto);

}  // namespace arquivos

#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include "app/dados/Valor.h"
#include "app/naturezas/Colunas.h"

// The check every value makes before it is written to its column, by the column's declaration,
// whatever path brings it (a sheet, an older database, the installation tool, a register's
// "Salvar"): its text composed (NFC) where it enters, then refused for a character the
// database's code page (Windows-1252) lacks; a text longer than the column refused, or cut (or
// its first character taken) where the path's rule says so and named; an amount beyond the
// column's precision or negative where the column takes none refused; a date of a year the
// system does not serve refused.
namespace entrada {

using colunas::Caminho;

// A text with its accents composed (a letter followed by a combining accent, as some systems
// write "É", becomes the one character), as every text is kept.
QString Composto(const QString& texto);

// The first character of `texto` that Windows-1252 lacks: "o caractere "🌸" (U+1F338,
// posição 7) não existe na codificação Windows-1252"; empty when there is none.
QString CaractereQueFalta(QStringView texto);

// A value checked for its column.
struct Conferido {
  bd::Valor valor;  // as it is to be stored: composed, cut where the path cuts
  // Why it cannot be stored ("tem 134 caracteres, e a coluna USUARIO guarda 100"); empty when
  // it can.
  QString recusa;
  // What the path's rule did to it ("tem 19 caracteres, e a coluna REFERENCIA guarda 10:
  // gravado "30 DIAS TR""); empty when nothing.
  QString corte;
  bool recusado() const { return !recusa.isEmpty(); }
};

// Checks `valor`, come by `caminho`, for `coluna`. A null value passes as null (whether the
// column may be empty is the row's to say).
Conferido Confere(const colunas::Coluna& coluna, const bd::Valor& valor, Caminho caminho);

// The same for `tabela`.`coluna`; a column the schema does not declare passes as it is.
Conferido Confere(const QString& tabela, const QString& coluna, const bd::Valor& valor,
                  Caminho caminho);

// Why a date of `coluna`, declared to come before another of its row (`antesDe`), is not
// before it: "nascimento em 05/03/1980, que não é antes da admissão em 01/02/1980"; empty when
// it is, when either is no date or when the column declares no order.
QString ProblemaDaOrdem(const colunas::Coluna& coluna, const QDate& data, const QDate& outra);

// How a problem quotes a value: at most its first 60 characters, "…" after them.
QString Trecho(const QString& texto);

}  // namespace entrada

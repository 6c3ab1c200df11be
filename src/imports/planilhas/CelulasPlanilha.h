#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>

#include "app/dados/Progresso.h"
#include "app/dados/uDinheiro.h"
#include "app/planilha/IdentificadoresPlanilha.h"
#include "app/planilha/PlanilhaCsv.h"

// What the spreadsheet imports share: the refusal that names the bad cell, and the readings
// of a cell that more than one import makes.
namespace importacoes {

// The question an import asks before it replaces what `tabelas` hold with the `linhas` rows
// it read: a wrong or empty file shows before anything is deleted.
QString ConfirmacaoSubstituicao(const QStringList& tabelas, int linhas);

// A sheet the import refuses, with the message for the clerk; nothing was changed.
using ErroImportacao = planilha::ErroImportacao;

// The letters of column `numero` (1 is "A", 27 "AA").
QString LetrasColuna(int numero);

// Refuses the sheet, naming the row, the column, what is wrong and the cell's text.
using planilha::RecusaCelula;

// "0" put in front of the text until it has `tamanho` characters.
QString ZerosAEsquerda(const QString& texto, int tamanho);

// A code cell of at most `tamanho` characters, trimmed, "0" in front up to `tamanho`; a
// longer one is refused rather than cut, so that two codes never become one.
QString CodigoDaCelula(const QString& celula, int tamanho, int linha, QStringView coluna,
                       const QString& oque);

// An employee's registration number, read by its kind for the register (digits, "0" in front
// up to eight; nine significant digits are another registration, refused). An empty cell names
// nobody and is refused like any other bad one.
QString MatriculaDaCelula(const planilha::PlanilhaCsv& planilha, int linha, QStringView coluna);

// An amount from the digits of the cell alone, the last two being the cents ("123456" is
// 1234,56); a lone digit is tenths ("5" is 0,50). None for a cell without digits.
std::optional<Dinheiro> ValorDosDigitos(const QString& celula);

// An amount cell of the legacy sheets: digits with "," and "." as separators, a sign in front
// and "R$" allowed, blanks around them. With a separator it is read as a decimal ("100,5" is
// 100,50; "1.234,56" and "1234.56" as written); digits alone end in two cents ("123456" is
// 1234,56, "5" is 0,50). None for any other text (a word, a date, three decimals) or an amount
// NUMERIC(15,2) cannot hold.
std::optional<Dinheiro> ValorDaCelula(const QString& celula);

// The amount of a cell (ValorDaCelula). Refused naming the row and column when it holds none
// (`oque` says what: "valor inválido"), or when its sheet leaves it ambiguous
// (planilha::ValorAmbiguo).
Dinheiro ValorNaPlanilha(const planilha::PlanilhaCsv& planilha, int linha, int coluna,
                         const QString& oque);

// A date as the sheet writes it (dd/mm/yyyy, or d/m/yyyy), a day of the calendar from 1900 to
// 2099; an invalid date for any other text.
QDate DataDaCelula(const QString& celula);

// A date cell: none for an empty cell, the date for a date (DataDaCelula); any other text is
// refused naming the row and column, quoting it, never stored as no date.
std::optional<QDate> DataNaPlanilha(const QString& celula, int linha, QStringView coluna,
                                    const QString& oque);

}  // namespace importacoes

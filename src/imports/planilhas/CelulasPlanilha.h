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

// The amount of a cell (planilha::ValorNaPlanilha), the legacy sheets' digits alone ending in
// two cents ("123456" is 1.234,56).
Dinheiro ValorNaPlanilha(const planilha::PlanilhaCsv& planilha, int linha, int coluna,
                         const QString& oque);

// Where that reading takes a cell written otherwise as cents ("R$12" is 0,12, where a clerk
// may have meant twelve reais): "Linha 2, coluna Q: "R$12" lido como 0,12 (sem vírgula, os dois
// últimos dígitos são os centavos)."; empty for digits alone, the sheets' own form, or a cell
// read the same either way ("12,00").
QString LidoComoCentavos(const planilha::PlanilhaCsv& planilha, int linha, int coluna);

// A date cell: none for an empty cell or one that writes none (a date of zeros or a blank
// mask, "00/00/0000", "  /  /    ": arquivos::Le), the date for a date as every date is read
// (leitura::Data, a year the system serves); any other text is refused naming the row and
// column, quoting it, never stored as no date.
std::optional<QDate> DataNaPlanilha(const QString& celula, int linha, QStringView coluna,
                                    const QString& oque);

}  // namespace importacoes

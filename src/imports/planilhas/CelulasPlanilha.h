#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>

#include "app/dados/Progresso.h"
#include "app/dados/uDinheiro.h"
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
[[noreturn]] void RecusaCelula(int linha, QStringView coluna, const QString& oque,
                               const QString& texto);

// "0" put in front of the text until it has `tamanho` characters.
QString ZerosAEsquerda(const QString& texto, int tamanho);

// A code cell of at most `tamanho` characters, trimmed, "0" in front up to `tamanho`; a
// longer one is refused rather than cut, so that two codes never become one.
QString CodigoDaCelula(const QString& celula, int tamanho, int linha, QStringView coluna,
                       const QString& oque);

// An employee's registration number: digits only, at most eight, "0" in front up to eight
// (an empty cell gives eight zeros).
QString MatriculaDaCelula(const QString& celula, int linha, QStringView coluna);

// An amount from the digits of the cell alone, the last two being the cents ("123456" is
// 1234,56); a lone digit is tenths ("5" is 0,50). None for a cell without digits.
std::optional<Dinheiro> ValorDosDigitos(const QString& celula);

// A date as the sheet writes it (dd/mm/yyyy, or d/m/yyyy); an invalid date for any other text.
QDate DataDaCelula(const QString& celula);

}  // namespace importacoes

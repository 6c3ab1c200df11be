#pragma once

#include <QChar>
#include <QDate>
#include <QString>

#include "app/dados/uDinheiro.h"

// The small stateless routines every part of the system calls: text filters and fillers for
// files and codes, the cent rounding of the payroll, key filters, date texts and the check
// digits of CPF and PIS/PASEP. Each exists once; callers never keep copies of their own.

// --- Texts ---

// The digits "0" to "9" of the text, in order.
QString SomenteNumeros(const QString& texto);

// The letters a-x, z, A-X and Z of the text, in order. "y" and "Y" are dropped too: the
// online-payslip file names have always been built this way.
QString SomenteLetras(const QString& texto);

// Accented Latin-1 letters and the ordinals ª º replaced by plain letters; same length.
// Å, Ñ, Ý, ÿ and the like stay as they are.
QString TiraAcentos(const QString& texto);

// Blanks put in front up to `tamanho`; a longer text comes back unchanged.
QString CompletaEspacos(const QString& texto, int tamanho);

// The trimmed text filled up to `tamanho` with the first character of `preenchimento`: at
// the end when `lado` starts with "D"/"d", in front otherwise. Never cut.
QString CompletaComCaracter(const QString& texto, const QString& preenchimento, int tamanho,
                            const QString& lado);

// Every run of two or more blanks reduced to one; a single blank at either end stays.
QString RemoveEspacosDuplos(const QString& texto);
// `texto` as part of a file name: the characters a file name cannot hold (control characters
// and \ / : * ? " < > |) become "_".
QString NomeDeArquivo(const QString& texto);

// The trimmed text with the first occurrence of `procurado` (exact, case-sensitive) replaced.
// When `procurado` does not occur the trimmed text comes back. Text only: values never go
// into SQL this way, they are bound as parameters.
QString TrocaTexto(const QString& texto, const QString& procurado, const QString& substituto);

// The SICAP XML element name of a query column ("CPF2" -> "Cpf"); other names unchanged.
QString NomeTagSicap(const QString& coluna);

// --- Money ---

// Money: TruncaCentavos, the one rounding rule, lives with the exact arithmetic
// (app/dados/uArredondamento.h).

// --- Key filters (for key-press handlers; see uFiltrosTecla.h for edits) ---

// The key itself for "0"-"9", Backspace (8) and Enter (13); the null character otherwise,
// which swallows the key.
QChar TeclaNumerica(QChar tecla);
// As TeclaNumerica, and the comma is let through too.
QChar TeclaValor(QChar tecla);

// --- Dates ---

// Days of the date's month, 28 to 31.
int DiasNoMes(const QDate& data);

// "janeiro" .. "dezembro", or its first three letters when `abreviado`; empty outside 1-12.
QString NomeDoMes(int mes, bool abreviado);

// The payroll periods of a year, as the period lists show them: "01 - Janeiro" .. "12 -
// Dezembro", "13 - Décimo", "14 - Complementar" .. "30 - Complementar"; empty outside 1-30.
inline constexpr int kPeriodosFolha = 30;
QString ItemDoPeriodo(int periodo);

// texto + ", 5 de março de 2020."
QString DataPorExtenso(const QString& texto, const QDate& data);

// Empty when the trimmed text is the blank date mask "/  /"; the text as given otherwise.
QString DataOuVazio(const QString& texto);

// --- Personal numbers ---

// True for a valid CPF written as the mask "###.###.###-##" keeps it (14 characters; the
// characters at the mask's "." "." "-" are not looked at). Unmasked digits, blanks or any
// other non-digit where a digit belongs give false.
bool ValidaCPF(const QString& texto);

// True for a valid PIS/PASEP given as 11 digits (characters after the eleventh are not looked
// at). An empty text has nothing to refuse and gives true; fewer than 11 digits or a
// non-digit among them give false.
bool ValidaPIS(const QString& texto);

#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "reports/engine/Documento.h"

class QPrinter;

// Saving and printing a laid-out report. Every format reads the same page model.
namespace rel {

enum class FormatoExportacao { Pdf, Texto, Csv, Html };

// The formats the preview offers, PDF (the default) first.
QList<FormatoExportacao> FormatosExportacao();
// "Arquivo PDF (*.pdf)" and the like, for the file dialog.
QString FiltroDoFormato(FormatoExportacao formato);
QString ExtensaoDoFormato(FormatoExportacao formato);
std::optional<FormatoExportacao> FormatoDoFiltro(const QString& filtro);

// The page model as plain text: each page's texts placed in lines by their height (texts
// less than 2 mm apart share a line; a wide gap leaves one blank line) and in columns by
// their position (one column per 2 mm, pushed right where a text would overlap the one
// before it), pages separated by a form feed. A person opens both in a spreadsheet
// (arquivos::Leitor::Planilha): a text (not a number) that begins a line as a spreadsheet's
// formula, as a signed number or with a quote has an apostrophe in front, as in the CSV; a
// lone "-" that is the whole line does not.
QString ComoTexto(const Documento& documento);
// One line per line of text of each printed band, its texts left to right joined by ";", each
// a cell as RFC 4180 reads it (arquivos::CelulaCsv): a text holding ";" or a quote is quoted,
// one a spreadsheet would take for a formula or a signed number is kept text by an apostrophe
// in front (a lone "-" is not), a number (a field whose value is one, a computed amount
// declared one) is written as it stands.
QString ComoCsv(const Documento& documento);
// One HTML page holding every page, each text, box, line and picture at its position.
QString ComoHtml(const Documento& documento);

// Writes the file (Windows-1252 and CR LF for the text formats) through a temporary file
// renamed into place, so a failure never leaves half a file. Throws ErroRelatorio naming the
// file and the cause.
void Exporta(const Documento& documento, const QString& caminho, FormatoExportacao formato);

// Prints pages `de` to `ate` (1-based, inclusive; ate < 1: to the end) on a printer; a printer
// that prints to a file gets the PDF written whole, as Exporta writes it (ErroRelatorio naming
// the file and the cause when it cannot).
void Imprime(const Documento& documento, QPrinter& impressora, int de = 1, int ate = 0);

}  // namespace rel

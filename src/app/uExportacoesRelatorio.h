#pragma once

#include <QString>

// The export formats that every report preview offers. The main window switches them on
// when it is created; the preview reads them.
struct TExportacoesRelatorio {
  bool Texto = false;                          // plain text
  bool CSV = false;                            // CSV with SeparadorCSV between fields
  QString SeparadorCSV = QStringLiteral(";");  //
  bool PDF = false;                            // PDF with the text in code page 1252
  QString PaginaCodigoPDF = QStringLiteral("1252");
  bool CompressaoPDF = false;
  bool HTML = false;  // one HTML page
};

extern TExportacoesRelatorio ExportacoesRelatorio;

// What the main window sets: all four formats, as described above.
void HabilitaExportacoesRelatorio();

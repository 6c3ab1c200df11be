#include "uExportacoesRelatorio.h"

TExportacoesRelatorio ExportacoesRelatorio;

void HabilitaExportacoesRelatorio() {
  ExportacoesRelatorio = TExportacoesRelatorio{};
  ExportacoesRelatorio.Texto = true;
  ExportacoesRelatorio.CSV = true;
  ExportacoesRelatorio.PDF = true;
  ExportacoesRelatorio.HTML = true;
}

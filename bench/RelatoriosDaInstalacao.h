#pragma once

#include <QStringList>

namespace bench {

// bench_relatorios --instalacao DIR --periodo MM/AAAA --saida OUTDIR: the reports of the report
// selector on a real installation. For every code of the selector, in the dispatch table's
// order, the selector is opened with the code and title its menu item gives, left with its
// opening values for the period (situation ATIVO, no other filter, "Não Agrupar"), and
// "Visualizar" is pressed. The questions are answered: the comparison period is the session
// period (14, 15), the event the lowest-coded one with entries in the period (18, 19), the
// salary band 0,00 to 999.999.999,99 (30). What the run would preview is written with the report
// engine's CSV export to OUTDIR/codigo_NN.csv; every message the run shows is printed.
// `argumentos` are the program's arguments after its name. Exit status: 0 when every code ran,
// 1 when the installation could not be opened or a file not written, 2 for a wrong command line
// or period.
//
// Needs a QApplication; ConfiguraPlataforma, called before it is built, keeps the windows
// off the screen.
int RelatoriosDaInstalacao(const QStringList& argumentos);

// Whether the arguments ask for that mode.
bool PedeRelatoriosDaInstalacao(int argc, char** argv);
// The windows the run opens stay off screen unless QT_QPA_PLATFORM says otherwise.
void ConfiguraPlataforma();

}  // namespace bench

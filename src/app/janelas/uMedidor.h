#pragma once

#include <QColor>

#include "app/dados/Progresso.h"

class QProgressBar;
class QWidget;

// The gauge of a long run and how a run moves it: every window that runs something long (the
// payroll and its tools, the imports, the returns, the exports, the registers' imports, the
// database upgrade) shows its progress through here.

// The gauge's bar colour as made.
inline const QColor kCorMedidor{0, 0, 255};

// The gauge "Gauge1": blue, empty.
QProgressBar* CriaMedidor(QWidget* pai);
// The gauge's bar in another colour, painted at once.
void PintaMedidor(QProgressBar* medidor, const QColor& cor);

// A run's progress: the gauge set to `feitos` of `total` and the window repainted. Called
// after every row, it repaints only when the gauge has moved a visible step, so a run of
// hundreds of thousands of rows does not spend its time painting. Clicks and keys wait until
// the run is over.
void MostraProgresso(QProgressBar* medidor, int feitos, int total);
// The same as the callback a run reports its progress to.
Progresso ProgressoNo(QProgressBar* medidor);
// The gauge back at the start, before a run.
void ZeraMedidor(QProgressBar* medidor);

#pragma once

#include <QString>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;

// What the payroll windows share: the blue gauge of a run, the "Senha" edit of the guarded
// tools, and the way a run moves the gauge while the window stays painted.
namespace folhajanelas {

// The gauge "Gauge1": blue, empty.
QProgressBar* CriaMedidor(QWidget* pai);

// A password edit "Senha" that shows `mascara` for each character typed.
QLineEdit* CriaSenha(QWidget* pai, char mascara);

// A button with its object name and caption.
QPushButton* CriaBotao(QWidget* pai, const char* nome, const QString& legenda);

// A run's progress: the gauge set to `feitos` of `total` and the window repainted. Called
// after every row, it repaints only when the gauge has moved a visible step, so a run of
// hundreds of thousands of rows does not spend its time painting. Clicks and keys wait until
// the run is over.
void MostraProgresso(QProgressBar* medidor, int feitos, int total);

}  // namespace folhajanelas

#include "app/janelas/uMedidor.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <algorithm>

namespace {

// Repaints per run, at most.
constexpr int kPassos = 500;

}  // namespace

QProgressBar* CriaMedidor(QWidget* pai) {
  auto* m = new QProgressBar(pai);
  m->setObjectName(QStringLiteral("Gauge1"));
  PintaMedidor(m, kCorMedidor);
  m->setRange(0, 1);
  m->setValue(0);
  m->setAlignment(Qt::AlignCenter);
  return m;
}

void PintaMedidor(QProgressBar* medidor, const QColor& cor) {
  QPalette cores = medidor->palette();
  cores.setColor(QPalette::Highlight, cor);
  medidor->setPalette(cores);
  medidor->repaint();
}

void MostraProgresso(QProgressBar* medidor, int feitos, int total) {
  const int maximo = std::max(total, 1);
  const bool novoMaximo = medidor->maximum() != maximo;
  if (novoMaximo) medidor->setRange(0, maximo);
  const int passo = std::max(1, maximo / kPassos);
  if (!novoMaximo && feitos != 0 && feitos != total && feitos - medidor->value() < passo) return;
  medidor->setValue(std::clamp(feitos, 0, maximo));
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

Progresso ProgressoNo(QProgressBar* medidor) {
  return [medidor](int feitos, int total) { MostraProgresso(medidor, feitos, total); };
}

void ZeraMedidor(QProgressBar* medidor) {
  medidor->setRange(0, 1);
  medidor->setValue(0);
}

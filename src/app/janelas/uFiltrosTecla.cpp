#include "app/janelas/uFiltrosTecla.h"

#include <QKeyEvent>
#include <QWidget>

#include "app/nucleo/uGlobalRotinas.h"

FiltroTecla::FiltroTecla(Rotina rotina, QObject* parent) : QObject(parent), rotina_(rotina) {}

bool FiltroTecla::aceita(Rotina rotina, const QString& texto) {
  for (QChar c : texto)
    if (c.isPrint() && rotina(c).isNull()) return false;
  return true;
}

bool FiltroTecla::eventFilter(QObject* alvo, QEvent* evento) {
  if (evento->type() == QEvent::KeyPress) {
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    const bool atalho = tecla->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!atalho && !aceita(rotina_, tecla->text())) return true;
  }
  return QObject::eventFilter(alvo, evento);
}

void InstalaTeclaNumerica(QWidget* campo) {
  campo->installEventFilter(new FiltroTecla(&TeclaNumerica, campo));
}

void InstalaTeclaValor(QWidget* campo) {
  campo->installEventFilter(new FiltroTecla(&TeclaValor, campo));
}

QValidator::State ValidadorMaiusculas::validate(QString& texto, int&) const {
  texto = texto.toUpper();
  return Acceptable;
}

#include "shell/uDestaqueFoco.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

DestaqueFoco::DestaqueFoco(QObject* parent) : QObject(parent) {}

void DestaqueFoco::acompanhar() {
  connect(qApp, &QApplication::focusChanged, this, &DestaqueFoco::TrackFocusedControl,
          Qt::UniqueConnection);
}

QColor DestaqueFoco::corDestaque() {
  return QColor(Qt::yellow);
}

QColor DestaqueFoco::corTextoDestaque() {
  return QColor(Qt::red);
}

bool DestaqueFoco::destacavel(const QWidget* w) {
  if (!w) return false;
  if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
    // The edit inside a date or number box belongs to that box, which is not highlighted.
    if (qobject_cast<const QAbstractSpinBox*>(w->parentWidget())) return false;
    // A masked edit is of another kind.
    if (!e->inputMask().isEmpty()) return false;
    return !e->isReadOnly();
  }
  return qobject_cast<const QCheckBox*>(w) || qobject_cast<const QPushButton*>(w) ||
         qobject_cast<const QComboBox*>(w);
}

QPalette::ColorRole DestaqueFoco::papel(const QWidget* w) {
  if (qobject_cast<const QPushButton*>(w)) return QPalette::ButtonText;
  if (qobject_cast<const QCheckBox*>(w)) return QPalette::Window;
  // A drop-down list without typing is drawn as a button.
  if (const auto* c = qobject_cast<const QComboBox*>(w); c && !c->isEditable())
    return QPalette::Button;
  return QPalette::Base;
}

void DestaqueFoco::TrackFocusedControl(QWidget* /*anterior*/, QWidget* novo) {
  // No control has the focus while another program is active; the last one is kept, so
  // that it gets its colour back when the focus returns to it.
  if (!novo) return;
  const bool destacaNovo = destacavel(novo);
  QWidget* velho = ultimo_.data();
  const bool restauraVelho = velho && destacavel(velho);
  ultimo_ = novo;
  if (restauraVelho) RestoreControlColor(velho);
  if (destacaNovo) HighlightControl(novo);
}

void DestaqueFoco::HighlightControl(QWidget* w) {
  const QPalette::ColorRole r = papel(w);
  QPalette p = w->palette();
  corSalva_ = {p.brush(QPalette::Active, r), p.brush(QPalette::Inactive, r),
               p.isBrushSet(QPalette::Active, r), p.isBrushSet(QPalette::Inactive, r),
               w->autoFillBackground()};
  const QColor cor = r == QPalette::ButtonText ? corTextoDestaque() : corDestaque();
  // The disabled colours stay the style's.
  p.setColor(QPalette::Active, r, cor);
  p.setColor(QPalette::Inactive, r, cor);
  if (r == QPalette::Window) w->setAutoFillBackground(true);
  w->setPalette(p);
}

void DestaqueFoco::RestoreControlColor(QWidget* w) {
  const QPalette::ColorRole r = papel(w);
  QPalette p = w->palette();
  auto repoe = [&](QPalette::ColorGroup grupo, const QBrush& cor, bool propria) {
    if (propria) {
      p.setBrush(grupo, r, cor);
      return;
    }
    // A colour the control took from its window: it follows its window again.
    QPalette marca;
    marca.setBrush(grupo, r, cor);
    p.setResolveMask(p.resolveMask() & ~marca.resolveMask());
  };
  repoe(QPalette::Active, corSalva_.ativa, corSalva_.propriaAtiva);
  repoe(QPalette::Inactive, corSalva_.inativa, corSalva_.propriaInativa);
  w->setPalette(p);
  if (papel(w) == QPalette::Window) w->setAutoFillBackground(corSalva_.preenchia);
}

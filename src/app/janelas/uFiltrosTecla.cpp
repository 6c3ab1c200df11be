#include "app/janelas/uFiltrosTecla.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <algorithm>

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

namespace {

// Selects a number field's content when it gets the focus. The click that brings the focus
// first places the cursor (the press), so the selection is made when the button is released,
// unless the clerk dragged over a part of the text meanwhile. A field reached by the keyboard
// (Tab after a lookup code) is often clicked anyway before typing: that first click keeps the
// whole content taken, or the cursor would land after a full field's last digit and the
// typing would go nowhere.
class SelecaoAoFocar : public QObject {
 public:
  SelecaoAoFocar(QLineEdit* campo, bool soComZeros)
      : QObject(campo), campo_(campo), soComZeros_(soComZeros) {
    campo->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::FocusIn: {
        focoDoClique_ = false;
        Qt::FocusReason razao = static_cast<QFocusEvent*>(e)->reason();
        // The window that opens with the focus in this field (a dialog's year): the clerk
        // types over it at once, as after Tab. Later activations give the focus back.
        if (razao == Qt::ActiveWindowFocusReason && !teveFoco_) razao = Qt::OtherFocusReason;
        teveFoco_ = true;
        if (!seleciona()) break;
        switch (razao) {
          case Qt::MouseFocusReason:
            focoDoClique_ = true;
            break;
          case Qt::TabFocusReason:
          case Qt::BacktabFocusReason:
          case Qt::ShortcutFocusReason:
          case Qt::OtherFocusReason:
            campo_->selectAll();
            selecionadoSemClique_ = true;
            break;
          default:  // the window or a menu gave the focus back: the cursor stays put
            break;
        }
        break;
      }
      case QEvent::MouseButtonPress:
        if (selecionadoSemClique_ && campo_->hasSelectedText() &&
            campo_->selectedText() == campo_->text())
          focoDoClique_ = true;
        selecionadoSemClique_ = false;
        break;
      case QEvent::MouseButtonRelease:
        if (focoDoClique_ && !campo_->hasSelectedText()) campo_->selectAll();
        focoDoClique_ = false;
        break;
      case QEvent::KeyPress:
        selecionadoSemClique_ = false;
        break;
      case QEvent::FocusOut:
        focoDoClique_ = false;
        selecionadoSemClique_ = false;
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // With soComZeros_, only what holds nothing typed yet: zeros, or a mask's blanks and
  // punctuation ("  .  .  -", "__/__/____"), whose click would otherwise leave the cursor
  // in the middle.
  bool seleciona() const {
    if (!soComZeros_) return true;
    const QString t = campo_->text();
    return std::none_of(t.cbegin(), t.cend(),
                        [](QChar c) { return c.isLetter() || (c.isDigit() && c != u'0'); });
  }

  QLineEdit* campo_;
  bool soComZeros_;
  bool focoDoClique_ = false;
  bool selecionadoSemClique_ = false;  // taken whole by a focus that came without a click
  bool teveFoco_ = false;
};

}  // namespace

void SelecionaTudoAoFocar(QLineEdit* campo, bool soComZeros) {
  new SelecaoAoFocar(campo, soComZeros);
}

void InstalaTeclaNumerica(QWidget* campo) {
  campo->installEventFilter(new FiltroTecla(&TeclaNumerica, campo));
  if (auto* e = qobject_cast<QLineEdit*>(campo)) SelecionaTudoAoFocar(e);
}

void InstalaTeclaValor(QWidget* campo) {
  campo->installEventFilter(new FiltroTecla(&TeclaValor, campo));
  if (auto* e = qobject_cast<QLineEdit*>(campo)) SelecionaTudoAoFocar(e);
}

QValidator::State ValidadorMaiusculas::validate(QString& texto, int&) const {
  texto = texto.toUpper();
  return Acceptable;
}

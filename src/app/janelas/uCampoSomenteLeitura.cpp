#include "app/janelas/uCampoSomenteLeitura.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTimer>

namespace {

// Keeps the cursor of a read-only field at its beginning when the program sets the text.
class GuardaInicio : public QObject {
 public:
  explicit GuardaInicio(QLineEdit* campo) : QObject(campo), campo_(campo) {
    campo->installEventFilter(this);
    campo->setCursorPosition(0);
    connect(campo, &QLineEdit::textChanged, this, [this] { volta(); });
    // The same text set again changes no text, but still takes the cursor to the end.
    connect(campo, &QLineEdit::cursorPositionChanged, this, [this](int, int nova) {
      if (nova == campo_->text().size()) volta();
    });
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    // A field that becomes read only (a register row saved or only browsed) shows the
    // beginning of what it already holds.
    if (e->type() == QEvent::ReadOnlyChange) volta();
    // A key the user types into the field moves the cursor while it is handled.
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::InputMethod) {
      teclaDoUsuario_ = true;
      QTimer::singleShot(0, this, [this] { teclaDoUsuario_ = false; });
    }
    return false;
  }

 private:
  void volta() {
    if (!campo_->isReadOnly() || teclaDoUsuario_) return;
    // The user selecting in this field; a button held elsewhere (the double click that picks
    // a row of a lookup and fills the field) does not count.
    if (QGuiApplication::mouseButtons() != Qt::NoButton && campo_->underMouse()) return;
    campo_->setCursorPosition(0);
  }

  QLineEdit* campo_;
  bool teclaDoUsuario_ = false;
};

}  // namespace

void MostraInicioDoTexto(QLineEdit* campo) {
  new GuardaInicio(campo);
}

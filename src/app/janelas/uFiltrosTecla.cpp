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

// The property that marks an edit given a way to take its content on focus (once only).
constexpr char kSelecaoInstalada[] = "folhaSelecaoAoFocar";
// The property that holds the value the program proposed (MarcaValorProposto).
constexpr char kValorProposto[] = "folhaValorProposto";

enum class Modo { Tudo, SoComZeros, Mascara };

// Whether a masked edit holds anything typed in its input positions.
bool temDigitado(const QLineEdit* campo) {
  return PrimeiraLacuna(campo) > 0 || std::any_of(campo->text().cbegin(), campo->text().cend(),
                                                  [](QChar c) { return c.isLetterOrNumber(); });
}

// Selects a number field's content when it gets the focus. The click that brings the focus
// first places the cursor (the press), so the selection is made when the button is released,
// unless the clerk dragged over a part of the text meanwhile. A field reached by the keyboard
// (Tab after a lookup code) is often clicked anyway before typing: that first click keeps the
// whole content taken, or the cursor would land after a full field's last digit and the
// typing would go nowhere.
class SelecaoAoFocar : public QObject {
 public:
  SelecaoAoFocar(QLineEdit* campo, Modo modo) : QObject(campo), campo_(campo), modo_(modo) {
    campo->setProperty(kSelecaoInstalada, true);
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
        if (!seleciona()) {
          // A blank masked field is typed from its first position, wherever it was clicked.
          if (modo_ == Modo::Mascara) {
            if (razao == Qt::MouseFocusReason)
              focoDoClique_ = true;
            else
              campo_->setCursorPosition(PrimeiraLacuna(campo_));
          }
          break;
        }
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
        if (focoDoClique_ && !campo_->hasSelectedText()) {
          if (seleciona())
            campo_->selectAll();
          else
            campo_->setCursorPosition(PrimeiraLacuna(campo_));
        } else if (modo_ == Modo::Mascara && !campo_->hasSelectedText() &&
                   campo_->cursorPosition() > PrimeiraLacuna(campo_)) {
          // Past what is typed, into the blanks: typing goes on where the typed digits end.
          campo_->setCursorPosition(PrimeiraLacuna(campo_));
        }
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
  // Whether the focus takes the whole content: always for a number field; for a masked one,
  // whatever it holds (a blank one takes the cursor to its start instead); with soComZeros,
  // only what holds nothing typed yet: zeros, or a mask's blanks and punctuation
  // ("  .  .  -", "__/__/____"), whose click would otherwise leave the cursor in the middle.
  // And, either way, a value the program proposed and the clerk has not changed.
  bool seleciona() const {
    const QString t = campo_->text();
    const QString proposto = campo_->property(kValorProposto).toString();
    if (!proposto.isEmpty() && t == proposto) return true;
    switch (modo_) {
      case Modo::Tudo:
        return true;
      case Modo::Mascara:
        return temDigitado(campo_);
      case Modo::SoComZeros:
        break;
    }
    return std::none_of(t.cbegin(), t.cend(),
                        [](QChar c) { return c.isLetter() || (c.isDigit() && c != u'0'); });
  }

  QLineEdit* campo_;
  Modo modo_;
  bool focoDoClique_ = false;
  bool selecionadoSemClique_ = false;  // taken whole by a focus that came without a click
  bool teveFoco_ = false;
};

}  // namespace

void SelecionaTudoAoFocar(QLineEdit* campo, bool soComZeros) {
  if (campo->property(kSelecaoInstalada).toBool()) return;
  new SelecaoAoFocar(campo, soComZeros ? Modo::SoComZeros : Modo::Tudo);
}

void MarcaValorProposto(QLineEdit* campo, const QString& proposto) {
  campo->setProperty(kValorProposto, proposto.isEmpty() ? QVariant() : QVariant(proposto));
}

void CampoComMascara(QLineEdit* campo, const QString& mascara) {
  campo->setInputMask(mascara);
  if (campo->property(kSelecaoInstalada).toBool()) return;
  new SelecaoAoFocar(campo, Modo::Mascara);
}

int PrimeiraLacuna(const QLineEdit* campo) {
  QString mascara = campo->inputMask();
  QChar branco = u' ';
  // Qt writes the blank character after the mask: "99/99/9999;_".
  if (mascara.size() >= 2 && mascara[mascara.size() - 2] == u';') {
    branco = mascara.back();
    mascara.chop(2);
  }
  const QString mostrado = campo->displayText();
  static const QString entradas = QStringLiteral("AaNnXx90Dd#HhBb");
  int posicao = 0;
  bool literal = false;
  for (QChar c : mascara) {
    if (literal) {
      literal = false;
      ++posicao;
      continue;
    }
    if (c == u'\\') {
      literal = true;
      continue;
    }
    // Case and its end take no position.
    if (c == u'>' || c == u'<' || c == u'!') continue;
    if (entradas.contains(c) && (posicao >= mostrado.size() || mostrado[posicao] == branco))
      return posicao;
    ++posicao;
  }
  return posicao;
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

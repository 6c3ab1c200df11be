#pragma once

#include <QChar>
#include <QObject>
#include <QValidator>

class QLineEdit;
class QWidget;

// Applies a key routine (TeclaNumerica, TeclaValor) to the characters typed into a widget:
// a key press whose printable character the routine turns into the null character is
// swallowed. Keys that type nothing printable (Backspace, Enter, Tab, Escape, arrows,
// Delete) and shortcuts with Ctrl or Meta pass untouched, so editing, focus moves and the
// clipboard keep working.
class FiltroTecla : public QObject {
  Q_OBJECT

 public:
  using Rotina = QChar (*)(QChar);
  FiltroTecla(Rotina rotina, QObject* parent);

  // True when the routine lets every printable character of `texto` through.
  static bool aceita(Rotina rotina, const QString& texto);

 protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

 private:
  Rotina rotina_;
};

// Turns what is typed into an edit into capitals, as the forms' edits always did.
class ValidadorMaiusculas : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& texto, int& posicao) const override;
};

// Installs the filter on the widget (owned by it): only digits are typed. An edit also takes
// its whole content when it gets the focus (SelecionaTudoAoFocar).
void InstalaTeclaNumerica(QWidget* campo);
// Installs the filter on the widget (owned by it): digits and the comma are typed. An edit
// also takes its whole content when it gets the focus (SelecionaTudoAoFocar).
void InstalaTeclaValor(QWidget* campo);

// A number field ("0", "0,00", "00000"): when it gets the focus, by a click or by the keyboard
// (Tab, Enter moving on, a shortcut, the program putting the clerk there), its whole content
// is selected, so that what is typed replaces it instead of joining it (40 typed over "0" is
// 40, not 400). A click into a field that already has the focus, or a drag that selects a
// part, places the cursor or keeps that part as usual. With `soComZeros`, only while the field
// holds nothing typed yet: zeros (a code or account not yet typed) or an input mask's blanks
// (an empty date, CEP or CPF, typed then from its first position); a value typed is edited
// where it is clicked.
// A field that already takes its content this way, or as a masked field, is left as it is.
void SelecionaTudoAoFocar(QLineEdit* campo, bool soComZeros = false);

// Marks the value an edit shows as the program's proposal, not the clerk's typing (what a new
// row starts with: the installation's CNPJ and name, a proposed code), or clears the mark
// (`proposto` empty). While the edit still shows it, the focus takes it whole, by a click too,
// so that what is typed replaces it instead of joining it ("...SANTA LUZIAPREFEITURA...");
// a second click places the cursor to correct it. Only an edit given SelecionaTudoAoFocar(e,
// true) or CampoComMascara reads the mark.
void MarcaValorProposto(QLineEdit* campo, const QString& proposto);

// Makes an edit a masked field (CNPJ, CPF, CEP, PIS, a date, a telephone) under `mascara`, as Qt
// writes an input mask ("99.999.999/9999-99;_"). This is the one place a masked field is made.
// What is typed goes from the field's start, or replaces the whole value, never from where a
// click happened to put the cursor, which would shift the digits in silence: when the field
// gets the focus (a click, Tab, the program), a value in it is taken whole, and a blank one
// takes the cursor to its first position; a click into a field already focused places the
// cursor among the digits typed (to correct one) but never past them, into the blanks, where
// it goes back to the first blank.
void CampoComMascara(QLineEdit* campo, const QString& mascara);

// The first input position of a masked edit that holds a blank: where typing goes on; the end of
// the mask when every position is typed.
int PrimeiraLacuna(const QLineEdit* campo);

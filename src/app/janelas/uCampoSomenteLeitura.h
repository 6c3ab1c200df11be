#pragma once

class QLineEdit;

// A read-only edit that shows a saved value (a user's name, a status) shows it from its
// first character, as a long name is read: QLineEdit::setText leaves the cursor, and with it
// the view, at the end of the text. After this call, every text the program sets on `campo`
// while it is read-only (the same text again included), and the text it holds when it
// becomes read-only, shows from its beginning; the cursor the user moves with the keys or
// the mouse stays where he puts it.
void MostraInicioDoTexto(QLineEdit* campo);

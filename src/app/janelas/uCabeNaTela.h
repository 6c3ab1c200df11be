#pragma once

class QDialog;
class QWidget;

// Makes a window fit the screen it opens on, whatever the size its layout asks for: every
// window must be usable on a 1366 x 768 screen.
//
// When it first shows: a drop-down list whose longest caption (a code with its long
// description) would make the window wider than half the screen takes the width the window
// gives it instead (its open list still shows the captions whole); then, where the window
// still cannot fit, its content goes into a scrolling area, a last row of buttons below it
// and always in sight. Each time it shows, the window is kept inside the screen, below the
// main window's menu bar: no window hides the menu.
//
// The window registry applies it to every window it creates.
void CabeNaTela(QDialog* janela);

// A control at least as wide as `caracteres` capitals of its font (the registers keep their
// texts in capitals): a name shown beside its code is read whole at 1366 pixels, whatever the
// other rows of its grid ask.
void LarguraParaCaracteres(QWidget* controle, int caracteres);

#pragma once

class QWidget;

// The window a message box, or a dialog opened with no owner of its own, belongs to and opens
// centred on: the window the clerk works in. That is the modal dialog on top, else the window
// with the focus, else the program's main window; only a window on the screen (not hidden,
// closed or minimized, not a drop-down list or a tip). The window system tells Qt late which
// window has the focus: a dialog just closed may still pass for it, and a box centred on it
// would open where it stood (or, for a window never shown, at the top-left corner) and go with
// it when it is deleted. None when the program shows no such window: the box then centres on
// the screen. `exceto`: a dialog asking for its own owner, never its own.
QWidget* DonoDaCaixa(const QWidget* exceto = nullptr);

// Whether `janela` can own a box: a window on the screen, as above.
bool PodeSerDono(const QWidget* janela);

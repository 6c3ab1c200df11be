#pragma once

#include <QMargins>
#include <functional>
#include <optional>

class QDialog;
class QRect;
class QWidget;

// Makes a window fit the room the screen gives it, whatever the size its layout asks for: every
// window must be usable on a 1366 x 768 screen. Its room is the screen's below the main
// window's menu bar and above its status bars: no window or box hides the menu or the status
// bars.
//
// Before it first shows: a drop-down list whose longest caption (a code with its long
// description) would make the window wider than half the screen takes the width the window
// gives it instead (its open list still shows the captions whole); a row of tabs that the
// room can show whole is shown whole, not scrolled; then, where the window still cannot fit,
// its content goes into a scrolling area, a last row of buttons below it and always in sight.
// When it first shows it takes the size its content asks for, and the width its title needs,
// as far as the room goes (not the part of the screen a window is given by default), so that
// nothing scrolls that the room could show and no title is cut short; each time it shows or
// moves its frame is kept inside the room (QuadroDaJanela), also before the window system has
// framed it (a move the window system reports, once its reports have settled: it may tell of a
// window it is framing at a passing place). A window that asks for the whole screen (maximized, as
// the report preview) takes the whole room instead. A message box sizes itself to its text as it
// shows, and is kept in the room the same way; one shown before the main window centres on the
// screen's room. Its size and place are settled before its window goes on the screen (what its
// layouts still ask for handled, a message box's title held by its own size rule): a window that
// changed size once there would be sent its place as the window system last told it, which, while a
// window manager is still framing it, is not where it goes.
//
// The window registry applies it to every window it creates, the message boxes to
// themselves, and InstalaCabeNaTela to every other dialog of the program.
void CabeNaTela(QDialog* janela);

// Every dialog the program shows fits its room as above, those not made by the window
// registry too (lookups, entry dialogs, file and message boxes), and every drop-down list (of a
// list box, a completer, a calendar) opens inside the room, its items scrolling. Installed
// once, at start.
void InstalaCabeNaTela();

// The room a window has on its screen, as above.
QRect AreaDaJanela(const QWidget* janela);

// The window's frame (its inside and what the window system adds around it: title bar, borders)
// where it is, or, before the window system has framed the window, where it will be: the frame
// a window is kept in its room by. Until the window system tells a window's frame, Qt places
// the window's inside where it is moved and the title bar comes above it; so the frame is
// reckoned as the main window's (the same window manager frames both), or a title bar's
// height.
QRect QuadroDaJanela(const QWidget* janela);

// Centres the window's frame (QuadroDaJanela) on `lugar`, a place on the screen (the clerk's
// window, told to another process), and keeps it in its room; nothing for an empty place.
void CentraEm(QWidget* janela, const QRect& lugar);

// The width the window's title bar needs to show its title whole (its icon and buttons
// included), as a window is first sized, and again when its title grows, within its room.
int LarguraDoTitulo(const QWidget* janela);

// What the window system has told of a window's frame; none while it has not. Qt's answer by
// default; a test gives its own to act as a window manager that frames windows late.
using MolduraInformada = std::function<std::optional<QMargins>(const QWidget* janela)>;
// Empty: Qt's answer again.
void DefineMolduraInformada(MolduraInformada informada);

// A part of a window that scrolls only where the screen is short of room: it asks for its
// content's whole size, and the window may still be made smaller, its buttons around it
// staying in sight (a register's fields above its buttons).
QWidget* RolagemSeFaltarEspaco(QWidget* conteudo, QWidget* pai);

// A control at least as wide as `caracteres` capitals of its font (the registers keep their
// texts in capitals): a name shown beside its code is read whole at 1366 pixels, whatever the
// other rows of its grid ask.
void LarguraParaCaracteres(QWidget* controle, int caracteres);

#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>
#include <memory>

class QMessageBox;

// The clerk's question about a call into the database that passed its bound
// (bd::InstalaPerguntaEspera): go on waiting, or stop. The program's thread is inside the
// database engine while it is asked, so the box is shown by a process of its own, the program
// started again with one of the arguments below, the text and the descriptor it says on that
// the box is shown; it closes by itself when the call comes back. A box that cannot be started
// (no memory), or does not show in time, is answered RespostaEspera::NaoMostrada.

inline constexpr char kArgumentoPerguntaEspera[] = "--pergunta-espera";
inline constexpr char kArgumentoAvisoEspera[] = "--aviso-espera";

// Installs the question for this process: `programa` (the program's own executable) shows it.
// From then on the program keeps the place of the window the clerk works in (DonoDaCaixa), and
// the box opens centred on it, as every box of the program does.
void InstalaPerguntaDeEspera(const QString& programa);

// The place kept (the inside of the window the clerk works in, on the screen); null while the
// program shows no window. Read by the watch's thread: the program's own thread is inside the
// engine when the box is asked for, and no window may be touched from another thread.
QRect LugarDoDono();
// The place as the box's process gets it ("x,y,largura,altura"), and back (null when the text
// is not one).
QByteArray TextoDoLugar(const QRect& lugar);
QRect LugarDoTexto(const char* texto);
// Puts the box, as it shows, centred on `lugar` and inside the screen's room (a null place
// leaves it where Qt centres it, on the screen).
void CentraCaixaEm(QMessageBox& caixa, const QRect& lugar);

// Whether the program was started to show the question (its arguments, as main gets them: the
// argument, the text, the descriptor and, when the program showed a window, the place of it).
bool PedeAPerguntaDeEspera(int argc, char** argv);
// Shows it, in that process: the exit status says the answer (0 go on waiting, 1 stop).
int MostraPerguntaDeEspera(int argc, char** argv);

// The box of the question (`aviso`: the notice of a call that did not come back, with nothing to
// choose), and the exit status of the button it ended on.
std::unique_ptr<QMessageBox> CaixaDaPerguntaDeEspera(const QString& texto, bool aviso);
int RespostaDaCaixaDeEspera(const QMessageBox& caixa);
inline constexpr int kContinuarEsperando = 0;
inline constexpr int kPararDeEsperar = 1;

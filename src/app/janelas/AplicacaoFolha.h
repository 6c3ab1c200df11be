#pragma once

#include <QApplication>
#include <QString>

// The application object of the system's programs with windows (the program, and the box of
// its wait question), which ends them as app/dados/FimSemMemoria.h says when memory runs out.
//
// Painting never waits without end. Qt hands big fills, conversions and scalings of pictures to
// the threads of its global pool and waits for them; a thread the pool cannot start (no memory
// left for its stack) leaves its share undone and that wait without end, inside a paint event.
// So the pool's threads are all started here, at start, and never expire: painting never starts
// one later. A start that cannot have them ends as an end by memory does.
//
// A failed allocation that no handler caught reaches the event loop: the program ends, telling
// the clerk in a box, or, with no room even for that, by the note the next start shows.
class AplicacaoFolha : public QApplication {
 public:
  AplicacaoFolha(int& argc, char** argv);
  bool notify(QObject* alvo, QEvent* evento) override;
};

// Starts every thread of Qt's global pool now, and keeps them: whether all of them started
// within a bounded wait.
bool IniciaThreadsDaPintura();

// Ends the program because memory ran out in its event loop: the box, or the note.
[[noreturn]] void EncerraProgramaSemMemoria() noexcept;

// The box's text.
QString TextoSemMemoriaNoPrograma();

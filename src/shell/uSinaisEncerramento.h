#pragma once

#include <functional>

// A request from the system to end the program (SIGTERM at logout or shutdown, SIGINT,
// SIGHUP) ends it like EncerraPrograma: the database is detached cleanly and nothing is
// asked. The embedded database engine handles these signals itself by shutting down under
// the program's feet, after which detaching never returns; so they are blocked in every
// thread from the start and read by the event loop instead.

// First thing in main, before any thread (the database engine's, Qt's) exists.
void BloqueiaSinaisDeEncerramento();
// Once the application object exists: the event loop reads the blocked signals.
void InstalaEncerramentoPorSinal();
// Runs `f` (which starts another program) with the signals unblocked, so that the
// program it starts does not inherit the block.
void ComSinaisLiberados(const std::function<void()>& f);

#pragma once

#include <functional>

// Ends the program without asking anything (the login's Cancelar, the users register after
// a saved user, a failed remote connection): the event loops stop and the main window goes
// away with the process, without its close confirmation.
void EncerraPrograma();

// Whether EncerraPrograma has been called in this run.
bool ProgramaEncerrando();

// Replaces what EncerraPrograma does (tests record the request instead of stopping their
// event loop); an empty function restores the default. Returns the previous one.
std::function<void()> InstalaEncerramento(std::function<void()> f);

// Forgets an earlier EncerraPrograma (tests).
void ReiniciaEncerramento();

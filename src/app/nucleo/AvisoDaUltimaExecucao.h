#pragma once

#include <QString>

// At start, before the login: why the last run of this computer and account ended, when it
// could not say so itself and left word in the program folder `pastaSistema`
// (app/dados/FimSemMemoria.h). Logged, the note removed, and shown once. Whether there
// was one.
bool AvisaFimDaUltimaExecucao(const QString& pastaSistema);

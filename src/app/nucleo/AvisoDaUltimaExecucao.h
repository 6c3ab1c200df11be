#pragma once

#include <QString>

// At start, before the login: why the last runs of this computer and account ended, when they
// could not say so themselves and left word in the program folder `pastaSistema`
// (app/dados/FimSemMemoria.h). Each logged, its note removed, and shown once. Whether there
// was one.
bool AvisaFimDaUltimaExecucao(const QString& pastaSistema);

#pragma once

#include <QString>

// Entry i (1..20) of the built-in event table that InitializeGlobals copies into the
// session arrays; also what a new database is seeded with.
struct TEventoSistema {
  QString Codigo, Nome, Tipo;
};
TEventoSistema EventoSistemaPadrao(int i);

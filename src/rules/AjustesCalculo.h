#pragma once

#include <QStringList>

// What the payroll calculation takes from the installation and the session. Its callers (the
// payroll update dialog, the employee register's calculation, the benchmark) fill it and hand
// it over, so that the calculation itself reads no process-wide state.
namespace regras {

struct AjustesCalculo {
  // Every month counts 30 days (the installation profile's MesDe30Dias).
  bool mesDe30Dias = false;
  // The built-in event codes; by default the twenty every database is seeded with.
  QStringList eventosSistema = EventosSistemaPadrao();

  static QStringList EventosSistemaPadrao();
};

// The settings as the logged-in session holds them (MesDe30Dias, EventosSistemaCodigos).
AjustesCalculo AjustesDaSessao();

}  // namespace regras

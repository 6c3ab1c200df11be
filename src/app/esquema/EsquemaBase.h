#pragma once

#include <QStringList>

namespace bd {
class Conexao;
}

namespace esquema {

// The tables that a new database starts with, before the upgrade list runs: the tables
// that came with the database file of every installation, with their base columns only
// (the upgrade adds the rest, so that it has the same work to do on a new database as on
// an old one), their primary keys and the indexes the payroll's queries need. No foreign
// keys: registers and imports remove detail rows themselves, and some keep them on purpose.
const QStringList& ComandosEsquemaBase();

// Runs the statements above, each committed on its own. Throws bd::ErroBanco.
void CriaEsquemaBase(bd::Conexao& conexao);

// The rows the database file carried: the twenty built-in events with the attributes the
// system gives them when it recreates them (automatic, every flag "N", priority 0). Needs
// the upgrade's columns, so it runs after the upgrade list.
void InsereLinhasBase(bd::Conexao& conexao);

}  // namespace esquema

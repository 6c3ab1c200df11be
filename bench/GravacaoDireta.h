#pragma once

#include <QString>
#include <QVector>

#include "payroll/Ficha.h"

namespace bd {
struct ParametrosConexao;
}

namespace bench {

// Writes the employees' months as the payroll run stores them (the automatic entries
// deleted and inserted again, the written fields of the month record updated), through
// Firebird's client interface alone: its own attachment, statements prepared once, values
// placed by hand in the messages the engine describes, one transaction for all. The floor
// no data layer can go under. The seconds it took, from the first statement's preparation
// to the commit. Throws std::runtime_error with the engine's message.
double GravaDireto(const bd::ParametrosConexao& banco, const QVector<calculo::Ficha>& fichas,
                   const QString& mes, const QString& ano);

}  // namespace bench

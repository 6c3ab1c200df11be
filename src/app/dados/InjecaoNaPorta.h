#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace bd {

// For tests of the faults a test cannot make happen on demand (a disk that fills in the middle
// of a work): an answer of the engine, as its status carries it. The first code, then the
// texts it names (an operation and a file), then the other codes, then the system's error
// number when not 0.
struct StatusDoMotor {
  QVector<qint64> codigos;
  QStringList textos;
  int erroDoSistema = 0;
};

// Asked, with its SQL, before each statement the data layer executes; a status it returns is
// what the engine answers, at the engine's door, instead of executing the statement. Returns
// the one it replaces; an empty one (the default) injects nothing.
using InjecaoNaPorta = std::function<std::optional<StatusDoMotor>(const QString& sql)>;
InjecaoNaPorta InjetaNaPorta(InjecaoNaPorta injecao);

}  // namespace bd

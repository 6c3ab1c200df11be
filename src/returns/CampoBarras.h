#pragma once

#include <QString>

// The "|"-separated returns (DIRF, MANAD) write values as they stand.
namespace retornos {

// A value as a "|" record carries it: a "|" inside it would split it into two fields and a
// CR or LF the record into two lines, so each is written as a blank; same length.
QString CampoBarras(QString valor);

}  // namespace retornos

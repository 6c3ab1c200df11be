#pragma once

#include <QString>
#include <QStringList>

// The ";" files (census, employee register, transparency, SIOPE, MANAD list, the manager of
// consignments): values written as they stand, nothing quoted; the receivers read no quotes.
namespace csv {

// A value as a ";" file carries it: a ";" inside it becomes "," and a CR or LF a blank, so that
// a name can neither shift the columns nor split the line.
QString Campo(QString texto);

// The values, each through Campo and followed by ";"; the file's line writer ends the line.
QString Linha(const QStringList& valores);

}  // namespace csv

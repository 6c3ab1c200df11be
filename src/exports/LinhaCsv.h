#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The ";" files of the exports (census, employee register): values written as they stand, each
// followed by ";", the line ended by CR LF, Windows-1252.
namespace csv {

// A value as a ";" file carries it: a ";" inside it becomes "," and a line break a blank, so
// that a name can neither shift the columns nor split the line.
QString Campo(const QString& texto);

// The values, each followed by ";", and CR LF, as Windows-1252 bytes (a character the code
// page lacks as "?").
QByteArray Linha(const QStringList& valores);

}  // namespace csv

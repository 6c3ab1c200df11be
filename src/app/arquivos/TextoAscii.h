#pragma once

#include <QString>

// The text as the files whose layouts take printable ASCII only (CNAB 240, SEFIP, RAIS) write
// their names: TiraAcentos, then Ñ and ñ as N and n, the typographic quotes as "'", the dashes
// as "-", and every other character outside printable ASCII as a blank; same length.
QString TiraAcentosAscii(const QString& texto);

#pragma once

#include <QString>

// Accented Latin-1 letters and the ordinals ª º replaced by plain letters; same length.
// Å, Ñ, Ý, ÿ and the like stay as they are.
QString TiraAcentos(const QString& texto);

namespace arquivos {

// A name as two registers of one person may differ in it: no accents, capitals, single blanks.
QString NomeComparavel(const QString& nome);

}  // namespace arquivos

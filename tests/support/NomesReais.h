#pragma once

#include <QStringList>

namespace teste {

// Names and texts as real data holds them, each readable in UTF-8 and, where Windows-1252 has
// its characters, in Windows-1252: Portuguese with every accent, punctuation beside letters
// ("IPÊ–RS", "SÃO JOSÉ…": Windows-1252 bytes that are UTF-8 by accident), names of European,
// Spanish, Vietnamese and Cyrillic origin, and signs.
inline QStringList NomesReais() {
  return {QStringLiteral("JOSÉ DA CONCEIÇÃO"),
          QStringLiteral("CÂMARA MUNICIPAL"),
          QStringLiteral("PALHOÇA"),
          QStringLiteral("Folha Pública Nº 1"),
          QStringLiteral("IPÊ–RS"),
          QStringLiteral("SÃO JOSÉ…"),
          QStringLiteral("JOSÉ “ZÉ” SILVA"),
          QStringLiteral("AÇUDE–PB"),
          QStringLiteral("ÓRGÃO “X”"),
          QStringLiteral("GUARAPUÃ"),
          QStringLiteral("Kőváry"),
          QStringLiteral("MUÑOZ"),
          QStringLiteral("KÖHLER"),
          QStringLiteral("Dvořák"),
          QStringLiteral("Łukasz Wójcik"),
          QStringLiteral("Ștefan Țepeș"),
          QStringLiteral("Nguyễn Văn Đặng"),
          QStringLiteral("Øystein Ærø"),
          QStringLiteral("naïve façade"),
          QStringLiteral("São João–PR"),
          QStringLiteral("R$ 1.000,00 – € 200"),
          QStringLiteral("Nº 3ª 2º °C"),
          QStringLiteral("Иван"),
          QStringLiteral("Ç–"),
          QStringLiteral("É…"),
          QStringLiteral("Í“"),
          QStringLiteral("Ó”"),
          QStringLiteral("Ü–"),
          QStringLiteral("ª"),
          QStringLiteral("µ")};
}

}  // namespace teste

#pragma once

#include <QString>
#include <QStringList>

// The RAIS type of a bond ("tipo de vínculo"), read from what the employee register keeps: the
// bond (SERVIDORES.IDVINCULO), the labour regime (REGIME), the SEFIP category, and the pension
// scheme and the FGTS of the December month record.
namespace rais {

struct FatosDoVinculo {
  QString vinculo, nomeVinculo;  // the bond's code and its name in the "Vínculos" register
  QString regime;                // "01" statutory, "02" CLT, or the list's text
  QString categoriaSefip;
  // The December month record of the base year, and its switches.
  bool dezembro = false;
  QString descontaInss, descontaRpps, fgts;
};

// The type written where the register does not tell one.
inline const QString kTipoPadrao = QStringLiteral("31");

struct TipoDeVinculo {
  QString codigo;
  // What the register does not tell, or where it contradicts itself, with the code written;
  // empty when it tells the type.
  QStringList avisos;
  // The type is kTipoPadrao for want of the December record (whose absence is named once, with
  // every value that comes from it).
  bool semDezembro = false;
};

// CLT (regime "02", or the FGTS in December): 10, or 90, 80, 55 for the SEFIP categories 04
// (fixed term, Law 9.601), 05 (director with FGTS), 07 (apprentice); otherwise statutory: an
// effective servant 30 under the own scheme and 31 under the general one, a commissioned or a
// contracted one 35 (not effective, not under the CLT). A retired person, a pensioner and an
// elected office are no bond the RAIS lists; they, a bond code the system does not know, and an
// effective servant whose scheme the December record does not tell are written kTipoPadrao
// and named.
TipoDeVinculo TipoDoVinculo(const FatosDoVinculo& f, int anoBase);

}  // namespace rais

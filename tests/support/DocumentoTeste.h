#pragma once

#include <QString>
#include <QStringList>

#include "reports/engine/Documento.h"

// Reading a laid-out report in tests (header-only: for tests that link the report engine).

// What the report prints under its column header, band by band, in order, every page:
// "Band: text|text|...".
inline QStringList CorpoDoDocumento(const rel::Documento& d) {
  QStringList r;
  for (const rel::Pagina& p : d.paginas)
    for (const rel::BandaImpressa& b : p.bandas)
      if (b.tipo != rel::TipoBanda::CabecalhoPagina && b.tipo != rel::TipoBanda::CabecalhoColunas &&
          b.tipo != rel::TipoBanda::RodapePagina)
        r.append(b.nome + QStringLiteral(": ") + p.textos(b).join(u'|'));
  return r;
}

// The texts of a band of a page joined by "|"; empty when the page does not print it.
inline QString TextosDaBanda(const rel::Pagina& p, const QString& banda) {
  const rel::BandaImpressa* b = p.banda(banda);
  return b ? p.textos(*b).join(u'|') : QString();
}

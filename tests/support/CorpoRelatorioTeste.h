#pragma once

#include <QString>
#include <QStringList>

#include "reports/engine/Documento.h"
#include "reports/engine/Pintor.h"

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

// The one-line texts wider than their area in the report's font: "text (width > area)".
inline QStringList TextosMaioresQueAArea(const rel::Documento& d) {
  QStringList r;
  for (const rel::Pagina& p : d.paginas)
    for (const rel::Item& i : p.itens) {
      const auto* t = std::get_if<rel::ItemTexto>(&i);
      if (!t || t->quebraLinhas || t->texto.contains(u'\n')) continue;
      const double largura = rel::LarguraDoTexto(t->texto, t->fonte);
      if (largura > t->area.width() + 1e-3)
        r << QStringLiteral("%1 (%2 > %3)").arg(t->texto).arg(largura).arg(t->area.width());
    }
  return r;
}

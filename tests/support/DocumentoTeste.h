#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

#include "reports/engine/Documento.h"
#include "reports/engine/Pintor.h"

// A laid-out report read band by band, in printing order over all pages, for tests that
// check what a report printed (header only: tests that use it link the report layer).
struct BandaLida {
  int pagina = 0;  // 1-based
  QString nome;
  QString texto;  // the band's texts joined by "|"
  QColor cor;
};

inline std::vector<BandaLida> BandasLidas(const rel::Documento& d) {
  std::vector<BandaLida> r;
  int n = 0;
  for (const rel::Pagina& p : d.paginas) {
    ++n;
    for (const rel::BandaImpressa& b : p.bandas)
      r.push_back({n, b.nome, p.textos(b).join(u'|'), b.cor});
  }
  return r;
}

// The texts of the printed bands of that name, in order.
inline QStringList TextosDasBandas(const rel::Documento& d, const QString& nome) {
  QStringList r;
  for (const BandaLida& b : BandasLidas(d))
    if (b.nome == nome) r << b.texto;
  return r;
}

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

// The one-line texts wider than their area as the report's font draws them, or out of the
// frame the bands lie in: "text (width > area)"; and the texts broken at words that have a
// word wider than their area, or more lines than it holds: "text (word or height > area)".
inline QStringList TextosCortados(const rel::Documento& d) {
  QStringList r;
  for (const rel::Pagina& p : d.paginas)
    for (const rel::Item& i : p.itens) {
      const auto* t = std::get_if<rel::ItemTexto>(&i);
      if (t && t->quebraLinhas) {
        for (const QString& palavra : t->texto.split(u' ', Qt::SkipEmptyParts))
          if (const double l = rel::LarguraDoTexto(palavra, t->fonte); l > t->area.width() + 1e-3)
            r << QStringLiteral("%1 (%2: %3 > %4)")
                     .arg(t->texto, palavra)
                     .arg(l)
                     .arg(t->area.width());
        const double altura =
            rel::AlturaDoTexto(t->texto, t->fonte, t->area.width(), t->quebraLinhas);
        if (altura > t->area.height() + 1e-3)
          r << QStringLiteral("%1 (altura %2 > %3)")
                   .arg(t->texto)
                   .arg(altura)
                   .arg(t->area.height());
        continue;
      }
      if (!t || t->texto.contains(u'\n')) continue;
      const double largura = rel::LarguraDoTexto(t->texto, t->fonte);
      if (largura > t->area.width() + 1e-3 || t->area.left() < p.esquerdaBandas - 1e-3 ||
          t->area.right() > p.esquerdaBandas + p.larguraBandas + 1e-3)
        r << QStringLiteral("%1 (%2 > %3)").arg(t->texto).arg(largura).arg(t->area.width());
    }
  return r;
}

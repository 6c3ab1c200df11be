#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

#include "reports/engine/Documento.h"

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

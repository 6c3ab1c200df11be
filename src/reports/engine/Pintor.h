#pragma once

#include <QFont>
#include <QPointF>
#include <QString>

#include "reports/engine/Documento.h"

class QPainter;

namespace rel {

// The installed family that stands in for a family named by a report form: sans-serif
// faces ("Arial", "Segoe UI", "Tahoma", ...) print in DejaVu Sans, serif faces ("Times
// New Roman") in DejaVu Serif, fixed-pitch faces ("Courier New") in DejaVu Sans Mono.
QString FamiliaInstalada(const QString& familia);

// A Qt font for `fonte` whose point size is multiplied by `fator`.
QFont FonteQt(const Fonte& fonte, double fator = 1.0);

// The height in millimetres that `texto` takes in `fonte` within `larguraMm` as the page
// is painted: its lines broken at line breaks and, with quebraLinhas, wrapped at words.
// It errs on the safe side (a text may get a little more room than it uses, never less).
double AlturaDoTexto(const QString& texto, const Fonte& fonte, double larguraMm, bool quebraLinhas);

// The width in millimetres that `texto` takes on one line in `fonte` as the page is painted.
double LarguraDoTexto(const QString& texto, const Fonte& fonte);

// Paints a page of the page model: its top-left corner at `origem` (device pixels of the
// painter's current coordinates) and `pxPorMm` device pixels per millimetre. The paper
// itself (white) is the caller's business.
void PintaPagina(QPainter& painter, const Pagina& pagina, double pxPorMm, QPointF origem = {});

}  // namespace rel

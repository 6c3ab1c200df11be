#include "reports/engine/Pintor.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

namespace rel {

QString FamiliaInstalada(const QString& familia) {
  static const QHash<QString, QString> mapa = {
      {QStringLiteral("times new roman"), QStringLiteral("DejaVu Serif")},
      {QStringLiteral("times"), QStringLiteral("DejaVu Serif")},
      {QStringLiteral("georgia"), QStringLiteral("DejaVu Serif")},
      {QStringLiteral("courier new"), QStringLiteral("DejaVu Sans Mono")},
      {QStringLiteral("courier"), QStringLiteral("DejaVu Sans Mono")},
      {QStringLiteral("consolas"), QStringLiteral("DejaVu Sans Mono")},
      {QStringLiteral("lucida console"), QStringLiteral("DejaVu Sans Mono")},
  };
  return mapa.value(familia.trimmed().toLower(), QStringLiteral("DejaVu Sans"));
}

QFont FonteQt(const Fonte& fonte, double fator) {
  QFont f(FamiliaInstalada(fonte.familia));
  f.setPointSizeF(std::max(0.1, fonte.pontos * fator));
  f.setBold(fonte.negrito);
  f.setItalic(fonte.italico);
  f.setUnderline(fonte.sublinhado);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

namespace {

// Texts are measured on a device of 720 dpi, where a point is ten pixels; the painter scales
// the same unhinted font to its device, so the measure holds there.
constexpr double kPxPorMmMedida = 720 / 25.4;

QFontMetricsF metricas(const Fonte& fonte) {
  static const QImage dispositivo = [] {
    QImage i(1, 1, QImage::Format_RGB32);
    i.setDotsPerMeterX(qRound(720 / 0.0254));
    i.setDotsPerMeterY(qRound(720 / 0.0254));
    return i;
  }();
  return QFontMetricsF(FonteQt(fonte), &dispositivo);
}

}  // namespace

double AlturaDoTexto(const QString& texto, const Fonte& fonte, double larguraMm,
                     bool quebraLinhas) {
  // A slightly narrower width breaks a line rather early than late: at worst a little room
  // is left over.
  constexpr double pxPorMm = kPxPorMmMedida;
  const QFontMetricsF m = metricas(fonte);
  QString t = texto;
  t.remove(u'\r');
  if (t.isEmpty()) return 0;
  int flags = Qt::AlignLeft | Qt::AlignTop;
  if (quebraLinhas) flags |= Qt::TextWordWrap;
  const QRectF r =
      m.boundingRect(QRectF(0, 0, std::max(1.0, larguraMm * 0.98 * pxPorMm), 1e7), flags, t);
  return r.height() / pxPorMm;
}

double LarguraDoTexto(const QString& texto, const Fonte& fonte) {
  return metricas(fonte).horizontalAdvance(texto) / kPxPorMmMedida;
}

namespace {

struct Escala {
  double k;
  QPointF origem;
  QRectF r(const QRectF& mm) const {
    return QRectF(origem.x() + mm.x() * k, origem.y() + mm.y() * k, mm.width() * k,
                  mm.height() * k);
  }
  QPointF p(const QPointF& mm) const { return origem + mm * k; }
};

Qt::Alignment alinhamentoQt(Alinhamento a) {
  switch (a) {
    case Alinhamento::Centro:
      return Qt::AlignHCenter;
    case Alinhamento::Direita:
      return Qt::AlignRight;
    default:
      return Qt::AlignLeft;
  }
}

}  // namespace

void PintaPagina(QPainter& painter, const Pagina& pagina, double pxPorMm, QPointF origem) {
  const Escala e{pxPorMm, origem};
  // A font of p points must measure p/72 inch on paper: the device turns points into
  // pixels by its own resolution, so scale by our pixels per millimetre against it.
  const double dpi = painter.device() ? painter.device()->logicalDpiY() : 96.0;
  const double fatorFonte = pxPorMm * 25.4 / dpi;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  const auto fundo = [&](const BandaImpressa& b) {
    painter.fillRect(e.r(pagina.areaDaBanda(b)), b.cor);
  };
  const auto desenho = [&](const Item& item) {
    if (const auto* c = std::get_if<ItemCaixa>(&item)) {
      const QRectF r = e.r(c->area);
      if (c->preenchimento.isValid()) painter.fillRect(r, c->preenchimento);
      if (c->contorno.isValid()) {
        QPen pen(c->contorno);
        pen.setWidthF(std::max(1.0, c->espessura * e.k));
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
      }
    } else if (const auto* l = std::get_if<ItemLinha>(&item)) {
      QPen pen(l->cor.isValid() ? l->cor : QColor(Qt::black));
      pen.setWidthF(std::max(1.0, l->espessura * e.k));
      pen.setCapStyle(Qt::FlatCap);
      painter.setPen(pen);
      painter.drawLine(e.p(l->linha.p1()), e.p(l->linha.p2()));
    } else if (const auto* im = std::get_if<ItemImagem>(&item)) {
      QRectF alvo = e.r(im->area);
      if (!im->esticar) {
        QSizeF s = QSizeF(im->imagem.size()).scaled(alvo.size(), Qt::KeepAspectRatio);
        alvo = QRectF(alvo.center() - QPointF(s.width() / 2, s.height() / 2), s);
      }
      painter.drawImage(alvo, im->imagem);
    } else if (const auto* t = std::get_if<ItemTexto>(&item)) {
      if (t->texto.isEmpty()) return;
      const QRectF r = e.r(t->area);
      painter.setFont(FonteQt(t->fonte, fatorFonte));
      painter.setPen(QColor::fromRgba(t->cor));
      int flags = int(alinhamentoQt(t->alinhamento)) | Qt::AlignTop;
      if (t->quebraLinhas) {
        flags |= Qt::TextWordWrap;
        painter.setClipRect(r);
      } else {
        // Cut at the sides, as a fixed-width label does; let the glyphs overhang
        // vertically.
        painter.setClipRect(QRectF(r.left(), r.top() - r.height(), r.width(), r.height() * 3));
      }
      painter.drawText(r, flags, t->texto);
      painter.setClipping(false);
    }
  };
  pagina.percorre(fundo, desenho);
  painter.restore();
}

}  // namespace rel

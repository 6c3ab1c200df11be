#pragma once

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

#include "reports/engine/Relatorio.h"

// The page model: what a laid-out report puts on each page, in millimetres from the
// sheet's top-left corner. Everything that shows or saves a report reads this.
//
// It is kept lean, as a report of tens of thousands of pages must fit in a desktop's
// memory: a text holds its font as a pointer into one table of the fonts in use (a
// report has a handful), a picture shares its pixels with the control it came from, and
// the document shares its pages when copied (the preview holds the same pages).
namespace rel {

// A font as the page model holds it: one shared copy per distinct font for the whole
// process (fonts in use are few), so every text of every page points at it.
class FonteImpressa {
 public:
  FonteImpressa();
  FonteImpressa(const Fonte& fonte);  // NOLINT: a Fonte reads as its shared copy
  const Fonte& operator*() const { return *f_; }
  const Fonte* operator->() const { return f_; }
  operator const Fonte&() const { return *f_; }  // NOLINT
  friend bool operator==(FonteImpressa a, FonteImpressa b) { return a.f_ == b.f_; }

 private:
  const Fonte* f_;
};

// A rectangle of the page model in millimetres, in single precision (far finer than
// anything prints) and so half the size of a QRectF: a report holds millions of them.
class AreaMm {
 public:
  AreaMm() = default;
  AreaMm(const QRectF& r)  // NOLINT: a QRectF reads as an area
      : x_(float(r.x())), y_(float(r.y())), w_(float(r.width())), h_(float(r.height())) {}
  operator QRectF() const { return QRectF(x_, y_, w_, h_); }  // NOLINT
  QRectF rect() const { return *this; }
  double left() const { return x_; }
  double top() const { return y_; }
  double right() const { return double(x_) + double(w_); }
  double bottom() const { return double(y_) + double(h_); }
  double width() const { return w_; }
  double height() const { return h_; }

 private:
  float x_ = 0, y_ = 0, w_ = 0, h_ = 0;
};

struct ItemTexto {
  AreaMm area;
  QString texto;
  FonteImpressa fonte;
  QRgb cor = 0xff000000;  // opaque black
  Alinhamento alinhamento = Alinhamento::Esquerda;
  bool quebraLinhas = false;
  // A number the control printed (an amount, a count): the CSV writes it as it stands, its
  // sign kept; any other text is a text cell.
  bool numero = false;
};

// A filled and/or outlined rectangle (framed labels, rectangles; a band's colour is its
// BandaImpressa's).
struct ItemCaixa {
  AreaMm area;
  QColor preenchimento;  // invalid: none
  QColor contorno;       // invalid: none
  double espessura = 0.2;
};

struct ItemLinha {
  QLineF linha;
  QColor cor;
  double espessura = 0.2;
};

struct ItemImagem {
  AreaMm area;
  QImage imagem;
  bool esticar = true;
};

using Item = std::variant<ItemTexto, ItemCaixa, ItemLinha, ItemImagem>;

// A band as it was printed on a page, with the range of its items. A band with a colour
// fills its area (Pagina::areaDaBanda) with it under its items.
struct BandaImpressa {
  TipoBanda tipo;
  QString nome;
  double topo = 0;
  double altura = 0;
  QColor cor;  // invalid or transparent: none
  int primeiroItem = 0;
  int fimItem = 0;  // one past the last
};

struct Pagina {
  int numero = 0;  // within its report
  QSizeF tamanho;
  // Where bands lie across the page: between the side margins.
  double esquerdaBandas = 0;
  double larguraBandas = 0;
  std::vector<Item> itens;
  std::vector<BandaImpressa> bandas;

  QRectF areaDaBanda(const BandaImpressa& banda) const {
    return QRectF(esquerdaBandas, banda.topo, larguraBandas, banda.altura);
  }
  // Whether the band fills its area with a colour.
  static bool temFundo(const BandaImpressa& banda) {
    return banda.cor.isValid() && banda.cor.alpha() > 0;
  }
  // What the page paints, in order: each coloured band's area (fundo(banda)), then the
  // band's items (desenho(item)).
  template <typename Fundo, typename Desenho>
  void percorre(Fundo&& fundo, Desenho&& desenho) const {
    size_t proximo = 0;
    for (const BandaImpressa& b : bandas) {
      for (; proximo < itens.size() && proximo < size_t(b.primeiroItem); ++proximo)
        desenho(itens[proximo]);
      if (temFundo(b)) fundo(b);
      for (; proximo < itens.size() && proximo < size_t(b.fimItem); ++proximo)
        desenho(itens[proximo]);
    }
    for (; proximo < itens.size(); ++proximo)
      desenho(itens[proximo]);
  }

  // Texts of the page in printing order.
  QStringList textos() const;
  // Texts of one printed band.
  QStringList textos(const BandaImpressa& banda) const;
  // Names of the printed bands, in order.
  QStringList nomesBandas() const;
  const BandaImpressa* banda(const QString& nome) const;
};

struct Documento {
  QString titulo;
  ConfiguracaoPagina configuracao;
  // Shared between copies until one of them changes: read a shared document through a
  // const reference, so that it is never copied page by page.
  QList<Pagina> paginas;

  bool vazio() const { return paginas.empty(); }
  int quantidadePaginas() const { return int(paginas.size()); }
};

}  // namespace rel

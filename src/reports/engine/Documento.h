#pragma once

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

#include "reports/engine/Relatorio.h"

// The page model: what a laid-out report puts on each page, in millimetres from the
// sheet's top-left corner. Everything that shows or saves a report reads this.
namespace rel {

struct ItemTexto {
  QRectF area;
  QString texto;
  Fonte fonte;
  QColor cor;
  Alinhamento alinhamento = Alinhamento::Esquerda;
  bool quebraLinhas = false;
};

// A filled and/or outlined rectangle (band colours, framed labels, rectangles).
struct ItemCaixa {
  QRectF area;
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
  QRectF area;
  QImage imagem;
  bool esticar = true;
};

using Item = std::variant<ItemTexto, ItemCaixa, ItemLinha, ItemImagem>;

// A band as it was printed on a page, with the range of its items.
struct BandaImpressa {
  TipoBanda tipo;
  QString nome;
  double topo = 0;
  double altura = 0;
  QColor cor;
  int primeiroItem = 0;
  int fimItem = 0;  // one past the last
};

struct Pagina {
  int numero = 0;  // within its report
  QSizeF tamanho;
  std::vector<Item> itens;
  std::vector<BandaImpressa> bandas;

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
  std::vector<Pagina> paginas;

  bool vazio() const { return paginas.empty(); }
  int quantidadePaginas() const { return int(paginas.size()); }
};

}  // namespace rel

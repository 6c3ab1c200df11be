#pragma once

#include <QStringList>
#include <utility>
#include <vector>

#include "reports/engine/Documento.h"
#include "reports/engine/Relatorio.h"

namespace rel {

// One layout run of a report (internal to the layer; Relatorio::prepara drives it).
//
// Order of printing: page header (and, on the first page, the title) and column header
// at the top of every page; for each row: its sub-details opened for it (their rows
// follow the row as soon as it is current; every sub-detail with a dataset is opened,
// enabled or not, as a handler may enable it), the headers of the groups that begin (the
// row already current), the detail, then each sub-detail with its header, rows (each
// followed by its own sub-details) and footer, then the footers of the groups that end
// with this row (still current); after the last row the summary; the page footer at the
// bottom of every page. A band that does not fit the rest of the page starts a new one,
// except on a page that holds nothing but its header bands (it prints there, cut at the
// bottom, rather than loop). A band that keeps together with those that follow
// (Banda::juntoAte) opens a block: when a band of the block does not fit, what the block
// has printed so far is taken off its page, moved down by the difference of the two tops
// onto a new page, and the layout goes on under it there; handlers are not run again.
// Page numbers that show the number of pages are completed in a last pass over the pages.
class Paginador {
 public:
  explicit Paginador(Relatorio& relatorio);

  Documento executa();

  int numeroPagina() const { return int(doc_.paginas.size()); }
  void pedeNovaPagina() { quebraPedida_ = true; }

 private:
  // A band's turn: its handlers, then its print, and the block of bands kept together.
  void imprime(Banda& banda);
  void imprimeBanda(Banda& banda);
  // Opens each sub-detail (and not its own sub-details) for the master row.
  void abreSubDetalhes(const std::vector<SubDetalhe*>& subs, const bd::Linha& mestre);
  // Prints the sub-details opened for the current master row.
  void imprimeSubDetalhes(const std::vector<SubDetalhe*>& subs);
  void abrePagina();
  void fechaPagina(bool ultima);
  void imprimeTopo(Banda* banda);
  // How a band stretches to fit its stretching controls (Controle::estica).
  struct Esticamento {
    double acrescimo = 0;  // added to the band's height
    // By the control's position in its band (empty when nothing stretches): how far it
    // moves down, how much it grows, and the text it was measured with.
    std::vector<double> deslocamento, crescimento;
    std::vector<QString> textos;
    std::vector<bool> temTexto, numeros;
  };
  Esticamento esticamento(Banda& banda);
  // The text a text control prints; `aguardaTotal` is set for a page number that shows the
  // number of pages, which is known only at the end, and `numero` for a number (a field whose
  // value is one, a computed text declared one).
  QString textoDoControle(const Controle& ctl, ConjuntoDados* dadosBanda, int numeroPagina,
                          bool& aguardaTotal, bool& numero);
  void desenha(Banda& banda, double topo, double altura, const Esticamento& e);
  bool ehCorpo(const Banda& banda) const;
  double limiteInferior() const;
  // Whether a band of that height fits under what the page holds.
  bool cabe(double altura) const;

  // The open block of bands kept together (Banda::juntoAte), on the current page.
  struct Bloco {
    const Banda* ate = nullptr;  // null: none open
    int primeiroItem = 0, primeiraBanda = 0;
    size_t primeiroPendente = 0;  // in totaisPendentes_
    double topo = 0;
    bool movel = false;  // some of the page's body lies above it
    // Page numbers the block printed: item, caption, whether the number of pages follows.
    struct Numero {
      int item;
      QString prefixo;
      bool comTotal;
    };
    std::vector<Numero> numeros;
  };
  void abreBloco(const Banda& banda);
  void fechaBloco();
  // Moves the open block to the top of a new page; false when there is none or it
  // already starts the page's body.
  bool moveBloco();

  Relatorio& r_;
  Documento doc_;
  bool paginaAberta_ = false;
  double y_ = 0;
  bool corpoNaPagina_ = false;  // a body band (not title or header bands) is on the page
  bool algoNaPagina_ = false;   // anything below the header bands is on the page
  bool quebraPedida_ = false;
  bool imprimindoTopo_ = false;
  Bloco bloco_;
  // Page numbers waiting for the number of pages: page index, item index.
  std::vector<std::pair<int, int>> totaisPendentes_;
  // The shared copy of a font, from the few the run has printed (a report uses a handful,
  // alternating from text to text), without the process-wide table's lock and hash.
  FonteImpressa fonteImpressa(const Fonte& fonte);
  std::vector<std::pair<Fonte, FonteImpressa>> fontes_;
  size_t ultimaFonte_ = 0;
  // A text's colour as the page model holds it; black for an invalid colour.
  QRgb corDoTexto(const QColor& cor);
  QColor ultimaCor_;
  QRgb ultimoRgb_ = qRgb(0, 0, 0);
  // The room the open page is filled in, and the room a block moving to a new page passes
  // through; each kept by the run from page to page.
  std::vector<Item> itensDaPagina_, itensMovidos_;
  std::vector<BandaImpressa> bandasDaPagina_, bandasMovidas_;
};

}  // namespace rel

#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <vector>

#include "app/dados/ErroFolha.h"
#include "app/dados/Linha.h"

// The band-report layer: a report is a description of bands holding controls, fed by
// datasets, laid out once into pages (Documento) that the preview, the printer, PDF and
// the exports all read. Handlers run before and after each band while the layout runs
// and may change captions, colours, heights and the enabled state of bands and controls,
// and start a new page. A run of bands can be kept on one page (Banda::juntoAte). All
// measures are millimetres.
namespace rel {

class ConjuntoDados;
class Paginador;
struct Documento;

// A mistake in a report's description (an unknown band, control or field).
class ErroRelatorio : public ErroFolha {
 public:
  using ErroFolha::ErroFolha;
};

enum class Papel { A4, Carta };
enum class Orientacao { Retrato, Paisagem };

struct ConfiguracaoPagina {
  Papel papel = Papel::A4;
  Orientacao orientacao = Orientacao::Paisagem;
  double margemEsquerda = 10, margemDireita = 10, margemSuperior = 10, margemInferior = 10;
  // Initial zoom of the preview, percent.
  int zoomPrevia = 100;

  // Size of the sheet in its orientation.
  QSizeF tamanho() const;
  double larguraUtil() const { return tamanho().width() - margemEsquerda - margemDireita; }
  double alturaUtil() const { return tamanho().height() - margemSuperior - margemInferior; }
};

// A font as the report forms name it; the renderer maps the family to an installed one.
struct Fonte {
  QString familia = QStringLiteral("Arial");
  double pontos = 8;
  bool negrito = false;
  bool italico = false;
  bool sublinhado = false;
  friend bool operator==(const Fonte&, const Fonte&) = default;
};

inline Fonte Arial(double pontos, bool negrito = false) {
  Fonte f;
  f.pontos = pontos;
  f.negrito = negrito;
  return f;
}

enum class Alinhamento : std::uint8_t { Esquerda, Centro, Direita };

enum class TipoControle {
  Rotulo,        // a caption
  Campo,         // a column of the band's current row, under its display mask
  Memo,          // a caption of several lines (line breaks and word wrap)
  Linha,         // a line through the middle of its area, horizontal or vertical
  Retangulo,     // a filled and/or framed rectangle
  Imagem,        // a picture
  NumeroPagina,  // the caption followed by the page number (and "/total" with comTotal)
  Data,          // the date of the layout
  Hora,          // the time of the layout
};

class Controle {
 public:
  TipoControle tipo = TipoControle::Rotulo;
  QString nome;
  QRectF area;  // within the band
  QString texto;
  QString campo;
  QString mascara;
  // Dataset a data control reads; nullptr reads the rows of its band.
  ConjuntoDados* dados = nullptr;
  Alinhamento alinhamento = Alinhamento::Esquerda;
  Fonte fonte;
  QColor cor = Qt::black;  // text, line and frame colour
  QColor fundo;            // invalid: transparent
  bool moldura = false;    // frame around the area
  double espessura = 0.2;  // of lines and frames
  bool quebraLinhas = false;
  QImage imagem;
  bool esticar = true;  // the picture fills the area (otherwise it keeps its proportions)
  bool habilitado = true;
  // A text control whose text needs more height than its area (a memo, a field or label
  // with line breaks or word wrap) grows to fit it, and its band with it: the controls
  // below it move down, and so do the bands that follow, onto a new page if need be.
  // Off by default, so fixed layouts keep their heights.
  bool estica = false;
  // A page number printed with the report's number of pages: "Pág.  2/5". The total is
  // known only once the report is laid out: it is filled in then, on every page.
  bool comTotal = false;
  // Text computed when the control prints (replaces `texto`).
  std::function<QString()> calculo;
  // The text computed or set when the band prints is a number (an amount, a count): the CSV
  // export writes it as a number, its sign kept. A field's text is a number when its value is
  // one.
  bool numero = false;
  Controle& comoNumero() {
    numero = true;
    return *this;
  }
};

enum class TipoBanda {
  Titulo,               // once, at the top of the first page
  CabecalhoPagina,      // top of every page
  CabecalhoColunas,     // under the page header on every page
  CabecalhoGrupo,       // before the first row of each group
  RodapeGrupo,          // after the last row of each group
  Detalhe,              // one per row of the report's dataset
  CabecalhoSubDetalhe,  // before the rows of a sub-detail
  SubDetalhe,           // one per row of a sub-detail's dataset
  RodapeSubDetalhe,     // after the rows of a sub-detail
  Resumo,               // once, after the last row
  RodapePagina,         // bottom of every page
};

class Banda {
 public:
  using Antes = std::function<void(Banda& banda, bool& imprimir)>;
  using Depois = std::function<void(Banda& banda, bool impressa)>;

  Banda(TipoBanda tipo, QString nome, double altura);
  virtual ~Banda();
  Banda(const Banda&) = delete;
  Banda& operator=(const Banda&) = delete;

  TipoBanda tipo() const { return tipo_; }
  const QString& nome() const { return nome_; }

  double altura;
  QColor cor;  // invalid: transparent
  bool habilitada = true;
  // Starts a new page before the band prints, unless nothing but the page's header
  // bands is on the page yet.
  bool forcaNovaPagina = false;
  // Keeps the band together with the bands that print after it, up to and including
  // `juntoAte` (a payslip: its header, its lines and its footer): when a band of this block
  // does not fit the rest of the page, the whole block moves to a new page. A block that
  // already starts the page's body stays and is cut like any band (it is taller than a
  // page). The block opens when the band prints and ends once `juntoAte` has had its turn,
  // printed or not (a footer that prints only on the last of several slips still ends each
  // one), when a band that keeps together has its turn (blocks do not nest), when a break is
  // requested inside it (novaPagina, forcaNovaPagina: that break stands) or when the rows
  // end (unless `juntoAte` is the summary). Moving runs no handler again: those that ran
  // before the move read the page the block left (Relatorio::numeroPagina), while the page
  // numbers the block printed follow it to its new page. Null: no block.
  const Banda* juntoAte = nullptr;
  // Rows the band's data controls read; nullptr reads the report's rows.
  ConjuntoDados* dados = nullptr;
  // Before: may set `imprimir` false to skip the band this time. After: told whether
  // the band printed.
  Antes antesImprimir;
  Depois depoisImprimir;

  Controle& adiciona(TipoControle tipo, const QString& nome, const QRectF& area);
  Controle& rotulo(const QString& nome, const QString& texto, const QRectF& area,
                   const Fonte& fonte = {}, Alinhamento alinhamento = Alinhamento::Esquerda);
  Controle& campo(const QString& nome, const QString& campo, const QRectF& area,
                  const Fonte& fonte = {}, Alinhamento alinhamento = Alinhamento::Esquerda,
                  const QString& mascara = {});
  Controle& memo(const QString& nome, const QString& texto, const QRectF& area,
                 const Fonte& fonte = {});
  // A row of column titles "Titulo1", "Titulo2", ... at height y, each over its column.
  struct TituloColuna {
    const char16_t* texto;
    double esquerda, largura;
    Alinhamento alinhamento;
  };
  void titulosDeColuna(std::initializer_list<TituloColuna> titulos, const Fonte& fonte,
                       double y = 1, double altura = 4);
  // A horizontal line across [esquerda, esquerda + largura] at height y.
  Controle& linhaHorizontal(const QString& nome, double y, double esquerda, double largura,
                            double espessura = 0.3);
  Controle& retangulo(const QString& nome, const QRectF& area, const QColor& fundo,
                      bool moldura = true);
  Controle& imagem(const QString& nome, const QRectF& area);
  Controle& numeroPagina(const QString& nome, const QString& prefixo, const QRectF& area,
                         const Fonte& fonte = {}, Alinhamento alinhamento = Alinhamento::Direita);

  // Throws ErroRelatorio for an unknown name.
  Controle& controle(const QString& nome) const;
  Controle* procura(const QString& nome) const;
  const std::vector<std::unique_ptr<Controle>>& controles() const { return controles_; }

 private:
  TipoBanda tipo_;
  QString nome_;
  std::vector<std::unique_ptr<Controle>> controles_;
};

// A group header: prints before a row whose key differs from the previous row's key,
// and before the first row unless `imprimeAntesDoPrimeiro` is off. The dataset already
// stands on the new row while it prints, and captions still hold what the handlers of
// the previous rows wrote, so a report can use it to close the previous group.
class Grupo : public Banda {
 public:
  Grupo(QString nome, double altura, QString expressao);

  // Column whose value keys the group (a "dataset.COLUMN" expression is accepted).
  QString expressao;
  // Key computed by code; takes precedence over the expression.
  std::function<QString(const bd::Linha&)> chave;
  bool imprimeAntesDoPrimeiro = true;
  // Printed after the last row of each group, while that row is still current (may be
  // null).
  Banda* rodape = nullptr;

  QString valorChave(const bd::Linha& linha) const;
};

// Rows of a dataset printed under each row of its master (the report's detail, or
// another sub-detail), with an optional header and footer of its own.
class SubDetalhe : public Banda {
 public:
  SubDetalhe(QString nome, double altura, ConjuntoDados& dados, SubDetalhe* mestre);

  SubDetalhe* mestre() const { return mestre_; }
  const std::vector<SubDetalhe*>& filhos() const { return filhos_; }

  Banda* cabecalho = nullptr;
  Banda* rodape = nullptr;
  // With no rows: header and footer still print.
  bool imprimeSeVazio = false;
  // With no rows and imprimeSeVazio: one blank row prints between them.
  bool linhaEmBrancoSeVazio = false;

 private:
  friend class Relatorio;
  SubDetalhe* mestre_;
  std::vector<SubDetalhe*> filhos_;
};

class Relatorio {
 public:
  explicit Relatorio(QString nome = QStringLiteral("QR_Relatorio"));
  ~Relatorio();
  Relatorio(const Relatorio&) = delete;
  Relatorio& operator=(const Relatorio&) = delete;

  const QString& nome() const { return nome_; }
  QString titulo;
  ConfiguracaoPagina pagina;
  // An empty dataset (or none) still prints the header, one detail with empty fields
  // (its handler runs) and the summary; otherwise an empty report has no page.
  bool imprimeSeVazio = true;
  bool cabecalhoNaPrimeiraPagina = true;
  bool rodapeNaUltimaPagina = true;
  std::function<void()> antesImprimir;
  std::function<void()> depoisImprimir;

  ConjuntoDados* dados() const { return dados_; }
  void defineDados(ConjuntoDados* dados) { dados_ = dados; }

  // One band of each of these kinds: Titulo, CabecalhoPagina, CabecalhoColunas, Detalhe,
  // Resumo, RodapePagina.
  Banda& adicionaBanda(TipoBanda tipo, const QString& nome, double altura);
  // Groups nest in the order they are added (the first is the outermost).
  Grupo& adicionaGrupo(const QString& nome, double altura, const QString& expressao);
  Banda& adicionaRodapeGrupo(Grupo& grupo, const QString& nome, double altura);
  SubDetalhe& adicionaSubDetalhe(const QString& nome, double altura, ConjuntoDados& dados,
                                 SubDetalhe* mestre = nullptr);
  Banda& adicionaCabecalho(SubDetalhe& sub, const QString& nome, double altura);
  Banda& adicionaRodape(SubDetalhe& sub, const QString& nome, double altura);

  Banda* banda(TipoBanda tipo) const;
  // Throws ErroRelatorio for unknown names.
  Banda& banda(const QString& nome) const;
  Controle& controle(const QString& nome) const;
  const std::vector<Grupo*>& grupos() const { return grupos_; }
  // Sub-details printed under the report's detail band.
  const std::vector<SubDetalhe*>& subDetalhes() const { return subDetalhes_; }

  // Lays the report out; the dataset is opened first when it is closed.
  Documento prepara();

  // While prepara runs (handlers): the page being filled, the report's current row (a
  // row without columns when the dataset is empty or absent), whether the dataset holds
  // rows, and a request to end the page: the next band that prints starts a new one.
  int numeroPagina() const;
  const bd::Linha& linha() const;
  bool temRegistros() const;
  void novaPagina();

 private:
  friend class Paginador;
  Banda& guarda(std::unique_ptr<Banda> banda);

  QString nome_;
  ConjuntoDados* dados_ = nullptr;
  std::vector<std::unique_ptr<Banda>> bandas_;
  std::vector<Grupo*> grupos_;
  std::vector<SubDetalhe*> subDetalhes_;
  Paginador* execucao_ = nullptr;
};

}  // namespace rel

#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "reports/engine/Documento.h"
#include "reports/engine/Exportacao.h"

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace rel {

class FolhaPrevia;

// The report preview: a modal window asking for the whole screen (the program gives it the
// main window's room, below the menu and above the status bars), showing one page of a
// laid-out document at a time, with page navigation, zoom, printing (print dialog) and saving
// as PDF (the default), text, CSV or HTML. It paints the page model itself, so what shows is what
// prints and what is saved.
class JanelaPrevia : public QDialog {
  Q_OBJECT
 public:
  explicit JanelaPrevia(const Documento& documento, QWidget* parent = nullptr);
  ~JanelaPrevia() override;

  // Where the save button asks for a file: returns the chosen path and sets the chosen
  // format, or an empty path when the user gives up. Tests replace it.
  using EscolheArquivo =
      std::function<QString(QWidget* janela, const QString& sugestao, FormatoExportacao& formato)>;
  static EscolheArquivo instalaEscolhaArquivo(EscolheArquivo escolha);

  const Documento& documento() const { return documento_; }
  int paginaAtual() const { return pagina_; }  // 1-based
  // Zoom in percent (the fit modes report the percent they came to).
  int zoom() const;

  void mostraPagina(int numero);
  // Percent of the page's actual size; 0 fits the whole page, -1 fits its width. Until it is
  // called the preview shows the report's own zoom, or the page's width when the page at that
  // zoom is wider than the window.
  void defineZoom(int percentual);
  // Saves in the given format; shows an error box and returns false when it fails.
  bool salva(const QString& caminho, FormatoExportacao formato);

 public slots:
  void primeira();
  void anterior();
  void proxima();
  void ultima();
  void imprime();
  void salvaComo();

 protected:
  void keyPressEvent(QKeyEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void atualiza();
  void aplicaZoom();
  // The zoom the preview opens at, for the window's present size.
  int zoomInicial() const;

  const Documento documento_;
  int pagina_ = 1;
  int modoZoom_ = 100;  // percent, 0 whole page, -1 page width
  int zoomDoRelatorio_ = 100;
  bool zoomEscolhido_ = false;
  FolhaPrevia* folha_ = nullptr;
  QScrollArea* rolagem_ = nullptr;
  QSpinBox* numeroPagina_ = nullptr;
  QLabel* total_ = nullptr;
  QComboBox* zoom_ = nullptr;
  QToolButton* botaoPrimeira_ = nullptr;
  QToolButton* botaoAnterior_ = nullptr;
  QToolButton* botaoProxima_ = nullptr;
  QToolButton* botaoUltima_ = nullptr;
};

// Shows a laid-out document in the modal preview and returns when it is closed. A
// document without pages shows nothing and returns at once. Tests replace the preview
// with a handler that receives the document (an empty handler restores the window).
using Visualizador = std::function<void(const Documento&)>;
Visualizador InstalaVisualizador(Visualizador visualizador);
void Visualiza(const Documento& documento);

}  // namespace rel

#include "reports/engine/JanelaPrevia.h"

#include "app/nucleo/uGlobalRotinas.h"
#include "reports/engine/LogMotorRelatorios.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/nucleo/LocalArquivos.h"
#include "app/nucleo/Mensagens.h"
#include "reports/engine/Pintor.h"

namespace rel {

// The sheet on screen: the current page painted at the zoom.
class FolhaPrevia : public QWidget {
 public:
  explicit FolhaPrevia(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Folha"));
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  void define(const Pagina* pagina, double pxPorMm) {
    pagina_ = pagina;
    pxPorMm_ = pxPorMm;
    const QSizeF mm = pagina ? pagina->tamanho : QSizeF(210, 297);
    setFixedSize(int(std::ceil(mm.width() * pxPorMm)) + 2 * kBorda,
                 int(std::ceil(mm.height() * pxPorMm)) + 2 * kBorda);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
    if (!pagina_) return;
    const QRectF folha(kBorda, kBorda, pagina_->tamanho.width() * pxPorMm_,
                       pagina_->tamanho.height() * pxPorMm_);
    p.fillRect(folha.translated(3, 3), QColor(0x40, 0x40, 0x40));
    p.fillRect(folha, Qt::white);
    PintaPagina(p, *pagina_, pxPorMm_, folha.topLeft());
  }

 private:
  static constexpr int kBorda = 12;
  const Pagina* pagina_ = nullptr;
  double pxPorMm_ = 1;
};

namespace {

JanelaPrevia::EscolheArquivo& escolhaArquivo() {
  static JanelaPrevia::EscolheArquivo e;
  return e;
}

QString escolhaPadrao(QWidget* janela, const QString& sugestao, FormatoExportacao& formato) {
  QStringList filtros;
  for (FormatoExportacao f : FormatosExportacao())
    filtros.append(FiltroDoFormato(f));
  QString escolhido = FiltroDoFormato(FormatoExportacao::Pdf);
  const QString caminho =
      QFileDialog::getSaveFileName(janela, QStringLiteral("Salvar relatório"), sugestao,
                                   filtros.join(QStringLiteral(";;")), &escolhido);
  if (caminho.isEmpty()) return caminho;
  formato = FormatoDoFiltro(escolhido).value_or(FormatoExportacao::Pdf);
  return caminho;
}

Visualizador& visualizador() {
  static Visualizador v;
  return v;
}

QToolButton* botao(QWidget* pai, const QString& nome, const QString& texto, const QString& dica) {
  auto* b = new QToolButton(pai);
  b->setObjectName(nome);
  b->setText(texto);
  b->setToolTip(dica);
  b->setAutoRaise(true);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return b;
}

}  // namespace

JanelaPrevia::EscolheArquivo JanelaPrevia::instalaEscolhaArquivo(EscolheArquivo escolha) {
  EscolheArquivo anterior = std::move(escolhaArquivo());
  escolhaArquivo() = std::move(escolha);
  return anterior;
}

JanelaPrevia::JanelaPrevia(const Documento& documento, QWidget* parent)
    : QDialog(parent), documento_(documento) {
  setObjectName(QStringLiteral("Previa"));
  setWindowTitle(documento_.titulo.isEmpty() ? QStringLiteral("Visualização") : documento_.titulo);
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
  setSizeGripEnabled(true);

  auto* barra = new QWidget(this);
  auto* lb = new QHBoxLayout(barra);
  lb->setContentsMargins(4, 4, 4, 4);
  botaoPrimeira_ = botao(barra, QStringLiteral("Botao_Primeira"), QStringLiteral("|<"),
                         QStringLiteral("Primeira página"));
  botaoAnterior_ = botao(barra, QStringLiteral("Botao_Anterior"), QStringLiteral("<"),
                         QStringLiteral("Página anterior"));
  numeroPagina_ = new QSpinBox(barra);
  numeroPagina_->setObjectName(QStringLiteral("Pagina"));
  numeroPagina_->setRange(1, std::max(1, documento_.quantidadePaginas()));
  total_ = new QLabel(barra);
  total_->setObjectName(QStringLiteral("TotalPaginas"));
  botaoProxima_ = botao(barra, QStringLiteral("Botao_Proxima"), QStringLiteral(">"),
                        QStringLiteral("Próxima página"));
  botaoUltima_ = botao(barra, QStringLiteral("Botao_Ultima"), QStringLiteral(">|"),
                       QStringLiteral("Última página"));
  zoom_ = new QComboBox(barra);
  zoom_->setObjectName(QStringLiteral("Zoom"));
  zoom_->addItem(QStringLiteral("Página inteira"), 0);
  zoom_->addItem(QStringLiteral("Largura da página"), -1);
  for (int z : {50, 75, 100, 120, 150, 200, 300})
    zoom_->addItem(QStringLiteral("%1%").arg(z), z);
  auto* imprimir = botao(barra, QStringLiteral("Botao_Imprimir"), QStringLiteral("Imprimir"),
                         QStringLiteral("Imprimir o relatório"));
  auto* salvar = botao(barra, QStringLiteral("Botao_Salvar"), QStringLiteral("Salvar"),
                       QStringLiteral("Salvar como PDF, texto, CSV ou HTML"));
  auto* fechar = botao(barra, QStringLiteral("Botao_Fechar"), QStringLiteral("Fechar"),
                       QStringLiteral("Fechar a visualização"));
  for (QWidget* w : std::initializer_list<QWidget*>{botaoPrimeira_, botaoAnterior_, numeroPagina_,
                                                    total_, botaoProxima_, botaoUltima_, zoom_})
    lb->addWidget(w);
  lb->addSpacing(16);
  lb->addWidget(imprimir);
  lb->addWidget(salvar);
  lb->addStretch(1);
  lb->addWidget(fechar);

  rolagem_ = new QScrollArea(this);
  rolagem_->setObjectName(QStringLiteral("Rolagem"));
  rolagem_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  rolagem_->setBackgroundRole(QPalette::Dark);
  folha_ = new FolhaPrevia(rolagem_);
  rolagem_->setWidget(folha_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(barra);
  layout->addWidget(rolagem_, 1);

  connect(botaoPrimeira_, &QToolButton::clicked, this, &JanelaPrevia::primeira);
  connect(botaoAnterior_, &QToolButton::clicked, this, &JanelaPrevia::anterior);
  connect(botaoProxima_, &QToolButton::clicked, this, &JanelaPrevia::proxima);
  connect(botaoUltima_, &QToolButton::clicked, this, &JanelaPrevia::ultima);
  connect(numeroPagina_, &QSpinBox::valueChanged, this, [this](int n) { mostraPagina(n); });
  connect(zoom_, &QComboBox::activated, this,
          [this](int i) { defineZoom(zoom_->itemData(i).toInt()); });
  connect(imprimir, &QToolButton::clicked, this, &JanelaPrevia::imprime);
  connect(salvar, &QToolButton::clicked, this, &JanelaPrevia::salvaComo);
  connect(fechar, &QToolButton::clicked, this, &QDialog::accept);

  resize(1000, 700);
  setWindowState(windowState() | Qt::WindowMaximized);
  zoomDoRelatorio_ =
      documento_.configuracao.zoomPrevia > 0 ? documento_.configuracao.zoomPrevia : 100;
  modoZoom_ = zoomDoRelatorio_;
  atualiza();
}

JanelaPrevia::~JanelaPrevia() = default;

int JanelaPrevia::zoom() const {
  const Pagina* p = documento_.vazio() ? nullptr : &documento_.paginas[size_t(pagina_ - 1)];
  if (modoZoom_ > 0 || !p) return modoZoom_ > 0 ? modoZoom_ : 100;
  const double pxPorMmReal = logicalDpiX() / 25.4;
  // The room the scroll area gives without scroll bars: the viewport itself is laid out
  // only after the window, so its size may still be the one it had before the first show.
  QSize area = rolagem_->maximumViewportSize() - QSize(24, 24);
  double k = area.width() / p->tamanho.width();
  if (modoZoom_ == 0) {
    k = std::min(k, area.height() / p->tamanho.height());
  } else if (k * p->tamanho.height() > area.height()) {
    // A page taller than the window brings the vertical bar, which takes from the width.
    area.rwidth() -= rolagem_->verticalScrollBar()->sizeHint().width();
    k = area.width() / p->tamanho.width();
  }
  // Rounded down: a page one percent too wide would bring the horizontal bar.
  return std::max(10, int(std::floor(k / pxPorMmReal * 100)));
}

int JanelaPrevia::zoomInicial() const {
  const Pagina* p = documento_.vazio() ? nullptr : &documento_.paginas[size_t(pagina_ - 1)];
  if (!p) return zoomDoRelatorio_;
  const double largura = p->tamanho.width() * logicalDpiX() / 25.4 * zoomDoRelatorio_ / 100.0;
  return largura > rolagem_->maximumViewportSize().width() - 24 ? -1 : zoomDoRelatorio_;
}

void JanelaPrevia::aplicaZoom() {
  const Pagina* p = documento_.vazio() ? nullptr : &documento_.paginas[size_t(pagina_ - 1)];
  folha_->define(p, logicalDpiX() / 25.4 * zoom() / 100.0);
}

void JanelaPrevia::atualiza() {
  const int n = documento_.quantidadePaginas();
  {
    const QSignalBlocker bloqueio(numeroPagina_);
    numeroPagina_->setValue(pagina_);
  }
  total_->setText(QStringLiteral("de %1").arg(n));
  botaoPrimeira_->setEnabled(pagina_ > 1);
  botaoAnterior_->setEnabled(pagina_ > 1);
  botaoProxima_->setEnabled(pagina_ < n);
  botaoUltima_->setEnabled(pagina_ < n);
  if (zoom_->findData(modoZoom_) < 0)
    zoom_->addItem(QStringLiteral("%1%").arg(modoZoom_), modoZoom_);
  zoom_->setCurrentIndex(zoom_->findData(modoZoom_));
  aplicaZoom();
}

void JanelaPrevia::mostraPagina(int numero) {
  const int n = documento_.quantidadePaginas();
  if (n == 0) return;
  pagina_ = std::clamp(numero, 1, n);
  rolagem_->verticalScrollBar()->setValue(0);
  atualiza();
}

void JanelaPrevia::defineZoom(int percentual) {
  zoomEscolhido_ = true;
  modoZoom_ = percentual < -1 ? 100 : percentual;
  atualiza();
}

void JanelaPrevia::primeira() {
  mostraPagina(1);
}
void JanelaPrevia::anterior() {
  mostraPagina(pagina_ - 1);
}
void JanelaPrevia::proxima() {
  mostraPagina(pagina_ + 1);
}
void JanelaPrevia::ultima() {
  mostraPagina(documento_.quantidadePaginas());
}

void JanelaPrevia::keyPressEvent(QKeyEvent* evento) {
  switch (evento->key()) {
    case Qt::Key_PageDown:
      proxima();
      return;
    case Qt::Key_PageUp:
      anterior();
      return;
    case Qt::Key_Home:
      if (evento->modifiers() & Qt::ControlModifier) return primeira();
      break;
    case Qt::Key_End:
      if (evento->modifiers() & Qt::ControlModifier) return ultima();
      break;
    default:
      break;
  }
  QDialog::keyPressEvent(evento);
}

void JanelaPrevia::resizeEvent(QResizeEvent* evento) {
  QDialog::resizeEvent(evento);
  if (!zoomEscolhido_) {
    if (const int z = zoomInicial(); z != modoZoom_) {
      modoZoom_ = z;
      atualiza();
      return;
    }
  }
  if (modoZoom_ <= 0) aplicaZoom();
}

void JanelaPrevia::imprime() {
  QPrinter impressora(QPrinter::HighResolution);
  impressora.setDocName(documento_.titulo);
  QPrintDialog dialogo(&impressora, this);
  dialogo.setMinMax(1, std::max(1, documento_.quantidadePaginas()));
  dialogo.setOption(QAbstractPrintDialog::PrintPageRange, true);
  dialogo.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
  if (dialogo.exec() != QDialog::Accepted) return;
  int de = 1, ate = 0;
  switch (impressora.printRange()) {
    case QPrinter::PageRange:
      de = impressora.fromPage();
      ate = impressora.toPage();
      break;
    case QPrinter::CurrentPage:
      de = ate = pagina_;
      break;
    default:
      break;
  }
  const bool emArquivo = !impressora.outputFileName().isEmpty();
  if (ExecutaMostrandoFalha(lcMotorRelatorios, QStringLiteral("Impressão"),
                            [&] { Imprime(documento_, impressora, de, ate); }) &&
      emArquivo)
    Informacao(ComLocalDoArquivo(
        QStringLiteral("Relatório gravado (%1).")
            .arg(FiltroDoFormato(FormatoExportacao::Pdf).section(QStringLiteral(" ("), 0, 0)),
        impressora.outputFileName()));
}

bool JanelaPrevia::salva(const QString& caminho, FormatoExportacao formato) {
  return ExecutaMostrandoFalha(lcMotorRelatorios, QStringLiteral("Exportação de ") + caminho,
                               [&] { Exporta(documento_, caminho, formato); });
}

void JanelaPrevia::salvaComo() {
  QString nome = NomeDeArquivo(documento_.titulo.trimmed());
  if (nome.isEmpty()) nome = QStringLiteral("Relatorio");
  FormatoExportacao formato = FormatoExportacao::Pdf;
  const EscolheArquivo& escolha = escolhaArquivo();
  const QString sugestao = nome + u'.' + ExtensaoDoFormato(FormatoExportacao::Pdf);
  const QString caminho =
      escolha ? escolha(this, sugestao, formato) : escolhaPadrao(this, sugestao, formato);
  if (caminho.isEmpty()) return;
  // The clerk is told the file is there, and where.
  if (salva(caminho, formato))
    Informacao(
        ComLocalDoArquivo(QStringLiteral("Relatório gravado (%1).")
                              .arg(FiltroDoFormato(formato).section(QStringLiteral(" ("), 0, 0)),
                          caminho));
}

Visualizador InstalaVisualizador(Visualizador v) {
  Visualizador anterior = std::move(visualizador());
  visualizador() = std::move(v);
  return anterior;
}

void Visualiza(const Documento& documento) {
  if (const Visualizador& v = visualizador()) return v(documento);
  if (documento.vazio()) return;
  JanelaPrevia janela(documento, QApplication::activeWindow());
  janela.exec();
}

}  // namespace rel

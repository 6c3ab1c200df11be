#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/nucleo/LocalArquivos.h"
#include "reports/engine/ConjuntoDados.h"
#include "reports/engine/JanelaPrevia.h"
#include "reports/engine/Relatorio.h"
#include "support/GravadorMensagens.h"

using namespace rel;

namespace {

// Three pages of a small listing, pages marked "PÁGINA n" in their header.
Documento tresPaginas() {
  Relatorio r;
  r.titulo = QStringLiteral("Prévia");
  r.pagina.zoomPrevia = 120;
  QVector<QVector<bd::Valor>> v;
  for (int i = 1; i <= 60; ++i)
    v.append({QStringLiteral("LINHA %1").arg(i)});
  ConjuntoLinhas dados(LinhasDe({"NOME"}, v));
  r.defineDados(&dados);
  Banda& cab = r.adicionaBanda(TipoBanda::CabecalhoPagina, QStringLiteral("Cabecalho"), 10);
  cab.numeroPagina(QStringLiteral("N"), QStringLiteral("PÁGINA "), QRectF(0, 0, 50, 5));
  Banda& det = r.adicionaBanda(TipoBanda::Detalhe, QStringLiteral("Detalhe"), 8);
  det.campo(QStringLiteral("NOME"), QStringLiteral("NOME"), QRectF(0, 0, 80, 5));
  return r.prepara();
}

template <typename T>
T* filho(QWidget* w, const char* nome) {
  T* f = w->findChild<T*>(QString::fromLatin1(nome));
  if (!f) qFatal("widget %s not found", nome);
  return f;
}

void clica(QWidget* w, const char* nome) {
  QTest::mouseClick(filho<QToolButton>(w, nome), Qt::LeftButton);
}

}  // namespace

class TstPreviaRelatorio : public QObject {
  Q_OBJECT

 private slots:
  void init() { InstalaVisualizador({}); }

  void navegaEntreAsPaginas() {
    const Documento d = tresPaginas();
    QCOMPARE(d.quantidadePaginas(), 3);
    JanelaPrevia j(d);
    j.show();
    QVERIFY(j.windowState() & Qt::WindowMaximized);
    QCOMPARE(j.paginaAtual(), 1);
    QVERIFY(!filho<QToolButton>(&j, "Botao_Anterior")->isEnabled());
    QCOMPARE(filho<QLabel>(&j, "TotalPaginas")->text(), QStringLiteral("de 3"));
    clica(&j, "Botao_Proxima");
    QCOMPARE(j.paginaAtual(), 2);
    clica(&j, "Botao_Ultima");
    QCOMPARE(j.paginaAtual(), 3);
    QVERIFY(!filho<QToolButton>(&j, "Botao_Proxima")->isEnabled());
    QCOMPARE(filho<QSpinBox>(&j, "Pagina")->value(), 3);
    clica(&j, "Botao_Anterior");
    QCOMPARE(j.paginaAtual(), 2);
    clica(&j, "Botao_Primeira");
    QCOMPARE(j.paginaAtual(), 1);
    filho<QSpinBox>(&j, "Pagina")->setValue(3);
    QCOMPARE(j.paginaAtual(), 3);
    QTest::keyClick(&j, Qt::Key_PageUp);
    QCOMPARE(j.paginaAtual(), 2);
  }

  // The preview opens at the report's zoom when the page fits the window's width at it, at
  // the page's width when it does not; a zoom the clerk chose stays whatever the window.
  void zoomInicialCabeNaJanela() {
    const Documento d = tresPaginas();
    JanelaPrevia j(d);
    j.show();
    j.showNormal();
    auto* zoom = filho<QComboBox>(&j, "Zoom");
    QWidget* folha = filho<QWidget>(&j, "Folha");
    QWidget* area = folha->parentWidget();  // the scroll area's viewport
    // A4 at 120 % is about 952 pixels wide at 96 dpi.
    j.resize(700, 600);
    QCOMPARE(zoom->currentText(), QStringLiteral("Largura da página"));
    QVERIFY(j.zoom() < 120);
    QTRY_VERIFY2(folha->width() <= area->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(folha->width()).arg(area->width())));
    j.resize(1400, 900);
    QCOMPARE(j.zoom(), 120);
    QCOMPARE(zoom->currentText(), QStringLiteral("120%"));
    j.defineZoom(100);
    j.resize(700, 600);
    QCOMPARE(j.zoom(), 100);
  }

  // Opened as the menu opens it, on a screen narrower than the page at the report's zoom:
  // "Largura da página" fills the visible width from the first paint, not the width the
  // scroll area had before the window was laid out.
  void larguraDaPaginaAoAbrir() {
    const Documento d = tresPaginas();
    JanelaPrevia j(d);
    j.show();
    QVERIFY(QTest::qWaitForWindowExposed(&j));
    QCOMPARE(filho<QComboBox>(&j, "Zoom")->currentText(), QStringLiteral("Largura da página"));
    QWidget* folha = filho<QWidget>(&j, "Folha");
    QWidget* area = folha->parentWidget();
    // The scroll area settles its bars once events run.
    QTRY_VERIFY2(folha->width() <= area->width() && folha->width() >= area->width() - 30,
                 qPrintable(QStringLiteral("%1 in %2").arg(folha->width()).arg(area->width())));
  }

  void zoomEPintura() {
    const Documento d = tresPaginas();
    JanelaPrevia j(d);
    j.show();
    j.showNormal();
    j.resize(1400, 900);
    QCOMPARE(j.zoom(), 120);  // from the report's settings: the page fits
    QWidget* folha = filho<QWidget>(&j, "Folha");
    j.defineZoom(100);
    const int largura100 = folha->width();
    j.defineZoom(200);
    QVERIFY(qAbs(folha->width() - 24 - 2 * (largura100 - 24)) <= 2);
    j.defineZoom(0);  // whole page in the window
    QVERIFY(j.zoom() > 0);
    j.defineZoom(100);
    const QImage imagem = folha->grab().toImage();
    // Paper is white; the page number's text is dark.
    QCOMPARE(QColor(imagem.pixel(folha->width() / 2, folha->height() / 2)), QColor(Qt::white));
    bool tinta = false;
    for (int x = 12; x < 400 && !tinta; ++x)
      for (int y = 12 + 37; y < 12 + 60 && !tinta; ++y)
        tinta = qGray(imagem.pixel(x, y)) < 120;
    QVERIFY(tinta);
  }

  void salvaNoFormatoEscolhido() {
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("previa.csv"));
    QString sugestao;
    JanelaPrevia::instalaEscolhaArquivo(
        [&](QWidget*, const QString& s, FormatoExportacao& formato) {
          sugestao = s;
          formato = FormatoExportacao::Csv;
          return caminho;
        });
    GravadorMensagens gravador;
    JanelaPrevia j(tresPaginas());
    j.show();
    clica(&j, "Botao_Salvar");
    JanelaPrevia::instalaEscolhaArquivo({});
    QCOMPARE(sugestao, QStringLiteral("Prévia.pdf"));  // PDF is the default
    // The clerk is told where the file went.
    QCOMPARE(gravador.textos(), QStringList{ComLocalDoArquivo(
                                    QStringLiteral("Relatório gravado (Arquivo CSV)."), caminho)});
    QCOMPARE(gravador.ultimoTipo(), TipoMensagem::Informacao);
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.startsWith("P\xc1GINA 1\r\nLINHA 1\r\n"));
    QVERIFY(bytes.contains("P\xc1GINA 3\r\n"));
  }

  void erroAoSalvarVaiParaACaixaDeErro() {
    GravadorMensagens gravador;
    JanelaPrevia j(tresPaginas());
    QTemporaryDir base;
    const QString semPasta = QDir(base.path()).filePath(QStringLiteral("nao/existe/previa.txt"));
    QVERIFY(!j.salva(semPasta, FormatoExportacao::Texto));
    QCOMPARE(gravador.quantidade(), 1);
    QCOMPARE(gravador.pedidos().at(0).tipo, TipoMensagem::Erro);
    QVERIFY(gravador.ultimo().contains(QStringLiteral("previa.txt")));
  }

  void visualizaEhModalEMaximizada() {
    bool viu = false;
    QTimer::singleShot(0, [&] {
      auto* j = qobject_cast<JanelaPrevia*>(QApplication::activeModalWidget());
      QVERIFY(j);
      viu = true;
      QVERIFY(j->isModal());
      QVERIFY(j->windowState() & Qt::WindowMaximized);
      QCOMPARE(j->documento().quantidadePaginas(), 3);
      clica(j, "Botao_Fechar");
    });
    Visualiza(tresPaginas());
    QVERIFY(viu);
  }

  void documentoSemPaginasNaoAbreJanela() {
    // Should a modal window open, this closes it so that the call comes back.
    bool abriu = false;
    QTimer guarda;
    QObject::connect(&guarda, &QTimer::timeout, [&] {
      if (QWidget* w = QApplication::activeModalWidget()) {
        abriu = true;
        w->close();
      }
    });
    guarda.start(10);
    Visualiza(Documento());
    QVERIFY(!abriu);
    // Nor is a window left open behind the call.
    for (QWidget* w : QApplication::topLevelWidgets())
      QVERIFY2(!qobject_cast<JanelaPrevia*>(w), qPrintable(w->objectName()));
  }

  void visualizadorSubstituivel() {
    int paginas = -1;
    InstalaVisualizador([&](const Documento& d) { paginas = d.quantidadePaginas(); });
    Visualiza(tresPaginas());
    QCOMPARE(paginas, 3);
  }
};

QTEST_MAIN(TstPreviaRelatorio)
#include "tst_previa_relatorio.moc"

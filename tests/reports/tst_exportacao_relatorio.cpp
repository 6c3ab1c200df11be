/*
 * Builds a small bank listing in memory and checks what the report engine makes of it, as exported
 * files, as an HTML string and as painted pixels. Bancos fills the rows and lays out the bands; a
 * test then calls prepara to obtain the paged Documento and hands that to Exporta, ComoHtml or
 * PintaPagina. The PDF is verified from outside by running pdftotext and pdfinfo, while text files
 * are compared byte by byte to pin their encoding. Tests that need a report create their own
 * Bancos, so a band altered in one does not affect another.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "reports/engine/ConjuntoDados.h"
#include "reports/engine/Documento.h"
#include "reports/engine/Exportacao.h"
#include "reports/engine/Pintor.h"
#include "reports/engine/Relatorio.h"
#include "support/ArquivoTeste.h"
#include "support/ProcessoTeste.h"

using namespace rel;

namespace {

// A landscape listing of banks with a logo, a coloured column header and a summary.
struct Bancos {
  Relatorio r;
  ConjuntoLinhas dados;

  explicit Bancos(int quantidade) {
    QVector<QVector<bd::Valor>> v;
    // For i = 1 the row is 00001, BANCO NÚMERO 1 and 123456 cents, which the tests expect as
    // 1.234,56. The product is computed in int, so with a 32-bit int it fits up to 17394 rows.
    for (int i = 1; i <= quantidade; ++i)
      v.append({QStringLiteral("00%1").arg(i, 3, 10, QChar(u'0')),
                QStringLiteral("BANCO NÚMERO %1").arg(i),
                bd::Valor(Dinheiro::deCentavos(123456 * i))});
    dados.defineLinhas(LinhasDe({"IDBANCO", "BANCO", "VALOR"}, v));
    r.titulo = QStringLiteral("Relatório dos Bancos");
    r.defineDados(&dados);
    Banda& cab = r.adicionaBanda(TipoBanda::CabecalhoPagina, QStringLiteral("Cabecalho"), 20);
    QImage logo(40, 40, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    cab.imagem(QStringLiteral("Imagem"), QRectF(0, 0, 15, 15)).imagem = logo;
    cab.rotulo(QStringLiteral("Titulo"), r.titulo, QRectF(20, 2, 150, 5), Arial(10, true));
    cab.numeroPagina(QStringLiteral("Pagina"), QStringLiteral("Pág.  "), QRectF(237, 2, 40, 4));
    Banda& col = r.adicionaBanda(TipoBanda::CabecalhoColunas, QStringLiteral("Colunas"), 7);
    col.cor = QColor(0xC0, 0xC0, 0xC0);
    // The line spans 277 mm, the A4 landscape width of 297 less 10 mm on either side. Band
    // coordinates start at that margin, which is why the pixel checks add 10 to x.
    col.linhaHorizontal(QStringLiteral("L1"), 0.3, 0, 277);
    col.rotulo(QStringLiteral("C1"), QStringLiteral("Código"), QRectF(0, 1.5, 20, 4),
               Arial(7, true), Alinhamento::Centro);
    col.rotulo(QStringLiteral("C2"), QStringLiteral("Banco"), QRectF(25, 1.5, 120, 4),
               Arial(7, true));
    col.rotulo(QStringLiteral("C3"), QStringLiteral("Valor"), QRectF(200, 1.5, 40, 4),
               Arial(7, true), Alinhamento::Direita);
    // Fields repeat the x positions and widths of the column titles (0, 25 and 200 mm), so a
    // column moved here must be moved in Colunas too.
    Banda& det = r.adicionaBanda(TipoBanda::Detalhe, QStringLiteral("Detalhe"), 4.5);
    det.campo(QStringLiteral("IDBANCO"), QStringLiteral("IDBANCO"), QRectF(0, 0.5, 20, 3.5),
              Arial(7), Alinhamento::Centro);
    det.campo(QStringLiteral("BANCO"), QStringLiteral("BANCO"), QRectF(25, 0.5, 120, 3.5),
              Arial(7));
    det.campo(QStringLiteral("VALOR"), QStringLiteral("VALOR"), QRectF(200, 0.5, 40, 3.5), Arial(7),
              Alinhamento::Direita, QStringLiteral("###,###,##0.00"));
    // The total is a fixed label made from the constructor argument, not counted by the engine: 60
    // gives 060.
    Banda& res = r.adicionaBanda(TipoBanda::Resumo, QStringLiteral("Resumo"), 8);
    res.rotulo(QStringLiteral("Registros"),
               QStringLiteral("Total de Registros : %1").arg(quantidade, 3, 10, QChar(u'0')),
               QRectF(0, 2, 90, 4), Arial(7, true));
  }
};

// Failure is reported in the returned text, not by an exception: a timeout after 60 seconds, a
// crash or a nonzero exit code yields a marker holding the program's error output. The caller's
// contains checks then fail, and QVERIFY2 prints the cause.
QString execute(const QString& programa, const QStringList& argumentos) {
  ProgramaTeste p;
  p.start(programa, argumentos);
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    return QStringLiteral("<falhou: %1>").arg(QString::fromLocal8Bit(p.readAllStandardError()));
  return QString::fromUtf8(p.readAllStandardOutput());
}

// An unreadable file and an empty one both give an empty array, which the content checks reject.
QByteArray leArquivo(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return QByteArray();
  return f.readAll();
}

}  // namespace

class TstExportacaoRelatorio : public QObject {
  Q_OBJECT

 private slots:
  void pdfTemAsLegendas() {
    QTemporaryDir dir;
    Bancos b(60);
    const Documento d = b.r.prepara();
    // Sixty rows of 4.5 mm need 270 mm, more than the 210 mm page height, so the listing has to
    // break across pages.
    QVERIFY(d.quantidadePaginas() >= 2);
    const QString arquivo = dir.filePath(QStringLiteral("bancos.pdf"));
    Exporta(d, arquivo, FormatoExportacao::Pdf);
    QVERIFY(leArquivo(arquivo).startsWith("%PDF"));
    const QString texto = execute(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    QVERIFY2(texto.contains(QStringLiteral("Relatório dos Bancos")), qPrintable(texto.left(300)));
    // The trailing space keeps BANCO NÚMERO 10 to 19 from satisfying the check; the -layout option
    // preserves the gap before the next column.
    QVERIFY(texto.contains(QStringLiteral("BANCO NÚMERO 1 ")));
    QVERIFY(texto.contains(QStringLiteral("1.234,56")));
    QVERIFY(texto.contains(QStringLiteral("74.073,60")));  // 60 × 1.234,56
    QVERIFY(texto.contains(QStringLiteral("Total de Registros : 060")));
    QVERIFY(texto.contains(QStringLiteral("Pág.")));
    // pdftotext ends each page with a form feed, so their count equals the page count.
    QCOMPARE(texto.count(u'\f'), d.quantidadePaginas());
    const QString info = execute(QStringLiteral("pdfinfo"), {arquivo});
    QVERIFY2(info.contains(
                 QRegularExpression(QStringLiteral("Pages:\\s+%1\n").arg(d.quantidadePaginas()))),
             qPrintable(info));
    // A4 landscape: 297 × 210 mm.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12][.0-9]* x 595"))),
             qPrintable(info));
  }

  void arquivosDeTextoEmWindows1252() {
    QTemporaryDir dir;
    Bancos b(3);
    const Documento d = b.r.prepara();
    for (FormatoExportacao f :
         {FormatoExportacao::Texto, FormatoExportacao::Csv, FormatoExportacao::Html}) {
      const QString arquivo = dir.filePath(QStringLiteral("bancos.") + ExtensaoDoFormato(f));
      Exporta(d, arquivo, f);
      const QByteArray bytes = leArquivo(arquivo);
      QVERIFY(bytes.contains("Relat\xf3rio dos Bancos"));
      QVERIFY(LinhasArquivo(arquivo).size() > 1);
    }
    const QByteArray csv = leArquivo(dir.filePath(QStringLiteral("bancos.csv")));
    // The leading and trailing line breaks force a match on a whole line, proving that no extra
    // column or quoting surrounds the values.
    QVERIFY(csv.contains("\r\n00001;BANCO N\xdaMERO 1;1.234,56\r\n"));
    // The literal is split because d is a hexadecimal digit and would otherwise be absorbed into
    // the \xf3 escape.
    QVERIFY(
        csv.contains("\r\nC\xf3"
                     "digo;Banco;Valor\r\n"));
    const QByteArray txt = leArquivo(dir.filePath(QStringLiteral("bancos.txt")));
    QVERIFY(txt.contains("Total de Registros : 003"));
    QVERIFY(txt.contains("P\xe1g.  1"));
  }

  void html() {
    Bancos b(2);
    // Omega has no place in windows-1252, so it must come out as numeric reference 937, while the
    // angle brackets, ampersand and quotes test the escaping of markup.
    b.r.banda(QStringLiteral("Resumo"))
        .rotulo(QStringLiteral("Especial"), QStringLiteral("<Ω & \"x\">"), QRectF(100, 2, 50, 4));
    const QString h = ComoHtml(b.r.prepara());
    QVERIFY(h.contains(QStringLiteral("<meta charset=\"windows-1252\">")));
    QVERIFY(h.contains(QStringLiteral("&lt;&#937; &amp; &quot;x&quot;&gt;")));
    QVERIFY(h.contains(QStringLiteral(">BANCO NÚMERO 2</div>")));
    QVERIFY(h.contains(QStringLiteral("data:image/png;base64,")));
    QVERIFY(h.contains(QStringLiteral("background:#c0c0c0")));
    QCOMPARE(h.count(QStringLiteral("class=\"pagina\"")), 1);
  }

  void pintorDesenhaOModeloDaPagina() {
    Bancos b(2);
    b.r.banda(QStringLiteral("Detalhe")).cor = QColor(0xA6, 0xCA, 0xF0);
    const Documento d = b.r.prepara();
    const Pagina& p = d.paginas.at(0);
    const double k = 4;  // pixels per millimetre
    QImage img(QSize(int(p.tamanho.width() * k), int(p.tamanho.height() * k)),
               QImage::Format_RGB32);
    // A new QImage has undefined pixels; white keeps leftovers from counting as ink.
    img.fill(Qt::white);
    {
      // The inner block destroys the painter, ending its work on the image before pixels are read.
      QPainter painter(&img);
      PintaPagina(painter, p, k);
    }
    const BandaImpressa* det = p.banda(QStringLiteral("Detalhe"));
    // The band colour behind the row, away from its texts.
    const QPoint fundo(int((10 + 160) * k), int((det->topo + 2) * k));
    QCOMPARE(QColor(img.pixel(fundo)).name(), QStringLiteral("#a6caf0"));
    // The logo in the page header.
    QCOMPARE(QColor(img.pixel(int((10 + 7) * k), int((10 + 7) * k))), QColor(Qt::darkGreen));
    // Some ink where the bank's name is written.
    int escuros = 0;
    // The band colour has a grey level of about 195, so the limit of 100 counts only text strokes.
    for (int x = int((10 + 25) * k); x < int((10 + 60) * k); ++x)
      for (int y = int((det->topo + 0.5) * k); y < int((det->topo + 4) * k); ++y)
        if (qGray(img.pixel(x, y)) < 100) ++escuros;
    QVERIFY(escuros > 20);
    // The column header's top line.
    const BandaImpressa* col = p.banda(QStringLiteral("Colunas"));
    QVERIFY(qGray(img.pixel(int(100 * k), int((col->topo + 0.3) * k))) < 100);
  }

  void falhaAoGravarNaoDeixaArquivo() {
    QTemporaryDir dir;
    Bancos b(1);
    const QString arquivo = dir.filePath(QStringLiteral("nao/existe/bancos.csv"));
    // Success here means landing in the catch: the folder nao/existe is never created, and
    // reaching QFAIL means Exporta returned normally.
    try {
      Exporta(b.r.prepara(), arquivo, FormatoExportacao::Csv);
      QFAIL("o arquivo foi gravado");
    } catch (const ErroRelatorio& e) {
      // The file and the cause, never "Unknown error".
      QCOMPARE(e.texto(),
               QStringLiteral("Não foi possível gravar o arquivo %1: a pasta %2 não existe.")
                   .arg(QDir::toNativeSeparators(arquivo),
                        QDir::toNativeSeparators(dir.filePath(QStringLiteral("nao/existe")))));
    }
    QVERIFY(!QFile::exists(arquivo));
  }

  void formatosDoDialogo() {
    QCOMPARE(FormatosExportacao().first(), FormatoExportacao::Pdf);
    // The round trip also fails if two formats share the same filter text, since one of them would
    // come back as the other.
    for (FormatoExportacao f : FormatosExportacao())
      QCOMPARE(FormatoDoFiltro(FiltroDoFormato(f)), std::optional<FormatoExportacao>(f));
  }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included after it.
QTEST_MAIN(TstExportacaoRelatorio)
#include "tst_exportacao_relatorio.moc"

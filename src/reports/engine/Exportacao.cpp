#include "reports/engine/Exportacao.h"

#include <QBuffer>
#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "app/dados/uWin1252.h"
#include "app/naturezas/Natureza.h"
#include "app/nucleo/GravacaoArquivo.h"
#include "reports/engine/LogMotorRelatorios.h"
#include "reports/engine/Pintor.h"

namespace rel {

namespace {

constexpr double kColunaMm = 2.0;
constexpr double kLinhaMm = 4.0;

struct Fragmento {
  double x0 = 0, x1 = 0;
  QString texto;
  Alinhamento alinhamento = Alinhamento::Esquerda;
  bool numero = false;
};

// Word wrap of a memo to the characters its width holds.
QStringList quebra(const QString& texto, int largura) {
  QStringList r;
  for (const QString& paragrafo : texto.split(u'\n')) {
    QString linha;
    for (const QString& palavra : paragrafo.split(u' ')) {
      if (!linha.isEmpty() && linha.size() + 1 + palavra.size() > largura) {
        r.append(linha);
        linha.clear();
      }
      linha += linha.isEmpty() ? palavra : u' ' + palavra;
    }
    r.append(linha);
  }
  return r;
}

QStringList linhasDoTexto(const ItemTexto& t) {
  QString s = t.texto;
  s.remove(u'\r');
  if (t.quebraLinhas) return quebra(s, std::max(1, int(t.area.width() / kColunaMm)));
  return s.split(u'\n');
}

// A report's CSV and text exports are opened by a person, in a spreadsheet.
constexpr arquivos::Leitor kLeitor = arquivos::Leitor::Planilha;

QString montaLinha(std::vector<Fragmento> frags, double margem) {
  std::sort(frags.begin(), frags.end(),
            [](const Fragmento& a, const Fragmento& b) { return a.x0 < b.x0; });
  QString linha;
  int cursor = 0;
  for (const Fragmento& f : frags) {
    const int n = int(f.texto.size());
    const double x0 = (f.x0 - margem) / kColunaMm, x1 = (f.x1 - margem) / kColunaMm;
    int inicio = 0;
    switch (f.alinhamento) {
      case Alinhamento::Esquerda:
        inicio = int(std::lround(x0));
        break;
      case Alinhamento::Direita:
        inicio = int(std::lround(x1)) - n;
        break;
      case Alinhamento::Centro:
        inicio = int(std::lround((x0 + x1) / 2 - n / 2.0));
        break;
    }
    inicio = std::max(inicio, cursor);
    if (linha.size() < inicio) linha = linha.leftJustified(inicio, u' ');
    // A spreadsheet that opens the file takes each line for a cell: a text that would begin
    // the line as a formula, as a signed number or with an opening quote begins it after an
    // apostrophe, as the CSV's cells do (a number alone on its line keeps its sign). A lone
    // "-" stays, unless the line goes on after it; so does a signed number, which then begins
    // a text ("-1.234,56   5.678,90" would be read as a formula).
    if (kLeitor == arquivos::Leitor::Planilha && linha.trimmed().isEmpty()) {
      const bool ultimo = &f == &frags.back();
      const QString celula = ultimo ? f.texto : f.texto + u' ';
      if (arquivos::PedeApostrofo(celula, !f.numero || !ultimo) ||
          (!f.numero && f.texto.startsWith(u'"')))
        linha += u'\'';
    }
    linha += f.texto;
    cursor = int(linha.size()) + 1;
  }
  while (linha.endsWith(u' '))
    linha.chop(1);
  return linha;
}

// A text as a cell of the CSV: its line breaks blanks, so that a line of the report is a line
// of the file, then a cell as every file a spreadsheet reads writes one (a text taken for a
// formula or a signed number after an apostrophe, a quote or a ";" in quotes; a number as it
// stands).
QString campoCsv(const ItemTexto& t) {
  QString texto = t.texto;
  texto.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  texto.replace(u'\n', u' ').replace(u'\r', u' ');
  return arquivos::CelulaCsv(texto, u';', kLeitor, !t.numero);
}

QString escapaHtml(const QString& texto) {
  QString r;
  r.reserve(texto.size());
  for (QChar c : texto) {
    switch (c.unicode()) {
      case u'&':
        r += QStringLiteral("&amp;");
        break;
      case u'<':
        r += QStringLiteral("&lt;");
        break;
      case u'>':
        r += QStringLiteral("&gt;");
        break;
      case u'"':
        r += QStringLiteral("&quot;");
        break;
      default:
        // Characters the code page lacks travel as references, so the file stays exact.
        if (win1252::byteDe(c.unicode()) < 0)
          r += QStringLiteral("&#%1;").arg(c.unicode());
        else
          r += c;
    }
  }
  return r;
}

QString mm(double v) {
  return QString::number(v, 'f', 2) + QStringLiteral("mm");
}

QString cor(const QColor& c) {
  return c.name(QColor::HexRgb);
}

QString posicao(const QRectF& r) {
  return QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
      .arg(mm(r.left()), mm(r.top()), mm(r.width()), mm(r.height()));
}

QByteArray paraArquivo(const QString& texto) {
  QString t = texto;
  t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return win1252::codificarSubstituindo(t, '?');
}

void grava(const QString& caminho, const QByteArray& dados) {
  gravacao::ArquivoInteiro f(caminho);
  f.grava(dados);
  f.conclui();
}

QPageLayout layoutDaPagina(const Pagina& p) {
  const QSizeF t = p.tamanho;
  const bool paisagem = t.width() > t.height();
  const QSizeF retrato = paisagem ? t.transposed() : t;
  return QPageLayout(QPageSize(retrato, QPageSize::Millimeter),
                     paisagem ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

void pintaDocumento(QPagedPaintDevice& dispositivo, QPainter& painter, const Documento& doc, int de,
                    int ate, double pxPorMm) {
  bool primeira = true;
  for (int i = de; i <= ate; ++i) {
    const Pagina& p = doc.paginas[size_t(i - 1)];
    if (!primeira) {
      dispositivo.setPageLayout(layoutDaPagina(p));
      dispositivo.newPage();
    }
    primeira = false;
    painter.fillRect(QRectF(QPointF(0, 0), p.tamanho * pxPorMm), Qt::white);
    PintaPagina(painter, p, pxPorMm);
  }
}

}  // namespace

QList<FormatoExportacao> FormatosExportacao() {
  return {FormatoExportacao::Pdf, FormatoExportacao::Texto, FormatoExportacao::Csv,
          FormatoExportacao::Html};
}

QString FiltroDoFormato(FormatoExportacao formato) {
  switch (formato) {
    case FormatoExportacao::Pdf:
      return QStringLiteral("Arquivo PDF (*.pdf)");
    case FormatoExportacao::Texto:
      return QStringLiteral("Arquivo texto (*.txt)");
    case FormatoExportacao::Csv:
      return QStringLiteral("Arquivo CSV (*.csv)");
    case FormatoExportacao::Html:
      return QStringLiteral("Página HTML (*.html *.htm)");
  }
  return QString();
}

QString ExtensaoDoFormato(FormatoExportacao formato) {
  switch (formato) {
    case FormatoExportacao::Pdf:
      return QStringLiteral("pdf");
    case FormatoExportacao::Texto:
      return QStringLiteral("txt");
    case FormatoExportacao::Csv:
      return QStringLiteral("csv");
    case FormatoExportacao::Html:
      return QStringLiteral("html");
  }
  return QString();
}

std::optional<FormatoExportacao> FormatoDoFiltro(const QString& filtro) {
  for (FormatoExportacao f : FormatosExportacao())
    if (FiltroDoFormato(f) == filtro) return f;
  return std::nullopt;
}

QString ComoTexto(const Documento& documento) {
  const double margem = documento.configuracao.margemEsquerda;
  QStringList saida;
  bool primeiraPagina = true;
  for (const Pagina& p : documento.paginas) {
    // Each line of text with its height on the page; texts whose tops lie within half a
    // line of each other share a line of the output.
    std::vector<std::pair<double, Fragmento>> pedacos;
    for (const Item& item : p.itens) {
      const auto* t = std::get_if<ItemTexto>(&item);
      if (!t || t->texto.isEmpty()) continue;
      const double entrelinha = std::max(1.0, t->fonte->pontos * 0.3528 * 1.2);
      const QStringList partes = linhasDoTexto(*t);
      for (int k = 0; k < partes.size(); ++k)
        if (!partes[k].isEmpty())
          pedacos.push_back(
              {t->area.top() + k * entrelinha,
               Fragmento{t->area.left(), t->area.right(), partes[k], t->alinhamento, t->numero}});
    }
    std::stable_sort(pedacos.begin(), pedacos.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList pagina;
    std::vector<Fragmento> linha;
    double topoLinha = 0;
    for (const auto& [topo, frag] : pedacos) {
      if (!linha.empty() && topo - topoLinha >= kLinhaMm / 2) {
        pagina.append(montaLinha(linha, margem));
        linha.clear();
        if (topo - topoLinha >= 2.5 * kLinhaMm) pagina.append(QString());  // a gap: one blank line
      }
      if (linha.empty()) topoLinha = topo;
      linha.push_back(frag);
    }
    if (!linha.empty()) pagina.append(montaLinha(linha, margem));
    if (!primeiraPagina) saida.append(QStringLiteral("\f"));
    primeiraPagina = false;
    saida.append(pagina);
  }
  return saida.isEmpty() ? QString() : saida.join(u'\n') + u'\n';
}

QString ComoCsv(const Documento& documento) {
  QString saida;
  for (const Pagina& p : documento.paginas) {
    for (const BandaImpressa& b : p.bandas) {
      std::vector<const ItemTexto*> textos;
      for (int i = b.primeiroItem; i < b.fimItem; ++i)
        if (const auto* t = std::get_if<ItemTexto>(&p.itens[size_t(i)])) textos.push_back(t);
      std::stable_sort(textos.begin(), textos.end(), [](const ItemTexto* a, const ItemTexto* b) {
        return a->area.top() < b->area.top();
      });
      // Texts whose tops lie within half a line of each other form one line.
      std::vector<std::vector<const ItemTexto*>> linhas;
      double topoLinha = 0;
      for (const ItemTexto* t : textos) {
        if (linhas.empty() || t->area.top() - topoLinha >= kLinhaMm / 2) {
          linhas.emplace_back();
          topoLinha = t->area.top();
        }
        linhas.back().push_back(t);
      }
      for (auto& itens : linhas) {
        std::stable_sort(itens.begin(), itens.end(), [](const ItemTexto* a, const ItemTexto* b) {
          return a->area.left() < b->area.left();
        });
        QStringList campos;
        for (const ItemTexto* t : itens)
          campos.append(campoCsv(*t));
        saida += campos.join(u';') + u'\n';
      }
    }
  }
  return saida;
}

QString ComoHtml(const Documento& documento) {
  QString h;
  h += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"windows-1252\">\n<title>");
  h += escapaHtml(documento.titulo);
  h += QStringLiteral(
      "</title>\n<style>\n"
      "body{background:#808080;margin:0;padding:8px}\n"
      ".pagina{position:relative;background:#fff;margin:0 auto 8px auto;overflow:hidden}\n"
      ".pagina div,.pagina img{position:absolute;box-sizing:border-box}\n"
      ".t{white-space:pre;overflow:hidden;line-height:1.15}\n"
      ".q{white-space:pre-wrap}\n"
      "</style>\n</head>\n<body>\n");
  QHash<qint64, QString> imagens;  // the same picture on every page is encoded once
  for (const Pagina& p : documento.paginas) {
    h += QStringLiteral("<div class=\"pagina\" style=\"width:%1;height:%2\">\n")
             .arg(mm(p.tamanho.width()), mm(p.tamanho.height()));
    const auto desenho = [&](const Item& item) {
      if (const auto* c = std::get_if<ItemCaixa>(&item)) {
        QString estilo = posicao(c->area);
        if (c->preenchimento.isValid())
          estilo += QStringLiteral("background:%1;").arg(cor(c->preenchimento));
        if (c->contorno.isValid())
          estilo += QStringLiteral("border:%1 solid %2;").arg(mm(c->espessura), cor(c->contorno));
        h += QStringLiteral("<div style=\"%1\"></div>\n").arg(estilo);
      } else if (const auto* l = std::get_if<ItemLinha>(&item)) {
        const QLineF& ln = l->linha;
        const double e = l->espessura;
        const QRectF r =
            ln.dy() == 0
                ? QRectF(std::min(ln.x1(), ln.x2()), ln.y1() - e / 2, std::abs(ln.dx()), e)
                : QRectF(ln.x1() - e / 2, std::min(ln.y1(), ln.y2()), e, std::abs(ln.dy()));
        h += QStringLiteral("<div style=\"%1background:%2\"></div>\n")
                 .arg(posicao(r), cor(l->cor.isValid() ? l->cor : QColor(Qt::black)));
      } else if (const auto* im = std::get_if<ItemImagem>(&item)) {
        QString& dados = imagens[im->imagem.cacheKey()];
        if (dados.isEmpty()) {
          QByteArray png;
          QBuffer b(&png);
          b.open(QIODevice::WriteOnly);
          im->imagem.save(&b, "PNG");
          dados = QString::fromLatin1(png.toBase64());
        }
        h += QStringLiteral("<img alt=\"\" style=\"%1%2\" src=\"data:image/png;base64,%3\">\n")
                 .arg(posicao(im->area),
                      im->esticar ? QString() : QStringLiteral("object-fit:contain;"), dados);
      } else if (const auto* t = std::get_if<ItemTexto>(&item)) {
        if (t->texto.isEmpty()) return;
        const Fonte& f = t->fonte;
        QString estilo = posicao(t->area);
        estilo += QStringLiteral("font-family:'%1','%2',sans-serif;font-size:%3pt;")
                      .arg(f.familia, FamiliaInstalada(f.familia))
                      .arg(f.pontos);
        if (f.negrito) estilo += QStringLiteral("font-weight:bold;");
        if (f.italico) estilo += QStringLiteral("font-style:italic;");
        if (f.sublinhado) estilo += QStringLiteral("text-decoration:underline;");
        if (t->cor != qRgb(0, 0, 0)) estilo += QStringLiteral("color:%1;").arg(cor(QColor(t->cor)));
        if (t->alinhamento == Alinhamento::Direita) estilo += QStringLiteral("text-align:right;");
        if (t->alinhamento == Alinhamento::Centro) estilo += QStringLiteral("text-align:center;");
        h += QStringLiteral("<div class=\"t%1\" style=\"%2\">%3</div>\n")
                 .arg(t->quebraLinhas ? QStringLiteral(" q") : QString(), estilo,
                      escapaHtml(t->texto));
      }
    };
    p.percorre(
        [&](const BandaImpressa& b) {
          h += QStringLiteral("<div style=\"%1background:%2\"></div>\n")
                   .arg(posicao(p.areaDaBanda(b)), cor(b.cor));
        },
        desenho);
    h += QStringLiteral("</div>\n");
  }
  h += QStringLiteral("</body>\n</html>\n");
  return h;
}

namespace {

// Pages `de` to `ate` as a PDF, written by the one way of putting a file in place: the writer
// paints into the file's device, and the file is told written only when all of it is on the
// disk.
void exportaPdf(const Documento& documento, const QString& caminho, int de, int ate) {
  gravacao::ArquivoInteiro arquivo(caminho);
  {
    QPdfWriter pdf(&arquivo.dispositivo());
    pdf.setTitle(documento.titulo);
    pdf.setCreator(QStringLiteral("Tavor Folha de Pagamento"));
    if (de <= ate) pdf.setPageLayout(layoutDaPagina(documento.paginas[size_t(de - 1)]));
    QPainter painter;
    if (!painter.begin(&pdf))
      throw ErroRelatorio(QStringLiteral("Não foi possível gravar o arquivo %1")
                              .arg(QDir::toNativeSeparators(caminho)));
    pintaDocumento(pdf, painter, documento, de, ate, pdf.resolution() / 25.4);
    painter.end();
  }
  arquivo.conclui();
}

void exporta(const Documento& documento, const QString& caminho, FormatoExportacao formato) {
  switch (formato) {
    case FormatoExportacao::Texto:
      grava(caminho, paraArquivo(ComoTexto(documento)));
      return;
    case FormatoExportacao::Csv:
      grava(caminho, paraArquivo(ComoCsv(documento)));
      return;
    case FormatoExportacao::Html:
      grava(caminho, paraArquivo(ComoHtml(documento)));
      return;
    case FormatoExportacao::Pdf:
      exportaPdf(documento, caminho, 1, documento.quantidadePaginas());
      return;
  }
}

}  // namespace

namespace {

// The report layer answers with its own error; the system's text is logged here.
template <class Gravacao>
void comoErroRelatorio(Gravacao&& gravacao) {
  try {
    gravacao();
  } catch (const gravacao::ErroGravacao& e) {
    qCWarning(lcMotorRelatorios).noquote() << e.texto() << e.detalhes();
    throw ErroRelatorio(e.texto());
  }
}

}  // namespace

void Exporta(const Documento& documento, const QString& caminho, FormatoExportacao formato) {
  comoErroRelatorio([&] { exporta(documento, caminho, formato); });
}

void Imprime(const Documento& documento, QPrinter& impressora, int de, int ate) {
  const int n = documento.quantidadePaginas();
  if (n == 0) return;
  if (ate < 1 || ate > n) ate = n;
  de = std::clamp(de, 1, n);
  if (de > ate) return;
  // A printer that prints to a file (the print dialog's "Print to File (PDF)") would write it
  // by itself, unchecked: the file is written as every PDF is.
  if (!impressora.outputFileName().isEmpty()) {
    comoErroRelatorio([&] { exportaPdf(documento, impressora.outputFileName(), de, ate); });
    return;
  }
  impressora.setFullPage(true);
  impressora.setDocName(documento.titulo);
  impressora.setPageLayout(layoutDaPagina(documento.paginas[size_t(de - 1)]));
  QPainter painter;
  if (!painter.begin(&impressora))
    throw ErroRelatorio(QStringLiteral("Não foi possível iniciar a impressão"));
  pintaDocumento(impressora, painter, documento, de, ate, impressora.resolution() / 25.4);
  painter.end();
}

}  // namespace rel

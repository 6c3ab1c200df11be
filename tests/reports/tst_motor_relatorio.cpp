#include <QMap>
#include <QTest>

#include "app/dados/Conexao.h"
#include "app/janelas/uCores.h"
#include "app/planilha/PlanilhaCsv.h"
#include "reports/engine/ConjuntoDados.h"
#include "reports/engine/Documento.h"
#include "reports/engine/Exportacao.h"
#include "reports/engine/MascaraExibicao.h"
#include "reports/engine/Montagem.h"
#include "reports/engine/Pintor.h"
#include "reports/engine/Relatorio.h"
#include "support/BancoTeste.h"

using namespace rel;

Q_DECLARE_METATYPE(bd::Valor)

namespace {

bd::Linhas linhasNumeradas(int n, const QStringList& grupos = {}) {
  QVector<QVector<bd::Valor>> v;
  for (int i = 1; i <= n; ++i)
    v.append({QStringLiteral("%1").arg(i, 3, 10, QChar(u'0')), QStringLiteral("NOME %1").arg(i),
              bd::Valor(Dinheiro::deCentavos(i * 100 + 50)),
              grupos.isEmpty() ? bd::Valor() : bd::Valor(grupos[(i - 1) % grupos.size()])});
  return LinhasDe({"CODIGO", "NOME", "VALOR", "GRUPO"}, v);
}

// A three-column listing on A4 portrait: page header 20 mm, column header 8 mm, detail
// 5 mm, summary 10 mm, page footer 8 mm. The first page holds 48 rows.
struct Listagem {
  Relatorio r;
  ConjuntoLinhas dados;
  Banda* cabecalho;
  Banda* colunas;
  Banda* detalhe;
  Banda* resumo;
  Banda* rodape;

  explicit Listagem(bd::Linhas linhas, const QString& titulo = QStringLiteral("LISTAGEM"))
      : dados(std::move(linhas)) {
    r.titulo = titulo;
    r.pagina.orientacao = Orientacao::Retrato;
    r.defineDados(&dados);
    cabecalho = &r.adicionaBanda(TipoBanda::CabecalhoPagina, QStringLiteral("Cabecalho"), 20);
    cabecalho->rotulo(QStringLiteral("Titulo"), titulo, QRectF(0, 2, 120, 5), Arial(10, true));
    cabecalho->numeroPagina(QStringLiteral("Pagina"), QStringLiteral("Pág.  "),
                            QRectF(150, 2, 40, 4));
    colunas = &r.adicionaBanda(TipoBanda::CabecalhoColunas, QStringLiteral("Colunas"), 8);
    colunas->rotulo(QStringLiteral("C1"), QStringLiteral("Código"), QRectF(0, 2, 20, 4));
    colunas->rotulo(QStringLiteral("C2"), QStringLiteral("Nome"), QRectF(25, 2, 100, 4));
    colunas->rotulo(QStringLiteral("C3"), QStringLiteral("Valor"), QRectF(150, 2, 40, 4), {},
                    Alinhamento::Direita);
    detalhe = &r.adicionaBanda(TipoBanda::Detalhe, QStringLiteral("Detalhe"), 5);
    detalhe->campo(QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), QRectF(0, 0.5, 20, 4));
    detalhe->campo(QStringLiteral("NOME"), QStringLiteral("NOME"), QRectF(25, 0.5, 100, 4));
    detalhe->campo(QStringLiteral("VALOR"), QStringLiteral("VALOR"), QRectF(150, 0.5, 40, 4), {},
                   Alinhamento::Direita, QStringLiteral("###,###,##0.00"));
    resumo = &r.adicionaBanda(TipoBanda::Resumo, QStringLiteral("Resumo"), 10);
    resumo->rotulo(QStringLiteral("Total"), QStringLiteral("FIM"), QRectF(0, 2, 60, 4));
    rodape = &r.adicionaBanda(TipoBanda::RodapePagina, QStringLiteral("Rodape"), 8);
    rodape->rotulo(QStringLiteral("Rod"), QStringLiteral("Rodapé"), QRectF(0, 2, 60, 4));
  }
};

// A listing whose rows each print a block kept together: the row (5 mm), a sub-detail's
// header (5 mm), as many 5 mm lines as the table gives the row, and the sub-detail's footer
// (10 mm), 20 + 5 x lines mm in all. A page's body holds 241 mm.
struct ListagemComBlocos : Listagem {
  QList<int> quantos;
  ConjuntoLinhas itens;
  SubDetalhe* item;
  Banda* abreItens;
  Banda* fechaItens;

  explicit ListagemComBlocos(const QList<int>& linhas, const QStringList& grupos = {})
      : Listagem(linhasNumeradas(int(linhas.size()), grupos)),
        quantos(linhas),
        itens([this](const bd::Linha* mestre) {
          QVector<QVector<bd::Valor>> v;
          const int i = mestre && mestre->tem(QStringLiteral("CODIGO"))
                            ? (*mestre)[QStringLiteral("CODIGO")].texto().toInt()
                            : 0;
          for (int n = 1; i > 0 && n <= quantos.value(i - 1); ++n)
            v.append({bd::Valor(n)});
          return LinhasDe({"N"}, v);
        }) {
    item = &r.adicionaSubDetalhe(QStringLiteral("Item"), 5, itens);
    item->campo(QStringLiteral("N"), QStringLiteral("N"), QRectF(30, 0.5, 20, 4));
    abreItens = &r.adicionaCabecalho(*item, QStringLiteral("AbreItens"), 5);
    abreItens->rotulo(QStringLiteral("A"), QStringLiteral("Itens"), QRectF(30, 0.5, 20, 4));
    fechaItens = &r.adicionaRodape(*item, QStringLiteral("FechaItens"), 10);
    fechaItens->linhaHorizontal(QStringLiteral("F"), 9, 30, 50);
    detalhe->juntoAte = fechaItens;
  }
};

// Each page's body in short: a row by its code, "[" and "]" the sub-detail's header and
// footer, "." a line, "G" a group footer, "R" the summary.
QStringList corpoResumido(const Documento& d) {
  QStringList r;
  for (const Pagina& p : d.paginas) {
    QString s;
    for (const BandaImpressa& b : p.bandas) {
      if (b.nome == u"Detalhe") s += p.textos(b).value(0);
      if (b.nome == u"AbreItens") s += u'[';
      if (b.nome == u"Item") s += u'.';
      if (b.nome == u"FechaItens") s += u']';
      if (b.nome == u"FimGrupo") s += u'G';
      if (b.nome == u"Resumo") s += u'R';
    }
    r << s;
  }
  return r;
}

QString bloco(const char* codigo, int linhas) {
  return QString::fromLatin1(codigo) + u'[' + QString(linhas, u'.') + u']';
}

// Where the page model's bands and items stand against one another: every band under the
// previous one (the page footer apart, at the bottom margin), every item inside its band.
// Returns what is out of place.
QStringList foraDoLugar(const Documento& d) {
  QStringList r;
  constexpr double folga = 1e-3;
  for (const Pagina& p : d.paginas) {
    double fundo = d.configuracao.margemSuperior;
    for (const BandaImpressa& b : p.bandas) {
      const double topo = b.topo, base = b.topo + b.altura;
      if (b.tipo != TipoBanda::RodapePagina && std::abs(topo - fundo) > folga)
        r << QStringLiteral("página %1, %2 em %3, não %4")
                 .arg(p.numero)
                 .arg(b.nome)
                 .arg(topo)
                 .arg(fundo);
      if (b.tipo != TipoBanda::RodapePagina) fundo = base;
      for (int i = b.primeiroItem; i < b.fimItem; ++i) {
        const Item& item = p.itens[size_t(i)];
        double cima, baixo;
        if (const auto* l = std::get_if<ItemLinha>(&item)) {
          cima = std::min(l->linha.y1(), l->linha.y2());
          baixo = std::max(l->linha.y1(), l->linha.y2());
        } else {
          const AreaMm a = std::visit(
              [](const auto& x) -> AreaMm {
                if constexpr (std::is_same_v<std::decay_t<decltype(x)>, ItemLinha>)
                  return {};
                else
                  return x.area;
              },
              item);
          cima = a.top();
          baixo = a.bottom();
        }
        if (cima < topo - folga || baixo > base + folga)
          r << QStringLiteral("página %1, item de %2 fora da banda").arg(p.numero).arg(b.nome);
      }
    }
  }
  return r;
}

bool ehTopo(TipoBanda t) {
  return t == TipoBanda::CabecalhoPagina || t == TipoBanda::CabecalhoColunas ||
         t == TipoBanda::RodapePagina;
}

// The body bands of a document, each as "name:text|text", in printing order.
QStringList corpo(const Documento& d) {
  QStringList r;
  for (const Pagina& p : d.paginas)
    for (const BandaImpressa& b : p.bandas)
      if (!ehTopo(b.tipo)) r.append(b.nome + u':' + p.textos(b).join(u'|'));
  return r;
}

QStringList nomesDetalhes(const Pagina& p) {
  QStringList r;
  for (const BandaImpressa& b : p.bandas)
    if (b.tipo == TipoBanda::Detalhe) r.append(p.textos(b).value(0));
  return r;
}

}  // namespace

class TstMotorRelatorio : public QObject {
  Q_OBJECT

 private slots:
  void tamanhoDaPagina_data() {
    QTest::addColumn<int>("papel");
    QTest::addColumn<int>("orientacao");
    QTest::addColumn<QSizeF>("tamanho");
    QTest::newRow("A4 retrato") << int(Papel::A4) << int(Orientacao::Retrato) << QSizeF(210, 297);
    QTest::newRow("A4 paisagem") << int(Papel::A4) << int(Orientacao::Paisagem) << QSizeF(297, 210);
    QTest::newRow("Carta retrato")
        << int(Papel::Carta) << int(Orientacao::Retrato) << QSizeF(215.9, 279.4);
    QTest::newRow("Carta paisagem")
        << int(Papel::Carta) << int(Orientacao::Paisagem) << QSizeF(279.4, 215.9);
  }

  void tamanhoDaPagina() {
    QFETCH(int, papel);
    QFETCH(int, orientacao);
    QFETCH(QSizeF, tamanho);
    Listagem l(linhasNumeradas(1));
    l.r.pagina.papel = Papel(papel);
    l.r.pagina.orientacao = Orientacao(orientacao);
    l.r.pagina.margemEsquerda = 15;
    const Documento d = l.r.prepara();
    QCOMPARE(d.paginas.at(0).tamanho, tamanho);
    // Bands span the width between the margins and start at the left margin.
    l.detalhe->cor = Qt::yellow;
    const Documento d2 = l.r.prepara();
    const Pagina& p = d2.paginas.at(0);
    const BandaImpressa* det = p.banda(QStringLiteral("Detalhe"));
    QVERIFY(Pagina::temFundo(*det));
    QCOMPARE(det->cor, QColor(Qt::yellow));
    const QRectF area = p.areaDaBanda(*det);
    QCOMPARE(area.left(), 15.0);
    QCOMPARE(area.width(), tamanho.width() - 25);
    QCOMPARE(area.top(), det->topo);
    QCOMPARE(area.height(), 5.0);
  }

  void cabecalhoERodapeEmTodasAsPaginas() {
    Listagem l(linhasNumeradas(100));
    const Documento d = l.r.prepara();
    QCOMPARE(d.quantidadePaginas(), 3);
    int detalhes = 0;
    for (const Pagina& p : d.paginas) {
      const QStringList bandas = p.nomesBandas();
      QCOMPARE(bandas.first(), QStringLiteral("Cabecalho"));
      QCOMPARE(bandas.at(1), QStringLiteral("Colunas"));
      QCOMPARE(bandas.last(), QStringLiteral("Rodape"));
      QVERIFY(p.textos().contains(QStringLiteral("Pág.  %1").arg(p.numero)));
      detalhes += int(nomesDetalhes(p).size());
      // The footer sits at the bottom margin.
      QCOMPARE(p.banda(QStringLiteral("Rodape"))->topo, 297.0 - 10 - 8);
    }
    QCOMPARE(nomesDetalhes(d.paginas[0]).size(), 48);
    QCOMPARE(nomesDetalhes(d.paginas[1]).first(), QStringLiteral("049"));
    QCOMPARE(detalhes, 100);
    QCOMPARE(d.paginas[2].nomesBandas().at(d.paginas[2].nomesBandas().size() - 2),
             QStringLiteral("Resumo"));

    const QStringList paginas = ComoTexto(d).split(u'\f');
    QCOMPARE(paginas.size(), 3);
    QVERIFY(paginas[1].contains(QStringLiteral("Pág.  2")));
    QVERIFY(!paginas[0].contains(QStringLiteral("Pág.  2")));
    QVERIFY(paginas[1].contains(QStringLiteral("LISTAGEM")));
    QVERIFY(paginas[2].contains(QStringLiteral("Rodapé")));
  }

  void numeroDePaginaComTotal_data() {
    QTest::addColumn<int>("linhas");
    QTest::addColumn<bool>("moldura");
    QTest::addColumn<QStringList>("paginas");
    QTest::newRow("três páginas") << 100 << false
                                  << QStringList{"Pág.  1/3", "Pág.  2/3", "Pág.  3/3"};
    QTest::newRow("uma página") << 1 << false << QStringList{"Pág.  1/1"};
    QTest::newRow("com moldura") << 60 << true << QStringList{"Pág.  1/2", "Pág.  2/2"};
  }

  void numeroDePaginaComTotal() {
    QFETCH(int, linhas);
    QFETCH(bool, moldura);
    QFETCH(QStringList, paginas);
    Listagem l(linhasNumeradas(linhas));
    Controle& numero = l.cabecalho->controle(QStringLiteral("Pagina"));
    numero.comTotal = true;
    numero.moldura = moldura;
    // Also in the page footer, which prints before the last page is known to be last.
    l.rodape
        ->numeroPagina(QStringLiteral("PaginaRodape"), QStringLiteral("Pág.  "),
                       QRectF(150, 2, 40, 4))
        .comTotal = true;
    int execucoes = 0;
    l.r.antesImprimir = [&] { ++execucoes; };
    const Documento d = l.r.prepara();
    QCOMPARE(execucoes, 1);  // laid out once; the totals are filled in afterwards
    QStringList obtidas;
    for (const Pagina& p : d.paginas) {
      const QStringList cab = p.textos(*p.banda(QStringLiteral("Cabecalho")));
      obtidas.append(cab.value(1));
      QCOMPARE(p.textos(*p.banda(QStringLiteral("Rodape"))).value(1), cab.value(1));
    }
    QCOMPARE(obtidas, paginas);
    QVERIFY(ComoTexto(d).contains(paginas.last()));
    QVERIFY(ComoCsv(d).contains(paginas.last()));
  }

  void numeroDePaginaComTotalNaMontagem() {
    Listagem um(linhasNumeradas(100), QStringLiteral("UM"));
    Listagem dois(linhasNumeradas(3), QStringLiteral("DOIS"));
    for (Listagem* l : {&um, &dois})
      l->cabecalho->controle(QStringLiteral("Pagina")).comTotal = true;
    Montagem m;
    m.adiciona(um.r);
    m.adiciona(dois.r);
    QStringList paginas;
    for (const Pagina& p : m.prepara().paginas)
      paginas.append(p.textos().value(0) + u' ' + p.textos().value(1));
    // Each report counts its own pages.
    QCOMPARE(paginas,
             (QStringList{"UM Pág.  1/3", "UM Pág.  2/3", "UM Pág.  3/3", "DOIS Pág.  1/1"}));
  }

  void bandaEsticaParaOTexto_data() {
    QTest::addColumn<int>("tipo");  // 0 memo, 1 field with word wrap
    QTest::addColumn<bool>("estica");
    QTest::newRow("memo que estica") << int(TipoControle::Memo) << true;
    QTest::newRow("campo com quebra que estica") << int(TipoControle::Campo) << true;
    QTest::newRow("memo de altura fixa") << int(TipoControle::Memo) << false;
  }

  void bandaEsticaParaOTexto() {
    QFETCH(int, tipo);
    QFETCH(bool, estica);
    const QString longo = QStringLiteral(
        "Licença Maternidade\nDias  : 30     /     Valor : 1.500,00, um texto que não cabe "
        "numa linha só e quebra em várias");
    // 60 rows of 10 mm with a 4 mm memo: stretched, they no longer fit 27 to a page.
    QVector<QVector<bd::Valor>> v;
    for (int i = 1; i <= 60; ++i)
      v.append({QStringLiteral("%1").arg(i, 3, 10, QChar(u'0')), longo});
    ConjuntoLinhas dados(LinhasDe({"CODIGO", "OBS"}, v));
    Relatorio r;
    r.pagina.orientacao = Orientacao::Retrato;
    r.defineDados(&dados);
    Banda& det = r.adicionaBanda(TipoBanda::Detalhe, QStringLiteral("Detalhe"), 10);
    Controle& obs = TipoControle(tipo) == TipoControle::Memo
                        ? det.memo(QStringLiteral("Obs"), longo, QRectF(0, 1, 40, 4), Arial(8))
                        : det.campo(QStringLiteral("Obs"), QStringLiteral("OBS"),
                                    QRectF(0, 1, 40, 4), Arial(8));
    obs.quebraLinhas = true;
    obs.estica = estica;
    det.rotulo(QStringLiteral("Lado"), QStringLiteral("LADO"), QRectF(50, 1, 30, 4));
    det.campo(QStringLiteral("Abaixo"), QStringLiteral("CODIGO"), QRectF(0, 6, 30, 3));
    r.adicionaBanda(TipoBanda::Resumo, QStringLiteral("Resumo"), 5);

    const double precisa = AlturaDoTexto(longo, Arial(8), 40, true);
    QVERIFY2(precisa > 3 * 3.0, qPrintable(QString::number(precisa)));  // several lines
    const double cresce = estica ? precisa - 4 : 0;
    const Documento d = r.prepara();
    int linhas = 0;
    for (const Pagina& p : d.paginas) {
      double fim = 10;  // the top margin
      for (const BandaImpressa& b : p.bandas) {
        // Bands follow one another, each where the one before ended, within the page.
        QCOMPARE(b.topo, fim);
        fim = b.topo + b.altura;
        QVERIFY(fim <= 297 - 10 + 1e-6);
        if (b.nome != QStringLiteral("Detalhe")) continue;
        ++linhas;
        QCOMPARE(b.altura, 10 + cresce);
        const auto& memo = std::get<ItemTexto>(p.itens[size_t(b.primeiroItem)]);
        const auto& lado = std::get<ItemTexto>(p.itens[size_t(b.primeiroItem + 1)]);
        const auto& abaixo = std::get<ItemTexto>(p.itens[size_t(b.primeiroItem + 2)]);
        QCOMPARE(memo.texto, longo);
        QVERIFY(qAbs(memo.area.height() - (4 + cresce)) < 1e-3);
        // Beside the memo nothing moves; below it everything moves down by its growth.
        QVERIFY(qAbs(lado.area.top() - (b.topo + 1)) < 1e-3);
        QVERIFY(qAbs(abaixo.area.top() - (b.topo + 6 + cresce)) < 1e-3);
      }
    }
    QCOMPARE(linhas, 60);
    // The page holds as many stretched rows as fit; the next starts a new page.
    const int porPagina = int((277 + 1e-6) / (10 + cresce));
    QCOMPARE(nomesDetalhes(d.paginas[0]).size(), porPagina);
    int paginas = (60 + porPagina - 1) / porPagina;
    const int naUltima = 60 - (paginas - 1) * porPagina;
    if (277 - naUltima * (10 + cresce) < 5 - 1e-6) ++paginas;  // the summary moves on
    QCOMPARE(d.quantidadePaginas(), paginas);
  }

  void opcoesDaPrimeiraEUltimaPagina() {
    Listagem l(linhasNumeradas(60));
    l.r.cabecalhoNaPrimeiraPagina = false;
    l.r.rodapeNaUltimaPagina = false;
    const Documento d = l.r.prepara();
    QCOMPARE(d.quantidadePaginas(), 2);
    QCOMPARE(d.paginas[0].nomesBandas().first(), QStringLiteral("Colunas"));
    QCOMPARE(d.paginas[0].nomesBandas().last(), QStringLiteral("Rodape"));
    QCOMPARE(d.paginas[1].nomesBandas().first(), QStringLiteral("Cabecalho"));
    QCOMPARE(d.paginas[1].nomesBandas().last(), QStringLiteral("Resumo"));
  }

  void detalheQueEncheAPagina() {
    // A one-page form: a single detail band as tall as the page between its margins,
    // printed once with no dataset.
    Relatorio r;
    r.pagina.orientacao = Orientacao::Retrato;
    Banda& det =
        r.adicionaBanda(TipoBanda::Detalhe, QStringLiteral("DetailBand1"), r.pagina.alturaUtil());
    det.rotulo(QStringLiteral("G"), QStringLiteral("GUIA DE RECOLHIMENTO"), QRectF(0, 0, 190, 6),
               Arial(12, true), Alinhamento::Centro);
    const Documento d = r.prepara();
    QCOMPARE(d.quantidadePaginas(), 1);
    QCOMPARE(d.paginas[0].nomesBandas(), QStringList{"DetailBand1"});
    QCOMPARE(d.paginas[0].bandas[0].altura, 277.0);
  }

  void tituloSoNaPrimeiraPagina() {
    Listagem l(linhasNumeradas(60));
    Banda& t = l.r.adicionaBanda(TipoBanda::Titulo, QStringLiteral("Titulo"), 12);
    t.rotulo(QStringLiteral("T"), QStringLiteral("TÍTULO"), QRectF(0, 2, 60, 6));
    const Documento d = l.r.prepara();
    QCOMPARE(d.paginas[0].nomesBandas().mid(0, 3), (QStringList{"Cabecalho", "Titulo", "Colunas"}));
    QVERIFY(!d.paginas[1].nomesBandas().contains(QStringLiteral("Titulo")));
    // The title takes room on the first page only.
    QCOMPARE(nomesDetalhes(d.paginas[0]).size(), 45);
  }

  void controlesNoModeloDaPagina() {
    Listagem l(linhasNumeradas(1));
    Banda& r = *l.resumo;
    Controle& moldura =
        r.rotulo(QStringLiteral("Caixa"), QStringLiteral("EMOLDURADO"), QRectF(70, 1, 30, 5));
    moldura.moldura = true;
    moldura.fundo = QColor(Qt::yellow);
    moldura.cor = QColor(0, 0, 128);
    r.retangulo(QStringLiteral("Ret"), QRectF(110, 1, 20, 5), QColor(), true);
    r.memo(QStringLiteral("Memo"), QStringLiteral("Licença Maternidade\nDias  : 30"),
           QRectF(140, 0, 40, 9));
    r.adiciona(TipoControle::Linha, QStringLiteral("Vertical"), QRectF(135, 0, 0.2, 9));
    Controle& data = r.adiciona(TipoControle::Data, QStringLiteral("Data"), QRectF(0, 6, 30, 4));
    data.mascara = QStringLiteral("dd/mm/yyyy");
    const Documento d = l.r.prepara();
    const Pagina& p = d.paginas[0];
    const BandaImpressa* b = p.banda(QStringLiteral("Resumo"));
    std::vector<const Item*> itens;
    for (int i = b->primeiroItem; i < b->fimItem; ++i)
      itens.push_back(&p.itens[size_t(i)]);
    // Label "FIM", framed label (box, then text), rectangle, memo, vertical line, date.
    QCOMPARE(int(itens.size()), 7);
    const auto& caixa = std::get<ItemCaixa>(*itens[1]);
    QCOMPARE(caixa.preenchimento, QColor(Qt::yellow));
    QCOMPARE(caixa.contorno, QColor(0, 0, 128));
    QCOMPARE(QRectF(caixa.area), QRectF(80, b->topo + 1, 30, 5));
    QCOMPARE(std::get<ItemTexto>(*itens[2]).texto, QStringLiteral("EMOLDURADO"));
    QVERIFY(!std::get<ItemCaixa>(*itens[3]).preenchimento.isValid());
    QVERIFY(std::get<ItemTexto>(*itens[4]).quebraLinhas);
    const auto& vertical = std::get<ItemLinha>(*itens[5]);
    QCOMPARE(vertical.linha.x1(), vertical.linha.x2());
    QCOMPARE(std::get<ItemTexto>(*itens[6]).texto,
             QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    const QString texto = ComoTexto(d);
    QVERIFY(texto.contains(QStringLiteral("Licença Maternidade")));
    QVERIFY(texto.contains(QStringLiteral("Dias  : 30")));
  }

  void exportacaoTextoECsv() {
    Listagem l(linhasNumeradas(2));
    const Documento d = l.r.prepara();
    const QString csv = ComoCsv(d);
    QVERIFY(csv.contains(QStringLiteral("\nCódigo;Nome;Valor\n")));
    QVERIFY(csv.contains(QStringLiteral("\n001;NOME 1;1,50\n")));
    QVERIFY(csv.contains(QStringLiteral("\n002;NOME 2;2,50\n")));
    const QString texto = ComoTexto(d);
    const QStringList linhas = texto.split(u'\n');
    // Columns keep their places: the value ends where its column ends.
    const QString linha1 = linhas.filter(QStringLiteral("NOME 1")).value(0);
    const QString cabecalho = linhas.filter(QStringLiteral("Código")).value(0);
    QVERIFY(linha1.startsWith(QStringLiteral("001")));
    QCOMPARE(linha1.indexOf(QStringLiteral("NOME 1")), cabecalho.indexOf(QStringLiteral("Nome")));
    QCOMPARE(linha1.size(), cabecalho.size());
    QVERIFY(linha1.endsWith(QStringLiteral("1,50")));
  }

  void csvProtegeSeparador() {
    bd::Linhas linhas = LinhasDe({"CODIGO", "NOME", "VALOR"},
                                 {{"001", "A;B \"C\"", bd::Valor(Dinheiro::deCentavos(5))}});
    Listagem l(linhas);
    const QString csv = ComoCsv(l.r.prepara());
    QVERIFY(csv.contains(QStringLiteral("\n001;\"A;B \"\"C\"\"\";0,05\n")));
  }

  // A text a row may hold, in a text field and in the code that begins the line: read back as
  // RFC 4180 reads it, the CSV has one record for each of its lines and the text in its field,
  // after an apostrophe where a spreadsheet would take it for a formula or a signed number
  // (a telephone's "+"), a lone "-" as it stands; the text export begins the line so too, and
  // after an apostrophe where it would open a quoted cell or where a "-" begins a line that
  // goes on. A negative amount, a field's or a computed one declared a number, keeps its sign.
  void textoLidoComoRfc4180_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("celula");
    QTest::addColumn<QString>("inicioDaLinha");
    QTest::newRow("aspas no início") << "\"ZECA"
                                     << "\"ZECA"
                                     << "'\"ZECA";
    QTest::newRow("aspas no meio") << "JOSE \"ZECA\""
                                   << "JOSE \"ZECA\""
                                   << "JOSE \"ZECA\"";
    QTest::newRow("separador") << "SILVA; JOSE"
                               << "SILVA; JOSE"
                               << "SILVA; JOSE";
    QTest::newRow("fim de linha") << "ANA\nLIMA"
                                  << "ANA LIMA"
                                  << "ANA";
    QTest::newRow("igual") << "=1+1"
                           << "'=1+1"
                           << "'=1+1";
    QTest::newRow("mais") << "+5 SILVA"
                          << "'+5 SILVA"
                          << "'+5 SILVA";
    QTest::newRow("menos") << "-3 SILVA"
                           << "'-3 SILVA"
                           << "'-3 SILVA";
    QTest::newRow("arroba") << "@SUM(A1)"
                            << "'@SUM(A1)"
                            << "'@SUM(A1)";
    QTest::newRow("só o menos") << "-"
                                << "-"
                                << "'-";
    QTest::newRow("telefone com mais") << "+5582999990000"
                                       << "'+5582999990000"
                                       << "'+5582999990000";
    QTest::newRow("quantia em texto") << "-12,50"
                                      << "'-12,50"
                                      << "'-12,50";
  }

  // A label that is a lone "-" (a group without a name, a total not known) runs nothing in a
  // spreadsheet: the CSV and the text export write it as it stands, on its own line.
  void sinalSozinhoComoEsta() {
    Listagem l(linhasNumeradas(1));
    l.resumo->controle(QStringLiteral("Total")).texto = QStringLiteral("-");
    const Documento d = l.r.prepara();
    QVERIFY2(ComoCsv(d).split(u'\n').contains(QStringLiteral("-")), qPrintable(ComoCsv(d)));
    QVERIFY2(ComoTexto(d).split(u'\n').contains(QStringLiteral("-")), qPrintable(ComoTexto(d)));
  }
  // A signed number that begins a line of the text export that goes on would be read with the
  // rest as a formula: it is written after an apostrophe; alone on its line it keeps its sign.
  void numeroQueComecaUmaLinha() {
    Listagem l(linhasNumeradas(1));
    l.resumo->rotulo(QStringLiteral("Saldo"), QString(), QRectF(0, 6, 30, 4)).comoNumero().calculo =
        [] { return QStringLiteral("-1.234,56"); };
    l.resumo->rotulo(QStringLiteral("Legenda"), QStringLiteral("SALDO FINAL"),
                     QRectF(40, 6, 40, 4));
    l.rodape->rotulo(QStringLiteral("Sozinho"), QString(), QRectF(0, 5, 30, 2))
        .comoNumero()
        .calculo = [] { return QStringLiteral("-7,50"); };
    const QStringList linhas = ComoTexto(l.r.prepara()).split(u'\n');
    QVERIFY2(!linhas.filter(QStringLiteral("SALDO FINAL")).isEmpty(),
             qPrintable(linhas.join(u'\n')));
    QVERIFY2(linhas.filter(QStringLiteral("SALDO FINAL"))
                 .first()
                 .startsWith(QStringLiteral("'-1.234,56")),
             qPrintable(linhas.join(u'\n')));
    QVERIFY2(linhas.contains(QStringLiteral("-7,50")), qPrintable(linhas.join(u'\n')));
  }

  void textoLidoComoRfc4180() {
    QFETCH(QString, texto);
    QFETCH(QString, celula);
    QFETCH(QString, inicioDaLinha);
    Listagem l(LinhasDe({"CODIGO", "NOME", "VALOR"},
                        {{texto, texto, bd::Valor(Dinheiro::deCentavos(-123456))}}));
    l.resumo->rotulo(QStringLiteral("Saldo"), QString(), QRectF(150, 2, 40, 4))
        .comoNumero()
        .calculo = [] { return QStringLiteral("-7,50"); };
    const Documento d = l.r.prepara();
    const QString csv = ComoCsv(d);
    const planilha::PlanilhaCsv p = planilha::PlanilhaCsv::deBytes(csv.toUtf8());
    QCOMPARE(p.ultimaLinha(), int(csv.count(u'\n')));
    int detalhe = 0, resumo = 0;
    for (int i = 1; i <= p.ultimaLinha(); ++i) {
      if (p.celula(i, 3) == u"-1.234,56") detalhe = i;
      if (p.celula(i, 2) == u"-7,50") resumo = i;
    }
    QVERIFY2(detalhe > 0 && resumo > 0, qPrintable(csv));
    QCOMPARE(p.colunas(detalhe), 3);
    QCOMPARE(p.celula(detalhe, 1), celula);
    QCOMPARE(p.celula(detalhe, 2), celula);
    const QStringList linhas = ComoTexto(d).split(u'\n');
    QVERIFY2(!linhas.filter(QStringLiteral("-1.234,56")).isEmpty(), qPrintable(ComoTexto(d)));
    QVERIFY2(linhas.filter(QStringLiteral("-1.234,56")).first().startsWith(inicioDaLinha),
             qPrintable(linhas.filter(QStringLiteral("-1.234,56")).first()));
  }

  void grupoImprimeAntesDoPrimeiroDoNovoGrupo_data() {
    QTest::addColumn<bool>("antesDoPrimeiro");
    QTest::addColumn<QStringList>("esperado");
    const QStringList resto{"Detalhe:001|NOME 1|1,50", "Detalhe:002|NOME 2|2,50",
                            "Grupo:B|A: 2 linhas",     "Detalhe:003|NOME 3|3,50",
                            "Detalhe:004|NOME 4|4,50", "Grupo:C|B: 2 linhas",
                            "Detalhe:005|NOME 5|5,50", "Resumo:FIM"};
    QTest::newRow("antes do primeiro") << true << (QStringList{"Grupo:A|-"} + resto);
    QTest::newRow("suprimido antes do primeiro") << false << resto;
  }

  void grupoImprimeAntesDoPrimeiroDoNovoGrupo() {
    QFETCH(bool, antesDoPrimeiro);
    QFETCH(QStringList, esperado);
    Listagem l(linhasNumeradas(5, {"A", "A", "B", "B", "C"}));
    Grupo& g = l.r.adicionaGrupo(QStringLiteral("Grupo"), 6, QStringLiteral("cdsDados.GRUPO"));
    g.imprimeAntesDoPrimeiro = antesDoPrimeiro;
    // The group band shows the row it stands on and a caption the detail rows write.
    g.campo(QStringLiteral("GrupoAtual"), QStringLiteral("GRUPO"), QRectF(0, 1, 20, 4));
    Controle& fecho = g.rotulo(QStringLiteral("Fecho"), QStringLiteral("-"), QRectF(30, 1, 80, 4));
    int contagem = 0;
    l.detalhe->antesImprimir = [&](Banda&, bool&) {
      ++contagem;
      fecho.texto = QStringLiteral("%1: %2 linhas")
                        .arg(l.r.linha().valor(QStringLiteral("GRUPO")).texto())
                        .arg(contagem);
    };
    g.depoisImprimir = [&](Banda&, bool) { contagem = 0; };
    QCOMPARE(corpo(l.r.prepara()), esperado);
  }

  void rodapeDeGrupoComAUltimaLinhaDoGrupo() {
    Listagem l(linhasNumeradas(4, {"A", "B"}));
    // Sorted in memory, as the openers index their datasets: A, A, B, B.
    l.dados.abrir();
    l.dados.ordena({QStringLiteral("GRUPO"), QStringLiteral("CODIGO")});
    Grupo& g = l.r.adicionaGrupo(QStringLiteral("Grupo"), 0, QStringLiteral("GRUPO"));
    Banda& rod = l.r.adicionaRodapeGrupo(g, QStringLiteral("FimGrupo"), 5);
    rod.campo(QStringLiteral("G"), QStringLiteral("GRUPO"), QRectF(0, 0, 20, 4));
    rod.campo(QStringLiteral("U"), QStringLiteral("CODIGO"), QRectF(30, 0, 20, 4));
    const QStringList esperado{"Detalhe:001|NOME 1|1,50",
                               "Detalhe:003|NOME 3|3,50",
                               "FimGrupo:A|003",
                               "Detalhe:002|NOME 2|2,50",
                               "Detalhe:004|NOME 4|4,50",
                               "FimGrupo:B|004",
                               "Resumo:FIM"};
    QCOMPARE(corpo(l.r.prepara()), esperado);
  }

  void subDetalheEmDoisNiveis_data() {
    QTest::addColumn<bool>("porChave");
    QTest::addColumn<int>("consultasClasses");
    QTest::addColumn<int>("consultasReferencias");
    // By key: each detail query runs once for the whole report; per master row: once for
    // each plan and once for each class.
    QTest::newRow("ligado por chave") << true << 1 << 1;
    QTest::newRow("uma consulta por linha do mestre") << false << 2 << 2;
  }

  void subDetalheEmDoisNiveis() {
    QFETCH(bool, porChave);
    QFETCH(int, consultasClasses);
    QFETCH(int, consultasReferencias);
    BancoTeste banco;
    bd::Conexao& con = banco.conexao();
    con.executar(
        "INSERT INTO PCCS (IDPCCS, PCCS, NIVEL) VALUES ('0001', 'Plano Geral', 'Superior')");
    con.executar("INSERT INTO PCCS (IDPCCS, PCCS, NIVEL) VALUES ('0002', 'Plano Novo', 'Médio')");
    con.executar(
        "INSERT INTO CLASSES (IDPCCS, IDCLASSE, CLASSE, I_ANO_INICIAL, I_ANO_FINAL) "
        "VALUES ('0001', '0001', 'CLASSE I', 2000, 2005)");
    con.executar(
        "INSERT INTO CLASSES (IDPCCS, IDCLASSE, CLASSE, I_ANO_INICIAL, I_ANO_FINAL) "
        "VALUES ('0001', '0002', 'CLASSE II', 2006, 2010)");
    con.executar(
        "INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, D_DATA, N_VALOR) "
        "VALUES ('0001', '0001', '0002', '2020-03-01', 1234.50)");
    con.executar(
        "INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, D_DATA, N_VALOR) "
        "VALUES ('0001', '0001', '0001', '2019-01-01', 100)");
    // A reference of another plan's class with the same class code must not show.
    con.executar(
        "INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, D_DATA, N_VALOR) "
        "VALUES ('0009', '0002', '0001', '2019-01-01', 9)");

    Relatorio r;
    ConjuntoConsulta planos(
        con, QStringLiteral("SELECT IDPCCS, UPPER(PCCS) AS PCCS, UPPER(NIVEL) AS NIVEL "
                            "FROM PCCS ORDER BY IDPCCS"));
    ConjuntoConsulta classes(con);
    ConjuntoConsulta referencias(con);
    if (porChave) {
      classes.defineSql(
          QStringLiteral("SELECT IDPCCS, IDCLASSE, CLASSE, I_ANO_INICIAL, "
                         "I_ANO_FINAL FROM CLASSES ORDER BY IDPCCS, IDCLASSE"));
      classes.ligaPorChave({QStringLiteral("IDPCCS")});
      // The class's key under other names in the detail.
      referencias.defineSql(QStringLiteral(
          "SELECT IDPCCS AS PLANO, IDCLASSE AS CLASSE_REF, IDREFERENCIA, D_DATA, N_VALOR "
          "FROM REFERENCIAS ORDER BY D_DATA"));
      referencias.ligaPorChave({QStringLiteral("PLANO"), QStringLiteral("CLASSE_REF")},
                               {QStringLiteral("IDPCCS"), QStringLiteral("IDCLASSE")});
    } else {
      classes.defineSql(
          QStringLiteral("SELECT IDPCCS, IDCLASSE, CLASSE, I_ANO_INICIAL, "
                         "I_ANO_FINAL FROM CLASSES WHERE IDPCCS = :IDPCCS "
                         "ORDER BY IDPCCS, IDCLASSE"));
      classes.ligaMestre();
      referencias.defineSql(
          QStringLiteral("SELECT IDREFERENCIA, D_DATA, N_VALOR FROM REFERENCIAS "
                         "WHERE IDPCCS = :IDPCCS AND IDCLASSE = :IDCLASSE ORDER BY D_DATA"));
      referencias.ligaMestre();
    }
    r.defineDados(&planos);
    Banda& det = r.adicionaBanda(TipoBanda::Detalhe, QStringLiteral("Plano"), 5);
    det.campo(QStringLiteral("IDPCCS"), QStringLiteral("IDPCCS"), QRectF(0, 0, 20, 4));
    det.campo(QStringLiteral("PCCS"), QStringLiteral("PCCS"), QRectF(25, 0, 100, 4));

    SubDetalhe& sub1 = r.adicionaSubDetalhe(QStringLiteral("Classe"), 5, classes);
    sub1.imprimeSeVazio = true;
    sub1.campo(QStringLiteral("IDCLASSE"), QStringLiteral("IDCLASSE"), QRectF(5, 0, 20, 4));
    sub1.campo(QStringLiteral("CLASSE"), QStringLiteral("CLASSE"), QRectF(30, 0, 60, 4));
    sub1.campo(QStringLiteral("I_ANO_INICIAL"), QStringLiteral("I_ANO_INICIAL"),
               QRectF(95, 0, 20, 4));
    Banda& cab1 = r.adicionaCabecalho(sub1, QStringLiteral("CabClasse"), 5);
    cab1.rotulo(QStringLiteral("L1"), QStringLiteral("Código"), QRectF(5, 0, 20, 4),
                Arial(7, true));
    cab1.rotulo(QStringLiteral("L2"), QStringLiteral("Classe"), QRectF(30, 0, 60, 4),
                Arial(7, true));
    Banda& rod1 = r.adicionaRodape(sub1, QStringLiteral("FimClasse"), 2);
    rod1.linhaHorizontal(QStringLiteral("Linha1"), 1, 0, 190);

    SubDetalhe& sub2 = r.adicionaSubDetalhe(QStringLiteral("Referencia"), 5, referencias, &sub1);
    sub2.imprimeSeVazio = true;
    sub2.campo(QStringLiteral("IDREFERENCIA"), QStringLiteral("IDREFERENCIA"),
               QRectF(10, 0, 20, 4));
    sub2.campo(QStringLiteral("D_DATA"), QStringLiteral("D_DATA"), QRectF(35, 0, 25, 4));
    sub2.campo(QStringLiteral("N_VALOR"), QStringLiteral("N_VALOR"), QRectF(65, 0, 30, 4), {},
               Alinhamento::Direita, QStringLiteral("###,###,##0.00"));
    Banda& cab2 = r.adicionaCabecalho(sub2, QStringLiteral("CabReferencia"), 5);
    cab2.rotulo(QStringLiteral("L3"), QStringLiteral("Data"), QRectF(35, 0, 25, 4));
    r.adicionaRodape(sub2, QStringLiteral("FimReferencia"), 2);

    // The class rows alternate their colours with a flag of their own.
    bool faixa = true;
    r.antesImprimir = [&] { faixa = true; };
    sub1.antesImprimir = [&](Banda& b, bool&) {
      b.cor =
          CorOuPadrao(faixa ? QStringLiteral("clSkyBlue") : QStringLiteral("clWhite"), Qt::white);
      faixa = !faixa;
    };
    r.adicionaBanda(TipoBanda::Resumo, QStringLiteral("Resumo"), 5);

    const Documento d = r.prepara();
    const QStringList esperado{
        "Plano:0001|PLANO GERAL",
        "CabClasse:Código|Classe",
        "Classe:0001|CLASSE I|2000",
        "CabReferencia:Data",
        "Referencia:0001|01/01/2019|100,00",
        "Referencia:0002|01/03/2020|1.234,50",
        "FimReferencia:",
        "Classe:0002|CLASSE II|2006",
        "CabReferencia:Data",
        "FimReferencia:",
        "FimClasse:",
        "Plano:0002|PLANO NOVO",
        "CabClasse:Código|Classe",
        "FimClasse:",
        "Resumo:",
    };
    QCOMPARE(corpo(d), esperado);
    const Pagina& p = d.paginas.at(0);
    QStringList cores;
    for (const BandaImpressa& b : p.bandas)
      if (b.nome == QStringLiteral("Classe")) cores.append(b.cor.name());
    QCOMPARE(cores, (QStringList{"#a6caf0", "#ffffff"}));
    QVERIFY(ComoCsv(d).contains(QStringLiteral("\n0002;01/03/2020;1.234,50\n")));
    QCOMPARE(classes.execucoes(), consultasClasses);
    QCOMPARE(referencias.execucoes(), consultasReferencias);
    // The rows read for the slices are dropped when the run ends; a second run reads them
    // again and prints the same.
    if (porChave) QVERIFY(!classes.aberto());
    QCOMPARE(corpo(r.prepara()), esperado);
    QCOMPARE(classes.execucoes(), 2 * consultasClasses);
  }

  void subDetalheDeMuitosMestresNumaConsulta_data() {
    QTest::addColumn<bool>("herdados");
    QTest::newRow("período dado ao detalhe") << false;
    QTest::newRow("período herdado do mestre") << true;
  }

  void subDetalheDeMuitosMestresNumaConsulta() {
    // Payslip-like: 300 employees, each with a few entries of the period, read by one
    // query with the report's own parameters and split by the employee's key.
    QFETCH(bool, herdados);
    BancoTeste banco;
    bd::Conexao& con = banco.conexao();
    con.executar(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE VARIABLE I INTEGER = 1; DECLARE VARIABLE J INTEGER; BEGIN "
        "WHILE (I <= 300) DO BEGIN "
        "INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR) VALUES (LPAD(:I, 8, '0'), 'S' || :I); "
        "J = 1; WHILE (J <= MOD(:I, 4)) DO BEGIN "
        "INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR) "
        "VALUES (LPAD(:I, 8, '0'), '01', '2020', LPAD(:J, 3, '0'), 'C', :I + :J); "
        "INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, N_VALOR) "
        "VALUES (LPAD(:I, 8, '0'), '02', '2020', LPAD(:J, 3, '0'), 'C', 1); "
        "J = J + 1; END I = I + 1; END END"));
    const bd::Parametros periodo{{QStringLiteral("MES"), "01"}, {QStringLiteral("ANO"), "2020"}};
    ConjuntoConsulta servidores(con);
    ConjuntoConsulta lancamentos(
        con, QStringLiteral("SELECT IDSERVIDOR, IDEVENTO, N_VALOR FROM FINANCEIRO "
                            "WHERE MES = :MES AND ANO = :ANO ORDER BY IDEVENTO"));
    if (herdados) {
      // The opener sets the period on the report's query only (a menu's period listing).
      servidores.defineSql(QStringLiteral(
          "SELECT S.IDSERVIDOR, S.SERVIDOR FROM SERVIDORES S WHERE EXISTS (SELECT 1 FROM "
          "FINANCEIRO F WHERE F.IDSERVIDOR = S.IDSERVIDOR AND F.MES = :MES AND F.ANO = :ANO) "
          "ORDER BY S.SERVIDOR"));
      servidores.defineParametros(periodo);
    } else {
      servidores.defineSql(
          QStringLiteral("SELECT IDSERVIDOR, SERVIDOR FROM SERVIDORES ORDER BY SERVIDOR"));
      lancamentos.defineParametros(periodo);
    }
    lancamentos.ligaPorChave({QStringLiteral("IDSERVIDOR")});
    Relatorio r;
    r.defineDados(&servidores);
    Banda& det = r.adicionaBanda(TipoBanda::Detalhe, QStringLiteral("Servidor"), 5);
    det.campo(QStringLiteral("IDSERVIDOR"), QStringLiteral("IDSERVIDOR"), QRectF(0, 0, 20, 4));
    SubDetalhe& sub = r.adicionaSubDetalhe(QStringLiteral("Lancamento"), 4, lancamentos);
    sub.campo(QStringLiteral("IDEVENTO"), QStringLiteral("IDEVENTO"), QRectF(5, 0, 10, 4));
    sub.campo(QStringLiteral("N_VALOR"), QStringLiteral("N_VALOR"), QRectF(20, 0, 20, 4));
    const Documento d = r.prepara();
    QCOMPARE(lancamentos.execucoes(), 1);
    QCOMPARE(servidores.execucoes(), 1);
    // Every employee gets exactly his own entries of the period, in the query's order.
    QMap<QString, QStringList> porServidor;
    QString atual;
    for (const Pagina& p : d.paginas)
      for (const BandaImpressa& b : p.bandas) {
        if (b.nome == QStringLiteral("Servidor")) atual = p.textos(b).value(0);
        if (b.nome == QStringLiteral("Lancamento"))
          porServidor[atual].append(p.textos(b).join(u'='));
      }
    int linhas = 0;
    for (int i = 1; i <= 300; ++i) {
      QStringList esperado;
      for (int j = 1; j <= i % 4; ++j)
        esperado.append(QStringLiteral("%1=%2,00").arg(j, 3, 10, QChar(u'0')).arg(i + j));
      const QString id = QStringLiteral("%1").arg(i, 8, 10, QChar(u'0'));
      QCOMPARE(porServidor.value(id), esperado);
      linhas += int(esperado.size());
    }
    QCOMPARE(linhas, 450);
  }

  void chaveDaLigacao_data() {
    QTest::addColumn<bd::Valor>("chaveMestre");
    QTest::addColumn<QStringList>("linhas");
    // Detail keys: "0001", "0001  " (trailing blanks), 7 (integer), 7.00 (decimal), a date,
    // null.
    QTest::newRow("texto") << bd::Valor("0001") << QStringList{"a", "b"};
    QTest::newRow("texto com brancos à direita") << bd::Valor("0001 ") << QStringList{"a", "b"};
    QTest::newRow("número pelo valor") << bd::Valor(bd::Decimal{700, -2}) << QStringList{"c", "d"};
    QTest::newRow("data") << bd::Valor(QDate(2020, 3, 1)) << QStringList{"e"};
    QTest::newRow("nulo não tem linhas") << bd::Valor() << QStringList{};
    QTest::newRow("sem correspondente") << bd::Valor("0002") << QStringList{};
  }

  void chaveDaLigacao() {
    QFETCH(bd::Valor, chaveMestre);
    QFETCH(QStringList, linhas);
    ConjuntoLinhas mestre(LinhasDe({"CHAVE"}, {{chaveMestre}}));
    ConjuntoLinhas detalhe(LinhasDe({"K", "NOME"}, {{"0001", "a"},
                                                    {"0001  ", "b"},
                                                    {7, "c"},
                                                    {bd::Decimal{700, -2}, "d"},
                                                    {QDate(2020, 3, 1), "e"},
                                                    {bd::Valor(), "f"}}));
    detalhe.ligaPorChave({QStringLiteral("K")}, {QStringLiteral("CHAVE")});
    Relatorio r;
    r.defineDados(&mestre);
    r.adicionaBanda(TipoBanda::Detalhe, QStringLiteral("Mestre"), 5);
    SubDetalhe& sub = r.adicionaSubDetalhe(QStringLiteral("Sub"), 4, detalhe);
    sub.campo(QStringLiteral("NOME"), QStringLiteral("NOME"), QRectF(0, 0, 20, 4));
    QStringList obtidas;
    for (const QString& b : corpo(r.prepara()))
      if (b.startsWith(QStringLiteral("Sub:"))) obtidas.append(b.mid(4));
    QCOMPARE(obtidas, linhas);
  }

  void subDetalheSegueOMestreAntesDoDetalhe() {
    // The detail's handler already sees the sub-detail's rows of its master row (a payslip
    // colours its lines by their count); a key that two master rows share serves both.
    ConjuntoLinhas mestre(LinhasDe({"ID"}, {{"A"}, {"B"}, {"A"}, {"C"}}));
    ConjuntoLinhas detalhe(
        LinhasDe({"ID", "N"}, {{"A", 1}, {"B", 2}, {"A", 3}, {"B", 4}, {"B", 5}}));
    detalhe.ligaPorChave({QStringLiteral("ID")});
    Relatorio r;
    r.defineDados(&mestre);
    Banda& det = r.adicionaBanda(TipoBanda::Detalhe, QStringLiteral("Mestre"), 5);
    Controle& quantos = det.rotulo(QStringLiteral("Q"), QString(), QRectF(0, 0, 20, 4));
    det.antesImprimir = [&](Banda&, bool&) {
      quantos.texto =
          r.linha()[QStringLiteral("ID")].texto() + u'=' + QString::number(detalhe.quantidade());
    };
    SubDetalhe& sub = r.adicionaSubDetalhe(QStringLiteral("Sub"), 4, detalhe);
    sub.campo(QStringLiteral("N"), QStringLiteral("N"), QRectF(0, 0, 20, 4));
    const QStringList esperado{"Mestre:A=2", "Sub:1", "Sub:3",     "Mestre:B=3",
                               "Sub:2",      "Sub:4", "Sub:5",     "Mestre:A=2",
                               "Sub:1",      "Sub:3", "Mestre:C=0"};
    QCOMPARE(corpo(r.prepara()), esperado);
    QCOMPARE(corpo(r.prepara()), esperado);
  }

  void modeloDaPaginaEnxuto() {
    BancoTeste banco;
    bd::Conexao& con = banco.conexao();
    con.executar(QStringLiteral("CREATE TABLE REPETIDOS (CODIGO INTEGER, EVENTO VARCHAR(40))"));
    con.executar(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE VARIABLE I INTEGER = 1; BEGIN WHILE (I <= 120) DO BEGIN "
        "INSERT INTO REPETIDOS VALUES (:I, 'EVENTO ' || MOD(:I, 3)); I = I + 1; END END"));
    ConjuntoConsulta dados(con,
                           QStringLiteral("SELECT CODIGO, EVENTO FROM REPETIDOS ORDER BY CODIGO"));
    dados.abrir();
    // Rows read share their repeated texts.
    const bd::Linhas& linhas = dados.linhas();
    QVERIFY(linhas[0][QStringLiteral("EVENTO")].texto().isSharedWith(
        linhas[3][QStringLiteral("EVENTO")].texto()));
    QVERIFY(!linhas[0][QStringLiteral("EVENTO")].texto().isSharedWith(
        linhas[1][QStringLiteral("EVENTO")].texto()));

    Relatorio r;
    r.pagina.orientacao = Orientacao::Retrato;
    r.defineDados(&dados);
    Banda& det = r.adicionaBanda(TipoBanda::Detalhe, QStringLiteral("Detalhe"), 5);
    det.cor = Qt::cyan;
    det.campo(QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), QRectF(0, 0, 20, 4), Arial(8));
    det.campo(QStringLiteral("EVENTO"), QStringLiteral("EVENTO"), QRectF(25, 0, 60, 4), Arial(8));
    const Documento d = r.prepara();
    QVERIFY(d.quantidadePaginas() >= 2);
    const Pagina& p1 = d.paginas.at(0);
    const Pagina& p2 = d.paginas.at(1);
    // A coloured band adds no item of its own: its colour is the band's.
    QCOMPARE(int(p1.itens.size()), 2 * int(p1.bandas.size()));
    const auto& a = std::get<ItemTexto>(p1.itens.at(1));
    const ItemTexto* outro = nullptr;
    for (const Item& i : p2.itens)
      if (std::get<ItemTexto>(i).texto == a.texto) outro = &std::get<ItemTexto>(i);
    QVERIFY(outro);
    const ItemTexto& b = *outro;
    // Every text holds the one shared copy of its font, and the same text of two pages
    // shares its characters.
    QVERIFY(a.fonte == b.fonte);
    QVERIFY(a.fonte == FonteImpressa(Arial(8)));
    QVERIFY(a.texto.isSharedWith(b.texto));
    // A copy of the document (the preview's) shares its pages.
    const Documento copia = d;
    QVERIFY(copia.paginas.isSharedWith(d.paginas));
  }

  void ligacaoMalDescritaEhErro() {
    ConjuntoLinhas mestre(LinhasDe({"CHAVE"}, {{"1"}}));
    ConjuntoLinhas detalhe(LinhasDe({"K"}, {{"1"}}));
    QVERIFY_THROWS_EXCEPTION(ErroRelatorio, detalhe.ligaPorChave({}));
    QVERIFY_THROWS_EXCEPTION(
        ErroRelatorio,
        detalhe.ligaPorChave({QStringLiteral("K")}, {QStringLiteral("A"), QStringLiteral("B")}));
    // A key column the master row lacks.
    detalhe.ligaPorChave({QStringLiteral("K")});
    Relatorio r;
    r.defineDados(&mestre);
    r.adicionaBanda(TipoBanda::Detalhe, QStringLiteral("Mestre"), 5);
    r.adicionaSubDetalhe(QStringLiteral("Sub"), 4, detalhe);
    QVERIFY_THROWS_EXCEPTION(ErroRelatorio, r.prepara());
  }

  void subDetalheVazioSemImprimeSeVazio() {
    Listagem l(linhasNumeradas(1));
    ConjuntoLinhas nada{bd::Linhas()};
    SubDetalhe& s = l.r.adicionaSubDetalhe(QStringLiteral("Sub"), 5, nada);
    l.r.adicionaCabecalho(s, QStringLiteral("CabSub"), 5);
    l.r.adicionaRodape(s, QStringLiteral("FimSub"), 5);
    QCOMPARE(corpo(l.r.prepara()), (QStringList{"Detalhe:001|NOME 1|1,50", "Resumo:FIM"}));
    s.imprimeSeVazio = true;
    s.linhaEmBrancoSeVazio = true;
    QCOMPARE(corpo(l.r.prepara()),
             (QStringList{"Detalhe:001|NOME 1|1,50", "CabSub:", "Sub:", "FimSub:", "Resumo:FIM"}));
  }

  void imprimeSeVazio_data() {
    QTest::addColumn<bool>("imprimeSeVazio");
    QTest::addColumn<bool>("semConjunto");
    QTest::newRow("ligado") << true << false;
    QTest::newRow("ligado sem conjunto de dados") << true << true;
    QTest::newRow("desligado") << false << false;
  }

  void imprimeSeVazio() {
    QFETCH(bool, imprimeSeVazio);
    QFETCH(bool, semConjunto);
    Listagem l{bd::Linhas()};
    if (semConjunto) l.r.defineDados(nullptr);
    l.r.imprimeSeVazio = imprimeSeVazio;
    int chamadas = 0;
    bool tinhaRegistros = true;
    l.detalhe->antesImprimir = [&](Banda&, bool&) {
      ++chamadas;
      tinhaRegistros = l.r.temRegistros();
    };
    const Documento d = l.r.prepara();
    if (!imprimeSeVazio) {
      QVERIFY(d.vazio());
      QCOMPARE(chamadas, 0);
      QCOMPARE(ComoTexto(d), QString());
      return;
    }
    QCOMPARE(d.quantidadePaginas(), 1);
    QCOMPARE(chamadas, 1);
    QVERIFY(!tinhaRegistros);
    const Pagina& p = d.paginas[0];
    QCOMPARE(p.nomesBandas(), (QStringList{"Cabecalho", "Colunas", "Detalhe", "Resumo", "Rodape"}));
    QCOMPARE(p.textos(*p.banda(QStringLiteral("Detalhe"))), (QStringList{"", "", ""}));
    QVERIFY(ComoCsv(d).contains(QStringLiteral("\n;;\n")));
  }

  // A row's block (the row, its sub-detail's header, lines and footer) prints whole on one
  // page: when the rest of the page cannot hold it, it moves to the next, unless it starts
  // the page's body (it is taller than a page: cut where it must, never leaving a page with
  // nothing but its headers). A break a handler asks for inside a block stands.
  void blocoInteiroNumaPagina_data() {
    QTest::addColumn<QList<int>>("linhas");
    QTest::addColumn<bool>("junto");
    QTest::addColumn<QString>("quebraAntes");  // row code and line: "002.3"
    QTest::addColumn<QStringList>("paginas");
    // 120 + 145 mm do not fit 241; 145 + 70 + the summary do.
    QTest::newRow("o bloco que não cabe muda de página")
        << QList<int>{20, 25, 10} << true << QString()
        << QStringList{bloco("001", 20), bloco("002", 25) + bloco("003", 10) + u'R'};
    QTest::newRow("sem juntoAte o bloco é cortado")
        << QList<int>{20, 25, 10} << false << QString()
        << QStringList{bloco("001", 20) + "002[" + QString(22, u'.'),
                       QString(3, u'.') + u']' + bloco("003", 10) + u'R'};
    // 270 mm: moved to the top of the next page, then cut there.
    QTest::newRow("mais alto que a página")
        << QList<int>{5, 50} << true << QString()
        << QStringList{bloco("001", 5), "002[" + QString(46, u'.'), QStringLiteral("....]R")};
    QTest::newRow("mais alto que a página, no topo da primeira")
        << QList<int>{50} << true << QString()
        << QStringList{"001[" + QString(46, u'.'), QStringLiteral("....]R")};
    QTest::newRow("quebra pedida dentro do bloco")
        << QList<int>{2, 60} << true << QStringLiteral("002.3")
        << QStringList{bloco("001", 2) + "002[..", QString(48, u'.'),
                       QString(10, u'.') + QStringLiteral("]R")};
  }

  void blocoInteiroNumaPagina() {
    QFETCH(QList<int>, linhas);
    QFETCH(bool, junto);
    QFETCH(QString, quebraAntes);
    QFETCH(QStringList, paginas);
    ListagemComBlocos l(linhas);
    if (!junto) l.detalhe->juntoAte = nullptr;
    l.item->antesImprimir = [&](Banda&, bool&) {
      if (l.r.linha()[QStringLiteral("CODIGO")].texto() + u'.' +
              l.itens.atual()[QStringLiteral("N")].texto() ==
          quebraAntes)
        l.r.novaPagina();
    };
    const Documento d = l.r.prepara();
    QCOMPARE(corpoResumido(d), paginas);
    const QStringList fora = foraDoLugar(d);
    QVERIFY2(fora.isEmpty(), qPrintable(fora.join(u'\n')));
    for (const Pagina& p : d.paginas)
      QCOMPARE(p.nomesBandas().last(), QStringLiteral("Rodape"));
  }

  // The block ends once its last band has had its turn, printed or not: a group footer that
  // follows it breaks the page alone.
  void blocoTerminaNaVezDaUltimaBanda() {
    ListagemComBlocos l({20, 24}, {"A"});
    l.fechaItens->antesImprimir = [](Banda&, bool& imprimir) { imprimir = false; };
    Grupo& g = l.r.adicionaGrupo(QStringLiteral("Grupo"), 0, QStringLiteral("GRUPO"));
    l.r.adicionaRodapeGrupo(g, QStringLiteral("FimGrupo"), 10);
    // 110 + 130 mm fill the page but for 1 mm.
    QCOMPARE(corpoResumido(l.r.prepara()),
             (QStringList{"001[" + QString(20, u'.') + "002[" + QString(24, u'.'), "GR"}));
  }

  // A block that moves shows the page numbers of the page it moved to, the number of pages
  // included.
  void numeroDaPaginaNoBlocoQueMuda() {
    ListagemComBlocos l({20, 25, 10});
    l.detalhe
        ->numeroPagina(QStringLiteral("Pag"), QStringLiteral("Pág.  "), QRectF(130, 0.5, 18, 4))
        .comTotal = true;
    const Documento d = l.r.prepara();
    QStringList numeros;
    for (const Pagina& p : d.paginas)
      for (const BandaImpressa& b : p.bandas)
        if (b.nome == u"Detalhe") numeros << p.textos(b).last();
    QCOMPARE(numeros, (QStringList{"Pág.  1/2", "Pág.  2/2", "Pág.  2/2"}));
    QCOMPARE(d.paginas[1].textos().count(QStringLiteral("Pág.  2")), 1);  // the page header's
  }

  // Keeping each row with the summary takes the last row to the summary's page rather than
  // leave the summary alone there.
  void ultimaLinhaComOResumo() {
    Listagem l(linhasNumeradas(48));  // a full first page
    QCOMPARE(l.r.prepara().paginas[1].nomesBandas(),
             (QStringList{"Cabecalho", "Colunas", "Resumo", "Rodape"}));
    l.detalhe->juntoAte = l.resumo;
    const Documento d = l.r.prepara();
    QCOMPARE(d.quantidadePaginas(), 2);
    QCOMPARE(nomesDetalhes(d.paginas[0]).size(), 47);
    QCOMPARE(nomesDetalhes(d.paginas[1]), QStringList{"048"});
    QCOMPARE(d.paginas[1].nomesBandas(),
             (QStringList{"Cabecalho", "Colunas", "Detalhe", "Resumo", "Rodape"}));
  }

  void quebraForcada_data() {
    QTest::addColumn<QString>("linhaQuebra");
    QTest::addColumn<QList<int>>("porPagina");
    QTest::newRow("quarta linha") << "004" << QList<int>{3, 7};
    QTest::newRow("nunca na primeira linha") << "001" << QList<int>{10};
  }

  void quebraForcada() {
    QFETCH(QString, linhaQuebra);
    QFETCH(QList<int>, porPagina);
    Listagem l(linhasNumeradas(10));
    l.detalhe->antesImprimir = [&](Banda& b, bool&) {
      b.forcaNovaPagina = l.r.linha().valor(QStringLiteral("CODIGO")).texto() == linhaQuebra;
    };
    l.detalhe->depoisImprimir = [](Banda& b, bool) { b.forcaNovaPagina = false; };
    const Documento d = l.r.prepara();
    QList<int> contagem;
    for (const Pagina& p : d.paginas)
      contagem.append(int(nomesDetalhes(p).size()));
    QCOMPARE(contagem, porPagina);
  }

  void novaPaginaPedidaPorManipulador() {
    Listagem l(linhasNumeradas(6));
    l.detalhe->depoisImprimir = [&](Banda&, bool) {
      if (l.r.linha().valor(QStringLiteral("CODIGO")).texto() == QStringLiteral("002"))
        l.r.novaPagina();
    };
    // The summary may end the page: nothing follows it, so no empty page is added.
    l.resumo->depoisImprimir = [&](Banda&, bool) { l.r.novaPagina(); };
    const Documento d = l.r.prepara();
    QCOMPARE(d.quantidadePaginas(), 2);
    QCOMPARE(nomesDetalhes(d.paginas[0]), (QStringList{"001", "002"}));
    QCOMPARE(nomesDetalhes(d.paginas[1]).size(), 4);
  }

  void ultimaPaginaSoComResumo_data() {
    QTest::addColumn<bool>("comAlternancia");
    QTest::addColumn<QStringList>("bandasUltima");
    QTest::newRow("cabeçalho de colunas desligado pelos manipuladores")
        << true << QStringList{"Cabecalho", "Resumo", "Rodape"};
    QTest::newRow("sem os manipuladores")
        << false << QStringList{"Cabecalho", "Colunas", "Resumo", "Rodape"};
  }

  void ultimaPaginaSoComResumo() {
    QFETCH(bool, comAlternancia);
    QFETCH(QStringList, bandasUltima);
    Listagem l(linhasNumeradas(96));  // two full pages: the summary goes to a third
    if (comAlternancia) {
      l.colunas->depoisImprimir = [](Banda& b, bool) { b.habilitada = false; };
      l.detalhe->depoisImprimir = [&](Banda&, bool) { l.colunas->habilitada = true; };
      l.resumo->antesImprimir = [&](Banda&, bool&) { l.colunas->habilitada = false; };
    }
    const Documento d = l.r.prepara();
    QCOMPARE(d.quantidadePaginas(), 3);
    QCOMPARE(d.paginas[1].nomesBandas().at(1), QStringLiteral("Colunas"));
    QCOMPARE(d.paginas[2].nomesBandas(), bandasUltima);
  }

  void manipuladoresMudamBandasEControles() {
    Listagem l(linhasNumeradas(4));
    Controle& nome = l.detalhe->controle(QStringLiteral("NOME"));
    Controle& extra = l.detalhe->rotulo(QStringLiteral("Extra"), QString(), QRectF(60, 0, 20, 4));
    l.detalhe->antesImprimir = [&](Banda& b, bool& imprimir) {
      const QString codigo = l.r.linha().valor(QStringLiteral("CODIGO")).texto();
      b.altura = codigo == QStringLiteral("002") ? 0 : 5;  // height 0: nothing shows
      nome.habilitado = codigo != QStringLiteral("003");
      extra.texto = QStringLiteral("x") + codigo;
      b.cor = codigo == QStringLiteral("001") ? Qt::cyan : QColor();
      imprimir = codigo != QStringLiteral("004");
    };
    const Documento d = l.r.prepara();
    QCOMPARE(corpo(d),
             (QStringList{"Detalhe:001|NOME 1|1,50|x001", "Detalhe:003|3,50|x003", "Resumo:FIM"}));
    QCOMPARE(d.paginas[0].banda(QStringLiteral("Detalhe"))->cor, QColor(Qt::cyan));
  }

  void montagemDeTresRelatorios() {
    Listagem um(linhasNumeradas(100), QStringLiteral("UM"));
    um.r.pagina.zoomPrevia = 120;
    Listagem dois(bd::Linhas(), QStringLiteral("DOIS"));
    Listagem tres(linhasNumeradas(3), QStringLiteral("TRES"));
    tres.r.pagina.orientacao = Orientacao::Paisagem;
    Montagem m;
    m.adiciona(um.r);
    m.adiciona(dois.r);
    m.adiciona(tres.r);
    const Documento d = m.prepara();
    QStringList paginas;
    for (const Pagina& p : d.paginas)
      paginas.append(p.textos().value(0) + u' ' + QString::number(p.numero));
    QCOMPARE(paginas, (QStringList{"UM 1", "UM 2", "UM 3", "DOIS 1", "TRES 1"}));
    QCOMPARE(d.titulo, QStringLiteral("UM"));
    QCOMPARE(d.configuracao.zoomPrevia, 120);
    QCOMPARE(d.configuracao.orientacao, Orientacao::Retrato);
    QCOMPARE(d.paginas.back().tamanho, QSizeF(297, 210));
    QVERIFY(Montagem().prepara().vazio());
  }

  void campoInexistenteEhErro() {
    Listagem l(linhasNumeradas(1));
    l.detalhe->campo(QStringLiteral("X"), QStringLiteral("NAO_EXISTE"), QRectF(0, 0, 5, 4));
    QVERIFY_THROWS_EXCEPTION(ErroRelatorio, l.r.prepara());
  }

  void coresPorNome_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("esperada");
    QTest::newRow("clSilver") << "clSilver"
                              << "#c0c0c0";
    QTest::newRow("clWhite") << "clWhite"
                             << "#ffffff";
    QTest::newRow("clSkyBlue") << "clSkyBlue"
                               << "#a6caf0";
    QTest::newRow("clMoneyGreen") << "clMoneyGreen"
                                  << "#c0dcc0";
    QTest::newRow("clCream") << "clCream"
                             << "#fffbf0";
    QTest::newRow("navy sem prefixo") << "navy"
                                      << "#000080";
    QTest::newRow("maiúsculas") << "CLNAVY"
                                << "#000080";
    QTest::newRow("clGray") << "clGray"
                            << "#808080";
    QTest::newRow("clYellow") << "clYellow"
                              << "#ffff00";
    QTest::newRow("cl3DLight") << "cl3DLight"
                               << "#e3e3e3";
    QTest::newRow("hexadecimal BGR") << "$00F0CAA6"
                                     << "#a6caf0";
    QTest::newRow("decimal") << "255"
                             << "#ff0000";
    QTest::newRow("desconhecida") << "clNaoExiste"
                                  << "";
    QTest::newRow("nenhuma") << "clNone"
                             << "transparente";
  }

  void coresPorNome() {
    QFETCH(QString, nome);
    QFETCH(QString, esperada);
    const std::optional<QColor> c = CorPorNome(nome);
    if (esperada.isEmpty()) {
      QVERIFY(!c);
    } else if (esperada == QStringLiteral("transparente")) {
      QVERIFY(c && !c->isValid());
    } else {
      QVERIFY(c);
      QCOMPARE(c->name(), esperada);
    }
  }

  void valoresComMascara_data() {
    QTest::addColumn<bd::Valor>("valor");
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("dinheiro") << bd::Valor(Dinheiro::deCentavos(123456789)) << "###,###,##0.00"
                              << "1.234.567,89";
    QTest::newRow("quatro decimais") << bd::Valor(bd::Decimal{123456, -4}) << "###,###,##0.0000"
                                     << "12,3456";
    QTest::newRow("inteiro sem máscara") << bd::Valor(40) << ""
                                         << "40";
    QTest::newRow("contagem") << bd::Valor(7) << "###,###,000"
                              << "007";
    QTest::newRow("data") << bd::Valor(QDate(2020, 3, 1)) << ""
                          << "01/03/2020";
    QTest::newRow("data com máscara") << bd::Valor(QDate(2020, 3, 1)) << "mm/yyyy"
                                      << "03/2020";
    QTest::newRow("nulo") << bd::Valor() << "###,###,##0.00"
                          << "";
    QTest::newRow("texto") << bd::Valor("ABC ") << ""
                           << "ABC ";
  }

  void valoresComMascara() {
    QFETCH(bd::Valor, valor);
    QFETCH(QString, mascara);
    QFETCH(QString, esperado);
    QCOMPARE(FormataValor(valor, mascara), esperado);
  }
};

QTEST_MAIN(TstMotorRelatorio)
#include "tst_motor_relatorio.moc"

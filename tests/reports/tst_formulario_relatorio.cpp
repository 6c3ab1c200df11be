/*
 * Drives a listing form built on TFrm_Relatorio through its whole life, on a database table of the
 * test's own, and checks the laid-out pages. Most cases go the menu's way: a declared opening and
 * a factory are registered, a menu item is executed, and an installed viewer keeps the document
 * instead of showing it. Others build the form themselves, opening its data before preparing it.
 * The rest check what the real menu declares, the shared filter clause and its query plan, the
 * dialogs' error handling and the joining of several forms into one preview.
 */
#include <firebird/Interface.h>

#include <QBuffer>
#include <QImage>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

#include "app/dados/Conexao.h"
#include "app/dados/ErroBanco.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uMenuPrincipal.h"
#include "reports/RegistraRelatorios.h"
#include "reports/engine/Exportacao.h"
#include "reports/engine/JanelaPrevia.h"
#include "reports/engine/MascaraExibicao.h"
#include "reports/uAbreRelatorio.h"
#include "reports/uFiltrosRelatorio.h"
#include "reports/uFrm_Relatorio.h"
#include "reports/uListagemRelatorio.h"
#include "shell/uPadroesMenu.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"

using rel::Documento;
using rel::Pagina;

namespace {

// CODIGO is text padded with zeros to four places, so ordering by it is also numeric order and the
// first line printed is 0001.
const char kSqlLista[] = "SELECT CODIGO, NOME, VALOR FROM LISTA_TESTE ORDER BY CODIGO";

// The test form's name as a menu listing.
const char kListagemTeste[] = "TFrm_RelatorioTeste";

// A main-menu item that lists the test form: a register listing, or a period listing.
ItemMenu itemListagem(Padrao padrao = Padrao::Listagem) {
  ItemMenu item;
  item.nivel = 2;
  item.classe = 2;
  item.padrao = padrao;
  // The name has to be the one declara() registers the test form under, since the registry finds a
  // listing by this text.
  item.alvo = kListagemTeste;
  return item;
}

// The form a listing item of the main menu previews; empty for other items.
QString listagemDoItem(const ItemMenu& item) {
  // An item that searches and lists carries its listing in alvo2, while the listing and
  // direct-view items use alvo. The empty result for other items is what makes the two menu cases
  // skip them.
  switch (item.padrao) {
    case Padrao::Listagem:
    case Padrao::ListagemPeriodo:
    case Padrao::VisualizacaoDireta:
      return QString::fromLatin1(item.alvo);
    case Padrao::ProcuraEListagem:
      return QString::fromLatin1(item.alvo2);
    default:
      return {};
  }
}

// An opening as text: "cdsOrgao cdsDados(MES,ANO) | MesAno".
QString comoTexto(const AberturaListagem& a) {
  // The data sets keep their declared order in the text, so two openings with the same sets in
  // another order compare as different. A set with no period parameter shows its bare name.
  QStringList conjuntos;
  for (const ConjuntoDaListagem& c : a.conjuntos) {
    QString nome = QString::fromLatin1(c.nome);
    if (c.periodo == PeriodoDoConjunto::MesEAno) nome += QStringLiteral("(MES,ANO)");
    if (c.periodo == PeriodoDoConjunto::Ano) nome += QStringLiteral("(ANO)");
    conjuntos << nome;
  }
  QString exercicio;
  // There is no default branch: a value without a case would leave nothing after the bar, and the
  // comparison with the expected opening would show it.
  switch (a.exercicio) {
    case Exercicio::Ano:
      exercicio = QStringLiteral("Ano");
      break;
    case Exercicio::MesAno:
      exercicio = QStringLiteral("MesAno");
      break;
    case Exercicio::FolhaMesAno:
      exercicio = QStringLiteral("FolhaMesAno");
      break;
  }
  return conjuntos.join(u' ') + QStringLiteral(" | ") + exercicio;
}

// A listing built on the frame: code, name and an amount with its total.
class TFrm_RelatorioTeste : public TFrm_Relatorio {
 public:
  // The defaults make the form a menu listing over LISTA_TESTE. Cases pass other options or
  // another query, which must still yield CODIGO, NOME and VALOR because the columns below are
  // bound to those names.
  explicit TFrm_RelatorioTeste(bd::Conexao& c,
                               const OpcoesFormulario& o = OpcoesFormulario::ListagemMenu(),
                               const QString& sql = QString::fromLatin1(kSqlLista))
      : TFrm_Relatorio(c, o) {
    cdsDados.defineSql(sql);
    AdicionaColuna(QStringLiteral("Código"), QStringLiteral("CODIGO"), 0, 20,
                   rel::Alinhamento::Centro);
    AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("NOME"), 25, 120);
    AdicionaColuna(QStringLiteral("Valor"), QStringLiteral("VALOR"), 200, 40,
                   rel::Alinhamento::Direita, kMascaraDinheiro);
    // The total is given the same 200 and 40 as the Valor column, so it prints under the amounts
    // it adds up.
    AdicionaTotal(QStringLiteral("T1"), QStringLiteral("VALOR"), 200, 40);
    // Counted as the last step: if anything above throws, the destructor does not run and the
    // count has not been raised either, so the two stay balanced.
    ++vivos;
  }
  ~TFrm_RelatorioTeste() override { --vivos; }
  // How many test forms exist at this moment. cleanup() expects zero after a case, and the error
  // cases check it at once, so a form left behind by a failed opening is noticed.
  static int vivos;
};
int TFrm_RelatorioTeste::vivos = 0;

// The test form counting the calls of the frame's handlers, which it extends.
class TFrm_RelatorioContado : public TFrm_RelatorioTeste {
 public:
  using TFrm_RelatorioTeste::TFrm_RelatorioTeste;
  // Calls by handler name. A handler that was not called has no key at all, so comparing the whole
  // map finds missing calls as well as surplus ones.
  QMap<QString, int> chamadas;

  // This override and those below count first and then call the inherited handler; without that
  // call the frame's own work, such as colours and totals, would be cut off and the case would no
  // longer exercise the real run.
  void QR_RelatorioBeforePrint() override {
    ++chamadas[QStringLiteral("QR_RelatorioBeforePrint")];
    TFrm_RelatorioTeste::QR_RelatorioBeforePrint();
  }
  void PageHeaderBand1BeforePrint(rel::Banda& b, bool& i) override {
    ++chamadas[QStringLiteral("PageHeaderBand1BeforePrint")];
    TFrm_RelatorioTeste::PageHeaderBand1BeforePrint(b, i);
  }
  void DetailBand1BeforePrint(rel::Banda& b, bool& i) override {
    ++chamadas[QStringLiteral("DetailBand1BeforePrint")];
    TFrm_RelatorioTeste::DetailBand1BeforePrint(b, i);
  }
  void ColumnHeaderBand1AfterPrint(rel::Banda& b, bool i) override {
    ++chamadas[QStringLiteral("ColumnHeaderBand1AfterPrint")];
    TFrm_RelatorioTeste::ColumnHeaderBand1AfterPrint(b, i);
  }
  void DetailBand1AfterPrint(rel::Banda& b, bool i) override {
    ++chamadas[QStringLiteral("DetailBand1AfterPrint")];
    TFrm_RelatorioTeste::DetailBand1AfterPrint(b, i);
  }
  void SummaryBand1BeforePrint(rel::Banda& b, bool& i) override {
    ++chamadas[QStringLiteral("SummaryBand1BeforePrint")];
    TFrm_RelatorioTeste::SummaryBand1BeforePrint(b, i);
  }
  void SummaryBand1AfterPrint(rel::Banda& b, bool i) override {
    ++chamadas[QStringLiteral("SummaryBand1AfterPrint")];
    TFrm_RelatorioTeste::SummaryBand1AfterPrint(b, i);
  }
};

// Encodes a small red square in memory, giving the ORGAO row a logo that really decodes. The
// buffer writes straight into the returned array.
QByteArray jpeg() {
  QImage img(60, 60, QImage::Format_RGB32);
  img.fill(Qt::red);
  QByteArray b;
  QBuffer buf(&b);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "JPG");
  return b;
}

// The detail lines of the whole document in print order, cells joined by a bar, so a blank line of
// the three-column form reads "||". When cores is given, the band colours are appended to it
// without clearing it first; callers pass an empty list.
QStringList detalhes(const Documento& d, QStringList* cores = nullptr) {
  QStringList r;
  for (const Pagina& p : d.paginas)
    for (const rel::BandaImpressa& b : p.bandas)
      if (b.nome == QStringLiteral("DetailBand1")) {
        r.append(p.textos(b).join(u'|'));
        if (cores) cores->append(b.cor.name());
      }
  return r;
}

// Reads the summary from the last page, so the document must have at least one page and that page
// must carry SummaryBand1.
QStringList resumo(const Documento& d) {
  const Pagina& p = d.paginas.back();
  return p.textos(*p.banda(QStringLiteral("SummaryBand1")));
}

// A page keeps the items of its bands in one list, and a band owns the half-open range from
// primeiroItem to fimItem. Only the header's range is searched, so a picture in another band does
// not count. The page must have a PageHeaderBand1.
bool temImagem(const Pagina& p) {
  const rel::BandaImpressa* b = p.banda(QStringLiteral("PageHeaderBand1"));
  for (int i = b->primeiroItem; i < b->fimItem; ++i)
    if (std::holds_alternative<rel::ItemImagem>(p.itens[size_t(i)])) return true;
  return false;
}

// What is logged while it lives: "category: message" per line.
class CapturaLog {
 public:
  // From here until destruction messages go into the list and are not passed on to the previous
  // handler. Create the object before the action whose log lines are wanted.
  CapturaLog() { anterior_ = qInstallMessageHandler(&CapturaLog::registra); }
  ~CapturaLog() {
    // The earlier handler goes back before the list is emptied, so nothing is appended afterwards
    // and the next capture starts from an empty list.
    qInstallMessageHandler(anterior_);
    linhas().clear();
  }
  // Static because Qt takes a plain function pointer as its handler, which has no object to store
  // the lines in.
  static QStringList& linhas() {
    static QStringList l;
    return l;
  }
  // The pattern is anchored at the start and ends in ": ", so the category must match in full:
  // asking for "folha.relatorios" does not return the lines of "folha.relatorios.motor". Escaping
  // keeps the dots literal.
  static QStringList da(const char* categoria) {
    return linhas().filter(QRegularExpression(QStringLiteral("^") +
                                              QRegularExpression::escape(QLatin1String(categoria)) +
                                              QStringLiteral(": ")));
  }

 private:
  static void registra(QtMsgType, const QMessageLogContext& c, const QString& m) {
    linhas().append(QLatin1String(c.category ? c.category : "default") + QStringLiteral(": ") + m);
  }
  QtMessageHandler anterior_;
};

// The plan the database chooses for a query (its named parameters as markers).
QString planoDe(bd::Conexao& con, QString sql) {
  using namespace Firebird;
  // The Firebird interface prepares statements with positional markers only, so ":PSERVIDOR"
  // becomes "?". The pattern takes capitals and underscores; a name with digits or small letters
  // would be replaced only in part.
  sql.replace(QRegularExpression(QStringLiteral(":[A-Z_]+")), QStringLiteral("?"));
  IMaster* mestre = fb_get_master_interface();
  ThrowStatusWrapper st(mestre->getStatus());
  QString plano;
  ITransaction* tr = nullptr;
  try {
    tr = con.anexo()->startTransaction(&st, 0, nullptr);
    IStatement* comando = con.anexo()->prepare(&st, tr, 0, sql.toLatin1().constData(), 3, 0);
    // The statement is prepared but not executed, as the plan is already known by then. Trimming
    // removes the leading line break, so that the text starts with PLAN, which the caller tests
    // for.
    plano = QString::fromLatin1(comando->getPlan(&st, false)).trimmed();
    comando->free(&st);
    tr->rollback(&st);
  } catch (const FbException& e) {
    char texto[1024];
    mestre->getUtilInterface()->formatStatus(texto, sizeof texto, e.getStatus());
    // A failure is returned as text instead of thrown. It does not start with PLAN, so the calling
    // case fails and prints the database's own message.
    plano = QStringLiteral("<erro: %1>").arg(QString::fromLatin1(texto));
    if (tr) tr->release();
  }
  st.dispose();
  return plano;
}

}  // namespace

// Each case gets a new database module, registry and viewer from init(), and cleanup() takes them
// down again. Cases reach the form either through executa(), reading the result from visto_, or by
// creating it directly and calling Prepara(). Several methods ending in _data supply the rows for
// the method of the same name.
class TstFormularioRelatorio : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo_;
  // The last document handed to the preview, empty until one arrives. Cases dereference it only
  // where a preview is expected; where an error is expected they look at previas_ instead.
  std::optional<Documento> visto_;
  int previas_ = 0;
  // What the menu's listing creates; the test form on LISTA_TESTE unless a case says
  // otherwise.
  std::function<std::unique_ptr<TFrm_Relatorio>()> fabrica_;

  // Usable only between init() and cleanup(), while the module exists.
  bd::Conexao& con() { return modulo_->conexao(); }

  void insereLinhas(int n) {
    // Adds rows 1 to n in a single server-side block, which keeps the case of 1234 rows to one
    // statement. Row 7 becomes "0007", "NOME 7" and 1.07. With n at zero the loop does not run.
    // The code column holds four characters, so n must stay below 10000.
    con().executar(QStringLiteral("EXECUTE BLOCK AS DECLARE VARIABLE I INTEGER = 1; BEGIN "
                                  "WHILE (I <= %1) DO BEGIN "
                                  "INSERT INTO LISTA_TESTE (CODIGO, NOME, VALOR) "
                                  "VALUES (LPAD(:I, 4, '0'), 'NOME ' || :I, :I * 0.01 + 1); "
                                  "I = I + 1; END END")
                       .arg(n));
  }

  // The test form registered again, declaring `abertura` for the menu to open.
  void declara(const AberturaListagem& abertura) {
    // The registered function calls fabrica_ when the listing is opened instead of copying it now.
    // A case can therefore replace fabrica_ after init() has registered the form and the menu
    // still gets the new one.
    RegistraListagemRelatorio(
        QString::fromLatin1(kListagemTeste), [this] { return fabrica_(); }, abertura);
  }

  // Clicks a main-menu item that lists the test form, with the caption `legenda`.
  void executa(const QString& legenda, const ItemMenu& item = itemListagem()) {
    // Runs the item as a click would. The prepared document comes back through the viewer set in
    // init(), and an error reaches the caller as an exception.
    ExecutaItemMenu(item, legenda, nullptr);
  }

  void defineLogo(const bd::Valor& logo) {
    // The update has no WHERE clause, so it reaches every ORGAO row. The logo travels as a
    // parameter, which lets the same statement store raw bytes or a null.
    con().executar(QStringLiteral("UPDATE ORGAO SET B_LOGO = :L"), {{QStringLiteral("L"), logo}});
  }

 private slots:
  // The order matters: con() needs the module, so that comes first, and the registry is emptied
  // before the test form is declared, or the declaration would be lost with the rest. The default
  // factory is put back here because an earlier case may have left one that refers to its own
  // local variables.
  void init() {
    modulo_.emplace();
    Global.NomeEstado = QStringLiteral("ESTADO DE ALAGOAS");
    Global.OrgaoNome = QStringLiteral("PREFEITURA MUNICIPAL DE SÃO TESTE");
    con().executar(QStringLiteral("INSERT INTO ORGAO (IDORGAO, ORGAO, B_LOGO) "
                                  "VALUES ('12.345.678/0001-95', 'PREFEITURA', :L)"),
                   {{QStringLiteral("L"), bd::Valor::bytes(jpeg())}});
    // The listing's own rows: a table of the test's, not of the system.
    con().executar(QStringLiteral(
        "CREATE TABLE LISTA_TESTE (CODIGO VARCHAR(4), NOME VARCHAR(100), VALOR NUMERIC(15,2))"));
    visto_.reset();
    previas_ = 0;
    fabrica_ = [this] { return std::make_unique<TFrm_RelatorioTeste>(con()); };
    RegistroDeJanelas::esquecerTudo();
    declara(kAberturaCadastro);
    // Replaces the preview window with a recorder, so nothing opens on screen and the number of
    // previews can be checked along with the document.
    rel::InstalaVisualizador([this](const Documento& d) {
      visto_ = d;
      ++previas_;
    });
  }

  void cleanup() {
    // The viewer captures this object, so it is removed first. The count of living forms is
    // checked last, when the case and the module are both finished.
    rel::InstalaVisualizador({});
    modulo_.reset();
    QCOMPARE(TFrm_RelatorioTeste::vivos, 0);
  }

  // With no rows the listing still prints one detail line with its three cells empty, which joins
  // as "||", and the summary shows a count of 000 and a total of 0,00. The caption loses its
  // ampersand before it becomes the title, and clMoneyGreen, set before the run, must appear as
  // the column header's colour.
  void listagemVazia() {
    Global.CorCabecalhoColunas = QStringLiteral("clMoneyGreen");
    executa(QStringLiteral("Relatório de &Teste"));
    QCOMPARE(Global.TituloRelatorio, QStringLiteral("Relatório de Teste"));
    QCOMPARE(previas_, 1);
    const Documento& d = *visto_;
    QCOMPARE(d.quantidadePaginas(), 1);
    QCOMPARE(d.titulo, QStringLiteral("Relatório de Teste"));
    const Pagina& p = d.paginas[0];
    QCOMPARE(p.nomesBandas(),
             (QStringList{"PageHeaderBand1", "ColumnHeaderBand1", "DetailBand1", "SummaryBand1"}));
    const QStringList cabecalho = p.textos(*p.banda(QStringLiteral("PageHeaderBand1")));
    QCOMPARE(cabecalho, (QStringList{"ESTADO DE ALAGOAS", "PREFEITURA MUNICIPAL DE SÃO TESTE",
                                     "Relatório de Teste", "Exercício : 2020", "Pág.  1"}));
    QCOMPARE(p.textos(*p.banda(QStringLiteral("ColumnHeaderBand1"))),
             (QStringList{"Código", "Nome", "Valor"}));
    QCOMPARE(p.banda(QStringLiteral("ColumnHeaderBand1"))->cor.name(), QStringLiteral("#c0dcc0"));
    QStringList cores;
    QCOMPARE(detalhes(d, &cores), (QStringList{"||"}));
    QCOMPARE(cores, (QStringList{"#c0c0c0"}));  // CorFaixa1, clSilver
    QCOMPARE(resumo(d), (QStringList{"Total de Registros : 000", "0,00"}));
    QVERIFY(ComoTexto(d).contains(QStringLiteral("Total de Registros : 000")));
  }

  void contadorETotais_data() {
    QTest::addColumn<int>("linhas");
    QTest::addColumn<QString>("contagem");
    QTest::addColumn<QString>("total");
    // Row i is worth 1,00 and i cents.
    QTest::newRow("uma") << 1 << "Total de Registros : 001"
                         << "1,01";
    // Seven rows give 7 plus 0.01 times 28, the sum of 1 to 7, hence 7,28.
    QTest::newRow("sete") << 7 << "Total de Registros : 007"
                          << "7,28";
    // The sum of 1 to 1234 is 761995, so the total is 1234 plus 7619.95, or 8853.95. The count
    // also passes a thousand, which shows the grouping point in both figures.
    QTest::newRow("milhar") << 1234 << "Total de Registros : 1.234"
                            << "8.853,95";
  }

  void contadorETotais() {
    QFETCH(int, linhas);
    QFETCH(QString, contagem);
    QFETCH(QString, total);
    insereLinhas(linhas);
    executa(QStringLiteral("Lista"));
    const Documento& d = *visto_;
    QCOMPARE(resumo(d), (QStringList{contagem, total}));
    QStringList cores;
    const QStringList det = detalhes(d, &cores);
    QCOMPARE(det.size(), linhas);
    QCOMPARE(det.first(), QStringLiteral("0001|NOME 1|1,01"));
    QCOMPARE(cores.first(), QStringLiteral("#c0c0c0"));
    // Line colours alternate, starting from the first band colour. The guards keep at() within the
    // list when the case has only one or two rows.
    if (linhas > 1) QCOMPARE(cores.at(1), QStringLiteral("#ffffff"));
    if (linhas > 2) QCOMPARE(cores.at(2), QStringLiteral("#c0c0c0"));
    for (const Pagina& p : d.paginas) {
      // A long list must repeat the column titles and show its own number on each page, not just
      // on the first.
      QVERIFY(p.textos().contains(QStringLiteral("Pág.  %1").arg(p.numero)));
      QVERIFY(p.banda(QStringLiteral("ColumnHeaderBand1")));
    }
  }

  void numeroDePaginaDoCabecalhoComTotal() {
    insereLinhas(40);
    TFrm_RelatorioTeste f(con());
    // Set before Prepara(), because the total is part of the header text of page one. Forty rows
    // need a second page, so the texts become "1/2" and "2/2"; the number is the last text of the
    // header band.
    f.NumeroPagina->comTotal = true;
    f.AbreOrgao();
    f.AbreDados();
    const Documento d = f.Prepara();
    QCOMPARE(d.quantidadePaginas(), 2);
    QCOMPARE(d.paginas[0].textos(*d.paginas[0].banda(QStringLiteral("PageHeaderBand1"))).last(),
             QStringLiteral("Pág.  1/2"));
    QCOMPARE(d.paginas[1].textos(*d.paginas[1].banda(QStringLiteral("PageHeaderBand1"))).last(),
             QStringLiteral("Pág.  2/2"));
  }

  // Preparing the same open form twice must not carry anything over. Were the sums kept, the
  // second summary would show 006 and 6,12 instead of 003 and 3,06. The odd number of rows also
  // matters: a stripe that simply went on alternating would start the second run in the other
  // colour.
  void segundaPreparacaoRecomeca() {
    insereLinhas(3);
    TFrm_RelatorioTeste f(con());
    f.AbreOrgao();
    f.AbreDados();
    const Documento a = f.Prepara();
    const Documento b = f.Prepara();
    QStringList coresA, coresB;
    QCOMPARE(detalhes(a, &coresA), detalhes(b, &coresB));
    QCOMPARE(coresA, coresB);
    QCOMPARE(resumo(b), (QStringList{"Total de Registros : 003", "3,06"}));
    QCOMPARE(f.QuantidadeRegistros, 3);
  }

  void logo_data() {
    QTest::addColumn<int>("caso");
    QTest::addColumn<bool>("imagem");
    // The case number selects what logo() does to the database; 0 leaves the picture that init()
    // stored.
    QTest::newRow("jpeg") << 0 << true;
    QTest::newRow("bytes que não são imagem") << 1 << false;
    QTest::newRow("nulo") << 2 << false;
    QTest::newRow("órgão sem linha") << 3 << false;
  }

  void logo() {
    QFETCH(int, caso);
    QFETCH(bool, imagem);
    if (caso == 1) defineLogo(bd::Valor::bytes(QByteArray("isto não é um JPEG")));
    if (caso == 2) defineLogo(bd::Valor());
    if (caso == 3) con().executar(QStringLiteral("DELETE FROM ORGAO"));
    // Eighty rows make sure there is more than one page, so the loop below shows that the logo is
    // present, or absent, on the later pages too.
    insereLinhas(80);
    GravadorMensagens gravador;
    executa(QStringLiteral("Lista"));
    // A logo that cannot be decoded, is null or has no row behind it leaves the picture out
    // without raising a message box.
    QCOMPARE(gravador.quantidade(), 0);
    QVERIFY(visto_->quantidadePaginas() >= 2);
    for (const Pagina& p : visto_->paginas)
      QCOMPARE(temImagem(p), imagem);
    // The labels print whatever became of the logo.
    QCOMPARE(visto_->paginas[0].textos().at(0), QStringLiteral("ESTADO DE ALAGOAS"));
  }

  void corDoCabecalhoDeColunas_data() {
    QTest::addColumn<bool>("selecao");
    QTest::addColumn<QString>("cor");
    QTest::newRow("listagem do menu") << false << "#a6caf0";
    QTest::newRow("formulário de seleção") << true << "#c0c0c0";
  }

  // The user's column header colour applies to a menu listing, where clSkyBlue gives #a6caf0. A
  // selection form ignores it and stays #c0c0c0, although the global value is set in both rows.
  void corDoCabecalhoDeColunas() {
    QFETCH(bool, selecao);
    QFETCH(QString, cor);
    Global.CorCabecalhoColunas = QStringLiteral("clSkyBlue");
    TFrm_RelatorioTeste f(con(),
                          selecao ? OpcoesFormulario::Selecao() : OpcoesFormulario::ListagemMenu());
    f.AbreOrgao();
    f.AbreDados();
    const Documento d = f.Prepara();
    QCOMPARE(d.paginas[0].banda(QStringLiteral("ColumnHeaderBand1"))->cor.name(), cor);
  }

  void paginaSoComResumo_data() {
    QTest::addColumn<bool>("selecao");
    QTest::addColumn<int>("linhas");
    QTest::addColumn<QStringList>("ultima");
    // 33 rows fill the first page; the summary does not fit under them.
    QTest::newRow("seleção") << true << 33 << QStringList{"PageHeaderBand1", "SummaryBand1"};
    QTest::newRow("listagem") << false << 33
                              << QStringList{"PageHeaderBand1", "ColumnHeaderBand1",
                                             "SummaryBand1"};
    QTest::newRow("seleção com uma linha na página")
        << true << 34
        << QStringList{"PageHeaderBand1", "ColumnHeaderBand1", "DetailBand1", "SummaryBand1"};
  }

  // Shows where the column header depends on the options. With 33 rows the second page holds only
  // the summary: a selection form leaves the column titles off there, a menu listing prints them.
  // With 34 rows the last one moves to page two, and the titles return for the selection form as
  // well.
  void paginaSoComResumo() {
    QFETCH(bool, selecao);
    QFETCH(int, linhas);
    QFETCH(QStringList, ultima);
    insereLinhas(linhas);
    TFrm_RelatorioTeste f(con(),
                          selecao ? OpcoesFormulario::Selecao() : OpcoesFormulario::ListagemMenu());
    f.AbreOrgao();
    f.AbreDados();
    const Documento d = f.Prepara();
    // The summary ending its page adds no empty page.
    QCOMPARE(d.quantidadePaginas(), 2);
    QCOMPARE(d.paginas[0].nomesBandas().mid(0, 3),
             (QStringList{"PageHeaderBand1", "ColumnHeaderBand1", "DetailBand1"}));
    QCOMPARE(d.paginas[1].nomesBandas(), ultima);
    // A second preparation gives the same pages.
    const Documento d2 = f.Prepara();
    QCOMPARE(d2.paginas[0].nomesBandas(), d.paginas[0].nomesBandas());
    QCOMPARE(d2.paginas[1].nomesBandas(), ultima);
  }

  void manipuladoresLigadosQualquerQueSejamAsOpcoes_data() {
    QTest::addColumn<int>("opcoes");
    QTest::newRow("listagem do menu") << 0;
    QTest::newRow("formulário de período") << 1;
    QTest::newRow("formulário de seleção") << 2;
  }

  void manipuladoresLigadosQualquerQueSejamAsOpcoes() {
    QFETCH(int, opcoes);
    insereLinhas(3);
    // The order of this array must follow the numbers in the data rows: 0 for the menu listing, 1
    // for the period form, 2 for the selection form.
    const OpcoesFormulario o[] = {OpcoesFormulario::ListagemMenu(), OpcoesFormulario::Periodo(),
                                  OpcoesFormulario::Selecao()};
    TFrm_RelatorioContado f(con(), o[opcoes]);
    f.AbreOrgao();
    f.AbreDados();
    const Documento d = f.Prepara();
    QCOMPARE(d.quantidadePaginas(), 1);
    // Three rows fit on one page, so the detail handlers run three times and the others once. The
    // same map is expected for the three sets of options: the options change what the handlers do,
    // not whether they are called.
    const QMap<QString, int> esperadas{
        {"QR_RelatorioBeforePrint", 1},     {"PageHeaderBand1BeforePrint", 1},
        {"ColumnHeaderBand1AfterPrint", 1}, {"DetailBand1BeforePrint", 3},
        {"DetailBand1AfterPrint", 3},       {"SummaryBand1BeforePrint", 1},
        {"SummaryBand1AfterPrint", 1}};
    QCOMPARE(f.chamadas, esperadas);
  }

  // Options are read at each preparation, not fixed when the form is created. The same form is
  // prepared three times, with the column header on the summary page first present, then absent,
  // then present again.
  void opcoesMudadasDepoisDeCriar() {
    // 33 rows fill the first page; the summary goes to the second.
    insereLinhas(33);
    TFrm_RelatorioTeste f(con(), OpcoesFormulario::Periodo());
    f.AbreOrgao();
    f.AbreDados();
    const QStringList comCabecalho{"PageHeaderBand1", "ColumnHeaderBand1", "SummaryBand1"};
    QCOMPARE(f.Prepara().paginas.at(1).nomesBandas(), comCabecalho);
    // Switched on after the form was made: the frame's handlers follow.
    f.opcoes().cabecalhoSomenteComDetalhe = true;
    f.opcoes().resumoEncerraPagina = true;
    QCOMPARE(f.Prepara().paginas.at(1).nomesBandas(),
             (QStringList{"PageHeaderBand1", "SummaryBand1"}));
    // And off again: the column header the last run left off prints again.
    f.opcoes().cabecalhoSomenteComDetalhe = false;
    // Only the column header option was switched back; resumoEncerraPagina is still on here, and
    // the summary closing its page must not add a third one.
    const Documento d = f.Prepara();
    QCOMPARE(d.quantidadePaginas(), 2);
    QCOMPARE(d.paginas.at(1).nomesBandas(), comCabecalho);
  }

  void listagemDoPeriodo_data() {
    QTest::addColumn<bool>("somenteAno");
    QTest::addColumn<QString>("exercicio");
    QTest::newRow("mês e ano") << false << "Exercício : 01/2020";
    QTest::newRow("só o ano") << true << "Exercício : 2020";
  }

  void listagemDoPeriodo() {
    QFETCH(bool, somenteAno);
    QFETCH(QString, exercicio);
    // RDB$DATABASE has exactly one row, so this query simply gives back its parameters as columns.
    // The printed line "01/2020|ATIVO|2,50" thus shows which month, year and filter value the menu
    // bound.
    const QString sql = QStringLiteral(
        "SELECT CAST(:MES AS VARCHAR(2)) || '/' || CAST(:ANO AS VARCHAR(4)) AS CODIGO, "
        "CAST(:SITUACAO AS VARCHAR(20)) AS NOME, CAST(2.5 AS NUMERIC(15,2)) AS VALOR "
        "FROM RDB$DATABASE");
    fabrica_ = [&] {
      return std::make_unique<TFrm_RelatorioTeste>(con(), OpcoesFormulario::ListagemMenu(), sql);
    };
    // Both openings bind month and year to the query; they differ only in the header, which shows
    // "01/2020" or just "2020". The detail line is therefore the same for both rows of the data.
    declara(somenteAno ? kAberturaPeriodoSoAno : kAberturaPeriodo);
    executa(QStringLiteral("Relatório dos Servidores Ativos - Folha Atual"),
            itemListagem(Padrao::ListagemPeriodo).comFiltro("SITUACAO", "ATIVO"));
    QCOMPARE(detalhes(*visto_), (QStringList{"01/2020|ATIVO|2,50"}));
    QVERIFY(visto_->paginas[0].textos().contains(exercicio));
  }

  void erroFechaELiberaOFormulario_data() {
    QTest::addColumn<bool>("naCriacao");
    QTest::newRow("consulta inválida") << false;
    QTest::newRow("falha ao criar") << true;
  }

  // Fails at two points: in the factory, before a form exists, and at the query, when the form has
  // already been created. In both, nothing may be previewed, no form may stay alive, and the menu
  // code must not show a message itself, or the user would see the error twice.
  void erroFechaELiberaOFormulario() {
    QFETCH(bool, naCriacao);
    GravadorMensagens gravador;
    fabrica_ = [&]() -> std::unique_ptr<TFrm_Relatorio> {
      if (naCriacao) throw bd::ErroBanco(QStringLiteral("falhou"));
      return std::make_unique<TFrm_RelatorioTeste>(
          con(), OpcoesFormulario::ListagemMenu(),
          QStringLiteral("SELECT CODIGO, NOME, VALOR FROM TABELA_QUE_NAO_EXISTE"));
    };
    // The error passes on to the click's caller, whose error box shows it.
    QString erro;
    try {
      executa(QStringLiteral("Lista"));
    } catch (const std::exception& e) {
      erro = TextoDoErro(e);
    }
    QVERIFY2(erro.contains(naCriacao ? QStringLiteral("falhou")
                                     : QStringLiteral("TABELA_QUE_NAO_EXISTE")),
             qPrintable(erro));
    QCOMPARE(previas_, 0);
    QCOMPARE(TFrm_RelatorioTeste::vivos, 0);
    QCOMPARE(gravador.quantidade(), 0);
  }

  void conjuntosDoMenuSaoDoContrato() {
    // Every data-set name a listing of the main menu declares is one a listing knows.
    RegistraJanelasRelatorios();
    QStringList vistos;
    for (const ItemMenu& item : ItensMenuPrincipal()) {
      const QString formulario = listagemDoItem(item);
      if (formulario.isEmpty()) continue;
      const std::optional<AberturaListagem> abertura =
          RegistroDeJanelas::aberturaDaListagem(formulario);
      QVERIFY2(abertura, qPrintable(formulario));
      for (const ConjuntoDaListagem& c : abertura->conjuntos) {
        const QString nome = QString::fromLatin1(c.nome);
        QVERIFY2(ListagemDeRelatorio::ConjuntosDoContrato().contains(nome),
                 qPrintable(QString::fromUtf16(item.legenda) + QStringLiteral(": ") + nome));
        if (!vistos.contains(nome)) vistos.append(nome);
      }
    }
    // Sorting makes the result independent of the menu's order. The comparison is by character
    // code, where capitals come first, which puts "cdsdados" at the end. The two spellings are
    // distinct names and both are in use.
    vistos.sort();
    QCOMPARE(vistos,
             (QStringList{"cdsDados", "cdsOrgao", "cdsServidores", "cdsUsuarios", "cdsdados"}));
  }

  // What each listing of the main menu declares the menu opens on it: its data sets in
  // opening order with the session-period parameters each takes, and its header's period.
  void aberturaDeCadaListagemDoMenu() {
    RegistraJanelasRelatorios();
    const QString cadastro = QStringLiteral("cdsOrgao cdsDados | Ano");
    const QString periodo = QStringLiteral("cdsOrgao cdsDados(MES,ANO) | MesAno");
    const QString periodoSoAno = QStringLiteral("cdsOrgao cdsDados(MES,ANO) | Ano");
    const QString grupos = QStringLiteral("cdsOrgao cdsUsuarios | Ano");
    // Expected openings by form name, grouped by those that share the same text. A listing added
    // to the menu has to be entered here too, since the sets of names are compared further down.
    QMap<QString, QString> esperadas;
    for (int n :
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 60, 73, 75, 76})
      esperadas.insert(QStringLiteral("TFrm_Relatorio%1").arg(n), cadastro);
    for (int n : {35, 56, 61, 64, 400})
      esperadas.insert(QStringLiteral("TFrm_Relatorio%1").arg(n), periodo);
    for (int n : {36, 55})
      esperadas.insert(QStringLiteral("TFrm_Relatorio%1").arg(n), periodoSoAno);
    for (int n : {58, 69})
      esperadas.insert(QStringLiteral("TFrm_Relatorio%1").arg(n), grupos);
    esperadas.insert(QStringLiteral("TFrm_Relatorio71"), QStringLiteral("cdsDados | Ano"));
    esperadas.insert(QStringLiteral("TFrm_Relatorio72"), QStringLiteral("cdsdados | Ano"));
    esperadas.insert(QStringLiteral("TFrm_Relatorio70"),
                     QStringLiteral("cdsOrgao cdsDados(ANO) | Ano"));
    esperadas.insert(
        QStringLiteral("TFrm_Relatorio68"),
        QStringLiteral("cdsServidores(MES,ANO) cdsDados(MES,ANO) cdsOrgao | FolhaMesAno"));
    QMap<QString, QString> declaradas;
    for (const ItemMenu& item : ItensMenuPrincipal()) {
      const QString formulario = listagemDoItem(item);
      if (formulario.isEmpty()) continue;
      const std::optional<AberturaListagem> abertura =
          RegistroDeJanelas::aberturaDaListagem(formulario);
      // A form without a registered opening is kept as "nenhuma", so the mismatch appears in the
      // comparison under its name. Two menu items that use the same form fall on one key.
      declaradas.insert(formulario, abertura ? comoTexto(*abertura) : QStringLiteral("nenhuma"));
    }
    // Names first: once both maps hold the same keys, the loop below compares every declared
    // listing. It prefixes the texts with the form's name so that a failure tells which one
    // differs.
    QCOMPARE(declaradas.keys(), esperadas.keys());
    for (auto it = esperadas.cbegin(); it != esperadas.cend(); ++it)
      QCOMPARE(it.key() + QStringLiteral(": ") + declaradas.value(it.key()),
               it.key() + QStringLiteral(": ") + it.value());
  }

  void conjuntoNomeadoPeloFormulario() {
    insereLinhas(2);
    // The form publishes its main data set under a second name. An opening that asks for
    // cdsUsuarios then opens cdsDados, and the two rows print; without the name the opening ends
    // in the error checked in the next case.
    fabrica_ = [this] {
      auto f = std::make_unique<TFrm_RelatorioTeste>(con());
      f->NomeiaConjunto(QStringLiteral("cdsUsuarios"), f->cdsDados);
      return f;
    };
    declara(kAberturaGrupos);
    executa(QStringLiteral("Relatório dos Grupos de Centros de Custos"));
    QCOMPARE(detalhes(*visto_), (QStringList{"0001|NOME 1|1,01", "0002|NOME 2|1,02"}));
  }

  // Tells apart a name that no listing knows and a name that is known but that this form lacks,
  // each with its own message. The last row shows that names are matched with their exact case:
  // the form has cdsDados, and cdsdados does not find it.
  void conjuntoDesconhecidoEhErro_data() {
    QTest::addColumn<QString>("conjuntos");
    QTest::addColumn<QString>("erro");
    QTest::newRow("fora do contrato")
        << "cdsOrgao cdsNada"
        << "TFrm_RelatorioTeste: conjunto de dados desconhecido: cdsNada";
    QTest::newRow("do contrato, que o formulário não tem")
        << "cdsOrgao cdsUsuarios"
        << "TFrm_RelatorioTeste não tem o conjunto de dados cdsUsuarios";
    QTest::newRow("grafia diferente") << "cdsOrgao cdsdados"
                                      << "TFrm_RelatorioTeste não tem o conjunto de dados cdsdados";
  }

  void conjuntoDesconhecidoEhErro() {
    QFETCH(QString, conjuntos);
    QFETCH(QString, erro);
    insereLinhas(2);
    // This list lives to the end of the case, so the constData() pointers placed in the
    // declarations stay valid while the menu opens the listing.
    const QList<QByteArray> nomes = conjuntos.toLatin1().split(' ');
    std::vector<ConjuntoDaListagem> declarados;
    for (const QByteArray& nome : nomes)
      declarados.push_back({nome.constData()});
    declara({declarados, Exercicio::Ano});
    // Not an empty listing: an error for the main window's error box (which logs it).
    QString texto;
    try {
      executa(QStringLiteral("Lista"));
    } catch (const rel::ErroRelatorio& e) {
      // Only the report error type is caught; another kind of exception would leave the method and
      // fail the case.
      texto = e.texto();
    }
    QCOMPARE(texto, erro);
    QCOMPARE(previas_, 0);
    QCOMPARE(TFrm_RelatorioTeste::vivos, 0);
  }

  void primeiroEComercial_data() {
    QTest::addColumn<QString>("legenda");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("sem") << "Relatório dos Bancos"
                         << "Relatório dos Bancos";
    QTest::newRow("primeiro") << "&Relatório dos Bancos"
                              << "Relatório dos Bancos";
    // Only the first ampersand goes. In "Bancos && C&ia" that is the first of the pair, so its
    // neighbour stays and so does the one inside "C&ia".
    QTest::newRow("só o primeiro") << "Bancos && C&ia"
                                   << "Bancos & C&ia";
  }

  void primeiroEComercial() {
    QFETCH(QString, legenda);
    QFETCH(QString, titulo);
    // The cleaned caption must reach three places: the global title, the document's title and the
    // third text of the printed page.
    executa(legenda);
    QCOMPARE(Global.TituloRelatorio, titulo);
    QCOMPARE(visto_->titulo, titulo);
    QCOMPARE(visto_->paginas[0].textos().at(2), titulo);
  }

  void blocoDeFiltros_data() {
    QTest::addColumn<QString>("parametro");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QStringList>("servidores");
    // The empty parameter name matches no filter, so all of them keep their default values and the
    // three employees with a January row come back.
    QTest::newRow("sem filtro") << ""
                                << "" << QStringList{"0001", "0002", "0003"};
    QTest::newRow("servidor") << "PSERVIDOR"
                              << "0002" << QStringList{"0002"};
    QTest::newRow("situação") << "PSITUACAO"
                              << "ATIVO" << QStringList{"0001"};
    // An empty value is a real filter, not the absence of one: it selects employee 0003, whose
    // status is stored as empty text. The value that switches a filter off is '0'.
    QTest::newRow("situação vazia") << "PSITUACAO"
                                    << "" << QStringList{"0003"};
    QTest::newRow("cargo") << "PCARGO"
                           << "0001" << QStringList{"0001", "0003"};
    QTest::newRow("centro") << "PCENTRO"
                            << "0002" << QStringList{"0002"};
    QTest::newRow("locação") << "PLOCACAO"
                             << "0003" << QStringList{"0003"};
    QTest::newRow("pccs") << "PPCCS"
                          << "0001" << QStringList{"0001", "0002"};
    QTest::newRow("vínculo") << "PVINCULO"
                             << "1" << QStringList{"0001", "0003"};
    QTest::newRow("banco") << "PBANCO"
                           << "00104" << QStringList{"0002", "0003"};
    QTest::newRow("grupo") << "PGRUPOSERVIDORES"
                           << "001" << QStringList{"0001", "0003"};
    // The value is bound as a parameter, so the quotes are just characters of a code that nobody
    // has, and the list is empty.
    QTest::newRow("texto não é injetado") << "PSERVIDOR"
                                          << "0001' OR '1'='1" << QStringList{};
  }

  void blocoDeFiltros() {
    QFETCH(QString, parametro);
    QFETCH(QString, valor);
    QFETCH(QStringList, servidores);
    // The rows are chosen so that the filters give different lists. Employee 0002 is SUSTADO in
    // January and ATIVO in February; the status filter must return only 0001, which fails if the
    // month stops limiting the query.
    const char* inserts[] = {
        "INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, IDVINCULO, IDBANCO) "
        "VALUES ('0001', 'ANA', '1', '00001')",
        "INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, IDVINCULO, IDBANCO) "
        "VALUES ('0002', 'BRUNO', '2', '00104')",
        "INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, IDVINCULO, IDBANCO) "
        "VALUES ('0003', 'CARLA', '1', '00104')",
        "INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDCARGO, IDCENTRO, IDLOCACAO, IDPCCS) "
        "VALUES ('0001', '01', '2020', 'ATIVO', '0001', '0001', '0001', '0001')",
        "INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDCARGO, IDCENTRO, IDLOCACAO, IDPCCS) "
        "VALUES ('0002', '01', '2020', 'SUSTADO', '0002', '0002', '0002', '0001')",
        "INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDCARGO, IDCENTRO, IDLOCACAO, IDPCCS) "
        "VALUES ('0003', '01', '2020', '', '0001', '0001', '0003', '0002')",
        "INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDCARGO, IDCENTRO, IDLOCACAO, IDPCCS) "
        "VALUES ('0002', '02', '2020', 'ATIVO', '0002', '0002', '0002', '0001')",
        "INSERT INTO GRUPOSSERVIDORES (IDGRUPO, IDSERVIDOR) VALUES ('001', '0001')",
        "INSERT INTO GRUPOSSERVIDORES (IDGRUPO, IDSERVIDOR) VALUES ('001', '0003')",
        "INSERT INTO GRUPOSSERVIDORES (IDGRUPO, IDSERVIDOR) VALUES ('002', '0002')",
    };
    for (const char* s : inserts)
      con().executar(QString::fromUtf8(s));

    const QString sql =
        QStringLiteral(
            "SELECT A.IDSERVIDOR AS CODIGO, A.SERVIDOR AS NOME, "
            "B.N_LIQUIDO AS VALOR FROM SERVIDORES A "
            "JOIN MENSAL B ON B.IDSERVIDOR = A.IDSERVIDOR "
            "WHERE B.MES = :MES AND B.ANO = :ANO AND ") +
        BlocoFiltroPadrao(ColunasFiltro::Padrao(QStringLiteral("A"), QStringLiteral("B"))) +
        QStringLiteral(" ORDER BY A.IDSERVIDOR");
    TFrm_RelatorioTeste f(con(), OpcoesFormulario::Selecao(), sql);
    FiltrosRelatorio filtros;
    QList<QPair<QString, QString>> valores{{QStringLiteral("MES"), QStringLiteral("01")},
                                           {QStringLiteral("ANO"), QStringLiteral("2020")}};
    // Every filter parameter has to be supplied because the block mentions them all. The one under
    // test takes its value from the data row, the others keep the default from FiltrosRelatorio.
    for (auto [nome, v] : filtros.valores())
      valores.append({nome, nome == parametro ? valor : v});
    f.AbreDados(valores);
    QStringList obtidos;
    // Rows are read directly from the data set; nothing is laid out, so neither AbreOrgao nor
    // Prepara is needed. The query's ORDER BY makes the comparison of the lists stable.
    for (const bd::Linha& l : f.cdsDados.linhas())
      obtidos.append(l[QStringLiteral("CODIGO")].texto());
    QCOMPARE(obtidos, servidores);
  }

  void filtroConverteOParametroENaoAColuna() {
    const QString bloco =
        BlocoFiltroPadrao(ColunasFiltro::Padrao(QStringLiteral("A"), QStringLiteral("B")));
    // No column is cast: each is compared as it is with the typed parameter.
    QVERIFY2(!bloco.contains(QRegularExpression(QStringLiteral("CAST\\([AB]\\."))),
             qPrintable(bloco));
    // The clauses are compared as exact text and in this order. In each, '0' makes the first half
    // true and lets every record through; otherwise the column has to equal the value. The group
    // filter looks the employee up in a subquery, since the group is not a column of either main
    // table.
    const QStringList esperadas{
        "(CAST(:PSERVIDOR AS VARCHAR(100)) = '0' OR A.IDSERVIDOR = CAST(:PSERVIDOR AS "
        "VARCHAR(100)))",
        "(CAST(:PSITUACAO AS VARCHAR(100)) = '0' OR B.SITUACAO = CAST(:PSITUACAO AS VARCHAR(100)))",
        "(CAST(:PCARGO AS VARCHAR(100)) = '0' OR B.IDCARGO = CAST(:PCARGO AS VARCHAR(100)))",
        // The empty cost centre or work place (a grouped run's group of records without one)
        // takes the records whose column is null.
        "(CAST(:PCENTRO AS VARCHAR(100)) = '0' OR B.IDCENTRO = CAST(:PCENTRO AS VARCHAR(100)) OR "
        "(CAST(:PCENTRO AS VARCHAR(100)) = '' AND B.IDCENTRO IS NULL))",
        "(CAST(:PLOCACAO AS VARCHAR(100)) = '0' OR B.IDLOCACAO = CAST(:PLOCACAO AS VARCHAR(100)) "
        "OR "
        "(CAST(:PLOCACAO AS VARCHAR(100)) = '' AND B.IDLOCACAO IS NULL))",
        "(CAST(:PPCCS AS VARCHAR(100)) = '0' OR B.IDPCCS = CAST(:PPCCS AS VARCHAR(100)))",
        "(CAST(:PVINCULO AS VARCHAR(100)) = '0' OR A.IDVINCULO = CAST(:PVINCULO AS VARCHAR(100)))",
        "(CAST(:PBANCO AS VARCHAR(100)) = '0' OR A.IDBANCO = CAST(:PBANCO AS VARCHAR(100)))",
        "(CAST(:PGRUPOSERVIDORES AS VARCHAR(100)) = '0' OR A.IDSERVIDOR IN (SELECT GS.IDSERVIDOR "
        "FROM GRUPOSSERVIDORES GS WHERE GS.IDGRUPO = CAST(:PGRUPOSERVIDORES AS VARCHAR(100))))"};
    QCOMPARE(bloco, esperadas.join(QStringLiteral(" AND ")));
  }

  // Compares the plans for two conditions with the same meaning. The clause in use leaves the
  // column bare, so the index on it can serve the search; with the column inside a CAST it cannot.
  void filtroUsaOIndiceDaColuna_data() {
    QTest::addColumn<QString>("condicao");
    QTest::addColumn<bool>("indice");
    QTest::newRow("cláusula do bloco")
        << ClausulaFiltro(QStringLiteral("PSERVIDOR"), QStringLiteral("A.IDSERVIDOR")) << true;
    // The shape that cast the column: the database reads every row.
    QTest::newRow("coluna convertida")
        << QStringLiteral(
               "(CAST(:PSERVIDOR AS VARCHAR(100)) = CAST('0' AS VARCHAR(100)) OR "
               "CAST(A.IDSERVIDOR AS VARCHAR(100)) = CAST(:PSERVIDOR AS VARCHAR(100)))")
        << false;
  }

  void filtroUsaOIndiceDaColuna() {
    QFETCH(QString, condicao);
    QFETCH(bool, indice);
    const QString plano =
        planoDe(con(), QStringLiteral("SELECT A.IDSERVIDOR FROM SERVIDORES A WHERE ") + condicao);
    // Checked first because planoDe() returns errors as text. Such a text does not contain "A
    // INDEX" and would otherwise pass the row that expects no index.
    QVERIFY2(plano.startsWith(QStringLiteral("PLAN")), qPrintable(plano));
    QVERIFY2(plano.contains(QStringLiteral("A INDEX")) == indice, qPrintable(plano));
  }

  void pedidoDeDialogo_data() {
    QTest::addColumn<bool>("falha");
    QTest::newRow("sucesso") << false;
    QTest::newRow("falha") << true;
  }

  // Runs a dialog's request with a query that works and one that does not. Both buttons must be
  // off while the job runs and on again afterwards, even when it ends in an exception, and the
  // form must be gone by then. The returned flag tells success from failure.
  void pedidoDeDialogo() {
    QFETCH(bool, falha);
    insereLinhas(2);
    GravadorMensagens gravador;
    QPushButton visualizar(QStringLiteral("&Visualizar")), fechar(QStringLiteral("&Fechar"));
    Global.TituloRelatorio = QStringLiteral("Resumo de Teste");
    bool desligados = false;
    const bool ok = ExecutaPedidoRelatorio(&visualizar, &fechar, [&] {
      // Read inside the job, the only moment when the buttons are expected to be disabled, and
      // checked after the request returns.
      desligados = !visualizar.isEnabled() && !fechar.isEnabled();
      auto f = std::make_unique<TFrm_RelatorioTeste>(
          con(), OpcoesFormulario::Selecao(),
          falha ? QStringLiteral("SELECT X FROM NADA") : QString::fromLatin1(kSqlLista));
      f->AbreOrgao();
      f->AbreDados();
      // The dialog's header shows the payroll period and the filter description in place of the
      // year. A period numbered 13 is accepted and printed as "13/2020".
      PreencheCabecalhoDialogo(*f, ::Periodo::De(13, 2020), QStringLiteral("Situação : ATIVO"));
      VisualizaFormulario(*f);
      f->FechaDados();
    });
    QVERIFY(desligados);
    QVERIFY(visualizar.isEnabled());
    QVERIFY(fechar.isEnabled());
    QCOMPARE(ok, !falha);
    QCOMPARE(TFrm_RelatorioTeste::vivos, 0);
    // A failed request shows one message, naming the table the database did not find, and no
    // preview. The case returns here because visto_ is still empty.
    if (falha) {
      QCOMPARE(previas_, 0);
      QCOMPARE(gravador.quantidade(), 1);
      QVERIFY(gravador.ultimo().contains(QStringLiteral("NADA")));
      return;
    }
    QCOMPARE(gravador.quantidade(), 0);
    const QStringList textos =
        visto_->paginas[0].textos(*visto_->paginas[0].banda(QStringLiteral("PageHeaderBand1")));
    QCOMPARE(textos,
             (QStringList{"ESTADO DE ALAGOAS", "PREFEITURA MUNICIPAL DE SÃO TESTE",
                          "Resumo de Teste", "Folha : 13/2020", "Situação : ATIVO", "Pág.  1"}));
  }

  void falhaDaConsultaRegistrada_data() {
    QTest::addColumn<bool>("subDetalhe");
    QTest::addColumn<QString>("tabela");
    QTest::newRow("consulta do relatório") << false << "TABELA_AUSENTE";
    QTest::newRow("consulta do sub-detalhe") << true << "LINHAS_AUSENTES";
  }

  void falhaDaConsultaRegistrada() {
    QFETCH(bool, subDetalhe);
    QFETCH(QString, tabela);
    insereLinhas(2);
    GravadorMensagens gravador;
    CapturaLog log;
    // The buttons are optional: with null for both, the request still runs and handles its errors
    // the same way.
    const bool ok = ExecutaPedidoRelatorio(nullptr, nullptr, [&] {
      auto f = std::make_unique<TFrm_RelatorioTeste>(
          con(), OpcoesFormulario::Selecao(),
          subDetalhe ? QString::fromLatin1(kSqlLista)
                     : QStringLiteral("SELECT CODIGO, NOME, VALOR FROM ") + tabela);
      rel::ConjuntoConsulta linhas(con(), QStringLiteral("SELECT CODIGO, X FROM ") + tabela);
      linhas.ligaPorChave({QStringLiteral("CODIGO")});
      // The sub-detail is attached only in its own case, where the main query is valid and the
      // failure can come only from the lines query. In the other case linhas is created but plays
      // no part in the report.
      if (subDetalhe) f->QR_Relatorio.adicionaSubDetalhe(QStringLiteral("QRSubDetail1"), 4, linhas);
      f->AbreOrgao();
      f->AbreDados();
      VisualizaFormulario(*f);
    });
    QVERIFY(!ok);
    QCOMPARE(previas_, 0);
    // The clerk sees in the error box what the database refused, naming the table ...
    QCOMPARE(gravador.quantidade(), 1);
    QVERIFY2(gravador.ultimo().contains(tabela), qPrintable(gravador.ultimo()));
    // ... and the log keeps it, with the query and the database's error codes.
    const QStringList motor = CapturaLog::da("folha.relatorios.motor");
    QCOMPARE(motor.size(), 1);
    QVERIFY2(motor.first().contains(QStringLiteral("Consulta de relatório: SELECT CODIGO")),
             qPrintable(motor.first()));
    QVERIFY2(motor.first().contains(tabela), qPrintable(motor.first()));
    QVERIFY2(motor.first().contains(QRegularExpression(QStringLiteral("\\[códigos: \\d+"))),
             qPrintable(motor.first()));
    // One line in the general category as well. The engine's line is not counted here because da()
    // matches the whole category name.
    QCOMPARE(CapturaLog::da("folha.relatorios").size(), 1);
  }

  // Joins three forms of two pages each into one preview. Page numbers restart with each form, and
  // the forms keep their own titles.
  void montagemDeTresFormularios() {
    insereLinhas(40);
    std::vector<std::unique_ptr<TFrm_RelatorioTeste>> forms;
    QList<TFrm_Relatorio*> lista;
    for (const char* titulo : {"PRIMEIRO", "SEGUNDO", "TERCEIRO"}) {
      forms.push_back(std::make_unique<TFrm_RelatorioTeste>(con(), OpcoesFormulario::Selecao()));
      forms.back()->AbreOrgao();
      forms.back()->AbreDados();
      // The title is global and changes on each turn, ending as TERCEIRO. The pages can show three
      // different titles only because the header is filled in right after the change, not when the
      // forms are prepared.
      Global.TituloRelatorio = QString::fromLatin1(titulo);
      PreencheCabecalhoDialogo(*forms.back(), ::Periodo::De(1, 2020));
      // The list holds plain pointers while forms keeps ownership, so forms must not be cleared
      // until the preview has been made.
      lista.append(forms.back().get());
    }
    VisualizaMontagem(lista);
    QCOMPARE(previas_, 1);
    QStringList paginas;
    for (const Pagina& p : visto_->paginas)
      paginas.append(p.textos().at(2) + u' ' + QString::number(p.numero));
    QCOMPARE(paginas, (QStringList{"PRIMEIRO 1", "PRIMEIRO 2", "SEGUNDO 1", "SEGUNDO 2",
                                   "TERCEIRO 1", "TERCEIRO 2"}));
    // The header kept its design caption where no filter description was given.
    QVERIFY(visto_->paginas[0].textos().contains(QStringLiteral("Seleção")));
    forms.clear();
    VisualizaMontagem({});
    QCOMPARE(previas_, 1);  // an empty list shows nothing
  }
};

// Supplies the application object that the push buttons in the dialog case need.
QTEST_MAIN(TstFormularioRelatorio)
#include "tst_formulario_relatorio.moc"

/*
 * Runs the employee listings against a test database and compares the text extracted from the
 * laid-out pages with literal expectations. Tests seed rows through the SQL helpers, then obtain a
 * document in one of two ways. The menu route executes an item and reads what the viewer hook
 * stored in a shared optional, so windows and hook must be installed before the click. The dialog
 * route creates a listing by number, lets the test fill it and takes the prepared document
 * directly. Setup and teardown surround each test function and each data row, so rows are seeded
 * anew every time.
 */
#include <QTest>
#include <functional>
#include <optional>

#include "app/dados/Conexao.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uMenuPrincipal.h"
#include "reports/RegistraRelatorios.h"
#include "reports/engine/Exportacao.h"
#include "reports/engine/JanelaPrevia.h"
#include "reports/uListagensServidores.h"
#include "shell/uPadroesMenu.h"
#include "shell/uRegistraJanelas.h"
#include "support/DocumentoTeste.h"
#include "support/FixturasBanco.h"
#include "support/ModuloPrincipalTeste.h"
#include "support/ProcuraTeste.h"

using rel::Documento;

namespace {

// The menu item of that title.
const ItemMenu* itemDoMenu(const QString& titulo) {
  // Compares the cleaned title of the caption, not the raw caption, and the first match wins. The
  // returned address points into the container the loop walks, so it is usable only while that
  // container lives.
  for (const ItemMenu& i : ItensMenuPrincipal())
    if (TituloDoItem(LegendaDoItem(i)) == titulo) return &i;
  return nullptr;
}

// Reads UTF-16 literals up to their terminating zero, so accented expectations do not pass through
// a narrow string encoding.
QString t(const char16_t* s) {
  return QString::fromUtf16(s);
}

}  // namespace

// The employee listings on a real database: those the main menu previews, clicked as the
// clerk clicks them, and those the dialogs open, filled as their dialogs fill them; checked
// on the laid-out pages.
class TstListagensServidores : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo_;
  // The last document handed to the viewer hook; empty means nothing has been previewed since
  // clica() reset it.
  std::optional<Documento> visto_;

  // Dereferences modulo_, so it may be called only between init() and cleanup().
  bd::Conexao& con() { return modulo_->conexao(); }
  void sql(const QString& s, const bd::Parametros& p = {}) { con().executar(s, p); }
  // A secretariat's name as stored, as the dialog shows a typed code's.
  QString nomeSecretaria(const QString& codigo) {
    return con()
        .valor(QStringLiteral("SELECT SECRETARIA FROM SECRETARIAS WHERE IDSECRETARIA = :C"),
               {{QStringLiteral("C"), codigo}})
        .texto();
  }

  // An employee and, when `situacao` is given, the month record of 01/2020.
  void servidor(const char* id, const char* nome, const char* cpf, const char* vinculo,
                const char* situacao, const QDate& demissao = {}, const char* pccs = nullptr) {
    // Everyone gets the same admission, birth date and HOLERITE flag, which is why 04/01/2010,
    // 01/05/1980 and S recur in the expected rows. A null cpf or an invalid demissao is bound as a
    // default bd::Valor, and the listings are expected to print an empty cell for it.
    sql(QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, CPF, IDVINCULO, "
                       "D_ADMISSAO, D_NASCIMENTO, D_DEMISSAO, HOLERITE) VALUES (:I, :N, :C, :V, "
                       "'2010-01-04', '1980-05-01', :D, 'S')"),
        {{"I", id},
         {"N", nome},
         {"C", cpf ? bd::Valor(cpf) : bd::Valor()},
         {"V", vinculo},
         {"D", demissao.isValid() ? bd::Valor(demissao) : bd::Valor()}});
    // A null situacao leaves the employee with no MENSAL row at all, which is a different case
    // from a row with some other status. pccs is stored only in that row, so passing it without
    // situacao has no effect.
    if (situacao)
      sql(QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDPCCS) "
                         "VALUES (:I, '01', '2020', :S, :P)"),
          {{"I", id}, {"S", situacao}, {"P", pccs ? bd::Valor(pccs) : bd::Valor()}});
  }

  // Goes through the menu's own execution path and returns a copy of the document the hook caught.
  // Failures are thrown because QVERIFY and QCOMPARE normally leave with a bare return, which does
  // not compile in a function that returns a value.
  Documento clica(const QString& titulo) {
    const ItemMenu* item = itemDoMenu(titulo);
    if (!item) throw std::logic_error("item fora do menu");
    if (!AlvoDisponivel(*item)) throw std::logic_error("listagem não registrada");
    // Without this reset a document from an earlier click in the same test would pass for the
    // result of this one.
    visto_.reset();
    ExecutaItemMenu(*item, LegendaDoItem(*item), nullptr);
    // Checked straight after the call, so the preview has to reach the hook before ExecutaItemMenu
    // returns.
    if (!visto_) throw std::logic_error("nenhuma prévia");
    return *visto_;
  }

 private slots:
  // Qt Test calls this before every test function and again for every data row, so no row sees
  // employees through a module built for another.
  void init() {
    modulo_.emplace();
    Global.NomeEstado = QStringLiteral("ESTADO DE ALAGOAS");
    Global.OrgaoNome = QStringLiteral("PREFEITURA MUNICIPAL DE TESTE");
    // The menu listings must show this colour in their column header: itensDoMenu() expects it as
    // #c0dcc0.
    Global.CorCabecalhoColunas = QStringLiteral("clMoneyGreen");
    // The registry outlives a single test, and salarioPorSecretaria() fills it with another set of
    // windows. Emptying it first makes the starting point the same whatever ran before.
    RegistroDeJanelas::esquecerTudo();
    RegistraJanelasRelatorios();
    // Replaces the viewer with a hook that keeps a copy of the document in visto_. It captures
    // this, so cleanup() has to take it out again.
    rel::InstalaVisualizador([this](const Documento& d) { visto_ = d; });
    // Bond codes 1 to 3 are those servidor() receives as vinculo, and plan 0002 is the one given
    // to Ana in itensDoMenu(). The names must match the printed text exactly, accents included.
    for (const char* s : {"INSERT INTO VINCULO (IDVINCULO, VINCULO) VALUES ('1', 'EFETIVO')",
                          "INSERT INTO VINCULO (IDVINCULO, VINCULO) VALUES ('2', 'COMISSIONADO')",
                          "INSERT INTO VINCULO (IDVINCULO, VINCULO) VALUES ('3', 'CONTRATADO')",
                          "INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0002', 'MAGISTÉRIO')"})
      sql(QString::fromUtf8(s));
  }

  // Removes the hook that refers to this object before destroying the module. After this con() has
  // nothing to dereference until the next init().
  void cleanup() {
    rel::InstalaVisualizador({});
    modulo_.reset();
  }

  // The first three rows hold the same eleven digits with full, no and partial punctuation and
  // must give the same output, so the mask depends on the digits and not on how the CPF was typed.
  // Of 12345678909 only the fourth to ninth digits, 456789, stay visible.
  void mascaraCpf_data() {
    QTest::addColumn<QString>("cpf");
    QTest::addColumn<QString>("impresso");
    QTest::newRow("completo") << "123.456.789-09"
                              << "***.456.789-**";
    QTest::newRow("sem máscara") << "12345678909"
                                 << "***.456.789-**";
    QTest::newRow("meia máscara") << "123456789-09"
                                  << "***.456.789-**";
    // Five digits are too few for a CPF: the result is an empty string, not a partly masked
    // number.
    QTest::newRow("curto") << "123.45"
                           << "";
    QTest::newRow("vazio") << ""
                           << "";
  }
  void mascaraCpf() {
    QFETCH(QString, cpf);
    QFETCH(QString, impresso);
    QCOMPARE(MascaraCpf(cpf), impresso);
  }

  // Each menu item previews its listing of the session period (01/2020): title, year or
  // period, the session's column-header colour, and the rows.
  void itensDoMenu_data() {
    // The title serves both to find the menu item and as the expected heading. Each body entry is
    // a band name followed by its cells joined with bars, so two bars in a row mean an empty cell.
    // The expected rows refer to the five employees seeded in itensDoMenu().
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("exercicio");
    QTest::addColumn<QString>("colunas");
    QTest::addColumn<QStringList>("corpo");
    const QString vinculo = t(u"Matrícula|Servidor|Vínculo|C P F|Dt.Admissão|Dt.Demissão");
    // The closing bar stands for the empty dismissal date.
    const QString ana = QStringLiteral("00000001|ANA|EFETIVO|111.111.111-11|04/01/2010|");
    // Elis is stored without a CPF, hence the empty cell between the bond and the admission date.
    const QString elis = QStringLiteral("00000005|ELIS|EFETIVO||04/01/2010|");
    // Only Ana and Elis have a month record with ATIVO. Bruno is SUSTADO, Carla is DEMITIDO and
    // Davi has no record, so the count is 002, padded to three digits.
    QTest::newRow("35 ativos") << t(u"Relatório dos Servidores Ativos - Folha Atual")
                               << t(u"Exercício : 01/2020") << vinculo
                               << QStringList{"DetailBand1: " + ana, "DetailBand1: " + elis,
                                              "SummaryBand1: Total de Registros : 002"};
    QTest::newRow("35 sustados")
        << t(u"Relatório dos Servidores Sustados - Folha Atual") << t(u"Exercício : 01/2020")
        << vinculo
        << QStringList{"DetailBand1: 00000002|BRUNO|COMISSIONADO|111.111.111-11|04/01/2010|",
                       "SummaryBand1: Total de Registros : 001"};
    // Only the month record says who is inactive: a dismissal without one is not listed.
    QTest::newRow("35 inativos")
        << t(u"Relatório dos Servidores Inativos - Folha Atual") << t(u"Exercício : 01/2020")
        << vinculo
        << QStringList{"DetailBand1: 00000003|CARLA|EFETIVO|222.222.222-22|04/01/2010|31/12/2019",
                       "SummaryBand1: Total de Registros : 001"};
    // Every bond, those without a month record (no plan) first.
    QTest::newRow("36 por PCCS")
        << t(u"Relatório dos Servidores - Ordem PCCS") << t(u"Exercício : 2020")
        << t(u"Matrícula|Servidor|Código|PCCS|Situação|Nascimento|Dt.Admissão|C P F")
        << QStringList{
               "DetailBand1: 00000002|BRUNO|||SUSTADO|01/05/1980|04/01/2010|111.111.111-11",
               "DetailBand1: 00000003|CARLA|||DEMITIDO|01/05/1980|04/01/2010|222.222.222-22",
               "DetailBand1: 00000004|DAVI||||01/05/1980|04/01/2010|111.111.111-11",
               "DetailBand1: 00000005|ELIS|||ATIVO|01/05/1980|04/01/2010|",
               t(u"DetailBand1: 00000001|ANA|0002|MAGISTÉRIO|ATIVO|01/05/1980|04/01/2010|"
                 u"111.111.111-11"),
               "SummaryBand1: Total de Registros : 005"};
    // One line for the CPF on three bonds and one per bond, names as stored; one CPF
    // counted.
    QTest::newRow("55 duplo vínculo")
        << t(u"Servidores com Duplo Vínculo") << t(u"Exercício : 2020")
        << t(u"CPF|Servidor|Holerite ON-Line|Dt.Admissão|Situação|C P F")
        << QStringList{"DetailBand1: 111.111.111-11",
                       "QRSubDetail1: 00000001|Ana|S|04/01/2010|ATIVO|111.111.111-11",
                       "QRSubDetail1: 00000002|Bruno|S|04/01/2010|SUSTADO|111.111.111-11",
                       "QRSubDetail1: 00000004|Davi|S|04/01/2010||111.111.111-11",
                       "SummaryBand1: Total de Registros : 001"};
    // This listing has no dismissal column and puts the CPF last, so the row strings built above
    // cannot be reused for it.
    const QString ativos = t(u"Matrícula|Servidor|Vínculo|Dt.Admissão|C P F");
    QTest::newRow("56 efetivos")
        << t(u"Servidores Ativos - Efetivos") << t(u"Exercício : 01/2020") << ativos
        << QStringList{"DetailBand1: 00000001|ANA|EFETIVO|04/01/2010|111.111.111-11",
                       "DetailBand1: 00000005|ELIS|EFETIVO|04/01/2010|",
                       "SummaryBand1: Total de Registros : 002"};
    // Bruno is the only employee on bond 2 and he is SUSTADO, so nobody qualifies. The listing
    // still lays out one detail row of five empty cells and counts 000.
    QTest::newRow("56 comissionados sem ativos")
        << t(u"Servidores Ativos - Comissionados") << t(u"Exercício : 01/2020") << ativos
        << QStringList{"DetailBand1: ||||", "SummaryBand1: Total de Registros : 000"};
    // Every dismissal, oldest first, whatever the period says.
    QTest::newRow("400 demitidos")
        << t(u"Relatório dos Servidores Demitidos") << t(u"Exercício : 01/2020") << vinculo
        << QStringList{
               "DetailBand1: 00000004|DAVI|CONTRATADO|111.111.111-11|04/01/2010|"
               "30/06/2018",
               "DetailBand1: 00000003|CARLA|EFETIVO|222.222.222-22|04/01/2010|31/12/2019",
               "SummaryBand1: Total de Registros : 002"};
  }
  void itensDoMenu() {
    QFETCH(QString, titulo);
    QFETCH(QString, exercicio);
    QFETCH(QString, colunas);
    QFETCH(QStringList, corpo);
    // Each employee covers a case: Ana has a plan, Bruno is suspended, Carla has both a dismissal
    // date and a DEMITIDO record, Davi has a dismissal date but no record, and Elis has no CPF.
    // Ana, Bruno and Davi share one CPF on bonds 1, 2 and 3, which feeds the double-bond listing.
    // Names are stored in mixed case, so the capitals expected in most rows come from the listing.
    servidor("00000001", "Ana", "111.111.111-11", "1", "ATIVO", {}, "0002");
    servidor("00000002", "Bruno", "111.111.111-11", "2", "SUSTADO");
    servidor("00000003", "Carla", "222.222.222-22", "1", "DEMITIDO", QDate(2019, 12, 31));
    servidor("00000004", "Davi", "111.111.111-11", "3", nullptr, QDate(2018, 6, 30));
    servidor("00000005", "Elis", nullptr, "1", "ATIVO");

    const Documento d = clica(titulo);
    QCOMPARE(d.titulo, titulo);
    const rel::Pagina& p = d.paginas.at(0);
    QCOMPARE(TextosDaBanda(p, QStringLiteral("PageHeaderBand1")),
             QStringList({"ESTADO DE ALAGOAS", "PREFEITURA MUNICIPAL DE TESTE", titulo, exercicio,
                          "Pág.  1"})
                 .join(u'|'));
    // The printed form of the clMoneyGreen set in init(); the selection listing expects silver
    // although the same setting is in force.
    QCOMPARE(p.banda(QStringLiteral("ColumnHeaderBand1"))->cor.name(), QStringLiteral("#c0dcc0"));
    QCOMPARE(TextosDaBanda(p, QStringLiteral("ColumnHeaderBand1")), colunas);
    QCOMPARE(CorpoDoDocumento(d), corpo);
    // No text may be reported as cut. Joining the list into one string makes a failed comparison
    // show the offending texts.
    QCOMPARE(TextosCortados(d).join(u';'), QString());
  }

  // No CPF shared: the header, one blank row and a count of 000.
  void duploVinculoSemCpfRepetido() {
    // Ana's CPF is unique, while Bruno and Carla have none. Two missing CPFs must not be grouped
    // as one repeated CPF.
    servidor("00000001", "Ana", "111.111.111-11", "1", "ATIVO");
    servidor("00000002", "Bruno", nullptr, "1", "ATIVO");
    servidor("00000003", "Carla", nullptr, "1", "ATIVO");
    const Documento d = clica(t(u"Servidores com Duplo Vínculo"));
    QCOMPARE(CorpoDoDocumento(d),
             QStringList({"DetailBand1: ", "SummaryBand1: Total de Registros : 000"}));
  }

  // --- Listings the dialogs open ---

  // An employee with the pay of the month record of 01/2020.
  void pago(const char* id, const char* nome, const char* bruto, const char* descontos,
            const char* cargo = "0001") {
    // servidor() has to run first, because the UPDATE below needs its MENSAL row and would change
    // nothing without it. Everyone paid through this helper shares one CPF.
    servidor(id, nome, "123.456.789-09", "1", "ATIVO");
    // The net pay is derived, not passed in: 1.500,00 less 150,25 is stored as 1.349,75. Filtering
    // by employee alone is enough because servidor() writes a single month record for each one.
    sql(QStringLiteral("UPDATE MENSAL SET N_BRUTO = :B, N_DESCONTOS = :D, N_LIQUIDO = :L, "
                       "IDCARGO = :C WHERE IDSERVIDOR = :I"),
        {{"B", R(bruto)},
         {"D", R(descontos)},
         {"L", R(bruto) - R(descontos)},
         {"C", cargo},
         {"I", id}});
  }

  // abridor must fill the form before Prepara lays it out. The document comes straight from
  // Prepara, so this route does not read visto_.
  Documento abre(int numero, const std::function<void(TFrm_Relatorio&)>& abridor) {
    const auto f = CriaListagemServidores(con(), numero);
    abridor(*f);
    return f->Prepara();
  }

  // Every filter off: every bond, with its month record where it has one; pay totalled
  // under its columns, the selector's header and the column header silver.
  void selecaoTodosOsVinculos() {
    // Needed for the name PROFESSOR in the rows below; pago() stores only the code 0001.
    sql(QStringLiteral("INSERT INTO CARGOS (IDCARGO, CARGO) VALUES ('0001', 'PROFESSOR')"));
    // The totals checked below follow from these two: 1.500,00 + 1.000,10 = 2.500,10 gross, 150,25
    // + 0,10 = 150,35 deductions and 2.349,75 net. Carla has no month record, so her position,
    // status and pay cells are blank, yet she is counted in the 003.
    pago("00000001", "Ana", "1.500,00", "150,25");
    pago("00000002", "Bruno", "1.000,10", "0,10");
    servidor("00000003", "Carla", nullptr, "1", nullptr);
    // The page header takes its title from this global, and init() does not set it, so the test
    // has to assign it before opening the listing.
    Global.TituloRelatorio = QStringLiteral("Relação de Servidores");
    const Documento d = abre(100, [](TFrm_Relatorio& f) {
      AbreListagemSelecao(f, {::Periodo::De(1, 2020), {}, QStringLiteral("Todos")});
    });
    const rel::Pagina& p = d.paginas.at(0);
    QCOMPARE(TextosDaBanda(p, QStringLiteral("PageHeaderBand1")),
             t(u"ESTADO DE ALAGOAS|PREFEITURA MUNICIPAL DE TESTE|Relação de Servidores|"
               u"Folha : 01/2020|Todos|Pág.  1"));
    QCOMPARE(p.banda(QStringLiteral("ColumnHeaderBand1"))->cor.name(), QStringLiteral("#c0c0c0"));
    // Ten labels stand over eleven cells, since the position prints its code and its name as
    // separate cells under Cargo.
    QCOMPARE(TextosDaBanda(p, QStringLiteral("ColumnHeaderBand1")),
             t(u"Matrícula|Servidor|Nascimento|Dt.Admissão|C P F|Cargo|Situação|Bruto|"
               u"Descontos|Líquido"));
    QCOMPARE(CorpoDoDocumento(d),
             QStringList({"DetailBand1: 00000001|ANA|01/05/1980|04/01/2010|123.456.789-09|0001|"
                          "PROFESSOR|ATIVO|1.500,00|150,25|1.349,75",
                          "DetailBand1: 00000002|BRUNO|01/05/1980|04/01/2010|123.456.789-09|0001|"
                          "PROFESSOR|ATIVO|1.000,10|0,10|1.000,00",
                          "DetailBand1: 00000003|CARLA|01/05/1980|04/01/2010|||||||",
                          "SummaryBand1: Total de Registros : 003|2.500,10|150,35|2.349,75"}));
    QCOMPARE(TextosCortados(d).join(u';'), QString());
  }

  // Both bounds of the gross-pay band are included; a bond without a month record is out.
  void faixaSalarialInclusiva() {
    // Ana and Davi lie one cent outside the band of 1.000,00 to 2.000,00, while Bruno and Carla
    // sit exactly on its bounds. The gross total must therefore be 3.000,00.
    pago("00000001", "Ana", "999,99", "0,00");
    pago("00000002", "Bruno", "1.000,00", "0,00");
    pago("00000003", "Carla", "2.000,00", "0,00");
    pago("00000004", "Davi", "2.000,01", "0,00");
    servidor("00000005", "Elis", nullptr, "1", nullptr);
    const Documento d = abre(300, [](TFrm_Relatorio& f) {
      AbreListagemFaixaSalarial(f, {::Periodo::De(1, 2020), {}, {}}, R("1.000,00"), R("2.000,00"));
    });
    const QStringList corpo = CorpoDoDocumento(d);
    // Two detail rows and the summary. A failed comparison leaves the test here, so the indexing
    // below does not run past a shorter list.
    QCOMPARE(corpo.size(), 3);
    QVERIFY(corpo[0].startsWith(QStringLiteral("DetailBand1: 00000002|BRUNO|")));
    QVERIFY(corpo[1].startsWith(QStringLiteral("DetailBand1: 00000003|CARLA|")));
    QCOMPARE(corpo[2],
             QStringLiteral("SummaryBand1: Total de Registros : 002|3.000,00|0,00|3.000,00"));
  }

  // The transparency list hides the CPF's first three and last two digits and prints no
  // count; a filter keeps out the others.
  void transparenciaCpfMascarado() {
    sql(QStringLiteral("INSERT INTO CARGOS (IDCARGO, CARGO) VALUES ('0001', 'PROFESSOR')"));
    pago("00000001", "Ana", "1.500,00", "150,25");
    pago("00000002", "Bruno", "1.000,00", "0,00");
    PedidoSelecao pedido{::Periodo::De(1, 2020), {}, {}};
    // Only Ana matches, so Bruno's row must be missing from the body.
    pedido.filtros.PSERVIDOR = QStringLiteral("00000001");
    const Documento d = abre(109, [&](TFrm_Relatorio& f) { AbreListagemSelecao(f, pedido); });
    QCOMPARE(TextosDaBanda(d.paginas.at(0), QStringLiteral("ColumnHeaderBand1")),
             t(u"Matrícula|Servidor|Cargo|Vlr. recebido|C P F"));
    // The amount is the net pay, 1.349,75, not the gross 1.500,00. The summary band is present but
    // holds no text.
    QCOMPARE(CorpoDoDocumento(d),
             QStringList({"DetailBand1: 00000001|ANA|0001|PROFESSOR|1.349,75|***.456.789-**",
                          "SummaryBand1: "}));
  }

  // A selection without employees lays out the listing's blank row, the transparency list's
  // CPF blank as well (it used to stop the run on the missing column).
  void selecaoVazia_data() {
    // The blank row keeps its bars: eleven empty cells for listing 100 and six for 109. Only the
    // summary of 100 prints a count and zero totals.
    QTest::addColumn<int>("numero");
    QTest::addColumn<QStringList>("corpo");
    QTest::newRow("100") << 100
                         << QStringList{"DetailBand1: ||||||||||",
                                        "SummaryBand1: Total de Registros : 000|0,00|0,00|0,00"};
    QTest::newRow("109 transparência")
        << 109 << QStringList{"DetailBand1: |||||", "SummaryBand1: "};
  }
  void selecaoVazia() {
    QFETCH(int, numero);
    QFETCH(QStringList, corpo);
    // An employee who would otherwise be listed is present, so the empty result comes from the
    // filter and not from an empty table.
    pago("00000001", "Ana", "1.500,00", "150,25");
    PedidoSelecao pedido{::Periodo::De(1, 2020), {}, {}};
    // No employee is inserted with this code.
    pedido.filtros.PSERVIDOR = QStringLiteral("00000009");
    const Documento d = abre(numero, [&](TFrm_Relatorio& f) { AbreListagemSelecao(f, pedido); });
    QCOMPARE(CorpoDoDocumento(d), corpo);
  }

  // Dismissals (110) or admissions (112) between two dates, both included; first date
  // after the last lists nothing.
  void entreDatas_data() {
    QTest::addColumn<int>("numero");
    QTest::addColumn<QDate>("primeira");
    QTest::addColumn<QDate>("ultima");
    QTest::addColumn<QStringList>("matriculas");
    // Bruno was dismissed on the first day and Carla on the last, which tests both bounds; Davi,
    // dismissed on 1 February, falls one day outside.
    QTest::newRow("110 até o último dia")
        << 110 << QDate(2020, 1, 1) << QDate(2020, 1, 31) << QStringList{"00000002", "00000003"};
    // The bounds are not swapped into order: from 31 to 1 January selects nobody, although the
    // same dates the right way round select two.
    QTest::newRow("110 datas trocadas")
        << 110 << QDate(2020, 1, 31) << QDate(2020, 1, 1) << QStringList{};
    // servidor() admits everyone on 2010-01-04, so a range of that single day returns all four,
    // Davi included although he has no month record.
    QTest::newRow("112 admissões") << 112 << QDate(2010, 1, 4) << QDate(2010, 1, 4)
                                   << QStringList{"00000001", "00000002", "00000003", "00000004"};
  }
  void entreDatas() {
    QFETCH(int, numero);
    QFETCH(QDate, primeira);
    QFETCH(QDate, ultima);
    QFETCH(QStringList, matriculas);
    servidor("00000001", "Ana", nullptr, "1", "ATIVO");
    servidor("00000002", "Bruno", nullptr, "1", "DEMITIDO", QDate(2020, 1, 1));
    servidor("00000003", "Carla", nullptr, "1", "DEMITIDO", QDate(2020, 1, 31));
    servidor("00000004", "Davi", nullptr, "1", nullptr, QDate(2020, 2, 1));
    const Documento d = abre(numero, [&](TFrm_Relatorio& f) {
      AbreListagemEntreDatas(f, ::Periodo::De(1, 2020), primeira, ultima);
    });
    // The bars around the expected text make this match whole header cells, with the dates printed
    // exactly as given, even when they are in reverse order.
    QVERIFY(TextosDaBanda(d.paginas.at(0), QStringLiteral("PageHeaderBand1"))
                .contains(t(u"|Folha : 01/2020|Período : ") + primeira.toString("dd/MM/yyyy") +
                          t(u" à ") + ultima.toString("dd/MM/yyyy") + u'|'));
    // The prefix with the leading 0 skips the blank row of an empty listing. "DetailBand1: " is 13
    // characters long, so mid(13, 8) cuts out the eight-digit registration.
    QStringList vistas;
    for (const QString& linha : CorpoDoDocumento(d))
      if (linha.startsWith(QStringLiteral("DetailBand1: 0"))) vistas << linha.mid(13, 8);
    QCOMPARE(vistas, matriculas);
    // Pads the expected count to three digits, so two registrations become 002 and an empty list
    // 000.
    QVERIFY(CorpoDoDocumento(d).last().endsWith(
        QStringLiteral(": Total de Registros : %1").arg(matriculas.size(), 3, 10, QChar(u'0'))));
  }

  // The active employees of the secretariats between two codes; the title names both.
  void secretarias() {
    // An employee is tied to a secretariat in two steps: the month record names a work place, and
    // the work place names the secretariat. Each place here belongs to the secretariat with the
    // same number.
    for (const char* s :
         {"INSERT INTO SECRETARIAS (IDSECRETARIA, SECRETARIA) VALUES ('0001', 'EDUCAÇÃO')",
          "INSERT INTO SECRETARIAS (IDSECRETARIA, SECRETARIA) VALUES ('0002', 'SAÚDE')",
          "INSERT INTO SECRETARIAS (IDSECRETARIA, SECRETARIA) VALUES ('0003', 'OBRAS')",
          "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO, IDSECRETARIA) VALUES ('0001', 'E', '0001')",
          "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO, IDSECRETARIA) VALUES ('0002', 'S', '0002')",
          "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO, IDSECRETARIA) VALUES ('0003', 'O', '0003')"})
      sql(QString::fromUtf8(s));
    servidor("00000001", "Ana", nullptr, "1", "ATIVO");
    servidor("00000002", "Bruno", nullptr, "1", "ATIVO");
    servidor("00000003", "Carla", nullptr, "1", "ATIVO");
    servidor("00000004", "Davi", nullptr, "1", "SUSTADO");
    // servidor() does not set a work place, so it is added here. Davi shares Ana's place but is
    // SUSTADO, so he must stay out although his secretariat is in the range; Carla's secretariat
    // 0003 lies beyond it.
    sql(
        QStringLiteral("UPDATE MENSAL SET IDLOCACAO = '0001' WHERE IDSERVIDOR IN ('00000001', "
                       "'00000004')"));
    sql(QStringLiteral("UPDATE MENSAL SET IDLOCACAO = '0002' WHERE IDSERVIDOR = '00000002'"));
    sql(QStringLiteral("UPDATE MENSAL SET IDLOCACAO = '0003' WHERE IDSERVIDOR = '00000003'"));
    Global.TituloRelatorio = QStringLiteral("Servidores por Secretaria");
    // Keeps the session's month and sets the year to 2020, the year expected in the header.
    Global.PeriodoFolha = ::Periodo::LeCampos(Global.PeriodoFolha.mm(), QStringLiteral("2020"));
    // Opens listing 67 for a pair of codes. Both names are read from the database, so the
    // secretariats must already be inserted.
    const auto lista = [&](const char* i, const char* f) {
      return abre(67, [&](TFrm_Relatorio& form) {
        ValoresPeriodo v;
        v.periodo = ::Periodo::De(1, 2020);
        v.um = QString::fromLatin1(i);
        v.dois = QString::fromLatin1(f);
        v.nomeUm = nomeSecretaria(v.um);
        v.nomeDois = nomeSecretaria(v.dois);
        AbreListagemSecretarias(form, v);
      });
    };
    const Documento d = lista("0001", "0002");
    // The title set above is extended with the code and name of both ends of the range.
    QCOMPARE(TextosDaBanda(d.paginas.at(0), QStringLiteral("PageHeaderBand1")),
             t(u"ESTADO DE ALAGOAS|PREFEITURA MUNICIPAL DE TESTE|Servidores por Secretaria | "
               u"0001 - EDUCAÇÃO a 0002 - SAÚDE|Exercício : 2020|Pág.  1"));
    const QStringList corpo = CorpoDoDocumento(d);
    QCOMPARE(corpo.size(), 3);
    QVERIFY(corpo[0].startsWith(QStringLiteral("DetailBand1: 00000001|ANA|")));
    QVERIFY(corpo[1].startsWith(QStringLiteral("DetailBand1: 00000002|BRUNO|")));
    // With the codes in reverse order the range is empty, and the count falls to 000.
    QCOMPARE(CorpoDoDocumento(lista("0002", "0001")).last(),
             QStringLiteral("SummaryBand1: Total de Registros : 000"));
  }

  // --- Salary by transparency category (61, 64) ---

 private:
  // Events of the categories, entries of the period and the secretariats' work places.
  void categorias() {
    // UPDATE OR INSERT with MATCHING overwrites an event that already has the code, so this works
    // whether or not the database holds it. Events 802 and 803 share a category so that their sum
    // can be checked, and 805 has none.
    for (const char* s :
         {"UPDATE OR INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, TRANSPARENCIA) VALUES ('801', "
          "'SALARIO', 'C', '01 - SALÁRIO BASE') MATCHING (IDEVENTO)",
          "UPDATE OR INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, TRANSPARENCIA) VALUES ('802', "
          "'RPPS', 'D', '07 - PREVIDÊNCIA') MATCHING (IDEVENTO)",
          "UPDATE OR INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, TRANSPARENCIA) VALUES ('803', "
          "'RPPS 13', 'D', '07 - PREVIDÊNCIA') MATCHING (IDEVENTO)",
          "UPDATE OR INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, TRANSPARENCIA) VALUES ('804', "
          "'IRRF', 'D', '08 - IRRF') MATCHING (IDEVENTO)",
          "UPDATE OR INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO) VALUES ('805', 'SEM "
          "CATEGORIA', 'C') MATCHING (IDEVENTO)",
          "INSERT INTO SECRETARIAS (IDSECRETARIA, SECRETARIA) VALUES ('0001', 'EDUCAÇÃO')",
          "INSERT INTO SECRETARIAS (IDSECRETARIA, SECRETARIA) VALUES ('0002', 'SAÚDE')",
          "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO, IDSECRETARIA) VALUES ('0001', 'ESCOLA', "
          "'0001')"})
      sql(QString::fromUtf8(s));
    // Ana is active with a work place, Bruno is active without one, and Carla has a salary entry
    // but is SUSTADO.
    servidor("00000001", "Ana", "111.111.111-11", "1", "ATIVO");
    servidor("00000002", "Bruno", "222.222.222-22", "1", "ATIVO");
    servidor("00000003", "Carla", "333.333.333-33", "1", "SUSTADO");
    sql(QStringLiteral("UPDATE MENSAL SET IDLOCACAO = '0001' WHERE IDSERVIDOR = '00000001'"));
    const auto lanca = [&](const char* id, const char* evento, const char* valor) {
      Insere(con(), LancamentoTeste{.servidor = QString::fromLatin1(id),
                                    .evento = QString::fromLatin1(evento),
                                    .valor = R(valor)});
    };
    lanca("00000001", "801", "2.000,00");
    // Both entries fall under 07 - PREVIDÊNCIA, so Ana's row must show 220,00 + 30,50 = 250,50 in
    // one cell.
    lanca("00000001", "802", "220,00");
    lanca("00000001", "803", "30,50");
    lanca("00000001", "804", "15,00");
    // Event 805 has no category, so Bruno is still listed but all his amounts are 0,00.
    lanca("00000002", "805", "999,00");
    // Carla is not active, so these 500,00 must not show up in any row.
    lanca("00000003", "801", "500,00");
  }
 private slots:

  // The whole body: each active employee with his categories; two social-security entries
  // summed; entries without a category add nothing; no work place prints empty.
  void salarioGeral() {
    categorias();
    const Documento d = clica(t(u"Salário dos Servidores - Geral"));
    const rel::Pagina& p = d.paginas.at(0);
    // There are sixteen header labels but fourteen cells in a row, so labels and values cannot be
    // paired by position. Of the eight amounts the base salary comes first, social security
    // seventh and IRRF last.
    QCOMPARE(TextosDaBanda(p, QStringLiteral("ColumnHeaderBand1")),
             t(u"Matricula|Servidor|C P F|Secretaria|Locação|Vínculo|Salário Base|Benefícios|"
               u"Idenizações|Horas Extras|Eventuais|Comissão|Teto Redutor|Contribuição|"
               u"Previdênciária|IRRF"));
    QVERIFY(
        TextosDaBanda(p, QStringLiteral("PageHeaderBand1")).contains(t(u"|Exercício : 01/2020|")));
    QCOMPARE(CorpoDoDocumento(d),
             QStringList({t(u"DetailBand1: 00000001|ANA|111.111.111-11|EDUCAÇÃO|ESCOLA|EFETIVO|"
                            u"2.000,00|0,00|0,00|0,00|0,00|0,00|250,50|15,00"),
                          "DetailBand1: 00000002|BRUNO|222.222.222-22|||EFETIVO|"
                          "0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00",
                          "SummaryBand1: Total de Registros : 002"}));
    QCOMPARE(TextosCortados(d).join(u';'), QString());
  }

  // One secretariat, picked in the lookup: only its work places; its name in the header.
  void salarioPorSecretaria_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("exercicio");
    QTest::addColumn<QStringList>("corpo");
    QTest::newRow("educação")
        << "0001" << t(u"Exercício : 01/2020    Secretaria : 0001 - EDUCAÇÃO")
        << QStringList{t(u"DetailBand1: 00000001|ANA|111.111.111-11|EDUCAÇÃO|ESCOLA|EFETIVO|"
                         u"2.000,00|0,00|0,00|0,00|0,00|0,00|250,50|15,00"),
                       "SummaryBand1: Total de Registros : 001"};
    // categorias() gives secretariat 0002 no work place, so no employee can belong to it. The text
    // cells of the blank row are empty but its amounts print 0,00, unlike the blank row of listing
    // 100.
    QTest::newRow("saúde sem ativos")
        << "0002" << t(u"Exercício : 01/2020    Secretaria : 0002 - SAÚDE")
        << QStringList{"DetailBand1: ||||||0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00",
                       "SummaryBand1: Total de Registros : 000"};
  }
  void salarioPorSecretaria() {
    QFETCH(QString, codigo);
    QFETCH(QString, exercicio);
    QFETCH(QStringList, corpo);
    categorias();
    // init() registered only the report windows, while this item also opens the secretariat
    // lookup. The registry is emptied and filled with RegistraJanelas, which must supply the
    // report target too, because clica() checks that it is available.
    RegistroDeJanelas::esquecerTudo();
    RegistraJanelas();
    // The choice has to be arranged before the click, since the lookup opens and has to be
    // answered while clica() is still running.
    EscolheNaProcuraModal(QStringLiteral("TFrm_ProcuraSecretarias"), codigo);
    const Documento d = clica(t(u"Salário dos Servidores por Secretaria"));
    // The bars on both sides require the period and the secretariat to form one complete header
    // cell.
    QVERIFY(TextosDaBanda(d.paginas.at(0), QStringLiteral("PageHeaderBand1"))
                .contains(u'|' + exercicio + u'|'));
    QCOMPARE(CorpoDoDocumento(d), corpo);
  }
};

// Supplies main() and the application object before running the private slots. The moc output is
// included below because the Q_OBJECT class is defined in a source file rather than in a header.
QTEST_MAIN(TstListagensServidores)
#include "tst_listagens_servidores.moc"

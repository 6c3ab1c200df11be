/*
 * Checks the period summaries that add employees up by work place, cost centre, bank or agency,
 * and the yearly summary by bond. The first four are opened directly: formulario() picks the form
 * by number, and the tests read its printed bands as '|' separated lines. The yearly one goes
 * through the menu item instead, so the tests first register the report windows and install a
 * viewer callback that keeps the document in `visto`. Employee n earns n times 100,00, which makes
 * each sum show who is in the group.
 */
#include <QTest>
#include <memory>
#include <optional>

#include "FolhaPeriodoTeste.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/uMenuPrincipal.h"
#include "reports/RegistraRelatorios.h"
#include "reports/engine/JanelaPrevia.h"
#include "reports/uFrm_ResumoPorGrupo.h"
#include "reports/uFrm_ResumoPorVinculo.h"
#include "shell/uPadroesMenu.h"
#include "support/ModuloPrincipalTeste.h"

using namespace folha_teste;

// The summaries of a period by work place, cost centre, bank and agency, and the year's
// "Resumo por Vínculo" previewed from its menu item.
class TstResumosPorGrupo : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  // Receives the document from the viewer callback, as a report run from the menu returns nothing
  // to the test.
  std::optional<rel::Documento> visto;
  bd::Conexao& con() { return modulo->conexao(); }

  // An employee with its bank, agency, work place and cost centre, and gross 100,00 times
  // `n`, deductions 10,00.
  void servidor(int n, const QString& banco, const QString& agencia, const QString& locacao,
                const QString& vinculo = QStringLiteral("1"),
                const QString& mes = QStringLiteral("01"),
                const QString& situacao = QStringLiteral("ATIVO")) {
    // Only the first call for a number inserts the employee; later calls add month records. That
    // is how one person gets several months, and it means that bank, agency and bond given on a
    // later call have no effect.
    const QString id = Matricula(n);
    if (con()
            .consultar(QStringLiteral("SELECT 1 FROM SERVIDORES WHERE IDSERVIDOR = :ID"),
                       {{QStringLiteral("ID"), id}})
            .isEmpty()) {
      Insere(con(), ServidorTeste{.id = id, .vinculo = vinculo, .banco = banco});
      con().executar(QStringLiteral("UPDATE SERVIDORES SET BANCO_AGENCIA = :A, "
                                    "BANCO_AGENCIA_DIGITO = '1' WHERE IDSERVIDOR = :ID"),
                     {{QStringLiteral("A"), agencia}, {QStringLiteral("ID"), id}});
    }
    // The work place code also serves as cost centre, so forms 102 and 103 must print the same
    // figures under different names.
    const MensalTeste m{
        .servidor = id, .mes = mes, .situacao = situacao, .centro = locacao, .locacao = locacao};
    Insere(con(), m);
    // The amount is in cents: employee 3 gets 30000, that is 300,00, less 10,00 of deductions.
    Totais(con(), m, Dinheiro::deCentavos(10000 * n), R("10.00"));
  }
  void cadastros() {
    // Work places and cost centres share the codes 0001 and 0002 but not the names, so a name
    // looked up in the wrong table would show in the lines.
    for (const char* s :
         {"INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('001', 'BANCO DO BRASIL')",
          "INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('104', 'CAIXA')",
          "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES ('0001', 'SECRETARIA DE SAUDE')",
          "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES ('0002', 'SECRETARIA DE OBRAS')",
          "INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0001', 'FUNDO DE SAUDE')",
          "INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0002', 'FUNDO DE OBRAS')"})
      con().executar(QString::fromUtf8(s));
  }
  // Bank 001 with agencies 1111 (two employees) and 2222, bank 104, and one without bank.
  void periodo() {
    // Place 0001 has employees 1 and 3, so 400,00, and place 0002 has 2, 4 and 5, so 1.100,00.
    // Bank 001 has 1, 2 and 3, so 600,00.
    cadastros();
    servidor(1, QStringLiteral("001"), QStringLiteral("1111"), QStringLiteral("0001"));
    servidor(2, QStringLiteral("001"), QStringLiteral("1111"), QStringLiteral("0002"));
    servidor(3, QStringLiteral("001"), QStringLiteral("2222"), QStringLiteral("0001"));
    servidor(4, QStringLiteral("104"), QStringLiteral("3333"), QStringLiteral("0002"));
    servidor(5, QString(), QString(), QStringLiteral("0002"));
  }
  static ValoresPeriodo janeiro() {
    ValoresPeriodo v;
    v.periodo = ::Periodo::De(1, 2020);
    return v;
  }
  static std::unique_ptr<TFrm_ResumoPorGrupo> formulario(bd::Conexao& c, int n) {
    // Any number other than 102, 103 and 104 gives the agency form, which the tests ask for as
    // 105.
    switch (n) {
      case 102:
        return std::make_unique<TFrm_ResumoPorLocacao>(c);
      case 103:
        return std::make_unique<TFrm_ResumoPorCentro>(c);
      case 104:
        return std::make_unique<TFrm_ResumoPorBanco>(c);
      default:
        return std::make_unique<TFrm_ResumoPorAgencia>(c);
    }
  }
  // Finds the item by its caption, so the test follows the item if it moves within the menu.
  // qFatal ends the program, which is why no return follows it.
  static const ItemMenu& itemResumoPorVinculo() {
    for (const ItemMenu& i : ItensMenuPrincipal())
      if (QString::fromUtf16(i.legenda) == u"Resumo por Vínculo") return i;
    qFatal("menu item not found");
  }

 private slots:
  void init() {
    modulo.emplace();
    Cabecalho();
    Insere(con(), OrgaoTeste{});
  }
  // The viewer callback captures `this` and is global to the process, so it is removed before the
  // next test.
  void cleanup() {
    rel::InstalaVisualizador({});
    modulo.reset();
  }

  void linhasPorGrupo_data() {
    QTest::addColumn<int>("formulario");
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<QString>("resumo");
    QTest::addColumn<QString>("colunas");
    // Deductions are 10,00 per employee: place 0001 with two of them gives 400,00 - 20,00 =
    // 380,00. In the summary the first counter is the number of groups and the second the number
    // of employees.
    QTest::newRow("102 locacao")
        << 102
        << QStringList{"0001|SECRETARIA DE SAUDE|002|400,00|20,00|380,00",
                       "0002|SECRETARIA DE OBRAS|003|1.100,00|30,00|1.070,00"}
        << "Total de Registros  : 000002|005|1.500,00|50,00|1.450,00"
        << "Locação|Quantidade de Servidores|Bruto|Desconto|Líquido";
    QTest::newRow("103 centro")
        << 103
        << QStringList{"0001|FUNDO DE SAUDE|002|400,00|20,00|380,00",
                       "0002|FUNDO DE OBRAS|003|1.100,00|30,00|1.070,00"}
        << "Total de Registros  : 000002|005|1.500,00|50,00|1.450,00"
        << "Centro de Custo|Quantidade de Servidores|Bruto|Desconto|Líquido";
    // The employee without bank forms one empty group.
    QTest::newRow("104 banco") << 104
                               << QStringList{"||001|500,00|10,00|490,00",
                                              "001|BANCO DO BRASIL|003|600,00|30,00|570,00",
                                              "104|CAIXA|001|400,00|10,00|390,00"}
                               << "Total de Registros  : 000003|005|1.500,00|50,00|1.450,00"
                               << "Banco|Quantidade de Servidores|Bruto|Desconto|Líquido";
    // One row per agency, each with its own count.
    QTest::newRow("105 agencia")
        << 105
        << QStringList{"|||-||001|500,00|10,00|490,00",
                       "001|BANCO DO BRASIL|1111|-|1|002|300,00|20,00|280,00",
                       "001|BANCO DO BRASIL|2222|-|1|001|300,00|10,00|290,00",
                       "104|CAIXA|3333|-|1|001|400,00|10,00|390,00"}
        << "Total de Registros  : 000004|005|1.500,00|50,00|1.450,00"
        << "Banco|Agência|Quantidade de Servidores|Bruto|Desconto|Líquido";
  }
  void linhasPorGrupo() {
    QFETCH(int, formulario);
    QFETCH(QStringList, linhas);
    QFETCH(QString, resumo);
    QFETCH(QString, colunas);
    // servidor() gives the agency digit '1' to all five, the one without bank included. The update
    // that follows clears it there, so that the empty group of form 105 prints no digit.
    periodo();
    // The employee without bank has no agency either.
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET BANCO_AGENCIA_DIGITO = NULL WHERE "
                       "IDBANCO IS NULL"));
    // The class name is needed because QFETCH has declared a local variable `formulario` that
    // hides the function.
    auto f = TstResumosPorGrupo::formulario(con(), formulario);
    ValoresPeriodo v = janeiro();
    v.selecionado = QStringLiteral("Situação : TODOS");
    f->Abre(v);
    const rel::Documento d = f->Prepara();
    QCOMPARE(Bandas(d, QStringLiteral("DetailBand1")), linhas);
    QCOMPARE(Bandas(d, QStringLiteral("SummaryBand1")), QStringList{resumo});
    QCOMPARE(Bandas(d, QStringLiteral("ColumnHeaderBand1")), QStringList{colunas});
    QCOMPARE(Bandas(d, QStringLiteral("PageFooterBand1")), QStringList{"Pág.  1"});
    QVERIFY(Bandas(d, QStringLiteral("PageHeaderBand1"))[0].contains(
        u"|Resumo|Folha : 01/2020|Situação : TODOS|"));
  }

  void filtroSemRegistroNaoTemPagina() {
    periodo();
    // No month record has work place 9999, and each of the four forms must then give a document
    // without pages, not an empty line.
    for (int n : {102, 103, 104, 105}) {
      auto f = formulario(con(), n);
      ValoresPeriodo v = janeiro();
      v.filtros.PLOCACAO = QStringLiteral("9999");
      f->Abre(v);
      QVERIFY(f->Prepara().vazio());
    }
  }

  // The block creates 1234 work places with one month record each. Codes start at I + 2, from 0003
  // to 1236, because cadastros() has already taken 0001 and 0002. The group counter is padded to
  // six digits, 001234, while the employee counter, padded to three elsewhere, gets a thousands
  // separator: 1.234.
  void contadorDeSeisDigitos() {
    cadastros();
    con().executar(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1234) DO BEGIN "
        "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES (LPAD(:I + 2, 4, '0'), 'L'); "
        "INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDLOCACAO, N_BRUTO) VALUES "
        "(LPAD(:I, 8, '0'), '01', '2020', 'ATIVO', LPAD(:I + 2, 4, '0'), 1); I = I + 1; END END"));
    TFrm_ResumoPorLocacao f(con());
    f.Abre(janeiro());
    const rel::Documento d = f.Prepara();
    QCOMPARE(Bandas(d, QStringLiteral("SummaryBand1")).value(0).section(u'|', 0, 1),
             QStringLiteral("Total de Registros  : 001234|1.234"));
    // One footer per page, which matters here because the many lines run over several pages.
    QCOMPARE(Bandas(d, QStringLiteral("PageFooterBand1")).size(), d.quantidadePaginas());
  }

  // The months are inserted out of order to show the sorting: EFETIVO with 01, 02, 13 and 14, then
  // CONTRATADO. Employees 2 and 3 merge into one line of 200,00 + 300,00 = 500,00, and the
  // dismissed fourth adds nothing. The total is 4 x 100,00 + 500,00 = 900,00 over five lines.
  void resumoPorVinculoDoMenu() {
    // Clears the window registry before registering, so the menu item finds the report windows
    // registered here and no leftovers of another test.
    RegistroDeJanelas::esquecerTudo();
    RegistraJanelasRelatorios();
    con().executar(
        QStringLiteral("INSERT INTO VINCULO (IDVINCULO, VINCULO) VALUES ('1', 'EFETIVO')"));
    con().executar(
        QStringLiteral("INSERT INTO VINCULO (IDVINCULO, VINCULO) VALUES ('2', 'CONTRATADO')"));
    cadastros();
    for (const char* mes : {"13", "01", "14", "02"})
      servidor(1, QStringLiteral("001"), QStringLiteral("1111"), QStringLiteral("0001"),
               QStringLiteral("1"), QString::fromLatin1(mes));
    servidor(2, QStringLiteral("001"), QStringLiteral("1111"), QStringLiteral("0001"),
             QStringLiteral("2"));
    servidor(3, QStringLiteral("001"), QStringLiteral("1111"), QStringLiteral("0001"),
             QStringLiteral("2"));
    // Not active: not summed.
    servidor(4, QStringLiteral("001"), QStringLiteral("1111"), QStringLiteral("0001"),
             QStringLiteral("2"), QStringLiteral("01"), QStringLiteral("DEMITIDO"));
    // Must be installed before the item runs; the callback copies the document, which then
    // outlives the report.
    rel::InstalaVisualizador([this](const rel::Documento& d) { visto = d; });
    ExecutaItemMenu(itemResumoPorVinculo(), QStringLiteral("Resumo por &Vínculo"), nullptr);
    // Checked before the dereferences below: it is empty if the menu item opened no preview.
    QVERIFY(visto);
    QCOMPARE(
        Bandas(*visto, QStringLiteral("DetailBand1")),
        QStringList({"01|2020|EFETIVO|100,00", "02|2020|EFETIVO|100,00", "13|2020|EFETIVO|100,00",
                     "14|2020|EFETIVO|100,00", "01|2020|CONTRATADO|500,00"}));
    QCOMPARE(Bandas(*visto, QStringLiteral("SummaryBand1")),
             QStringList{"Total de Registros : 005|900,00"});
    QVERIFY(Bandas(*visto, QStringLiteral("PageHeaderBand1"))[0].contains(
        u"|Resumo por Vínculo|Exercício : 2020|"));
  }

  // With no month record in the year, the report still prints a page with one detail line, but
  // that line is not counted and the total is 0,00. This differs from the four grouped summaries,
  // which give no page.
  void resumoPorVinculoVazio() {
    RegistroDeJanelas::esquecerTudo();
    RegistraJanelasRelatorios();
    rel::InstalaVisualizador([this](const rel::Documento& d) { visto = d; });
    ExecutaItemMenu(itemResumoPorVinculo(), QStringLiteral("Resumo por &Vínculo"), nullptr);
    QVERIFY(visto);
    QCOMPARE(Bandas(*visto, QStringLiteral("DetailBand1")).size(), 1);
    QCOMPARE(Bandas(*visto, QStringLiteral("SummaryBand1")),
             QStringList{"Total de Registros : 000|0,00"});
  }
};

// Provides main; the moc output included after it supplies the metaobject of the class declared in
// this .cpp.
QTEST_MAIN(TstResumosPorGrupo)
#include "tst_resumos_por_grupo.moc"

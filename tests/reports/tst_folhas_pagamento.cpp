#include <QTest>
#include <optional>

#include "app/nucleo/uGlobal.h"
#include "reports/engine/Exportacao.h"
#include "reports/uFrm_RelatoriosFolhaPagamento.h"
#include "support/DocumentoTeste.h"
#include "support/FolhaRelatoriosTeste.h"
#include "support/ModuloPrincipalTeste.h"

// The payroll lists (forms 22, 30, 31, 37, 44 to 48) on a small payroll, opened as their
// dialogs open them and read on the laid-out pages.
class TstFolhasPagamento : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  bd::Conexao& con() { return modulo->conexao(); }

  rel::Documento folha(int numero, const QString& um = {}, const QString& dois = {}) {
    std::unique_ptr<TFrm_FolhaPagamento> f = CriaFolhaPagamento(numero, con());
    if (!f) qFatal("form %d", numero);
    f->Abre(::Periodo::De(1, 2020), um, dois);
    return f->Prepara();
  }
  // The employee number of each line, in order.
  static QStringList matriculas(const rel::Documento& d) {
    QStringList r;
    for (const QString& t : TextosDasBandas(d, QStringLiteral("DetailBand1")))
      r << t.section(u'|', 3, 3);
    return r;
  }
  // Titles of the pages, in order.
  static QStringList titulos(const rel::Documento& d) {
    QStringList r;
    for (const BandaLida& b : BandasLidas(d))
      if (b.nome == u"PageHeaderBand1") r << b.texto.section(u'|', 2, 2);
    return r;
  }

 private slots:
  void init() {
    modulo.emplace();
    Global.NomeEstado = QStringLiteral("ESTADO DE ALAGOAS");
    Global.OrgaoNome = QStringLiteral("PREFEITURA MUNICIPAL");
    Global.TituloRelatorio = QStringLiteral("Folha de Pagamento");
    InsereFolhaRelatorios(con());
  }
  void cleanup() { modulo.reset(); }

  // The whole period by name, with the totals and the count of the list.
  void geral() {
    const rel::Documento d = folha(22);
    QCOMPARE(d.quantidadePaginas(), 1);
    QCOMPARE(matriculas(d), QStringList({"00000001", "00000002", "00000003", "00000005"}));
    QCOMPARE(titulos(d), QStringList{"Folha de Pagamento - Geral"});
    const QStringList cabecalho = TextosDasBandas(d, QStringLiteral("PageHeaderBand1"));
    QVERIFY(cabecalho[0].startsWith(u"ESTADO DE ALAGOAS|PREFEITURA MUNICIPAL|"));
    QVERIFY(cabecalho[0].contains(u"|Folha : 01/2020|Pág.  1"));
    QCOMPARE(TextosDasBandas(d, QStringLiteral("ColumnHeaderBand1")),
             QStringList{"Bruto|Descontos|Líquido|Matricula|Servidor"});
    QCOMPARE(TextosDasBandas(d, QStringLiteral("DetailBand1")).value(0),
             QStringLiteral("2.000,00|300,00|1.700,00|00000001|ANA|_ _ _ _ _ _ _ _ _ _ _ _ _ _ "
                            "_ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _"));
    QCOMPARE(TextosDasBandas(d, QStringLiteral("SummaryBand1")),
             QStringList{"Total de Servidores : 000004|5.400,00|850,00|4.550,00"});
    QCOMPARE(TextosDasBandas(d, QStringLiteral("QRGroup1")), QStringList());
    // Lines alternate from cl3DLight.
    QStringList cores;
    for (const BandaLida& b : BandasLidas(d))
      if (b.nome == u"DetailBand1") cores << b.cor.name();
    QCOMPARE(cores, QStringList({"#e3e3e3", "#ffffff", "#e3e3e3", "#ffffff"}));
  }

  // "Conta Corrente" keeps an account that is neither null nor twelve zeros (an empty text
  // is kept); "sem Conta Corrente" keeps null and twelve zeros.
  void contas_data() {
    QTest::addColumn<int>("numero");
    QTest::addColumn<QStringList>("esperados");
    QTest::addColumn<QString>("titulo");
    const QStringList com{"00000001", "00000005"};
    const QStringList sem{"00000002", "00000003"};
    QTest::newRow("37") << 37 << com << "Folha de Pagamento Conta Corrente - Geral";
    QTest::newRow("44") << 44 << sem << "Folha de Pagamento sem Conta Corrente - Geral";
    QTest::newRow("45") << 45 << com
                        << "Folha de Pagamento Conta Corrente - Centro de Custo : 0010   -   "
                           "EDUCACAO";
    QTest::newRow("46") << 46 << sem
                        << "Folha de Pagamento sem Conta Corrente - Centro de Custo : 0020   -   "
                           "SAUDE";
    QTest::newRow("47") << 47 << com
                        << "Folha de Pagamento Conta Corrente - Locação : 0001   -   ESCOLA";
    QTest::newRow("48") << 48 << sem
                        << "Folha de Pagamento sem Conta Corrente - Locação : 0002   -   POSTO";
    QTest::newRow("30") << 30 << QStringList{"00000001", "00000005", "00000002", "00000003"}
                        << "Folha de Pagamento - Centro de Custo : 0010   -   EDUCACAO";
  }
  void contas() {
    QFETCH(int, numero);
    QFETCH(QStringList, esperados);
    QFETCH(QString, titulo);
    const rel::Documento d = folha(numero, QStringLiteral("0000"), QStringLiteral("9999"));
    QCOMPARE(matriculas(d), esperados);
    QCOMPARE(titulos(d).value(0), titulo);
  }

  // Three work places: a page each, titled with its code and name; the first two groups'
  // totals right after their last employee, the third's in the summary; colours restart.
  void tresLocacoes() {
    const rel::Documento d = folha(31, QStringLiteral("0001"), QStringLiteral("0003"));
    QCOMPARE(d.quantidadePaginas(), 3);
    QCOMPARE(titulos(d), QStringList({"Folha de Pagamento - Locação : 0001   -   ESCOLA",
                                      "Folha de Pagamento - Locação : 0002   -   POSTO",
                                      "Folha de Pagamento - Locação : 0003   -   SECRETARIA"}));
    QStringList sequencia;
    for (const BandaLida& b : BandasLidas(d)) {
      if (b.nome == u"DetailBand1")
        sequencia << QStringLiteral("%1:%2:%3")
                         .arg(b.pagina)
                         .arg(b.texto.section(u'|', 3, 3), b.cor.name());
      if (b.nome == u"QRGroup1" || b.nome == u"SummaryBand1")
        sequencia << QStringLiteral("%1:%2").arg(b.pagina).arg(b.texto);
    }
    QCOMPARE(sequencia,
             QStringList(
                 {"1:00000001:#e3e3e3", "1:2.000,00|300,00|1.700,00|Total de Servidores : 000001",
                  "2:00000002:#e3e3e3", "2:00000005:#ffffff",
                  "2:2.400,00|150,00|2.250,00|Total de Servidores : 000002", "3:00000003:#e3e3e3",
                  "3:Total de Servidores : 000001|1.000,00|400,00|600,00"}));
  }

  // An empty list: header, column titles, one blank line with the signature row, and a
  // summary counting no employee.
  void vazia() {
    const rel::Documento d = folha(31, QStringLiteral("0009"), QStringLiteral("0009"));
    QCOMPARE(d.quantidadePaginas(), 1);
    const std::vector<BandaLida> bandas = BandasLidas(d);
    QStringList nomes;
    for (const BandaLida& b : bandas)
      nomes << b.nome;
    QCOMPARE(nomes,
             QStringList({"PageHeaderBand1", "ColumnHeaderBand1", "DetailBand1", "SummaryBand1"}));
    QVERIFY2(bandas[2].texto.startsWith(u"|||||_ _ _"), qPrintable(bandas[2].texto));
    QCOMPARE(bandas[2].cor.name(), QStringLiteral("#e3e3e3"));
    QCOMPARE(bandas[3].texto, QStringLiteral("Total de Servidores : 000000|0,00|0,00|0,00"));
  }

  // A second preparation prints the same.
  void repetida() {
    std::unique_ptr<TFrm_FolhaPagamento> f = CriaFolhaPagamento(31, con());
    f->Abre(::Periodo::De(1, 2020), QStringLiteral("0001"), QStringLiteral("0003"));
    const QString primeira = rel::ComoTexto(f->Prepara());
    QCOMPARE(rel::ComoTexto(f->Prepara()), primeira);
  }

  // Every text shows whole in its place.
  void textosInteiros() {
    const QStringList cortados =
        TextosCortados(folha(31, QStringLiteral("0001"), QStringLiteral("0003")));
    QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(u'\n')));
  }
};

QTEST_MAIN(TstFolhasPagamento)
#include "tst_folhas_pagamento.moc"

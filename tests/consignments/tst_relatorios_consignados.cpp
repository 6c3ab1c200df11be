/*
 * Checks three printed listings of payroll deductions by building each as a document from a
 * freshly filled database and comparing the text of its bands and, in one case, their colour.
 * init() creates the main module with its connection and inserts the same small payroll before
 * each test; cleanup() discards it. A test creates the form, runs it through prepara() and reads
 * the resulting bands. The expected totals therefore follow from the amounts inserted in init() or
 * in the test itself.
 */
#include <QTest>

#include "app/nucleo/uGlobal.h"
#include "consignments/Credores.h"
#include "consignments/janelas/uFrm_RelatoriosConsignados.h"
#include "support/DocumentoTeste.h"
#include "support/FixturasBanco.h"
#include "support/ModuloPrincipalTeste.h"

using namespace consignados;

namespace {

// Creditor events are numbered upwards from these bases: the tests use 751 to 753 from base 750,
// and 551 and 552 from base 550.
const std::array<int, 6> kBases = {750, 550, 850, 860, 870, 880};

}  // namespace

// The check listings of the consignment imports, laid out on a real database.
class TstRelatoriosConsignados : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  bd::Conexao& con() { return modulo->conexao(); }

  // An empty situacao leaves the person without a month record, which is the case CARLA covers.
  void servidor(const QString& id, const QString& nome, const QString& situacao) {
    Insere(con(), ServidorTeste{.id = id, .nome = nome});
    if (!situacao.isEmpty()) Insere(con(), MensalTeste{.servidor = id, .situacao = situacao});
  }
  void desconto(const QString& servidor, const QString& evento, const char* valor,
                const QString& mes = QStringLiteral("01")) {
    Insere(con(), LancamentoTeste{.servidor = servidor,
                                  .mes = mes,
                                  .evento = evento,
                                  .tipo = "D",
                                  .valor = R(valor),
                                  .prazo = 2,
                                  .prazoTotal = 12});
  }
  rel::Documento prepara(TFrm_RelatorioConsignados& f, int numero) {
    f.AbreOrgao();
    // The period is given twice, to the data as MES and ANO and to the header as a Periodo, so a
    // change of month has to be made in both places.
    f.AbreDados({{QStringLiteral("MES"), QStringLiteral("01")},
                 {QStringLiteral("ANO"), QStringLiteral("2020")}});
    f.PreencheCabecalho(TituloRelatorioConsignados(numero), Periodo::De(1, 2020));
    return f.Prepara();
  }

 private slots:
  void init() {
    // con() dereferences the optional, so the module has to exist before the first insert.
    modulo.emplace();
    Global.OrgaoNome = QStringLiteral("PREFEITURA DE TESTE");
    CadastraEventos(con(), Credores(kBases), {});
    servidor("00000001", "ANA", "ATIVO");
    servidor("00000002", "BRUNO", "SUSTADO");
    servidor("00000003", "CARLA", {});
    // The positive creditor deductions of month 01 add up to 100,00 + 50,00 + 30,00 + 20,00 =
    // 200,00, the total expected in both the summary by event and the detailed listing.
    desconto("00000001", "751", "100,00");
    desconto("00000001", "752", "50,00");
    desconto("00000002", "751", "30,00");
    desconto("00000003", "551", "20,00");
    desconto("00000003", "552", "0,00");         // left out: not positive
    desconto("00000001", "753", "99,00", "02");  // another period
    // Event 100 belongs to none of the creditor bases, so its 900,00 must not reach the 200,00
    // totals.
    Insere(con(), LancamentoTeste{.servidor = "00000001", .evento = "100", .valor = R("900,00")});
  }
  void cleanup() { modulo.reset(); }

  void resumoSintetico() {
    TFrm_ConsignadosPorEvento f(con());
    f.ContaServidores(Periodo::De(1, 2020), Credores(kBases));
    const rel::Documento d = prepara(f, 700);
    // One row per event: 751 joins ANA's 100,00 and BRUNO's 30,00 into two entries worth 130,00,
    // while 552 has no row because its only entry is zero.
    QCOMPARE(TextosDasBandas(d, QStringLiteral("DetailBand1")),
             QStringList({"551|CONSIGNADO - CAIXA ECONÔMICA FEDERAL I|D|1||20,00",
                          "751|CONSIGNADO - BANCO DO BRASIL I|D|2||130,00",
                          "752|CONSIGNADO - BANCO DO BRASIL II|D|1||50,00"}));
    const QString resumo = TextosDasBandas(d, QStringLiteral("SummaryBand1")).join(u'|');
    // Both totals are 3 but count different things: the events 551, 751 and 752 here, and below
    // the people ANA, BRUNO and CARLA, with ANA counted once despite her two events.
    QVERIFY2(resumo.contains(QStringLiteral("Total de Registros  : 000003")), qPrintable(resumo));
    QVERIFY2(resumo.contains(QStringLiteral("Total de Servidores : 000003")), qPrintable(resumo));
    QVERIFY2(resumo.contains(QStringLiteral("200,00")), qPrintable(resumo));
    const QString cabecalho = TextosDasBandas(d, QStringLiteral("PageHeaderBand1")).join(u'|');
    QVERIFY2(cabecalho.contains(QStringLiteral("Pág.  1/1")), qPrintable(cabecalho));
    QVERIFY2(cabecalho.contains(QStringLiteral("PREFEITURA DE TESTE")), qPrintable(cabecalho));
    QVERIFY2(cabecalho.contains(QStringLiteral("Exercício : 01/2020")), qPrintable(cabecalho));
  }

  void contaServidoresDaImportacaoSimples() {
    Insere(con(), EventoTeste{.id = "088", .tipo = "D"});
    desconto("00000002", "088", "10,00");
    TFrm_ConsignadosPorEvento f(con());
    // With no creditors given, the count must be 1, for BRUNO's entry on 088, and not the 3 people
    // who have creditor deductions.
    f.ContaServidores(Periodo::De(1, 2020), {});
    const rel::Documento d = prepara(f, 700);
    const QString resumo = TextosDasBandas(d, QStringLiteral("SummaryBand1")).join(u'|');
    QVERIFY2(resumo.contains(QStringLiteral("Total de Servidores : 000001")), qPrintable(resumo));
  }

  void analiticoComFaixaVermelha() {
    TFrm_ConsignadosLancamentos f(con());
    const rel::Documento d = prepara(f, 701);
    std::vector<BandaLida> detalhes;
    for (const BandaLida& b : BandasLidas(d))
      if (b.nome == u"DetailBand1") detalhes.push_back(b);
    // A failed QCOMPARE returns from the test, which keeps the indexes 2 and 3 used below within
    // range.
    QCOMPARE(int(detalhes.size()), 4);
    QStringList nomes;
    // The name is the second field of the band's text, hence section index 1.
    for (const BandaLida& b : detalhes)
      nomes << b.texto.section(u'|', 1, 1);
    QCOMPARE(nomes, QStringList({"ANA", "ANA", "BRUNO", "CARLA"}));
    QVERIFY(detalhes[0].cor != QColor(Qt::red));
    QCOMPARE(detalhes[2].cor, QColor(Qt::red));  // suspended
    QCOMPARE(detalhes[3].cor, QColor(Qt::red));  // no month record
    const QString resumo = TextosDasBandas(d, QStringLiteral("SummaryBand1")).join(u'|');
    QVERIFY2(resumo.contains(QStringLiteral("Total de Registros : 000004")), qPrintable(resumo));
    QVERIFY2(resumo.contains(QStringLiteral("200,00")), qPrintable(resumo));
  }

  void naoImportados() {
    // Numbers stored plainly must come out formatted: servant 2 as 00000002, term 3 as 003 and
    // value 12.5 as 12,50.
    con().executar(QStringLiteral(
        "INSERT INTO RUBRI_CONSIGNADOS (I_IDSERVIDOR, I_MES, I_ANO, I_IDEVENTO, N_VALOR, CPF, "
        "I_PRAZO, I_PRAZO_TOTAL) VALUES (2, 1, 2020, 751, 12.5, '111.222.333-44', 3, 24)"));
    // No employee has number 99, yet the row must still be listed, with an empty name.
    con().executar(QStringLiteral(
        "INSERT INTO RUBRI_CONSIGNADOS (I_IDSERVIDOR, I_MES, I_ANO, I_IDEVENTO, N_VALOR, CPF, "
        "I_PRAZO, I_PRAZO_TOTAL) VALUES (99, 1, 2020, 0, 7, '000.000.000-00', 1, 2)"));
    // Month 2 is outside the requested period, so this row is neither listed nor added: the total
    // stays 12,50 + 7,00 = 19,50.
    con().executar(QStringLiteral(
        "INSERT INTO RUBRI_CONSIGNADOS (I_IDSERVIDOR, I_MES, I_ANO, I_IDEVENTO, N_VALOR) "
        "VALUES (2, 2, 2020, 751, 1)"));
    TFrm_ConsignadosRejeitados f(con());
    const rel::Documento d = prepara(f, 702);
    QCOMPARE(TextosDasBandas(d, QStringLiteral("DetailBand1")),
             QStringList({"00000099||000.000.000-00||001|002|7,00",
                          "00000002|BRUNO|111.222.333-44||003|024|12,50"}));
    const QString resumo = TextosDasBandas(d, QStringLiteral("SummaryBand1")).join(u'|');
    QVERIFY2(resumo.contains(QStringLiteral("Total de Registros : 000002")), qPrintable(resumo));
    QVERIFY2(resumo.contains(QStringLiteral("19,50")), qPrintable(resumo));
  }
};

// Q_OBJECT is used in a .cpp file, so the moc output has to be included after the class for the
// test to link.
QTEST_MAIN(TstRelatoriosConsignados)
#include "tst_relatorios_consignados.moc"

/*
 * Prints the bulletin in its three forms over a shared payroll fixture and checks which employees
 * appear, on which page, and with what totals. Each test opens a form with a period and filters or
 * a range, calls Prepara, and reads the resulting bands in printed order. init rebuilds the module
 * and the data each time and sets the session month, which the birthday message depends on; that
 * setting must be in place before the document is prepared.
 */
#include <QTest>
#include <optional>

#include "app/nucleo/uGlobal.h"
#include "reports/engine/Exportacao.h"
#include "reports/engine/MascaraExibicao.h"
#include "reports/uFrm_RelatoriosBoletim.h"
#include "support/DocumentoTeste.h"
#include "support/FixturasBanco.h"
#include "support/FolhaRelatoriosTeste.h"
#include "support/ModuloPrincipalTeste.h"

// The "BA - Boletim de Alterações" (forms 21, 24 and 29) on a small payroll, opened as their
// dialogs open them and read on the laid-out pages.
class TstBoletimAlteracoes : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  bd::Conexao& con() { return modulo->conexao(); }

  // The printed period is fixed at 01/2020; tests vary the filters or the session's month. Abre
  // must come before Prepara, which lays out what was opened.
  rel::Documento boletim21(const FiltrosRelatorio& filtros = {}) {
    TFrm_BoletimFiltros f(con());
    f.Abre(::Periodo::De(1, 2020), filtros);
    return f.Prepara();
  }
  // Page and number of each employee block, in order ("1:00000001").
  static QStringList blocos(const rel::Documento& d) {
    // The number is the field right after the label: from "Matricula : |00000001|..." the first
    // section drops everything up to the label and the second stops at the next bar. The page goes
    // in front so that page breaks can be checked too.
    QStringList r;
    for (const BandaLida& b : BandasLidas(d))
      if (b.nome == u"DetailBand1")
        r << QStringLiteral("%1:%2").arg(b.pagina).arg(
            b.texto.section(QStringLiteral("Matricula : |"), 1).section(u'|', 0, 0));
    return r;
  }

 private slots:
  void init() {
    modulo.emplace();
    // Puts the session in January and keeps its year, so that tests do not depend on the month the
    // module starts with.
    Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("01"), Global.PeriodoFolha.aaaa());
    // Needs the connection, so it follows the creation of the module.
    InsereFolhaRelatorios(con());
  }
  void cleanup() { modulo.reset(); }

  // Without filters every registered employee, by name, also one without a month record;
  // the grand totals are the sum of the employees' totals.
  void todosSemFiltros() {
    const rel::Documento d = boletim21();
    QStringList servidores;
    // Drops the page part of "1:00000001"; this test is about who is listed and in what order, not
    // about page breaks.
    for (const QString& b : blocos(d))
      servidores << b.section(u':', 1);
    QCOMPARE(servidores,
             QStringList({"00000001", "00000002", "00000003", "00000004", "00000005", "00000006"}));
    const std::vector<BandaLida> bandas = BandasLidas(d);
    // FABIO: his block with empty month columns, the titles, one blank line, totals of 0,00.
    auto fabio = std::find_if(bandas.begin(), bandas.end(), [](const BandaLida& b) {
      return b.nome == u"DetailBand1" && b.texto.contains(u"FABIO");
    });
    // Must hold before the following bands are read by their offset from this one.
    QVERIFY(fabio != bandas.end());
    QVERIFY2(fabio->texto.contains(u"Situação :||Dt.Situação :|"), qPrintable(fabio->texto));
    QCOMPARE((fabio + 1)->nome, QStringLiteral("GroupHeaderBand1"));
    QCOMPARE((fabio + 1)->texto,
             QStringLiteral("Rubrica|Descrição|Aut.|Nível|Prazo/Total|Proventos|Descontos"));
    // The blank line still has its two amount columns, printed as 0,00 after five empty fields and
    // an empty sixth.
    QCOMPARE((fabio + 2)->texto, QStringLiteral("||||||0,00|0,00"));
    QCOMPARE((fabio + 3)->texto,
             QStringLiteral("Mensagem :|Total Proventos/Descontos :|0,00|0,00|Total Líquido :|"
                            "0,00"));
    // Grand totals: the sum of the employees' totals.
    Dinheiro creditos, debitos;
    for (const BandaLida& b : bandas)
      if (b.nome == u"GroupFooterBand1") {
        // Field 0 of the footer is the message and field 1 the label, so credits are field 2 and
        // debits field 3.
        creditos += *Dinheiro::deTexto(b.texto.section(u'|', 2, 2));
        debitos += *Dinheiro::deTexto(b.texto.section(u'|', 3, 3));
      }
    // The sums taken from the printed footers must agree with the summary below: 6.600,00 - 850,00
    // = 5.750,00 net.
    QCOMPARE(creditos, R("6600.00"));
    QCOMPARE(debitos, R("850.00"));
    QCOMPARE(TextosDasBandas(d, QStringLiteral("SummaryBand1")),
             QStringList{"Servidores : 00006|T O T A L   G E R A L|Total Proventos/Descontos :|"
                         "6.600,00|850,00|Total Líquido :|5.750,00|" +
                         QString(80, u'.')});
    // Ana comes first by name, so her entries are the first three detail lines: one credit of
    // 2.000,00 and debits of 100,00 and 200,00.
    const QStringList linhasAna = TextosDasBandas(d, QStringLiteral("QRSubDetail1")).mid(0, 3);
    QCOMPARE(linhasAna, QStringList({"101|SALARIO|N||999|999|2.000,00|0,00",
                                     "300|EMPRESTIMO|N||3|24|0,00|100,00",
                                     "998|INSS|N||999|999|0,00|200,00"}));
    QVERIFY(TextosDasBandas(d, QStringLiteral("DetailBand1"))[0].contains(u"Folha : 01/2020"));
    const QStringList rodapes = TextosDasBandas(d, QStringLiteral("PageFooterBand1"));
    // One footer per page, and the last one bears the number of pages.
    QCOMPARE(rodapes.size(), d.quantidadePaginas());
    QCOMPARE(rodapes.last(), QStringLiteral("Pág.  %1").arg(d.quantidadePaginas()));
  }

  // An empty selection prints one blank block and counts no employee.
  void selecaoVazia() {
    FiltrosRelatorio f;
    f.PSERVIDOR = QStringLiteral("99999999");
    const rel::Documento d = boletim21(f);
    QCOMPARE(d.quantidadePaginas(), 1);
    QStringList nomes;
    for (const BandaLida& b : BandasLidas(d))
      nomes << b.nome;
    // The whole band sequence is compared, so an extra or missing band fails here. The employee
    // block is printed once, yet the count in the summary stays at 00000.
    QCOMPARE(nomes, QStringList({"DetailBand1", "GroupHeaderBand1", "QRSubDetail1",
                                 "GroupFooterBand1", "SummaryBand1", "PageFooterBand1"}));
    QVERIFY(TextosDasBandas(d, QStringLiteral("SummaryBand1"))[0].startsWith(
        u"Servidores : 00000|T O T A L   G E R A L|Total Proventos/Descontos :|0,00|0,00|"));
  }

  // The birthday message follows the session's payroll month, not the month printed.
  void aniversario_data() {
    // Only the session's month changes between the rows; the printed period and the employee stay
    // the same.
    QTest::addColumn<QString>("mesSessao");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("janeiro") << "01"
                             << "Mensagem : F E L I Z  A N I V E R S Á R I O !";
    QTest::newRow("março") << "03"
                           << "Mensagem :";
  }
  void aniversario() {
    QFETCH(QString, mesSessao);
    QFETCH(QString, mensagem);
    // Replaces the January set by init and must run before boletim21 prepares the document.
    Global.PeriodoFolha = ::Periodo::LeCampos(mesSessao, Global.PeriodoFolha.aaaa());
    FiltrosRelatorio f;
    f.PSERVIDOR = QStringLiteral("00000001");
    // value(0) yields an empty text when no footer was printed, so the comparison fails instead of
    // reading past the end of the list.
    const QString rodape =
        TextosDasBandas(boletim21(f), QStringLiteral("GroupFooterBand1")).value(0);
    QCOMPARE(rodape.section(u'|', 0, 0), mensagem);
  }

  // Forms 24 and 29: active employees of the range, a new page at each cost centre or work
  // place, never an empty first page.
  void faixas_data() {
    // Each row gives the form, both ends of the range, and the expected "page:number" list. The
    // range includes both ends: 0010 to 0020 prints both centres, and 0020 to 0020 still prints
    // one, starting on page 1.
    QTest::addColumn<int>("formulario");
    QTest::addColumn<QString>("um");
    QTest::addColumn<QString>("dois");
    QTest::addColumn<QStringList>("esperados");
    QTest::newRow("24") << 24 << "0010"
                        << "0020"
                        << QStringList{"1:00000001", "1:00000005", "2:00000002", "2:00000003"};
    QTest::newRow("24 um centro") << 24 << "0020"
                                  << "0020" << QStringList{"1:00000002", "1:00000003"};
    // Three pages for the range, with employees 2 and 5 sharing the second one.
    QTest::newRow("29") << 29 << "0001"
                        << "0003"
                        << QStringList{"1:00000001", "2:00000002", "2:00000005", "3:00000003"};
  }
  void faixas() {
    QFETCH(int, formulario);
    QFETCH(QString, um);
    QFETCH(QString, dois);
    QFETCH(QStringList, esperados);
    // Both forms are opened and prepared through their common base, so the checks below are the
    // same for either.
    std::unique_ptr<TFrm_BoletimFaixa> f;
    if (formulario == 24)
      f = std::make_unique<TFrm_BoletimCentros>(con());
    else
      f = std::make_unique<TFrm_BoletimLocacoes>(con());
    f->Abre(::Periodo::De(1, 2020), um, dois);
    const rel::Documento d = f->Prepara();
    QCOMPARE(blocos(d), esperados);
    // A page break made before the first group would leave page 1 without a block at its top.
    QCOMPARE(d.paginas.front().bandas.front().nome, QStringLiteral("DetailBand1"));
    const QString primeiro = TextosDasBandas(d, QStringLiteral("DetailBand1")).value(0);
    // The cost centre label must appear on form 24 and be absent from form 29, which also shows
    // that the intended form was opened.
    QCOMPARE(primeiro.contains(u"Centro de Custo :|"), formulario == 24);
  }

  // Every text shows whole in its place.
  void textosInteiros() {
    // Uses the unfiltered bulletin, so the blocks of all six employees are checked; any cut texts
    // are listed in the failure message.
    const QStringList cortados = TextosCortados(boletim21());
    QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(u'\n')));
  }
};

QTEST_MAIN(TstBoletimAlteracoes)
#include "tst_boletim_alteracoes.moc"

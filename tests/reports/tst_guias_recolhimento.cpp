/*
 * Qt Test suite that fills a fresh database with employees, month records, payroll lines and rate
 * tables, lays out a collection guide from it and compares the printed boxes with expected text.
 * Helpers insert the rows, then a layout step stores the finished document in a member, and the
 * box lookup searches that document's texts. So a test inserts its data first, lays out next and
 * reads boxes last. Qt Test runs init and cleanup around each data row, so rows of one case share
 * no database content. Amounts and texts use Brazilian format, with a dot for thousands and a
 * comma for decimals.
 */
#include <QTest>

#include <memory>
#include <optional>
#include "support/DocumentoTeste.h"

#include "app/nucleo/uGlobal.h"
#include "reports/engine/Documento.h"
#include "reports/engine/Exportacao.h"
#include "reports/engine/Pintor.h"
#include "reports/uFiltrosRelatorio.h"
#include "reports/uGuiasRecolhimento.h"
#include "support/FixturasBanco.h"
#include "support/ModuloPrincipalTeste.h"
#include "support/TabelasOficiais.h"

using regras::Taxa;

// The collection guides laid out on a real database, read box by box on the page: each
// box's value is the text printed right after its caption.
class TstGuiasRecolhimento : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  // Holds the laid-out guide after the form that produced it has gone out of scope. It is empty
  // until a layout has run, so textos() and caixa() need imprime() or a direct Prepara() first.
  std::optional<rel::Documento> doc;
  bd::Conexao& con() { return modulo->conexao(); }

  // Opens the guide as its dialog does (the range 0001..0001 on the range guides; the
  // selector's guides as the period dialog opens them, without filters) and lays it out.
  void imprime(int numero, const QString& mes = QStringLiteral("01")) {
    // The number selects the guide, and the variant's scope then decides the parameters: the cost
    // centre and work place scopes receive the 0001..0001 range, the others an empty list. The
    // range matches the centre and work place that servidor() writes, so its employees fall inside
    // it.
    auto f = NovaGuiaRecolhimento(numero, con());
    QVERIFY(f);
    const auto& v = f->variante();
    QList<QPair<QString, QString>> parametros;
    if (v.escopo == TFrm_GuiaRecolhimento::Escopo::Centros ||
        v.escopo == TFrm_GuiaRecolhimento::Escopo::Locacoes)
      parametros = TFrm_GuiaRecolhimento::Faixa(QStringLiteral("0001"), QStringLiteral("0001"));
    f->Abre(::Periodo::LeCampos(mes, QStringLiteral("2020")),
            TFrm_GuiaRecolhimento::DescricaoGeral(), parametros);
    // Prepara() needs the period and parameters given to Abre(), and it runs before FechaDados()
    // closes the data it reads.
    doc = f->Prepara();
    f->FechaDados();
  }
  // Texts of all pages in one list, page after page, keeping the order in which each page returns
  // them. caixa() relies on that order to pair a caption with its value.
  QStringList textos() const {
    QStringList r;
    for (const rel::Pagina& p : doc->paginas)
      r << p.textos();
    return r;
  }
  // The value printed in the box of that caption.
  QString caixa(const QString& legenda) const {
    const QStringList t = textos();
    // Exact match on the whole text, so a caption must be spelled as printed, including the
    // trailing space in "1 - Nome ou Razão Social ". If a caption occurs more than once, the first
    // occurrence wins.
    const qsizetype i = t.indexOf(legenda);
    // A missing caption, or one with nothing after it, returns a marker naming the caption. The
    // failed comparison then shows which box was absent, and it can't be mistaken for a box whose
    // value is empty.
    if (i < 0 || i + 1 >= t.size()) return QStringLiteral("<no box %1>").arg(legenda);
    return t[i + 1];
  }

  // Inserts an employee marked for the SEFIP together with one month record. Calling it again for
  // the same id would insert the employee a second time, so a test that needs another month adds
  // only the MensalTeste, as decimoTerceiro() does.
  void servidor(const QString& id, const QString& vinculo = QStringLiteral("1"),
                const QString& situacaoFuncional = QStringLiteral("TRABALHANDO"),
                const QString& mes = QStringLiteral("01"),
                std::optional<Dinheiro> maternidade = {}) {
    Insere(con(), ServidorTeste{.id = id, .vinculo = vinculo, .sefip = QStringLiteral("S")});
    Insere(con(), MensalTeste{.servidor = id,
                              .mes = mes,
                              .centro = QStringLiteral("0001"),
                              .locacao = QStringLiteral("0001"),
                              .situacaoFuncional = situacaoFuncional,
                              .valorMaternidade = maternidade});
  }
  // Inserts one payroll line. The balance is what the guides add up as the calculation base and
  // the employer amount is what they add up as the employer's share; lines for allowances leave
  // both unset.
  void linha(const QString& servidor, const QString& evento, const char* valor,
             std::optional<Dinheiro> saldo = {}, std::optional<Dinheiro> patronal = {},
             const QString& mes = QStringLiteral("01")) {
    Insere(con(), LancamentoTeste{.servidor = servidor,
                                  .mes = mes,
                                  .evento = evento,
                                  .tipo = QStringLiteral("D"),
                                  .valor = R(valor),
                                  .saldo = saldo,
                                  .valorPatronal = patronal});
  }
  // INSS from 01/01/2020 with the rates 0, 9, 12 and 14 %, employer 20 %, RAT 2 %, FAP 1,5.
  void tabelaInss(const char* id = "0009", QDate data = QDate(2020, 1, 1),
                  std::int64_t patronal = 2000) {
    // Starts from the 2020 progressive version and replaces its id, date and rates; whatever else
    // that version holds stays as it was. Rates are given in hundredths of a percent, so 900 is
    // 9,00 %.
    regras::VersaoInss v = Inss2020Progressiva();
    v.id = QString::fromLatin1(id);
    v.data = data;
    v.faixas[0].aliquota = Taxa::emCentesimos(0);
    v.faixas[1].aliquota = Taxa::emCentesimos(900);
    v.faixas[2].aliquota = Taxa::emCentesimos(1200);
    v.faixas[3].aliquota = Taxa::emCentesimos(1400);
    v.patronal = Taxa::emCentesimos(patronal);
    v.rat = Taxa::emCentesimos(200);
    // Mantissa and exponent: 150000000 with exponent -8 is 1,5. The guides print RAT times FAP, so
    // 2 % x 1,5 appears as 3,00% in box 11.
    v.fap = Taxa::deDecimal({150000000, -8});
    InsereVersao<regras::Tabela::Inss>(con(), v);
  }
  // The body's own regime from 01/01/2020: 11 % on the whole base, employer 22 %.
  void tabelaRpps() {
    regras::VersaoRpps v = Rpps2020();
    v.data = QDate(2020, 1, 1);
    // All brackets are cleared before the first one is set, because zero rates are left out of the
    // printed text. Box 9 then shows the single rate "11,00%".
    for (auto& f : v.faixas)
      f.aliquota = Taxa::emCentesimos(0);
    v.faixas[0].aliquota = Taxa::emCentesimos(1100);
    v.patronal = Taxa::emCentesimos(2200);
    InsereVersao<regras::Tabela::Rpps>(con(), v);
  }
  // The worked example: two employees' INSS lines, one family allowance, one sickness
  // allowance.
  void dadosExemploInss() {
    tabelaInss();
    servidor(QStringLiteral("00000001"));
    servidor(QStringLiteral("00000002"));
    // The employee amounts are 8 % of their bases, a rate the table doesn't have. The guide must
    // therefore add up the stored 240,00 and 160,00 and not recalculate them from the brackets.
    linha(QStringLiteral("00000001"), QStringLiteral("998"), "240,00", R("3.000,00"), R("600,00"));
    linha(QStringLiteral("00000002"), QStringLiteral("998"), "160,00", R("2.000,00"), R("400,00"));
    linha(QStringLiteral("00000001"), QStringLiteral("898"), "50,00");
    linha(QStringLiteral("00000002"), QStringLiteral("788"), "100,00");
  }

 private slots:
  void init() {
    // The module comes first because con() dereferences it for the insert below. The Global fields
    // are program-wide, so they are set again before every test; they supply the name, CNPJ,
    // address and fund name that the boxes show.
    modulo.emplace();
    Global.OrgaoNome = QStringLiteral("PREFEITURA MUNICIPAL");
    Global.OrgaoCNPJ = QStringLiteral("12.345.678/0001-95");
    Global.OrgaoEndereco = QStringLiteral("RUA DA MATRIZ, 1");
    Global.NomeFundoPrevidencia = QStringLiteral("FUNDO MUNICIPAL DE PREVIDÊNCIA");
    Insere(con(),
           PeriodoTeste{.mesSefip = QStringLiteral("01"), .anoSefip = QStringLiteral("2020")});
  }
  void cleanup() {
    // The document is released before the module whose database it was read from.
    doc.reset();
    modulo.reset();
  }

  // The same data must give the same figures whether the guide is opened through the selector, by
  // cost centre or by work place.
  void exemploInss_data() {
    QTest::addColumn<int>("numero");
    QTest::newRow("52 selector") << 52;
    QTest::newRow("53 cost centres") << 53;
    QTest::newRow("54 work places") << 54;
  }
  void exemploInss() {
    QFETCH(int, numero);
    dadosExemploInss();
    imprime(numero);
    QCOMPARE(doc->quantidadePaginas(), 1);
    QVERIFY(textos().contains(QStringLiteral("GUIA DE RECOLHIMENTO")));
    QVERIFY(textos().contains(QStringLiteral("INSS - INSTITUTO NACIONAL DO SEGURO SOCIAL")));
    QCOMPARE(caixa(QStringLiteral("1 - Nome ou Razão Social ")),
             QStringLiteral("PREFEITURA MUNICIPAL"));
    QCOMPARE(caixa(QStringLiteral("3 - CNPJ")), QStringLiteral("12.345.678/0001-95"));
    QCOMPARE(caixa(QStringLiteral("4 - Endereço")), QStringLiteral("RUA DA MATRIZ, 1"));
    // Sum of the balances of the two 998 lines: 3.000,00 + 2.000,00. The allowance lines carry no
    // balance and add nothing.
    QCOMPARE(caixa(QStringLiteral("5 - Base de Cálculo")), QStringLiteral("5.000,00"));
    QCOMPARE(caixa(QStringLiteral("6 - Nº de Empreg. Ativos/Efetivos")), QStringLiteral("00002"));
    QCOMPARE(caixa(QStringLiteral("7 - Nº de Aposentados")), QStringLiteral("00000"));
    // The zero first bracket is dropped but the separator before the second one stays, hence the
    // leading space.
    QCOMPARE(caixa(QStringLiteral("9 - Alíquota Segurado")),
             QStringLiteral(" 9,00% 12,00% 14,00%"));
    QCOMPARE(caixa(QStringLiteral("10 - Aliquota Patronal")), QStringLiteral("20,00%"));
    QCOMPARE(caixa(QStringLiteral("11 - Aliquota Rat")), QStringLiteral("3,00%"));
    QCOMPARE(caixa(QStringLiteral("12 - Competência")), QStringLiteral("01/2020"));
    QCOMPARE(caixa(QStringLiteral("13 - ( + ) Valor do Segurado")), QStringLiteral("400,00"));
    QCOMPARE(caixa(QStringLiteral("14 - ( + ) Valor Patronal")), QStringLiteral("1.000,00"));
    // Calculated and not read from a line: 3 % of the base of 5.000,00.
    QCOMPARE(caixa(QStringLiteral("15 - ( + ) Valor Rat")), QStringLiteral("150,00"));
    QCOMPARE(caixa(QStringLiteral("16 - ( - ) Salário Família")), QStringLiteral("50,00"));
    QCOMPARE(caixa(QStringLiteral("17 - ( - ) Salário Maternidade")), QStringLiteral("0,00"));
    QCOMPARE(caixa(QStringLiteral("18 - ( - ) Auxílio Doença")), QStringLiteral("100,00"));
    QCOMPARE(caixa(QStringLiteral("19 - ( + ) Juros / Mora")), QStringLiteral("0,00"));
    // 400,00 + 1.000,00 + 150,00 - 50,00 - 0,00 - 100,00 = 1.400,00.
    QCOMPARE(caixa(QStringLiteral("20 - ( = ) Valor Líquido")), QStringLiteral("1.400,00"));
    // Box 2 has a different caption on the work place guide, while the value is the general
    // description passed to Abre().
    QCOMPARE(
        caixa(numero == 54 ? QStringLiteral("2 - Locação") : QStringLiteral("2 - Centro de Custo")),
        QStringLiteral("G E R A L"));
  }

  // The employee rates of a guide and of the INSS detail: rates above zero only.
  void textosAliquotas_data() {
    QTest::addColumn<QList<int>>("centesimos");
    QTest::addColumn<QString>("guia");
    QTest::addColumn<QString>("detalhe");
    // In the guide text the separator goes before every rate but the first bracket's; in the
    // detail text each printed rate has its own leading space and the percent sign in front. That
    // is why only the detail starts with a space when the first rate is above zero.
    QTest::newRow("progressive") << QList<int>{750, 900, 1200, 1400} << "7,50% 9,00% 12,00% 14,00%"
                                 << " %7,50 %9,00 %12,00 %14,00";
    QTest::newRow("first zero") << QList<int>{0, 900, 1200, 1400} << " 9,00% 12,00% 14,00%"
                                << " %9,00 %12,00 %14,00";
    QTest::newRow("single") << QList<int>{1100, 0, 0, 0} << "11,00%"
                            << " %11,00";
    QTest::newRow("none") << QList<int>{0, 0, 0, 0} << ""
                          << "";
  }
  void textosAliquotas() {
    QFETCH(QList<int>, centesimos);
    QFETCH(QString, guia);
    QFETCH(QString, detalhe);
    AliquotasTabela a;
    for (int i = 0; i < 4; ++i)
      a.faixas[size_t(i)] = Taxa::emCentesimos(centesimos[i]);
    QCOMPARE(TextoAliquotasGuia(a), guia);
    QCOMPARE(TextoAliquotasDetalhe(a), detalhe);
  }

  // Every caption and value of both layouts fits its box.
  void nadaCortado_data() {
    QTest::addColumn<int>("numero");
    QTest::newRow("own regime") << 49;
    QTest::newRow("general regime") << 54;
  }
  void nadaCortado() {
    QFETCH(int, numero);
    dadosExemploInss();
    // Both tables are inserted for either guide, so one setup serves both layouts.
    tabelaRpps();
    // The longest rates text: four rates, the first with decimals.
    con().executar(QStringLiteral("UPDATE INSS SET N_ALIQUOTA1 = 7.5"));
    // These columns hold percentages, not hundredths, so 7.5 prints as 7,50%. The INSS table
    // already has 9, 12 and 14 in the other brackets, while the RPPS one has zeros there and needs
    // all four set. The updates must run before the layout reads the tables.
    con().executar(
        QStringLiteral("UPDATE RPPS SET N_ALIQUOTA1 = 7.5, N_ALIQUOTA2 = 9, "
                       "N_ALIQUOTA3 = 12, N_ALIQUOTA4 = 14"));
    imprime(numero);
    // The cut texts are joined into one string, so a failure lists each text that doesn't fit.
    QCOMPARE(TextosCortados(*doc).join(u';'), QString());
  }

  // A bond "4" whose month record says TRABALHANDO: retired by the bond, active by the
  // functional state.
  void classificacao_data() {
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("ativos");
    QTest::addColumn<QString>("aposentados");
    for (int n : {49, 52, 81})
      QTest::addRow("%d by bond", n) << n << "00000"
                                     << "00001";
    for (int n : {50, 51, 53, 54})
      QTest::addRow("%d by functional state", n) << n << "00001"
                                                 << "00000";
  }
  void classificacao() {
    QFETCH(int, numero);
    QFETCH(QString, ativos);
    QFETCH(QString, aposentados);
    servidor(QStringLiteral("00000001"), QStringLiteral("4"));
    // Two lines for one employee: the expected count is 00001, so the guide counts employees and
    // not lines.
    linha(QStringLiteral("00000001"), QStringLiteral("100"), "1.000,00");
    linha(QStringLiteral("00000001"), QStringLiteral("101"), "10,00");
    imprime(numero);
    QCOMPARE(caixa(QStringLiteral("6 - Nº de Empreg. Ativos/Efetivos")), ativos);
    QCOMPARE(caixa(QStringLiteral("7 - Nº de Aposentados")), aposentados);
    QCOMPARE(caixa(QStringLiteral("8 - Nº de Pensionistas")), QStringLiteral("00000"));
  }

  // A functional state outside the three counts nowhere; the lines still add up.
  void situacaoDesconhecida() {
    tabelaInss();
    servidor(QStringLiteral("00000001"), QStringLiteral("1"), QStringLiteral("CEDIDO"));
    linha(QStringLiteral("00000001"), QStringLiteral("998"), "90,00", R("1.000,00"), R("200,00"));
    imprime(53);
    QCOMPARE(caixa(QStringLiteral("6 - Nº de Empreg. Ativos/Efetivos")), QStringLiteral("00000"));
    QCOMPARE(caixa(QStringLiteral("5 - Base de Cálculo")), QStringLiteral("1.000,00"));
    // 90,00 + 200,00 + RAT of 3 % on 1.000,00 = 320,00. The employee is missing from the headcount
    // but not from the money.
    QCOMPARE(caixa(QStringLiteral("20 - ( = ) Valor Líquido")), QStringLiteral("320,00"));
  }

  // The thirteenth salary sums its own lines with the table and competence of its SEFIP
  // month.
  void decimoTerceiro() {
    tabelaInss();
    // A second version in force from December with the employer at 21 %. Month 13 maps to SEFIP
    // month 12, so this version must be chosen over the January one with 20 %.
    tabelaInss("0010", QDate(2020, 12, 1), 2100);
    Insere(con(), PeriodoTeste{.mes = QStringLiteral("13"),
                               .mesSefip = QStringLiteral("12"),
                               .anoSefip = QStringLiteral("2020")});
    servidor(QStringLiteral("00000001"));
    Insere(con(), MensalTeste{.servidor = QStringLiteral("00000001"),
                              .mes = QStringLiteral("13"),
                              .situacaoFuncional = QStringLiteral("TRABALHANDO")});
    // A January line that must stay out: had it been included, the base would be 4.000,00 instead
    // of 1.000,00.
    linha(QStringLiteral("00000001"), QStringLiteral("998"), "240,00", R("3.000,00"), R("600,00"));
    linha(QStringLiteral("00000001"), QStringLiteral("995"), "80,00", R("1.000,00"), R("210,00"),
          QStringLiteral("13"));
    imprime(52, QStringLiteral("13"));
    QCOMPARE(caixa(QStringLiteral("12 - Competência")), QStringLiteral("12/2020"));
    QCOMPARE(caixa(QStringLiteral("10 - Aliquota Patronal")), QStringLiteral("21,00%"));
    QCOMPARE(caixa(QStringLiteral("5 - Base de Cálculo")), QStringLiteral("1.000,00"));
    QCOMPARE(caixa(QStringLiteral("13 - ( + ) Valor do Segurado")), QStringLiteral("80,00"));
    QCOMPARE(caixa(QStringLiteral("15 - ( + ) Valor Rat")), QStringLiteral("30,00"));
    // 80,00 + 210,00 + 30,00, the last being 3 % of 1.000,00.
    QCOMPARE(caixa(QStringLiteral("20 - ( = ) Valor Líquido")), QStringLiteral("320,00"));
  }

  // The own regime: monthly and thirteenth contributions of one employee both count, the
  // maternity pay comes from its event, and there is no RAT.
  void guiaRpps() {
    tabelaRpps();
    servidor(QStringLiteral("00000001"));
    linha(QStringLiteral("00000001"), QStringLiteral("997"), "330,00", R("3.000,00"), R("660,00"));
    linha(QStringLiteral("00000001"), QStringLiteral("994"), "110,00", R("1.000,00"), R("220,00"));
    linha(QStringLiteral("00000001"), QStringLiteral("897"), "40,00");
    linha(QStringLiteral("00000001"), QStringLiteral("887"), "500,00");
    linha(QStringLiteral("00000001"), QStringLiteral("787"), "60,00");
    // An INSS line on the same employee, which the own regime's guide must ignore. The base stays
    // 3.000,00 + 1.000,00 and the employee amount 330,00 + 110,00.
    linha(QStringLiteral("00000001"), QStringLiteral("998"), "99,00", R("900,00"), R("180,00"));
    imprime(49);
    QVERIFY(textos().contains(QStringLiteral("RPPS - REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL")));
    QVERIFY(!textos().contains(QStringLiteral("11 - Aliquota Rat")));
    QCOMPARE(caixa(QStringLiteral("5 - Base de Cálculo")), QStringLiteral("4.000,00"));
    QCOMPARE(caixa(QStringLiteral("9 - Alíquota Segurado")), QStringLiteral("11,00%"));
    QCOMPARE(caixa(QStringLiteral("10 - Aliquota Patronal")), QStringLiteral("22,00%"));
    // With no RAT boxes the numbering shifts: the competence is box 11 here and 12 on the INSS
    // layout, and the net value is 18 instead of 20.
    QCOMPARE(caixa(QStringLiteral("11 - Competência")), QStringLiteral("01/2020"));
    QCOMPARE(caixa(QStringLiteral("12 - ( + ) Valor do Segurado")), QStringLiteral("440,00"));
    QCOMPARE(caixa(QStringLiteral("13 - ( + ) Valor Patronal")), QStringLiteral("880,00"));
    QCOMPARE(caixa(QStringLiteral("14 - ( - ) Salário Família")), QStringLiteral("40,00"));
    QCOMPARE(caixa(QStringLiteral("15 - ( - ) Salário Maternidade")), QStringLiteral("500,00"));
    QCOMPARE(caixa(QStringLiteral("16 - ( - ) Auxílio Doença")), QStringLiteral("60,00"));
    QCOMPARE(caixa(QStringLiteral("17 - ( + ) Juros / Mora")), QStringLiteral("0,00"));
    // 440,00 + 880,00 - 40,00 - 500,00 - 60,00 = 720,00.
    QCOMPARE(caixa(QStringLiteral("18 - ( = ) Valor Líquido")), QStringLiteral("720,00"));
  }

  // The own regime on the INSS boxes: the fund's name, RAT zero, maternity from the month
  // record.
  void guiaRppsSelecao() {
    tabelaRpps();
    servidor(QStringLiteral("00000001"), QStringLiteral("1"), QStringLiteral("TRABALHANDO"),
             QStringLiteral("01"), R("300,00"));
    linha(QStringLiteral("00000001"), QStringLiteral("997"), "330,00", R("3.000,00"), R("660,00"));
    // A maternity event that differs from the 300,00 in the month record, so box 17 shows which
    // source was used. guiaRpps() expects this same event to count on guide 49.
    linha(QStringLiteral("00000001"), QStringLiteral("887"), "500,00");
    imprime(81);
    QVERIFY(textos().contains(QStringLiteral("FUNDO MUNICIPAL DE PREVIDÊNCIA")));
    QCOMPARE(caixa(QStringLiteral("11 - Aliquota Rat")), QStringLiteral("0,00%"));
    QCOMPARE(caixa(QStringLiteral("15 - ( + ) Valor Rat")), QStringLiteral("0,00"));
    QCOMPARE(caixa(QStringLiteral("17 - ( - ) Salário Maternidade")), QStringLiteral("300,00"));
    // 330,00 + 660,00 - 300,00 = 690,00; the 500,00 event plays no part.
    QCOMPARE(caixa(QStringLiteral("20 - ( = ) Valor Líquido")), QStringLiteral("690,00"));
  }

  // Without a table in force the rates are empty or zero and the amounts still print.
  void semTabela() {
    servidor(QStringLiteral("00000001"));
    linha(QStringLiteral("00000001"), QStringLiteral("998"), "240,00", R("3.000,00"), R("600,00"));
    imprime(52);
    QCOMPARE(doc->quantidadePaginas(), 1);
    // The value is printed as an empty text, so the box is found and the result differs from the
    // "<no box" marker.
    QCOMPARE(caixa(QStringLiteral("9 - Alíquota Segurado")), QString());
    QCOMPARE(caixa(QStringLiteral("10 - Aliquota Patronal")), QStringLiteral("0,00%"));
    QCOMPARE(caixa(QStringLiteral("11 - Aliquota Rat")), QStringLiteral("0,00%"));
    QCOMPARE(caixa(QStringLiteral("15 - ( + ) Valor Rat")), QStringLiteral("0,00"));
    // 240,00 + 600,00 come from the stored line. RAT depends on the table's rate, so without a
    // table it adds nothing.
    QCOMPARE(caixa(QStringLiteral("20 - ( = ) Valor Líquido")), QStringLiteral("840,00"));
  }

  // No line in the scope: one page, zeros everywhere.
  void semLinhas() {
    tabelaInss();
    imprime(53);
    QCOMPARE(doc->quantidadePaginas(), 1);
    QCOMPARE(caixa(QStringLiteral("5 - Base de Cálculo")), QStringLiteral("0,00"));
    QCOMPARE(caixa(QStringLiteral("6 - Nº de Empreg. Ativos/Efetivos")), QStringLiteral("00000"));
    QCOMPARE(caixa(QStringLiteral("20 - ( = ) Valor Líquido")), QStringLiteral("0,00"));
  }

  // The selector's guides count only SEFIP employees with positive lines under the filters.
  void filtrosDoSeletor() {
    tabelaInss();
    servidor(QStringLiteral("00000001"));
    linha(QStringLiteral("00000001"), QStringLiteral("998"), "240,00", R("3.000,00"), R("600,00"));
    Insere(con(), ServidorTeste{.id = QStringLiteral("00000002")});  // not in the SEFIP
    Insere(con(), MensalTeste{.servidor = QStringLiteral("00000002")});
    linha(QStringLiteral("00000002"), QStringLiteral("998"), "100,00", R("1.000,00"), R("200,00"));
    // Built directly instead of through imprime(), because this test passes its own description
    // and filter values. The description ends up in box 2.
    auto f = std::make_unique<TFrm_GuiaInssFiltros>(con());
    FiltrosRelatorio filtros;
    filtros.PSERVIDOR = QStringLiteral("00000001");
    f->Abre(::Periodo::De(1, 2020), QStringLiteral("Servidor: 00000001"), filtros.valores());
    doc = f->Prepara();
    QCOMPARE(caixa(QStringLiteral("2 - Centro de Custo")), QStringLiteral("Servidor: 00000001"));
    QCOMPARE(caixa(QStringLiteral("5 - Base de Cálculo")), QStringLiteral("3.000,00"));
    QCOMPARE(caixa(QStringLiteral("6 - Nº de Empreg. Ativos/Efetivos")), QStringLiteral("00001"));
  }
};

// Generates the main function that runs the private slots. Q_OBJECT is used inside a .cpp, so
// moc's output has to be included here, after the class definition.
QTEST_MAIN(TstGuiasRecolhimento)
#include "tst_guias_recolhimento.moc"

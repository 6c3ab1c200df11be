#include <QTest>
#include <optional>

#include "app/dados/Conexao.h"
#include "app/nucleo/uExtenso.h"
#include "app/nucleo/uGlobal.h"
#include "payroll/Motor.h"
#include "reports/engine/Exportacao.h"
#include "reports/uFrm_HoleriteServidor.h"
#include "reports/uFrm_RelatoriosHolerite.h"
#include "support/DocumentoTeste.h"
#include "support/FixturasBanco.h"
#include "support/FolhaRelatoriosTeste.h"
#include "support/ModuloPrincipalTeste.h"

// The payslips of a payroll period (forms 26, 27 and 28) on a small payroll, opened as
// their dialogs open them and read on the laid-out pages.
class TstHolerites : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  bd::Conexao& con() { return modulo->conexao(); }

  static FiltrosRelatorio servidor(const char* id) {
    FiltrosRelatorio f;
    f.PSERVIDOR = QString::fromLatin1(id);
    return f;
  }
  rel::Documento holerites26(const FiltrosRelatorio& filtros = {}) {
    TFrm_HoleritesFiltros f(con());
    f.Abre(::Periodo::De(1, 2020), filtros);
    return f.Prepara();
  }
  // `quantos` more entries for the employee on events 111 onwards: credits up to the
  // `creditos`-th, debits after; the i-th is worth 10,00 and i cents.
  void maisLancamentos(const char* servidor, int quantos, int creditos) {
    for (int i = 1; i <= quantos; ++i) {
      const QByteArray evento = QByteArray::number(110 + i);
      const char* tipo = i <= creditos ? "C" : "D";
      Insere(con(), LancamentoTeste{.servidor = QString::fromLatin1(servidor),
                                    .evento = QString::fromLatin1(evento),
                                    .tipo = QString::fromLatin1(tipo),
                                    .valor = Dinheiro::deCentavos(1000 + i)});
      InsereEventoFolhaRelatorios(con(), evento.constData(),
                                  qPrintable(QStringLiteral("EVENTO %1").arg(i)), tipo);
    }
  }
  // Each page's slips, in order, separated by spaces: the employee number, ":", the number of
  // lines, and "+T" when the totals follow. A band away from its slip's page shows there as
  // "(continua NAME)".
  static QStringList holeritesPorPagina(const rel::Documento& d) {
    QStringList paginas;
    QString matricula;
    int pagina = 0, linhas = 0;
    bool totais = false;
    const auto fecha = [&] {
      if (pagina > 0)
        paginas[pagina - 1] += QStringLiteral(" %1:%2%3")
                                   .arg(matricula)
                                   .arg(linhas)
                                   .arg(totais ? QStringLiteral("+T") : QString());
    };
    for (const BandaLida& b : BandasLidas(d)) {
      while (int(paginas.size()) < b.pagina)
        paginas << QString();
      if (b.nome == u"DetailBand1") {
        fecha();
        matricula = b.texto.section(QStringLiteral("Matricula : |"), 1).section(u'|', 0, 0);
        pagina = b.pagina;
        linhas = 0;
        totais = false;
      } else if (b.pagina != pagina) {
        paginas[b.pagina - 1] += QStringLiteral(" (continua %1)").arg(b.nome);
      }
      if (b.nome == u"QRSubDetail1") ++linhas;
      if (b.nome == u"Rodape") totais = true;
    }
    fecha();
    for (QString& p : paginas)
      p = p.trimmed();
    return paginas;
  }
  // The employee number of each slip, in order.
  static QStringList matriculas(const rel::Documento& d) {
    QStringList r;
    for (const QString& t : TextosDasBandas(d, QStringLiteral("DetailBand1")))
      r << t.section(QStringLiteral("Matricula : |"), 1).section(u'|', 0, 0);
    return r;
  }

 private slots:
  void init() {
    modulo.emplace();
    Global.OrgaoNome = QStringLiteral("PREFEITURA MUNICIPAL");
    Global.OrgaoCidade = QStringLiteral("MACEIO");
    Global.CorFaixa1 = QStringLiteral("clSilver");
    Global.CorFaixa2 = QStringLiteral("clWhite");
    InsereFolhaRelatorios(con());
  }
  void cleanup() { modulo.reset(); }

  // Every employee with a positive net, whatever the situation, by work place and name.
  void todosDoPeriodo() {
    const rel::Documento d = holerites26();
    QCOMPARE(matriculas(d),
             QStringList({"00000001", "00000004", "00000002", "00000005", "00000003"}));
    QVERIFY(rel::ComoTexto(d).contains(u"Folha : 01/2020"));
  }

  // A slip never splits across two pages: when the rest of the page cannot hold it whole, it
  // starts the next one; a following slip is a slip of its own. A whole slip (168 to 177 mm)
  // leaves no room for another on A4 (277 mm between the margins); two following slips
  // (119 mm) share a page.
  void holeriteInteiroNumaPagina_data() {
    QTest::addColumn<int>("formulario");
    QTest::addColumn<QStringList>("paginas");
    // By work place and name: ANA 20 entries, DANIEL 1, BRUNO 14, EVA 1, CARLA 30.
    QTest::newRow("26") << 26
                        << QStringList{"00000001:14",   "00000001:14+T", "00000004:12+T",
                                       "00000002:14+T", "00000005:12+T", "00000003:14 00000003:14",
                                       "00000003:13+T"};
    // Active employees only: DANIEL is suspended.
    QTest::newRow("28") << 28
                        << QStringList{"00000001:14",   "00000001:14+T",           "00000002:14+T",
                                       "00000005:12+T", "00000003:14 00000003:14", "00000003:13+T"};
  }
  void holeriteInteiroNumaPagina() {
    QFETCH(int, formulario);
    QFETCH(QStringList, paginas);
    maisLancamentos("00000001", 17, 17);
    maisLancamentos("00000002", 12, 12);
    maisLancamentos("00000003", 28, 28);
    rel::Documento d;
    if (formulario == 26) {
      d = holerites26();
    } else {
      TFrm_HoleritesLocacoes f(con());
      f.Abre(::Periodo::De(1, 2020), QStringLiteral("0000"), QStringLiteral("9999"));
      d = f.Prepara();
    }
    QCOMPARE(holeritesPorPagina(d), paginas);
    QCOMPARE(d.quantidadePaginas(), paginas.size());
  }

  // The employee register's payslip: every slip starts a page.
  void holeritePorPaginaDoCadastro() {
    maisLancamentos("00000001", 17, 17);
    TFrm_HoleriteServidor f(con());
    f.AbreHolerites(::Periodo::De(1, 2020),
                    {{QStringLiteral("COD_FUNCIONARIO"), QStringLiteral("00000001")}});
    const rel::Documento d = f.Prepara();
    QCOMPARE(holeritesPorPagina(d), (QStringList{"00000001:14", "00000001:14+T"}));
  }

  void filtros_data() {
    QTest::addColumn<QString>("parametro");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QStringList>("esperados");
    QTest::newRow("situação") << "PSITUACAO"
                              << "SUSTADO" << QStringList{"00000004"};
    QTest::newRow("locação") << "PLOCACAO"
                             << "0002" << QStringList{"00000002", "00000005"};
    QTest::newRow("centro") << "PCENTRO"
                            << "0020" << QStringList{"00000002", "00000003"};
  }
  void filtros() {
    QFETCH(QString, parametro);
    QFETCH(QString, valor);
    QFETCH(QStringList, esperados);
    FiltrosRelatorio f;
    if (parametro == u"PSITUACAO") f.PSITUACAO = valor;
    if (parametro == u"PLOCACAO") f.PLOCACAO = valor;
    if (parametro == u"PCENTRO") f.PCENTRO = valor;
    QCOMPARE(matriculas(holerites26(f)), esperados);
  }

  // Forms 27 and 28: active employees of a range of cost centres or work places.
  void faixa_data() {
    QTest::addColumn<int>("formulario");
    QTest::addColumn<QString>("um");
    QTest::addColumn<QString>("dois");
    QTest::addColumn<QStringList>("esperados");
    QTest::newRow("27 um centro") << 27 << "0010"
                                  << "0010" << QStringList{"00000001", "00000005"};
    QTest::newRow("27 todos") << 27 << "0000"
                              << "9999"
                              << QStringList{"00000001", "00000002", "00000005", "00000003"};
    QTest::newRow("28 duas locações") << 28 << "0002"
                                      << "0003" << QStringList{"00000002", "00000005", "00000003"};
    QTest::newRow("28 faixa vazia") << 28 << "0004"
                                    << "0009" << QStringList{""};
  }
  void faixa() {
    QFETCH(int, formulario);
    QFETCH(QString, um);
    QFETCH(QString, dois);
    QFETCH(QStringList, esperados);
    std::unique_ptr<TFrm_HoleriteFaixa> f;
    if (formulario == 27)
      f = std::make_unique<TFrm_HoleritesCentros>(con());
    else
      f = std::make_unique<TFrm_HoleritesLocacoes>(con());
    f->Abre(::Periodo::De(1, 2020), um, dois);
    QCOMPARE(matriculas(f->Prepara()), esperados);
  }

  // Twenty entries: 14 lines, then 6 more on a second slip with the same header, completed
  // with blank lines; totals, net, words and margin once, over all twenty.
  void vinteLancamentos() {
    maisLancamentos("00000001", 17, 10);
    const rel::Documento d = holerites26(servidor("00000001"));
    const QStringList cabecalhos = TextosDasBandas(d, QStringLiteral("DetailBand1"));
    QCOMPARE(cabecalhos.size(), 2);
    QCOMPARE(cabecalhos[0], cabecalhos[1]);
    const QStringList linhas = TextosDasBandas(d, QStringLiteral("QRSubDetail1"));
    QCOMPARE(linhas.size(), 28);
    for (int i = 0; i < 20; ++i)
      QVERIFY2(!linhas[i].startsWith(u'|'), qPrintable(linhas[i]));
    for (int i = 20; i < 28; ++i)
      QCOMPARE(linhas[i], QStringLiteral("|||||"));
    const QStringList rodapes = TextosDasBandas(d, QStringLiteral("Rodape"));
    QCOMPARE(rodapes.size(), 1);
    // Credits 2.000,00 + 10 x 10,00 + 0,55; debits 300,00 + 7 x 10,00 + 0,98.
    QVERIFY2(rodapes[0].startsWith(u"Total Proventos/Descontos :|2.100,55|370,98|"
                                   u"Total Líquido :|1.729,57"),
             qPrintable(rodapes[0]));
    QVERIFY(rodapes[0].contains(QStringLiteral("( ") + ValorPorExtenso(R("1729.57")) +
                                QStringLiteral(" )")));
  }

  // Eleven blank lines follow the entries; the lines alternate so that the slip's last line
  // takes the second colour.
  void linhasECores_data() {
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<int>("linhas");
    QTest::addColumn<QString>("primeiraCor");
    QTest::newRow("uma entrada") << "00000005" << 12 << "#c0c0c0";
    QTest::newRow("duas entradas") << "00000002" << 13 << "#ffffff";
    QTest::newRow("três entradas") << "00000001" << 14 << "#c0c0c0";
  }
  void linhasECores() {
    QFETCH(QString, servidor);
    QFETCH(int, linhas);
    QFETCH(QString, primeiraCor);
    FiltrosRelatorio f;
    f.PSERVIDOR = servidor;
    const rel::Documento d = holerites26(f);
    QStringList cores;
    for (const BandaLida& b : BandasLidas(d))
      if (b.nome == u"QRSubDetail1") cores << b.cor.name();
    QCOMPARE(cores.size(), linhas);
    QCOMPARE(cores.first(), primeiraCor);
    QCOMPARE(cores.last(), QStringLiteral("#ffffff"));
    for (int i = 1; i < cores.size(); ++i)
      QVERIFY(cores[i] != cores[i - 1]);
    const QStringList textos = TextosDasBandas(d, QStringLiteral("QRSubDetail1"));
    QCOMPARE(textos.count(QStringLiteral("|||||")), 11);
  }

  void margem_data() {
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("margem");
    // (2.000,00 - 200,00) / 100 x 30 - 100,00
    QTest::newRow("consignável") << "00000001"
                                 << "Margem consignável : 440,00";
    // 400,00 consigned over 30 % of 1.000,00
    QTest::newRow("acima de 30 %") << "00000003"
                                   << "Margem consignável : 0,00";
  }
  void margem() {
    QFETCH(QString, servidor);
    QFETCH(QString, margem);
    FiltrosRelatorio f;
    f.PSERVIDOR = servidor;
    const QString rodape = TextosDasBandas(holerites26(f), QStringLiteral("Rodape")).value(0);
    QVERIFY2(rodape.endsWith(margem), qPrintable(rodape));
  }

  // A month without an entry of any event marked "Consignável" has no base to take 30 % of:
  // the payslip says the margin was not calculated, where 0,00 would read as a margin used up
  // by the borrower's loans. An employee with such an entry still gets his margin.
  void margemSemEventoConsignavel() {
    con().executar(QStringLiteral("UPDATE EVENTOS SET CONSIGNAVEL = 'N' WHERE IDEVENTO = '101'"));
    FiltrosRelatorio f;
    f.PSERVIDOR = QStringLiteral("00000001");
    QString rodape = TextosDasBandas(holerites26(f), QStringLiteral("Rodape")).value(0);
    QVERIFY2(rodape.endsWith(u"Margem consignável : não calculada (nenhum evento consignável)"),
             qPrintable(rodape));
    con().executar(QStringLiteral("UPDATE EVENTOS SET CONSIGNAVEL = 'S' WHERE IDEVENTO = '101'"));
    rodape = TextosDasBandas(holerites26(f), QStringLiteral("Rodape")).value(0);
    QVERIFY2(rodape.endsWith(u"Margem consignável : 440,00"), qPrintable(rodape));
  }

  void referenciaDaParcela() {
    const QStringList linhas =
        TextosDasBandas(holerites26(servidor("00000001")), QStringLiteral("QRSubDetail1"));
    QCOMPARE(linhas[0], QStringLiteral("101|SALARIO|N||2.000,00|"));
    QCOMPARE(linhas[1], QStringLiteral("300|EMPRESTIMO|N| 03/24||100,00"));
    QCOMPARE(linhas[2], QStringLiteral("998|INSS|N|||200,00"));
  }

  void mensagens_data() {
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("aniversário") << "00000001"
                                 << "FELIZ ANIVERSARIO";
    QTest::newRow("do mês") << "00000003"
                            << "MENSAGEM DO MES";
    QTest::newRow("maternidade") << "00000002"
                                 << "Licença Maternidade\nDias  : 30     /     Valor : 1.500,00";
    // Maternity wins over the birthday.
    QTest::newRow("maternidade no aniversário")
        << "00000001"
        << "Licença Maternidade\nDias  : 30     /     Valor : 1.500,00";
  }
  void mensagens() {
    QFETCH(QString, servidor);
    QFETCH(QString, mensagem);
    if (mensagem.startsWith(u"Licença"))
      con().executar(QStringLiteral("UPDATE MENSAL SET I_DIASMATERNIDADE = 30, "
                                    "N_VLRMATERNIDADE = 1500 WHERE IDSERVIDOR = :I"),
                     {{QStringLiteral("I"), servidor}});
    FiltrosRelatorio f;
    f.PSERVIDOR = servidor;
    const QStringList partes =
        TextosDasBandas(holerites26(f), QStringLiteral("Rodape")).value(0).split(u'|');
    QVERIFY2(partes.contains(mensagem), qPrintable(partes.join(u'|')));
  }

  // An empty selection prints one blank slip: header with empty fields, the column titles,
  // one blank line and the footer with totals of 0,00.
  void selecaoVazia() {
    const rel::Documento d = holerites26(servidor("99999999"));
    QCOMPARE(d.quantidadePaginas(), 1);
    const QStringList cabecalhos = TextosDasBandas(d, QStringLiteral("DetailBand1"));
    QCOMPARE(cabecalhos.size(), 1);
    QVERIFY(cabecalhos[0].contains(u"Matricula : ||"));
    QVERIFY(cabecalhos[0].contains(u"Folha : 01/2020"));
    QCOMPARE(TextosDasBandas(d, QStringLiteral("Cabecalho")).size(), 1);
    QCOMPARE(TextosDasBandas(d, QStringLiteral("QRSubDetail1")),
             QStringList{QStringLiteral("|||||")});
    const QString rodape = TextosDasBandas(d, QStringLiteral("Rodape")).value(0);
    QVERIFY2(rodape.startsWith(u"Total Proventos/Descontos :|0,00|0,00|Total Líquido :|0,00"),
             qPrintable(rodape));
  }

  // On a calculated period, each slip's totals are the month record's gross, deductions and
  // net.
  void totaisIguaisAoCalculo() {
    const calculo::ResumoExecucao r = calculo::Motor(con()).calcula(
        ::Periodo::LeCampos(QStringLiteral("01"), QStringLiteral("2020")), calculo::Ajustes{});
    QVERIFY(r.falhas.isEmpty());
    QVERIFY(r.calculados >= 5);
    const rel::Documento d = holerites26();
    QString matricula;
    QHash<QString, QString> totais;
    for (const BandaLida& b : BandasLidas(d)) {
      if (b.nome == u"DetailBand1")
        matricula = b.texto.section(QStringLiteral("Matricula : |"), 1).section(u'|', 0, 0);
      if (b.nome == u"Rodape") totais.insert(matricula, b.texto.section(u'|', 0, 4));
    }
    // The month records as the calculation stored them: gross, deductions and net, in cents.
    QHash<QString, QList<qint64>> mensais;
    for (const bd::Linha& m : con().consultar(
             QStringLiteral("SELECT IDSERVIDOR, N_BRUTO, N_DESCONTOS, N_LIQUIDO FROM MENSAL WHERE "
                            "MES = '01' AND ANO = '2020' AND N_LIQUIDO > 0")))
      mensais.insert(m[0].texto(), {m[1].dinheiro().centavos(), m[2].dinheiro().centavos(),
                                    m[3].dinheiro().centavos()});
    QCOMPARE(mensais, (QHash<QString, QList<qint64>>{{"00000001", {200000, 30000, 170000}},
                                                     {"00000002", {150000, 15000, 135000}},
                                                     {"00000003", {100000, 40000, 60000}},
                                                     {"00000004", {120000, 0, 120000}},
                                                     {"00000005", {90000, 0, 90000}}}));
    const QString rodape = QStringLiteral("Total Proventos/Descontos :|%1|%2|Total Líquido :|%3");
    QCOMPARE(totais,
             (QHash<QString, QString>{{"00000001", rodape.arg("2.000,00", "300,00", "1.700,00")},
                                      {"00000002", rodape.arg("1.500,00", "150,00", "1.350,00")},
                                      {"00000003", rodape.arg("1.000,00", "400,00", "600,00")},
                                      {"00000004", rodape.arg("1.200,00", "0,00", "1.200,00")},
                                      {"00000005", rodape.arg("900,00", "0,00", "900,00")}}));
  }

  // Every text shows whole in its place.
  void textosInteiros() {
    const QStringList cortados = TextosCortados(holerites26());
    QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(u'\n')));
  }
};

QTEST_MAIN(TstHolerites)
#include "tst_holerites.moc"

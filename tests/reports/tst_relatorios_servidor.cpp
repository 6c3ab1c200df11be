#include <QAction>
#include <QTest>
#include <optional>

#include "app/janelas/uCaixaEntrada.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/uExtenso.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uGlobalRotinas.h"
#include "employees/uFrm_Servidores.h"
#include "reports/RegistraRelatorios.h"
#include "reports/engine/Documento.h"
#include "reports/engine/Exportacao.h"
#include "reports/engine/JanelaPrevia.h"
#include "reports/engine/Pintor.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"

using rel::Documento;
using rel::Pagina;

// The reports of the employee register's context menu, printed for the bond on screen on a
// real database: the payslip, the service-time certificate, the two financial records and
// the month summary, checked on the laid-out pages and their text export.
class TstRelatoriosServidor : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  std::optional<Documento> visto;
  int previas = 0;
  QStringList perguntas;
  QStringList respostas;
  bd::Conexao& con() { return modulo->conexao(); }

  void sql(const QString& s, const bd::Parametros& p = {}) { con().executar(s, p); }
  void evento(const QString& id, const QString& nome, const QString& tipo,
              const QString& consignavel = QStringLiteral("N"),
              const QString& deduz = QStringLiteral("N"),
              const QString& consignado = QStringLiteral("N")) {
    // The built-in events come with the database.
    sql(QStringLiteral("UPDATE OR INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, CONSIGNAVEL, "
                       "DEDUZCONSIG, CONSIGNADO) VALUES (:I, :N, :T, :C, :D, :O) "
                       "MATCHING (IDEVENTO)"),
        {{"I", id}, {"N", nome}, {"T", tipo}, {"C", consignavel}, {"D", deduz}, {"O", consignado}});
  }
  void mensal(const QString& mes, const QString& ano = QStringLiteral("2020"),
              const QString& situacao = QStringLiteral("ATIVO"), qint64 liquido = 100000,
              qint64 faltas = 0, const QString& id = QStringLiteral("00000001")) {
    Insere(con(), MensalTeste{.servidor = id,
                              .mes = mes,
                              .ano = ano,
                              .situacao = situacao,
                              .cargo = "0001",
                              .centro = "0012",
                              .locacao = "0001",
                              .bruto = Dinheiro::deCentavos(liquido + 10000),
                              .liquido = Dinheiro::deCentavos(liquido),
                              .faltas = Dinheiro::deCentavos(faltas)});
  }
  void lanca(const QString& mes, const QString& evento, const QString& tipo, qint64 centavos,
             const QString& ano = QStringLiteral("2020"), const QString& referencia = {},
             int prazo = 999, int prazoTotal = 999, qint64 base = 0) {
    Insere(con(), LancamentoTeste{.servidor = "00000001",
                                  .mes = mes,
                                  .ano = ano,
                                  .evento = evento,
                                  .tipo = tipo,
                                  .valor = Dinheiro::deCentavos(centavos),
                                  .automatica = "N",
                                  .referencia = referencia,
                                  .prazo = prazo,
                                  .prazoTotal = prazoTotal,
                                  .base = Dinheiro::deCentavos(base)});
  }
  void periodo(const QString& mes, const QString& descricao, const QString& mesSefip,
               const QString& ano = QStringLiteral("2020")) {
    Insere(con(), PeriodoTeste{.mes = mes,
                               .ano = ano,
                               .mesSefip = mesSefip,
                               .anoSefip = ano,
                               .descricao = descricao,
                               .mensagem = "MENSAGEM DO MES",
                               .mensagemAniversario = "FELIZ ANIVERSARIO"});
  }

  // Runs an item of the register's context menu on the bond 00000001, answering the input
  // boxes with `r`.
  void executa(const char* acao, const QStringList& r = {}) {
    visto.reset();
    previas = 0;
    perguntas.clear();
    respostas = r;
    TFrm_Servidores f;
    f.AbreRegistro({{"UM", "00000001"}});
    f.AtivaDesativa();
    auto* a = f.findChild<QAction*>(QString::fromLatin1(acao));
    QVERIFY(a);
    QVERIFY(a->isEnabled());
    a->trigger();
  }
  // Texts of the printed bands of that name, band by band, joined by "|".
  QStringList bandas(const QString& nome) const {
    QStringList r;
    for (const Pagina& p : visto->paginas)
      for (const rel::BandaImpressa& b : p.bandas)
        if (b.nome == nome) r << p.textos(b).join(u'|');
    return r;
  }
  QString texto() const { return rel::ComoTexto(*visto); }
  // The printed texts of the bands of that name on the first page.
  std::vector<rel::ItemTexto> itensTexto(const QString& banda) const {
    std::vector<rel::ItemTexto> r;
    const Pagina& p = visto->paginas.front();
    for (const rel::BandaImpressa& b : p.bandas)
      if (b.nome == banda)
        for (int i = b.primeiroItem; i < b.fimItem; ++i)
          if (const auto* t = std::get_if<rel::ItemTexto>(&p.itens[size_t(i)])) r.push_back(*t);
    return r;
  }
  std::optional<rel::ItemTexto> itemTexto(const QString& banda, const QString& texto) const {
    for (const rel::ItemTexto& t : itensTexto(banda))
      if (t.texto == texto) return t;
    return std::nullopt;
  }
  // Where a printed text is cut: wider than its area as the report's font draws it, or out
  // of the frame the bands lie in.
  QString corte(const rel::ItemTexto& t) const {
    const Pagina& p = visto->paginas.front();
    const double largura = rel::LarguraDoTexto(t.texto, t.fonte);
    if (largura > t.area.width())
      return QStringLiteral("\"%1\" takes %2 mm in %3 mm")
          .arg(t.texto)
          .arg(largura)
          .arg(t.area.width());
    if (t.area.left() < p.esquerdaBandas - 1e-3 ||
        t.area.right() > p.esquerdaBandas + p.larguraBandas + 1e-3)
      return QStringLiteral("\"%1\" out of the frame: %2 to %3 mm")
          .arg(t.texto)
          .arg(t.area.left())
          .arg(t.area.right());
    return {};
  }

 private slots:
  void init() {
    modulo.emplace();
    RegistroDeJanelas::esquecerTudo();
    RegistraJanelasRelatorios();
    Global.NomeEstado = QStringLiteral("ESTADO DE ALAGOAS");
    Global.OrgaoNome = QStringLiteral("PREFEITURA MUNICIPAL");
    Global.OrgaoCidade = QStringLiteral("MACEIO");
    Global.OrgaoUF = QStringLiteral("AL");
    Global.OrgaoCNPJ = QStringLiteral("12.345.678/0001-95");
    Global.CorFaixa1 = QStringLiteral("clSilver");
    Global.CorFaixa2 = QStringLiteral("clWhite");
    sql(
        QStringLiteral("INSERT INTO ORGAO (IDORGAO, ORGAO, ASSINA1, FUNCAO1, REGISTRO1) VALUES "
                       "('12.345.678/0001-95', 'P', 'JOSE ASSINANTE', 'SECRETARIO', '123')"));
    InsereCadastrosDoServidor(con());
    Insere(con(), ServidorTeste{.id = "00000001", .nome = "ANA", .admissao = QDate(2018, 1, 1)});
    periodo(QStringLiteral("01"), QStringLiteral("JANEIRO"), QStringLiteral("01"));
    rel::InstalaVisualizador([this](const Documento& d) {
      visto = d;
      ++previas;
    });
    InstalaManipuladorEntrada([this](const PedidoEntrada& p) -> std::optional<QString> {
      perguntas << p.titulo + u'|' + p.pergunta + u'|' + p.padrao;
      if (respostas.isEmpty()) return std::nullopt;
      return respostas.takeFirst();
    });
  }
  void cleanup() {
    rel::InstalaVisualizador({});
    InstalaManipuladorEntrada({});
    modulo.reset();
  }

  // --- Every item ---

  void concluaDigitacao_data() {
    QTest::addColumn<QString>("acao");
    for (const char* a : {"Holerite", "CertidaoTempoServico", "FichaFinanceiraA",
                          "FichaFinanceiraB", "ResumoGeral"})
      QTest::newRow(a) << QString::fromLatin1(a);
  }
  void concluaDigitacao() {
    QFETCH(QString, acao);
    mensal(QStringLiteral("01"));
    GravadorMensagens msgs;
    TFrm_Servidores f;
    f.AbreRegistro({{"UM", "00000001"}});
    f.AtivaDesativa();
    f.Alterar();
    f.findChild<QAction*>(acao)->trigger();
    QCOMPARE(msgs.textos(), QStringList{"Conclua Digitação !"});
    QCOMPARE(previas, 0);
    QVERIFY(perguntas.isEmpty());
  }

  // --- Payslip ---

  void holeriteDeQuemNaoEstaAtivo_data() {
    QTest::addColumn<QString>("situacao");
    QTest::newRow("sustado") << "SUSTADO";
    QTest::newRow("sem mensal") << "";
  }
  void holeriteDeQuemNaoEstaAtivo() {
    QFETCH(QString, situacao);
    if (!situacao.isEmpty()) mensal(QStringLiteral("01"), QStringLiteral("2020"), situacao);
    evento(QStringLiteral("100"), QStringLiteral("SALARIO BASE"), QStringLiteral("C"));
    lanca(QStringLiteral("01"), QStringLiteral("100"), QStringLiteral("C"), 100000);
    executa("Holerite", {"01", "2020"});
    QVERIFY(visto);
    QCOMPARE(visto->quantidadePaginas(), 1);
    QVERIFY(visto->paginas.front().textos().isEmpty());
  }

  void holeriteSemResposta() {
    mensal(QStringLiteral("01"));
    executa("Holerite", {"01"});
    QCOMPARE(previas, 0);
    QCOMPARE(perguntas, QStringList({"Atenção|Informe Mês|01", "Atenção|Informe Ano|2020"}));
  }

  // The two boxes are read as every period is: 5 and 2020 ask for 05/2020; a year "20" is no
  // year, refused quoting what was typed, and nothing is previewed.
  void holeritePeriodoDigitado() {
    mensal(QStringLiteral("05"), QStringLiteral("2020"));
    executa("Holerite", {"5", "2020"});
    QVERIFY(visto);
    QVERIFY(bandas(QStringLiteral("DetailBand1")).value(0).contains(u"Folha : 05/2020"));

    GravadorMensagens msgs;
    executa("Holerite", {"5", "20"});
    QCOMPARE(previas, 0);
    QCOMPARE(msgs.textos(), QStringList{"Atenção, procedimento cancelado, período \"5/20\" "
                                        "inválido: ano \"20\" inválido: use quatro dígitos."});
  }

  // Twenty entries: two slips with the same header, fourteen lines each (the second
  // completed with blank lines); totals, net, words and margin over all twenty, once.
  void holeriteComVinteLancamentos() {
    mensal(QStringLiteral("01"));
    qint64 creditos = 0, debitos = 0;
    for (int i = 1; i <= 20; ++i) {
      const QString id = QStringLiteral("%1").arg(100 + i);
      const bool credito = i <= 12;
      evento(id, QStringLiteral("EVENTO %1").arg(i), credito ? "C" : "D");
      const qint64 valor = credito ? 100000 + i : 1000 + i;
      lanca(QStringLiteral("01"), id, credito ? "C" : "D", valor);
      (credito ? creditos : debitos) += valor;
    }
    executa("Holerite", {"01", "2020"});
    QVERIFY(visto);
    QCOMPARE(visto->quantidadePaginas(), 2);
    const QStringList cabecalhos = bandas(QStringLiteral("DetailBand1"));
    QCOMPARE(cabecalhos.size(), 2);
    QCOMPARE(cabecalhos[0], cabecalhos[1]);
    QVERIFY(cabecalhos[0].contains(u"Matricula : |00000001|Servidor  :|ANA"));
    const QStringList linhas = bandas(QStringLiteral("QRSubDetail1"));
    QCOMPARE(linhas.size(), 28);
    QCOMPARE(linhas[0], QStringLiteral("101|EVENTO 1|N||1.000,01|"));
    QCOMPARE(linhas[12], QStringLiteral("113|EVENTO 13|N|||10,13"));
    QCOMPARE(linhas[19], QStringLiteral("120|EVENTO 20|N|||10,20"));
    QCOMPARE(linhas[20], QStringLiteral("|||||"));
    QCOMPARE(linhas[27], QStringLiteral("|||||"));
    // The lines of each slip alternate, the last one in the second colour.
    const Pagina& p = visto->paginas.front();
    QStringList cores;
    for (const rel::BandaImpressa& b : p.bandas)
      if (b.nome == u"QRSubDetail1") cores << b.cor.name();
    QCOMPARE(cores.first(), QStringLiteral("#c0c0c0"));
    QCOMPARE(cores.last(), QStringLiteral("#ffffff"));
    const QStringList rodapes = bandas(QStringLiteral("Rodape"));
    QCOMPARE(rodapes.size(), 1);
    QCOMPARE(visto->paginas.front().banda(QStringLiteral("Rodape")), nullptr);
    const Dinheiro liquido = Dinheiro::deCentavos(creditos - debitos);
    QVERIFY2(rodapes[0].startsWith(QStringLiteral("Total Proventos/Descontos :|12.000,78|"
                                                  "81,32|Total Líquido :|11.919,46")),
             qPrintable(rodapes[0]));
    QVERIFY(rodapes[0].contains(QStringLiteral("( ") + ValorPorExtenso(liquido) +
                                QStringLiteral(" )")));
    QVERIFY(rodapes[0].contains(u"MENSAGEM DO MES"));
    // No event of the month is marked "Consignável": no margin to tell.
    QVERIFY2(rodapes[0].endsWith(u"Margem consignável : não calculada (nenhum evento consignável)"),
             qPrintable(rodapes[0]));
    QVERIFY(texto().contains(u"Declaro ter recebido a importância R$"));
  }

  // Eleven blank lines follow a single entry (twelve lines), the last in the second colour.
  void holeriteUmLancamento() {
    mensal(QStringLiteral("01"));
    evento(QStringLiteral("100"), QStringLiteral("SALARIO"), QStringLiteral("C"));
    lanca(QStringLiteral("01"), QStringLiteral("100"), QStringLiteral("C"), 100000);
    executa("Holerite", {"01", "2020"});
    QVERIFY(visto);
    const QStringList linhas = bandas(QStringLiteral("QRSubDetail1"));
    QCOMPARE(linhas.size(), 12);
    QCOMPARE(linhas[0], QStringLiteral("100|SALARIO|N||1.000,00|"));
    QCOMPARE(linhas.count(QStringLiteral("|||||")), 11);
    QStringList cores;
    for (const rel::BandaImpressa& b : visto->paginas.front().bandas)
      if (b.nome == u"QRSubDetail1") cores << b.cor.name();
    QCOMPARE(cores.first(), QStringLiteral("#c0c0c0"));
    QCOMPARE(cores.last(), QStringLiteral("#ffffff"));
  }

  void holeriteReferenciaEMargem() {
    mensal(QStringLiteral("01"));
    evento(QStringLiteral("100"), QStringLiteral("SALARIO"), QStringLiteral("C"), "S");
    evento(QStringLiteral("998"), QStringLiteral("INSS"), QStringLiteral("D"), "N", "S", "N");
    evento(QStringLiteral("300"), QStringLiteral("EMPRESTIMO"), QStringLiteral("D"), "N", "S", "S");
    evento(QStringLiteral("301"), QStringLiteral("SINDICATO"), QStringLiteral("D"));
    lanca(QStringLiteral("01"), QStringLiteral("100"), QStringLiteral("C"), 100000);
    lanca(QStringLiteral("01"), QStringLiteral("998"), QStringLiteral("D"), 20000);
    lanca(QStringLiteral("01"), QStringLiteral("300"), QStringLiteral("D"), 15000, "2020", "10%", 3,
          12);
    lanca(QStringLiteral("01"), QStringLiteral("301"), QStringLiteral("D"), 1000, "2020", "10%");
    executa("Holerite", {"1", "2020"});
    QVERIFY(visto);
    const QStringList linhas = bandas(QStringLiteral("QRSubDetail1"));
    QCOMPARE(linhas.size(), 14);
    QCOMPARE(linhas[0], QStringLiteral("100|SALARIO|N||1.000,00|"));
    QCOMPARE(linhas[1], QStringLiteral("300|EMPRESTIMO|N|10% 03/12||150,00"));
    QCOMPARE(linhas[2], QStringLiteral("301|SINDICATO|N|10%||10,00"));
    QCOMPARE(linhas[3], QStringLiteral("998|INSS|N|||200,00"));
    const QString rodape = bandas(QStringLiteral("Rodape")).value(0);
    // (1.000,00 - 200,00) x 30 % - 150,00
    QVERIFY2(rodape.endsWith(u"Margem consignável : 90,00"), qPrintable(rodape));
    QVERIFY(rodape.contains(u"Total Líquido :|640,00"));
  }

  void holeriteLiquidoZero() {
    mensal(QStringLiteral("01"));
    evento(QStringLiteral("100"), QStringLiteral("SALARIO"), QStringLiteral("C"));
    evento(QStringLiteral("300"), QStringLiteral("DESCONTO"), QStringLiteral("D"));
    lanca(QStringLiteral("01"), QStringLiteral("100"), QStringLiteral("C"), 50000);
    lanca(QStringLiteral("01"), QStringLiteral("300"), QStringLiteral("D"), 50000);
    // Born in January: the period's birthday message.
    sql(QStringLiteral("UPDATE SERVIDORES SET D_NASCIMENTO = '1980-01-20'"));
    executa("Holerite", {"01", "2020"});
    const QString rodape = bandas(QStringLiteral("Rodape")).value(0);
    QVERIFY(rodape.contains(u"( X X X X X X X X X X X X X X X X X X X X )"));
    QVERIFY(rodape.contains(u"FELIZ ANIVERSARIO"));
  }

  // The header's values show whole beside their labels: the full CPF in its field, a label
  // ending before its value begins.
  void holeriteCabecalhoLegivel_data() {
    QTest::addColumn<QString>("rotulo");
    QTest::addColumn<QString>("valor");
    QTest::newRow("CPF") << "CPF : "
                         << "529.982.247-25";
    QTest::newRow("centro de custo") << "Centro de Custo :"
                                     << "0012 EDUCACAO";
    QTest::newRow("matrícula") << "Matricula : "
                               << "00000001";
    QTest::newRow("RG") << "RG :"
                        << "12.345.678-90";
    QTest::newRow("PIS/PASEP") << "PIS/PASEP :"
                               << "123.45678.90-1";
    QTest::newRow("admissão") << "Admissão :"
                              << "01/01/2018";
    QTest::newRow("locação") << "Locação  : "
                             << "0001 ESCOLA";
  }
  void holeriteCabecalhoLegivel() {
    QFETCH(QString, rotulo);
    QFETCH(QString, valor);
    sql(
        QStringLiteral("UPDATE SERVIDORES SET CPF = '529.982.247-25', RG = '12.345.678-90', "
                       "PISPASEP = '123.45678.90-1'"));
    mensal(QStringLiteral("01"));
    executa("Holerite", {"01", "2020"});
    QVERIFY(visto);
    const auto r = itemTexto(QStringLiteral("DetailBand1"), rotulo);
    const auto v = itemTexto(QStringLiteral("DetailBand1"), valor);
    QVERIFY(r);
    QVERIFY2(v, qPrintable(bandas(QStringLiteral("DetailBand1")).value(0)));
    QVERIFY2(corte(*r).isEmpty(), qPrintable(corte(*r)));
    QVERIFY2(corte(*v).isEmpty(), qPrintable(corte(*v)));
    // On one line, the label's area ends where the value's begins, and its text before.
    QCOMPARE(r->area.top(), v->area.top());
    QVERIFY(r->area.right() <= v->area.left());
    const double fimRotulo = r->area.left() + rel::LarguraDoTexto(rotulo.trimmed(), r->fonte);
    QVERIFY2(fimRotulo + 1 <= v->area.left(),
             qPrintable(QStringLiteral("%1 + 1 > %2").arg(fimRotulo).arg(v->area.left())));
  }

  // --- Service-time certificate ---

  void certidao_data() {
    QTest::addColumn<QDate>("admissao");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QStringList>("anos");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("sentenca");
    QTest::newRow("três anos") << QDate(2018, 1, 1) << "06"
                               << QStringList{"2018|365|2|0|0|2|363", "2019|365|0|0|0|0|365",
                                              "2020|182|0|0|0|0|182"}
                               << "Total|912|2|0|0|2|910"
                               << "910  ( " + NumeroPorExtenso(910) +
                                      " ) dias,  Correspondendo a 2  (" + NumeroPorExtenso(2) +
                                      ") ano(s), 6  (" + NumeroPorExtenso(6) + ") mes(es) e 0  (" +
                                      NumeroPorExtenso(0) + ") dia(s).";
    QTest::newRow("um ano parcial")
        << QDate(2020, 3, 15) << "12" << QStringList{"2020|292|0|0|0|0|292"}
        << "Total|292|0|0|0|0|292"
        << "292  ( " + NumeroPorExtenso(292) + " ) dias,  Correspondendo a 0  (" +
               NumeroPorExtenso(0) + ") ano(s), 9  (" + NumeroPorExtenso(9) + ") mes(es) e 22  (" +
               NumeroPorExtenso(22) + ") dia(s).";
    QTest::newRow("décimo pela competência SEFIP")
        << QDate(2020, 1, 1) << "13" << QStringList{"2020|366|0|0|0|0|366"}
        << "Total|366|0|0|0|0|366"
        << "366  ( " + NumeroPorExtenso(366) + " ) dias,  Correspondendo a 1  (" +
               NumeroPorExtenso(1) + ") ano(s), 0  (" + NumeroPorExtenso(0) + ") mes(es) e 1  (" +
               NumeroPorExtenso(1) + ") dia(s).";
    QTest::newRow("admitido depois")
        << QDate(2021, 2, 1) << "06" << QStringList{} << "Total|0|0|0|0|0|0"
        << "0  ( " + NumeroPorExtenso(0) + " ) dias,  Correspondendo a 0  (" + NumeroPorExtenso(0) +
               ") ano(s), 0  (" + NumeroPorExtenso(0) + ") mes(es) e 0  (" + NumeroPorExtenso(0) +
               ") dia(s).";
  }
  void certidao() {
    QFETCH(QDate, admissao);
    QFETCH(QString, mes);
    QFETCH(QStringList, anos);
    QFETCH(QString, total);
    QFETCH(QString, sentenca);
    Global.PeriodoFolha = ::Periodo::LeCampos(mes, Global.PeriodoFolha.aaaa());
    if (mes != u"01") periodo(mes, QStringLiteral("X"), mes == u"13" ? "12" : mes);
    sql(QStringLiteral("UPDATE SERVIDORES SET D_ADMISSAO = :D, SEXO = 'M', PAI = 'PEDRO', "
                       "MAE = 'MARIA', CARTEIRA_PROFISSIONAL = '12345', CARTEIRA_UF = 'AL'"),
        {{"D", admissao}});
    mensal(mes);
    // Absences of 2018 (two periods), none of other years.
    mensal(QStringLiteral("03"), QStringLiteral("2018"), QStringLiteral("ATIVO"), 1, 150);
    mensal(QStringLiteral("13"), QStringLiteral("2018"), QStringLiteral("ATIVO"), 1, 50);
    executa("CertidaoTempoServico");
    QVERIFY(visto);
    QCOMPARE(bandas(QStringLiteral("QRSubDetail1")), anos);
    QCOMPARE(bandas(QStringLiteral("Totais")), QStringList{total});
    const QString corpo = bandas(QStringLiteral("DetailBand1")).value(0);
    QVERIFY(corpo.contains(u"1.5 - |Cargo|PROFESSOR|1.5.2 - |Lotação|ESCOLA"));
    QVERIFY(corpo.contains(u"1.4.1 - |CTPS|12345 / AL"));
    QVERIFY(corpo.contains(u"Lei 6226 de 14|de Julho de 1975."));
    const QString fim = mes == u"06" ? "30/06/2020" : "31/12/2020";
    QVERIFY2(corpo.contains(QStringLiteral("De : ") + admissao.toString("dd/MM/yyyy") +
                            QStringLiteral(" até : ") + fim),
             qPrintable(corpo));
    const QString resumo = bandas(QStringLiteral("SummaryBand1")).value(0);
    QCOMPARE(resumo, QStringList({"3 - Certificado",
                                  "Certificamos que no período acima referido, o interessado "
                                  "conta de efetivo exercício, tempo líquido de :",
                                  sentenca, DataPorExtenso("MACEIO (AL)", QDate::currentDate()),
                                  "JOSE ASSINANTE", "SECRETARIO", "123"})
                         .join(u'|'));
  }

  void certidaoSemCompetenciaSefip() {
    Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("14"), Global.PeriodoFolha.aaaa());
    GravadorMensagens msgs;
    executa("CertidaoTempoServico");
    QCOMPARE(previas, 0);
    QCOMPARE(msgs.quantidade(), 1);
    QVERIFY(msgs.ultimo().contains(u"competência SEFIP da folha 14/2020"));
  }

  // --- Financial record A ---

  void fichaA() {
    periodo(QStringLiteral("06"), QStringLiteral("JUNHO"), QStringLiteral("06"));
    periodo(QStringLiteral("12"), QStringLiteral("DEZEMBRO"), QStringLiteral("12"));
    periodo(QStringLiteral("13"), QStringLiteral("13 - Décimo"), QStringLiteral("12"));
    periodo(QStringLiteral("14"), QStringLiteral("14 - Complementar"), QStringLiteral("07"));
    for (const char* m : {"05", "06", "12", "13", "14"})
      mensal(QString::fromLatin1(m));
    mensal(QStringLiteral("07"), QStringLiteral("2020"), QStringLiteral("SUSTADO"));
    mensal(QStringLiteral("08"), QStringLiteral("2020"), QStringLiteral("ATIVO"), 0);
    lanca(QStringLiteral("06"), QStringLiteral("100"), QStringLiteral("C"), 150000);
    lanca(QStringLiteral("06"), QStringLiteral("998"), QStringLiteral("D"), 12000, "2020", {}, 999,
          999, 150000);
    lanca(QStringLiteral("06"), QStringLiteral("999"), QStringLiteral("D"), 3000, "2020", {}, 999,
          999, 138000);
    lanca(QStringLiteral("13"), QStringLiteral("200"), QStringLiteral("C"), 80000);
    lanca(QStringLiteral("13"), QStringLiteral("995"), QStringLiteral("D"), 6000, "2020", {}, 999,
          999, 80000);
    executa("FichaFinanceiraA", {"6", "2020"});
    QVERIFY(visto);
    QCOMPARE(perguntas,
             QStringList({"Atenção|Informe Mês Inicial|01", "Atenção|Informe Ano|2020"}));
    QCOMPARE(bandas(QStringLiteral("DetailBand1")),
             QStringList({"JUNHO|1.500,00|1.100,00|1.000,00|1.500,00|120,00|0,00|0,00|1.380,00|"
                          "30,00|0,00",
                          "14 - Complementar|0,00|1.100,00|1.000,00|0,00|0,00|0,00|0,00|0,00|"
                          "0,00|0,00",
                          "DEZEMBRO|0,00|1.100,00|1.000,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00",
                          "13 - Décimo|800,00|1.100,00|1.000,00|800,00|60,00|0,00|0,00|0,00|"
                          "0,00|0,00"}));
    QCOMPARE(bandas(QStringLiteral("SummaryBand1")),
             QStringList{"Total de Folhas : 004|2.300,00|4.400,00|4.000,00|2.300,00|180,00|0,00|"
                         "0,00|1.380,00|30,00|0,00"});
    const QString cabecalho = bandas(QStringLiteral("PageHeaderBand1")).value(0);
    QVERIFY(cabecalho.contains(u"F I C H A   F I N A N C E I R A"));
    QVERIFY(cabecalho.contains(u"Exercício : 2020"));
    QVERIFY(cabecalho.contains(u"Servidor : 00000001 - ANA"));
    QVERIFY(texto().contains(u"Base de Cálculo"));
  }

  // Every column of the financial records, its title and its total (down to "Faltas" on
  // record A) lies whole inside the frame.
  void fichasColunasNoQuadro_data() {
    QTest::addColumn<QString>("acao");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("A") << "FichaFinanceiraA"
                       << "Faltas";
    QTest::newRow("B") << "FichaFinanceiraB"
                       << "DEZ";
  }
  void fichasColunasNoQuadro() {
    QFETCH(QString, acao);
    QFETCH(QString, titulo);
    mensal(QStringLiteral("01"), QStringLiteral("2020"), QStringLiteral("ATIVO"), 123456789,
           123456789);
    evento(QStringLiteral("100"), QStringLiteral("SALARIO"), QStringLiteral("C"));
    lanca(QStringLiteral("01"), QStringLiteral("100"), QStringLiteral("C"), 123456789);
    executa(acao.toLatin1().constData(), {"01", "2020"});
    QVERIFY(visto);
    QVERIFY(itemTexto(QStringLiteral("ColumnHeaderBand1"), titulo));
    QVERIFY(itemTexto(QStringLiteral("DetailBand1"), QStringLiteral("1.234.567,89")));
    for (const char* banda : {"ColumnHeaderBand1", "DetailBand1", "SummaryBand1"})
      for (const rel::ItemTexto& t : itensTexto(QString::fromLatin1(banda)))
        QVERIFY2(corte(t).isEmpty(), qPrintable(QString::fromLatin1(banda) + u' ' + corte(t)));
  }

  void fichaAContaFolhas_data() {
    QTest::addColumn<int>("folhas");
    QTest::addColumn<QString>("resumo");
    QTest::newRow("nenhuma") << 0 << "T O T A L|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00";
    QTest::newRow("uma") << 1
                         << "Total de Folhas : 001|0,00|1.100,00|1.000,00|0,00|0,00|0,00|0,00|"
                            "0,00|0,00|0,00";
  }
  void fichaAContaFolhas() {
    QFETCH(int, folhas);
    QFETCH(QString, resumo);
    if (folhas) mensal(QStringLiteral("01"));
    executa("FichaFinanceiraA", {"01", "2020"});
    QCOMPARE(bandas(QStringLiteral("SummaryBand1")), QStringList{resumo});
  }

  // --- Financial record B ---

  void fichaB() {
    periodo(QStringLiteral("03"), QStringLiteral("MARCO"), QStringLiteral("03"));
    periodo(QStringLiteral("07"), QStringLiteral("JULHO"), QStringLiteral("07"));
    periodo(QStringLiteral("08"), QStringLiteral("AGOSTO"), QStringLiteral("08"));
    periodo(QStringLiteral("13"), QStringLiteral("DECIMO"), QStringLiteral("12"));
    periodo(QStringLiteral("14"), QStringLiteral("COMPLEMENTAR"), QStringLiteral("08"));
    for (const char* m : {"01", "03", "07", "13", "14"})
      mensal(QString::fromLatin1(m));
    mensal(QStringLiteral("08"), QStringLiteral("2020"), QStringLiteral("SUSTADO"));
    evento(QStringLiteral("100"), QStringLiteral("SALARIO"), QStringLiteral("C"));
    evento(QStringLiteral("150"), QStringLiteral("ABONO"), QStringLiteral("C"));
    evento(QStringLiteral("998"), QStringLiteral("INSS"), QStringLiteral("D"));
    for (const char* m : {"03", "07", "08"})
      lanca(QString::fromLatin1(m), QStringLiteral("100"), QStringLiteral("C"), 100000);
    lanca(QStringLiteral("13"), QStringLiteral("100"), QStringLiteral("C"), 50000);
    lanca(QStringLiteral("14"), QStringLiteral("150"), QStringLiteral("C"), 7000);
    lanca(QStringLiteral("07"), QStringLiteral("998"), QStringLiteral("D"), 9000);
    sql(
        QStringLiteral("INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE, PERMANENTE, D_INSS, "
                       "D_IRRF) VALUES ('00000001', '001', 'S', '2000-01-01', '2000-01-01')"));
    sql(
        QStringLiteral("INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE, PERMANENTE, D_INSS, "
                       "D_IRRF) VALUES ('00000001', '002', 'N', '2020-06-30', '2025-01-01')"));
    executa("FichaFinanceiraB", {"07", "2020"});
    QVERIFY(visto);
    const QString zeros = QStringLiteral("0,00|0,00|0,00|0,00|0,00|0,00|");
    QCOMPARE(bandas(QStringLiteral("DetailBand1")),
             QStringList({"100 - SALARIO|" + zeros + "1.000,00|0,00|0,00|0,00|0,00|0,00|500,00",
                          "150 - ABONO|" + zeros + "0,00|0,00|0,00|0,00|0,00|0,00|0,00",
                          "998 - INSS|" + zeros + "90,00|0,00|0,00|0,00|0,00|0,00|0,00"}));
    QCOMPARE(bandas(QStringLiteral("ChildBand1")),
             QStringList{"Eventos dos Proventos : 002|" + zeros +
                         "1.000,00|0,00|0,00|0,00|0,00|0,00|500,00"});
    QCOMPARE(bandas(QStringLiteral("ChildBand2")).size(), 1);
    QVERIFY(bandas(QStringLiteral("ChildBand2"))[0].startsWith(u"D E S C O N T O S|Evento|JAN"));
    // The subtotal and the titles sit between the last credit and the first debit.
    QStringList ordem;
    for (const rel::BandaImpressa& b : visto->paginas.front().bandas)
      if (b.nome != u"PageHeaderBand1" && b.nome != u"ColumnHeaderBand1") ordem << b.nome;
    QCOMPARE(ordem, QStringList({"DetailBand1", "DetailBand1", "ChildBand1", "ChildBand2",
                                 "DetailBand1", "SummaryBand1"}));
    QCOMPARE(
        bandas(QStringLiteral("SummaryBand1")),
        QStringList{"Eventos dos Descontos : 001|" + zeros +
                    "90,00|0,00|0,00|0,00|0,00|0,00|0,00|Total Geral dos Eventos : 003|" + zeros +
                    "1.090,00|0,00|0,00|0,00|0,00|0,00|500,00|Total Líquido dos "
                    "Eventos : 003|" +
                    zeros + "910,00|0,00|0,00|0,00|0,00|0,00|500,00"});
    const QString cab = bandas(QStringLiteral("ColumnHeaderBand1")).value(0);
    QVERIFY2(cab.contains(u"Servidor ..........:|00000001 ANA"), qPrintable(cab));
    QVERIFY(cab.contains(u"Depend. S.F ....:|01|Depend. IRRF ..:|02"));
    QVERIFY(cab.contains(u"P  R  O  V  E  N  T  O  S|Evento|JAN|FEV"));
  }

  void fichaBSoCreditosOuSoDebitos_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QStringList>("ordem");
    QTest::newRow("só créditos") << "C" << QStringList{"DetailBand1", "SummaryBand1"};
    QTest::newRow("só débitos") << "D"
                                << QStringList{"ChildBand1", "ChildBand2", "DetailBand1",
                                               "SummaryBand1"};
  }
  void fichaBSoCreditosOuSoDebitos() {
    QFETCH(QString, tipo);
    QFETCH(QStringList, ordem);
    mensal(QStringLiteral("01"));
    evento(QStringLiteral("100"), QStringLiteral("X"), tipo);
    lanca(QStringLiteral("01"), QStringLiteral("100"), tipo, 100000);
    executa("FichaFinanceiraB", {"01", "2020"});
    QStringList impressas;
    for (const rel::BandaImpressa& b : visto->paginas.front().bandas)
      if (b.nome != u"PageHeaderBand1" && b.nome != u"ColumnHeaderBand1") impressas << b.nome;
    QCOMPARE(impressas, ordem);
    const QString resumo = bandas(QStringLiteral("SummaryBand1")).value(0);
    QVERIFY(resumo.startsWith(tipo == u"C" ? u"Eventos dos Descontos : 000|0,00|"
                                           : u"Eventos dos Descontos : 001|1.000,00|"));
  }

  // --- Month summary ---

  void resumoGeral() {
    mensal(QStringLiteral("01"));
    evento(QStringLiteral("100"), QStringLiteral("SALARIO"), QStringLiteral("C"));
    evento(QStringLiteral("998"), QStringLiteral("INSS"), QStringLiteral("D"));
    lanca(QStringLiteral("01"), QStringLiteral("100"), QStringLiteral("C"), 100000);
    lanca(QStringLiteral("01"), QStringLiteral("998"), QStringLiteral("D"), 11000);
    // Another employee's entries stay out.
    Insere(con(), ServidorTeste{.id = "00000002", .nome = "BIA"});
    mensal(QStringLiteral("01"), QStringLiteral("2020"), QStringLiteral("ATIVO"), 1, 0,
           QStringLiteral("00000002"));
    Insere(con(), LancamentoTeste{.servidor = "00000002", .evento = "100", .valor = R("5.00")});
    executa("ResumoGeral");
    QVERIFY(visto);
    QCOMPARE(bandas(QStringLiteral("DetailBand1")),
             QStringList({"100|SALARIO|1.000,00||1|C", "998|INSS||110,00|1|D"}));
    QCOMPARE(bandas(QStringLiteral("SummaryBand1")),
             QStringList{"Total de Registros  : 000002|Total de Servidores : 000001|1.000,00|"
                         "110,00|890,00"});
    const QString cabecalho = bandas(QStringLiteral("PageHeaderBand1")).value(0);
    QVERIFY(cabecalho.contains(u"Resumo Geral : 00000001 - ANA"));
    QVERIFY(cabecalho.contains(u"Folha : 01/2020"));
    QCOMPARE(bandas(QStringLiteral("ColumnHeaderBand1")),
             QStringList{"Código|Eventos|Crédito|Débito|Líquido|Quant.|Tipo"});
    // A credit leaves the debit cell empty and the other way round, in the export too.
    QVERIFY(rel::ComoCsv(*visto).contains(u"998;INSS;;110,00;1;D"));
  }

  void resumoGeralSemLancamentosAtivos() {
    mensal(QStringLiteral("01"), QStringLiteral("2020"), QStringLiteral("SUSTADO"));
    evento(QStringLiteral("100"), QStringLiteral("SALARIO"), QStringLiteral("C"));
    lanca(QStringLiteral("01"), QStringLiteral("100"), QStringLiteral("C"), 100000);
    GravadorMensagens msgs;
    executa("ResumoGeral");
    // The report runs and lays out no page, so no preview opens: an empty summary is not printed.
    QVERIFY(msgs.textos().isEmpty());
    QCOMPARE(previas, 1);
    QVERIFY(visto->vazio());
  }
};

QTEST_MAIN(TstRelatoriosServidor)
#include "tst_relatorios_servidor.moc"

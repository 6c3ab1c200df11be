#include <QTest>

#include "app/dados/Conexao.h"
#include "app/nucleo/uGlobal.h"
#include "app/planilha/PlanilhaCsv.h"
#include "imports/planilhas/ImportacaoMensal.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"
#include "support/SessaoTeste.h"

using namespace importacoes;

namespace {

// Columns A to M, then the groups from N.
const QString kAntesDosGrupos = QStringLiteral(";;;;%1;;;;;;;;");
const QString kCabecalho = QStringLiteral("A;B;C;D;E\r\n");

// A row of the employee and its groups ("code;description;reference;credit;debit" each).
QString linha(const QString& servidor, const QStringList& grupos) {
  return kAntesDosGrupos.arg(servidor) + u';' + grupos.join(u';') + QStringLiteral("\r\n");
}

QString grupo(const QString& codigo, const QString& credito, const QString& debito,
              const QString& descricao = QStringLiteral("DESCRICAO"),
              const QString& referencia = QStringLiteral("30")) {
  return QStringList{codigo, descricao, referencia, credito, debito}.join(u';');
}

planilha::PlanilhaCsv planilhaDe(const QString& texto) {
  return planilha::PlanilhaCsv::deBytes(texto.toUtf8());
}

const PeriodoMensal kPeriodo{QStringLiteral("02"), QStringLiteral("2024")};

}  // namespace

// The legacy monthly sheet: its cells as read, and its entries stored on a real database.
class TstImportacaoMensal : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;
  bd::Conexao& con() { return banco->conexao(); }

  QStringList lancamentos() {
    QStringList l;
    for (const bd::Linha& r : con().consultar(QStringLiteral(
             "SELECT IDSERVIDOR, MES, ANO, IDEVENTO, TIPO, REFERENCIA, N_VALOR, N_SALDO, I_PRAZO, "
             "I_PRAZOT, PRIORIDADE, D_DATA, AUTOMATICA, N_BASE FROM FINANCEIRO ORDER BY "
             "IDSERVIDOR, IDEVENTO")))
      l << QStringLiteral("%1 %2/%3 %4 %5 %6 %7 %8 %9/%10 p%11 %12 %13 %14")
               .arg(r[0].texto(), r[1].texto(), r[2].texto(), r[3].texto(), r[4].texto(),
                    r[5].texto(), r[6].dinheiro().textoSimples(), r[7].dinheiro().textoSimples(),
                    r[8].texto())
               .arg(r[9].texto(), r[10].texto(), r[11].data().toString(u"dd/MM/yyyy"),
                    r[12].nulo() ? QStringLiteral("null") : r[12].texto(),
                    r[13].dinheiro().textoSimples());
    return l;
  }
  QString evento(const QString& codigo) {
    const auto l =
        con().primeira(QStringLiteral("SELECT EVENTO, TIPO FROM EVENTOS WHERE IDEVENTO = :E"),
                       {{QStringLiteral("E"), codigo}});
    return l ? (*l)[0].texto() + u'/' + (*l)[1].texto() : QString();
  }
  int contagem(const char* tabela) {
    return int(con()
                   .valor(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabela))
                   .inteiro());
  }
  ResultadoMensal importa(const QString& texto, bool zerar = false,
                          const PeriodoMensal& periodo = kPeriodo) {
    return GravaMensal(con(), LeMensal(planilhaDe(texto)), periodo, zerar);
  }

 private slots:
  void initTestCase() { PreparaSessaoTeste(); }
  // The employees the sheets name; any other is not in the register.
  void init() {
    banco.emplace();
    for (const char* s : {"00000001", "00000002", "00000123"})
      Insere(con(), ServidorTeste{.id = QString::fromLatin1(s)});
  }
  void cleanup() { banco.reset(); }

  void valorDaCelula_data() {
    QTest::addColumn<QString>("celula");
    QTest::addColumn<QString>("valor");  // empty: refused
    QTest::newRow("milhar e vírgula") << "1.234,56"
                                      << "1234.56";
    QTest::newRow("só dígitos") << "123456"
                                << "1234.56";
    QTest::newRow("moeda") << "R$ 10,00"
                           << "10.00";
    QTest::newRow("negativo") << "-50,00"
                              << "-50.00";
    QTest::newRow("negativo só dígitos") << "R$ -5"
                                         << "-0.50";
    QTest::newRow("um dígito") << "5"
                               << "0.50";
    QTest::newRow("dois dígitos") << "05"
                                  << "0.05";
    QTest::newRow("decimal com vírgula") << "100,5"
                                         << "100.50";
    QTest::newRow("decimal com ponto") << "100.5"
                                       << "100.50";
    QTest::newRow("vazia") << ""
                           << "";
    QTest::newRow("sem dígitos") << "R$"
                                 << "";
    QTest::newRow("três decimais") << "1,234"
                                   << "";
  }
  void valorDaCelula() {
    QFETCH(QString, celula);
    QFETCH(QString, valor);
    const auto v = ValorMensal(celula);
    if (valor.isEmpty()) {
      QVERIFY(!v);
    } else {
      QVERIFY(v);
      QCOMPARE(v->textoSimples(), valor);
    }
  }

  void dataDoLancamento_data() {
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QDate>("data");
    QTest::newRow("bissexto") << "02"
                              << "2024" << QDate(2024, 2, 29);
    QTest::newRow("fevereiro") << "02"
                               << "2023" << QDate(2023, 2, 28);
    QTest::newRow("abril") << "04"
                           << "2023" << QDate(2023, 4, 30);
    QTest::newRow("dezembro") << "12"
                              << "2023" << QDate(2023, 12, 31);
    QTest::newRow("décimo") << "13"
                            << "2023" << QDate();
    QTest::newRow("complementar") << "14"
                                  << "2023" << QDate();
  }
  void dataDoLancamento() {
    QFETCH(QString, mes);
    QFETCH(QString, ano);
    QFETCH(QDate, data);
    QCOMPARE(DataDoLancamentoMensal({mes, ano}), data);
  }

  void gravaOsGruposComTipoEValor() {
    const QString texto =
        kCabecalho +
        linha("123", {grupo("7", "20,00", "10,00", "GRATIFICACAO"), grupo("", "", ""),
                      grupo("8", "10,00", "20,00", "DESCONTO X"), grupo("9", "1500", "1500"),
                      grupo("10", "0", "0", "ZERO")}) +
        linha("2", {grupo("0", "x", "y"), grupo("11", "5", "0", "CINQUENTA CENTAVOS", "")});
    const ResultadoMensal r = importa(texto);
    QCOMPARE(r.lancamentos, 5);
    QCOMPARE(r.eventos, 5);
    QCOMPARE(lancamentos(), (QStringList{
                                "00000002 02/2024 011 C  0.50 0.50 1/1 p7 29/02/2024 null 0.00",
                                "00000123 02/2024 007 C 30 20.00 20.00 1/1 p7 29/02/2024 null 0.00",
                                "00000123 02/2024 008 D 30 20.00 20.00 1/1 p7 29/02/2024 null 0.00",
                                "00000123 02/2024 009 D 30 15.00 15.00 1/1 p7 29/02/2024 null 0.00",
                                "00000123 02/2024 010 D 30 0.00 0.00 1/1 p7 29/02/2024 null 0.00",
                            }));
    QCOMPARE(evento("007"), QStringLiteral("GRATIFICACAO/C"));
    QCOMPARE(evento("010"), QStringLiteral("ZERO/D"));
  }

  void periodoSemMesCalendarioFicaSemData() {
    importa(kCabecalho + linha("1", {grupo("7", "1,00", "0")}), false,
            {QStringLiteral("13"), QStringLiteral("2023")});
    QVERIFY(con().valor(QStringLiteral("SELECT D_DATA FROM FINANCEIRO")).nulo());
  }

  void primeiroGanhaEEventoExistenteFica() {
    Insere(con(), EventoTeste{.id = "007", .nome = "ANTIGO", .tipo = "C"});
    const QString texto =
        kCabecalho +
        linha("1", {grupo("7", "0", "30,00", "NOVO"), grupo("7", "9,00", "0"),
                    grupo("21", "0", "0", "PRIMEIRA"), grupo("21", "5,00", "0", "SEGUNDA")}) +
        linha("2", {grupo("21", "5,00", "0", "TERCEIRA")});
    const ResultadoMensal r = importa(texto);
    QCOMPARE(r.eventos, 1);
    QCOMPARE(r.lancamentos, 3);
    QCOMPARE(evento("007"), QStringLiteral("ANTIGO/C"));
    QCOMPARE(evento("021"), QStringLiteral("PRIMEIRA/D"));
    QCOMPARE(lancamentos()[0], QStringLiteral("00000001 02/2024 007 D 30 30.00 30.00 1/1 p7 "
                                              "29/02/2024 null 0.00"));
  }

  void segundaExecucaoNadaAcrescenta() {
    const QString texto = kCabecalho + linha("1", {grupo("7", "10,00", "0")}) +
                          linha("2", {grupo("7", "10,00", "0"), grupo("8", "0", "3,00")});
    importa(texto);
    const QStringList antes = lancamentos();
    const int eventos = contagem("EVENTOS");
    const ResultadoMensal r = importa(texto);
    QCOMPARE(r.eventos, 0);
    QCOMPARE(r.lancamentos, 0);
    QCOMPARE(r.existentes, 3);
    QCOMPARE(lancamentos(), antes);
    QCOMPARE(contagem("EVENTOS"), eventos);
  }

  void zerarMantemOsEventosDoSistema() {
    Insere(con(), EventoTeste{.id = "500"});
    Insere(con(), LancamentoTeste{.servidor = "00000009",
                                  .mes = "01",
                                  .ano = "2020",
                                  .evento = "500",
                                  .valor = R("1,00")});
    con().executar(
        QStringLiteral("UPDATE EVENTOS SET EVENTO = 'RENOMEADO' WHERE IDEVENTO = '998'"));
    importa(kCabecalho + linha("1", {grupo("998", "0", "12,00", "INSS DA PLANILHA"),
                                     grupo("7", "10,00", "0")}),
            true);
    QCOMPARE(evento("500"), QString());
    QCOMPARE(contagem("EVENTOS"), 21);
    for (int i = 1; i <= Global.EventosSistemaCodigos.tamanho(); ++i)
      QCOMPARE(evento(Global.EventosSistemaCodigos[i]),
               Global.EventosSistemaNomes[i] + u'/' + Global.EventosSistemaTipos[i]);
    QCOMPARE(lancamentos().size(), 2);
    QCOMPARE(lancamentos()[0].left(21), QStringLiteral("00000001 02/2024 007 "));
  }

  // "Zerar valores mensais" never empties a closed period: refused, naming the first closed
  // period that holds entries, with nothing changed. A closed period without entries, or
  // entries only in open periods, do not stop it.
  void zerarComFolhaFechada_data() {
    QTest::addColumn<bool>("recusa");
    QTest::newRow("fechadas com lançamentos") << true;
    QTest::newRow("fechada sem lançamentos") << false;
  }
  void zerarComFolhaFechada() {
    QFETCH(bool, recusa);
    Insere(con(), PeriodoTeste{.mes = "03", .ano = "2020", .situacao = "FECHADA"});
    Insere(con(), PeriodoTeste{.mes = "13", .ano = "2019", .situacao = "FECHADA"});
    Insere(con(), PeriodoTeste{.mes = "01", .ano = "2021", .situacao = "FECHADA"});
    Insere(con(), PeriodoTeste{.mes = "02", .ano = "2024"});
    Insere(con(), LancamentoTeste{.servidor = "00000009",
                                  .mes = "02",
                                  .ano = "2024",
                                  .evento = "100",
                                  .valor = R("1,00")});
    if (recusa) {
      Insere(con(), LancamentoTeste{.servidor = "00000009",
                                    .mes = "03",
                                    .ano = "2020",
                                    .evento = "100",
                                    .valor = R("1,00")});
      Insere(con(), LancamentoTeste{.servidor = "00000009",
                                    .mes = "13",
                                    .ano = "2019",
                                    .evento = "100",
                                    .valor = R("1,00")});
    }
    const QStringList antes = lancamentos();
    const int eventos = contagem("EVENTOS");
    const QString mensagem = QStringLiteral(
        "Atenção, procedimento cancelado, Folha Fechada! A folha 13/2019 está fechada e tem "
        "lançamentos, que seriam excluídos com os de todas as folhas.");
    QCOMPARE(RecusaZerar(con()), recusa ? std::optional(mensagem) : std::nullopt);
    try {
      importa(kCabecalho + linha("1", {grupo("7", "10,00", "0")}), true);
      QVERIFY(!recusa);
    } catch (const ErroImportacao& e) {
      QVERIFY(recusa);
      QCOMPARE(e.texto(), mensagem);
      QCOMPARE(lancamentos(), antes);
      QCOMPARE(contagem("EVENTOS"), eventos);
      return;
    }
    QCOMPARE(lancamentos().size(), 1);
  }

  // A sheet without a data line is refused, zerar or not, before anything is deleted.
  void planilhaSemDados_data() {
    QTest::addColumn<QString>("texto");
    QTest::newRow("vazia") << QString();
    QTest::newRow("linhas em branco") << QStringLiteral("\r\n;;\r\n \r\n");
    QTest::newRow("só o cabeçalho") << kCabecalho;
  }
  void planilhaSemDados() {
    QFETCH(QString, texto);
    Insere(con(), LancamentoTeste{.servidor = "00000009", .evento = "100", .valor = R("1,00")});
    try {
      importa(texto, true);
      QFAIL("a planilha foi aceita");
    } catch (const ErroImportacao& e) {
      QCOMPARE(e.texto(), planilha::kPlanilhaSemDados);
    }
    QCOMPARE(contagem("FINANCEIRO"), 1);
  }

  // A bad cell, or a line without any event, is refused naming it before anything is read
  // into the database, "Zerar" or not.
  void celulaRuimNomeiaLinhaEColunaENadaMuda_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("débito sem dígitos")
        << linha("1", {grupo("7", "1,00", "0"), grupo("8", "1,00", "")})
        << "linha 2, coluna W da planilha: valor inválido (\"\")";
    QTest::newRow("crédito do grupo 15")
        << linha("1", QStringList(14, grupo("", "", "")) << grupo("7", "abc", "0"))
        << "linha 2, coluna CI da planilha: valor inválido (\"abc\")";
    QTest::newRow("código com letras") << linha("1", {grupo("7A", "1,00", "0")})
                                       << "linha 2, coluna N da planilha: código de evento "
                                          "inválido (\"7A\")";
    QTest::newRow("código longo") << linha("1", {grupo("1234", "1,00", "0")})
                                  << "linha 2, coluna N da planilha: código de evento inválido "
                                     "(\"1234\")";
    QTest::newRow("matrícula longa") << linha("123456789", {grupo("7", "1,00", "0")})
                                     << "linha 2, coluna E da planilha: matrícula inválida "
                                        "(\"123456789\")";
    // A line that carries no event: a sheet split by another separator, text that is no sheet
    // of this kind, an employee without any group.
    QTest::newRow("outro separador")
        << linha("1", {grupo("7", "1,00", "0")}) +
               QStringLiteral("||||2|||||||||7|GRATIFICACAO|30|1|0\r\n")
        << "linha 3 da planilha: nenhum evento nas colunas N a CJ; o separador ou o leiaute do "
           "arquivo não é o esperado (\"||||2|||||||||7|GRATIFICACAO|30|1|0\")";
    QTest::newRow("lixo") << QStringLiteral("%PDF-1.4 \x01\x02 lixo\r\n")
                          << "linha 2 da planilha: nenhum evento nas colunas N a CJ";
    QTest::newRow("só a matrícula") << linha("1", {grupo("", "", "")})
                                    << "linha 2 da planilha: nenhum evento nas colunas N a CJ";
  }
  void celulaRuimNomeiaLinhaEColunaENadaMuda() {
    QFETCH(QString, texto);
    QFETCH(QString, mensagem);
    try {
      LeMensal(planilhaDe(kCabecalho + texto));
      QFAIL("a planilha foi aceita");
    } catch (const ErroImportacao& e) {
      QVERIFY2(e.texto().contains(mensagem), qPrintable(e.texto()));
    }
  }

  // Blank lines between the data lines are no lines without events.
  void linhasEmBrancoPuladas() {
    const ResultadoMensal r =
        importa(kCabecalho + linha("1", {grupo("7", "1,00", "0")}) +
                QStringLiteral(";;;; ;\r\n\r\n") + linha("2", {grupo("7", "2,00", "0")}));
    QCOMPARE(r.lancamentos, 2);
  }

  // A line of an employee the register lacks, or with a negative amount, is rejected whole,
  // with its reason; the other lines are booked.
  void linhasRecusadasComMotivo() {
    const ResultadoMensal r =
        importa(kCabecalho + linha("1", {grupo("7", "10,00", "0")}) +
                linha("99", {grupo("7", "10,00", "0"), grupo("8", "0", "1,00")}) +
                linha("2", {grupo("7", "1,00", "0"), grupo("8", "-10,00", "0")}) +
                linha("123", {grupo("8", "0", "-5")}));
    QCOMPARE(r.lancamentos, 1);
    QCOMPARE(r.textos(),
             (QStringList{
                 QStringLiteral("Linha 3 - Servidor : 00000099 Motivo : servidor não cadastrado"),
                 QStringLiteral(
                     "Linha 4 - Servidor : 00000002 Motivo : valor negativo (coluna V: -10,00)"),
                 QStringLiteral(
                     "Linha 5 - Servidor : 00000123 Motivo : valor negativo (coluna R: -5)")}));
    QCOMPARE(
        lancamentos(),
        (QStringList{QStringLiteral("00000001 02/2024 007 C 30 10.00 10.00 1/1 p7 29/02/2024 null "
                                    "0.00")}));
  }

  // A sheet whose every line is rejected changes nothing, "Zerar" or not: the entries of
  // every period and the events stay.
  void todasRecusadasNadaMuda_data() {
    QTest::addColumn<bool>("zerar");
    QTest::newRow("sem zerar") << false;
    QTest::newRow("zerando") << true;
  }
  void todasRecusadasNadaMuda() {
    QFETCH(bool, zerar);
    Insere(con(), EventoTeste{.id = "500"});
    Insere(con(), LancamentoTeste{.servidor = "00000001",
                                  .mes = "01",
                                  .ano = "2020",
                                  .evento = "500",
                                  .valor = R("1,00")});
    const QStringList antes = lancamentos();
    const int eventos = contagem("EVENTOS");
    const ResultadoMensal r = importa(kCabecalho + linha("99", {grupo("7", "10,00", "0")}) +
                                          linha("1", {grupo("7", "-1,00", "0")}),
                                      zerar);
    QCOMPARE(r.lancamentos, 0);
    QCOMPARE(r.eventos, 0);
    QCOMPARE(r.recusadas.size(), 2);
    QCOMPARE(lancamentos(), antes);
    QCOMPARE(contagem("EVENTOS"), eventos);
  }
};

QTEST_GUILESS_MAIN(TstImportacaoMensal)
#include "tst_importacao_mensal.moc"

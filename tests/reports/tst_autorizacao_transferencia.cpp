/*
 * Fills a database with a few employees and their net pay, lays out the transfer letter and
 * compares the texts of its bands. Each test inserts its own rows through liquido or sql, calls
 * carta to get the finished document, and reads it with detalhes and resumo. The module that owns
 * the connection lives from init to cleanup, so no rows are handed from one test to the next
 * through it.
 */
#include <QDate>
#include <QTest>
#include <optional>

#include "app/dados/Conexao.h"
#include "app/nucleo/uGlobal.h"
#include "reports/uFrm_AutorizacaoTransferencia.h"
#include "support/DocumentoTeste.h"
#include "support/FixturasBanco.h"
#include "support/ModuloPrincipalTeste.h"

using rel::Documento;

// The bank transfer authorisation letter, filled as the report selector fills it, on a
// real database: checked on the laid-out pages.
class TstAutorizacaoTransferencia : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo_;
  // Valid only between init and cleanup, while modulo_ holds a value.
  bd::Conexao& con() { return modulo_->conexao(); }
  void sql(const QString& s, const bd::Parametros& p = {}) { con().executar(s, p); }

  // An employee with his account and the net pay of 01/2020.
  void liquido(int n, const char* nome, Dinheiro valor) {
    // Pads the number with zeros to the eight characters of the key: 1 becomes 00000001.
    const QString id = QStringLiteral("%1").arg(n, 8, 10, QChar(u'0'));
    sql(QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, CPF, BANCO_AGENCIA, "
                       "BANCO_AGENCIA_DIGITO, BANCO_CONTA, BANCO_CONTA_DIGITO) VALUES (:I, :N, "
                       "'123.456.789-09', '1234', '5', '98765', 'X')"),
        {{"I", id}, {"N", nome}});
    // The month record is what carries the amount; its period must match the one in the request
    // given to carta.
    sql(QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, N_LIQUIDO) "
                       "VALUES (:I, '01', '2020', 'ATIVO', :L)"),
        {{"I", id}, {"L", valor}});
  }

  // The default request is 01/2020 with no filter; its description is printed in the title band.
  // The form is local, and the document is returned by value after Abre has filled it and Prepara
  // has laid it out.
  Documento carta(const PedidoSelecao& pedido = {
                      ::Periodo::De(1, 2020), {}, QStringLiteral("Todos os Servidores")}) {
    TFrm_AutorizacaoTransferencia f(con());
    AbreAutorizacaoTransferencia(f, con(), pedido);
    return f.Prepara();
  }

  static QStringList detalhes(const Documento& d) {
    QStringList r;
    // The prefix with its colon and space is 13 characters long, so mid(13) leaves just the joined
    // texts of the row.
    for (const QString& l : CorpoDoDocumento(d))
      if (l.startsWith(QStringLiteral("DetailBand1: "))) r << l.mid(13);
    return r;
  }
  static QString resumo(const Documento& d) {
    // The summary is looked for on the last page, since it comes after all the rows; the document
    // must have at least one page.
    return TextosDaBanda(d.paginas.back(), QStringLiteral("SummaryBand1"));
  }

 private slots:
  void init() {
    // Qt Test runs init before each test, so every test starts with a newly built module.
    modulo_.emplace();
    Global.OrgaoNome = QStringLiteral("PREFEITURA MUNICIPAL DE TESTE");
    Global.TituloRelatorio = QStringLiteral("Autorização de Transferência");
  }
  void cleanup() { modulo_.reset(); }

  // Only positive net pay is transferred: one line each, with agency and account.
  void soLiquidoPositivo() {
    // The four amounts surround the limit: zero and -5,00 must drop out, while 0,01 must stay. The
    // total is therefore 1.234,56 + 0,01 = 1.234,57 over two transfers.
    liquido(1, "Ana Souza", R("1.234,56"));
    liquido(2, "Bruno", R("0,00"));
    liquido(3, "Carla", R("-5,00"));
    liquido(4, "Davi", R("0,01"));
    const Documento d = carta();
    QCOMPARE(detalhes(d),
             QStringList({"00000001|Ana Souza|123.456.789-09|1234|-|5|98765|-|X|1.234,56",
                          "00000004|Davi|123.456.789-09|1234|-|5|98765|-|X|0,01"}));
    QVERIFY2(resumo(d).startsWith(QStringLiteral("Transferencias : 000002|1.234,57|")),
             qPrintable(resumo(d)));
    // Rows alternate light grey and white, whatever the session's colours.
    QStringList cores;
    for (const rel::BandaImpressa& b : d.paginas.at(0).bandas)
      if (b.nome == u"DetailBand1") cores << b.cor.name();
    // Two printed rows are enough to show one full turn of the alternation.
    QCOMPARE(cores, (QStringList{"#e3e3e3", "#ffffff"}));
  }

  void dozeTransferencias() {
    // Twelve rows of 10,00 give 120,00 and a two-digit count, padded to six digits as 000012.
    for (int n = 1; n <= 12; ++n)
      liquido(n, "Servidor", R("10,00"));
    const Documento d = carta();
    QCOMPARE(detalhes(d).size(), 12);
    QVERIFY2(resumo(d).startsWith(QStringLiteral("Transferencias : 000012|120,00|")),
             qPrintable(resumo(d)));
  }

  // The page: US Letter landscape; the body and the word on top, the sentence with the
  // account of the agreement of lowest code, the date, the filter and the period.
  void cabecalhoEConta() {
    // Code 002 is inserted before 001, so a query that took the first row inserted would print
    // account 22222 and fail.
    sql(
        QStringLiteral("INSERT INTO CONVENIOS (COD_CONVENIO, CONTACORRENTE, "
                       "CONTACORRENTE_DIGITO) VALUES ('002', '22222', '2')"));
    sql(
        QStringLiteral("INSERT INTO CONVENIOS (COD_CONVENIO, CONTACORRENTE, "
                       "CONTACORRENTE_DIGITO) VALUES ('001', '11111', '1')"));
    liquido(1, "Ana", R("100,00"));
    const Documento d = carta();
    const rel::Pagina& p = d.paginas.at(0);
    // Sizes are compared in whole tenths of a millimetre to avoid floating-point differences: 11
    // inches is 279.4 mm, hence 2794.
    QCOMPARE(qRound(p.tamanho.width() * 10), 2794);
    QCOMPARE(qRound(p.tamanho.height() * 10), 2159);
    QCOMPARE(p.nomesBandas(), (QStringList{"PageHeaderBand1", "TitleBand1", "ColumnHeaderBand1",
                                           "DetailBand1", "SummaryBand1"}));
    QCOMPARE(TextosDaBanda(p, QStringLiteral("PageHeaderBand1")),
             QString::fromUtf16(
                 u"PREFEITURA MUNICIPAL DE TESTE|Pág.  1|A  U  T  O  R  I  Z  A  Ç  Ã  O"));
    // The letter carries the current date, so the expected text is put together at run time.
    QCOMPARE(TextosDaBanda(p, QStringLiteral("TitleBand1")),
             QStringLiteral("Autorizo as Transferencias da Conta|11111 - 1|para as contas abaixo "
                            "discriminadas|os respectivos valores em |") +
                 QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) +
                 QStringLiteral("|Todos os Servidores|Folha de Pagamento :|01/2020"));
    QCOMPARE(TextosDaBanda(p, QStringLiteral("ColumnHeaderBand1")),
             QString::fromUtf16(
                 u"Matricula|Titular|C P F|Agência/Dígito|Conta Corrente / Digito|Valor"));
    QCOMPARE(TextosCortados(d).join(u';'), QString());
  }

  // With no agreement inserted, account and digit are both empty and just the separator between
  // them remains.
  void semConvenio() { QCOMPARE(ContaDaAutorizacao(con()), QStringLiteral(" - ")); }

  // No employee selected: one blank row, and no transfer announced.
  void semSelecionados() {
    liquido(1, "Ana", R("100,00"));
    PedidoSelecao pedido{::Periodo::De(1, 2020), {}, {}};
    // Ana has net pay in the period, but the filter names a number nobody has, so the selection is
    // empty although the table is not.
    pedido.filtros.PSERVIDOR = QStringLiteral("99999999");
    const Documento d = carta(pedido);
    QCOMPARE(d.quantidadePaginas(), 1);
    // The two dashes are fixed texts between number and digit; the other eight fields are empty.
    QCOMPARE(detalhes(d), QStringList({"||||-|||-||"}));
    QVERIFY2(resumo(d).startsWith(QStringLiteral("Transferencias : 000000|0,00|")),
             qPrintable(resumo(d)));
  }
};

// The class is declared in this source file, so the moc output must be included here for its
// Q_OBJECT code to be built.
QTEST_MAIN(TstAutorizacaoTransferencia)
#include "tst_autorizacao_transferencia.moc"

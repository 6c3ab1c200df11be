#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "app/dados/Conexao.h"
#include "returns/GeraSefip.h"
#include "support/ArquivoTeste.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"

using namespace sefip;

namespace {

// An employee reported to the SEFIP, with what record 30 needs.
struct Empregado {
  QString id;
  QString nome = QStringLiteral("SERVIDOR DE TESTE");
  QString pis = {};
  QString mes = QStringLiteral("03");
  QString fgts = QStringLiteral("N");
  QString categoria = QStringLiteral("12 - DEMAIS AGENTE PÚBLICO");
};

}  // namespace

class TstSefip : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;
  QTemporaryDir pasta;
  bd::Conexao& con() { return banco->conexao(); }
  QString caminho() const { return QDir(pasta.path()).filePath(kNomeArquivo); }

  void orgao() {
    Insere(con(), OrgaoTeste{});
    con().executar(QStringLiteral(
        "UPDATE ORGAO SET EMPRESA = 'PREFEITURA DE TESTE', ENDERECO = 'RUA A, 1', "
        "BAIRRO = 'CENTRO', CIDADE = 'MACEIO', UF = 'AL', CEP_EMPRESA = '57000-123', "
        "TELEFONE_EMPRESA = '(82)3333-4444', CODIGO_FPAS = '582 - PADRÃO P/ORGÃOS PÚBLICOS', "
        "CODIGO_CNAE = '8411600', TIPO_INSC_RESPONSAVEL_SEFIP = '1 - CNPJ', "
        "INSCRICAO_RESPONSAVEL = '12345678000190', NOME_RESPONSAVEL = 'JOAO', "
        "NOME_CONTATO_RESP = 'MARIA', ENDERECO_RESPONSAVEL = 'RUA B, 2', "
        "BAIRRO_RESPONSAVEL = 'FAROL', CEP_RESPONSAVEL = '57051-000', "
        "CIDADE_RESPONSAVEL = 'MACEIO', UF_RESPONSAVEL = 'AL', "
        "TELEFONE_RESPONSAVEL = '(82)9999-8888', EMAIL_RESPONSAVEL = 'rh@teste.al.gov.br'"));
    con().executar(
        QStringLiteral("INSERT INTO INSS (IDINSS, D_DATA, N_INSS_RAT) VALUES "
                       "('0001', '2019-01-01', 1.50)"));
  }

  void empregado(const Empregado& e) {
    Insere(con(), ServidorTeste{.id = e.id, .nome = e.nome, .sefip = QStringLiteral("S")});
    Insere(con(), MensalTeste{.servidor = e.id, .mes = e.mes});
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET PISPASEP = :PIS, D_NASCIMENTO = '1980-05-06', "
                       "CATEGORIA_SEFIP = :CAT, OCORRENCIA = '' WHERE IDSERVIDOR = :ID"),
        {{QStringLiteral("PIS"),
          e.pis.isEmpty() ? QStringLiteral("123.4567%1.90.1").arg(e.id.right(1)) : e.pis},
         {QStringLiteral("CAT"), e.categoria},
         {QStringLiteral("ID"), e.id}});
    con().executar(QStringLiteral("UPDATE MENSAL SET FGTS = :F, D_OPCAOFGTS = '2010-02-01' "
                                  "WHERE IDSERVIDOR = :ID"),
                   {{QStringLiteral("F"), e.fgts}, {QStringLiteral("ID"), e.id}});
  }

  void lancamento(const QString& id, const QString& evento, const char* valor,
                  const QString& tipo = QStringLiteral("C"), const QString& mes = "03") {
    Insere(con(),
           LancamentoTeste{
               .servidor = id, .mes = mes, .evento = evento, .tipo = tipo, .valor = R(valor)});
  }

  // Credits of 1.000,00 of which 50,00 of family allowance.
  void fixturaPadrao(const QString& mes = QStringLiteral("03")) {
    orgao();
    empregado({.id = QStringLiteral("00000001"), .mes = mes});
    lancamento(QStringLiteral("00000001"), QStringLiteral("101"), "950,00", "C", mes);
    lancamento(QStringLiteral("00000001"), QStringLiteral("898"), "50,00", "C", mes);
  }

  Pedido pedido(const QString& mes = QStringLiteral("03"), int percentual = 100) {
    Pedido p;
    p.mes = mes;
    p.ano = QStringLiteral("2020");
    p.percentual = percentual;
    return p;
  }

  Resultado gera(const Pedido& p) { return GeraPeriodo(con(), p, caminho()); }

  QStringList registros30() {
    QStringList r;
    for (const QString& l : LinhasArquivo(caminho()))
      if (l.startsWith(u"30")) r << l;
    return r;
  }

 private slots:
  void init() {
    banco.emplace();
    QFile::remove(caminho());
  }
  void cleanup() { banco.reset(); }

  void selecaoVaziaQuatroRegistros() {
    orgao();
    const Resultado r = gera(pedido());
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    QCOMPARE(r.mensagem, QStringLiteral("Arquivo SEFIP.RE gerado com sucesso!"));
    const QStringList l = LinhasArquivo(caminho());
    QCOMPARE(l.size(), 4);
    QStringList tipos;
    for (const QString& x : l) {
      QCOMPARE(x.size(), 360);
      QCOMPARE(x.back(), QChar(u'*'));
      tipos << x.left(2);
    }
    QCOMPARE(tipos, QStringList({"00", "10", "12", "90"}));
  }

  void basePeloPercentual_data() {
    QTest::addColumn<int>("percentual");
    QTest::addColumn<QString>("base");
    QTest::newRow("100 %") << 100 << "000000000095000";
    QTest::newRow("50 %") << 50 << "000000000045000";
  }
  void basePeloPercentual() {
    QFETCH(int, percentual);
    QFETCH(QString, base);
    fixturaPadrao();
    // Kept out of the SEFIP: counts nowhere.
    Insere(con(), EventoTeste{.id = QStringLiteral("150")});
    con().executar(QStringLiteral("UPDATE EVENTOS SET TIRASEFIP = 'S' WHERE IDEVENTO = '150'"));
    lancamento(QStringLiteral("00000001"), QStringLiteral("150"), "300,00");
    const Resultado r = gera(pedido(QStringLiteral("03"), percentual));
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    const QStringList l = LinhasArquivo(caminho());
    QCOMPARE(Trecho(l[1], 235, 249), QStringLiteral("000000000005000"));
    QCOMPARE(Trecho(registros30().value(0), 168, 182), base);
  }

  void deducaoBaixaSoAMensal() {
    Insere(con(), EventoTeste{.id = QStringLiteral("401"), .tipo = QStringLiteral("D")});
    con().executar(QStringLiteral("UPDATE EVENTOS SET DEDUZSEFIP = 'S' WHERE IDEVENTO = '401'"));
    fixturaPadrao();
    lancamento(QStringLiteral("00000001"), QStringLiteral("401"), "100,00", "D");
    QVERIFY(gera(pedido()).gravado);
    QCOMPARE(Trecho(registros30().value(0), 168, 182), QStringLiteral("000000000085000"));

    // The thirteenth-salary file over the same lines of period 13.
    empregado({.id = QStringLiteral("00000002"), .mes = QStringLiteral("13")});
    lancamento(QStringLiteral("00000002"), QStringLiteral("200"), "1000,00", "C", "13");
    lancamento(QStringLiteral("00000002"), QStringLiteral("401"), "100,00", "D", "13");
    const Resultado r = gera(pedido(QStringLiteral("13")));
    QCOMPARE(r.mensagem, QStringLiteral("Arquivo SEFIP.RE Décimo, gerado com sucesso!"));
    const QString l30 = registros30().value(0);
    QCOMPARE(Trecho(l30, 168, 197), QString(30, u'0'));
    QCOMPARE(Trecho(l30, 232, 246), QStringLiteral("000000000100000"));
  }

  void decimoTerceiroDoMes() {
    fixturaPadrao();
    lancamento(QStringLiteral("00000001"), QStringLiteral("200"), "400,00");
    QVERIFY(gera(pedido()).gravado);
    QCOMPARE(Trecho(registros30().value(0), 183, 197), QStringLiteral("000000000040000"));
  }

  void movimentos() {
    fixturaPadrao();
    const QString id = QStringLiteral("00000001");
    // A leave still running at the end of the competence, one that ended, an absence.
    con().executar(QStringLiteral(
        "INSERT INTO MATERNIDADE (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES "
        "('00000001', '01', '2018-02-01', '2018-06-01')"));
    con().executar(QStringLiteral(
        "INSERT INTO MATERNIDADE (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES "
        "('00000001', '02', '2020-03-10', '2020-07-08')"));
    con().executar(QStringLiteral(
        "INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO, MOVIMENTO_SEFIP) "
        "VALUES ('00000001', '01', '2020-01-05', '2020-02-04', 'P1')"));
    Q_UNUSED(id);
    QVERIFY(gera(pedido()).gravado);
    QStringList movs;
    const QStringList l = LinhasArquivo(caminho());
    for (const QString& x : l)
      if (x.startsWith(u"32")) movs << Trecho(x, 124, 133);
    QCOMPARE(movs,
             QStringList({"Q101022018", "Q110032020", "Z101062018", "P105012020", "P104022020"}));
    QCOMPARE(l.size(), 4 + 1 + 5);
    QVERIFY(l[3].startsWith(u"30"));
  }

  // An absence without its SEFIP movement code would be a record 32 with a blank code: the
  // run is refused naming the employee and the absence, and an earlier file stays.
  void afastamentoSemCodigoRecusa_data() {
    QTest::addColumn<QString>("codigo");
    QTest::newRow("nulo") << QString();
    QTest::newRow("vazio") << QStringLiteral("");
    QTest::newRow("em branco") << QStringLiteral("  ");
  }
  void afastamentoSemCodigoRecusa() {
    QFETCH(QString, codigo);
    orgao();
    empregado({.id = QStringLiteral("00000001"), .nome = QStringLiteral("ANA")});
    con().executar(
        QStringLiteral("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO, "
                       "MOVIMENTO_SEFIP) VALUES ('00000001', '02', '2020-01-05', NULL, :C)"),
        {{QStringLiteral("C"), codigo.isNull() ? bd::Valor() : bd::Valor(codigo)}});
    QVERIFY(GravaAnterior(caminho()));
    const Resultado r = gera(pedido());
    QVERIFY(!r.gravado);
    QCOMPARE(r.mensagem, QStringLiteral("Atenção, Procedimento cancelado, afastamento 02 de "
                                        "05/01/2020 sem código de movimentação SEFIP do Servidor "
                                        ": 00000001 - ANA"));
    QCOMPARE(LinhasArquivo(caminho()), QStringList({"ANTERIOR"}));
  }

  // The worker's name keeps to printable ASCII.
  void nomeSemCaracteresForaDoLeiaute() {
    orgao();
    empregado({.id = QStringLiteral("00000001"), .nome = QStringLiteral("NUÑEZ D’AVILA – FILHO")});
    QVERIFY(gera(pedido()).gravado);
    QCOMPARE(Trecho(registros30().value(0), 54, 123),
             QStringLiteral("NUNEZ D'AVILA - FILHO").leftJustified(70));
  }

  void nomeEmBrancoRecusaEGuardaOArquivoAnterior() {
    orgao();
    for (int i = 1; i <= 3; ++i)
      empregado({.id = QStringLiteral("0000000%1").arg(i),
                 .nome = i == 3 ? QStringLiteral("   ") : QStringLiteral("SERVIDOR")});
    QVERIFY(GravaAnterior(caminho()));
    const Resultado r = gera(pedido());
    QVERIFY(!r.gravado);
    QCOMPARE(r.mensagem,
             QStringLiteral("Atenção, necessário informar Nome do Servidor : 00000003"));
    QCOMPARE(LinhasArquivo(caminho()), QStringList({"ANTERIOR"}));
  }

  void dataDaPrevidencia_data() {
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("mensagem");
    const QString base = QStringLiteral(
        "Atenção, Procedimento cancelado, Data para recolhimento da Previdência Social deve ser "
        "posterior a ");
    QTest::newRow("mensal dia 10") << "12" << QDate(2021, 1, 10) << base + "10/01/2021";
    QTest::newRow("mensal dia 11") << "12" << QDate(2021, 1, 11) << "";
    QTest::newRow("décimo 20/12") << "13" << QDate(2020, 12, 20) << base + "20/12/2020";
    QTest::newRow("décimo 21/12") << "13" << QDate(2020, 12, 21) << "";
  }
  void dataDaPrevidencia() {
    QFETCH(QString, mes);
    QFETCH(QDate, data);
    QFETCH(QString, mensagem);
    orgao();
    Pedido p = pedido(mes);
    p.cabecalho.previdencia = u'2';
    p.cabecalho.dataPrevidencia = data;
    const Resultado r = gera(p);
    QCOMPARE(r.gravado, mensagem.isEmpty());
    if (!mensagem.isEmpty()) QCOMPARE(r.mensagem, mensagem);
  }

  void datasDoDialogo() {
    Pedido p = pedido(QStringLiteral("13"));
    QVERIFY(!ConfereDatas(p));
    p.cabecalho.fgts = u'2';
    QCOMPARE(ConfereDatas(p)->mensagem,
             QStringLiteral("Atenção, informe data para recolhimento do FGTS"));
    p.cabecalho.dataFgts = QDate(2020, 12, 31);
    QCOMPARE(ConfereDatas(p)->mensagem,
             QStringLiteral("Atenção, data para recolhimento do FGTS inválida. A data informada "
                            "deve ser maior que a competência."));
    p.cabecalho.dataFgts = QDate(2021, 1, 1);
    QVERIFY(!ConfereDatas(p));
    p.cabecalho.previdencia = u'3';
    QCOMPARE(ConfereDatas(p)->mensagem,
             QStringLiteral("Atenção, informe data para recolhimento da PREVIDÊNCIA SOCIAL"));
    QVERIFY(ConfereDatas(p)->previdencia);
  }

  // A refusal of the responsible says where it is kept.
  void recusasDoOrgao_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("mensagem");
    const QString onde =
        QStringLiteral("\n\n(\"Órgão\" > \"Órgão Público\", aba \"Responsável SEFIP\")");
    QTest::newRow("inscrição") << "UPDATE ORGAO SET INSCRICAO_RESPONSAVEL = '..'"
                               << "03"
                               << "Atenção, necessário informar Inscrição do Responsável" + onde;
    QTest::newRow("contato décimo")
        << "UPDATE ORGAO SET NOME_CONTATO_RESP = ' '"
        << "13"
        << "Atenção, necessário informar Nome Contato do Responsável" + onde;
    QTest::newRow("CEP responsável") << "UPDATE ORGAO SET CEP_RESPONSAVEL = '57051-00'"
                                     << "03"
                                     << "Atenção, Procedimento cancelado, nescessário informar "
                                        "CEP do Responsável!" +
                                            onde;
    QTest::newRow("órgão sem responsável")
        << "UPDATE ORGAO SET INSCRICAO_RESPONSAVEL = NULL, NOME_RESPONSAVEL = NULL, "
           "NOME_CONTATO_RESP = NULL, ENDERECO_RESPONSAVEL = NULL, BAIRRO_RESPONSAVEL = NULL, "
           "CEP_RESPONSAVEL = NULL, CIDADE_RESPONSAVEL = NULL, EMAIL_RESPONSAVEL = NULL"
        << "03"
        << "Atenção, necessário informar Inscrição do Responsável" + onde;
    QTest::newRow("CEP empresa") << "UPDATE ORGAO SET CEP_EMPRESA = NULL"
                                 << "03"
                                 << "Atenção, Procedimento cancelado, nescessário informar CEP "
                                    "da Empresa!";
    QTest::newRow("FPAS") << "UPDATE ORGAO SET CODIGO_FPAS = NULL"
                          << "03"
                          << "Atenção, Procedimento cancelado, necessário informar FPAS da "
                             "Empresa!";
  }
  void recusasDoOrgao() {
    QFETCH(QString, sql);
    QFETCH(QString, mes);
    QFETCH(QString, mensagem);
    orgao();
    con().executar(sql);
    const Resultado r = gera(pedido(mes));
    QVERIFY(!r.gravado);
    QCOMPARE(r.mensagem, mensagem);
    QVERIFY(!QFile::exists(caminho()));
  }

  void ratDeDezRecusado() {
    orgao();
    con().executar(QStringLiteral("UPDATE INSS SET N_INSS_RAT = 10"));
    const Resultado r = gera(pedido());
    QVERIFY(!r.gravado);
    QVERIFY2(r.mensagem.contains(u"RAT"), qPrintable(r.mensagem));
  }

  void baseNegativaRecusada() {
    fixturaPadrao();
    const Resultado r = gera(pedido(QStringLiteral("03"), 0));
    QVERIFY(!r.gravado);
    QCOMPARE(r.mensagem, QStringLiteral("Atenção, Procedimento cancelado, remuneração SEFIP "
                                        "negativa do Servidor : 00000001"));
  }

  void opcaoFgtsObrigatoria() {
    orgao();
    empregado({.id = QStringLiteral("00000001"), .categoria = QStringLiteral("01")});
    con().executar(QStringLiteral("UPDATE MENSAL SET D_OPCAOFGTS = NULL"));
    const Resultado r = gera(pedido());
    QVERIFY(!r.gravado);
    QVERIFY2(r.mensagem.endsWith(u"00000001"), qPrintable(r.mensagem));
  }

  void fgtsEscolheOMisto() {
    orgao();
    empregado({.id = QStringLiteral("00000001")});
    QVERIFY(gera(pedido()).gravado);
    QCOMPARE(LinhasArquivo(caminho()).value(1).at(213), QChar(u'A'));
    empregado({.id = QStringLiteral("00000002"), .fgts = QStringLiteral("S")});
    QVERIFY(gera(pedido()).gravado);
    QCOMPARE(LinhasArquivo(caminho()).value(1).at(213), QChar(u'N'));
  }

  void filtros() {
    orgao();
    empregado({.id = QStringLiteral("00000001")});
    empregado({.id = QStringLiteral("00000002")});
    con().executar(
        QStringLiteral("UPDATE MENSAL SET IDLOCACAO = '0005' WHERE IDSERVIDOR = '00000002'"));
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET IDVINCULO = '2' WHERE IDSERVIDOR = '00000001'"));
    Pedido p = pedido();
    QCOMPARE(CarregaSelecao(con(), p, false).size(), 2);
    p.filtros.vinculo = QStringLiteral("2");
    QCOMPARE(CarregaSelecao(con(), p, false).size(), 1);
    p.filtros = {};
    // An empty end takes the start: the range of one place.
    p.filtros.locacaoInicial = QStringLiteral("5");
    const auto s = CarregaSelecao(con(), p, false);
    QCOMPARE(s.size(), 1);
    QCOMPARE(s[0].dados["IDSERVIDOR"].texto(), QStringLiteral("00000002"));
    // A value that would break a spliced query is only a value.
    p.filtros = {};
    p.filtros.unidade = QStringLiteral("0001");
    p.filtros.cnpjUnidade = QStringLiteral("1' OR '1'='1");
    QCOMPARE(CarregaSelecao(con(), p, false).size(), 0);
  }

  // The SEFIP 8.4 record positions as the federal layout publishes them, written here on
  // their own: a written file is read back through them.
  void posicoesDoLeiautePublico() {
    fixturaPadrao();
    con().executar(QStringLiteral(
        "INSERT INTO MATERNIDADE (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES "
        "('00000001', '01', '2020-03-10', NULL)"));
    QVERIFY(gera(pedido()).gravado);
    const QStringList l = LinhasArquivo(caminho());
    QCOMPARE(l.size(), 6);
    struct Campo {
      int registro;  // line of the file
      int inicio, fim;
      const char* esperado;
    };
    const Campo campos[] = {
        // Header of the file: responsible.
        {0, 1, 2, "00"},
        {0, 54, 54, "1"},  // type of remittance
        {0, 55, 55, "1"},  // responsible's inscription type
        {0, 56, 69, "12345678000190"},
        {0, 190, 197, "57051000"},  // CEP
        {0, 292, 297, "202003"},    // competence
        {0, 298, 300, "115"},       // collection code
        {0, 301, 301, "1"},         // FGTS indicator
        {0, 311, 311, "1"},         // social-security indicator
        {0, 360, 360, "*"},
        // Company header.
        {1, 1, 2, "10"},
        {1, 3, 3, "1"},
        {1, 4, 17, "12345678000190"},
        {1, 164, 171, "57000123"},
        {1, 207, 213, "8411600"},          // CNAE
        {1, 215, 216, "15"},               // RAT
        {1, 217, 217, "0"},                // centralisation
        {1, 218, 218, "1"},                // SIMPLES
        {1, 219, 221, "582"},              // FPAS
        {1, 226, 229, "2402"},             // GPS payment code
        {1, 235, 249, "000000000005000"},  // family allowance
        {1, 360, 360, "*"},
        // Additional company information.
        {2, 1, 2, "12"},
        {2, 4, 17, "12345678000190"},
        // Worker.
        {3, 1, 2, "30"},
        {3, 33, 43, "12345671901"},        // PIS
        {3, 44, 51, "04012010"},           // admission
        {3, 52, 53, "12"},                 // category
        {3, 155, 162, "06051980"},         // birth
        {3, 168, 182, "000000000095000"},  // remuneration without 13th
        {3, 360, 360, "*"},
        // Worker movement.
        {4, 1, 2, "32"},
        {4, 33, 43, "12345671901"},
        {4, 124, 125, "Q1"},
        {4, 126, 133, "10032020"},
        // Trailer.
        {5, 1, 2, "90"},
        {5, 3, 53, "999999999999999999999999999999999999999999999999999"},
        {5, 54, 54, " "},
        {5, 360, 360, "*"},
    };
    for (const Campo& c : campos)
      QCOMPARE(Trecho(l[c.registro], c.inicio, c.fim), QString::fromLatin1(c.esperado));
  }
};

QTEST_GUILESS_MAIN(TstSefip)
#include "tst_sefip.moc"

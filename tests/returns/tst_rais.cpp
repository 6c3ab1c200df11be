#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "app/dados/Conexao.h"
#include "returns/GeraRais.h"
#include "support/ArquivoTeste.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"

using namespace rais;

namespace {

const QString kId = QStringLiteral("00000001");

// Record 1 of the body of orgao() and pedido() below, position by position as the layout's
// table gives it: first position, width, content.
struct Posicao {
  const char* nome;
  int inicio, tamanho;
  QString texto;
};
const QVector<Posicao>& Registro1() {
  static const QVector<Posicao> p{
      {"sequência", 1, 6, "000002"},
      {"CNPJ", 7, 14, "12345678000190"},
      {"00", 21, 2, "00"},
      {"tipo", 23, 1, "1"},
      {"razão social", 24, 52, QStringLiteral("PREFEITURA MUNICIPAL DE TESTE").leftJustified(52)},
      {"endereço", 76, 40, QStringLiteral("RUA DA CONCEICAO").leftJustified(40)},
      {"número", 116, 6, "000012"},
      {"complemento", 122, 21, QString(21, u' ')},
      {"bairro", 143, 19, QStringLiteral("PONTA VERDE").rightJustified(19)},
      {"CEP", 162, 8, "57000123"},
      {"município", 170, 7, "2704302"},
      {"nome do município", 177, 30,
       QStringLiteral("PREFEITURA MUNICIPAL DE TESTE").leftJustified(30)},
      {"UF", 207, 2, "AL"},
      {"DDD", 209, 2, "82"},
      {"telefone", 211, 9, "033334444"},
      {"e-mail", 220, 45, QStringLiteral("pm@teste.al.gov.br").leftJustified(45)},
      {"CNAE", 265, 7, "8411600"},
      {"natureza jurídica", 272, 4, "1031"},
      {"proprietários", 276, 4, "0000"},
      {"mês data-base", 280, 2, "05"},
      {"tipo de inscrição", 282, 1, "1"},
      {"22", 283, 1, "0"},
      {"23", 284, 2, "00"},
      {"24", 286, 12, QString(12, u'0')},
      {"ano-base", 298, 4, "2019"},
      {"porte", 302, 1, "3"},
      {"27", 303, 1, "2"},
      {"28", 304, 1, "2"},
      {"29", 305, 6, "000000"},
      {"30", 311, 6, "000000"},
      {"31", 317, 3, "000"},
      {"32", 320, 3, "000"},
      {"33", 323, 3, "000"},
      {"34", 326, 3, "000"},
      {"35", 329, 3, "000"},
      {"36", 332, 3, "000"},
      {"37", 335, 1, "2"},
      {"38", 336, 8, QString(8, u'0')},
      {"CNPJ contribuição associativa", 344, 14, "11111111000111"},
      {"40", 358, 9, QString(9, u'0')},
      {"CNPJ contribuição sindical", 367, 14, QString(14, u'0')},
      {"42", 381, 9, QString(9, u'0')},
      {"43", 390, 14, QString(14, u'0')},
      {"44", 404, 9, QString(9, u'0')},
      {"45", 413, 14, QString(14, u'0')},
      {"46", 427, 9, QString(9, u'0')},
      {"47", 436, 1, "1"},
      {"48", 437, 1, "2"},
      {"49", 438, 14, QString(14, u'0')},
      {"indicador sindical", 452, 1, "2"},
      {"51", 453, 2, "02"},
      {"52", 455, 85, QString(85, u' ')},
      {"53", 540, 12, QString(12, u' ')},
  };
  return p;
}

}  // namespace

class TstRais : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;
  QTemporaryDir pasta;
  bd::Conexao& con() { return banco->conexao(); }
  QString caminho() const { return QDir(pasta.path()).filePath(NomeArquivo(kAnoBasePadrao)); }

  void orgao() {
    Insere(con(), OrgaoTeste{});
    con().executar(QStringLiteral(
        "UPDATE ORGAO SET ENDERECO = 'RUA DA CONCEIÇÃO', BAIRRO = 'PONTA VERDE', NUMERO = '12', "
        "CEP_EMPRESA = '57000-123', CODIGO_IBGE = '2704302', CODIGO_CNAE = '8411600', UF = 'AL', "
        "TELEFONE_EMPRESA = '(82)3333-4444', EMAIL = 'pm@teste.al.gov.br', "
        "INSCRICAO_RESPONSAVEL = '12345678000190', TIPO_INSC_RESPONSAVEL = '1 - CNPJ', "
        "NOME_RESPONSAVEL = 'JOSÉ DA SILVA', ENDERECO_RESPONSAVEL = 'RUA B', "
        "NUMERO_RESPONSAVEL = '7', BAIRRO_RESPONSAVEL = 'FAROL', CPF_RESPONSAVEL = '12345678901', "
        "CEP_RESPONSAVEL = '57051-000', UF_RESPONSAVEL = 'AL', "
        "TELEFONE_RESPONSAVEL = '(82)9999-8888', EMAIL_RESPONSAVEL = 'rh@teste.al.gov.br', "
        "CREA = '', D_NASCIMENTO_RESPONSAVEL = '1970-03-04'"));
  }

  void servidor(const QString& id, const QString& cpf = QStringLiteral("111.222.333-96"),
                const QString& nome = QStringLiteral("ANA CONCEIÇÃO")) {
    Insere(con(), ServidorTeste{.id = id, .nome = nome});
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET RAIS = 'S', CPF = :CPF, PISPASEP = '123.45678.90-1', "
                       "D_NASCIMENTO = '1980-05-06', ESCOLARIDADERAIS = '7', "
                       "CARTEIRA_PROFISSIONAL = '1234', CARTEIRA_SERIE = '12', SEXO = 'F' "
                       "WHERE IDSERVIDOR = :ID"),
        {{QStringLiteral("CPF"), cpf}, {QStringLiteral("ID"), id}});
  }

  void mensal(const QString& id, const QString& mes, const char* bruto, const QString& cargo = {}) {
    Insere(con(), MensalTeste{.servidor = id,
                              .mes = mes,
                              .ano = QStringLiteral("2019"),
                              .cargo = cargo,
                              .bruto = R(bruto)});
  }

  void lancamento(const QString& id, const QString& mes, const QString& ev, const char* valor) {
    Insere(con(), LancamentoTeste{.servidor = id,
                                  .mes = mes,
                                  .ano = QStringLiteral("2019"),
                                  .evento = ev,
                                  .valor = R(valor)});
  }

  Pedido pedido() {
    Pedido p;
    p.dia = QStringLiteral("15");
    p.mes = QStringLiteral("03");
    p.ano = QStringLiteral("2020");
    p.cnpjMensal = QStringLiteral("00000000000000");
    p.cnpjAnual = QStringLiteral("11111111000111");
    return p;
  }

  QStringList gera() {
    const Resultado r = Gera(con(), pedido(), caminho());
    if (!r.gravado) return {r.mensagem};
    return LinhasArquivo(caminho());
  }

 private slots:
  void init() {
    banco.emplace();
    QFile::remove(caminho());
  }
  void cleanup() { banco.reset(); }

  void registrosESequencias() {
    orgao();
    servidor(kId);
    servidor(QStringLiteral("00000002"));  // two bonds of one person: two records
    const QStringList l = gera();
    QCOMPARE(l.size(), 5);
    for (const QString& x : l)
      QCOMPARE(x.size(), kTamanhoRegistro);
    QCOMPARE(Trecho(l[0], 1, 24), QStringLiteral("000001123456780001900001"));
    QCOMPARE(Trecho(l[1], 1, 23), QStringLiteral("00000212345678000190001"));
    QCOMPARE(Trecho(l[2], 1, 23), QStringLiteral("00000312345678000190002"));
    QCOMPARE(Trecho(l[3], 1, 6), QStringLiteral("000004"));
    QCOMPARE(Trecho(l[2], 24, 34), Trecho(l[3], 24, 34));
    QCOMPARE(Trecho(l[4], 1, 35), QStringLiteral("00000512345678000190009000001000002"));
    QCOMPARE(Trecho(l[4], 36, 551), QString(516, u' '));
  }

  void registro0() {
    orgao();
    servidor(kId);
    const QString r = gera().value(0);
    QCOMPARE(Trecho(r, 25, 39), QStringLiteral("123456780001901"));
    QCOMPARE(Trecho(r, 40, 79), QStringLiteral("JOSE DA SILVA").leftJustified(40));
    QCOMPARE(Trecho(r, 120, 125), QStringLiteral("000007"));
    QCOMPARE(Trecho(r, 147, 165), QStringLiteral("FAROL").leftJustified(19));
    QCOMPARE(Trecho(r, 166, 180), QStringLiteral("570510002704302"));
    QCOMPARE(Trecho(r, 211, 240), QStringLiteral("AL8209999888821503202015032020"));
    QCOMPARE(Trecho(r, 362, 392), QStringLiteral("12345678901") + QString(12, u'0') + "04031970");
  }

  void registro1() {
    orgao();
    servidor(kId);
    const QString r = gera().value(1);
    QCOMPARE(Trecho(r, 76, 115), QStringLiteral("RUA DA CONCEICAO").leftJustified(40));
    // The district right-aligned.
    QCOMPARE(Trecho(r, 143, 161), QStringLiteral("PONTA VERDE").rightJustified(19));
    QCOMPARE(Trecho(r, 162, 176), QStringLiteral("570001232704302"));
    QCOMPARE(Trecho(r, 265, 301), QStringLiteral("8411600103100000510000000000000002019"));
    QCOMPARE(Trecho(r, 344, 357), QStringLiteral("11111111000111"));
    QCOMPARE(Trecho(r, 452, 454), QStringLiteral("202"));
  }

  // Every position of record 1 against the layout's table.
  void registro1PosicaoAPosicao_data() {
    QTest::addColumn<int>("inicio");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QString>("texto");
    for (const Posicao& p : Registro1())
      QTest::addRow("%d %s", p.inicio, p.nome) << p.inicio << p.tamanho << p.texto;
  }
  void registro1PosicaoAPosicao() {
    QFETCH(int, inicio);
    QFETCH(int, tamanho);
    QFETCH(QString, texto);
    // One file for every row of the table.
    static QString registro;
    if (registro.isEmpty()) {
      orgao();
      servidor(kId);
      registro = gera().value(1);
    }
    QCOMPARE(registro.size(), kTamanhoRegistro);
    QCOMPARE(Trecho(registro, inicio, inicio + tamanho - 1), texto);
  }
  // The table covers the record, each position once.
  void tabelaDoRegistro1() {
    int proxima = 1;
    for (const Posicao& p : Registro1()) {
      QCOMPARE(p.inicio, proxima);
      QCOMPARE(p.texto.size(), p.tamanho);
      proxima += p.tamanho;
    }
    QCOMPARE(proxima - 1, kTamanhoRegistro);
  }

  // Names keep to printable ASCII.
  void nomeSemCaracteresForaDoLeiaute() {
    orgao();
    servidor(kId, QStringLiteral("111.222.333-96"), QStringLiteral("NUÑEZ D’AVILA – FILHO"));
    const QString r = gera().value(2);
    QCOMPARE(Trecho(r, 35, 86), QStringLiteral("NUNEZ D'AVILA - FILHO").leftJustified(52));
  }

  // Bonds without a valid CPF refuse the file, each named; an earlier file stays.
  void semCpfRecusa() {
    orgao();
    servidor(kId);
    servidor(QStringLiteral("00000002"), QString(), QStringLiteral("BIA"));
    servidor(QStringLiteral("00000003"), QStringLiteral("111.222.333-44"), QStringLiteral("CAIO"));
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET CPF = NULL WHERE IDSERVIDOR = '00000002'"));
    QVERIFY(GravaAnterior(caminho()));
    const Resultado r = Gera(con(), pedido(), caminho());
    QVERIFY(!r.gravado);
    QVERIFY2(r.mensagem.contains(QStringLiteral("00000002 - BIA: CPF não informado")),
             qPrintable(r.mensagem));
    QVERIFY2(
        r.mensagem.contains(QStringLiteral("00000003 - CAIO: CPF \"111.222.333-44\" inválido")),
        qPrintable(r.mensagem));
    QVERIFY(!r.mensagem.contains(kId));
    QCOMPARE(LinhasArquivo(caminho()), QStringList({"ANTERIOR"}));
  }

  // The file has the 2019 base year's layout: another base year is refused, named.
  void outroAnoBaseRecusado() {
    orgao();
    servidor(kId);
    Pedido p = pedido();
    p.anoBase = 2020;
    const Resultado r = Gera(con(), p, caminho());
    QVERIFY(!r.gravado);
    QVERIFY2(r.mensagem.contains(QStringLiteral("ano-base 2020")), qPrintable(r.mensagem));
    QVERIFY(r.mensagem.contains(QStringLiteral("2019")));
    QCOMPARE(r.mensagem, RecusaAnoBase(2020));
    QVERIFY(RecusaAnoBase(kAnoBasePadrao).isEmpty());
    QVERIFY(!QFile::exists(caminho()));
  }

  void valoresDoVinculo() {
    orgao();
    servidor(kId);
    con().executar(QStringLiteral(
        "INSERT INTO CARGOS (IDCARGO, CARGO, CBO) VALUES ('0001', 'PROFESSOR', '2521.05')"));
    mensal(kId, "01", "1234,56");
    mensal(kId, "02", "2000,00");
    mensal(kId, "12", "3000,00", QStringLiteral("0001"));
    mensal(kId, "13", "500,00");
    lancamento(kId, "02", "111", "100,00");
    lancamento(kId, "13", "200", "500,00");
    const QString r = gera().value(2);
    QCOMPARE(r.size(), kTamanhoRegistro);
    QCOMPARE(Trecho(r, 35, 86), QStringLiteral("ANA CONCEICAO").leftJustified(52));
    QCOMPARE(Trecho(r, 87, 136), QStringLiteral("0605198010000007111222333960000123400012040120100"
                                                "1"));
    QCOMPARE(Trecho(r, 137, 145), QStringLiteral("000123456"));
    QCOMPARE(Trecho(r, 149, 154), QStringLiteral("252105"));
    QCOMPARE(Trecho(r, 163, 180), QStringLiteral("000123456000190000"));
    QCOMPARE(Trecho(r, 262, 270), QStringLiteral("000300000"));
    QCOMPARE(Trecho(r, 282, 293), QStringLiteral("000050000122"));
    QCOMPARE(Trecho(r, 306, 306), QStringLiteral("2"));
    QCOMPARE(Trecho(r, 496, 502), QStringLiteral("2704302"));
  }

  void semMesesZerosECboPadrao() {
    orgao();
    servidor(kId);
    const QString r = gera().value(2);
    QCOMPARE(Trecho(r, 137, 145), QString(9, u'0'));
    QCOMPARE(Trecho(r, 149, 154), QStringLiteral("411010"));
    QCOMPARE(Trecho(r, 163, 270), QString(108, u'0'));
    QCOMPARE(Trecho(r, 282, 293), QStringLiteral("000000000002"));
  }

  void decimoNoMesDoAniversario() {
    orgao();
    servidor(kId);
    mensal(kId, "05", "800,00");
    lancamento(kId, "05", "200", "300,00");
    const QString r = gera().value(2);
    QCOMPARE(Trecho(r, 163 + 4 * 9, 171 + 4 * 9), QStringLiteral("000050000"));
    QCOMPARE(Trecho(r, 282, 292), QStringLiteral("00003000005"));
  }

  void valorECbo_data() {
    QTest::addColumn<qint64>("centavos");
    QTest::addColumn<QString>("texto");
    QTest::newRow("1.234,56") << qint64(123456) << "000123456";
    QTest::newRow("zero") << qint64(0) << "000000000";
    QTest::newRow("máximo") << qint64(999999999) << "999999999";
  }
  void valorECbo() {
    QFETCH(qint64, centavos);
    QFETCH(QString, texto);
    QCOMPARE(Valor9(Dinheiro::deCentavos(centavos), "x"), texto);
    QCOMPARE(Cbo(QStringLiteral("4110.10")), QStringLiteral("411010"));
  }

  void racaVazia_data() {
    QTest::addColumn<QString>("raca");
    QTest::addColumn<QString>("escrita");
    QTest::newRow("nula") << QString() << "2";
    QTest::newRow("vazia") << ""
                           << "2";
    QTest::newRow("4") << "4"
                       << "4";
  }
  void racaVazia() {
    QFETCH(QString, raca);
    QFETCH(QString, escrita);
    orgao();
    servidor(kId);
    if (!raca.isNull())
      con().executar(QStringLiteral("UPDATE SERVIDORES SET RACA = :R"),
                     {{QStringLiteral("R"), raca}});
    const QString r = gera().value(2);
    QCOMPARE(r.size(), kTamanhoRegistro);
    QCOMPARE(Trecho(r, 293, 293), escrita);
  }

  void mesNegativoRecusa() {
    orgao();
    servidor(kId);
    mensal(kId, "03", "100,00");
    lancamento(kId, "03", "115", "150,00");
    const Resultado r = Gera(con(), pedido(), caminho());
    QVERIFY(!r.gravado);
    QVERIFY2(r.mensagem.contains(kId), qPrintable(r.mensagem));
    QVERIFY(!QFile::exists(caminho()));
  }

  void selecaoVazia() {
    orgao();
    const Resultado r = Gera(con(), pedido(), caminho());
    QVERIFY(!r.gravado);
    QCOMPARE(r.mensagem, QStringLiteral("Atenção, procedimento cancelado!\nNenhum servidor "
                                        "selecionado para geração da RAIS"));
    QVERIFY(!QFile::exists(caminho()));
  }

  void corteDoAno() {
    orgao();
    servidor(kId);
    servidor(QStringLiteral("00000002"));
    servidor(QStringLiteral("00000003"));
    con().executar(QStringLiteral(
        "UPDATE SERVIDORES SET D_DEMISSAO = '2019-12-31' WHERE IDSERVIDOR = '00000002'"));
    con().executar(QStringLiteral(
        "UPDATE SERVIDORES SET D_ADMISSAO = '2020-01-01' WHERE IDSERVIDOR = '00000003'"));
    QCOMPARE(ContaVinculos(con(), kAnoBasePadrao), 1);
    QCOMPARE(NomeArquivo(2019), QStringLiteral("GDRAIS2020.TXT"));
  }
};

QTEST_GUILESS_MAIN(TstRais)
#include "tst_rais.moc"

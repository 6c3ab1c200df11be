#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "app/dados/Conexao.h"
#include "app/esquema/MovimentosAfastamento.h"
#include "app/nucleo/uGlobalRotinas.h"
#include "returns/AfastamentosRais.h"
#include "returns/GeraRais.h"
#include "support/ArquivoTeste.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"

using namespace rais;

Q_DECLARE_METATYPE(retornos::Licenca)

namespace {

const QString kId = QStringLiteral("00000001");
const QString kPis = QStringLiteral("123.45678.90-0");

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
      {"CNPJ", 7, 14, "12345678000195"},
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
      {"CNPJ contribuição associativa", 344, 14, "11111111000191"},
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

  void orgao() { InsereOrgaoDosRetornos(con()); }

  void servidor(const QString& id, const QString& cpf = QStringLiteral("111.222.333-96"),
                const QString& nome = QStringLiteral("ANA CONCEIÇÃO"), const QString& pis = kPis) {
    Insere(con(), ServidorTeste{.id = id, .nome = nome});
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET RAIS = 'S', CPF = :CPF, PISPASEP = :PIS, "
                       "D_NASCIMENTO = '1980-05-06', ESCOLARIDADERAIS = '7', "
                       "CARTEIRA_PROFISSIONAL = '1234', CARTEIRA_SERIE = '12', SEXO = 'F', "
                       "RACA = '8', REGIME = '01' "
                       "WHERE IDSERVIDOR = :ID"),
        {{QStringLiteral("CPF"), cpf}, {QStringLiteral("PIS"), pis}, {QStringLiteral("ID"), id}});
  }

  // The bond paid in December of the base year.
  void pago(const QString& id) { mensal(id, "12", "1000,00"); }

  // A month of an effective statutory servant under the general scheme (RAIS type 31), whose
  // gross is the salary of event 101, typed.
  void mensal(const QString& id, const QString& mes, const char* bruto, const QString& cargo = {}) {
    Insere(con(), MensalTeste{.servidor = id,
                              .mes = mes,
                              .ano = QStringLiteral("2019"),
                              .cargo = cargo,
                              .bruto = R(bruto),
                              .descontaInss = QStringLiteral("S")});
    if (R(bruto) > Dinheiro{} && Periodo::LeCampos(mes, QStringLiteral("2019")).mensal())
      Insere(con(), LancamentoTeste{.servidor = id,
                                    .mes = mes,
                                    .ano = QStringLiteral("2019"),
                                    .evento = QStringLiteral("101"),
                                    .valor = R(bruto),
                                    .automatica = QStringLiteral("N")});
  }

  // The position 0001 with its CBO and weekly hours (nullptr: none stored).
  void cargo(const char* horas = "40,00") {
    con().executar(QStringLiteral(
        "INSERT INTO CARGOS (IDCARGO, CARGO, CBO) VALUES ('0001', 'PROFESSOR', '2521.05')"));
    if (horas)
      con().executar(QStringLiteral("UPDATE CARGOS SET N_CARGA_HORARIA = :H"),
                     {{QStringLiteral("H"), R(horas)}});
  }

  QString sucesso() const {
    return QStringLiteral("Arquivo %1 Gerado com SUCESSO !\nVínculos no arquivo: 1.")
        .arg(caminho());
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
    p.cnpjAnual = QStringLiteral("11111111000191");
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
    pago(kId);
    const QStringList l = gera();
    QCOMPARE(l.size(), 5);
    for (const QString& x : l)
      QCOMPARE(x.size(), kTamanhoRegistro);
    QCOMPARE(Trecho(l[0], 1, 24), QStringLiteral("000001123456780001950001"));
    QCOMPARE(Trecho(l[1], 1, 23), QStringLiteral("00000212345678000195001"));
    QCOMPARE(Trecho(l[2], 1, 23), QStringLiteral("00000312345678000195002"));
    QCOMPARE(Trecho(l[3], 1, 6), QStringLiteral("000004"));
    QCOMPARE(Trecho(l[2], 24, 34), Trecho(l[3], 24, 34));
    QCOMPARE(Trecho(l[4], 1, 35), QStringLiteral("00000512345678000195009000001000002"));
    QCOMPARE(Trecho(l[4], 36, 551), QString(516, u' '));
  }

  void registro0() {
    orgao();
    servidor(kId);
    pago(kId);
    const QString r = gera().value(0);
    QCOMPARE(Trecho(r, 25, 39), QStringLiteral("123456780001951"));
    QCOMPARE(Trecho(r, 40, 79), QStringLiteral("JOSE DA SILVA").leftJustified(40));
    QCOMPARE(Trecho(r, 120, 125), QStringLiteral("000007"));
    QCOMPARE(Trecho(r, 147, 165), QStringLiteral("FAROL").leftJustified(19));
    QCOMPARE(Trecho(r, 166, 180), QStringLiteral("570510002704302"));
    QCOMPARE(Trecho(r, 211, 240), QStringLiteral("AL8209999888821503202015032020"));
    QCOMPARE(Trecho(r, 362, 392), QStringLiteral("12345678909") + QString(12, u'0') + "04031970");
  }

  void registro1() {
    orgao();
    servidor(kId);
    pago(kId);
    const QString r = gera().value(1);
    QCOMPARE(Trecho(r, 76, 115), QStringLiteral("RUA DA CONCEICAO").leftJustified(40));
    // The district right-aligned.
    QCOMPARE(Trecho(r, 143, 161), QStringLiteral("PONTA VERDE").rightJustified(19));
    QCOMPARE(Trecho(r, 162, 176), QStringLiteral("570001232704302"));
    QCOMPARE(Trecho(r, 265, 301), QStringLiteral("8411600103100000510000000000000002019"));
    QCOMPARE(Trecho(r, 344, 357), QStringLiteral("11111111000191"));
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
      pago(kId);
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
    pago(kId);
    const QString r = gera().value(2);
    QCOMPARE(Trecho(r, 35, 86), QStringLiteral("NUNEZ D'AVILA - FILHO").leftJustified(52));
  }

  // Bonds without a valid CPF refuse the file, each named; an earlier file stays.
  void semCpfRecusa() {
    orgao();
    servidor(kId);
    servidor(QStringLiteral("00000002"), QString(), QStringLiteral("BIA"),
             QStringLiteral("203.45678.90-1"));
    servidor(QStringLiteral("00000003"), QStringLiteral("111.222.333-44"), QStringLiteral("CAIO"),
             QStringLiteral("304.56789.01-6"));
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET CPF = NULL WHERE IDSERVIDOR = '00000002'"));
    pago(kId);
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
    cargo();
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
    // The contract salary in force at the year's end: December's.
    QCOMPARE(Trecho(r, 137, 145), QStringLiteral("000300000"));
    QCOMPARE(Trecho(r, 149, 154), QStringLiteral("252105"));
    QCOMPARE(Trecho(r, 163, 180), QStringLiteral("000123456000190000"));
    QCOMPARE(Trecho(r, 262, 270), QStringLiteral("000300000"));
    QCOMPARE(Trecho(r, 282, 293), QStringLiteral("000050000128"));
    QCOMPARE(Trecho(r, 306, 306), QStringLiteral("2"));
    QCOMPARE(Trecho(r, 496, 502), QStringLiteral("2704302"));
  }

  void semMesesZerosECboPadrao() {
    orgao();
    servidor(kId);
    // Another bond carries the year's pay, so that the file is written.
    servidor(QStringLiteral("00000002"), QStringLiteral("222.333.444-05"), QStringLiteral("BIA"),
             QStringLiteral("203.45678.90-1"));
    pago(QStringLiteral("00000002"));
    const QString r = gera().value(2);
    QCOMPARE(Trecho(r, 137, 145), QString(9, u'0'));
    QCOMPARE(Trecho(r, 149, 154), QStringLiteral("411010"));
    QCOMPARE(Trecho(r, 163, 270), QString(108, u'0'));
    QCOMPARE(Trecho(r, 282, 293), QStringLiteral("000000000008"));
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

  // A complementary payroll's gross counts in the month of its SEFIP competence, its
  // thirteenth salary in the thirteenth with that month; one without a competence counts in
  // none.
  void complementarNaCompetencia() {
    orgao();
    servidor(kId);
    mensal(kId, "12", "3000,00");
    Insere(con(), PeriodoTeste{.mes = "14", .ano = "2019", .mesSefip = "11", .anoSefip = "2019"});
    mensal(kId, "14", "400,00");
    lancamento(kId, "14", "200", "100,00");
    mensal(kId, "15", "70,00");
    const QString r = gera().value(2);
    QCOMPARE(Trecho(r, 163 + 10 * 9, 171 + 10 * 9), QStringLiteral("000030000"));
    QCOMPARE(Trecho(r, 163 + 11 * 9, 171 + 11 * 9), QStringLiteral("000300000"));
    QCOMPARE(Trecho(r, 282, 292), QStringLiteral("00001000011"));
    // Period 15 has no competence: its 70,00 is in no month, and the clerk is told.
    const Resultado g = Gera(con(), pedido(), caminho());
    QVERIFY2(g.mensagem.contains(QStringLiteral("folha(s) 15/2019 não entraram no arquivo")),
             qPrintable(g.mensagem));
    QVERIFY(g.mensagem.contains(QStringLiteral("\n\nAtenção, as linhas")));
  }

  // The thirteenth salary of a payroll whose competence is in another year is that year's,
  // and one of a payroll without a competence is in no year: neither joins the base year's
  // thirteenth (nor names its month), which the other year's file declares.
  void decimoDeOutraCompetenciaFora() {
    orgao();
    servidor(kId);
    mensal(kId, "12", "3000,00");
    mensal(kId, "13", "500,00");
    lancamento(kId, "13", "200", "500,00");
    Insere(con(), PeriodoTeste{.mes = "14", .ano = "2019", .mesSefip = "01", .anoSefip = "2020"});
    mensal(kId, "14", "100,00");
    lancamento(kId, "14", "200", "100,00");
    mensal(kId, "15", "70,00");
    lancamento(kId, "15", "200", "70,00");
    const QString r = gera().value(2);
    QCOMPARE(Trecho(r, 163 + 11 * 9, 171 + 11 * 9), QStringLiteral("000300000"));
    QCOMPARE(Trecho(r, 282, 292), QStringLiteral("00005000012"));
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
    QCOMPARE(Valor9(Dinheiro::deCentavos(centavos)), texto);
  }

  // The race and the sex the register does not hold are written as the layout's defaults (race
  // 2, sex 1) and named at the end with what was written.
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
    pago(kId);
    if (raca.isNull())
      con().executar(QStringLiteral("UPDATE SERVIDORES SET RACA = NULL"));
    else
      con().executar(QStringLiteral("UPDATE SERVIDORES SET RACA = :R"),
                     {{QStringLiteral("R"), raca}});
    const Resultado g = Gera(con(), pedido(), caminho());
    QVERIFY2(g.gravado, qPrintable(g.mensagem));
    const QString r = LinhasArquivo(caminho()).value(2);
    QCOMPARE(r.size(), kTamanhoRegistro);
    QCOMPARE(Trecho(r, 293, 293), escrita);
    QCOMPARE(g.mensagem.contains(QStringLiteral("raça/cor da RAIS não informada: escrito 2")),
             escrita != raca);
  }

  void sexoPadrao_data() {
    QTest::addColumn<QString>("sexo");  // null: not stored
    QTest::addColumn<QString>("escrito");
    QTest::addColumn<QString>("aviso");  // empty: none
    QTest::newRow("F") << "F"
                       << "2" << QString();
    QTest::newRow("M") << "M"
                       << "1" << QString();
    QTest::newRow("nulo") << QString() << "1"
                          << "sexo não informado: escrito 1 (masculino)";
    QTest::newRow("outro") << "X"
                           << "1"
                           << "sexo \"X\" não é F nem M: escrito 1 (masculino)";
  }
  void sexoPadrao() {
    QFETCH(QString, sexo);
    QFETCH(QString, escrito);
    QFETCH(QString, aviso);
    orgao();
    cargo();
    servidor(kId);
    mensal(kId, "12", "3200,00", QStringLiteral("0001"));
    con().executar(QStringLiteral("UPDATE SERVIDORES SET SEXO = NULLIF(:S, '')"),
                   {{QStringLiteral("S"), sexo}});
    const Resultado r = Gera(con(), pedido(), caminho());
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    QCOMPARE(Trecho(LinhasArquivo(caminho()).value(2), 306, 306), escrito);
    if (aviso.isEmpty())
      QCOMPARE(r.mensagem, sucesso());
    else
      QVERIFY2(r.mensagem.endsWith(QStringLiteral("\n00000001 - ANA CONCEIÇÃO: ") + aviso),
               qPrintable(r.mensagem));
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

  // The year's amounts are sums of entries: a negative one is refused naming its event and
  // the field it goes to, though the month or the thirteenth salary stays positive.
  void lancamentoNegativoRecusa_data() {
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("evento");
    QTest::addColumn<QString>("campo");
    QTest::newRow("fora da remuneração") << "03"
                                         << "115"
                                         << "Remuneração do mês 03";
    QTest::newRow("décimo terceiro") << "11"
                                     << "200"
                                     << "Décimo terceiro";
  }
  void lancamentoNegativoRecusa() {
    QFETCH(QString, mes);
    QFETCH(QString, evento);
    QFETCH(QString, campo);
    orgao();
    servidor(kId);
    pago(kId);
    mensal(kId, "03", "1000,00");
    lancamento(kId, "12", "200", "500,00");
    lancamento(kId, mes, evento, "-50,00");
    const Resultado r = Gera(con(), pedido(), caminho());
    QVERIFY(!r.gravado);
    QVERIFY2(r.mensagem.contains(QStringLiteral("00000001 - ANA CONCEIÇÃO: evento ") + evento) &&
                 r.mensagem.contains(
                     QStringLiteral(": valor -50,00 negativo, e o campo \"%1\" não tem sinal")
                         .arg(campo)),
             qPrintable(r.mensagem));
    QVERIFY(!QFile::exists(caminho()));
  }

  // Codes the layout takes as digits: one with a letter is refused naming the employee.
  // A bond's value its kind refuses, where the layout can do without it, is written as the
  // file's default and named with what the register holds: never a refused file for one bond's
  // field. A name is no such value: the layout cannot do without it.
  void codigoComLetra_data() {
    QTest::addColumn<QString>("ajuste");
    QTest::addColumn<int>("inicio");
    QTest::addColumn<QString>("escrito");   // empty: refused
    QTest::addColumn<QString>("problema");  // after "00000001 - ANA CONCEIÇÃO: "
    QTest::newRow("raça") << "RACA = 'A'" << 293 << "2"
                          << "Raça/cor \"A\" não é um código da lista: escrito 2";
    QTest::newRow("grau de instrução")
        << "ESCOLARIDADERAIS = '0A'" << 101 << "00"
        << "Grau de instrução \"0A\" não é um código da lista: escrito 00";
    QTest::newRow("carteira com letra")
        << "CARTEIRA_PROFISSIONAL = '12A4'" << 114 << "00000000"
        << "Número da carteira de trabalho \"12A4\" aceita somente números: escrito com zeros";
    QTest::newRow("série com letra")
        << "CARTEIRA_SERIE = 'B1'" << 122 << "00000"
        << "Série da carteira de trabalho \"B1\" aceita somente números: escrito com zeros";
    QTest::newRow("nome sem letras")
        << "SERVIDOR = '.  -'" << 0 << QString() << "Nome do empregado \".  -\" inválido";
  }
  void codigoComLetra() {
    QFETCH(QString, ajuste);
    QFETCH(int, inicio);
    QFETCH(QString, escrito);
    QFETCH(QString, problema);
    orgao();
    servidor(kId);
    pago(kId);
    con().executar(QStringLiteral("UPDATE SERVIDORES SET ") + ajuste);
    const Resultado r = Gera(con(), pedido(), caminho());
    if (escrito.isEmpty()) {
      QVERIFY(!r.gravado);
      QVERIFY2(r.mensagem.contains(QStringLiteral(": ") + problema), qPrintable(r.mensagem));
      return;
    }
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    const QString l = LinhasArquivo(caminho()).value(2);
    QCOMPARE(Trecho(l, inicio, inicio + int(escrito.size()) - 1), escrito);
    QVERIFY2(r.mensagem.contains(QStringLiteral("00000001 - ANA CONCEIÇÃO: ")) &&
                 r.mensagem.contains(problema),
             qPrintable(r.mensagem));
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

  // The PIS the record carries: missing or failing its check digit refuses the file naming
  // each employee; one stored without its punctuation is written as its digits.
  void pis_data() {
    QTest::addColumn<QString>("pis");
    QTest::addColumn<QString>("recusa");  // empty: written
    QTest::newRow("nulo") << QString() << "00000001 - ANA CONCEIÇÃO: PIS não informado";
    QTest::newRow("em branco") << "   "
                               << "00000001 - ANA CONCEIÇÃO: PIS não informado";
    QTest::newRow("curto") << "12345"
                           << "00000001 - ANA CONCEIÇÃO: PIS \"12345\" inválido";
    QTest::newRow("dígito errado") << "123.45678.90-1"
                                   << "00000001 - ANA CONCEIÇÃO: PIS \"123.45678.90-1\" inválido";
    QTest::newRow("zeros") << "00000000000"
                           << "00000001 - ANA CONCEIÇÃO: PIS \"00000000000\" inválido";
    QTest::newRow("sem máscara") << "12345678900" << QString();
  }
  void pis() {
    QFETCH(QString, pis);
    QFETCH(QString, recusa);
    orgao();
    servidor(kId, QStringLiteral("111.222.333-96"), QStringLiteral("ANA CONCEIÇÃO"), pis);
    if (pis.isNull()) con().executar(QStringLiteral("UPDATE SERVIDORES SET PISPASEP = NULL"));
    pago(kId);
    QVERIFY(GravaAnterior(caminho()));
    const Resultado r = Gera(con(), pedido(), caminho());
    if (recusa.isEmpty()) {
      QVERIFY2(r.gravado, qPrintable(r.mensagem));
      QCOMPARE(Trecho(LinhasArquivo(caminho()).value(2), 24, 34), QStringLiteral("12345678900"));
      return;
    }
    QVERIFY(!r.gravado);
    QVERIFY2(r.mensagem.contains(u'\n' + recusa), qPrintable(r.mensagem));
    QCOMPARE(LinhasArquivo(caminho()), QStringList({"ANTERIOR"}));
  }

  // The identifiers of the body and of the dialog the file carries: missing or wrong,
  // refused naming where the clerk corrects them.
  void identificadoresDoOrgao_data() {
    // An UPDATE of ORGAO, or what is typed in the dialog: "dia=" (in February), "anual=",
    // "mensal=".
    QTest::addColumn<QString>("ajuste");
    QTest::addColumn<QString>("recusa");
    const QString orgao = QStringLiteral("\nEm \"Órgão Público\": ");
    const QString responsavel = QStringLiteral("\nEm \"Órgão Público, aba Responsável SEFIP\": ");
    const QString janela = QStringLiteral("\nEm \"Gerar Arquivo GDRAIS 2020 - Ano Base 2019\": ");
    QTest::newRow("CNPJ do órgão com dígito errado")
        << "UPDATE ORGAO SET IDORGAO = '12.345.678/0001-90'"
        << orgao + "CNPJ do estabelecimento \"12.345.678/0001-90\" inválido\n";
    QTest::newRow("CNPJ do órgão vazio")
        << "UPDATE ORGAO SET IDORGAO = ''" << orgao + "CNPJ do estabelecimento não informado\n";
    QTest::newRow("sem órgão") << "DELETE FROM ORGAO"
                               << orgao + "CNPJ do estabelecimento não informado; ";
    QTest::newRow("CPF do responsável com dígito errado")
        << "UPDATE ORGAO SET CPF_RESPONSAVEL = '12345678901'"
        << responsavel + "CPF do responsável \"12345678901\" inválido\n";
    QTest::newRow("CPF do responsável nulo") << "UPDATE ORGAO SET CPF_RESPONSAVEL = NULL"
                                             << responsavel + "CPF do responsável não informado\n";
    QTest::newRow("inscrição CNPJ com dígito errado")
        << "UPDATE ORGAO SET INSCRICAO_RESPONSAVEL = '12345678000190'"
        << responsavel + "Número de inscrição do responsável \"12345678000190\" inválido\n";
    QTest::newRow("inscrição CPF com dígito errado")
        << "UPDATE ORGAO SET TIPO_INSC_RESPONSAVEL = '4 - CPF', INSCRICAO_RESPONSAVEL = "
           "'12345678901'"
        << responsavel + "Número de inscrição do responsável \"12345678901\" inválido\n";
    // The SEFIP's check of a CEI is the RAIS's too.
    QTest::newRow("inscrição CEI curta")
        << "UPDATE ORGAO SET TIPO_INSC_RESPONSAVEL = '3 - CEI', INSCRICAO_RESPONSAVEL = "
           "'12.345.67890/1'"
        << responsavel +
               "Número de inscrição do responsável \"12.345.67890/1\" deve ter 12 dígitos\n";
    QTest::newRow("sem tipo de inscrição")
        << "UPDATE ORGAO SET TIPO_INSC_RESPONSAVEL = NULL"
        << responsavel + "Tipo de inscrição do responsável não informado\n";
    QTest::newRow("tipo de inscrição da SEFIP")
        << "UPDATE ORGAO SET TIPO_INSC_RESPONSAVEL = '2 - CEI'"
        << responsavel +
               "Tipo de inscrição do responsável \"2 - CEI\" não é 1 - CNPJ, 3 - CEI ou 4 - CPF\n";
    QTest::newRow("nascimento do responsável nulo")
        << "UPDATE ORGAO SET D_NASCIMENTO_RESPONSAVEL = NULL"
        << responsavel + "Data de nascimento do responsável não informada\n";
    QTest::newRow("município vazio") << "UPDATE ORGAO SET CODIGO_IBGE = ''"
                                     << orgao + "Código IBGE do município não informado\n";
    QTest::newRow("município curto")
        << "UPDATE ORGAO SET CODIGO_IBGE = '27043'"
        << orgao + "Código IBGE do município \"27043\" deve ter 7 dígitos\n";
    QTest::newRow("CNAE nulo") << "UPDATE ORGAO SET CODIGO_CNAE = NULL"
                               << orgao + "CNAE não informado\n";
    QTest::newRow("CNAE de cinco dígitos") << "UPDATE ORGAO SET CODIGO_CNAE = '84116'"
                                           << orgao + "CNAE \"84116\" deve ter 7 dígitos\n";
    QTest::newRow("CEP de sete dígitos")
        << "UPDATE ORGAO SET CEP_EMPRESA = '57000-12'"
        << orgao + "CEP do estabelecimento \"57000-12\" deve ter 8 dígitos\n";
    // Numeric fields of the layout: an address number or a CREA with letters is refused, not
    // written into digits' places.
    QTest::newRow("número do estabelecimento com letra")
        << "UPDATE ORGAO SET NUMERO = '0012-A'"
        << orgao + "Número do endereço do estabelecimento \"0012-A\" aceita somente números\n";
    QTest::newRow("número do estabelecimento S/N")
        << "UPDATE ORGAO SET NUMERO = '000S/N'"
        << orgao + "Número do endereço do estabelecimento \"000S/N\" aceita somente números\n";
    QTest::newRow("número do responsável com letras")
        << "UPDATE ORGAO SET NUMERO_RESPONSAVEL = 'AL-123'"
        << responsavel + "Número do endereço do responsável \"AL-123\" aceita somente números\n";
    QTest::newRow("CREA com letras") << "UPDATE ORGAO SET CREA = 'AL-1234'"
                                     << responsavel + "CREA \"AL-1234\" aceita somente números\n";
    QTest::newRow("razão social sem letras")
        << "UPDATE ORGAO SET ORGAO = '.  -'"
        << orgao + "Nome do estabelecimento (razão social) \".  -\" inválido\n";
    QTest::newRow("data de geração impossível")
        << "dia=31" << janela + "Data de geração \"31/02/2020\" não é uma data\n";
    QTest::newRow("contribuição associativa com dígito errado")
        << "anual=11111111000111"
        << janela + "CNPJ da contribuição associativa \"11111111000111\" inválido\n";
    QTest::newRow("contribuição sindical em branco")
        << "mensal=              "
        << janela + "CNPJ da contribuição sindical não informado (zeros quando não há)\n";
  }
  void identificadoresDoOrgao() {
    QFETCH(QString, ajuste);
    QFETCH(QString, recusa);
    orgao();
    servidor(kId);
    pago(kId);
    Pedido p = pedido();
    if (ajuste.startsWith(u"dia=")) {
      p.dia = ajuste.mid(4);
      p.mes = QStringLiteral("02");
    } else if (ajuste.startsWith(u"anual="))
      p.cnpjAnual = ajuste.mid(6);
    else if (ajuste.startsWith(u"mensal="))
      p.cnpjMensal = ajuste.mid(7);
    else
      con().executar(ajuste);
    QVERIFY(GravaAnterior(caminho()));
    const Resultado r = Gera(con(), p, caminho());
    QVERIFY(!r.gravado);
    QVERIFY2(r.mensagem.startsWith(QStringLiteral(
                 "Atenção, arquivo GDRAIS2020.TXT não gerado. Corrija e gere de novo:\n")),
             qPrintable(r.mensagem));
    QVERIFY2((r.mensagem + u'\n').contains(recusa), qPrintable(r.mensagem));
    QCOMPARE(LinhasArquivo(caminho()), QStringList({"ANTERIOR"}));
  }

  // Dates that make an employee impossible: a bond of the file without birth date, or an
  // employee the year paid without admission or dismissed before it. Refused naming him.
  void datasImpossiveis_data() {
    QTest::addColumn<QString>("datas");
    QTest::addColumn<QString>("recusa");
    QTest::newRow("nascimento nulo") << "D_NASCIMENTO = NULL"
                                     << "00000002 - BIA: data de nascimento não informada";
    QTest::newRow("admissão nula") << "D_ADMISSAO = NULL"
                                   << "00000002 - BIA: data de admissão não informada";
    QTest::newRow("demissão antes da admissão")
        << "D_ADMISSAO = '2019-06-01', D_DEMISSAO = '2019-03-01'"
        << "00000002 - BIA: data de demissão 01/03/2019 anterior à admissão 01/06/2019";
  }
  void datasImpossiveis() {
    QFETCH(QString, datas);
    QFETCH(QString, recusa);
    orgao();
    servidor(kId);
    servidor(QStringLiteral("00000002"), QStringLiteral("222.333.444-05"), QStringLiteral("BIA"),
             QStringLiteral("203.45678.90-1"));
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET %1 WHERE IDSERVIDOR = '00000002'").arg(datas));
    pago(kId);
    pago(QStringLiteral("00000002"));
    const Resultado r = Gera(con(), pedido(), caminho());
    QVERIFY(!r.gravado);
    QVERIFY2(r.mensagem.contains(recusa), qPrintable(r.mensagem));
    QVERIFY(!r.mensagem.contains(kId));
    QVERIFY(!QFile::exists(caminho()));
  }

  // A bond the file cannot carry refuses it naming the employee, with the value as stored: a
  // blank name (never 52 blanks), a birth on or after the admission, a work card with a letter.
  void vinculoImpossivel_data() {
    QTest::addColumn<QString>("ajuste");
    QTest::addColumn<QString>("recusa");
    QTest::newRow("nome em branco") << "SERVIDOR = '   '"
                                    << "00000002: Nome do empregado não informado";
    QTest::newRow("nascido depois da admissão")
        << "D_NASCIMENTO = '2011-01-01'"
        << "00000002 - BIA: data de nascimento 01/01/2011 não é anterior à admissão 04/01/2010";
  }
  void vinculoImpossivel() {
    QFETCH(QString, ajuste);
    QFETCH(QString, recusa);
    orgao();
    servidor(kId);
    servidor(QStringLiteral("00000002"), QStringLiteral("222.333.444-05"), QStringLiteral("BIA"),
             QStringLiteral("203.45678.90-1"));
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET %1 WHERE IDSERVIDOR = '00000002'").arg(ajuste));
    pago(kId);
    QVERIFY(GravaAnterior(caminho()));
    const Resultado r = Gera(con(), pedido(), caminho());
    QVERIFY(!r.gravado);
    QCOMPARE(r.mensagem, QStringLiteral("Atenção, arquivo GDRAIS2020.TXT não gerado. Corrija e "
                                        "gere de novo:\nNo cadastro do servidor:\n") +
                             recusa);
    QCOMPARE(LinhasArquivo(caminho()), QStringList({"ANTERIOR"}));
  }

  // The CBO of the December position is read from its digits, however it is stored (the
  // mask's positions would cut "231205" to "23125"); one without six digits is written as the
  // file's default CBO, named with the position and the CBO it holds.
  void cboDoCargo_data() {
    QTest::addColumn<QString>("cbo");
    QTest::addColumn<QString>("escrito");
    QTest::newRow("máscara do cadastro") << "2521.05"
                                         << "252105";
    QTest::newRow("só dígitos") << "231205"
                                << "231205";
    QTest::newRow("com hífen") << "2312-05"
                               << "231205";
    QTest::newRow("cinco dígitos") << "23125"
                                   << "411010";
    QTest::newRow("com letra") << "25A1.05"
                               << "411010";
  }
  void cboDoCargo() {
    QFETCH(QString, cbo);
    QFETCH(QString, escrito);
    orgao();
    servidor(kId);
    con().executar(QStringLiteral("INSERT INTO CARGOS (IDCARGO, CARGO, CBO, N_CARGA_HORARIA) "
                                  "VALUES ('0001', 'PROFESSOR', :CBO, 40)"),
                   {{QStringLiteral("CBO"), cbo}});
    mensal(kId, "12", "1000,00", QStringLiteral("0001"));
    const Resultado r = Gera(con(), pedido(), caminho());
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    QCOMPARE(Trecho(LinhasArquivo(caminho()).value(2), 149, 154), escrito);
    if (Trecho(LinhasArquivo(caminho()).value(2), 149, 154) == SomenteNumeros(cbo)) {
      // A CBO of the register is no default: the end message names nobody.
      QCOMPARE(r.mensagem, sucesso());
      return;
    }
    const QString problema = cbo.size() == 5 ? QStringLiteral("CBO \"%1\" deve ter 6 dígitos")
                                             : QStringLiteral("CBO \"%1\" aceita somente números");
    QVERIFY2(r.mensagem.endsWith(QStringLiteral("\n00000001 - ANA CONCEIÇÃO: o cargo 0001 - "
                                                "PROFESSOR da folha de dezembro de 2019: ") +
                                 problema.arg(cbo) + QStringLiteral(": escrito o CBO 411010")),
             qPrintable(r.mensagem));
  }

  // The telephones and CEPs are read from their digits, however they are stored: the area code
  // and the number of an eleven-digit telephone are not cut.
  void telefoneECep_data() {
    QTest::addColumn<QString>("telefone");
    QTest::addColumn<QString>("cep");
    QTest::addColumn<QString>("escrito");  // DDD, number and CEP
    QTest::newRow("máscaras do cadastro") << "(82)3333-4444"
                                          << "57000-123"
                                          << "82033334444|57000123";
    QTest::newRow("celular") << "(82)99876-5432"
                             << "57.000-123"
                             << "82998765432|57000123";
    QTest::newRow("com zero do DDD") << "(082) 3333 4444"
                                     << "57000123"
                                     << "82033334444|57000123";
    QTest::newRow("sem telefone") << ""
                                  << ""
                                  << "00000000000|00000000";
  }
  void telefoneECep() {
    QFETCH(QString, telefone);
    QFETCH(QString, cep);
    QFETCH(QString, escrito);
    orgao();
    con().executar(QStringLiteral("UPDATE ORGAO SET TELEFONE_EMPRESA = :F, TELEFONE_RESPONSAVEL "
                                  "= :F, CEP_EMPRESA = :C, CEP_RESPONSAVEL = :C"),
                   {{QStringLiteral("F"), telefone}, {QStringLiteral("C"), cep}});
    servidor(kId);
    pago(kId);
    const Resultado r = Gera(con(), pedido(), caminho());
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    const QStringList l = LinhasArquivo(caminho());
    QCOMPARE(Trecho(l[0], 213, 223) + u'|' + Trecho(l[0], 166, 173), escrito);
    QCOMPARE(Trecho(l[1], 209, 219) + u'|' + Trecho(l[1], 162, 169), escrito);
  }

  // What the file writes of its own where the register has nothing is named in the end
  // message, each bond with its value: the CBO 411010 and the 40 weekly hours of a December
  // position without them, the schooling "00".
  void padroesNomeadosNaMensagem() {
    orgao();
    servidor(kId);
    con().executar(QStringLiteral("UPDATE SERVIDORES SET ESCOLARIDADERAIS = NULL"));
    con().executar(
        QStringLiteral("INSERT INTO CARGOS (IDCARGO, CARGO, CBO) VALUES ('0002', 'VIGIA', NULL)"));
    mensal(kId, "12", "1000,00", QStringLiteral("0002"));
    const Resultado r = Gera(con(), pedido(), caminho());
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    const QString l = LinhasArquivo(caminho()).value(2);
    QCOMPARE(Trecho(l, 101, 102), QStringLiteral("00"));
    QCOMPARE(Trecho(l, 147, 154), QStringLiteral("40411010"));
    QCOMPARE(r.mensagem,
             QStringLiteral("Arquivo %1 Gerado com SUCESSO !\nVínculos no arquivo: 1.\n\n"
                            "Atenção, o arquivo foi gravado com estes dados como estão no "
                            "cadastro; corrija-os e gere o arquivo de novo:\n"
                            "00000001 - ANA CONCEIÇÃO: o cargo 0002 - VIGIA da folha de dezembro "
                            "de 2019 não tem CBO nem carga horária semanal: escrito o CBO 411010 e "
                            "40 horas semanais; grau de instrução da RAIS não informado: escrito "
                            "00")
                 .arg(caminho()));
  }

  // The bond type is what the register says of the bond: its code ("Vínculos"), the regime, the
  // SEFIP category, and December's scheme and FGTS. Where the register does not tell it, or
  // contradicts itself, the file writes 31 and the end message names the bond with what it
  // wrote.
  void tipoDeVinculo_data() {
    QTest::addColumn<QString>("vinculo");
    QTest::addColumn<QString>("regime");  // null: not stored
    QTest::addColumn<QString>("categoria");
    QTest::addColumn<QString>("inss");
    QTest::addColumn<QString>("rpps");
    QTest::addColumn<QString>("fgts");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("aviso");  // empty: the end message names nobody
    QTest::newRow("regime geral com FGTS (CLT)") << "3"
                                                 << "02"
                                                 << "01"
                                                 << "S"
                                                 << "N"
                                                 << "S"
                                                 << "10" << QString();
    QTest::newRow("efetivo no regime próprio") << "1"
                                               << "01"
                                               << "21"
                                               << "N"
                                               << "S"
                                               << "N"
                                               << "30" << QString();
    QTest::newRow("efetivo no regime geral") << "1"
                                             << "01"
                                             << "21"
                                             << "S"
                                             << "N"
                                             << "N"
                                             << "31" << QString();
    QTest::newRow("cargo em comissão") << "2"
                                       << "01"
                                       << "20"
                                       << "S"
                                       << "N"
                                       << "N"
                                       << "35" << QString();
    QTest::newRow("contratado fora da CLT") << "3"
                                            << "01"
                                            << "12"
                                            << "S"
                                            << "N"
                                            << "N"
                                            << "35" << QString();
    QTest::newRow("aprendiz") << "3"
                              << "02"
                              << "07"
                              << "S"
                              << "N"
                              << "S"
                              << "55" << QString();
    QTest::newRow("vereador")
        << "6"
        << "01"
        << "19"
        << "S"
        << "N"
        << "N"
        << "31"
        << "vínculo 6 - ELETIVO, que a RAIS não relaciona (aposentado, pensionista e mandato "
           "eletivo não são vínculo de emprego): escrito o tipo de vínculo 31; desmarque \"RAIS\" "
           "no cadastro se ele não deve constar";
    QTest::newRow("pensionista")
        << "5"
        << "01"
        << "12"
        << "N"
        << "S"
        << "N"
        << "31"
        << "vínculo 5 - PENSIONISTA, que a RAIS não relaciona (aposentado, pensionista e mandato "
           "eletivo não são vínculo de emprego): escrito o tipo de vínculo 31; desmarque \"RAIS\" "
           "no cadastro se ele não deve constar";
    QTest::newRow("FGTS com regime estatutário")
        << "1"
        << "01"
        << "12"
        << "S"
        << "N"
        << "S"
        << "10"
        << "regime \"01\" no cadastro e FGTS na folha de dezembro de 2019: escrito o tipo de "
           "vínculo 10, o do celetista; corrija o regime ou o FGTS";
    QTest::newRow("efetivo sem previdência")
        << "1"
        << "01"
        << "21"
        << "N"
        << "N"
        << "N"
        << "31"
        << "efetivo que não desconta INSS nem RPPS na folha de dezembro de 2019, de onde vem o "
           "regime de previdência: escrito o tipo de vínculo 31";
    QTest::newRow("regime não informado")
        << "2" << QString() << "20"
        << "S"
        << "N"
        << "N"
        << "35"
        << "regime não informado no cadastro, lido como estatutário: escrito o tipo de vínculo 35";
    QTest::newRow("vínculo desconhecido")
        << "9"
        << "01"
        << "12"
        << "S"
        << "N"
        << "N"
        << "31"
        << "vínculo \"9\" não é um dos do sistema (1 efetivo, 2 comissionado, 3 contratado, 4 "
           "aposentado, 5 pensionista, 6 eletivo): escrito o tipo de vínculo 31";
  }
  void tipoDeVinculo() {
    QFETCH(QString, vinculo);
    QFETCH(QString, regime);
    QFETCH(QString, categoria);
    QFETCH(QString, inss);
    QFETCH(QString, rpps);
    QFETCH(QString, fgts);
    QFETCH(QString, tipo);
    QFETCH(QString, aviso);
    orgao();
    InsereCadastrosDasImportacoes(con());
    cargo("30,00");
    servidor(kId);
    con().executar(QStringLiteral("UPDATE SERVIDORES SET IDVINCULO = :V, REGIME = NULLIF(:R, ''), "
                                  "CATEGORIA_SEFIP = :C"),
                   {{QStringLiteral("V"), vinculo},
                    {QStringLiteral("R"), regime},
                    {QStringLiteral("C"), categoria}});
    Insere(con(), MensalTeste{.servidor = kId,
                              .mes = QStringLiteral("12"),
                              .ano = QStringLiteral("2019"),
                              .cargo = QStringLiteral("0001"),
                              .bruto = R("3200,00"),
                              .descontaInss = inss,
                              .descontaRpps = rpps});
    lancamento(kId, "12", "101", "3200,00");
    con().executar(QStringLiteral("UPDATE MENSAL SET FGTS = :F"), {{QStringLiteral("F"), fgts}});
    const Resultado r = Gera(con(), pedido(), caminho());
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    const QString l = LinhasArquivo(caminho()).value(2);
    QCOMPARE(l.size(), kTamanhoRegistro);
    // Weekly hours, CBO, bond type and the dismissal fields after it, as written.
    QCOMPARE(Trecho(l, 147, 162), QStringLiteral("30252105") + tipo + QStringLiteral("000000"));
    QCOMPARE(Trecho(l, 137, 145), QStringLiteral("000320000"));
    QCOMPARE(Trecho(l, 163 + 11 * 9, 171 + 11 * 9), QStringLiteral("000320000"));
    if (aviso.isEmpty()) {
      QCOMPARE(r.mensagem, sucesso());
      return;
    }
    QCOMPARE(r.mensagem, sucesso() +
                             QStringLiteral("\n\nAtenção, o arquivo foi gravado com estes dados "
                                            "como estão no cadastro; corrija-os e gere o arquivo "
                                            "de novo:\n00000001 - ANA CONCEIÇÃO: ") +
                             aviso);
  }

  // The contract salary is the monthly salary of the bond's contract, whole, in force at the
  // year's end: what the salary event (100, 101, 102) of the latest monthly period of the year
  // that pays one pays for a whole month, as the payroll values it before the days worked
  // prorate it; a commissioned post's commission (103) where no salary event pays one. Neither
  // an allowance nor a thirteenth salary is salary, and the remuneration of the months is the
  // gross as before. Each payroll: "MM|gross|event:amount:C|D:S|N (automatic);..."; an
  // automatic 101 is valued by the career plan 0001 (2.200,00; 2.640,00 from 01/12/2019), an
  // automatic 103 by the commissioned post 0001 (3.000,00).
  void salarioContratual_data() {
    QTest::addColumn<QDate>("admissao");
    QTest::addColumn<QStringList>("folhas");
    QTest::addColumn<QString>("salario");
    QTest::addColumn<QString>("nomeado");  // after "00000001 - ANA CONCEIÇÃO: "; empty: nobody
    const QDate antiga(2010, 1, 4);
    QTest::newRow("adicional no primeiro mês")
        << antiga
        << QStringList{"10|1799,60|101:1600,00:C:N;150:199,60:C:N", "11|1600,00|101:1600,00:C:N",
                       "12|1600,00|101:1600,00:C:N"}
        << "000160000" << QString();
    QTest::newRow("só o primeiro mês, com adicional")
        << antiga << QStringList{"12|1799,60|101:1600,00:C:N;150:199,60:C:N"} << "000160000"
        << QString();
    QTest::newRow("admissão no meio de outubro")
        << QDate(2019, 10, 14)
        << QStringList{"10|1246,67|101:1246,67:C:S", "11|2200,00|101:2200,00:C:S",
                       "12|2640,00|101:2640,00:C:S"}
        << "000264000" << QString();
    QTest::newRow("admissão no meio de dezembro")
        << QDate(2019, 12, 16) << QStringList{"12|1320,00|101:1320,00:C:S"} << "000264000"
        << QString();
    QTest::newRow("aumento durante o ano")
        << antiga
        << QStringList{"03|2000,00|101:2000,00:C:N", "09|2500,00|101:2500,00:C:N",
                       "12|2500,00|101:2500,00:C:N"}
        << "000250000" << QString();
    QTest::newRow("afastado dezembro inteiro")
        << antiga << QStringList{"11|2200,00|101:2200,00:C:S", "12|0,00|101:0,00:C:S"}
        << "000264000" << QString();
    QTest::newRow("dezembro sem salário")
        << antiga << QStringList{"11|2500,00|101:2500,00:C:N", "12|300,00|150:300,00:C:N"}
        << "000250000" << QString();
    QTest::newRow("13º de aniversário não é salário")
        << antiga << QStringList{"12|6400,00|101:3200,00:C:N;200:3200,00:C:N"} << "000320000"
        << QString();
    QTest::newRow("cargo em comissão")
        << antiga << QStringList{"12|3000,00|103:3000,00:C:S"} << "000300000" << QString();
    QTest::newRow("sem evento de salário")
        << antiga << QStringList{"12|1500,00|150:1500,00:C:N"} << "000000000"
        << "nenhuma folha mensal de 2019 paga salário (eventos 100, 101, 102 ou 103): salário "
           "contratual escrito 0,00; informe-o no programa da RAIS";
  }
  void salarioContratual() {
    QFETCH(QDate, admissao);
    QFETCH(QStringList, folhas);
    QFETCH(QString, salario);
    QFETCH(QString, nomeado);
    orgao();
    cargo();
    servidor(kId);
    con().executar(QStringLiteral("UPDATE SERVIDORES SET D_ADMISSAO = :D"),
                   {{QStringLiteral("D"), admissao}});
    con().executar(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0001', 'GERAL')"));
    con().executar(
        QStringLiteral("INSERT INTO CLASSES (IDPCCS, IDCLASSE, I_ANO_INICIAL, "
                       "I_ANO_FINAL) VALUES ('0001', '0001', 0, 99)"));
    for (const char* r : {"('0001', '2019-01-01', 2200)", "('0002', '2019-12-01', 2640)"})
      con().executar(QStringLiteral("INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, "
                                    "D_DATA, N_VALOR) VALUES ('0001', '0001', %1")
                         .arg(QString::fromLatin1(r).mid(1)));
    con().executar(
        QStringLiteral("INSERT INTO FUNCOES (IDFUNCAO, FUNCAO) VALUES ('0001', "
                       "'DIRETOR')"));
    con().executar(
        QStringLiteral("INSERT INTO COMISSOES (IDFUNCAO, IDCOMISSAO, D_DATA, N_VALOR) "
                       "VALUES ('0001', '0001', '2019-01-01', 3000)"));
    for (const QString& folha : folhas) {
      const QStringList partes = folha.split(u'|');
      const QString m = partes[0];
      Insere(con(), MensalTeste{.servidor = kId,
                                .mes = m,
                                .ano = QStringLiteral("2019"),
                                .cargo = m == u"12" ? QStringLiteral("0001") : QString(),
                                .pccs = QStringLiteral("0001"),
                                .funcao = QStringLiteral("0001"),
                                .bruto = R(partes[1].toLatin1().constData()),
                                .descontaInss = QStringLiteral("S")});
      for (const QString& lancado : partes[2].split(u';', Qt::SkipEmptyParts)) {
        const QStringList e = lancado.split(u':');
        Insere(con(), LancamentoTeste{.servidor = kId,
                                      .mes = m,
                                      .ano = QStringLiteral("2019"),
                                      .evento = e[0],
                                      .tipo = e[2],
                                      .valor = R(e[1].toLatin1().constData()),
                                      .automatica = e[3],
                                      .data = QDate(2019, m.toInt(), 1).addMonths(1).addDays(-1)});
      }
    }
    const Resultado r = Gera(con(), pedido(), caminho());
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    const QString l = LinhasArquivo(caminho()).value(2);
    QCOMPARE(l.size(), kTamanhoRegistro);
    QCOMPARE(Trecho(l, 137, 146), salario + u'1');  // with the salary type: monthly
    if (nomeado.isEmpty()) {
      QCOMPARE(r.mensagem, sucesso());
      return;
    }
    QCOMPARE(r.mensagem, sucesso() +
                             QStringLiteral("\n\nAtenção, o arquivo foi gravado com estes dados "
                                            "como estão no cadastro; corrija-os e gere o arquivo "
                                            "de novo:\n00000001 - ANA CONCEIÇÃO: ") +
                             nomeado);
  }

  // The months' remuneration is each month's gross less what the RAIS keeps out of it: a
  // birthday thirteenth paid with July's pay goes to the thirteenth salary, the family allowance
  // goes nowhere, an absence (pay not earned) stays out. Each: "MM|gross|event:amount:C or D".
  void remuneracaoDosMeses_data() {
    QTest::addColumn<QString>("folha");
    QTest::addColumn<QString>("remuneracao");
    QTest::addColumn<QString>("decimo");  // amount and month
    QTest::newRow("13º de aniversário") << "07|6400,00|200:3200,00:C"
                                        << "000320000"
                                        << "00032000007";
    QTest::newRow("faltas") << "03|3200,00|991:320,00:D"
                            << "000288000"
                            << "00000000000";
    QTest::newRow("salário-família") << "03|3296,36|898:96,36:C"
                                     << "000320000"
                                     << "00000000000";
  }
  void remuneracaoDosMeses() {
    QFETCH(QString, folha);
    QFETCH(QString, remuneracao);
    QFETCH(QString, decimo);
    orgao();
    servidor(kId);
    const QStringList partes = folha.split(u'|');
    const QString m = partes[0];
    mensal(kId, m, partes[1].toLatin1().constData());
    const QStringList e = partes[2].split(u':');
    Insere(con(), LancamentoTeste{.servidor = kId,
                                  .mes = m,
                                  .ano = QStringLiteral("2019"),
                                  .evento = e[0],
                                  .tipo = e[2],
                                  .valor = R(e[1].toLatin1().constData())});
    const QString r = gera().value(2);
    QCOMPARE(r.size(), kTamanhoRegistro);
    const int inicio = 163 + (m.toInt() - 1) * 9;
    QCOMPARE(Trecho(r, inicio, inicio + 8), remuneracao);
    QCOMPARE(Trecho(r, 282, 292), decimo);
  }

  // The weekly hours are those of the December position as the RAIS takes them, whole hours
  // from 1 to 44: 60 is written 44, 37,50 as 38 (halves away from zero), 0,40 as 1, each named
  // with the position and the hours typed; a position without them (or with 0) is written 40
  // and named. Never a refused file for one bond's hours.
  void horasSemanais_data() {
    QTest::addColumn<QString>("horas");  // null: not stored
    QTest::addColumn<QString>("escrito");
    QTest::addColumn<QString>("mensagem");  // after "00000001 - ANA CONCEIÇÃO: "; empty: none
    const QString cargo = QStringLiteral("o cargo 0001 - PROFESSOR da folha de dezembro de 2019");
    const QString sem = cargo + QStringLiteral(
                                    " não tem carga horária semanal: escrito 40 horas "
                                    "semanais");
    const QString leva = QStringLiteral(", a RAIS leva horas inteiras de 1 a 44: escrito ");
    QTest::newRow("20") << "20,00"
                        << "20" << QString();
    QTest::newRow("44") << "44,00"
                        << "44" << QString();
    QTest::newRow("60") << "60,00"
                        << "44" << cargo + ": carga horária semanal 60 acima de 44" + leva + "44";
    QTest::newRow("100") << "100,00"
                         << "44" << cargo + ": carga horária semanal 100 acima de 44" + leva + "44";
    QTest::newRow("37,50") << "37,50"
                           << "38"
                           << cargo + ": carga horária semanal 37,50 não é de horas inteiras" +
                                  leva + "38";
    QTest::newRow("37,40") << "37,40"
                           << "37"
                           << cargo + ": carga horária semanal 37,40 não é de horas inteiras" +
                                  leva + "37";
    QTest::newRow("44,50") << "44,50"
                           << "44"
                           << cargo + ": carga horária semanal 44,50 acima de 44" + leva + "44";
    QTest::newRow("0,40") << "0,40"
                          << "01"
                          << cargo + ": carga horária semanal 0,40 abaixo de 1" + leva + "1";
    QTest::newRow("sem carga horária") << QString() << "40" << sem;
    QTest::newRow("zero") << "0,00"
                          << "40" << sem;
    QTest::newRow("negativa") << "-5,00"
                              << "40"
                              << cargo +
                                     ": carga horária semanal -5,00 não é uma carga horária: "
                                     "escrito 40 horas semanais";
  }
  void horasSemanais() {
    QFETCH(QString, horas);
    QFETCH(QString, escrito);
    QFETCH(QString, mensagem);
    orgao();
    const QByteArray h = horas.toLatin1();
    cargo(horas.isNull() ? nullptr : h.constData());
    servidor(kId);
    mensal(kId, "12", "3200,00", QStringLiteral("0001"));
    const Resultado r = Gera(con(), pedido(), caminho());
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    QCOMPARE(Trecho(LinhasArquivo(caminho()).value(2), 147, 148), escrito);
    if (mensagem.isEmpty())
      QCOMPARE(r.mensagem, sucesso());
    else
      QVERIFY2(r.mensagem.endsWith(QStringLiteral("\n00000001 - ANA CONCEIÇÃO: ") + mensagem),
               qPrintable(r.mensagem));
  }

  // The bond's leaves of the year in the record's leave fields (positions 307 to 339): a
  // maternity leave begun in 2018 (from 1 January), a sickness across April and May from the
  // day the INSS paid it (the 16th, 05/05), a leave without pay of August, each with its motive
  // and the day and month of its first and last day, in the order they began, and the days
  // away of the year. A fourth leave, the shortest (a sickness still going on at the year's end,
  // from 25/12), is not written but named, its days in the total; a suspension, for which the
  // RAIS has no motive, is named; a sickness the employer paid whole and one of 2018 are no
  // leave of the year.
  void afastamentosEscritos() {
    orgao();
    cargo();
    servidor(kId);
    mensal(kId, "12", "3200,00", QStringLiteral("0001"));
    for (const char* sql :
         {"INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO, "
          "MOVIMENTO_SEFIP) VALUES ('00000001', '01', '2019-08-01', '2019-08-11', 'X')",
          "INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO, "
          "MOVIMENTO_SEFIP) VALUES ('00000001', '02', '2019-09-02', '2019-09-10', 'P3')",
          "INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO, "
          "MOVIMENTO_SEFIP) VALUES ('00000001', '03', '2019-10-01', '2019-10-05', 'Y')",
          "INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO, "
          "MOVIMENTO_SEFIP) VALUES ('00000001', '04', '2018-11-01', '2019-01-01', 'P1')",
          "INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, MOVIMENTO_SEFIP) VALUES "
          "('00000001', '05', '2019-12-10', 'P1')",
          "INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO, "
          "MOVIMENTO_SEFIP) VALUES ('00000001', '06', '2019-04-20', '2019-05-30', 'P1')",
          "INSERT INTO MATERNIDADE (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO) VALUES "
          "('00000001', '01', '2018-10-01', '2019-03-30')"})
      con().executar(QString::fromLatin1(sql));
    const Resultado r = Gera(con(), pedido(), caminho());
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    // 01/01 to 29/03: 88 days; 05/05 to 29/05: 25; 01/08 to 10/08: 10; and 25/12 to 31/12: 7.
    QCOMPARE(Trecho(LinhasArquivo(caminho()).value(2), 307, 339),
             QStringLiteral("500101290340050529057001081008130"));
    QCOMPARE(r.mensagem,
             sucesso() +
                 QStringLiteral("\n\nAtenção, o arquivo foi gravado com estes dados como estão "
                                "no cadastro; corrija-os e gere o arquivo de novo:\n00000001 - "
                                "ANA CONCEIÇÃO: sustado (Y) de 01/10/2019 a 04/10/2019 (4 dias): a "
                                "RAIS não tem motivo de afastamento para ele, e o arquivo não o "
                                "declara; auxílio-doença (P1) de 25/12/2019 a 31/12/2019 (7 "
                                "dias): o registro leva 3 afastamentos, os mais longos do ano, e "
                                "não o escreve; seus dias estão no total de dias de afastamento"));
  }

  // Each leave the register keeps (every absence's movement, and the maternity leave), away
  // from 20/10/2019 and back on 29/11/2019, as the RAIS declares it: its motive in the RAIS's
  // table, over the days the employer did not pay (under the general scheme, a sickness from the
  // day after the employer's days, 04/11; under the own scheme, the body's date, its first day),
  // the calendar days of them. A code the RAIS has no motive for is named, not written.
  void motivoDeCadaMovimento_data() {
    QTest::addColumn<retornos::Licenca>("licenca");
    QTest::addColumn<bool>("regimeGeral");
    QTest::addColumn<QString>("escrito");  // "motive ddmm ddmm days"; empty: none
    QTest::addColumn<bool>("nomeado");
    // The RAIS's causes of a leave: 40 a sickness not related to work, 50 maternity, 70 a leave
    // without pay; none for a suspension.
    const QHash<QString, QString> motivos{{QStringLiteral("P1"), QStringLiteral("40")},
                                          {QStringLiteral("P2"), QStringLiteral("40")},
                                          {QStringLiteral("P3"), QStringLiteral("40")},
                                          {QStringLiteral("X"), QStringLiteral("70")},
                                          {QStringLiteral("Y"), QString()}};
    const QDate inicio(2019, 10, 20), retorno(2019, 11, 29), fim(2019, 11, 28);
    const auto escrito = [&](const QString& motivo, const QDate& de) {
      return QStringLiteral("%1 %2 %3 %4")
          .arg(motivo, de.toString(QStringLiteral("ddMM")), fim.toString(QStringLiteral("ddMM")))
          .arg(de.daysTo(fim) + 1);
    };
    for (const afastamento::Movimento& m : afastamento::Movimentos()) {
      QVERIFY2(motivos.contains(m.codigo), qPrintable(m.codigo));
      const QString motivo = motivos.value(m.codigo);
      for (const bool geral : {true, false}) {
        const QDate de = inicio.addDays(geral ? m.diasPagosPeloEmpregador : 0);
        QTest::newRow(qPrintable(
            m.codigo + (geral ? QStringLiteral(", INSS") : QStringLiteral(", regime próprio"))))
            << retornos::Licenca{false, m.codigo, QStringLiteral("01"), inicio, retorno} << geral
            << (motivo.isEmpty() ? QString() : escrito(motivo, de)) << motivo.isEmpty();
      }
    }
    QTest::newRow("licença-maternidade")
        << retornos::Licenca{true, {}, QStringLiteral("01"), inicio, retorno} << true
        << escrito(QStringLiteral("50"), inicio) << false;
    for (const QString& codigo : {QString(), QStringLiteral("Z9")})
      QTest::newRow(qPrintable(QStringLiteral("código \"%1\"").arg(codigo)))
          << retornos::Licenca{false, codigo, QStringLiteral("01"), inicio, retorno} << true
          << QString() << true;
  }
  void motivoDeCadaMovimento() {
    QFETCH(retornos::Licenca, licenca);
    QFETCH(bool, regimeGeral);
    QFETCH(QString, escrito);
    QFETCH(bool, nomeado);
    const AfastamentosDoAno a = AfastamentosDaRais({licenca}, 2019, regimeGeral);
    QStringList feitos;
    for (const AfastamentoRais& x : a.escritos)
      feitos << QStringLiteral("%1 %2 %3 %4")
                    .arg(x.motivo, x.inicio.toString(QStringLiteral("ddMM")),
                         x.fim.toString(QStringLiteral("ddMM")))
                    .arg(x.dias);
    QCOMPARE(feitos.join(u'|'), escrito);
    QCOMPARE(a.dias, escrito.isEmpty() ? 0 : escrito.section(u' ', 3).toInt());
    QCOMPARE(a.naoEscritos.size(), nomeado ? 1 : 0);
  }

  // A leave crossing the year gives its part in the base year: from 1 January, to 31 December
  // when it goes on or ends after it; a sickness whose INSS days begin the year after is none.
  void afastamentoQueCruzaOAno_data() {
    QTest::addColumn<retornos::Licenca>("licenca");
    QTest::addColumn<QString>("escrito");
    using D = QDate;
    const QString um = QStringLiteral("01");
    QTest::newRow("licença sem vencimento de 2018 a 2020")
        << retornos::Licenca{false, QStringLiteral("X"), um, D(2018, 12, 15), D(2020, 1, 10)}
        << "70 0101 3112 365";
    QTest::newRow("auxílio-doença sem retorno")
        << retornos::Licenca{false, QStringLiteral("P1"), um, D(2019, 12, 10), D()}
        << "40 2512 3112 7";
    QTest::newRow("licença-maternidade até 2020")
        << retornos::Licenca{true, {}, um, D(2019, 12, 1), D(2020, 3, 30)} << "50 0112 3112 31";
    QTest::newRow("auxílio-doença do INSS em 2020")
        << retornos::Licenca{false, QStringLiteral("P1"), um, D(2019, 12, 20), D(2020, 1, 30)}
        << "";
    QTest::newRow("volta em 01/01")
        << retornos::Licenca{false, QStringLiteral("X"), um, D(2018, 12, 1), D(2019, 1, 1)} << "";
  }
  void afastamentoQueCruzaOAno() {
    QFETCH(retornos::Licenca, licenca);
    QFETCH(QString, escrito);
    const AfastamentosDoAno a = AfastamentosDaRais({licenca}, 2019, true);
    QStringList feitos;
    for (const AfastamentoRais& x : a.escritos)
      feitos << QStringLiteral("%1 %2 %3 %4")
                    .arg(x.motivo, x.inicio.toString(QStringLiteral("ddMM")),
                         x.fim.toString(QStringLiteral("ddMM")))
                    .arg(x.dias);
    QCOMPARE(feitos.join(u'|'), escrito);
    QVERIFY(a.naoEscritos.isEmpty());
  }

  // Leaves that overlap (a leave without pay typed over a maternity leave) are each written,
  // and the days away of the year count each day once: 01/03 to 30/06 is 122 days, never the
  // 153 of the two added, which could pass the year's 366 and the field's three digits.
  void afastamentosSobrepostos() {
    const QString um = QStringLiteral("01");
    const AfastamentosDoAno a = AfastamentosDaRais(
        {retornos::Licenca{true, {}, um, QDate(2019, 3, 1), QDate(2019, 6, 1)},
         retornos::Licenca{false, QStringLiteral("X"), um, QDate(2019, 5, 1), QDate(2019, 7, 1)}},
        2019, true);
    QCOMPARE(a.escritos.size(), 2);
    QCOMPARE(a.escritos[0].dias + a.escritos[1].dias, 92 + 61);
    QCOMPARE(a.dias, 122);
    const AfastamentosDoAno ano = AfastamentosDaRais(
        {retornos::Licenca{false, QStringLiteral("X"), um, QDate(2018, 1, 1), QDate()},
         retornos::Licenca{false, QStringLiteral("X"), um, QDate(2019, 2, 1), QDate()}},
        2019, true);
    QCOMPARE(ano.dias, 365);
  }

  // Two people under one CPF or one PIS (a typing error): refused naming both. One person's
  // two bonds (the same name, however typed) are two records.
  void mesmoIdentificador_data() {
    QTest::addColumn<QString>("cpf2");
    QTest::addColumn<QString>("pis2");
    QTest::addColumn<QString>("nome2");
    QTest::addColumn<QString>("recusa");  // empty: written
    QTest::newRow("um CPF, dois nomes")
        << "11122233396"
        << "203.45678.90-1"
        << "BIA SOUZA"
        << "CPF \"111.222.333-96\" em nomes diferentes (duas pessoas não têm o mesmo CPF): "
           "00000001 - ANA CONCEIÇÃO; 00000002 - BIA SOUZA";
    QTest::newRow("um PIS, dois nomes")
        << "222.333.444-05"
        << "12345678900"
        << "BIA SOUZA"
        << "PIS \"123.45678.90-0\" em nomes diferentes (duas pessoas não têm o mesmo PIS): "
           "00000001 - ANA CONCEIÇÃO; 00000002 - BIA SOUZA";
    QTest::newRow("uma pessoa, dois vínculos") << "111.222.333-96"
                                               << "123.45678.90-0"
                                               << " Ana  Conceicao " << QString();
  }
  void mesmoIdentificador() {
    QFETCH(QString, cpf2);
    QFETCH(QString, pis2);
    QFETCH(QString, nome2);
    QFETCH(QString, recusa);
    orgao();
    servidor(kId);
    servidor(QStringLiteral("00000002"), cpf2, nome2, pis2);
    pago(kId);
    const Resultado r = Gera(con(), pedido(), caminho());
    if (recusa.isEmpty()) {
      QVERIFY2(r.gravado, qPrintable(r.mensagem));
      QCOMPARE(r.vinculos, 2);
      return;
    }
    QVERIFY(!r.gravado);
    QVERIFY2(r.mensagem.contains(recusa), qPrintable(r.mensagem));
    QVERIFY(!QFile::exists(caminho()));
  }

  // The file takes the bonds active on 31/12. The end message says how many bonds it holds and
  // names every bond of the base year it leaves out, with the reason: those the year paid, and
  // those in force on some day of it without pay (a dismissal in November whose payroll was
  // not run, a bond not marked for the RAIS, one marked whose admission is missing); and the
  // bonds without the December record the position and the CBO are read from.
  void deixadosNaMensagem() {
    orgao();
    servidor(kId);
    mensal(kId, "06", "1000,00");  // no December record
    const QStringList outros{"00000002", "00000003", "00000004", "00000005"};
    const QStringList pis{"203.45678.90-1", "304.56789.01-6", "120.34567.89-9", "17000000005"};
    const QStringList cpf{"222.333.444-05", "333.444.555-08", "444.555.666-19", "123.123.123-87"};
    for (int i = 0; i < outros.size(); ++i) {
      servidor(outros[i], cpf[i], QStringLiteral("SERVIDOR %1").arg(i + 2), pis[i]);
      mensal(outros[i], "05", "500,00");
    }
    con().executar(QStringLiteral(
        "UPDATE SERVIDORES SET D_DEMISSAO = '2019-08-15' WHERE IDSERVIDOR = '00000002'"));
    con().executar(QStringLiteral(
        "UPDATE SERVIDORES SET D_ADMISSAO = '2020-01-02' WHERE IDSERVIDOR = '00000003'"));
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET RAIS = 'N' WHERE IDSERVIDOR = '00000004'"));
    // Not paid in the year, and not of it: not named (dismissed years ago, admitted after it,
    // not marked and dismissed before it).
    const auto semFolha = [&](const char* id, const char* cpfDele, const char* nome,
                              const QString& sql) {
      servidor(QString::fromLatin1(id), QString::fromLatin1(cpfDele), QString::fromUtf8(nome),
               QStringLiteral("203.45678.90-1"));
      con().executar(sql.arg(QString::fromLatin1(id)));
    };
    semFolha(
        "00000006", "100.000.001-08", "ANTIGO",
        QStringLiteral("UPDATE SERVIDORES SET D_DEMISSAO = '2015-01-01' WHERE IDSERVIDOR = '%1'"));
    semFolha(
        "00000007", "100.000.002-70", "NOVO",
        QStringLiteral("UPDATE SERVIDORES SET D_ADMISSAO = '2020-03-01' WHERE IDSERVIDOR = '%1'"));
    semFolha("00000008", "100.000.003-50", "OUTRO ANTIGO",
             QStringLiteral("UPDATE SERVIDORES SET RAIS = 'N', D_DEMISSAO = '2018-12-31' WHERE "
                            "IDSERVIDOR = '%1'"));
    // Of the year without pay: named.
    semFolha(
        "00000009", "100.000.004-31", "NOVEMBRO",
        QStringLiteral("UPDATE SERVIDORES SET D_DEMISSAO = '2019-11-29' WHERE IDSERVIDOR = '%1'"));
    semFolha("00000010", "100.000.005-12", "SEM RAIS",
             QStringLiteral("UPDATE SERVIDORES SET RAIS = 'N' WHERE IDSERVIDOR = '%1'"));
    semFolha("00000011", "100.000.006-01", "SEM ADMISSÃO",
             QStringLiteral("UPDATE SERVIDORES SET D_ADMISSAO = NULL WHERE IDSERVIDOR = '%1'"));
    const Resultado r = Gera(con(), pedido(), caminho());
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    QCOMPARE(r.vinculos, 2);
    QCOMPARE(LinhasArquivo(caminho()).size(), 2 + 2 + 1);
    QCOMPARE(r.mensagem,
             QStringLiteral("Arquivo %1 Gerado com SUCESSO !\nVínculos no arquivo: 2.\n\n"
                            "Vínculos de 2019 que não estão no arquivo:\n"
                            "00000009 - NOVEMBRO: demitido em 29/11/2019; a RAIS leva os vínculos "
                            "ativos em 31/12/2019; sem remuneração em 2019\n"
                            "00000010 - SEM RAIS: não marcado para a RAIS no cadastro; sem "
                            "remuneração em 2019\n"
                            "00000011 - SEM ADMISSÃO: data de admissão não informada; sem "
                            "remuneração em 2019\n"
                            "00000002 - SERVIDOR 2: demitido em 15/08/2019; a RAIS leva os "
                            "vínculos ativos em 31/12/2019\n"
                            "00000003 - SERVIDOR 3: admitido em 02/01/2020, depois de 31/12/2019\n"
                            "00000004 - SERVIDOR 4: não marcado para a RAIS no cadastro\n\n"
                            "Atenção, o arquivo foi gravado com estes dados como estão no "
                            "cadastro; corrija-os e gere o arquivo de novo:\n"
                            "00000001 - ANA CONCEIÇÃO: sem a folha de dezembro de 2019, de onde "
                            "vêm o cargo, o CBO, as horas semanais e a previdência do efetivo: "
                            "escrito o CBO 411010, 40 horas semanais e o tipo de vínculo 31\n"
                            "00000005 - SERVIDOR 5: sem a folha de dezembro de 2019, de onde vêm "
                            "o cargo, o CBO, as horas semanais e a previdência do efetivo: "
                            "escrito o CBO 411010, 40 horas semanais e o tipo de vínculo 31")
                 .arg(caminho()));
  }

  // A base year without payroll would list every bond with remuneration 0 and the default
  // CBO: refused, never a success; an earlier file stays.
  void anoSemFolha() {
    orgao();
    servidor(kId);
    servidor(QStringLiteral("00000002"), QStringLiteral("222.333.444-05"), QStringLiteral("BIA"),
             QStringLiteral("203.45678.90-1"));
    // Another year's payroll does not count.
    Insere(con(), MensalTeste{.servidor = kId, .mes = "12", .ano = "2020", .bruto = R("900,00")});
    QVERIFY(GravaAnterior(caminho()));
    const Resultado r = Gera(con(), pedido(), caminho());
    QVERIFY(!r.gravado);
    QCOMPARE(r.mensagem,
             QStringLiteral("Atenção, arquivo GDRAIS2020.TXT não gerado: o ano-base 2019 não tem "
                            "folha. Nenhum dos 2 servidores selecionados tem remuneração no ano; o "
                            "arquivo só teria os nomes, sem valores."));
    QCOMPARE(LinhasArquivo(caminho()), QStringList({"ANTERIOR"}));
  }

  // Over an earlier file the clerk is asked once the checks passed; "Não" leaves it as it was.
  void confirmaAntesDeSubstituir() {
    orgao();
    servidor(kId);
    pago(kId);
    QVERIFY(GravaAnterior(caminho()));
    QStringList perguntas;
    const Resultado r = Gera(con(), pedido(), caminho(), [&](const QString& c) {
      perguntas << c;
      return false;
    });
    QCOMPARE(perguntas, QStringList{caminho()});
    QVERIFY(!r.gravado);
    QVERIFY(r.mensagem.isEmpty());
    QCOMPARE(LinhasArquivo(caminho()), QStringList({"ANTERIOR"}));
    // Nothing is asked when the checks refuse.
    con().executar(QStringLiteral("UPDATE SERVIDORES SET PISPASEP = NULL"));
    perguntas.clear();
    Gera(con(), pedido(), caminho(), [&](const QString& c) {
      perguntas << c;
      return true;
    });
    QVERIFY(perguntas.isEmpty());
  }
};

QTEST_GUILESS_MAIN(TstRais)
#include "tst_rais.moc"

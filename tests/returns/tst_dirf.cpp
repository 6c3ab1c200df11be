#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "app/dados/Conexao.h"
#include "returns/GeraDirf.h"
#include "support/ArquivoTeste.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"
#include "support/TabelasOficiais.h"

using namespace dirf;

namespace {

const QString kCpfA = QStringLiteral("111.222.333-96");
const QString kCnpjOrgao = QStringLiteral("12.345.678/0001-95");

}  // namespace

class TstDirf : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;
  QTemporaryDir pasta;
  bd::Conexao& con() { return banco->conexao(); }
  QString caminho() const { return QDir(pasta.path()).filePath(NomeArquivo(kAnoBasePadrao)); }

  void orgao() {
    Insere(con(), OrgaoTeste{.cnpj = kCnpjOrgao});
    con().executar(QStringLiteral(
        "UPDATE ORGAO SET CPF_GESTOR = '999.888.777-14', DIRF_RESPONSAVEL_NOME = 'MARIA  ', "
        "DIRF_RESPONSAVEL_CPF = '123.456.789-09', DIRF_RESPONSAVEL_DDD = '82', "
        "DIRF_RESPONSAVEL_TELEFONE = '33334444', DIRF_RESPONSAVEL_RAMAL = '12', "
        "DIRF_RESPONSAVEL_FAX = '', DIRF_RESPONSAVEL_EMAIL = 'rh@teste.al.gov.br '"));
  }

  void evento(const QString& id, const QString& codigo) {
    con().executar(QStringLiteral("UPDATE OR INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, "
                                  "VINCULACAO_DIRF) VALUES (:ID, 'EVENTO', 'C', :COD) "
                                  "MATCHING (IDEVENTO)"),
                   {{QStringLiteral("ID"), id}, {QStringLiteral("COD"), codigo}});
  }

  void servidor(const QString& id, const QString& cpf, const QString& nome) {
    Insere(con(), ServidorTeste{.id = id, .nome = nome});
    con().executar(QStringLiteral("UPDATE SERVIDORES SET CPF = :CPF, DIRF = 'S' "
                                  "WHERE IDSERVIDOR = :ID"),
                   {{QStringLiteral("CPF"), cpf}, {QStringLiteral("ID"), id}});
  }

  void lancamento(const QString& id, const QString& mes, const QString& ev, const char* valor,
                  const QString& situacao = QStringLiteral("ATIVO")) {
    con().executar(
        QStringLiteral("UPDATE OR INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO) "
                       "VALUES (:ID, :MES, '2019', :SIT) MATCHING (IDSERVIDOR, MES, ANO)"),
        {{QStringLiteral("ID"), id},
         {QStringLiteral("MES"), mes},
         {QStringLiteral("SIT"), situacao}});
    Insere(con(), LancamentoTeste{
                      .servidor = id, .mes = mes, .ano = "2019", .evento = ev, .valor = R(valor)});
  }

  // An event of alimony: retaining ("01") linked to RTPA, or paying ("02") with no DIRF code,
  // in the column of relation `relacao` (1 to 3).
  void eventoDePensao(const QString& id, int relacao, const QString& papel) {
    evento(id, papel == u"02" ? QString() : QStringLiteral("RTPA"));
    const QString coluna = relacao == 1 ? QStringLiteral("PENSAO_TIPO")
                                        : QStringLiteral("PENSAO_TIPO_0%1").arg(relacao);
    con().executar(QStringLiteral("UPDATE EVENTOS SET %1 = :P WHERE IDEVENTO = :ID").arg(coluna),
                   {{QStringLiteral("P"), papel}, {QStringLiteral("ID"), id}});
  }
  // An employee paid alimony by 00000001 in January by `evento`.
  void recebedor(const QString& id, const QString& cpf, const QString& nome,
                 const QString& evento) {
    servidor(id, cpf, nome);
    con().executar(QStringLiteral("UPDATE SERVIDORES SET ORIGEM_PENSAO = '00000001', DIRF = 'N' "
                                  "WHERE IDSERVIDOR = :ID"),
                   {{QStringLiteral("ID"), id}});
    lancamento(id, "01", evento, "100,00");
  }

  QStringList linhas() { return LinhasArquivo(caminho()); }

  QStringList gera() {
    const Resultado r = Gera(con(), Pedido{}, caminho());
    if (!r.gravado) return {r.mensagem};
    return linhas();
  }

  QStringList comPrefixo(const QStringList& l, const QString& p) {
    QStringList r;
    for (const QString& x : l)
      if (x.startsWith(p)) r << x;
    return r;
  }

 private slots:
  void init() {
    banco.emplace();
    QFile::remove(caminho());
    evento(QStringLiteral("001"), QStringLiteral("RTRT "));
    evento(QStringLiteral("200"), QStringLiteral("RTRT"));
    evento(QStringLiteral("301"), QStringLiteral("RTIRF"));
    evento(QStringLiteral("302"), QStringLiteral("XPTO"));
  }
  void cleanup() { banco.reset(); }

  void linhasFixas() {
    orgao();
    servidor(QStringLiteral("00000001"), kCpfA, QStringLiteral("ANA ") + QString(70, u'B'));
    lancamento(QStringLiteral("00000001"), "01", "001", "2500,00");
    const Resultado r = Gera(con(), Pedido{}, caminho());
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    QCOMPARE(r.mensagem, QStringLiteral("Arquivo DIRF2020.TXT gerado com sucesso!"));
    const QStringList l = linhas();
    QCOMPARE(l,
             QStringList({"DIRF|2020|2019|N||AT65HD8|",
                          "RESPO|12345678909|MARIA|82|33334444|12||rh@teste.al.gov.br|",
                          "DECPJ|12345678000195|PREFEITURA MUNICIPAL DE TESTE|2|99988877714|N|N|N|"
                          "N|N|N|N|N||",
                          "IDREC|0561|", "BPFDEC|11122233396|ANA " + QString(56, u'B') + "||N|N|",
                          "RTRT|250000|||||||||||||", "FIMDIRF|"}));
  }

  // The file has the 2019 base year's layout (identifier AT65HD8): another base year is
  // refused, named, and nothing is written.
  void outroAnoBaseRecusado() {
    QCOMPARE(NomeArquivo(2023), QStringLiteral("DIRF2024.TXT"));
    orgao();
    servidor(QStringLiteral("00000001"), kCpfA, QStringLiteral("ANA"));
    const QString outro = QDir(pasta.path()).filePath(NomeArquivo(2020));
    const Resultado r = Gera(
        con(), Pedido{.anoBase = 2020, .retificadora = QStringLiteral("N"), .recibo = {}}, outro);
    QVERIFY(!r.gravado);
    QVERIFY2(r.mensagem.contains(QStringLiteral("ano-base 2020")), qPrintable(r.mensagem));
    QVERIFY(r.mensagem.contains(QStringLiteral("ano-base 2019")));
    QVERIFY(!QFile::exists(outro));
  }

  // Employees without a valid CPF would be one beneficiary with their incomes added: the
  // file is refused naming each one, and an earlier file stays as it was.
  void semCpfRecusa() {
    orgao();
    servidor(QStringLiteral("00000001"), kCpfA, QStringLiteral("ANA"));
    servidor(QStringLiteral("00000002"), QString(), QStringLiteral("BIA"));
    servidor(QStringLiteral("00000003"), QStringLiteral("   "), QStringLiteral("CAIO"));
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET CPF = NULL WHERE IDSERVIDOR = '00000002'"));
    lancamento(QStringLiteral("00000002"), "01", "001", "1000,00");
    lancamento(QStringLiteral("00000003"), "01", "001", "500,00");
    QVERIFY(GravaAnterior(caminho()));
    const Resultado r = Gera(con(), Pedido{}, caminho());
    QVERIFY(!r.gravado);
    QVERIFY2(r.mensagem.contains(QStringLiteral("00000002 - BIA: CPF não informado")),
             qPrintable(r.mensagem));
    QVERIFY2(r.mensagem.contains(QStringLiteral("00000003 - CAIO: CPF não informado")),
             qPrintable(r.mensagem));
    QVERIFY(!r.mensagem.contains(QStringLiteral("ANA")));
    QCOMPARE(LinhasArquivo(caminho()), QStringList({"ANTERIOR"}));
  }

  // A person is one beneficiary by the CPF's digits, however each bond's CPF is punctuated.
  void mesmoCpfSemMascara() {
    orgao();
    servidor(QStringLiteral("00000001"), kCpfA, QStringLiteral("ANA"));
    servidor(QStringLiteral("00000002"), QStringLiteral("222.333.444-05"), QStringLiteral("BIA"));
    servidor(QStringLiteral("00000003"), QStringLiteral("11122233396"), QStringLiteral("ANA"));
    lancamento(QStringLiteral("00000001"), "01", "001", "1000,00");
    lancamento(QStringLiteral("00000003"), "01", "001", "500,00");
    const QStringList l = gera();
    QCOMPARE(comPrefixo(l, "BPFDEC"),
             QStringList({"BPFDEC|11122233396|ANA||N|N|", "BPFDEC|22233344405|BIA||N|N|"}));
    QCOMPARE(comPrefixo(l, "RTRT"), QStringList({"RTRT|150000|||||||||||||"}));
  }

  void valoresMensais() {
    orgao();
    servidor(QStringLiteral("00000001"), kCpfA, QStringLiteral("ANA"));
    lancamento(QStringLiteral("00000001"), "01", "001", "2500,00");
    lancamento(QStringLiteral("00000001"), "02", "001", "2500,00");
    // A complementary period counts in the month of its SEFIP competence, even one of another
    // year whose competence is in the base year; one of a competence in another year does not,
    // nor one without a competence; an unknown code feeds nothing.
    Insere(con(), PeriodoTeste{.mes = "14", .ano = "2019", .mesSefip = "02", .anoSefip = "2019"});
    Insere(con(), PeriodoTeste{.mes = "16", .ano = "2018", .mesSefip = "01", .anoSefip = "2019"});
    Insere(con(), PeriodoTeste{.mes = "17", .ano = "2019", .mesSefip = "01", .anoSefip = "2020"});
    lancamento(QStringLiteral("00000001"), "14", "001", "100,00");
    lancamento(QStringLiteral("00000001"), "17", "001", "7,00");
    con().executar(
        QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO) VALUES "
                       "('00000001', '16', '2018', 'ATIVO')"));
    Insere(con(), LancamentoTeste{.servidor = "00000001",
                                  .mes = "16",
                                  .ano = "2018",
                                  .evento = "001",
                                  .valor = R("20,00")});
    lancamento(QStringLiteral("00000001"), "30", "001", "100,00");
    lancamento(QStringLiteral("00000001"), "03", "302", "100,00");
    // A month that was not active is ignored.
    lancamento(QStringLiteral("00000001"), "04", "301", "10,00", QStringLiteral("SUSTADO"));
    const QStringList l = gera();
    QCOMPARE(comPrefixo(l, "RT"), QStringList({"RTRT|252000|260000||||||||||||"}));
    // The period without a competence is named to the clerk, not only in the log.
    const Resultado r = Gera(con(), Pedido{}, caminho());
    QVERIFY(r.gravado);
    QVERIFY2(r.mensagem.contains(QStringLiteral("folha(s) 30/2019 não entraram no arquivo")),
             qPrintable(r.mensagem));
    QVERIFY(r.mensagem.contains(QStringLiteral("\n\nAtenção, as linhas")));
  }

  // A competence typed that is no month was skipped in silence (month "13"), or taken as a
  // year 19 no file has: the file is written without the period's lines, and the end message
  // names each period and quotes what its row holds.
  void competenciaQueNaoEMes() {
    orgao();
    servidor(QStringLiteral("00000001"), kCpfA, QStringLiteral("ANA"));
    lancamento(QStringLiteral("00000001"), "01", "001", "2500,00");
    Insere(con(), PeriodoTeste{.mes = "14", .ano = "2019", .mesSefip = "13", .anoSefip = "2019"});
    Insere(con(), PeriodoTeste{.mes = "15", .ano = "2019", .mesSefip = "02", .anoSefip = "19"});
    lancamento(QStringLiteral("00000001"), "14", "001", "100,00");
    lancamento(QStringLiteral("00000001"), "15", "001", "7,00");
    const Resultado r = Gera(con(), Pedido{}, caminho());
    QVERIFY(r.gravado);
    QCOMPARE(comPrefixo(LinhasArquivo(caminho()), "RT"), QStringList({"RTRT|250000|||||||||||||"}));
    QVERIFY2(r.mensagem.contains(
                 QStringLiteral("a folha 14/2019 não tem competência SEFIP em Parâmetros: \"Mês "
                                "SEFIP\" \"13\" e \"Ano SEFIP\" \"2019\" não são um mês")),
             qPrintable(r.mensagem));
    QVERIFY2(r.mensagem.contains(QStringLiteral(
                 "a folha 15/2019 não tem competência SEFIP em Parâmetros: \"Mês SEFIP\" "
                 "\"02\" e \"Ano SEFIP\" \"19\" não são um mês")),
             qPrintable(r.mensagem));
    QVERIFY(!r.mensagem.contains(QStringLiteral("folha(s)")));
  }

  void valorSemZerosEmCentavos_data() {
    QTest::addColumn<qint64>("centavos");
    QTest::addColumn<QString>("texto");
    QTest::newRow("0,50") << qint64(50) << "50";
    QTest::newRow("10,00") << qint64(1000) << "1000";
    QTest::newRow("1.000,00") << qint64(100000) << "100000";
    QTest::newRow("1.234,56") << qint64(123456) << "123456";
    QTest::newRow("zero") << qint64(0) << "";
    // Written with its sign: the record refuses it, naming the code, the month and the event.
    QTest::newRow("negativo") << qint64(-100) << "-100";
  }
  void valorSemZerosEmCentavos() {
    QFETCH(qint64, centavos);
    QFETCH(QString, texto);
    QCOMPARE(TextoValor(Dinheiro::deCentavos(centavos)), texto);
  }

  // Without an event linked to a record code the file would hold the beneficiaries and no
  // amount: refused, and nothing is written.
  void semEventoVinculado_data() {
    QTest::addColumn<QString>("vinculacao");
    QTest::newRow("vazia") << QString();
    QTest::newRow("brancos") << "     ";
    QTest::newRow("código desconhecido") << "XPTO";
  }
  void semEventoVinculado() {
    QFETCH(QString, vinculacao);
    orgao();
    servidor(QStringLiteral("00000001"), kCpfA, QStringLiteral("ANA"));
    lancamento(QStringLiteral("00000001"), "01", "001", "2500,00");
    con().executar(
        QStringLiteral("UPDATE EVENTOS SET VINCULACAO_DIRF = :V"),
        {{QStringLiteral("V"), vinculacao.isNull() ? bd::Valor() : bd::Valor(vinculacao)}});
    const Resultado r = Gera(con(), Pedido{}, caminho());
    QVERIFY(!r.gravado);
    QCOMPARE(r.mensagem, MensagemSemEventoVinculado());
    QVERIFY(r.mensagem.contains(QStringLiteral("\"Financeiro\" > \"Eventos\"")));
    QVERIFY(!QFile::exists(caminho()));
  }

  void decimoTerceiro() {
    orgao();
    servidor(QStringLiteral("00000001"), kCpfA, QStringLiteral("ANA"));
    // Event 200 goes to the thirteenth column from a monthly period and from a complementary
    // one of the year's competence; the other events of period 13 too.
    Insere(con(), PeriodoTeste{.mes = "15", .ano = "2019", .mesSefip = "12", .anoSefip = "2019"});
    lancamento(QStringLiteral("00000001"), "05", "200", "300,00");
    lancamento(QStringLiteral("00000001"), "13", "001", "0,50");
    lancamento(QStringLiteral("00000001"), "15", "200", "99,00");
    lancamento(QStringLiteral("00000001"), "06", "301", "12,34");
    const QStringList l = gera();
    QCOMPARE(comPrefixo(l, "RT"),
             QStringList({"RTRT|||||||||||||39950|", "RTIRF||||||1234||||||||"}));
  }

  // A negative entry had its month left empty, and the code's whole line dropped when the
  // year summed to zero, without a word: it refuses the file naming the employee, the code,
  // the month and the event, whatever the sum.
  void lancamentoNegativoRecusado() {
    orgao();
    servidor(QStringLiteral("00000001"), kCpfA, QStringLiteral("ANA"));
    lancamento(QStringLiteral("00000001"), "01", "001", "100,00");
    lancamento(QStringLiteral("00000001"), "02", "001", "-100,00");
    lancamento(QStringLiteral("00000001"), "03", "301", "50,00");
    evento(QStringLiteral("303"), QStringLiteral("RTIRF"));
    lancamento(QStringLiteral("00000001"), "03", "303", "-10,00");
    QVERIFY(GravaAnterior(caminho()));
    const Resultado r = Gera(con(), Pedido{}, caminho());
    QVERIFY(!r.gravado);
    for (const char* parte :
         {"00000001 - ANA: RTRT de fevereiro: valor -100,00 negativo, e o campo \"fevereiro\" "
          "não tem sinal",
          "evento 001 - EVENTO (RTRT): valor -100,00 negativo, e o campo \"fevereiro\" não tem "
          "sinal",
          "evento 303 - EVENTO (RTIRF): valor -10,00 negativo, e o campo \"março\" não tem sinal"})
      QVERIFY2(r.mensagem.contains(QString::fromUtf8(parte)), qPrintable(r.mensagem));
    QCOMPARE(LinhasArquivo(caminho()), QStringList({"ANTERIOR"}));
  }

  // An alimony beneficiary is a person of the file: under the CPF of another named person (an
  // employee, another beneficiary) the file is refused naming both; under his own employee's
  // CPF and name he is the same person.
  void cpfDoDependenteDeOutraPessoa_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("recusa");
    QTest::newRow("outra pessoa") << "JOAO" << true;
    QTest::newRow("a mesma pessoa") << " Ana " << false;
  }
  void cpfDoDependenteDeOutraPessoa() {
    QFETCH(QString, nome);
    QFETCH(bool, recusa);
    orgao();
    servidor(QStringLiteral("00000001"), kCpfA, QStringLiteral("ANA"));
    servidor(QStringLiteral("00000002"), QStringLiteral("222.333.444-05"), QStringLiteral("BIA"));
    con().executar(
        QStringLiteral("INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE, DEPENDENTE, TIPO, "
                       "PENSIONISTA, CPF_DEP) VALUES ('00000002', '001', :NOME, 'CONJUGE', 'S', "
                       ":CPF)"),
        {{QStringLiteral("NOME"), nome}, {QStringLiteral("CPF"), kCpfA}});
    lancamento(QStringLiteral("00000001"), "01", "001", "1000,00");
    lancamento(QStringLiteral("00000002"), "01", "001", "500,00");
    const Resultado r = Gera(con(), Pedido{}, caminho());
    QCOMPARE(r.gravado, !recusa);
    if (recusa)
      QVERIFY2(r.mensagem.contains(QStringLiteral(
                   "CPF \"111.222.333-96\" em nomes diferentes (duas pessoas não têm o mesmo CPF): "
                   "00000001 - ANA; 00000002 - BIA, dependente 001 - JOAO")),
               qPrintable(r.mensagem));
  }

  void doisVinculosUmBeneficiario() {
    orgao();
    // One person's bonds: the names differ only in case, accents and blanks.
    servidor(QStringLiteral("00000001"), kCpfA, QStringLiteral("PRIMEIRO VINCULO"));
    servidor(QStringLiteral("00000002"), kCpfA, QStringLiteral(" Primeiro  Vínculo "));
    servidor(QStringLiteral("00000003"), QStringLiteral("222.333.444-05"), QStringLiteral("BIA"));
    con().executar(QStringLiteral(
        "INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE, DEPENDENTE, TIPO, D_NASCIMENTO, "
        "PENSIONISTA, CPF_DEP) VALUES ('00000002', '001', 'DO SEGUNDO', 'FILHO', '2001-02-03', "
        "'S', '555.666.777-20')"));
    lancamento(QStringLiteral("00000001"), "01", "001", "1000,00");
    lancamento(QStringLiteral("00000002"), "01", "001", "500,00");
    const QStringList l = gera();
    QCOMPARE(comPrefixo(l, "BPFDEC"), QStringList({"BPFDEC|11122233396|PRIMEIRO VINCULO||N|N|",
                                                   "BPFDEC|22233344405|BIA||N|N|"}));
    QCOMPARE(comPrefixo(l, "INFPA"), QStringList());
    QCOMPARE(l.mid(4, 3),
             QStringList({"BPFDEC|11122233396|PRIMEIRO VINCULO||N|N|", "RTRT|150000|||||||||||||",
                          "BPFDEC|22233344405|BIA||N|N|"}));
    // The second bond's alimony beneficiary is not in the file: named, with where to type it.
    QVERIFY(QFile::remove(caminho()));
    QCOMPARE(Gera(con(), Pedido{}, caminho()).mensagem,
             QStringLiteral(
                 "Arquivo DIRF2020.TXT gerado com sucesso!\n\nAtenção, dados que o "
                 "arquivo não traz; informe-os no programa da DIRF:\n00000001 - PRIMEIRO VINCULO: "
                 "beneficiário da pensão 001 - DO SEGUNDO, do vínculo 00000002, sem "
                 "registro INFPA (o arquivo leva os do primeiro vínculo, 00000001)"));
  }

  void dependentesPensionistas() {
    orgao();
    servidor(QStringLiteral("00000001"), kCpfA, QStringLiteral("ANA"));
    con().executar(QStringLiteral(
        "INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE, DEPENDENTE, TIPO, D_NASCIMENTO, "
        "PENSIONISTA, CPF_DEP) VALUES ('00000001', '001', 'JOAO', 'FILHO', '2001-02-03', 'S', "
        "'555.666.777-20')"));
    con().executar(QStringLiteral(
        "INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE, DEPENDENTE, TIPO, D_NASCIMENTO, "
        "PENSIONISTA, CPF_DEP) VALUES ('00000001', '002', 'ZE', 'PRIMO', NULL, 'S', '')"));
    con().executar(QStringLiteral(
        "INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE, DEPENDENTE, TIPO, PENSIONISTA) "
        "VALUES ('00000001', '003', 'SEM PENSAO', 'FILHO', 'N')"));
    lancamento(QStringLiteral("00000001"), "01", "001", "100,00");
    lancamento(QStringLiteral("00000001"), "01", "301", "7,00");
    // The alimony JOAO receives as an employee whose "Pagador Pensão" is ANA, paid by the event
    // that pays the relation her alimony event retains for.
    eventoDePensao(QStringLiteral("401"), 1, QStringLiteral("01"));
    eventoDePensao(QStringLiteral("501"), 1, QStringLiteral("02"));
    recebedor(QStringLiteral("00000008"), QStringLiteral("555.666.777-20"), QStringLiteral("JOAO"),
              QStringLiteral("501"));
    lancamento(QStringLiteral("00000001"), "01", "401", "20,00");
    evento(QStringLiteral("402"), QStringLiteral("RIDAC"));
    lancamento(QStringLiteral("00000001"), "01", "402", "30,00");
    const QStringList l = gera();
    QCOMPARE(comPrefixo(l, "INFPA"),
             QStringList({"INFPA|55566677720|20010203|JOAO|04|", "INFPA|||ZE||"}));
    // The beneficiary's records in the order of the base year's layout: the taxable income and
    // the tax, then each alimony beneficiary followed by his alimony, then the exempt income.
    QCOMPARE(l.mid(4, 7),
             QStringList({"BPFDEC|11122233396|ANA||S|N|", "RTRT|10000|||||||||||||",
                          "RTIRF|700|||||||||||||", "INFPA|55566677720|20010203|JOAO|04|",
                          "RTPA|2000|||||||||||||", "INFPA|||ZE||", "RIDAC|3000|||||||||||||"}));
  }

  // A person who pays alimony to two beneficiaries: each INFPA is followed by the alimony of
  // that beneficiary alone, where the register tells whose it is: each alimony event retains
  // for a relation ("Pensão Alimentícia - 01", "- 02"), whose payment event pays an employee
  // whose "Pagador Pensão" is the person, the same person as the dependant by CPF (or by name
  // where the dependant has none). Alimony the register does not give to one beneficiary is
  // declared as nobody's and named, with its amounts and why, for the clerk to split: never as
  // another beneficiary's. ANA (00000001) pays 300,00 in January and February by 401 and
  // 200,00 in January by 402; JOAO and MARIA are her alimony beneficiaries.
  void pensaoDeDoisBeneficiarios_data() {
    QTest::addColumn<bool>("relacoes");            // 401 and 402 retain for relations 01, 02
    QTest::addColumn<QStringList>("recebedores");  // "relation:name:CPF" paid in 2019
    QTest::addColumn<QString>("cpfMaria");         // MARIA's CPF as a dependant
    QTest::addColumn<QStringList>("pensao");       // INFPA and RTPA lines, in order
    QTest::addColumn<QString>("semBeneficiario");  // what the end message names; empty: none
    const QString joao = QStringLiteral("INFPA|55566677720|20010203|JOAO|04|");
    const QString maria = QStringLiteral("INFPA|77788899941||MARIA|03|");
    const QString mariaSemCpf = QStringLiteral("INFPA|||MARIA|03|");
    // January and February, then the other ten months and the thirteenth empty.
    const QString de401 = QStringLiteral("RTPA|30000|30000|") + QString(11, u'|');
    const QString de402 = QStringLiteral("RTPA|20000|") + QString(12, u'|');
    QTest::newRow("cada pensão ao seu beneficiário")
        << true << QStringList{"1:JOAO:555.666.777-20", "2:MARIA:777.888.999-41"}
        << "777.888.999-41" << QStringList{joao, de401, maria, de402} << QString();
    QTest::newRow("beneficiária sem CPF, pelo nome")
        << true << QStringList{"1:JOAO:555.666.777-20", "2:Maria :777.888.999-41"} << ""
        << QStringList{joao, de401, mariaSemCpf, de402} << QString();
    QTest::newRow("pensões sem relação")
        << false << QStringList() << "777.888.999-41" << QStringList{joao, maria}
        << QStringLiteral(
               "00000001 - ANA: pensão alimentícia não declarada (RTPA de janeiro 500,00, de "
               "fevereiro 300,00): nada no cadastro diz de qual dos beneficiários da pensão (001 "
               "- JOAO, 002 - MARIA) ela é: cada um a recebe como servidor cujo \"Pagador "
               "Pensão\" é este, pelo evento \"02 - Pagamento da Pensão\" na coluna \"Pensão "
               "Alimentícia\" em que o evento que a retém é \"01 - Retenção da Pensão\"; "
               "reparta-a entre os beneficiários da pensão, ou ligue-a no cadastro e gere o "
               "arquivo de novo");
    QTest::newRow("relação paga a quem não é beneficiário")
        << true << QStringList{"1:JOAO:555.666.777-20", "2:PEDRO:390.533.447-05"}
        << "777.888.999-41" << QStringList{joao, de401, maria}
        << QStringLiteral(
               "00000001 - ANA: pensão alimentícia não declarada (RTPA de janeiro 200,00): a "
               "\"Pensão Alimentícia - 02\" do vínculo 00000001 é paga a 00000009 - PEDRO, que "
               "não está entre os beneficiários da pensão (\"Pensionista ?\" S em "
               "\"Dependentes\"); reparta-a entre os beneficiários da pensão, ou ligue-a no "
               "cadastro e gere o arquivo de novo");
    QTest::newRow("uma relação paga aos dois")
        << true
        << QStringList{"1:JOAO:555.666.777-20", "1:MARIA:777.888.999-41", "2:MARIA:777.888.999-41"}
        << "777.888.999-41" << QStringList{joao, maria, de402}
        << QStringLiteral(
               "00000001 - ANA: pensão alimentícia não declarada (RTPA de janeiro 300,00, de "
               "fevereiro 300,00): a \"Pensão Alimentícia - 01\" do vínculo 00000001 é paga a "
               "mais de uma pessoa (001 - JOAO, 002 - MARIA); reparta-a entre os beneficiários "
               "da pensão, ou ligue-a no cadastro e gere o arquivo de novo");
  }
  void pensaoDeDoisBeneficiarios() {
    QFETCH(bool, relacoes);
    QFETCH(QStringList, recebedores);
    QFETCH(QString, cpfMaria);
    QFETCH(QStringList, pensao);
    QFETCH(QString, semBeneficiario);
    orgao();
    servidor(QStringLiteral("00000001"), kCpfA, QStringLiteral("ANA"));
    con().executar(QStringLiteral(
        "INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE, DEPENDENTE, TIPO, D_NASCIMENTO, "
        "PENSIONISTA, CPF_DEP) VALUES ('00000001', '001', 'JOAO', 'FILHO', '2001-02-03', 'S', "
        "'555.666.777-20')"));
    con().executar(
        QStringLiteral("INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE, DEPENDENTE, TIPO, "
                       "PENSIONISTA, CPF_DEP) VALUES ('00000001', '002', 'MARIA', 'CONJUGE', "
                       "'S', :CPF)"),
        {{QStringLiteral("CPF"), cpfMaria}});
    lancamento(QStringLiteral("00000001"), "01", "001", "5000,00");
    eventoDePensao(QStringLiteral("401"), 1, relacoes ? QStringLiteral("01") : QString());
    eventoDePensao(QStringLiteral("402"), 2, relacoes ? QStringLiteral("01") : QString());
    eventoDePensao(QStringLiteral("501"), 1, QStringLiteral("02"));
    eventoDePensao(QStringLiteral("502"), 2, QStringLiteral("02"));
    lancamento(QStringLiteral("00000001"), "01", "401", "300,00");
    lancamento(QStringLiteral("00000001"), "02", "401", "300,00");
    lancamento(QStringLiteral("00000001"), "01", "402", "200,00");
    int n = 8;
    for (const QString& r : recebedores) {
      const QStringList x = r.split(u':');
      recebedor(QStringLiteral("%1").arg(n++, 8, 10, QLatin1Char('0')), x[2], x[1],
                x[0] == u"1" ? QStringLiteral("501") : QStringLiteral("502"));
    }
    const Resultado r = Gera(con(), Pedido{}, caminho());
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    QStringList l;
    for (const QString& x : linhas())
      if (x.startsWith(u"INFPA") || x.startsWith(u"RTPA")) l << x;
    QCOMPARE(l, pensao);
    const QString aviso =
        QStringLiteral("Atenção, dados que o arquivo não traz; informe-os no programa da DIRF:");
    if (semBeneficiario.isEmpty())
      QVERIFY2(!r.mensagem.contains(aviso), qPrintable(r.mensagem));
    else
      QVERIFY2(r.mensagem.contains(aviso + u'\n' + semBeneficiario), qPrintable(r.mensagem));
  }

  // What the beneficiary's record says agrees with the records that follow it: "S" in the
  // alimony indicator when the register's alimony beneficiaries ("Pensionista ?" S) follow as
  // INFPA, "N" otherwise. What the file declares without a datum the register holds or keeps
  // is named at the end, never a plain success: an alimony deduction (RTPA) without an alimony
  // beneficiary and a relation the INFPA writes empty (to correct in the register), a private
  // pension without its entity and an exempt income for serious illness without the date of
  // the report (to type in the DIRF program).
  void indicadoresDoBeneficiario_data() {
    QTest::addColumn<QString>("relacao");  // the alimony beneficiary's TIPO; "-": none
    QTest::addColumn<QString>("codigo");   // the record of event 401's 100,00; empty: none
    QTest::addColumn<QString>("bpfdec");
    QTest::addColumn<QStringList>("infpa");
    QTest::addColumn<QString>("cadastro");  // the end message's line to correct the register
    QTest::addColumn<QString>("programa");  // its line to type in the DIRF program
    const QString ana = QStringLiteral("BPFDEC|11122233396|ANA||");
    QTest::newRow("sem pensão") << "-" << QString() << ana + "N|N|" << QStringList() << QString()
                                << QString();
    QTest::newRow("pensionista") << "FILHO"
                                 << "RTPA" << ana + "S|N|"
                                 << QStringList{"INFPA|55566677720|20010203|JOAO|04|"} << QString()
                                 << QString();
    QTest::newRow("dedução de pensão sem pensionista")
        << "-"
        << "RTPA" << ana + "N|N|" << QStringList()
        << QStringLiteral(
               "00000001 - ANA: dedução de pensão alimentícia (RTPA) declarada sem o beneficiário "
               "da pensão (registro INFPA): marque \"Pensionista ?\" S no dependente que a "
               "recebe, em \"Dependentes\"")
        << QString();
    QTest::newRow("relação fora da lista")
        << "PRIMO" << QString() << ana + "S|N|" << QStringList{"INFPA|55566677720|20010203|JOAO||"}
        << QStringLiteral(
               "00000001 - ANA, dependente 001 - JOAO: relação \"PRIMO\" não é uma da lista "
               "(CONJUGE, FILHO, PAI, MAE, NETO, SOBRINHO, OUTROS): relação de dependência vazia "
               "no registro INFPA")
        << QString();
    QTest::newRow("relação vazia")
        << "" << QString() << ana + "S|N|" << QStringList{"INFPA|55566677720|20010203|JOAO||"}
        << QStringLiteral(
               "00000001 - ANA, dependente 001 - JOAO: relação não informada: relação de "
               "dependência vazia no registro INFPA")
        << QString();
    QTest::newRow("previdência complementar")
        << "-"
        << "RTPP" << ana + "N|N|" << QStringList() << QString()
        << QStringLiteral(
               "00000001 - ANA: previdência complementar (RTPP) sem a entidade que a "
               "recebe (CNPJ e nome, registro INFPC)");
    QTest::newRow("moléstia grave")
        << "-"
        << "RIMOG" << ana + "N|N|" << QStringList() << QString()
        << QStringLiteral(
               "00000001 - ANA: rendimento isento por moléstia grave (RIMOG) sem a "
               "data do laudo (registro BPFDEC)");
  }
  void indicadoresDoBeneficiario() {
    QFETCH(QString, relacao);
    QFETCH(QString, codigo);
    QFETCH(QString, bpfdec);
    QFETCH(QStringList, infpa);
    QFETCH(QString, cadastro);
    QFETCH(QString, programa);
    orgao();
    servidor(QStringLiteral("00000001"), kCpfA, QStringLiteral("ANA"));
    if (relacao != u"-")
      con().executar(
          QStringLiteral("INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE, DEPENDENTE, TIPO, "
                         "D_NASCIMENTO, PENSIONISTA, CPF_DEP) VALUES ('00000001', '001', 'JOAO', "
                         ":TIPO, '2001-02-03', 'S', '555.666.777-20')"),
          {{QStringLiteral("TIPO"), relacao}});
    lancamento(QStringLiteral("00000001"), "01", "001", "1000,00");
    if (!codigo.isEmpty()) {
      evento(QStringLiteral("401"), codigo);
      lancamento(QStringLiteral("00000001"), "01", "401", "100,00");
    }
    const Resultado r = Gera(con(), Pedido{}, caminho());
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    const QStringList l = linhas();
    QCOMPARE(comPrefixo(l, "BPFDEC"), QStringList{bpfdec});
    QCOMPARE(comPrefixo(l, "INFPA"), infpa);
    if (!codigo.isEmpty())
      QCOMPARE(comPrefixo(l, codigo + u'|'), QStringList{codigo + "|10000|||||||||||||"});
    QString esperada = QStringLiteral("Arquivo DIRF2020.TXT gerado com sucesso!");
    if (!programa.isEmpty())
      esperada += QStringLiteral(
                      "\n\nAtenção, dados que o arquivo não traz; informe-os no programa da "
                      "DIRF:\n") +
                  programa;
    if (!cadastro.isEmpty())
      esperada += QStringLiteral(
                      "\n\nAtenção, o arquivo foi gravado com estes dados como estão no "
                      "cadastro; corrija-os e gere o arquivo de novo:\n") +
                  cadastro;
    QCOMPARE(r.mensagem, esperada);
  }

  void dependencia_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("relacao");
    QTest::newRow("cônjuge") << "CONJUGE"
                             << "03";
    QTest::newRow("filho") << "FILHO"
                           << "04";
    QTest::newRow("pai") << "PAI"
                         << "08";
    QTest::newRow("mãe") << "MAE"
                         << "08";
    QTest::newRow("neto") << "NETO"
                          << "10";
    QTest::newRow("sobrinho") << "SOBRINHO"
                              << "10";
    QTest::newRow("outros") << "OUTROS"
                            << "10";
    QTest::newRow("desconhecido") << "PRIMO"
                                  << "";
    QTest::newRow("vazio") << ""
                           << "";
  }
  void dependencia() {
    QFETCH(QString, tipo);
    QFETCH(QString, relacao);
    QCOMPARE(Dependencia(tipo), relacao);
  }

  // The year's selection; every employee the year paid that it leaves out is named in the end
  // message with the reason.
  void selecaoPorDatas() {
    orgao();
    servidor(QStringLiteral("00000001"), QStringLiteral("100.000.001-08"), QStringLiteral("A"));
    servidor(QStringLiteral("00000002"), QStringLiteral("100.000.002-80"), QStringLiteral("B"));
    servidor(QStringLiteral("00000003"), QStringLiteral("100.000.003-61"), QStringLiteral("C"));
    servidor(QStringLiteral("00000004"), QStringLiteral("100.000.004-42"), QStringLiteral("D"));
    servidor(QStringLiteral("00000005"), QStringLiteral("100.000.005-23"), QStringLiteral("E"));
    // Dismissed on the eve of the year: still reported; a day earlier, not.
    con().executar(QStringLiteral(
        "UPDATE SERVIDORES SET D_DEMISSAO = '2018-12-31' WHERE IDSERVIDOR = '00000001'"));
    con().executar(QStringLiteral(
        "UPDATE SERVIDORES SET D_DEMISSAO = '2018-12-30' WHERE IDSERVIDOR = '00000002'"));
    con().executar(QStringLiteral(
        "UPDATE SERVIDORES SET D_ADMISSAO = '2020-01-01' WHERE IDSERVIDOR = '00000003'"));
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET DIRF = 'N' WHERE IDSERVIDOR = '00000004'"));
    // Left out and not paid in the year: not named.
    con().executar(QStringLiteral(
        "UPDATE SERVIDORES SET D_DEMISSAO = '2017-05-01' WHERE IDSERVIDOR = '00000005'"));
    for (const char* id : {"00000001", "00000002", "00000003", "00000004"})
      lancamento(QString::fromLatin1(id), "01", "001", "100,00");
    const Resultado r = Gera(con(), Pedido{}, caminho());
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    QCOMPARE(comPrefixo(linhas(), "BPFDEC"), QStringList({"BPFDEC|10000000108|A||N|N|"}));
    QCOMPARE(r.mensagem,
             QStringLiteral("Arquivo DIRF2020.TXT gerado com sucesso!\n\n"
                            "Servidores com rendimento em 2019 que não estão no arquivo:\n"
                            "00000002 - B: demitido em 30/12/2018, antes do ano 2019\n"
                            "00000003 - C: admitido em 01/01/2020, depois de 31/12/2019\n"
                            "00000004 - D: não marcado para a DIRF no cadastro"));
  }

  // The lines of a payroll whose month was not "ATIVO" stay out of the file, as the selection
  // says; when they carry an amount of a record code (the typed entries of a dismissed
  // employee's December and thirteenth), the end message names the employee and each payroll,
  // since the amounts were paid and no record declares them.
  void folhasInativasNomeadas() {
    orgao();
    servidor(QStringLiteral("00000001"), kCpfA, QStringLiteral("ANA"));
    servidor(QStringLiteral("00000002"), QStringLiteral("100.000.001-08"), QStringLiteral("BIA"));
    lancamento(QStringLiteral("00000001"), "01", "001", "2500,00");
    lancamento(QStringLiteral("00000001"), "12", "001", "800,00", QStringLiteral("DEMITIDO"));
    lancamento(QStringLiteral("00000001"), "12", "301", "10,00", QStringLiteral("DEMITIDO"));
    lancamento(QStringLiteral("00000001"), "13", "200", "700,00", QStringLiteral("DEMITIDO"));
    lancamento(QStringLiteral("00000002"), "01", "001", "1000,00");
    // Nothing paid, or nothing the DIRF declares: not named.
    lancamento(QStringLiteral("00000002"), "05", "001", "0,00", QStringLiteral("SUSTADO"));
    lancamento(QStringLiteral("00000002"), "06", "302", "50,00", QStringLiteral("SUSTADO"));
    const Resultado r = Gera(con(), Pedido{}, caminho());
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    QCOMPARE(comPrefixo(linhas(), "RT"),
             QStringList({"RTRT|100000|||||||||||||", "RTRT|250000|||||||||||||"}));
    QCOMPARE(r.mensagem,
             QStringLiteral("Arquivo DIRF2020.TXT gerado com sucesso!\n\n"
                            "Atenção, valores de 2019 que não entram no arquivo: a DIRF só leva "
                            "as folhas em que o servidor está \"ATIVO\" (situação do mês no "
                            "cadastro do servidor):\n"
                            "00000001 - ANA: folha 12/2019 (DEMITIDO), folha 13/2019 (DEMITIDO)"));
  }

  // An income-tax entry as the payroll's run stores it: automatic, with the rate as its
  // reference when it taxed a positive value, the dependants it deducted, the period's date.
  void irrf(const QString& id, const QString& mes, const QString& ev, const char* valor,
            int dependentes, const QString& automatica = QStringLiteral("S"),
            const QString& referencia = QStringLiteral("27,50%")) {
    con().executar(
        QStringLiteral("UPDATE OR INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO) "
                       "VALUES (:ID, :MES, '2019', 'ATIVO') MATCHING (IDSERVIDOR, MES, ANO)"),
        {{QStringLiteral("ID"), id}, {QStringLiteral("MES"), mes}});
    const int m = mes.toInt();
    Insere(con(),
           LancamentoTeste{.servidor = id,
                           .mes = mes,
                           .ano = "2019",
                           .evento = ev,
                           .tipo = "D",
                           .valor = R(valor),
                           .automatica = automatica,
                           .referencia = referencia,
                           .data = QDate(2019, std::min(m, 12), 1).addMonths(1).addDays(-1)});
    con().executar(QStringLiteral("UPDATE FINANCEIRO SET I_DEP_IR = :N WHERE IDSERVIDOR = :S "
                                  "AND MES = :M AND ANO = '2019' AND IDEVENTO = :E"),
                   {{QStringLiteral("N"), dependentes},
                    {QStringLiteral("S"), id},
                    {QStringLiteral("M"), mes},
                    {QStringLiteral("E"), ev}});
  }

  // The dependants deduction the payroll's income tax applied is declared in RTDP, month by
  // month and in the thirteenth salary, once: the count each 999 and 996 stored at the amount
  // per dependant of the table in force at its date (189,59 from 2015; 2 dependants: 379,18).
  // An event linked to RTDP declares its amount where the payroll deducted nothing; where the
  // payroll deducted, the payroll's deduction is declared, never both, and a different amount
  // of the event is named with both. Each row: the RTDP event's entries ("MM:amount").
  void deducaoDeDependentes_data() {
    QTest::addColumn<QStringList>("eventoRtdp");
    QTest::addColumn<QString>("rtdp");     // ANA's RTDP record
    QTest::addColumn<QString>("nomeado");  // after "00000001 - ANA: "; empty: nobody
    const QString folha = QStringLiteral("RTDP|||||||37918|37918|37918|37918|37918|37918|37918|");
    QTest::newRow("sem evento") << QStringList{} << folha << QString();
    QTest::newRow("evento com a dedução da folha")
        << QStringList{"07:379,18", "08:379,18", "09:379,18", "10:379,18",
                       "11:379,18", "12:379,18", "13:379,18"}
        << folha << QString();
    QTest::newRow("evento onde a folha não deduziu")
        << QStringList{"06:100,00"} << "RTDP||||||10000|37918|37918|37918|37918|37918|37918|37918|"
        << QString();
    QTest::newRow("evento diferente da folha")
        << QStringList{"10:500,00"} << folha
        << "RTDP de outubro: o IRRF da folha 10/2019 deduziu 379,18 (2 dependentes) e os "
           "eventos vinculados ao RTDP levam 500,00; o arquivo declara a dedução da folha";
  }
  void deducaoDeDependentes() {
    QFETCH(QStringList, eventoRtdp);
    QFETCH(QString, rtdp);
    QFETCH(QString, nomeado);
    orgao();
    InsereVersao<regras::Tabela::Irrf>(con(), Irrf2015());
    evento(QStringLiteral("999"), QStringLiteral("RTIRF"));
    evento(QStringLiteral("996"), QStringLiteral("RTIRF"));
    evento(QStringLiteral("801"), QStringLiteral("RTDP"));
    const QString ana = QStringLiteral("00000001"), bia = QStringLiteral("00000002");
    servidor(ana, kCpfA, QStringLiteral("ANA"));
    servidor(bia, QStringLiteral("100.000.001-08"), QStringLiteral("BIA"));
    for (const char* m : {"07", "08", "09", "10", "11", "12"}) {
      const QString mes = QString::fromLatin1(m);
      lancamento(ana, mes, "001", "5000,00");
      irrf(ana, mes, QStringLiteral("999"), "412,21", 2);
      // Taxed without dependants: nothing to declare.
      lancamento(bia, mes, "001", "4000,00");
      irrf(bia, mes, QStringLiteral("999"), "250,00", 0);
    }
    lancamento(ana, "13", "200", "5000,00");
    irrf(ana, QStringLiteral("13"), QStringLiteral("996"), "412,21", 2);
    for (const QString& e : eventoRtdp) {
      const QStringList partes = e.split(u':');
      lancamento(ana, partes[0], "801", partes[1].toLatin1().constData());
    }
    const Resultado r = Gera(con(), Pedido{}, caminho());
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    // In CPF order: BIA (100...), then ANA (111...); RTDP between RTPO and RTIRF.
    QStringList esperado{"RTRT|||||||400000|400000|400000|400000|400000|400000||",
                         "RTIRF|||||||25000|25000|25000|25000|25000|25000||",
                         "RTRT|||||||500000|500000|500000|500000|500000|500000|500000|", rtdp,
                         "RTIRF|||||||41221|41221|41221|41221|41221|41221|41221|"};
    QCOMPARE(comPrefixo(linhas(), "RT"), esperado);
    const QString sucesso = QStringLiteral("Arquivo DIRF2020.TXT gerado com sucesso!");
    if (nomeado.isEmpty()) {
      QCOMPARE(r.mensagem, sucesso);
      return;
    }
    QCOMPARE(r.mensagem,
             sucesso +
                 QStringLiteral("\n\nAtenção, dedução de dependentes (registro RTDP): o "
                                "arquivo declara a que o IRRF da folha aplicou; confira "
                                "onde a folha e os eventos diferem:\n00000001 - ANA: ") +
                 nomeado);
  }

  // What the payroll applied, as it applied it: the amount per dependant of the table in force
  // at each entry's date (a new table from October), nothing where its income tax taxed no
  // positive value (no rate as its reference) or where the entry was typed (the calculation
  // does not value it); and where two payrolls deducted in one field (the birthday thirteenth
  // in May, the rest of the thirteenth in period 13), once, the larger, named with both.
  void deducaoComoAFolhaAplicou() {
    orgao();
    InsereVersao<regras::Tabela::Irrf>(con(), Irrf2015());
    regras::VersaoIrrf outubro = Irrf2015();
    outubro.id = QStringLiteral("0002");
    outubro.data = QDate(2019, 10, 1);
    outubro.deducaoDependente = R("200,00");
    InsereVersao<regras::Tabela::Irrf>(con(), outubro);
    evento(QStringLiteral("999"), QStringLiteral("RTIRF"));
    evento(QStringLiteral("996"), QStringLiteral("RTIRF"));
    const QString ana = QStringLiteral("00000001");
    servidor(ana, kCpfA, QStringLiteral("ANA"));
    for (const char* m : {"07", "08", "09", "10", "11", "12"})
      lancamento(ana, QString::fromLatin1(m), "001", "5000,00");
    irrf(ana, QStringLiteral("07"), QStringLiteral("999"), "100,00", 1);
    irrf(ana, QStringLiteral("08"), QStringLiteral("999"), "0,00", 1, QStringLiteral("S"),
         QString());
    irrf(ana, QStringLiteral("09"), QStringLiteral("999"), "100,00", 1, QStringLiteral("N"));
    irrf(ana, QStringLiteral("10"), QStringLiteral("999"), "100,00", 1);
    irrf(ana, QStringLiteral("11"), QStringLiteral("999"), "100,00", 3);
    irrf(ana, QStringLiteral("12"), QStringLiteral("999"), "100,00", 0);
    lancamento(ana, "05", "200", "2500,00");
    irrf(ana, QStringLiteral("05"), QStringLiteral("996"), "10,00", 2);
    lancamento(ana, "13", "200", "2500,00");
    irrf(ana, QStringLiteral("13"), QStringLiteral("999"), "10,00", 3);
    const Resultado r = Gera(con(), Pedido{}, caminho());
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    QCOMPARE(comPrefixo(linhas(), "RTDP"), QStringList{"RTDP|||||||18959|||20000|60000||60000|"});
    QVERIFY2(r.mensagem.endsWith(QStringLiteral(
                 "00000001 - ANA: RTDP de 13º salário: o IRRF deduziu dependentes em mais de uma "
                 "folha (folha 05/2019: 379,18 (2 dependentes), folha 13/2019: 600,00 (3 "
                 "dependentes)); o arquivo declara 600,00, a maior")),
             qPrintable(r.mensagem));
  }

  // One person's two bonds each deducting his dependants in one month: declared once, the
  // larger, and named by bond, not as two payrolls of one bond.
  void deducaoEmDoisVinculos() {
    orgao();
    InsereVersao<regras::Tabela::Irrf>(con(), Irrf2015());
    evento(QStringLiteral("999"), QStringLiteral("RTIRF"));
    servidor(QStringLiteral("00000001"), kCpfA, QStringLiteral("ANA"));
    servidor(QStringLiteral("00000002"), kCpfA, QStringLiteral("ANA"));
    lancamento(QStringLiteral("00000001"), "10", "001", "5000,00");
    irrf(QStringLiteral("00000001"), QStringLiteral("10"), QStringLiteral("999"), "100,00", 2);
    lancamento(QStringLiteral("00000002"), "10", "001", "3000,00");
    irrf(QStringLiteral("00000002"), QStringLiteral("10"), QStringLiteral("999"), "50,00", 1);
    const Resultado r = Gera(con(), Pedido{}, caminho());
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    QCOMPARE(comPrefixo(linhas(), "RTDP"), QStringList{"RTDP||||||||||37918||||"});
    QVERIFY2(r.mensagem.endsWith(QStringLiteral(
                 "RTDP de outubro: o IRRF deduziu dependentes em mais de um vínculo (vínculo "
                 "00000001, folha 10/2019: 379,18 (2 dependentes), vínculo 00000002, folha "
                 "10/2019: 189,59 (1 dependente)); o arquivo declara 379,18, a maior")),
             qPrintable(r.mensagem));
  }

  // A deduction the payroll applied where the tables kept have none in force at the entry's
  // date (a history older than the tables typed) has no known amount: never declared as 0 in
  // silence, named with the payroll, the count and the date; an RTDP event's amount there is
  // declared as the only one known.
  void deducaoSemTabelaEmVigor() {
    orgao();
    regras::VersaoIrrf outubro = Irrf2015();
    outubro.data = QDate(2019, 10, 1);
    InsereVersao<regras::Tabela::Irrf>(con(), outubro);
    evento(QStringLiteral("999"), QStringLiteral("RTIRF"));
    evento(QStringLiteral("801"), QStringLiteral("RTDP"));
    const QString ana = QStringLiteral("00000001");
    servidor(ana, kCpfA, QStringLiteral("ANA"));
    for (const char* m : {"08", "09", "10"}) {
      lancamento(ana, QString::fromLatin1(m), "001", "5000,00");
      irrf(ana, QString::fromLatin1(m), QStringLiteral("999"), "100,00", 2);
    }
    lancamento(ana, "09", "801", "300,00");
    const Resultado r = Gera(con(), Pedido{}, caminho());
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    QCOMPARE(comPrefixo(linhas(), "RTDP"), QStringList{"RTDP|||||||||30000|37918||||"});
    QVERIFY2(r.mensagem.contains(QStringLiteral(
                 "RTDP de agosto: o IRRF da folha 08/2019 deduziu 2 dependentes, mas nenhuma "
                 "tabela do IRRF em vigor em 31/08/2019 tem a dedução por dependente; o arquivo "
                 "não declara essa dedução")),
             qPrintable(r.mensagem));
    QVERIFY2(r.mensagem.contains(QStringLiteral(
                 "RTDP de setembro: o IRRF da folha 09/2019 deduziu 2 dependentes, mas nenhuma "
                 "tabela do IRRF em vigor em 30/09/2019 tem a dedução por dependente; o arquivo "
                 "declara só o que os eventos vinculados ao RTDP levam, 300,00")),
             qPrintable(r.mensagem));
  }

  // Two people under one CPF (a typing error) would be one beneficiary carrying both
  // incomes: refused naming both, also when the other one's amounts would only join through
  // the CPF; an earlier file stays.
  void doisNomesUmCpf_data() {
    QTest::addColumn<QString>("dirfDoSegundo");
    QTest::newRow("os dois na DIRF") << "S";
    QTest::newRow("o segundo fora da DIRF, pago no ano") << "N";
  }
  void doisNomesUmCpf() {
    QFETCH(QString, dirfDoSegundo);
    orgao();
    servidor(QStringLiteral("00000001"), kCpfA, QStringLiteral("ANA LIMA"));
    servidor(QStringLiteral("00000002"), QStringLiteral("11122233396"),
             QStringLiteral("BIA SOUZA"));
    con().executar(QStringLiteral("UPDATE SERVIDORES SET DIRF = :D WHERE IDSERVIDOR = '00000002'"),
                   {{QStringLiteral("D"), dirfDoSegundo}});
    lancamento(QStringLiteral("00000001"), "01", "001", "1000,00");
    lancamento(QStringLiteral("00000002"), "01", "001", "500,00");
    QVERIFY(GravaAnterior(caminho()));
    const Resultado r = Gera(con(), Pedido{}, caminho());
    QVERIFY(!r.gravado);
    QVERIFY2(r.mensagem.contains(QStringLiteral(
                 "CPF \"111.222.333-96\" em nomes diferentes (duas pessoas não têm o mesmo CPF): "
                 "00000001 - ANA LIMA; 00000002 - BIA SOUZA")),
             qPrintable(r.mensagem));
    QCOMPARE(LinhasArquivo(caminho()), QStringList({"ANTERIOR"}));
  }

  // The body's identifiers the file carries: missing or wrong, refused naming where the clerk
  // corrects them; nothing is written.
  void identificadoresDoOrgao_data() {
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("recusa");
    QTest::newRow("CNPJ com dígito errado")
        << "IDORGAO"
        << "12.345.678/0001-90"
        << "Em \"Órgão Público\": CNPJ \"12.345.678/0001-90\" inválido";
    QTest::newRow("CNPJ vazio") << "IDORGAO"
                                << ""
                                << "Em \"Órgão Público\": CNPJ não informado";
    QTest::newRow("nome do órgão em branco") << "ORGAO"
                                             << " \r\n "
                                             << "Em \"Órgão Público\": Órgão não informado";
    QTest::newRow("CPF do responsável nulo")
        << "DIRF_RESPONSAVEL_CPF" << QString()
        << "Em \"Órgão Público, aba Responsável DIRF\": CPF não informado";
    QTest::newRow("CPF do responsável com dígito errado")
        << "DIRF_RESPONSAVEL_CPF"
        << "123.456.789-01"
        << "Em \"Órgão Público, aba Responsável DIRF\": CPF \"123.456.789-01\" inválido";
    QTest::newRow("nome do responsável nulo")
        << "DIRF_RESPONSAVEL_NOME" << QString()
        << "Em \"Órgão Público, aba Responsável DIRF\": Nome não informado";
    QTest::newRow("responsável sem DDD")
        << "DIRF_RESPONSAVEL_DDD" << QString()
        << "Em \"Órgão Público, aba Responsável DIRF\": DDD \"33334444\" deve ter de 10 a 11 "
           "dígitos";
    QTest::newRow("telefone do responsável com letra")
        << "DIRF_RESPONSAVEL_TELEFONE"
        << "3333-444O"
        << "Em \"Órgão Público, aba Responsável DIRF\": DDD \"82 3333-444O\" aceita somente "
           "números; Telefone \"82 3333-444O\" aceita somente números";
    QTest::newRow("fax do responsável curto")
        << "DIRF_RESPONSAVEL_FAX"
        << "3333"
        << "Em \"Órgão Público, aba Responsável DIRF\": Fax \"82 3333\" deve ter de 10 a 11 "
           "dígitos";
    QTest::newRow("CPF do gestor em branco") << "CPF_GESTOR"
                                             << "   "
                                             << "Em \"Órgão Público\": CPF Gestor não informado";
    QTest::newRow("CPF do gestor de um só dígito")
        << "CPF_GESTOR"
        << "111.111.111-11"
        << "Em \"Órgão Público\": CPF Gestor \"111.111.111-11\" inválido";
  }
  void identificadoresDoOrgao() {
    QFETCH(QString, coluna);
    QFETCH(QString, valor);
    QFETCH(QString, recusa);
    orgao();
    con().executar(QStringLiteral("UPDATE ORGAO SET %1 = :V").arg(coluna),
                   {{QStringLiteral("V"), valor.isNull() ? bd::Valor() : bd::Valor(valor)}});
    servidor(QStringLiteral("00000001"), kCpfA, QStringLiteral("ANA"));
    lancamento(QStringLiteral("00000001"), "01", "001", "1000,00");
    QVERIFY(GravaAnterior(caminho()));
    const Resultado r = Gera(con(), Pedido{}, caminho());
    QVERIFY(!r.gravado);
    QVERIFY2(r.mensagem.startsWith(QStringLiteral(
                 "Atenção, arquivo DIRF2020.TXT não gerado. Corrija e gere de novo:")),
             qPrintable(r.mensagem));
    QVERIFY2(r.mensagem.contains(recusa), qPrintable(r.mensagem));
    QCOMPARE(LinhasArquivo(caminho()), QStringList({"ANTERIOR"}));
  }

  // An employee the year paid whose dates make him impossible is not left out without a word:
  // the run is refused naming him.
  void datasImpossiveis_data() {
    QTest::addColumn<QString>("datas");
    QTest::addColumn<QString>("recusa");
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
    servidor(QStringLiteral("00000001"), kCpfA, QStringLiteral("ANA"));
    servidor(QStringLiteral("00000002"), QStringLiteral("222.333.444-05"), QStringLiteral("BIA"));
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET %1 WHERE IDSERVIDOR = '00000002'").arg(datas));
    lancamento(QStringLiteral("00000001"), "01", "001", "1000,00");
    lancamento(QStringLiteral("00000002"), "02", "001", "900,00");
    const Resultado r = Gera(con(), Pedido{}, caminho());
    QVERIFY(!r.gravado);
    QVERIFY2(r.mensagem.contains(recusa), qPrintable(r.mensagem));
    QVERIFY(!r.mensagem.contains(QStringLiteral("ANA")));
    QVERIFY(!QFile::exists(caminho()));
  }

  // A "|" inside a value would split the record, a line break the line: each written as a
  // blank.
  void barraNosValores() {
    orgao();
    con().executar(QStringLiteral(
        "UPDATE ORGAO SET ORGAO = 'PREFEITURA|' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'TESTE'"));
    servidor(QStringLiteral("00000001"), kCpfA, QStringLiteral("ANA|LIMA"));
    con().executar(QStringLiteral(
        "INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE, DEPENDENTE, TIPO, PENSIONISTA) "
        "VALUES ('00000001', '001', 'JOAO|', 'FILHO', 'S')"));
    lancamento(QStringLiteral("00000001"), "01", "001", "1000,00");
    const QStringList l = gera();
    QCOMPARE(comPrefixo(l, "BPFDEC"), QStringList({"BPFDEC|11122233396|ANA LIMA||S|N|"}));
    QCOMPARE(comPrefixo(l, "INFPA"), QStringList({"INFPA|||JOAO|04|"}));
    QVERIFY2(comPrefixo(l, "DECPJ")
                 .value(0)
                 .startsWith(QStringLiteral("DECPJ|12345678000195|PREFEITURA   TESTE|2|")),
             qPrintable(l.join(u'\n')));
  }

  // An alimony beneficiary's CPF, when typed, must be right.
  void cpfDoDependenteErrado() {
    orgao();
    servidor(QStringLiteral("00000001"), kCpfA, QStringLiteral("ANA"));
    con().executar(
        QStringLiteral("INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE, DEPENDENTE, TIPO, "
                       "PENSIONISTA, CPF_DEP) "
                       "VALUES ('00000001', '001', 'JOAO', 'FILHO', 'S', '555.666.777-88')"));
    lancamento(QStringLiteral("00000001"), "01", "001", "1000,00");
    const Resultado r = Gera(con(), Pedido{}, caminho());
    QVERIFY(!r.gravado);
    QVERIFY2(r.mensagem.contains(QStringLiteral(
                 "00000001 - ANA, dependente 001 - JOAO: CPF \"555.666.777-88\" inválido")),
             qPrintable(r.mensagem));
  }

  // A beneficiary or an alimony beneficiary without a name would be declared nameless: refused
  // naming the employee (and the dependant), with every other fault of the file at once.
  void nomesEmBranco_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("dependente");
    QTest::addColumn<QStringList>("recusas");
    QTest::newRow("servidor sem nome")
        << ""
        << "JOAO" << QStringList{"No cadastro do servidor:\n00000001: nome não informado"};
    QTest::newRow("servidor com quebra de linha")
        << "\r\n"
        << "JOAO" << QStringList{"00000001: nome não informado"};
    QTest::newRow("dependente sem nome")
        << "ANA"
        << "  " << QStringList{"00000001 - ANA, dependente 001: nome não informado"};
    QTest::newRow("os dois") << "" << QString()
                             << QStringList{"00000001: nome não informado",
                                            "00000001 - dependente 001: nome não informado"};
  }
  void nomesEmBranco() {
    QFETCH(QString, nome);
    QFETCH(QString, dependente);
    QFETCH(QStringList, recusas);
    orgao();
    servidor(QStringLiteral("00000001"), QStringLiteral("738.098.933-23"), QStringLiteral("X"));
    con().executar(QStringLiteral("UPDATE SERVIDORES SET SERVIDOR = :N"),
                   {{QStringLiteral("N"), nome}});
    con().executar(
        QStringLiteral("INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE, DEPENDENTE, TIPO, "
                       "D_NASCIMENTO, PENSIONISTA, CPF_DEP) VALUES ('00000001', '001', :N, "
                       "'FILHO', '2008-01-01', 'S', '555.666.777-20')"),
        {{QStringLiteral("N"), dependente.isNull() ? bd::Valor() : bd::Valor(dependente)}});
    lancamento(QStringLiteral("00000001"), "01", "001", "1000,00");
    QVERIFY(GravaAnterior(caminho()));
    const Resultado r = Gera(con(), Pedido{}, caminho());
    QVERIFY(!r.gravado);
    QVERIFY2(r.mensagem.startsWith(QStringLiteral(
                 "Atenção, arquivo DIRF2020.TXT não gerado. Corrija e gere de novo:\n")),
             qPrintable(r.mensagem));
    for (const QString& recusa : recusas)
      QVERIFY2(r.mensagem.contains(recusa), qPrintable(r.mensagem));
    QCOMPARE(LinhasArquivo(caminho()), QStringList({"ANTERIOR"}));
  }

  // The responsible's DDD and telephone are one telephone kept in two columns: read by their
  // digits, however they were typed.
  void telefoneDoResponsavel_data() {
    QTest::addColumn<QString>("ddd");
    QTest::addColumn<QString>("telefone");
    QTest::addColumn<QString>("fax");
    QTest::addColumn<QString>("respo");
    QTest::newRow("como o leiaute")
        << "82"
        << "33334444"
        << ""
        << "RESPO|12345678909|MARIA|82|33334444|12||rh@teste.al.gov.br|";
    QTest::newRow("pontuado") << "82"
                              << "3333-4444"
                              << "3333-4445"
                              << "RESPO|12345678909|MARIA|82|33334444|12|33334445|"
                                 "rh@teste.al.gov.br|";
    QTest::newRow("celular") << "82"
                             << "998765432"
                             << " "
                             << "RESPO|12345678909|MARIA|82|998765432|12||rh@teste.al.gov.br|";
  }
  void telefoneDoResponsavel() {
    QFETCH(QString, ddd);
    QFETCH(QString, telefone);
    QFETCH(QString, fax);
    QFETCH(QString, respo);
    orgao();
    con().executar(
        QStringLiteral("UPDATE ORGAO SET DIRF_RESPONSAVEL_DDD = :D, "
                       "DIRF_RESPONSAVEL_TELEFONE = :T, DIRF_RESPONSAVEL_FAX = :F"),
        {{QStringLiteral("D"), ddd}, {QStringLiteral("T"), telefone}, {QStringLiteral("F"), fax}});
    servidor(QStringLiteral("00000001"), kCpfA, QStringLiteral("ANA"));
    lancamento(QStringLiteral("00000001"), "01", "001", "1000,00");
    QCOMPARE(comPrefixo(gera(), "RESPO"), QStringList{respo});
  }

  // A year without payroll would give the beneficiaries and no income: refused, never a
  // success.
  void anoSemFolha() {
    orgao();
    servidor(QStringLiteral("00000001"), kCpfA, QStringLiteral("ANA"));
    servidor(QStringLiteral("00000002"), QStringLiteral("222.333.444-05"), QStringLiteral("BIA"));
    QVERIFY(GravaAnterior(caminho()));
    const Resultado r = Gera(con(), Pedido{}, caminho());
    QVERIFY(!r.gravado);
    QCOMPARE(
        r.mensagem,
        QStringLiteral("Atenção, arquivo DIRF2020.TXT não gerado: o ano-base 2019 não tem folha. "
                       "Nenhum dos 2 servidores selecionados tem remuneração no ano; o arquivo "
                       "só teria os nomes, sem valores."));
    QCOMPARE(LinhasArquivo(caminho()), QStringList({"ANTERIOR"}));
  }

  // Over an earlier file the clerk is asked once the checks passed; "Não" leaves it as it was.
  void confirmaAntesDeSubstituir() {
    orgao();
    servidor(QStringLiteral("00000001"), kCpfA, QStringLiteral("ANA"));
    lancamento(QStringLiteral("00000001"), "01", "001", "1000,00");
    QVERIFY(GravaAnterior(caminho()));
    QStringList perguntas;
    const Resultado r = Gera(con(), Pedido{}, caminho(), {}, [&](const QString& c) {
      perguntas << c;
      return false;
    });
    QCOMPARE(perguntas, QStringList{caminho()});
    QVERIFY(!r.gravado);
    QVERIFY(r.mensagem.isEmpty());
    QCOMPARE(LinhasArquivo(caminho()), QStringList({"ANTERIOR"}));
    // Nothing is asked when the checks refuse.
    con().executar(QStringLiteral("UPDATE ORGAO SET CPF_GESTOR = NULL"));
    perguntas.clear();
    Gera(con(), Pedido{}, caminho(), {}, [&](const QString& c) {
      perguntas << c;
      return true;
    });
    QVERIFY(perguntas.isEmpty());
  }

  void nenhumServidorNaoGrava() {
    orgao();
    const Resultado r = Gera(con(), Pedido{}, caminho());
    QVERIFY(!r.gravado);
    QCOMPARE(r.mensagem, QStringLiteral("Atenção, procedimento cancelado!\nNenhum servidor "
                                        "selecionado para geração da DIRF"));
    QVERIFY(!QFile::exists(caminho()));
  }
};

QTEST_GUILESS_MAIN(TstDirf)
#include "tst_dirf.moc"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "app/dados/Conexao.h"
#include "payroll/Motor.h"
#include "returns/GeraDirf.h"
#include "returns/GeraRais.h"
#include "returns/GeraSefip.h"
#include "support/ArquivoTeste.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"
#include "support/TabelasOficiais.h"

namespace {

const QString kMes = QStringLiteral("12");
const QString kAno = QStringLiteral("2019");
// The employee with two absences, below the INSS ceiling of 2019 (5.839,45) once they count.
const QString kFaltoso = QStringLiteral("00000001");
const QString kAnuenio = QStringLiteral("00000002");
const QString kDependente = QStringLiteral("00000003");
const QString kMaternidade = QStringLiteral("00000004");

const QString kAvisoZerado = QStringLiteral("ficou 0,00 para estes servidores");

}  // namespace

// A new installation's built-in events through a month and its returns: with the bases the
// first month asks for, an absence, a time bonus, a dependant and maternity days value
// something or are named, and the SEFIP, the RAIS and the DIRF declare, for an employee with an
// absence, the pay his INSS was taken on.
class TstEventosDoSistema : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;
  QTemporaryDir pasta;
  bd::Conexao& con() { return banco->conexao(); }

  void exec(const QString& sql, const bd::Parametros& p = {}) { con().executar(sql, p); }

  void lista(const char* tabela, const char* coluna, const char* evento,
             std::initializer_list<const char*> listados) {
    ListaNoEvento(con(), tabela, coluna, evento, listados);
  }

  // An employee of the month whose switches are `switches` ("S"; the others "N"), paid by plan
  // `pccs`.
  void servidor(const QString& id, const QString& pccs, const QStringList& switches,
                const std::optional<Dinheiro>& faltas = {}) {
    Insere(con(), ServidorTeste{.id = id, .nome = QStringLiteral("SERVIDOR ") + id.right(1)});
    Insere(con(),
           MensalTeste{.servidor = id, .mes = kMes, .ano = kAno, .pccs = pccs, .faltas = faltas});
    for (const char* c :
         {"DESCONTA_IRRF", "DESCONTA_INSS", "DESCONTA_RPPS", "LANCA_ANUENIO", "LANCA_TRIENIO",
          "LANCA_QUINQUENIO", "LANCA_DECENIO", "LANCA_SALARIO", "LANCA_FUNCAO", "DECIMO_ANIV"})
      exec(QStringLiteral("UPDATE MENSAL SET %1 = :V WHERE IDSERVIDOR = :I")
               .arg(QString::fromLatin1(c)),
           {{QStringLiteral("V"), switches.contains(QString::fromLatin1(c)) ? "S" : "N"},
            {QStringLiteral("I"), id}});
  }

  void plano(const char* pccs, const char* valor) {
    exec(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS) VALUES (:P, 'GERAL')"),
         {{QStringLiteral("P"), pccs}});
    exec(QStringLiteral("INSERT INTO CLASSES (IDPCCS, IDCLASSE, I_ANO_INICIAL, I_ANO_FINAL) "
                        "VALUES (:P, '0001', 0, 99)"),
         {{QStringLiteral("P"), pccs}});
    exec(QStringLiteral("INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, D_DATA, "
                        "N_VALOR) VALUES (:P, '0001', '0001', '2019-01-01', :V)"),
         {{QStringLiteral("P"), pccs}, {QStringLiteral("V"), R(valor)}});
  }

  // The bases the first month asks for.
  void basesDoPrimeiroMes() {
    lista("EVENTOS_BASE", "IDEVENTO_BASE", "991", {"101"});
    lista("EVENTOS_BASE", "IDEVENTO_BASE", "191", {"101"});
    lista("EVENTOS_BASE", "IDEVENTO_BASE", "200", {"101"});
    lista("EVENTOS_BASE", "IDEVENTO_BASE", "898", {"101"});
    lista("EVENTOS_BASE", "IDEVENTO_BASE", "998", {"101", "191", "200"});
    lista("EVENTOS_BASE", "IDEVENTO_BASE", "999", {"101", "191", "200"});
    lista("EVENTOS_DESCONTO", "IDEVENTO_DESCONTO", "998", {"991"});
    lista("EVENTOS_DESCONTO", "IDEVENTO_DESCONTO", "999", {"991", "998"});
  }

  calculo::ResumoExecucao calcula() {
    return calculo::Motor(con()).calcula(::Periodo::LeCampos(kMes, kAno), calculo::Ajustes{});
  }

  Dinheiro coluna(const QString& id, const char* evento, const char* coluna = "N_VALOR") {
    return con()
        .valor(QStringLiteral("SELECT %1 FROM FINANCEIRO WHERE IDSERVIDOR = :I AND MES = :M AND "
                              "ANO = :A AND IDEVENTO = :E")
                   .arg(QString::fromLatin1(coluna)),
               {{QStringLiteral("I"), id},
                {QStringLiteral("M"), kMes},
                {QStringLiteral("A"), kAno},
                {QStringLiteral("E"), evento}})
        .dinheiro();
  }

  // The body and the employee with the absence as the three returns require them.
  void cadastrosDosRetornos() {
    InsereOrgaoDosRetornos(con());
    exec(
        QStringLiteral("UPDATE ORGAO SET CPF_GESTOR = '999.888.777-14', "
                       "DIRF_RESPONSAVEL_NOME = 'MARIA', DIRF_RESPONSAVEL_CPF = '123.456.789-09', "
                       "DIRF_RESPONSAVEL_DDD = '82', DIRF_RESPONSAVEL_TELEFONE = '33334444', "
                       "DIRF_RESPONSAVEL_EMAIL = 'rh@teste.al.gov.br'"));
    exec(QStringLiteral("UPDATE SERVIDORES SET SEFIP = 'S', RAIS = 'S', DIRF = 'S', "
                        "CPF = '111.222.333-96', PISPASEP = '123.45678.90-0', "
                        "D_NASCIMENTO = '1980-05-06', ESCOLARIDADERAIS = '7', "
                        "CARTEIRA_PROFISSIONAL = '1234', CARTEIRA_SERIE = '12', SEXO = 'F' "
                        "WHERE IDSERVIDOR = :I"),
         {{QStringLiteral("I"), kFaltoso}});
  }

 private slots:
  void init() {
    banco.emplace();
    InsereVersao<regras::Tabela::Inss>(con(), Inss2019());
    InsereVersao<regras::Tabela::Irrf>(con(), Irrf2015());
    regras::VersaoSalarioFamilia familia = SalarioFamilia2020();
    familia.data = QDate(2019, 1, 1);
    InsereVersao<regras::Tabela::SalarioFamiliaInss>(con(), familia);
    Insere(con(), PeriodoTeste{.mes = kMes, .ano = kAno});
    plano("0001", "6200.00");
    plano("0002", "1200.00");
    const QStringList inssEIrrf = {"LANCA_SALARIO", "DESCONTA_INSS", "DESCONTA_IRRF"};
    servidor(kFaltoso, QStringLiteral("0001"), inssEIrrf, R("2.00"));
    servidor(kAnuenio, QStringLiteral("0002"), inssEIrrf + QStringList{"LANCA_ANUENIO"});
    servidor(kDependente, QStringLiteral("0002"), inssEIrrf);
    exec(QStringLiteral("INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE, PERMANENTE) VALUES "
                        "(:I, '001', 'S')"),
         {{QStringLiteral("I"), kDependente}});
    servidor(kMaternidade, QStringLiteral("0002"), inssEIrrf);
    exec(QStringLiteral("INSERT INTO MATERNIDADE (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, "
                        "D_RETORNO) VALUES (:I, '01', '2019-11-01', '2020-02-28')"),
         {{QStringLiteral("I"), kMaternidade}});
  }
  void cleanup() { banco.reset(); }

  // A new installation's built-in events carry the return flags their meaning gives them.
  void flagsDosRetornos_data() {
    QTest::addColumn<QString>("evento");
    QTest::addColumn<QString>("flags");  // TIRASEFIP|DEDUZSEFIP|VINCULACAO_DIRF|MANAD
    for (const char* e : {"100", "101", "102", "103", "191", "192", "193", "194", "887", "888"})
      QTest::newRow(e) << e << "N|N|RTRT|";
    QTest::newRow("200") << "200"
                         << "N|S|RTRT|";
    QTest::newRow("897") << "897"
                         << "S|N||I - Indenizatórias";
    QTest::newRow("898") << "898"
                         << "N|N||I - Indenizatórias";
    QTest::newRow("991") << "991"
                         << "N|S|RTRT|F - Faltas";
    for (const char* e : {"994", "995", "997", "998"})
      QTest::newRow(e) << e << "N|N|RTPO|";
    for (const char* e : {"996", "999"})
      QTest::newRow(e) << e << "N|N|RTIRF|";
  }
  void flagsDosRetornos() {
    QFETCH(QString, evento);
    QFETCH(QString, flags);
    const auto l = con().primeira(
        QStringLiteral("SELECT TIRASEFIP, DEDUZSEFIP, VINCULACAO_DIRF, MANAD FROM EVENTOS "
                       "WHERE IDEVENTO = :E"),
        {{QStringLiteral("E"), evento}});
    QVERIFY(l.has_value());
    QStringList t;
    for (const bd::Valor& v : l->valores())
      t << v.texto();
    QCOMPARE(t.join(u'|'), flags);
  }

  // With the bases the first month asks for nothing comes out 0,00 unnamed: every built-in event
  // an employee has a reason for is valued.
  void mesSemZeroSemNome() {
    basesDoPrimeiroMes();
    const calculo::ResumoExecucao r = calcula();
    QCOMPARE(r.calculados, 4);
    QVERIFY2(r.falhas.isEmpty(), qPrintable(r.falhas.value(0).mensagem));
    QVERIFY2(r.avisos.isEmpty(), qPrintable(r.avisos.join(u'\n')));
    // 6.200,00 / 30 x 2.
    QCOMPARE(coluna(kFaltoso, "991"), R("413.33"));
    // 9 years on 31/12/2019 since 04/01/2010: 9 % of 1.200,00.
    QCOMPARE(coluna(kAnuenio, "191"), R("108.00"));
    QCOMPARE(coluna(kDependente, "898"), R("48.62"));
    for (const QString& id : {kFaltoso, kAnuenio, kDependente, kMaternidade})
      QVERIFY2(coluna(id, "998") > Dinheiro(), qPrintable(id));
    QCOMPARE(coluna(kFaltoso, "998", "N_SALDO"), R("5786.67"));
    const auto m = con().primeira(
        QStringLiteral("SELECT I_DIASMATERNIDADE, N_VLRMATERNIDADE FROM MENSAL WHERE "
                       "IDSERVIDOR = :I AND MES = :M AND ANO = :A"),
        {{QStringLiteral("I"), kMaternidade},
         {QStringLiteral("M"), kMes},
         {QStringLiteral("A"), kAno}});
    QCOMPARE((*m)[0].inteiro(), 31);
    // 1.200,00 / 30 x 31.
    QCOMPARE((*m)[1].dinheiro(), R("1240.00"));
  }

  // A built-in event an employee has a reason for that comes out 0,00 is named at the run's end,
  // with the employee and why; the others are valued as before.
  void zeroComMotivoNomeado_data() {
    QTest::addColumn<QString>("semBase");
    QTest::addColumn<QString>("aviso");
    QTest::newRow("faltas sem base")
        << "991"
        << "Atenção, o evento 991 (Faltas) ficou 0,00 para estes servidores, que têm motivo para "
           "ele: o evento 991 não tem base de cálculo; informe-a em \"Eventos\", aba \"Base de "
           "Cálculo ( + )\".\n00000001 - SERVIDOR 1: 2,00 faltas";
    QTest::newRow("anuênio sem base")
        << "191"
        << "Atenção, o evento 191 (Anuênio) ficou 0,00 para estes servidores, que têm motivo "
           "para ele: o evento 191 não tem base de cálculo; informe-a em \"Eventos\", aba \"Base "
           "de Cálculo ( + )\".\n00000002 - SERVIDOR 2: 9 anos de serviço";
    QTest::newRow("salário família sem base")
        << "898"
        << "Atenção, o evento 898 (Salário Família - INSS) ficou 0,00 para estes servidores, que "
           "têm motivo para ele: o evento 898 não tem base de cálculo; informe-a em \"Eventos\", "
           "aba \"Base de Cálculo ( + )\".\n00000003 - SERVIDOR 3: 1 dependente";
  }
  void zeroComMotivoNomeado() {
    QFETCH(QString, semBase);
    QFETCH(QString, aviso);
    basesDoPrimeiroMes();
    exec(QStringLiteral("DELETE FROM EVENTOS_BASE WHERE IDEVENTO = :E"),
         {{QStringLiteral("E"), semBase}});
    const calculo::ResumoExecucao r = calcula();
    QCOMPARE(r.calculados, 4);
    QCOMPARE(r.avisos, QStringList{aviso});
  }

  // A base that lists another salary event than the employee's: named with the credits it
  // left out; a family allowance above the table's bands is the law's zero, not named.
  void baseSemOsCreditosDoServidor() {
    basesDoPrimeiroMes();
    exec(QStringLiteral("DELETE FROM EVENTOS_BASE WHERE IDEVENTO = '991'"));
    lista("EVENTOS_BASE", "IDEVENTO_BASE", "991", {"100"});
    const calculo::ResumoExecucao r = calcula();
    QCOMPARE(r.avisos.size(), 1);
    QVERIFY2(r.avisos[0].contains(QStringLiteral(
                 "a base do evento 991 (\"Base de Cálculo ( + )\" em \"Eventos\") não inclui "
                 "nenhum dos créditos do servidor (101).\n00000001 - SERVIDOR 1: 2,00 faltas")),
             qPrintable(r.avisos[0]));
    QCOMPARE(coluna(kFaltoso, "898"), Dinheiro());
  }

  // A zero the law gives is not named: a family allowance above the table's bands, an employee
  // who earned nothing in the month (dismissed the month before, away the whole month) for
  // his family allowance and absences, a month of absences for the contributions, exempt
  // income tax, too few years for a bonus. Each row makes one such zero, which the run gives
  // with no warning.
  void zeroDaLeiSemNome_data() {
    QTest::addColumn<QStringList>("preparo");
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QStringList>("zerados");
    const QString dependente = QStringLiteral(
        "INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE, PERMANENTE) VALUES ('00000001', "
        "'001', 'S')");
    // 6.200,00 against the band up to 1.425,56.
    QTest::newRow("salário família acima das faixas")
        << QStringList{dependente} << kFaltoso << QStringList{"898"};
    QTest::newRow("demitido no mês anterior")
        << QStringList{dependente,
                       QStringLiteral("UPDATE SERVIDORES SET D_DEMISSAO = '2019-11-29' WHERE "
                                      "IDSERVIDOR = '00000001'")}
        << kFaltoso << QStringList{"101", "898", "991", "998", "999"};
    QTest::newRow("afastado o mês inteiro")
        << QStringList{QStringLiteral("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, "
                                      "D_AFASTAMENTO, D_RETORNO) VALUES ('00000003', '01', "
                                      "'2019-11-20', '2020-01-10')")}
        << kDependente << QStringList{"101", "898", "998", "999"};
    // 31 absences take 6.200,00 / 30 x 31 of a pay of 6.200,00.
    QTest::newRow("faltas no mês inteiro")
        << QStringList{QStringLiteral(
               "UPDATE MENSAL SET N_FALTAS = 31 WHERE IDSERVIDOR = '00000001'")}
        << kFaltoso << QStringList{"998", "999"};
    // 1.200,00 less its INSS, below the income tax's first band.
    QTest::newRow("IRRF isento") << QStringList() << kDependente << QStringList{"999"};
    QTest::newRow("anuênio antes do primeiro ano")
        << QStringList{QStringLiteral(
               "UPDATE SERVIDORES SET D_ADMISSAO = '2019-06-03' WHERE IDSERVIDOR = '00000002'")}
        << kAnuenio << QStringList{"191"};
  }
  void zeroDaLeiSemNome() {
    QFETCH(QStringList, preparo);
    QFETCH(QString, servidor);
    QFETCH(QStringList, zerados);
    basesDoPrimeiroMes();
    for (const QString& sql : preparo)
      exec(sql);
    const calculo::ResumoExecucao r = calcula();
    QCOMPARE(r.calculados, 4);
    for (const QString& e : zerados)
      QVERIFY2(coluna(servidor, qPrintable(e)).zero(), qPrintable(e));
    QVERIFY2(r.avisos.isEmpty(), qPrintable(r.avisos.join(u'\n')));
  }

  // The employee with the absence is declared with the pay his INSS was taken on: by the SEFIP,
  // the RAIS and the DIRF alike.
  void retornosDeclaramABaseDoInss() {
    basesDoPrimeiroMes();
    cadastrosDosRetornos();
    QVERIFY(calcula().avisos.isEmpty());
    const Dinheiro baseInss = coluna(kFaltoso, "998", "N_SALDO");
    QCOMPARE(baseInss, R("5786.67"));

    sefip::Pedido ps;
    ps.periodo = Periodo::LeCampos(kMes, kAno);
    const sefip::Selecao s = sefip::CarregaSelecao(con(), ps, false);
    QVERIFY(!s.trabalhadores.isEmpty());
    QCOMPARE(sefip::BaseRemuneracao(s.trabalhadores[0].linhas, 100), baseInss);

    rais::Pedido pr;
    pr.dia = QStringLiteral("15");
    pr.mes = QStringLiteral("03");
    pr.ano = QStringLiteral("2020");
    pr.cnpjMensal = pr.cnpjAnual = QStringLiteral("00000000000000");
    const QString arquivoRais = QDir(pasta.path()).filePath(rais::NomeArquivo(kAno.toInt()));
    const rais::Resultado rr = rais::Gera(con(), pr, arquivoRais);
    QVERIFY2(rr.gravado, qPrintable(rr.mensagem));
    // December's remuneration of the bond's record.
    QCOMPARE(Trecho(LinhasArquivo(arquivoRais).value(2), 262, 270), QStringLiteral("000578667"));

    const QString arquivoDirf = QDir(pasta.path()).filePath(dirf::NomeArquivo(kAno.toInt()));
    const dirf::Resultado rd = dirf::Gera(con(), dirf::Pedido{}, arquivoDirf);
    QVERIFY2(rd.gravado, qPrintable(rd.mensagem));
    QStringList rtrt(14);
    rtrt[0] = QStringLiteral("RTRT");
    rtrt[12] = QStringLiteral("578667");  // December
    QVERIFY2(LinhasArquivo(arquivoDirf).contains(rtrt.join(u'|') + u'|'),
             qPrintable(LinhasArquivo(arquivoDirf).join(u'\n')));
  }
};

QTEST_GUILESS_MAIN(TstEventosDoSistema)
#include "tst_eventos_do_sistema.moc"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "app/dados/Conexao.h"
#include "payroll/Calculo.h"
#include "payroll/ContextoBanco.h"
#include "payroll/Motor.h"
#include "returns/GeraDirf.h"
#include "returns/GeraRais.h"
#include "support/ArquivoTeste.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"
#include "support/TabelasOficiais.h"

namespace {

const QString kAno = QStringLiteral("2019");

// A CLT body's employees from October 2019 to the thirteenth salary, as a clerk keeps them: the
// manager with three dependants for the income tax, a meter reader admitted on 01/10 with an
// unhealthiness allowance typed each month, an employee admitted on 14/10 (17 days of October
// with months of 30 days), one raised from November, one dismissed on 22/11 and one whose
// dismissal is on 10/01/2020. Each with his career plan's salary and his position's weekly
// hours.
struct Empregado {
  const char* id;
  const char* nome;
  const char* cpf;
  const char* pis;
  QDate admissao;
  QDate demissao;
  const char* plano;    // the plan "P<id>" pays this from 01/01/2019
  const char* aumento;  // and this from 01/11/2019; nullptr: none
  const char* cargo;    // the December position
  QStringList folhas;   // the periods he is in
};

const QVector<Empregado>& Empregados() {
  static const QVector<Empregado> e{
      {"00000001",
       "GERENTE",
       "501.234.567-38",
       "150.12345.67-7",
       QDate(2015, 3, 2),
       {},
       "6500",
       nullptr,
       "0044",
       {"10", "11", "12", "13"}},
      {"00000002",
       "LEITURISTA",
       "502.345.678-13",
       "150.23456.78-5",
       QDate(2019, 10, 1),
       {},
       "1600",
       nullptr,
       "0060",
       {"10", "11", "12", "13"}},
      {"00000003",
       "ADMITIDO",
       "503.456.789-07",
       "150.34567.89-3",
       QDate(2019, 10, 14),
       {},
       "2200",
       nullptr,
       "0037",
       {"10", "11", "12", "13"}},
      {"00000004",
       "AUMENTO",
       "504.567.891-46",
       "150.45678.91-8",
       QDate(2012, 5, 2),
       {},
       "2000",
       "2400",
       "0020",
       {"10", "11", "12", "13"}},
      {"00000005",
       "DEMITIDO",
       "505.678.912-75",
       "150.56789.12-0",
       QDate(2016, 2, 1),
       QDate(2019, 11, 22),
       "1800",
       nullptr,
       "0044",
       {"10", "11"}},
      {"00000006",
       "SAI EM JANEIRO",
       "506.789.123-86",
       "150.67891.23-1",
       QDate(2018, 7, 2),
       QDate(2020, 1, 10),
       "1800",
       nullptr,
       "0044",
       {"10", "11", "12", "13"}},
  };
  return e;
}

}  // namespace

// The returns declare what the payroll applied: its run of October to the thirteenth salary is
// the fixture, and the DIRF and the RAIS are read against the entries it stored.
class TstRetornosDaFolha : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;
  QTemporaryDir pasta;
  bd::Conexao& con() { return banco->conexao(); }
  void exec(const QString& sql, const bd::Parametros& p = {}) { con().executar(sql, p); }

  void plano(const Empregado& e) {
    const QString p = QStringLiteral("P") + QString::fromLatin1(e.id).right(3);
    exec(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS) VALUES (:P, 'GERAL')"),
         {{QStringLiteral("P"), p}});
    exec(QStringLiteral("INSERT INTO CLASSES (IDPCCS, IDCLASSE, I_ANO_INICIAL, I_ANO_FINAL) "
                        "VALUES (:P, '0001', 0, 99)"),
         {{QStringLiteral("P"), p}});
    exec(QStringLiteral("INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, D_DATA, "
                        "N_VALOR) VALUES (:P, '0001', '0001', '2019-01-01', :V)"),
         {{QStringLiteral("P"), p}, {QStringLiteral("V"), R(e.plano)}});
    if (e.aumento)
      exec(QStringLiteral("INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, D_DATA, "
                          "N_VALOR) VALUES (:P, '0001', '0002', '2019-11-01', :V)"),
           {{QStringLiteral("P"), p}, {QStringLiteral("V"), R(e.aumento)}});
  }

  void empregado(const Empregado& e) {
    const QString id = QString::fromLatin1(e.id);
    Insere(con(),
           ServidorTeste{.id = id, .nome = QString::fromLatin1(e.nome), .admissao = e.admissao});
    exec(QStringLiteral(
             "UPDATE SERVIDORES SET CPF = :C, PISPASEP = :P, D_DEMISSAO = :D, RAIS = 'S', "
             "DIRF = 'S', DECIMO = 'S', D_NASCIMENTO = '1980-05-06', ESCOLARIDADERAIS = '07', "
             "SEXO = 'M', RACA = '8', REGIME = '02' WHERE IDSERVIDOR = :I"),
         {{QStringLiteral("C"), QString::fromLatin1(e.cpf)},
          {QStringLiteral("P"), QString::fromLatin1(e.pis)},
          {QStringLiteral("D"), e.demissao.isValid() ? bd::Valor(e.demissao) : bd::Valor()},
          {QStringLiteral("I"), id}});
    plano(e);
    for (const QString& mes : e.folhas) {
      Insere(con(), MensalTeste{.servidor = id,
                                .mes = mes,
                                .ano = kAno,
                                .cargo = QString::fromLatin1(e.cargo),
                                .pccs = QStringLiteral("P") + id.right(3),
                                .descontaInss = QStringLiteral("S")});
      exec(QStringLiteral("UPDATE MENSAL SET LANCA_SALARIO = 'S', DESCONTA_IRRF = 'S', "
                          "DESCONTA_RPPS = 'N', LANCA_ANUENIO = 'N', LANCA_TRIENIO = 'N', "
                          "LANCA_QUINQUENIO = 'N', LANCA_DECENIO = 'N', LANCA_FUNCAO = 'N', "
                          "DECIMO_ANIV = 'N', FGTS = 'S' WHERE IDSERVIDOR = :I AND MES = :M"),
           {{QStringLiteral("I"), id}, {QStringLiteral("M"), mes}});
    }
  }

  calculo::ResumoExecucao calcula(const QString& mes) {
    calculo::Ajustes a;
    a.mesDe30Dias = true;
    return calculo::Motor(con()).calcula(::Periodo::LeCampos(mes, kAno), a);
  }

  QString caminhoDirf() const {
    return QDir(pasta.path()).filePath(dirf::NomeArquivo(dirf::kAnoBasePadrao));
  }
  QString caminhoRais() const {
    return QDir(pasta.path()).filePath(rais::NomeArquivo(rais::kAnoBasePadrao));
  }

 private slots:
  void initTestCase() {
    banco.emplace();
    InsereOrgaoDosRetornos(con());
    exec(
        QStringLiteral("UPDATE ORGAO SET CPF_GESTOR = '999.888.777-14', "
                       "DIRF_RESPONSAVEL_NOME = 'MARIA', DIRF_RESPONSAVEL_CPF = '123.456.789-09', "
                       "DIRF_RESPONSAVEL_DDD = '82', DIRF_RESPONSAVEL_TELEFONE = '33334444'"));
    InsereVersao<regras::Tabela::Inss>(con(), Inss2019());
    InsereVersao<regras::Tabela::Irrf>(con(), Irrf2015());
    InsereVersao<regras::Tabela::SalarioFamiliaInss>(con(), SalarioFamilia2019());
    for (const char* mes : {"10", "11", "12"})
      Insere(con(), PeriodoTeste{.mes = mes, .ano = kAno});
    Insere(con(), PeriodoTeste{.mes = "13", .ano = kAno, .mesSefip = "12", .anoSefip = kAno});
    exec(
        QStringLiteral("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, VINCULACAO_DIRF, "
                       "PRIORIDADE) VALUES ('150', 'INSALUBRIDADE', 'C', 'RTRT', 10)"));
    ListaNoEvento(con(), "EVENTOS_BASE", "IDEVENTO_BASE", "200", {"101"});
    ListaNoEvento(con(), "EVENTOS_BASE", "IDEVENTO_BASE", "998", {"101", "150", "200"});
    ListaNoEvento(con(), "EVENTOS_BASE", "IDEVENTO_BASE", "999", {"101", "150", "200"});
    ListaNoEvento(con(), "EVENTOS_DESCONTO", "IDEVENTO_DESCONTO", "999", {"998"});
    for (const auto& [cargo, horas] : {std::pair{"0044", "44"}, std::pair{"0060", "60"},
                                       std::pair{"0037", "37.50"}, std::pair{"0020", "20"}})
      exec(QStringLiteral("INSERT INTO CARGOS (IDCARGO, CARGO, CBO, N_CARGA_HORARIA) VALUES (:C, "
                          "'CARGO ' || :C, '4110.10', :H)"),
           {{QStringLiteral("C"), QString::fromLatin1(cargo)}, {QStringLiteral("H"), R(horas)}});
    for (const Empregado& e : Empregados())
      empregado(e);
    // The manager's three dependants count for the income tax, none for the family allowance.
    for (const char* d : {"001", "002", "003"})
      exec(QStringLiteral("INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE, DEPENDENTE, TIPO, "
                          "D_NASCIMENTO, D_IRRF, PENSIONISTA) VALUES ('00000001', :D, 'FILHO ' "
                          "|| :D, 'FILHO', '2010-01-01', '2030-12-31', 'N')"),
           {{QStringLiteral("D"), QString::fromLatin1(d)}});
    // The meter reader's allowance, typed each month.
    for (const char* mes : {"10", "11", "12"})
      Insere(con(), LancamentoTeste{.servidor = QStringLiteral("00000002"),
                                    .mes = QString::fromLatin1(mes),
                                    .ano = kAno,
                                    .evento = QStringLiteral("150"),
                                    .valor = R("199.60"),
                                    .automatica = QStringLiteral("N"),
                                    .prazo = 999,
                                    .prazoTotal = 999});
    for (const char* mes : {"10", "11", "12", "13"}) {
      const calculo::ResumoExecucao r = calcula(QString::fromLatin1(mes));
      QVERIFY2(r.falhas.isEmpty(), qPrintable(r.falhas.value(0).mensagem));
    }
  }
  void cleanupTestCase() { banco.reset(); }

  // The manager's income tax deducted his three dependants, 3 x 189,59, in each month and in the
  // thirteenth salary; the DIRF declares that deduction in RTDP, field by field, and it is what
  // the tax was taken on: each 999 is the table's tax on its base less 568,77.
  void dirfDeclaraADeducaoDaFolha() {
    const std::unique_ptr<calculo::ContextoBanco> ctx =
        calculo::ContextoBanco::Carrega(con(), calculo::Ajustes{});
    for (const char* mes : {"10", "11", "12", "13"}) {
      const auto l = con().primeira(
          QStringLiteral("SELECT N_SALDO, N_VALOR, I_DEP_IR, D_DATA, REFERENCIA FROM FINANCEIRO "
                         "WHERE IDSERVIDOR = '00000001' AND ANO = '2019' AND MES = :M AND "
                         "IDEVENTO = '999'"),
          {{QStringLiteral("M"), QString::fromLatin1(mes)}});
      QVERIFY2(l.has_value(), mes);
      QCOMPARE((*l)[2].inteiro(), 3);
      const calculo::Tabela t = ctx->irrf((*l)[3].data());
      QCOMPARE(calculo::DeducaoDependentes(3, t), R("568.77"));
      QCOMPARE(calculo::CalculaIRRF(0, (*l)[0].dinheiro() - R("568.77"), t).imposto,
               (*l)[1].dinheiro());
    }
    const dirf::Resultado r = dirf::Gera(con(), dirf::Pedido{}, caminhoDirf());
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    const QStringList l = LinhasArquivo(caminhoDirf());
    const qsizetype gerente = l.indexOf(QStringLiteral("BPFDEC|50123456738|GERENTE||N|N|"));
    QVERIFY(gerente > 0);
    QVERIFY(l[gerente + 1].startsWith(QStringLiteral("RTRT||||||||||")));
    QVERIFY(l[gerente + 2].startsWith(QStringLiteral("RTPO||||||||||")));
    QCOMPARE(l[gerente + 3], QStringLiteral("RTDP||||||||||56877|56877|56877|56877|"));
    QVERIFY(l[gerente + 4].startsWith(QStringLiteral("RTIRF|")));
    // Nobody else deducted dependants; the file names nobody for them.
    QCOMPARE(l.filter(QStringLiteral("RTDP|")).size(), 1);
    QVERIFY2(!r.mensagem.contains(QStringLiteral("RTDP")), qPrintable(r.mensagem));
    if (qEnvironmentVariableIsSet("TST_MOSTRA")) qInfo().noquote() << l.join(u'\n');
  }

  // The RAIS contract salary is each bond's salary in force at the year's end, whole: not the
  // first payroll's gross (1.799,60 with the allowance; 1.246,67 for 17 days), the raise of
  // November included; the weekly hours those the RAIS takes (44 for a position of 60, 38 for
  // 37,50), each change named. The bond dismissed during the year is left out and named.
  void raisDeclaraOContrato() {
    rais::Pedido p;
    p.dia = QStringLiteral("15");
    p.mes = QStringLiteral("03");
    p.ano = QStringLiteral("2020");
    p.cnpjMensal = p.cnpjAnual = QStringLiteral("00000000000000");
    const rais::Resultado r = rais::Gera(con(), p, caminhoRais());
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    QCOMPARE(r.vinculos, 5);
    const QStringList l = LinhasArquivo(caminhoRais());
    // In CPF order: salary, salary type, weekly hours; then October's remuneration.
    const QStringList esperado{
        "0006500001"
        "44",
        "0001600001"
        "44",
        "0002200001"
        "38",
        "0002400001"
        "20",
        "0001800001"
        "44"};
    QStringList escrito, outubro;
    for (int i = 2; i < 7; ++i) {
      escrito << Trecho(l[i], 137, 148);
      outubro << Trecho(l[i], 163 + 9 * 9, 171 + 9 * 9);
    }
    QCOMPARE(escrito, esperado);
    // The months' remuneration is the gross as before: the allowance and the 17 days are in it.
    QCOMPARE(outubro[1], QStringLiteral("000179960"));
    QCOMPARE(outubro[2], QStringLiteral("000124667"));
    for (const char* nomeado :
         {"00000005 - DEMITIDO: demitido em 22/11/2019; a RAIS leva os vínculos ativos em "
          "31/12/2019",
          "00000002 - LEITURISTA: o cargo 0060 - CARGO 0060 da folha de dezembro de 2019: carga "
          "horária semanal 60 acima de 44, a RAIS leva horas inteiras de 1 a 44: escrito 44",
          "00000003 - ADMITIDO: o cargo 0037 - CARGO 0037 da folha de dezembro de 2019: carga "
          "horária semanal 37,50 não é de horas inteiras, a RAIS leva horas inteiras de 1 a 44: "
          "escrito 38"})
      QVERIFY2(r.mensagem.contains(QString::fromUtf8(nomeado)), qPrintable(r.mensagem));
    QVERIFY2(!r.mensagem.contains(QStringLiteral("salário contratual")), qPrintable(r.mensagem));
    if (qEnvironmentVariableIsSet("TST_MOSTRA")) qInfo().noquote() << r.mensagem;
  }
};

QTEST_GUILESS_MAIN(TstRetornosDaFolha)
#include "tst_retornos_da_folha.moc"

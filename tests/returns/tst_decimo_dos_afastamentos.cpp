#include <QDir>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "app/dados/Conexao.h"
#include "payroll/Calculo.h"
#include "payroll/ContextoBanco.h"
#include "payroll/Motor.h"
#include "returns/GeraDirf.h"
#include "returns/GeraRais.h"
#include "returns/GeraSefip.h"
#include "support/ArquivoTeste.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"
#include "support/TabelasOficiais.h"

namespace {

const QString kId = QStringLiteral("00000001");
// A colleague under the INSS all year, without absences: the SEFIP has him when the employee
// of the row is a servant of the own scheme, whom it leaves out.
const QString kColega = QStringLiteral("00000002");
const QString kAno = QStringLiteral("2019");
constexpr int kAnoBase = 2019;
// The months of the system's history, October to December 2019, and the thirteenth salary.
const QStringList kMeses = {QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
                            QStringLiteral("13")};
const QString kCpf = QStringLiteral("11122233396");

// The thirteenth salary of a salary of 3.000,00 for some twelfths, and what is taken on it.
struct Figuras {
  Dinheiro decimo, contribuicao, irrf;
};

// By the twelfths, under the INSS of 2019 (8 % up to 1.751,81, 9 % up to 2.919,72, 11 % up to
// 5.839,45, the whole base at its band's rate), and the income tax from 04/2015 on the
// thirteenth less the INSS (exempt up to 1.903,98, 7,5 % less 142,80 up to 2.826,65).
const QMap<int, Figuras>& figurasInss() {
  static const QMap<int, Figuras> f = {
      // 3.000,00 x 11 % = 330,00; 2.670,00 x 7,5 % = 200,25 - 142,80 = 57,45.
      {12, {R("3000.00"), R("330.00"), R("57.45")}},
      // 3.000,00 / 12 x 11 = 2.750,00; x 9 % = 247,50; 2.502,50 x 7,5 % = 187,69 - 142,80.
      {11, {R("2750.00"), R("247.50"), R("44.89")}},
      // 2.500,00 x 9 % = 225,00; 2.275,00 x 7,5 % = 170,63 - 142,80.
      {10, {R("2500.00"), R("225.00"), R("27.83")}},
      // 500,00 x 8 % = 40,00; 460,00 exempt.
      {2, {R("500.00"), R("40.00"), Dinheiro()}},
      // 250,00 x 8 % = 20,00.
      {1, {R("250.00"), R("20.00"), Dinheiro()}},
  };
  return f;
}
// Under the body's own scheme at 14 % of the whole base, the income tax on the thirteenth less
// it.
const QMap<int, Figuras>& figurasRpps() {
  static const QMap<int, Figuras> f = {
      // 3.000,00 x 14 % = 420,00; 2.580,00 x 7,5 % = 193,50 - 142,80 = 50,70.
      {12, {R("3000.00"), R("420.00"), R("50.70")}},
      // 2.750,00 x 14 % = 385,00; 2.365,00 x 7,5 % = 177,38 - 142,80.
      {11, {R("2750.00"), R("385.00"), R("34.58")}},
      // 2.500,00 x 14 % = 350,00; 2.150,00 x 7,5 % = 161,25 - 142,80.
      {10, {R("2500.00"), R("350.00"), R("18.45")}},
      // 500,00 x 14 % = 70,00; 430,00 exempt.
      {2, {R("500.00"), R("70.00"), Dinheiro()}},
      {1, {R("250.00"), R("35.00"), Dinheiro()}},
  };
  return f;
}

QString centavos15(Dinheiro v) {
  return QString::number(v.centavos()).rightJustified(15, u'0');
}

}  // namespace

// The thirteenth salary pays a twelfth for each month of the year in which the body paid 15 days
// or more: a leave's months the INSS paid, or mostly without pay, do not count, and neither does
// an admission month of fewer than 15 days. A table of leaves and admissions, each for an
// employee of the general scheme (INSS and FGTS) and a servant of the own scheme (RPPS), paid
// 3.000,00 a month, the system's history from October 2019: the twelfths and the value of period
// 13, its contribution and income tax, the thirteenth the SEFIP takes the FGTS on (December's and
// the thirteenth's files), and the thirteenth the DIRF and the RAIS declare, from what the
// payroll stored.
class TstDecimoDosAfastamentos : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;
  QTemporaryDir pasta;
  bd::Conexao& con() { return banco->conexao(); }
  void exec(const QString& sql, const bd::Parametros& p = {}) { con().executar(sql, p); }

  Periodo periodo(const QString& mes) const { return Periodo::LeCampos(mes, kAno); }

  static calculo::Ajustes ajustes() {
    calculo::Ajustes a;
    a.mesDe30Dias = true;  // an installation's default
    return a;
  }

  void calcula(const QString& mes) {
    const calculo::ResumoExecucao r = calculo::Motor(con()).calcula(periodo(mes), ajustes());
    QVERIFY2(r.falhas.isEmpty(), qPrintable(r.falhas.value(0).mensagem));
    QVERIFY(r.calculados >= 1);
  }

  bd::Valor financeiro(const QString& mes, const char* evento, const char* coluna) {
    return con().valor(
        QStringLiteral("SELECT %1 FROM FINANCEIRO WHERE IDSERVIDOR = :I AND MES = :M AND "
                       "ANO = :A AND IDEVENTO = :E")
            .arg(QString::fromLatin1(coluna)),
        {{QStringLiteral("I"), kId},
         {QStringLiteral("M"), mes},
         {QStringLiteral("A"), kAno},
         {QStringLiteral("E"), evento}});
  }

  // The thirteenth salary of a calculated record: "reference: value".
  static QString decimoDe(const calculo::Ficha& f) {
    for (const calculo::Lancamento& l : f.lancamentos)
      if (l.evento == u"200") return l.referencia + QStringLiteral(": ") + l.valor.textoSimples();
    return {};
  }

  // The employee's record 30 of the period's SEFIP.RE (found by his PIS); empty when the file
  // leaves him out.
  QString registro30(const QString& mes, const QString& pis) {
    const QString caminho = QDir(pasta.path()).filePath(QStringLiteral("SEFIP-%1.RE").arg(mes));
    sefip::Pedido p;
    p.periodo = periodo(mes);
    const sefip::Resultado r = sefip::GeraPeriodo(con(), p, caminho);
    if (!r.gravado) qWarning("%s", qPrintable(r.mensagem));
    for (const QString& l : LinhasArquivo(caminho))
      if (l.startsWith(u"30") && Trecho(l, 33, 43) == pis) return l;
    return {};
  }

  // The value of the DIRF record `codigo` of the employee at position `campo` (1 to 12 the
  // months, 13 the thirteenth); empty when he has none.
  static QString dirf(const QStringList& linhas, const QString& codigo, int campo) {
    bool dele = false;
    for (const QString& l : linhas) {
      const QStringList c = l.split(u'|');
      if (c.value(0) == u"BPFDEC") dele = c.value(1) == kCpf;
      if (dele && c.value(0) == codigo) return c.value(campo);
    }
    return {};
  }

  void registroDoServidor(const QString& id, const QString& cpf, const QString& pis,
                          const QDate& admissao, bool proprio) {
    Insere(con(),
           ServidorTeste{.id = id, .nome = QStringLiteral("SERVIDOR ") + id, .admissao = admissao});
    exec(QStringLiteral(
             "UPDATE SERVIDORES SET SEFIP = :SEFIP, RAIS = 'S', DIRF = 'S', DECIMO = 'S', "
             "REGIME = :REGIME, CATEGORIA_SEFIP = '01 - EMPREGADO', CPF = :CPF, "
             "PISPASEP = :PIS, D_NASCIMENTO = '1980-05-06', ESCOLARIDADERAIS = '7', "
             "CARTEIRA_PROFISSIONAL = '1234', CARTEIRA_SERIE = '12', SEXO = 'F', OCORRENCIA = '' "
             "WHERE IDSERVIDOR = :I"),
         {{QStringLiteral("I"), id},
          {QStringLiteral("SEFIP"), proprio ? "N" : "S"},
          {QStringLiteral("REGIME"), proprio ? "01" : "02"},
          {QStringLiteral("CPF"), cpf},
          {QStringLiteral("PIS"), pis}});
    for (const QString& mes : kMeses) {
      // Month records from the admission's month on, as the clerk admits him.
      if (mes != u"13" && periodo(mes).ultimoDia() < admissao) continue;
      Insere(con(), MensalTeste{.servidor = id, .mes = mes, .ano = kAno, .pccs = "0001"});
      exec(QStringLiteral("UPDATE MENSAL SET LANCA_SALARIO = 'S', DESCONTA_INSS = :INSS, "
                          "DESCONTA_RPPS = :RPPS, DESCONTA_IRRF = 'S', FGTS = :FGTS, "
                          "D_OPCAOFGTS = :OPCAO WHERE IDSERVIDOR = :I AND MES = :M"),
           {{QStringLiteral("I"), id},
            {QStringLiteral("M"), mes},
            {QStringLiteral("INSS"), proprio ? "N" : "S"},
            {QStringLiteral("RPPS"), proprio ? "S" : "N"},
            {QStringLiteral("FGTS"), proprio ? "N" : "S"},
            {QStringLiteral("OPCAO"), proprio ? bd::Valor() : bd::Valor(admissao)}});
    }
  }

 private slots:
  void init() {
    banco.emplace();
    InsereVersao<regras::Tabela::Inss>(con(), Inss2019());
    InsereVersao<regras::Tabela::Irrf>(con(), Irrf2015());
    InsereVersao<regras::Tabela::SalarioFamiliaInss>(con(), SalarioFamilia2019());
    InsereVersao<regras::Tabela::SalarioFamiliaRpps>(con(), SalarioFamilia2019());
    // The body's own scheme: 14 % on the whole base, in force in 2019.
    regras::VersaoRpps rpps = Rpps2020();
    rpps.data = QDate(2019, 1, 1);
    InsereVersao<regras::Tabela::Rpps>(con(), rpps);
    InsereOrgaoDosArquivosDaFolha(con());
    // Salary 3.000,00 by the plan; the thirteenth on it; the contributions and the income tax
    // on the month's pay and on the thirteenth, the tax less the contribution.
    InserePlanoDeUmSalario(con(), Dinheiro::deReais(3000));
    ListaNoEvento(con(), "EVENTOS_BASE", "IDEVENTO_BASE", "200", {"101"});
    ListaNoEvento(con(), "EVENTOS_BASE", "IDEVENTO_BASE", "898", {"101"});
    ListaNoEvento(con(), "EVENTOS_BASE", "IDEVENTO_BASE", "897", {"101"});
    for (const char* e : {"998", "997", "999"})
      ListaNoEvento(con(), "EVENTOS_BASE", "IDEVENTO_BASE", e, {"101", "200"});
    ListaNoEvento(con(), "EVENTOS_DESCONTO", "IDEVENTO_DESCONTO", "999", {"998", "997"});
    for (const QString& mes : kMeses) {
      const bool treze = mes == u"13";
      Insere(con(), PeriodoTeste{.mes = mes,
                                 .ano = kAno,
                                 .mesInformacao = treze ? QStringLiteral("12") : QString(),
                                 .anoInformacao = treze ? kAno : QString(),
                                 .mesSefip = treze ? QStringLiteral("12") : QString(),
                                 .anoSefip = treze ? kAno : QString()});
    }
    registroDoServidor(kColega, QStringLiteral("222.333.444-05"), QStringLiteral("223.45678.90-8"),
                       QDate(2010, 1, 4), false);
  }
  void cleanup() { banco.reset(); }

  // Each leave or admission twice, under the INSS and under the own scheme, with the twelfths
  // each owes (from the tables of figures above). The leaves' days are counted on the calendar
  // of each month; the employer pays a sickness's first 15 days to an employee of the general
  // scheme only, the own scheme's statute taking every day away.
  void avosDoDecimo_data() {
    QTest::addColumn<QString>("movimento");  // "MATERNIDADE" for a maternity leave
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("retorno");
    QTest::addColumn<QDate>("admissao");
    QTest::addColumn<bool>("proprio");
    QTest::addColumn<int>("avos");
    using D = QDate;
    const D antiga(2010, 1, 4);
    struct Caso {
      const char* nome;
      const char* movimento;
      D inicio, retorno, admissao;
      int avosInss, avosRpps;
    };
    const Caso casos[] = {
        // Away 20/09 to 30/11: the employer pays 20/09 to 04/10, so September is paid whole (of
        // the servant, 19 days); October pays 4 days, November none: 10/12.
        {"P1 com um mês inteiro do INSS", "P1", D(2019, 9, 20), D(2019, 12, 1), antiga, 10, 10},
        // Away 20/10 to 28/11, 40 days: the employer pays 20/10 to 03/11; November pays 1 to 3
        // and 29 to 30, 5 days: 11/12. The servant: October 19 days, November 2.
        {"P1 de 40 dias, novembro com 5 dias pagos", "P1", D(2019, 10, 20), D(2019, 11, 29), antiga,
         11, 11},
        // Away 10/10 to 31/10: the employer pays 10/10 to 24/10, October pays 24 days; the
        // servant's October pays 9.
        {"P1 de 22 dias", "P1", D(2019, 10, 10), D(2019, 11, 1), antiga, 12, 11},
        // Away 05/11 to 24/11, the INSS from the first day: November pays 10 days.
        {"P2 de 20 dias", "P2", D(2019, 11, 5), D(2019, 11, 25), antiga, 11, 11},
        {"X de 20 dias", "X", D(2019, 11, 5), D(2019, 11, 25), antiga, 11, 11},
        // 05/11 to 14/11: November pays 20 days.
        {"X de 10 dias", "X", D(2019, 11, 5), D(2019, 11, 15), antiga, 12, 12},
        {"Y de novembro inteiro", "Y", D(2019, 11, 1), D(2019, 12, 1), antiga, 11, 11},
        // 120 days the employer pays.
        {"licença-maternidade", "MATERNIDADE", D(2019, 8, 1), D(2019, 11, 29), antiga, 12, 12},
        // The employer pays every day of the general scheme's; the servant's November pays 20.
        {"P3 de 10 dias", "P3", D(2019, 11, 5), D(2019, 11, 15), antiga, 12, 12},
        // 16 to 30 November, 15 days, and December.
        {"admissão em 16/11", "", D(), D(), D(2019, 11, 16), 2, 2},
        // 20 to 30 November, 11 days: December alone.
        {"admissão em 20/11", "", D(), D(), D(2019, 11, 20), 1, 1},
        // 16 to 31 December, 16 days (the payroll pays 15 on its 30-day month, 1.500,00): a
        // twelfth of the whole salary.
        {"admissão em 16/12", "", D(), D(), D(2019, 12, 16), 1, 1},
    };
    for (const Caso& c : casos)
      for (const bool proprio : {false, true})
        QTest::newRow(qPrintable(QString::fromUtf8(c.nome) +
                                 (proprio ? QStringLiteral(" | RPPS") : QStringLiteral(" | INSS"))))
            << QString::fromLatin1(c.movimento) << c.inicio << c.retorno << c.admissao << proprio
            << (proprio ? c.avosRpps : c.avosInss);
  }
  void avosDoDecimo() {
    QFETCH(QString, movimento);
    QFETCH(QDate, inicio);
    QFETCH(QDate, retorno);
    QFETCH(QDate, admissao);
    QFETCH(bool, proprio);
    QFETCH(int, avos);
    const Figuras esperado = (proprio ? figurasRpps() : figurasInss()).value(avos);
    const QString pis = QStringLiteral("12345678900");
    registroDoServidor(kId, QStringLiteral("111.222.333-96"), QStringLiteral("123.45678.90-0"),
                       admissao, proprio);
    if (movimento == u"MATERNIDADE")
      exec(QStringLiteral("INSERT INTO MATERNIDADE (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, "
                          "D_RETORNO) VALUES (:I, '01', :D1, :D2)"),
           {{QStringLiteral("I"), kId},
            {QStringLiteral("D1"), inicio},
            {QStringLiteral("D2"), retorno}});
    else if (!movimento.isEmpty())
      exec(QStringLiteral("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, "
                          "D_RETORNO, MOVIMENTO_SEFIP) VALUES (:I, '01', :D1, :D2, :C)"),
           {{QStringLiteral("I"), kId},
            {QStringLiteral("D1"), inicio},
            {QStringLiteral("D2"), retorno},
            {QStringLiteral("C"), movimento}});
    for (const QString& mes : kMeses)
      calcula(mes);

    // Period 13: the twelfths, the value, the contribution of the scheme and the income tax.
    const QString treze = QStringLiteral("13");
    QCOMPARE(financeiro(treze, "200", "REFERENCIA").texto(),
             avos == 12 ? QStringLiteral("12-1/12")
                        : QStringLiteral("%1 - 1/12").arg(avos, 2, 10, QLatin1Char('0')));
    QCOMPARE(financeiro(treze, "200", "N_VALOR").dinheiro(), esperado.decimo);
    QCOMPARE(financeiro(treze, proprio ? "997" : "998", "N_VALOR").dinheiro(),
             esperado.contribuicao);
    QVERIFY(financeiro(treze, proprio ? "998" : "997", "N_VALOR").nulo());
    QCOMPARE(financeiro(treze, "999", "N_VALOR").dinheiro(), esperado.irrf);
    // The employee register's calculation, from the sources it reads itself, counts the same.
    const Periodo p13 = periodo(treze);
    const auto ctx = calculo::ContextoBanco::Carrega(con(), ajustes());
    const calculo::PeriodoDoCalculo p =
        calculo::MontaPeriodoDoCalculo(calculo::LePeriodo(con(), p13), p13, ajustes());
    const calculo::Ficha guardada = *calculo::FichaDoServidor(con(), kId, p13);
    calculo::Ficha f = guardada;
    calculo::CalculaServidor(f, p, *ctx, calculo::FontesDoServidor(con(), p, f));
    QCOMPARE(decimoDe(f), decimoDe(guardada));
    QCOMPARE(f.lancamentos, guardada.lancamentos);

    // The FGTS: December's SEFIP takes it on the thirteenth period 13 paid (record 30, the
    // thirteenth's remuneration), the thirteenth's file declares it as the INSS base; a
    // servant of the own scheme is in neither.
    const QString dezembro = registro30(QStringLiteral("12"), pis);
    const QString doDecimo = registro30(treze, pis);
    if (proprio) {
      QCOMPARE(dezembro, QString());
      QCOMPARE(doDecimo, QString());
      QVERIFY(!registro30(treze, QStringLiteral("22345678908")).isEmpty());
    } else {
      QCOMPARE(Trecho(dezembro, 183, 197), centavos15(esperado.decimo));
      QCOMPARE(Trecho(doDecimo, 232, 246), centavos15(esperado.decimo));
    }

    // The RAIS and the DIRF declare the thirteenth the payroll stored, with what it took.
    const QString arquivoRais = QDir(pasta.path()).filePath(rais::NomeArquivo(kAnoBase));
    rais::Pedido pr;
    pr.dia = QStringLiteral("15");
    pr.mes = QStringLiteral("03");
    pr.ano = QStringLiteral("2020");
    pr.cnpjMensal = pr.cnpjAnual = QStringLiteral("00000000000000");
    const rais::Resultado rr = rais::Gera(con(), pr, arquivoRais);
    QVERIFY2(rr.gravado, qPrintable(rr.mensagem));
    QString vinculoRais;
    for (const QString& l : LinhasArquivo(arquivoRais))
      if (Trecho(l, 23, 23) == u"2" && Trecho(l, 103, 113) == kCpf) vinculoRais = l;
    QVERIFY(!vinculoRais.isEmpty());
    QCOMPARE(Trecho(vinculoRais, 282, 290), rais::Valor9(esperado.decimo));
    QCOMPARE(Trecho(vinculoRais, 291, 292), QStringLiteral("12"));

    const QString arquivoDirf = QDir(pasta.path()).filePath(dirf::NomeArquivo(kAnoBase));
    const dirf::Resultado rd = dirf::Gera(con(), dirf::Pedido{}, arquivoDirf);
    QVERIFY2(rd.gravado, qPrintable(rd.mensagem));
    const QStringList linhasDirf = LinhasArquivo(arquivoDirf);
    QCOMPARE(dirf(linhasDirf, QStringLiteral("RTRT"), 13), dirf::TextoValor(esperado.decimo));
    QCOMPARE(dirf(linhasDirf, QStringLiteral("RTPO"), 13), dirf::TextoValor(esperado.contribuicao));
    QCOMPARE(dirf(linhasDirf, QStringLiteral("RTIRF"), 13), dirf::TextoValor(esperado.irrf));
  }

  // A sickness counts by the scheme of its own month: a body that moved its servants from the
  // INSS to its own scheme in December still paid the first 15 days of an October sickness
  // (away 10 to 31 October: October pays 24 days), though December's and period 13's records
  // take every day of an absence away. By the run and by the register's sources alike.
  void regimeDoMesDoAfastamento() {
    registroDoServidor(kId, QStringLiteral("111.222.333-96"), QStringLiteral("123.45678.90-0"),
                       QDate(2010, 1, 4), true);
    exec(QStringLiteral("UPDATE MENSAL SET DESCONTA_INSS = 'S', DESCONTA_RPPS = 'N' WHERE "
                        "IDSERVIDOR = :I AND MES IN ('10', '11')"),
         {{QStringLiteral("I"), kId}});
    exec(QStringLiteral("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO, "
                        "MOVIMENTO_SEFIP) VALUES (:I, '01', '2019-10-10', '2019-11-01', 'P1')"),
         {{QStringLiteral("I"), kId}});
    for (const QString& mes : kMeses)
      calcula(mes);
    const QString treze = QStringLiteral("13");
    QCOMPARE(financeiro(treze, "200", "REFERENCIA").texto(), QStringLiteral("12-1/12"));
    QCOMPARE(financeiro(treze, "200", "N_VALOR").dinheiro(), R("3000.00"));
    QCOMPARE(financeiro(treze, "997", "N_VALOR").dinheiro(), R("420.00"));  // 14 %
    const Periodo p13 = periodo(treze);
    const auto ctx = calculo::ContextoBanco::Carrega(con(), ajustes());
    const calculo::PeriodoDoCalculo p =
        calculo::MontaPeriodoDoCalculo(calculo::LePeriodo(con(), p13), p13, ajustes());
    const calculo::Ficha guardada = *calculo::FichaDoServidor(con(), kId, p13);
    calculo::Ficha f = guardada;
    calculo::CalculaServidor(f, p, *ctx, calculo::FontesDoServidor(con(), p, f));
    QCOMPARE(decimoDe(f), decimoDe(guardada));
    QCOMPARE(f.lancamentos, guardada.lancamentos);
  }
};

QTEST_GUILESS_MAIN(TstDecimoDosAfastamentos)
#include "tst_decimo_dos_afastamentos.moc"

#include <QDir>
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

const QString kId = QStringLiteral("00000001");
const QString kAno = QStringLiteral("2019");
// October, November and December 2019: the months an absence of the table touches.
const QStringList kMeses = {QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")};

// The three months' values of a row, "a|b|c".
QStringList tres(const char* texto) {
  return QString::fromLatin1(texto).split(u'|');
}

}  // namespace

// An employee under the CLT, INSS and FGTS, paid 2.000,00 a month, away from work from October to
// December 2019 by each kind of absence the register keeps: the days the payroll pays him, what
// his INSS is taken on, the remuneration (the FGTS base) the SEFIP declares with the absence's
// movements, and the months of the DIRF and the RAIS are the same.
class TstAfastamentos : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;
  QTemporaryDir pasta;
  bd::Conexao& con() { return banco->conexao(); }
  void exec(const QString& sql, const bd::Parametros& p = {}) { con().executar(sql, p); }

  Periodo periodo(const QString& mes) const { return Periodo::LeCampos(mes, kAno); }

  void calcula(const QString& mes) {
    calculo::Ajustes ajustes;
    ajustes.mesDe30Dias = true;  // an installation's default
    const calculo::ResumoExecucao r = calculo::Motor(con()).calcula(periodo(mes), ajustes);
    QCOMPARE(r.calculados, 1);
    QVERIFY2(r.falhas.isEmpty(), qPrintable(r.falhas.value(0).mensagem));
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

  QString situacao(const QString& mes) {
    return con()
        .valor(
            QStringLiteral("SELECT SITUACAO FROM MENSAL WHERE IDSERVIDOR = :I AND MES = :M AND "
                           "ANO = :A"),
            {{QStringLiteral("I"), kId}, {QStringLiteral("M"), mes}, {QStringLiteral("A"), kAno}})
        .texto();
  }

  // The month's SEFIP.RE: its record 30's remuneration (the FGTS base), none when the file
  // leaves the employee out; and its records 32, code and date.
  struct Sefip {
    QString remuneracao;
    QStringList movimentos;
  };
  Sefip sefipDe(const QString& mes) {
    const QString caminho = QDir(pasta.path()).filePath(QStringLiteral("SEFIP-%1.RE").arg(mes));
    sefip::Pedido p;
    p.periodo = periodo(mes);
    const sefip::Resultado r = sefip::GeraPeriodo(con(), p, caminho);
    if (!r.gravado) qWarning("%s", qPrintable(r.mensagem));
    Sefip s;
    for (const QString& l : LinhasArquivo(caminho)) {
      if (l.startsWith(u"30")) s.remuneracao = Trecho(l, 168, 182);
      if (l.startsWith(u"32"))
        s.movimentos << Trecho(l, 124, 125).trimmed() + u' ' + Trecho(l, 126, 133);
    }
    return s;
  }

 private slots:
  void init() {
    banco.emplace();
    InsereVersao<regras::Tabela::Inss>(con(), Inss2019());
    InsereVersao<regras::Tabela::Irrf>(con(), Irrf2015());
    InsereVersao<regras::Tabela::SalarioFamiliaInss>(con(), SalarioFamilia2019());
    InsereOrgaoDosArquivosDaFolha(con());
    // Salary 2.000,00 by the plan; INSS and income tax on it.
    InserePlanoDeUmSalario(con(), Dinheiro::deReais(2000));
    ListaNoEvento(con(), "EVENTOS_BASE", "IDEVENTO_BASE", "898", {"101"});
    ListaNoEvento(con(), "EVENTOS_BASE", "IDEVENTO_BASE", "998", {"101"});
    ListaNoEvento(con(), "EVENTOS_BASE", "IDEVENTO_BASE", "999", {"101"});
    ListaNoEvento(con(), "EVENTOS_DESCONTO", "IDEVENTO_DESCONTO", "999", {"998"});
    Insere(con(), ServidorTeste{.id = kId, .nome = QStringLiteral("LEITURISTA")});
    exec(QStringLiteral(
             "UPDATE SERVIDORES SET SEFIP = 'S', RAIS = 'S', DIRF = 'S', REGIME = '02', "
             "CATEGORIA_SEFIP = '01 - EMPREGADO', CPF = '111.222.333-96', "
             "PISPASEP = '123.45678.90-0', D_NASCIMENTO = '1980-05-06', ESCOLARIDADERAIS = '7', "
             "CARTEIRA_PROFISSIONAL = '1234', CARTEIRA_SERIE = '12', SEXO = 'F', OCORRENCIA = '' "
             "WHERE IDSERVIDOR = :I"),
         {{QStringLiteral("I"), kId}});
    for (const QString& mes : kMeses) {
      Insere(con(), PeriodoTeste{.mes = mes, .ano = kAno});
      Insere(con(), MensalTeste{.servidor = kId, .mes = mes, .ano = kAno, .pccs = "0001"});
      exec(QStringLiteral("UPDATE MENSAL SET LANCA_SALARIO = 'S', DESCONTA_INSS = 'S', "
                          "DESCONTA_IRRF = 'S', FGTS = 'S', D_OPCAOFGTS = '2010-01-04' WHERE "
                          "IDSERVIDOR = :I AND MES = :M"),
           {{QStringLiteral("I"), kId}, {QStringLiteral("M"), mes}});
    }
  }
  void cleanup() { banco.reset(); }

  // Each row: the absence as the clerk types it (its SEFIP movement, the first day away, the
  // day back at work), then October's, November's and December's days paid, salary (2.000,00
  // / 30 x days), INSS (2019: 8 % up to 1.751,81, 9 % up to 2.919,72) and month situation, the
  // movements each month's SEFIP declares, each dated the day before the register's date, a
  // "P1" on the last of the 15 days the employer pays (a start in the month it happens and in
  // every one after while the leave goes on, the return in its month), and the leave the RAIS
  // declares (positions 307 to 339: motive, day and month of its first and last day, the days
  // away in the year), over the days the employer did not pay.
  void diasPagosEDeclarados_data() {
    QTest::addColumn<QString>("movimento");
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("retorno");
    QTest::addColumn<QStringList>("dias");
    QTest::addColumn<QStringList>("salarios");
    QTest::addColumn<QStringList>("inss");
    QTest::addColumn<QStringList>("situacoes");
    QTest::addColumn<QStringList>("movimentos");
    QTest::addColumn<QString>("rais");
    using D = QDate;
    const QStringList ativo = tres("ATIVO|ATIVO|ATIVO");
    const QStringList inteiro = tres("2000.00|2000.00|2000.00");
    // 2.000,00 x 9 %.
    const QStringList inssInteiro = tres("180.00|180.00|180.00");
    // No leave the RAIS declares.
    const QString semRais(33, u'0');
    const auto rais = [](const char* primeiro, const char* dias) {
      return QString::fromLatin1(primeiro) + QString(20, u'0') + QString::fromLatin1(dias);
    };
    // Sickness of 15 days or fewer: the employer pays every day.
    QTest::newRow("P3 de 01/11 a 15/11")
        << "P3" << D(2019, 11, 1) << D(2019, 11, 16) << tres("30|30|30") << inteiro << inssInteiro
        << ativo << tres("|P3 31102019 Z5 15112019|") << semRais;
    QTest::newRow("P3 de 10 dias no mês")
        << "P3" << D(2019, 11, 5) << D(2019, 11, 15) << tres("30|30|30") << inteiro << inssInteiro
        << ativo << tres("|P3 04112019 Z5 14112019|") << semRais;
    QTest::newRow("P3 de 10 dias em dois meses")
        << "P3" << D(2019, 11, 26) << D(2019, 12, 6) << tres("30|30|30") << inteiro << inssInteiro
        << ativo << tres("|P3 25112019|P3 25112019 Z5 05122019") << semRais;
    // Away 20/10 to 28/11, 40 days: the employer pays 20/10 to 03/11 (12 days of October and 3
    // of November), the INSS 04/11 to 28/11. November pays 01 to 03 and 29 to 30: 5 days,
    // 2.000,00 / 30 x 5 = 333,33; INSS 333,33 x 8 % = 26,67.
    QTest::newRow("P1 de 40 dias em dois meses")
        << "P1" << D(2019, 10, 20) << D(2019, 11, 29) << tres("30|5|30")
        << tres("2000.00|333.33|2000.00") << tres("180.00|26.67|180.00") << ativo
        << tres("|P1 03112019 Z5 28112019|") << rais("4004112811", "025");
    // Away 10/10 to 19/12: the employer pays 10/10 to 24/10. October pays 24 days (25 to 30
    // taken, the 31st counting as the 30th): 1.600,00, INSS 8 % = 128,00; November none, the
    // month "SUSTADO", declared with its leave and no pay; December 20 to 30: 11 days, 733,33,
    // INSS 58,67. The RAIS: 25/10 to 19/12, 56 days.
    QTest::newRow("P1 com um mês inteiro do INSS")
        << "P1" << D(2019, 10, 10) << D(2019, 12, 20) << tres("24|0|11")
        << tres("1600.00|0.00|733.33") << tres("128.00|0.00|58.67") << tres("ATIVO|SUSTADO|ATIVO")
        << tres("P1 24102019|P1 24102019|P1 24102019 Z5 19122019") << rais("4025101912", "056");
    // Not the employer's: every day away is taken. 5 to 14 November: 20 days paid, 1.333,33,
    // INSS 8 % = 106,67. The RAIS declares the sickness and the leave without pay, ten days;
    // it has no motive for a suspension.
    const QStringList vinteDias = tres("30|20|30");
    const QStringList vinteDiasPagos = tres("2000.00|1333.33|2000.00");
    const QStringList inssVinteDias = tres("180.00|106.67|180.00");
    for (const auto& [m, r] : {std::pair{"P2", "4005111411"}, {"X", "7005111411"}, {"Y", ""}})
      QTest::newRow(qPrintable(QStringLiteral("%1 de 10 dias").arg(QString::fromLatin1(m))))
          << m << D(2019, 11, 5) << D(2019, 11, 15) << vinteDias << vinteDiasPagos << inssVinteDias
          << ativo
          << QStringList{QString(),
                         QStringLiteral("%1 04112019 Z5 14112019").arg(QString::fromLatin1(m)),
                         QString()}
          << (*r ? rais(r, "010") : semRais);
  }
  void diasPagosEDeclarados() {
    QFETCH(QString, movimento);
    QFETCH(QDate, inicio);
    QFETCH(QDate, retorno);
    QFETCH(QStringList, dias);
    QFETCH(QStringList, salarios);
    QFETCH(QStringList, inss);
    QFETCH(QStringList, situacoes);
    QFETCH(QStringList, movimentos);
    QFETCH(QString, rais);
    exec(QStringLiteral("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO, "
                        "MOVIMENTO_SEFIP) VALUES (:I, '01', :D1, :D2, :C)"),
         {{QStringLiteral("I"), kId},
          {QStringLiteral("D1"), inicio},
          {QStringLiteral("D2"), retorno},
          {QStringLiteral("C"), movimento}});
    for (const QString& mes : kMeses)
      calcula(mes);

    const QString arquivoRais = QDir(pasta.path()).filePath(rais::NomeArquivo(kAno.toInt()));
    rais::Pedido pr;
    pr.dia = QStringLiteral("15");
    pr.mes = QStringLiteral("03");
    pr.ano = QStringLiteral("2020");
    pr.cnpjMensal = pr.cnpjAnual = QStringLiteral("00000000000000");
    const rais::Resultado rr = rais::Gera(con(), pr, arquivoRais);
    QVERIFY2(rr.gravado, qPrintable(rr.mensagem));
    const QString vinculoRais = LinhasArquivo(arquivoRais).value(2);
    const QString arquivoDirf = QDir(pasta.path()).filePath(dirf::NomeArquivo(kAno.toInt()));
    const dirf::Resultado rd = dirf::Gera(con(), dirf::Pedido{}, arquivoDirf);
    QVERIFY2(rd.gravado, qPrintable(rd.mensagem));
    QStringList rtrt;
    for (const QString& l : LinhasArquivo(arquivoDirf))
      if (l.startsWith(u"RTRT|")) rtrt = l.split(u'|');
    QCOMPARE(rtrt.size(), 15);  // the code, 12 months, the thirteenth and the end

    QCOMPARE(Trecho(vinculoRais, 307, 339), rais);
    for (int i = 0; i < kMeses.size(); ++i) {
      const QString& mes = kMeses[i];
      const Dinheiro salario = R(qPrintable(salarios[i]));
      QCOMPARE(situacao(mes), situacoes[i]);
      QCOMPARE(financeiro(mes, "101", "N_VALOR").dinheiro(), salario);
      // A month with no day paid leaves the salary unvalued, without its days.
      QCOMPARE(financeiro(mes, "101", "REFERENCIA").texto(),
               dias[i] == u"0" ? QString() : dias[i].rightJustified(2, u'0'));
      QCOMPARE(financeiro(mes, "998", "N_VALOR").dinheiro(), R(qPrintable(inss[i])));
      // The SEFIP's remuneration, on which the FGTS is deposited, and the month's movements: a
      // month away whole is declared with its leave and no pay.
      const Sefip s = sefipDe(mes);
      QCOMPARE(s.remuneracao, QString::number(salario.centavos()).rightJustified(15, u'0'));
      QCOMPARE(s.movimentos.join(u' '), movimentos[i]);
      // The RAIS and the DIRF carry the same month.
      QCOMPARE(Trecho(vinculoRais, 163 + (mes.toInt() - 1) * 9, 171 + (mes.toInt() - 1) * 9),
               rais::Valor9(salario));
      QCOMPARE(rtrt.value(mes.toInt()), dirf::TextoValor(salario));
    }
  }
};

QTEST_GUILESS_MAIN(TstAfastamentos)
#include "tst_afastamentos.moc"

#include <QTest>

#include "CatalogoTeste.h"
#include "app/dados/uArredondamento.h"
#include "app/nucleo/DiasDoMes.h"
#include "app/nucleo/uFormatacao.h"
#include "payroll/Calculo.h"
#include "payroll/Datas.h"
#include "payroll/EventosZerados.h"
#include "rules/TabelasLegais.h"

using namespace calculo;
using namespace bd;

namespace {

// An INSS table of round bands, easy to check by hand: 0-1.000,00 at 7,5; 1.000,01-2.000,00
// at 9; 2.000,01-3.000,00 at 12; 3.000,01-6.000,00 at 14; employer 20.
Tabela tabelaExemplo() {
  Tabela t;
  t.faixas = {{R("0"), R("1000.00"), P(750), {}, {}},
              {R("1000.01"), R("2000.00"), P(900), {}, {}},
              {R("2000.01"), R("3000.00"), P(1200), {}, {}},
              {R("3000.01"), R("6000.00"), P(1400), {}, {}}};
  t.patronal = P(2000);
  return t;
}
// INSS from 03/2020 (progressive) and of 2019 (single rate).
Tabela inss2020() {
  Tabela t;
  t.faixas = {{R("0"), R("1045.00"), P(750), {}, {}},
              {R("1045.01"), R("2089.60"), P(900), {}, {}},
              {R("2089.61"), R("3134.40"), P(1200), {}, {}},
              {R("3134.41"), R("6101.06"), P(1400), {}, {}}};
  return t;
}
Tabela inss2019() {
  Tabela t;
  t.faixas = {{R("0"), R("1751.81"), P(800), {}, {}},
              {R("1751.82"), R("2919.72"), P(900), {}, {}},
              {R("2919.73"), R("5839.45"), P(1100), {}, {}},
              {R("0"), R("0"), P(0), {}, {}}};
  return t;
}
Tabela irrfExemplo() {
  Tabela t;
  t.faixas = {{R("0"), R("1900.00"), P(0), R("0"), {}},
              {R("1900.01"), R("2800.00"), P(750), R("142.50"), {}},
              {R("2800.01"), R("3700.00"), P(1500), R("352.50"), {}}};
  t.deducaoDependente = R("190.00");
  return t;
}
Tabela irrf2015() {
  Tabela t;
  t.faixas = {{R("0"), R("1903.98"), P(0), R("0"), {}},
              {R("1903.99"), R("2826.65"), P(750), R("142.80"), {}},
              {R("2826.66"), R("3751.05"), P(1500), R("354.80"), {}},
              {R("3751.06"), R("4664.68"), P(2250), R("636.13"), {}},
              {R("4664.69"), R("999999999.99"), P(2750), R("869.36"), {}}};
  t.deducaoDependente = R("189.59");
  return t;
}

// An employee with the usual switches off, admitted long ago, in period 03/2020.
Ficha servidor() {
  Ficha f;
  f.idServidor = QStringLiteral("00000001");
  f.admissao = QDate(2010, 1, 4);
  f.nascimento = QDate(1980, 7, 15);
  f.vinculo = QStringLiteral("1");
  f.decimo = true;
  f.mensal.idPccs = QStringLiteral("0001");
  f.mensal.idFuncao = QStringLiteral("0001");
  return f;
}
PeriodoDoCalculo periodo(const char* mes = "03", const char* ano = "2020") {
  PeriodoDoCalculo p;
  p.folha = ::Periodo::LeCampos(QString::fromLatin1(mes), QString::fromLatin1(ano));
  p.sefip = p.folha.competenciaSefip(QStringLiteral("12"), QString::fromLatin1(ano));
  p.anoHistorico = p.folha.ano();
  return p;
}
const Lancamento* lancamento(const Ficha& f, const char* evento) {
  for (const Lancamento& l : f.lancamentos)
    if (l.evento == QString::fromLatin1(evento)) return &l;
  return nullptr;
}
QStringList eventos(const Ficha& f) {
  QStringList r;
  for (const Lancamento& l : f.lancamentos)
    r << l.evento;
  r.sort();
  return r;
}
// The events a check names, with why.
QStringList nomeados(const QVector<EventoZerado>& zerados) {
  QStringList r;
  for (const EventoZerado& z : zerados)
    r << z.evento + QStringLiteral(": ") + z.motivo;
  return r;
}
// Only the fields `campos` of `r`, the others as a new record has them.
template <typename R, typename... Campos>
R soOsCampos(const R& r, const std::tuple<Campos...>& campos) {
  R x;
  std::apply([&](auto... m) { ((x.*m = r.*m), ...); }, campos);
  return x;
}
Lancamento digitado(const char* evento, const char* tipo, const char* valor) {
  Lancamento l;
  l.evento = QString::fromLatin1(evento);
  l.tipo = QString::fromLatin1(tipo);
  l.automatica = QStringLiteral("N");
  l.valor = R(valor);
  return l;
}

}  // namespace

// The rules of the calculation that need no database: exact money arithmetic, the date
// arithmetic, the statutory table routines and the per-employee calculation on a record in
// memory, through worked examples with their arithmetic.
class TstCalculoRegras : public QObject {
  Q_OBJECT

 private slots:
  void aritmeticaExata() {
    QCOMPARE(Percentual(R("22.30"), P(500)), R("1.12"));  // 22,30 x 5 % = 1,115
    QCOMPARE(ArredondaRazao(10125, 10), 1013);            // 1.012,5
    QCOMPARE(ArredondaRazao(-10125, 10), -1013);
    QCOMPARE(ArredondaRazao(10124, 10), 1012);                // 1.012,4
    QCOMPARE(Proporcao(R("2000.00"), 22, 31), R("1419.35"));  // 2.000,00 / 31 x 22 = 1.419,354
    QCOMPARE(Proporcao(-R("0.03"), 1, 2), -R("0.02"));        // -0,015
    QCOMPARE(Percentual(R("24000.00"), {83300, -4}), R("1999.20"));  // 24.000,00 x 8,33 %
  }

  // One amount, one cent: a base at a rate that lands on half a cent comes out the same from
  // the calculation's single-rate INSS, its progressive first band and the INSS ceiling of the
  // statutory tables.
  void mesmoCentavoEmTodaParte_data() {
    QTest::addColumn<Dinheiro>("base");
    QTest::addColumn<int>("aliquota");
    QTest::addColumn<Dinheiro>("esperado");
    QTest::newRow("1.502,50 a 11%") << R("1502.50") << 1100 << R("165.28");  // 165,275
    QTest::newRow("22,30 a 5%") << R("22.30") << 500 << R("1.12");           // 1,115
    QTest::newRow("4.999,90 a 5%") << R("4999.90") << 500 << R("250.00");    // 249,995
    QTest::newRow("1.000,25 a 14%") << R("1000.25") << 1400 << R("140.04");  // 140,035
    QTest::newRow("3.750,75 a 14%") << R("3750.75") << 1400 << R("525.11");  // 525,105
  }
  void mesmoCentavoEmTodaParte() {
    QFETCH(Dinheiro, base);
    QFETCH(int, aliquota);
    QFETCH(Dinheiro, esperado);
    Tabela t;
    t.faixas = {{R("0"), R("999999.99"), P(aliquota), {}, {}}};
    QCOMPARE(CalculaINSS(base, t).contribuicao, esperado);
    QCOMPARE(CalculaINSSProgressivo(base, t).contribuicao, esperado);
    QCOMPARE(regras::TetoInss(base, regras::Taxa::emCentesimos(aliquota)), esperado);
  }

  void datas_data() {
    QTest::addColumn<QDate>("a");
    QTest::addColumn<QDate>("b");
    QTest::addColumn<int>("anos");
    QTest::addColumn<int>("meses");
    QTest::newRow("1857 dias") << QDate(2015, 3, 1) << QDate(2020, 3, 31) << 5 << 61;
    QTest::newRow("365 dias") << QDate(2020, 12, 31) << QDate(2021, 12, 31) << 0 << 11;
    QTest::newRow("366 dias") << QDate(2019, 12, 31) << QDate(2020, 12, 31) << 1 << 12;
    QTest::newRow("291 dias") << QDate(2021, 3, 15) << QDate(2021, 12, 31) << 0 << 9;
  }
  void datas() {
    QFETCH(QDate, a);
    QFETCH(QDate, b);
    QFETCH(int, anos);
    QFETCH(int, meses);
    QCOMPARE(AnosEntre(a, b), anos);
    QCOMPARE(AnosEntre(b, a), anos);
    QCOMPARE(MesesEntre(a, b), meses);
    QCOMPARE(MesmoDiaNoAno(QDate(2020, 2, 29), 2021), QDate(2021, 2, 28));
  }

  void inss_data() {
    QTest::addColumn<bool>("progressivo");
    QTest::addColumn<int>("tabela");  // 0 example, 1 2020, 2 2019
    QTest::addColumn<Dinheiro>("base");
    QTest::addColumn<Dinheiro>("contribuicao");
    QTest::addColumn<int>("aliquota");  // hundredths
    QTest::addColumn<qint64>("acima");  // millionths of a percent
    // 2.500,00 x 12 % = 300,00
    QTest::newRow("simples 2.500") << false << 0 << R("2500") << R("300.00") << 1200 << 0ll;
    // 1.000,00 x 7,5 % + 1.000,00 x 9 % + 500,00 x 12 % = 75,00 + 90,00 + 60,00
    QTest::newRow("progressivo 2.500") << true << 0 << R("2500") << R("225.00") << 1200 << 0ll;
    // 75,00 + 90,00 + 120,00 + 3.000,00 x 14 % up to the ceiling of 6.000,00; the 1.000,00
    // above it is 14,285714 % of 7.000,00
    QTest::newRow("progressivo 7.000")
        << true << 0 << R("7000") << R("705.00") << 1400 << 14285714ll;
    QTest::newRow("progressivo 1.000") << true << 0 << R("1000") << R("75.00") << 750 << 0ll;
    QTest::newRow("simples no limite final")  // 1.000,00 x 7,5 %
        << false << 0 << R("1000.00") << R("75.00") << 750 << 0ll;
    QTest::newRow("simples no limite inicial")  // 1.000,01 x 9 % = 90,0009
        << false << 0 << R("1000.01") << R("90.00") << 900 << 0ll;
    // 1.045,00 x 7,5 % = 78,375 -> 78,38; 1.044,60 x 9 % = 94,014 -> 94,01;
    // 910,40 x 12 % = 109,248 -> 109,25; 78,38 + 94,01 + 109,25 = 281,64
    QTest::newRow("oficial 03/2020 3.000") << true << 1 << R("3000") << R("281.64") << 1200 << 0ll;
    QTest::newRow("oficial 2019 1.830,30")  // 1.830,30 x 9 % = 164,727
        << false << 2 << R("1830.30") << R("164.73") << 900 << 0ll;
    // The ceiling 5.839,45 x 11 % = 642,3395; 160,55 above it is 2,675833 % of 6.000,00
    QTest::newRow("2019 acima do teto de tres faixas")
        << false << 2 << R("6000") << R("642.34") << 1100 << 2675833ll;
    QTest::newRow("oficial 01/2020 no limite inicial")  // 1.830,30 x 9 % = 164,727
        << false << 4 << R("1830.30") << R("164.73") << 900 << 0ll;
    QTest::newRow("sem tabela") << false << 3 << R("100") << R("0") << 0 << 100000000ll;
  }
  void inss() {
    QFETCH(bool, progressivo);
    QFETCH(int, tabela);
    QFETCH(Dinheiro, base);
    QFETCH(Dinheiro, contribuicao);
    QFETCH(int, aliquota);
    QFETCH(qint64, acima);
    // January 2020, single rate; its fourth band repeats the third.
    Tabela janeiro2020;
    janeiro2020.faixas = {{R("0"), R("1830.29"), P(800), {}, {}},
                          {R("1830.30"), R("3050.52"), P(900), {}, {}},
                          {R("3050.53"), R("6101.06"), P(1100), {}, {}},
                          {R("3050.53"), R("6101.06"), P(1100), {}, {}}};
    const Tabela t = tabela == 0   ? tabelaExemplo()
                     : tabela == 1 ? inss2020()
                     : tabela == 2 ? inss2019()
                     : tabela == 4 ? janeiro2020
                                   : Tabela{};
    const ResultadoInss r = progressivo ? CalculaINSSProgressivo(base, t) : CalculaINSS(base, t);
    QCOMPARE(r.contribuicao, contribuicao);
    QCOMPARE(ComCasas(r.aliquota, 2).mantissa, qint64(aliquota));
    QCOMPARE(r.acima.mantissa, acima);
  }

  // Each slice's part is brought to the cent before the parts are added.
  void progressivoArredondaCadaFatia() {
    Tabela t;
    t.faixas = {{R("0"), R("1045.00"), P(750), {}, {}},
                {R("1045.01"), R("2089.60"), P(900), {}, {}}};
    // 1.045,00 x 7,5 % = 78,375 -> 78,38; 1.044,50 x 9 % = 94,005 -> 94,01; 78,38 + 94,01 =
    // 172,39, where the exact sum 172,38 would give a cent less.
    QCOMPARE(CalculaINSSProgressivo(R("2089.50"), t).contribuicao, R("172.39"));
  }

  void irrf_data() {
    QTest::addColumn<int>("tabela");
    QTest::addColumn<int>("dependentes");
    QTest::addColumn<Dinheiro>("base");
    QTest::addColumn<Dinheiro>("imposto");
    QTest::addColumn<int>("aliquota");
    // 3.000,00 - 190,00 = 2.810,00 x 15 % - 352,50 = 421,50 - 352,50
    QTest::newRow("um dependente") << 0 << 1 << R("3000") << R("69.00") << 1500;
    // 3.000,00 - 2 x 190,00 = 2.620,00 x 7,5 % - 142,50 = 196,50 - 142,50
    QTest::newRow("dois dependentes") << 0 << 2 << R("3000") << R("54.00") << 750;
    // 1.900,01 x 7,5 % - 142,50 = 0,00075: no tax
    QTest::newRow("negativo") << 0 << 0 << R("1900.01") << R("0") << 0;
    // 2.826,66 x 15 % - 354,80 = 423,999 - 354,80 = 69,199
    QTest::newRow("2015 faixa 3") << 1 << 0 << R("2826.66") << R("69.20") << 1500;
    QTest::newRow("isento") << 1 << 0 << R("1500") << R("0") << 0;
    // 2.295,96 x 7,5 % - 142,80 = 172,197 - 142,80 = 29,397
    QTest::newRow("2015 faixa 2") << 1 << 0 << R("2295.96") << R("29.40") << 750;
    // The band starts one cent above the exemption, and holds it: 1.903,99 x 7,5 % - 142,80 =
    // -0,00075, no tax.
    QTest::newRow("2015 no início da faixa 2") << 1 << 0 << R("1903.99") << R("0") << 0;
    QTest::newRow("2015 no fim da faixa 4")  // 4.664,68 x 22,5 % - 636,13 = 413,423
        << 1 << 0 << R("4664.68") << R("413.42") << 2250;
    // "Acima de 4.664,68" typed as it reads, the last band starting where the one before ends:
    // 4.664,68 stays in the band that ends there (27,5 % would give 413,43).
    QTest::newRow("última faixa do fim da anterior")
        << 2 << 0 << R("4664.68") << R("413.42") << 2250;
    // 4.664,69 x 27,5 % - 869,36 = 1.282,78975 - 869,36 = 413,42975
    QTest::newRow("última faixa, um centavo acima")
        << 2 << 0 << R("4664.69") << R("413.43") << 2750;
  }
  void irrf() {
    QFETCH(int, tabela);
    QFETCH(int, dependentes);
    QFETCH(Dinheiro, base);
    QFETCH(Dinheiro, imposto);
    QFETCH(int, aliquota);
    Tabela acimaDe = irrf2015();
    acimaDe.faixas[4].inicial = R("4664.68");
    const ResultadoIrrf r = CalculaIRRF(dependentes, base,
                                        tabela == 0   ? irrfExemplo()
                                        : tabela == 1 ? irrf2015()
                                                      : acimaDe);
    QCOMPARE(r.imposto, imposto);
    QCOMPARE(ComCasas(r.aliquota, 2).mantissa, qint64(aliquota));
  }

  // A base in no band of its table: named where the law gives no zero there, with the base and
  // the version, on every table event; the law's zeros stand unnamed (an exempt pay below the
  // income tax's first band, a family allowance above its last). The income tax of 2015 typed
  // without its 27,5 % band taxes 4.946,30 and 5.848,00 nothing, where the published table
  // takes 4.946,30 x 27,5 % - 869,36 = 490,87 and 5.848,00 x 27,5 % - 869,36 = 738,84.
  void baseForaDasFaixas_data() {
    QTest::addColumn<QString>("evento");
    QTest::addColumn<QString>("tabela");  // tabelaDoCaso()
    QTest::addColumn<Dinheiro>("credito");
    QTest::addColumn<Dinheiro>("valor");
    QTest::addColumn<QString>("razao");   // empty: not named
    QTest::addColumn<QString>("motivo");  // how it starts
    const QString acima = QStringLiteral("sua base passa do fim da última faixa da tabela de ");
    QTest::newRow("IRRF publicado")
        << "999"
        << "IRRF 2015" << R("4946.30") << R("490.87") << QString() << QString();
    QTest::newRow("IRRF publicado, 13º no aniversário")
        << "996"
        << "IRRF 2015" << R("5848.00") << R("738.84") << QString() << QString();
    QTest::newRow("IRRF sem a faixa de 27,5 %")
        << "999"
        << "IRRF sem 27,5" << R("4946.30") << Dinheiro() << "base de 4.946,30"
        << acima + QStringLiteral(
                       "IRRF em vigor em 31/03/2020 (Sequência 0007, de 01/04/2015), 4.664,68, e "
                       "a lei não põe limite na última faixa; digite a faixa que falta, ou o "
                       "Valor Final 999.999.999,99 na última, em \"Parâmetros\" > \"Tabela - "
                       "IRRF\" e calcule a folha de novo");
    // The tax's base a fixed base alone (no credit of the employee asks for it).
    QTest::newRow("IRRF de base fixa sem a faixa de 27,5 %")
        << "999 base fixa"
        << "IRRF sem 27,5" << R("4946.30") << Dinheiro() << "base de 4.946,30" << acima;
    QTest::newRow("IRRF sem a faixa de 27,5 %, 13º no aniversário")
        << "996"
        << "IRRF sem 27,5" << R("5848.00") << Dinheiro() << "base de 5.848,00" << acima;
    // Less the dependant: 4.853,89 - 189,59 = 4.664,30, in the 22,5 % band: 413,34.
    QTest::newRow("IRRF sem a faixa de 27,5 %, base na última com o dependente")
        << "999 dependente"
        << "IRRF sem 27,5" << R("4853.89") << R("413.34") << QString() << QString();
    QTest::newRow("IRRF sem a faixa isenta: isento por lei")
        << "999"
        << "IRRF sem isenção" << R("1500.00") << Dinheiro() << QString() << QString();
    // Typed from the 15 % band: 2.000,00 owes 7,5 % - 142,80 = 7,20, and is named.
    QTest::newRow("IRRF sem as faixas isenta e de 7,5 %")
        << "999"
        << "IRRF do 15 %" << R("2000.00") << Dinheiro() << "base de 2.000,00"
        << QStringLiteral(
               "sua base fica abaixo do começo da primeira faixa da tabela de IRRF em vigor em "
               "31/03/2020 (Sequência 0007, de 01/04/2015), 2.826,66, onde o imposto já é "
               "devido");
    QTest::newRow("IRRF com uma faixa a menos entre duas")
        << "999"
        << "IRRF sem 7,5" << R("2000.00") << Dinheiro() << "base de 2.000,00"
        << QStringLiteral("sua base cai entre duas faixas da tabela de IRRF");
    // A body's own regime that took the INSS's four bands, ending at 7.507,49: its limit is the
    // body's law (a servant under a complementary pension scheme contributes up to the general
    // regime's ceiling), of which the run claims nothing.
    QTest::newRow("RPPS com a última faixa fechada")
        << "997"
        << "RPPS até 7.507,49" << R("8000.00") << Dinheiro() << "base de 8.000,00"
        << acima + QStringLiteral(
                       "RPPS em vigor em 31/03/2020 (Sequência 0007, de 01/04/2015), 7.507,49; "
                       "digite a faixa que falta, ou o Valor Final 999.999.999,99 na última, em "
                       "\"Parâmetros\" > \"Tabela - RPPS\" e calcule a folha de novo");
    QTest::newRow("RPPS abaixo da primeira faixa")
        << "997"
        << "RPPS de 1.000,00" << R("900.00") << Dinheiro() << "base de 900,00"
        << QStringLiteral(
               "sua base fica abaixo do começo da primeira faixa da tabela de RPPS em vigor em "
               "31/03/2020 (Sequência 0007, de 01/04/2015), 1.000,00, e a primeira faixa começa "
               "em 0,00; corrija-a em \"Parâmetros\" > \"Tabela - RPPS\"");
    QTest::newRow("INSS de alíquota única entre duas faixas")
        << "998 fevereiro"
        << "INSS 2019 sem 9" << R("2000.00") << Dinheiro() << "base de 2.000,00"
        << QStringLiteral("sua base cai entre duas faixas da tabela de INSS");
    QTest::newRow("salário família acima da última faixa: nenhum por lei")
        << "898"
        << "salário família 2015" << R("1200.00") << Dinheiro() << QString() << QString();
    QTest::newRow("salário família entre duas faixas")
        << "898"
        << "salário família 2015 com vão" << R("800.00") << Dinheiro() << "base de 800,00"
        << QStringLiteral("sua base cai entre duas faixas da tabela de Salário Família - INSS");
  }
  void baseForaDasFaixas() {
    QFETCH(QString, evento);
    QFETCH(QString, tabela);
    QFETCH(Dinheiro, credito);
    QFETCH(Dinheiro, valor);
    QFETCH(QString, razao);
    QFETCH(QString, motivo);
    CatalogoTeste c;
    c.tInss = inss2020();
    c.tIrrf = irrf2015();
    c.tRpps.faixas = {{R("0"), R("999999999.99"), P(1400), {}, {}}};
    c.tSfInss.faixas = {{R("0"), R("1425.56"), {}, {}, R("48.62")}};
    for (Tabela* t : {&c.tInss, &c.tIrrf, &c.tRpps, &c.tSfInss}) {
      t->versao = QStringLiteral("0007");
      t->data = QDate(2015, 4, 1);
    }
    Tabela& caso = tabela.startsWith(u"IRRF")   ? c.tIrrf
                   : tabela.startsWith(u"RPPS") ? c.tRpps
                   : tabela.startsWith(u"INSS") ? c.tInss
                                                : c.tSfInss;
    const auto zera = [&caso](int k) { caso.faixas[k].inicial = caso.faixas[k].final = {}; };
    if (tabela == u"IRRF sem 27,5") zera(4);
    if (tabela == u"IRRF sem isenção") zera(0);
    if (tabela == u"IRRF sem 7,5") zera(1);
    if (tabela == u"IRRF do 15 %") {
      zera(0);
      zera(1);
    }
    if (tabela == u"RPPS até 7.507,49")
      caso.faixas = {{R("0"), R("1320.00"), P(750), {}, {}},
                     {R("1320.01"), R("2571.29"), P(900), {}, {}},
                     {R("2571.30"), R("3856.94"), P(1200), {}, {}},
                     {R("3856.95"), R("7507.49"), P(1400), {}, {}}};
    if (tabela == u"RPPS de 1.000,00") caso.faixas[0].inicial = R("1000.00");
    if (tabela == u"INSS 2019 sem 9") {
      caso.faixas = inss2019().faixas;
      zera(1);
    }
    if (tabela.startsWith(u"salário família 2015"))
      caso.faixas = {
          {R("0"), R("725.02"), {}, {}, R("37.18")},
          {tabela.endsWith(u"vão") ? R("900.00") : R("725.03"), R("1089.72"), {}, {}, R("26.20")}};
    Ficha f = servidor();
    const QString codigo = evento.left(3);
    PeriodoDoCalculo p = periodo(evento.endsWith(u"fevereiro") ? "02" : "03");
    if (codigo == u"996") {
      // The birthday thirteenth, from a fixed base, taxed by 996 alone.
      c.fixas.insert(QStringLiteral("200"), credito);
      c.listaNaBase("996", {"200"});
      f.nascimento = QDate(1980, 3, 15);
      f.mensal.decimoAniversario = true;
    } else if (evento.endsWith(u"base fixa")) {
      c.fixas.insert(codigo, credito);
    } else {
      f.lancamentos << digitado("101", "C", "0");
      f.lancamentos.last().valor = credito;
      c.listaNaBase(qPrintable(codigo), {"101"});
    }
    f.mensal.descontaIrrf = codigo == u"999" || codigo == u"996";
    f.mensal.descontaRpps = codigo == u"997";
    f.mensal.descontaInss = codigo == u"998" || codigo == u"898";
    if (codigo == u"898" || evento.endsWith(u"dependente"))
      f.dependentes << Dependente{true, {}, {}, {}};
    const Observacoes obs = CalculaServidor(f, p, c, {});
    QCOMPARE(lancamento(f, qPrintable(codigo))->valor, valor);
    QVector<EventoZerado> zerados;
    for (const EventoZerado& z : EventosZerados(f, p, c, {}, obs))
      if (z.evento == codigo) zerados << z;
    QCOMPARE(obs.foraDasFaixas.size(), razao.isEmpty() ? 0 : 1);
    QCOMPARE(zerados.size(), razao.isEmpty() ? 0 : 1);
    if (razao.isEmpty()) return;
    QCOMPARE(zerados.first().causa, CausaZero::ForaDaTabela);
    QCOMPARE(zerados.first().razao, razao);
    QVERIFY2(zerados.first().motivo.startsWith(motivo), qPrintable(zerados.first().motivo));
    // As the run's end and the register say it: the event, why, then the employee and his base.
    const QStringList avisos =
        AvisosZerados({{f.idServidor, QStringLiteral("ANA"), zerados.first()}});
    QCOMPARE(avisos.size(), 1);
    QVERIFY2(avisos.first().startsWith(QStringLiteral("Atenção, o evento %1 (").arg(codigo)),
             qPrintable(avisos.first()));
    QVERIFY2(avisos.first().endsWith(QStringLiteral(".\n00000001 - ANA: ") + razao),
             qPrintable(avisos.first()));
  }

  // Salary from the career plan: the class of the years of service, prorated by the days
  // worked in the admission month.
  void salarioDoPlano_data() {
    QTest::addColumn<QDate>("admissao");
    QTest::addColumn<Dinheiro>("valor");
    QTest::addColumn<QString>("referencia");
    QTest::newRow("mes inteiro") << QDate(2019, 3, 10) << R("2000.00") << "31";
    // 2.000,00 / 31 x 22 = 1.419,354 (10 to 31 March)
    QTest::newRow("admitido no mes") << QDate(2020, 3, 10) << R("1419.35") << "22";
    // 2.000,00 / 31 = 64,516
    QTest::newRow("admitido no ultimo dia") << QDate(2020, 3, 31) << R("64.52") << "01";
  }
  void salarioDoPlano() {
    QFETCH(QDate, admissao);
    QFETCH(Dinheiro, valor);
    QFETCH(QString, referencia);
    CatalogoTeste c;
    c.planos.insert(QStringLiteral("0001"), {{R("2000.00"), 0, 2}});
    Ficha f = servidor();
    f.admissao = admissao;
    f.mensal.lancaSalario = true;
    CalculaServidor(f, periodo(), c, {});
    const Lancamento* l = lancamento(f, "101");
    QVERIFY(l);
    QCOMPARE(l->valor, valor);
    QCOMPARE(l->baseEspecial, valor);
    QCOMPARE(l->referencia, referencia);
    QCOMPARE(f.mensal.bruto, valor);
    QCOMPARE(f.mensal.situacao, QStringLiteral("ATIVO"));
  }

  // Career plan: exactly 5 years takes class 0-5 only on the anniversary itself.
  void classeNoAniversario() {
    CatalogoTeste c;
    c.planos.insert(QStringLiteral("0001"), {{R("1000"), 0, 5}, {R("1500"), 5, 10}});
    for (const auto& [admissao, esperado] :
         {std::pair{QDate(2015, 3, 31), R("1000")}, std::pair{QDate(2015, 3, 10), R("1500")}}) {
      Ficha f = servidor();
      f.admissao = admissao;
      f.mensal.lancaSalario = true;
      CalculaServidor(f, periodo(), c, {});
      QCOMPARE(lancamento(f, "101")->valor, esperado);
    }
  }

  // Career plan with classes of years: adjacent classes share the boundary year, which the
  // lower class takes only on the anniversary day; years no class takes are paid 0,00 and the
  // run names him with his years, the plan and its classes. A plan whose one class has no
  // years pays its reference to everyone. Period 03/2020, dated 31/03/2020.
  void classesDoPlano_data() {
    QTest::addColumn<QVector<Referencia>>("plano");
    QTest::addColumn<QDate>("admissao");
    QTest::addColumn<Dinheiro>("valor");
    QTest::addColumn<QString>("anos");  // his years when the run names him; empty: paid
    const QVector<Referencia> vizinhas = {{R("1000"), 0, 2, QStringLiteral("0001 - I")},
                                          {R("1500"), 2, 4, QStringLiteral("0002 - II")},
                                          {R("2000"), 4, 6, QStringLiteral("0003 - III")}};
    const QVector<Referencia> comVao = {{R("1000"), 0, 1, QStringLiteral("0001 - I")},
                                        {R("1500"), 2, 3, QStringLiteral("0002 - II")}};
    const QVector<Referencia> unica = {{R("3000"), 0, 0, QStringLiteral("0001")}};
    QTest::newRow("aniversario") << vizinhas << QDate(2018, 3, 31) << R("1000") << "";
    QTest::newRow("dia seguinte") << vizinhas << QDate(2018, 3, 30) << R("1500") << "";
    QTest::newRow("ultimo ano da ultima") << vizinhas << QDate(2014, 6, 1) << R("2000") << "";
    QTest::newRow("aniversario da ultima") << vizinhas << QDate(2014, 3, 31) << R("2000") << "";
    QTest::newRow("apos a ultima") << vizinhas << QDate(2014, 3, 30) << R("0")
                                   << "6 anos de serviço em 31/03/2020 (admissão 30/03/2014)";
    QTest::newRow("vao entre classes") << comVao << QDate(2018, 6, 1) << R("0")
                                       << "1 ano de serviço em 31/03/2020 (admissão 01/06/2018)";
    QTest::newRow("plano sem anos") << unica << QDate(2010, 1, 4) << R("3000") << "";
  }
  void classesDoPlano() {
    QFETCH(QVector<Referencia>, plano);
    QFETCH(QDate, admissao);
    QFETCH(Dinheiro, valor);
    QFETCH(QString, anos);
    CatalogoTeste c;
    c.planos.insert(QStringLiteral("0001"), plano);
    Ficha f = servidor();
    f.admissao = admissao;
    f.mensal.lancaSalario = true;
    const Observacoes obs = CalculaServidor(f, periodo(), c, {});
    QCOMPARE(lancamento(f, "101")->valor, valor);
    const QVector<EventoZerado> zerados = EventosZerados(f, periodo(), c, {}, obs);
    QCOMPARE(zerados.size(), anos.isEmpty() ? 0 : 1);
    if (anos.isEmpty()) return;
    const EventoZerado& z = zerados.first();
    QCOMPARE(z.evento, QStringLiteral("101"));
    QCOMPARE(z.causa, CausaZero::ForaDasClasses);
    QCOMPARE(z.razao, anos);
    QVERIFY2(z.motivo.contains(QStringLiteral("PCCS 0001")), qPrintable(z.motivo));
    for (const Referencia& r : plano)
      QVERIFY2(z.motivo.contains(
                   QStringLiteral("%1: %2 a %3").arg(r.classe).arg(r.anoInicial).arg(r.anoFinal)),
               qPrintable(z.motivo));
    const QStringList avisos = AvisosZerados({{f.idServidor, QStringLiteral("ANA"), z}});
    QCOMPARE(avisos.size(), 1);
    QVERIFY2(avisos.first().endsWith(QStringLiteral("00000001 - ANA: ") + anos),
             qPrintable(avisos.first()));
  }

  // Which reference pays the salary, and whether the plan's rows single it out. The employee
  // has no reference of his own: the class whose years take his, and in it the reference of the
  // latest date. Where several references in force take him with other values (one class and
  // date, overlapping classes, classes without years each with its value) the rows do not tell
  // which is his: the walk's reference is paid and the calculation names it with the others.
  // Employee of 10 years (admitted 04/01/2010), period 03/2020, dated 31/03/2020; references
  // newest first, one date in class and code order.
  void referenciaQueOPlanoNaoAponta_data() {
    QTest::addColumn<QVector<Referencia>>("plano");
    QTest::addColumn<QDate>("admissao");
    QTest::addColumn<Dinheiro>("valor");
    QTest::addColumn<QString>("tomada");  // the reference named as paid; empty: not named
    QTest::addColumn<QStringList>("outras");
    const QDate out19(2019, 10, 1), jan19(2019, 1, 1), jan20(2020, 1, 1);
    const auto ref = [](const char* valor, int ini, int fim, const char* classe, const char* codigo,
                        QDate data) {
      return Referencia{
          R(valor), ini, fim, QString::fromLatin1(classe), QString::fromLatin1(codigo), data};
    };
    QVector<Referencia> sete;
    const char* valores[] = {"1000", "1500", "2000", "2500", "3000", "3600", "4200"};
    for (int i = 0; i < 7; ++i)
      sete << ref(valores[i], 0, 0, "0001", qPrintable(QStringLiteral("000%1").arg(i + 1)), out19);
    QTest::newRow("uma classe sem anos, sete referências")
        << sete << QDate(2010, 1, 4) << R("4200") << "0007"
        << QStringList{"0001", "0002", "0003", "0004", "0005", "0006"};
    // A raise of a plan without years is in force from its date: the older value is not paid.
    QTest::newRow("sem anos, reajuste")
        << QVector<Referencia>{ref("1100", 0, 0, "0001", "0002", jan20),
                               ref("1000", 0, 0, "0001", "0001", jan19)}
        << QDate(2010, 1, 4) << R("1100") << "" << QStringList();
    QTest::newRow("sem anos, referências de um valor")
        << QVector<Referencia>{ref("1000", 0, 0, "0001", "0001", out19),
                               ref("1000", 0, 0, "0002", "0001", out19)}
        << QDate(2010, 1, 4) << R("1000") << "" << QStringList();
    QTest::newRow("duas classes sem anos de valores diferentes")
        << QVector<Referencia>{ref("1000", 0, 0, "0001", "0001", out19),
                               ref("2000", 0, 0, "0002", "0001", out19)}
        << QDate(2010, 1, 4) << R("2000") << "0001" << QStringList{"0001"};
    QTest::newRow("classe de anos com reajuste")
        << QVector<Referencia>{ref("1100", 0, 40, "0001", "0002", jan20),
                               ref("1000", 0, 40, "0001", "0001", jan19)}
        << QDate(2010, 1, 4) << R("1100") << "" << QStringList();
    QTest::newRow("classe de anos, duas referências na data")
        << QVector<Referencia>{ref("2000", 0, 40, "0001", "0001", out19),
                               ref("2500", 0, 40, "0001", "0002", out19)}
        << QDate(2010, 1, 4) << R("2000") << "0001" << QStringList{"0002"};
    QTest::newRow("classes que se sobrepõem")
        << QVector<Referencia>{ref("1000", 0, 12, "0001", "0001", out19),
                               ref("2000", 8, 20, "0002", "0001", jan19)}
        << QDate(2010, 1, 4) << R("1000") << "0001" << QStringList{"0001"};
    // Adjacent classes share the boundary year on the anniversary day: the rule settles it.
    QTest::newRow("divisa no aniversário")
        << QVector<Referencia>{ref("1000", 0, 10, "0001", "0001", out19),
                               ref("1500", 10, 20, "0002", "0001", out19)}
        << QDate(2010, 3, 31) << R("1000") << "" << QStringList();
    QTest::newRow("divisa no dia seguinte")
        << QVector<Referencia>{ref("1000", 0, 10, "0001", "0001", out19),
                               ref("1500", 10, 20, "0002", "0001", out19)}
        << QDate(2010, 3, 30) << R("1500") << "" << QStringList();
  }
  void referenciaQueOPlanoNaoAponta() {
    QFETCH(QVector<Referencia>, plano);
    QFETCH(QDate, admissao);
    QFETCH(Dinheiro, valor);
    QFETCH(QString, tomada);
    QFETCH(QStringList, outras);
    CatalogoTeste c;
    c.planos.insert(QStringLiteral("0001"), plano);
    Ficha f = servidor();
    f.admissao = admissao;
    f.mensal.lancaSalario = true;
    const Observacoes obs = CalculaServidor(f, periodo(), c, {});
    QCOMPARE(lancamento(f, "101")->valor, valor);
    QCOMPARE(obs.referenciaIncerta.has_value(), !tomada.isEmpty());
    QVERIFY(EventosZerados(f, periodo(), c, {}, obs).isEmpty());
    if (tomada.isEmpty()) return;
    QCOMPARE(obs.referenciaIncerta->plano, QStringLiteral("0001"));
    QCOMPARE(obs.referenciaIncerta->tomada.codigo, tomada);
    QCOMPARE(obs.referenciaIncerta->tomada.valor, valor);
    QStringList codigos;
    for (const Referencia& r : obs.referenciaIncerta->outras)
      codigos << r.codigo;
    QCOMPARE(codigos, outras);
  }

  // Without a day worked no salary is paid, and nothing is said of its reference.
  void referenciaSemDiaTrabalhado() {
    CatalogoTeste c;
    c.planos.insert(
        QStringLiteral("0001"),
        {{R("1000"), 0, 0, QStringLiteral("0001"), QStringLiteral("0001"), QDate(2019, 1, 1)},
         {R("2000"), 0, 0, QStringLiteral("0001"), QStringLiteral("0002"), QDate(2019, 1, 1)}});
    Ficha f = servidor();
    f.admissao = QDate(2020, 4, 1);
    f.mensal.lancaSalario = true;
    QVERIFY(!CalculaServidor(f, periodo(), c, {}).referenciaIncerta);
  }

  // The lists of period "13" and of a complementary period, the replacement of a typed
  // entry, the kept automatic entries and the absences entry.
  void listaAutomaticos_data() {
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QStringList>("esperados");
    QTest::newRow("mensal") << "03" << QStringList{"101", "103", "193", "500", "897",
                                                   "898", "991", "997", "998", "999"};
    // The typed 101 stays: no salary is listed in period "13".
    QTest::newRow("decimo") << "13" << QStringList{"101", "200", "500", "997", "998", "999"};
    QTest::newRow("complementar") << "14" << QStringList{"101", "103", "193", "500",
                                                         "991", "997", "998", "999"};
  }
  void listaAutomaticos() {
    QFETCH(QString, mes);
    QFETCH(QStringList, esperados);
    CatalogoTeste c;
    c.eventos.insert(QStringLiteral("500"), {QStringLiteral("C"), 5, {}});
    Ficha f = servidor();
    Mensal& m = f.mensal;
    m.lancaSalario = m.lancaFuncao = m.descontaInss = m.descontaRpps = m.descontaIrrf = true;
    m.quinquenio = true;
    m.faltas = {250, -2};
    Lancamento mantido;
    mantido.evento = QStringLiteral("500");
    mantido.automatica = QStringLiteral("S");
    mantido.prazo = 3;
    mantido.prazoTotal = 10;
    mantido.valor = R("99");
    f.lancamentos = {digitado("101", "C", "123"), mantido, digitado("700", "C", "50")};
    f.lancamentos[0].automatica = QStringLiteral("N");
    PeriodoDoCalculo p = periodo(mes.toLatin1().constData());
    CalculaServidor(f, p, c, {});
    QStringList obtidos = eventos(f);
    obtidos.removeAll(QStringLiteral("700"));  // typed, of no listed event: kept as typed
    QCOMPARE(obtidos, esperados);
    QCOMPARE(lancamento(f, "700")->valor, R("50"));
    const Lancamento* k = lancamento(f, "500");
    QCOMPARE(k->prazo, 3);
    QCOMPARE(k->prazoTotal, 10);
    QCOMPARE(k->valor, Dinheiro());  // no base: entered again at 0
    if (const Lancamento* faltas = lancamento(f, "991")) {
      QCOMPARE(faltas->referencia, QStringLiteral("2,50"));
      QCOMPARE(faltas->prazo, 1);
    }
  }

  // A bond that names a main bond pays no INSS nor income tax of its own; bond "6" gets 102
  // once for salary and commission.
  void vinculos() {
    CatalogoTeste c;
    Ficha f = servidor();
    f.vinculoPrincipal = QStringLiteral("00000009");
    f.mensal.descontaInss = f.mensal.descontaIrrf = f.mensal.descontaRpps = true;
    CalculaServidor(f, periodo(), c, {});
    QCOMPARE(eventos(f), QStringList({"897", "898", "997"}));

    Ficha seis = servidor();
    seis.vinculo = QStringLiteral("6");
    seis.mensal.lancaSalario = seis.mensal.lancaFuncao = true;
    CalculaServidor(seis, periodo(), c, {});
    QCOMPARE(eventos(seis), QStringList({"102"}));
  }

  // Service-time bonuses, absences and the contributions of one month.
  void mesCompleto() {
    CatalogoTeste c;
    c.planos.insert(QStringLiteral("0001"), {{R("3000.00"), 0, 99}});
    c.listaNaBase("193", {"101"});
    c.listaNaBase("991", {"101"});
    c.listaNaBase("998", {"101", "193", "991"});
    c.listaNaBase("999", {"101", "193"});
    c.descontos.insert(QStringLiteral("999|998"));
    c.tInss = tabelaExemplo();
    c.tIrrf = irrfExemplo();
    Ficha f = servidor();  // 10 years of service on 31/03/2020
    Mensal& m = f.mensal;
    m.lancaSalario = m.quinquenio = m.descontaInss = m.descontaIrrf = true;
    m.faltas = {300, -2};
    CalculaServidor(f, periodo(), c, {});
    QCOMPARE(lancamento(f, "193")->valor, R("300.00"));  // 3.000,00 / 100 x 10
    QCOMPARE(lancamento(f, "193")->referencia, QStringLiteral("002"));
    QCOMPARE(lancamento(f, "991")->valor, R("300.00"));  // 3.000,00 / 30 x 3
    // INSS on 3.000 + 300 + 300 (the absences entry counts as listed), progressive.
    const Lancamento* inss = lancamento(f, "998");
    QCOMPARE(inss->saldo, R("3600.00"));
    // 1.000,00 x 7,5 % + 1.000,00 x 9 % + 1.000,00 x 12 % + 600,00 x 14 %
    QCOMPARE(inss->valor, R("75.00") + R("90.00") + R("120.00") + R("84.00"));
    QCOMPARE(inss->referencia, QStringLiteral("14,00%"));
    QCOMPARE(inss->valorPatronal, R("720.00"));  // 3.600,00 x 20 %
    QCOMPARE(m.inssAliquota.mantissa, qint64(1400));
    // Income tax on 3.300 less the INSS.
    const Lancamento* ir = lancamento(f, "999");
    QCOMPARE(ir->saldo, R("3300.00") - inss->valor);
    QCOMPARE(m.bruto, R("3300.00"));
    QCOMPARE(m.descontos, R("300.00") + inss->valor + ir->valor);
    QCOMPARE(m.liquido, m.bruto - m.descontos);
  }

  // The days of a month that an admission, a dismissal, an absence or a maternity leave
  // takes, on the first and last day of a month, of February (leap year and not) and across a
  // year's turn, on commercial (30-day) and calendar months: both ends of every span count,
  // the return day is worked again.
  void diasDoMes_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("fim");  // dismissal, or the return of a leave
    QTest::addColumn<QDate>("d");
    QTest::addColumn<bool>("comercial");
    QTest::addColumn<int>("dias");  // worked; away for "afastamento"; on leave for "maternidade"
    QTest::addColumn<QString>("situacao");
    const QDate nenhuma;
    // One row for each count: commercial days, then calendar days.
    auto linha = [](const char* nome, const char* tipo, QDate inicio, QDate fim, QDate d,
                    int comercial, int calendario, const char* situacao = "ATIVO") {
      for (const bool c : {true, false})
        QTest::newRow(qPrintable(QString::fromLatin1(nome) +
                                 (c ? QStringLiteral(" (30)") : QStringLiteral(" (cal)"))))
            << QString::fromLatin1(tipo) << inicio << fim << d << c << (c ? comercial : calendario)
            << QString::fromLatin1(situacao);
    };
    using D = QDate;
    // Admission: from its day to the month's end.
    linha("adm 1st", "admissao", D(2020, 6, 1), nenhuma, D(2020, 6, 30), 30, 30);
    linha("adm 16th", "admissao", D(2020, 3, 16), nenhuma, D(2020, 3, 31), 15, 16);
    linha("adm last day", "admissao", D(2020, 6, 30), nenhuma, D(2020, 6, 30), 1, 1);
    linha("adm 31st", "admissao", D(2021, 1, 31), nenhuma, D(2021, 1, 31), 1, 1);
    linha("adm 1 Feb 2021", "admissao", D(2021, 2, 1), nenhuma, D(2021, 2, 28), 30, 28);
    linha("adm 28 Feb 2021", "admissao", D(2021, 2, 28), nenhuma, D(2021, 2, 28), 1, 1);
    linha("adm 28 Feb 2020", "admissao", D(2020, 2, 28), nenhuma, D(2020, 2, 29), 3, 2);
    linha("adm 29 Feb 2020", "admissao", D(2020, 2, 29), nenhuma, D(2020, 2, 29), 1, 1);
    linha("adm 31 Dec", "admissao", D(2020, 12, 31), nenhuma, D(2020, 12, 31), 1, 1);
    linha("adm 31 Dec, January", "admissao", D(2020, 12, 31), nenhuma, D(2021, 1, 31), 30, 31);
    linha("adm after the month", "admissao", D(2021, 1, 1), nenhuma, D(2020, 12, 31), 0, 0,
          "SUSTADO");
    // Dismissal: the month's first day to the dismissal day, worked.
    linha("dem 1st", "demissao", nenhuma, D(2020, 6, 1), D(2020, 6, 30), 1, 1);
    linha("dem 15th", "demissao", nenhuma, D(2020, 9, 15), D(2020, 9, 30), 15, 15);
    linha("dem 20th of 31", "demissao", nenhuma, D(2020, 1, 20), D(2020, 1, 31), 20, 20);
    linha("dem last day", "demissao", nenhuma, D(2020, 6, 30), D(2020, 6, 30), 30, 30, "");
    linha("dem 30 of 31", "demissao", nenhuma, D(2021, 1, 30), D(2021, 1, 31), 30, 30);
    linha("dem 1 Feb 2021", "demissao", nenhuma, D(2021, 2, 1), D(2021, 2, 28), 1, 1);
    linha("dem 28 Feb 2021", "demissao", nenhuma, D(2021, 2, 28), D(2021, 2, 28), 30, 28, "");
    linha("dem 28 Feb 2020", "demissao", nenhuma, D(2020, 2, 28), D(2020, 2, 29), 28, 28);
    linha("dem 29 Feb 2020", "demissao", nenhuma, D(2020, 2, 29), D(2020, 2, 29), 30, 29, "");
    linha("dem 31 Dec", "demissao", nenhuma, D(2020, 12, 31), D(2020, 12, 31), 30, 31, "");
    linha("dem 31 Dec, January", "demissao", nenhuma, D(2020, 12, 31), D(2021, 1, 31), 0, 0,
          "DEMITIDO");
    linha("dem months before", "demissao", nenhuma, D(2020, 9, 15), D(2020, 12, 31), 0, 0,
          "DEMITIDO");
    // Absence: its first day away to the day before its return.
    linha("abs whole month", "afastamento", D(2020, 6, 1), D(2020, 7, 1), D(2020, 6, 30), 30, 30,
          "SUSTADO");
    linha("abs 1st to 15th", "afastamento", D(2020, 6, 1), D(2020, 6, 16), D(2020, 6, 30), 15, 15);
    linha("abs from 16th", "afastamento", D(2020, 6, 16), D(2020, 7, 1), D(2020, 6, 30), 15, 15);
    linha("abs last day", "afastamento", D(2020, 6, 30), D(2020, 7, 2), D(2020, 6, 30), 1, 1);
    linha("abs returns 2nd", "afastamento", D(2020, 6, 30), D(2020, 7, 2), D(2020, 7, 31), 1, 1);
    linha("abs returns 1st", "afastamento", D(2020, 5, 10), D(2020, 6, 1), D(2020, 6, 30), 0, 0);
    linha("abs 31st", "afastamento", D(2021, 1, 31), D(2021, 2, 1), D(2021, 1, 31), 1, 1);
    linha("abs 28 Feb 2021", "afastamento", D(2021, 2, 28), D(2021, 3, 1), D(2021, 2, 28), 1, 1);
    linha("abs 29 Feb 2020", "afastamento", D(2020, 2, 29), D(2020, 3, 1), D(2020, 2, 29), 1, 1);
    linha("abs Feb 2021 whole", "afastamento", D(2021, 2, 1), D(2021, 3, 1), D(2021, 2, 28), 30, 28,
          "SUSTADO");
    linha("abs over the year, Dec", "afastamento", D(2020, 12, 15), D(2021, 1, 10), D(2020, 12, 31),
          16, 17);
    linha("abs over the year, Jan", "afastamento", D(2020, 12, 15), D(2021, 1, 10), D(2021, 1, 31),
          9, 9);
    linha("abs without return", "afastamento", D(2020, 1, 10), nenhuma, D(2020, 1, 31), 21, 22);
    // Maternity leave: the same rule (01/06 to the return on 29/09: June whole, September 28).
    linha("mat June", "maternidade", D(2020, 6, 1), D(2020, 9, 29), D(2020, 6, 30), 30, 30);
    linha("mat July", "maternidade", D(2020, 6, 1), D(2020, 9, 29), D(2020, 7, 31), 30, 31);
    linha("mat September", "maternidade", D(2020, 6, 1), D(2020, 9, 29), D(2020, 9, 30), 28, 28);
    linha("mat from 16th", "maternidade", D(2020, 3, 16), D(2020, 7, 1), D(2020, 3, 31), 15, 16);
    linha("mat last day", "maternidade", D(2020, 6, 30), D(2020, 10, 28), D(2020, 6, 30), 1, 1);
    linha("mat 28 Feb 2021", "maternidade", D(2021, 2, 28), D(2021, 6, 28), D(2021, 2, 28), 1, 1);
    linha("mat 29 Feb 2020", "maternidade", D(2020, 2, 29), D(2020, 6, 28), D(2020, 2, 29), 1, 1);
    linha("mat returns 1 Mar 2020", "maternidade", D(2019, 11, 2), D(2020, 3, 1), D(2020, 2, 29),
          30, 29);
    linha("mat over the year, Dec", "maternidade", D(2020, 12, 1), D(2021, 3, 31), D(2020, 12, 31),
          30, 31);
    linha("mat over the year, Jan", "maternidade", D(2020, 12, 1), D(2021, 3, 31), D(2021, 1, 31),
          30, 31);
  }
  void diasDoMes() {
    QFETCH(QString, tipo);
    QFETCH(QDate, inicio);
    QFETCH(QDate, fim);
    QFETCH(QDate, d);
    QFETCH(bool, comercial);
    QFETCH(int, dias);
    QFETCH(QString, situacao);
    Ficha f = servidor();
    if (tipo == u"admissao") f.admissao = inicio;
    if (tipo == u"demissao") f.demissao = fim;
    if (tipo == u"afastamento") f.sustados = {{QStringLiteral("01"), inicio, fim}};
    if (tipo == u"maternidade") f.maternidades = {{QStringLiteral("01"), inicio, fim}};
    const int diasMes = comercial ? 30 : d.daysInMonth();
    const Fatos r = ApuraFatos(f, d, diasMes, comercial);
    if (tipo == u"maternidade") {
      QCOMPARE(r.diasMaternidade, dias);
      QCOMPARE(r.diasTrabalhados, diasMes);  // paid as the INSS pays it, not away
    } else if (tipo == u"afastamento") {
      QCOMPARE(r.diasAfastado, dias);
      QCOMPARE(r.diasTrabalhados, diasMes - dias);
    } else {
      QCOMPARE(r.diasTrabalhados, dias);
    }
    QCOMPARE(f.mensal.situacao, situacao);
    // The files count a span's days by the same rule.
    if (tipo == u"maternidade" || tipo == u"afastamento")
      QCOMPARE(datas::DiasNoMes(datas::Afastamento(inicio, fim), d, comercial), dias);
    else
      QCOMPARE(datas::DiasNoMes(datas::Vinculo(f.admissao, f.demissao), d, comercial),
               f.admissao > d ? 0 : dias);
  }

  // Two absences in one month count each day once, and one while dismissed is not worked
  // twice over: away days are taken from the days of the bond.
  void afastamentosSomados() {
    Ficha f = servidor();
    f.sustados = {{QStringLiteral("01"), QDate(2020, 6, 3), QDate(2020, 6, 6)},
                  {QStringLiteral("02"), QDate(2020, 6, 5), QDate(2020, 6, 11)},
                  {QStringLiteral("03"), QDate(2020, 6, 20), QDate(2020, 6, 21)}};
    Fatos r = ApuraFatos(f, QDate(2020, 6, 30), 30, true);
    QCOMPARE(r.diasAfastado, 9);  // 3 to 10, and the 20th
    QCOMPARE(r.diasTrabalhados, 21);
    f.demissao = QDate(2020, 6, 15);
    r = ApuraFatos(f, QDate(2020, 6, 30), 30, true);
    QCOMPARE(r.diasTrabalhados, 7);  // 1, 2 and 11 to 15
    QCOMPARE(f.mensal.situacao, QStringLiteral("ATIVO"));
  }

  // Who pays an absence's days, by its SEFIP movement and the month's scheme, on 30-day months:
  // the employer pays an employee of the INSS the first 15 days of a sickness (P1, P3), counted
  // from the first day away across months, and the days from the 16th are taken; P2, X and Y
  // take every day away, and so does any absence of a servant of the own scheme or of none, or
  // one whose code the register does not offer.
  void afastamentoPagoPeloEmpregador_data() {
    QTest::addColumn<QString>("movimento");
    QTest::addColumn<QString>("regime");  // the month's switches: "INSS", "RPPS", "INSS+RPPS", ""
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("retorno");
    QTest::addColumn<QDate>("d");
    QTest::addColumn<int>("tirados");  // days the absence takes off the month's 30
    QTest::addColumn<QString>("situacao");
    using D = QDate;
    const QDate nov(2019, 11, 30), dez(2019, 12, 31), out(2019, 10, 31);
    // 01/11 to 15/11: 15 days away.
    QTest::newRow("P3 de 15 dias, INSS")
        << "P3"
        << "INSS" << D(2019, 11, 1) << D(2019, 11, 16) << nov << 0 << "ATIVO";
    QTest::newRow("P3, INSS e RPPS")
        << "P3"
        << "INSS+RPPS" << D(2019, 11, 1) << D(2019, 11, 16) << nov << 0 << "ATIVO";
    QTest::newRow("P3, regime próprio")
        << "P3"
        << "RPPS" << D(2019, 11, 1) << D(2019, 11, 16) << nov << 15 << "ATIVO";
    QTest::newRow("P3, nenhum regime")
        << "P3"
        << "" << D(2019, 11, 1) << D(2019, 11, 16) << nov << 15 << "ATIVO";
    // Away 01/11 to 20/11: the employer pays 01 to 15, 16 to 20 are taken.
    QTest::newRow("P3 de 20 dias")
        << "P3"
        << "INSS" << D(2019, 11, 1) << D(2019, 11, 21) << nov << 5 << "ATIVO";
    QTest::newRow("P3 com brancos e minúsculo")
        << " p3"
        << "INSS" << D(2019, 11, 1) << D(2019, 11, 16) << nov << 0 << "ATIVO";
    // Away 20/10 to 28/11, 40 days: the employer pays 20/10 to 03/11, the INSS 04/11 to 28/11.
    QTest::newRow("P1 de 40 dias, outubro")
        << "P1"
        << "INSS" << D(2019, 10, 20) << D(2019, 11, 29) << out << 0 << "ATIVO";
    QTest::newRow("P1 de 40 dias, novembro")
        << "P1"
        << "INSS" << D(2019, 10, 20) << D(2019, 11, 29) << nov << 25 << "ATIVO";
    QTest::newRow("P1 de 40 dias, novembro, regime próprio")
        << "P1"
        << "RPPS" << D(2019, 10, 20) << D(2019, 11, 29) << nov << 28 << "ATIVO";
    // From 31/10 (the 30th on a 30-day month): the employer pays to 14/11, 15/11 on are taken.
    QTest::newRow("P1 do dia 31") << "P1"
                                  << "INSS" << D(2019, 10, 31) << D(2019, 12, 1) << nov << 16
                                  << "ATIVO";
    // Still away: from 20/11 the employer pays to 04/12; December's 5th to 30th are taken.
    QTest::newRow("P1 sem retorno, novembro")
        << "P1"
        << "INSS" << D(2019, 11, 20) << D() << nov << 0 << "ATIVO";
    QTest::newRow("P1 sem retorno, dezembro")
        << "P1"
        << "INSS" << D(2019, 11, 20) << D() << dez << 26 << "ATIVO";
    // Away from 01/10: the employer pays to 15/10; November whole is the INSS's.
    QTest::newRow("P1, mês inteiro do INSS")
        << "P1"
        << "INSS" << D(2019, 10, 1) << D(2020, 1, 2) << nov << 30 << "SUSTADO";
    // Away 05/11 to 14/11: 10 days.
    for (const char* m : {"P2", "X", "Y", "", "O1"})
      QTest::newRow(qPrintable(QStringLiteral("\"%1\" de 10 dias").arg(QString::fromLatin1(m))))
          << m << "INSS" << D(2019, 11, 5) << D(2019, 11, 15) << nov << 10 << "ATIVO";
  }
  void afastamentoPagoPeloEmpregador() {
    QFETCH(QString, movimento);
    QFETCH(QString, regime);
    QFETCH(QDate, inicio);
    QFETCH(QDate, retorno);
    QFETCH(QDate, d);
    QFETCH(int, tirados);
    QFETCH(QString, situacao);
    Ficha f = servidor();
    f.mensal.descontaInss = regime.contains(u"INSS");
    f.mensal.descontaRpps = regime.contains(u"RPPS");
    f.sustados = {{QStringLiteral("01"), inicio, retorno, movimento}};
    const Fatos r = ApuraFatos(f, d, 30, true);
    QCOMPARE(r.diasAfastado, tirados);
    QCOMPARE(r.diasTrabalhados, 30 - tirados);
    QCOMPARE(f.mensal.situacao, situacao);
    // The salary follows the days paid: 3.000,00 / 30 x the days.
    CatalogoTeste c;
    c.planos.insert(QStringLiteral("0001"), {{R("3000.00"), 0, 99}});
    f.mensal.lancaSalario = true;
    PeriodoDoCalculo p = periodo(qPrintable(d.toString(QStringLiteral("MM"))), "2019");
    p.mesDe30Dias = true;
    CalculaServidor(f, p, c, {});
    const Lancamento* salario = lancamento(f, "101");
    QVERIFY(salario);
    QCOMPARE(salario->valor, Proporcao(R("3000.00"), 30 - tirados, 30));
  }

  // Family allowance and the month totals with maternity.
  void salarioFamiliaETotais() {
    CatalogoTeste c;
    c.tSfInss.faixas = {{R("0"), R("1400.00"), {}, {}, R("48.00")},
                        {R("1400.01"), R("2100.00"), {}, {}, R("34.00")}};
    c.listaNaBase("898", {"700"});
    Ficha f = servidor();
    f.mensal.descontaInss = true;
    f.vinculoPrincipal = QStringLiteral("00000009");  // no 998 of its own
    f.dependentes = {{true, {}, {}, {}}, {false, QDate(2030, 1, 1), {}, {}}};
    f.lancamentos = {digitado("700", "C", "1200.00"), digitado("800", "C", "1704.00"),
                     digitado("900", "D", "450.00")};
    f.maternidades = {{QStringLiteral("01"), QDate(2020, 3, 16), QDate(2020, 7, 1)}};
    CalculaServidor(f, periodo(), c, {});
    QCOMPARE(lancamento(f, "898")->valor, R("96.00"));  // base 1.200,00: 2 x 48,00
    QCOMPARE(lancamento(f, "898")->referencia, QStringLiteral("002"));
    QCOMPARE(f.mensal.bruto, R("3000.00"));  // 1.200,00 + 1.704,00 + 96,00
    QCOMPARE(f.mensal.descontos, R("450.00"));
    QCOMPARE(f.mensal.liquido, R("2550.00"));  // 3.000,00 - 450,00
    // 16 to 31 March, on calendar days.
    QCOMPARE(f.mensal.diasMaternidade, 16);
    QCOMPARE(f.mensal.valorMaternidade, R("1548.80"));  // 2.904,00 / 30 x 16
  }

  // The thirteenth-salary pass over the year's history.
  void decimoTerceiro() {
    CatalogoTeste c;
    c.eventos.insert(QStringLiteral("300"), {QStringLiteral("C"), 0, {}});
    c.listaNaBase("200", {"101", "300"});
    c.listaNaBase("205", {"101"});
    c.percentuais.insert(QStringLiteral("205"), {83300, -4});
    Fontes fontes;
    for (int mes = 12; mes >= 1; --mes) {
      const QString m = FormataInteiro(QStringLiteral("00"), mes);
      fontes.historico << LancamentoHistorico{m, QStringLiteral("101"), R("2000.00")};
      if (mes <= 6) fontes.historico << LancamentoHistorico{m, QStringLiteral("300"), R("300.00")};
    }
    Ficha f = servidor();
    Lancamento l205;
    l205.evento = QStringLiteral("205");
    l205.automatica = QStringLiteral("S");
    l205.tipo = QStringLiteral("C");
    l205.data = QDate(2020, 12, 31);
    f.lancamentos = {l205};
    CalculaServidor(f, periodo("13"), c, fontes);
    // The salary once, the other listed credits in twelfths: 2.000,00 + 6 x 300,00 / 12
    QCOMPARE(lancamento(f, "200")->base, R("2150.00"));
    QCOMPARE(lancamento(f, "200")->valor, R("2150.00"));
    QCOMPARE(lancamento(f, "200")->referencia, QStringLiteral("12-1/12"));
    QCOMPARE(lancamento(f, "205")->base, R("24000.00"));  // 12 x 2.000,00
    QCOMPARE(lancamento(f, "205")->valor, R("1999.20"));  // 24.000,00 x 8,33 %

    // Admitted on 15 March of the year: ten twelfths.
    Ficha novo = servidor();
    novo.admissao = QDate(2020, 3, 15);
    CalculaServidor(novo, periodo("13"), c, fontes);
    QCOMPARE(lancamento(novo, "200")->valor, R("1791.67"));  // 2.150,00 / 12 x 10
    QCOMPARE(lancamento(novo, "200")->referencia, QStringLiteral("10 - 1/12"));
  }

  // The thirteenth salary's twelfths: a month of the year counts when the body paid 15 days or
  // more of it, on the calendar whatever month the payroll prorates by (here of 30 days); the
  // days the employer pays of a sickness are paid, those of the INSS, of a leave without pay and
  // every absence of a servant of the own scheme are not, a maternity leave is. Each month by
  // the scheme of its record ("G" general, "P" own, "-" none: the period's record's, "P" when
  // `proprio`); the period's own month by its record as it stands. "1": the month counts.
  void avosDoDecimo_data() {
    QTest::addColumn<QDate>("admissao");
    QTest::addColumn<QDate>("demissao");
    QTest::addColumn<QString>("movimento");  // "MAT": a maternity leave
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("retorno");
    QTest::addColumn<QString>("regimes");
    QTest::addColumn<bool>("proprio");
    QTest::addColumn<QString>("mes");  // the period, of 2019
    QTest::addColumn<QString>("meses");
    using D = QDate;
    const D antiga(2010, 1, 4);
    const QString semRegistros(12, u'-');
    QTest::newRow("sem histórico nem afastamento")
        << antiga << D() << "" << D() << D() << semRegistros << false << "13"
        << "111111111111";
    // 15 to 31 March: 17 days.
    QTest::newRow("admissão em 15/03 sem histórico")
        << D(2019, 3, 15) << D() << "" << D() << D() << semRegistros << false << "13"
        << "001111111111";
    // 17 to 31 March: 15 calendar days, though a month of 30 pays 14.
    QTest::newRow("admissão em 17/03")
        << D(2019, 3, 17) << D() << "" << D() << D() << semRegistros << false << "13"
        << "001111111111";
    QTest::newRow("admissão em 18/03, 14 dias")
        << D(2019, 3, 18) << D() << "" << D() << D() << semRegistros << false << "13"
        << "000111111111";
    // 14 to 28 February 2019: 15 days.
    QTest::newRow("admissão em 14/02")
        << D(2019, 2, 14) << D() << "" << D() << D() << semRegistros << false << "13"
        << "011111111111";
    // Away 01/06 to 31/08 before the history: the employer pays 1 to 15 June, the INSS the rest.
    QTest::newRow("P1 antes do histórico") << antiga << D() << "P1" << D(2019, 6, 1)
                                           << D(2019, 9, 1) << "---------GGG" << false << "13"
                                           << "111111001111";
    // Away 10 to 31 October: the employer pays 10 to 24, October pays 24 days; the own scheme's
    // 9.
    QTest::newRow("P1 de 22 dias, regime geral")
        << antiga << D() << "P1" << D(2019, 10, 10) << D(2019, 11, 1) << "---------GGG" << false
        << "13"
        << "111111111111";
    QTest::newRow("P1 de 22 dias, outubro do regime próprio")
        << antiga << D() << "P1" << D(2019, 10, 10) << D(2019, 11, 1) << "---------PGG" << false
        << "13"
        << "111111111011";
    QTest::newRow("P1 de 22 dias sem registro do mês, período do regime próprio")
        << antiga << D() << "P1" << D(2019, 10, 10) << D(2019, 11, 1) << semRegistros << true
        << "13"
        << "111111111011";
    // Away 05 to 30 November: the employer pays 5 to 19, November pays 19 days under the general
    // scheme its record now has, 4 under the own one the stored record had.
    QTest::newRow("P1 no mês da folha, pelo seu registro")
        << antiga << D() << "P1" << D(2019, 11, 5) << D(2019, 12, 1) << "----------P-" << false
        << "11"
        << "111111111111";
    // Away since December 2018: the INSS pays the whole year.
    QTest::newRow("P1 o ano inteiro")
        << antiga << D() << "P1" << D(2018, 12, 1) << D() << semRegistros << false << "13"
        << "000000000000";
    QTest::newRow("X de 20 dias") << antiga << D() << "X" << D(2019, 11, 5) << D(2019, 11, 25)
                                  << semRegistros << false << "13"
                                  << "111111111101";
    QTest::newRow("X de 10 dias") << antiga << D() << "X" << D(2019, 11, 5) << D(2019, 11, 15)
                                  << semRegistros << false << "13"
                                  << "111111111111";
    QTest::newRow("licença-maternidade") << antiga << D() << "MAT" << D(2019, 8, 1)
                                         << D(2019, 11, 29) << semRegistros << false << "13"
                                         << "111111111111";
    // The birthday thirteenth in May of one dismissed on 10 August (10 days) or 16 August (16).
    QTest::newRow("demissão em 10/08")
        << antiga << D(2019, 8, 10) << "" << D() << D() << "----G-------" << false << "05"
        << "111111100000";
    QTest::newRow("demissão em 16/08")
        << antiga << D(2019, 8, 16) << "" << D() << D() << "----G-------" << false << "05"
        << "111111110000";
  }
  void avosDoDecimo() {
    QFETCH(QDate, admissao);
    QFETCH(QDate, demissao);
    QFETCH(QString, movimento);
    QFETCH(QDate, inicio);
    QFETCH(QDate, retorno);
    QFETCH(QString, regimes);
    QFETCH(bool, proprio);
    QFETCH(QString, mes);
    QFETCH(QString, meses);
    Ficha f = servidor();
    f.admissao = admissao;
    f.demissao = demissao;
    if (movimento == u"MAT")
      f.maternidades = {{QStringLiteral("01"), inicio, retorno}};
    else if (!movimento.isEmpty())
      f.sustados = {{QStringLiteral("01"), inicio, retorno, movimento}};
    f.mensal.descontaInss = !proprio;
    f.mensal.descontaRpps = proprio;
    Fontes fontes;
    for (int i = 0; i < 12; ++i)
      if (regimes[i] != u'-')
        fontes.regimesDoAno[std::size_t(i)] =
            regimes[i] == u'G' ? previdencia::Regime::Geral : previdencia::Regime::Proprio;
    PeriodoDoCalculo p = periodo(qPrintable(mes), "2019");
    p.mesDe30Dias = true;
    const AvosDoDecimo avos = ContaAvosDoDecimo(f, p, fontes);
    QString contados;
    for (std::size_t i = 0; i < 12; ++i)
      contados += avos.meses[i] ? u'1' : u'0';
    QCOMPARE(contados, meses);
    QCOMPARE(avos.quantos(), int(meses.count(u'1')));
  }

  // The thirteenth salary of period 13 pays the twelfths the year counts, of December's whole
  // salary: one admitted on 16 December (16 days, a month of 30 paying 15: 1.500,00) is owed a
  // twelfth of 3.000,00; one on the P1 of 20/10 to 28/11 (November pays 5 days) eleven.
  void decimoDosMesesPagos_data() {
    QTest::addColumn<QDate>("admissao");
    QTest::addColumn<QString>("movimento");
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("retorno");
    QTest::addColumn<Dinheiro>("salarioDeDezembro");
    QTest::addColumn<Dinheiro>("valor");
    QTest::addColumn<QString>("referencia");
    // 3.000,00 / 12.
    QTest::newRow("admissão em 16/12") << QDate(2019, 12, 16) << "" << QDate() << QDate()
                                       << R("1500.00") << R("250.00") << "01 - 1/12";
    // 3.000,00 / 12 x 11.
    QTest::newRow("P1 de 20/10 a 28/11")
        << QDate(2010, 1, 4) << "P1" << QDate(2019, 10, 20) << QDate(2019, 11, 29) << R("3000.00")
        << R("2750.00") << "11 - 1/12";
    QTest::newRow("sem afastamento") << QDate(2010, 1, 4) << "" << QDate() << QDate()
                                     << R("3000.00") << R("3000.00") << "12-1/12";
  }
  void decimoDosMesesPagos() {
    QFETCH(QDate, admissao);
    QFETCH(QString, movimento);
    QFETCH(QDate, inicio);
    QFETCH(QDate, retorno);
    QFETCH(Dinheiro, salarioDeDezembro);
    QFETCH(Dinheiro, valor);
    QFETCH(QString, referencia);
    CatalogoTeste c;
    c.planos.insert(QStringLiteral("0001"), {{R("3000.00"), 0, 99}});
    c.listaNaBase("200", {"101"});
    Ficha f = servidor();
    f.admissao = admissao;
    f.mensal.descontaInss = true;
    if (!movimento.isEmpty()) f.sustados = {{QStringLiteral("01"), inicio, retorno, movimento}};
    // December's 101 as its run stored it: the plan's 3.000,00 for the days it paid.
    Lancamento dezembro;
    dezembro.evento = QStringLiteral("101");
    dezembro.automatica = QStringLiteral("S");
    dezembro.tipo = QStringLiteral("C");
    dezembro.data = QDate(2019, 12, 31);
    dezembro.baseEspecial = dezembro.saldo = dezembro.valor = salarioDeDezembro;
    dezembro.percentual = P(10000);
    Fontes fontes;
    fontes.lancamentosSefip = {dezembro};
    fontes.historico << LancamentoHistorico{QStringLiteral("12"), QStringLiteral("101"),
                                            salarioDeDezembro};
    PeriodoDoCalculo p = periodo("13", "2019");
    p.mesDe30Dias = true;
    CalculaServidor(f, p, c, fontes);
    QCOMPARE(lancamento(f, "200")->valor, valor);
    QCOMPARE(lancamento(f, "200")->referencia, referencia);
  }

  // Every valuation of 200 takes a salary event for its whole month (NaBaseDoDecimo), not the
  // days an admission or a leave left of it: the birthday month's own entries (November), the
  // SEFIP month's in period 13 (December's) and the year's history (November's, period 13
  // calculated before December is generated). The month is calculated first as its run stores
  // it, then its salary entry is what the valuation reads. A typed salary is the amount typed.
  // Period 13's own record names a plan and a post without values: each entry is valued by the
  // record of its own month. 1.900,00 the plan's reference and the post's commission, months of
  // 30 days. The plan's salary enters the history's base once, the post's in twelfths.
  void baseDoDecimoEmCadaValoracao_data() {
    QTest::addColumn<QString>("valoracao");  // "aniversário", "sefip" or "histórico"
    QTest::addColumn<QString>("vinculo");    // the salary: "1" 101, "3" 100, "6" 102
    QTest::addColumn<QString>("salario");    // "S" automatic, "F" the post's 103, or typed
    QTest::addColumn<QDate>("admissao");
    QTest::addColumn<QDate>("demissao");
    QTest::addColumn<QDate>("licenca");   // a leave without pay ("X") of 20 days from it
    QTest::addColumn<Dinheiro>("noMes");  // the month's salary entry as its run stored it
    QTest::addColumn<Dinheiro>("base");
    QTest::addColumn<Dinheiro>("valor");
    QTest::addColumn<QString>("referencia");  // empty: no 200
    using D = QDate;
    const D antiga(2010, 1, 4), novembro(2020, 11, 15), dezembro(2020, 12, 16);
    const Dinheiro inteiro = R("1900.00"), doisAvos = R("316.67"), umAvo = R("158.33");
    // 1.900,00 / 30 x 16; x 15 (a month of 30 pays 15 of 16 December's days); x 10.
    const Dinheiro dezesseis = R("1013.33"), quinze = R("950.00"), dez = R("633.33");
    // 1.900,00 / 12 x 11: November (or December) paid 10 days.
    const Dinheiro onzeAvos = R("1741.67");
    // The post's in twelfths: 1.900,00 / 12 = 158,33; two twelfths of it.
    const Dinheiro funcaoEmAvos = R("158.33"), funcaoDoisAvos = R("26.39");
    QTest::newRow("histórico, 101, admissão em 15/11")
        << "histórico"
        << "1"
        << "S" << novembro << D() << D() << dezesseis << inteiro << doisAvos << "02 - 1/12";
    QTest::newRow("histórico, 100, admissão em 15/11")
        << "histórico"
        << "3"
        << "S" << novembro << D() << D() << dezesseis << inteiro << doisAvos << "02 - 1/12";
    QTest::newRow("histórico, 102, admissão em 15/11")
        << "histórico"
        << "6"
        << "S" << novembro << D() << D() << dezesseis << funcaoEmAvos << funcaoDoisAvos
        << "02 - 1/12";
    QTest::newRow("histórico, 103, admissão em 15/11")
        << "histórico"
        << "1"
        << "F" << novembro << D() << D() << dezesseis << funcaoEmAvos << funcaoDoisAvos
        << "02 - 1/12";
    QTest::newRow("histórico, 101, licença em novembro")
        << "histórico"
        << "1"
        << "S" << antiga << D() << D(2020, 11, 5) << dez << inteiro << onzeAvos << "11 - 1/12";
    QTest::newRow("histórico, 101 digitado") << "histórico"
                                             << "1"
                                             << "1013.33" << novembro << D() << D() << dezesseis
                                             << dezesseis << R("168.89") << "02 - 1/12";
    QTest::newRow("histórico, demitido em 20/11") << "histórico"
                                                  << "1"
                                                  << "S" << antiga << D(2020, 11, 20) << D()
                                                  << R("1266.67") << Dinheiro() << Dinheiro() << "";
    QTest::newRow("sefip, 101, admissão em 16/12")
        << "sefip"
        << "1"
        << "S" << dezembro << D() << D() << quinze << inteiro << umAvo << "01 - 1/12";
    QTest::newRow("sefip, 100, admissão em 16/12")
        << "sefip"
        << "3"
        << "S" << dezembro << D() << D() << quinze << inteiro << umAvo << "01 - 1/12";
    QTest::newRow("sefip, 102, admissão em 16/12")
        << "sefip"
        << "6"
        << "S" << dezembro << D() << D() << quinze << inteiro << umAvo << "01 - 1/12";
    QTest::newRow("sefip, 103, admissão em 16/12")
        << "sefip"
        << "1"
        << "F" << dezembro << D() << D() << quinze << inteiro << umAvo << "01 - 1/12";
    QTest::newRow("sefip, 101, licença em dezembro")
        << "sefip"
        << "1"
        << "S" << antiga << D() << D(2020, 12, 5) << dez << inteiro << onzeAvos << "11 - 1/12";
    QTest::newRow("sefip, 101 digitado")
        << "sefip"
        << "1"
        << "950.00" << dezembro << D() << D() << quinze << quinze << R("79.17") << "01 - 1/12";
    QTest::newRow("sefip, demitido em 20/12") << "sefip"
                                              << "1"
                                              << "S" << antiga << D(2020, 12, 20) << D()
                                              << R("1266.67") << Dinheiro() << Dinheiro() << "";
    QTest::newRow("aniversário, 101, admissão em 15/11")
        << "aniversário"
        << "1"
        << "S" << novembro << D() << D() << dezesseis << inteiro << doisAvos << "02 - 1/12";
    QTest::newRow("aniversário, 100, admissão em 15/11")
        << "aniversário"
        << "3"
        << "S" << novembro << D() << D() << dezesseis << inteiro << doisAvos << "02 - 1/12";
    QTest::newRow("aniversário, 102, admissão em 15/11")
        << "aniversário"
        << "6"
        << "S" << novembro << D() << D() << dezesseis << inteiro << doisAvos << "02 - 1/12";
    QTest::newRow("aniversário, 103, admissão em 15/11")
        << "aniversário"
        << "1"
        << "F" << novembro << D() << D() << dezesseis << inteiro << doisAvos << "02 - 1/12";
    QTest::newRow("aniversário, 101, licença no mês")
        << "aniversário"
        << "1"
        << "S" << antiga << D() << D(2020, 11, 5) << dez << inteiro << onzeAvos << "11 - 1/12";
    QTest::newRow("aniversário, 101 digitado") << "aniversário"
                                               << "1"
                                               << "1013.33" << novembro << D() << D() << dezesseis
                                               << dezesseis << R("168.89") << "02 - 1/12";
    QTest::newRow("aniversário, demitido em 20/11")
        << "aniversário"
        << "1"
        << "S" << antiga << D(2020, 11, 20) << D() << R("1266.67") << Dinheiro() << Dinheiro()
        << "";
  }
  void baseDoDecimoEmCadaValoracao() {
    QFETCH(QString, valoracao);
    QFETCH(QString, vinculo);
    QFETCH(QString, salario);
    QFETCH(QDate, admissao);
    QFETCH(QDate, demissao);
    QFETCH(QDate, licenca);
    QFETCH(Dinheiro, noMes);
    QFETCH(Dinheiro, base);
    QFETCH(Dinheiro, valor);
    QFETCH(QString, referencia);
    CatalogoTeste c;
    c.planos.insert(QStringLiteral("0001"), {{R("1900.00"), 0, 99}});
    c.comissoes.insert(QStringLiteral("0001"), R("1900.00"));
    c.listaNaBase("200", {"100", "101", "102", "103"});
    const bool aniversario = valoracao == u"aniversário";
    const bool sefip = valoracao == u"sefip";
    Ficha f = servidor();
    f.vinculo = vinculo;
    f.admissao = admissao;
    f.demissao = demissao;
    f.nascimento = QDate(1980, 11, 2);
    f.mensal.decimoAniversario = aniversario;
    if (licenca.isValid())
      f.sustados = {{QStringLiteral("01"), licenca, licenca.addDays(20), QStringLiteral("X")}};
    const QString evento = salario == u"F"   ? QStringLiteral("103")
                           : vinculo == u"3" ? QStringLiteral("100")
                           : vinculo == u"6" ? QStringLiteral("102")
                                             : QStringLiteral("101");
    if (salario == u"S")
      f.mensal.lancaSalario = true;
    else if (salario == u"F")
      f.mensal.lancaFuncao = true;
    else
      f.lancamentos = {digitado(qPrintable(evento), "C", qPrintable(salario))};
    PeriodoDoCalculo mes = periodo(sefip ? "12" : "11", "2020");
    mes.mesDe30Dias = true;
    CalculaServidor(f, mes, c, {});
    const Lancamento* doMes = lancamento(f, qPrintable(evento));
    QVERIFY(doMes);
    QCOMPARE(doMes->valor, noMes);
    const Lancamento* decimo = lancamento(f, "200");
    if (!aniversario) {
      // Period 13, its record with a plan and a post of no value.
      Ficha treze = f;
      treze.lancamentos.clear();
      treze.mensal = Mensal();
      treze.mensal.idPccs = treze.mensal.idFuncao = QStringLiteral("0009");
      Fontes fontes;
      fontes.historico << LancamentoHistorico{mes.folha.mm(), evento, doMes->valor,
                                              LancamentoDoMes{*doMes, f.mensal}};
      if (sefip) {
        fontes.lancamentosSefip = {*doMes};
        fontes.mensalSefip = f.mensal;
      }
      PeriodoDoCalculo p = periodo("13", "2020");
      p.mesDe30Dias = true;
      CalculaServidor(treze, p, c, fontes);
      f = treze;
      decimo = lancamento(f, "200");
    }
    if (referencia.isEmpty()) {
      QVERIFY(!decimo);
      return;
    }
    QVERIFY(decimo);
    QCOMPARE(decimo->base, base);
    QCOMPARE(decimo->valor, valor);
    QCOMPARE(decimo->referencia, referencia);
  }

  // The fields the whole-month rule declares (kCamposDoMesInteiro) are all it reads, the year's
  // history loading no others: an automatic entry with every field set gives what those alone
  // give, the plan's or the post's 1.900,00 with its bases, fixed base and discounts: 1.900,00 +
  // 50,00 + 30,00 - 20,00 at the percentage in force (100 %).
  void camposDoMesInteiro_data() {
    QTest::addColumn<QString>("evento");
    QTest::newRow("101") << "101";
    QTest::newRow("103") << "103";
  }
  void camposDoMesInteiro() {
    QFETCH(QString, evento);
    CatalogoTeste c;
    c.planos.insert(QStringLiteral("0001"), {{R("1900.00"), 0, 99}});
    c.comissoes.insert(QStringLiteral("0001"), R("1900.00"));
    Lancamento e;
    e.evento = evento;
    e.automatica = QStringLiteral("S");
    e.tipo = QStringLiteral("C");
    e.referencia = QStringLiteral("16");
    e.valor = e.baseEspecial = R("1013.33");
    e.prazo = e.prazoTotal = 999;
    e.prioridade = 3;
    e.data = QDate(2020, 11, 30);
    e.base = R("50.00");
    e.baseFixa = R("30.00");
    e.desconto = R("20.00");
    e.saldo = R("1073.33");
    e.valorPatronal = R("5.00");
    e.percentual = P(9000);
    e.anos = 7;
    e.dias = 9;
    e.depIn = e.depRp = e.depIr = 1;
    Mensal m = servidor().mensal;
    m.descontaInss = m.lancaSalario = m.lancaFuncao = m.decimoAniversario = true;
    m.faltas = P(200);
    m.situacao = QStringLiteral("ATIVO");
    const QDate admissao(2020, 11, 15);
    const Dinheiro inteiro = NaBaseDoDecimo(e, m, admissao, c);
    QCOMPARE(inteiro, R("1960.00"));
    QCOMPARE(NaBaseDoDecimo(soOsCampos(e, kCamposDoMesInteiro),
                            soOsCampos(m, kCamposDoMensalDoMesInteiro), admissao, c),
             inteiro);
  }

  // Which month's salary the history gives 200, once: the latest month of the calendar whose
  // salary comes above 0, for its whole month; a complementary period's pays a difference of
  // some month and counts nothing; an entry of a period without his month record, its value.
  void salarioDoDecimoNoHistorico_data() {
    QTest::addColumn<QStringList>("historico");  // "period:amount"; "auto" the plan's month
    QTest::addColumn<Dinheiro>("base");
    QTest::newRow("complementar antes de novembro")
        << QStringList{"14:300.00", "11:auto", "10:1800.00"} << R("1900.00");
    QTest::newRow("o último mês do calendário")
        << QStringList{"11:2000.00", "06:1900.00"} << R("2000.00");
    QTest::newRow("novembro de licença o mês todo")
        << QStringList{"11:auto", "10:1800.00"} << R("1900.00");
    QTest::newRow("salário 0,00 digitado") << QStringList{"11:0.00", "10:1800.00"} << R("1800.00");
    QTest::newRow("período sem registro mensal")
        << QStringList{"11:sem registro", "10:1800.00"} << R("1013.33");
    QTest::newRow("só complementar") << QStringList{"14:300.00"} << Dinheiro();
  }
  void salarioDoDecimoNoHistorico() {
    QFETCH(QStringList, historico);
    QFETCH(Dinheiro, base);
    CatalogoTeste c;
    c.planos.insert(QStringLiteral("0001"), {{R("1900.00"), 0, 99}});
    c.listaNaBase("200", {"101"});
    Ficha f = servidor();
    Fontes fontes;
    for (const QString& h : historico) {
      const QString mes = h.section(u':', 0, 0), valor = h.section(u':', 1);
      Lancamento x = digitado("101", "C", "0");
      if (valor == u"auto" || valor == u"sem registro") {
        // November's automatic 101 as its run stored it: away the whole month, or 16 days.
        x.automatica = QStringLiteral("S");
        x.data = QDate(2020, 11, 30);
        x.valor = valor == u"auto" ? Dinheiro() : R("1013.33");
      } else {
        x.valor = R(qPrintable(valor));
      }
      LancamentoHistorico l{mes, x.evento, x.valor};
      if (valor != u"sem registro") l.salario = LancamentoDoMes{x, f.mensal};
      fontes.historico << l;
    }
    CalculaServidor(f, periodo("13", "2020"), c, fontes);
    QCOMPARE(lancamento(f, "200")->base, base);
  }

  // Period 13 without its SEFIP month's entries takes the post's value in force whole (its
  // special base) for the post's salary events, 102 and 103, whose months in the history then
  // add nothing: a political agent's subsidy, or a servant's post, counts once, not once more in
  // twelfths. A record of period 13 without a post leaves them to the twelfths.
  void funcaoDoDecimoSemDezembro_data() {
    QTest::addColumn<QString>("vinculo");
    QTest::addColumn<bool>("comFuncao");         // period 13's record names the post
    QTest::addColumn<QStringList>("historico");  // "period:event:amount", typed
    QTest::addColumn<Dinheiro>("especial");
    QTest::addColumn<Dinheiro>("base");
    QTest::addColumn<Dinheiro>("valor");
    QStringList subsidio, gratificacao, seisMeses;
    for (int m = 1; m <= 11; ++m) {
      subsidio << QStringLiteral("%1:102:1900.00").arg(m, 2, 10, QLatin1Char('0'));
      gratificacao << QStringLiteral("%1:103:500.00").arg(m, 2, 10, QLatin1Char('0'));
      if (m <= 6) seisMeses << QStringLiteral("%1:103:600.00").arg(m, 2, 10, QLatin1Char('0'));
    }
    QTest::newRow("subsídio do agente político, janeiro a novembro")
        << "6" << true << subsidio << R("1900.00") << Dinheiro() << R("1900.00");
    QTest::newRow("vencimentos e função")
        << "1" << true << (QStringList{"11:101:1900.00"} + gratificacao) << R("500.00")
        << R("1900.00") << R("2400.00");
    // 1.900,00 + 6 x 600,00 / 12.
    QTest::newRow("função até junho, nenhuma no período 13")
        << "1" << false << (QStringList{"11:101:1900.00"} + seisMeses) << Dinheiro() << R("2200.00")
        << R("2200.00");
  }
  void funcaoDoDecimoSemDezembro() {
    QFETCH(QString, vinculo);
    QFETCH(bool, comFuncao);
    QFETCH(QStringList, historico);
    QFETCH(Dinheiro, especial);
    QFETCH(Dinheiro, base);
    QFETCH(Dinheiro, valor);
    CatalogoTeste c;
    c.comissoes.insert(QStringLiteral("0001"), comFuncao ? especial : R("500.00"));
    c.listaNaBase("200", {"100", "101", "102", "103"});
    Ficha f = servidor();
    f.vinculo = vinculo;
    if (!comFuncao) f.mensal.idFuncao.clear();
    Fontes fontes;
    for (const QString& h : historico) {
      const QStringList partes = h.split(u':');
      const Lancamento x = digitado(qPrintable(partes[1]), "C", qPrintable(partes[2]));
      fontes.historico << LancamentoHistorico{partes[0], x.evento, x.valor,
                                              LancamentoDoMes{x, f.mensal}};
    }
    // The history's order: the latest period first.
    std::sort(fontes.historico.begin(), fontes.historico.end(),
              [](const auto& a, const auto& b) { return a.mes > b.mes; });
    CalculaServidor(f, periodo("13", "2020"), c, fontes);
    const Lancamento* decimo = lancamento(f, "200");
    QVERIFY(decimo);
    QCOMPARE(decimo->baseEspecial, especial);
    QCOMPARE(decimo->base, base);
    QCOMPARE(decimo->valor, valor);
  }

  // The birthday month's thirteenth is taxed once: 995 and 996 take 200, and the month's 998
  // and 999 leave it out though their bases list it (for period "13"). Another month: the same
  // 998 and 999.
  void decimoNoAniversarioTributadoUmaVez_data() {
    QTest::addColumn<QString>("mes");
    QTest::newRow("março, mês do aniversário") << "03";
    QTest::newRow("abril") << "04";
  }
  void decimoNoAniversarioTributadoUmaVez() {
    QFETCH(QString, mes);
    CatalogoTeste c;
    c.planos.insert(QStringLiteral("0001"), {{R("2520.00"), 0, 99}});
    c.listaNaBase("200", {"101"});
    c.listaNaBase("998", {"101", "700", "200"});
    c.listaNaBase("999", {"101", "700", "200"});
    c.listaNaBase("995", {"200"});
    c.listaNaBase("996", {"200"});
    c.descontos.insert(QStringLiteral("999|998"));
    c.descontos.insert(QStringLiteral("996|995"));
    c.tInss = inss2020();
    c.tIrrf = irrf2015();
    Ficha f = servidor();
    f.nascimento = QDate(1980, 3, 15);
    Mensal& m = f.mensal;
    m.decimoAniversario = m.lancaSalario = m.descontaInss = m.descontaIrrf = true;
    f.lancamentos = {digitado("700", "C", "480.00")};
    CalculaServidor(f, periodo(qPrintable(mes)), c, {});
    // The month's pay, 2.520,00 + 480,00 = 3.000,00: 1.045,00 x 7,5 % = 78,38; 1.044,60 x 9 %
    // = 94,01; 910,40 x 12 % = 109,25.
    QCOMPARE(lancamento(f, "998")->saldo, R("3000.00"));
    QCOMPARE(lancamento(f, "998")->valor, R("281.64"));
    // 3.000,00 - 281,64 = 2.718,36 x 7,5 % = 203,88 - 142,80.
    QCOMPARE(lancamento(f, "999")->saldo, R("2718.36"));
    QCOMPARE(lancamento(f, "999")->valor, R("61.08"));
    if (mes != u"03") {
      QVERIFY(!lancamento(f, "200") && !lancamento(f, "995") && !lancamento(f, "996"));
      return;
    }
    QCOMPARE(lancamento(f, "200")->valor, R("2520.00"));
    // The thirteenth alone: 78,38 + 94,01 + 430,40 x 12 % = 51,65.
    QCOMPARE(lancamento(f, "995")->saldo, R("2520.00"));
    QCOMPARE(lancamento(f, "995")->valor, R("224.04"));
    // 2.520,00 - 224,04 = 2.295,96 x 7,5 % = 172,20 - 142,80.
    QCOMPARE(lancamento(f, "996")->saldo, R("2295.96"));
    QCOMPARE(lancamento(f, "996")->valor, R("29.40"));
    QCOMPARE(f.mensal.bruto, R("5520.00"));     // 2.520,00 + 480,00 + 2.520,00
    QCOMPARE(f.mensal.descontos, R("596.16"));  // 281,64 + 61,08 + 224,04 + 29,40
  }

  // A birthday month without the month's pay (the thirteenth from a fixed base): the month's
  // 998 and 999 have nothing to be taken on, a zero the check does not name.
  void decimoNoAniversarioSemPagaDoMes() {
    CatalogoTeste c;
    c.fixas.insert(QStringLiteral("200"), R("2520.00"));
    c.listaNaBase("998", {"101", "200"});
    c.listaNaBase("999", {"101", "200"});
    c.listaNaBase("995", {"200"});
    c.listaNaBase("996", {"200"});
    c.tInss = inss2020();
    c.tIrrf = irrf2015();
    Ficha f = servidor();
    f.nascimento = QDate(1980, 3, 15);
    f.mensal.decimoAniversario = f.mensal.descontaInss = f.mensal.descontaIrrf = true;
    const PeriodoDoCalculo p = periodo();
    const Observacoes obs = CalculaServidor(f, p, c, {});
    QCOMPARE(lancamento(f, "200")->valor, R("2520.00"));
    QCOMPARE(lancamento(f, "995")->valor, R("224.04"));
    QCOMPARE(lancamento(f, "998")->valor, Dinheiro());
    QCOMPARE(lancamento(f, "999")->valor, Dinheiro());
    QCOMPARE(nomeados(EventosZerados(f, p, c, {}, obs)).join(u"; "), QString());
  }

  // Period "13" pays what the year's thirteenth salary leaves after the birthday thirteenth
  // paid in a month of the year, never below 0,00, whatever 200's discounts list; 998 is
  // taken on that rest. The year's thirteenth: the salary once, the first met from December
  // back (December's valuation when December's entries give 200 a base, else the history's).
  void decimoPagoUmaVez_data() {
    QTest::addColumn<Dinheiro>("salarioAteJunho");
    QTest::addColumn<Dinheiro>("salarioDepois");
    QTest::addColumn<QString>("mesAniversario");  // empty: no birthday thirteenth
    QTest::addColumn<Dinheiro>("pago");
    QTest::addColumn<bool>("dezembro");           // December's entries as the SEFIP month's
    QTest::addColumn<bool>("noProprioDesconto");  // 200 in 200's discounts
    QTest::addColumn<Dinheiro>("valor");
    QTest::addColumn<Dinheiro>("desconto");
    QTest::addColumn<Dinheiro>("inss");
    QTest::addColumn<bool>("excedido");
    const Dinheiro s2520 = R("2520.00"), s3000 = R("3000.00");
    // 3.000,00 - 2.520,00 = 480,00; INSS 480,00 x 7,5 % = 36,00.
    QTest::newRow("março") << s2520 << s3000 << "03" << s2520 << true << false << R("480.00")
                           << s2520 << R("36.00") << false;
    QTest::newRow("março, 200 nos seus descontos")
        << s2520 << s3000 << "03" << s2520 << true << true << R("480.00") << s2520 << R("36.00")
        << false;
    QTest::newRow("março, 200 nos seus descontos, sem base em dezembro")
        << s2520 << s3000 << "03" << s2520 << false << true << R("480.00") << s2520 << R("36.00")
        << false;
    // 3.000,00 - 3.000,00.
    QTest::newRow("dezembro") << s3000 << s3000 << "12" << s3000 << true << false << Dinheiro()
                              << s3000 << Dinheiro() << false;
    QTest::newRow("dezembro, 200 nos seus descontos")
        << s3000 << s3000 << "12" << s3000 << true << true << Dinheiro() << s3000 << Dinheiro()
        << false;
    // 3.000,00 paid in March, a thirteenth of 2.520,00: 0,00, and 2.520,00 taken off.
    QTest::newRow("aniversário acima do décimo do ano")
        << s3000 << s2520 << "03" << s3000 << true << true << Dinheiro() << s2520 << Dinheiro()
        << true;
    // 78,38 + 94,01 + 910,40 x 12 % = 109,25.
    QTest::newRow("sem décimo de aniversário") << s2520 << s3000 << "" << Dinheiro() << true << true
                                               << s3000 << Dinheiro() << R("281.64") << false;
  }
  void decimoPagoUmaVez() {
    QFETCH(Dinheiro, salarioAteJunho);
    QFETCH(Dinheiro, salarioDepois);
    QFETCH(QString, mesAniversario);
    QFETCH(Dinheiro, pago);
    QFETCH(bool, dezembro);
    QFETCH(bool, noProprioDesconto);
    QFETCH(Dinheiro, valor);
    QFETCH(Dinheiro, desconto);
    QFETCH(Dinheiro, inss);
    QFETCH(bool, excedido);
    CatalogoTeste c;
    c.listaNaBase("200", {"101"});
    c.listaNaBase("998", {"200"});
    if (noProprioDesconto) c.descontos.insert(QStringLiteral("200|200"));
    c.tInss = inss2020();
    Fontes fontes;
    for (int mes = 12; mes >= 1; --mes) {
      const QString m = FormataInteiro(QStringLiteral("00"), mes);
      if (m == mesAniversario)
        fontes.historico << LancamentoHistorico{m, QStringLiteral("200"), pago};
      fontes.historico << LancamentoHistorico{m, QStringLiteral("101"),
                                              mes <= 6 ? salarioAteJunho : salarioDepois};
    }
    if (dezembro) {
      fontes.lancamentosSefip = {digitado("101", "C", "0")};
      fontes.lancamentosSefip[0].valor = salarioDepois;
      if (mesAniversario == u"12") {
        fontes.lancamentosSefip << digitado("200", "C", "0");
        fontes.lancamentosSefip.last().valor = pago;
      }
    }
    Ficha f = servidor();
    f.mensal.descontaInss = true;
    const PeriodoDoCalculo p = periodo("13");
    const Observacoes obs = CalculaServidor(f, p, c, fontes);
    const Lancamento* l = lancamento(f, "200");
    QCOMPARE(l->valor, valor);
    QCOMPARE(l->desconto, desconto);
    QCOMPARE(l->saldo, valor);
    QCOMPARE(lancamento(f, "998")->saldo, valor);
    QCOMPARE(lancamento(f, "998")->valor, inss);
    QCOMPARE(obs.decimoExcedido.has_value(), excedido);
    if (excedido) {
      QCOMPARE(obs.decimoExcedido->doAno, salarioDepois);
      QCOMPARE(obs.decimoExcedido->jaPago, pago);
    }
    // Nothing of it is a zero to name here: what exceeds is named by the run apart.
    QCOMPARE(nomeados(EventosZerados(f, p, c, fontes, obs)).join(u"; "), QString());
  }

  // A bond dismissed on or before the period's date gets no thirteenth salary there, nor its
  // contributions: it belongs to his termination settlement. Period 13 (31/12) and the
  // birthday thirteenth of a monthly period alike; one dismissed after the date gets it.
  void decimoDoDemitido_data() {
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QDate>("demissao");
    QTest::addColumn<bool>("decimo");
    QTest::newRow("13, dismissed in September") << "13" << QDate(2020, 9, 15) << false;
    QTest::newRow("13, dismissed on 1 December") << "13" << QDate(2020, 12, 1) << false;
    QTest::newRow("13, dismissed on 31 December") << "13" << QDate(2020, 12, 31) << false;
    QTest::newRow("13, dismissed next year") << "13" << QDate(2021, 1, 1) << true;
    QTest::newRow("13, not dismissed") << "13" << QDate() << true;
    QTest::newRow("birthday month, dismissed in it") << "07" << QDate(2020, 7, 1) << false;
    QTest::newRow("birthday month, dismissed before") << "07" << QDate(2020, 6, 30) << false;
    QTest::newRow("birthday month, dismissed after") << "07" << QDate(2020, 8, 1) << true;
  }
  void decimoDoDemitido() {
    QFETCH(QString, mes);
    QFETCH(QDate, demissao);
    QFETCH(bool, decimo);
    CatalogoTeste c;
    c.listaNaBase("200", {"101"});
    c.listaNaBase("995", {"200"});
    c.listaNaBase("998", {"200"});
    Fontes fontes;
    fontes.historico << LancamentoHistorico{QStringLiteral("09"), QStringLiteral("101"),
                                            R("1100.00")};
    Ficha f = servidor();  // born in July
    f.demissao = demissao;
    f.mensal.descontaInss = true;
    f.mensal.decimoAniversario = true;
    f.lancamentos = {digitado("101", "C", "2000.00")};
    const PeriodoDoCalculo p = periodo(qPrintable(mes));
    CalculaServidor(f, p, c, fontes);
    QCOMPARE(lancamento(f, "200") != nullptr, decimo);
    QCOMPARE(DecimoNaRescisao(f, p), !decimo);
    if (!decimo) {
      QVERIFY(!lancamento(f, "995"));
      if (mes == u"13") QVERIFY(!lancamento(f, "998"));
    }
  }

  // One-band tables pay: RPPS at 14 % on the whole value, with its employer share, and a
  // family allowance of one band.
  void tabelasDeUmaFaixa() {
    CatalogoTeste c;
    c.tRpps.faixas = {{R("0"), R("999999999.99"), P(1400), {}, {}}};
    c.tRpps.patronal = P(2800);
    c.tSfRpps.faixas = {{R("0"), R("1425.56"), {}, {}, R("48.62")}};
    c.planos.insert(QStringLiteral("0001"), {{R("1400.00"), 0, 99}});
    c.listaNaBase("997", {"101"});
    c.listaNaBase("897", {"101"});
    Ficha f = servidor();
    f.mensal.lancaSalario = f.mensal.descontaRpps = true;
    f.dependentes = {{true, {}, {}, {}}};
    CalculaServidor(f, periodo(), c, {});
    QCOMPARE(lancamento(f, "997")->valor, R("196.00"));          // 1.400,00 x 14 %
    QCOMPARE(lancamento(f, "997")->valorPatronal, R("392.00"));  // 1.400,00 x 28 %
    QCOMPARE(lancamento(f, "997")->referencia, QStringLiteral("14,00%"));
    QCOMPARE(f.mensal.rppsAliquota.mantissa, qint64(1400));
    QCOMPARE(lancamento(f, "897")->valor, R("48.62"));
  }

  // Alimony: the beneficiary's event marked "02" adds the payer's retentions marked "01".
  void pensaoAlimenticia() {
    CatalogoTeste c;
    Evento pensao400{QStringLiteral("C"), 0, {}};
    pensao400.pensao[1] = QStringLiteral("02");
    c.eventos.insert(QStringLiteral("400"), pensao400);
    Ficha f = servidor();
    f.origemPensao = QStringLiteral("00000077");
    Lancamento pensao;
    pensao.evento = QStringLiteral("400");
    pensao.automatica = QStringLiteral("S");
    pensao.tipo = QStringLiteral("C");
    f.lancamentos = {pensao};
    Fontes fontes;
    fontes.retencaoPensao = [](const QString& servidor, int coluna) {
      return servidor == u"00000077" && coluna == 1 ? R("812.40") : Dinheiro();
    };
    CalculaServidor(f, periodo(), c, fontes);
    QCOMPARE(lancamento(f, "400")->base, R("812.40"));
    QCOMPARE(lancamento(f, "400")->valor, R("812.40"));
  }

  void eventoSemCadastroFalha() {
    CatalogoTeste c;
    c.eventos.remove(QStringLiteral("101"));
    Ficha f = servidor();
    f.mensal.lancaSalario = true;
    QVERIFY_THROWS_EXCEPTION(ErroCalculo, CalculaServidor(f, periodo(), c, {}));
  }
};

QTEST_MAIN(TstCalculoRegras)
#include "tst_calculo_regras.moc"

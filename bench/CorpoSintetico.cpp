#include "../bench/CorpoSintetico.h"

#include <QDate>
#include <functional>
#include <iterator>
#include <tuple>

#include "app/dados/Comando.h"
#include "app/dados/Conexao.h"
#include "app/dados/Transacao.h"
#include "app/dados/uArredondamento.h"
#include "app/dados/uDinheiro.h"

namespace bench {

namespace {

Dinheiro R(const char* t) {
  return *Dinheiro::deTexto(QString::fromLatin1(t));
}

// 11 less the rest of the digits' sum by `pesos`, 0 above 9: the check digit of a CPF and of
// a PIS.
QChar digitoOnze(const QString& d, std::initializer_list<int> pesos) {
  int soma = 0, i = 0;
  for (const int peso : pesos)
    soma += (d[i++].unicode() - u'0') * peso;
  const int digito = 11 - soma % 11;
  return QChar(u'0' + (digito > 9 ? 0 : digito));
}

// A voter card of Alagoas (state code 17): the sequence, the state and two check digits, each
// the rest of its sum by 11 (10 reads 0).
QString tituloDaPessoa(int pessoa) {
  QString d = id8(pessoa) + QStringLiteral("17");
  int soma = 0;
  for (int i = 0; i < 8; ++i)
    soma += (d[i].unicode() - u'0') * (i + 2);
  const int primeiro = soma % 11 % 10;
  const int segundo = (1 * 7 + 7 * 8 + primeiro * 9) % 11 % 10;
  return d + QChar(u'0' + primeiro) + QChar(u'0' + segundo);
}

// The career plan's classes, with their 2019 references; those of 2020 are 5 % more.
struct Classe {
  const char* codigo;
  int anoInicial, anoFinal;
  int reais2019;
};
constexpr Classe kClasses[] = {{"0001", 0, 5, 2000}, {"0002", 5, 10, 2500}, {"0003", 10, 99, 3000}};
const QDate kData2020(2020, 1, 1);
constexpr int k2020 = 105;

// The commission of function 0001, and who is paid it (LANCA_FUNCAO).
const Dinheiro kComissao = R("1500.00");
bool comFuncao(int i) {
  return i % 10 == 0;
}

void tabelas(bd::Conexao& con) {
  con.executar(QStringLiteral(
      "INSERT INTO INSS (IDINSS, D_DATA, N_INICIAL1, N_FINAL1, N_ALIQUOTA1, N_INICIAL2, N_FINAL2, "
      "N_ALIQUOTA2, N_INICIAL3, N_FINAL3, N_ALIQUOTA3, N_INICIAL4, N_FINAL4, N_ALIQUOTA4, "
      "N_INSS_PATRONAL) VALUES ('0001', '2020-03-01', 0, 1045.00, 7.5, 1045.01, 2089.60, 9, "
      "2089.61, 3134.40, 12, 3134.41, 6101.06, 14, 20)"));
  con.executar(QStringLiteral(
      "INSERT INTO RPPS (IDRPPS, D_DATA, N_INICIAL1, N_FINAL1, N_ALIQUOTA1, N_RPPS_PATRONAL) "
      "VALUES ('0001', '2020-01-01', 0, 999999999.99, 14, 28)"));
  con.executar(QStringLiteral(
      "INSERT INTO IRRF (IDIRRF, D_DATA, N_INICIAL1, N_FINAL1, N_ALIQUOTA1, N_ADEDUZIR1, "
      "N_INICIAL2, N_FINAL2, N_ALIQUOTA2, N_ADEDUZIR2, N_INICIAL3, N_FINAL3, N_ALIQUOTA3, "
      "N_ADEDUZIR3, N_INICIAL4, N_FINAL4, N_ALIQUOTA4, N_ADEDUZIR4, N_INICIAL5, N_FINAL5, "
      "N_ALIQUOTA5, N_ADEDUZIR5, N_DEDUCAODEPENDENTE) VALUES ('0001', '2015-04-01', 0, 1903.98, "
      "0, 0, 1903.99, 2826.65, 7.5, 142.80, 2826.66, 3751.05, 15, 354.80, 3751.06, 4664.68, "
      "22.5, 636.13, 4664.69, 999999999.99, 27.5, 869.36, 189.59)"));
  for (const char* t : {"SFAMILIA_INSS", "SFAMILIA_RPPS"})
    con.executar(QStringLiteral("INSERT INTO %1 (%2, D_DATA, N_INICIAL1, N_FINAL1, N_SF1) "
                                "VALUES ('0001', '2020-01-01', 0, 1425.56, 48.62)")
                     .arg(QString::fromLatin1(t), QString::fromLatin1(t) == u"SFAMILIA_INSS"
                                                      ? QStringLiteral("IDSFINSS")
                                                      : QStringLiteral("IDSFRPPS")));
}

void catalogo(bd::Conexao& con) {
  con.executar(
      QStringLiteral("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, AUTOMATICO, "
                     "PRIORIDADE) VALUES ('500', 'GRATIFICACAO', 'C', 'S', 1)"));
  con.executar(
      QStringLiteral("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, AUTOMATICO, "
                     "PRIORIDADE) VALUES ('600', 'EMPRESTIMO', 'D', 'N', 0)"));
  // Contributions and taxes after the credits.
  con.executar(
      QStringLiteral("UPDATE EVENTOS SET PRIORIDADE = 5 WHERE IDEVENTO IN ('897', "
                     "'898', '994', '995', '997', '998')"));
  con.executar(
      QStringLiteral("UPDATE EVENTOS SET PRIORIDADE = 9 WHERE IDEVENTO IN ('996', '999')"));
  struct Lista {
    const char* tabela;
    const char* coluna;
    const char* evento;
    std::initializer_list<const char*> listados;
  };
  // The bases the README's first month asks for: the contributions and the income tax on the
  // pay and on 200 (the only credit of period "13"), less the absences (and the income tax
  // less the contributions); the thirteenth's contributions on 200; the other calculated
  // events on the salary events.
  const Lista listas[] = {
      {"EVENTOS_BASE", "IDEVENTO_BASE", "998", {"100", "101", "102", "103", "193", "500", "200"}},
      {"EVENTOS_BASE", "IDEVENTO_BASE", "997", {"100", "101", "102", "103", "193", "500", "200"}},
      {"EVENTOS_BASE", "IDEVENTO_BASE", "999", {"100", "101", "102", "103", "193", "500", "200"}},
      {"EVENTOS_DESCONTO", "IDEVENTO_DESCONTO", "998", {"991"}},
      {"EVENTOS_DESCONTO", "IDEVENTO_DESCONTO", "997", {"991"}},
      {"EVENTOS_DESCONTO", "IDEVENTO_DESCONTO", "999", {"998", "997", "991"}},
      {"EVENTOS_BASE", "IDEVENTO_BASE", "995", {"200"}},
      {"EVENTOS_BASE", "IDEVENTO_BASE", "994", {"200"}},
      {"EVENTOS_BASE", "IDEVENTO_BASE", "996", {"200"}},
      {"EVENTOS_BASE", "IDEVENTO_BASE", "898", {"100", "101", "102", "103"}},
      {"EVENTOS_BASE", "IDEVENTO_BASE", "897", {"100", "101", "102", "103"}},
      {"EVENTOS_BASE", "IDEVENTO_BASE", "193", {"100", "101", "102", "103"}},
      {"EVENTOS_BASE", "IDEVENTO_BASE", "500", {"100", "101"}},
      {"EVENTOS_BASE", "IDEVENTO_BASE", "991", {"100", "101", "102", "103"}},
      {"EVENTOS_BASE", "IDEVENTO_BASE", "200", {"100", "101", "102", "103"}},
  };
  for (const Lista& l : listas)
    for (const char* x : l.listados)
      con.executar(QStringLiteral("INSERT INTO %1 (IDEVENTO, %2) VALUES (:E, :X)")
                       .arg(QString::fromLatin1(l.tabela), QString::fromLatin1(l.coluna)),
                   {{QStringLiteral("E"), l.evento}, {QStringLiteral("X"), x}});
  con.executar(
      QStringLiteral("INSERT INTO EVENTOS_PERCENTUAL (IDEVENTO, IDPERCENTUAL, D_DATA, "
                     "N_PERCENTUAL) VALUES ('500', '0001', '2019-01-01', 20)"));
  con.executar(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0001', 'GERAL')"));
  for (const Classe& c : kClasses) {
    con.executar(QStringLiteral("INSERT INTO CLASSES (IDPCCS, IDCLASSE, I_ANO_INICIAL, "
                                "I_ANO_FINAL) VALUES ('0001', :C, :I, :F)"),
                 {{QStringLiteral("C"), c.codigo},
                  {QStringLiteral("I"), c.anoInicial},
                  {QStringLiteral("F"), c.anoFinal}});
    for (const auto& [ref, data, percentual] :
         {std::tuple{"0001", QDate(2019, 1, 1), 100}, std::tuple{"0002", kData2020, k2020}})
      con.executar(QStringLiteral("INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, "
                                  "D_DATA, N_VALOR) VALUES ('0001', :C, :R, :D, :V)"),
                   {{QStringLiteral("C"), c.codigo},
                    {QStringLiteral("R"), ref},
                    {QStringLiteral("D"), data},
                    {QStringLiteral("V"), Dinheiro::deReais(c.reais2019 * percentual / 100)}});
  }
  con.executar(QStringLiteral("INSERT INTO FUNCOES (IDFUNCAO, FUNCAO) VALUES ('0001', 'CHEFE')"));
  con.executar(QStringLiteral("INSERT INTO COMISSOES (IDFUNCAO, IDCOMISSAO, D_DATA, N_VALOR) "
                              "VALUES ('0001', '0001', '2019-01-01', :V)"),
               {{QStringLiteral("V"), kComissao}});
  for (const auto& [mes, sefip] : {std::pair{"03", "03"}, std::pair{"13", "12"}})
    con.executar(QStringLiteral("INSERT INTO PARAMETROS (MES, ANO, SITUACAO, MES_SEFIP, "
                                "ANO_SEFIP, MES_INFORMACAO, ANO_INFORMACAO) VALUES (:M, '2020', "
                                "'ABERTA', :S, '2020', '02', '2020')"),
                 {{QStringLiteral("M"), mes}, {QStringLiteral("S"), sefip}});
}

// Every 20th employee is the second bond of the person before it: his name, documents and
// birth date, a bond of its own.
int pessoaDe(int i) {
  return i % 20 == 0 ? i - 1 : i;
}
QDate admissao(int i) {
  return QDate(2000 + i % 20, 1 + i % 12, 1 + i % 28);  // before the body's months
}
QDate nascimento(int pessoa) {
  return QDate(1960 + pessoa % 40, 1 + pessoa % 12, 10);
}
// The bond: 3 paid a base salary, 6 a political agent's subsidy, 1 the others. The principal
// bond of a person with two is never a political agent's: it withholds the tax and the INSS on
// both bonds' credits, which would take his subsidy below nothing and leave him out of the
// files that take only a net above zero.
char16_t vinculo(int i) {
  const bool principalDeOutro = pessoaDe(i + 1) == i;
  return i % 7 == 0 ? u'3' : i % 11 == 0 && !principalDeOutro ? u'6' : u'1';
}
// Every fifth employee has the birthday thirteenth.
bool decimoNoAniversario(int i) {
  return i % 5 == 0;
}
// Every third employee is of the own scheme (RPPS), every 50th away sick from 10/03/2020 to
// 31/03/2020 (back on 01/04): the own scheme takes every day away off the pay, so March pays
// him 9 days, fewer than the 15 that count a twelfth of the thirteenth; under the INSS the
// employer pays the first 15 days and March counts.
bool rpps(int i) {
  return i % 3 == 0;
}
bool doenteEmMarco(int i) {
  return i % 50 == 0;
}
int avosDoAno(int i) {
  return rpps(i) && doenteEmMarco(i) ? 11 : 12;
}

// The career plan's 2020 salary of employee i on a day of 2020: the class his whole years of
// service reach (the next class from its first year on), so never below what the calculation
// paid him in an earlier month.
Dinheiro salarioDoPlano(int i, const QDate& dia) {
  const QDate a = admissao(i);
  const int anos = dia.year() - a.year() - (QDate(dia.year(), a.month(), a.day()) > dia ? 1 : 0);
  const Classe* c = std::begin(kClasses);
  while (std::next(c) != std::end(kClasses) && anos >= std::next(c)->anoInicial)
    ++c;
  return Dinheiro::deReais(c->reais2019 * k2020 / 100);
}

void servidores(bd::Conexao& con, int n) {
  emLote(con,
         QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, CPF, PISPASEP, TITULO, "
                        "D_ADMISSAO, D_NASCIMENTO, IDVINCULO, VINCULO_PRINCIPAL, DECIMO) VALUES "
                        "(?, ?, ?, ?, ?, ?, ?, ?, ?, 'S')"),
         n, [](int k) {
           const int i = k + 1;
           const int pessoa = pessoaDe(i);
           return QVector<bd::Valor>{
               id8(i),
               QStringLiteral("SERVIDOR %1").arg(pessoa),
               CpfDaPessoa(pessoa),
               PisDaPessoa(pessoa),
               tituloDaPessoa(pessoa),
               admissao(i),
               nascimento(pessoa),
               QString(vinculo(i)),
               pessoa != i ? bd::Valor(id8(pessoa)) : bd::Valor(),
           };
         });
  for (const char* mes : {"03", "13"})
    emLote(con,
           QStringLiteral("INSERT INTO MENSAL (IDSERVIDOR, MES, ANO, SITUACAO, IDPCCS, IDFUNCAO, "
                          "DESCONTA_IRRF, DESCONTA_INSS, DESCONTA_RPPS, LANCA_ANUENIO, "
                          "LANCA_TRIENIO, LANCA_QUINQUENIO, LANCA_DECENIO, LANCA_SALARIO, "
                          "LANCA_FUNCAO, DECIMO_ANIV, N_FALTAS) VALUES (?, ?, '2020', 'ATIVO', "
                          "'0001', ?, 'S', ?, ?, 'N', 'N', 'S', 'N', 'S', ?, ?, ?)"),
           n, [mes](int k) {
             const int i = k + 1;
             const bool inss = !rpps(i);
             return QVector<bd::Valor>{
                 id8(i), QString::fromLatin1(mes),
                 // A political agent's subsidy is his function's value.
                 comFuncao(i) || vinculo(i) == u'6' ? bd::Valor("0001") : bd::Valor(),
                 inss ? "S" : "N", inss ? "N" : "S", comFuncao(i) ? "S" : "N",
                 decimoNoAniversario(i) ? "S" : "N",
                 i % 13 == 0 ? bd::Valor(bd::Decimal{150, -2}) : bd::Valor(bd::Decimal{0, -2})};
           });
  const QString insereLancamento = QStringLiteral(
      "INSERT INTO FINANCEIRO (IDSERVIDOR, MES, ANO, IDEVENTO, AUTOMATICA, TIPO, N_VALOR, "
      "I_PRAZO, I_PRAZOT, PRIORIDADE, D_DATA) VALUES (?, ?, '2020', ?, ?, ?, ?, ?, ?, ?, ?)");
  // Typed loan instalments and a kept automatic bonus in March.
  emLote(con, insereLancamento, 2 * n, [](int k) {
    const int i = k / 2 + 1;
    if (k % 2 == 0)
      return QVector<bd::Valor>{id8(i),      "03", "600", "N", "D",
                                R("150.00"), 3,    10,    0,   QDate(2020, 3, 31)};
    return QVector<bd::Valor>{id8(i),     "03", "500", "S", "C",
                              Dinheiro(), 999,  999,   1,   QDate(2020, 3, 31)};
  });
  // The year's history for period "13": the salary of every other month (and the commission of
  // those who have one), and the birthday thirteenth paid in the birthday month (March's is
  // the run's), which period "13" takes off. Each entry is dated as the run dates a month's
  // entries, on its last day.
  const int meses[] = {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  const auto fimDoMes = [](int mes) { return QDate(2020, mes, 1).addMonths(1).addDays(-1); };
  const auto doMes = [&](int i, int mes, const char* evento, const Dinheiro& valor, int prazo) {
    return QVector<bd::Valor>{id8(i), QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')),
                              evento, "S",
                              "C",    valor,
                              prazo,  prazo,
                              0,      fimDoMes(mes)};
  };
  const auto salario = [&](int i, int mes) {
    return doMes(i, mes, "101", salarioDoPlano(i, fimDoMes(mes)), 999);
  };
  emLote(con, insereLancamento, 11 * n, [&](int k) { return salario(k / 11 + 1, meses[k % 11]); });
  emLote(con, insereLancamento, 11 * (n / 10), [&](int k) {
    return doMes(10 * (k / 11 + 1), meses[k % 11], "103", kComissao, 999);  // comFuncao()
  });
  QVector<std::pair<int, int>> aniversarios;
  for (int i = 1; i <= n; ++i)
    if (const int mes = nascimento(pessoaDe(i)).month(); decimoNoAniversario(i) && mes != 3)
      aniversarios.append({i, mes});
  // 200's base, the salary and the commission, in the twelfths the year gives him.
  emLote(con, insereLancamento, int(aniversarios.size()), [&](int k) {
    const auto [i, mes] = aniversarios[k];
    const Dinheiro base =
        salarioDoPlano(i, fimDoMes(mes)) + (comFuncao(i) ? kComissao : Dinheiro());
    return doMes(i, mes, "200", bd::Proporcao(base, avosDoAno(i), 12), 1);
  });
  emLote(con,
         QStringLiteral("INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE, DEPENDENTE, "
                        "PERMANENTE, D_NASCIMENTO, D_INSS, D_RPPS, D_IRRF) VALUES (?, '001', "
                        "'FILHO', 'N', '2012-05-10', '2026-05-10', '2026-05-10', '2033-05-10')"),
         n / 3, [](int k) { return QVector<bd::Valor>{id8(3 * (k + 1))}; });
  emLote(con,
         // A sickness absence, with the SEFIP movement code the file refuses to go without.
         QStringLiteral("INSERT INTO SUSTADO (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, D_RETORNO, "
                        "MOVIMENTO_SEFIP) VALUES (?, '01', '2020-03-10', '2020-04-01', 'P1')"),
         n / 50, [](int k) { return QVector<bd::Valor>{id8(50 * (k + 1))}; });
  emLote(con,
         QStringLiteral("INSERT INTO MATERNIDADE (IDSERVIDOR, MOVIMENTO, D_AFASTAMENTO, "
                        "D_RETORNO) VALUES (?, '01', '2020-02-01', '2020-06-01')"),
         n / 97, [](int k) { return QVector<bd::Valor>{id8(97 * (k + 1))}; });
}

}  // namespace

QString id8(int i) {
  return QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'));
}

QString CpfDaPessoa(int pessoa) {
  QString d = QString::number(pessoa).rightJustified(9, u'0');
  d += digitoOnze(d, {10, 9, 8, 7, 6, 5, 4, 3, 2});
  d += digitoOnze(d, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
  return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9);
}

QString PisDaPessoa(int pessoa) {
  QString d = u'1' + id8(pessoa) + u'0';
  d += digitoOnze(d, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
  return d.left(3) + u'.' + d.mid(3, 5) + u'.' + d.mid(8, 2) + u'-' + d.mid(10);
}

void emLote(bd::Conexao& con, const QString& sql, int linhas,
            const std::function<QVector<bd::Valor>(int)>& valores) {
  bd::Transacao t(con);
  bd::Comando c(con, sql);
  for (int i = 0; i < linhas; ++i) {
    const QVector<bd::Valor> v = valores(i);
    for (int k = 0; k < v.size(); ++k)
      c.definirPosicao(k, v[k]);
    c.executar(t);
  }
  t.confirmar();
}

void CriaCorpoSintetico(bd::Conexao& con, int n) {
  tabelas(con);
  catalogo(con);
  servidores(con, n);
}

}  // namespace bench

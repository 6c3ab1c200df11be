#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "app/dados/Conexao.h"
#include "returns/GeraManad.h"
#include "support/ArquivoTeste.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"

using namespace manad;

Q_DECLARE_METATYPE(manad::Incidencia)

namespace {

Cabecalho cabecalho() {
  Cabecalho c;
  c.nomeArquivo = QStringLiteral("MANAD_2019");
  c.orgao = QStringLiteral("PREFEITURA DE TESTE");
  c.cnpj = QStringLiteral("12.345.678/0001-95");
  c.codigoIbge = QStringLiteral("2704302");
  c.uf = QStringLiteral("AL");
  c.responsavel = QStringLiteral("JOAO");
  c.responsavelCpf = QStringLiteral("123.456.789-09");
  c.inicio = QDate(2019, 1, 1);
  c.fim = QDate(2019, 12, 31);
  c.finalidade = QStringLiteral("62");
  return c;
}

// Sources the file takes: one person's bonds, named work places and events.
Fontes fontes(int empregados, int locacoes, int rubricas, int informacoes, int lancamentos) {
  Fontes f;
  for (int i = 0; i < empregados; ++i)
    f.empregados.append({QString::number(i + 1),
                         QStringLiteral("123.456.789-09"),
                         {},
                         QStringLiteral("ANA"),
                         {},
                         QDate(2010, 1, 4)});
  for (int i = 0; i < locacoes; ++i)
    f.locacoes.append({QString::number(i), QStringLiteral("ESCOLA")});
  for (int i = 0; i < rubricas; ++i)
    f.rubricas.append({QString::number(i), QStringLiteral("SALARIO")});
  for (int i = 0; i < informacoes; ++i)
    f.informacoes.append({QStringLiteral("1"), QStringLiteral("01"), {}, {}, {}});
  for (int i = 0; i < lancamentos; ++i)
    f.lancamentos.append({QStringLiteral("1"), QStringLiteral("01"), {}, {}, {}, {}});
  return f;
}

QStringList doTipo(const QStringList& linhas, const QString& tipo) {
  QStringList r;
  for (const QString& l : linhas)
    if (l.startsWith(tipo + u'|')) r << l;
  return r;
}

// The file of arquivoInteiro, as its bytes.
const char kArquivoInteiro[] =
    "0000|PREFEITURA DE TESTE|12345678000195||||AL||2704302|||1|01012019|31122019|003|62|2\r\n"
    "0001|0\r\n"
    "0100|PEDRO ANALISTA|ANALISTA|01012019|31122019|12345678000195|12345678909|(82) "
    "3333-4444||pedro@teste.com\r\n"
    "0990|4\r\n"
    "K001|0\r\n"
    "K050|12345678000195||000001|12345678909|12345678900|12|JOS\xC9"
    " DA SILVA|06051980|04012010||1|4||\r\n"
    "K050|12345678000195||000002|11144477735|||MARIA SOUZA||04012010|31122019|1|4||\r\n"
    "K050|12345678000195||000010|52998224725||01|ANA  LIMA||04012010||1|4||\r\n"
    "K100||0001|12345678000195|ESCOLA|\r\n"
    "K150|12345678000195||001|SAL\xC1"
    "RIO BASE\r\n"
    "K150|12345678000195||100|Sal\xE1"
    "rio base\r\n"
    "K150|12345678000195||101|Vencimentos\r\n"
    "K150|12345678000195||102|Subs\xED"
    "dios\r\n"
    "K150|12345678000195||103|Comiss\xE3"
    "o de cargo\r\n"
    "K150|12345678000195||191|Anu\xEA"
    "nio\r\n"
    "K150|12345678000195||192|Tri\xEA"
    "nio\r\n"
    "K150|12345678000195||193|Quinqu\xEA"
    "nio\r\n"
    "K150|12345678000195||194|Dec\xEA"
    "nio\r\n"
    "K150|12345678000195||200|D\xE9"
    "cimo terceiro\r\n"
    "K150|12345678000195||501|INSS PREVID\xCA"
    "NCIA\r\n"
    "K150|12345678000195||887|Sal\xE1"
    "rio Maternidade - RPPS\r\n"
    "K150|12345678000195||888|Sal\xE1"
    "rio Maternidade - INSS\r\n"
    "K150|12345678000195||897|Sal\xE1"
    "rio Fam\xED"
    "lia - RPPS\r\n"
    "K150|12345678000195||898|Sal\xE1"
    "rio Fam\xED"
    "lia - INSS\r\n"
    "K150|12345678000195||901|GRATIFICA\xC7"
    "\xC3"
    "O\r\n"
    "K150|12345678000195||991|Faltas\r\n"
    "K150|12345678000195||994|RPPS D\xE9"
    "cimo\r\n"
    "K150|12345678000195||995|INSS D\xE9"
    "cimo\r\n"
    "K150|12345678000195||996|IRRF D\xE9"
    "cimo\r\n"
    "K150|12345678000195||997|RPPS\r\n"
    "K150|12345678000195||998|INSS\r\n"
    "K150|12345678000195||999|IRRF\r\n"
    "K250|12345678000195|1|0001|000001|012019|||05|PROFESSOR|1||1098,76|1234,57\r\n"
    "K250|12345678000195|1|0001|000002|012019||||PROFESSOR|||0,00|0,00\r\n"
    "K250|12345678000195|1|0001|000010|012019||||PROFESSOR|||0,00|0,00\r\n"
    "K250|12345678000195|1|0001|000001|022019|||05|PROFESSOR|||0,00|0,00\r\n"
    "K250|12345678000195|1|0001|000002|022019||||PROFESSOR|||0,00|0,00\r\n"
    "K250|12345678000195|1|0001|000010|022019||||PROFESSOR||2|0,00|0,00\r\n"
    "K250|12345678000195|2|0001|000001|132019|||05|PROFESSOR|||0,00|0,00\r\n"
    "K250|12345678000195|2|0001|000002|132019||||PROFESSOR|||0,00|0,00\r\n"
    "K250|12345678000195|2|0001|000010|132019||||PROFESSOR|||0,00|0,00\r\n"
    "K300|12345678000195|1|0001|000001|012019|001|1234,56|P|1|1\r\n"
    "K300|12345678000195|1|0001|000001|012019|501|135,80|D|3|3\r\n"
    "K300|12345678000195|1|0001|000001|012019|901|0,01|P|3|1\r\n"
    "K300|12345678000195|1|0001|000001|012019|998|100,00|D|3|3\r\n"
    "K300|12345678000195|1|0001|000001|012019|999|10,00|D|3|3\r\n"
    "K300|12345678000195|1|0001|000002|012019|001|1234,56|P|1|1\r\n"
    "K300|12345678000195|1|0001|000002|012019|501|135,80|D|3|3\r\n"
    "K300|12345678000195|1|0001|000010|012019|001|1234,56|P|1|1\r\n"
    "K300|12345678000195|1|0001|000010|012019|501|135,80|D|3|3\r\n"
    "K300|12345678000195|1|0001|000010|012019|901|0,01|P|3|1\r\n"
    "K300|12345678000195|1|0001|000001|022019|001|1234,56|P|1|1\r\n"
    "K300|12345678000195|1|0001|000001|022019|501|135,80|D|3|3\r\n"
    "K300|12345678000195|1|0001|000001|022019|901|0,01|P|3|1\r\n"
    "K300|12345678000195|1|0001|000002|022019|001|1234,56|P|1|1\r\n"
    "K300|12345678000195|1|0001|000002|022019|501|135,80|D|3|3\r\n"
    "K300|12345678000195|1|0001|000010|022019|001|1234,56|P|1|1\r\n"
    "K300|12345678000195|1|0001|000010|022019|501|135,80|D|3|3\r\n"
    "K300|12345678000195|1|0001|000010|022019|898|48,62|P|3|3\r\n"
    "K300|12345678000195|1|0001|000010|022019|901|0,01|P|3|1\r\n"
    "K300|12345678000195|2|0001|000001|132019|001|1234,56|P|2|2\r\n"
    "K300|12345678000195|2|0001|000001|132019|501|135,80|D|3|3\r\n"
    "K300|12345678000195|2|0001|000001|132019|901|0,01|P|3|2\r\n"
    "K300|12345678000195|2|0001|000002|132019|001|1234,56|P|2|2\r\n"
    "K300|12345678000195|2|0001|000002|132019|501|135,80|D|3|3\r\n"
    "K300|12345678000195|2|0001|000010|132019|001|1234,56|P|2|2\r\n"
    "K300|12345678000195|2|0001|000010|132019|501|135,80|D|3|3\r\n"
    "K300|12345678000195|2|0001|000010|132019|901|0,01|P|3|2\r\n"
    "K300|12345678000195|4||000001|022019|901|1000000,00|P|3|1\r\n"
    "K990|66\r\n"
    "9001|0\r\n"
    "9900|0000|1\r\n"
    "9900|0001|1\r\n"
    "9900|0100|1\r\n"
    "9900|0990|1\r\n"
    "9900|K001|1\r\n"
    "9900|K050|3\r\n"
    "9900|K100|1\r\n"
    "9900|K150|23\r\n"
    "9900|K250|9\r\n"
    "9900|K300|28\r\n"
    "9900|K990|1\r\n"
    "9900|9001|1\r\n"
    "9900|9990|1\r\n"
    "9900|9999|1\r\n"
    "9900|9900|15\r\n"
    "9990|17\r\n"
    "9999|88\r\n";

const char* const kTiposDosBlocos[kBlocos] = {"K050", "K100", "K150", "K250", "K300"};

// A writer's progress as "K050 1/2": the block's record type, the lines done and its total.
struct ProgressoVisto {
  QStringList passos;
  Progresso progresso() {
    return [this](Bloco b, int feitos, int total) {
      passos << QStringLiteral("%1 %2/%3")
                    .arg(QString::fromLatin1(kTiposDosBlocos[int(b)]))
                    .arg(feitos)
                    .arg(total);
    };
  }
};

}  // namespace

class TstManad : public QObject {
  Q_OBJECT

 private slots:
  void semFontesDa24Linhas() {
    const QStringList l = Linhas(cabecalho(), {});
    QCOMPARE(l.size(), 24);
    QCOMPARE(l[3], QStringLiteral("0990|4"));
    QCOMPARE(l[4], QStringLiteral("K001|0"));
    QCOMPARE(l[5], QStringLiteral("K990|2"));
    QCOMPARE(l[6], QStringLiteral("9001|0"));
    const QStringList esperadas = {"9900|0000|1", "9900|0001|1", "9900|0100|1", "9900|0990|1",
                                   "9900|K001|1", "9900|K050|0", "9900|K100|0", "9900|K150|0",
                                   "9900|K250|0", "9900|K300|0", "9900|K990|1", "9900|9001|1",
                                   "9900|9990|1", "9900|9999|1", "9900|9900|15"};
    QCOMPARE(l.mid(7, 15), esperadas);
    QCOMPARE(l[22], QStringLiteral("9990|17"));
    QCOMPARE(l[23], QStringLiteral("9999|24"));
  }

  void contagens() {
    const QStringList l = Linhas(cabecalho(), fontes(10, 5, 40, 130, 2000));
    QCOMPARE(l.size(), 2209);
    QCOMPARE(doTipo(l, QStringLiteral("K990")), QStringList{QStringLiteral("K990|2187")});
    QCOMPARE(l.last(), QStringLiteral("9999|2209"));
    QVERIFY(l.contains(QStringLiteral("9900|K300|2000")));
    QVERIFY(l.contains(QStringLiteral("9900|K250|130")));
    QVERIFY(l.contains(QStringLiteral("9900|K150|40")));
    QVERIFY(l.contains(QStringLiteral("9900|K100|5")));
    QVERIFY(l.contains(QStringLiteral("9900|K050|10")));
  }

  // Each block is reported empty before its first line and after every line, in the order
  // the blocks are written, an empty block included; the lines are the same with or without
  // someone watching.
  void progressoPorBloco() {
    const Fontes f = fontes(2, 1, 0, 3, 2);
    ProgressoVisto visto;
    QCOMPARE(Linhas(cabecalho(), f, visto.progresso()), Linhas(cabecalho(), f));
    const QStringList esperados = {"K050 0/2", "K050 1/2", "K050 2/2", "K100 0/1", "K100 1/1",
                                   "K150 0/0", "K250 0/3", "K250 1/3", "K250 2/3", "K250 3/3",
                                   "K300 0/2", "K300 1/2", "K300 2/2"};
    QCOMPARE(visto.passos, esperados);
  }

  void registro0000() {
    const QStringList l = Linhas(cabecalho(), {});
    QCOMPARE(l[0], QStringLiteral("0000|PREFEITURA DE TESTE|12345678000195||||AL||2704302|||1|"
                                  "01012019|31122019|003|62|2"));
    QCOMPARE(l[1], QStringLiteral("0001|0"));
  }

  void ufDoOrgao() {
    Cabecalho c = cabecalho();
    c.uf = QStringLiteral("PE");
    QVERIFY(Linhas(c, {})[0].contains(QStringLiteral("||||PE||")));
    c.uf.clear();
    QVERIFY(Linhas(c, {})[0].contains(QStringLiteral("||||AL||")));
  }

  void analista() {
    Cabecalho c = cabecalho();
    c.inicio = QDate(2019, 3, 1);
    c.fim = QDate(2019, 6, 30);
    c.analista = {QStringLiteral("ANA"),
                  QStringLiteral("ANALISTA"),
                  {},
                  QStringLiteral("123.456.789-09"),
                  QStringLiteral("(82)3333-4444"),
                  {},
                  QStringLiteral("ana@x.com")};
    QCOMPARE(Linhas(c, {})[2],
             QStringLiteral("0100|ANA|ANALISTA|01032019|30062019||12345678909|(82)3333-4444||"
                            "ana@x.com"));
  }

  void tipoPeriodo_data() {
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("tipo");
    QTest::newRow("13") << "13"
                        << "2";
    QTest::newRow("14") << "14"
                        << "4";
    QTest::newRow("05") << "05"
                        << "1";
    QTest::newRow("12") << "12"
                        << "1";
    QTest::newRow("30") << "30"
                        << "4";
  }
  void tipoPeriodo() {
    QFETCH(QString, mes);
    QFETCH(QString, tipo);
    QCOMPARE(TipoPeriodo(mes), tipo);
  }

  // DT_COMP of K250 and K300: the month and year of a month, "13" and the year for the
  // thirteenth salary, the SEFIP competence of a complementary period, nothing without one.
  void competencia_data() {
    QTest::addColumn<Periodo>("periodo");
    QTest::addColumn<Periodo>("sefip");  // null: none in Parâmetros
    QTest::addColumn<QString>("competencia");
    QTest::newRow("mês") << Periodo::De(5, 2019) << Periodo() << "052019";
    QTest::newRow("dezembro") << Periodo::De(12, 2019) << Periodo() << "122019";
    QTest::newRow("décimo") << Periodo::De(13, 2019) << Periodo() << "132019";
    QTest::newRow("complementar") << Periodo::De(14, 2019) << Periodo::De(3, 2020) << "032020";
    QTest::newRow("complementar sem competência")
        << Periodo::De(15, 2019) << Periodo() << QString();
    QTest::newRow("nenhum período") << Periodo() << Periodo() << QString();
  }
  void competencia() {
    QFETCH(Periodo, periodo);
    QFETCH(Periodo, sefip);
    QFETCH(QString, competencia);
    QCOMPARE(Competencia(periodo, sefip.valido() ? std::optional(sefip) : std::nullopt),
             competencia);
  }

  // IND_BASE_IRRF and IND_BASE_PS of K300: "1" for an event in the base of the month's tax or
  // contribution (999, 998), "2" in that of the thirteenth salary's (996, 995) or of either in
  // the thirteenth salary's period, "3" in none.
  void indicadoresDeBase_data() {
    QTest::addColumn<Incidencia>("incidencia");
    QTest::addColumn<QString>("tipoPeriodo");
    QTest::addColumn<QString>("irrf");
    QTest::addColumn<QString>("inss");
    QTest::newRow("em nenhuma") << Incidencia{} << "1"
                                << "3"
                                << "3";
    QTest::newRow("nas do mês") << Incidencia{.irrf = true, .inss = true} << "1"
                                << "1"
                                << "1";
    QTest::newRow("só na do INSS") << Incidencia{.inss = true} << "4"
                                   << "3"
                                   << "1";
    QTest::newRow("nas do décimo no mês")
        << Incidencia{.irrfDecimo = true, .inssDecimo = true} << "1"
        << "2"
        << "2";
    QTest::newRow("nas do mês na folha do décimo") << Incidencia{.irrf = true, .inss = true} << "2"
                                                   << "2"
                                                   << "2";
    QTest::newRow("em nenhuma na folha do décimo") << Incidencia{} << "2"
                                                   << "3"
                                                   << "3";
  }
  void indicadoresDeBase() {
    QFETCH(Incidencia, incidencia);
    QFETCH(QString, tipoPeriodo);
    QFETCH(QString, irrf);
    QFETCH(QString, inss);
    QCOMPARE(IndicadoresDeBase(incidencia, tipoPeriodo), std::pair(irrf, inss));
  }

  // What the file writes where the register holds nothing it can take is named at the end,
  // with what was written, and the file is written: an employee's SEFIP category missing or not
  // a code, the body's state missing, a complementary period without its competence.
  void pendencias_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("campo");  // the K050 COD_CATEG, or the K250 DT_COMP
    QTest::addColumn<QString>("pendencia");
    const QString ana = QStringLiteral("000001 - ANA: ");
    QTest::newRow("nada a corrigir") << "categoria 12"
                                     << "12" << QString();
    QTest::newRow("categoria sem zero") << "categoria 1"
                                        << "01" << QString();
    QTest::newRow("categoria vazia")
        << "categoria vazia" << QString()
        << ana + "categoria SEFIP não informada: COD_CATEG vazio no registro K050";
    QTest::newRow("categoria com letra")
        << "categoria A1" << QString()
        << ana +
               "categoria SEFIP \"A1 - EMPREGADO\" não é um código de dois dígitos: COD_CATEG "
               "vazio no registro K050";
    QTest::newRow("UF vazia")
        << "uf"
        << "12"
        << "Em \"perfis.ini, perfil da instalação\": OrgaoUF não informado: escrito AL no "
           "registro 0000";
    QTest::newRow("complementar com competência") << "complementar 03"
                                                  << "032019" << QString();
    QTest::newRow("complementar sem competência")
        << "complementar" << QString()
        << "Em \"Parâmetros\": a folha 14/2019 não tem \"Mês SEFIP\" e \"Ano SEFIP\": DT_COMP "
           "vazio nos registros K250 e K300 dela";
  }
  void pendencias() {
    QFETCH(QString, caso);
    QFETCH(QString, campo);
    QFETCH(QString, pendencia);
    BancoTeste banco;
    bd::Conexao& con = banco.conexao();
    InsereCadastrosDoServidor(con);
    Insere(con, ServidorTeste{.id = QStringLiteral("000001"), .nome = QStringLiteral("ANA")});
    const QString categoria = caso == u"categoria 1"    ? QStringLiteral("1")
                              : caso == u"categoria A1" ? QStringLiteral("A1 - EMPREGADO")
                              : caso == u"categoria vazia"
                                  ? QString()
                                  : QStringLiteral("12 - DEMAIS AGENTE PÚBLICO");
    con.executar(QStringLiteral("UPDATE SERVIDORES SET CPF = '123.456.789-09', "
                                "CATEGORIA_SEFIP = :C"),
                 {{QStringLiteral("C"), categoria}});
    const bool complementar = caso.startsWith(u"complementar");
    Insere(con, MensalTeste{.servidor = QStringLiteral("000001"),
                            .mes = complementar ? QStringLiteral("14") : QStringLiteral("05"),
                            .ano = QStringLiteral("2019")});
    if (caso == u"complementar 03")
      con.executar(
          QStringLiteral("INSERT INTO PARAMETROS (MES, ANO, MES_SEFIP, ANO_SEFIP) "
                         "VALUES ('14', '2019', '03', '2019')"));
    Cabecalho c = cabecalho();
    if (caso == u"uf") c.uf = QStringLiteral("  ");
    QTemporaryDir pasta;
    const QString caminho = QDir(pasta.path()).filePath(QStringLiteral("M.txt"));
    const Resultado r = Gera(con, c, caminho);
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    QCOMPARE(r.mensagem, QStringLiteral("Arquivo gerado com sucesso!"));
    QCOMPARE(r.pendencias, pendencia.isEmpty()
                               ? QString()
                               : QStringLiteral("Atenção, o arquivo foi gravado com estes dados "
                                                "como estão no cadastro; corrija-os e gere o "
                                                "arquivo de novo:\n") +
                                     pendencia);
    const QStringList l = LinhasArquivo(caminho);
    QVERIFY(l.value(0).contains(QStringLiteral("||||AL||")));
    if (complementar)
      QCOMPARE(doTipo(l, QStringLiteral("K250")).value(0).section(u'|', 5, 5), campo);
    else
      QCOMPARE(doTipo(l, QStringLiteral("K050")).value(0).section(u'|', 6, 6), campo);
  }

  // The dates of the bond K050 carries as the register holds them. One that cannot be true
  // beside the admission (a dismissal before it, a birth on or after it) is written empty and
  // named with the employee and both dates, and so is a missing admission: one field's fault,
  // never the whole file refused for it. A birth not typed is an empty field.
  void datasDoVinculo_data() {
    QTest::addColumn<QString>("nascimento");  // yyyy-MM-dd; empty: NULL
    QTest::addColumn<QString>("admissao");
    QTest::addColumn<QString>("demissao");
    QTest::addColumn<QString>("campos");  // K050's birth, admission and dismissal
    QTest::addColumn<QString>("pendencia");
    const QString ana = QStringLiteral("000001 - ANA: ");
    QTest::newRow("certas") << "1980-05-06"
                            << "2010-01-04"
                            << "2019-06-30"
                            << "06051980|04012010|30062019" << QString();
    QTest::newRow("sem nascimento") << ""
                                    << "2010-01-04"
                                    << ""
                                    << "|04012010|" << QString();
    QTest::newRow("demissão no dia da admissão") << "1980-05-06"
                                                 << "2010-01-04"
                                                 << "2010-01-04"
                                                 << "06051980|04012010|04012010" << QString();
    QTest::newRow("demissão antes da admissão")
        << "1980-05-06"
        << "2010-01-04"
        << "2009-12-31"
        << "06051980|04012010|"
        << ana +
               "data de demissão 31/12/2009 anterior à admissão 04/01/2010: data de demissão "
               "vazia no registro K050";
    QTest::newRow("nascida depois da admissão")
        << "2010-01-05"
        << "2010-01-04"
        << ""
        << "|04012010|"
        << ana +
               "data de nascimento 05/01/2010 não é anterior à admissão 04/01/2010: data de "
               "nascimento vazia no registro K050";
    QTest::newRow("sem admissão") << "1980-05-06"
                                  << ""
                                  << "2019-06-30"
                                  << "06051980||30062019"
                                  << ana +
                                         "data de admissão não informada: data de admissão vazia "
                                         "no registro K050";
    // An older database's year: the wrong date is left out, the sound one beside it kept.
    QTest::newRow("admissão no ano 0020")
        << "1980-06-15"
        << "0020-01-02"
        << ""
        << "15061980||"
        << ana +
               "data de admissão: data 02/01/0020 fora dos anos que o sistema atende (1900 a "
               "2099): data de admissão vazia no registro K050";
  }
  void datasDoVinculo() {
    QFETCH(QString, nascimento);
    QFETCH(QString, admissao);
    QFETCH(QString, demissao);
    QFETCH(QString, campos);
    QFETCH(QString, pendencia);
    BancoTeste banco;
    bd::Conexao& con = banco.conexao();
    InsereCadastrosDoServidor(con);
    Insere(con, ServidorTeste{.id = QStringLiteral("000001"), .nome = QStringLiteral("ANA")});
    const auto data = [](const QString& d) {
      return d.isEmpty() ? bd::Valor() : bd::Valor(QDate::fromString(d, Qt::ISODate));
    };
    con.executar(QStringLiteral("UPDATE SERVIDORES SET CPF = '123.456.789-09', CATEGORIA_SEFIP "
                                "= '12', D_NASCIMENTO = :N, D_ADMISSAO = :A, D_DEMISSAO = :D"),
                 {{QStringLiteral("N"), data(nascimento)},
                  {QStringLiteral("A"), data(admissao)},
                  {QStringLiteral("D"), data(demissao)}});
    QTemporaryDir pasta;
    const QString caminho = QDir(pasta.path()).filePath(QStringLiteral("M.txt"));
    const Resultado r = Gera(con, cabecalho(), caminho);
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    QCOMPARE(r.mensagem, QStringLiteral("Arquivo gerado com sucesso!"));
    QCOMPARE(r.pendencias, pendencia.isEmpty()
                               ? QString()
                               : QStringLiteral("Atenção, o arquivo foi gravado com estes dados "
                                                "como estão no cadastro; corrija-os e gere o "
                                                "arquivo de novo:\n") +
                                     pendencia);
    QCOMPARE(doTipo(LinhasArquivo(caminho), QStringLiteral("K050")).value(0).section(u'|', 8, 10),
             campos);
  }

  void valores_data() {
    QTest::addColumn<Dinheiro>("valor");
    QTest::addColumn<QString>("texto");
    QTest::newRow("1234,5") << R("1234.50") << "1234,50";
    QTest::newRow("zero") << Dinheiro{} << "0,00";
    QTest::newRow("milhão") << R("1234567.89") << "1234567,89";
    QTest::newRow("negativo") << -R("0.05") << "-0,05";
  }
  void valores() {
    QFETCH(Dinheiro, valor);
    QFETCH(QString, texto);
    QCOMPARE(Valor(valor), texto);
  }

  void registrosK() {
    Fontes f;
    f.empregados.append({QStringLiteral("000123"), QStringLiteral("123.456.789-09"),
                         QStringLiteral("123.45678.90-0"), QStringLiteral("MARIA"),
                         QDate(1980, 5, 6), QDate(2010, 1, 4)});
    f.locacoes.append({QStringLiteral("0001"), QStringLiteral("ESCOLA")});
    f.rubricas.append({QStringLiteral("001"), QStringLiteral("SALARIO")});
    f.empregados[0].categoria = QStringLiteral("12 - DEMAIS AGENTE PÚBLICO");
    f.empregados[0].demissao = QDate(2019, 6, 30);
    f.informacoes.append({.servidor = QStringLiteral("000123"),
                          .mes = QStringLiteral("13"),
                          .locacao = QStringLiteral("0001"),
                          .cbo = QStringLiteral("231205"),
                          .cargo = QStringLiteral("PROFESSOR"),
                          .competencia = QStringLiteral("132019"),
                          .ocorrencia = QStringLiteral("5"),
                          .dependentesIrrf = 2,
                          .dependentesFamilia = 1,
                          .baseIrrf = R("2900.10"),
                          .baseInss = R("3000.00")});
    f.lancamentos.append({QStringLiteral("000123"), QStringLiteral("05"), QStringLiteral("001"),
                          QStringLiteral("0001"), QStringLiteral("C"), R("1234.50"),
                          QStringLiteral("052019")});
    f.lancamentos.append({QStringLiteral("000123"),
                          QStringLiteral("14"),
                          QStringLiteral("200"),
                          {},
                          QStringLiteral("D"),
                          R("10.00"),
                          QStringLiteral("032019")});
    f.incidencias.insert(QStringLiteral("001"), {.irrf = true, .inss = true});
    const QStringList l = Linhas(cabecalho(), f);
    QCOMPARE(l[5], QStringLiteral("K050|12345678000195||000123|12345678909|12345678900|12|MARIA|"
                                  "06051980|04012010|30062019|1|4||"));
    QCOMPARE(l[6], QStringLiteral("K100||0001|12345678000195|ESCOLA|"));
    QCOMPARE(l[7], QStringLiteral("K150|12345678000195||001|SALARIO"));
    QCOMPARE(l[8], QStringLiteral("K250|12345678000195|2|0001|000123|132019||231205|05|PROFESSOR|"
                                  "2|1|2900,10|3000,00"));
    QCOMPARE(l[9], QStringLiteral("K300|12345678000195|1|0001|000123|052019|001|1234,50|P|1|1"));
    QCOMPARE(l[10], QStringLiteral("K300|12345678000195|4||000123|032019|200|10,00|D|3|3"));
    QCOMPARE(l[11], QStringLiteral("K990|8"));
  }

  // A name is written without the blanks around it.
  void nomeSemBrancosEmVolta() {
    Fontes f = fontes(1, 0, 0, 0, 0);
    f.empregados[0].nome = QStringLiteral("   MARIA DA SILVA  ");
    QCOMPARE(doTipo(Linhas(cabecalho(), f), QStringLiteral("K050")).value(0).section(u'|', 7, 7),
             QStringLiteral("MARIA DA SILVA"));
  }

  void conferencias_data() {
    QTest::addColumn<int>("campo");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("datas") << -1 << "periodo informado inválido.";
    QTest::newRow("nome") << 0 << "Nome do Arquivo não informado.";
    QTest::newRow("cnpj") << 1 << "CNPJ não informada.";
    QTest::newRow("orgao") << 2 << "Órgão não informado.";
    QTest::newRow("ibge") << 3 << "Código Município no IBGE não informado.";
    QTest::newRow("responsavel") << 4 << "Responsável não informado.";
    QTest::newRow("cpf") << 5 << "CPF ou CNPJ do Responsável não informado.";
  }
  void conferencias() {
    QFETCH(int, campo);
    QFETCH(QString, mensagem);
    Cabecalho c = cabecalho();
    QString* campos[] = {&c.nomeArquivo, &c.cnpj,        &c.orgao,
                         &c.codigoIbge,  &c.responsavel, &c.responsavelCpf};
    if (campo < 0) {
      c.inicio = QDate(2020, 1, 1);
      c.cnpj.clear();  // the dates come first
    } else {
      for (int i = campo; i < 6; ++i)
        campos[i]->clear();  // the first empty one is reported
    }
    QCOMPARE(ConfereCabecalho(c),
             std::optional<QString>(QStringLiteral("Procedimento Cancelado! \n\n") + mensagem));
  }

  void dataIlegivel() {
    Cabecalho c = cabecalho();
    c.fim = QDate::fromString(QStringLiteral("31/02/2019"), QStringLiteral("dd/MM/yyyy"));
    QCOMPARE(ConfereCabecalho(c),
             std::optional<QString>(QStringLiteral("Procedimento Cancelado! \n\nData Inválida!")));
  }

  void mesmaDataAceita() {
    Cabecalho c = cabecalho();
    c.fim = c.inicio;
    QCOMPARE(ConfereCabecalho(c), std::nullopt);
  }

  void geraDoBanco() {
    BancoTeste banco;
    bd::Conexao& con = banco.conexao();
    InsereCadastrosDoServidor(con);
    Insere(con, ServidorTeste{.id = QStringLiteral("000001"), .nome = QStringLiteral("ANA")});
    con.executar(
        QStringLiteral("UPDATE SERVIDORES SET CPF = '123.456.789-09', CATEGORIA_SEFIP = '12'"));
    Insere(con, EventoTeste{.id = QStringLiteral("901"), .nome = QStringLiteral("GRATIFICACAO")});
    Insere(con, MensalTeste{.servidor = QStringLiteral("000001"),
                            .mes = QStringLiteral("13"),
                            .ano = QStringLiteral("2019"),
                            .cargo = QStringLiteral("0001"),
                            .locacao = QStringLiteral("0001")});
    Insere(con, MensalTeste{.servidor = QStringLiteral("000001"),
                            .mes = QStringLiteral("01"),
                            .ano = QStringLiteral("2020")});
    Insere(con, LancamentoTeste{.servidor = QStringLiteral("000001"),
                                .mes = QStringLiteral("13"),
                                .ano = QStringLiteral("2019"),
                                .evento = QStringLiteral("901"),
                                .valor = R("1234.50")});
    Insere(con, LancamentoTeste{.servidor = QStringLiteral("000001"),
                                .mes = QStringLiteral("01"),
                                .ano = QStringLiteral("2020"),
                                .evento = QStringLiteral("901"),
                                .valor = R("1.00")});
    QTemporaryDir pasta;
    const QString caminho = QDir(pasta.path()).filePath(QStringLiteral("MANAD_2019.txt"));
    ProgressoVisto visto;
    const Resultado r = Gera(con, cabecalho(), caminho, visto.progresso());
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    QCOMPARE(r.mensagem, QStringLiteral("Arquivo gerado com sucesso!"));
    const QStringList l = LinhasArquivo(caminho);
    QCOMPARE(l.size(), int(r.linhas));
    QCOMPARE(doTipo(l, QStringLiteral("K250")),
             QStringList{QStringLiteral(
                             "K250|12345678000195|2|0001|000001|132019||%1||PROFESSOR|||0,00|0,00")
                             .arg(con.consultar(QStringLiteral(
                                 "SELECT CBO FROM CARGOS WHERE IDCARGO = '0001'"))[0][0]
                                      .texto())});
    QCOMPARE(
        doTipo(l, QStringLiteral("K300")),
        QStringList{QStringLiteral("K300|12345678000195|2|0001|000001|132019|901|1234,50|P|3|3")});
    QCOMPARE(doTipo(l, QStringLiteral("K050")),
             QStringList{QStringLiteral(
                 "K050|12345678000195||000001|12345678909||12|ANA||04012010||1|4||")});
    QCOMPARE(r.pendencias, QString());
    QCOMPARE(l.last(), QStringLiteral("9999|%1").arg(l.size()));
    // Each block ends reported whole, at the count of its lines in the file.
    for (const char* tipo : kTiposDosBlocos) {
      const QString t = QString::fromLatin1(tipo);
      const qsizetype n = doTipo(l, t).size();
      QVERIFY2(visto.passos.contains(QStringLiteral("%1 %2/%2").arg(t).arg(n)), tipo);
    }
  }

  // The whole file from a real database, byte by byte: employees with and without PIS and
  // dates, a name with an accent and one with a "|", months 01, 02, 13 and a complementary
  // period with its competence, entries without the month's record, credits and debits, several
  // lines of each employee in each block; what the register holds written where the layout has
  // it: the SEFIP category, the dismissal, the occurrence, the competence, the income tax's and
  // the INSS's bases and dependants, each event's incidence on them.
  void arquivoInteiro() {
    BancoTeste banco;
    bd::Conexao& con = banco.conexao();
    InsereCadastrosDoServidor(con);
    const std::pair<const char*, const char*> servidores[] = {
        {"000001", "JOSÉ DA SILVA"}, {"000002", "MARIA|SOUZA"}, {"000010", "ANA  LIMA "}};
    for (const auto& [id, nome] : servidores)
      Insere(con, ServidorTeste{.id = QString::fromUtf8(id), .nome = QString::fromUtf8(nome)});
    con.executar(
        QStringLiteral("UPDATE SERVIDORES SET CPF = '123.456.789-09', "
                       "PISPASEP = '123.45678.90-0', D_NASCIMENTO = '1980-05-06', "
                       "D_ADMISSAO = '2010-01-04' WHERE IDSERVIDOR = '000001'"));
    con.executar(
        QStringLiteral("UPDATE SERVIDORES SET CPF = '111.444.777-35', PISPASEP = NULL, "
                       "D_NASCIMENTO = NULL WHERE IDSERVIDOR = '000002'"));
    con.executar(
        QStringLiteral("UPDATE SERVIDORES SET CPF = '52998224725', PISPASEP = NULL "
                       "WHERE IDSERVIDOR = '000010'"));
    Insere(con, EventoTeste{.id = QStringLiteral("001"), .nome = QStringLiteral("SALÁRIO BASE")});
    Insere(con, EventoTeste{.id = QStringLiteral("901"), .nome = QStringLiteral("GRATIFICAÇÃO")});
    Insere(con, EventoTeste{.id = QStringLiteral("501"),
                            .nome = QStringLiteral("INSS|PREVIDÊNCIA"),
                            .tipo = QStringLiteral("D")});
    const char* const meses[] = {"01", "02", "13"};
    for (const auto& [id, nome] : servidores)
      for (const char* mes : meses) {
        const QString s = QString::fromUtf8(id), m = QString::fromLatin1(mes);
        Insere(con, MensalTeste{.servidor = s,
                                .mes = m,
                                .ano = QStringLiteral("2019"),
                                .cargo = QStringLiteral("0001"),
                                .locacao = QStringLiteral("0001")});
        Insere(con, LancamentoTeste{.servidor = s,
                                    .mes = m,
                                    .ano = QStringLiteral("2019"),
                                    .evento = QStringLiteral("001"),
                                    .valor = R("1234.56")});
        Insere(con, LancamentoTeste{.servidor = s,
                                    .mes = m,
                                    .ano = QStringLiteral("2019"),
                                    .evento = QStringLiteral("501"),
                                    .tipo = QStringLiteral("D"),
                                    .valor = R("135.80")});
        if (s != u"000002")
          Insere(con, LancamentoTeste{.servidor = s,
                                      .mes = m,
                                      .ano = QStringLiteral("2019"),
                                      .evento = QStringLiteral("901"),
                                      .valor = R("0.01")});
      }
    // What the register holds of each: the SEFIP category (from the list, bare, none), the
    // occurrence, a dismissal.
    con.executar(QStringLiteral(
        "UPDATE SERVIDORES SET CATEGORIA_SEFIP = '12 - DEMAIS AGENTE PÚBLICO', OCORRENCIA = '05' "
        "WHERE IDSERVIDOR = '000001'"));
    con.executar(
        QStringLiteral("UPDATE SERVIDORES SET CATEGORIA_SEFIP = NULL, D_DEMISSAO = '2019-12-31' "
                       "WHERE IDSERVIDOR = '000002'"));
    con.executar(
        QStringLiteral("UPDATE SERVIDORES SET CATEGORIA_SEFIP = '1' WHERE IDSERVIDOR = '000010'"));
    // The income tax and the INSS of January with their bases and dependants, a family
    // allowance of February; the bases "Eventos" lists for them.
    Insere(con, LancamentoTeste{.servidor = QStringLiteral("000001"),
                                .ano = QStringLiteral("2019"),
                                .evento = QStringLiteral("999"),
                                .tipo = QStringLiteral("D"),
                                .valor = R("10.00"),
                                .base = R("1098.76")});
    Insere(con, LancamentoTeste{.servidor = QStringLiteral("000001"),
                                .ano = QStringLiteral("2019"),
                                .evento = QStringLiteral("998"),
                                .tipo = QStringLiteral("D"),
                                .valor = R("100.00"),
                                .base = R("1234.57")});
    Insere(con, LancamentoTeste{.servidor = QStringLiteral("000010"),
                                .mes = QStringLiteral("02"),
                                .ano = QStringLiteral("2019"),
                                .evento = QStringLiteral("898"),
                                .valor = R("48.62")});
    con.executar(QStringLiteral("UPDATE FINANCEIRO SET I_DEP_IR = 1 WHERE IDEVENTO = '999'"));
    con.executar(QStringLiteral("UPDATE FINANCEIRO SET I_DEP_IN = 2 WHERE IDEVENTO = '898'"));
    con.executar(QStringLiteral(
        "INSERT INTO EVENTOS_BASE (IDEVENTO, IDEVENTO_BASE) SELECT '999', '001' FROM RDB$DATABASE "
        "UNION ALL SELECT '998', '001' FROM RDB$DATABASE UNION ALL SELECT '998', '901' FROM "
        "RDB$DATABASE"));
    // The complementary period's competence.
    con.executar(
        QStringLiteral("INSERT INTO PARAMETROS (MES, ANO, MES_SEFIP, ANO_SEFIP) VALUES "
                       "('14', '2019', '02', '2019')"));
    // A complementary period without the month's record, and a year outside the file's.
    Insere(con, LancamentoTeste{.servidor = QStringLiteral("000001"),
                                .mes = QStringLiteral("14"),
                                .ano = QStringLiteral("2019"),
                                .evento = QStringLiteral("901"),
                                .valor = R("1000000.00")});
    Insere(con, LancamentoTeste{.servidor = QStringLiteral("000001"),
                                .mes = QStringLiteral("01"),
                                .ano = QStringLiteral("2020"),
                                .evento = QStringLiteral("901"),
                                .valor = R("7.00")});
    Cabecalho c = cabecalho();
    c.analista = {QStringLiteral("PEDRO ANALISTA"),     QStringLiteral("ANALISTA"),
                  QStringLiteral("12.345.678/0001-95"), QStringLiteral("123.456.789-09"),
                  QStringLiteral("(82) 3333-4444"),     {},
                  QStringLiteral("pedro@teste.com")};
    QTemporaryDir pasta;
    const QString caminho = QDir(pasta.path()).filePath(QStringLiteral("MANAD_2019.txt"));
    const Resultado r = Gera(con, c, caminho);
    QVERIFY2(r.gravado, qPrintable(r.mensagem));
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray(kArquivoInteiro));
  }

  // A "|" (or a line break) inside any text is written as a blank: the record keeps its
  // fields and its line. A CBO is read by its digits.
  void barraDentroDoValor() {
    Cabecalho c = cabecalho();
    c.orgao = QStringLiteral("PREFEITURA|DE TESTE");
    c.analista.nome = QStringLiteral("ANA|LIMA");
    Fontes f;
    f.empregados.append({QStringLiteral("000123"),
                         QStringLiteral("123.456.789-09"),
                         {},
                         QStringLiteral("ANA|LIMA\r\nSOUZA"),
                         QDate(1980, 5, 6),
                         QDate(2010, 1, 4)});
    f.locacoes.append({QStringLiteral("0001"), QStringLiteral("ESCOLA|A")});
    f.rubricas.append({QStringLiteral("001"), QStringLiteral("SALARIO|BASE")});
    f.informacoes.append({QStringLiteral("000123"), QStringLiteral("01"), QStringLiteral("0001"),
                          QStringLiteral("2312|05"), QStringLiteral("PROF|ESSOR")});
    const QStringList l = Linhas(c, f);
    const QStringList esperadas = {
        "0000|PREFEITURA DE TESTE|12345678000195||||AL||2704302|||1|01012019|31122019|003|62|2",
        "0100|ANA LIMA||01012019|31122019|||||",
        "K050|12345678000195||000123|12345678909|||ANA LIMA  SOUZA|06051980|04012010||1|4||",
        "K100||0001|12345678000195|ESCOLA A|",
        "K150|12345678000195||001|SALARIO BASE",
        "K250|12345678000195|1|0001|000123|||231205||PROF ESSOR|||0,00|0,00"};
    for (const QString& e : esperadas)
      QVERIFY2(l.contains(e), qPrintable(e));
    QCOMPARE(l.size(), 24 + 4);
  }

  // What the file would carry is checked by rehearsing it before anything is written, naming
  // every record at fault with the value as stored; a missing PIS is an empty field (not
  // everyone of the register has one). The bonds of one person share his CPF; two people
  // under one CPF are refused, both named.
  void conferenciaDasFontes_data() {
    QTest::addColumn<QString>("falta");
    QTest::addColumn<QString>("mensagem");
    const QString recusa = QStringLiteral("Atenção, arquivo não gerado. Corrija e gere de novo:\n");
    const QString perfil = recusa + QStringLiteral("Em \"perfis.ini, perfil da instalação\": ");
    const QString analista = recusa + QStringLiteral("Em \"clientes.ini, seção [manad]\": ");
    const QString servidores = recusa + QStringLiteral("No cadastro do servidor:\n");
    QTest::newRow("tudo certo") << ""
                                << "";
    QTest::newRow("PIS ausente") << "pis ausente"
                                 << "";
    QTest::newRow("um servidor em dois vínculos") << "dois vinculos"
                                                  << "";
    QTest::newRow("CNPJ do órgão errado")
        << "cnpj errado" << perfil + "OrgaoCNPJ \"12.345.678/0001-90\" inválido";
    QTest::newRow("CNPJ do órgão só máscara")
        << "cnpj branco" << perfil + "OrgaoCNPJ \".   .   /    -\" inválido";
    QTest::newRow("código IBGE de 6 dígitos")
        << "ibge" << perfil + "OrgaoCodigoIBGE \"270430\" deve ter 7 dígitos";
    QTest::newRow("CPF do analista errado")
        << "analista" << analista + "cpf \"111.222.333-44\" inválido";
    QTest::newRow("telefone do analista com letra")
        << "telefone analista" << analista + "telefone \"(82)3333-ABCD\" aceita somente números";
    QTest::newRow("CPF ausente") << "cpf ausente" << servidores + "000002 - BIA: CPF não informado";
    QTest::newRow("CPF e PIS errados")
        << "cpf e pis errados"
        << servidores + "000002 - BIA: CPF \"123.456.789-00\" inválido; PIS \"12345\" inválido";
    QTest::newRow("nome vazio") << "nome" << servidores + "000002: nome não informado";
    QTest::newRow("matrícula com letra")
        << "matricula" << servidores + "00000B - BIA: matrícula \"00000B\" aceita somente números";
    // Dates that cannot be true are written empty and named after the file (datasDoVinculo).
    QTest::newRow("sem admissão") << "sem admissao"
                                  << "";
    QTest::newRow("nascida depois da admissão") << "nascimento"
                                                << "";
    QTest::newRow("CBO do cargo com letra")
        << "cbo" << servidores + "000002 - BIA: CBO do cargo \"2312-0A\" aceita somente números";
    QTest::newRow("dois nomes num CPF")
        << "dois nomes"
        << recusa +
               "CPF \"12345678909\" em nomes diferentes (duas pessoas não têm o mesmo CPF): "
               "000001 - ANA; 000002 - BIA";
    QTest::newRow("nome sem letras")
        << "nome sem letras" << servidores + "000002 - .  -: nome \".  -\" inválido";
    // The entry's type says credit or debit: the amount has no sign.
    QTest::newRow("lançamento negativo")
        << "negativo"
        << servidores +
               "000002 - BIA: evento 001 - SALARIO: valor -99.999,00 negativo, e o "
               "campo \"VLR_RUBR\" não tem sinal";
    QTest::newRow("evento sem descrição e locação sem nome")
        << "descricoes"
        << recusa +
               "Em \"Locações, código 0002\": nome da locação não informado\n"
               "Em \"Eventos, código 002\": nome do evento não informado\n"
               "Em \"Eventos, código 003\": nome do evento não informado";
  }
  void conferenciaDasFontes() {
    QFETCH(QString, falta);
    QFETCH(QString, mensagem);
    Cabecalho c = cabecalho();
    Fontes f;
    f.empregados.append({QStringLiteral("000001"),
                         QStringLiteral("12345678909"),
                         QStringLiteral("120.56413.36-3"),
                         QStringLiteral("ANA"),
                         {},
                         QDate(2010, 1, 4)});
    Empregado bia{QStringLiteral("000002"),
                  QStringLiteral("222.333.444-05"),
                  QStringLiteral("12056413363"),
                  QStringLiteral("BIA"),
                  QDate(1990, 5, 6),
                  QDate(2010, 1, 4)};
    f.locacoes.append({QStringLiteral("0001"), QStringLiteral("ESCOLA")});
    f.rubricas.append({QStringLiteral("001"), QStringLiteral("SALARIO")});
    f.informacoes.append({QStringLiteral("000002"), QStringLiteral("01"), QStringLiteral("0001"),
                          QStringLiteral("2312-05"), QStringLiteral("PROFESSOR")});
    if (falta == u"pis ausente") bia.pis = QStringLiteral("   ");
    if (falta == u"dois vinculos") {
      bia.cpf = QStringLiteral("123.456.789-09");
      bia.nome = QStringLiteral(" Ana ");
    }
    if (falta == u"cnpj errado") c.cnpj = QStringLiteral("12.345.678/0001-90");
    if (falta == u"cnpj branco") c.cnpj = QStringLiteral("  .   .   /    -  ");
    if (falta == u"ibge") c.codigoIbge = QStringLiteral("270430");
    if (falta == u"analista") c.analista.cpf = QStringLiteral("111.222.333-44");
    if (falta == u"telefone analista") c.analista.telefone = QStringLiteral("(82)3333-ABCD");
    if (falta == u"cpf ausente") bia.cpf.clear();
    if (falta == u"cpf e pis errados") {
      bia.cpf = QStringLiteral("123.456.789-00");
      bia.pis = QStringLiteral("12345");
    }
    if (falta == u"nome") bia.nome = QStringLiteral("  ");
    if (falta == u"matricula") bia.codigo = QStringLiteral("00000B");
    if (falta == u"sem admissao") bia.admissao = {};
    if (falta == u"nascimento") bia.nascimento = QDate(2010, 1, 5);
    if (falta == u"cbo") f.informacoes[0].cbo = QStringLiteral("2312-0A");
    if (falta == u"dois nomes") bia.cpf = QStringLiteral("123.456.789-09");
    if (falta == u"nome sem letras") bia.nome = QStringLiteral(".  -");
    if (falta == u"negativo")
      f.lancamentos.append({QStringLiteral("000002"), QStringLiteral("01"), QStringLiteral("001"),
                            QStringLiteral("0001"), QStringLiteral("C"), -R("99999.00")});
    if (falta == u"descricoes") {
      f.locacoes.append({QStringLiteral("0002"), {}});
      f.rubricas.append({QStringLiteral("002"), {}});
      f.rubricas.append({QStringLiteral("003"), QStringLiteral(" \r\n")});
    }
    f.empregados.append(bia);
    const std::optional<QString> r = ConfereFontes(c, f);
    QCOMPARE(r.value_or(QString()), mensagem);
  }

  // Each line of block K is its employee's, whether he comes after the one before, before
  // him, again, or is not in the register: a refused amount names him.
  void donoDasLinhasK() {
    Fontes f;
    for (const auto& [nome, cpf] :
         {std::pair{"ANA", "123.456.789-09"}, std::pair{"BIA", "222.333.444-05"},
          std::pair{"CAIO", "111.444.777-35"}})
      f.empregados.append({QStringLiteral("00000%1").arg(f.empregados.size() + 1),
                           QString::fromLatin1(cpf),
                           {},
                           QString::fromLatin1(nome),
                           {},
                           QDate(2010, 1, 4)});
    f.rubricas.append({QStringLiteral("001"), QStringLiteral("SALARIO")});
    for (const char* const codigo : {"000003", "000001", "000002", "000009", "000002", "000001"})
      f.lancamentos.append({QString::fromLatin1(codigo),
                            QStringLiteral("01"),
                            QStringLiteral("001"),
                            {},
                            QStringLiteral("C"),
                            -R("1.00")});
    const QString valor = QStringLiteral(
        ": evento 001 - SALARIO: valor -1,00 negativo, e o campo \"VLR_RUBR\" não tem sinal");
    const QStringList donos = {QStringLiteral("000003 - CAIO"), QStringLiteral("000001 - ANA"),
                               QStringLiteral("000002 - BIA"), QStringLiteral("000009")};
    QString esperado = QStringLiteral(
        "Atenção, arquivo não gerado. Corrija e gere de novo:\nNo cadastro do servidor:");
    for (const QString& d : donos)
      esperado += u'\n' + d + valor;
    QCOMPARE(ConfereFontes(cabecalho(), f).value_or(QString()), esperado);
  }

  // An event without a description in the database refuses the file naming it; an earlier
  // file stays.
  void eventoSemDescricaoNoBanco() {
    BancoTeste banco;
    bd::Conexao& con = banco.conexao();
    Insere(con, EventoTeste{.id = QStringLiteral("901")});
    Insere(con, EventoTeste{.id = QStringLiteral("902")});
    con.executar(QStringLiteral("UPDATE EVENTOS SET EVENTO = NULL WHERE IDEVENTO = '902'"));
    QTemporaryDir pasta;
    const QString caminho = QDir(pasta.path()).filePath(QStringLiteral("M.txt"));
    QVERIFY(GravaAnterior(caminho));
    bool perguntado = false;
    const Resultado r = Gera(con, cabecalho(), caminho, {}, [&] { return perguntado = true; });
    QVERIFY(!r.gravado);
    QVERIFY(r.recusado);
    QVERIFY(!perguntado);
    QCOMPARE(r.mensagem,
             QStringLiteral("Atenção, arquivo M.txt não gerado. Corrija e gere de novo:\n"
                            "Em \"Eventos, código 902\": nome do evento não informado"));
    QCOMPARE(LinhasArquivo(caminho), QStringList({"ANTERIOR"}));
  }

  // Every check passed, the question answered "no": nothing written.
  void desistenciaNaoGrava() {
    BancoTeste banco;
    QTemporaryDir pasta;
    const QString caminho = QDir(pasta.path()).filePath(QStringLiteral("M.txt"));
    QVERIFY(GravaAnterior(caminho));
    const Resultado r = Gera(banco.conexao(), cabecalho(), caminho, {}, [] { return false; });
    QVERIFY(r.desistiu);
    QVERIFY(!r.gravado);
    QCOMPARE(LinhasArquivo(caminho), QStringList({"ANTERIOR"}));
  }

  void refusalWritesNothing() {
    BancoTeste banco;
    Cabecalho c = cabecalho();
    c.cnpj.clear();
    QTemporaryDir pasta;
    const QString caminho = QDir(pasta.path()).filePath(QStringLiteral("M.txt"));
    const Resultado r = Gera(banco.conexao(), c, caminho);
    QVERIFY(!r.gravado);
    QCOMPARE(r.mensagem, QStringLiteral("Procedimento Cancelado! \n\nCNPJ não informada."));
    QVERIFY(!QFile::exists(caminho));
  }
};

QTEST_GUILESS_MAIN(TstManad)
#include "tst_manad.moc"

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
    "K050|12345678000195||000001|12345678909|12345678900||JOS\xC9"
    " DA SILVA|06051980|04012010||1|4||\r\n"
    "K050|12345678000195||000002|11144477735|||MARIA SOUZA||04012010||1|4||\r\n"
    "K050|12345678000195||000010|52998224725|||ANA  LIMA||04012010||1|4||\r\n"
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
    "K250|12345678000195|1|0001|000001|||||PROFESSOR|||0,00|0,00\r\n"
    "K250|12345678000195|1|0001|000002|||||PROFESSOR|||0,00|0,00\r\n"
    "K250|12345678000195|1|0001|000010|||||PROFESSOR|||0,00|0,00\r\n"
    "K250|12345678000195|1|0001|000001|||||PROFESSOR|||0,00|0,00\r\n"
    "K250|12345678000195|1|0001|000002|||||PROFESSOR|||0,00|0,00\r\n"
    "K250|12345678000195|1|0001|000010|||||PROFESSOR|||0,00|0,00\r\n"
    "K250|12345678000195|2|0001|000001|||||PROFESSOR|||0,00|0,00\r\n"
    "K250|12345678000195|2|0001|000002|||||PROFESSOR|||0,00|0,00\r\n"
    "K250|12345678000195|2|0001|000010|||||PROFESSOR|||0,00|0,00\r\n"
    "K300|12345678000195|1|0001|000001||001|1234,56|P|1|1\r\n"
    "K300|12345678000195|1|0001|000001||501|135,80|D|1|1\r\n"
    "K300|12345678000195|1|0001|000001||901|0,01|P|1|1\r\n"
    "K300|12345678000195|1|0001|000002||001|1234,56|P|1|1\r\n"
    "K300|12345678000195|1|0001|000002||501|135,80|D|1|1\r\n"
    "K300|12345678000195|1|0001|000010||001|1234,56|P|1|1\r\n"
    "K300|12345678000195|1|0001|000010||501|135,80|D|1|1\r\n"
    "K300|12345678000195|1|0001|000010||901|0,01|P|1|1\r\n"
    "K300|12345678000195|1|0001|000001||001|1234,56|P|1|1\r\n"
    "K300|12345678000195|1|0001|000001||501|135,80|D|1|1\r\n"
    "K300|12345678000195|1|0001|000001||901|0,01|P|1|1\r\n"
    "K300|12345678000195|1|0001|000002||001|1234,56|P|1|1\r\n"
    "K300|12345678000195|1|0001|000002||501|135,80|D|1|1\r\n"
    "K300|12345678000195|1|0001|000010||001|1234,56|P|1|1\r\n"
    "K300|12345678000195|1|0001|000010||501|135,80|D|1|1\r\n"
    "K300|12345678000195|1|0001|000010||901|0,01|P|1|1\r\n"
    "K300|12345678000195|2|0001|000001||001|1234,56|P|1|1\r\n"
    "K300|12345678000195|2|0001|000001||501|135,80|D|1|1\r\n"
    "K300|12345678000195|2|0001|000001||901|0,01|P|1|1\r\n"
    "K300|12345678000195|2|0001|000002||001|1234,56|P|1|1\r\n"
    "K300|12345678000195|2|0001|000002||501|135,80|D|1|1\r\n"
    "K300|12345678000195|2|0001|000010||001|1234,56|P|1|1\r\n"
    "K300|12345678000195|2|0001|000010||501|135,80|D|1|1\r\n"
    "K300|12345678000195|2|0001|000010||901|0,01|P|1|1\r\n"
    "K300|12345678000195|4||000001||901|1000000,00|P|1|1\r\n"
    "K990|63\r\n"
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
    "9900|K300|25\r\n"
    "9900|K990|1\r\n"
    "9900|9001|1\r\n"
    "9900|9990|1\r\n"
    "9900|9999|1\r\n"
    "9900|9900|15\r\n"
    "9990|17\r\n"
    "9999|85\r\n";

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
    f.informacoes.append({QStringLiteral("000123"), QStringLiteral("13"), QStringLiteral("0001"),
                          QStringLiteral("231205"), QStringLiteral("PROFESSOR")});
    f.lancamentos.append({QStringLiteral("000123"), QStringLiteral("05"), QStringLiteral("001"),
                          QStringLiteral("0001"), QStringLiteral("C"), R("1234.50")});
    f.lancamentos.append({QStringLiteral("000123"),
                          QStringLiteral("14"),
                          QStringLiteral("200"),
                          {},
                          QStringLiteral("D"),
                          R("10.00")});
    const QStringList l = Linhas(cabecalho(), f);
    QCOMPARE(l[5], QStringLiteral("K050|12345678000195||000123|12345678909|12345678900||MARIA|"
                                  "06051980|04012010||1|4||"));
    QCOMPARE(l[6], QStringLiteral("K100||0001|12345678000195|ESCOLA|"));
    QCOMPARE(l[7], QStringLiteral("K150|12345678000195||001|SALARIO"));
    QCOMPARE(l[8],
             QStringLiteral("K250|12345678000195|2|0001|000123|||231205||PROFESSOR|||0,00|0,00"));
    QCOMPARE(l[9], QStringLiteral("K300|12345678000195|1|0001|000123||001|1234,50|P|1|1"));
    QCOMPARE(l[10], QStringLiteral("K300|12345678000195|4||000123||200|10,00|D|1|1"));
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
    con.executar(QStringLiteral("UPDATE SERVIDORES SET CPF = '123.456.789-09'"));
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
    QCOMPARE(
        doTipo(l, QStringLiteral("K250")),
        QStringList{QStringLiteral("K250|12345678000195|2|0001|000001|||%1||PROFESSOR|||0,00|0,00")
                        .arg(con.consultar(QStringLiteral(
                            "SELECT CBO FROM CARGOS WHERE IDCARGO = '0001'"))[0][0]
                                 .texto())});
    QCOMPARE(doTipo(l, QStringLiteral("K300")),
             QStringList{QStringLiteral("K300|12345678000195|2|0001|000001||901|1234,50|P|1|1")});
    QCOMPARE(doTipo(l, QStringLiteral("K050")),
             QStringList{
                 QStringLiteral("K050|12345678000195||000001|12345678909|||ANA||04012010||1|4||")});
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
  // period, entries without the month's record, credits and debits, several lines of each
  // employee in each block.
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
    QTest::newRow("sem admissão") << "sem admissao"
                                  << servidores + "000002 - BIA: data de admissão não informada";
    QTest::newRow("nascida depois da admissão")
        << "nascimento"
        << servidores +
               "000002 - BIA: data de nascimento 05/01/2010 não é anterior à admissão 04/01/2010";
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

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

#include "app/arquivos/Problemas.h"
#include "app/dados/Conexao.h"
#include "app/planilha/PlanilhaCsv.h"
#include "exports/Siope.h"
#include "exports/TextoExportacao.h"
#include "support/ArquivoTeste.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"

using namespace siope;

namespace {

const QString kTitulo =
    QStringLiteral("T;Dados Gerais \\ Remuneração dos Profissionais de Educação");

// Bimester 03 of 2020: ANA (bond 1, place 12345678, 37,50 hours, FUNDEB 40), BETO (bond 3, no
// place, no hours, FUNDEB 60, no base-salary entry) and CARLA (bond 9, FUNDEB 60) in May and
// June; DAVI in a centre without a share, EVA in a plan not marked for SIOPE, FABIO suspended.
void Cenario(bd::Conexao& con) {
  for (const char* s : {
           "INSERT INTO CARGOS (IDCARGO, CARGO, N_CARGA_HORARIA) VALUES ('0001', 'PROFESSOR', "
           "37.50)",
           "INSERT INTO CARGOS (IDCARGO, CARGO) VALUES ('0002', 'AUXILIAR')",
           "INSERT INTO PCCS (IDPCCS, PCCS, SIOPE, I_TIPOCATEGORIA, I_CODIGOCATEGORIA) VALUES "
           "('0001', 'MAGISTERIO', 'S', 1, 2)",
           "INSERT INTO PCCS (IDPCCS, PCCS, SIOPE) VALUES ('0002', 'GERAL', 'N')",
           "INSERT INTO CATEGORIATIPO (I_TIPO, TIPO) VALUES (1, 'DOCENTE')",
           "INSERT INTO CATEGORIACODIGO (I_CODIGO, CATEGORIA) VALUES (2, 'PROFESSOR; INFANTIL')",
           "INSERT INTO SIOPE_LOCALEXERCICIO (CODIGO, DESCRICAO) VALUES ('12345678', 'ESCOLA A')",
           "INSERT INTO CENTROS (IDCENTRO, CENTRO, SIOPE) VALUES ('0040', 'FUNDEB 40', '40')",
           "INSERT INTO CENTROS (IDCENTRO, CENTRO, SIOPE) VALUES ('0060', 'FUNDEB 60', '60')",
           "INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0070', 'SEM FUNDEB')",
           "INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, SIOPE) VALUES ('901', 'BASE', 'C', 'S')",
           "INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO, SIOPE) VALUES ('902', 'BASE 2', 'C', 'S')",
       })
    con.executar(QString::fromLatin1(s));
  struct Pessoa {
    const char *id, *nome, *vinculo, *cargo, *pccs, *centro, *situacao, *bruto;
  };
  for (const Pessoa& p : {
           Pessoa{"00000001", "ANA", "1", "0001", "0001", "0040", "ATIVO", "3456,78"},
           Pessoa{"00000002", "BETO", "3", "0002", "0001", "0060", "ATIVO", "1500,50"},
           Pessoa{"00000003", "CARLA", "9", "0001", "0001", "0060", "ATIVO", "1000,00"},
           Pessoa{"00000004", "DAVI", "1", "0001", "0001", "0070", "ATIVO", "1000,00"},
           Pessoa{"00000005", "EVA", "1", "0001", "0002", "0040", "ATIVO", "1000,00"},
           Pessoa{"00000006", "FABIO", "1", "0001", "0001", "0040", "SUSTADO", "1000,00"},
       }) {
    const QString id = QString::fromLatin1(p.id);
    Insere(con, ServidorTeste{.id = id,
                              .nome = QString::fromLatin1(p.nome),
                              .vinculo = QString::fromLatin1(p.vinculo)});
    for (const char* mes : {"05", "06"})
      Insere(con, MensalTeste{.servidor = id,
                              .mes = QString::fromLatin1(mes),
                              .situacao = QString::fromLatin1(p.situacao),
                              .cargo = QString::fromLatin1(p.cargo),
                              .centro = QString::fromLatin1(p.centro),
                              .pccs = QString::fromLatin1(p.pccs),
                              .bruto = R(p.bruto)});
  }
  con.executar(
      QStringLiteral("UPDATE SERVIDORES SET CPF = '123.456.789-01', "
                     "SIOPE_CODIGOLOCAL = '12345678' WHERE IDSERVIDOR = '00000001'"));
  for (const char* mes : {"05", "06"}) {
    // The entry of the lowest event code is the base salary.
    Insere(con, LancamentoTeste{.servidor = QStringLiteral("00000001"),
                                .mes = QString::fromLatin1(mes),
                                .evento = QStringLiteral("902"),
                                .valor = R("999,99")});
    Insere(con, LancamentoTeste{.servidor = QStringLiteral("00000001"),
                                .mes = QString::fromLatin1(mes),
                                .evento = QStringLiteral("901"),
                                .valor = R("1250,00")});
  }
}

}  // namespace

class TstSiope : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;
  std::optional<QTemporaryDir> saida;

  bd::Conexao& con() { return banco->conexao(); }
  QStringList linhas(const QString& item) {
    return LinhasArquivo(QDir(saida->path()).filePath(NomeArquivo(item)));
  }

 private slots:
  void init() {
    banco.emplace();
    saida.emplace();
  }
  void cleanup() {
    saida.reset();
    banco.reset();
  }

  void meses_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("primeiro");
    QTest::addColumn<QString>("segundo");
    QTest::newRow("01") << "01 - Bimestre"
                        << "01"
                        << "02";
    QTest::newRow("03") << "03 - Bimestre"
                        << "05"
                        << "06";
    QTest::newRow("06") << "06 - Bimestre"
                        << "11"
                        << "12";
    QTest::newRow("vazio") << ""
                           << ""
                           << "";
  }
  void meses() {
    QFETCH(QString, item);
    QFETCH(QString, primeiro);
    QFETCH(QString, segundo);
    QCOMPARE(MesesDoBimestre(item), (Meses{primeiro, segundo}));
  }

  void regime_data() {
    QTest::addColumn<QString>("vinculo");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("descricao");
    QTest::newRow("1") << "1"
                       << "1"
                       << "Efetivo";
    QTest::newRow("2") << "2"
                       << "3"
                       << "Temporário";
    QTest::newRow("3") << "3"
                       << "2"
                       << "Temporário";
    QTest::newRow("4") << "4"
                       << "4"
                       << "Profissional da Educação em Atividade Alheia à MDE";
    QTest::newRow("5") << "5"
                       << "4"
                       << "Profissional da Educação em Atividade Alheia à MDE";
    QTest::newRow("6") << "6"
                       << "3"
                       << "Outros";
    QTest::newRow("7") << "7"
                       << "4"
                       << "Outros";
    QTest::newRow("9") << "9"
                       << "4"
                       << "Outros";
    QTest::newRow("letra") << "A"
                           << "4"
                           << "Outros";
  }
  void regime() {
    QFETCH(QString, vinculo);
    QFETCH(QString, codigo);
    QFETCH(QString, descricao);
    QCOMPARE(RegimeDoVinculo(vinculo), (Regime{codigo, descricao}));
  }

  void valores_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("compacto");
    QTest::addColumn<QString>("virgula");
    QTest::addColumn<QString>("ponto");
    QTest::newRow("inteiro") << "1250,00"
                             << "1250"
                             << "1250,00"
                             << "1250.00";
    QTest::newRow("meio") << "37,50"
                          << "37,5"
                          << "37,50"
                          << "37.50";
    QTest::newRow("centavos") << "3456,78"
                              << "3456,78"
                              << "3456,78"
                              << "3456.78";
    QTest::newRow("zero") << "0,00"
                          << "0"
                          << "0,00"
                          << "0.00";
    QTest::newRow("negativo") << "-15,20"
                              << "-15,2"
                              << "-15,20"
                              << "-15.20";
  }
  void valores() {
    QFETCH(QString, valor);
    const Dinheiro d = *Dinheiro::deTexto(valor);
    QTEST(exportacao::DinheiroCompacto(d), "compacto");
    QTEST(exportacao::DinheiroVirgula(d), "virgula");
    QTEST(d.textoSimples(), "ponto");
  }

  // No professional: the title line and the two month title lines, nothing else.
  void semLinhas() {
    QCOMPARE(
        GeraSiope(con(), saida->path(), QStringLiteral("01 - Bimestre"), QStringLiteral("2020")),
        0);
    const QString fim(15, QLatin1Char(';'));
    QCOMPARE(linhas(QStringLiteral("01 - Bimestre")),
             (QStringList{kTitulo + fim, kTitulo + QStringLiteral(" \\ 01 - Janeiro") + fim,
                          kTitulo + QStringLiteral(" \\ 02 - Fevereiro") + fim}));
  }

  void terceiroBimestre() {
    Cenario(con());
    // The query also reads, to name them, the two months of EVA (a plan not marked for SIOPE)
    // and FABIO (suspended), paid in FUNDEB centres; DAVI's centre has no share.
    QCOMPARE(LeSiope(con(), QStringLiteral("03 - Bimestre"), QStringLiteral("2020")), 10);
    int total = -1, passos = 0;
    arquivos::ListaProblemas problemas;
    QCOMPARE(GeraSiope(
                 con(), saida->path(), QStringLiteral("03 - Bimestre"), QStringLiteral("2020"),
                 [&](int n) { total = n; }, [&] { ++passos; }, &problemas),
             6);
    QCOMPARE(problemas.linhas(arquivos::Gravidade::Fora),
             (QStringList{QStringLiteral("00000005 - EVA: PCCS 0002 marcado N para o SIOPE nas "
                                         "folhas 05/2020 e 06/2020"),
                          QStringLiteral("00000006 - FABIO: situação SUSTADO nas folhas 05/2020 e "
                                         "06/2020")}));
    QCOMPARE(total, 6);
    QCOMPARE(passos, 6);
    QVERIFY(QFile::exists(QDir(saida->path()).filePath(QStringLiteral("SIOPE_03 - Bimestre.csv"))));
    const QString fim(15, QLatin1Char(';'));
    // The ";" inside the category's name is a blank: it cannot shift the fields after it.
    const QString categoria = QStringLiteral("1;DOCENTE;2;PROFESSOR  INFANTIL");
    QStringList esperado{kTitulo + fim, kTitulo + QStringLiteral(" \\ 05 - Maio") + fim};
    for (int m = 5; m <= 6; ++m) {
      const int n = (m - 5) * 3;
      if (m == 6) esperado << kTitulo + QStringLiteral(" \\ 06 - Junho") + fim;
      esperado << QStringLiteral(
                      "I;%1;%2;12345678901;ANA;12345678;ESCOLA A;37,5;%3;1;Efetivo;"
                      "1250;0;3456,78;0;3456,78")
                      .arg(n)
                      .arg(m)
                      .arg(categoria)
               << QStringLiteral("I;%1;%2;;BETO;99999999;;20;%3;2;Temporário;0;1500,5;0;0;1500,5")
                      .arg(n + 1)
                      .arg(m)
                      .arg(categoria)
               << QStringLiteral("I;%1;%2;;CARLA;99999999;;37,5;%3;4;Outros;0;1000;0;0;1000")
                      .arg(n + 2)
                      .arg(m)
                      .arg(categoria);
    }
    QCOMPARE(linhas(QStringLiteral("03 - Bimestre")), esperado);
  }

  // A name and a category as the registers may hold them: the file read back as RFC 4180 reads
  // it has the title lines and one record for each professional and month, each item with
  // its nineteen fields, and the name and category in theirs as stored: SIOPE imports the
  // file, and an apostrophe would be part of the name.
  void nomeLidoComoRfc4180_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("lido");
    QTest::newRow("aspas no início") << "\"ANA LIMA"
                                     << "\"ANA LIMA";
    QTest::newRow("aspas no meio") << "ANA \"NINA\" LIMA"
                                   << "ANA \"NINA\" LIMA";
    QTest::newRow("fim de linha") << "ANA\r\nLIMA"
                                  << "ANA  LIMA";
    QTest::newRow("mais") << "+5 ANA"
                          << "+5 ANA";
    QTest::newRow("menos") << "-3 ANA"
                           << "-3 ANA";
    QTest::newRow("arroba") << "@SUM(A1)"
                            << "@SUM(A1)";
  }
  void nomeLidoComoRfc4180() {
    QFETCH(QString, nome);
    QFETCH(QString, lido);
    Cenario(con());
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET SERVIDOR = :N WHERE IDSERVIDOR = '00000001'"),
        {{QStringLiteral("N"), nome}});
    con().executar(QStringLiteral("UPDATE CATEGORIACODIGO SET CATEGORIA = :N"),
                   {{QStringLiteral("N"), nome}});
    QCOMPARE(
        GeraSiope(con(), saida->path(), QStringLiteral("03 - Bimestre"), QStringLiteral("2020")),
        6);
    const planilha::PlanilhaCsv p = planilha::PlanilhaCsv::abre(
        QDir(saida->path()).filePath(NomeArquivo(QStringLiteral("03 - Bimestre"))));
    QCOMPARE(p.ultimaLinha(), 9);
    int itens = 0, doNome = 0;
    for (int l = 1; l <= 9; ++l) {
      if (p.celula(l, 1) != u"I") continue;
      ++itens;
      QCOMPARE(p.colunas(l), LeiauteItem().campos().size());
      QCOMPARE(p.celula(l, 12), lido);
      if (p.celula(l, 5) == lido) ++doNome;
    }
    QCOMPARE(itens, 6);
    QCOMPARE(doNome, 2);
  }

  // SIOPE identifies a professional by his CPF: one missing or failing its check digits is
  // written as its digits all the same, and the run names him once for both months.
  void cpfInvalidoNomeado() {
    Cenario(con());
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET CPF = '738098933-23' WHERE IDSERVIDOR = '00000003'"));
    arquivos::ListaProblemas pendencias;
    QCOMPARE(GeraSiope(con(), saida->path(), QStringLiteral("03 - Bimestre"),
                       QStringLiteral("2020"), {}, {}, &pendencias),
             6);
    QCOMPARE(pendencias.linhas(arquivos::Gravidade::Aviso),
             (QStringList{QStringLiteral("00000001 - ANA: CPF \"123.456.789-01\" inválido"),
                          QStringLiteral("00000002 - BETO: CPF não informado")}));
    const QStringList l = linhas(QStringLiteral("03 - Bimestre"));
    QVERIFY(l[4].startsWith(QStringLiteral("I;2;5;73809893323;CARLA;")));
  }

  // SIOPE identifies a professional by his CPF: two people under one are both named, and
  // written as the register has them; one person in both months, or with two bonds (the same
  // name, however typed), is one.
  void umCpfDuasPessoas_data() {
    QTest::addColumn<QString>("nomeDaCarla");
    QTest::addColumn<bool>("nomeado");
    QTest::newRow("duas pessoas") << QStringLiteral("CARLA") << true;
    QTest::newRow("dois vínculos") << QStringLiteral("beto") << false;
  }
  void umCpfDuasPessoas() {
    QFETCH(QString, nomeDaCarla);
    QFETCH(bool, nomeado);
    Cenario(con());
    con().executar(QStringLiteral("UPDATE SERVIDORES SET CPF = '738.098.933-23'"));
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET SERVIDOR = :N WHERE IDSERVIDOR = '00000003'"),
        {{QStringLiteral("N"), nomeDaCarla}});
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET CPF = '111.444.777-35' "
                       "WHERE IDSERVIDOR = '00000001'"));
    arquivos::ListaProblemas problemas;
    QCOMPARE(GeraSiope(con(), saida->path(), QStringLiteral("03 - Bimestre"),
                       QStringLiteral("2020"), {}, {}, &problemas),
             6);
    QCOMPARE(problemas.linhas(arquivos::Gravidade::Aviso),
             nomeado ? QStringList{QStringLiteral(
                           "CPF \"738.098.933-23\" em nomes diferentes (duas pessoas não têm o "
                           "mesmo CPF): 00000002 - BETO; 00000003 - CARLA")}
                     : QStringList());
    QCOMPARE(linhas(QStringLiteral("03 - Bimestre")).filter(QStringLiteral(";73809893323;")).size(),
             4);
  }

  // Only the first month has rows: the second month's title closes the file.
  void segundoMesVazio() {
    Cenario(con());
    con().executar(QStringLiteral("DELETE FROM MENSAL WHERE MES = '06'"));
    GeraSiope(con(), saida->path(), QStringLiteral("03 - Bimestre"), QStringLiteral("2020"));
    const QStringList l = linhas(QStringLiteral("03 - Bimestre"));
    QCOMPARE(l.size(), 6);
    QVERIFY(l[5].startsWith(kTitulo + QStringLiteral(" \\ 06 - Junho")));
  }
};

QTEST_GUILESS_MAIN(TstSiope)
#include "tst_siope.moc"

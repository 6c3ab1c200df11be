#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

#include "LiteralMysql.h"
#include "app/arquivos/Problemas.h"
#include "app/arquivos/RegistroLista.h"
#include "app/dados/Conexao.h"
#include "app/nucleo/uGlobalRotinas.h"
#include "app/planilha/PlanilhaCsv.h"
#include "exports/ScriptsTransparencia.h"
#include "exports/Transparencia.h"
#include "support/ArquivoTeste.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"

using namespace transparencia;

Q_DECLARE_METATYPE(transparencia::Modelo)

namespace {

// 2020: "jose da silva" (CPF with marks, transparency "S") active all year, gross 2000,00, net
// 1234,50; "MARIA" (CPF without marks, transparency "N") active in March, net 800,00; "ZECA"
// (transparency "S") active in March with net 0; "SUSTADO" suspended in March.
void Cenario(bd::Conexao& con) {
  for (const char* s : {
           "INSERT INTO CARGOS (IDCARGO, CARGO) VALUES ('0001', 'PROFESSOR')",
           "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO, IDSECRETARIA) VALUES ('0001', 'ESCOLA', "
           "'0009')",
           "INSERT INTO SECRETARIAS (IDSECRETARIA, SECRETARIA) VALUES ('0009', 'EDUCAÇÃO')",
           "INSERT INTO FUNCOES (IDFUNCAO, FUNCAO) VALUES ('0001', 'DIRETOR')",
       })
    con.executar(QString::fromUtf8(s));
  struct Pessoa {
    const char *id, *nome, *cpf, *transparencia;
  };
  for (const Pessoa& p : {Pessoa{"00000001", "jose da silva", "123.456.789-09", "S"},
                          Pessoa{"00000002", "MARIA", "12345678909", "N"},
                          Pessoa{"00000003", "ZECA", "111.222.333-44", "S"},
                          Pessoa{"00000004", "SUSTADO", "111.222.333-44", "S"}}) {
    Insere(con,
           ServidorTeste{.id = QString::fromLatin1(p.id), .nome = QString::fromLatin1(p.nome)});
    con.executar(QStringLiteral("UPDATE SERVIDORES SET CPF = :C, TRANSPARENCIA = :T WHERE "
                                "IDSERVIDOR = :I"),
                 {{QStringLiteral("C"), QString::fromLatin1(p.cpf)},
                  {QStringLiteral("T"), QString::fromLatin1(p.transparencia)},
                  {QStringLiteral("I"), QString::fromLatin1(p.id)}});
  }
  for (int m = 1; m <= 12; ++m)
    Insere(con, MensalTeste{.servidor = QStringLiteral("00000001"),
                            .mes = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')),
                            .cargo = QStringLiteral("0001"),
                            .locacao = QStringLiteral("0001"),
                            .bruto = R("2000,00"),
                            .liquido = R("1234,50")});
  Insere(con, MensalTeste{.servidor = QStringLiteral("00000002"),
                          .mes = QStringLiteral("03"),
                          .cargo = QStringLiteral("0001"),
                          .bruto = R("900,00"),
                          .liquido = R("800,00")});
  Insere(con, MensalTeste{.servidor = QStringLiteral("00000003"),
                          .mes = QStringLiteral("03"),
                          .bruto = R("0,00"),
                          .liquido = R("0,00")});
  Insere(con, MensalTeste{.servidor = QStringLiteral("00000004"),
                          .mes = QStringLiteral("03"),
                          .situacao = QStringLiteral("SUSTADO"),
                          .bruto = R("900,00"),
                          .liquido = R("800,00")});
  con.executar(QStringLiteral("UPDATE MENSAL SET N_DESCONTOS = N_BRUTO - N_LIQUIDO"));
}

}  // namespace

class TstTransparencia : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;
  std::optional<QTemporaryDir> saida;

  bd::Conexao& con() { return banco->conexao(); }
  QString caminho(const QString& nome) const { return QDir(saida->path()).filePath(nome); }

 private slots:
  void init() {
    banco.emplace();
    saida.emplace();
  }
  void cleanup() {
    saida.reset();
    banco.reset();
  }

  // Only digits 4 to 9 are published, whatever punctuation the CPF is stored with; a CPF
  // without eleven digits publishes nothing.
  void mascaraCpf_data() {
    QTest::addColumn<QString>("cpf");
    QTest::addColumn<QString>("mascara");
    QTest::newRow("pontuado") << "123.456.789-09"
                              << "***.456.789-**";
    QTest::newRow("sem pontos") << "12345678909"
                                << "***.456.789-**";
    QTest::newRow("só o traço") << "738098933-23"
                                << "***.098.933-**";
    QTest::newRow("com brancos") << " 738 098 933 23 "
                                 << "***.098.933-**";
    QTest::newRow("curto") << "123"
                           << "";
    QTest::newRow("doze dígitos") << "1234567890912"
                                  << "";
    QTest::newRow("vazio") << ""
                           << "";
    QTest::newRow("brancos") << "   "
                             << "";
  }
  void mascaraCpf() {
    QFETCH(QString, cpf);
    QTEST(arquivos::Mascarado(SomenteNumeros(cpf)), "mascara");
  }

  // One CPF stored three ways is published as one text in every transparency file: masked in
  // the monthly file, whole in the register's mask in the yearly file and the scripts.
  void cpfGuardadoDeTresModos_data() {
    QTest::addColumn<QString>("guardado");
    QTest::newRow("pontuado") << "738.098.933-23";
    QTest::newRow("só dígitos") << "73809893323";
    QTest::newRow("só o traço") << "738098933-23";
  }
  void cpfGuardadoDeTresModos() {
    QFETCH(QString, guardado);
    Cenario(con());
    con().executar(QStringLiteral("UPDATE SERVIDORES SET CPF = :C WHERE IDSERVIDOR = '00000001'"),
                   {{QStringLiteral("C"), guardado}});
    arquivos::ListaProblemas pendencias;
    GeraMensal(con(), saida->path(), Periodo::De(3, 2020), {}, &pendencias);
    QCOMPARE(LinhasArquivo(caminho(QStringLiteral("TRANSPARENCIA_03 - Março.csv"))).value(0),
             QStringLiteral("00000001;JOSE DA SILVA;***.098.933-**;0001;PROFESSOR;1234,50;"));
    GeraAnual(con(), saida->path(), QStringLiteral("2020"), {}, &pendencias);
    QCOMPARE(LinhasArquivo(caminho(QStringLiteral("TransparenciaFolha_2020.csv")))
                 .value(1)
                 .section(u';', 0, 1),
             QStringLiteral("jose da silva;738.098.933-23"));
    for (const Modelo modelo : {Modelo::LocacaoI, Modelo::SecretariaI, Modelo::II}) {
      GeraScript(con(), saida->path(), modelo, Periodo::De(3, 2020), {}, &pendencias);
      const QString texto =
          LinhasArquivo(caminho(NomeScript(modelo, Periodo::De(3, 2020)))).join(u'\n');
      QVERIFY2(texto.contains(
                   QStringLiteral("( '00000001'  , '03'  , '2020'  , '1'  , '738.098.933-23'  , ")),
               qPrintable(texto));
    }
    // The valid CPF is never named; the scenario's "111.222.333-44" of ZECA is.
    QVERIFY(!pendencias.avisos().contains(QLatin1String("jose da silva")));
  }

  // An invalid CPF is written as the register has it (the monthly file publishes no part of
  // one its kind refuses), and the run names the employee; each employee once per run.
  void cpfInvalido_data() {
    QTest::addColumn<QVariant>("cpf");
    QTest::addColumn<QString>("mascarado");
    QTest::addColumn<QString>("inteiro");
    QTest::addColumn<QString>("problema");
    QTest::newRow("curto") << QVariant(QStringLiteral("123")) << ""
                           << "123"
                           << "CPF \"123\" inválido";
    QTest::newRow("dígito errado") << QVariant(QStringLiteral("738.098.933-24")) << ""
                                   << "738.098.933-24"
                                   << "CPF \"738.098.933-24\" inválido";
    QTest::newRow("nulo") << QVariant() << ""
                          << ""
                          << "CPF não informado";
    QTest::newRow("vazio") << QVariant(QStringLiteral("")) << ""
                           << ""
                           << "CPF não informado";
    QTest::newRow("brancos") << QVariant(QStringLiteral("   ")) << ""
                             << ""
                             << "CPF não informado";
  }
  void cpfInvalido() {
    QFETCH(QVariant, cpf);
    QFETCH(QString, mascarado);
    QFETCH(QString, inteiro);
    QFETCH(QString, problema);
    Cenario(con());
    con().executar(QStringLiteral("UPDATE SERVIDORES SET CPF = '111.444.777-35'"));
    if (!cpf.isValid())
      con().executar(
          QStringLiteral("UPDATE SERVIDORES SET CPF = NULL WHERE IDSERVIDOR = '00000001'"));
    else
      con().executar(QStringLiteral("UPDATE SERVIDORES SET CPF = :C WHERE IDSERVIDOR = '00000001'"),
                     {{QStringLiteral("C"), cpf.toString()}});
    const QString linha = QStringLiteral("00000001 - jose da silva: ") + problema;

    arquivos::ListaProblemas mensal;
    QCOMPARE(GeraMensal(con(), saida->path(), Periodo::De(3, 2020), {}, &mensal), 2);
    QCOMPARE(LinhasArquivo(caminho(QStringLiteral("TRANSPARENCIA_03 - Março.csv"))).value(0),
             QStringLiteral("00000001;JOSE DA SILVA;%1;0001;PROFESSOR;1234,50;").arg(mascarado));
    // The monthly file names the employees in capitals, as it writes them.
    QCOMPARE(mensal.linhas(arquivos::Gravidade::Aviso),
             QStringList{QStringLiteral("00000001 - JOSE DA SILVA: ") + problema});

    arquivos::ListaProblemas anual;
    QCOMPARE(GeraAnual(con(), saida->path(), QStringLiteral("2020"), {}, &anual), 13);
    QCOMPARE(LinhasArquivo(caminho(QStringLiteral("TransparenciaFolha_2020.csv")))
                 .value(1)
                 .section(u';', 0, 1),
             QStringLiteral("jose da silva;") + inteiro);
    QCOMPARE(anual.linhas(arquivos::Gravidade::Aviso), QStringList{linha});

    arquivos::ListaProblemas script;
    QCOMPARE(GeraScript(con(), saida->path(), Modelo::II, Periodo::De(3, 2020), {}, &script), 2);
    QVERIFY(LinhasArquivo(caminho(NomeScript(Modelo::II, Periodo::De(3, 2020))))
                .join(u'\n')
                .contains(QStringLiteral("'1'  , '%1'  , 'jose da silva'").arg(inteiro)));
    QCOMPARE(script.linhas(arquivos::Gravidade::Aviso), QStringList{linha});
    QVERIFY(script.avisos().startsWith(QStringLiteral("Atenção, o arquivo foi gravado")));
  }

  // Every active employee with a positive net pay, the transparency flag ignored.
  void mensal() {
    Cenario(con());
    int total = -1;
    QCOMPARE(
        GeraMensal(con(), saida->path(), Periodo::De(3, 2020), {[&](int n) { total = n; }, {}, {}}),
        2);
    QCOMPARE(total, 2);
    QCOMPARE(LinhasArquivo(caminho(QStringLiteral("TRANSPARENCIA_03 - Março.csv"))),
             (QStringList{"00000001;JOSE DA SILVA;***.456.789-**;0001;PROFESSOR;1234,50;",
                          "00000002;MARIA;***.456.789-**;0001;PROFESSOR;800,00;"}));
  }

  void mensalVazio() {
    QCOMPARE(GeraMensal(con(), saida->path(), Periodo()), 0);
    QFile f(caminho(QStringLiteral("TRANSPARENCIA_.csv")));
    QVERIFY(f.exists());
    QCOMPARE(f.size(), 0);
  }

  // The months in order, one line per active month of each employee marked for transparency.
  void anual() {
    Cenario(con());
    // The query also reads the two paid month records the file leaves out, to name them.
    QCOMPARE(LeAnual(con(), QStringLiteral("2020")), 15);
    arquivos::ListaProblemas problemas;
    QCOMPARE(GeraAnual(con(), saida->path(), QStringLiteral("2020"), {}, &problemas), 13);
    QCOMPARE(
        problemas.linhas(arquivos::Gravidade::Fora),
        (QStringList{QStringLiteral("00000002 - MARIA: marcado N para a Transparência"),
                     QStringLiteral("00000004 - SUSTADO: situação SUSTADO na folha 03/2020")}));
    const QStringList l = LinhasArquivo(caminho(QStringLiteral("TransparenciaFolha_2020.csv")));
    QCOMPARE(l.size(), 14);
    QCOMPARE(l[0], QStringLiteral("NOME;CPF;CARGO;LOCACAO;N_REMUNERACAO;N_ABONO;N_EVENTUAIS;"
                                  "N_DESCONTOS;N_LIQUIDO;VINCULO;ANO;MES;MATRICULA"));
    QCOMPARE(l[1], QStringLiteral("jose da silva;123.456.789-09;PROFESSOR;ESCOLA;2000.00;0.00;"
                                  "0.00;765.50;1234.50;1;2020;01;00000001"));
    QCOMPARE(l[3], QStringLiteral("ZECA;111.222.333-44;;;0.00;0.00;0.00;0.00;0.00;1;2020;03;"
                                  "00000003"));
    QStringList meses;
    for (int i = 1; i < l.size(); ++i)
      if (l[i].endsWith(QLatin1String("00000001"))) meses << l[i].section(u';', 11, 11);
    QCOMPARE(meses.size(), 12);
    QCOMPARE(meses.last(), QStringLiteral("12"));
  }

  // A name as a register may hold it: both files read back as RFC 4180 reads them have the
  // records written (the yearly one under its header), each with the same count of fields,
  // and the name in its field, a text a spreadsheet would take for a formula after an
  // apostrophe; a name without a letter names nobody and is published empty.
  void nomeLidoComoRfc4180_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("lido");
    QTest::newRow("aspas no início") << "\"ZECA O FILHO"
                                     << "\"ZECA O FILHO";
    QTest::newRow("aspas no meio") << "JOSE \"ZECA\" SILVA"
                                   << "JOSE \"ZECA\" SILVA";
    QTest::newRow("separador") << "ZECA; O FILHO"
                               << "ZECA  O FILHO";
    QTest::newRow("fim de linha") << "ZECA\r\nO FILHO"
                                  << "ZECA  O FILHO";
    QTest::newRow("igual") << "=1+1" << QString();
    QTest::newRow("mais") << "+5 SILVA"
                          << "'+5 SILVA";
    QTest::newRow("menos") << "-3 SILVA"
                           << "'-3 SILVA";
    QTest::newRow("arroba") << "@SUM(A1)"
                            << "'@SUM(A1)";
  }
  void nomeLidoComoRfc4180() {
    QFETCH(QString, nome);
    QFETCH(QString, lido);
    Cenario(con());
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET SERVIDOR = :N WHERE IDSERVIDOR = '00000001'"),
        {{QStringLiteral("N"), nome}});
    QCOMPARE(GeraMensal(con(), saida->path(), Periodo::De(3, 2020)), 2);
    QCOMPARE(GeraAnual(con(), saida->path(), QStringLiteral("2020")), 13);
    const planilha::PlanilhaCsv mensal =
        planilha::PlanilhaCsv::abre(caminho(QStringLiteral("TRANSPARENCIA_03 - Março.csv")));
    QCOMPARE(mensal.ultimaLinha(), 2);
    int linhasDoNome = 0;
    for (int l = 1; l <= 2; ++l) {
      QCOMPARE(mensal.colunas(l), LeiauteMensal().campos().size() + 1);
      if (mensal.celula(l, 1) != u"00000001") continue;
      QCOMPARE(mensal.celula(l, 2), lido);
      ++linhasDoNome;
    }
    const planilha::PlanilhaCsv anual =
        planilha::PlanilhaCsv::abre(caminho(QStringLiteral("TransparenciaFolha_2020.csv")));
    QCOMPARE(anual.ultimaLinha(), 14);
    for (int l = 1; l <= 14; ++l) {
      QCOMPARE(anual.colunas(l), LeiauteAnual().campos().size());
      if (anual.celula(l, 13) != u"00000001") continue;
      QCOMPARE(anual.celula(l, 1), lido);
      ++linhasDoNome;
    }
    QCOMPARE(linhasDoNome, 13);
  }

  void anualVazio() {
    QCOMPARE(GeraAnual(con(), saida->path(), QStringLiteral("2019")), 0);
    QCOMPARE(LinhasArquivo(caminho(QStringLiteral("TransparenciaFolha_2019.csv"))).size(), 1);
  }

  // --- Scripts ---

  void nomesECabeca_data() {
    QTest::addColumn<Modelo>("modelo");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("tamanho");
    QTest::newRow("locacao") << Modelo::LocacaoI
                             << "script_TransparenciaFolha_Locacao_Modelo_I_032020.sql" << 487;
    QTest::newRow("secretaria") << Modelo::SecretariaI
                                << "script_TransparenciaFolha_Secretaria_Modelo_I_032020.sql"
                                << 487;
    QTest::newRow("II") << Modelo::II << "script_TransparenciaFolha_Modelo_II_032020.sql" << 423;
  }
  void nomesECabeca() {
    QFETCH(Modelo, modelo);
    QTEST(NomeScript(modelo, Periodo::De(3, 2020)), "nome");
    const QString cabeca = CabecaInsert(modelo);
    QTEST(int(cabeca.size()), "tamanho");
    QVERIFY(cabeca.startsWith(QStringLiteral("INSERT INTO SALARIOS_SUBSIDIOS(") +
                              QString(22, QLatin1Char(' ')) + QStringLiteral("MATRICULA,")));
    QVERIFY(cabeca.endsWith(QStringLiteral("N_LIQUIDO) VALUES ")));
    QCOMPARE(LinhaDelete(Periodo::De(3, 2020)),
             QStringLiteral("DELETE FROM SALARIOS_SUBSIDIOS WHERE MES = '03' AND ANO = '2020';"));
  }

  // A text of a row: quoted, accents and ordinals plain, quotes and backslashes doubled, a line
  // break or a tab a blank; any other character kept.
  void textoSql_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("literal");
    QTest::newRow("acentos") << "JOÃO DA CONCEIÇÃO"
                             << "'JOAO DA CONCEICAO'";
    QTest::newRow("aspas") << "D'ÁVILA"
                           << "'D''AVILA'";
    QTest::newRow("vazio") << ""
                           << "''";
    QTest::newRow("barra invertida") << "ZÉ D'ÁVILA \\"
                                     << "'ZE D''AVILA \\\\'";
    QTest::newRow("quebra de linha") << "ZÉ\r\nD'ÁVILA\t"
                                     << "'ZE  D''AVILA '";
    QTest::newRow("ordinal") << "Nº 1ª"
                             << "'No 1a'";
  }
  void textoSql() {
    QFETCH(QString, nome);
    QFETCH(QString, literal);
    arquivos::RegistroLista r(LeiauteScript(Modelo::II),
                              arquivos::Dono::Servidor(QStringLiteral("1"), QStringLiteral("X")));
    QStringList valores(ColunasScript(Modelo::II).size());
    valores[ColunasScript(Modelo::II).indexOf(QStringLiteral("CARGO"))] = nome;
    r.valores(valores);
    const QVector<arquivos::CampoLista>& campos = LeiauteScript(Modelo::II).campos();
    for (int i = 0; i < campos.size(); ++i)
      if (campos[i].quantia) r.valor(i, Dinheiro(), arquivos::Referente::Total(campos[i].nome));
    QCOMPARE(r.textos().value(ColunasScript(Modelo::II).indexOf(QStringLiteral("CARGO"))), literal);
  }

  // A name ending in "\" and one with "\'" inside: a MySQL portal reads each name whole and
  // nothing after it as SQL; sqlite3, standard SQL, runs the script and keeps two backslashes.
  void barraInvertidaEAspas() {
    const QString sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite.isEmpty()) QSKIP("sqlite3 ausente (scripts/setup o instala)");
    Cenario(con());
    const QStringList nomes{QStringLiteral("D'AVILA \\"),
                            QStringLiteral("ZECA \\' OR 1=1; DELETE FROM SALARIOS_SUBSIDIOS; --")};
    con().executar(QStringLiteral("UPDATE SERVIDORES SET SERVIDOR = :N, TRANSPARENCIA = 'S' "
                                  "WHERE IDSERVIDOR = '00000002'"),
                   {{QStringLiteral("N"), nomes[0]}});
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET SERVIDOR = :N WHERE IDSERVIDOR = '00000003'"),
        {{QStringLiteral("N"), nomes[1]}});
    QCOMPARE(GeraScript(con(), saida->path(), Modelo::II, Periodo::De(3, 2020)), 3);
    const QString arquivo = caminho(NomeScript(Modelo::II, Periodo::De(3, 2020)));
    const QString texto = LinhasArquivo(arquivo).join(QLatin1Char('\n'));
    const QStringList literais{
        QStringLiteral("'D''AVILA \\\\'"),
        QStringLiteral("'ZECA \\\\'' OR 1=1; DELETE FROM SALARIOS_SUBSIDIOS; --'")};
    for (int i = 0; i < nomes.size(); ++i) {
      qsizetype inicio = texto.indexOf(literais[i]);
      QVERIFY2(inicio >= 0, qPrintable(literais[i]));
      const qsizetype fim = inicio + literais[i].size();
      QCOMPARE(LiteralMysql(texto, inicio).value_or(QStringLiteral("<aberto>")), nomes[i]);
      QCOMPARE(inicio, fim);
    }

    QFile script(arquivo);
    QVERIFY(script.open(QIODevice::ReadOnly));
    QProcess p;
    p.start(sqlite, {QStringLiteral(":memory:")});
    QStringList colunas;
    for (const QString& c : ColunasScript(Modelo::II))
      colunas << c + (c.startsWith(QLatin1String("N_")) ? QStringLiteral(" NUMERIC(15,2)")
                                                        : QStringLiteral(" VARCHAR(200)"));
    p.write("CREATE TABLE SALARIOS_SUBSIDIOS (" + colunas.join(QStringLiteral(", ")).toUtf8() +
            ");\n" + script.readAll() + "SELECT NOME FROM SALARIOS_SUBSIDIOS ORDER BY NOME;\n");
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()), QString());
    QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()),
             QStringLiteral("D'AVILA \\\\\nZECA \\\\' OR 1=1; DELETE FROM SALARIOS_SUBSIDIOS; "
                            "--\njose da silva\n"));
  }

  // A run killed halfway left its temporary file; the next run of the export removes it.
  void restoDeGeracaoInterrompidaRemovido() {
    const QString resto =
        caminho(QStringLiteral("script_TransparenciaFolha_Modelo_II_022020.sql.x7k2p9.gravando"));
    QFile f(resto);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("DELETE FROM SALARIOS_SUBSIDIOS WHERE MES = 02");
    f.close();
    QCOMPARE(GeraScript(con(), saida->path(), Modelo::II, Periodo::De(3, 2020)), 0);
    QCOMPARE(QDir(saida->path()).entryList(QDir::Files),
             QStringList{NomeScript(Modelo::II, Periodo::De(3, 2020))});
  }

  // One employee: the DELETE line, the head, one row ending "  );".
  void umServidor_data() {
    QTest::addColumn<Modelo>("modelo");
    QTest::addColumn<QString>("linha");
    const QString inicio = QStringLiteral(
        "( '00000001'  , '03'  , '2020'  , '1'  , '123.456.789-09'  , 'JOAO DA CONCEICAO'  , ");
    const QString fim = QStringLiteral("1234.50  , 0.00  , 0.00  , 0.00  , 1234.50  );");
    QTest::newRow("locacao") << Modelo::LocacaoI
                             << inicio + QStringLiteral("'PROFESSOR'  , ''  , 'ESCOLA'  , ") + fim;
    QTest::newRow("secretaria") << Modelo::SecretariaI
                                << inicio + QStringLiteral("'PROFESSOR'  , ''  , 'EDUCACAO'  , ") +
                                       fim;
    QTest::newRow("II") << Modelo::II << inicio + QStringLiteral("'PROFESSOR'  , ") + fim;
  }
  void umServidor() {
    QFETCH(Modelo, modelo);
    QFETCH(QString, linha);
    Cenario(con());
    con().executar(
        QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, IDVINCULO, "
                       "CPF, TRANSPARENCIA) VALUES ('00000001', 'JOÃO DA CONCEIÇÃO', '1', "
                       "'123.456.789-09', 'S')")
            .replace(QLatin1String("'00000001', 'JO"), QLatin1String("'00000009', 'JO")));
    con().executar(QStringLiteral("DELETE FROM SERVIDORES WHERE IDSERVIDOR <> '00000009'"));
    con().executar(QStringLiteral("UPDATE SERVIDORES SET IDSERVIDOR = '00000001'"));
    con().executar(
        QStringLiteral("UPDATE MENSAL SET N_LIQUIDO = 1234.5, N_BRUTO = 1234.5, "
                       "N_DESCONTOS = NULL"));
    bool perguntou = false;
    QCOMPARE(GeraScript(con(), saida->path(), modelo, Periodo::De(3, 2020),
                        {{}, [&] { return perguntou = true; }, {}}),
             1);
    QVERIFY(perguntou);
    const QStringList l = LinhasArquivo(caminho(NomeScript(modelo, Periodo::De(3, 2020))));
    QCOMPARE(l, (QStringList{LinhaDelete(Periodo::De(3, 2020)), CabecaInsert(modelo), linha}));
  }

  void recusado() {
    Cenario(con());
    QCOMPARE(GeraScript(con(), saida->path(), Modelo::LocacaoI, Periodo::De(3, 2020),
                        {{}, [] { return false; }, {}}),
             -1);
    QVERIFY(QDir(saida->path()).entryList(QDir::Files).isEmpty());
  }

  // The scripts run on a database made from the web table's columns, a quote in a name
  // included; run twice, the month keeps one copy, whether the table keeps the month and the
  // year as numbers or as text.
  void executaEmSqlite_data() {
    QTest::addColumn<Modelo>("modelo");
    QTest::addColumn<QString>("tipoMesAno");
    for (const char* tipo : {"INTEGER", "VARCHAR(4)"}) {
      const QString t = QString::fromLatin1(tipo);
      QTest::addRow("locacao %s", tipo) << Modelo::LocacaoI << t;
      QTest::addRow("secretaria %s", tipo) << Modelo::SecretariaI << t;
      QTest::addRow("II %s", tipo) << Modelo::II << t;
    }
  }
  void executaEmSqlite() {
    QFETCH(Modelo, modelo);
    QFETCH(QString, tipoMesAno);
    const QString sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite.isEmpty()) QSKIP("sqlite3 ausente (scripts/setup o instala)");
    Cenario(con());
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET SERVIDOR = 'D''ÁVILA', TRANSPARENCIA = "
                       "'S' WHERE IDSERVIDOR = '00000002'"));
    QCOMPARE(GeraScript(con(), saida->path(), modelo, Periodo::De(3, 2020)), 3);
    QStringList colunas;
    for (const QString& c : ColunasScript(modelo))
      colunas << c + (c.startsWith(QLatin1String("N_")) ? QStringLiteral(" NUMERIC(15,2)")
                      : c == QLatin1String("MES") || c == QLatin1String("ANO")
                          ? QLatin1Char(' ') + tipoMesAno
                          : QStringLiteral(" VARCHAR(200)"));
    QFile script(caminho(NomeScript(modelo, Periodo::De(3, 2020))));
    QVERIFY(script.open(QIODevice::ReadOnly));
    const QByteArray corpo = script.readAll();
    QProcess p;
    p.start(sqlite, {QStringLiteral(":memory:")});
    p.write("CREATE TABLE SALARIOS_SUBSIDIOS (" + colunas.join(QStringLiteral(", ")).toUtf8() +
            ");\n" + corpo + corpo +
            "SELECT COUNT(*), SUM(N_LIQUIDO) FROM SALARIOS_SUBSIDIOS;\n"
            "SELECT NOME FROM SALARIOS_SUBSIDIOS ORDER BY NOME;\n");
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()), QString());
    QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()),
             QStringLiteral("3|2034.5\nD'AVILA\nZECA\njose da silva\n"));
  }

  // A month without employees: the DELETE line alone, which runs.
  void semLinhasScript() {
    QCOMPARE(GeraScript(con(), saida->path(), Modelo::II, Periodo::De(3, 2020)), 0);
    QCOMPARE(LinhasArquivo(caminho(NomeScript(Modelo::II, Periodo::De(3, 2020)))),
             (QStringList{QStringLiteral("DELETE FROM SALARIOS_SUBSIDIOS WHERE MES = '03' AND "
                                         "ANO = '2020';")}));
  }
};

QTEST_GUILESS_MAIN(TstTransparencia)
#include "tst_transparencia.moc"

/*
 * Checks the SQL script that GeraScript writes for the online payslip, from the database rows to
 * the text of the file. Before each test row a new database is filled with the worked example and
 * a new output directory is made, so a test may change employees or drop a table without affecting
 * the next. Most tests alter the data, build a request with pedido, generate, and compare the file
 * line by line; several also run the script in SQLite and query the result. The name, literal,
 * margin and header tests call the generator's building blocks directly, without writing a script.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

#include "CenarioContracheque.h"
#include "LiteralMysql.h"
#include "app/arquivos/ErroArquivo.h"
#include "app/arquivos/Problemas.h"
#include "app/dados/Conexao.h"
#include "exports/ContrachequeOnline.h"
#include "support/ArquivoTeste.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"

using namespace contracheque;
using cenario_contracheque::RodaNoSqlite;

// Qt Test stores data-table cells as QVariant, so addColumn and QFETCH need the enum registered as
// a metatype; the macro has to stand outside any namespace, hence the qualified name.
Q_DECLARE_METATYPE(contracheque::Modelo)

class TstContrachequeOnline : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;
  // Optional so that init can rebuild it and cleanup can destroy it between rows. Both this and
  // the database are empty outside that span, so con() and saida-> may be used only from a running
  // test.
  std::optional<QTemporaryDir> saida;
  bd::Conexao& con() { return banco->conexao(); }

  // Builds the same March 2020 request for all three models. Tests that need something different
  // change their own copy, so an edit here shifts the expected text of nearly every test.
  Pedido pedido(Modelo modelo) const {
    Pedido p;
    p.modelo = modelo;
    p.periodo = Periodo::De(3, 2020);
    p.unidade = UnidadeDaLista(arquivos::UnidadeAutonoma::Le(cenario_contracheque::kLinhaUnidade));
    // One chosen cost centre and six slots left at "0000", which selects nobody:
    // centrosSemEscolhaSelecionamNinguem fills all seven with it and gets an empty list.
    p.centros = {QStringLiteral("0012"), QStringLiteral("0000"), QStringLiteral("0000"),
                 QStringLiteral("0000"), QStringLiteral("0000"), QStringLiteral("0000"),
                 QStringLiteral("0000")};
    // Order matters, since these are read by position: name, street, district, postal code, city,
    // state, phone and CNPJ. The portal rows join them into one address line and drop the accents,
    // so "SÃO JOSÉ" must come out as "SAO JOSE".
    p.orgao = {QStringLiteral("PREFEITURA DE SÃO JOSÉ"),
               QStringLiteral("RUA A"),
               QStringLiteral("CENTRO"),
               QStringLiteral("77000-000"),
               QStringLiteral("PALMAS"),
               QStringLiteral("TO"),
               QStringLiteral("(63)3333-3333"),
               QStringLiteral("11.111.111/0001-11")};
    return p;
  }
  // The portal's three rows of the worked example, each with the net in words.
  static QStringList LinhasDoPortal() {
    // The single %1 is the item number within the payslip; everything else up to the event code is
    // the same on the three rows.
    const QString joana = QStringLiteral(
        "( '123.456.789-01'  , 2020  , 03  , '12.345.678/0001-90'  , '0001'  , %1  , '00000001'  , "
        "'12.345.678/0001-90 - 0001 - FUNDO MUNICIPAL DE SAUDE'  , ''  , '123.456.789-01'  , "
        "'RG1'  , ''  , 'JOANA D''ARC'  , 'AUXILIAR DE SERVICOS GERAIS'  , 'POSTO CENTRAL'  , "
        "'//'  , ''  , 'SAUDE'  , ''  , '-'  , '-'  , ");
    // The 3 is the number of the last item, repeated on each row, so it has to change if the
    // example gains or loses a line.
    const QString orgao = QStringLiteral(
        "'PREFEITURA DE SAO JOSE'  , 'RUA A Bairro: CENTRO CEP: 77000-000 PALMAS-TO  Fone: "
        "(63)3333-3333'  , 'CNPJ : 11.111.111/0001-11'  , 3  , 'OBS'  )");
    // The amounts are earning, deduction, both running totals, margin and net. On the second row
    // 2000.00 - 300.00 leaves 1700.00 net, and 30% of 2000.00 less the 300.00 loan leaves a margin
    // of 300.00. On the third, the 180.00 pension line brings the deductions to 480.00 and the
    // margin base to 1820.00, so the margin is 546.00 - 300.00 = 246.00. Rows end in a comma
    // except the last, which closes the INSERT with a semicolon.
    return {
        joana.arg(1) +
            QStringLiteral("'100'  , 'SALARIO BASE'  , 'N'  , ''  , 2000.00  , 0.00  , "
                           "2000.00  , 0.00  , 600.00  , 2000.00  , '( Dois Mil Reais. )'  , ") +
            orgao + u',',
        joana.arg(2) +
            QStringLiteral("'500'  , 'EMPRESTIMO'  , 'N'  , ''  , 0.00  , 300.00  , 2000.00  , "
                           "300.00  , 300.00  , 1700.00  , '( Um Mil, Setecentos Reais. )'  , ") +
            orgao + u',',
        joana.arg(3) +
            QStringLiteral(
                "'998'  , 'PREVIDENCIA'  , 'N'  , ''  , 0.00  , 180.00  , 2000.00  , "
                "480.00  , 246.00  , 1520.00  , '( Um Mil, Quinhentos e Vinte Reais. )'  , ") +
            orgao + u';'};
  }
  // Recomputes the path with NomeArquivo rather than getting it from GeraScript, whose returned
  // count is dropped here. A refused script leaves through the exception, which fails the calling
  // test.
  QString gera(const Pedido& p) {
    GeraScript(con(), saida->path(), p);
    return saida->filePath(NomeArquivo(p.periodo, p.unidade.nome));
  }

 private slots:
  // Qt Test calls this before every data row, not once per test function. The database must exist
  // before con() is used to insert the example.
  void init() {
    banco.emplace();
    saida.emplace();
    cenario_contracheque::Insere(con());
  }
  // Also runs after a failed row. Destroying the QTemporaryDir deletes the scripts written in it.
  void cleanup() {
    saida.reset();
    banco.reset();
  }

  // The CPF is the employee's key on the site: written in the register's mask however it is
  // stored (cpf and, on the portal, cpf_a); a missing or invalid one is written as stored and
  // the run names him, with the unit CNPJ that fails its check digits and, on the portal, the
  // body's.
  void cpfDoServidor_data() {
    QTest::addColumn<Modelo>("modelo");
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("escrito");
    QTest::addColumn<QString>("problema");
    // The same five spellings go through each model; the model's number in the row name keeps the
    // names distinct and tells which model failed.
    for (const Modelo m : {Modelo::Geral, Modelo::Centros, Modelo::Portal}) {
      const int n = int(m);
      QTest::addRow("%d pontuado", n) << m << "738.098.933-23"
                                      << "738.098.933-23"
                                      << "";
      QTest::addRow("%d só dígitos", n) << m << "73809893323"
                                        << "738.098.933-23"
                                        << "";
      QTest::addRow("%d só o traço", n) << m << "738098933-23"
                                        << "738.098.933-23"
                                        << "";
      QTest::addRow("%d curto", n) << m << "123"
                                   << "123"
                                   << "CPF \"123\" inválido";
      // Blanks are treated as no CPF at all: the literal comes out empty, not as three spaces, and
      // the warning says it was not given instead of calling it invalid.
      QTest::addRow("%d brancos", n) << m << "   "
                                     << ""
                                     << "CPF não informado";
    }
  }
  void cpfDoServidor() {
    QFETCH(Modelo, modelo);
    QFETCH(QString, guardado);
    QFETCH(QString, escrito);
    QFETCH(QString, problema);
    // The value is bound, not pasted into the SQL, so it reaches the column exactly as the data
    // row spells it.
    con().executar(QStringLiteral("UPDATE SERVIDORES SET CPF = :C WHERE IDSERVIDOR = '00000001'"),
                   {{QStringLiteral("C"), guardado}});
    arquivos::ListaProblemas pendencias;
    const Pedido p = pedido(modelo);
    // The result counts employees, not rows: the one employee with lines in the month has three of
    // them and still counts as 1.
    QCOMPARE(GeraScript(con(), saida->path(), p, {}, &pendencias), 1);
    const QStringList l = LinhasArquivo(saida->filePath(NomeArquivo(p.periodo, p.unidade.nome)));
    QVERIFY2(l.value(2).startsWith(QStringLiteral("( '%1'  , 2020  , 03  , ").arg(escrito)),
             qPrintable(l.value(2)));
    if (modelo == Modelo::Portal)
      QVERIFY(l.value(2).contains(QStringLiteral("''  , '%1'  , 'RG1'").arg(escrito)));
    // The whole list is compared, so order counts and an extra warning fails the test: the unit
    // first, then the body on the portal, then the employee.
    QStringList esperado{
        QStringLiteral("Em \"perfis.ini (ListaOrgaos), unidade autônoma 0001\": "
                       "CNPJ \"12.345.678/0001-90\" inválido")};
    if (modelo == Modelo::Portal)
      esperado << QStringLiteral(
          "Em \"perfis.ini (OrgaoCNPJ)\": CNPJ \"11.111.111/0001-11\" inválido");
    if (!problema.isEmpty()) esperado << QStringLiteral("00000001 - JOANA D'ARC: ") + problema;
    QCOMPARE(pendencias.linhas(arquivos::Gravidade::Aviso), esperado);
  }

  // The CPF is the login on the site: two people under one would each read the other's
  // payslip, so the script is refused naming both, in every model, and nothing is written;
  // one person with two bonds (the same name, however typed) logs in as one.
  void umCpfDuasPessoas_data() {
    QTest::addColumn<Modelo>("modelo");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("recusado");
    for (const Modelo m : {Modelo::Geral, Modelo::Centros, Modelo::Portal}) {
      QTest::addRow("%d duas pessoas", int(m)) << m << QStringLiteral("BRUNO") << true;
      // Differs from the stored name in letter case and in the doubled space, and must still be
      // taken as the same person.
      QTest::addRow("%d dois vínculos", int(m)) << m << QStringLiteral("joana  d'arc") << false;
    }
  }
  void umCpfDuasPessoas() {
    QFETCH(Modelo, modelo);
    QFETCH(QString, nome);
    QFETCH(bool, recusado);
    // BRUNO, with a line of the month, under JOANA's CPF.
    con().executar(QStringLiteral("UPDATE SERVIDORES SET CPF = '738.098.933-23'"));
    // Bound because one of the names carries an apostrophe, which would end a pasted literal.
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET SERVIDOR = :N WHERE IDSERVIDOR = '00000002'"),
        {{QStringLiteral("N"), nome}});
    ::Insere(con(), LancamentoTeste{.servidor = QStringLiteral("00000002"),
                                    .mes = QStringLiteral("03"),
                                    .evento = QStringLiteral("100"),
                                    .valor = R("1000,00")});
    const Pedido p = pedido(modelo);
    const QString arquivo = saida->filePath(NomeArquivo(p.periodo, p.unidade.nome));
    if (!recusado) {
      QCOMPARE(GeraScript(con(), saida->path(), p), 2);
      // DELETE and header, three rows for the first bond and one for the second: 2 + 3 + 1 = 6.
      QCOMPARE(LinhasArquivo(arquivo).size(), 6);
      return;
    }
    // A plain try block, since the message itself is compared; QFAIL returns from the test if
    // nothing was thrown.
    try {
      GeraScript(con(), saida->path(), p);
      QFAIL("o script foi gravado");
    } catch (const arquivos::ErroArquivo& e) {
      // The two people appear in a different order on the portal than in the other models, so the
      // expected text depends on the model.
      QCOMPARE(e.texto(),
               QStringLiteral("Atenção, arquivo %1 não gerado. Corrija e gere de novo:\n"
                              "CPF \"738.098.933-23\" em nomes diferentes (duas pessoas não têm o "
                              "mesmo CPF): %2")
                   .arg(NomeArquivo(p.periodo, p.unidade.nome),
                        modelo == Modelo::Portal
                            ? QStringLiteral("00000001 - JOANA D'ARC; 00000002 - BRUNO")
                            : QStringLiteral("00000002 - BRUNO; 00000001 - JOANA D'ARC")));
    }
    QVERIFY(!QFile::exists(arquivo));
  }

  // A PIS is read by its kind as in every file that carries it: one that fails its check
  // digit is written as stored and named.
  void pisInvalidoNomeado() {
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET PISPASEP = '123.45678.90-1' "
                       "WHERE IDSERVIDOR = '00000001'"));
    arquivos::ListaProblemas problemas;
    const Pedido p = pedido(Modelo::Geral);
    GeraScript(con(), saida->path(), p, {}, &problemas);
    QVERIFY(LinhasArquivo(saida->filePath(NomeArquivo(p.periodo, p.unidade.nome)))
                .value(2)
                .contains(QStringLiteral("'RG1'  , '123.45678.90-1'  , 'JOANA D''ARC'")));
    // The example's own CPF already fails its check digits, so both problems are expected, joined
    // in one entry under the employee's number and name.
    QVERIFY2(problemas.avisos().contains(QStringLiteral(
                 "00000001 - JOANA D'ARC: CPF \"123.456.789-01\" inválido; PIS \"123.45678.90-1\" "
                 "inválido")),
             qPrintable(problemas.avisos()));
  }

  // The name is "script_", month, year and the unit's name squeezed together. "SADE" is intended:
  // the letter U that the portal rows write in "SAUDE" does not survive in the file name.
  void nomeDoArquivo() {
    QCOMPARE(NomeArquivo(
                 Periodo::De(3, 2020),
                 UnidadeDaLista(arquivos::UnidadeAutonoma::Le(cenario_contracheque::kLinhaUnidade))
                     .nome),
             QStringLiteral("script_032020_FUNDOMUNICIPALDESADE.sql"));
  }

  // A row's values: texts without accents, quotes and backslashes doubled; the admission
  // date as year/month/day, "//" when there is none; amounts with a point.
  void valores_data() {
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("apóstrofo") << "servidor"
                               << "D'ÁVILA"
                               << "'D''AVILA'";
    // The C++ literals are escaped too: the input ends in one backslash and the expected text in
    // two.
    QTest::newRow("barra invertida") << "servidor"
                                     << "D'ÁVILA \\"
                                     << "'D''AVILA \\\\'";
    QTest::newRow("acentos") << "cargo"
                             << "AUXILIAR DE SERVIÇOS GERAIS"
                             << "'AUXILIAR DE SERVICOS GERAIS'";
    // Carriage return and line feed each become one space, hence two, and the row stays on a
    // single line of the script.
    QTest::newRow("quebra de linha") << "cargo"
                                     << "AUXILIAR\r\nGERAL"
                                     << "'AUXILIAR  GERAL'";
    QTest::newRow("data") << "admissao"
                          << "2009-02-01"
                          << "'2009/02/01'";
    QTest::newRow("sem data") << "admissao"
                              << ""
                              << "'//'";
    QTest::newRow("valor") << "proventos" << Valor(R("1234,5")) << "1234.50";
    QTest::newRow("negativo") << "total_liquido" << Valor(-R("12,5")) << "-12.50";
  }
  // Formats a single record in memory. Only the column under test gets a real value; the others
  // are filled first so that the record is complete when its texts are read.
  void valores() {
    QFETCH(QString, coluna);
    QFETCH(QString, valor);
    QFETCH(QString, esperado);
    const QStringList colunas = Colunas(Modelo::Geral);
    arquivos::RegistroLista r(Leiaute(Modelo::Geral),
                              arquivos::Dono::Servidor(QStringLiteral("1"), QStringLiteral("X")));
    r.valores(QStringList(colunas.size()));
    const QVector<arquivos::CampoLista>& campos = Leiaute(Modelo::Geral).campos();
    // Amount columns get a zero in place of the empty text set just above.
    for (int i = 0; i < campos.size(); ++i)
      if (campos[i].quantia) r.valor(i, Dinheiro(), arquivos::Referente::Total(campos[i].nome));
    // Picks the setter by the column's kind: date, amount or text. An empty date parses to an
    // invalid QDate, which is what must come out as "//". The index lookup relies on Colunas and
    // the layout's fields having the same order.
    if (coluna == QLatin1String("admissao"))
      r.data(coluna, QDate::fromString(valor, Qt::ISODate));
    else if (campos[colunas.indexOf(coluna)].quantia)
      r.valor(coluna, Dinheiro::deTexto(valor).value(), arquivos::Referente::Total(coluna));
    else
      r.valor(coluna, valor);
    QCOMPARE(r.textos().value(colunas.indexOf(coluna)), esperado);
  }

  // The margin is 30% of the base less what is already consigned, and never goes below zero:
  // 100,00 gives 30,00, and less 300,00 that would be -270,00, so 0,00 is expected.
  void margem_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("consignado");
    QTest::addColumn<QString>("margem");
    QTest::newRow("trinta por cento") << "2000,00"
                                      << "0,00"
                                      << "600,00";
    QTest::newRow("menos o consignado") << "1820,00"
                                        << "300,00"
                                        << "246,00";
    QTest::newRow("negativa") << "100,00"
                              << "300,00"
                              << "0,00";
    QTest::newRow("base negativa") << "-10,00"
                                   << "0,00"
                                   << "0,00";
    // 30% of 0,05 is 0,015, and the half cent rounds up to 0,02.
    QTest::newRow("meio centavo") << "0,05"
                                  << "0,00"
                                  << "0,02";
  }
  void margem() {
    QFETCH(QString, base);
    QFETCH(QString, consignado);
    QFETCH(QString, margem);
    QCOMPARE(Margem(R(qPrintable(base)), R(qPrintable(consignado))), R(qPrintable(margem)));
  }

  void cabecaInsert_data() {
    QTest::addColumn<Modelo>("modelo");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<int>("colunas");
    // The exact length pins the padding between column names as well as the names, so adding,
    // renaming or realigning a column means updating these numbers.
    QTest::newRow("geral") << Modelo::Geral << 1019 << 26;
    QTest::newRow("portal") << Modelo::Portal << 1438 << 37;
  }
  void cabecaInsert() {
    QFETCH(Modelo, modelo);
    QFETCH(int, tamanho);
    QFETCH(int, colunas);
    const QString cabeca = CabecaInsert(modelo);
    QCOMPARE(cabeca.size(), tamanho);
    QCOMPARE(Colunas(modelo).size(), colunas);
    // The first name, its comma and 35 spaces put the second column 39 characters further on.
    QVERIFY(cabeca.startsWith(QStringLiteral("INSERT INTO retornos (cpf,") +
                              QString(35, QLatin1Char(' ')) + QStringLiteral("ano,")));
    QVERIFY(cabeca.endsWith(Colunas(modelo).last() + QStringLiteral(") VALUES ")));
  }

  // The payslip of the worked example: running totals, net and margin on every row.
  void exemploDoContracheque_data() {
    QTest::addColumn<Modelo>("modelo");
    QTest::newRow("geral") << Modelo::Geral;
    QTest::newRow("centros") << Modelo::Centros;
  }
  // Both models must give identical payslip rows. Unlike on the portal, the net comes before the
  // margin, and the DELETE clears the whole month without looking at the unit.
  void exemploDoContracheque() {
    QFETCH(Modelo, modelo);
    const QString script = gera(pedido(modelo));
    const QStringList linhas = LinhasArquivo(script);
    QCOMPARE(linhas.size(), 5);
    QCOMPARE(linhas.at(0), QStringLiteral("DELETE FROM retornos WHERE mes = 03 AND ano = 2020;"));
    QCOMPARE(linhas.at(1), CabecaInsert(modelo));
    // No admission date: "//".
    const QString joana = QStringLiteral(
        "( '123.456.789-01'  , 2020  , 03  , %1  , '00000001'  , 'RG1'  , ''  , 'JOANA D''ARC'  , "
        "'AUXILIAR DE SERVICOS GERAIS'  , 'POSTO CENTRAL'  , '//'  , ''  , 'SAUDE'  , ''  , '-'  , "
        "'-'  , ");
    QCOMPARE(linhas.at(2), joana.arg(1) + QStringLiteral("'100'  , 'SALARIO BASE'  , 'N'  , ''  , "
                                                         "2000.00  , 0.00  , 2000.00  , 0.00  , "
                                                         "2000.00  , 600.00  ),"));
    QCOMPARE(linhas.at(3), joana.arg(2) + QStringLiteral("'500'  , 'EMPRESTIMO'  , 'N'  , ''  , "
                                                         "0.00  , 300.00  , 2000.00  , 300.00  , "
                                                         "1700.00  , 300.00  ),"));
    QCOMPARE(linhas.at(4), joana.arg(3) + QStringLiteral("'998'  , 'PREVIDENCIA'  , 'N'  , ''  , "
                                                         "0.00  , 180.00  , 2000.00  , 480.00  , "
                                                         "1520.00  , 246.00  );"));

    // Running the file shows that it is valid SQL and that each value lands in its named column,
    // which comparing text alone would not reveal if two columns were swapped.
    const QStringList web =
        RodaNoSqlite(script, Colunas(modelo),
                     QStringLiteral("SELECT servidor, item, total_descontos, total_liquido, "
                                    "m_consignavel, admissao FROM retornos ORDER BY item"));
    QCOMPARE(web, (QStringList{QStringLiteral("JOANA D'ARC|1|0.0|2000.0|600.0|//"),
                               QStringLiteral("JOANA D'ARC|2|300.0|1700.0|300.0|//"),
                               QStringLiteral("JOANA D'ARC|3|480.0|1520.0|246.0|//")}));
  }

  // A name ending in "\" with a quote inside: a MySQL portal reads the name whole and nothing
  // after it as SQL; sqlite3, standard SQL, runs the script and keeps two backslashes.
  void barraInvertidaEAspas() {
    const QString nome = QStringLiteral("JOANA D'ARC \\");
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET SERVIDOR = :N WHERE IDSERVIDOR = '00000001'"),
        {{QStringLiteral("N"), nome}});
    const QString script = gera(pedido(Modelo::Geral));
    const QString linha = LinhasArquivo(script).value(2);
    const QString literal = QStringLiteral("'JOANA D''ARC \\\\'");
    // Not const because LiteralMysql moves it past the closing quote; the check after it uses the
    // new position to see that the next column follows at once.
    qsizetype inicio = linha.indexOf(literal);
    QVERIFY2(inicio >= 0, qPrintable(linha));
    QCOMPARE(LiteralMysql(linha, inicio).value_or(QStringLiteral("<aberto>")), nome);
    QVERIFY(linha.mid(inicio).startsWith(QStringLiteral("  , 'AUXILIAR DE SERVICOS GERAIS'")));

    const QStringList web = RodaNoSqlite(script, Colunas(Modelo::Geral),
                                         QStringLiteral("SELECT servidor, COUNT(*) FROM retornos "
                                                        "GROUP BY servidor"));
    QCOMPARE(web, QStringList{QStringLiteral("JOANA D'ARC \\\\|3")});
  }

  // With no centre chosen the script keeps its DELETE but has no INSERT header, since a header
  // without rows would not be valid SQL. Running it confirms that it still executes.
  void centrosSemEscolhaSelecionamNinguem() {
    Pedido p = pedido(Modelo::Centros);
    p.centros.fill(QStringLiteral("0000"));
    const QString script = gera(p);
    QCOMPARE(LinhasArquivo(script),
             QStringList{QStringLiteral("DELETE FROM retornos WHERE mes = 03 AND ano = 2020;")});
    QVERIFY(Funcionarios(con(), p).isEmpty());
    RodaNoSqlite(script, Colunas(Modelo::Centros), QStringLiteral("SELECT 1"));
  }

  void portal() {
    const Pedido p = pedido(Modelo::Portal);
    const QString script = gera(p);
    QCOMPARE(QFileInfo(script).fileName(),
             QStringLiteral("script_032020_FUNDOMUNICIPALDESADE.sql"));
    const QStringList linhas = LinhasArquivo(script);
    QCOMPARE(linhas.size(), 5);
    // The 25 characters compared are the CNPJ (18), " - " (3) and the unit's code (4), so the
    // unit's name plays no part in the match.
    QCOMPARE(linhas.at(0), QStringLiteral("DELETE FROM retornos WHERE mes = 03 AND ano = 2020 AND "
                                          "substring(i_cnpj,1,25) = '12.345.678/0001-90 - 0001';"));
    QCOMPARE(linhas.mid(2), LinhasDoPortal());

    const QStringList web = RodaNoSqlite(
        script, Colunas(Modelo::Portal),
        QStringLiteral("SELECT item, ultima, i_cnpj, centro_custo, total_liquido, m_consignavel, "
                       "topo_linha_02, obs, nome_prefeitura FROM retornos ORDER BY item"));
    // %1 takes the net and %2 the margin; SQLite returns both as reals, hence the ".0".
    const QString resto = QStringLiteral(
        "|12.345.678/0001-90 - 0001 - FUNDO MUNICIPAL DE SAUDE|SAUDE|%1.0|%2.0|CNPJ : "
        "11.111.111/0001-11|OBS|PREFEITURA DE SAO JOSE");
    QCOMPARE(web, (QStringList{QStringLiteral("1|3") + resto.arg(2000).arg(600),
                               QStringLiteral("2|3") + resto.arg(1700).arg(300),
                               QStringLiteral("3|3") + resto.arg(1520).arg(246)}));
    // The portal's DELETE leaves the rows of other units.
    const QStringList depois =
        RodaNoSqlite(script, Colunas(Modelo::Portal),
                     QStringLiteral("INSERT INTO retornos (mes, ano, i_cnpj) VALUES (3, 2020, "
                                    "'98.765.432/0001-10 - 0002 - X');\n.read '") +
                         script + QStringLiteral("'\nSELECT COUNT(*) FROM retornos"));
    // The script has already run once when the other unit's row is inserted, and .read runs it
    // again. The second run replaces its own three rows, so 3 + 1 remain; 7 would mean duplicates
    // and 3 that the other unit was wiped. The line break before .read is needed because sqlite3
    // takes dot-commands only at the start of a line.
    QCOMPARE(depois, QStringList{QStringLiteral("4")});
  }

  // With this option set to 'S' the cost centre is written empty. DISTINCT folds the comparison to
  // one line, so a single row that kept its centre would add a second result.
  void portalSemCentroDeCusto() {
    con().executar(QStringLiteral("INSERT INTO OPCOES (TIRACCUSTO) VALUES ('S')"));
    const QString script = gera(pedido(Modelo::Portal));
    const QStringList web = RodaNoSqlite(script, Colunas(Modelo::Portal),
                                         QStringLiteral("SELECT DISTINCT centro_custo = '' "
                                                        "FROM retornos"));
    QCOMPARE(web, QStringList{QStringLiteral("1")});
  }

  // A database without the options table must give the same rows as one where the option is not
  // set, cost centre included.
  void portalSemTabelaDeOpcoes() {
    con().executar(QStringLiteral("DROP TABLE OPCOES"));
    const QString script = gera(pedido(Modelo::Portal));
    QCOMPARE(LinhasArquivo(script).mid(2), LinhasDoPortal());
  }

  // The general listing brings both employees, even the one with no line in the month, whom
  // GeraScript does not count; the portal's brings only one. Job titles keep their accents here,
  // as they are removed only when the script is written.
  void funcionariosDaListagem() {
    QStringList geral;
    for (const Funcionario& f : Funcionarios(con(), pedido(Modelo::Geral)))
      geral << f.matricula + QLatin1Char(' ') + f.cargo + QLatin1Char(' ') + f.mes + f.ano;
    QCOMPARE(geral, (QStringList{QStringLiteral("00000002 AUXILIAR DE SERVIÇOS GERAIS 032020"),
                                 QStringLiteral("00000001 AUXILIAR DE SERVIÇOS GERAIS 032020")}));
    QCOMPARE(Funcionarios(con(), pedido(Modelo::Portal)).size(), 1);
  }

  // The period's parts go unquoted into the DELETE and the rows, so anything but digits has to be
  // refused, including a year that carries a second statement.
  void periodoSoComDigitos_data() {
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("ano");
    QTest::newRow("vazio") << ""
                           << "";
    QTest::newRow("injeção") << "03"
                             << "2020;DROP TABLE retornos";
    QTest::newRow("letras") << "0a"
                            << "2020";
  }
  void periodoSoComDigitos() {
    QFETCH(QString, mes);
    QFETCH(QString, ano);
    Pedido p = pedido(Modelo::Geral);
    // Reading the fields is outside the exception check: a bad period can be built, and it is
    // GeraScript that must refuse it, before any file appears in the directory.
    p.periodo = Periodo::LeCampos(mes, ano);
    QVERIFY_THROWS_EXCEPTION(std::exception, GeraScript(con(), saida->path(), p));
    QVERIFY(QDir(saida->path()).isEmpty());
  }

  // The subdirectory does not exist and is not created on demand, so opening the output fails and
  // the error must reach the caller as an exception.
  void falhaDeEscritaInterrompe() {
    Pedido p = pedido(Modelo::Geral);
    QVERIFY_THROWS_EXCEPTION(std::exception,
                             GeraScript(con(), saida->filePath(QStringLiteral("ausente")), p));
  }
};

// Runs without a GUI application, so no display is needed. The .moc include that follows is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstContrachequeOnline)
#include "tst_contracheque_online.moc"

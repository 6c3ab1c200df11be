/*
 * Runs SIOPE code sheets through reading and storing against a test database, then checks both the
 * rows left in the table and the text shown to the operator. Sheet text becomes a PlanilhaCsv,
 * LeCodigosSiope turns it into the codes of one TabelaSiope, GravaCodigosSiope writes them, and
 * MensagemFimSiope words the outcome. The tests share one connection, which exists only between
 * init and cleanup, so no stored row carries over from one test row to the next. A few tests stop
 * before the database and check only the reading or the wording.
 */
#include <QStringEncoder>
#include <QTest>

#include "app/dados/Conexao.h"
#include "app/entrada/Substituicao.h"
#include "app/naturezas/Colunas.h"
#include "app/planilha/PlanilhaCsv.h"
#include "imports/planilhas/ImportacaoSiope.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"

using namespace importacoes;

// Lets the table pointer be a column type in the QtTest data functions. The macro specialises a Qt
// template, so it has to stay at global scope, outside the anonymous namespace below.
Q_DECLARE_METATYPE(const TabelaSiope*)

namespace {

// Goes through bytes, as UTF-8 without a mark, so these tests enter by the same deBytes call as
// the UTF-16 one.
planilha::PlanilhaCsv planilhaDe(const QString& texto) {
  return planilha::PlanilhaCsv::deBytes(texto.toUtf8());
}

// `n` rows "code;TEXT code" with codes from `primeiro`.
QString linhas(int n, int primeiro = 1) {
  QString t;
  // One arg(i) fills both %1 markers, so code and text carry the same number: linhas(7, 8) gives 8
  // to 14.
  for (int i = primeiro; i < primeiro + n; ++i)
    t += QStringLiteral("%1;TEXTO %1\r\n").arg(i);
  return t;
}

}  // namespace

// The SIOPE code sheets replacing their tables, on a real database.
class TstImportacaoSiope : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;
  // Valid only while a test runs: before init and after cleanup the optional is empty and must not
  // be dereferenced.
  bd::Conexao& con() { return banco->conexao(); }

  // The table as "code=text" strings in key order, not in sheet order, so an expected list must
  // follow the way the key column sorts.
  QStringList conteudo(const TabelaSiope& t) {
    QStringList l;
    for (const bd::Linha& r : con().consultar(
             QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY 1").arg(t.chave, t.texto, t.tabela)))
      l << r[0].texto() + u'=' + r[1].texto();
    return l;
  }
  // The sheet is read in full before GravaCodigosSiope is called, so an error thrown while reading
  // leaves the table as it was.
  int importa(const TabelaSiope& t, const QString& texto) {
    return GravaCodigosSiope(con(), t, LeCodigosSiope(planilhaDe(texto), t).codigos).gravados;
  }
  // The end message of importing `texto`.
  QString fimDe(const TabelaSiope& t, const QString& texto) {
    // Kept in a variable because the message needs both what was read and what the write returned.
    const PlanilhaSiope lida = LeCodigosSiope(planilhaDe(texto), t);
    return MensagemFimSiope(t, lida, GravaCodigosSiope(con(), t, lida.codigos));
  }

 private slots:
  // QtTest calls this before each data row as well as each test, so every table in a data set
  // starts on a new database.
  void init() { banco.emplace(); }
  void cleanup() { banco.reset(); }

  // Shared rows: the tests that apply to all three tables call this from their own _data slot.
  // QtTest doesn't run a slot whose name ends in _data as a test.
  void tabelas_data() {
    QTest::addColumn<const TabelaSiope*>("tabela");
    QTest::newRow("locais") << &kSiopeLocais;
    QTest::newRow("tipos") << &kSiopeTiposCategoria;
    QTest::newRow("categorias") << &kSiopeCategorias;
  }

  // A code the sheet no longer has but an employee still holds stays, named with who holds
  // it: the register never names a row that is gone. Every column that names the table counts.
  void codigoEmUsoFica_data() { tabelas_data(); }
  void codigoEmUsoFica() {
    QFETCH(const TabelaSiope*, tabela);
    con().executar(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (55, 'ANTIGO')")
                       .arg(tabela->tabela, tabela->chave, tabela->texto));
    // The column that holds the code differs by table, so it is looked up. The INSERT below writes
    // to SERVIDORES, hence the check that the first column found belongs there.
    const QVector<const colunas::Coluna*> quem = colunas::QuemNomeia(tabela->tabela, tabela->chave);
    QVERIFY(!quem.isEmpty());
    const colunas::Coluna* c = quem.first();
    QCOMPARE(c->tabela, QStringLiteral("SERVIDORES"));
    con().executar(QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, %1) VALUES "
                                  "('00000003', 'ANA', 55)")
                       .arg(c->nomeMaiusculo()));
    const QString fim = fimDe(*tabela, QStringLiteral("101;ESCOLA\r\n"));
    QStringList gravados = conteudo(*tabela);
    // Key order depends on the column's type: as numbers 55 comes before 101, as text after it.
    // Sorting the strings gives one expected order for all the tables.
    gravados.sort();
    QCOMPARE(gravados, (QStringList{"101=ESCOLA", "55=ANTIGO"}));
    QVERIFY2(fim.contains(QStringLiteral("Código 55 (\"ANTIGO\") mantido: a planilha não o "
                                         "traz, e está no cadastro do servidor 00000003.")),
             qPrintable(fim));
  }

  // A code that comes back is the same row: it takes the sheet's text, keeps every column the
  // sheet has no field for, and keeps its text where the sheet's is blank, named at the end.
  void codigoQueVoltaFicaComOQueAPlanilhaNaoTraz_data() { tabelas_data(); }
  void codigoQueVoltaFicaComOQueAPlanilhaNaoTraz() {
    QFETCH(const TabelaSiope*, tabela);
    MarcaALinha(con(), tabela->tabela, tabela->chave, 55);
    MarcaALinha(con(), tabela->tabela, tabela->chave, 56);
    // Reads every column of the row. The result is dereferenced unchecked, so the code must exist
    // both before and after the import.
    const auto linha = [&](int codigo) {
      return *con().primeira(QStringLiteral("SELECT * FROM %1 WHERE %2 = %3")
                                 .arg(tabela->tabela, tabela->chave)
                                 .arg(codigo));
    };
    // Both copies must be taken before fimDe runs, since that call does the import they are
    // compared with.
    const bd::Linha antes55 = linha(55), antes56 = linha(56);
    const QString fim = fimDe(*tabela, QStringLiteral("55;ESCOLA\r\n56;\r\n"));
    const bd::Linha depois55 = linha(55), depois56 = linha(56);
    for (const colunas::Coluna& c : colunas::ProcuraTabela(tabela->tabela)->colunas) {
      const QString n = c.nomeMaiusculo();
      // The key is what the row was found by, so comparing it would prove nothing.
      if (n == tabela->chave.toUpper()) continue;
      if (n == tabela->texto.toUpper())
        QCOMPARE(depois55[n].texto(), QStringLiteral("ESCOLA"));
      else
        QVERIFY2(MesmoValorNaLinha(depois55[n], antes55[n]), qPrintable(n));
      // Runs for the text column too: the sheet's line "56;" has no text, so row 56 must match its
      // earlier copy in full, while row 55 changes to ESCOLA.
      QVERIFY2(MesmoValorNaLinha(depois56[n], antes56[n]), qPrintable(n));
    }
    QVERIFY2(fim.contains(entrada::kTituloDoCadastro), qPrintable(fim));
    QVERIFY2(fim.contains(QStringLiteral("56: ficou com a coluna %1").arg(tabela->texto.toUpper())),
             qPrintable(fim));
  }

  void quarentaEUmaLinhasDuasVezes_data() { tabelas_data(); }
  void quarentaEUmaLinhasDuasVezes() {
    QFETCH(const TabelaSiope*, tabela);
    // Code 99 is outside the sheet's 1 to 41 and no employee holds it, so the import must remove
    // it.
    con().executar(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (99, 'ANTIGO')")
                       .arg(tabela->tabela, tabela->chave, tabela->texto));
    QCOMPARE(importa(*tabela, linhas(41)), 41);
    const QStringList primeira = conteudo(*tabela);
    QCOMPARE(primeira.size(), 41);
    QVERIFY(primeira.contains(QStringLiteral("41=TEXTO 41")));
    QVERIFY(!primeira.contains(QStringLiteral("99=ANTIGO")));
    // This time every code is already in the table; the result must be the same 41 rows, neither
    // doubled nor lost.
    importa(*tabela, linhas(41));
    QCOMPARE(conteudo(*tabela), primeira);
  }

  // A sheet saved as "Unicode" (UTF-16 with its mark, little or big endian) stores the codes
  // and texts it holds, never their NULs.
  void planilhaUtf16_data() {
    // The encoding travels as an int, a type QtTest can store without a declaration, and is cast
    // back in the test.
    QTest::addColumn<int>("codificacao");
    QTest::newRow("UTF-16 LE") << int(QStringConverter::Utf16LE);
    QTest::newRow("UTF-16 BE") << int(QStringConverter::Utf16BE);
  }
  void planilhaUtf16() {
    QFETCH(int, codificacao);
    const auto c = QStringConverter::Encoding(codificacao);
    // Without WriteBom the encoder leaves the byte order mark out.
    QStringEncoder e(c, QStringEncoder::Flag::WriteBom);
    // encode returns a proxy object; naming QByteArray as the type is what makes the conversion
    // happen here.
    const QByteArray bytes =
        e.encode(QStringLiteral("101;ESCOLA MUNICIPAL\r\n102;CRECHE SÃO JOÃO\r\n"));
    const PlanilhaSiope lida = LeCodigosSiope(planilha::PlanilhaCsv::deBytes(bytes), kSiopeLocais);
    QCOMPARE(GravaCodigosSiope(con(), kSiopeLocais, lida.codigos).gravados, 2);
    QCOMPARE(conteudo(kSiopeLocais), (QStringList{QStringLiteral("101=ESCOLA MUNICIPAL"),
                                                  QStringLiteral("102=CRECHE SÃO JOÃO")}));
  }

  void linhasVaziasSaoPuladas_data() { tabelas_data(); }
  void linhasVaziasSaoPuladas() {
    QFETCH(const TabelaSiope*, tabela);
    // Codes 1 to 7, a line with only the separator, codes 8 to 14, then a line of blanks: 16
    // lines, 14 codes. The middle one shows that reading goes on after a blank line.
    QCOMPARE(importa(*tabela, linhas(7) + QStringLiteral(";\r\n") + linhas(7, 8) +
                                  QStringLiteral(" ; \r\n")),
             14);
    QCOMPARE(conteudo(*tabela).size(), 14);
  }

  void linhasAlemDosLimitesAntigos_data() { tabelas_data(); }
  void linhasAlemDosLimitesAntigos() {
    QFETCH(const TabelaSiope*, tabela);
    importa(*tabela, linhas(60));
    QCOMPARE(conteudo(*tabela).size(), 60);
  }

  // The leading zeros of 007 survive, unlike in the CATEGORIATIPO table, where 01 is read as 1.
  void codigoDeLocalFicaComoEscrito() {
    importa(kSiopeLocais, QStringLiteral("101;ESCOLA\r\n007;CRECHE\r\n"));
    QCOMPARE(conteudo(kSiopeLocais), (QStringList{"007=CRECHE", "101=ESCOLA"}));
  }

  // A code repeated is stored once, the first row's, and a text longer than its column is
  // stored cut to it: the end message names each row, quoting what was not stored.
  void ressalvasNomeadas_data() {
    QTest::addColumn<const TabelaSiope*>("tabela");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("gravado");
    QTest::addColumn<QString>("fim");
    QTest::newRow("sem ressalvas")
        << &kSiopeLocais << "101;ESCOLA\r\n"
        << QStringList{"101=ESCOLA"} << "Tabela SIOPE_LOCALEXERCICIO importada: 1 código gravado.";
    QTest::newRow("local repetido")
        << &kSiopeLocais << "101;ESCOLA\r\n007;CRECHE\r\n101;OUTRA ESCOLA\r\n"
        << QStringList{"007=CRECHE", "101=ESCOLA"}
        << "Tabela SIOPE_LOCALEXERCICIO importada: 2 códigos gravados.\n\nAtenção, nem tudo "
           "da planilha foi gravado como estava:\nLinha 3: código 101 repetido, não importado; "
           "fica o da linha 1 (\"ESCOLA\"), não este (\"OUTRA ESCOLA\").";
    // Codes are compared after being read as numbers here, so 01 repeats 1 and is reported as 1.
    // An equal text doesn't exempt the row from the list.
    QTest::newRow("tipo repetido com zero à esquerda")
        << &kSiopeTiposCategoria << "1;A\r\n01;A\r\n"
        << QStringList{"1=A"}
        << "Tabela CATEGORIATIPO importada: 1 código gravado.\n\nAtenção, nem tudo da "
           "planilha foi gravado como estava:\nLinha 2: código 1 repetido, não importado; fica "
           "o da linha 1 (\"A\"), não este (\"A\").";
    // 198 X plus FIM makes 201 characters against a column of 200: FI still fits and only the M is
    // quoted as left out.
    QTest::newRow("descrição longa")
        << &kSiopeLocais << "101;" + QString(198, u'X') + "FIM\r\n"
        << QStringList{"101=" + QString(198, u'X') + "FI"}
        << "Tabela SIOPE_LOCALEXERCICIO importada: 1 código gravado.\n\nAtenção, nem tudo da "
           "planilha foi gravado como estava:\nLinha 1: o texto do código 101 tem 201 "
           "caracteres e a coluna DESCRICAO, 200; ficou sem \"M\".";
  }
  // The question before the table is emptied counts the rows left out.
  void confirmacaoContaRepetidos() {
    // Four lines hold two distinct codes, so the question counts 2 to store and 2 left out.
    // Nothing is written.
    const PlanilhaSiope lida = LeCodigosSiope(
        planilhaDe(QStringLiteral("1;A\r\n2;B\r\n1;C\r\n2;D\r\n")), kSiopeTiposCategoria);
    QCOMPARE(ConfirmacaoSiope(kSiopeTiposCategoria, lida),
             QStringLiteral("Confirma a importação? O conteúdo da tabela CATEGORIATIPO será "
                            "substituído pelas 2 linhas lidas da planilha. 2 linhas repetem o "
                            "código de uma linha anterior e ficam de fora (a lista vem no fim)."));
  }

  void ressalvasNomeadas() {
    QFETCH(const TabelaSiope*, tabela);
    QFETCH(QString, texto);
    // fimDe does the import, so it must come before the table is read on the next line. QTEST
    // compares with the data column it names, here the whole message.
    QTEST(fimDe(*tabela, texto), "fim");
    QTEST(conteudo(*tabela), "gravado");
  }

  // A sheet without a code replaces nothing: refused before the table is emptied.
  void planilhaSemDados_data() {
    QTest::addColumn<const TabelaSiope*>("tabela");
    QTest::addColumn<QString>("texto");
    QTest::newRow("locais vazia") << &kSiopeLocais << QString();
    QTest::newRow("tipos linhas em branco") << &kSiopeTiposCategoria << "\r\n;\r\n ; \r\n";
    QTest::newRow("categorias brancos") << &kSiopeCategorias << "  \r\n\r\n";
  }
  void planilhaSemDados() {
    QFETCH(const TabelaSiope*, tabela);
    QFETCH(QString, texto);
    // Puts three rows in the table first, so that a refused sheet has something it could have
    // wiped.
    importa(*tabela, linhas(3));
    try {
      importa(*tabela, texto);
      // Reached only if nothing was thrown; QFAIL records the failure and returns, so an accepted
      // sheet can't pass.
      QFAIL("a planilha foi aceita");
    } catch (const ErroImportacao& e) {
      QCOMPARE(e.texto(), planilha::kPlanilhaSemDados);
    }
    QCOMPARE(conteudo(*tabela).size(), 3);
  }

  void confirmacaoNomeiaTabelasELinhas_data() {
    QTest::addColumn<QStringList>("tabelas");
    QTest::addColumn<int>("linhas");
    QTest::addColumn<QString>("texto");
    // The rows cover the three wordings: many lines, a single one, and none, where the content is
    // said to be erased instead of replaced. Several table names are joined by commas with "e"
    // before the last.
    QTest::newRow("uma tabela") << QStringList{"CATEGORIATIPO"} << 14
                                << "Confirma a importação? O conteúdo da tabela CATEGORIATIPO será "
                                   "substituído pelas 14 linhas lidas da planilha.";
    QTest::newRow("uma linha") << QStringList{"CATEGORIATIPO"} << 1
                               << "Confirma a importação? O conteúdo da tabela CATEGORIATIPO será "
                                  "substituído pela única linha lida da planilha.";
    QTest::newRow("várias tabelas, nenhuma linha")
        << QStringList{"SERVIDORES", "CARGOS", "PCCS"} << 0
        << "Confirma a importação? O conteúdo das tabelas SERVIDORES, CARGOS e PCCS será "
           "apagado: a planilha não tem nenhuma linha.";
  }
  void confirmacaoNomeiaTabelasELinhas() {
    QFETCH(QStringList, tabelas);
    QFETCH(int, linhas);
    QTEST(ConfirmacaoSubstituicao(tabelas, linhas), "texto");
  }

  void celulaRuim_data() {
    QTest::addColumn<const TabelaSiope*>("tabela");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("tipo não inteiro") << &kSiopeTiposCategoria << "1;A\r\n2,5;B\r\n"
                                      << "linha 2, coluna A da planilha: código inválido (\"2,5\")";
    // A line with a text but no code is an error, whereas a line with both cells blank is skipped.
    QTest::newRow("categoria sem código") << &kSiopeCategorias << "1;A\r\n;B\r\n"
                                          << "linha 2, coluna A da planilha: código inválido";
    QTest::newRow("local longo") << &kSiopeLocais << "123456789;A\r\n"
                                 << "linha 1, coluna A da planilha: código inválido";
  }
  void celulaRuim() {
    QFETCH(const TabelaSiope*, tabela);
    QFETCH(QString, texto);
    QFETCH(QString, mensagem);
    try {
      LeCodigosSiope(planilhaDe(texto), *tabela);
      QFAIL("a planilha foi aceita");
    } catch (const ErroImportacao& e) {
      // Looks for the expected part only, so the full message may say more around it.
      QVERIFY2(e.texto().contains(mensagem), qPrintable(e.texto()));
    }
  }
};

// Starts a QCoreApplication, so the test needs no display. The moc file is included after the
// class because Q_OBJECT is used inside a .cpp.
QTEST_GUILESS_MAIN(TstImportacaoSiope)
#include "tst_importacao_siope.moc"

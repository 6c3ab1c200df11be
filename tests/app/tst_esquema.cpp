/*
 * Builds Firebird databases and checks, mostly through the system catalogue, the schema a new
 * database gets and what the upgrade statements do to databases that already hold part of it. The
 * helpers turn the catalogue into plain strings, so a test can compare two databases, or one
 * database before and after a run, with a simple equality. Expected columns are parsed from the
 * statement list itself, while counts, keys and names are written out by hand as a second source.
 * Statements are numbered from 1 in AtualizacaoBanco and in its failures, but the list is indexed
 * from 0, so statement 132 is item 131. Tests damage their database freely, because the fixture
 * gives each run its own.
 */
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

#include "app/admin/Instalacao.h"
#include "app/dados/Conexao.h"
#include "app/dados/ErroBanco.h"
#include "app/dados/InjecaoNaPorta.h"
#include "app/esquema/AtualizacaoBanco.h"
#include "app/esquema/EsquemaBase.h"
#include "support/BancoTeste.h"
#include "support/GravadorLog.h"
#include "support/ServidorFirebirdTeste.h"

using esquema::AtualizacaoBanco;
using esquema::ComandosAtualizacao;
using esquema::DesfechoComando;

namespace {

// The column type as a statement writes it, from the system catalogue.
QString tipoSql(const bd::Linha& l) {
  // The result has to match the text of the ALTER TABLE statements letter by letter, since
  // colunasAdicionadasComOTipoDoComando() compares the two as strings.
  const int tipo = int(l["TIPO"].inteiro());
  // The catalogue keeps the scale as zero or a negative number: NUMERIC(15,2) is stored with -2,
  // and the sign is turned round below to print 2.
  const int escala = int(l["ESCALA"].inteiro());
  switch (tipo) {
    case 37:
      return QStringLiteral("VARCHAR(%1)").arg(l["TAMANHO"].inteiro());
    case 14:
      return QStringLiteral("CHAR(%1)").arg(l["TAMANHO"].inteiro());
    case 12:
      return QStringLiteral("DATE");
    case 261:
      return QStringLiteral("BLOB");
    case 7:
    case 8:
    case 16:
      // A NUMERIC shares its storage type with the plain integers, so the scale has to be tested
      // before the integer names are considered.
      if (escala < 0)
        return QStringLiteral("NUMERIC(%1,%2)").arg(l["PRECISAO"].inteiro()).arg(-escala);
      return tipo == 8 ? QStringLiteral("INTEGER") : QStringLiteral("BIGINT");
  }
  // An unmapped type gives text no statement contains, so the comparison fails and shows the type
  // code instead of passing by chance.
  return QStringLiteral("?%1").arg(tipo);
}

// TABLE.COLUMN -> type, for every column of the user tables.
QHash<QString, QString> colunas(bd::Conexao& c) {
  // The type is kept in RDB$FIELDS, reached through the column's FIELD_SOURCE, which is why two
  // catalogue tables are joined. The names are fixed-width and blank-padded, hence TRIM; without
  // it the "TABLE.COLUMN" keys would hold spaces and lookups would miss. Views are not filtered
  // out here, as they are in tabelas().
  QHash<QString, QString> r;
  const auto linhas = c.consultar(QStringLiteral(
      "SELECT TRIM(RF.RDB$RELATION_NAME) AS TABELA, TRIM(RF.RDB$FIELD_NAME) AS COLUNA, "
      "F.RDB$FIELD_TYPE AS TIPO, F.RDB$CHARACTER_LENGTH AS TAMANHO, "
      "F.RDB$FIELD_PRECISION AS PRECISAO, F.RDB$FIELD_SCALE AS ESCALA "
      "FROM RDB$RELATION_FIELDS RF "
      "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
      "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
      "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0"));
  for (const auto& l : linhas)
    r.insert(l["TABELA"].texto() + QLatin1Char('.') + l["COLUNA"].texto(), tipoSql(l));
  return r;
}

// User tables only, sorted: a view has a RDB$VIEW_BLR and a table does not. COALESCE treats a null
// system flag as 0, so such a table is still counted.
QStringList tabelas(bd::Conexao& c) {
  QStringList r;
  for (const auto& l : c.consultar(
           QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                          "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL")))
    r.append(l[0].texto());
  r.sort();
  return r;
}

// Columns of a constraint's index, in order, joined by ",".
QString colunasDaRestricao(bd::Conexao& c, const QString& nome) {
  // Position order matters, because the same columns in another order make a different key. A
  // constraint that does not exist gives an empty string, which no expected value equals.
  QStringList r;
  for (const auto& l : c.consultar(
           QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS RC "
                          "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                          "WHERE RC.RDB$CONSTRAINT_NAME = :NOME ORDER BY S.RDB$FIELD_POSITION"),
           {{QStringLiteral("NOME"), nome}}))
    r.append(l[0].texto());
  return r.join(QLatin1Char(','));
}

// Everything of the catalogue that the schema statements can change, one line per item.
QStringList catalogo(bd::Conexao& c) {
  // Gathers columns with types, constraints with their referential rules, and procedures with
  // their source. Plain indexes are not read, so a test about those must ask for them by name, as
  // indicesDoPeriodo() does.
  QStringList r;
  const auto cols = colunas(c);
  for (auto it = cols.begin(); it != cols.end(); ++it)
    r.append(it.key() + QLatin1Char(' ') + *it);
  // The LEFT JOIN keeps constraints that are not foreign keys and so have no row in
  // RDB$REF_CONSTRAINTS. The name prefixes leave out the engine's own tables, whose constraints
  // are not part of this schema.
  for (const auto& l : c.consultar(QStringLiteral(
           "SELECT TRIM(RC.RDB$CONSTRAINT_NAME), TRIM(RC.RDB$CONSTRAINT_TYPE), "
           "TRIM(RC.RDB$RELATION_NAME), TRIM(RC.RDB$INDEX_NAME), TRIM(R.RDB$UPDATE_RULE), "
           "TRIM(R.RDB$DELETE_RULE) FROM RDB$RELATION_CONSTRAINTS RC "
           "LEFT JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME "
           "WHERE RC.RDB$RELATION_NAME NOT STARTING WITH 'RDB$' "
           "AND RC.RDB$RELATION_NAME NOT STARTING WITH 'MON$' "
           "AND RC.RDB$RELATION_NAME NOT STARTING WITH 'SEC$'"))) {
    QStringList partes;
    for (const auto& v : l.valores())
      partes.append(v.texto());
    r.append(partes.join(QLatin1Char(' ')));
  }
  // The source is part of the line, so a procedure recreated with another body counts as a change
  // even though its name and type stay the same.
  for (const auto& l : c.consultar(QStringLiteral(
           "SELECT TRIM(RDB$PROCEDURE_NAME), RDB$PROCEDURE_TYPE, RDB$PROCEDURE_SOURCE "
           "FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
    r.append(l[0].texto() + QLatin1Char(' ') + l[1].texto() + QLatin1Char(' ') + l[2].texto());
  // The sort is what makes two catalogues comparable: a QHash iterates in arbitrary order and the
  // queries here have no ORDER BY.
  r.sort();
  return r;
}

// One added column. A statement that adds two columns gives two of these with the same comando,
// which is the number counted from 1, as failures report it.
struct ColunaAdicionada {
  int comando;
  // The column name is upper-cased as the engine stores it; tipo is the rest of the definition
  // exactly as the statement writes it.
  QString tabela, coluna, tipo;
};

// The columns the upgrade list adds, read from its ALTER TABLE ... ADD statements.
QList<ColunaAdicionada> colunasAdicionadas() {
  // The lookahead drops the ADD CONSTRAINT statements, which would otherwise read as a column
  // called CONSTRAINT. The dot must match line breaks, so that a definition spread over lines is
  // captured whole.
  static const QRegularExpression alter(
      QStringLiteral(R"(^ALTER TABLE (\w+) ADD (?!CONSTRAINT)(.*)$)"),
      QRegularExpression::DotMatchesEverythingOption);
  QList<ColunaAdicionada> r;
  // Stops at statement 208, the last that adds a column. The five after it widen a column, create
  // two indexes and make two codes unique.
  for (int i = 0; i < 208; ++i) {
    const auto m = alter.match(ComandosAtualizacao()[i]);
    if (!m.hasMatch()) continue;
    // Splitting on the whole ", ADD " and not on the comma keeps a type such as NUMERIC(15,2) in
    // one piece. "DIGITADO VARCHAR(100), ADD ALTERADO VARCHAR(100)" gives two definitions.
    for (const QString& def : m.captured(2).split(QStringLiteral(", ADD "))) {
      // The first space ends the name: "I_DIAS INTEGER" has it at 6, so the name is the first 6
      // characters and the type starts at 7.
      const int espaco = int(def.indexOf(QLatin1Char(' ')));
      r.append({i + 1, m.captured(1), def.left(espaco).toUpper(), def.mid(espaco + 1)});
    }
  }
  return r;
}

// Counts matches among the first 208 statements only. The match is not anchored, so a pattern that
// must hold at the start of the statement has to carry its own ^.
int contaComandos(const QString& padrao) {
  const QRegularExpression re(padrao, QRegularExpression::DotMatchesEverythingOption);
  int n = 0;
  for (int i = 0; i < 208; ++i)
    if (re.match(ComandosAtualizacao()[i]).hasMatch()) ++n;
  return n;
}

// Must agree with the 18 CREATE TABLE statements counted in listaTemOsComandosNaOrdem(). A new
// table also needs its row in quantidadeDeColunas_data() and a new total in
// criaAsDezoitoTabelas().
const QStringList kTabelasCriadas = {
    QStringLiteral("TESTE"),
    QStringLiteral("CONVENIOS"),
    QStringLiteral("USUARIOS_ACESSOS"),
    QStringLiteral("MATERNIDADE"),
    QStringLiteral("GRUPOCENTROS"),
    QStringLiteral("GCENTROS"),
    QStringLiteral("SECRETARIAS"),
    QStringLiteral("GRUPOS"),
    QStringLiteral("GRUPOSSERVIDORES"),
    QStringLiteral("TIPOCOMPROVANTE"),
    QStringLiteral("LOTESHOLERITES"),
    QStringLiteral("SIOPE_LOCALEXERCICIO"),
    QStringLiteral("CATEGORIATIPO"),
    QStringLiteral("CATEGORIACODIGO"),
    QStringLiteral("SUSTADO"),
    QStringLiteral("IMPORTANDO_SERVIDORES"),
    QStringLiteral("RUBRI_CONSIGNADOS"),
    QStringLiteral("USUARIOS_CENTROS"),
};

}  // namespace

// The schema of a new database: base tables, upgrade list, keys, procedures, built-in
// events; and what the upgrade does on databases that already have some of it.
class TstEsquema : public QObject {
  Q_OBJECT

  std::unique_ptr<BancoTeste> banco;
  // Valid only between init() and cleanup(); a reference kept beyond that would point into a
  // destroyed fixture.
  bd::Conexao& con() { return banco->conexao(); }

 private slots:
  // Qt Test calls this before each test function and again for each data row, so what one row
  // drops or inserts is not seen by the next.
  void init() { banco = std::make_unique<BancoTeste>(); }
  void cleanup() { banco.reset(); }

  // Every check here holds for a database made by the installation tool: it has the same
  // catalogue, and its rows besides (the first user and the grants).
  void bancoDaFerramentaTemOMesmoCatalogo() {
    // Declared before the connection, so on an early return from a failed check the connection is
    // destroyed first and the directory, with the database in it, after it.
    QTemporaryDir dir;
    instalacao::OpcoesInstalacao o;
    o.escritaForcada = false;
    instalacao::CriaInstalacao(dir.path(), QStringLiteral("A"), o);
    bd::Conexao c;
    c.abrir(instalacao::ParametrosLocais(dir.path()));
    // Equality of the sorted lists covers both directions: an item missing from the tool's
    // database fails just as an extra one does.
    QCOMPARE(catalogo(c), catalogo(con()));
    QCOMPARE(c.valor(QStringLiteral("SELECT COUNT(*) FROM EVENTOS")).inteiro(), 20);
    c.fechar();
  }

  void listaTemOsComandosNaOrdem() {
    // The total includes the five statements past 208, which the counts below do not look at.
    QCOMPARE(ComandosAtualizacao().size(), 213);
    // The six kinds counted from here add up to 167 + 16 + 3 + 18 + 2 + 2 = 208, the whole range
    // contaComandos() reads. A statement inserted or removed there must change one of these
    // numbers.
    QCOMPARE(contaComandos(QStringLiteral(R"(^ALTER TABLE \w+ ADD (?!CONSTRAINT))")), 167);
    QCOMPARE(contaComandos(QStringLiteral("ADD CONSTRAINT \\w+ PRIMARY KEY")), 16);
    QCOMPARE(contaComandos(QStringLiteral("ADD CONSTRAINT \\w+ FOREIGN KEY")), 3);
    QCOMPARE(contaComandos(QStringLiteral("^CREATE TABLE")), 18);
    QCOMPARE(contaComandos(QStringLiteral("^DROP PROCEDURE")), 2);
    QCOMPARE(contaComandos(QStringLiteral("^CREATE PROCEDURE")), 2);
    // Two more than the 167 statements, because statements 130 and 131 add two columns each.
    QCOMPARE(colunasAdicionadas().size(), 169);
    const QStringList& c = ComandosAtualizacao();
    // The order is a contract: numbers appear in failure messages and in the tests below, so
    // inserting a statement in the middle shifts each one after it. These samples pin places along
    // the list.
    QCOMPARE(c[0], QStringLiteral("ALTER TABLE FINANCEIRO ADD I_DIAS INTEGER"));
    QCOMPARE(c[51], QStringLiteral("ALTER TABLE CENTROS ADD DIGITADO VARCHAR(100)"));
    QCOMPARE(c[88], QStringLiteral("ALTER TABLE ORGAO ADD ULTIMO VARCHAR(100)"));
    // Each drop stands directly before its create, since the engine refuses to create a procedure
    // whose name is taken. That is how a changed body reaches a database that already has the
    // procedure.
    QCOMPARE(c[131], QStringLiteral("DROP PROCEDURE SP_AUDITORIA01"));
    QVERIFY(c[132].startsWith(QStringLiteral("CREATE PROCEDURE SP_AUDITORIA01")));
    QCOMPARE(c[133], QStringLiteral("DROP PROCEDURE SP_AUDITORIA02"));
    QVERIFY(c[134].startsWith(QStringLiteral("CREATE PROCEDURE SP_AUDITORIA02")));
    QCOMPARE(c[207], QStringLiteral("ALTER TABLE CONVENIOS ADD NSA INTEGER"));
    QCOMPARE(c[208], QStringLiteral("ALTER TABLE USUARIOS ALTER COLUMN SENHA TYPE VARCHAR(128)"));
    QCOMPARE(c[209],
             QStringLiteral("CREATE INDEX IX_MENSAL_PERIODO ON MENSAL (ANO, MES, IDSERVIDOR)"));
    QCOMPARE(
        c[210],
        QStringLiteral("CREATE INDEX IX_FINANCEIRO_PERIODO ON FINANCEIRO (ANO, MES, IDSERVIDOR)"));
    // Outside the procedure bodies no statement may hold a parameter marker.
    for (int i = 0; i < c.size(); ++i)
      if (!c[i].startsWith(QStringLiteral("CREATE PROCEDURE")))
        QVERIFY2(!c[i].contains(QLatin1Char(':')), qPrintable(c[i]));
  }

  void criaAsDezoitoTabelas() {
    // The names are checked one by one first, so a missing table is reported by name before the
    // bare total is compared.
    const QStringList t = tabelas(con());
    for (const QString& nome : kTabelasCriadas)
      QVERIFY2(t.contains(nome), qPrintable(nome));
    // 31 base tables and the 18 of the upgrade, nothing else.
    QCOMPARE(t.size(), 49);
  }

  void quantidadeDeColunas_data() {
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<int>("colunas");
    // Final counts, base columns plus those the upgrade adds. The first 31 rows are the base
    // tables and the other 18 follow the order of kTabelasCriadas, so the table total of 49 is
    // covered here too.
    const std::pair<const char*, int> esperado[] = {
        {"SERVIDORES", 75},
        {"MENSAL", 35},
        {"FINANCEIRO", 24},
        {"DEPENDENTES", 12},
        {"EVENTOS", 22},
        {"EVENTOS_BASE", 2},
        {"EVENTOS_DESCONTO", 2},
        {"EVENTOS_BASEFIXA", 2},
        {"EVENTOS_PERCENTUAL", 4},
        {"BASE_FIXA", 4},
        {"FIXAS", 5},
        {"IRRF", 25},
        {"INSS", 20},
        {"RPPS", 17},
        {"SFAMILIA_INSS", 17},
        {"SFAMILIA_RPPS", 17},
        {"PARAMETROS", 13},
        {"USUARIOS", 8},
        {"BANCOS", 4},
        {"VINCULO", 4},
        {"ESCOLARIDADE", 4},
        {"ORGAO", 47},
        {"CENTROS", 7},
        {"LOCACOES", 8},
        {"CARGOS", 9},
        {"FUNCOES", 4},
        {"COMISSOES", 5},
        {"PCCS", 10},
        {"CLASSES", 5},
        {"REFERENCIAS", 5},
        {"OPCOES", 1},
        {"TESTE", 6},
        {"CONVENIOS", 21},
        {"USUARIOS_ACESSOS", 3},
        {"MATERNIDADE", 4},
        {"GRUPOCENTROS", 2},
        {"GCENTROS", 2},
        {"SECRETARIAS", 4},
        {"GRUPOS", 4},
        {"GRUPOSSERVIDORES", 4},
        {"TIPOCOMPROVANTE", 4},
        {"LOTESHOLERITES", 8},
        {"SIOPE_LOCALEXERCICIO", 4},
        {"CATEGORIATIPO", 4},
        {"CATEGORIACODIGO", 4},
        {"SUSTADO", 5},
        {"IMPORTANDO_SERVIDORES", 32},
        {"RUBRI_CONSIGNADOS", 8},
        {"USUARIOS_CENTROS", 2},
    };
    for (const auto& [tabela, n] : esperado)
      QTest::newRow(tabela) << QString::fromLatin1(tabela) << n;
  }
  void quantidadeDeColunas() {
    QFETCH(QString, tabela);
    QFETCH(int, colunas);
    // A table that does not exist gives 0 rather than an error, which still fails because the
    // smallest expected count is 1. The parameter needs no padding: comparing with a blank-padded
    // CHAR ignores trailing spaces.
    QCOMPARE(con()
                 .valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS "
                                       "WHERE RDB$RELATION_NAME = :T"),
                        {{QStringLiteral("T"), tabela}})
                 .inteiro(),
             colunas);
  }

  void colunasAdicionadasComOTipoDoComando() {
    // Read once for the whole loop, as the catalogue does not change during this test.
    const auto cols = colunas(con());
    // A missing column is checked before its type, so the message can name both the column and the
    // statement that should have brought it.
    for (const ColunaAdicionada& c : colunasAdicionadas()) {
      const QString chave = c.tabela + QLatin1Char('.') + c.coluna;
      QVERIFY2(cols.contains(chave),
               qPrintable(QStringLiteral("%1 (%2)").arg(chave).arg(c.comando)));
      // USUARIOS.SENHA is widened by the last statement; none of the 169 is touched again.
      QCOMPARE(cols.value(chave), c.tipo);
    }
    // Written in mixed case, stored upper-cased.
    QCOMPARE(cols.value(QStringLiteral("LOCACOES.IDCENTROCONTRATO")), QStringLiteral("VARCHAR(4)"));
    QCOMPARE(cols.value(QStringLiteral("LOCACOES.IDCENTROCOMISSAO")), QStringLiteral("VARCHAR(4)"));
    QCOMPARE(cols.value(QStringLiteral("MENSAL.I_DIASMATERNIDADE")), QStringLiteral("INTEGER"));
    QCOMPARE(cols.value(QStringLiteral("MENSAL.N_VLRMATERNIDADE")),
             QStringLiteral("NUMERIC(15,2)"));
    // This width comes from statement 209, which alters the type, so the loop over the added
    // columns does not cover it.
    QCOMPARE(cols.value(QStringLiteral("USUARIOS.SENHA")), QStringLiteral("VARCHAR(128)"));
    QCOMPARE(cols.value(QStringLiteral("USUARIOS.CONFIRMA")), QStringLiteral("VARCHAR(20)"));
    QCOMPARE(cols.value(QStringLiteral("INSS.N_INSS_FAP")), QStringLiteral("NUMERIC(15,8)"));
    QCOMPARE(cols.value(QStringLiteral("EVENTOS_PERCENTUAL.N_PERCENTUAL")),
             QStringLiteral("NUMERIC(15,4)"));
    // tipoSql() reports a blob without its subtype, so only the kind of column is checked here.
    QCOMPARE(cols.value(QStringLiteral("SERVIDORES.B_FOTO")), QStringLiteral("BLOB"));
  }

  // Sixteen rows, one for each ADD CONSTRAINT ... PRIMARY KEY in the list. The two created tables
  // left out, TIPOCOMPROVANTE and LOTESHOLERITES, are the business of tabelasSemChave().
  void chavesPrimariasDaAtualizacao_data() {
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("colunas");
    QTest::newRow("TESTE") << "TESTE"
                           << "CODIGO";
    QTest::newRow("CONVENIOS") << "CONVENIOS"
                               << "COD_CONVENIO";
    QTest::newRow("USUARIOS_ACESSOS") << "USUARIOS_ACESSOS"
                                      << "IDUSUARIO,ACESSO";
    QTest::newRow("MATERNIDADE") << "MATERNIDADE"
                                 << "IDSERVIDOR,MOVIMENTO";
    QTest::newRow("GRUPOCENTROS") << "GRUPOCENTROS"
                                  << "IDGRUPO";
    QTest::newRow("GCENTROS") << "GCENTROS"
                              << "IDGRUPO,IDCENTRO";
    QTest::newRow("SECRETARIAS") << "SECRETARIAS"
                                 << "IDSECRETARIA";
    QTest::newRow("GRUPOS") << "GRUPOS"
                            << "IDGRUPO";
    QTest::newRow("GRUPOSSERVIDORES") << "GRUPOSSERVIDORES"
                                      << "IDGRUPO,IDSERVIDOR";
    QTest::newRow("SIOPE_LOCALEXERCICIO") << "SIOPE_LOCALEXERCICIO"
                                          << "CODIGO";
    QTest::newRow("CATEGORIATIPO") << "CATEGORIATIPO"
                                   << "I_TIPO";
    QTest::newRow("CATEGORIACODIGO") << "CATEGORIACODIGO"
                                     << "I_CODIGO";
    QTest::newRow("SUSTADO") << "SUSTADO"
                             << "IDSERVIDOR,MOVIMENTO";
    QTest::newRow("IMPORTANDO_SERVIDORES") << "IMPORTANDO_SERVIDORES"
                                           << "ORD";
    QTest::newRow("RUBRI_CONSIGNADOS") << "RUBRI_CONSIGNADOS"
                                       << "I_IDSERVIDOR,I_MES,I_ANO,I_IDEVENTO";
    QTest::newRow("USUARIOS_CENTROS") << "USUARIOS_CENTROS"
                                      << "IDUSUARIO,IDCENTRO";
  }
  void chavesPrimariasDaAtualizacao() {
    QFETCH(QString, tabela);
    QFETCH(QString, colunas);
    // The row relies on the naming rule PK_ plus the table name; a key under another name would
    // not be found and the first comparison would fail.
    const QString nome = QStringLiteral("PK_") + tabela;
    QCOMPARE(con()
                 .valor(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM "
                                       "RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = :N "
                                       "AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"),
                        {{QStringLiteral("N"), nome}})
                 .texto(),
             tabela);
    // The first check ties the constraint to its table; this one adds the key columns and their
    // order, for example "IDGRUPO,IDCENTRO" for GCENTROS.
    QCOMPARE(colunasDaRestricao(con(), nome), colunas);
  }

  void tabelasSemChave() {
    // The first two have unique constraints from statements 212 and 213 in place of a primary key,
    // which is why the query filters on the constraint type and not on any constraint.
    for (const char* t : {"TIPOCOMPROVANTE", "LOTESHOLERITES", "OPCOES"})
      QCOMPARE(con()
                   .valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE "
                                         "RDB$RELATION_NAME = :T AND RDB$CONSTRAINT_TYPE = "
                                         "'PRIMARY KEY'"),
                          {{QStringLiteral("T"), QString::fromLatin1(t)}})
                   .inteiro(),
               0);
  }

  void chavesEstrangeirasEmCascata_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("referida");
    QTest::newRow("FK_GCENTROS") << "FK_GCENTROS"
                                 << "GCENTROS"
                                 << "GRUPOCENTROS";
    QTest::newRow("FK_USUARIOS_ACESSOS_1") << "FK_USUARIOS_ACESSOS_1"
                                           << "USUARIOS_ACESSOS"
                                           << "USUARIOS";
    QTest::newRow("FK_USUARIOS_CENTROS_1") << "FK_USUARIOS_CENTROS_1"
                                           << "USUARIOS_CENTROS"
                                           << "USUARIOS";
  }
  void chavesEstrangeirasEmCascata() {
    QFETCH(QString, nome);
    QFETCH(QString, tabela);
    QFETCH(QString, referida);
    // A foreign key names the constraint it refers to, not the table. The second join on
    // RDB$RELATION_CONSTRAINTS follows RDB$CONST_NAME_UQ to that constraint to learn the referred
    // table.
    const auto l = con().primeira(
        QStringLiteral(
            "SELECT TRIM(RC.RDB$RELATION_NAME) AS TABELA, TRIM(U.RDB$RELATION_NAME) AS REFERIDA, "
            "TRIM(R.RDB$UPDATE_RULE) AS ATUALIZA, TRIM(R.RDB$DELETE_RULE) AS EXCLUI "
            "FROM RDB$RELATION_CONSTRAINTS RC "
            "JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME "
            "JOIN RDB$RELATION_CONSTRAINTS U ON U.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ "
            "WHERE RC.RDB$CONSTRAINT_NAME = :N AND RC.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'"),
        {{QStringLiteral("N"), nome}});
    // Stops here when the constraint is missing or is not a foreign key; the lines below
    // dereference the row.
    QVERIFY(l.has_value());
    QCOMPARE((*l)["TABELA"].texto(), tabela);
    QCOMPARE((*l)["REFERIDA"].texto(), referida);
    QCOMPARE((*l)["ATUALIZA"].texto(), QStringLiteral("CASCADE"));
    QCOMPARE((*l)["EXCLUI"].texto(), QStringLiteral("CASCADE"));
    // Only these three: the base tables have none.
    QCOMPARE(con()
                 .valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS "
                                       "WHERE RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'"))
                 .inteiro(),
             3);
  }

  // Proves with rows what the previous test reads from the catalogue: the grants follow a change
  // of the user's code and then the user's removal.
  void usuarioExcluidoLevaSeusAcessos() {
    con().executar(
        QStringLiteral("INSERT INTO USUARIOS (IDUSUARIO, USUARIO) VALUES ('0007', 'X')"));
    con().executar(
        QStringLiteral("INSERT INTO USUARIOS_ACESSOS (IDUSUARIO, ACESSO, TITULO) VALUES ('0007', "
                       "'1', 'Eventos')"));
    // No centre '0001' has to exist: the foreign key of this table refers to USUARIOS only.
    con().executar(QStringLiteral(
        "INSERT INTO USUARIOS_CENTROS (IDUSUARIO, IDCENTRO) VALUES ('0007', '0001')"));
    // The update rule comes first: without the cascade the engine would refuse to change a code
    // that other rows refer to. The delete below then uses the new code '0008'.
    con().executar(
        QStringLiteral("UPDATE USUARIOS SET IDUSUARIO = '0008' WHERE IDUSUARIO = '0007'"));
    QCOMPARE(
        con()
            .valor(QStringLiteral("SELECT COUNT(*) FROM USUARIOS_ACESSOS WHERE IDUSUARIO = '0008'"))
            .inteiro(),
        1);
    con().executar(QStringLiteral("DELETE FROM USUARIOS WHERE IDUSUARIO = '0008'"));
    // Both tables start empty and got one row each, so zero over the whole table means the cascade
    // removed it.
    QCOMPARE(con().valor(QStringLiteral("SELECT COUNT(*) FROM USUARIOS_ACESSOS")).inteiro(), 0);
    QCOMPARE(con().valor(QStringLiteral("SELECT COUNT(*) FROM USUARIOS_CENTROS")).inteiro(), 0);
  }

  void procedimentosDeAuditoria_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("saidas");
    // The number is how many output columns the procedure returns; the 13 inputs are the same for
    // both and are checked in the test body.
    QTest::newRow("SP_AUDITORIA01") << "SP_AUDITORIA01" << 7;
    QTest::newRow("SP_AUDITORIA02") << "SP_AUDITORIA02" << 11;
  }
  void procedimentosDeAuditoria() {
    QFETCH(QString, nome);
    QFETCH(int, saidas);
    const auto p = con().primeira(
        QStringLiteral("SELECT RDB$PROCEDURE_TYPE AS TIPO, RDB$PROCEDURE_INPUTS AS ENTRADAS, "
                       "RDB$PROCEDURE_OUTPUTS AS SAIDAS FROM RDB$PROCEDURES "
                       "WHERE RDB$PROCEDURE_NAME = :N"),
        {{QStringLiteral("N"), nome}});
    // An absent procedure gives no row, and the checks below would otherwise read from an empty
    // optional.
    QVERIFY(p.has_value());
    QCOMPARE((*p)["TIPO"].inteiro(), 1);  // selectable
    QCOMPARE((*p)["ENTRADAS"].inteiro(), 13);
    QCOMPARE((*p)["SAIDAS"].inteiro(), saidas);
  }

  void eventosDoSistema() {
    // The checks at positions 0, 12 and 19 depend on this ORDER BY; an event added in between
    // moves them.
    const auto linhas = con().consultar(QStringLiteral(
        "SELECT IDEVENTO, EVENTO, TIPO, AUTOMATICO, CONSIGNADO, CONSIGNAVEL, DEDUZCONSIG, "
        "PRAZADO, TIRASEFIP, SIOPE, DEDUZSEFIP, BASEHORAEXTRA, PRIORIDADE FROM EVENTOS "
        "ORDER BY IDEVENTO"));
    QCOMPARE(linhas.size(), 20);
    QCOMPARE(linhas[0]["IDEVENTO"].texto(), QStringLiteral("100"));
    QCOMPARE(linhas[0]["EVENTO"].texto(), QStringLiteral("Salário base"));
    QCOMPARE(linhas[12]["EVENTO"].texto(), QStringLiteral("Salário Família - INSS"));
    QCOMPARE(linhas[19]["IDEVENTO"].texto(), QStringLiteral("999"));
    // Counts the events of type "C", expected to be 13 of the 20. The loop counts them instead of
    // asserting a type per row, so the total is what guards against a changed one.
    int creditos = 0;
    for (const auto& l : linhas) {
      if (l["TIPO"].texto() == QStringLiteral("C")) ++creditos;
      QCOMPARE(l["AUTOMATICO"].texto(), QStringLiteral("S"));
      for (const char* flag :
           {"CONSIGNADO", "CONSIGNAVEL", "DEDUZCONSIG", "PRAZADO", "SIOPE", "BASEHORAEXTRA"})
        QCOMPARE(l[flag].texto(), QStringLiteral("N"));
      // The return flags are set or cleared, by the event's meaning (their own test).
      for (const char* flag : {"TIRASEFIP", "DEDUZSEFIP"})
        QVERIFY(l[flag].texto() == u"S" || l[flag].texto() == u"N");
      QCOMPARE(l["PRIORIDADE"].inteiro(), 0);
      // The value check above is not enough by itself: the zero has to be stored in the row, not
      // just be what a null reads as.
      QVERIFY(!l["PRIORIDADE"].nulo());
    }
    QCOMPARE(creditos, 13);
    // A new database has no user: the installation creates the first one.
    QCOMPARE(con().valor(QStringLiteral("SELECT COUNT(*) FROM USUARIOS")).inteiro(), 0);
  }

  void indicesDoPeriodo() {
    // Index names are unique in a Firebird database, so the count is 0 or 1 and 1 simply means the
    // index exists.
    const auto n = [&](const char* indice) {
      return con()
          .valor(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = :I"),
                 {{QStringLiteral("I"), QString::fromLatin1(indice)}})
          .inteiro();
    };
    QCOMPARE(n("IX_FINANCEIRO_PERIODO"), 1);
    QCOMPARE(n("IX_FINANCEIRO_EVENTO"), 1);
    QCOMPARE(n("IX_MENSAL_PERIODO"), 1);
  }

  void segundaExecucaoNaoMudaNadaNemRelataNada() {
    // The snapshot holds the procedure sources, so it also shows that dropping and creating the
    // two procedures again brings back the same text.
    const QStringList antes = catalogo(con());
    AtualizacaoBanco a(con());
    int progresso = 0;
    // The callback keeps only the latest number, so 213 at the end shows that the run reached the
    // last statement and did not stop early.
    const auto falhas = a.executarTodos([&](int numero, int) { progresso = numero; });
    QVERIFY2(falhas.isEmpty(), qPrintable(esquema::DescreveFalhas(falhas)));
    QCOMPARE(progresso, 213);
    QCOMPARE(catalogo(con()), antes);
  }

  void emBancoAtualizadoSoOsProcedimentosSaoRefeitos() {
    // The drops succeed because the procedures exist, and that in turn makes room for the creates.
    // The other statements, 209 apart, meet what they would add and must answer JaAplicado, which
    // the expected list shows by leaving them out.
    AtualizacaoBanco a(con());
    QList<int> executados;
    for (int i = 1; i <= AtualizacaoBanco::quantidade(); ++i) {
      QString msg;
      const DesfechoComando d = a.executar(i, &msg);
      // Checked inside the loop so a failure stops at the first bad statement and shows its number
      // with the engine's message.
      QVERIFY2(d != DesfechoComando::Falhou, qPrintable(QStringLiteral("%1: %2").arg(i).arg(msg)));
      if (d == DesfechoComando::Executado) executados.append(i);
    }
    // 209 widens a column already that wide: the engine takes it as done.
    QCOMPARE(executados, (QList<int>{132, 133, 134, 135, 209}));
  }

  void bancoSemProcedimentosGanhaOsDois() {
    // The reverse of the previous test: with nothing to drop, statements 132 and 134 must count as
    // already applied, not as failures, and the creates after them still run.
    con().executar(QStringLiteral("DROP PROCEDURE SP_AUDITORIA01"));
    con().executar(QStringLiteral("DROP PROCEDURE SP_AUDITORIA02"));
    AtualizacaoBanco a(con());
    QCOMPARE(a.executar(132), DesfechoComando::JaAplicado);
    QCOMPARE(a.executar(133), DesfechoComando::Executado);
    QCOMPARE(a.executar(134), DesfechoComando::JaAplicado);
    QCOMPARE(a.executar(135), DesfechoComando::Executado);
    QCOMPARE(
        con()
            .valor(QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE "
                                  "RDB$PROCEDURE_NAME IN ('SP_AUDITORIA01', 'SP_AUDITORIA02')"))
            .inteiro(),
        2);
  }

  // On the base tables alone every statement does its work, except the two drops of
  // procedures that are not there yet and the period indexes the base already has: the base
  // holds nothing else the upgrade adds.
  void sobreAsTabelasBaseCadaComandoFazSeuTrabalho() {
    bd::Conexao c;
    QTemporaryDir dir;
    // A copy of the fixture's connection parameters with only the file changed, so this database
    // is made the same way but with the base tables alone.
    bd::ParametrosConexao p = banco->parametros();
    p.banco = QDir(dir.path()).filePath(QStringLiteral("BASE.FDB"));
    bd::OpcoesCriacao o;
    o.escritaForcada = false;
    c.criarBanco(p, o);
    esquema::CriaEsquemaBase(c);
    AtualizacaoBanco a(c);
    // Run in list order, because later statements build on earlier ones: a key or an added column
    // needs its table created first. With four exceptions out of 213, 209 statements must report
    // Executado.
    for (int i = 1; i <= AtualizacaoBanco::quantidade(); ++i) {
      QString msg;
      const DesfechoComando esperado = (i == 132 || i == 134 || i == 210 || i == 211)
                                           ? DesfechoComando::JaAplicado
                                           : DesfechoComando::Executado;
      QVERIFY2(a.executar(i, &msg) == esperado,
               qPrintable(QStringLiteral("%1: %2").arg(i).arg(msg)));
    }
    // The directory was declared after the connection and is destroyed before it, so the file has
    // to be closed here for the removal to work where open files are locked.
    c.fechar();
  }

  // A statement that adds two columns is refused whole when one of them is there; the
  // upgrade still brings the other one, whichever of the two is missing.
  void comandoDeDuasColunasTrazAQueFalta_data() {
    // The columns in retiradas are dropped before the statement runs; what is left decides the
    // case. With "ALTERADO" dropped only DIGITADO, the first column of the statement, is still
    // there, and an empty list leaves both.
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QStringList>("retiradas");
    QTest::addColumn<int>("desfecho");
    QTest::newRow("130: a primeira existe")
        << 130 << "GRUPOS" << QStringList{"ALTERADO"} << int(DesfechoComando::Executado);
    QTest::newRow("131: a primeira existe")
        << 131 << "GRUPOSSERVIDORES" << QStringList{"ALTERADO"} << int(DesfechoComando::Executado);
    QTest::newRow("131: a segunda existe")
        << 131 << "GRUPOSSERVIDORES" << QStringList{"DIGITADO"} << int(DesfechoComando::Executado);
    QTest::newRow("130: nenhuma existe") << 130 << "GRUPOS" << QStringList{"DIGITADO", "ALTERADO"}
                                         << int(DesfechoComando::Executado);
    QTest::newRow("130: as duas existem")
        << 130 << "GRUPOS" << QStringList{} << int(DesfechoComando::JaAplicado);
  }
  void comandoDeDuasColunasTrazAQueFalta() {
    QFETCH(int, numero);
    QFETCH(QString, tabela);
    QFETCH(QStringList, retiradas);
    QFETCH(int, desfecho);
    // Taken before the columns are dropped, so the comparison at the end demands a full return to
    // the original schema, not merely the presence of two columns.
    const QStringList antes = catalogo(con());
    for (const QString& coluna : retiradas)
      con().executar(QStringLiteral("ALTER TABLE %1 DROP %2").arg(tabela, coluna));
    AtualizacaoBanco a(con());
    QString msg;
    QCOMPARE(int(a.executar(numero, &msg)), desfecho);
    // The message has to stay empty even though the engine may have refused the two-column form at
    // first: a case that was resolved must not leave an error text behind.
    QVERIFY2(msg.isEmpty(), qPrintable(msg));
    const auto c = colunas(con());
    QCOMPARE(c.value(tabela + QStringLiteral(".DIGITADO")), QStringLiteral("VARCHAR(100)"));
    QCOMPARE(c.value(tabela + QStringLiteral(".ALTERADO")), QStringLiteral("VARCHAR(100)"));
    // Run again, the statement finds its work done.
    QCOMPARE(a.executar(numero), DesfechoComando::JaAplicado);
    QCOMPARE(catalogo(con()), antes);
  }

  // The same repair as above but through executarTodos(), as statement 131 in the middle of a full
  // run: it must bring the column and not appear among the failures.
  void todaAListaTrazAColunaQueFalta() {
    con().executar(QStringLiteral("ALTER TABLE GRUPOSSERVIDORES DROP ALTERADO"));
    AtualizacaoBanco a(con());
    const auto falhas = a.executarTodos();
    QVERIFY2(falhas.isEmpty(), qPrintable(esquema::DescreveFalhas(falhas)));
    QVERIFY(colunas(con()).contains(QStringLiteral("GRUPOSSERVIDORES.ALTERADO")));
  }

  // Each statement here must be refused by the engine. The flag says whether that refusal means
  // the work was already done, which is harmless, or a real failure that has to be listed.
  void classificacaoDasFalhas_data() {
    QTest::addColumn<QString>("comando");
    QTest::addColumn<bool>("jaAplicado");
    QTest::newRow("tabela existe") << "CREATE TABLE EVENTOS (X INTEGER)" << true;
    QTest::newRow("coluna existe") << "ALTER TABLE EVENTOS ADD EVENTO VARCHAR(1)" << true;
    // By its error alone this counts as already applied even though NOVA is missing. Bringing the
    // missing column is the work of executar(), covered by comandoDeDuasColunasTrazAQueFalta().
    QTest::newRow("uma de duas colunas existe")
        << "ALTER TABLE EVENTOS ADD NOVA VARCHAR(1), ADD EVENTO VARCHAR(1)" << true;
    QTest::newRow("restrição com o nome existe")
        << "ALTER TABLE EVENTOS ADD CONSTRAINT PK_EVENTOS PRIMARY KEY (IDEVENTO)" << true;
    // The constraint name is new, but a table can have only one primary key, so the refusal still
    // means that the key is there.
    QTest::newRow("a tabela já tem chave primária")
        << "ALTER TABLE TESTE ADD CONSTRAINT PK_OUTRA PRIMARY KEY (CODIGO)" << true;
    QTest::newRow("procedimento existe")
        << "CREATE PROCEDURE SP_AUDITORIA01 RETURNS (A INTEGER) AS BEGIN SUSPEND; END" << true;
    QTest::newRow("procedimento a excluir não existe") << "DROP PROCEDURE SP_NENHUM" << true;
    QTest::newRow("tabela inexistente") << "ALTER TABLE NENHUMA ADD X INTEGER" << false;
    QTest::newRow("sintaxe") << "ALTER TABEL EVENTOS ADD X INTEGER" << false;
    // A primary key needs NOT NULL columns. OPCOES has no key at all, so this refusal cannot be
    // taken for one that already exists.
    QTest::newRow("chave sem coluna obrigatória")
        << "ALTER TABLE OPCOES ADD CONSTRAINT PK_OPCOES PRIMARY KEY (TIRACCUSTO)" << false;
    // The system events already fill TIPO with values that have no matching VINCULO row, so the
    // key cannot be created over the existing data.
    QTest::newRow("linhas violam a chave estrangeira")
        << "ALTER TABLE EVENTOS ADD CONSTRAINT FK_EVENTOS_X FOREIGN KEY (TIPO) "
           "REFERENCES VINCULO (IDVINCULO)"
        << false;
  }
  void classificacaoDasFalhas() {
    QFETCH(QString, comando);
    QFETCH(bool, jaAplicado);
    // If the statement succeeds, QFAIL ends the row: a case that raises no error would otherwise
    // pass without testing the classification.
    try {
      con().executar(comando);
      QFAIL("the statement should have failed");
    } catch (const bd::ErroBanco& e) {
      QVERIFY2(esquema::ErroDeComandoJaAplicado(e) == jaAplicado, qPrintable(e.texto()));
    }
  }

  void falhaRealEListadaEOsDemaisSeguem() {
    // A grant left behind by a user deleted while the key was missing.
    con().executar(
        QStringLiteral("ALTER TABLE USUARIOS_ACESSOS DROP CONSTRAINT FK_USUARIOS_ACESSOS_1"));
    // With the key dropped, a grant for the nonexistent user '0099' can be stored. It is this row
    // that later makes statement 158, which creates the key, fail.
    con().executar(
        QStringLiteral("INSERT INTO USUARIOS_ACESSOS (IDUSUARIO, ACESSO, TITULO) VALUES ('0099', "
                       "'1', 'Eventos')"));
    // Gives a statement after 158 real work to do, so that finding the column again at the end
    // proves the run went on past the failure.
    con().executar(QStringLiteral("ALTER TABLE SERVIDORES DROP BANCO_OPERACAO_SEM"));
    AtualizacaoBanco a(con());
    // Created after the preparation and just before the run, so the records examined below are
    // those of the upgrade.
    GravadorLog log;
    const auto falhas = a.executarTodos();
    QCOMPARE(falhas.size(), 1);
    QCOMPARE(falhas[0].numero, 158);
    QVERIFY2(falhas[0].mensagem.contains(QStringLiteral("FK_USUARIOS_ACESSOS_1")),
             qPrintable(falhas[0].mensagem));
    // Logged under the data layer, with the database's text and codes; what was already
    // there is not a failure and is not logged.
    const QStringList registrados = log.textos(QStringLiteral("folha.dados"));
    // Exactly one record: the many statements that find their work done must stay silent, or a
    // real failure would be lost among them.
    QCOMPARE(registrados.size(), 1);
    QVERIFY2(registrados[0].contains(QStringLiteral("comando 158")), qPrintable(log.tudo()));
    QVERIFY2(registrados[0].contains(falhas[0].mensagem), qPrintable(log.tudo()));
    QVERIFY2(registrados[0].contains(QStringLiteral("[códigos: ")), qPrintable(log.tudo()));
    // Statements after it still ran.
    QVERIFY(colunas(con()).contains(QStringLiteral("SERVIDORES.BANCO_OPERACAO_SEM")));
    QVERIFY(esquema::DescreveFalhas(falhas).startsWith(QStringLiteral("Comando 158: ")));
  }

  // The payslip-service codes are unique in a new database; an older database whose rows
  // already repeat a code keeps its rows, and the upgrade lists (and logs) that statement.
  void codigosDoHoleriteUnicos_data() {
    // Each row gives the table, its code column, the constraint that keeps the code unique and the
    // number of the statement that adds that constraint.
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("restricao");
    QTest::addColumn<int>("numero");
    QTest::newRow("tipos") << "TIPOCOMPROVANTE"
                           << "IDTIPO"
                           << "UQ_TIPOCOMPROVANTE" << 212;
    QTest::newRow("lotes") << "LOTESHOLERITES"
                           << "IDLOTE"
                           << "UQ_LOTESHOLERITES" << 213;
  }
  void codigosDoHoleriteUnicos() {
    QFETCH(QString, tabela);
    QFETCH(QString, coluna);
    QFETCH(QString, restricao);
    QFETCH(int, numero);
    // Fills the code column alone; the same text is run three times, the second being the one the
    // constraint must refuse.
    const QString insere = QStringLiteral("INSERT INTO %1 (%2) VALUES ('001')").arg(tabela, coluna);
    con().executar(insere);
    QVERIFY_THROWS_EXCEPTION(bd::ErroBanco, con().executar(insere));
    // Turns the new database into an older one: without the constraint the repeated code is
    // accepted, leaving two rows '001'.
    con().executar(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(tabela, restricao));
    con().executar(insere);
    AtualizacaoBanco a(con());
    GravadorLog log;
    const auto falhas = a.executarTodos();
    QCOMPARE(falhas.size(), 1);
    QCOMPARE(falhas[0].numero, numero);
    QCOMPARE(log.textos(QStringLiteral("folha.dados")).size(), 1);
    // Both rows must survive. The upgrade reports the duplicate but does not delete data to make
    // the constraint fit.
    QCOMPARE(con().valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).inteiro(), 2);
  }

  // A connection that was closed beforehand does not stop the run: each of the 213 statements is
  // tried and fails. This differs from a connection lost halfway, which
  // conexaoEncerradaNoServidorParaAAtualizacao() expects to stop it.
  void conexaoPerdidaFalhaEmCadaComando() {
    con().fechar();
    AtualizacaoBanco a(con());
    int progresso = 0;
    const auto falhas = a.executarTodos([&](int n, int) { progresso = n; });
    QCOMPARE(progresso, 213);
    QCOMPARE(falhas.size(), 213);
    QVERIFY(!falhas[0].mensagem.isEmpty());
    // The limit of 20 lists that many failures and sums up the rest: 213 - 20 = 193. Twenty line
    // breaks separate the 21 lines, with none after the last.
    const QString texto = esquema::DescreveFalhas(falhas, 20);
    QCOMPARE(texto.count(QLatin1Char('\n')), 20);
    QVERIFY(texto.endsWith(QStringLiteral("... e mais 193 comando(s).")));
  }

  // The disk fills at the fifth statement: the upgrade stops there, its one failure naming the
  // full disk, what to do and the statements that did not run, instead of failing each.
  void discoCheioParaAAtualizacao() {
    // The hook below captures this by reference, so the simulated disk can fill in the middle of
    // the run without the hook being installed again.
    bool cheio = false;
    const auto anterior =
        bd::InjetaNaPorta([&](const QString&) -> std::optional<bd::StatusDoMotor> {
          // No status means the call goes on to the real database, so the first four statements
          // run as usual.
          if (!cheio) return std::nullopt;
          return bd::StatusDoMotor{{bd::ErroBanco::kFalhaDeES, bd::ErroBanco::kFalhaAoGravar},
                                   {QStringLiteral("write"), QStringLiteral("/d/SOLVANE.FDB")},
                                   ENOSPC};
        });
    AtualizacaoBanco a(con());
    // The callback comes before the statement it announces: at n = 5 the flag is already set when
    // statement 5 reaches the hook, which is why the failure carries that number.
    const auto falhas = a.executarTodos([&](int n, int) { cheio = n >= 5; });
    // The previous hook goes back before any check. A failed QCOMPARE returns at once, and the
    // hook would stay installed holding a reference to a local variable that no longer exists.
    bd::InjetaNaPorta(anterior);
    QCOMPARE(falhas.size(), 1);
    QCOMPARE(falhas[0].numero, 5);
    // This mark sets a fault of the machine apart from one of the statement, which would be listed
    // while the others go on, as in falhaRealEListadaEOsDemaisSeguem().
    QVERIFY(falhas[0].maquina);
    QVERIFY(esquema::AtualizacaoInterrompida(falhas));
    // The path in the sentence is the second text of the injected status, so this also shows that
    // the engine's arguments reach the message for the user.
    QCOMPARE(esquema::DescreveFalhas(falhas),
             QStringLiteral("O comando 5 parou: não há espaço livre no disco que guarda o arquivo "
                            "/d/SOLVANE.FDB. Libere espaço nesse disco. ") +
                 esquema::ComandosNaoExecutados(5));
  }

  // The server ends the connection before the fifth statement (an administrator's
  // disconnect): the upgrade stops there, its one failure saying in Portuguese that the
  // connection is lost, instead of trying every other statement.
  void conexaoEncerradaNoServidorParaAAtualizacao() {
    EXIGE_SERVIDOR_FIREBIRD(s);
    // Kept before the fixture closes, since both server connections need the path of the same
    // file.
    const QString arquivo = banco->arquivo();
    banco->fechar();  // the server takes the file over
    // Two connections are needed: one runs the upgrade and the other ends it from outside.
    bd::Conexao a, b;
    a.abrir(s.parametros(arquivo));
    b.abrir(s.parametros(arquivo));
    // CURRENT_CONNECTION is the value MON$ATTACHMENTS knows this connection by, so the other one
    // can pick out exactly this row. It must be read while the connection still lives.
    const qint64 idA =
        a.valor(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).inteiro();
    AtualizacaoBanco atualizacao(a);
    // In Firebird, deleting a row of MON$ATTACHMENTS closes that connection. As the callback
    // precedes the statement, number 5 is the first to find it gone.
    const auto falhas = atualizacao.executarTodos([&](int n, int) {
      if (n == 5)
        b.executar(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :A"),
                   {{QStringLiteral("A"), idA}});
    });
    QCOMPARE(falhas.size(), 1);
    QCOMPARE(falhas[0].numero, 5);
    // Compared with the fixed text, not just tested for content, so the engine's own wording
    // cannot reach the user in its place.
    QCOMPARE(falhas[0].mensagem, QString::fromUtf8(bd::ErroBanco::kTextoConexaoPerdida));
    a.fechar();
    b.fechar();
  }
};

// Runs without a graphical application, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp; without it the meta-object code would
// be missing at link time.
QTEST_GUILESS_MAIN(TstEsquema)
#include "tst_esquema.moc"

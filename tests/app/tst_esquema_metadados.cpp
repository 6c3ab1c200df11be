#include <QFile>
#include <QTest>
#include <algorithm>
#include <utility>

#include "app/dados/Conexao.h"
#include "app/esquema/AtualizacaoBanco.h"
#include "app/esquema/EsquemaBase.h"
#include "app/naturezas/Colunas.h"
#include "support/BancoTeste.h"

// What every installation's database holds, pinned: the statements the schema code runs and
// the whole catalogue they leave (tables, columns with their types, widths, scales, character
// sets and nullability, defaults, keys, indexes, procedures, triggers) and the rows a new
// database carries. A change to how the code states the schema must leave all of it as it is,
// so that an installation made before needs nothing done. The expected text is in
// esquema_metadados.txt beside this test; FOLHA_GRAVA_METADADOS=<file> writes what the code
// makes now into <file>, for a change that means to change the schema.
namespace {

QString texto(const bd::Valor& v) {
  return v.nulo() ? QStringLiteral("<null>") : v.texto().trimmed();
}

// Each row of the query as one line of its columns' texts.
QStringList linhas(bd::Conexao& c, const char* sql) {
  QStringList r;
  for (const bd::Linha& l : c.consultar(QString::fromLatin1(sql))) {
    QStringList campos;
    for (int i = 0; i < l.quantidade(); ++i)
      campos << texto(l[i]);
    r << campos.join(u'|');
  }
  return r;
}

QString secao(const QString& titulo, const QStringList& itens) {
  return QStringLiteral("== ") + titulo + u'\n' + itens.join(u'\n') + u'\n';
}

QString catalogo(bd::Conexao& c) {
  QString t;
  t += secao(QStringLiteral("banco"), linhas(c, "SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE"));
  t += secao(QStringLiteral("tabelas"),
             linhas(c,
                    "SELECT RDB$RELATION_NAME, RDB$RELATION_TYPE, RDB$VIEW_SOURCE FROM "
                    "RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
  // Every column in its table's order with its type as the engine keeps it; the domain's
  // generated name is left out, its content is not.
  t += secao(QStringLiteral("colunas"),
             linhas(c,
                    "SELECT RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION, RF.RDB$FIELD_NAME, "
                    "F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, F.RDB$FIELD_LENGTH, "
                    "F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_PRECISION, F.RDB$FIELD_SCALE, "
                    "F.RDB$SEGMENT_LENGTH, F.RDB$CHARACTER_SET_ID, "
                    "COALESCE(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID), RF.RDB$NULL_FLAG, "
                    "F.RDB$NULL_FLAG, RF.RDB$DEFAULT_SOURCE, F.RDB$DEFAULT_SOURCE, "
                    "F.RDB$COMPUTED_SOURCE, F.RDB$VALIDATION_SOURCE, RF.RDB$UPDATE_FLAG "
                    "FROM RDB$RELATION_FIELDS RF "
                    "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                    "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                    "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1, 2"));
  // Keys and their columns; a NOT NULL constraint by its column, its generated name left out.
  t += secao(QStringLiteral("restricoes"),
             linhas(c,
                    "SELECT RC.RDB$RELATION_NAME, RC.RDB$CONSTRAINT_TYPE, "
                    "CASE WHEN RC.RDB$CONSTRAINT_TYPE = 'NOT NULL' THEN CC.RDB$TRIGGER_NAME "
                    "ELSE RC.RDB$CONSTRAINT_NAME END, RC.RDB$INDEX_NAME, RC.RDB$DEFERRABLE, "
                    "RC.RDB$INITIALLY_DEFERRED, "
                    "(SELECT LIST(TRIM(S.RDB$FIELD_NAME), ',') FROM (SELECT S2.RDB$FIELD_NAME "
                    "FROM RDB$INDEX_SEGMENTS S2 WHERE S2.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                    "ORDER BY S2.RDB$FIELD_POSITION) S) "
                    "FROM RDB$RELATION_CONSTRAINTS RC "
                    "LEFT JOIN RDB$CHECK_CONSTRAINTS CC ON CC.RDB$CONSTRAINT_NAME = "
                    "RC.RDB$CONSTRAINT_NAME AND RC.RDB$CONSTRAINT_TYPE = 'NOT NULL' "
                    "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RC.RDB$RELATION_NAME "
                    "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1, 2, 3"));
  t += secao(QStringLiteral("chaves estrangeiras"),
             linhas(c,
                    "SELECT RDB$CONSTRAINT_NAME, RDB$CONST_NAME_UQ, RDB$MATCH_OPTION, "
                    "RDB$UPDATE_RULE, RDB$DELETE_RULE FROM RDB$REF_CONSTRAINTS ORDER BY 1"));
  t += secao(QStringLiteral("indices"),
             linhas(c,
                    "SELECT I.RDB$INDEX_NAME, I.RDB$RELATION_NAME, I.RDB$UNIQUE_FLAG, "
                    "I.RDB$INDEX_TYPE, I.RDB$INDEX_INACTIVE, I.RDB$FOREIGN_KEY, "
                    "I.RDB$EXPRESSION_SOURCE, I.RDB$SEGMENT_COUNT, "
                    "(SELECT LIST(TRIM(S.RDB$FIELD_NAME), ',') FROM (SELECT S2.RDB$FIELD_NAME "
                    "FROM RDB$INDEX_SEGMENTS S2 WHERE S2.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                    "ORDER BY S2.RDB$FIELD_POSITION) S) "
                    "FROM RDB$INDICES I WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
  t += secao(QStringLiteral("procedimentos"),
             linhas(c,
                    "SELECT RDB$PROCEDURE_NAME, RDB$PROCEDURE_TYPE, RDB$PROCEDURE_INPUTS, "
                    "RDB$PROCEDURE_OUTPUTS, RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES "
                    "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
  t += secao(QStringLiteral("parametros"),
             linhas(c,
                    "SELECT P.RDB$PROCEDURE_NAME, P.RDB$PARAMETER_TYPE, P.RDB$PARAMETER_NUMBER, "
                    "P.RDB$PARAMETER_NAME, F.RDB$FIELD_TYPE, F.RDB$FIELD_LENGTH, "
                    "F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_PRECISION, F.RDB$FIELD_SCALE, "
                    "F.RDB$CHARACTER_SET_ID, P.RDB$NULL_FLAG, P.RDB$DEFAULT_SOURCE "
                    "FROM RDB$PROCEDURE_PARAMETERS P "
                    "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE "
                    "WHERE COALESCE(P.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1, 2, 3"));
  t += secao(QStringLiteral("gatilhos"),
             linhas(c,
                    "SELECT RDB$TRIGGER_NAME, RDB$RELATION_NAME, RDB$TRIGGER_TYPE, "
                    "RDB$TRIGGER_SEQUENCE, RDB$TRIGGER_INACTIVE, RDB$TRIGGER_SOURCE FROM "
                    "RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
  t += secao(QStringLiteral("geradores"),
             linhas(c,
                    "SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS "
                    "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
  t += secao(QStringLiteral("dominios"),
             linhas(c,
                    "SELECT RDB$FIELD_NAME FROM RDB$FIELDS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                    "AND RDB$FIELD_NAME NOT STARTING WITH 'RDB$' ORDER BY 1"));
  // The rows a new database carries.
  t += secao(QStringLiteral("eventos"),
             linhas(c,
                    "SELECT IDEVENTO, EVENTO, TIPO, CONSIGNADO, CONSIGNAVEL, DEDUZCONSIG, "
                    "AUTOMATICO, DIGITADO, ULTIMO, PRAZADO, PRIORIDADE, VINCULACAO_DIRF, "
                    "TIRASEFIP, TRANSPARENCIA, RESUMO, SIOPE, DEDUZSEFIP, BASEHORAEXTRA, "
                    "PENSAO_TIPO, PENSAO_TIPO_02, PENSAO_TIPO_03, MANAD FROM EVENTOS ORDER BY 1"));
  return t;
}

// The statements, numbered, as the code gives them to the engine.
QString comandos() {
  QString t = QStringLiteral("== esquema base\n");
  int n = 0;
  for (const QString& c : esquema::ComandosEsquemaBase())
    t += QStringLiteral("-- %1\n%2\n").arg(++n).arg(c);
  t += QStringLiteral("== atualizacao\n");
  n = 0;
  for (const QString& c : esquema::ComandosAtualizacao())
    t += QStringLiteral("-- %1\n%2\n").arg(++n).arg(c);
  return t;
}

QString esperado() {
  QFile f(QStringLiteral(FOLHA_METADADOS));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

// The forms the declaration keeps, read while the program's constants are still being made,
// as a constant of another file may read them (this file's are made before the libraries').
QStringList formas() {
  QStringList r;
  for (const auto& [tabela, coluna] : {std::pair{"SERVIDORES", "CPF"},
                                       {"SERVIDORES", "PISPASEP"},
                                       {"SERVIDORES", "CEP"},
                                       {"CENTROS", "CNPJ_UA"}})
    r << colunas::Procura(QString::fromLatin1(tabela), QString::fromLatin1(coluna))->forma.mascara;
  return r;
}
const QStringList kFormasAntesDoMain = formas();

}  // namespace

class TstEsquemaMetadados : public QObject {
  Q_OBJECT

 private slots:
  // Whoever reads the declaration first, and when, reads it whole.
  void declaracaoInteiraAntesDoMain() {
    QCOMPARE(kFormasAntesDoMain,
             (QStringList{"###.###.###-##", "###.#####.##.#", "##.###-###", "##.###.###/####-##"}));
  }

  void catalogoEComandosComoSempre() {
    BancoTeste banco;
    const QString atual = comandos() + catalogo(banco.conexao());
    if (const QByteArray destino = qgetenv("FOLHA_GRAVA_METADADOS"); !destino.isEmpty()) {
      QFile f(QString::fromLocal8Bit(destino));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(atual.toUtf8());
    }
    const QStringList a = atual.split(u'\n'), e = esperado().split(u'\n');
    // The first line that differs, for the reader; then the whole.
    for (qsizetype i = 0; i < std::min(a.size(), e.size()); ++i)
      if (a[i] != e[i])
        QFAIL(qPrintable(QStringLiteral("linha %1:\n  hoje:     %2\n  esperado: %3")
                             .arg(i + 1)
                             .arg(a[i], e[i])));
    QCOMPARE(a.size(), e.size());
  }

  // The declaration is the database: every table it declares, column by column in the table's
  // order, with the type, width and nullability the engine keeps, and nothing else.
  void declaracaoEOBanco() {
    BancoTeste banco;
    QStringList noBanco, declarado;
    for (const bd::Linha& l : banco.conexao().consultar(QStringLiteral(
             "SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, "
             "F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_PRECISION, -F.RDB$FIELD_SCALE, "
             "COALESCE(RF.RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS RF "
             "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
             "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
             "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 "
             "ORDER BY RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION"))) {
      QString tipo;
      switch (l[2].inteiro()) {
        case 37:
          tipo = QStringLiteral("VARCHAR(%1)").arg(l[3].inteiro());
          break;
        case 8:
          tipo = l[5].inteiro() > 0
                     ? QStringLiteral("NUMERIC(%1,%2)").arg(l[4].inteiro()).arg(l[5].inteiro())
                     : QStringLiteral("INTEGER");
          break;
        case 16:
          tipo = QStringLiteral("NUMERIC(%1,%2)").arg(l[4].inteiro()).arg(l[5].inteiro());
          break;
        case 12:
          tipo = QStringLiteral("DATE");
          break;
        case 261:
          tipo = QStringLiteral("BLOB");
          break;
        default:
          tipo = QStringLiteral("?%1").arg(l[2].inteiro());
      }
      noBanco << QStringLiteral("%1.%2 %3%4")
                     .arg(l[0].texto(), l[1].texto(), tipo,
                          l[6].inteiro() ? QStringLiteral(" NOT NULL") : QString());
    }
    for (const colunas::Tabela& t : colunas::Tabelas())
      for (const colunas::Coluna& c : t.colunas) {
        QString tipo = c.tipoSql();
        if (c.tipo == colunas::Tipo::BlobBinario) tipo = QStringLiteral("BLOB");
        declarado << QStringLiteral("%1.%2 %3%4")
                         .arg(t.nome, c.nomeMaiusculo(), tipo,
                              c.naoNula ? QStringLiteral(" NOT NULL") : QString());
      }
    // Ordered by table name as the catalogue is; each table's columns keep their order.
    std::stable_sort(declarado.begin(), declarado.end(), [](const QString& a, const QString& b) {
      return a.section(u'.', 0, 0) < b.section(u'.', 0, 0);
    });
    QCOMPARE(declarado, noBanco);
  }

  // An installation made before: its database, built by the base statements and upgraded, is
  // left as it is by the upgrade the code runs now.
  void atualizacaoNaoMudaBancoDeAntes() {
    BancoTeste banco;
    const QString antes = catalogo(banco.conexao());
    esquema::AtualizacaoBanco a(banco.conexao());
    QVERIFY(a.executarTodos().isEmpty());
    QCOMPARE(catalogo(banco.conexao()), antes);
  }
};

QTEST_MAIN(TstEsquemaMetadados)
#include "tst_esquema_metadados.moc"

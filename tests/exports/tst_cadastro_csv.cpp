#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

#include "app/arquivos/Problemas.h"
#include "app/dados/Conexao.h"
#include "app/planilha/PlanilhaCsv.h"
#include "exports/CadastroCsv.h"
#include "support/ArquivoTeste.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"

using namespace cadastro_csv;

namespace {

QByteArray Bytes(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

}  // namespace

// Two employees: "ZECA; O FILHO" (a ";" in the name, born 05/03/1970, no bank) and
// "BÁRBARA" (CPF 123.456.789-09).
class TstCadastroCsv : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;
  std::optional<QTemporaryDir> saida;
  bd::Conexao& con() { return banco->conexao(); }

 private slots:
  void init() {
    banco.emplace();
    saida.emplace();
    ::Insere(con(), ServidorTeste{.id = QStringLiteral("00000001"),
                                  .nome = QStringLiteral("ZECA; O FILHO"),
                                  .banco = QString()});
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET D_NASCIMENTO = '1970-03-05', "
                       "CPF = '987.654.321-00' WHERE IDSERVIDOR = '00000001'"));
    ::Insere(con(),
             ServidorTeste{.id = QStringLiteral("00000002"), .nome = QStringLiteral("BÁRBARA")});
    con().executar(QStringLiteral(
        "UPDATE SERVIDORES SET CPF = '123.456.789-09' WHERE IDSERVIDOR = '00000002'"));
  }
  void cleanup() {
    saida.reset();
    banco.reset();
  }

  void colunas() {
    QCOMPARE(Colunas().size(), 51);
    QCOMPARE(Colunas().mid(0, 4), (QStringList{"MATRICULA", "NOME", "D_ADMISSAO", "D_NASCIMENTO"}));
    QCOMPARE(Colunas().at(30), QStringLiteral("CODIGO_BANCO"));
    QCOMPARE(Colunas().at(41), QStringLiteral("VINCULO"));
    QCOMPARE(Colunas().last(), QStringLiteral("REGIME"));
  }

  void cadastroInteiro() {
    const QString caminho = saida->filePath(QStringLiteral("Cadastro.csv"));
    QCOMPARE(Gera(con(), caminho, TodasAsColunas()), 2);
    const QStringList linhas = LinhasArquivo(caminho);
    QCOMPARE(linhas.size(), 3);
    QCOMPARE(linhas.at(0), Colunas().join(u';') + u';');
    // By name: BÁRBARA, then ZECA with his ";" written as a blank.
    const QStringList barbara = linhas.at(1).split(u';');
    QCOMPARE(barbara.size(), 52);
    QCOMPARE(barbara.at(1), QStringLiteral("BÁRBARA"));
    QCOMPARE(barbara.at(2), QStringLiteral("04/01/2010"));
    QCOMPARE(barbara.at(30), QStringLiteral("00001"));
    QCOMPARE(barbara.at(51), QString());
    const QStringList zeca = linhas.at(2).split(u';');
    QCOMPARE(zeca.size(), 52);
    QCOMPARE(zeca.at(1), QStringLiteral("ZECA  O FILHO"));
    QCOMPARE(zeca.at(3), QStringLiteral("05/03/1970"));
    QCOMPARE(zeca.at(4), QString());
    QCOMPARE(zeca.at(30), QString());
    QCOMPARE(zeca.at(41), QStringLiteral("1"));
  }

  void nomeECpf() {
    const QString caminho = saida->filePath(QStringLiteral("NomeCpf.CSV"));
    Gera(con(), caminho, {6, 1});
    QCOMPARE(
        Bytes(caminho),
        QByteArray("NOME;CPF;\r\nB\xC1RBARA;123.456.789-09;\r\nZECA  O FILHO;987.654.321-00;\r\n"));
  }

  void registrosLidosAntes() {
    const QList<QStringList> registros = LeRegistros(con());
    QCOMPARE(registros.size(), 2);
    QCOMPARE(registros.at(1).size(), 51);
    con().executar(QStringLiteral("DELETE FROM SERVIDORES"));
    const QString caminho = saida->filePath(QStringLiteral("NomeCpf.CSV"));
    QCOMPARE(GravaRegistros(caminho, registros, {6, 1}), 2);
    QCOMPARE(Bytes(caminho), QByteArray("NOME;CPF;\r\nB\xC1RBARA;123.456.789-09;\r\nZECA  O "
                                        "FILHO;987.654.321-00;\r\n"));
  }

  // The file is the register as it stands: a value its kind refuses is written as stored and
  // named, each employee once; a register without a CPF or PIS is no fault.
  void valoresRecusadosNomeados() {
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET PISPASEP = '123.45678.90-1', "
                       "CEP = '5700-000', TITULO = '1012345678901' "
                       "WHERE IDSERVIDOR = '00000001'"));
    const QString caminho = saida->filePath(QStringLiteral("Cadastro.csv"));
    arquivos::ListaProblemas problemas;
    QCOMPARE(Gera(con(), caminho, TodasAsColunas(), {}, &problemas), 2);
    const QStringList zeca = LinhasArquivo(caminho).at(2).split(u';');
    QCOMPARE(zeca.mid(11, 3), (QStringList{"123.45678.90-1", "", "5700-000"}));
    QCOMPARE(zeca.at(20), QStringLiteral("1012345678901"));
    QCOMPARE(problemas.linhas(arquivos::Gravidade::Aviso),
             QStringList{QStringLiteral(
                 "00000001 - ZECA; O FILHO: PIS "
                 "\"123.45678.90-1\" inválido; CEP \"5700-000\" deve ter 8 dígitos; título de "
                 "eleitor \"1012345678901\" não pode ter mais de 12 dígitos")});
  }

  void cadastroVazioTemCabecalho() {
    con().executar(QStringLiteral("DELETE FROM SERVIDORES"));
    const QString caminho = saida->filePath(QStringLiteral("x.csv"));
    QCOMPARE(Gera(con(), caminho, {1, 6}), 0);
    QCOMPARE(Bytes(caminho), QByteArray("NOME;CPF;\r\n"));
  }

  // A name as a register may hold it (stored before its entry refused such a start, or come
  // from an older database): the file read back as RFC 4180 reads it has the header and one
  // record for each employee, each with the header's count of fields, and the name in its
  // field: a text a spreadsheet would run, or read as a signed number (a telephone's "+"
  // lost), after an apostrophe; a lone "-" (a father not known) as it stands.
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
    QTest::newRow("igual") << "=1+1"
                           << "'=1+1";
    QTest::newRow("mais") << "+5 SILVA"
                          << "'+5 SILVA";
    QTest::newRow("menos") << "-3 SILVA"
                           << "'-3 SILVA";
    QTest::newRow("arroba") << "@SUM(A1)"
                            << "'@SUM(A1)";
    QTest::newRow("hiperligação") << "=HYPERLINK(\"http://x.invalid\",\"JOSE\")"
                                  << "'=HYPERLINK(\"http://x.invalid\",\"JOSE\")";
    QTest::newRow("só o menos") << "-"
                                << "-";
    QTest::newRow("telefone com mais") << "+5582999990000"
                                       << "'+5582999990000";
  }
  void nomeLidoComoRfc4180() {
    QFETCH(QString, nome);
    QFETCH(QString, lido);
    con().executar(QStringLiteral("UPDATE SERVIDORES SET SERVIDOR = :N, PAI = :N, "
                                  "ENDERECO = :N WHERE IDSERVIDOR = '00000001'"),
                   {{QStringLiteral("N"), nome}});
    const QString caminho = saida->filePath(QStringLiteral("Cadastro.csv"));
    QCOMPARE(Gera(con(), caminho, TodasAsColunas()), 2);
    const planilha::PlanilhaCsv p = planilha::PlanilhaCsv::abre(caminho);
    QCOMPARE(p.ultimaLinha(), 3);
    QCOMPARE(p.colunas(1), kColunas + 1);
    int zeca = 0;
    for (int l = 2; l <= 3; ++l) {
      QCOMPARE(p.colunas(l), kColunas + 1);
      if (p.celula(l, 1) == u"00000001") zeca = l;
    }
    QVERIFY(zeca > 0);
    for (const char* coluna : {"NOME", "PAI", "ENDERECO"})
      QCOMPARE(p.celula(zeca, int(Colunas().indexOf(QString::fromLatin1(coluna))) + 1), lido);
  }

  void pastaInexistenteFalha() {
    QVERIFY_THROWS_EXCEPTION(std::exception,
                             Gera(con(), saida->filePath(QStringLiteral("nao/existe.csv")), {1}));
  }
};

QTEST_GUILESS_MAIN(TstCadastroCsv)
#include "tst_cadastro_csv.moc"

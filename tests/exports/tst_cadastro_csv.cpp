#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

#include "app/dados/Conexao.h"
#include "exports/CadastroCsv.h"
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
    const QList<QByteArray> linhas = Bytes(caminho).split('\n');
    QCOMPARE(linhas.size(), 4);
    QCOMPARE(linhas.at(0), Colunas().join(QLatin1Char(';')).toLatin1() + ";\r");
    // By name: BÁRBARA, then ZECA with his ";" carried as ",".
    const QList<QByteArray> barbara = linhas.at(1).split(';');
    QCOMPARE(barbara.size(), 52);
    QCOMPARE(barbara.at(1), QByteArray("B\xC1RBARA"));
    QCOMPARE(barbara.at(2), QByteArray("04/01/2010"));
    QCOMPARE(barbara.at(30), QByteArray("00001"));
    QCOMPARE(barbara.at(51), QByteArray("\r"));
    const QList<QByteArray> zeca = linhas.at(2).split(';');
    QCOMPARE(zeca.size(), 52);
    QCOMPARE(zeca.at(1), QByteArray("ZECA, O FILHO"));
    QCOMPARE(zeca.at(3), QByteArray("05/03/1970"));
    QCOMPARE(zeca.at(4), QByteArray());
    QCOMPARE(zeca.at(30), QByteArray());
    QCOMPARE(zeca.at(41), QByteArray("1"));
  }

  void nomeECpf() {
    const QString caminho = saida->filePath(QStringLiteral("NomeCpf.CSV"));
    Gera(con(), caminho, {6, 1});
    QCOMPARE(
        Bytes(caminho),
        QByteArray("NOME;CPF;\r\nB\xC1RBARA;123.456.789-09;\r\nZECA, O FILHO;987.654.321-00;\r\n"));
  }

  void registrosLidosAntes() {
    const QList<QStringList> registros = LeRegistros(con());
    QCOMPARE(registros.size(), 2);
    QCOMPARE(registros.at(1).size(), 51);
    con().executar(QStringLiteral("DELETE FROM SERVIDORES"));
    const QString caminho = saida->filePath(QStringLiteral("NomeCpf.CSV"));
    QCOMPARE(GravaRegistros(caminho, registros, {6, 1}), 2);
    QCOMPARE(Bytes(caminho), QByteArray("NOME;CPF;\r\nB\xC1RBARA;123.456.789-09;\r\nZECA, O "
                                        "FILHO;987.654.321-00;\r\n"));
  }

  void cadastroVazioTemCabecalho() {
    con().executar(QStringLiteral("DELETE FROM SERVIDORES"));
    const QString caminho = saida->filePath(QStringLiteral("x.csv"));
    QCOMPARE(Gera(con(), caminho, {1, 6}), 0);
    QCOMPARE(Bytes(caminho), QByteArray("NOME;CPF;\r\n"));
  }

  void pastaInexistenteFalha() {
    QVERIFY_THROWS_EXCEPTION(std::exception,
                             Gera(con(), saida->filePath(QStringLiteral("nao/existe.csv")), {1}));
  }
};

QTEST_GUILESS_MAIN(TstCadastroCsv)
#include "tst_cadastro_csv.moc"

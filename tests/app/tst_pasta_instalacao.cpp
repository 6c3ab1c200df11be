/*
 * Runs the real bench_folha program as a child process and checks the pay it stores. The test
 * builds an installation and a second folder with the opposite profile, seeds one employee, closes
 * the database, starts the program in the second folder and reads the result back from the first.
 * The days and salary stored in FINANCEIRO then reveal which profile was used.
 */
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "app/admin/Instalacao.h"
#include "app/dados/Conexao.h"
#include "support/FixturasBanco.h"
#include "support/ProcessoTeste.h"
#include "support/SessaoTeste.h"

// A program given an installation folder works with that installation's settings, wherever
// it was started: bench_folha --instalacao, started in another folder that has settings of its
// own, calculates with the folder's installation profile.
class TstPastaInstalacao : public QObject {
  Q_OBJECT

 private slots:
  // The profile of the folder's own installation code decides whether January has 30 days;
  // the folder the program is started in says the opposite.
  void benchFolhaLeAPastaDada_data() {
    QTest::addColumn<bool>("mesDe30Dias");
    QTest::addColumn<QString>("dias");
    // The reference value seeded below is 3100: 3100 × 14 / 30 = 1446.67 rounded, and 3100 × 15 /
    // 31 = 1500.00 exactly.
    QTest::addColumn<Dinheiro>("salario");
    // Admitted on 17/01: 14 of 30 days, or 15 of 31.
    QTest::newRow("30 dias") << true << QStringLiteral("14") << R("1446.67");
    QTest::newRow("dias do calendário") << false << QStringLiteral("15") << R("1500.00");
  }
  void benchFolhaLeAPastaDada() {
    QFETCH(bool, mesDe30Dias);
    QFETCH(QString, dias);
    QFETCH(Dinheiro, salario);
    QTemporaryDir tmp;
    const QDir raiz(tmp.path());
    const QString pasta = raiz.filePath(QStringLiteral("instalacao"));
    const QString outra = raiz.filePath(QStringLiteral("outra"));
    QVERIFY(QDir().mkpath(outra));
    instalacao::OpcoesInstalacao opcoes;
    opcoes.escritaForcada = false;
    instalacao::CriaInstalacao(pasta, QStringLiteral("SENHA"), opcoes);

    // Writes true as MesDe30Dias=1 and false as MesDe30Dias=0, so negating the argument gives the
    // opposite setting.
    const auto perfil = [](bool trinta) {
      return QStringLiteral("MesDe30Dias=%1\n").arg(trinta ? 1 : 0);
    };
    // The installation is code 3; its code 0 and the other folder say the opposite.
    EscreveArquivoWin1252(QDir(pasta).filePath(QStringLiteral("clientes.ini")),
                          QStringLiteral("[dados_cliente]\ncodigo=3\n"));
    // Falling back to profile 0 would change the result too: in the first row it would give 15
    // days instead of 14.
    EscreveArquivoWin1252(QDir(pasta).filePath(QStringLiteral("perfis.ini")),
                          QStringLiteral("[perfil_0]\n") + perfil(!mesDe30Dias) +
                              QStringLiteral("[perfil_3]\n") + perfil(mesDe30Dias));
    // Both folders carry the same code, so they differ in what profile 3 says and not in which
    // profile is picked.
    EscreveArquivoWin1252(QDir(outra).filePath(QStringLiteral("clientes.ini")),
                          QStringLiteral("[dados_cliente]\ncodigo=3\n"));
    EscreveArquivoWin1252(QDir(outra).filePath(QStringLiteral("perfis.ini")),
                          QStringLiteral("[perfil_3]\n") + perfil(!mesDe30Dias));

    {
      // This scope ends the seeding connection before the child process needs the same database.
      bd::Conexao con;
      con.abrir(instalacao::ParametrosLocais(pasta));
      Insere(con, PeriodoTeste{});
      con.executar(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0001', 'GERAL')"));
      con.executar(
          QStringLiteral("INSERT INTO CLASSES (IDPCCS, IDCLASSE, I_ANO_INICIAL, I_ANO_FINAL) "
                         "VALUES ('0001', '0001', 0, 99)"));
      con.executar(
          QStringLiteral("INSERT INTO REFERENCIAS (IDPCCS, IDCLASSE, IDREFERENCIA, D_DATA, "
                         "N_VALOR) VALUES ('0001', '0001', '0001', '2019-01-01', 3100)"));
      Insere(con, ServidorTeste{.id = QStringLiteral("00000001"), .admissao = QDate(2020, 1, 17)});
      Insere(con,
             MensalTeste{.servidor = QStringLiteral("00000001"), .pccs = QStringLiteral("0001")});
      // There is no WHERE because MENSAL holds just the row inserted above; run before that
      // insert, the update would touch nothing.
      con.executar(QStringLiteral("UPDATE MENSAL SET LANCA_SALARIO = 'S'"));
      con.fechar();
    }

    ProgramaTeste p;
    p.setWorkingDirectory(outra);
    p.start(QStringLiteral(BENCH_FOLHA), {QStringLiteral("--instalacao"), pasta,
                                          QStringLiteral("--periodo"), QStringLiteral("01/2020")});
    // The limit is in milliseconds, two minutes; on a timeout this returns false and the test
    // stops here.
    QVERIFY(p.waitForFinished(120000));
    const QString saida = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    // The exit code means something only after a normal exit, so a crash is ruled out first. Both
    // output streams are shown on failure.
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, qPrintable(saida));
    QVERIFY2(saida.contains(QStringLiteral("1 employees calculated")), qPrintable(saida));

    bd::Conexao con;
    con.abrir(instalacao::ParametrosLocais(pasta));
    const std::optional<bd::Linha> l = con.primeira(QStringLiteral(
        "SELECT REFERENCIA, N_VALOR FROM FINANCEIRO WHERE IDSERVIDOR = '00000001' AND "
        "MES = '01' AND ANO = '2020' AND IDEVENTO = '101'"));
    // The row must exist before it is dereferenced below.
    QVERIFY(l);
    QCOMPARE(l->valores()[0].texto(), dias);
    QCOMPARE(l->valores()[1].dinheiro(), salario);
  }
};

QTEST_MAIN(TstPastaInstalacao)
#include "tst_pasta_instalacao.moc"

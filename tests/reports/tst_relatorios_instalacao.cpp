#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

#include "payroll/Motor.h"
#include "reports/uFrm_Relatorio.h"
#include "rules/AjustesCalculo.h"
#include "support/ArquivoTeste.h"
#include "support/BancoTeste.h"
#include "support/FolhaRelatoriosTeste.h"
#include "support/ProcessoTeste.h"
#include "support/SessaoTeste.h"

// bench_relatorios --instalacao: the real program, started in another folder with settings of
// its own, writes the report selector's reports of a calculated installation as CSV files.
class TstRelatoriosInstalacao : public QObject {
  Q_OBJECT

  std::optional<BancoTeste> banco;
  std::optional<QTemporaryDir> tmp;
  QString outra, saida;

  QString pasta() const { return banco->pasta(); }

  struct Execucao {
    int codigo = -1;
    QString saida;
  };
  Execucao roda(const QStringList& argumentos) {
    ProgramaTeste p;
    p.setWorkingDirectory(outra);
    p.start(QStringLiteral(BENCH_RELATORIOS), argumentos);
    if (!p.waitForFinished(600000)) qFatal("bench_relatorios did not end");
    Execucao e;
    e.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.saida = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return e;
  }
  QStringList argumentos(const QString& periodo = QStringLiteral("01/2020")) const {
    return {QStringLiteral("--instalacao"), pasta(), QStringLiteral("--periodo"), periodo,
            QStringLiteral("--saida"),      saida};
  }

 private slots:
  // The small payroll of 01/2020, calculated, in an installation of code 3 whose profile names
  // the body; the folder the program starts in is of the same code and names another.
  void init() {
    banco.emplace();
    tmp.emplace();
    outra = QDir(tmp->path()).filePath(QStringLiteral("outra"));
    saida = QDir(tmp->path()).filePath(QStringLiteral("saida"));
    QVERIFY(QDir().mkpath(outra));
    InsereFolhaRelatorios(banco->conexao());
    const calculo::ResumoExecucao r =
        calculo::Motor(banco->conexao())
            .calcula(::Periodo::LeCampos(QStringLiteral("01"), QStringLiteral("2020")),
                     calculo::Ajustes{});
    QVERIFY(r.falhas.isEmpty());
    QCOMPARE(r.calculados, 5);
    banco->fechar();
    const auto perfil = [](const char* orgao) {
      return QStringLiteral("[perfil_3]\nOrgaoNome=%1\n").arg(QLatin1String(orgao));
    };
    for (const auto& [destino, orgao] : {std::pair{pasta(), "PREFEITURA DA PASTA"},
                                         std::pair{outra, "PREFEITURA DE OUTRA PASTA"}}) {
      EscreveArquivoWin1252(QDir(destino).filePath(QStringLiteral("clientes.ini")),
                            QStringLiteral("[dados_cliente]\ncodigo=3\n"));
      EscreveArquivoWin1252(QDir(destino).filePath(QStringLiteral("perfis.ini")), perfil(orgao));
    }
  }
  void cleanup() {
    banco.reset();
    tmp.reset();
  }

  // One file per code that previews something: this period has no INSS or RPPS contribution
  // and does not differ from itself, so codes 15, 17 and 18 preview nothing (and a file of an
  // earlier run goes). The payslips of code 3 hold each active employee's net pay as the
  // calculation stored it, and the folder's body in the header.
  void holeritesComOLiquidoCalculado() {
    QVERIFY(QDir().mkpath(saida));
    EscreveArquivoWin1252(QDir(saida).filePath(QStringLiteral("codigo_15.csv")),
                          QStringLiteral("antigo"));
    const Execucao e = roda(argumentos());
    QVERIFY2(e.codigo == 0, qPrintable(e.saida));

    QCOMPARE(QDir(saida).entryList(QDir::Files, QDir::Name),
             (QStringList{"codigo_01.csv", "codigo_02.csv", "codigo_03.csv", "codigo_04.csv",
                          "codigo_05.csv", "codigo_06.csv", "codigo_07.csv", "codigo_08.csv",
                          "codigo_09.csv", "codigo_10.csv", "codigo_11.csv", "codigo_12.csv",
                          "codigo_13.csv", "codigo_14.csv", "codigo_16.csv", "codigo_19.csv",
                          "codigo_20.csv", "codigo_30.csv"}));

    const QStringList csv = LinhasArquivo(QDir(saida).filePath(QStringLiteral("codigo_03.csv")));
    QVERIFY(csv.join(u'\n').contains(u"PREFEITURA DA PASTA"));
    QVERIFY(!csv.join(u'\n').contains(u"OUTRA PASTA"));
    // The net pay of each slip, by the employee code of the slip it closes.
    QHash<QString, QString> liquidos;
    QString matricula;
    for (const QString& linha : csv) {
      const QStringList campos = linha.split(u';');
      for (qsizetype i = 0; i + 1 < campos.size(); ++i) {
        const QString rotulo = campos[i].trimmed();
        if (rotulo == u"Matricula :") matricula = campos[i + 1];
        if (rotulo == u"Total Líquido :") liquidos.insert(matricula, campos[i + 1]);
      }
    }
    banco->reabrir();
    QHash<QString, qint64> calculados;
    for (const bd::Linha& m : banco->conexao().consultar(
             QStringLiteral("SELECT IDSERVIDOR, N_LIQUIDO FROM MENSAL WHERE MES = '01' AND "
                            "ANO = '2020' AND SITUACAO = 'ATIVO'")))
      calculados.insert(m[0].texto(), m[1].dinheiro().centavos());
    QCOMPARE(
        calculados,
        (QHash<QString, qint64>{
            {"00000001", 170000}, {"00000002", 135000}, {"00000003", 60000}, {"00000005", 90000}}));
    QCOMPARE(liquidos, (QHash<QString, QString>{{"00000001", "1.700,00"},
                                                {"00000002", "1.350,00"},
                                                {"00000003", "600,00"},
                                                {"00000005", "900,00"}}));
  }

  // A code that ends with a message prints it with its code, and the next codes run: period
  // 13/2020 has no SEFIP competence (codes 6 and 20) and no last day of a month (17).
  void mensagensImpressas() {
    const Execucao e = roda(argumentos(QStringLiteral("13/2020")));
    QVERIFY2(e.codigo == 0, qPrintable(e.saida));
    for (const char* codigo : {"06", "20"})
      QVERIFY2(e.saida.contains(QStringLiteral("código %1: Atenção, a folha 13/2020 não tem "
                                               "competência SEFIP válida")
                                    .arg(QLatin1String(codigo))),
               qPrintable(e.saida));
    QVERIFY2(e.saida.contains(u"código 17: Atenção, este relatório precisa de um mês de 01 a 12"),
             qPrintable(e.saida));
    QVERIFY2(e.saida.contains(u"código 30 (Relatório dos Servidores - Faixa Salarial)"),
             qPrintable(e.saida));
  }

  // A wrong command line, period or folder ends with a message and writes nothing. "{PASTA}",
  // "{OUTRA}" and "{SAIDA}" stand for the installation, the folder without one and the output.
  void recusa_data() {
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("mensagem");
    const QString uso = QStringLiteral("--instalacao DIR --periodo MM/AAAA --saida OUTDIR");
    QTest::newRow("sem saída") << QStringList{"--instalacao", "{PASTA}", "--periodo", "01/2020"}
                               << uso;
    QTest::newRow("opção desconhecida")
        << QStringList{"--instalacao", "{PASTA}", "--periodo", "01/2020",
                       "--saida",      "{SAIDA}", "--data",    "01/01/2020"}
        << uso;
    QTest::newRow("período sem barra")
        << QStringList{"--instalacao", "{PASTA}", "--periodo", "01-2020", "--saida", "{SAIDA}"}
        << QStringLiteral("Período inválido: 01-2020");
    QTest::newRow("período 31") << QStringList{"--instalacao", "{PASTA}", "--periodo",
                                               "31/2020",      "--saida", "{SAIDA}"}
                                << QStringLiteral("Período inválido: 31/2020");
    QTest::newRow("pasta sem banco")
        << QStringList{"--instalacao", "{OUTRA}", "--periodo", "01/2020", "--saida", "{SAIDA}"}
        << QStringLiteral("não tem o banco de dados SOLVANE.FDB");
  }
  void recusa() {
    QFETCH(QStringList, argumentos);
    QFETCH(QString, mensagem);
    argumentos.replaceInStrings(QStringLiteral("{PASTA}"), pasta())
        .replaceInStrings(QStringLiteral("{OUTRA}"), outra)
        .replaceInStrings(QStringLiteral("{SAIDA}"), saida);
    const Execucao e = roda(argumentos);
    QVERIFY2(e.codigo > 0, qPrintable(e.saida));
    QVERIFY2(e.saida.contains(mensagem), qPrintable(e.saida));
    QVERIFY(QDir(saida).entryList(QDir::Files).isEmpty());
  }
};

QTEST_MAIN(TstRelatoriosInstalacao)
#include "tst_relatorios_instalacao.moc"

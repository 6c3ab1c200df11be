/*
 * Runs each benchmark program as a separate process with small arguments and checks its exit, its
 * printed lines and its files. Each data function calls colunas() and adds rows; the test function
 * of the same program then hands the program's name to confere(), which does all the work for the
 * current row. The link between them is the three column names, which colunas() declares and
 * confere() fetches. Each run gets its own temporary folder, so runs share no files there.
 */
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "support/ProcessoTeste.h"

// Every benchmark runs on a small body, so that a rule that stops one (a check its synthetic
// body does not pass, a file it no longer writes) is seen with the tests, not at the next
// measurement: it completes (exit status 0), prints each of its goal lines and writes every
// file it should, none of them empty. Times and goals met or missed are not checked: a small
// body on a shared machine says nothing of them. Each program is a test function of its own,
// which CTest runs beside the others.
class TstBenchmarks : public QObject {
  Q_OBJECT

 private:
  // The table of a program's runs: its arguments ("{saida}" is a new folder the run writes
  // into), the lines it must print (each pattern matching a whole line) and the files it must
  // leave in that folder (paths in it; "*" in a file's name stands for any text).
  static void colunas() {
    // Must be called before the first newRow, and the order of the columns is the order in which a
    // row streams its three lists. The names and types have to match the QFETCH lines in
    // confere().
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<QStringList>("arquivos");
  }

  // The files of each folder, as paths in the output folder.
  static QStringList emPastas(
      std::initializer_list<std::pair<const char*, std::initializer_list<const char*>>> pastas) {
    // Joins folder and name with a slash: "CentroDeCusto/SICAP" and "Servidores.xml" give
    // "CentroDeCusto/SICAP/Servidores.xml". The text is read as UTF-8 because some names have
    // accents, such as Março.
    QStringList caminhos;
    for (const auto& [pasta, arquivos] : pastas)
      for (const char* a : arquivos)
        caminhos << QString::fromUtf8(pasta) + u'/' + QString::fromUtf8(a);
    return caminhos;
  }

  // Splits the path at its last slash and uses the rest as a name filter. For
  // bancos/002/NSGD/FOL_*_000001.REM it lists bancos/002/NSGD by FOL_*_000001.REM, so "*" works
  // only in the last part, never in a folder. A folder that does not exist gives an empty list.
  static QStringList arquivosPresentes(const QDir& saida, const QString& padrao) {
    const QFileInfo f(saida.filePath(padrao));
    return QDir(f.path()).entryList({f.fileName()}, QDir::Files);
  }

  // Runs the program for the current row and checks what it did.
  static void confere(const QString& programa) {
    QFETCH(QStringList, argumentos);
    QFETCH(QStringList, linhas);
    QFETCH(QStringList, arquivos);
    QTemporaryDir tmp;
    // Only the path is made up here; the folder is not created, so a program given {saida} has to
    // create it. For the programs that do not take it, the later search for temporary files finds
    // nothing.
    const QDir saida(QDir(tmp.path()).filePath(QStringLiteral("saida")));
    // QFETCH made a local copy, so the replacement does not alter the row's data.
    for (QString& a : argumentos)
      a.replace(QStringLiteral("{saida}"), saida.path());

    // Declared after tmp, so it is destroyed first and the working folder is removed only after
    // the process object is gone.
    ProgramaTeste p;
    // Error output joins normal output, so a failure report shows both in one text, and an
    // expected line may come from either.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setWorkingDirectory(tmp.path());
    // PASTA_BENCH has to be a string literal given by the build, since QStringLiteral takes
    // nothing else. The relative files a program writes land in the temporary folder.
    p.start(QDir(QStringLiteral(PASTA_BENCH)).filePath(programa), argumentos);
    // The limit is in milliseconds, 25 minutes for each row, so a function with two rows may take
    // twice that. The wait also returns false when the program could not be started.
    QVERIFY2(p.waitForFinished(25 * 60 * 1000), qPrintable(programa + " não terminou"));
    const QString texto = QString::fromUtf8(p.readAll());
    const QString relato = programa + u' ' + argumentos.join(u' ') + u'\n' + texto;
    // The exit code means something only after a normal exit, so a crash is ruled out first. The
    // report holds the command and everything it printed.
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, qPrintable(relato));

    for (const QString& l : linhas) {
      // The multiline option makes ^ and $ match at each line of the output instead of only at the
      // ends of the whole text.
      const QRegularExpression padrao(u'^' + l + u'$', QRegularExpression::MultilineOption);
      // An invalid pattern matches nothing and would otherwise be reported as a missing line,
      // hiding the mistake in the table.
      QVERIFY2(padrao.isValid(), qPrintable(l));
      QVERIFY2(padrao.match(texto).hasMatch(),
               qPrintable(QStringLiteral("linha ausente: ") + l + u'\n' + relato));
    }
    for (const QString& a : arquivos) {
      // Exactly one match is required: two files that fit the same "*" fail just as none does.
      const QStringList presentes = arquivosPresentes(saida, a);
      QVERIFY2(presentes.size() == 1,
               qPrintable(QStringLiteral("arquivo ausente: ") + a + u'\n' + relato));
      // The name found replaces the pattern, because a path that still has "*" in it cannot be
      // used to read the size.
      const QFileInfo f(QDir(QFileInfo(saida.filePath(a)).path()).filePath(presentes.first()));
      QVERIFY2(f.size() > 0, qPrintable(QStringLiteral("arquivo vazio: ") + f.filePath()));
    }
    // A file written whole leaves no temporary one behind.
    for (QDirIterator i(saida.path(), {QStringLiteral("*.gravando")}, QDir::Files,
                        QDirIterator::Subdirectories);
         i.hasNext();)
      QFAIL(qPrintable(QStringLiteral("arquivo temporário deixado: ") + i.next()));
  }

 private slots:
  void bench_dados_data() {
    colunas();
    // Dots and brackets of the expected text are escaped, while ".*" covers the measured times.
    // Either outcome, met or missed, is accepted, here and in the other goal lines that print one.
    QTest::newRow("2.000 linhas")
        << QStringList{QStringLiteral("2000")}
        << QStringList{
               QStringLiteral("rows: 2000"),
               QStringLiteral(
                   R"(insert: data layer .* \(goal: within 1\.30, (met|missed)\))"),
               QStringLiteral(
                   R"(read:   data layer .* \(goal: within 1\.10, (met|missed)\))"),
           }
        << QStringList{};
  }
  void bench_dados() { confere(QStringLiteral("bench_dados")); }

  void bench_criacao_banco_data() {
    colunas();
    // The argument 1 comes back in the output as "1 runs", so the pattern also shows that the
    // argument was taken.
    QTest::newRow("uma vez")
        << QStringList{QStringLiteral("1")}
        << QStringList{
               QStringLiteral(R"(new installation: median \d+ ms, worst \d+ ms )"
                              R"(\(1 runs; goal: under 5000 ms, (met|missed)\))"),
               QStringLiteral(R"(upgrade of an up-to-date database: median \d+ ms)"),
           }
        << QStringList{};
  }
  void bench_criacao_banco() { confere(QStringLiteral("bench_criacao_banco")); }

  void bench_inicio_data() {
    colunas();
    // This goal line prints no outcome, so there is no met or missed to allow for.
    QTest::newRow("uma vez") << QStringList{QStringLiteral("1")}
                             << QStringList{QStringLiteral(
                                    R"(start-up to the login: median \d+ ms, worst \d+ ms )"
                                    R"(\(1 runs; goal: under 1000 ms\))")}
                             << QStringList{};
  }
  void bench_inicio() { confere(QStringLiteral("bench_inicio")); }

  void bench_relatorios_data() {
    // The three arguments are seen again in the patterns: 60 payslips, 330 listing rows and 60
    // calculated employees. A page count written as [1-9]\d* refuses a report of zero pages, while
    // \d+ would let it pass.
    colunas();
    // 60 payslips, a listing of 330 rows and a calculated body of 60 employees.
    QTest::newRow("60 holerites")
        << QStringList{QStringLiteral("60"), QStringLiteral("330"), QStringLiteral("60")}
        << QStringList{
               QStringLiteral(R"(holerites: 60  páginas: \d+  consultas dos lançamentos: \d+)"),
               QStringLiteral(R"(layout \(com a leitura dos lançamentos\): .* \(meta: >= 1\.000\))"),
               QStringLiteral(R"(memória: documento .* \(meta: < 1\.024 MB\))"),
               QStringLiteral(R"(listagem: 330 linhas  páginas: \d+)"),
               QStringLiteral(R"(layout: .* \(meta: < 10 s para 2\.000 páginas\))"),
               QStringLiteral(R"(prévia, primeira página: .* \(meta: < 1 s\))"),
               QStringLiteral(R"(corpo sintético de 60 servidores criado e calculado .*)"),
               QStringLiteral(R"(calculados: 60)"),
               QStringLiteral(R"(holerites, execução / piso: razão \S+ )"
                              R"(\(meta: <= 1\.6, (atingida|NÃO atingida)\))"),
               QStringLiteral(R"(holerites, pico após a primeira execução: .* )"
                              R"(\(meta: <= 3, (atingida|NÃO atingida)\))"),
               QStringLiteral(R"(folha de pagamento \(código 13\): [1-9]\d* páginas, .*)"),
               QStringLiteral(R"(pico de memória do processo: .* \(meta: < 1\.024 MB\))"),
               QStringLiteral(R"(OK|ACIMA DA META)"),
           }
        << QStringList{};
  }
  void bench_relatorios() { confere(QStringLiteral("bench_relatorios")); }

  void bench_folha_data() {
    colunas();
    // Collects three patterns for each of the two periods, 03 and 13, six in all. The last asks
    // for zero warnings, so a calculation that starts to warn about the synthetic employees fails
    // here.
    QStringList periodos;
    for (const QString& mes : {QStringLiteral("03"), QStringLiteral("13")})
      periodos << QStringLiteral(R"(period %1/2020: 60 employees, calculation .*)").arg(mes)
               << QStringLiteral(R"(period %1/2020: calculation .* \(goal: within 2 x the )"
                                 R"(bulk floor, (met|missed)\))")
                      .arg(mes)
               // The synthetic body is a sound one: its bases as the README asks.
               << QStringLiteral("period %1/2020: warnings of the run: 0").arg(mes);
    // The + binds tighter than <<, so the fixed patterns and periodos are joined first and enter
    // the row as one list.
    QTest::newRow("60 servidores")
        << QStringList{QStringLiteral("--servidores"), QStringLiteral("60")}
        << QStringList{QStringLiteral(R"(synthetic body of 60 employees built in .*)"),
                       QStringLiteral(R"(goals: monthly <= 2 x floor \((met|NOT met)\), )"
                                      R"(period "13" <= 3 x floor \((met|NOT met)\))"),
                       QStringLiteral(R"(ratio to bulk: monthly \S+, period "13" \S+ \(goal: )"
                                      R"(within 2 x the bulk floor; monthly (met|missed), )"
                                      R"(period "13" (met|missed)\))")} +
               periodos
        << QStringList{};
    // With --escala the number given is the smallest size and the run doubles it twice: 20, 40 and
    // 80. The calculation line is checked for the largest, and the ratio compares 80 with 20.
    QTest::newRow("escala de 20")
        << QStringList{QStringLiteral("--escala"), QStringLiteral("--servidores"),
                       QStringLiteral("20")}
        << QStringList{
               QStringLiteral(R"(period 03/2020: 80 employees, calculation .*)"),
               QStringLiteral(R"(per employee: 20 \S+ ms, 40 \S+ ms, 80 \S+ ms, ratio 80/20 \S+ )"
                              R"(\(goal: within 1\.15, (met|missed)\))"),
           }
        << QStringList{};
  }
  void bench_folha() { confere(QStringLiteral("bench_folha")); }

  void bench_importacoes_data() {
    // The size given is the larger one; the smaller is a quarter of it, 400 / 4 = 100. At two
    // entries a line, the monthly sheet reports 200 and 800. Whether memory is bounded or grows
    // with the file is not judged: both wordings pass.
    colunas();
    // Sheets of 100 and 400 lines on 40 employees; the monthly sheet books two entries a line.
    QTest::newRow("400 linhas")
        << QStringList{QStringLiteral("--linhas"), QStringLiteral("400"),
                       QStringLiteral("--servidores"), QStringLiteral("40")}
        << QStringList{
               QStringLiteral(R"(consignados: 100 linhas gravadas, .*)"),
               QStringLiteral(R"(consignados: 400 linhas gravadas, .*)"),
               QStringLiteral(R"(folha mensal: 200 linhas gravadas, .*)"),
               QStringLiteral(R"(folha mensal: 800 linhas gravadas, .*)"),
               QStringLiteral(R"(consignados: memória a mais por byte a mais de arquivo: \S+ )"
                              R"(\((limitada por um lote|cresce com o arquivo)\))"),
               QStringLiteral(R"(folha mensal: memória a mais por byte a mais de arquivo: \S+ )"
                              R"(\((limitada por um lote|cresce com o arquivo)\))"),
           }
        << QStringList{};
  }
  void bench_importacoes() { confere(QStringLiteral("bench_importacoes")); }

  void bench_arquivos_data() {
    // The output folder is passed as {saida}, and the file paths below are relative to it. The
    // first pattern also demands 0 failures, so one employee who cannot be calculated fails the
    // test. Some names follow from the dates: 3103 is the payment day and month, 202003 the year
    // and month of the period.
    colunas();
    // Agreements 001 (Banco do Brasil), 002 (Caixa) and 003 (Bradesco); the payment date is
    // 31/03/2020.
    QTest::newRow("60 servidores")
        << QStringList{QStringLiteral("--servidores"), QStringLiteral("60"),
                       QStringLiteral("--saida"), QStringLiteral("{saida}")}
        << QStringList{
               QStringLiteral(R"(period 03/2020 calculated in .* \(60 employees, 0 failures\))"),
               QStringLiteral(R"(goal: every file <= 1\.3 x its floor \((met|NOT met)\))"),
           }
        << QStringList{
               QStringLiteral("bancos/001/BB/CNAB240.REM"),
               QStringLiteral("bancos/002/NSGD/FOL_*_000001.REM"),
               QStringLiteral("bancos/002/SIACC240/FOL_*_000001.REM"),
               QStringLiteral("bancos/002/SIACC150/FOL_*_000001.REM"),
               QStringLiteral("bancos/003/BRADESCO/FP3103000001.REM"),
               QStringLiteral("SEFIP.RE"),
               QStringLiteral("HOLERITEBRADESCO.REM"),
               QStringLiteral("MANAD_2020.txt"),
               QStringLiteral("Exportar_MANAD/MANAD_202003.csv"),
           };
  }
  void bench_arquivos() { confere(QStringLiteral("bench_arquivos")); }

  void bench_exportacoes_data() {
    colunas();
    // Each listed file must be there, but one that is not listed goes unnoticed unless it ends in
    // .gravando. The three SICAP folders differ in content, with 9, 7 and 6 files, so a list
    // cannot be copied from one to another. Exportar_TRANSPARENCIA and Exportar_Transparencia
    // differ only in case; where the file system ignores case they are one folder, and the checks
    // still hold because the file names differ.
    QTest::newRow("60 servidores")
        << QStringList{QStringLiteral("--servidores"), QStringLiteral("60"),
                       QStringLiteral("--saida"), QStringLiteral("{saida}")}
        << QStringList{
               QStringLiteral(R"(synthetic body of 60 employees built and March calculated .*)"),
               QStringLiteral(
                   R"(goal: every export within 1\.5 x reading its rows \((met|NOT met)\))"),
               // The body is sound: no export writes anything of it as a fault.
               QStringLiteral("warnings on the synthetic body: none"),
           }
        << emPastas({
               {"SICAP_2020",
                {"AlteracoesServidores.xml", "CargosServidores.xml",
                 "DetalhamentoRemuneracaoServidores.xml", "FolhaPessoal.xml",
                 "FuncoesServidores.xml", "LotacoesServidores.xml", "OcorrenciasFuncionais.xml",
                 "RubricasFolhaServidores.xml", "Servidores.xml"}},
               {"SICAP",
                {"CargosServidores.xml", "DetalhamentoRemuneracaoServidores.xml",
                 "FuncoesServidores.xml", "LotacoesServidores.xml", "OcorrenciasFuncionais.xml",
                 "RubricasFolhaServidores.xml", "Servidores.xml"}},
               {"CentroDeCusto/SICAP",
                {"CargosServidores.xml", "DetalhamentoRemuneracaoServidores.xml",
                 "FuncoesServidores.xml", "LotacoesServidores.xml", "RubricasFolhaServidores.xml",
                 "Servidores.xml"}},
               {"GrupoFasitec_Exportar",
                {"GrupoFasitec_EMPRESAS_032020_0001_*.txt", "GrupoFasitec_FPDTM_032020_0001_*.txt",
                 "GrupoFasitec_SERVIDORES_032020_0001_*.txt"}},
               {"Exportar_SIOPE", {"SIOPE_02 - Bimestre.csv"}},
               {"Exportar_TRANSPARENCIA", {"TRANSPARENCIA_03 - Março.csv"}},
               {"Exportar_Transparencia", {"TransparenciaFolha_2020.csv"}},
               {"TransparenciaFolha",
                {"script_TransparenciaFolha_Locacao_Modelo_I_032020.sql",
                 "script_TransparenciaFolha_Secretaria_Modelo_I_032020.sql",
                 "script_TransparenciaFolha_Modelo_II_032020.sql"}},
               {"ContrachequeOnLine", {"script_032020_*.sql"}},
               {"CentroDeCusto/ContrachequeOnLine", {"script_032020_*.sql"}},
               {"CentroDeCusto0000/ContrachequeOnLine", {"script_032020_*.sql"}},
               {"HoleritesTavorOnLine", {"script_032020_*.sql"}},
               {"Calculo_Atuarial_Arquivos", {"Ativos.csv", "Aposentados.csv", "Pensionistas.csv"}},
               {"OrgaoDoCentro/Calculo_Atuarial_Arquivos",
                {"Ativos.csv", "Aposentados.csv", "Pensionistas.csv"}},
               {"Exportar_CSV", {"Cadastro.csv"}},
               {"Exportar_CSV_2020", {"Servidores.CSV", "NomeCpf.CSV"}},
           });
  }
  // A new export needs its folder and files added to the table above, or its absence will not be
  // seen.
  void bench_exportacoes() { confere(QStringLiteral("bench_exportacoes")); }
};

// A core application is enough here, as this process only starts others and reads their output.
// The moc output is included after the class because it is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstBenchmarks)
#include "tst_benchmarks.moc"

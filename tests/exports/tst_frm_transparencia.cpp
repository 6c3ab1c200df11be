/*
 * Drives the SIOPE and transparency export dialogs through their own widgets and checks the
 * messages, files and counters they leave. The init slot sets the session globals and inserts one
 * paid employee before each test function and each data row, so a row can alter the register
 * freely. A test creates the output folder, opens a dialog, picks a period by list position and
 * clicks; the mensagens recorder then holds the texts in the order shown. Answers to a
 * confirmation have to be queued before the click, because the question comes up while the click
 * is being handled.
 */
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <memory>
#include <optional>

#include "DialogoExportacaoTeste.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/LocalArquivos.h"
#include "app/nucleo/uGlobal.h"
#include "exports/janelas/RegistraExportacoes.h"
#include "exports/janelas/uFrm_Transparencia.h"
#include "support/ArquivoTeste.h"
#include "support/ControlesTeste.h"
#include "support/FixturasBanco.h"

namespace {

// Messages are compared in full, so the script dialogs need their own constant: their text has no
// accent in "concluido".
const QString kConcluido = QStringLiteral("Procedimento concluído com sucesso!");
const QString kConcluidoScript = QStringLiteral("Procedimento concluido com sucesso!");
const QString kCancelado = QStringLiteral("Atenção, procedimento cancelado!");

// An employee active in March 2020, marked for transparency.
void Cenario(bd::Conexao& con) {
  // Gross and net differ on purpose to the eye of the CSV checks: 1234,50 in the output can only
  // be the net amount, never the 1500,00.
  Insere(con, ServidorTeste{.id = QStringLiteral("00000001"), .nome = QStringLiteral("ANA")});
  // There is no WHERE, so this must run while ANA is the only employee. The check digits are
  // right: the weighted sums 210 and 255 leave 1 and 2 modulo 11, which give 0 and 9. A wrong
  // digit would add a CPF notice to the plain success messages expected below.
  con.executar(QStringLiteral("UPDATE SERVIDORES SET TRANSPARENCIA = 'S', CPF = '123.456.789-09'"));
  Insere(con, MensalTeste{.servidor = QStringLiteral("00000001"),
                          .mes = QStringLiteral("03"),
                          .bruto = R("1500,00"),
                          .liquido = R("1234,50")});
}

}  // namespace

// The SIOPE and transparency dialogs on a real database, writing into the test installation.
class TstFrmTransparencia : public QObject, protected DialogoExportacaoTeste {
  Q_OBJECT

  // Dialog 0 (monthly CSV), 1 (yearly CSV) or 2 (model II script) run on item `periodo` of
  // its period list, the script confirmed.
  std::unique_ptr<QDialog> Gera(int dialogo, int periodo) {
    // The position counts from zero in a different list for each dialog: March 2020 is 2 among the
    // months, but 1 both among the years (2019, 2020, 2021) and among the payrolls (02/2020,
    // 03/2020). Any number other than 0 and 1 runs the script dialog.
    std::unique_ptr<QDialog> j;
    if (dialogo == 0) {
      j = abre<TFrm_GeraCSV_Transparencia>();
      Escolhe(Lista(j.get(), "LSelecao"), periodo);
      Clica(j.get(), "BCSV");
    } else if (dialogo == 1) {
      j = abre<TFrm_TransparenciaFolha>();
      Escolhe(Lista(j.get(), "LAno"), periodo);
      Clica(j.get(), "BCSV");
    } else {
      j = abre<TFrm_TransparenciaFolha_Centros_B>();
      Escolhe(Lista(j.get(), "ComboMesAno"), periodo);
      // Queued before the click, which asks for the confirmation and finishes the export before it
      // returns.
      mensagens->responder({true});
      Clica(j.get(), "Botao_Gerar");
    }
    return j;
  }

 private slots:
  // Runs once for the whole class, so the registry is already filled when registradas looks into
  // it.
  void initTestCase() { RegistraJanelasExportacoes(); }
  // Runs before each data row too. Global outlives a test, so its fields are set again here;
  // otherwise the year 2021 that scriptCancelado puts in would reach whatever ran next.
  void init() {
    prepara();
    Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020"));
    // The lists of the dialogs are checked against these values: siope expects three years with
    // 2020 selected, and semNinguem uses 2019 as a year without payments.
    Global.ListaAnos = {QStringLiteral("2019"), QStringLiteral("2020"), QStringLiteral("2021")};
    // The script dialogs offer these two payrolls. None is of 2021, which scriptCancelado relies
    // on to get an empty selection.
    Global.ListaCompetencias = {QStringLiteral("02/2020"), QStringLiteral("03/2020")};
    Cenario(con());
  }
  // Qt Test calls this after a failed test as well, so a failure does not leave its installation
  // behind for the next one.
  void cleanup() { desfaz(); }

  // The class name is passed as the failure text, so the first one missing from the registry is
  // reported by name; the check then leaves the loop.
  void registradas() {
    for (const char* nome :
         {"TFrm_GeraCSV", "TFrm_GeraCSV_Transparencia", "TFrm_TransparenciaFolha",
          "TFrm_TransparenciaFolha_Centros", "TFrm_TransparenciaFolha_Centros_02",
          "TFrm_TransparenciaFolha_Centros_B"})
      QVERIFY2(RegistroDeJanelas::temJanela(QString::fromLatin1(nome)), nome);
  }

  // The years of the installation, the session's selected; the first bimester. The third
  // bimester has nobody: the file holds its titles and the clerk is warned, not congratulated.
  void siope() {
    // The export does not create its folder: semPasta shows the run ending in an error without it.
    criaPasta(QStringLiteral("Exportar_SIOPE"));
    auto j = abre<TFrm_GeraCSV>();
    QCOMPARE(j->windowTitle(), QStringLiteral("Exporta dados(CSV) - SIOPE"));
    QCOMPARE(Lista(j.get(), "LAno")->count(), 3);
    QCOMPARE(Lista(j.get(), "LAno")->currentText(), QStringLiteral("2020"));
    QCOMPARE(Lista(j.get(), "LSelecao")->count(), 7);
    QCOMPARE(Lista(j.get(), "LSelecao")->currentText(), QStringLiteral("01 - Bimestre"));
    // Position 2 is the third bimester, May and June, while ANA is paid only in March, which falls
    // in the second.
    Escolhe(Lista(j.get(), "LSelecao"), 2);
    Clica(j.get(), "BCSV");
    // Comparing the whole list also proves that no success message came before or after the
    // warning.
    QCOMPARE(mensagens->textos(),
             QStringList{ComLocalDaPasta(
                 QStringLiteral("Atenção, nenhuma pessoa do bimestre 03 de 2020 entrou no arquivo "
                                "com as escolhas feitas: ele só tem as linhas de título."),
                 pasta(QStringLiteral("Exportar_SIOPE")))});
    QCOMPARE(arquivos(QStringLiteral("Exportar_SIOPE")),
             QStringList{QStringLiteral("SIOPE_03 - Bimestre.csv")});
    // With nobody in the bimester, the three lines are the titles alone.
    QCOMPARE(LinhasArquivo(pasta(QStringLiteral("Exportar_SIOPE/SIOPE_03 - Bimestre.csv"))).size(),
             3);
    // Both buttons have to be usable again after a run, so the clerk can choose another bimester
    // or close.
    QVERIFY(Botao(j.get(), "BCSV")->isEnabled());
    QVERIFY(Botao(j.get(), "Botao_Fechar")->isEnabled());
  }

  // Without its folder the run stops in the error box, without the success message.
  void semPasta() {
    auto j = abre<TFrm_GeraCSV>();
    Clica(j.get(), "BCSV");
    // Exactly one message: neither the success text nor the warning about an empty bimester may
    // follow the error.
    QCOMPARE(mensagens->quantidade(), 1);
    QCOMPARE(mensagens->pedidos()[0].tipo, TipoMensagem::Erro);
    QVERIFY(Botao(j.get(), "Botao_Fechar")->isEnabled());
  }

  // The month list opens on January whatever the session's period is, so March has to be chosen:
  // position 2, "03 - Março", which also ends the file name.
  void mensal() {
    criaPasta(QStringLiteral("Exportar_TRANSPARENCIA"));
    auto j = abre<TFrm_GeraCSV_Transparencia>();
    QCOMPARE(Lista(j.get(), "LSelecao")->currentText(), QStringLiteral("01 - Janeiro"));
    QCOMPARE(Lista(j.get(), "LSelecao")->count(), 13);
    Escolhe(Lista(j.get(), "LSelecao"), 2);
    Clica(j.get(), "BCSV");
    QCOMPARE(
        mensagens->textos(),
        QStringList{ComLocalDaPasta(kConcluido, pasta(QStringLiteral("Exportar_TRANSPARENCIA")))});
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Informacao);
    // The whole file is this one line, with no title line above it. The CPF 123.456.789-09 comes
    // out with its first three digits and its check digits masked, and the net amount keeps the
    // decimal comma.
    QCOMPARE(LinhasArquivo(pasta(QStringLiteral("Exportar_TRANSPARENCIA/TRANSPARENCIA_03 - "
                                                "Março.csv"))),
             QStringList{QStringLiteral("00000001;ANA;***.456.789-**;;;1234,50;")});
    // One employee was written, so the bar stops at 1.
    QCOMPARE(Controle<QProgressBar>(j.get(), "Gauge1")->value(), 1);
  }

  // No year is chosen here; the 2020 in the file name shows that the list opened on the session's
  // year.
  void anual() {
    criaPasta(QStringLiteral("Exportar_Transparencia"));
    auto j = abre<TFrm_TransparenciaFolha>();
    Clica(j.get(), "BCSV");
    QCOMPARE(
        mensagens->textos(),
        QStringList{ComLocalDaPasta(kConcluido, pasta(QStringLiteral("Exportar_Transparencia")))});
    // The line of column names and the one for ANA, whose only paid month is March.
    QCOMPARE(
        LinhasArquivo(pasta(QStringLiteral("Exportar_Transparencia/TransparenciaFolha_2020.csv")))
            .size(),
        2);
    // The grid shows the same single record. Its amount is written with a decimal point, 1234.50,
    // unlike the comma in the monthly CSV.
    auto* grade = Controle<QTableWidget>(j.get(), "DBGrid1");
    QCOMPARE(grade->rowCount(), 1);
    QCOMPARE(grade->item(0, 0)->text(), QStringLiteral("00000001"));
    QCOMPARE(grade->item(0, 1)->text(), QStringLiteral("03"));
    QCOMPARE(grade->item(0, 3)->text(), QStringLiteral("ANA"));
    QCOMPARE(grade->item(0, 10)->text(), QStringLiteral("1234.50"));
  }

  // The list opens on the session's payroll because 03/2020 is among the entries that init
  // supplies.
  void script() {
    criaPasta(QStringLiteral("TransparenciaFolha"));
    auto j = abre<TFrm_TransparenciaFolha_Centros_B>();
    QCOMPARE(Lista(j.get(), "ComboMesAno")->currentText(), QStringLiteral("03/2020"));
    mensagens->responder({true});
    Clica(j.get(), "Botao_Gerar");
    // The recorder keeps the question as well as the final message, so both are expected, in that
    // order.
    QCOMPARE(mensagens->textos(),
             (QStringList{
                 QStringLiteral("Confirma a geração da Transparência Folha - Modelo II?"),
                 ComLocalDaPasta(kConcluidoScript, pasta(QStringLiteral("TransparenciaFolha")))}));
    // Both counters are padded with zeros to six digits, and both stand at the one employee
    // written.
    QCOMPARE(Controle<QLabel>(j.get(), "NGeral")->text(), QStringLiteral("Registros : 000001"));
    QCOMPARE(Controle<QLabel>(j.get(), "NGeral_I")->text(),
             QStringLiteral("Registro Atual : 000001"));
    // The payroll 03/2020 goes into the file name without its slash, as 032020.
    QCOMPARE(arquivos(QStringLiteral("TransparenciaFolha")),
             QStringList{QStringLiteral("script_TransparenciaFolha_Modelo_II_032020.sql")});
  }

  // A month or year nobody was paid in: each file is still written as its layout says, and
  // the clerk is warned with the period and the folder instead of told it went well.
  void semNinguem_data() {
    // The numbers are those that Gera takes.
    QTest::addColumn<int>("dialogo");
    QTest::addColumn<QString>("nomePasta");
    QTest::addColumn<QString>("aviso");
    QTest::newRow("mensal") << 0 << QStringLiteral("Exportar_TRANSPARENCIA")
                            << QStringLiteral(
                                   "Atenção, nenhuma pessoa da folha 02/2020 entrou no "
                                   "arquivo com as escolhas feitas: ele está vazio.");
    QTest::newRow("anual") << 1 << QStringLiteral("Exportar_Transparencia")
                           << QStringLiteral(
                                  "Atenção, nenhuma pessoa do ano 2019 entrou no arquivo "
                                  "com as escolhas feitas: ele só tem a linha dos nomes "
                                  "das colunas.");
    QTest::newRow("script") << 2 << QStringLiteral("TransparenciaFolha")
                            << QStringLiteral(
                                   "Atenção, nenhuma pessoa da folha 02/2020 entrou no "
                                   "arquivo com as escolhas feitas: ele só apaga o que "
                                   "estava publicado do mês e não publica ninguém.");
  }
  void semNinguem() {
    QFETCH(int, dialogo);
    QFETCH(QString, nomePasta);
    QFETCH(QString, aviso);
    criaPasta(nomePasta);
    // February is position 1 among the months but 0 among the payrolls; for the yearly file 0 is
    // 2019.
    const auto j = Gera(dialogo, dialogo == 0 ? 1 : 0);
    // Checked first because last() must not be called on an empty list, as it would be if the run
    // ended without a message.
    QVERIFY(!mensagens->textos().isEmpty());
    // Only the last text is compared, since the script dialog has already recorded its
    // confirmation question.
    QCOMPARE(mensagens->textos().last(), ComLocalDaPasta(aviso, pasta(nomePasta)));
    QCOMPARE(mensagens->pedidos().last().tipo, TipoMensagem::Atencao);
    QCOMPARE(arquivos(nomePasta).size(), 1);
  }

  // An employee whose CPF is short, wrong, missing or blank is still written (the files
  // publish the register as it is); the end message names him after the usual words.
  void cpfInvalido_data() {
    QTest::addColumn<int>("dialogo");
    QTest::addColumn<QString>("cpf");
    QTest::addColumn<QString>("problema");
    // The second case has the right shape but the wrong check digits, 00 where 09 is due. Empty
    // and blank text both count as not informed.
    const QList<std::pair<const char*, const char*>> casos{
        {"123", "CPF \"123\" inválido"},
        {"123.456.789-00", "CPF \"123.456.789-00\" inválido"},
        {"", "CPF não informado"},
        {"   ", "CPF não informado"}};
    // Three dialogs by four values make twelve rows; the NULL row below is the thirteenth.
    for (int d = 0; d < 3; ++d)
      for (const auto& [cpf, problema] : casos)
        QTest::addRow("%d '%s'", d, cpf)
            << d << QString::fromUtf8(cpf) << QString::fromUtf8(problema);
    // QString() is null, whereas the empty case above is an empty string that is not null. The
    // test tells them apart with isNull to store a real NULL.
    QTest::addRow("%d nulo", 0) << 0 << QString() << QStringLiteral("CPF não informado");
  }
  void cpfInvalido() {
    QFETCH(int, dialogo);
    QFETCH(QString, cpf);
    QFETCH(QString, problema);
    // NULL is written into the statement itself, so this row does not depend on how a null string
    // would be bound.
    if (cpf.isNull())
      con().executar(QStringLiteral("UPDATE SERVIDORES SET CPF = NULL"));
    else
      con().executar(QStringLiteral("UPDATE SERVIDORES SET CPF = :C"),
                     {{QStringLiteral("C"), cpf}});
    const QString nomePasta = dialogo == 0   ? QStringLiteral("Exportar_TRANSPARENCIA")
                              : dialogo == 1 ? QStringLiteral("Exportar_Transparencia")
                                             : QStringLiteral("TransparenciaFolha");
    criaPasta(nomePasta);
    // March 2020 in each list.
    const auto j = Gera(dialogo, dialogo == 0 ? 2 : 1);
    // The text is still the success message, followed by the list of pending problems; an invalid
    // CPF alone does not turn it into another message.
    QCOMPARE(mensagens->textos().last(),
             ComLocalDaPasta(dialogo == 2 ? kConcluidoScript : kConcluido, pasta(nomePasta)) +
                 kPendencias + QStringLiteral("00000001 - ANA: ") + problema);
    // This count has to come before the read below, which takes the first file name without
    // looking.
    QCOMPARE(arquivos(nomePasta).size(), 1);
    const QStringList linhas =
        LinhasArquivo(QDir(pasta(nomePasta)).filePath(arquivos(nomePasta)[0]));
    // Only the employee number is searched for, because the three layouts have nothing else in
    // common to compare.
    QVERIFY(linhas.join(u'\n').contains(QLatin1String("00000001")));
  }

  // A paid employee the file leaves out (dismissed in March) is named at its end, with why,
  // and the end is a warning: the SIOPE file (ANA and BETO in a FUNDEB centre), the monthly and
  // yearly CSV and the model II script.
  void pagoDeixado_data() {
    // Value 3 must not reach Gera, which would treat it as the script dialog; pagoDeixado opens
    // the SIOPE dialog itself.
    QTest::addColumn<int>("dialogo");  // 3: SIOPE
    QTest::addColumn<QString>("nomePasta");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("mensal") << 0 << QStringLiteral("Exportar_TRANSPARENCIA")
                            << QStringLiteral(
                                   "Servidores pagos no período que não estão no "
                                   "arquivo:");
    QTest::newRow("anual") << 1 << QStringLiteral("Exportar_Transparencia")
                           << QStringLiteral("Servidores pagos no ano que não estão no arquivo:");
    QTest::newRow("script") << 2 << QStringLiteral("TransparenciaFolha")
                            << QStringLiteral(
                                   "Servidores pagos no período que não estão no "
                                   "arquivo:");
    QTest::newRow("SIOPE") << 3 << QStringLiteral("Exportar_SIOPE")
                           << QStringLiteral(
                                  "Servidores de centros de custo do FUNDEB pagos no "
                                  "bimestre que não estão no arquivo:");
  }
  void pagoDeixado() {
    QFETCH(int, dialogo);
    QFETCH(QString, nomePasta);
    QFETCH(QString, titulo);
    Insere(con(), ServidorTeste{.id = QStringLiteral("00000002"), .nome = QStringLiteral("BETO")});
    // Limited to BETO so that ANA keeps her own CPF. His check digits, 43, are right too, which
    // leaves the dismissal as the only thing to report about him.
    con().executar(QStringLiteral(
        "UPDATE SERVIDORES SET TRANSPARENCIA = 'S', CPF = '123.456.781-43' WHERE IDSERVIDOR = "
        "'00000002'"));
    // Dismissed yet with a net amount of 700,00: that is what makes him a paid employee left out,
    // and not simply somebody absent from the payroll.
    Insere(con(), MensalTeste{.servidor = QStringLiteral("00000002"),
                              .mes = QStringLiteral("03"),
                              .situacao = QStringLiteral("DEMITIDO"),
                              .bruto = R("800,00"),
                              .liquido = R("700,00")});
    criaPasta(nomePasta);
    std::unique_ptr<QDialog> j;
    if (dialogo == 3) {
      // The UPDATE has no WHERE and so moves both employees to the FUNDEB centre and the SIOPE
      // career plan. It has to run after BETO's monthly record is inserted, or he would stay
      // outside the population that the SIOPE file reports on.
      for (const char* s :
           {"INSERT INTO PCCS (IDPCCS, PCCS, SIOPE) VALUES ('0001', 'MAGISTERIO', 'S')",
            "INSERT INTO CENTROS (IDCENTRO, CENTRO, SIOPE) VALUES ('0060', 'FUNDEB 60', '60')",
            "UPDATE MENSAL SET IDCENTRO = '0060', IDPCCS = '0001'"})
        con().executar(QString::fromLatin1(s));
      j = abre<TFrm_GeraCSV>();
      // Position 1 is the second bimester, March and April.
      Escolhe(Lista(j.get(), "LSelecao"), 1);
      Clica(j.get(), "BCSV");
    } else {
      // March 2020 in each list.
      j = Gera(dialogo, dialogo == 0 ? 2 : 1);
    }
    QVERIFY(!mensagens->textos().isEmpty());
    // Only the end is compared: the heading after a blank line, then BETO as the last and only
    // name under it. The full text is printed on failure.
    QVERIFY2(mensagens->textos().last().endsWith(
                 QStringLiteral("\n\n") + titulo +
                 QStringLiteral("\n00000002 - BETO: situação DEMITIDO na folha 03/2020")),
             qPrintable(mensagens->textos().last()));
    // A warning even though ANA was written, because somebody paid is missing from the file.
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Atencao);
  }

  // A refused confirmation, or no period chosen: cancelled, nothing written.
  void scriptCancelado() {
    criaPasta(QStringLiteral("TransparenciaFolha"));
    auto j = abre<TFrm_TransparenciaFolha_Centros>();
    mensagens->responder({false});
    Clica(j.get(), "Botao_Gerar");
    // The refusal is answered by the cancellation notice, and no success text follows.
    QCOMPARE(mensagens->textos(),
             (QStringList{QStringLiteral("Confirma a geração da Transparência Folha - Modelo I "
                                         "(Vardelim) - Locação?"),
                          kCancelado}));
    // Drops the texts of the first dialog so that the next comparison sees only those of the
    // second.
    mensagens->limpar();
    // Keeps month 03 and changes the year, giving 03/2021, which is not in the list. This must
    // precede the opening of the dialog, which picks its selection then.
    Global.PeriodoFolha = ::Periodo::LeCampos(Global.PeriodoFolha.mm(), QStringLiteral("2021"));
    auto k = abre<TFrm_TransparenciaFolha_Centros_02>();
    QCOMPARE(Lista(k.get(), "ComboMesAno")->currentIndex(), -1);
    // No answer is queued: without a payroll the dialog cancels before it asks anything, hence the
    // single text expected.
    Clica(k.get(), "Botao_Gerar");
    QCOMPARE(mensagens->textos(), QStringList{kCancelado});
    // Covers both runs, as they share the folder.
    QVERIFY(arquivos(QStringLiteral("TransparenciaFolha")).isEmpty());
    QVERIFY(Botao(k.get(), "Botao_Gerar")->isEnabled());
  }
};

// The dialogs are widgets and need the full application object that this macro creates.
QTEST_MAIN(TstFrmTransparencia)
#include "tst_frm_transparencia.moc"

/*
 * Opens the census and register dialogs, sets their fields, presses their buttons and checks two
 * results: the messages the clerk would see and the lines of the CSV file. Every test starts from
 * the same base, laid down by init(): payroll period 05/2020, a body with a valid CNPJ and one
 * retiree, ANA. Tests that need another person, a bad document or an empty register change that
 * base through the connection, and when they do so matters, since the column-choosing dialog reads
 * its rows as it is shown. The _data functions feed their rows to the test of the same name, which
 * runs once for each.
 */
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QtTest>
#include <memory>
#include <optional>

#include "DialogoExportacaoTeste.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/LocalArquivos.h"
#include "app/nucleo/uGlobal.h"
#include "exports/janelas/RegistraExportacoes.h"
#include "exports/janelas/uFrm_GeraCSV.h"
#include "exports/janelas/uFrm_Gerar_Atuarial.h"
#include "support/ArquivoTeste.h"
#include "support/ControlesTeste.h"
#include "support/FixturasBanco.h"

// The census and employee-register CSV dialogs on a real database.
class TstFrmCensoCadastro : public QObject, protected DialogoExportacaoTeste {
  Q_OBJECT

 private slots:
  // Runs once, before the first test. Registration is what lets a dialog be found by its class
  // name, which registradas() and pagoDeixado() depend on.
  void initTestCase() { RegistraJanelasExportacoes(); }
  // Qt Test calls this before every test and again before every data row, so a change made by one
  // row does not reach the next.
  void init() {
    // Must come first: the connection and the folders used below belong to the environment it sets
    // up.
    prepara();
    Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("05"), QStringLiteral("2020"));
    Global.OrgaoCNPJ = QStringLiteral("11.222.333/0001-81");
    bd::Conexao& con = modulo->conexao();
    con.executar(QStringLiteral(
        "INSERT INTO SECRETARIAS (IDSECRETARIA, SECRETARIA) VALUES ('0003', 'Educacao')"));
    ::Insere(con, ServidorTeste{.id = QStringLiteral("00000001"), .nome = QStringLiteral("ANA")});
    // No WHERE is needed, as ANA is the only employee this function inserts. The check digits of
    // this CPF are right, so the plain success message of the normal tests has nothing to add.
    con.executar(QStringLiteral("UPDATE SERVIDORES SET CPF = '123.456.789-09'"));
    ::Insere(con, MensalTeste{.servidor = QStringLiteral("00000001"),
                              .mes = QStringLiteral("05"),
                              .situacaoFuncional = QStringLiteral("APOSENTADO")});
    // One folder for the census files and one for each of the two register dialogs.
    // cancelarNaoGrava() also relies on the last one starting empty.
    for (const char* p : {"Calculo_Atuarial_Arquivos", "Exportar_CSV", "Exportar_CSV_2020"})
      criaPasta(QString::fromLatin1(p));
  }
  void cleanup() { desfaz(); }

  // The class name goes in as the failure text, so a missing registration is reported by name and
  // not just as a false condition.
  void registradas() {
    for (const char* nome :
         {"TFrm_Gerar_Atuarial", "TFrm_Gerar_Aposentados", "TFrm_Gerar_Pensionistas",
          "TFrm_Gerar_Atuarial_2", "TFrm_Gerar_Aposentados_2", "TFrm_Gerar_Pensionistas_2",
          "TFrm_GeraCSV_Geral", "TFrm_Gerador_CSV_2020"})
      QVERIFY2(RegistroDeJanelas::temJanela(QString::fromLatin1(nome)), nome);
  }

  // Follows the choices made in the combos through to the columns of the file.
  void aposentados() {
    auto j = abre<TFrm_Gerar_Aposentados>();
    QComboBox* secretaria = Lista(j.get(), "Secretaria");
    // The inserted secretariat is entry 1, after the entry the combo already has at 0.
    QCOMPARE(secretaria->count(), 2);
    // The entry is the code, a dash and the name in capitals: 'Educacao' is stored and EDUCACAO is
    // shown.
    QCOMPARE(secretaria->itemText(1), QStringLiteral("0003-EDUCACAO"));
    // The file carries the combo index plus one: index 4 here gives "5" in TIPO_BENEFICIO, and
    // index 1 in Poder gives "2".
    Lista(j.get(), "TipoBeneficio")->setCurrentIndex(4);
    Lista(j.get(), "Poder")->setCurrentIndex(1);
    Clica(j.get(), "Botao_CSV");
    QCOMPARE(mensagens->textos(),
             QStringList{ComLocalDoArquivo(
                 QStringLiteral("Procedimento concluído com sucesso!"),
                 pasta(QStringLiteral("Calculo_Atuarial_Arquivos/Aposentados.csv")))});
    // Plain information, because nobody paid was left out and no document needs correcting; either
    // of those turns the same ending into a warning.
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Informacao);
    const QStringList l =
        LinhasArquivo(pasta(QStringLiteral("Calculo_Atuarial_Arquivos/Aposentados.csv")));
    // The line of column names and ANA's line.
    QCOMPARE(l.size(), 2);
    // Positions count from 0, so at(6) is the seventh column. A column added before these shifts
    // all three checks.
    const QStringList campos = l.at(1).split(u';');
    QCOMPARE(campos.at(6), QStringLiteral("2"));   // PODER
    QCOMPARE(campos.at(8), QStringLiteral("4"));   // POPULACAO_COBERTA
    QCOMPARE(campos.at(10), QStringLiteral("5"));  // TIPO_BENEFICIO
  }

  // The body has a retiree and no pensioner: the pensioners' file holds only its header, and
  // the clerk is warned instead of told it went well.
  void semNinguemNaPopulacao() {
    // ANA's situation is APOSENTADO, so this dialog finds nobody without any change to the base.
    auto j = abre<TFrm_Gerar_Pensionistas>();
    Clica(j.get(), "Botao_CSV");
    const QString arquivo = pasta(QStringLiteral("Calculo_Atuarial_Arquivos/Pensionistas.csv"));
    QCOMPARE(mensagens->textos(),
             QStringList{ComLocalDoArquivo(
                 QStringLiteral("Atenção, nenhuma pessoa da folha 05/2020 entrou no arquivo com "
                                "as escolhas feitas: ele só tem a linha dos nomes das colunas."),
                 arquivo)});
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Atencao);
    QCOMPARE(LinhasArquivo(arquivo).size(), 1);
  }

  // A retiree whose CPF is short, wrong, missing or blank, and a body without its CNPJ: the
  // file is still written and the end message names what to correct after the usual words.
  void documentosInvalidos_data() {
    // A QVariant and not a QString, so that a row can hold "no value" apart from an empty or blank
    // text.
    QTest::addColumn<QVariant>("cpf");
    QTest::addColumn<QString>("orgao");
    QTest::addColumn<QString>("pendencias");
    QTest::newRow("curto") << QVariant("123") << "11.222.333/0001-81"
                           << "00000001 - ANA: CPF \"123\" inválido";
    QTest::newRow("dígito errado") << QVariant("123.456.789-00") << "11.222.333/0001-81"
                                   << "00000001 - ANA: CPF \"123.456.789-00\" inválido";
    // An invalid QVariant stands for NULL in the database. The expected text is the same as for
    // the blank CPF below: both count as not given, while "123" counts as invalid and is quoted.
    QTest::newRow("nulo") << QVariant() << "11.222.333/0001-81"
                          << "00000001 - ANA: CPF não informado";
    QTest::newRow("brancos") << QVariant("   ") << "11.222.333/0001-81"
                             << "00000001 - ANA: CPF não informado";
    // The CPF is the valid one here, so the body's CNPJ must be the only thing listed.
    QTest::newRow("órgão sem CNPJ") << QVariant("123.456.789-09") << ""
                                    << "Em \"perfis.ini (OrgaoCNPJ)\": CNPJ não informado";
  }
  void documentosInvalidos() {
    QFETCH(QVariant, cpf);
    QFETCH(QString, orgao);
    QFETCH(QString, pendencias);
    // Replaces the value set by init(), before the dialog is opened.
    Global.OrgaoCNPJ = orgao;
    // Bound as a parameter so that an invalid QVariant becomes an empty bd::Valor, which is
    // written as NULL, while the blank text is stored as it stands.
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET CPF = :C"),
        {{QStringLiteral("C"), cpf.isValid() ? bd::Valor(cpf.toString()) : bd::Valor()}});
    auto j = abre<TFrm_Gerar_Aposentados>();
    Clica(j.get(), "Botao_CSV");
    const QString arquivo = pasta(QStringLiteral("Calculo_Atuarial_Arquivos/Aposentados.csv"));
    // Compared whole, so a second problem in the list or an extra message box would fail the test
    // as well.
    QCOMPARE(mensagens->textos(),
             QStringList{
                 ComLocalDoArquivo(QStringLiteral("Procedimento concluído com sucesso!"), arquivo) +
                 kPendencias + pendencias});
    // Written, with what to correct: a warning.
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Atencao);
    // The header and ANA: a bad document is reported but does not take the person out of the file.
    QCOMPARE(LinhasArquivo(arquivo).size(), 2);
  }

  // A paid employee the census leaves out is named at the end of each of its dialogs, with
  // why: BETO, of bond 1 and paid in May, whose month record has a functional situation of no
  // population.
  void pagoDeixado_data() {
    QTest::addColumn<QString>("janela");
    for (const char* j :
         {"TFrm_Gerar_Atuarial", "TFrm_Gerar_Aposentados", "TFrm_Gerar_Pensionistas",
          "TFrm_Gerar_Atuarial_2", "TFrm_Gerar_Aposentados_2", "TFrm_Gerar_Pensionistas_2"})
      QTest::newRow(j) << QString::fromLatin1(j);
  }
  // Only the class name is known here, so the dialog comes from the registry and not from abre<>,
  // which needs the type at compile time.
  void pagoDeixado() {
    QFETCH(QString, janela);
    ::Insere(con(),
             ServidorTeste{.id = QStringLiteral("00000002"), .nome = QStringLiteral("BETO")});
    ::Insere(con(), MensalTeste{.servidor = QStringLiteral("00000002"),
                                .mes = QStringLiteral("05"),
                                .bruto = R("900,00"),
                                .situacaoFuncional = QStringLiteral("CEDIDO")});
    // criaJanela() hands over a bare pointer and no parent is given, so the unique_ptr is the
    // owner that deletes the dialog.
    const std::unique_ptr<QDialog> j(RegistroDeJanelas::criaJanela(janela, nullptr));
    QVERIFY(j);
    // Shown by hand, since abre<> is not used.
    j->show();
    Clica(j.get(), "Botao_CSV");
    // Before what the register must correct (ANA's unit, in the "_2" dialogs).
    QVERIFY2(mensagens->ultimo().contains(
                 QStringLiteral("\n\nServidores pagos no mês que não estão no arquivo:\n"
                                "00000002 - BETO: situação funcional CEDIDO na folha 05/2020")),
             qPrintable(mensagens->ultimo()));
    // Somebody paid but left out is enough to make the ending a warning, even where every document
    // is right.
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Atencao);
  }

  // This dialog has nothing to choose: one click writes the register into a file with a fixed
  // name.
  void cadastroGeral() {
    auto j = abre<TFrm_GeraCSV_Geral>();
    Clica(j.get(), "Botao_CSV");
    QCOMPARE(mensagens->ultimo(),
             ComLocalDoArquivo(QStringLiteral("Procedimento concluído com sucesso!"),
                               pasta(QStringLiteral("Exportar_CSV/Cadastro.csv"))));
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Informacao);
    QCOMPARE(LinhasArquivo(pasta(QStringLiteral("Exportar_CSV/Cadastro.csv"))).size(), 2);
  }

  // Without a name the run ends at the message, and the focus goes to the field to be filled in.
  void semNomeDoArquivo() {
    auto j = abre<TFrm_Gerador_CSV_2020>();
    Clica(j.get(), "Botao_Gerar");
    QCOMPARE(mensagens->textos(),
             QStringList{QStringLiteral("Atenção, necessário informar nome do Arquivo!")});
    QCOMPARE(j->focusWidget(), Edicao(j.get(), "Nome"));
  }

  // Checks that only the ticked columns are written, under the name typed by the clerk.
  void colunasEscolhidas() {
    QString proposto;
    // Stands in for the file chooser, which would otherwise wait for a person. It notes the path
    // the dialog proposes and accepts it by returning it unchanged.
    TFrm_Gerador_CSV_2020::escolheArquivo = [&](QWidget*, const QString& p) {
      proposto = p;
      return p;
    };
    auto j = abre<TFrm_Gerador_CSV_2020>();
    auto* check = Controle<QListWidget>(j.get(), "Check");
    QCOMPARE(check->count(), 51);
    // Entries 1 and 6 are NOME and CPF, as the header checked below shows. The file keeps them in
    // the order of the list.
    check->item(1)->setCheckState(Qt::Checked);
    check->item(6)->setCheckState(Qt::Checked);
    // One row, ANA, already loaded before anybody else is inserted.
    QCOMPARE(Controle<QTableView>(j.get(), "DBGrid1")->model()->rowCount(), 1);
    // The rows are those read when the dialog was shown.
    ::Insere(modulo->conexao(),
             ServidorTeste{.id = QStringLiteral("00000002"), .nome = QStringLiteral("BIA")});
    Edicao(j.get(), "Nome")->setText(QStringLiteral("NomeCpf"));
    Clica(j.get(), "Botao_Gerar");
    // The proposal is the export folder, the typed name and the extension .CSV in capitals:
    // NomeCpf gives NomeCpf.CSV.
    QCOMPARE(proposto, pasta(QStringLiteral("Exportar_CSV_2020/NomeCpf.CSV")));
    QCOMPARE(mensagens->ultimo(),
             ComLocalDoArquivo(QStringLiteral("Arquivo Gerado com sucesso!"), proposto));
    // Each field is followed by a semicolon, the last one too. BIA is missing because she was
    // inserted after the rows were read.
    QCOMPARE(LinhasArquivo(proposto), (QStringList{"NOME;CPF;", "ANA;123.456.789-09;"}));
    QCOMPARE(Controle<QLabel>(j.get(), "Arquivo")->text(), proposto);
  }

  // A register with nobody in it: both files hold their column names only, and the clerk is
  // warned instead of told the export went well.
  void cadastroVazio_data() {
    // The flag picks the dialog: false for the whole register, true for the one with a column
    // list.
    QTest::addColumn<bool>("colunasEscolhidas");
    QTest::addColumn<QString>("arquivo");
    QTest::newRow("todas as colunas") << false << QStringLiteral("Exportar_CSV/Cadastro.csv");
    QTest::newRow("colunas escolhidas") << true << QStringLiteral("Exportar_CSV_2020/Vazio.CSV");
  }
  void cadastroVazio() {
    QFETCH(bool, colunasEscolhidas);
    QFETCH(QString, arquivo);
    // Month records point at employees by id, so they are deleted first and none is left without
    // its employee.
    con().executar(QStringLiteral("DELETE FROM MENSAL"));
    con().executar(QStringLiteral("DELETE FROM SERVIDORES"));
    if (colunasEscolhidas) {
      TFrm_Gerador_CSV_2020::escolheArquivo = [](QWidget*, const QString& p) { return p; };
      // Opened after the deletions, since rows already loaded would still hold ANA.
      auto j = abre<TFrm_Gerador_CSV_2020>();
      // One ticked column is enough to give the file a header line.
      Controle<QListWidget>(j.get(), "Check")->item(1)->setCheckState(Qt::Checked);
      Edicao(j.get(), "Nome")->setText(QStringLiteral("Vazio"));
      Clica(j.get(), "Botao_Gerar");
    } else {
      auto j = abre<TFrm_GeraCSV_Geral>();
      Clica(j.get(), "Botao_CSV");
    }
    // Both dialogs must end with the same words; only the path differs.
    QCOMPARE(mensagens->textos(),
             QStringList{ComLocalDoArquivo(
                 QStringLiteral("Atenção, nenhuma pessoa do cadastro entrou no arquivo com as "
                                "escolhas feitas: ele só tem a linha dos nomes das colunas."),
                 pasta(arquivo))});
    QCOMPARE(LinhasArquivo(pasta(arquivo)).size(), 1);
  }

  // An empty path from the chooser means the clerk cancelled: the dialog says nothing and leaves
  // the folder empty.
  void cancelarNaoGrava() {
    TFrm_Gerador_CSV_2020::escolheArquivo = [](QWidget*, const QString&) { return QString(); };
    auto j = abre<TFrm_Gerador_CSV_2020>();
    Edicao(j.get(), "Nome")->setText(QStringLiteral("X"));
    Clica(j.get(), "Botao_Gerar");
    QCOMPARE(mensagens->quantidade(), 0);
    QVERIFY(QDir(pasta(QStringLiteral("Exportar_CSV_2020"))).isEmpty());
  }
};

// Supplies main() with the application object that widgets need. The .moc file is included after
// it because the Q_OBJECT class is declared in a .cpp, so its generated code has to be compiled
// here.
QTEST_MAIN(TstFrmCensoCadastro)
#include "tst_frm_censo_cadastro.moc"

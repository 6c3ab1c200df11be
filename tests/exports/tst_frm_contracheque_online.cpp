/*
 * Takes the three online-payslip dialogs through choosing a unit, answering the confirmation and
 * writing the script, then checks the message and the lines on disk. init() sets the March 2020
 * period, the months and units offered by the combos, and the scenario's employees, all before a
 * dialog is opened because the combos are filled from them. Answers to a confirmation are queued
 * before the click, since the question is asked and answered while the click is still running. The
 * printed listing is caught by a temporary viewer instead of being shown.
 */
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include <optional>

#include "CenarioContracheque.h"
#include "DialogoExportacaoTeste.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/LocalArquivos.h"
#include "app/nucleo/uGlobal.h"
#include "exports/janelas/RegistraExportacoes.h"
#include "exports/janelas/uFrm_ContraChequeONLINE.h"
#include "registers/ProtocoloProcura.h"
#include "reports/engine/JanelaPrevia.h"
#include "support/ArquivoTeste.h"
#include "support/ControlesTeste.h"
#include "support/DocumentoTeste.h"

namespace {

// The name is built from month, year and unit name, the last without spaces or accented letters:
// "FUNDO MUNICIPAL DE SAÚDE" loses its Ú altogether and ends in SADE, not SAUDE.
const QString kArquivo = QStringLiteral("script_032020_FUNDOMUNICIPALDESADE.sql");
// Spelled "concluido", without the accent that the census dialogs use. Messages are compared
// letter by letter, so the two texts cannot be shared.
const QString kSucesso = QStringLiteral("Procedimento concluido com sucesso!");

}  // namespace

// The three online-payslip dialogs on a real database, writing into the installation folder.
class TstFrmContrachequeOnline : public QObject, protected DialogoExportacaoTeste {
  Q_OBJECT

 private slots:
  // Registers the search windows as well as the export dialogs, once for the whole run.
  void initTestCase() {
    cad::RegistraJanelasProcura();
    RegistraJanelasExportacoes();
  }
  void init() {
    prepara();
    Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("03"), QStringLiteral("2020"));
    // The months offered by ComboMesAno. February is there for ninguemSelecionado(), which needs a
    // month in which nobody was paid.
    Global.ListaCompetencias = {QStringLiteral("02/2020"), QStringLiteral("03/2020")};
    // The single unit becomes entry 1 of Campo1; entry 0 is the empty choice.
    Global.ListaOrgaos = arquivos::LeUnidades({cenario_contracheque::kLinhaUnidade});
    cenario_contracheque::Insere(modulo->conexao());
    // The unit and cost-centre dialogs share the first folder; the portal dialog writes into the
    // second.
    for (const char* p : {"ContrachequeOnLine", "HoleritesTavorOnLine"})
      criaPasta(QString::fromLatin1(p));
  }
  void cleanup() { desfaz(); }

  void registradas() {
    for (const char* nome :
         {"TFrm_ContraChequeONLINE", "TFrm_ContraChequeONLINE_Centros", "TFrm_HoleriteTavorONLINE"})
      QVERIFY2(RegistroDeJanelas::temJanela(QString::fromLatin1(nome)), nome);
  }

  // 03/2020 is the second month of the list, so finding it selected shows that the combo follows
  // the session's period and not the first entry. Each temporary dialog lives until its comparison
  // ends, long enough for its combo to be read.
  void periodoDaSessao() {
    QCOMPARE(Lista(abre<TFrm_ContraChequeONLINE>().get(), "ComboMesAno")->currentText(),
             QStringLiteral("03/2020"));
    QCOMPARE(Lista(abre<TFrm_HoleriteTavorONLINE>().get(), "ComboMesAno")->currentText(),
             QStringLiteral("03/2020"));
  }

  // The unit's label explains, in three lines, how employees belong to a unit, and its hint
  // stays 50 seconds so that they can be read; the portal dialog has none.
  void dicaDaUnidade() {
    // The double space in the last line is part of the text and must be kept, as the lines are
    // compared exactly.
    const QStringList linhas{
        QStringLiteral("Todo Centro de Custo é vinculado a uma Unidade Autônoma,"),
        QStringLiteral("de igual modo, o Servidor é vinculado a um Centro de Custo,"),
        QStringLiteral("assim  podemos segregar os Servidores por Unidade Autônoma.")};
    // Held as QDialog so that two different classes can go through the same checks.
    std::vector<std::unique_ptr<QDialog>> janelas;
    janelas.push_back(abre<TFrm_ContraChequeONLINE>());
    janelas.push_back(abre<TFrm_ContraChequeONLINE_Centros>());
    for (const auto& j : janelas) {
      auto* rotulo = j->findChild<QLabel*>(QStringLiteral("Label5"));
      QVERIFY(rotulo);
      QCOMPARE(rotulo->toolTip().split(u'\n'), linhas);
      QCOMPARE(rotulo->toolTipDuration(), 50000);
    }
    auto portal = abre<TFrm_HoleriteTavorONLINE>();
    // The portal has a Label5 too; only its hint is missing.
    QVERIFY(portal->findChild<QLabel*>(QStringLiteral("Label5"))->toolTip().isEmpty());
  }

  // Choosing a unit fills the fields with its data, and going back to the empty entry must clear
  // them, or a script could be made for a unit no longer selected.
  void unidadeEscolhidaEDesfeita() {
    auto j = abre<TFrm_HoleriteTavorONLINE>();
    Lista(j.get(), "Campo1")->setCurrentIndex(1);
    QCOMPARE(Edicao(j.get(), "L_00")->text(), QStringLiteral("0001"));
    QCOMPARE(Edicao(j.get(), "L_0")->text(), QStringLiteral("FUNDO MUNICIPAL DE SAÚDE"));
    QCOMPARE(Edicao(j.get(), "L_1")->text(), QStringLiteral("0001"));
    QCOMPARE(Edicao(j.get(), "L_2")->text(), QStringLiteral("12.345.678/0001-90"));
    Lista(j.get(), "Campo1")->setCurrentIndex(0);
    QVERIFY(Edicao(j.get(), "L_0")->text().isEmpty());
    Clica(j.get(), "Botao_Gerar");
    // The only message: a missing unit is refused before the confirmation is asked.
    QCOMPARE(mensagens->textos(),
             QStringList{QStringLiteral("Atenção, selecione Unidade Autônoma")});
  }

  // The scenario's unit CNPJ and the published employee's CPF fail their check digits: the
  // script is written and the end message names both after the usual words.
  void geraComConfirmacao() {
    auto j = abre<TFrm_ContraChequeONLINE>();
    Lista(j.get(), "Campo1")->setCurrentIndex(1);
    // Queued before the click, because Clica() returns only after the question has been answered
    // and the script written.
    mensagens->responder({true});
    Clica(j.get(), "Botao_Gerar");
    // The order is fixed: first the question, then the ending with its folder, the unit's CNPJ and
    // last the employee's CPF. Only one employee is listed, although others exist in the scenario.
    QCOMPARE(
        mensagens->textos(),
        (QStringList{
            QStringLiteral("Confirma a geração dos Contracheque On-line?"),
            ComLocalDaPasta(kSucesso, pasta(QStringLiteral("ContrachequeOnLine"))) + kPendencias +
                QStringLiteral("Em \"perfis.ini (ListaOrgaos), unidade autônoma 0001\": CNPJ "
                               "\"12.345.678/0001-90\" inválido\n"
                               "00000001 - JOANA D'ARC: CPF \"123.456.789-01\" inválido")}));
    // Written, with what to correct: a warning.
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Atencao);
    QCOMPARE(LinhasArquivo(pasta(QStringLiteral("ContrachequeOnLine/") + kArquivo)).size(), 5);
    // The button must be usable again once the run is over, so that another unit or month can be
    // generated.
    QVERIFY(Botao(j.get(), "Botao_Gerar")->isEnabled());
  }

  // Answering no ends the run with the cancelled message, no script in the folder and a dialog
  // that can still be closed.
  void recusaNaoGrava() {
    auto j = abre<TFrm_HoleriteTavorONLINE>();
    Lista(j.get(), "Campo1")->setCurrentIndex(1);
    mensagens->responder({false});
    Clica(j.get(), "Botao_Gerar");
    QCOMPARE(mensagens->textos(),
             (QStringList{QStringLiteral("Confirma a geração dos Holerites On-line?"),
                          QStringLiteral("Atenção, procedimento cancelado!")}));
    QVERIFY(!QFile::exists(pasta(QStringLiteral("HoleritesTavorOnLine/") + kArquivo)));
    QVERIFY(Botao(j.get(), "Botao_Fechar")->isEnabled());
  }

  // Nobody selected (empty cost-centre slots, or a period nobody was paid in): the script is
  // written, only its DELETE line, and the clerk is warned that it publishes nobody.
  void ninguemSelecionado_data() {
    // 0 is the unit dialog, 1 the cost-centre one and 2 the portal.
    QTest::addColumn<int>("dialogo");
    QTest::addColumn<QString>("periodo");
    QTest::addColumn<QString>("script");
    // March does have payments; nobody is selected because the test leaves all the cost-centre
    // slots as they are.
    QTest::newRow("centros vazios")
        << 1 << QStringLiteral("03/2020")
        << QStringLiteral("ContrachequeOnLine/script_032020_FUNDOMUNICIPALDESADE.sql");
    // Here it is the month that is empty, so the script's name carries 02 where kArquivo has 03.
    QTest::newRow("folha sem ninguém")
        << 0 << QStringLiteral("02/2020")
        << QStringLiteral("ContrachequeOnLine/script_022020_FUNDOMUNICIPALDESADE.sql");
    QTest::newRow("portal") << 2 << QStringLiteral("02/2020")
                            << QStringLiteral(
                                   "HoleritesTavorOnLine/script_022020_FUNDOMUNICIPALDESADE.sql");
  }
  void ninguemSelecionado() {
    QFETCH(int, dialogo);
    QFETCH(QString, periodo);
    QFETCH(QString, script);
    std::unique_ptr<QDialog> j;
    if (dialogo == 0)
      j = abre<TFrm_ContraChequeONLINE>();
    else if (dialogo == 1)
      j = abre<TFrm_ContraChequeONLINE_Centros>();
    else
      j = abre<TFrm_HoleriteTavorONLINE>();
    // Replaces the March that the dialog takes from the session. For the first row this selects
    // the month already shown.
    Escolhe(Lista(j.get(), "ComboMesAno"), periodo);
    Lista(j.get(), "Campo1")->setCurrentIndex(1);
    mensagens->responder({true});
    Clica(j.get(), "Botao_Gerar");
    // Still the warning of nobody; the scenario's unit CNPJ to correct comes after it, and on
    // the portal, which prints the body's CNPJ on every payslip, the body's missing one.
    QString pendencias =
        kPendencias + QStringLiteral(
                          "Em \"perfis.ini (ListaOrgaos), unidade autônoma 0001\": "
                          "CNPJ \"12.345.678/0001-90\" inválido");
    // This init() gives the body no CNPJ, which matters only to the portal. The problems are
    // separated by a line break, with the unit's first.
    if (dialogo == 2)
      pendencias += QStringLiteral("\nEm \"perfis.ini (OrgaoCNPJ)\": CNPJ não informado");
    // The message names the folder and not the script, so the last part of the path is dropped.
    QCOMPARE(mensagens->ultimo(),
             ComLocalDaPasta(QStringLiteral("Atenção, nenhuma pessoa da folha %1 entrou no arquivo "
                                            "com as escolhas feitas: ele só apaga o que estava "
                                            "publicado do mês e não publica ninguém.")
                                 .arg(periodo),
                             QFileInfo(pasta(script)).absolutePath()) +
                 pendencias);
    // One line only: the script still removes what was published for the month but adds nobody.
    const QStringList linhas = LinhasArquivo(pasta(script));
    QCOMPARE(linhas.size(), 1);
    QVERIFY(linhas.first().startsWith(QStringLiteral("DELETE FROM ")));
  }

  // A paid employee the script leaves out (CARLA, paid in March and marked "N" for the online
  // payslip) is named at its end, with why, in each of the three dialogs.
  void pagoDeixado_data() {
    // The heading changes with the dialog: the cost-centre one speaks only for the centres chosen,
    // the other two for the whole period.
    QTest::addColumn<int>("dialogo");
    QTest::addColumn<QString>("titulo");
    const QString periodo = QStringLiteral("Servidores pagos no período que não estão no arquivo:");
    QTest::newRow("unidade") << 0 << periodo;
    QTest::newRow("centros") << 1
                             << QStringLiteral(
                                    "Servidores dos centros de custo pagos no período "
                                    "que não estão no arquivo:");
    QTest::newRow("portal") << 2 << periodo;
  }
  void pagoDeixado() {
    QFETCH(int, dialogo);
    QFETCH(QString, titulo);
    // A gross amount makes CARLA count as paid. Her "N" mark is already in the scenario, so this
    // is the only change needed.
    con().executar(QStringLiteral("UPDATE MENSAL SET N_BRUTO = 500 WHERE IDSERVIDOR = '00000003'"));
    std::unique_ptr<QDialog> j;
    if (dialogo == 0)
      j = abre<TFrm_ContraChequeONLINE>();
    else if (dialogo == 1)
      j = abre<TFrm_ContraChequeONLINE_Centros>();
    else
      j = abre<TFrm_HoleriteTavorONLINE>();
    Lista(j.get(), "Campo1")->setCurrentIndex(1);
    // With empty slots nobody would be selected, so the cost-centre dialog needs a centre before
    // it can say who was left out.
    if (dialogo == 1) Edicao(j.get(), "CCentro")->setText(QStringLiteral("0012"));
    mensagens->responder({true});
    Clica(j.get(), "Botao_Gerar");
    const QString fim = mensagens->ultimo();
    // Only this part is searched for, because the ending also carries the documents to correct.
    // The two line breaks check that the list starts after a blank line.
    QVERIFY2(fim.contains(QStringLiteral("\n\n") + titulo +
                          QStringLiteral("\n00000003 - CARLA: marcado N para o Holerite ON-Line")),
             qPrintable(fim));
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Atencao);
  }

  // Each slot has a code and a description. Clearing one puts the code back to "0000", the value
  // of an empty slot, and empties the description.
  void limpaOCentro() {
    auto j = abre<TFrm_ContraChequeONLINE_Centros>();
    Edicao(j.get(), "CCentro2")->setText(QStringLiteral("0012"));
    Edicao(j.get(), "DCentro2")->setText(QStringLiteral("SAUDE"));
    Clica(j.get(), "SpeedButton2");
    QCOMPARE(Edicao(j.get(), "CCentro2")->text(), QStringLiteral("0000"));
    QVERIFY(Edicao(j.get(), "DCentro2")->text().isEmpty());
  }

  // The flag chooses between the cost-centre dialog and the unit dialog; both must print the same
  // people.
  void listagem_data() {
    QTest::addColumn<bool>("centros");
    QTest::newRow("200") << false;
    QTest::newRow("201") << true;
  }
  void listagem() {
    QFETCH(bool, centros);
    // Stays empty if the button prints nothing, which has_value() tells apart from an empty
    // document. The viewer copies the document into it, so it can be read after the dialog has
    // finished with it.
    std::optional<rel::Documento> impresso;
    const rel::Visualizador anterior =
        rel::InstalaVisualizador([&](const rel::Documento& d) { impresso = d; });
    std::unique_ptr<QDialog> j;
    if (centros) {
      j = abre<TFrm_ContraChequeONLINE_Centros>();
      // The third slot is used here and the first in pagoDeixado(), so a centre does not have to
      // sit in the first slot.
      Edicao(j.get(), "CCentro3")->setText(QStringLiteral("0012"));
    } else {
      j = abre<TFrm_ContraChequeONLINE>();
    }
    Lista(j.get(), "Campo1")->setCurrentIndex(1);
    Clica(j.get(), "BitBtn1");
    // Put back before the checks: a failing QCOMPARE leaves the function at once and would leave
    // installed a viewer that refers to a local variable.
    rel::InstalaVisualizador(anterior);
    // The title ends in a space, which the comparison requires.
    QCOMPARE(Global.TituloRelatorio, QStringLiteral("Relatório dos Contracheques "));
    QVERIFY(impresso.has_value());
    const QStringList corpo = CorpoDoDocumento(*impresso);
    // Two people and the total line.
    QCOMPARE(corpo.size(), 3);
    // BRUNO comes before JOANA although his id is higher, so the list is not in id order.
    QVERIFY2(corpo.at(0).contains(QStringLiteral("00000002|BRUNO|123.456.789-02|04/01/2010")),
             qPrintable(corpo.at(0)));
    QVERIFY2(corpo.at(0).endsWith(QStringLiteral("|03|2020")), qPrintable(corpo.at(0)));
    QVERIFY2(corpo.at(1).contains(QStringLiteral("00000001|JOANA D'ARC")), qPrintable(corpo.at(1)));
    // The count is padded to three digits: two people give 002.
    QVERIFY2(corpo.at(2).contains(QStringLiteral("Total de Registros : 002")),
             qPrintable(corpo.at(2)));
    // The period and title are looked for in the header band of the first page only.
    const QString cabeca =
        TextosDaBanda(impresso->paginas.front(), QStringLiteral("PageHeaderBand1"));
    QVERIFY2(cabeca.contains(QStringLiteral("Exercício : 03/2020")), qPrintable(cabeca));
    QVERIFY2(cabeca.contains(QStringLiteral("Relatório dos Contracheques ")), qPrintable(cabeca));
  }
};

QTEST_MAIN(TstFrmContrachequeOnline)
#include "tst_frm_contracheque_online.moc"

/*
 * Runs the three SICAP dialogs, two that start from a unit and one that starts from a cost centre,
 * and checks their messages and the XML files they leave. The month set before a dialog opens
 * decides the bimester it proposes, so the local abre<>() sets the period first and then opens the
 * dialog. Gera() goes on from there to choose the unit or centre and press the button, for tests
 * that repeat one case over all three dialogs. Each test makes the output folder it needs, because
 * init() creates none and one test depends on its absence.
 */
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <memory>
#include <optional>

#include "CenarioSicap.h"
#include "DialogoExportacaoTeste.h"
#include "app/dados/Valor.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/LocalArquivos.h"
#include "app/nucleo/uGlobal.h"
#include "exports/Sicap.h"
#include "exports/janelas/RegistraExportacoes.h"
#include "exports/janelas/uFrm_Sicap.h"
#include "registers/ProtocoloProcura.h"
#include "support/ControlesTeste.h"

namespace {

// Ending of the 2020 and 2018 dialogs; the cost-centre dialog has its own text, the next one.
const QString kSucesso = QStringLiteral("XMLS Gerados com sucesso!");
const QString kSucessoUnidade = QStringLiteral("Atenção, arquivos do SICAP gerados com sucesso!");
const QString kSemUnidade = QStringLiteral("Atenção, selecione unidade autônoma");
const QString kSemBimestre = QStringLiteral("Atenção, informe bimestre");
// Used by the cost-centre dialog when the typed centre does not lead to a unit.
const QString kIncompleto = QStringLiteral("Atenção, procedimento cancelado, dados incompletos!");

// What the end of a set of March and April says of 00000003, paid in unit 0001 (centre 0012)
// and marked "N" for the SICAP: dialog 0 (2020), 1 (2018) or 2 (cost centre 0012).
QString ForaDoSicap(int dialogo) {
  // Starts with a blank line because it is joined straight to the text that names the folder. The
  // cost-centre dialog speaks of its centre, while the other two share one heading.
  return (dialogo == 2 ? QStringLiteral("\n\nServidores do centro de custo pagos no bimestre que "
                                        "não estão nos arquivos:\n")
                       : QStringLiteral("\n\nServidores pagos no bimestre que não estão nos "
                                        "arquivos:\n")) +
         QStringLiteral("00000003 - FORA DO SICAP: marcado N para o SICAP");
}

}  // namespace

// The three SICAP dialogs, on a real database, writing into the test installation's folder.
class TstFrmSicap : public QObject, protected DialogoExportacaoTeste {
  Q_OBJECT

  // The dialog opened on month `mes` of the payroll.
  template <class Janela>
  std::unique_ptr<Janela> abre(const QString& mes) {
    // Only the month changes; the year is the one already in the period, so prepara() must have
    // run. The dialog works out its bimester on opening, which is why the period is set before it
    // and not after.
    Global.PeriodoFolha = ::Periodo::LeCampos(mes, Global.PeriodoFolha.aaaa());
    return DialogoExportacaoTeste::abre<Janela>();
  }

  // Dialog 0 (2020), 1 (2018) or 2 (cost centre 0012) opened on month `mes`, unit 0001
  // chosen, and its files written.
  std::unique_ptr<QDialog> Gera(int dialogo, const QString& mes) {
    // Declared as the common base because each branch makes a different class.
    std::unique_ptr<QDialog> j;
    if (dialogo == 2) {
      j = abre<TFrm_SicapU>(mes);
      // This dialog has no unit to pick: the unit follows from the centre. The typed 12 is
      // completed to 0012.
      Digita(Edicao(j.get(), "Inicio"), QStringLiteral("12"));
    } else {
      if (dialogo == 0)
        j = abre<TFrm_SICAP_2020>(mes);
      else
        j = abre<TFrm_Sicap>(mes);
      // Entry 1 is unit 0001, as entry 0 is the blank one.
      Escolhe(Lista(j.get(), "Campo1"), 1);
    }
    // No answer has to be queued, since these dialogs write without asking for confirmation.
    Clica(j.get(), "Botao_Pesquisar");
    // The caller receives the dialog still open and decides how long it lives.
    return j;
  }

 private slots:
  // The search windows are needed here too: centroDaProcura() opens one of them.
  void initTestCase() {
    cad::RegistraJanelasProcura();
    RegistraJanelasExportacoes();
  }
  void init() {
    prepara();
    // Two units, so the combo has three entries with the blank one. The check digits of both CNPJs
    // are right, so the normal runs have nothing to correct; ninguemECnpjInvalido() replaces this
    // list to get the opposite.
    Global.ListaOrgaos =
        arquivos::LeUnidades({QStringLiteral("0001 - 01 - 12.345.678/0001-95 - PREFEITURA"),
                              QStringLiteral("0002 - 02 - 98.765.432/0001-98 - FUNDO")});
    cenario_sicap::Insere(con());
  }
  void cleanup() { desfaz(); }

  void registradas() {
    for (const char* nome : {"TFrm_SICAP_2020", "TFrm_Sicap", "TFrm_SicapU"})
      QVERIFY2(RegistroDeJanelas::temJanela(QString::fromLatin1(nome)), nome);
  }

  void bimestreDoPeriodo_data() {
    // Two months make a bimester: 03 and 04 give 2, and 12 gives 6. Period 13 is outside the
    // twelve months, so the field stays empty.
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("bimestre");
    QTest::newRow("03") << "03"
                        << "2";
    QTest::newRow("12") << "12"
                        << "6";
    QTest::newRow("13") << "13"
                        << "";
  }
  void bimestreDoPeriodo() {
    QFETCH(QString, mes);
    QFETCH(QString, bimestre);
    auto j = abre<TFrm_SICAP_2020>(mes);
    QCOMPARE(Edicao(j.get(), "L_3")->text(), bimestre);
    QCOMPARE(Edicao(j.get(), "L_4")->text(), Global.PeriodoFolha.aaaa());
    // The blank entry and the two units of init(), with the blank one selected at first.
    QCOMPARE(Lista(j.get(), "Campo1")->count(), 3);
    QCOMPARE(Lista(j.get(), "Campo1")->currentText(), QString());
    QVERIFY(Edicao(j.get(), "L_1")->text().isEmpty());
    // The cost-centre dialog must work out the same bimester from the same period.
    auto u = abre<TFrm_SicapU>(mes);
    QCOMPARE(Edicao(u.get(), "L_3")->text(), bimestre);
  }

  // The code and the CNPJ follow the chosen unit and are cleared with it, so no data of the
  // earlier unit stays behind.
  void escolheUnidade() {
    auto j = abre<TFrm_Sicap>(QStringLiteral("03"));
    Escolhe(Lista(j.get(), "Campo1"), 2);
    QCOMPARE(Edicao(j.get(), "L_1")->text(), QStringLiteral("0002"));
    QCOMPARE(Edicao(j.get(), "L_2")->text(), QStringLiteral("98.765.432/0001-98"));
    Escolhe(Lista(j.get(), "Campo1"), 0);
    QVERIFY(Edicao(j.get(), "L_1")->text().isEmpty());
    QVERIFY(Edicao(j.get(), "L_2")->text().isEmpty());
  }

  // Refusals write nothing.
  void recusas_data() {
    // An empty "bimestre" means that the test leaves the field as the dialog filled it.
    QTest::addColumn<QString>("mes");
    QTest::addColumn<int>("unidade");
    QTest::addColumn<QString>("bimestre");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("sem unidade") << "03" << 0 << "" << kSemUnidade;
    // Nothing is typed here: period 13 leaves the bimester empty, and that alone causes the
    // refusal.
    QTest::newRow("período 13") << "13" << 1 << "" << kSemBimestre;
    // A year has bimesters 1 to 6, so 8 and the 0 of the next row lie on either side of the range.
    QTest::newRow("bimestre 8") << "03" << 1 << "8" << kSemBimestre;
    QTest::newRow("bimestre 0") << "03" << 1 << "0" << kSemBimestre;
  }
  void recusas() {
    QFETCH(QString, mes);
    QFETCH(int, unidade);
    QFETCH(QString, bimestre);
    QFETCH(QString, mensagem);
    // The folder exists, so finding it empty shows that the refusal came before any writing, not
    // that a missing folder stopped it.
    criaPasta(QStringLiteral("SICAP_2020"));
    auto j = abre<TFrm_SICAP_2020>(mes);
    Escolhe(Lista(j.get(), "Campo1"), unidade);
    if (!bimestre.isEmpty()) Edicao(j.get(), "L_3")->setText(bimestre);
    Clica(j.get(), "Botao_Pesquisar");
    QCOMPARE(mensagens->textos(), QStringList{mensagem});
    QVERIFY(arquivos(QStringLiteral("SICAP_2020")).isEmpty());
  }

  // The full run in March: two employees are written, and 00000003, paid but marked "N", is only
  // named in the message.
  void gera2020() {
    criaPasta(QStringLiteral("SICAP_2020"));
    auto j = abre<TFrm_SICAP_2020>(QStringLiteral("03"));
    Escolhe(Lista(j.get(), "Campo1"), 1);
    Clica(j.get(), "Botao_Pesquisar");
    // The paid employee the set leaves out is named at its end, which is then a warning.
    QCOMPARE(mensagens->textos(),
             QStringList{ComLocalDaPasta(kSucesso, pasta(QStringLiteral("SICAP_2020"))) +
                         ForaDoSicap(0)});
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Atencao);
    QCOMPARE(arquivos(QStringLiteral("SICAP_2020")).size(), 9);
    // The bar moves one step for each file, so it must end on the number of files in the folder.
    QCOMPARE(Controle<QProgressBar>(j.get(), "Gauge1")->value(), 9);
    QVERIFY(Botao(j.get(), "Botao_Pesquisar")->isEnabled());
    const auto servidores = cenario_sicap::Le(pasta(QStringLiteral("SICAP_2020/Servidores.xml")));
    QCOMPARE(servidores.size(), 2);
    // The CNPJ is written as digits only: 12.345.678/0001-95 becomes 12345678000195.
    QCOMPARE(cenario_sicap::Valor(servidores[0], QStringLiteral("CodUndGestora")),
             QStringLiteral("12345678000195"));
    QCOMPARE(cenario_sicap::Valor(servidores[0], QStringLiteral("Bimestre")), QStringLiteral("2"));
  }

  // Without its folder the run stops in the error box, without the success message.
  void semPasta() {
    // No folder is created on purpose.
    auto j = abre<TFrm_SICAP_2020>(QStringLiteral("03"));
    Escolhe(Lista(j.get(), "Campo1"), 1);
    Clica(j.get(), "Botao_Pesquisar");
    // A single message, the error, so no success text can have followed it. It names the folder
    // that is missing.
    QCOMPARE(mensagens->quantidade(), 1);
    QCOMPARE(mensagens->pedidos()[0].tipo, TipoMensagem::Erro);
    QVERIFY(mensagens->ultimo().contains(QStringLiteral("SICAP_2020")));
    QVERIFY(Botao(j.get(), "Botao_Fechar")->isEnabled());
  }

  // April belongs to bimester 2 like March, so the person left out is the same as in the 2020 run.
  void gera2018() {
    criaPasta(QStringLiteral("SICAP"));
    auto j = abre<TFrm_Sicap>(QStringLiteral("04"));
    Escolhe(Lista(j.get(), "Campo1"), 1);
    Clica(j.get(), "Botao_Pesquisar");
    QCOMPARE(
        mensagens->textos(),
        QStringList{ComLocalDaPasta(kSucesso, pasta(QStringLiteral("SICAP"))) + ForaDoSicap(1)});
    // This set has seven files where the 2020 one has nine, and the bar ends on seven as well.
    QCOMPARE(arquivos(QStringLiteral("SICAP")).size(), 7);
    QCOMPARE(Controle<QProgressBar>(j.get(), "Gauge1")->value(), 7);
  }

  // The sixth bimester has nobody: each set is still written whole, and the clerk is warned
  // with the bimester and the folder instead of told it went well.
  void bimestreSemNinguem_data() {
    // The expected number of files comes from the constants of the export code, so it differs by
    // dialog without being repeated here.
    QTest::addColumn<int>("dialogo");
    QTest::addColumn<QString>("nomePasta");
    QTest::addColumn<int>("quantos");
    QTest::newRow("2020") << 0 << QStringLiteral("SICAP_2020") << sicap::kArquivos2020;
    QTest::newRow("2018") << 1 << QStringLiteral("SICAP") << sicap::kArquivos2018;
    QTest::newRow("centro de custo") << 2 << QStringLiteral("SICAP") << sicap::kArquivosUnidade;
  }
  void bimestreSemNinguem() {
    QFETCH(int, dialogo);
    QFETCH(QString, nomePasta);
    QFETCH(int, quantos);
    criaPasta(nomePasta);
    // December is the second month of bimester 6, for which the scenario has no payments.
    const auto j = Gera(dialogo, QStringLiteral("12"));
    // The only message. With nobody paid in the bimester there is also nobody to name as left out.
    QCOMPARE(mensagens->textos(),
             QStringList{ComLocalDaPasta(
                 QStringLiteral("Atenção, nenhuma pessoa do bimestre 6 de %1 entrou no arquivo com "
                                "as escolhas feitas: os arquivos dos servidores e das remunerações "
                                "não têm registros.")
                     .arg(Global.PeriodoFolha.aaaa()),
                 pasta(nomePasta))});
    QCOMPARE(arquivos(nomePasta).size(), quantos);
    // The file must exist and be readable, but hold no records.
    QVERIFY(cenario_sicap::Le(pasta(nomePasta + QStringLiteral("/Servidores.xml"))).isEmpty());
  }

  // An employee whose CPF is short, wrong, missing or blank: each set is still written and
  // the end message names him after the usual words.
  void cpfInvalido_data() {
    // bd::Valor can hold NULL, so the missing CPF travels through the table like the others and is
    // bound directly in the UPDATE.
    QTest::addColumn<int>("dialogo");
    QTest::addColumn<bd::Valor>("cpf");
    QTest::addColumn<QString>("problema");
    const QList<std::pair<bd::Valor, QString>> casos{
        {bd::Valor("123"), QStringLiteral("CPF \"123\" inválido")},
        {bd::Valor("123.456.781-44"), QStringLiteral("CPF \"123.456.781-44\" inválido")},
        {bd::Valor(), QStringLiteral("CPF não informado")},
        {bd::Valor("   "), QStringLiteral("CPF não informado")}};
    // Every dialog with every CPF: 3 times 4 gives 12 rows. They are named by their two indexes,
    // so "2 0" is the cost-centre dialog with the short CPF.
    for (int d = 0; d < 3; ++d)
      for (int c = 0; c < casos.size(); ++c)
        QTest::addRow("%d %d", d, c) << d << casos[c].first << casos[c].second;
  }
  void cpfInvalido() {
    QFETCH(int, dialogo);
    QFETCH(bd::Valor, cpf);
    QFETCH(QString, problema);
    // Changes one of the two employees who are written, so the message must name him and nobody
    // else as having something to correct.
    con().executar(QStringLiteral("UPDATE SERVIDORES SET CPF = :C WHERE IDSERVIDOR = '00000002'"),
                   {{QStringLiteral("C"), cpf}});
    // The 2018 and cost-centre dialogs write into the same folder; only the 2020 one has its own.
    const QString nomePasta = dialogo == 0 ? QStringLiteral("SICAP_2020") : QStringLiteral("SICAP");
    criaPasta(nomePasta);
    const auto j = Gera(dialogo, QStringLiteral("03"));
    // The order of the ending is fixed: the success text with the folder, then who was left out,
    // then what to correct.
    QCOMPARE(
        mensagens->textos(),
        QStringList{ComLocalDaPasta(dialogo == 2 ? kSucessoUnidade : kSucesso, pasta(nomePasta)) +
                    ForaDoSicap(dialogo) + kPendencias +
                    QStringLiteral("00000002 - JOÃO DA CONCEIÇÃO: ") + problema});
    // Still two records: the employee with the bad CPF stays in the file.
    QCOMPARE(cenario_sicap::Le(pasta(nomePasta + QStringLiteral("/Servidores.xml"))).size(), 2);
  }

  // Nobody in the bimester and a unit CNPJ that fails its check digits: still the warning of
  // nobody, with the CNPJ to correct after it.
  void ninguemECnpjInvalido() {
    // Replaces the units of init() before the dialog fills its combo. The CNPJ ends in 90 where
    // the right digits are 95, and entry 1 is still unit 0001.
    Global.ListaOrgaos =
        arquivos::LeUnidades({QStringLiteral("0001 - 01 - 12.345.678/0001-90 - PREFEITURA")});
    criaPasta(QStringLiteral("SICAP_2020"));
    auto j = abre<TFrm_SICAP_2020>(QStringLiteral("12"));
    Escolhe(Lista(j.get(), "Campo1"), 1);
    Clica(j.get(), "Botao_Pesquisar");
    QCOMPARE(mensagens->textos(),
             QStringList{ComLocalDaPasta(
                             QStringLiteral("Atenção, nenhuma pessoa do bimestre 6 de %1 entrou no "
                                            "arquivo com as escolhas feitas: os arquivos dos "
                                            "servidores e das remunerações não têm registros.")
                                 .arg(Global.PeriodoFolha.aaaa()),
                             pasta(QStringLiteral("SICAP_2020"))) +
                         kPendencias +
                         QStringLiteral("Em \"perfis.ini (ListaOrgaos), unidade autônoma 0001\": "
                                        "CNPJ \"12.345.678/0001-90\" inválido")});
    // Two reasons to warn still give one box, of the warning type.
    QCOMPARE(mensagens->pedidos().last().tipo, TipoMensagem::Atencao);
  }

  // A typed code is completed to four digits and then brings its description, its unit and the
  // unit's CNPJ.
  void centroDigitado() {
    auto j = abre<TFrm_SicapU>(QStringLiteral("03"));
    QVERIFY(Edicao(j.get(), "L_4")->isReadOnly());
    Digita(Edicao(j.get(), "Inicio"), QStringLiteral("12"));
    QCOMPARE(Edicao(j.get(), "Inicio")->text(), QStringLiteral("0012"));
    QCOMPARE(Edicao(j.get(), "Centro1")->text(), QStringLiteral("EDUCACAO"));
    QCOMPARE(Edicao(j.get(), "L_1")->text(), QStringLiteral("0001"));
    QCOMPARE(Edicao(j.get(), "L_2")->text(), QStringLiteral("12.345.678/0001-95"));

    // A code with no centre clears all that the earlier one had filled in; otherwise the files
    // could be made for the unit of centre 0012.
    Digita(Edicao(j.get(), "Inicio"), QStringLiteral("99"));
    QVERIFY(Edicao(j.get(), "Centro1")->text().isEmpty());
    QVERIFY(Edicao(j.get(), "L_1")->text().isEmpty());
    QVERIFY(Edicao(j.get(), "L_2")->text().isEmpty());
    Clica(j.get(), "Botao_Pesquisar");
    // Refused before any writing: this test creates no folder, and the message is still about
    // incomplete data.
    QCOMPARE(mensagens->textos(), QStringList{kIncompleto});
  }

  void centroDaProcura() {
    criaPasta(QStringLiteral("SICAP"));
    auto j = abre<TFrm_SicapU>(QStringLiteral("03"));
    // Set up before the click on SpeedButton1, because that click does not return until the modal
    // search window closes. The function runs inside that window.
    NaJanelaModal(QStringLiteral("TFrm_ProcuraCentros"), [](QDialog& d) {
      auto* g = d.findChild<QTableView*>();
      // Mouse positions are relative to the table's viewport, so both the cell's centre and the
      // clicks use it.
      const QPoint p = g->visualRect(g->model()->index(0, 0)).center();
      // The first click selects the row and the double click then accepts it, as a clerk would do.
      QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
      QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
    });
    Clica(j.get(), "SpeedButton1");
    // The chosen row gives the same result as typing 12: the code in four digits and the unit
    // behind it.
    QCOMPARE(Edicao(j.get(), "Inicio")->text(), QStringLiteral("0012"));
    QCOMPARE(Edicao(j.get(), "L_1")->text(), QStringLiteral("0001"));
    Clica(j.get(), "Botao_Pesquisar");
    QCOMPARE(mensagens->textos(),
             QStringList{ComLocalDaPasta(kSucessoUnidade, pasta(QStringLiteral("SICAP"))) +
                         ForaDoSicap(2)});
    // The cost-centre set has six files, fewer than either set made for a whole unit.
    QCOMPARE(arquivos(QStringLiteral("SICAP")).size(), 6);
    const auto servidores = cenario_sicap::Le(pasta(QStringLiteral("SICAP/Servidores.xml")));
    // The same two employees as in the unit's run; 00000003 belongs to this centre but is only
    // named in the message.
    QCOMPARE(servidores.size(), 2);
  }
};

QTEST_MAIN(TstFrmSicap)
#include "tst_frm_sicap.moc"

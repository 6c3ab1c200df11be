/*
 * Drives the period dialogs through their own controls and checks which forms they dispatch and
 * what reaches the preview. Three replaceable hooks make this possible: the viewer stores
 * documents in vistos, the observer notes class, title and headings of the forms, and the input
 * handler answers a question put to the user. A test calls abre, which sets the global period and
 * report code and then builds the dialog, fills a range through faixa where there is one, and
 * presses the preview button. cleanup removes the hooks before it destroys the dialog and the
 * module.
 */
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <optional>
#include <typeinfo>

#include "FolhaPeriodoTeste.h"
#include "app/janelas/uCaixaEntrada.h"
#include "registers/ProcurasEventos.h"
#include "registers/ProtocoloProcura.h"
#include "reports/engine/JanelaPrevia.h"
#include "reports/uFrm_DialogoPeriodo.h"
#include "reports/uGuiasRecolhimento.h"
#include "support/ControlesTeste.h"
#include "support/DocumentoTeste.h"
#include "support/FolhaRelatoriosTeste.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"
#include "support/ProcuraTeste.h"
#include "support/TabelasOficiais.h"

using namespace folha_teste;

// The period dialogs: the period and range checks, the code tables run on real forms, the
// composite of code 12, and every code of every dialog on an empty and on a full period.
class TstDialogosPeriodo : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  // Filled by abre; faixa and visualiza use it without a check, so abre has to come first.
  std::unique_ptr<TFrm_DialogoPeriodo> dialogo;
  // Copies of the documents sent to the preview, in order. The size tells how many previews a test
  // has caused.
  std::vector<rel::Documento> vistos;
  // The forms of the last request as the dispatch hands them to the preview.
  std::vector<TFrm_Relatorio*> formularios;
  // The observer empties classes at each request, but the other three lists grow until the next
  // init, so two successful requests in one test leave the texts of both in them.
  QStringList classes, titulos, exercicios, selecionados;
  // The employer rate of the last guide dispatched; it stays empty when no form of the request is
  // a guide.
  std::optional<regras::Taxa> patronalDaGuia;

  bd::Conexao& con() { return modulo->conexao(); }

  // Searches the program's own table, so the tests run on the real descriptions. An unknown class
  // name ends the process, as there is no entry to refer to.
  static const DescricaoDialogoPeriodo& descricao(const QString& classe) {
    for (const DescricaoDialogoPeriodo& d : DialogosPeriodo())
      if (QString::fromUtf16(d.classe) == classe) return d;
    qFatal("no dialog");
  }
  // The globals are set before the dialog is built because it opens on them: with month 13 its
  // edit shows 13 and the list stands on that entry. The year is fixed at 2020.
  TFrm_DialogoPeriodo& abre(const QString& classe, int codigo,
                            const QString& mes = QStringLiteral("01")) {
    Global.PeriodoFolha = ::Periodo::LeCampos(mes, QStringLiteral("2020"));
    Global.TipoRelatorio = codigo;
    dialogo = std::make_unique<TFrm_DialogoPeriodo>(descricao(classe));
    dialogo->show();
    return *dialogo;
  }
  // setText does not count as leaving the field, so FaixaExit is called by hand at both ends. That
  // call pads the code and looks up the name: 1 and 3 become 0001 and 0003 for cost centres.
  void faixa(const QString& um, const QString& dois) {
    dialogo->Inicio->setText(um);
    dialogo->FaixaExit(dialogo->Inicio);
    dialogo->Fim->setText(dois);
    dialogo->FaixaExit(dialogo->Fim);
  }
  // click has no effect on a disabled button, so a dialog that left it disabled after a request
  // would ignore the next one.
  void visualiza() { dialogo->Botao_Visualizar->click(); }
  // A form may have no such control; the dash then keeps one entry per form in the lists.
  static QString texto(const rel::Controle* c) { return c ? c->texto : QStringLiteral("-"); }
  void observa() {
    // Names and texts are copied instead of keeping the form pointers, so a test can compare them
    // once the request is over.
    InstalaObservadorFormularios([this](const std::vector<TFrm_Relatorio*>& fs) {
      classes.clear();
      for (TFrm_Relatorio* f : fs) {
        // typeid gives the dynamic class of the form. The spelling of name() depends on the
        // compiler and may carry a prefix, so tests compare its end.
        classes << QString::fromLatin1(typeid(*f).name());
        titulos << texto(f->Titulo);
        exercicios << texto(f->Exercicio);
        selecionados << texto(f->Selecionado);
        if (auto* g = dynamic_cast<TFrm_GuiaRecolhimento*>(f))
          patronalDaGuia = g->aliquotas.patronal;
      }
    });
  }
  // Every text of the document, page by page.
  static QStringList paginas(const rel::Documento& d) {
    // One string per page, so the list size is the page count and a search can be confined to a
    // page.
    QStringList r;
    for (const rel::Pagina& p : d.paginas)
      r << p.textos().join(u'\n');
    return r;
  }
  // The INSS and RPPS tables of 01/2020 and 12/2020 (employer 20 % then 22 %).
  void tabelas() {
    // Each date adds one INSS and one RPPS version under the same id, the month padded to four
    // digits: 0001 and 0012. The differing rates tell which version a guide has used.
    for (const auto& [data, patronal] :
         {std::pair{QDate(2020, 1, 1), 2000}, std::pair{QDate(2020, 12, 1), 2200}}) {
      regras::VersaoInss i = Inss2020Progressiva();
      i.id = QStringLiteral("%1").arg(data.month(), 4, 10, QLatin1Char('0'));
      i.data = data;
      i.patronal = regras::Taxa::emCentesimos(patronal);
      InsereVersao<regras::Tabela::Inss>(con(), i);
      regras::VersaoRpps r = Rpps2020();
      r.id = i.id;
      r.data = data;
      r.patronal = regras::Taxa::emCentesimos(patronal);
      InsereVersao<regras::Tabela::Rpps>(con(), r);
    }
  }
  // Three cost centres A, B, C and an employee of each (two in A), in 01/2020.
  void tresCentros() {
    Insere(con(), EventoTeste{.id = QStringLiteral("001")});
    for (const char* s : {"INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0001', 'A')",
                          "INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0002', 'B')",
                          "INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0003', 'C')"})
      con().executar(QString::fromUtf8(s));
    // The order 3, 1, 2, 4 is neither that of the employee codes nor that of the centres, so pages
    // in centre order cannot come from the inserts alone. Employees 1 and 4 share centre 0001.
    const std::pair<int, const char*> servidores[] = {
        {3, "0003"}, {1, "0001"}, {2, "0002"}, {4, "0001"}};
    for (const auto& [n, centro] : servidores) {
      const QString id = Matricula(n);
      Insere(con(), ServidorTeste{.id = id, .nome = QStringLiteral("SERVIDOR %1").arg(n)});
      const MensalTeste m{.servidor = id, .centro = QString::fromLatin1(centro)};
      Insere(con(), m);
      Totais(con(), m, Dinheiro::deReais(100), Dinheiro::deReais(10));
      Insere(con(),
             LancamentoTeste{
                 .servidor = id, .evento = QStringLiteral("001"), .valor = Dinheiro::deReais(100)});
    }
  }

 private slots:
  void initTestCase() {
    // Qt Test runs this once, before the first init. The lookup windows have to be registered
    // before a test opens one from a dialog.
    cad::RegistraJanelasProcura();
    RegistraJanelasEventos();
  }
  void init() {
    modulo.emplace();
    Cabecalho();
    // The same test object serves the whole run, so what an earlier test recorded is emptied here.
    vistos.clear();
    classes.clear();
    titulos.clear();
    exercicios.clear();
    selecionados.clear();
    patronalDaGuia.reset();
    rel::InstalaVisualizador([this](const rel::Documento& d) { vistos.push_back(d); });
  }
  void cleanup() {
    // The handlers refer to this object and, in resumoDoAno, to locals of a test that has already
    // returned, so they go before the dialog and the module.
    InstalaObservadorFormularios({});
    InstalaManipuladorEntrada({});
    rel::InstalaVisualizador({});
    dialogo.reset();
    modulo.reset();
  }

  void abreNoPeriodoDaSessao() {
    TFrm_DialogoPeriodo& d = abre(QStringLiteral("TFrm_MesAno"), 2, QStringLiteral("13"));
    QCOMPARE(d.windowTitle(), QStringLiteral("Mês/Ano"));
    QCOMPARE(d.EMes->text(), QStringLiteral("13"));
    QCOMPARE(d.EAno->text(), QStringLiteral("2020"));
    QCOMPARE(d.ListBox1->currentItem()->text(), QStringLiteral("13 - Décimo"));
    // setText leaves the 7 as typed. EMesExit does what leaving the field does: it pads the code
    // to 07 and moves the list to July.
    d.EMes->setText(QStringLiteral("7"));
    d.Periodo->EMesExit();
    QCOMPARE(d.EMes->text(), QStringLiteral("07"));
    QCOMPARE(d.ListBox1->currentItem()->text(), QStringLiteral("07 - Julho"));
  }

  // Tab (and Enter) go through the controls in the dialog's order, round again.
  void ordemDeTab_data() {
    QTest::addColumn<QString>("dialogo");
    QTest::addColumn<QStringList>("ordem");
    // The rows name the controls in the expected order. EAno is in none of them, so a Tab stop on
    // the year would fail the test; the year dialog keeps just its two buttons.
    const QStringList botoes{"Botao_Visualizar", "Botao_Fechar"};
    QTest::newRow("mes/ano") << "TFrm_MesAno"
                             << QStringList{"EMes"} + botoes + QStringList{"ListBox1"};
    QTest::newRow("centro") << "TFrm_MesAnoCentro"
                            << QStringList{"EMes", "Inicio", "Fim"} + botoes +
                                   QStringList{"ListBox1"};
    QTest::newRow("secretaria") << "TFrm_MesAnoSecretaria"
                                << QStringList{"ListBox1", "EMes", "Inicio", "Fim"} + botoes;
    QTest::newRow("datas") << "TFrm_Datas"
                           << QStringList{"ListBox1", "EMes", "E_DInicial", "E_DFinal"} + botoes;
    QTest::newRow("ano") << "TFrm_Ano" << botoes;
  }
  void ordemDeTab() {
    QFETCH(QString, dialogo);
    QFETCH(QStringList, ordem);
    TFrm_DialogoPeriodo& d = abre(dialogo, 1);
    QWidget* primeiro = d.findChild<QWidget*>(ordem.front());
    QVERIFY(primeiro);
    // A local list of names, which hides the member that holds documents.
    QStringList vistos;
    QWidget* w = primeiro;
    // The focus chain is a ring, so the walk normally ends back at the first control. It also ends
    // once one name more than expected has been found, and the longer list then fails the
    // comparison.
    do {
      // Other widgets in the chain are passed over: a control counts if it takes Tab focus, is
      // enabled and is visible within the dialog.
      if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(&d))
        vistos << w->objectName();
      w = w->nextInFocusChain();
    } while (w != primeiro && vistos.size() <= ordem.size());
    QCOMPARE(vistos, ordem);
  }

  // A code after "30" (as text: a lone "4" too), "00", or no number is refused before
  // anything is built; "1" to "3" pass, read as the periods 01 to 03.
  void mesRecusado_data() {
    QTest::addColumn<QString>("mes");
    QTest::addColumn<bool>("aceito");
    // Compared as text, 31 and a lone 4 come after 30, whereas 1 comes before it. The comma also
    // sorts before 30, so it is refused for not being a number.
    QTest::newRow("31") << "31" << false;
    QTest::newRow("00") << "00" << false;
    QTest::newRow("4 sem sair") << "4" << false;
    QTest::newRow("virgula") << "," << false;
    QTest::newRow("vazio") << "" << false;
    QTest::newRow("30") << "30" << true;
    QTest::newRow("1 sem sair") << "1" << true;
  }
  void mesRecusado() {
    QFETCH(QString, mes);
    QFETCH(bool, aceito);
    Insere(con(), OrgaoTeste{});
    TFrm_DialogoPeriodo& d = abre(QStringLiteral("TFrm_MesAno"), 2);
    // Focus starts on the list, so finding it on EMes afterwards shows that the refusal moved it
    // there.
    d.ListBox1->setFocus();
    // EMesExit is not called, so the dialog meets the code as typed, 1 and not 01.
    d.EMes->setText(mes);
    observa();
    GravadorMensagens msgs;
    d.Botao_Visualizar->click();
    if (aceito) {
      QCOMPARE(msgs.textos(), QStringList());
      QCOMPARE(exercicios, QStringList{QStringLiteral("Folha : ") + mes.rightJustified(2, u'0') +
                                       QStringLiteral("/2020")});
    } else {
      QCOMPARE(msgs.textos(), QStringList{QString::fromUtf16(kMensagemMesInvalido)});
      // An empty list means that no form was handed over to the preview.
      QVERIFY(classes.isEmpty());
      QCOMPARE(d.focusWidget(), d.EMes);
    }
    QVERIFY(d.Botao_Visualizar->isEnabled());
    QVERIFY(d.Botao_Fechar->isEnabled());
  }

  // The guides take the table in force at the end of the period's SEFIP competence and print it.
  void guiaNaCompetenciaSefip_data() {
    QTest::addColumn<QString>("dialogo");
    QTest::addColumn<int>("codigo");
    // Code 3 is the RPPS guide and code 4 the INSS guide, in the plain dialog and in the one with
    // a range of centres.
    QTest::newRow("rpps") << "TFrm_MesAno" << 3;
    QTest::newRow("inss") << "TFrm_MesAno" << 4;
    QTest::newRow("rpps centros") << "TFrm_MesAnoCentro" << 3;
    QTest::newRow("inss centros") << "TFrm_MesAnoCentro" << 4;
  }
  void guiaNaCompetenciaSefip() {
    QFETCH(QString, dialogo);
    QFETCH(int, codigo);
    Insere(con(), OrgaoTeste{});
    // The dialog shows payroll 01/2020 while the SEFIP competence is 12/2020, so the two months
    // point to different tables.
    Insere(con(),
           PeriodoTeste{.mesSefip = QStringLiteral("12"), .anoSefip = QStringLiteral("2020")});
    tabelas();
    tresCentros();
    abre(dialogo, codigo);
    if (dialogo.endsWith(u"Centro")) faixa(QStringLiteral("1"), QStringLiteral("3"));
    observa();
    GravadorMensagens msgs;
    visualiza();
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(vistos.size(), std::size_t(1));
    QVERIFY(paginas(vistos.front()).join(u'\n').contains(QStringLiteral("12/2020")));
    // 22 % belongs to the December version; a guide that went by the payroll month would carry 20
    // %.
    QVERIFY(patronalDaGuia && *patronalDaGuia == regras::Taxa::emCentesimos(2200));
  }

  // Code 9 lists by net pay, lowest first; code 8 by name.
  void analiticoPorLiquido_data() {
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QStringList>("ordem");
    QTest::newRow("8 nome") << 8 << QStringList{"ANA", "BRUNO", "CARLA", "DANIEL", "EVA"};
    QTest::newRow("9 liquido") << 9 << QStringList{"CARLA", "EVA", "DANIEL", "BRUNO", "ANA"};
  }
  void analiticoPorLiquido() {
    QFETCH(int, codigo);
    QFETCH(QStringList, ordem);
    InsereFolhaRelatorios(con());
    abre(QStringLiteral("TFrm_MesAno"), codigo);
    visualiza();
    QCOMPARE(vistos.size(), std::size_t(1));
    QStringList nomes;
    // A name counts when it fills a whole cell, at the start of the line or between two bars.
    // Names are added in printing order, so a missing, repeated or misplaced employee changes the
    // list.
    for (const QString& linha : CorpoDoDocumento(vistos.front()))
      for (const QString& nome : ordem)
        if (linha.contains(u'|' + nome + u'|') || linha.startsWith(nome + u'|')) nomes << nome;
    QCOMPARE(nomes, ordem);
  }

  // Code 12: one preview, the bulletin's pages then the summary's; again the same on a second
  // request.
  void resumoCompleto_data() {
    QTest::addColumn<QString>("dialogo");
    QTest::addColumn<QStringList>("esperadas");
    QTest::newRow("geral") << "TFrm_MesAno"
                           << QStringList{"TFrm_BoletimFiltros", "TFrm_ResumoGeralFiltros"};
    QTest::newRow("centros") << "TFrm_MesAnoCentro"
                             << QStringList{"TFrm_BoletimCentros", "TFrm_ResumoGeralCentros"};
  }
  void resumoCompleto() {
    QFETCH(QString, dialogo);
    QFETCH(QStringList, esperadas);
    Insere(con(), OrgaoTeste{});
    tresCentros();
    Global.TituloRelatorio = QStringLiteral("Resumo Geral - Completo");
    abre(dialogo, 12);
    if (dialogo.endsWith(u"Centro")) faixa(QStringLiteral("1"), QStringLiteral("3"));
    observa();
    // The second press uses the same open dialog. vistos grows to 2, while classes is refilled by
    // the observer and stays at two forms.
    for (int vez = 0; vez < 2; ++vez) {
      visualiza();
      QCOMPARE(vistos.size(), std::size_t(vez + 1));
      QCOMPARE(classes.size(), 2);
      for (int i = 0; i < 2; ++i)
        QVERIFY2(classes[i].endsWith(esperadas[i]), qPrintable(classes[i]));
      const QStringList p = paginas(vistos.back());
      QVERIFY(p.size() >= 2);
      // The bulletin prints no title; the summary closes the preview.
      QVERIFY(!p.front().contains(Global.TituloRelatorio));
      QVERIFY(p.back().contains(Global.TituloRelatorio));
      QVERIFY(p.front().contains(QStringLiteral("SERVIDOR 1")));
    }
  }

  // Code 15 of a thirteenth-salary period asks the event and the employee, then ends with a
  // readable message and previews nothing.
  void detalhamentoSemMesCivil() {
    InsereFolhaRelatorios(con());
    TFrm_DialogoPeriodo& d = abre(QStringLiteral("TFrm_MesAno"), 15, QStringLiteral("13"));
    bool evento = false, servidor = false;
    // The lookup handlers are set before the click, because the windows open while click is still
    // running. The flags prove that both windows appeared before the refusal.
    NaJanelaModal(QStringLiteral("TFrm_ProcuraEventos"), [&](QDialog& l) {
      evento = true;
      EscolheNaProcura(l, QStringLiteral("998"));
    });
    QuandoAparecer(QStringLiteral("TFrm_ProcuraServidor"), [&](QDialog& l) {
      servidor = true;
      EscolheNaProcura(l, QStringLiteral("00000001"));
    });
    GravadorMensagens msgs;
    d.Botao_Visualizar->click();
    QVERIFY(evento);
    QVERIFY(servidor);
    QCOMPARE(msgs.textos().size(), 1);
    QVERIFY(msgs.textos().front().contains(QStringLiteral("01 a 12")));
    QVERIFY(vistos.empty());
    QVERIFY(d.Botao_Visualizar->isEnabled());
    QVERIFY(d.Botao_Fechar->isEnabled());
  }

  // A typed code is padded to the range's length and brings its stored name; a code without a
  // row leaves the name empty and the request is refused with the dialog's message.
  void codigoDaFaixa_data() {
    QTest::addColumn<QString>("dialogo");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("mensagem");
    const QString centros =
        QStringLiteral("Atenção, informe Centros de Custos inical e final validos!");
    // The padded length depends on the dialog: 1 becomes 0001 for a centre, and the empty text
    // becomes 0 for a vinculo but 0000 for a locacao. An empty expected message marks a code that
    // exists.
    QTest::newRow("centro 1") << "TFrm_MesAnoCentro"
                              << "1"
                              << "0001"
                              << "A" << QString();
    QTest::newRow("centro sem linha") << "TFrm_MesAnoCentro"
                                      << "9"
                                      << "0009"
                                      << "" << centros;
    QTest::newRow("locacao 2") << "TFrm_MesAnoLocacao"
                               << "2"
                               << "0002"
                               << "POSTO" << QString();
    QTest::newRow("locacao vazia")
        << "TFrm_MesAnoLocacao"
        << ""
        << "0000"
        << "" << QStringLiteral("Atenção, informe Locações inical e final validas!");
    QTest::newRow("vinculo vazio") << "TFrm_MesAnoVinculo"
                                   << ""
                                   << "0"
                                   << "" << centros;
    QTest::newRow("secretaria 12") << "TFrm_MesAnoSecretaria"
                                   << "12"
                                   << "0012"
                                   << "OBRAS" << QString();
  }
  void codigoDaFaixa() {
    QFETCH(QString, dialogo);
    QFETCH(QString, digitado);
    QFETCH(QString, codigo);
    QFETCH(QString, nome);
    QFETCH(QString, mensagem);
    Insere(con(), OrgaoTeste{});
    for (const char* s : {"INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0001', 'A')",
                          "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES ('0002', 'POSTO')",
                          "INSERT INTO VINCULO (IDVINCULO, VINCULO) VALUES ('1', 'EFETIVO')",
                          "INSERT INTO SECRETARIAS (IDSECRETARIA, SECRETARIA) VALUES ('0012', "
                          "'OBRAS')"})
      con().executar(QString::fromUtf8(s));
    TFrm_DialogoPeriodo& d = abre(dialogo, dialogo.endsWith(u"Secretaria") ? 1 : 5);
    // The same code goes into both ends, so one stored row is enough for a complete range.
    faixa(digitado, digitado);
    QCOMPARE(d.Inicio->text(), codigo);
    QCOMPARE(d.Nome1->text(), nome);
    QCOMPARE(d.Fim->text(), codigo);
    // A code with a stored name ends the test here, without running a report.
    if (mensagem.isEmpty()) return;
    GravadorMensagens msgs;
    d.Botao_Visualizar->click();
    QCOMPARE(msgs.textos(), QStringList{mensagem});
    QVERIFY(vistos.empty());
  }

  // A database failure while a name is looked up is shown, not thrown into the event loop.
  void falhaAoLerONome() {
    TFrm_DialogoPeriodo& d = abre(QStringLiteral("TFrm_MesAnoCentro"), 2);
    // The connection is closed after the dialog is open, so the failure falls in the name lookup
    // that FaixaExit starts.
    con().fechar();
    d.Inicio->setText(QStringLiteral("1"));
    GravadorMensagens msgs;
    d.FaixaExit(d.Inicio);
    QCOMPARE(msgs.textos().size(), 1);
    // The padding does not depend on the lookup: the code is completed and the name stays empty.
    QCOMPARE(d.Inicio->text(), QStringLiteral("0001"));
    QVERIFY(d.Nome1->text().isEmpty());
  }

  // The "&1" lookup fills the code and the name; closed without a choice it changes nothing.
  void procuraDaFaixa() {
    Insere(con(), OrgaoTeste{});
    con().executar(
        QStringLiteral("INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0003', 'Saude')"));
    TFrm_DialogoPeriodo& d = abre(QStringLiteral("TFrm_MesAnoCentro"), 2);
    EscolheNaProcuraModal(QStringLiteral("TFrm_ProcuraCentros"), QStringLiteral("0003"));
    d.SpeedButton1->click();
    QCOMPARE(d.Inicio->text(), QStringLiteral("0003"));
    // The row holds Saude; the name reaches the dialog in capitals.
    QCOMPARE(d.Nome1->text(), QStringLiteral("SAUDE"));
    // Rejecting the window stands for closing it without a choice; the code and name of the first
    // lookup have to survive.
    NaJanelaModal(QStringLiteral("TFrm_ProcuraCentros"), [](QDialog& l) { l.reject(); });
    d.SpeedButton1->click();
    QCOMPARE(d.Inicio->text(), QStringLiteral("0003"));
    QCOMPARE(d.Nome1->text(), QStringLiteral("SAUDE"));
  }

  // Code 6 over a range of cost centres: a new page at each centre, employees by code within.
  void boletimPorCentro() {
    Insere(con(), OrgaoTeste{});
    tresCentros();
    // The dialog opens on 02 and is then set to 01. The heading Folha : 01/2020 at the end shows
    // that the report follows the dialog's month and not the session's.
    abre(QStringLiteral("TFrm_MesAnoCentro"), 6, QStringLiteral("02"));
    faixa(QStringLiteral("1"), QStringLiteral("3"));
    dialogo->EMes->setText(QStringLiteral("01"));
    observa();
    visualiza();
    QCOMPARE(vistos.size(), std::size_t(1));
    const QStringList p = paginas(vistos.front());
    QCOMPARE(p.size(), 3);
    QVERIFY(p[0].contains(QStringLiteral("SERVIDOR 1")) &&
            p[0].contains(QStringLiteral("SERVIDOR 4")));
    QVERIFY(p[0].indexOf(QStringLiteral("SERVIDOR 1")) <
            p[0].indexOf(QStringLiteral("SERVIDOR 4")));
    QVERIFY(p[1].contains(QStringLiteral("SERVIDOR 2")) &&
            !p[1].contains(QStringLiteral("SERVIDOR 1")));
    QVERIFY(p[2].contains(QStringLiteral("SERVIDOR 3")));
    QVERIFY(p[0].contains(QStringLiteral("Folha : 01/2020")));
  }

  void tituloDaFaixa() {
    Insere(con(), OrgaoTeste{});
    tresCentros();
    Global.TituloRelatorio = QStringLiteral("Resumo Geral");
    abre(QStringLiteral("TFrm_MesAnoCentro"), 2);
    faixa(QStringLiteral("1"), QStringLiteral("3"));
    observa();
    visualiza();
    // The range is added to the global title after a bar, with code and name of its first and last
    // centre; 0002, in between, is not named.
    QCOMPARE(titulos, QStringList{QStringLiteral("Resumo Geral | 0001 - A a 0003 - C")});
    QCOMPARE(exercicios, QStringList{QStringLiteral("Folha : 01/2020")});
  }

  // The year's summary from the month answered ("3" → "03", empty → "00", every period);
  // cancelled, nothing.
  void resumoDoAno_data() {
    QTest::addColumn<std::optional<QString>>("resposta");
    QTest::addColumn<QString>("total");
    // From March on, 50,00 + 30,00 = 80,00. The empty answer takes in January as well: 100,00 +
    // 50,00 + 30,00 = 180,00. An optional without a value is a cancelled question, which is not
    // the same as an empty answer.
    QTest::newRow("3") << std::optional<QString>(QStringLiteral("3")) << "80,00";
    QTest::newRow("vazio") << std::optional<QString>(QString()) << "180,00";
    QTest::newRow("cancelado") << std::optional<QString>() << "";
  }
  void resumoDoAno() {
    QFETCH(std::optional<QString>, resposta);
    QFETCH(QString, total);
    Insere(con(), OrgaoTeste{});
    Insere(con(), EventoTeste{.id = QStringLiteral("001")});
    Insere(con(), ServidorTeste{.id = Matricula(1), .nome = QStringLiteral("SERVIDOR 1")});
    for (const auto& [mes, reais] :
         {std::pair{"01", 100}, std::pair{"03", 50}, std::pair{"13", 30}}) {
      Insere(con(), MensalTeste{.servidor = Matricula(1), .mes = QString::fromLatin1(mes)});
      Insere(con(), LancamentoTeste{.servidor = Matricula(1),
                                    .mes = QString::fromLatin1(mes),
                                    .evento = QStringLiteral("001"),
                                    .valor = Dinheiro::deReais(reais)});
    }
    TFrm_DialogoPeriodo& d = abre(QStringLiteral("TFrm_Ano"), 2);
    QCOMPARE(d.windowTitle(), QStringLiteral("Ano"));
    QCOMPARE(d.EAno->text(), QStringLiteral("2020"));
    QString pergunta, inicial;
    // Answers in place of the user and keeps the question and its default for the checks. It
    // captures locals by reference, so it must not be called after this test returns.
    InstalaManipuladorEntrada([&](const PedidoEntrada& p) -> std::optional<QString> {
      pergunta = p.pergunta;
      inicial = p.padrao;
      return resposta;
    });
    observa();
    d.Botao_Visualizar->click();
    QCOMPARE(pergunta, QStringLiteral("Informe Mês Inicial"));
    QCOMPARE(inicial, QStringLiteral("01"));
    QVERIFY(d.Botao_Visualizar->isEnabled());
    if (!resposta) {
      QVERIFY(vistos.empty());
      return;
    }
    // The heading has the year without a month, even when the answer limits the months summed.
    QCOMPARE(exercicios, QStringList{QStringLiteral("Folha : 2020")});
    QCOMPARE(vistos.size(), std::size_t(1));
    QVERIFY2(paginas(vistos.front()).join(u'\n').contains(total), qPrintable(total));
  }

  void secretarias() {
    Insere(con(), OrgaoTeste{});
    for (const char* s : {"INSERT INTO SECRETARIAS (IDSECRETARIA, SECRETARIA) VALUES ('0002', "
                          "'SAUDE')",
                          "INSERT INTO SECRETARIAS (IDSECRETARIA, SECRETARIA) VALUES ('0005', "
                          "'OBRAS')"})
      con().executar(QString::fromUtf8(s));
    Global.TituloRelatorio = QStringLiteral("Relatório dos Servidores");
    TFrm_DialogoPeriodo& d = abre(QStringLiteral("TFrm_MesAnoSecretaria"), 1, QStringLiteral("04"));
    faixa(QStringLiteral("2"), QStringLiteral("5"));
    QCOMPARE(d.Nome1->objectName(), QStringLiteral("Secretaria1"));
    observa();
    visualiza();
    QCOMPARE(titulos,
             QStringList{QStringLiteral("Relatório dos Servidores | 0002 - SAUDE a 0005 - OBRAS")});
    // This heading gives the year alone, although the dialog is open on month 04.
    QCOMPARE(exercicios, QStringList{QStringLiteral("Exercício : 2020")});
  }

  // The date dialog starts on today; an unreadable date is refused at its edit.
  void datas() {
    Insere(con(), OrgaoTeste{});
    TFrm_DialogoPeriodo& d = abre(QStringLiteral("TFrm_Datas"), 1);
    QCOMPARE(d.windowTitle(), QStringLiteral("Período"));
    observa();
    d.Botao_Visualizar->click();
    // The test has typed no date, so both ends of the printed period are today's date.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    QCOMPARE(selecionados,
             QStringList{QStringLiteral("Período : ") + hoje + QStringLiteral(" à ") + hoje});
    QCOMPARE(exercicios, QStringList{QStringLiteral("Folha : 01/2020")});
    // February 2020 has 29 days, so this has the form of a date without being one.
    d.E_DFinal->setText(QStringLiteral("31/02/2020"));
    GravadorMensagens msgs;
    d.Botao_Visualizar->click();
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Atenção, data inválida!")});
    QCOMPARE(d.focusWidget(), d.E_DFinal);
    QCOMPARE(vistos.size(), std::size_t(1));
    // A period code that is no period is refused, quoting it, and nothing runs.
    d.E_DFinal->setText(hoje);
    // The final date is valid again by now, so the period code is what gets refused. msgs still
    // holds the date message, which makes two.
    d.EMes->setText(QStringLiteral("45"));
    d.Botao_Visualizar->click();
    QCOMPARE(msgs.textos().size(), 2);
    QVERIFY2(msgs.textos().back().contains(QStringLiteral("\"45/2020\"")),
             qPrintable(msgs.textos().back()));
    QCOMPARE(vistos.size(), std::size_t(1));
  }

  // Every code of every dialog runs without an error message, on a period without employees
  // and on a full one.
  void todosOsCodigos_data() {
    QTest::addColumn<QString>("dialogo");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<bool>("cheio");
    // The rows come from the program's own dialog and dispatch tables, so a code added there is
    // run without a change here. A code gives two rows, named in the manner of TFrm_MesAno 2 vazio
    // and TFrm_MesAno 2 cheio.
    for (bool cheio : {false, true})
      for (const DescricaoDialogoPeriodo& d : DialogosPeriodo())
        for (const LinhaDespacho& l : d.tabela()) {
          const QString classe = QString::fromUtf16(d.classe);
          QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3")
                                       .arg(classe)
                                       .arg(l.codigo)
                                       .arg(cheio ? u"cheio" : u"vazio")))
              << classe << l.codigo << cheio;
        }
  }
  void todosOsCodigos() {
    QFETCH(QString, dialogo);
    QFETCH(int, codigo);
    QFETCH(bool, cheio);
    InsereFolhaRelatorios(con());
    // The empty case starts from the full payroll and removes its lines, monthly rows and
    // employees, while the rows of other tables stay.
    if (!cheio)
      for (const char* t : {"FINANCEIRO", "MENSAL", "SERVIDORES"})
        con().executar(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    tabelas();
    con().executar(QStringLiteral(
        "INSERT INTO SECRETARIAS (IDSECRETARIA, SECRETARIA) VALUES ('0001', 'ADMINISTRACAO')"));
    TFrm_DialogoPeriodo& d = abre(dialogo, codigo);
    // Inicio is null in a dialog without a range. Centres run from 0010 to 0020; the other ranges
    // use one code for both ends, a single digit for vinculo.
    if (d.Inicio) {
      const QString um = dialogo.endsWith(u"Centro")    ? QStringLiteral("0010")
                         : dialogo.endsWith(u"Vinculo") ? QStringLiteral("1")
                                                        : QStringLiteral("0001");
      faixa(um, dialogo.endsWith(u"Centro") ? QStringLiteral("0020") : um);
    }
    // The dispatch row tells which lookups the code opens, so their handlers can be ready before
    // the click. The code itself was read from the dialog's table, so a row is found.
    const LinhaDespacho* linha = LinhaDoDialogo(d.descricao(), codigo);
    if (linha->pergunta == PerguntaSelecao::Evento ||
        linha->pergunta == PerguntaSelecao::EventoEServidor) {
      NaJanelaModal(QStringLiteral("TFrm_ProcuraEventos"),
                    [](QDialog& l) { EscolheNaProcura(l, QStringLiteral("101")); });
      if (linha->pergunta == PerguntaSelecao::EventoEServidor)
        QuandoAparecer(QStringLiteral("TFrm_ProcuraServidor"), [cheio](QDialog& l) {
          // The empty database has no employee to pick, so the handler makes no choice there.
          if (cheio) EscolheNaProcura(l, QStringLiteral("00000001"));
        });
    }
    // Gives 01 to a code that asks for a month, so the run does not wait for input.
    InstalaManipuladorEntrada(
        [](const PedidoEntrada&) -> std::optional<QString> { return QStringLiteral("01"); });
    observa();
    GravadorMensagens msgs;
    d.Botao_Visualizar->click();
    QCOMPARE(msgs.textos(), QStringList());
    const bool semServidor = !cheio && linha->pergunta == PerguntaSelecao::EventoEServidor;
    // This checks both directions: without an employee to choose, no form may be dispatched, and
    // in the remaining cases there has to be at least one, even on the empty period.
    QCOMPARE(classes.isEmpty(), semServidor);
    QVERIFY(d.Botao_Visualizar->isEnabled());
  }
};

QTEST_MAIN(TstDialogosPeriodo)
#include "tst_dialogos_periodo.moc"

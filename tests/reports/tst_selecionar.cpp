/*
 * Drives the report selector dialog under Qt Test against a test database and checks what a run
 * produces. A typical test opens the dialog with abre, sets its fields and the Global values,
 * arranges the answers to any modal question, and then clicks Botao_Visualizar. The finished
 * documents reach vistos through the preview hook that init installs, while observa adds a hook
 * that copies texts from the forms of the run. Answers and hooks must be in place before the
 * click, because the run happens inside it. The tests of the SEFIP date, the last day, the
 * comparison and the salary band call those functions directly, without the dialog.
 */
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <optional>
#include <typeinfo>

#include "FolhaPeriodoTeste.h"
#include "app/janelas/uCaixaEntrada.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "registers/ProcurasEventos.h"
#include "registers/ProtocoloProcura.h"
#include "reports/engine/Exportacao.h"
#include "reports/engine/JanelaPrevia.h"
#include "reports/uDespachoSelecao.h"
#include "reports/uFrm_AutorizacaoTransferencia.h"
#include "reports/uFrm_ResumoGeral.h"
#include "reports/uFrm_Selecionar.h"
#include "reports/uGuiasRecolhimento.h"
#include "reports/uListagensServidores.h"
#include "reports/uRelatoriosAuditoria.h"
#include "support/ControlesTeste.h"
#include "support/DocumentoTeste.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"
#include "support/ProcuraTeste.h"
#include "support/TabelasOficiais.h"

using namespace folha_teste;

// The report selector: its period, filters and description, the run's values, the code's
// questions and readings, the forms each code opens, and the grouped composite preview.
class TstSelecionar : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  // Declared after modulo and reset before it in cleanup, so the dialog goes away while the
  // database connection still exists.
  std::unique_ptr<TFrm_Selecionar> dialogo;
  // Holds a copy of each document handed to the preview hook, in order of arrival; its size is how
  // the tests count previews.
  std::vector<rel::Documento> vistos;
  // Usable just between init and cleanup, since modulo is empty outside that span.
  bd::Conexao& con() { return modulo->conexao(); }

  // Sets the session period before the constructor runs, because the dialog takes its month and
  // year fields from it. The year is fixed at 2020 and the month defaults to 01, which is why so
  // many expectations read 01/2020. The returned reference dies at the next abre or at cleanup.
  TFrm_Selecionar& abre(const QString& mes = QStringLiteral("01")) {
    Global.PeriodoFolha = ::Periodo::LeCampos(mes, QStringLiteral("2020"));
    dialogo = std::make_unique<TFrm_Selecionar>();
    dialogo->show();
    return *dialogo;
  }
  ExecucaoSelecao execucao() {
    ExecucaoSelecao e;
    // A refused period ends the whole test program here, so this helper is for valid fields;
    // refusals are tested through the button in periodoRecusado.
    if (!dialogo->MontaExecucao(e)) qFatal("run refused");
    return e;
  }
  // Calls the exit handler by hand instead of waiting for a focus change, so the tests that use it
  // need no active window.
  void deixaMes(const QString& texto) {
    dialogo->EMes->setFocus();
    dialogo->EMes->setText(texto);
    dialogo->EMesExit();
  }
  // A cost centre, and an employee of it with a month record and an entry in 01/2020.
  void servidorNoCentro(int n, const QString& centro) {
    const QString id = Matricula(n);
    Insere(con(), ServidorTeste{.id = id, .nome = QStringLiteral("SERVIDOR %1").arg(n)});
    // The same record is passed to both calls, which ties the month row and its totals to one
    // employee. The entry added below refers to event 001, which tresCentros inserts before it
    // calls this helper.
    const MensalTeste m{.servidor = id, .centro = centro};
    Insere(con(), m);
    Totais(con(), m, Dinheiro::deReais(100), Dinheiro::deReais(10));
    Insere(con(),
           LancamentoTeste{
               .servidor = id, .evento = QStringLiteral("001"), .valor = Dinheiro::deReais(100)});
  }
  void tresCentros() {
    Insere(con(), EventoTeste{.id = QStringLiteral("001")});
    for (const char* s : {"INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0001', 'SAUDE')",
                          "INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0002', 'OBRAS')",
                          "INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0003', 'EDUCACAO')"})
      con().executar(QString::fromUtf8(s));
    // Inserted out of centre order on purpose for the grouping tests: a result sorted 0001, 0002,
    // 0003 cannot come from insertion order. Centre 0001 gets employees 1 and 4 and the others one
    // employee each, so a count of 2 identifies it.
    servidorNoCentro(3, QStringLiteral("0003"));
    servidorNoCentro(1, QStringLiteral("0001"));
    servidorNoCentro(2, QStringLiteral("0002"));
    servidorNoCentro(4, QStringLiteral("0001"));
  }
  // What every code reads besides the employees: the period's SEFIP competence 12/2020, the
  // INSS tables from 01/2020, 12/2020 and 01/2021 (employer 20, 22 and 25 %), the RPPS
  // table, and two bank agreements.
  void leiturasDosCodigos() {
    Insere(con(),
           PeriodoTeste{.mesSefip = QStringLiteral("12"), .anoSefip = QStringLiteral("2020")});
    // The rates differ so that a test can tell from the employer rate which version was picked.
    // For 31/12/2020 version 0010 applies: 0009 is older, and 0011 starts one day later. The third
    // value is in hundredths of a percent, so 2200 is 22 %.
    const std::tuple<const char*, QDate, int> inss[] = {{"0009", QDate(2020, 1, 1), 2000},
                                                        {"0010", QDate(2020, 12, 1), 2200},
                                                        {"0011", QDate(2021, 1, 1), 2500}};
    for (const auto& [id, data, patronal] : inss) {
      // Starts from one base table and changes just the id, date and employer rate, so the
      // versions differ in nothing else.
      regras::VersaoInss v = Inss2020Progressiva();
      v.id = QString::fromLatin1(id);
      v.data = data;
      v.patronal = regras::Taxa::emCentesimos(patronal);
      InsereVersao<regras::Tabela::Inss>(con(), v);
    }
    regras::VersaoRpps rpps = Rpps2020();
    rpps.data = QDate(2020, 1, 1);
    InsereVersao<regras::Tabela::Rpps>(con(), rpps);
    // Agreement 002 goes in before 001. The letter is expected to show account 1111 - 1, the row
    // inserted second, so taking the first inserted row would fail the test.
    for (const char* s : {"INSERT INTO CONVENIOS (COD_CONVENIO, CONTACORRENTE, "
                          "CONTACORRENTE_DIGITO) VALUES ('002', '2222', '2')",
                          "INSERT INTO CONVENIOS (COD_CONVENIO, CONTACORRENTE, "
                          "CONTACORRENTE_DIGITO) VALUES ('001', '1111', '1')"})
      con().executar(QString::fromLatin1(s));
  }
  // Answers the code's question: both comparison boxes cancelled, event 001, the band
  // 1.000,00 to 2.000,00.
  void respondePergunta(int codigo) {
    // Must be called before the click, since the questions block inside it. An empty optional
    // means the box was cancelled, which is not the same as an empty text typed into it; the
    // comparison then keeps its default, the session period.
    InstalaManipuladorEntrada([](const PedidoEntrada&) -> std::optional<QString> { return {}; });
    if (codigo == 18 || codigo == 19)
      EscolheNaProcuraModal(QStringLiteral("TFrm_ProcuraEventos"), QStringLiteral("001"));
    if (codigo == 30)
      NaJanelaModal(QStringLiteral("TFrm_FaixaSalarial"), [](QDialog& f) {
        Controle<QLineEdit>(&f, "E_VInicial")->setText(QStringLiteral("1000"));
        Controle<QLineEdit>(&f, "E_VFinal")->setText(QStringLiteral("2000"));
        Controle<QPushButton>(&f, "Botao_Fechar")->click();
      });
  }

  // The forms of the runs, as the dispatch hands them to the preview.
  QStringList nomesDasClasses;
  // One list is appended per run and holds one entry per form, so back() is the latest run and
  // back()[1] its second form. By contrast, nomesDasClasses keeps just the latest run, while
  // quantidades and rotulos keep growing until init clears them.
  std::vector<QStringList> selecionados, exercicios, titulos;
  QStringList quantidades;  // employees of each Resumo Geral
  // Labels of the forms that have them: "NAME=text", in form order.
  QStringList rotulos;
  // Stays empty until a guide form is observed, so a test must check it before reading the rate.
  std::optional<regras::Taxa> patronalDaGuia;
  // A form without the control yields "-", which keeps the lists aligned with the forms and tells
  // a missing control from an empty text.
  static QString texto(const rel::Controle* c) { return c ? c->texto : QStringLiteral("-"); }
  // Picks the labels by the dynamic type of the form; a form of none of these types adds nothing.
  // That is why code 13, which runs three forms, is expected to give just the labels of its
  // transfer letter.
  void observaRotulos(TFrm_Relatorio* f) {
    if (auto* a = dynamic_cast<TFrm_AutorizacaoTransferencia*>(f))
      rotulos << QStringLiteral("L_CONTA=") + a->L_CONTA->texto
              << QStringLiteral("Filtro=") + a->Filtro->texto
              << QStringLiteral("L_Referente=") + a->L_Referente->texto;
    if (auto* a = dynamic_cast<TFrm_RelatorioAuditoria*>(f))
      for (const auto* lista : {&a->ATUAL, &a->COMPARA})
        for (const rel::Controle* c : *lista)
          if (c) rotulos << c->nome + u'=' + c->texto;
    // QRLabel1 is read just for the variants that carry the fund's name. Code 6 therefore gives
    // one label, camp2, while code 20 gives camp2 and QRLabel1.
    if (auto* g = dynamic_cast<TFrm_GuiaRecolhimento*>(f)) {
      rotulos << QStringLiteral("camp2=") + g->camp[2]->texto;
      if (g->variante().nomeDoFundo) rotulos << QStringLiteral("QRLabel1=") + g->QRLabel1->texto;
      patronalDaGuia = g->aliquotas.patronal;
    }
  }
  // The class, or for an employee listing (one class for all) the listing's form name.
  static QString nomeDoFormulario(TFrm_Relatorio& f) {
    // A listing is found by its SQL together with the presence of L_CPF, because the SQL alone
    // would not separate two entries that differ just in cpfMascarado. Without a match, and for
    // other classes, the name comes from typeid. Its form depends on the compiler, for example
    // "23TFrm_ResumoGeralFiltros", so callers compare with endsWith.
    if (auto* listagem = dynamic_cast<TFrm_ListagemServidores*>(&f))
      for (const DescricaoListagemServidores& l : ListagensServidores())
        if (l.sql == f.cdsDados.sql() && l.cpfMascarado == (listagem->L_CPF != nullptr))
          return l.formulario;
    return QString::fromLatin1(typeid(f).name());
  }
  void observa() {
    // The hook copies the texts out, so nothing here depends on the form pointers staying valid
    // after the call. It captures this and stays installed until cleanup replaces it. A grouped
    // run delivers the forms of its groups in one call, so they share one list.
    InstalaObservadorFormularios([this](const std::vector<TFrm_Relatorio*>& fs) {
      nomesDasClasses.clear();
      // The three lists grow together before any form is read, so the same index in each refers to
      // the same run.
      selecionados.emplace_back();
      exercicios.emplace_back();
      titulos.emplace_back();
      for (TFrm_Relatorio* f : fs) {
        nomesDasClasses << nomeDoFormulario(*f);
        selecionados.back() << texto(f->Selecionado);
        exercicios.back() << texto(f->Exercicio);
        titulos.back() << texto(f->Titulo);
        observaRotulos(f);
        // Matches forms derived from TFrm_ResumoGeral too, which is how code 2 with its
        // TFrm_ResumoGeralFiltros is counted. front() needs a filled dataset, so the form must
        // already hold at least one row.
        if (auto* r = dynamic_cast<TFrm_ResumoGeral*>(f))
          quantidades << r->cdsServidores.linhas().front()[QStringLiteral("QUANTIDADE")].texto();
      }
    });
  }

 private slots:
  // Qt Test runs this once before the tests. The lookups are later awaited by window name, such as
  // TFrm_ProcuraCargos and TFrm_ProcuraEventos, so the registration has to come first.
  void initTestCase() {
    cad::RegistraJanelasProcura();
    RegistraJanelasEventos();
  }
  // Runs before each test and again before each data row. The module is created first because the
  // inserts go through its connection. One test object serves the whole program, so the recorded
  // results must be cleared here or they would leak into the next row.
  void init() {
    modulo.emplace();
    Cabecalho();
    Insere(con(), OrgaoTeste{});
    vistos.clear();
    nomesDasClasses.clear();
    selecionados.clear();
    exercicios.clear();
    titulos.clear();
    quantidades.clear();
    rotulos.clear();
    patronalDaGuia.reset();
    // Takes the place of a preview window: the document is copied into vistos, and the run goes on
    // without waiting for a user.
    rel::InstalaVisualizador([this](const rel::Documento& d) { vistos.push_back(d); });
  }
  // Qt Test calls this even when a check failed and left the test early. The hooks go first,
  // because some capture local variables of the finished test by reference. The dialog goes before
  // the module, whose database it may still be using.
  void cleanup() {
    InstalaObservadorFormularios({});
    InstalaManipuladorEntrada({});
    rel::InstalaVisualizador({});
    dialogo.reset();
    modulo.reset();
  }

  // Besides a calendar month, the rows take period 13 and period 30, the last item of the list, to
  // show that the non-calendar periods are selected as well.
  void periodoDaSessao_data() {
    QTest::addColumn<QString>("sessao");
    QTest::addColumn<QString>("item");
    QTest::newRow("decimo") << "13"
                            << "13 - Décimo";
    QTest::newRow("julho") << "07"
                           << "07 - Julho";
    QTest::newRow("complementar") << "30"
                                  << "30 - Complementar";
  }
  void periodoDaSessao() {
    QFETCH(QString, sessao);
    QFETCH(QString, item);
    TFrm_Selecionar& d = abre(sessao);
    QCOMPARE(d.windowTitle(), QStringLiteral("Selecione opções"));
    QCOMPARE(d.EMes->text(), sessao);
    QCOMPARE(d.EAno->text(), QStringLiteral("2020"));
    // A failed QVERIFY returns from the test, so this guards the pointer used on the next line.
    QVERIFY(d.ListBox1->currentItem());
    QCOMPARE(d.ListBox1->currentItem()->text(), item);
    QCOMPARE(d.ListBox1->count(), 30);
    QCOMPARE(d.codigos[int(LinhaFiltro::Situacao)]->text(), QStringLiteral("ATIVO"));
    // Asks for visibility relative to the dialog, so the answer is the box's own hidden state and
    // does not depend on whether the dialog is on screen.
    QVERIFY(!d.GroupBox1->isVisibleTo(&d));
    QVERIFY(d.RBNao->isChecked());
  }

  // The thirty periods in two columns, January to "15 - Complementar" and then the rest, every
  // one in sight without scrolling.
  void listaEmDuasColunas() {
    TFrm_Selecionar& d = abre(QStringLiteral("03"));
    d.show();
    // Item positions are reliable once the window has been laid out and exposed, so the geometry
    // is read after this wait.
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QListWidget* l = d.ListBox1;
    QSet<int> colunas;
    const QRect visivel = l->viewport()->rect();
    for (int i = 0; i < l->count(); ++i) {
      const QRect r = l->visualItemRect(l->item(i));
      QVERIFY2(visivel.contains(r), qPrintable(l->item(i)->text()));
      colunas.insert(r.left());
      // Compares an item with the one before it, except where a column starts. Items 0 to 14 must
      // share one left edge and items 15 to 29 another; the set of left edges then proves there
      // are exactly two.
      if (i % 15 != 0) QCOMPARE(r.left(), l->visualItemRect(l->item(i - 1)).left());
    }
    QCOMPARE(colunas.size(), 2);
    QVERIFY(!l->verticalScrollBar()->isVisible());
    QVERIFY(!l->horizontalScrollBar()->isVisible());
  }

  // A single digit is padded, 7 to 07. An empty field becomes 00 and selects nothing. 31 stays as
  // typed although the list ends at 30, so leaving the field does not correct it; the refusal
  // comes when a run is asked for.
  void mesDeixado_data() {
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("item");
    QTest::newRow("7") << "7"
                       << "07"
                       << "07 - Julho";
    QTest::newRow("vazio") << ""
                           << "00"
                           << "";
    QTest::newRow("31") << "31"
                        << "31"
                        << "";
    QTest::newRow("12") << "12"
                        << "12"
                        << "12 - Dezembro";
  }
  void mesDeixado() {
    QFETCH(QString, digitado);
    QFETCH(QString, mes);
    QFETCH(QString, item);
    TFrm_Selecionar& d = abre();
    deixaMes(digitado);
    QCOMPARE(d.EMes->text(), mes);
    // Looks at the selection and not at the current item, because a Qt list can keep a current
    // item while nothing is selected.
    const auto selecionados = d.ListBox1->selectedItems();
    QCOMPARE(selecionados.isEmpty() ? QString() : selecionados.front()->text(), item);
  }

  // The lookup fills its row's code and description; closed without a choice, it leaves the
  // row as it was.
  void procuraPreencheALinha() {
    InsereCadastrosDoServidor(con());
    TFrm_Selecionar& d = abre();
    // Queued before the click, since the click does not return until the modal lookup has closed.
    // The record it picks comes from the registers inserted at the top of the test.
    EscolheNaProcuraModal(QStringLiteral("TFrm_ProcuraCargos"), QStringLiteral("0001"));
    Controle<QToolButton>(&d, "SpeedButton3")->click();
    QCOMPARE(d.codigos[int(LinhaFiltro::Cargo)]->text(), QStringLiteral("0001"));
    QCOMPARE(d.descricoes[int(LinhaFiltro::Cargo)]->text(), QStringLiteral("PROFESSOR"));
    NaJanelaModal(QStringLiteral("TFrm_ProcuraCargos"), [](QDialog& l) { l.reject(); });
    Controle<QToolButton>(&d, "SpeedButton3")->click();
    QCOMPARE(d.codigos[int(LinhaFiltro::Cargo)]->text(), QStringLiteral("0001"));
    QCOMPARE(execucao().descricao, QStringLiteral(" Situação : ATIVO Cargo : 0001 - PROFESSOR"));
    // After two openings no instance may remain registered, whether the lookup ended with a choice
    // or with a cancel.
    QVERIFY(!RegistroDeJanelas::instancia(QStringLiteral("TFrm_ProcuraCargos")));
  }

  // Only digits and the comma are typed into the period; Enter moves on as Tab does.
  void teclasDoMes() {
    TFrm_Selecionar& d = abre();
    d.activateWindow();
    // Key focus needs an active window. Without this wait the later check that the field lost
    // focus could pass without Enter having moved anything.
    QVERIFY(QTest::qWaitForWindowActive(&d));
    d.EMes->setFocus();
    d.EMes->clear();
    QTest::keyClicks(d.EMes, QStringLiteral("a1,b"));
    QCOMPARE(d.EMes->text(), QStringLiteral("1,"));
    d.EMes->clear();
    QTest::keyClicks(d.EMes, QStringLiteral("3"));
    // Enter has to trigger the same exit handling as leaving the field: 3 becomes 03 and the list
    // moves to March. The last check makes sure that Enter did not close the dialog.
    QTest::keyClick(d.EMes, Qt::Key_Return);
    QVERIFY(!d.EMes->hasFocus());
    QCOMPARE(d.EMes->text(), QStringLiteral("03"));
    QCOMPARE(d.ListBox1->currentItem()->text(), QStringLiteral("03 - Março"));
    QVERIFY(d.isVisible());
  }

  // A second run with another month keeps the filters of the first.
  void segundaExecucaoMantemFiltros() {
    // Both runs use one dialog, and just the month changes between them. Index 1 in exercicios is
    // the second run, which must show 02/2020, while the description still carries the bank set
    // before the first.
    TFrm_Selecionar& d = abre();
    Global.TipoRelatorio = 5;
    observa();
    d.codigos[int(LinhaFiltro::Banco)]->setText(QStringLiteral("001"));
    d.descricoes[int(LinhaFiltro::Banco)]->setText(QStringLiteral("BB"));
    d.Botao_Visualizar->click();
    deixaMes(QStringLiteral("2"));
    d.Botao_Visualizar->click();
    QCOMPARE(vistos.size(), std::size_t(2));
    QCOMPARE(exercicios[1], QStringList{QStringLiteral("Folha : 02/2020")});
    QCOMPARE(execucao().descricao, QStringLiteral(" Situação : ATIVO Banco : 001 - BB"));
  }

  void cliqueNaLista() {
    TFrm_Selecionar& d = abre();
    // Rows count from zero, so row 4 is period 05. Setting the row does not produce a click, hence
    // the direct call of the handler.
    d.ListBox1->setCurrentRow(4);
    d.ListBox1Click();
    QCOMPARE(d.EMes->text(), QStringLiteral("05"));
  }

  // How the rows become the reports' filters and the header's description.
  void normalizacao_data() {
    QTest::addColumn<QString>("situacao");  // "-" clears the row with its button
    QTest::addColumn<bool>("limpaTudo");
    QTest::addColumn<QString>("psituacao");
    QTest::addColumn<QString>("descricao");
    QTest::newRow("abertura") << "" << false << "ATIVO"
                              << " Situação : ATIVO";
    QTest::newRow("todos") << "TODOS" << false << "0"
                           << " Situação : TODOS";
    QTest::newRow("situacao limpa") << "-" << false << ""
                                    << "";
    QTest::newRow("tudo limpo") << "-" << true << ""
                                << "";
  }
  void normalizacao() {
    QFETCH(QString, situacao);
    QFETCH(bool, limpaTudo);
    QFETCH(QString, psituacao);
    QFETCH(QString, descricao);
    TFrm_Selecionar& d = abre();
    const int s = int(LinhaFiltro::Situacao);
    if (situacao == u"-") {
      Controle<QToolButton>(&d, "SpeedButton9")->click();
    } else if (!situacao.isEmpty()) {
      d.codigos[s]->setText(situacao);
      d.descricoes[s]->setText(situacao);
    }
    // Runs after the status row was already cleared in the last data row, so SpeedButton9 is
    // pressed twice there; clearing an empty row must change nothing.
    if (limpaTudo)
      for (const char* b :
           {"SpeedButton8", "SpeedButton9", "SpeedButton10", "SpeedButton11", "SpeedButton12",
            "SpeedButton13", "SpeedButton14", "SpeedButton16", "SpeedButton18"})
        Controle<QToolButton>(&d, b)->click();
    const ExecucaoSelecao e = execucao();
    QCOMPARE(e.filtros.PSITUACAO, psituacao);
    // QCOMPARE treats a null QString and an empty one as equal, so this separate check is what
    // rules out null for the cleared status.
    QVERIFY(!e.filtros.PSITUACAO.isNull());
    QCOMPARE(e.descricao, descricao);
    QCOMPARE(e.filtros.PSERVIDOR, QStringLiteral("0"));
    QCOMPARE(e.filtros.PGRUPOSERVIDORES, QStringLiteral("0"));
  }

  // The description follows the order of the rows and not the order in which they were set:
  // employee, status, bank. A row left alone, here the post, stays out of the text and gives the
  // filter "0".
  void descricaoDasLinhas() {
    TFrm_Selecionar& d = abre();
    d.codigos[int(LinhaFiltro::Servidor)]->setText(QStringLiteral("00000001"));
    d.descricoes[int(LinhaFiltro::Servidor)]->setText(QStringLiteral("JOAO"));
    d.codigos[int(LinhaFiltro::Banco)]->setText(QStringLiteral("001"));
    d.descricoes[int(LinhaFiltro::Banco)]->setText(QStringLiteral("BANCO DO BRASIL"));
    const ExecucaoSelecao e = execucao();
    QCOMPARE(e.descricao, QStringLiteral(" Servidor : 00000001 - JOAO Situação : ATIVO Banco : "
                                         "001 - BANCO DO BRASIL"));
    QCOMPARE(e.filtros.PSERVIDOR, QStringLiteral("00000001"));
    QCOMPARE(e.filtros.PBANCO, QStringLiteral("001"));
    QCOMPARE(e.filtros.PCARGO, QStringLiteral("0"));
  }

  // The two Februaries cover a common and a leap year. Period 13 has no calendar month, so its
  // last day is an empty text and not an error; LeUltimoDia is where a missing day is refused.
  void ultimoDia_data() {
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("dia");
    QTest::newRow("fevereiro 2021") << "02"
                                    << "2021"
                                    << "28/02/2021";
    QTest::newRow("fevereiro 2020") << "02"
                                    << "2020"
                                    << "29/02/2020";
    QTest::newRow("dezembro") << "12"
                              << "2020"
                              << "31/12/2020";
    QTest::newRow("decimo") << "13"
                            << "2020"
                            << "";
  }
  void ultimoDia() {
    QFETCH(QString, mes);
    QFETCH(QString, ano);
    QFETCH(QString, dia);
    TFrm_Selecionar& d = abre();
    // The fields are set without running the exit handler, so the result depends on what
    // MontaExecucao reads from them at that moment.
    d.EMes->setText(mes);
    d.EAno->setText(ano);
    QCOMPARE(execucao().ultimoDia, dia);
  }

  // What is no period is refused with one message, nothing runs, and the buttons stay on: a
  // lone comma (the key filter lets it through) and "00" as a code out of range, a year that is
  // not four digits with what was read.
  void periodoRecusado_data() {
    // An empty cell means the field keeps what abre put there. That is why the two-digit year is
    // reported as "01/20": the month is still the 01 of the session.
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("mensagem");  // part of the one message
    const QString foraDaFaixa =
        QStringLiteral("Atenção, favor informar mês/folha Válido, de 01 a 30");
    QTest::newRow("vírgula") << ","
                             << "" << foraDaFaixa;
    QTest::newRow("mês 00") << "00"
                            << "" << foraDaFaixa;
    QTest::newRow("ano de dois dígitos") << ""
                                         << "20"
                                         << "\"01/20\"";
  }

  void periodoRecusado() {
    QFETCH(QString, mes);
    QFETCH(QString, ano);
    QFETCH(QString, mensagem);
    TFrm_Selecionar& d = abre();
    Global.TipoRelatorio = 2;
    if (!mes.isEmpty()) d.EMes->setText(mes);
    if (!ano.isEmpty()) d.EAno->setText(ano);
    // Created just before the click so that it collects the messages of this run, and exactly one
    // is accepted.
    GravadorMensagens msgs;
    d.Botao_Visualizar->click();
    QCOMPARE(msgs.textos().size(), 1);
    QVERIFY2(msgs.textos().front().contains(mensagem), qPrintable(msgs.textos().front()));
    QVERIFY(vistos.empty());
    QVERIFY(d.Botao_Visualizar->isEnabled());
    QVERIFY(d.Botao_Fechar->isEnabled());
  }

  // The buttons are off while the report runs and on again after a failure, which shows.
  void botoesAposFalha() {
    TFrm_Selecionar& d = abre();
    Global.TipoRelatorio = 5;
    bool desligados = false;
    // Replaces the hook from init for this test. The button state has to be sampled inside the
    // run, since both buttons are on again once click returns. The flag starts as false, so the
    // later check also proves that the hook was reached before the exception.
    rel::InstalaVisualizador([&](const rel::Documento&) {
      desligados = !d.Botao_Visualizar->isEnabled() && !d.Botao_Fechar->isEnabled();
      throw ErroFolha(QStringLiteral("falha da prévia"));
    });
    GravadorMensagens msgs;
    d.Botao_Visualizar->click();
    QVERIFY(desligados);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("falha da prévia")});
    QVERIFY(d.Botao_Visualizar->isEnabled());
    QVERIFY(d.Botao_Fechar->isEnabled());
    QVERIFY(d.isVisible());
  }

  void duploCliqueExecuta() {
    TFrm_Selecionar& d = abre();
    Global.TipoRelatorio = 5;
    observa();
    // Row 11 is the twelfth item, so the run must use 12/2020 even though the dialog opened on
    // January. The handler is called directly and has to both take the month and start the run.
    d.ListBox1->setCurrentRow(11);
    d.ListBox1DblClick();
    QCOMPARE(vistos.size(), std::size_t(1));
    QCOMPARE(exercicios.back(), QStringList{QStringLiteral("Folha : 12/2020")});
  }

  // Period 13/2020 has no last day of its own. The date is derived from the SEFIP competence
  // stored for it, 12/2020, which gives 31/12/2020.
  void dataSefip() {
    Insere(con(), PeriodoTeste{.mes = QStringLiteral("13"),
                               .mesSefip = QStringLiteral("12"),
                               .anoSefip = QStringLiteral("2020")});
    ExecucaoSelecao e;
    e.periodo = ::Periodo::De(13, 2020);
    RespostasSelecao r;
    LeDataSefip(con(), e, r);
    QCOMPARE(r.dataSefip, QDate(2020, 12, 31));
    QCOMPARE(r.competenciaSefip.texto(), QStringLiteral("12/2020"));
  }
  // Covers two ways of having no competence: no row for the period, and a row whose competence
  // fields are empty. Both must end in the same kind of error.
  void semCompetenciaSefip_data() {
    QTest::addColumn<bool>("comLinha");
    QTest::newRow("sem parametros") << false;
    QTest::newRow("competencia vazia") << true;
  }
  void semCompetenciaSefip() {
    QFETCH(bool, comLinha);
    if (comLinha) Insere(con(), PeriodoTeste{});
    ExecucaoSelecao e;
    e.periodo = ::Periodo::De(1, 2020);
    RespostasSelecao r;
    // Caught by hand because the text matters too: the error has to name the missing competence
    // and the period, 01/2020. QFAIL leaves the test if nothing was thrown.
    try {
      LeDataSefip(con(), e, r);
      QFAIL("no error");
    } catch (const ErroFolha& erro) {
      QVERIFY(erro.texto().contains(QStringLiteral("competência SEFIP")));
      QVERIFY(erro.texto().contains(QStringLiteral("01/2020")));
    }
  }
  // A period such as 13/2021 leaves ultimoDia empty, which a report that needs the day must
  // refuse. With a text present it is parsed as day, month and year, so 28/02/2021 becomes a date.
  void ultimoDiaExigido() {
    ExecucaoSelecao e;
    e.periodo = ::Periodo::De(13, 2021);
    RespostasSelecao r;
    QVERIFY_THROWS_EXCEPTION(ErroFolha, LeUltimoDia(e, r));
    e.periodo = ::Periodo::De(2, 2021);
    e.ultimoDia = QStringLiteral("28/02/2021");
    LeUltimoDia(e, r);
    QCOMPARE(r.ultimoDia, QDate(2021, 2, 28));
  }

  void comparacao_data() {
    QTest::addColumn<QStringList>("respostas");  // "" cancels the box
    QTest::addColumn<QString>("periodo");        // empty: refused
    QTest::newRow("canceladas") << QStringList{"", ""} << "07/2020";
    QTest::newRow("3 e 2019") << QStringList{"3", "2019"} << "03/2019";
    // "21" is no year: refused with what was typed, never asked as 0021.
    QTest::newRow("3 e 21") << QStringList{"3", "21"} << "";
  }
  void comparacao() {
    QFETCH(QStringList, respostas);
    QFETCH(QString, periodo);
    Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("07"), QStringLiteral("2020"));
    QStringList perguntas;
    // Each question uses up one prepared answer, so a third question would find the list empty.
    // The title, prompt and default are logged first, which lets the test check that the defaults
    // are the parts of the session period, 07 and 2020.
    InstalaManipuladorEntrada([&](const PedidoEntrada& p) -> std::optional<QString> {
      perguntas << p.titulo + u'|' + p.pergunta + u'|' + p.padrao;
      const QString r = respostas.takeFirst();
      if (r.isEmpty()) return std::nullopt;
      return r;
    });
    RespostasSelecao r;
    GravadorMensagens msgs;
    // Cancelling both boxes is not a refusal: the defaults stand and the result is 07/2020. With 3
    // and 21 both questions are still asked, then the call returns false with one message quoting
    // "3/21" as typed, without padding.
    QCOMPARE(PerguntaComparacao(r, Global.PeriodoFolha, nullptr), !periodo.isEmpty());
    QCOMPARE(perguntas, (QStringList{"Atenção|Informe Mês para comparação|07",
                                     "Atenção|Informe Ano para comparação|2020"}));
    if (periodo.isEmpty()) {
      QCOMPARE(msgs.textos().size(), 1);
      QVERIFY2(msgs.textos().front().contains(QStringLiteral("\"3/21\"")),
               qPrintable(msgs.textos().front()));
    } else {
      QCOMPARE(r.compara.texto(), periodo);
      QVERIFY(msgs.textos().isEmpty());
    }
  }

  // Empty fields and a lone comma count as 0,00. An inverted band is kept as typed, 2.500,50 to
  // 1.000,00, without swapping the limits. The spacing in the messages is part of what is
  // compared.
  void faixaSalarial_data() {
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<QString>("final");
    QTest::addColumn<QStringList>("mensagens");
    QTest::newRow("vazias") << ""
                            << "" << QStringList{"inicial : 0,00", "final :   0,00"};
    QTest::newRow("invertidas") << "2500,5"
                                << "1000"
                                << QStringList{"inicial : 2.500,50", "final :   1.000,00"};
    QTest::newRow("virgula so") << ","
                                << "1500" << QStringList{"inicial : 0,00", "final :   1.500,00"};
  }
  void faixaSalarial() {
    QFETCH(QString, inicial);
    QFETCH(QString, final);
    QFETCH(QStringList, mensagens);
    GravadorMensagens msgs;
    // Prepared before PerguntaFaixaSalarial, which blocks until the dialog is closed by the click
    // in here.
    NaJanelaModal(QStringLiteral("TFrm_FaixaSalarial"), [&](QDialog& f) {
      QCOMPARE(f.windowTitle(), QStringLiteral("Faixa Salarial"));
      Controle<QLineEdit>(&f, "E_VInicial")->setText(inicial);
      Controle<QLineEdit>(&f, "E_VFinal")->setText(final);
      Controle<QPushButton>(&f, "Botao_Fechar")->click();
    });
    RespostasSelecao r;
    PerguntaFaixaSalarial(r, nullptr);
    QCOMPARE(msgs.textos(), mensagens);
    // The lower limit must reach the global state as well as the answers returned to the caller.
    QCOMPARE(Global.FaixaSalarialInicial, r.faixaInicial);
    QVERIFY(!RegistroDeJanelas::instancia(QStringLiteral("TFrm_FaixaSalarial")));
  }

  // Codes 18 and 19 closing the event lookup without a choice preview nothing.
  void eventoNaoEscolhido_data() {
    QTest::addColumn<int>("codigo");
    QTest::newRow("18") << 18;
    QTest::newRow("19") << 19;
  }
  void eventoNaoEscolhido() {
    QFETCH(int, codigo);
    TFrm_Selecionar& d = abre();
    Global.TipoRelatorio = codigo;
    GravadorMensagens msgs;
    // Closing the lookup is a silent cancel: no document, no message, and the button is on again
    // for another try.
    NaJanelaModal(QStringLiteral("TFrm_ProcuraEventos"), [](QDialog& l) { l.reject(); });
    d.Botao_Visualizar->click();
    QVERIFY(vistos.empty());
    QCOMPARE(msgs.textos(), QStringList());
    QVERIFY(d.Botao_Visualizar->isEnabled());
  }

  // Each code opens its forms, filled for the chosen period 01/2020 and the filters, with
  // the answers of its question (the session period is 07/2020).
  void formulariosDoCodigo_data() {
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QStringList>("formularios");
    QTest::addColumn<bool>("cabecalho");  // the selector header on every form
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QStringList>("rotulosEsperados");
    const QString item = QStringLiteral("TITULO DO ITEM");
    const QStringList carta{"L_CONTA=1111 - 1", "Filtro= Situação : ATIVO", "L_Referente=01/2020"};
    // Adds a row named after its code. The title falls back to the menu item's title when it is
    // null, so an empty but non-null text would count as a real expectation.
    const auto linha = [&](int codigo, QStringList formularios, bool cabecalho,
                           QStringList rotulos = {}, QString titulo = {}) {
      QTest::newRow(qPrintable(QString::number(codigo)))
          << codigo << formularios << cabecalho << (titulo.isNull() ? item : titulo) << rotulos;
    };
    linha(1, {"TFrm_Relatorio100"}, true);
    linha(2, {"TFrm_ResumoGeralFiltros"}, true);
    linha(3, {"TFrm_HoleritesFiltros"}, false);
    linha(4, {"TFrm_BoletimFiltros"}, false);
    linha(5, {"TFrm_ResumoAnaliticoGeral"}, false);
    linha(6, {"TFrm_GuiaInssFiltros"}, false, {"camp2= Situação : ATIVO"});
    linha(7, {"TFrm_ResumoAnaliticoSemConta"}, false);
    linha(8, {"TFrm_ResumoPorLocacao"}, true);
    linha(9, {"TFrm_ResumoPorCentro"}, true);
    linha(10, {"TFrm_ResumoPorBanco"}, true);
    linha(11, {"TFrm_ResumoPorAgencia"}, true);
    linha(12, {"TFrm_AutorizacaoTransferencia"}, false, carta);
    linha(13, {"TFrm_AutorizacaoTransferencia", "TFrm_ResumoGeralFiltros", "TFrm_BoletimFiltros"},
          false, carta);
    // The ATUAL labels show the period chosen in the dialog, 01/2020, and the COMPARA labels the
    // session's 07/2020, because respondePergunta cancels both comparison boxes.
    linha(14, {"TFrm_AuditoriaEventos"}, true,
          {"ATUAL1=01/2020", "ATUAL2=01/2020", "ATUAL3=01/2020", "ATUAL4=01/2020",
           "COMPARA1=07/2020", "COMPARA2=07/2020", "COMPARA3=07/2020", "COMPARA4=07/2020"});
    linha(15, {"TFrm_AuditoriaServidores"}, true,
          {"ATUAL1=01/2020", "ATUAL2=01/2020", "ATUAL3=01/2020", "COMPARA1=07/2020",
           "COMPARA2=07/2020", "COMPARA3=07/2020"});
    linha(16, {"TFrm_Relatorio109"}, true);
    linha(17, {"TFrm_DetalhamentoInss"}, true);
    linha(18, {"TFrm_DetalhamentoRpps"}, true);
    // The chosen event replaces the item's title here. Code 18 asks for an event as well but keeps
    // the title, and code 30 adds the band to it.
    linha(19, {"TFrm_ServidoresEventoFiltros"}, true, {},
          "Relatório dos Servidores utilizando Evento : 001 - EVENTO DE TESTE");
    linha(20, {"TFrm_GuiaRppsFiltros"}, false,
          {"camp2= Situação : ATIVO", "QRLabel1=FUNDO MUNICIPAL DE PREVIDÊNCIA"});
    linha(30, {"TFrm_Relatorio300"}, true, {}, "TITULO DO ITEM Faixa : 1.000,00 a 2.000,00");
  }
  void formulariosDoCodigo() {
    QFETCH(int, codigo);
    QFETCH(QStringList, formularios);
    QFETCH(bool, cabecalho);
    QFETCH(QString, titulo);
    QFETCH(QStringList, rotulosEsperados);
    tresCentros();
    leiturasDosCodigos();
    TFrm_Selecionar& d = abre();
    // Changed after the dialog has opened on 01/2020, so the session and the dialog now disagree.
    // A form that took its period from the session instead of the dialog's fields would show
    // 07/2020 and fail.
    Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("07"), Global.PeriodoFolha.aaaa());
    Global.TipoRelatorio = codigo;
    Global.TituloRelatorio = QStringLiteral("TITULO DO ITEM");
    Global.NomeFundoPrevidencia = QStringLiteral("FUNDO MUNICIPAL DE PREVIDÊNCIA");
    observa();
    respondePergunta(codigo);
    GravadorMensagens msgs;
    d.Botao_Visualizar->click();
    const QStringList faixa{"inicial : 1.000,00", "final :   2.000,00"};
    QCOMPARE(msgs.textos(), codigo == 30 ? faixa : QStringList());
    // The sizes are compared first, so the loop below cannot index past the names that were
    // recorded.
    QCOMPARE(nomesDasClasses.size(), formularios.size());
    for (int i = 0; i < formularios.size(); ++i)
      QVERIFY2(nomesDasClasses[i].endsWith(formularios[i]), qPrintable(nomesDasClasses[i]));
    // Alone: one preview per form; composite: one preview holding them all.
    const bool montagem = LinhaDoCodigo(codigo)->visualizacao == VisualizacaoSelecao::Montagem;
    QCOMPARE(vistos.size(), montagem ? std::size_t(1) : std::size_t(formularios.size()));
    // The comparisons expect lists with a single entry, so a code may be marked with the header
    // just when it opens one form.
    if (cabecalho) {
      QCOMPARE(selecionados.back(), QStringList{QStringLiteral(" Situação : ATIVO")});
      QCOMPARE(exercicios.back(), QStringList{QStringLiteral("Folha : 01/2020")});
      QCOMPARE(titulos.back(), QStringList{titulo});
    }
    QCOMPARE(rotulos, rotulosEsperados);
  }

  // The payroll of code 13 without grouping: the letter, the Resumo Geral under its own
  // title, the Boletim, in that order, in one preview.
  void folhaSemAgrupar() {
    tresCentros();
    leiturasDosCodigos();
    TFrm_Selecionar& d = abre();
    Global.TipoRelatorio = 13;
    d.RBNao->setChecked(true);
    observa();
    d.Botao_Visualizar->click();
    QCOMPARE(vistos.size(), std::size_t(1));
    QCOMPARE(nomesDasClasses.size(), 3);
    QVERIFY(nomesDasClasses[0].endsWith(QStringLiteral("TFrm_AutorizacaoTransferencia")));
    QVERIFY(nomesDasClasses[1].endsWith(QStringLiteral("TFrm_ResumoGeralFiltros")));
    QVERIFY(nomesDasClasses[2].endsWith(QStringLiteral("TFrm_BoletimFiltros")));
    // Index 1 is the second form of the composite. Its title is its own and its period line comes
    // from the dialog.
    QCOMPARE(titulos.back()[1], QStringLiteral("Resumo Geral"));
    QCOMPARE(exercicios.back()[1], QStringLiteral("Folha : 01/2020"));
  }

  // The INSS guide of a period whose SEFIP competence is 12/2020 takes the table in force on
  // 31/12/2020 (employer 22 %, not January's 20 % nor 2021's 25 %) and prints 12/2020.
  void guiaNaCompetenciaSefip() {
    tresCentros();
    leiturasDosCodigos();
    TFrm_Selecionar& d = abre();
    Global.TipoRelatorio = 6;
    observa();
    d.Botao_Visualizar->click();
    QCOMPARE(vistos.size(), std::size_t(1));
    QVERIFY(patronalDaGuia);
    // The payroll period is January 2020, when the 20 % table is in force, so 22 % can come just
    // from looking up the table by the competence date.
    QVERIFY(*patronalDaGuia == regras::Taxa::emCentesimos(2200));
    QStringList textos;
    for (const rel::Pagina& p : vistos.front().paginas)
      textos << p.textos();
    QVERIFY(textos.contains(QStringLiteral("12/2020")));
  }

  // The payslips carry the period and the employees the filters keep.
  void holeritesFiltrados() {
    tresCentros();
    TFrm_Selecionar& d = abre();
    Global.TipoRelatorio = 3;
    // Centre 0001 holds employees 1 and 4, so those two must appear and employee 2, of centre
    // 0002, must not.
    d.codigos[int(LinhaFiltro::Centro)]->setText(QStringLiteral("0001"));
    d.Botao_Visualizar->click();
    QCOMPARE(vistos.size(), std::size_t(1));
    QStringList textos;
    // The texts are joined with line breaks so that no match can span two bands. The names are
    // searched as substrings, which works while the numbers have one digit: "SERVIDOR 1" would
    // also match "SERVIDOR 10".
    for (const BandaLida& b : BandasLidas(vistos.front()))
      textos << b.texto;
    const QString todo = textos.join(u'\n');
    QVERIFY(todo.contains(QStringLiteral("SERVIDOR 1")));
    QVERIFY(todo.contains(QStringLiteral("SERVIDOR 4")));
    QVERIFY(!todo.contains(QStringLiteral("SERVIDOR 2")));
  }

  // A code outside the table does nothing at all.
  void codigoDesconhecido_data() {
    QTest::addColumn<int>("codigo");
    QTest::newRow("99") << 99;
    QTest::newRow("0") << 0;
  }
  void codigoDesconhecido() {
    QFETCH(int, codigo);
    TFrm_Selecionar& d = abre();
    Global.TipoRelatorio = codigo;
    GravadorMensagens msgs;
    // Any question ends the program at once, so an unknown code cannot hang the test or go
    // unnoticed by asking something.
    InstalaManipuladorEntrada(
        [](const PedidoEntrada&) -> std::optional<QString> { qFatal("asked"); });
    d.Botao_Visualizar->click();
    QCOMPARE(msgs.textos(), QStringList());
    QVERIFY(vistos.empty());
    QVERIFY(d.Botao_Visualizar->isEnabled());
  }

  // Compares the whole sequence, 1 to 20 and then 30, so a missing, repeated or reordered line
  // fails. A new code in the dispatch table has to be added to the expected list here.
  void tabelaCobreOsCodigos() {
    QList<int> codigos;
    for (const LinhaDespacho& l : TabelaDespacho())
      codigos << l.codigo;
    QList<int> esperados;
    for (int c = 1; c <= 20; ++c)
      esperados << c;
    esperados << 30;
    QCOMPARE(codigos, esperados);
  }

  // Grouped by cost centre with none chosen: one composite, one report per centre in code
  // order, each naming its centre; the month records without a centre form a group too.
  void agrupadoPorCentro() {
    tresCentros();
    // A null centre gives a month record that belongs to no centre. Its group comes first, and
    // with code and name both empty its suffix shrinks to the bare separators.
    servidorNoCentro(5, QString());
    TFrm_Selecionar& d = abre();
    Global.TipoRelatorio = 2;
    d.GroupBox1->setVisible(true);
    d.RBCentro->setChecked(true);
    observa();
    d.Botao_Visualizar->click();
    QCOMPARE(vistos.size(), std::size_t(1));
    QCOMPARE(selecionados.back(),
             (QStringList{" Situação : ATIVO  -   - ", " Situação : ATIVO  -  0001 - SAUDE",
                          " Situação : ATIVO  -  0002 - OBRAS",
                          " Situação : ATIVO  -  0003 - EDUCACAO"}));
    // Page numbers restart with each report, so the pages numbered 1 give the number of reports
    // inside the single composite.
    int relatorios = 0;
    for (const rel::Pagina& p : vistos.front().paginas)
      if (p.numero == 1) ++relatorios;
    QCOMPARE(relatorios, 4);
    // Each group's report counts its own employees (the one without a centre included).
    QCOMPARE(quantidades, (QStringList{"1", "2", "1", "1"}));
  }

  // The composite of a grouped run saves and prints as a single report does: every group in it.
  void montagemExportadaEImpressa_data() {
    // The format travels as an int so that -1 can stand for printing, which is not a value of the
    // export enum.
    QTest::addColumn<int>("formato");  // -1 prints to a PDF printer
    QTest::newRow("pdf") << int(rel::FormatoExportacao::Pdf);
    QTest::newRow("texto") << int(rel::FormatoExportacao::Texto);
    QTest::newRow("csv") << int(rel::FormatoExportacao::Csv);
    QTest::newRow("html") << int(rel::FormatoExportacao::Html);
    QTest::newRow("impressora") << -1;
  }
  void montagemExportadaEImpressa() {
    QFETCH(int, formato);
    tresCentros();
    TFrm_Selecionar& d = abre();
    Global.TipoRelatorio = 2;
    // The group box stays hidden in this test, unlike in agrupadoPorCentro; the checked radio
    // button is enough to group the run.
    d.RBCentro->setChecked(true);
    d.Botao_Visualizar->click();
    QCOMPARE(vistos.size(), std::size_t(1));
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("montagem"));
    if (formato < 0) {
      // Printing goes to a PDF file, so no physical printer is needed, and the result can be
      // checked in the same way as the PDF export.
      QPrinter impressora(QPrinter::HighResolution);
      impressora.setOutputFormat(QPrinter::PdfFormat);
      impressora.setOutputFileName(arquivo);
      rel::Imprime(vistos.front(), impressora);
    } else {
      rel::Exporta(vistos.front(), arquivo, rel::FormatoExportacao(formato));
    }
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    // The page marker is counted together with the character after it. A plain search for "/Type
    // /Page" would also count the "/Type /Pages" nodes of the page tree and give too many.
    if (formato < 0 || formato == int(rel::FormatoExportacao::Pdf)) {
      QVERIFY(conteudo.startsWith("%PDF"));
      // One page object per page of the three reports.
      QCOMPARE(int(conteudo.count("/Type /Page\n")) + int(conteudo.count("/Type /Page\r")) +
                   int(conteudo.count("/Type /Page>")) + int(conteudo.count("/Type /Page ")),
               int(vistos.front().paginas.size()));
      return;
    }
    // The bytes are decoded both as UTF-8 and as Latin-1, so the search does not depend on which
    // of them a format writes. The group names are plain ASCII and read the same in either.
    const QString texto = QString::fromUtf8(conteudo) + QString::fromLatin1(conteudo);
    for (const char* grupo : {"0001 - SAUDE", "0002 - OBRAS", "0003 - EDUCACAO"})
      QVERIFY2(texto.contains(QString::fromLatin1(grupo)), grupo);
  }

  // With a centre in the filter the grouping still applies but leaves one group. Its text names
  // the centre twice, once from the filter row and once as the suffix of the group.
  void agrupadoComCentroEscolhido() {
    tresCentros();
    TFrm_Selecionar& d = abre();
    Global.TipoRelatorio = 2;
    d.RBCentro->setChecked(true);
    d.codigos[int(LinhaFiltro::Centro)]->setText(QStringLiteral("0002"));
    d.descricoes[int(LinhaFiltro::Centro)]->setText(QStringLiteral("OBRAS"));
    observa();
    d.Botao_Visualizar->click();
    QCOMPARE(selecionados.back(),
             QStringList{" Situação : ATIVO Centro de Custo : 0002 - OBRAS  -  0002 - OBRAS"});
  }

  // No month records exist here, so there are no groups. The run must end without an empty preview
  // and without a message.
  void agrupadoPorLocacaoSemRegistros() {
    TFrm_Selecionar& d = abre();
    Global.TipoRelatorio = 2;
    d.RBLocacao->setChecked(true);
    GravadorMensagens msgs;
    d.Botao_Visualizar->click();
    QVERIFY(vistos.empty());
    QCOMPARE(msgs.textos(), QStringList());
  }

  // Code 19 grouped: one report per work place, with the chosen event in the title.
  void eventoAgrupadoPorLocacao() {
    tresCentros();
    con().executar(
        QStringLiteral("INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES ('0009', 'SEDE')"));
    // Has no condition on purpose: every month record moves to the same work place, so the four
    // employees form a single group and one report is expected.
    con().executar(QStringLiteral("UPDATE MENSAL SET IDLOCACAO = '0009'"));
    TFrm_Selecionar& d = abre();
    Global.TipoRelatorio = 19;
    d.RBLocacao->setChecked(true);
    observa();
    EscolheNaProcuraModal(QStringLiteral("TFrm_ProcuraEventos"), QStringLiteral("001"));
    d.Botao_Visualizar->click();
    QCOMPARE(vistos.size(), std::size_t(1));
    QCOMPARE(titulos.back(),
             QStringList{QStringLiteral(
                 "Relatório dos Servidores utilizando Evento : 001 - EVENTO DE TESTE")});
    QCOMPARE(selecionados.back().size(), 1);
    QVERIFY(selecionados.back().front().endsWith(QStringLiteral("  -  0009 - SEDE")));
  }
};

// Generates main with the application object that widgets need. The moc include has to stay after
// the class, because a Q_OBJECT class declared in a source file gets its meta-object code from
// there.
QTEST_MAIN(TstSelecionar)
#include "tst_selecionar.moc"

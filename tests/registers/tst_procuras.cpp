/*
 * Fills the lookup tables of a test database, opens the dialogs and checks what they list, where a
 * search lands and which session variables a choice writes. Some tests build the dialog directly
 * and drive its panel; others go through the functions callers use, which block until the dialog
 * closes, so naProcura queues the user's actions beforehand. Answers travel through Global, whose
 * slots init fills with a marker to show which of them were written. One module serves the whole
 * run, so tests that depend on a table's contents empty it first.
 */
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/uGlobal.h"
#include "registers/CampoPesquisa.h"
#include "registers/CatalogoProcuras.h"
#include "registers/PainelPesquisa.h"
#include "registers/ProtocoloProcura.h"
#include "registers/uFrm_Cadastro.h"
#include "registers/uFrm_PesqConvenios.h"
#include "registers/uFrm_Procura.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"

// The lookup dialogs over a real database: what each lists, its search, and what a choice
// hands back through the session, as their callers use them.
class TstProcuras : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  // Valid from initTestCase to cleanupTestCase, as it dereferences modulo without a check.
  bd::Conexao& con() { return modulo->conexao(); }

  // Three rows of a lookup's table: keys 1, 3 and 12 (7 where the key has one character)
  // written at the key's width, names in mixed case.
  void preencheTabela(const cad::DescricaoProcura& d) {
    // The table may hold rows from an earlier data row or test, and the catalogue test expects
    // exactly three.
    con().executar(QStringLiteral("DELETE FROM ") + d.tabela);
    // EVENTOS keeps two kinds of event in one table and so needs its TIPO filled. The variable is
    // also the flag for that case further down.
    const QString extra =
        d.tabela == QStringLiteral("EVENTOS") ? QStringLiteral(", TIPO") : QString();
    // The kind comes from the last letter of the lookup's class: TFrm_ProcuraEventosD gives D and
    // the rest give C. It is used for EVENTOS alone.
    const QString tipo = d.classe.endsWith(u'D') ? QStringLiteral("D") : QStringLiteral("C");
    // In name order "central" precedes "Centro Sul", while in key order it comes last. A search by
    // name that ran in key order would therefore stop at the wrong row.
    const QStringList nomes = {QStringLiteral("zeta ltda"), QStringLiteral("Centro Sul"),
                               QStringLiteral("central")};
    const QStringList chaves = chavesDe(d);
    for (int i = 0; i < 3; ++i) {
      bd::Parametros p{{QStringLiteral("C"), chaves[i]}, {QStringLiteral("N"), nomes[i]}};
      if (!extra.isEmpty()) p(QStringLiteral("T"), tipo);
      // For EVENTOS the markers add a third column and its :T; for the other tables they become
      // empty text, so the statement must not receive a T parameter either.
      con().executar(QStringLiteral("INSERT INTO %1 (%2, %3%4) VALUES (:C, :N%5)")
                         .arg(d.tabela, d.colunaChave, d.colunaNome, extra,
                              extra.isEmpty() ? QString() : QStringLiteral(", :T")),
                     p);
    }
    // An event of the other kind, which the lookup leaves out.
    if (!extra.isEmpty())
      con().executar(
          QStringLiteral("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO) VALUES "
                         "('999', 'AAA OUTRO TIPO', :T)"),
          {{QStringLiteral("T"), tipo == u"C" ? QStringLiteral("D") : QStringLiteral("C")}});
  }
  // Gives both the keys that are inserted and the keys the tests expect, which keeps the two in
  // step.
  static QStringList chavesDe(const cad::DescricaoProcura& d) {
    // A width of zero means no padding: numeric keys stay 1, 3 and 12, while a text key of width 4
    // becomes 0001, 0003 and 0012.
    const int largura = d.chaveTexto ? d.larguraChave : 0;
    const bool umCaractere = d.colunaChave == u"IDVINCULO" || d.colunaChave == u"IDESCOLARIDADE";
    QStringList r;
    for (const char* c : {"1", "3", umCaractere ? "7" : "12"}) {
      QString k = QString::fromLatin1(c);
      while (k.size() < largura)
        k.prepend(u'0');
      r << k;
    }
    return r;
  }

  static QStringList titulos(const cad::PainelPesquisa* p) {
    QStringList r;
    for (int i = 0; i < p->modelo()->columnCount(); ++i)
      r << p->modelo()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
    return r;
  }
  static QStringList coluna(const cad::PainelPesquisa* p, int c) {
    QStringList r;
    for (int i = 0; i < p->modelo()->rowCount(); ++i)
      r << p->modelo()->primeirasColunas(i).value(c);
    return r;
  }
  // The key of the grid's current row, which is how the tests see where a search has landed.
  static QString chaveAtual(const cad::PainelPesquisa* p) {
    return p->modelo()->primeirasColunas(p->linhaAtual()).value(0);
  }

  // A double click on a row, as item views take it (pressed, then double-clicked).
  static void duploClique(QTableView* g, int linha) {
    // The events go to the viewport, where an item view receives its mouse input and whose
    // coordinates visualRect uses.
    const QPoint ponto = g->visualRect(g->model()->index(linha, 0)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, ponto);
  }

  // Acts on the lookup once it is shown modally by the code under test.
  static void naProcura(const QString& classe, std::function<void(QDialog&)> acao) {
    // Has to be called before the code that opens the lookup. That code blocks in the dialog's own
    // event loop, and the timer fires inside it. The class and the action are captured by value
    // because this function has returned by then.
    QTimer::singleShot(0, [classe, acao] {
      QDialog* f = RegistroDeJanelas::instancia(classe);
      // A failed QVERIFY would merely leave this lambda, with the modal dialog still waiting, so
      // the run is ended instead.
      if (!f || !f->isVisible()) qFatal("lookup not shown");
      acao(*f);
      // Closes a lookup that the action left open, so that the blocked caller returns. An empty
      // action thus stands for closing without a choice.
      if (f->isVisible()) f->reject();
    });
  }

 private slots:
  // One module is kept for the whole run, so stored rows and the values in Global pass from one
  // test to the next. Registration is needed before a lookup can be opened by its class name.
  void initTestCase() {
    modulo.emplace();
    cad::RegistraJanelasProcura();
  }
  void cleanupTestCase() { modulo.reset(); }
  // Runs before each data row as well. A slot that still reads ANTERIOR after a choice was not
  // written by it.
  void init() { Global.RegistroSelecionado.fill(QStringLiteral("ANTERIOR")); }

  void catalogo_data() {
    // "temNome" tells whether the lookup fills a variable with the name besides the one with the
    // code.
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QStringList>("titulos");
    QTest::addColumn<QString>("codigoDigitado");  // "1" at the key's width, as stored
    QTest::addColumn<bool>("temNome");
    // The class name serves as the tag of the data row too, so a failure names its lookup.
    auto linha = [](const char* classe, QStringList t, const char* codigo, bool nome) {
      QTest::newRow(classe) << QString::fromLatin1(classe) << t << QString::fromLatin1(codigo)
                            << nome;
    };
    const QString cod = QStringLiteral("Código");
    linha("TFrm_ProcuraLocacoes", {cod, QStringLiteral("Locação")}, "0001", true);
    linha("TFrm_ProcuraGCentros", {"IDGRUPO", "GRUPO"}, "0001", true);
    // The lookups with three titles also fill the third slot of RegistroSelecionado, which those
    // with two leave alone.
    linha("TFrm_ProcuraServidor", {"Matricula", "Servidor", "CPF"}, "00000001", true);
    linha("TFrm_ProcuraCentros", {cod, QStringLiteral("Centro de Custo")}, "0001", true);
    linha("TFrm_ProcuraGrupoServidores", {cod, QStringLiteral("Grupo Servidores")}, "001", true);
    linha("TFrm_ProcuraPCCS", {cod, QStringLiteral("PCCS - Plano de Cargos, Carreiras e Salários")},
          "0001", true);
    linha("TFrm_ProcuraSecretarias", {"IDSECRETARIA", "SECRETARIA"}, "0001", true);
    // This key is not padded, so what is typed and what is found are both "1".
    linha("TFrm_ProcuraCategoriaTipo", {cod, QStringLiteral("Tipo")}, "1", false);
    linha("TFrm_ProcuraCategoriaCodigo", {cod, QStringLiteral("Categoria")}, "1", false);
    linha("TFrm_ProcuraBancos", {cod, QStringLiteral("Banco")}, "00001", true);
    linha("TFrm_ProcuraCargos", {cod, QStringLiteral("Cargo")}, "0001", true);
    linha("TFrm_ProcuraFuncoes", {cod, QStringLiteral("Cargo em Comissão")}, "0001", false);
    // The two event lookups share the table EVENTOS and differ in the kind they list. The row of
    // the other kind added by preencheTabela would make a fourth if it were not left out.
    linha("TFrm_ProcuraEventosC", {cod, QStringLiteral("Evento")}, "001", false);
    linha("TFrm_ProcuraEventosD", {cod, QStringLiteral("Evento")}, "001", false);
    linha("TFrm_ProcuraVinculos", {cod, QStringLiteral("Vínculo")}, "1", true);
    linha("TFrm_ProcuraEscolaridades", {cod, QStringLiteral("Escolaridade")}, "1", false);
    linha("TFrm_ProcuraSIOPELOCAL", {cod, QStringLiteral("Descrição")}, "1", false);
    linha("TFrm_ProcuraServidorPrincipal", {"Matricula", "Servidor", "CPF"}, "00000001", true);
  }

  // Each lookup lists its rows under its titles; "1" after a click on the key's title finds
  // the first key, "cen" after a click on the name's title the first name at or after CEN
  // whatever its case; Enter fills RegistroSelecionado and the lookup's variables.
  void catalogo() {
    QFETCH(QString, classe);
    QFETCH(QStringList, titulos);
    QFETCH(QString, codigoDigitado);
    QFETCH(bool, temNome);
    const cad::DescricaoProcura* d = cad::DescricaoDaProcura(classe);
    QVERIFY(d);
    preencheTabela(*d);
    // These matter to TFrm_ProcuraServidorPrincipal, which leaves out the employee being edited
    // and others of a different CPF. The blank CPF lifts the second limit and 99999999 is none of
    // the inserted ids, so all three rows are listed.
    Global.CPFProcuraPrincipal = QStringLiteral("000.000.000-00");
    Global.IdServidorProcuraPrincipal = QStringLiteral("99999999");

    // Built directly and shown without a modal loop, so the test can act on it in sequence.
    TFrm_Procura f(*d);
    f.show();
    cad::PainelPesquisa* p = f.painel();
    // The fetched variable hides the method of the same name, hence the explicit this.
    QCOMPARE(this->titulos(p), titulos);
    const QStringList chaves = chavesDe(*d);
    QCOMPARE(p->modelo()->rowCount(), 3);
    const QStringList listadas = coluna(p, 0);
    // Compared as sets, since the order is not the point here. With the row count already known to
    // be 3, equal sets also rule out a repeated key.
    QCOMPARE(QSet<QString>(listadas.begin(), listadas.end()),
             QSet<QString>(chaves.begin(), chaves.end()));
    QCOMPARE(coluna(p, 1).value(0), QStringLiteral("ZETA LTDA"));  // upper-cased, key order
    QVERIFY(!p->procura()->isVisibleTo(&f));

    // The search edit is hidden until a title is clicked; the click chooses the column and puts
    // its title in the label.
    p->clicaTitulo(0);
    QCOMPARE(p->rotulo()->text(), QStringLiteral("Informe ") + titulos[0]);
    // The search follows the typing, without Enter. At width 4 the "1" finds 0001.
    QTest::keyClicks(p->procura(), QStringLiteral("1"));
    QCOMPARE(chaveAtual(p), codigoDigitado);

    p->clicaTitulo(1);
    QCOMPARE(p->rotulo()->text(), QStringLiteral("Informe ") + titulos[1]);
    QTest::keyClicks(p->procura(), QStringLiteral("cen"));
    QCOMPARE(p->procura()->text(), QStringLiteral("CEN"));
    QCOMPARE(chaveAtual(p), chaves[2]);  // "central" comes before "Centro Sul"

    // The description holds a pointer to a member of Global, so one test body can reach each
    // lookup's own variable. It is emptied first so that the value checked later can come from
    // this choice alone.
    Global.*d->codigo = QString();
    QTest::keyClick(p->procura(), Qt::Key_Return);
    QVERIFY(!f.isVisible());
    // The slots follow the columns: key, name and, with three columns, the CPF, which is empty
    // because the rows were inserted without one. Slot 3 lies beyond any of these lists and keeps
    // its marker.
    QCOMPARE(Global.RegistroSelecionado[0], chaves[2]);
    QCOMPARE(Global.RegistroSelecionado[1], QStringLiteral("CENTRAL"));
    QCOMPARE(Global.RegistroSelecionado[3], QStringLiteral("ANTERIOR"));
    QCOMPARE(Global.RegistroSelecionado[2],
             titulos.size() == 3 ? QString() : QStringLiteral("ANTERIOR"));
    QCOMPARE(Global.*d->codigo, chaves[2]);
    // A null pointer means the lookup has no name variable, so it must be tested before it is
    // dereferenced.
    QCOMPARE(d->nome != nullptr, temNome);
    if (temNome) QCOMPARE(Global.*d->nome, QStringLiteral("CENTRAL"));
  }

  // The protocol: the variables cleared, the answer read, the dialog gone afterwards; the
  // grid's double click chooses too, and closing without a choice answers nothing.
  void protocolo() {
    const cad::DescricaoProcura* d = cad::DescricaoDaProcura(QStringLiteral("TFrm_ProcuraBancos"));
    preencheTabela(*d);
    // Leftovers of an earlier choice. Unless they are cleared first, closing the lookup would hand
    // 99999 back as if it had been chosen.
    Global.CodBanco = QStringLiteral("99999");
    Global.NomeBanco = QStringLiteral("VELHO");
    // The empty action makes naProcura reject the dialog, as a user who closes it would.
    naProcura(d->classe, [](QDialog&) {});
    const cad::EscolhaProcura nada = cad::EscolheNaProcura(d->classe, nullptr);
    QVERIFY(!nada.feita());
    QCOMPARE(Global.CodBanco, QString());
    QCOMPARE(Global.NomeBanco, QString());
    QVERIFY(!RegistroDeJanelas::instancia(d->classe));

    // Row 1 in key order is 00003, whose name was inserted in mixed case and comes back in
    // capitals.
    naProcura(d->classe,
              [](QDialog& f) { duploClique(static_cast<TFrm_Procura&>(f).painel()->grade(), 1); });
    const cad::EscolhaProcura e = cad::EscolheNaProcura(d->classe, nullptr);
    QCOMPARE(e.codigo, QStringLiteral("00003"));
    QCOMPARE(e.nome, QStringLiteral("CENTRO SUL"));
    QVERIFY(!RegistroDeJanelas::instancia(d->classe));

    // An empty grid gives empty texts: no choice for the caller.
    con().executar(QStringLiteral("DELETE FROM BANCOS"));
    naProcura(d->classe, [](QDialog& f) {
      QTest::keyClick(static_cast<TFrm_Procura&>(f).painel()->grade(), Qt::Key_Return);
    });
    QVERIFY(!cad::EscolheNaProcura(d->classe, nullptr).feita());
    // The slot held 00003 from the choice before, so the empty text was written over it.
    QCOMPARE(Global.RegistroSelecionado[0], QString());
  }

  // "12" is found as a number. The added letter makes "12a", which is not one: the message is
  // shown once and the edit is emptied, which must not move the grid.
  void chaveNumericaRecusaLetra() {
    const cad::DescricaoProcura* d =
        cad::DescricaoDaProcura(QStringLiteral("TFrm_ProcuraCategoriaTipo"));
    preencheTabela(*d);
    GravadorMensagens msgs;
    TFrm_Procura f(*d);
    f.show();
    cad::PainelPesquisa* p = f.painel();
    p->clicaTitulo(0);
    QTest::keyClicks(p->procura(), QStringLiteral("12"));
    QCOMPARE(chaveAtual(p), QStringLiteral("12"));
    QTest::keyClicks(p->procura(), QStringLiteral("a"));
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("Tipo de Informação incompatível com campo selecionado")});
    QCOMPARE(p->procura()->text(), QString());
    QCOMPARE(chaveAtual(p), QStringLiteral("12"));  // the grid keeps its row
  }

  void situacoes() {
    const cad::DescricaoProcura* d =
        cad::DescricaoDaProcura(QStringLiteral("TFrm_ProcuraSituacao"));
    // The list of situations depends on EVENTOS having rows although it shows none of its columns,
    // so the empty table is tried first.
    con().executar(QStringLiteral("DELETE FROM EVENTOS"));
    {
      // The inner block destroys this dialog before the second one is built over the filled table.
      TFrm_Procura f(*d);
      f.show();
      QCOMPARE(f.painel()->modelo()->rowCount(), 0);  // nothing while EVENTOS is empty
    }
    con().executar(
        QStringLiteral("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO) VALUES ('001', 'A', 'C')"));
    // With two events stored, the four situations still have to appear once each.
    con().executar(
        QStringLiteral("INSERT INTO EVENTOS (IDEVENTO, EVENTO, TIPO) VALUES ('002', 'B', 'D')"));
    TFrm_Procura f(*d);
    f.show();
    cad::PainelPesquisa* p = f.painel();
    QCOMPARE(coluna(p, 0), QStringList({"ATIVO", "DEMITIDO", "SUSTADO", "TODOS"}));
    QCOMPARE(titulos(p), QStringList{"SITUACAO"});
    // A title click opens the edit, but typing searches nothing.
    p->clicaTitulo(0);
    QVERIFY(p->procura()->isVisible());
    p->grade()->selectRow(2);
    QTest::keyClicks(p->procura(), QStringLiteral("T"));
    QCOMPARE(chaveAtual(p), QStringLiteral("SUSTADO"));
    QTest::keyClick(p->grade(), Qt::Key_Return);
    // The single column fills both the code and the name variable, while slot 1 keeps its marker.
    QCOMPARE(Global.CodSituacao, QStringLiteral("SUSTADO"));
    QCOMPARE(Global.NomeSituacao, QStringLiteral("SUSTADO"));
    QCOMPARE(Global.RegistroSelecionado[1], QStringLiteral("ANTERIOR"));
  }

  // Only the other bonds of the same person; every other bond for the blank CPF; never the
  // employee being edited.
  void outrosVinculos_data() {
    QTest::addColumn<QString>("cpf");
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QStringList>("listados");
    // Employees 1, 2 and 4 share this CPF. With 2 being edited, 1 and 4 are left.
    QTest::newRow("mesmo CPF") << "111.222.333-44"
                               << "00000002" << QStringList{"00000001", "00000004"};
    // The blank CPF identifies nobody, so employee 3, who has another CPF, is listed as well.
    QTest::newRow("CPF em branco") << "000.000.000-00"
                                   << "00000002" << QStringList{"00000001", "00000003", "00000004"};
    // Employee 3 is the one row with this CPF and is the one being edited, so the list is empty.
    QTest::newRow("sem outro vínculo") << "555.666.777-88"
                                       << "00000003" << QStringList{};
  }
  void outrosVinculos() {
    QFETCH(QString, cpf);
    QFETCH(QString, servidor);
    QFETCH(QStringList, listados);
    con().executar(QStringLiteral("DELETE FROM SERVIDORES"));
    const std::pair<const char*, const char*> linhas[] = {{"00000001", "111.222.333-44"},
                                                          {"00000002", "111.222.333-44"},
                                                          {"00000003", "555.666.777-88"},
                                                          {"00000004", "111.222.333-44"}};
    for (const auto& [id, c] : linhas)
      con().executar(QStringLiteral("INSERT INTO SERVIDORES (IDSERVIDOR, SERVIDOR, CPF) VALUES "
                                    "(:I, 'X', :C)"),
                     {{QStringLiteral("I"), id}, {QStringLiteral("C"), c}});
    // The lookup takes its filter from these two variables, so they are set before it is built.
    Global.CPFProcuraPrincipal = cpf;
    Global.IdServidorProcuraPrincipal = servidor;
    TFrm_Procura f(*cad::DescricaoDaProcura(QStringLiteral("TFrm_ProcuraServidorPrincipal")));
    f.show();
    QCOMPARE(coluna(f.painel(), 0), listados);
  }

  // The agreements: the caller reads the rows; the key is searched as typed; only a double
  // click chooses, answering through ConvenioEscolhido and CodConvenio alone.
  void convenios() {
    con().executar(QStringLiteral("DELETE FROM CONVENIOS"));
    for (const char* c : {"001", "002"})
      con().executar(QStringLiteral("INSERT INTO CONVENIOS (COD_CONVENIO, CONVENIO, AGENCIA) "
                                    "VALUES (:C, 'CONVENIO', '1234')"),
                     {{QStringLiteral("C"), QString::fromLatin1(c)}});
    // A leftover code that the call has to clear before the lookup is shown; the action checks
    // this first.
    Global.CodConvenio = QStringLiteral("009");
    naProcura(QStringLiteral("TFrm_PesqConvenios"), [](QDialog& d) {
      auto& f = static_cast<TFrm_PesqConvenios&>(d);
      cad::PainelPesquisa* p = f.painel();
      // Checks in here end the run, because a failed QVERIFY would return from the lambda alone.
      if (Global.ConvenioEscolhido || !Global.CodConvenio.isEmpty()) qFatal("not cleared");
      if (p->modelo()->rowCount() != 2 || !p->procura()->isVisible()) qFatal("rows not read");
      // Unlike the other lookups, this one shows its search edit from the start, with a label that
      // names no column yet.
      if (p->rotulo()->text() != u"Informe" || p->procura()->objectName() != u"PROCURA")
        qFatal("search not ready");
      p->clicaTitulo(0);
      QTest::keyClicks(p->procura(), QStringLiteral("1"));
      // As text "1" comes after both 001 and 002. Padded to three digits it would have landed on
      // 001.
      if (chaveAtual(p) == u"001") qFatal("a key typed short was padded");
      // Without this the next keys would be added to the "1" and give "1001".
      p->procura()->clear();
      QTest::keyClicks(p->procura(), QStringLiteral("001"));
      if (chaveAtual(p) != u"001") qFatal("key typed in full not found");
      QTest::keyClick(p->procura(), Qt::Key_Return);
      if (!f.isVisible()) qFatal("Enter chose");
      // The search has left the grid on 001, so the double click chooses that agreement and closes
      // the dialog.
      duploClique(p->grade(), p->linhaAtual());
    });
    QCOMPARE(cad::EscolheConvenio(nullptr), QStringLiteral("001"));
    QVERIFY(Global.ConvenioEscolhido);
    QCOMPARE(Global.RegistroSelecionado[0], QStringLiteral("ANTERIOR"));
    QVERIFY(!RegistroDeJanelas::instancia(QStringLiteral("TFrm_PesqConvenios")));

    naProcura(QStringLiteral("TFrm_PesqConvenios"), [](QDialog& d) {
      d.findChild<QPushButton*>(QStringLiteral("Botao_Fechar"))->click();
    });
    // The call before left 001 and a true flag, so both must have been reset for this one to
    // answer nothing.
    QCOMPARE(cad::EscolheConvenio(nullptr), QString());
    QVERIFY(!Global.ConvenioEscolhido);
  }

  // The agreements' lookup shows over the program's background picture, stretched to the
  // whole dialog (the blue, darker at the top than at the foot), its captions readable on it.
  void conveniosSobreOFundo() {
    TFrm_PesqConvenios f;
    f.resize(700, 400);
    f.show();
    // The window has to be on screen before its pixels are grabbed.
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    const QImage imagem = f.grab().toImage();
    // Samples one pixel in from the left edge, near the top and near the bottom, to stay clear of
    // the controls.
    const QColor topo = imagem.pixelColor(1, 1);
    const QColor pe = imagem.pixelColor(1, imagem.height() - 2);
    // The plain window colour is what would show if the picture were not painted.
    const QColor janela = f.style()->standardPalette().color(QPalette::Window);
    // The top must be clearly blue: with a red of 20, for instance, the blue has to be above 80.
    QVERIFY2(topo != janela && topo.blue() > topo.red() + 60, qPrintable(topo.name()));
    QVERIFY2(pe.blue() > pe.red() && pe.lightness() > topo.lightness(), qPrintable(pe.name()));
    // White is what keeps these captions readable on the dark blue.
    for (const QLabel* rotulo : f.findChildren<QLabel*>())
      if (rotulo->text().startsWith(u"Clique"))
        QCOMPARE(rotulo->palette().color(QPalette::WindowText), QColor(Qt::white));
  }

  // A register's lookup field: the code picked in the lookup or typed, padded, its name
  // read beside it (empty for an unknown code); the button refuses while browsing; only the
  // code is written.
  void campoDePesquisaNoCadastro() {
    con().executar(QStringLiteral("DELETE FROM LOCACOES"));
    con().executar(QStringLiteral("DELETE FROM SECRETARIAS"));
    // Leaves 0007 without a row, for the unknown code typed later.
    for (const auto& [id, nome] : {std::pair{"0001", "SAUDE"}, std::pair{"0003", "EDUCACAO"}})
      con().executar(
          QStringLiteral("INSERT INTO SECRETARIAS (IDSECRETARIA, SECRETARIA) VALUES (:I, :N)"),
          {{QStringLiteral("I"), id}, {QStringLiteral("N"), nome}});
    // A small register described here by hand, so the lookup field is tested apart from the real
    // registers.
    cad::DescricaoCadastro d;
    d.classe = QStringLiteral("TFrm_TesteLocacoes");
    d.titulo = QStringLiteral("Locações");
    d.dados.tabela = QStringLiteral("LOCACOES");
    // The left join keeps a location whose secretariat is missing or unknown, with an empty name.
    // The name is there to be shown; the location stores just the code.
    d.dados.sql = QStringLiteral(
        "SELECT A.IDLOCACAO, A.LOCACAO, A.IDSECRETARIA, S.SECRETARIA, A.DIGITADO, A.ULTIMO "
        "FROM LOCACOES A LEFT JOIN SECRETARIAS S ON S.IDSECRETARIA = A.IDSECRETARIA "
        "WHERE A.IDLOCACAO = :UM");
    d.dados.chave = QStringList{QStringLiteral("IDLOCACAO")};
    // The "5" typed as the key below is stored as 0005, the key the last query asks for.
    d.dados.preencherComZeros.insert(QStringLiteral("IDLOCACAO"), 4);
    // LOCACOES has just been emptied, so the form opens without a record.
    d.primeiraChave = [] { return bd::Parametros{{QStringLiteral("UM"), QStringLiteral("0001")}}; };
    d.colunaChave = QStringLiteral("IDLOCACAO");
    d.codigoInvalido = QStringLiteral("0000");
    d.campos = {
        cad::CampoTela(QStringLiteral("K1"), QStringLiteral("IDLOCACAO"), QStringLiteral("Código")),
        cad::CampoTela(QStringLiteral("C1"), QStringLiteral("LOCACAO"), QStringLiteral("Locação"))};
    // Adds the code edit, the button and the name edit to the description, so it has to run before
    // the form is built from it.
    cad::AdicionaCampoPesquisa(
        d,
        {QStringLiteral("TFrm_ProcuraSecretarias"),
         {QStringLiteral("C67J"), QStringLiteral("IDSECRETARIA"), QStringLiteral("Cód.Secretaria")},
         {QStringLiteral("C68"), QStringLiteral("SECRETARIA"), QStringLiteral("Secretaria")},
         QStringLiteral("SpeedButton4"),
         QStringLiteral("&1")});

    GravadorMensagens msgs;
    TFrm_Cadastro f(d);
    f.findChild<QPushButton*>(QStringLiteral("Botao_AtivaDesativa"))->click();
    f.show();
    auto* botao = f.findChild<QPushButton*>(QStringLiteral("SpeedButton4"));
    auto* codigo = f.findChild<QLineEdit*>(QStringLiteral("C67J"));
    auto* nome = f.findChild<QLineEdit*>(QStringLiteral("C68"));
    QVERIFY(botao && codigo && nome);
    QVERIFY(nome->isReadOnly());
    // Code, button and name on one line.
    QCOMPARE(nome->y(), codigo->y());
    QVERIFY(codigo->x() < botao->x() && botao->x() < nome->x());
    // No action is queued with naProcura, because no lookup may open: the register is browsing and
    // the button answers with a message.
    botao->click();
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Atenção, primeiro clique em alterar!")});
    QVERIFY(!RegistroDeJanelas::instancia(QStringLiteral("TFrm_ProcuraSecretarias")));

    f.Novo();
    QTest::keyClicks(f.findChild<QLineEdit*>(QStringLiteral("K1")), QStringLiteral("5"));
    QTest::keyClicks(f.findChild<QLineEdit*>(QStringLiteral("C1")), QStringLiteral("posto"));
    naProcura(QStringLiteral("TFrm_ProcuraSecretarias"), [](QDialog& l) {
      cad::PainelPesquisa* p = static_cast<TFrm_Procura&>(l).painel();
      p->clicaTitulo(0);
      QTest::keyClicks(p->procura(), QStringLiteral("3"));
      QTest::keyClick(p->procura(), Qt::Key_Return);
    });
    // The click returns once the lookup has closed, so the chosen code and its name can be checked
    // straight away.
    botao->click();
    QCOMPARE(codigo->text(), QStringLiteral("0003"));
    QCOMPARE(nome->text(), QStringLiteral("EDUCACAO"));
    // Filling in the choice does not disturb what had been typed in the other fields of the new
    // row.
    QCOMPARE(f.findChild<QLineEdit*>(QStringLiteral("C1"))->text(), QStringLiteral("POSTO"));

    // Closed without a choice: the code stays.
    naProcura(QStringLiteral("TFrm_ProcuraSecretarias"), [](QDialog&) {});
    botao->click();
    QCOMPARE(codigo->text(), QStringLiteral("0003"));

    // Emits editingFinished by hand, since no Enter is typed and the focus does not leave the
    // edit. That signal is when the code is padded and its name read.
    auto digita = [&](const QString& t) {
      codigo->setFocus();
      codigo->clear();
      QTest::keyClicks(codigo, t);
      emit codigo->editingFinished();
    };
    // An unknown code is kept, padded, but its name is emptied, so EDUCACAO does not remain beside
    // a code it does not belong to.
    digita(QStringLiteral("7"));
    QCOMPARE(codigo->text(), QStringLiteral("0007"));
    QCOMPARE(nome->text(), QString());
    digita(QStringLiteral("1"));
    QCOMPARE(codigo->text(), QStringLiteral("0001"));
    QCOMPARE(nome->text(), QStringLiteral("SAUDE"));
    f.Salvar();
    // The one message is still the refusal from browsing, so the save added none.
    QCOMPARE(msgs.textos().size(), 1);
    // Reads the row by its padded key. The secretariat typed last, 0001, replaced the 0003 picked
    // in the lookup.
    QCOMPARE(
        con()
            .valor(QStringLiteral("SELECT IDSECRETARIA FROM LOCACOES WHERE IDLOCACAO = '0005'"))
            .texto(),
        QStringLiteral("0001"));
  }
};

// Supplies main with a QApplication; the moc file included after it completes the Q_OBJECT class
// defined above.
QTEST_MAIN(TstProcuras)
#include "tst_procuras.moc"

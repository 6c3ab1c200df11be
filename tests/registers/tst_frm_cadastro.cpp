/*
 * Exercises the general register window, mostly on the banks table, by clicking its buttons,
 * typing into its edits and comparing captions, enabled buttons, messages and stored rows. init
 * gives each slot its own ModuloPrincipalTeste, whose con() is used both to prepare rows and to
 * check results. A typical slot inserts what it needs, opens the window with abre, acts through
 * b(), e() and digita(), and then queries the table. The order matters: rows meant to be on screen
 * go in before abre, while another workstation's changes go in after it. Captions and buttons
 * follow the row's state, which is browsing, inserting or changing.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "app/nucleo/Concorrencia.h"
#include "app/nucleo/uGlobal.h"
#include "registers/CadastroSimples.h"
#include "registers/uFrm_Cadastro.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"
#include "support/SessaoTeste.h"

// The older register template on its bare members (banks, bonds, schooling, secretariats)
// and on a register with a detail tab, through real widgets and a real database.
class TstFrmCadastro : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  // Usable only while a slot runs, because cleanup empties the optional.
  bd::Conexao& con() { return modulo->conexao(); }

  // A code-and-name register's window, switched to browsing and shown, as the menu opens it.
  std::unique_ptr<TFrm_Cadastro> abre(const QString& classe) {
    auto f = std::make_unique<TFrm_Cadastro>(cad::DescricaoCodigoNome(classe));
    f->template findChild<QPushButton*>(QStringLiteral("Botao_AtivaDesativa"))->click();
    f->show();
    return f;
  }

  // findChild gives null when no child has that name and the callers use the result at once, so
  // the name must match the button's objectName exactly.
  static QPushButton* b(QWidget* f, const char* nome) {
    return f->findChild<QPushButton*>(QString::fromLatin1(nome));
  }
  static QLineEdit* e(QWidget* f, const char* nome) {
    return f->findChild<QLineEdit*>(QString::fromLatin1(nome));
  }
  // Types into an edit and leaves it, as a clerk does.
  static void digita(QLineEdit* ed, const QString& texto) {
    // Sends key events instead of setting the text, so the edit's own width limit and capitals
    // apply as they do for a user.
    ed->setFocus();
    ed->clear();
    QTest::keyClicks(ed, texto);
    // Emitted by hand, because nothing here moves the focus to another widget. The padding of
    // codes depends on this signal: without it "7" would not yet read 00007.
    emit ed->editingFinished();
  }
  int contaBancos() {
    return int(con().valor(QStringLiteral("SELECT COUNT(*) FROM BANCOS")).inteiro());
  }

 private slots:
  // A new module for each slot and each data row, so the counts over a whole table below start
  // from no banks.
  void init() { modulo.emplace(); }
  void cleanup() { modulo.reset(); }

  // Follows one bank from insertion to change, checking the two stamps on the way: DIGITADO when
  // the row is first saved, ULTIMO when it is changed.
  void bancoSeteGravadoComZeros() {
    GravadorMensagens msgs;
    auto f = abre(QStringLiteral("TFrm_Bancos"));
    QVERIFY(!b(f.get(), "Botao_Alterar")->isEnabled());  // no bank 00001 yet
    b(f.get(), "Botao_Novo")->click();
    QCOMPARE(f->windowTitle(), QStringLiteral("Bancos - Incluindo"));
    digita(e(f.get(), "K1"), QStringLiteral("7"));
    QCOMPARE(e(f.get(), "K1")->text(), QStringLiteral("00007"));
    digita(e(f.get(), "C1"), QStringLiteral("banco do brasil"));
    QCOMPARE(e(f.get(), "C1")->text(), QStringLiteral("BANCO DO BRASIL"));
    b(f.get(), "Botao_Salvar")->click();
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(f->windowTitle(), QStringLiteral("Bancos"));
    const auto l = con().primeira(QStringLiteral("SELECT * FROM BANCOS"));
    QCOMPARE((*l)["IDBANCO"].texto(), QStringLiteral("00007"));
    QCOMPARE((*l)["BANCO"].texto(), QStringLiteral("BANCO DO BRASIL"));
    QCOMPARE((*l)["DIGITADO"].texto(), QStringLiteral("529.982.247-25 - USUARIO TESTE"));
    // The stamp is also on screen right after Salvar, without the row being opened again.
    QCOMPARE(e(f.get(), "DBEdit1")->text(), QStringLiteral("529.982.247-25 - USUARIO TESTE"));

    // Changed later, ULTIMO is stamped too.
    b(f.get(), "Botao_Alterar")->click();
    QCOMPARE(f->windowTitle(), QStringLiteral("Bancos - Alterando"));
    // The code is the row's key, so it can be typed only while inserting.
    QVERIFY(e(f.get(), "K1")->isReadOnly());
    digita(e(f.get(), "C1"), QStringLiteral("BB"));
    b(f.get(), "Botao_Salvar")->click();
    // In SQL, joining with NULL gives NULL, so a missing ULTIMO would empty the whole result and
    // not just its second half.
    QCOMPARE(con().valor(QStringLiteral("SELECT BANCO || '|' || ULTIMO FROM BANCOS")).texto(),
             QStringLiteral("BB|529.982.247-25 - USUARIO TESTE"));
  }

  // "0" is padded first and refused only at Salvar, as 00000. The fixed-base register differs
  // here, since it accepts 0000 as a code.
  void codigoZeroRecusado() {
    GravadorMensagens msgs;
    auto f = abre(QStringLiteral("TFrm_Bancos"));
    b(f.get(), "Botao_Novo")->click();
    digita(e(f.get(), "K1"), QStringLiteral("0"));
    QCOMPARE(e(f.get(), "K1")->text(), QStringLiteral("00000"));
    b(f.get(), "Botao_Salvar")->click();
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Atenção, código inválido!")});
    QCOMPARE(f->windowTitle(), QStringLiteral("Bancos - Incluindo"));
    QCOMPARE(contaBancos(), 0);
  }

  // K1 is left untouched. An empty code is not filled with zeros, otherwise the message would be
  // the one for an invalid code. The window stays in insertion, so the missing code can still be
  // typed.
  void chaveVaziaMantemInclusao() {
    GravadorMensagens msgs;
    auto f = abre(QStringLiteral("TFrm_Bancos"));
    b(f.get(), "Botao_Novo")->click();
    digita(e(f.get(), "C1"), QStringLiteral("SEM CODIGO"));
    b(f.get(), "Botao_Salvar")->click();
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("Campo Código com preenchimento obrigatório!")});
    QCOMPARE(f->windowTitle(), QStringLiteral("Bancos - Incluindo"));
    QVERIFY(b(f.get(), "Botao_Salvar")->isEnabled());
    QVERIFY(!e(f.get(), "K1")->isReadOnly());
    QCOMPARE(contaBancos(), 0);
  }

  // A save refused (a code another workstation stored meanwhile, a row it deleted, said in
  // words) leaves the window in the row's real state: a new row still being inserted, its
  // code typed freely and nobody stamped as having changed it; a stored one still being
  // changed, its code locked. Corrected, the same row is saved; cancelled, it is dropped.
  void gravacaoRecusadaMostraOEstadoReal_data() {
    QTest::addColumn<bool>("inclusao");
    // SQL that the other workstation runs between the typing and the Salvar.
    QTest::addColumn<QString>("outraEstacao");
    QTest::addColumn<QString>("legenda");
    QTest::addColumn<QString>("mensagem");
    // The clerk types 104, which becomes 00104, the very code the other workstation stores first.
    QTest::newRow("código tomado na inclusão")
        << true << "INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00104', 'CAIXA')"
        << "Bancos - Incluindo"
        << "Atenção, esse registro tem informações confusas, confirme informações ou cancele "
           "procedimento!";
    // The bank being changed is gone by the time Salvar is clicked.
    QTest::newRow("linha excluída na alteração")
        << false << "DELETE FROM BANCOS"
        << "Bancos - Alterando" << MensagemRegistroExcluido(QStringLiteral("este registro"));
  }
  void gravacaoRecusadaMostraOEstadoReal() {
    QFETCH(bool, inclusao);
    QFETCH(QString, outraEstacao);
    QFETCH(QString, legenda);
    QFETCH(QString, mensagem);
    // Botao_Alterar needs a row on screen, so this bank has to exist before the window opens.
    if (!inclusao)
      con().executar(QStringLiteral("INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00001', 'BB')"));
    GravadorMensagens msgs;
    auto f = abre(QStringLiteral("TFrm_Bancos"));
    if (inclusao) {
      b(f.get(), "Botao_Novo")->click();
      digita(e(f.get(), "K1"), QStringLiteral("104"));
    } else {
      b(f.get(), "Botao_Alterar")->click();
    }
    digita(e(f.get(), "C1"), QStringLiteral("OUTRA"));
    // Must come after the window has loaded its row and before Salvar. Any earlier, the window
    // would open on the other workstation's result and there would be no conflict to refuse.
    modulo->outraEstacao([&](bd::Conexao& outra) { outra.executar(outraEstacao); });
    b(f.get(), "Botao_Salvar")->click();
    QCOMPARE(msgs.textos(), QStringList{mensagem});
    // Checks the state held by the data as well as the caption, since the two could disagree after
    // a failed save.
    QCOMPARE(f->dados().estado(), inclusao ? cad::Estado::Inserindo : cad::Estado::Editando);
    QCOMPARE(f->windowTitle(), legenda);
    QCOMPARE(e(f.get(), "K1")->isReadOnly(), !inclusao);
    QVERIFY(!e(f.get(), "C1")->isReadOnly());
    QVERIFY(b(f.get(), "Botao_Salvar")->isEnabled());
    // Closing stays blocked while the refused row is pending; it has to be saved or cancelled
    // first.
    QVERIFY(!b(f.get(), "Botao_Fechar")->isEnabled());
    // Empty for the new row and filled for the changed one. The bank was inserted without ULTIMO,
    // so what shows here was stamped by the attempted change.
    QCOMPARE(e(f.get(), "DBEdit2")->text().isEmpty(), inclusao);
    // Nothing of the refused row was stored: the first case leaves only the other workstation's
    // CAIXA, the second an empty table.
    QCOMPARE(
        con().valor(QStringLiteral("SELECT COUNT(*) FROM BANCOS WHERE BANCO = 'OUTRA'")).inteiro(),
        0);
    // Only the code is corrected, from 104 to 105; the name typed before the refusal must still be
    // there. COALESCE turns a NULL ULTIMO into "-", so "OUTRA|-" shows that the failed attempt
    // left no change stamp on a new row.
    if (inclusao) {
      msgs.limpar();
      digita(e(f.get(), "K1"), QStringLiteral("105"));
      b(f.get(), "Botao_Salvar")->click();
      QCOMPARE(msgs.textos(), QStringList());
      QCOMPARE(con()
                   .valor(QStringLiteral("SELECT BANCO || '|' || COALESCE(ULTIMO, '-') FROM "
                                         "BANCOS WHERE IDBANCO = '00105'"))
                   .texto(),
               QStringLiteral("OUTRA|-"));
      QCOMPARE(f->windowTitle(), QStringLiteral("Bancos"));
      return;
    }
    // Cancelar drops the refused change; the window can then be closed.
    b(f.get(), "Botao_Cancelar")->click();
    QCOMPARE(f->dados().estado(), cad::Estado::Navegando);
    // Browsing again is not enough: no unsaved change may be left behind either.
    QVERIFY(!f->dados().pendente());
    QVERIFY(b(f.get(), "Botao_Fechar")->isEnabled());
  }

  // Answers no and then yes to the same question, and ends by deleting with no row on screen.
  void naoNaExclusaoMantemALinha() {
    con().executar(QStringLiteral("INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00001', 'BB')"));
    GravadorMensagens msgs;
    auto f = abre(QStringLiteral("TFrm_Bancos"));
    msgs.responder({false});
    b(f.get(), "Botao_Excluir")->click();
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Confirma a exclusão ?")});
    QCOMPARE(msgs.pedidos()[0].tipo, TipoMensagem::Confirmacao);
    // The question must not offer yes as its default answer, so a careless Enter does not delete
    // the bank.
    QVERIFY(!msgs.pedidos()[0].padraoSim);
    QCOMPARE(contaBancos(), 1);
    QCOMPARE(f->windowTitle(), QStringLiteral("Bancos"));
    msgs.responder({true});
    b(f.get(), "Botao_Excluir")->click();
    QCOMPARE(contaBancos(), 0);
    QVERIFY(!b(f.get(), "Botao_Excluir")->isEnabled());
    // With the table empty the button is disabled and a click would do nothing. Enabling it by
    // force reaches the handler's own check, which answers with a message.
    b(f.get(), "Botao_Excluir")->setEnabled(true);
    b(f.get(), "Botao_Excluir")->click();
    QCOMPARE(msgs.ultimo(), QStringLiteral("Atenção, selecione registro para exclusão!"));
  }

  void aparenciaPorEstado_data() {
    QTest::addColumn<QString>("acao");
    QTest::addColumn<bool>("comLinha");
    QTest::addColumn<QString>("legenda");
    QTest::addColumn<bool>("abasDePesquisa");
    QTest::addColumn<QString>("habilitados");  // Novo Salvar Alterar Cancelar Excluir Fechar
    QTest::addColumn<bool>("chaveEditavel");
    QTest::addColumn<bool>("campoEditavel");
    // The digits follow the order given above: "101011" enables Novo, Alterar, Excluir and Fechar.
    // Without a row there is nothing to change or delete, which leaves "100001", just Novo and
    // Fechar.
    QTest::newRow("navegando com linha")
        << "" << true << "Bancos" << true << "101011" << false << false;
    QTest::newRow("navegando sem linha")
        << "" << false << "Bancos" << true << "100001" << false << false;
    // Inserting and changing enable the same two buttons, Salvar and Cancelar. What tells them
    // apart is the code, which can be typed only while inserting.
    QTest::newRow("incluindo") << "Botao_Novo" << true << "Bancos - Incluindo" << false << "010100"
                               << true << true;
    QTest::newRow("alterando") << "Botao_Alterar" << true << "Bancos - Alterando" << false
                               << "010100" << false << true;
  }
  void aparenciaPorEstado() {
    QFETCH(QString, acao);
    QFETCH(bool, comLinha);
    QFETCH(QString, legenda);
    QFETCH(bool, abasDePesquisa);
    QFETCH(QString, habilitados);
    QFETCH(bool, chaveEditavel);
    QFETCH(bool, campoEditavel);
    // Inserted before the window opens, so that it starts on this row.
    if (comLinha)
      con().executar(QStringLiteral("INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00001', 'BB')"));
    auto f = abre(QStringLiteral("TFrm_Bancos"));
    // An empty acao clicks nothing and leaves the window browsing.
    if (!acao.isEmpty()) f->findChild<QPushButton*>(acao)->click();
    QCOMPARE(f->windowTitle(), legenda);
    QTabWidget* p = f->paginas();
    // Pages 1 and 2 are the simple and the composed search. While they are hidden, no other row
    // can be chosen over the one being edited.
    QCOMPARE(p->isTabVisible(1), abasDePesquisa);
    QCOMPARE(p->isTabVisible(2), abasDePesquisa);
    const char* nomes[] = {"Botao_Novo",     "Botao_Salvar",  "Botao_Alterar",
                           "Botao_Cancelar", "Botao_Excluir", "Botao_Fechar"};
    // nomes must keep the order of the digits in habilitados, because position i reads both.
    for (int i = 0; i < 6; ++i)
      QVERIFY2(b(f.get(), nomes[i])->isEnabled() == (habilitados[i] == u'1'), nomes[i]);
    const QColor cinza(192, 192, 192), azul(166, 202, 240);
    QCOMPARE(!e(f.get(), "K1")->isReadOnly(), chaveEditavel);
    // The colour goes with the lock: blue where typing is allowed, grey where it is not.
    QCOMPARE(e(f.get(), "K1")->palette().color(QPalette::Base), chaveEditavel ? azul : cinza);
    QCOMPARE(!e(f.get(), "C1")->isReadOnly(), campoEditavel);
    QCOMPARE(e(f.get(), "C1")->palette().color(QPalette::Base), campoEditavel ? azul : cinza);
    // While inserting or editing the window cannot be closed.
    f->close();
    // An empty acao means browsing, where close() does hide the window; in the other rows it has
    // to stay visible.
    QCOMPARE(f->isVisible(), !acao.isEmpty());
  }

  void pesquisaSimples() {
    for (const char* sql :
         {"INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00001', 'Banco do Brasil')",
          "INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00104', 'Caixa')",
          "INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00237', 'Bradesco')"})
      con().executar(QString::fromLatin1(sql));
    auto f = abre(QStringLiteral("TFrm_Bancos"));
    f->paginas()->setCurrentIndex(1);
    // The three rows are there as soon as the page is shown, before anything is searched.
    QCOMPARE(f->modeloPesquisa()->rowCount(), 3);
    auto* procura = e(f.get(), "Procura");
    auto* grade = f->findChild<QTableView*>(QStringLiteral("DBGrid1"));
    // The search edit appears only once a column title has been clicked, because the column
    // decides how the typed text is read.
    QVERIFY(procura->isHidden());
    // By code: "104" is padded to 00104.
    f->ClicaTituloSimples(0);
    QCOMPARE(f->findChild<QLabel*>(QStringLiteral("LProcura"))->text(),
             QStringLiteral("Informe Código"));
    QTest::keyClicks(procura, QStringLiteral("104"));
    // The grid moves while the text is typed; Enter is not needed to find the row, only to choose
    // it.
    QCOMPARE(f->modeloPesquisa()->primeirasColunas(grade->currentIndex().row())[0],
             QStringLiteral("00104"));
    // By name, listed in capitals: "bra" finds BRADESCO, the first at or after BRA.
    f->ClicaTituloSimples(1);
    // Changing the column clears the text, so the code typed before is not searched for among the
    // names.
    QVERIFY(procura->text().isEmpty());
    QTest::keyClicks(procura, QStringLiteral("bra"));
    QCOMPARE(procura->text(), QStringLiteral("BRA"));
    // By name the order is BANCO DO BRASIL, BRADESCO, CAIXA. "BAN" sorts before "BRA", so the
    // first name not before it is BRADESCO.
    const int linha = grade->currentIndex().row();
    QCOMPARE(f->modeloPesquisa()->primeirasColunas(linha)[1], QStringLiteral("BRADESCO"));
    // Enter chooses the row: RegistroSelecionado and the Cadastro tab.
    Global.RegistroSelecionado[4] = QStringLiteral("intacto");
    QTest::keyClick(procura, Qt::Key_Return);
    QCOMPARE(Global.RegistroSelecionado[0], QStringLiteral("00237"));
    QCOMPARE(Global.RegistroSelecionado[1], QStringLiteral("BRADESCO"));
    // The marker set before Enter survives: a choice here fills the code and name positions and
    // leaves this one alone.
    QCOMPARE(Global.RegistroSelecionado[4], QStringLiteral("intacto"));
    QCOMPARE(f->paginas()->currentIndex(), 0);
    // Shown in capitals, as the edits always showed names; stored as it was.
    QCOMPARE(e(f.get(), "C1")->text(), QStringLiteral("BRADESCO"));
  }

  // Builds conditions in the list, runs them and compares the codes found, including values that
  // contain quotes and lists that cannot be run.
  void pesquisaCompostaTexto() {
    // A doubled quote is SQL's way of writing one, so the stored names are D'Ávila and X' OR
    // '1'='1. The accent is why these strings are read as UTF-8.
    for (const char* sql :
         {"INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00001', 'Banco do Brasil')",
          "INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00002', 'D''Ávila')",
          "INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00003', 'X'' OR ''1''=''1')",
          "INSERT INTO BANCOS (IDBANCO, BANCO) VALUES ('00004', 'Brasileiro')"})
      con().executar(QString::fromUtf8(sql));
    GravadorMensagens msgs;
    auto f = abre(QStringLiteral("TFrm_Bancos"));
    f->paginas()->setCurrentIndex(2);
    auto* campo = f->findChild<QComboBox*>(QStringLiteral("Campo"));
    auto* operacao = f->findChild<QComboBox*>(QStringLiteral("Operacao"));
    auto* logica = f->findChild<QComboBox*>(QStringLiteral("LOGICA"));
    auto* valor = e(f.get(), "ProcuraC");
    auto* consulta = f->findChild<QListWidget*>(QStringLiteral("Consulta"));
    QCOMPARE(campo->count(), 2);
    QCOMPARE(campo->currentText(), QStringLiteral("Código"));
    // Adds one condition through the controls. EscolheCampo is called directly because setting a
    // combo's index from code does not emit activated, which Qt reserves for a choice made by the
    // user.
    auto condicao = [&](int indiceCampo, int op, const QString& texto) {
      campo->setCurrentIndex(indiceCampo);
      f->EscolheCampo(indiceCampo);
      operacao->setCurrentIndex(op);
      valor->setText(texto);
      b(f.get(), "BitBtn3")->click();
    };
    // Runs the conditions listed so far and returns the codes found, in the order of the grid.
    auto executa = [&] {
      b(f.get(), "BitBtn4")->click();
      QStringList codigos;
      for (int i = 0; i < f->modeloPesquisaComposta()->rowCount(); ++i)
        codigos << f->modeloPesquisaComposta()->primeirasColunas(i)[0];
      return codigos;
    };
    // "brasil" is found inside both "Banco do Brasil" and "Brasileiro" whatever the capitals. The
    // first condition is introduced by ONDE, not by E.
    condicao(1, 7, QStringLiteral("brasil"));
    QCOMPARE(consulta->item(0)->text(), QStringLiteral(" ONDE  Banco   contendo   brasil "));
    QCOMPARE(executa(), (QStringList{"00001", "00004"}));
    // The connective has to be chosen before the condition is added, as it becomes part of it.
    // Here E narrows the two banks found to 00001.
    logica->setCurrentIndex(0);
    condicao(0, 0, QStringLiteral("00001"));
    QCOMPARE(consulta->item(1)->text(), QStringLiteral(" E  Código   igual   00001 "));
    QCOMPARE(executa(), QStringList{"00001"});

    // A quote is just a character of the value.
    b(f.get(), "BitBtn1")->click();
    QCOMPARE(consulta->count(), 0);
    // Equality ignores capitals too, for the accented letter as well: "d'ávila" finds D'Ávila.
    condicao(1, 0, QStringLiteral("d'ávila"));
    QCOMPARE(executa(), QStringList{"00002"});
    b(f.get(), "BitBtn1")->click();
    // Read as SQL, this text would be true for all four banks. Taken as a plain value, it equals
    // only the name of 00003.
    condicao(1, 0, QStringLiteral("X' OR '1'='1"));
    QCOMPARE(executa(), QStringList{"00003"});

    // Removing the first condition leaves the second starting with AND: refused.
    b(f.get(), "BitBtn1")->click();
    condicao(1, 5, QStringLiteral("BRA"));
    condicao(0, 0, QStringLiteral("00004"));
    // BitBtn2 removes the condition that is current in the list, so the row has to be selected
    // first.
    consulta->setCurrentRow(0);
    b(f.get(), "BitBtn2")->click();
    QCOMPARE(consulta->count(), 1);
    msgs.limpar();
    // The refused query gives no rows at all, not those of an earlier search.
    QCOMPARE(executa(), QStringList());
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Atenção, consulta inválida")});

    // A missing part is refused with its message.
    b(f.get(), "BitBtn1")->click();
    valor->clear();
    msgs.limpar();
    // The condition without a value is not added to the list, which is why the next run has none
    // and lists all four banks.
    b(f.get(), "BitBtn3")->click();
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Atenção, selecione valor da consulta.")});
    // No condition lists the whole table; choosing a row loads it.
    QCOMPARE(executa().size(), 4);
    // Rows count from zero, so 3 is the fourth bank, 00004.
    f->EscolheLinhaComposta(3);
    QCOMPARE(Global.RegistroSelecionado[0], QStringLiteral("00004"));
    QCOMPARE(e(f.get(), "K1")->text(), QStringLiteral("00004"));
  }

  void enterPassaAoProximoCampo() {
    auto f = abre(QStringLiteral("TFrm_Bancos"));
    // Qt reports a focus widget only for the active window, so the checks below have to wait until
    // this one is active.
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    b(f.get(), "Botao_Novo")->click();
    // Novo itself puts the focus on the code; nothing here sets it.
    QCOMPARE(QApplication::focusWidget(), e(f.get(), "K1"));
    QTest::keyClicks(e(f.get(), "K1"), QStringLiteral("1"));
    // Keys go to whichever widget has the focus, so a wrong step in the order would send the next
    // text to the wrong place.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), e(f.get(), "C1"));
    QCOMPARE(e(f.get(), "K1")->text(), QStringLiteral("00001"));  // padded when left
    QTest::keyClicks(e(f.get(), "C1"), QStringLiteral("x"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), b(f.get(), "Botao_Salvar"));
    // Enter on Salvar saves.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(contaBancos(), 1);
    QCOMPARE(f->windowTitle(), QStringLiteral("Bancos"));
  }

  // digitado is what the clerk types and gravado what must be stored. The length of gravado also
  // gives the width of the code: five for banks, one for bonds and schooling, four for
  // secretariats.
  void quatroCadastros_data() {
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("gravado");
    QTest::addColumn<QString>("zero");
    // Codes may contain letters: "ab" is put in capitals and padded on the left to 000AB.
    QTest::newRow("bancos") << "TFrm_Bancos"
                            << "BANCOS"
                            << "ab"
                            << "000AB"
                            << "0";
    QTest::newRow("vínculos") << "TFrm_Vinculos"
                              << "VINCULO"
                              << "a"
                              << "A"
                              << "0";
    QTest::newRow("escolaridades") << "TFrm_Escolaridades"
                                   << "ESCOLARIDADE"
                                   << "7"
                                   << "7"
                                   << "0";
    QTest::newRow("secretarias") << "TFrm_Secretarias"
                                 << "SECRETARIAS"
                                 << "12"
                                 << "0012"
                                 << "0";
  }
  // Takes one row of each register through insertion, search, change and deletion. The steps build
  // on one another: the search needs the saved row, and the final count expects it to be the only
  // one.
  void quatroCadastros() {
    QFETCH(QString, classe);
    QFETCH(QString, tabela);
    QFETCH(QString, digitado);
    QFETCH(QString, gravado);
    QFETCH(QString, zero);
    GravadorMensagens msgs;
    // Built without abre, so Botao_AtivaDesativa is not clicked: Novo has to work on the window
    // just as it opens.
    auto f = std::make_unique<TFrm_Cadastro>(cad::DescricaoCodigoNome(classe));
    f->show();
    QCOMPARE(f->objectName(), classe);
    b(f.get(), "Botao_Novo")->click();
    digita(e(f.get(), "K1"), digitado + QStringLiteral("999999"));  // the edit takes only the width
    // For banks, eight characters are typed and five remain. The proper code is typed over them
    // next.
    QCOMPARE(e(f.get(), "K1")->text().size(), gravado.size());
    digita(e(f.get(), "K1"), digitado);
    digita(e(f.get(), "C1"), QStringLiteral("nome"));
    b(f.get(), "Botao_Salvar")->click();
    QCOMPARE(msgs.textos(), QStringList());
    // The name of the key column differs between the tables, so it is taken from the window's
    // description.
    const QString chave = f->descricao().colunaChave;
    QCOMPARE(con().valor(QStringLiteral("SELECT %1 FROM %2").arg(chave, tabela)).texto(), gravado);
    // Found by the simple search and changed.
    f->paginas()->setCurrentIndex(1);
    f->ClicaTituloSimples(0);
    // The code is typed unpadded, as a clerk would: "12" must find 0012.
    QTest::keyClicks(e(f.get(), "Procura"), digitado);
    QTest::keyClick(e(f.get(), "Procura"), Qt::Key_Return);
    QCOMPARE(e(f.get(), "K1")->text(), gravado);
    b(f.get(), "Botao_Alterar")->click();
    digita(e(f.get(), "C1"), QStringLiteral("outro"));
    b(f.get(), "Botao_Salvar")->click();
    QCOMPARE(con().valor(QStringLiteral("SELECT ULTIMO FROM %1").arg(tabela)).texto(),
             QStringLiteral("529.982.247-25 - USUARIO TESTE"));
    // The all-zero code is refused.
    b(f.get(), "Botao_Novo")->click();
    digita(e(f.get(), "K1"), zero);
    b(f.get(), "Botao_Salvar")->click();
    QCOMPARE(msgs.ultimo(), QStringLiteral("Atenção, código inválido!"));
    // The refused insertion has to be cancelled first, because Excluir is disabled while a row is
    // being inserted. Cancelling brings back the stored row, which is then deleted.
    b(f.get(), "Botao_Cancelar")->click();
    // And deleted.
    msgs.responder({true});
    b(f.get(), "Botao_Excluir")->click();
    // QCOMPARE wants both sides of the same type, hence the qint64 around the zero.
    QCOMPARE(con().valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).inteiro(),
             qint64(0));
  }
};

// Generates main() with a widget application and runs the slots in the order they are declared.
QTEST_MAIN(TstFrmCadastro)
#include "tst_frm_cadastro.moc"

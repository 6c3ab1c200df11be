/*
 * Drives the spreadsheet import windows as a user would: a sheet is written to the module's
 * folder, the password typed and the button clicked, and then the messages, the list and the
 * database are checked. init builds a new module and message recorder before each case and adds a
 * current period and one entry of employee 00000009, whose survival or loss shows whether a run
 * changed the payroll. Answers to questions are queued before the click, since the question comes
 * up while the click is being handled. The helpers mensal, arquivo and importaTiposDeCategoria
 * prepare windows and sheets.
 */
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/uGlobal.h"
#include "app/planilha/PlanilhaCsv.h"
#include "imports/planilhas/janelas/RegistraImportacoesPlanilhas.h"
#include "imports/planilhas/janelas/uFrm_Excel2.h"
#include "imports/planilhas/janelas/uFrm_SICAP_Importar_Mensal.h"
#include "imports/planilhas/janelas/uFrm_SICAP_Importar_Servidores.h"
#include "support/ControlesTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"

namespace {

// init stores this as the maintenance password; a case types it to get past the check, or "OUTRA"
// to be stopped there.
const QString kSenha = QStringLiteral("SENHA DE TESTE");
const QString kSenhaNaoConfere =
    QStringLiteral("Atenção, procedimento cancelado! Senha não confere.");
// Compared whole with what the window asks, so a change of wording there must be made here too.
const QString kConfirmaZerar = QStringLiteral(
    "Confirma a importação? Os lançamentos de todas as folhas, de todos os períodos e de todos "
    "os servidores, e os eventos que nenhuma lista nomeia serão excluídos; os eventos do "
    "sistema são criados de novo.");

}  // namespace

// The spreadsheet import dialogs, on a real database.
class TstFrmImportacoesPlanilhas : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  // Optional, like the module, so that init can build it anew for each case and cleanup can choose
  // when it goes.
  std::optional<GravadorMensagens> mensagens;
  bd::Conexao& con() { return modulo->conexao(); }
  // The argument is pasted after FROM, so it may carry a condition too, as mensal does with
  // "SERVIDORES WHERE IDSERVIDOR = '00000001'". It must stay plain Latin-1.
  int contagem(const char* tabela) {
    return int(con()
                   .valor(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabela))
                   .inteiro());
  }
  // The category-type sheet holding `planilha`, imported with the right password and Sim
  // to the question.
  void importaTiposDeCategoria(const QString& planilha) {
    // Opening a file for writing does not create its folder, so the folder comes first. The window
    // gets no path from the test: it looks for this name under the module's folder.
    QDir(modulo->pasta()).mkpath(QStringLiteral("A"));
    arquivo(QStringLiteral("A/CATEGORIATIPO.csv"), planilha);
    TFrm_Excel3 j;
    Edicao(&j, "Senha")->setText(kSenha);
    mensagens->responder({true});
    Clica(&j, "Botao_Gerar");
  }
  // Writes the text as UTF-8 without a mark and returns the full path. A file of the same name is
  // replaced, a subfolder in the name must exist already, and the file is closed on return, so the
  // window reads it complete.
  QString arquivo(const QString& nome, const QString& texto) {
    const QString caminho = modulo->pasta() + u'/' + nome;
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(texto.toUtf8());
    return caminho;
  }
  // Gives a monthly import window ready for the click, not yet shown. The employee is inserted
  // only when not there, so a case may add him itself or call this twice. The caller owns the
  // window.
  std::unique_ptr<TFrm_SICAP_Importar_Mensal> mensal(const QString& caminho,
                                                     const QString& senha = kSenha) {
    // The employee of the sheets is in the register.
    if (contagem("SERVIDORES WHERE IDSERVIDOR = '00000001'") == 0)
      Insere(con(), ServidorTeste{.id = "00000001"});
    auto j = std::make_unique<TFrm_SICAP_Importar_Mensal>();
    Edicao(j.get(), "Senha")->setText(senha);
    // The window takes the sheet's path from this label, so setting it stands for choosing a file,
    // and a case can change sheets between two clicks.
    Controle<QLabel>(j.get(), "Arquivo")->setText(caminho);
    return j;
  }
  QString planilhaMensal(const QString& credito) {
    return arquivo(
        QStringLiteral("mensal.csv"),
        QStringLiteral("A;B;C;D;E\r\n;;;;1;;;;;;;;;7;GRATIFICACAO;;%1;0\r\n").arg(credito));
  }

 private slots:
  // Qt Test runs this before each test function, and before each row of one that has data, so no
  // case sees what another stored.
  void init() {
    // The module comes first: con() and the inserts below need its connection.
    modulo.emplace();
    mensagens.emplace();
    Global.SenhaManutencao = kSenha;
    // The payroll the windows import into; the messages name it as 01/2020.
    Global.PeriodoFolha = Periodo::LeCampos(QStringLiteral("01"), QStringLiteral("2020"));
    Insere(con(), PeriodoTeste{});
    // The witness entry: while FINANCEIRO counts 1 and still holds employee 00000009, nothing was
    // booked or deleted.
    Insere(con(), LancamentoTeste{.servidor = "00000009", .evento = "100", .valor = R("1,00")});
    InsereCadastrosDasImportacoes(con());
  }
  // Runs even when a check in the case failed. The recorder goes before the module, the reverse of
  // the order in init.
  void cleanup() {
    mensagens.reset();
    modulo.reset();
  }

  void menuAbreAsImportacoes() {
    // The registry outlives a case, so it is emptied first, to prove that the names come from the
    // call below, and again at the end, to leave nothing to later cases.
    RegistroDeJanelas::esquecerTudo();
    RegistraJanelasImportacoesPlanilhas();
    for (const char* nome : {"TFrm_Excel2", "TFrm_Excel3", "TFrm_Excel4",
                             "TFrm_SICAP_Importar_Mensal", "TFrm_SICAP_Importar_Servidores"}) {
      // Created without a parent, so the pointer must delete the window.
      std::unique_ptr<QDialog> j(RegistroDeJanelas::criaJanela(QString::fromLatin1(nome), nullptr));
      QVERIFY2(j, nome);
    }
    RegistroDeJanelas::esquecerTudo();
  }

  void mensalSenhaErradaNadaMuda() {
    auto j = mensal(planilhaMensal("10,00"), QStringLiteral("OUTRA"));
    QCOMPARE(j->windowTitle(), QStringLiteral("Importação SICAP - Folha de Pagamento"));
    // Ticked to show that the password is checked first: the only message is the refusal, with no
    // question about deleting.
    Controle<QCheckBox>(j.get(), "Zerar_Valores_Mensais")->setChecked(true);
    Clica(j.get(), "Botao_Gerar");
    QCOMPARE(mensagens->textos(), QStringList{kSenhaNaoConfere});
    QCOMPARE(contagem("FINANCEIRO"), 1);
  }

  // The same window is clicked twice, first answered no and then yes, so this also shows that a
  // refusal leaves it ready for another run.
  void mensalZerarPedeConfirmacao() {
    auto j = mensal(planilhaMensal("10,00"));
    Controle<QCheckBox>(j.get(), "Zerar_Valores_Mensais")->setChecked(true);
    mensagens->responder({false});
    Clica(j.get(), "Botao_Gerar");
    QCOMPARE(mensagens->textos(), QStringList{kConfirmaZerar});
    // The question must not offer yes as its default, since a yes deletes entries of all payrolls.
    QVERIFY(!mensagens->pedidos()[0].padraoSim);
    QCOMPARE(contagem("FINANCEIRO"), 1);
    // Drops the first run's question, so the list compared below holds the second run only.
    mensagens->limpar();
    mensagens->responder({true});
    Clica(j.get(), "Botao_Gerar");
    QCOMPARE(mensagens->textos(),
             (QStringList{kConfirmaZerar,
                          QStringLiteral("Importação concluída na folha 01/2020, com 1 "
                                         "evento(s) novo(s) no cadastro: 1 lançamento incluído, "
                                         "0 mantidos como já estavam na folha, 1 substituído e 0 "
                                         "recusados. Os substituídos são os lançamentos que havia "
                                         "em todas as folhas, excluídos por \"Zerar valores "
                                         "mensais\". Eventos incluídos no cadastro: 007 - "
                                         "GRATIFICACAO (linha 2, coluna N).")}));
    // The count is 1 as before, but it is another entry: that of employee 00000009 was deleted and
    // that of 00000001 booked. The query after it tells the two apart.
    QCOMPARE(contagem("FINANCEIRO"), 1);
    QCOMPARE(con().valor(QStringLiteral("SELECT IDSERVIDOR FROM FINANCEIRO")).texto(),
             QStringLiteral("00000001"));
  }

  // "Zerar valores mensais" would delete a closed period's entries: refused before it asks,
  // naming the period, with nothing changed.
  void zerarComFolhaFechadaNadaMuda() {
    // The current period stays open; what stops the run is this other, closed period together with
    // the entry in it.
    Insere(con(), PeriodoTeste{.mes = "12", .ano = "2019", .situacao = "FECHADA"});
    Insere(con(), LancamentoTeste{.servidor = "00000009",
                                  .mes = "12",
                                  .ano = "2019",
                                  .evento = "100",
                                  .valor = R("1,00")});
    auto j = mensal(planilhaMensal("10,00"));
    Controle<QCheckBox>(j.get(), "Zerar_Valores_Mensais")->setChecked(true);
    // A yes is ready although no question should come: if one did, the run would go on and the
    // checks below would fail.
    mensagens->responder({true});
    Clica(j.get(), "Botao_Gerar");
    QCOMPARE(mensagens->textos(),
             QStringList{QStringLiteral("Atenção, procedimento cancelado, Folha Fechada! A folha "
                                        "12/2019 está fechada e tem lançamentos, que seriam "
                                        "excluídos com os de todas as folhas.")});
    // The entry from init and the December one.
    QCOMPARE(contagem("FINANCEIRO"), 2);
    QVERIFY(Botao(j.get(), "Botao_Gerar")->isEnabled());
  }

  // Entries are never written into a closed payroll, as with every payroll tool.
  void folhaFechadaNadaMuda() {
    // There is no condition, so each period in the table is closed, the current one among them.
    con().executar(QStringLiteral("UPDATE PARAMETROS SET SITUACAO = 'FECHADA'"));
    auto j = mensal(planilhaMensal("10,00"));
    Clica(j.get(), "Botao_Gerar");
    QCOMPARE(mensagens->textos(),
             QStringList{QStringLiteral("Atenção, procedimento cancelado, Folha Fechada!")});
    QCOMPARE(contagem("FINANCEIRO"), 1);
    QCOMPARE(con().valor(QStringLiteral("SELECT IDSERVIDOR FROM FINANCEIRO")).texto(),
             QStringLiteral("00000009"));
  }

  void mensalCelulaRuimDeixaJanelaUsavel() {
    auto j = mensal(planilhaMensal("R$"));
    Clica(j.get(), "Botao_Gerar");
    QCOMPARE(mensagens->quantidade(), 1);
    QVERIFY(mensagens->ultimo().contains(QStringLiteral("linha 2, coluna Q")));
    QCOMPARE(contagem("FINANCEIRO"), 1);
    // After an error both buttons must work again, or the user could neither retry nor close the
    // window.
    QVERIFY(Botao(j.get(), "Botao_Gerar")->isEnabled());
    QVERIFY(Botao(j.get(), "Botao_Fechar")->isEnabled());
  }

  // A sheet of another separator, or garbage, is refused naming its line, with or without
  // "Zerar valores mensais": nothing is asked and nothing deleted.
  void mensalPlanilhaRuimNadaMuda_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("zerar");
    // Split at "|", this line would have event 7 in column N; as it is not, no cell from N on is
    // filled.
    const QString outroSeparador =
        QStringLiteral("A|B|C|D|E\r\n||||1|||||||||7|GRATIFICACAO||10|0\r\n");
    const QString lixo = QStringLiteral("A;B;C;D;E\r\nnão é uma planilha da folha\r\n");
    QTest::newRow("outro separador") << outroSeparador << false;
    QTest::newRow("outro separador, zerando") << outroSeparador << true;
    QTest::newRow("lixo") << lixo << false;
    QTest::newRow("lixo, zerando") << lixo << true;
  }
  void mensalPlanilhaRuimNadaMuda() {
    QFETCH(QString, texto);
    QFETCH(bool, zerar);
    // Counted before the run, since init's registers may hold events already; the import must not
    // leave a new one behind when it refuses the sheet.
    const int eventos = contagem("EVENTOS");
    auto j = mensal(arquivo(QStringLiteral("ruim.csv"), texto));
    Controle<QCheckBox>(j.get(), "Zerar_Valores_Mensais")->setChecked(zerar);
    mensagens->responder({true});
    Clica(j.get(), "Botao_Gerar");
    // A single message, the refusal, proves that the question was not asked even with the box
    // ticked.
    QCOMPARE(mensagens->quantidade(), 1);
    // N to CJ are 75 columns, room for 15 events of five columns each.
    QVERIFY2(mensagens->ultimo().startsWith(
                 QStringLiteral("Atenção, linha 2 da planilha: nenhum evento nas colunas N a CJ")),
             qPrintable(mensagens->ultimo()));
    QCOMPARE(contagem("FINANCEIRO"), 1);
    QCOMPARE(contagem("EVENTOS"), eventos);
    QVERIFY(Botao(j.get(), "Botao_Gerar")->isEnabled());
  }

  // A sound sheet is imported, with or without "Zerar", and the end says how much.
  void mensalImportadaDizQuanto_data() {
    QTest::addColumn<bool>("zerar");
    QTest::addColumn<int>("financeiro");
    QTest::addColumn<QString>("contagem");
    // The entry from init stays beside the new one, which makes 2.
    QTest::newRow("sem zerar") << false << 2
                               << "1 lançamento incluído, 0 mantidos como já estavam na folha, 0 "
                                  "substituídos e 0 recusados. Eventos incluídos no cadastro: 007 "
                                  "- GRATIFICACAO (linha 2, coluna N).";
    // The entry from init is deleted and counted as replaced, which leaves only the new one.
    QTest::newRow("zerando")
        << true << 1
        << "1 lançamento incluído, 0 mantidos como já estavam na folha, 1 "
           "substituído e 0 recusados. Os substituídos são os lançamentos "
           "que havia em todas as folhas, excluídos por \"Zerar valores "
           "mensais\". Eventos incluídos no cadastro: 007 - GRATIFICACAO (linha 2, coluna N).";
  }
  void mensalImportadaDizQuanto() {
    QFETCH(bool, zerar);
    QFETCH(int, financeiro);
    // This local text hides the member function of the same name, which is why the count below is
    // called through this.
    QFETCH(QString, contagem);
    auto j = mensal(planilhaMensal("10,00"));
    Controle<QCheckBox>(j.get(), "Zerar_Valores_Mensais")->setChecked(zerar);
    // Without "Zerar" no question comes and the answer is left unused.
    mensagens->responder({true});
    Clica(j.get(), "Botao_Gerar");
    // Nothing in the list to read: an information.
    QCOMPARE(mensagens->ultimo(), QStringLiteral("Importação concluída na folha 01/2020, com 1 "
                                                 "evento(s) novo(s) no cadastro: ") +
                                      contagem);
    QCOMPARE(mensagens->pedidos().last().tipo, TipoMensagem::Informacao);
    QCOMPARE(this->contagem("FINANCEIRO"), financeiro);
    // The window is never shown, so isVisible would be false in either case; isHidden tells
    // whether the list itself was hidden.
    QVERIFY(Controle<QListWidget>(j.get(), "ListBox1")->isHidden());
  }

  // An entry the period holds already is kept as it is: a second run of the sheet with another
  // amount says so, counts it, and lists it with both amounts; a new entry of the same sheet is
  // booked.
  void mensalMantidoNaLista() {
    // The first run books event 007 with 150,00, which the second run then finds in the payroll.
    auto j = mensal(planilhaMensal("150,00"));
    // Shown so that the layout has real sizes for the width check further down.
    j->show();
    Clica(j.get(), "Botao_Gerar");
    mensagens->limpar();
    // Event 7 comes again with 175,00 in Q, and a second group starts at S: event 8, its name in
    // T, no reference in U, 1,00 in V and 0 in W.
    const QString caminho = arquivo(QStringLiteral("outra.csv"),
                                    QStringLiteral("A;B;C;D;E\r\n;;;;1;;;;;;;;;7;GRATIFICACAO;;"
                                                   "175,00;0;8;OUTRO;;1,00;0\r\n"));
    Controle<QLabel>(j.get(), "Arquivo")->setText(caminho);
    Clica(j.get(), "Botao_Gerar");
    QCOMPARE(mensagens->textos(),
             QStringList{QStringLiteral(
                 "Atenção, importação concluída na folha 01/2020, com 1 evento(s) novo(s) no "
                 "cadastro: 1 lançamento incluído, 1 mantido como já estava na folha, 0 "
                 "substituídos e 0 recusados. Dos mantidos, 1 está na folha com tipo, valor ou "
                 "referência diferente do da planilha; a lista mostra os dois. Eventos incluídos "
                 "no cadastro: 008 - OUTRO (linha 2, coluna S).")});
    // A line in the list needs reading, so the end is a warning, unlike a run that leaves the list
    // hidden.
    QCOMPARE(mensagens->pedidos().last().tipo, TipoMensagem::Atencao);
    auto* lista = Controle<QListWidget>(j.get(), "ListBox1");
    QVERIFY(!lista->isHidden());
    QCOMPARE(lista->count(), 1);
    QCOMPARE(lista->item(0)->text(), QStringLiteral("Linha 2 - Servidor : 00000001 Evento : 007 "
                                                    "mantido: na folha C 150,00, na planilha C "
                                                    "175,00"));
    // Applies the pending layout at once, without waiting for the event loop; the viewport could
    // otherwise still have its width from before the list appeared.
    j->layout()->activate();
    // The whole text must fit in one line, or the amounts at its end would be cut off.
    QVERIFY(lista->fontMetrics().horizontalAdvance(lista->item(0)->text()) <
            lista->viewport()->width());
    // The stored amount is still that of the first run: the sheet's 175,00 did not replace it.
    QCOMPARE(con()
                 .valor(QStringLiteral("SELECT N_VALOR FROM FINANCEIRO WHERE IDEVENTO = '007'"))
                 .dinheiro()
                 .textoSimples(),
             QStringLiteral("150.00"));
  }

  // An amount in the credit column of a debit event (a union fee) is booked as the sheet says,
  // a credit, but never in silence: listed with both kinds, and the end is a warning. A group
  // on its event's side is not listed.
  void mensalLadoContrarioAoEvento() {
    // Both events are registered beforehand, so the run adds none and takes their kinds from here:
    // 501 is a debit, 010 a credit.
    Insere(con(), EventoTeste{.id = "501", .nome = "SINDICATO", .tipo = "D"});
    Insere(con(), EventoTeste{.id = "010", .nome = "GRATIFICACAO", .tipo = "C"});
    // Each group has its amount in the fourth column, the credit: 150,00 in Q for 010, which
    // agrees with its event, and 45,00 in V for 501, which does not.
    auto j = mensal(arquivo(QStringLiteral("sindicato.csv"),
                            QStringLiteral("A;B;C;D;E\r\n;;;;1;;;;;;;;;010;GRATIFICACAO;;150,00;0;"
                                           "501;SINDICATO;1%;45,00;0\r\n")));
    j->show();
    Clica(j.get(), "Botao_Gerar");
    QCOMPARE(mensagens->textos(),
             QStringList{QStringLiteral(
                 "Atenção, importação concluída na folha 01/2020, com 0 evento(s) novo(s) no "
                 "cadastro: 2 lançamentos incluídos, 0 mantidos como já estavam na folha, 0 "
                 "substituídos e 0 recusados. Dos incluídos, 1 está no lado contrário ao tipo do "
                 "evento (crédito num evento de débito, ou o inverso), como a planilha traz; a "
                 "lista mostra cada um: confira-os.")});
    QCOMPARE(mensagens->pedidos().last().tipo, TipoMensagem::Atencao);
    auto* lista = Controle<QListWidget>(j.get(), "ListBox1");
    QVERIFY(!lista->isHidden());
    // Only 501 is listed; 010 is on its event's side.
    QCOMPARE(lista->count(), 1);
    QCOMPARE(lista->item(0)->text(),
             QStringLiteral("Linha 2 - Servidor : 00000001 Evento : 501 lançado como crédito "
                            "(C 45,00), mas o evento é de débito (D) em \"Eventos\""));
    j->layout()->activate();
    QVERIFY(lista->fontMetrics().horizontalAdvance(lista->item(0)->text()) <
            lista->viewport()->width());
    // The kind stored is the sheet's C, not the D of the event.
    QCOMPARE(
        con().valor(QStringLiteral("SELECT TIPO FROM FINANCEIRO WHERE IDEVENTO = '501'")).texto(),
        QStringLiteral("C"));
  }

  // A sheet separated by commas whose amounts a comma may have split is refused naming the
  // line and cell, before "Zerar" asks or deletes anything.
  void mensalValorAmbiguoNadaMuda() {
    const int eventos = contagem("EVENTOS");
    // Splitting at commas breaks the amount in two: 10 lands in Q, 00 in R and the final 0 in S.
    // The cells alone cannot tell this from a credit of 10 followed by a debit of 00.
    auto j =
        mensal(arquivo(QStringLiteral("virgulas.csv"),
                       QStringLiteral("A,B,C,D,E\r\n,,,,1,,,,,,,,,7,GRATIFICACAO,,10,00,0\r\n")));
    // Ticked with a yes queued, so that a question or a deletion coming before the refusal would
    // show in the checks below.
    Controle<QCheckBox>(j.get(), "Zerar_Valores_Mensais")->setChecked(true);
    mensagens->responder({true});
    Clica(j.get(), "Botao_Gerar");
    QCOMPARE(mensagens->quantidade(), 1);
    QVERIFY2(mensagens->ultimo().startsWith(
                 QStringLiteral("Atenção, linha 2, coluna Q da planilha: valor ambíguo (\"10\").")),
             qPrintable(mensagens->ultimo()));
    QCOMPARE(contagem("FINANCEIRO"), 1);
    QCOMPARE(contagem("EVENTOS"), eventos);
    QVERIFY(Botao(j.get(), "Botao_Gerar")->isEnabled());
  }

  // Rejected lines are listed with their reason; when every line is rejected the end says
  // that nothing was imported and why, and nothing changed.
  void mensalLinhasRecusadas() {
    const QString caminho =
        arquivo(QStringLiteral("recusas.csv"),
                QStringLiteral("A;B;C;D;E\r\n;;;;1;;;;;;;;;7;GRATIFICACAO;;-10,00;0\r\n"
                               ";;;;77;;;;;;;;;7;GRATIFICACAO;;10,00;0\r\n"));
    auto j = mensal(caminho);
    j->show();
    Clica(j.get(), "Botao_Gerar");
    // The message shows the path with the system's own separators, so the expected text converts
    // it the same way.
    QCOMPARE(mensagens->textos(),
             QStringList{QStringLiteral("Atenção, nenhuma linha do arquivo %1 foi importada.\n\n"
                                        "Na folha 01/2020: 0 lançamentos incluídos, 0 mantidos "
                                        "como já estavam na folha, 0 substituídos e 2 recusados. "
                                        "A lista mostra os recusados, com o motivo. Nada foi "
                                        "excluído nem alterado.")
                             .arg(QDir::toNativeSeparators(caminho))});
    auto* lista = Controle<QListWidget>(j.get(), "ListBox1");
    QVERIFY(!lista->isHidden());
    QCOMPARE(lista->count(), 2);
    QCOMPARE(lista->item(0)->text(), QStringLiteral("Linha 2 - Servidor : 00000001 Motivo : valor "
                                                    "negativo (coluna Q: -10,00)"));
    QCOMPARE(lista->item(1)->text(),
             QStringLiteral("Linha 3 - Servidor : 00000077 Motivo : servidor não cadastrado"));
    // The window grows to the list: each line is read whole, and a dozen fit at once.
    j->layout()->activate();
    for (int i = 0; i < lista->count(); ++i)
      QVERIFY2(lista->fontMetrics().horizontalAdvance(lista->item(i)->text()) <
                   lista->viewport()->width(),
               qPrintable(lista->item(i)->text()));
    QVERIFY(lista->viewport()->height() >= 10 * lista->fontMetrics().lineSpacing());
    QCOMPARE(contagem("FINANCEIRO"), 1);
  }

  void servidoresSenhaErradaNadaMuda() {
    // The one employee whose presence shows that the register was left alone.
    Insere(con(), ServidorTeste{.id = "00000009"});
    TFrm_SICAP_Importar_Servidores j;
    QCOMPARE(j.windowTitle(), QStringLiteral("Importação CSV - Servidores e Mensal"));
    Edicao(&j, "Senha")->setText(QStringLiteral("OUTRA"));
    Clica(&j, "Botao_Gerar");
    QCOMPARE(mensagens->textos(), QStringList{kSenhaNaoConfere});
    QCOMPARE(contagem("SERVIDORES"), 1);
  }

  void servidoresConfirmacaoRecusadaNadaMuda() {
    Insere(con(), ServidorTeste{.id = "00000009"});
    // This window, too, finds its sheet by a fixed name under the module's folder, so the folder
    // must exist before the file is written.
    QDir(modulo->pasta()).mkpath(QStringLiteral("Tamaril"));
    // The CPF is in A and the number in B; 70 separators more reach column 72, BT, which holds
    // 100000. The grid checked below shows that as 1.000,00, so the cell is read in cents.
    arquivo(QStringLiteral("Tamaril/funcionarios.csv"),
            QStringLiteral("CPF;MATRICULA\r\n12345678909;1") + QString(70, u';') +
                QStringLiteral("100000\r\n"));
    TFrm_SICAP_Importar_Servidores j;
    Edicao(&j, "Senha")->setText(kSenha);
    // Refused first: the question is the only message and the register keeps its employee. The
    // same window is then clicked again with a yes.
    mensagens->responder({false});
    Clica(&j, "Botao_Gerar");
    const QString confirmacao = QStringLiteral(
        "Confirma a importação? O conteúdo das tabelas SERVIDORES, CARGOS, PCCS, CENTROS e "
        "LOCACOES será substituído pela única linha lida da planilha.");
    QCOMPARE(mensagens->textos(), QStringList{confirmacao});
    QCOMPARE(con().valor(QStringLiteral("SELECT IDSERVIDOR FROM SERVIDORES")).texto(),
             QStringLiteral("00000009"));
    mensagens->limpar();
    mensagens->responder({true});
    Clica(&j, "Botao_Gerar");
    // The employee the sheet does not bring stays while his entry names him, and is told.
    QCOMPARE(mensagens->textos(),
             (QStringList{confirmacao,
                          QStringLiteral("Atenção, importação concluída: 1 servidor gravado, com "
                                         "o registro mensal de 01/2020.\n\nFicaram como estavam, "
                                         "porque outros registros ainda os nomeiam, sem estar na "
                                         "planilha:\nO servidor 00000009 ficou como estava, "
                                         "porque tem o lançamento do evento 100 em 01/2020.")}));
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Atencao);
    QVERIFY(Botao(&j, "Botao_Gerar")->isEnabled());
    // Employee 00000001 from the sheet and 00000009, kept because the entry from init names him.
    QCOMPARE(contagem("SERVIDORES"), 2);
    // The grids show what the run stored.
    const QAbstractItemModel* servidores = Controle<QTableView>(&j, "DBGrid1")->model();
    QCOMPARE(servidores->rowCount(), 2);
    QCOMPARE(servidores->index(0, 0).data().toString(), QStringLiteral("00000001"));
    // The sheet brings the CPF as bare digits; the grid shows it with its punctuation.
    QCOMPARE(servidores->index(0, 2).data().toString(), QStringLiteral("123.456.789-09"));
    QCOMPARE(servidores->index(1, 0).data().toString(), QStringLiteral("00000009"));
    const QAbstractItemModel* referencias = Controle<QTableView>(&j, "DBGrid3")->model();
    QCOMPARE(referencias->rowCount(), 1);
    QCOMPARE(referencias->index(0, 3).data().toString(), QStringLiteral("1.000,00"));
    QCOMPARE(Controle<QTableView>(&j, "DBGrid2")->model()->rowCount(), 1);
  }

  // A cell the register cannot hold as written (a birth date that is no day) refuses the
  // sheet before the question, naming its row and column: the register stays.
  void servidoresCelulaImpossivelNadaMuda() {
    Insere(con(), ServidorTeste{.id = "00000009"});
    QDir(modulo->pasta()).mkpath(QStringLiteral("Tamaril"));
    // The date stands in D, the fourth column, so 68 separators reach the same column BT as 70 do
    // from B. Only the date is wrong.
    arquivo(QStringLiteral("Tamaril/funcionarios.csv"),
            QStringLiteral("CPF;MATRICULA\r\n12345678909;1;;31/02/1980") + QString(68, u';') +
                QStringLiteral("100000\r\n"));
    TFrm_SICAP_Importar_Servidores j;
    Edicao(&j, "Senha")->setText(kSenha);
    // A yes is queued, yet the error must be the only message, which shows that the cells are
    // checked before the question.
    mensagens->responder({true});
    Clica(&j, "Botao_Gerar");
    QCOMPARE(mensagens->textos(),
             QStringList{QStringLiteral("Atenção, linha 2, coluna D da planilha: data de "
                                        "nascimento inválida (\"31/02/1980\").\n\nNada foi "
                                        "importado.")});
    QCOMPARE(con().valor(QStringLiteral("SELECT IDSERVIDOR FROM SERVIDORES")).texto(),
             QStringLiteral("00000009"));
    QCOMPARE(contagem("SERVIDORES"), 1);
    QVERIFY(Botao(&j, "Botao_Gerar")->isEnabled());
  }

  // No sheet is written here, so the click must end in one error message instead of a question.
  void servidoresSemArquivo() {
    TFrm_SICAP_Importar_Servidores j;
    Edicao(&j, "Senha")->setText(kSenha);
    Clica(&j, "Botao_Gerar");
    QCOMPARE(mensagens->quantidade(), 1);
    QVERIFY(mensagens->ultimo().startsWith(QStringLiteral("Versão do Ms-ExcelIncompatível")));
    QCOMPARE(mensagens->pedidos()[0].titulo, QStringLiteral("Erro"));
  }

  void siopeSenhaErradaNadaMuda() {
    // A row to lose: it must outlast the refused password and be gone after the confirmed import.
    con().executar(QStringLiteral("INSERT INTO CATEGORIATIPO (I_TIPO, TIPO) VALUES (1, 'A')"));
    QDir(modulo->pasta()).mkpath(QStringLiteral("A"));
    arquivo(QStringLiteral("A/CATEGORIATIPO.csv"), QStringLiteral("5;NOVO\r\n"));
    TFrm_Excel3 j;
    QCOMPARE(j.windowTitle(), QStringLiteral("SIOPE - Tipos de Categorias"));
    Edicao(&j, "Senha")->setText(QStringLiteral("OUTRA"));
    Clica(&j, "Botao_Gerar");
    QCOMPARE(mensagens->textos(), QStringList{kSenhaNaoConfere});
    QCOMPARE(con().valor(QStringLiteral("SELECT TIPO FROM CATEGORIATIPO")).texto(),
             QStringLiteral("A"));
    mensagens->limpar();
    // The same window goes on with the right password, so the refusal must have left it usable.
    Edicao(&j, "Senha")->setText(kSenha);
    mensagens->responder({true});
    Clica(&j, "Botao_Gerar");
    QCOMPARE(mensagens->textos(),
             (QStringList{QStringLiteral("Confirma a importação? O conteúdo da tabela "
                                         "CATEGORIATIPO será substituído pela única linha lida da "
                                         "planilha."),
                          QStringLiteral("Tabela CATEGORIATIPO importada: 1 código gravado.")}));
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Informacao);
    // valor is read as a single value, so code and name are joined into one text: 5 and NOVO give
    // "5NOVO". The old row 1, A is no longer there.
    QCOMPARE(con().valor(QStringLiteral("SELECT I_TIPO || TIPO FROM CATEGORIATIPO")).texto(),
             QStringLiteral("5NOVO"));
  }

  // A repeated code ends the import with a warning that names its row.
  void siopeRepetidoAvisado() {
    importaTiposDeCategoria(QStringLiteral("5;NOVO\r\n5;OUTRO\r\n"));
    // The first request is the question, which announces the repeated line before anything is
    // replaced; the last is the closing warning, which names it.
    QCOMPARE(mensagens->pedidos().first().texto,
             QStringLiteral("Confirma a importação? O conteúdo da tabela CATEGORIATIPO será "
                            "substituído pela única linha lida da planilha. 1 linha repete o "
                            "código de uma linha anterior e fica de fora (a lista vem no fim)."));
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Atencao);
    QVERIFY2(mensagens->ultimo().contains(QStringLiteral("Linha 2: código 5 repetido")),
             qPrintable(mensagens->ultimo()));
    QCOMPARE(con().valor(QStringLiteral("SELECT I_TIPO || TIPO FROM CATEGORIATIPO")).texto(),
             QStringLiteral("5NOVO"));
  }

  // A code sheet with blank lines only is refused before the question: the table stays.
  void siopeSemDadosNadaMuda() {
    con().executar(QStringLiteral("INSERT INTO CATEGORIATIPO (I_TIPO, TIPO) VALUES (1, 'A')"));
    // One empty line and one with two empty cells. importaTiposDeCategoria queues a yes, but the
    // refusal must be the only message.
    importaTiposDeCategoria(QStringLiteral("\r\n;\r\n"));
    QCOMPARE(mensagens->textos(), QStringList{planilha::kPlanilhaSemDados});
    QCOMPARE(contagem("CATEGORIATIPO"), 1);
  }

  // The titles are set on construction, so temporary windows that are never shown are enough.
  void siopeTitulos() {
    QCOMPARE(TFrm_Excel2().windowTitle(), QStringLiteral("SIOPE - Local Exercício da Função"));
    QCOMPARE(TFrm_Excel4().windowTitle(), QStringLiteral("SIOPE - Categorias"));
  }
};

// Supplies main with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source, not in a header.
QTEST_MAIN(TstFrmImportacoesPlanilhas)
#include "tst_frm_importacoes_planilhas.moc"

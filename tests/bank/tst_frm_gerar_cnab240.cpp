/*
 * Drives the bank-file dialogs as a clerk would, against a database rebuilt for each test, and
 * checks the messages, the proposed names and the fields of the files written. A test inserts an
 * agreement and employees, builds a dialog, chooses the agreement and then a filter, fills the
 * date and NSA, and presses a button. Hooks stand in for the save box and the report preview, and
 * modal lookups are answered by handlers registered before they open. The hooks and Global outlive
 * a single test, so init and cleanup put them back. The output folder is shared by the whole run.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "app/dados/Transacao.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uMenuPrincipal.h"
#include "bank/Cnab240.h"
#include "bank/janelas/RegistraBanco.h"
#include "bank/janelas/uFrm_GerarCNAB240.h"
#include "bank/janelas/uFrm_GerarCNAB240_NSGD.h"
#include "bank/janelas/uFrm_GerarCNABSIAC240.h"
#include "bank/janelas/uFrm_GerarSIACC150_NSGD.h"
#include "registers/ProtocoloProcura.h"
#include "registers/uFrm_PesqConvenios.h"
#include "reports/engine/JanelaPrevia.h"
#include "shell/uPadroesMenu.h"
#include "support/ArquivoTeste.h"
#include "support/ControlesTeste.h"
#include "support/DocumentoTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"
#include "support/ProcuraTeste.h"

namespace {

// The refusal of an NSA that is not a positive number of up to six digits.
const QString kMensagemNsa =
    QStringLiteral("Atenção, procedimento cancelado! Informe NSA - Número Sequencial do Arquivo");

// Inserts one agreement whose values the later checks count on: account 000300012345 with digit 6,
// number 123456, commitment 02/0001. Changing one here changes the expected fields of the files
// and of the authorisation report. remessa is the last file number used, from which
// nsaAutomaticoEValidado expects the next one.
void InsereConvenio(bd::Conexao& con, const QString& codigo, const QString& banco,
                    int remessa = 0) {
  // The column list and the VALUES list are matched by position, so a column added to one needs
  // its value at the same place in the other.
  con.executar(
      QStringLiteral(
          "INSERT INTO CONVENIOS (COD_CONVENIO, CONVENIO, EMPRESA_BANCO_CODIGO, EMPRESA_BANCO, "
          "EMPRESA_NUMEROCONVENIO, AGENCIA, AGENCIA_DIGITO, CONTACORRENTE, CONTACORRENTE_DIGITO, "
          "EMPRESA, EMPRESA_CNPJ, EMPRESA_ENDERECO, EMPRESA_NUMERO, EMPRESA_BAIRRO, "
          "EMPRESA_CIDADE, EMPRESA_CEP1, EMPRESA_CEP2, TIPO_COMPROMISSO, CODIGO_COMPROMISSO, "
          "REMESSA) VALUES (:C, 'FOLHA', :B, 'BANCO', '123456', '01234', '5', '000300012345', "
          "'6', 'PREFEITURA', '12345678000195', 'RUA A', '00100', 'CENTRO', 'MACEIO', '57000', "
          "'123', '02', '0001', :R)"),
      {{QStringLiteral("C"), codigo},
       {QStringLiteral("B"), banco},
       {QStringLiteral("R"), remessa}});
  // Bradesco's file takes the account's last seven digits and the agreement number's last
  // five: the others are zeros there.
  if (banco == u"237")
    con.executar(QStringLiteral("UPDATE CONVENIOS SET CONTACORRENTE = '000000012345', "
                                "EMPRESA_NUMEROCONVENIO = '023456' WHERE COD_CONVENIO = :C"),
                 {{QStringLiteral("C"), codigo}});
}

// Inserts an employee called ANA with a month record of 100,00 gross and net. The bank code gets
// two leading zeros, so 104 is stored as 00104 while the agreement holds 104: the dialogs have to
// match them by their digits. Tests that need several people rename them afterwards.
void InsereServidor(bd::Conexao& con, const QString& id, const QString& banco) {
  ::Insere(con,
           ServidorTeste{
               .id = id, .nome = QStringLiteral("ANA"), .banco = QStringLiteral("00") + banco});
  ::Insere(con, MensalTeste{.servidor = id, .bruto = R("100,00"), .liquido = R("100,00")});
  // Account, digits, operation and CPF are the same for each employee inserted, so a test that
  // tells people apart must use the id or change these columns itself.
  con.executar(QStringLiteral("UPDATE SERVIDORES SET BANCO_AGENCIA = '01234', "
                              "BANCO_AGENCIA_DIGITO = '1', BANCO_CONTA = '000000012345', "
                              "BANCO_CONTA_DIGITO = '2', BANCO_OPERACAO = '037', "
                              "CPF = '529.982.247-25' WHERE IDSERVIDOR = :ID"),
               {{QStringLiteral("ID"), id}});
}

// A CNAB 240 dialog by its class; "Bradesco" is TFrm_GerarCNAB240 opened in Bradesco mode.
std::unique_ptr<TFrm_Remessa240> CriaDialogo(const QString& qual, bd::Conexao& con) {
  // The mode is set before the dialog is built, and is also put back to 0 for the other names, so
  // that a mode left by an earlier call does not carry over.
  Global.BancoRemessa = qual == u"Bradesco" ? 237 : 0;
  if (qual == u"TFrm_GerarCNAB240_NSGD") return std::make_unique<TFrm_GerarCNAB240_NSGD>(con);
  if (qual == u"TFrm_GerarCNABSIAC240") return std::make_unique<TFrm_GerarCNABSIAC240>(con);
  if (qual == u"TFrm_GerarSIACC150_NSGD") return std::make_unique<TFrm_GerarSIACC150_NSGD>(con);
  if (qual == u"TFrm_BancoDoBrasil") return std::make_unique<TFrm_BancoDoBrasil>(con);
  if (qual == u"TFrm_GerarCNAB240" || qual == u"Bradesco")
    return std::make_unique<TFrm_GerarCNAB240>(con);
  // qFatal ends the program, which is why nothing is returned after it: a misspelt name in a data
  // row stops the run instead of testing another dialog.
  qFatal("no dialog %s", qPrintable(qual));
}

// What a list shows: its item, or the value outside its items that it still shows.
QString Mostrado(const QComboBox* lista) {
  // An index of -1 means that no item is current. For an agreement of bank 341 the list, which
  // holds 001, 104 and 237, stays at -1 and the code is read from the placeholder.
  return lista->currentIndex() >= 0 ? lista->currentText() : lista->placeholderText();
}

}  // namespace

// The CNAB 240 dialogs on real widgets and a real database: the date and NSA edits, the
// agreement and the filters, the proposed names and the files they write.
class TstFrmGerarCnab240 : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  // Built after modulo and destroyed before it. It collects the message boxes as text and type, so
  // a test can compare them without anybody closing a box.
  std::optional<GravadorMensagens> mensagens;
  // One folder for the whole run, removed when the test object is destroyed. Files of earlier
  // tests and data rows are still in it, so a test that checks for a missing file or an empty
  // folder needs a name or subfolder of its own.
  QTemporaryDir saida;
  // init empties it, so an empty value after a refused generation shows that the save box was
  // never reached.
  QString sugerido;  // what the last save box proposed
  // Usable only between init and cleanup, since it dereferences modulo.
  bd::Conexao& con() { return modulo->conexao(); }

  // The save box answers `caminho` (empty: cancelled).
  void respondeArquivo(const QString& caminho) {
    TFrm_Remessa240::instalaEscolhaArquivo(
        [this, caminho](QWidget*, const QString& sugestao, const QString&) {
          sugerido = sugestao;
          return caminho;
        });
  }

  // Picks the agreement at a zero-based row of the lookup: with 001 and 002 inserted, row 1 is
  // 002. The filters need an agreement first, so tests call this before filtraServidor.
  static void escolheConvenio(TFrm_Remessa240& f, int linha = 0) {
    // The handler is registered before the lookup is opened because the lookup is modal: code
    // placed after EscolheConvenio would run only once it had closed.
    NaJanelaModal(QStringLiteral("TFrm_PesqConvenios"),
                  [linha](QDialog& d) { static_cast<TFrm_PesqConvenios&>(d).Escolhe(linha); });
    f.EscolheConvenio();
  }
  // Filters the selection down to one employee through the dialog's own button. The answer to the
  // lookup is prepared first, as the click opens it.
  static void filtraServidor(TFrm_Remessa240& f, const QString& id) {
    EscolheNaProcuraModal(QStringLiteral("TFrm_ProcuraServidor"), id);
    Clica(&f, "bMatricula");
  }
  // The dialog shown and active, as the clerk has it, so that the focus moves.
  static void ativa(QWidget* f) {
    f->show();
    // Qt gives keyboard focus only inside the active window. Without this step hasFocus() would
    // stay false and the focus checks would fail whatever the dialog does.
    QApplication::setActiveWindow(f);
    // QVERIFY returns from this helper and not from the test that called it; the failure is
    // recorded and the test goes on.
    QVERIFY(QTest::qWaitForWindowActive(f));
  }
  // Fills the parts in the order of the form. Cola also makes the edit react as when it is left:
  // anoAoSair gets 2009 out of 9 through it. An impossible date therefore may already raise
  // messages here, and tests that judge a later message clear the recorder after this call.
  static void digitaData(QWidget* f, const QString& dia, const QString& mes, const QString& ano) {
    Cola(Edicao(f, "Dia"), dia);
    Cola(Edicao(f, "Mes"), mes);
    Cola(Edicao(f, "Ano"), ano);
  }

  // The installation's settings every credit file needs: the SIACC 240 address and the
  // Bradesco ledger codes.
  static bool poeAjustesDosBancos() {
    // Appends to the settings file of the test's own installation. The text begins with a line
    // break so that the section header stands on a line of its own whatever the file ended with.
    QFile ini(QDir(Global.PastaSistema).filePath(QStringLiteral("clientes.ini")));
    if (!ini.open(QIODevice::Append)) return false;
    ini.write(
        "\r\n[bancos]\r\nsiacc240_numero=12\r\nsiacc240_cep=57051-000\r\n"
        "bradesco_razao_empresa=07050\r\nbradesco_razao_servidores=07052\r\n");
    // ini is closed, and its text written out, when it goes out of scope here, before the caller
    // builds a dialog that reads the settings.
    return true;
  }

 private slots:
  // Runs once before the tests. The menu finds its dialogs, and the dialogs their lookups, by
  // class name in a registry, and that registry has to be filled before either is opened.
  void initTestCase() {
    cad::RegistraJanelasProcura();
    RegistraJanelasBanco();
  }
  // Runs before each test function and each data row. The new modulo brings a new database, which
  // is why so many tests can insert agreement 001 again.
  void init() {
    modulo.emplace();
    mensagens.emplace();
    // The payroll month, January 2020, is separate from the payment date typed in the dialog. It
    // shows up in the files, as in "Salario 01/2020", and in the refusal that names the folha
    // 01/2020.
    Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("01"), QStringLiteral("2020"));
    // Global lives as long as the process, so the automatic numbering and the bank mode changed by
    // one test are put back for the next.
    Global.NSAAutomatico = false;
    Global.BancoRemessa = 0;
    sugerido.clear();
  }
  void cleanup() {
    // An installed hook may hold references to local variables of a test that has already
    // returned, so it must not stay installed. This also runs when the test stopped early at a
    // failed check.
    TFrm_Remessa240::instalaEscolhaArquivo({});
    // Taken down in the reverse order of init: the recorder first, then the module it was built
    // on.
    mensagens.reset();
    modulo.reset();
  }

  void menuAbreOsDialogos() {
    // The menu names its targets as text, so a dialog missing from the registration would still
    // compile; asking the registry for each name brings it out here.
    for (const char* nome : {"TFrm_GerarCNAB240_NSGD", "TFrm_GerarSIACC150_NSGD",
                             "TFrm_GerarCNABSIAC240", "TFrm_GerarCNAB240", "TFrm_BancoDoBrasil"})
      QVERIFY2(RegistroDeJanelas::temJanela(QString::fromLatin1(nome)), nome);
  }

  // Each menu item opens its dialog in its mode: the Banco do Brasil items hide the NSA,
  // "Bradesco" renames the dialog and its button.
  void abertoPeloMenu_data() {
    QTest::addColumn<QString>("legenda");
    QTest::addColumn<QString>("alvo");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<bool>("nsaVisivel");
    QTest::addColumn<int>("bancoRemessa");
    QTest::newRow("NSGD") << "Caixa Econômica Federal - CNAB 240 Padrão NSGD"
                          << "TFrm_GerarCNAB240_NSGD"
                          << "Caixa Econômica Federal - CNAB 240 Padrão NSGD" << true << 0;
    QTest::newRow("SIACC 150") << "Caixa Econômica Federal - SIACC 150 Padrão NSGD"
                               << "TFrm_GerarSIACC150_NSGD"
                               << "Caixa Econômica Federal - SIACC 150 Padrão NSGD" << true << 0;
    // The window title is not the caption of the menu item here: the item says "Caixa Econômica -
    // SIACC 240" and the dialog "Caixa Econômica Federal - CNAB SIACC 240".
    QTest::newRow("SIACC 240") << "Caixa Econômica - SIACC 240"
                               << "TFrm_GerarCNABSIAC240"
                               << "Caixa Econômica Federal - CNAB SIACC 240" << true << 0;
    QTest::newRow("Banco do Brasil") << "Banco do Brasil - CNAB 240"
                                     << "TFrm_GerarCNAB240"
                                     << "Banco do Brasil - CNAB 240" << false << 0;
    QTest::newRow("Bradesco") << "Bradesco"
                              << "TFrm_GerarCNAB240"
                              << "Bradesco - CNAB-240" << true << 237;
    QTest::newRow("Banco do Brasil 2019") << "Banco do Brasil - CNAB 240"
                                          << "TFrm_BancoDoBrasil"
                                          << "Banco do Brasil - CNAB 240" << false << 0;
  }
  void abertoPeloMenu() {
    QFETCH(QString, legenda);
    QFETCH(QString, alvo);
    QFETCH(QString, titulo);
    QFETCH(bool, nsaVisivel);
    QFETCH(int, bancoRemessa);
    // Starts from the opposite mode, so that the check at the end proves the menu item set the
    // value: the row expecting 237 starts at 0, a row expecting 0 starts at 237.
    Global.BancoRemessa = bancoRemessa == 237 ? 0 : 237;
    const ItemMenu* item = nullptr;
    // Both caption and target are compared because neither is unique: "Banco do Brasil - CNAB 240"
    // leads to two classes, and TFrm_GerarCNAB240 is opened by two items, one for each mode.
    for (const ItemMenu& i : ItensMenuPrincipal())
      if (QString::fromUtf16(i.legenda) == legenda && QString::fromLatin1(i.alvo) == alvo)
        item = &i;
    QVERIFY(item);
    // The comparisons in the handler run only if the dialog opens. Without this flag, an item that
    // opened nothing would pass.
    bool visto = false;
    NaJanelaModal(alvo, [&](QDialog& d) {
      visto = true;
      QCOMPARE(d.windowTitle(), titulo);
      QCOMPARE(Edicao(&d, "ED_NSA")->isVisible(), nsaVisivel);
    });
    // The handler is already registered, as this call opens the modal dialog.
    ExecutaItemMenu(*item, legenda, nullptr);
    QVERIFY(visto);
    // Looked at for this class alone, the one that works in two modes. For the other dialogs the
    // value may stay as the test left it.
    if (alvo == u"TFrm_GerarCNAB240") QCOMPARE(Global.BancoRemessa, bancoRemessa);
  }

  // Leaving the day pads it; an impossible day is refused and keeps the focus.
  void diaAoSair_data() {
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<bool>("ficaNoDia");
    QTest::addColumn<int>("tecla");
    QTest::newRow("5") << "5"
                       << "05" << QString() << false << int(Qt::Key_Tab);
    QTest::newRow("32") << "32"
                        << "32"
                        << "Dia Inválido !!!" << true << int(Qt::Key_Tab);
    // 00 gets the same message as 32, but the focus goes on to the month instead of staying in the
    // day.
    QTest::newRow("00") << "00"
                        << "00"
                        << "Dia Inválido !!!" << false << int(Qt::Key_Tab);
    QTest::newRow("5 Enter") << "5"
                             << "05" << QString() << false << int(Qt::Key_Return);
    QTest::newRow("32 Enter") << "32"
                              << "32"
                              << "Dia Inválido !!!" << true << int(Qt::Key_Return);
  }
  void diaAoSair() {
    QFETCH(QString, digitado);
    QFETCH(QString, texto);
    QFETCH(QString, mensagem);
    QFETCH(bool, ficaNoDia);
    QFETCH(int, tecla);
    TFrm_GerarCNAB240_NSGD f(con());
    ativa(&f);
    QLineEdit* dia = Edicao(&f, "Dia");
    dia->setFocus();
    // Drops whatever showing the dialog and moving the focus may have recorded, so the message
    // read below comes from the typed day.
    mensagens->limpar();
    // A full day moves on by itself; Enter on a refused one leaves it again, and is refused
    // again.
    QTest::keyClicks(dia, digitado);
    // A key is sent only while the day still has the focus. "5" is one digit and needs the key to
    // leave. "32" has jumped by itself, been refused and come back: the Tab row sends nothing
    // more, while the Enter row presses it and meets the refusal a second time. "00" has already
    // moved on, so its key is not used.
    if (dia->hasFocus() && (digitado.size() < 2 || tecla == Qt::Key_Return))
      QTest::keyClick(dia, Qt::Key(tecla));
    QCOMPARE(dia->text(), texto);
    QCOMPARE(mensagens->ultimo(), mensagem);
    QCOMPARE(dia->hasFocus(), ficaNoDia);
    // Checks where the focus went and not only that it left: a day that is not held must hand over
    // to the month.
    QCOMPARE(Edicao(&f, "Mes")->hasFocus(), !ficaNoDia);
  }

  // The agreement's bank shows in the list of the three banks, read only: the stored code
  // as its item, or as it is when outside them, with the bank's name beside it.
  void bancoNaLista_data() {
    QTest::addColumn<QString>("dialogo");
    QTest::addColumn<QString>("banco");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("indice");
    QTest::newRow("NSGD 001") << "TFrm_GerarCNAB240_NSGD"
                              << "001"
                              << "Banco do Brasil" << 0;
    QTest::newRow("NSGD 104") << "TFrm_GerarCNAB240_NSGD"
                              << "104"
                              << "Caixa Econômica Federal" << 1;
    QTest::newRow("NSGD 237") << "TFrm_GerarCNAB240_NSGD"
                              << "237"
                              << "Bradesco" << 2;
    // A bank outside the three offered: no item can be current, so the expected index is -1, and
    // the code 341 must still be readable in the control.
    QTest::newRow("NSGD fora da lista") << "TFrm_GerarCNAB240_NSGD"
                                        << "341"
                                        << "Itaú" << -1;
    QTest::newRow("SIACC 240") << "TFrm_GerarCNABSIAC240"
                               << "104"
                               << "Caixa Econômica Federal" << 1;
    QTest::newRow("Banco do Brasil") << "TFrm_GerarCNAB240"
                                     << "001"
                                     << "Banco do Brasil" << 0;
    QTest::newRow("Bradesco") << "Bradesco"
                              << "237"
                              << "Bradesco" << 2;
    QTest::newRow("Banco do Brasil 2019") << "TFrm_BancoDoBrasil"
                                          << "001"
                                          << "Banco do Brasil" << 0;
  }
  void bancoNaLista() {
    QFETCH(QString, dialogo);
    QFETCH(QString, banco);
    QFETCH(QString, nome);
    QFETCH(int, indice);
    InsereConvenio(con(), QStringLiteral("001"), banco);
    // No WHERE is needed, as the table has the one agreement inserted above.
    con().executar(QStringLiteral("UPDATE CONVENIOS SET EMPRESA_BANCO = :N"),
                   {{QStringLiteral("N"), nome}});
    const auto f = CriaDialogo(dialogo, con());
    f->show();
    QComboBox* lista = Lista(f.get(), "EMPRESA_BANCO_CODIGO");
    QVERIFY(lista);
    QStringList itens;
    for (int i = 0; i < lista->count(); ++i)
      itens << lista->itemText(i);
    QCOMPARE(itens, (QStringList{"001", "104", "237"}));
    // Before an agreement is chosen no bank may appear, not even the first of the list. The index
    // checked after the choice therefore comes from the agreement.
    QCOMPARE(lista->currentIndex(), -1);
    escolheConvenio(*f);
    QCOMPARE(lista->currentIndex(), indice);
    QCOMPARE(Mostrado(lista), banco);
    // The name is stored in mixed case and shown in capitals.
    QCOMPARE(Edicao(f.get(), "EMPRESA_BANCO")->text(), nome.toUpper());
    // Only shown: the clerk can neither pick another bank nor stop on it.
    QVERIFY(!lista->isEnabled());
    QCOMPARE(lista->focusPolicy(), Qt::NoFocus);
  }

  // Enter moves to the next control of the typing order from every control that is not a
  // button: the date parts, the NSA, the grid, the check box.
  void enterVaiAoSeguinte_data() {
    // ordem is a chain of control names. Enter is pressed on each but the last, so five names make
    // four presses. The last one is a button that is only reached, since Enter there would press
    // it.
    QTest::addColumn<QString>("dialogo");
    QTest::addColumn<bool>("semNSA");  // as the Banco do Brasil menu items open it
    QTest::addColumn<QStringList>("ordem");
    QTest::newRow("NSGD") << "TFrm_GerarCNAB240_NSGD" << false
                          << QStringList{"Dia", "Mes", "Ano", "ED_NSA", "bConvenio"};
    QTest::newRow("NSGD grade") << "TFrm_GerarCNAB240_NSGD" << false
                                << QStringList{"DBGrid1", "Botao_Autorizacao"};
    QTest::newRow("SIACC 240") << "TFrm_GerarCNABSIAC240" << false
                               << QStringList{"Dia", "Mes", "Ano", "ED_NSA", "bConvenio"};
    QTest::newRow("SIACC 240 grade")
        << "TFrm_GerarCNABSIAC240" << false << QStringList{"DBGrid1", "Botao_Autorizacao"};
    QTest::newRow("Banco do Brasil")
        << "TFrm_GerarCNAB240" << true << QStringList{"Dia", "Mes", "Ano", "bConvenio"};
    QTest::newRow("Banco do Brasil grade")
        << "TFrm_GerarCNAB240" << true << QStringList{"DBGrid1", "Botao_Autorizacao"};
    QTest::newRow("Banco do Brasil nome")
        << "TFrm_GerarCNAB240" << true << QStringList{"CBRemessaNome", "BitBtn1"};
    QTest::newRow("Bradesco") << "Bradesco" << false
                              << QStringList{"Dia", "Mes", "Ano", "ED_NSA", "bConvenio"};
    QTest::newRow("Bradesco grade")
        << "Bradesco" << false << QStringList{"DBGrid1", "Botao_Autorizacao"};
    QTest::newRow("Bradesco nome")
        << "Bradesco" << false << QStringList{"CBRemessaNome", "BitBtn1"};
    QTest::newRow("Banco do Brasil 2019")
        << "TFrm_BancoDoBrasil" << true << QStringList{"Dia", "Mes", "Ano", "bConvenio"};
    QTest::newRow("Banco do Brasil 2019 grade")
        << "TFrm_BancoDoBrasil" << true << QStringList{"DBGrid1", "Botao_Autorizacao"};
  }
  void enterVaiAoSeguinte() {
    QFETCH(QString, dialogo);
    QFETCH(bool, semNSA);
    QFETCH(QStringList, ordem);
    // The dialogs for bank 001 run with bank 104 too. For the typing order it is enough that
    // agreement and employee have the same bank, so that the filter selects one person.
    const QString banco = dialogo == u"Bradesco" ? QStringLiteral("237") : QStringLiteral("104");
    InsereConvenio(con(), QStringLiteral("001"), banco);
    InsereServidor(con(), QStringLiteral("00000001"), banco);
    const auto f = CriaDialogo(dialogo, con());
    // The tests build the dialog directly, without the menu item that hides the NSA and its label.
    // They are hidden by hand, and Enter in the year must then skip to bConvenio.
    if (semNSA) {
      Controle(f.get(), "Label23")->hide();
      Controle(f.get(), "ED_NSA")->hide();
    }
    f->show();
    escolheConvenio(*f);
    filtraServidor(*f, QStringLiteral("00000001"));
    // The lookups took the activation; the clerk is back in the dialog.
    ativa(f.get());
    // Valid values are set beforehand because leaving a date part checks it: an invalid day would
    // be refused and keep the focus, and the chain would stop there.
    for (const char* parte : {"Dia", "Mes", "Ano"})
      Edicao(f.get(), parte)->setText(QString::fromLatin1(parte) == u"Ano" ? "2020" : "05");
    Edicao(f.get(), "ED_NSA")->setText(QStringLiteral("000001"));
    // Cleared here so that the count at the end covers the Enter presses alone.
    mensagens->limpar();
    Controle(f.get(), qPrintable(ordem[0]))->setFocus();
    for (int i = 1; i < ordem.size(); ++i) {
      QWidget* de = QApplication::focusWidget();
      QVERIFY(de);
      // Makes sure that the key goes to the expected control; otherwise a wrong start could still
      // end on the right one.
      QCOMPARE(de->objectName(), ordem[i - 1]);
      QTest::keyClick(de, Qt::Key_Return);
      QCOMPARE(QApplication::focusWidget()->objectName(), ordem[i]);
    }
    // No Enter may raise a message, alter the day or, pressed in the grid, change the selection of
    // one employee.
    QCOMPARE(mensagens->quantidade(), 0);
    QCOMPARE(Edicao(f.get(), "Dia")->text(), QStringLiteral("05"));
    QCOMPARE(f->selecao().size(), 1);
  }

  // Enter on a button presses it, and Enter in the lookup it opens still picks there.
  void enterPressionaOBotao() {
    InsereConvenio(con(), QStringLiteral("001"), QStringLiteral("104"));
    InsereServidor(con(), QStringLiteral("00000001"), QStringLiteral("104"));
    TFrm_GerarCNAB240_NSGD f(con());
    ativa(&f);
    escolheConvenio(f);
    QPushButton* matricula = Botao(&f, "bMatricula");
    matricula->setFocus();
    // Prepared before the key press, because Enter on the button opens the modal lookup at once.
    EscolheNaProcuraModal(QStringLiteral("TFrm_ProcuraServidor"), QStringLiteral("00000001"));
    QTest::keyClick(matricula, Qt::Key_Return);
    QCOMPARE(f.selecao().size(), 1);
    // Only the start of the label is compared: the filter's number, its kind and the id.
    QVERIFY(Controle<QLabel>(&f, "L_Filtro")
                ->text()
                .startsWith(QStringLiteral("3 - Matricula : 00000001")));
  }

  // A short year is completed within the 2000s: 9 gives 2009, 20 gives 2020 and 021 gives 2021.
  // Four digits are left as typed, so 0000 is not turned into 2000 but refused.
  void anoAoSair_data() {
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("9") << "9"
                       << "2009" << QString();
    QTest::newRow("20") << "20"
                        << "2020" << QString();
    QTest::newRow("021") << "021"
                         << "2021" << QString();
    QTest::newRow("0000") << "0000"
                          << "0000"
                          << "Ano Inválido !!!";
  }
  void anoAoSair() {
    QFETCH(QString, digitado);
    QFETCH(QString, texto);
    QFETCH(QString, mensagem);
    TFrm_GerarCNAB240_NSGD f(con());
    f.show();
    Cola(Edicao(&f, "Ano"), digitado);
    QCOMPARE(Edicao(&f, "Ano")->text(), texto);
    QCOMPARE(mensagens->ultimo(), mensagem);
  }

  // The whole Caixa run: agreement, filter, NSA, the proposed name, the file.
  void caixaGeraOArquivo() {
    InsereConvenio(con(), QStringLiteral("001"), QStringLiteral("104"));
    InsereServidor(con(), QStringLiteral("00000001"), QStringLiteral("104"));
    TFrm_GerarCNAB240_NSGD f(con());
    f.show();
    // The filter buttons wait for an agreement, and this pair of checks around the choice shows
    // it.
    QVERIFY(!Botao(&f, "bCentro")->isEnabled());
    escolheConvenio(f);
    QVERIFY(Botao(&f, "bCentro")->isEnabled());
    QCOMPARE(Lista(&f, "EMPRESA_BANCO_CODIGO")->currentText(), QStringLiteral("104"));
    filtraServidor(f, QStringLiteral("00000001"));
    QCOMPARE(f.selecao().size(), 1);
    QVERIFY(Controle<QLabel>(&f, "L_Filtro")
                ->text()
                .startsWith(QStringLiteral("3 - Matricula : 00000001")));
    // Leaving the NSA fills it with zeros to six digits, the width it has in the file name and in
    // the file.
    Cola(Edicao(&f, "ED_NSA"), QStringLiteral("12"));
    QCOMPARE(Edicao(&f, "ED_NSA")->text(), QStringLiteral("000012"));
    // Agreement, employee and NSA are there, but the payment date is missing, and without it the
    // button stays off.
    QVERIFY(!Botao(&f, "Botao_Gerar")->isEnabled());
    digitaData(&f, QStringLiteral("29"), QStringLiteral("05"), QStringLiteral("2020"));
    QVERIFY(Botao(&f, "Botao_Gerar")->isEnabled());
    const QString caminho = saida.filePath(QStringLiteral("caixa.rem"));
    respondeArquivo(caminho);
    Clica(&f, "Botao_Gerar");
    // The date in the proposed name is today's, not the payment date typed above, so the expected
    // name is built from the clock. The last part is the NSA in six digits.
    QCOMPARE(QFileInfo(sugerido).fileName(),
             QStringLiteral("FOL_") + QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) +
                 QStringLiteral("_000012.REM"));
    QCOMPARE(mensagens->ultimo(),
             QStringLiteral("Arquivo ") + caminho + QStringLiteral(" Gerado com SUCESSO !"));
    QCOMPARE(Global.ArquivoRemessa, caminho);
    const QStringList l = LinhasArquivo(caminho);
    // One employee makes six records: file header, batch header, segments A and B, batch trailer
    // and file trailer.
    QCOMPARE(l.size(), 6);
    // mid counts from zero, so offset 157 is position 158 of the record. The NSA stands there in
    // the file header.
    QCOMPARE(l[0].mid(157, 6), QStringLiteral("000012"));
    // The third record is segment A; the payment date is at position 94 as day, month and year.
    QCOMPARE(l[2].mid(93, 8), QStringLiteral("29052020"));
  }

  // The SIACC 150 dialog writes its 150-position file under the Caixa name, with "Todos" as
  // its only filter, and lists the authorisation with its standard's name.
  void siacc150GeraOArquivo() {
    InsereConvenio(con(), QStringLiteral("001"), QStringLiteral("104"));
    InsereServidor(con(), QStringLiteral("00000001"), QStringLiteral("104"));
    TFrm_GerarSIACC150_NSGD f(con());
    f.show();
    escolheConvenio(f);
    filtraServidor(f, QStringLiteral("00000001"));
    Cola(Edicao(&f, "ED_NSA"), QStringLiteral("12"));
    digitaData(&f, QStringLiteral("29"), QStringLiteral("05"), QStringLiteral("2020"));
    const QString caminho = saida.filePath(QStringLiteral("siacc150.rem"));
    QString filtros;
    // Installed here instead of through respondeArquivo because this test also wants the filter
    // text. Inside the lambda f is that text and hides the dialog of the same name.
    TFrm_Remessa240::instalaEscolhaArquivo(
        [&](QWidget*, const QString& sugestao, const QString& f) {
          sugerido = sugestao;
          filtros = f;
          return caminho;
        });
    Clica(&f, "Botao_Gerar");
    QCOMPARE(QFileInfo(sugerido).fileName(),
             QStringLiteral("FOL_") + QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) +
                 QStringLiteral("_000012.REM"));
    QCOMPARE(filtros, QStringLiteral("Todos(*.*)"));
    QCOMPARE(mensagens->ultimo(),
             QStringLiteral("Arquivo ") + caminho + QStringLiteral(" Gerado com SUCESSO !"));
    QCOMPARE(Global.ArquivoRemessa, caminho);
    const QStringList l = LinhasArquivo(caminho);
    // Header, one record for the employee, trailer: this layout has no batch records and no second
    // segment.
    QCOMPARE(l.size(), 3);
    // The header begins with record A and the digit 1, then the agreement number 123456, the
    // commitment type 02 and its code 0001.
    QCOMPARE(l[0].left(14), QStringLiteral("A1123456020001"));
    QCOMPARE(l[0].mid(73, 6), QStringLiteral("000012"));
    // Year first here: 29/05/2020 is written 20200529, where the 240-position file has 29052020.
    QCOMPARE(l[1].mid(44, 8), QStringLiteral("20200529"));
    // The trailer's count includes the header and the trailer itself, so one employee gives 3.
    QCOMPARE(l[2].left(7), QStringLiteral("Z000003"));
    QString titulo, cortados;
    // The report goes to this handler instead of a preview window. TitleBand1 holds the heading
    // texts, and TextosCortados lists the texts that do not fit in their place, so an empty list
    // is what the report must give.
    rel::InstalaVisualizador([&](const rel::Documento& d) {
      titulo = TextosDasBandas(d, QStringLiteral("TitleBand1")).join(u'|');
      cortados = TextosCortados(d).join(u';');
    });
    Clica(&f, "Botao_Autorizacao");
    // Removed at once, as the handler refers to titulo and cortados, which end with this function.
    rel::InstalaVisualizador({});
    // Every caption and value whole in its place.
    QCOMPARE(cortados, QString());
    QVERIFY2(titulo.contains(QStringLiteral("29/05/2020, Padrão SIACC 150 - NSGD. NSA : 000012")),
             qPrintable(titulo));
  }

  // The writer's refusal of the agreement is the only message: no success after it.
  void siacc150RecusaOConvenio() {
    InsereConvenio(con(), QStringLiteral("001"), QStringLiteral("104"));
    // The CNPJ of the fixture without its last digit: thirteen digits where fourteen are required.
    con().executar(QStringLiteral("UPDATE CONVENIOS SET EMPRESA_CNPJ = '1234567800019'"));
    InsereServidor(con(), QStringLiteral("00000001"), QStringLiteral("104"));
    TFrm_GerarSIACC150_NSGD f(con());
    f.show();
    escolheConvenio(f);
    filtraServidor(f, QStringLiteral("00000001"));
    Cola(Edicao(&f, "ED_NSA"), QStringLiteral("12"));
    digitaData(&f, QStringLiteral("29"), QStringLiteral("05"), QStringLiteral("2020"));
    const QString caminho = saida.filePath(QStringLiteral("siacc150_recusado.rem"));
    respondeArquivo(caminho);
    // From here on only the generation may add messages, which gives the count of one below its
    // meaning.
    mensagens->limpar();
    Clica(&f, "Botao_Gerar");
    QCOMPARE(mensagens->quantidade(), 1);
    QCOMPARE(mensagens->ultimo(),
             QStringLiteral("Atenção, arquivo não gerado. Corrija e gere de novo:\nEm "
                            "\"Convênios, convênio 001\": CNPJ \"1234567800019\" inválido"));
    // Refused before the save box.
    QVERIFY(sugerido.isEmpty());
    QVERIFY(!QFile::exists(caminho));
  }

  // A refusal of the agreement's own fields names the agreement and where it is corrected,
  // in every dialog, before the save box.
  void convenioNomeadoNaRecusa_data() {
    // Each row spoils one column of a valid agreement. recusa is the part of the message after the
    // agreement's name, with the column's label on the form and the bad value in quotes.
    QTest::addColumn<QString>("dialogo");
    QTest::addColumn<QString>("banco");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("recusa");
    QTest::newRow("NSGD, número") << "TFrm_GerarCNAB240_NSGD"
                                  << "104"
                                  << "EMPRESA_NUMERO"
                                  << "S/N"
                                  << "Número \"S/N\" aceita somente números";
    QTest::newRow("Banco do Brasil, agência") << "TFrm_BancoDoBrasil"
                                              << "001"
                                              << "AGENCIA"
                                              << "12-45"
                                              << "Agência \"12-45\" aceita somente números";
    // Twelve characters, as many as the valid account has, so it is the letters that are refused
    // and not the length.
    QTest::newRow("SIACC 240, letras") << "TFrm_GerarCNABSIAC240"
                                       << "104"
                                       << "CONTACORRENTE"
                                       << "0003000123AB"
                                       << "Conta Corrente \"0003000123AB\" aceita somente "
                                          "números";
    QTest::newRow("SIACC 150, número com letra") << "TFrm_GerarSIACC150_NSGD"
                                                 << "104"
                                                 << "EMPRESA_NUMEROCONVENIO"
                                                 << "0A2345"
                                                 << "Nº Convênio \"0A2345\" aceita somente "
                                                    "números";
  }
  void convenioNomeadoNaRecusa() {
    QFETCH(QString, dialogo);
    QFETCH(QString, banco);
    QFETCH(QString, coluna);
    QFETCH(QString, valor);
    QFETCH(QString, recusa);
    // Written for all the rows although the SIACC 240 dialog is the one that needs it: without the
    // address that dialog would refuse for the settings, not for the agreement.
    QFile ini(QDir(Global.PastaSistema).filePath(QStringLiteral("clientes.ini")));
    QVERIFY(ini.open(QIODevice::Append));
    ini.write("\r\n[bancos]\r\nsiacc240_numero=12\r\nsiacc240_cep=57051-000\r\n");
    ini.close();
    InsereConvenio(con(), QStringLiteral("001"), banco);
    // A column name cannot be bound as an SQL parameter, so it is put into the text; the names
    // come from the rows above. The value itself is bound.
    con().executar(QStringLiteral("UPDATE CONVENIOS SET %1 = :V").arg(coluna),
                   {{QStringLiteral("V"), valor}});
    InsereServidor(con(), QStringLiteral("00000001"), banco);
    const auto f = CriaDialogo(dialogo, con());
    f->show();
    digitaData(f.get(), QStringLiteral("29"), QStringLiteral("05"), QStringLiteral("2020"));
    Cola(Edicao(f.get(), "ED_NSA"), QStringLiteral("12"));
    escolheConvenio(*f);
    filtraServidor(*f, QStringLiteral("00000001"));
    const QString caminho = saida.filePath(QStringLiteral("convenio_recusado.rem"));
    respondeArquivo(caminho);
    mensagens->limpar();
    Clica(f.get(), "Botao_Gerar");
    // Comparing the whole list also shows that no second message, such as one of success, came
    // with the refusal.
    QCOMPARE(mensagens->textos(),
             QStringList{QStringLiteral("Atenção, arquivo não gerado. Corrija e gere de novo:\n"
                                        "Em \"Convênios, convênio 001\": ") +
                         recusa});
    QVERIFY(sugerido.isEmpty());
    QVERIFY(!QFile::exists(caminho));
  }

  // "Autorização" lists the selection with the payment date and, in the NSGD dialog, the
  // standard's name and the NSA.
  void autorizacao() {
    InsereConvenio(con(), QStringLiteral("001"), QStringLiteral("104"));
    InsereServidor(con(), QStringLiteral("00000001"), QStringLiteral("104"));
    TFrm_GerarCNAB240_NSGD f(con());
    f.show();
    digitaData(&f, QStringLiteral("29"), QStringLiteral("05"), QStringLiteral("2020"));
    // Pressed with a date but no filter: there is nobody to list, so the button answers with the
    // refusal given for an empty selection.
    Clica(&f, "Botao_Autorizacao");
    QCOMPARE(mensagens->ultimo(), QStringLiteral("Atenção, informe Servidores!"));
    escolheConvenio(f);
    filtraServidor(f, QStringLiteral("00000001"));
    Cola(Edicao(&f, "ED_NSA"), QStringLiteral("12"));
    QString titulo, cortados;
    rel::InstalaVisualizador([&](const rel::Documento& d) {
      titulo = TextosDasBandas(d, QStringLiteral("TitleBand1")).join(u'|');
      cortados = TextosCortados(d).join(u';');
    });
    Clica(&f, "Botao_Autorizacao");
    rel::InstalaVisualizador({});
    // Every caption and value whole in its place.
    QCOMPARE(cortados, QString());
    // Account and check digit of the agreement, read from the heading of the report.
    QVERIFY2(titulo.contains(QStringLiteral("000300012345 - 6")), qPrintable(titulo));
    // The date typed in the dialog, the name of the standard and the NSA come as one text; 12
    // appears as 000012, as the edit shows it.
    QVERIFY2(titulo.contains(QStringLiteral("29/05/2020, Padrão CNAB 240 - NSGD. NSA : 000012")),
             qPrintable(titulo));
    // The texts are joined with a bar, so the leading bar means that this text starts its own
    // field: the heading shows the filter without the "3 - " that stands before it in L_Filtro.
    QVERIFY2(titulo.contains(QStringLiteral("|Matricula : 00000001 - ANA")), qPrintable(titulo));
  }

  // Refusals before the save box: no employees, a bad NSA, a date that does not exist.
  void caixaRecusa_data() {
    QTest::addColumn<bool>("filtra");
    QTest::addColumn<QString>("nsa");
    QTest::addColumn<QString>("dia");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("sem servidores") << false << "000001"
                                    << "29"
                                    << "05"
                                    << "Atenção, informe Servidores!";
    QTest::newRow("NSA zero") << true << "000000"
                              << "29"
                              << "05" << kMensagemNsa;
    QTest::newRow("dia 00") << true << "000001"
                            << "00"
                            << "05"
                            << "Dia Inválido !!!";
    // February has no day 31: the day is checked against its month, and the message blames the
    // day. In the next row the month itself is out of range, and the message blames the month.
    QTest::newRow("31/02") << true << "000001"
                           << "31"
                           << "02"
                           << "Dia Inválido !!!";
    QTest::newRow("mês 13") << true << "000001"
                            << "10"
                            << "13"
                            << "Mês Inválido !!!";
  }
  void caixaRecusa() {
    QFETCH(bool, filtra);
    QFETCH(QString, nsa);
    QFETCH(QString, dia);
    QFETCH(QString, mes);
    QFETCH(QString, mensagem);
    InsereConvenio(con(), QStringLiteral("001"), QStringLiteral("104"));
    InsereServidor(con(), QStringLiteral("00000001"), QStringLiteral("104"));
    TFrm_GerarCNAB240_NSGD f(con());
    f.show();
    escolheConvenio(f);
    if (filtra) filtraServidor(f, QStringLiteral("00000001"));
    Cola(Edicao(&f, "ED_NSA"), nsa);
    digitaData(&f, dia, mes, QStringLiteral("2020"));
    bool oferecido = false;
    // Records whether the save box was asked for; its empty answer counts as a cancel, so nothing
    // would be written even if the dialog got that far.
    TFrm_Remessa240::instalaEscolhaArquivo([&](QWidget*, const QString&, const QString&) {
      oferecido = true;
      return QString();
    });
    // Pasting an invalid date may already have raised the same message. Clearing here makes sure
    // that the one compared comes from Gerar.
    mensagens->limpar();
    // Called directly instead of through the button, which can be disabled while something is
    // missing. The check inside Gerar is tested whatever the state of the button.
    f.Gerar();
    QVERIFY(!oferecido);
    QCOMPARE(mensagens->ultimo(), mensagem);
  }

  // Another agreement empties the selection: a filter must be chosen again.
  void trocarConvenioFechaASelecao() {
    InsereConvenio(con(), QStringLiteral("001"), QStringLiteral("104"));
    InsereConvenio(con(), QStringLiteral("002"), QStringLiteral("104"));
    InsereServidor(con(), QStringLiteral("00000001"), QStringLiteral("104"));
    TFrm_GerarCNAB240_NSGD f(con());
    f.show();
    escolheConvenio(f);
    filtraServidor(f, QStringLiteral("00000001"));
    QCOMPARE(Controle<QTableView>(&f, "DBGrid1")->model()->rowCount(), 1);
    // Row 1 is agreement 002. It has the same bank as 001, so the selection is closed because of
    // the change of agreement, not of a different bank.
    escolheConvenio(f, 1);
    QCOMPARE(Edicao(&f, "COD_CONVENIO")->text(), QStringLiteral("002"));
    // The selection is closed and not only left without rows; the grid shows nothing as a result.
    QVERIFY(!f.selecaoAberta());
    QCOMPARE(Controle<QTableView>(&f, "DBGrid1")->model()->rowCount(), 0);
    digitaData(&f, QStringLiteral("29"), QStringLiteral("05"), QStringLiteral("2020"));
    Cola(Edicao(&f, "ED_NSA"), QStringLiteral("1"));
    // Date and NSA are valid by now, so the closed selection is all that Gerar can refuse.
    f.Gerar();
    QCOMPARE(mensagens->ultimo(), QStringLiteral("Atenção, informe Servidores!"));
  }

  // The SIACC 240 address's number and CEP are numeric: while clientes.ini lacks one, the
  // file is refused naming the key; with both, segment B carries them.
  void siacc240MostraOCaminhoEGrava() {
    const QString arquivoIni = QDir(Global.PastaSistema).filePath(QStringLiteral("clientes.ini"));
    QFile ini(arquivoIni);
    QVERIFY(ini.open(QIODevice::Append));
    // The number is left out on purpose, while the street and the CEP are there.
    ini.write("\r\n[bancos]\r\nsiacc240_logradouro=RUA FIXA\r\nsiacc240_cep=57051-000\r\n");
    ini.close();
    InsereConvenio(con(), QStringLiteral("001"), QStringLiteral("104"));
    InsereServidor(con(), QStringLiteral("00012345"), QStringLiteral("104"));
    TFrm_GerarCNABSIAC240 f(con());
    f.show();
    escolheConvenio(f);
    filtraServidor(f, QStringLiteral("00012345"));
    Cola(Edicao(&f, "ED_NSA"), QStringLiteral("3"));
    digitaData(&f, QStringLiteral("29"), QStringLiteral("05"), QStringLiteral("2020"));
    const QString caminho = saida.filePath(QStringLiteral("siacc.rem"));
    respondeArquivo(caminho);
    mensagens->limpar();
    Clica(&f, "Botao_Gerar");
    // Refused before the save box, and no box naming a path before the refusal.
    QCOMPARE(mensagens->textos().size(), 1);
    QVERIFY2(mensagens->ultimo().contains(QStringLiteral("siacc240_numero")),
             qPrintable(mensagens->ultimo()));
    // A key that is filled in must not be named, or the message would send the user to the wrong
    // setting.
    QVERIFY(!mensagens->ultimo().contains(QStringLiteral("siacc240_cep")));
    QVERIFY(sugerido.isEmpty());
    QVERIFY(!QFile::exists(caminho));

    // The new line lands in the bancos section because that was the last section written to the
    // file. The dialog stays open meanwhile, and the second attempt succeeds, so the settings are
    // read at generation and not kept from the opening.
    QVERIFY(ini.open(QIODevice::Append));
    ini.write("siacc240_numero=12\r\n");
    ini.close();
    mensagens->limpar();
    Clica(&f, "Botao_Gerar");
    // The path once, in the end message of the file written.
    QCOMPARE(mensagens->textos(), (QStringList{QStringLiteral("Arquivo ") + caminho +
                                               QStringLiteral(" Gerado com SUCESSO !")}));
    const QStringList l = LinhasArquivo(caminho);
    QCOMPARE(l.size(), 6);
    // The account field of segment A: operation 037 widened to 0037, then the last eight digits of
    // account 000000012345, which are 00012345.
    QCOMPARE(l[2].mid(29, 12), QStringLiteral("003700012345"));
    // The street is pushed to the right in its 30 positions, with blanks before it.
    QCOMPARE(l[3].mid(32, 30), QStringLiteral("RUA FIXA").rightJustified(30));
    // Number 12 becomes 00012 in five digits, and below, the CEP 57051-000 loses its hyphen. This
    // is why the two settings have to be numeric.
    QCOMPARE(l[3].mid(62, 5), QStringLiteral("00012"));
    QCOMPARE(l[3].mid(117, 8), QStringLiteral("57051000"));
  }

  // An employee without agency or account, or paid in a month record SUSTADO, is left out of
  // the file, and the end message names him with why.
  void semContaNomeadoNaMensagemFinal_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("motivo");
    // Three blanks, not NULL: an account made of spaces counts as missing. The NULL case is in
    // foraDoArquivoNomeadoNaMensagemFinal.
    QTest::newRow("sem conta") << "UPDATE SERVIDORES SET BANCO_CONTA = '   ' WHERE IDSERVIDOR = "
                                  "'00000002'"
                               << "sem agência ou conta bancária informada";
    QTest::newRow("sustado") << "UPDATE MENSAL SET SITUACAO = 'SUSTADO' WHERE IDSERVIDOR = "
                                "'00000002'"
                             << "situação SUSTADO na folha do mês";
  }
  void semContaNomeadoNaMensagemFinal() {
    QFETCH(QString, sql);
    QFETCH(QString, motivo);
    InsereCadastrosDoServidor(con());
    InsereConvenio(con(), QStringLiteral("001"), QStringLiteral("104"));
    InsereServidor(con(), QStringLiteral("00000001"), QStringLiteral("104"));
    InsereServidor(con(), QStringLiteral("00000002"), QStringLiteral("104"));
    // The helper calls everybody ANA; with another name the message shows which of the two was
    // left out.
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET SERVIDOR = 'BIA' WHERE IDSERVIDOR = '00000002'"));
    // Runs after both inserts, as the row's statement changes the record of employee 00000002.
    con().executar(sql);
    // Puts both people in the same centre, so that one filter covers the paid one and the one left
    // out.
    con().executar(QStringLiteral("UPDATE MENSAL SET IDCENTRO = '0012'"));
    TFrm_GerarCNAB240_NSGD f(con());
    f.show();
    escolheConvenio(f);
    EscolheNaProcuraModal(QStringLiteral("TFrm_ProcuraCentros"), QStringLiteral("0012"));
    Clica(&f, "bCentro");
    // Two people match the filter but one is selected: the other is removed already when the
    // selection is made, not while the file is written.
    QCOMPARE(f.selecao().size(), 1);
    Cola(Edicao(&f, "ED_NSA"), QStringLiteral("1"));
    digitaData(&f, QStringLiteral("29"), QStringLiteral("05"), QStringLiteral("2020"));
    const QString caminho = saida.filePath(QStringLiteral("semconta.rem"));
    respondeArquivo(caminho);
    Clica(&f, "Botao_Gerar");
    QCOMPARE(mensagens->ultimo(),
             QStringLiteral("Arquivo ") + caminho +
                 QStringLiteral(" Gerado com SUCESSO !\n\nServidores fora do arquivo:\n00000002 "
                                "- BIA: ") +
                 motivo);
    // Six records are one pair of segments A and B, so BIA is not in the file.
    QCOMPARE(LinhasArquivo(caminho).size(), 6);
  }

  // The six bank dialogs, with the bank of their agreement and that bank's code as some
  // records keep it.
  static void dialogosDeCredito() {
    // banco is the code stored in the agreement; digitos is another spelling of the same bank for
    // an employee's record, such as 0104 for 104 or 1 for 001. Three tests share these rows, and
    // each fetches just the columns it needs.
    QTest::addColumn<QString>("dialogo");
    QTest::addColumn<QString>("banco");
    QTest::addColumn<QString>("digitos");
    QTest::newRow("NSGD") << "TFrm_GerarCNAB240_NSGD"
                          << "104"
                          << "104";
    QTest::newRow("SIACC 150") << "TFrm_GerarSIACC150_NSGD"
                               << "104"
                               << "104";
    QTest::newRow("SIACC 240") << "TFrm_GerarCNABSIAC240"
                               << "104"
                               << "0104";
    QTest::newRow("Banco do Brasil") << "TFrm_GerarCNAB240"
                                     << "001"
                                     << "1";
    QTest::newRow("Banco do Brasil 2019") << "TFrm_BancoDoBrasil"
                                          << "001"
                                          << "001";
    QTest::newRow("Bradesco") << "Bradesco"
                              << "237"
                              << "237";
  }

  // A file written with everybody of the filter in it ends with an information, never a
  // warning.
  void sucessoEInformacao_data() { dialogosDeCredito(); }
  void sucessoEInformacao() {
    QFETCH(QString, dialogo);
    QFETCH(QString, banco);
    QVERIFY(poeAjustesDosBancos());
    InsereCadastrosDoServidor(con());
    InsereConvenio(con(), QStringLiteral("001"), banco);
    InsereServidor(con(), QStringLiteral("00000001"), banco);
    const auto f = CriaDialogo(dialogo, con());
    f->show();
    digitaData(f.get(), QStringLiteral("29"), QStringLiteral("05"), QStringLiteral("2020"));
    // setText puts the six digits in as they are, without typing or leaving the edit.
    Edicao(f.get(), "ED_NSA")->setText(QStringLiteral("000001"));
    escolheConvenio(*f);
    filtraServidor(*f, QStringLiteral("00000001"));
    // The dialog's name is part of the file name because the folder is shared: the check that the
    // file exists must not find the file of another row.
    const QString caminho = saida.filePath(dialogo + QStringLiteral("_todos.rem"));
    respondeArquivo(caminho);
    mensagens->limpar();
    Clica(f.get(), "Botao_Gerar");
    QCOMPARE(mensagens->quantidade(), 1);
    // Compared without case because the dialogs word it differently: some say "Gerado com SUCESSO
    // !", the mode 237 says "gerado com sucesso!".
    QVERIFY2(mensagens->ultimo().contains(QStringLiteral("sucesso"), Qt::CaseInsensitive),
             qPrintable(mensagens->ultimo()));
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Informacao);
    QVERIFY(QFile::exists(caminho));
  }

  // Every bank dialog names, in its end message, the employees of the filter that no bank
  // file pays: without a bank, at a bank without an agreement, without an account at the
  // agreement's bank; an employee whose bank code is the agreement's by its digits is paid.
  // A file written with somebody left out ends with a warning.
  void foraDoArquivoNomeadoNaMensagemFinal_data() { dialogosDeCredito(); }
  void foraDoArquivoNomeadoNaMensagemFinal() {
    QFETCH(QString, dialogo);
    QFETCH(QString, banco);
    QFETCH(QString, digitos);
    QVERIFY(poeAjustesDosBancos());
    InsereCadastrosDoServidor(con());
    InsereConvenio(con(), QStringLiteral("001"), banco);
    const QStringList nomes{"ANA", "BIA", "CAIO", "DUDA", "EVA"};
    // Five people with the same valid data, ids 00000001 to 00000005. The updates below then spoil
    // 2, 3 and 4, each in its own way, and give 5 another spelling of the bank code.
    for (int i = 0; i < nomes.size(); ++i) {
      const QString id = QStringLiteral("0000000%1").arg(i + 1);
      InsereServidor(con(), id, banco);
      con().executar(QStringLiteral("UPDATE SERVIDORES SET SERVIDOR = :N WHERE IDSERVIDOR = :I"),
                     {{QStringLiteral("N"), nomes[i]}, {QStringLiteral("I"), id}});
    }
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET IDBANCO = NULL WHERE IDSERVIDOR = '00000002'"));
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET IDBANCO = '00341' WHERE IDSERVIDOR = '00000003'"));
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET BANCO_CONTA = NULL WHERE IDSERVIDOR = '00000004'"));
    // Another person than ANA: her own CPF.
    con().executar(QStringLiteral("UPDATE SERVIDORES SET IDBANCO = :B, CPF = '123.456.789-09' "
                                  "WHERE IDSERVIDOR = '00000005'"),
                   {{QStringLiteral("B"), digitos}});
    // One centre for all five, so that a single filter takes them in.
    con().executar(QStringLiteral("UPDATE MENSAL SET IDCENTRO = '0012'"));
    const auto f = CriaDialogo(dialogo, con());
    f->show();
    digitaData(f.get(), QStringLiteral("29"), QStringLiteral("05"), QStringLiteral("2020"));
    Edicao(f.get(), "ED_NSA")->setText(QStringLiteral("000001"));
    escolheConvenio(*f);
    EscolheNaProcuraModal(QStringLiteral("TFrm_ProcuraCentros"), QStringLiteral("0012"));
    Clica(f.get(), "bCentro");
    // ANA and EVA: the first has the agreement's bank with leading zeros, the other has it as
    // digitos spells it. The remaining three are left out for the reasons listed in the message.
    QCOMPARE(f->selecao().size(), 2);
    const QString caminho = saida.filePath(dialogo + QStringLiteral(".rem"));
    respondeArquivo(caminho);
    mensagens->limpar();
    Clica(f.get(), "Botao_Gerar");
    QCOMPARE(mensagens->quantidade(), 1);
    QVERIFY2(mensagens->ultimo().contains(QStringLiteral("sucesso"), Qt::CaseInsensitive),
             qPrintable(mensagens->ultimo()));
    // Only the end is compared, as the opening differs from dialog to dialog. The people come in
    // order of id, each with the reason, and the unknown bank appears as stored, 00341.
    QVERIFY2(mensagens->ultimo().endsWith(QStringLiteral(
                 "\n\nServidores fora do arquivo:\n00000002 - BIA: sem banco informado\n00000003 "
                 "- CAIO: sem convênio para o banco 00341\n00000004 - DUDA: sem agência ou conta "
                 "bancária informada")),
             qPrintable(mensagens->ultimo()));
    // The file exists and still the box is a warning: the type tells a complete run from one that
    // left somebody unpaid.
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Atencao);
    QVERIFY(QFile::exists(caminho));
  }

  // Every dialog of the family closes by its "Fechar", and heads the grid of the selection
  // in Portuguese, never with the database's column names.
  void fecharETitulos_data() { dialogosDeCredito(); }
  void fecharETitulos() {
    QFETCH(QString, dialogo);
    const auto f = CriaDialogo(dialogo, con());
    f->show();
    QPushButton* fechar = Botao(f.get(), "Botao_Fechar");
    QVERIFY(fechar);
    QCOMPARE(fechar->text(), QStringLiteral("&Fechar"));
    QVERIFY(fechar->isEnabled());
    // Read with no agreement chosen, so the headings have to be there before any selection is
    // opened.
    QCOMPARE(
        TitulosDaGrade(Controle<QTableView>(f.get(), "DBGrid1")),
        (QStringList{"Matrícula", "Mês", "Ano", "Bruto", "Descontos", "Líquido", "Nome", "Agência",
                     "Dígito Agência", "Conta Corrente", "Dígito Conta", "Operação", "CPF"}));
    fechar->click();
    QVERIFY(!f->isVisible());
    QCOMPARE(f->result(), int(QDialog::Rejected));
  }

  // A filter whose every employee is left out refuses the file saying why.
  void ninguemPagoDizPorque() {
    InsereCadastrosDoServidor(con());
    InsereConvenio(con(), QStringLiteral("001"), QStringLiteral("104"));
    InsereServidor(con(), QStringLiteral("00000001"), QStringLiteral("104"));
    // Bank 00341 has no agreement in this database, so the only employee cannot be paid through
    // any.
    con().executar(QStringLiteral("UPDATE SERVIDORES SET IDBANCO = '00341'"));
    con().executar(QStringLiteral("UPDATE MENSAL SET IDCENTRO = '0012'"));
    TFrm_GerarCNAB240_NSGD f(con());
    f.show();
    escolheConvenio(f);
    EscolheNaProcuraModal(QStringLiteral("TFrm_ProcuraCentros"), QStringLiteral("0012"));
    Clica(&f, "bCentro");
    Cola(Edicao(&f, "ED_NSA"), QStringLiteral("1"));
    digitaData(&f, QStringLiteral("29"), QStringLiteral("05"), QStringLiteral("2020"));
    mensagens->limpar();
    Clica(&f, "Botao_Gerar");
    // The usual refusal of an empty selection, followed by the list a written file would have at
    // its end. Without the list the clerk would be told to choose employees after having done so.
    QCOMPARE(mensagens->textos(),
             QStringList{QStringLiteral("Atenção, informe Servidores!\n\nServidores fora do "
                                        "arquivo:\n00000001 - ANA: sem convênio para o banco "
                                        "00341")});
  }

  // With the option on, picking the agreement proposes its last file number plus one;
  // "NSA - Válidado" stores the typed one through a bound value.
  void nsaAutomaticoEValidado() {
    // The option has to be on before the agreement is picked, as the number is proposed at that
    // moment.
    Global.NSAAutomatico = true;
    // The last file had number 41, so the proposal is 42, shown as 000042.
    InsereConvenio(con(), QStringLiteral("001"), QStringLiteral("001"), 41);
    TFrm_GerarCNAB240 f(con());
    f.show();
    escolheConvenio(f);
    QCOMPARE(Edicao(&f, "ED_NSA")->text(), QStringLiteral("000042"));
    Clica(&f, "BitBtn1");
    QCOMPARE(mensagens->ultimo(),
             QStringLiteral("NSA Válidado!\n\nO convênio 001 fica com 42 como número da última "
                            "remessa (\"Nº Última Remessa\" em \"Convênios\")."));
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Informacao);
    // Read back from the table, so that the message alone is not taken as proof. The zeros of the
    // edit are gone: the column holds 42.
    QCOMPARE(con().consultar(QStringLiteral("SELECT REMESSA FROM CONVENIOS"))[0][0].texto(),
             QStringLiteral("42"));
    // Set without typing, so the text reaches the button as it stands. It begins with a digit but
    // is not a number as a whole, and it must be refused, not cut down to 4.
    Edicao(&f, "ED_NSA")->setText(QStringLiteral("4 OR 1=1"));
    Clica(&f, "BitBtn1");
    QCOMPARE(mensagens->ultimo(), kMensagemNsa);
    // A number its column does not take is refused by the declaration, naming the field and
    // quoting it; the stored one stays.
    Edicao(&f, "ED_NSA")->setText(QStringLiteral("-5"));
    // -5 is a number, so it passes the check that stopped the text before it and is refused for
    // the column instead, with another message.
    Clica(&f, "BitBtn1");
    QCOMPARE(mensagens->ultimo(),
             QStringLiteral("Atenção, campo NSA - Número Sequencial do Arquivo \"-5\" inválido: "
                            "número -5 negativo, e a coluna REMESSA não aceita negativo."));
    QCOMPARE(mensagens->ultimoTipo(), TipoMensagem::Atencao);
    // Neither refusal may have written anything: the 42 stored before is still there.
    QCOMPARE(con().consultar(QStringLiteral("SELECT REMESSA FROM CONVENIOS"))[0][0].texto(),
             QStringLiteral("42"));
    Edicao(&f, "ED_NSA")->clear();
    Clica(&f, "BitBtn1");
    QCOMPARE(mensagens->ultimo(), kMensagemNsa);
  }

  // Banco do Brasil mode: the generate button follows the filter, the per-group buttons
  // stay off, and the file has segment A only.
  void bancoDoBrasilGera() {
    InsereConvenio(con(), QStringLiteral("001"), QStringLiteral("001"));
    InsereServidor(con(), QStringLiteral("00000001"), QStringLiteral("001"));
    TFrm_GerarCNAB240 f(con());
    f.show();
    QVERIFY(!f.modoBradesco());
    digitaData(&f, QStringLiteral("29"), QStringLiteral("05"), QStringLiteral("2020"));
    // The authorisation button is on before there is an agreement; an empty selection is refused
    // when it is pressed, as the test autorizacao shows.
    QVERIFY(Botao(&f, "Botao_Autorizacao")->isEnabled());
    QVERIFY(!Botao(&f, "Botao_Gerar")->isEnabled());
    QVERIFY(!Botao(&f, "Botao_Gerar_Locacoes")->isEnabled());
    QVERIFY(!Botao(&f, "Botao_Gerar_Centros")->isEnabled());
    // The button is still disabled at this point, so Gerar is called directly to reach its own
    // check.
    f.Gerar();
    QCOMPARE(mensagens->ultimo(), QStringLiteral("Atenção, informe Servidores!"));
    escolheConvenio(f);
    QVERIFY(Botao(&f, "bGrupoS")->isEnabled());
    filtraServidor(f, QStringLiteral("00000001"));
    QVERIFY(Botao(&f, "Botao_Gerar")->isEnabled());
    const QString caminho = saida.filePath(QStringLiteral("CNAB240.REM"));
    respondeArquivo(caminho);
    mensagens->limpar();
    Clica(&f, "Botao_Gerar");
    // In this mode the proposed name is fixed, with neither date nor NSA in it.
    QCOMPARE(QFileInfo(sugerido).fileName(), QStringLiteral("CNAB240.REM"));
    // The path once, in the end message.
    QCOMPARE(mensagens->textos(), (QStringList{QStringLiteral("Arquivo ") + caminho +
                                               QStringLiteral(" Gerado com SUCESSO !")}));
    const QStringList l = LinhasArquivo(caminho);
    // One record fewer than the six of the other 240-position files, since there is no segment B.
    QCOMPARE(l.size(), 5);
    // Forty positions from position 178 of segment A: the payroll month with its label, 15
    // characters, and 25 blanks. The month comes from Global.PeriodoFolha, not from the payment
    // date.
    QCOMPARE(l[2].mid(177, 40), QStringLiteral("Salario 01/2020").leftJustified(40));
    // An empty path is a cancelled save box: the run ends with its own message and not with the
    // success of the previous one.
    respondeArquivo(QString());
    Clica(&f, "Botao_Gerar");
    QCOMPARE(mensagens->ultimo(), QStringLiteral("Atenção, procedimento cancelado!"));
  }

  // The installation's ledger codes of Bradesco's file.
  void razoesBradesco() {
    QFile f(QDir(modulo->pasta()).filePath(QStringLiteral("clientes.ini")));
    // Opening for writing alone empties the file first, unlike poeAjustesDosBancos, which appends.
    // Settings that were there before are gone, so this must come before anything else is added.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[bancos]\r\nbradesco_razao_empresa=07050\r\nbradesco_razao_servidores=07052\r\n");
  }

  // Bradesco mode writes Bradesco's file of the selection under the name it proposes.
  void bradescoGera() {
    razoesBradesco();
    // Set before the dialog is built, as CriaDialogo and the menu do.
    Global.BancoRemessa = 237;
    InsereConvenio(con(), QStringLiteral("001"), QStringLiteral("237"));
    InsereServidor(con(), QStringLiteral("00000001"), QStringLiteral("237"));
    TFrm_GerarCNAB240 f(con());
    f.show();
    QVERIFY(f.modoBradesco());
    digitaData(&f, QStringLiteral("29"), QStringLiteral("05"), QStringLiteral("2020"));
    Edicao(&f, "ED_NSA")->setText(QStringLiteral("000007"));
    escolheConvenio(f);
    filtraServidor(f, QStringLiteral("00000001"));
    const QString caminho = saida.filePath(QStringLiteral("FP2905000007.REM"));
    respondeArquivo(caminho);
    mensagens->limpar();
    Clica(&f, "Botao_Gerar");
    // The name is made of FP, the day and month of payment, and the NSA: 29/05 and 000007 give
    // FP2905000007.REM.
    QCOMPARE(QFileInfo(sugerido).fileName(), QStringLiteral("FP2905000007.REM"));
    QCOMPARE(mensagens->quantidade(), 1);
    QCOMPARE(mensagens->ultimo(),
             QStringLiteral("Arquivo gerado com sucesso!\n\nPasta: %1\nArquivo: FP2905000007.REM")
                 .arg(QDir::toNativeSeparators(QDir(saida.path()).absolutePath())));
    QCOMPARE(Global.ArquivoRemessa, caminho);
    const QStringList l = LinhasArquivo(caminho);
    QCOMPARE(l.size(), 3);
    // From offset 26 on: agency 01234, the company's ledger code 07050, the last seven digits of
    // the account 0012345 with digit 6, two blanks, and 23456, the last five digits of the
    // agreement number.
    QCOMPARE(l[0].mid(26, 25), QStringLiteral("012340705000123456  23456"));
    // The same arrangement for the employee: agency 01234, ledger code 07052 for employees,
    // account 0012345 and digit 2. The two ledger codes differ so that a swap would be noticed.
    QCOMPARE(l[1].mid(62, 18), QStringLiteral("012340705200123452"));
    // The trailer fills 200 positions: the 9, the total in cents in 13 digits (100,00 gives
    // 0000000010000), 180 blanks and the sequence number of this third record.
    QCOMPARE(l[2], QStringLiteral("9") + "0000000010000" + QString(180, ' ') + "000003");
    respondeArquivo(QString());
    mensagens->limpar();
    Clica(&f, "Botao_Gerar");
    QCOMPARE(mensagens->quantidade(), 1);
    // The cancel message is worded differently in this mode.
    QCOMPARE(mensagens->ultimo(), QStringLiteral("Atenção, geração cancelada!"));
  }

  // An agreement number that gives no five-digit company code: only the writer's refusal,
  // naming the agreement and the value, no file, for the whole selection and for the groups
  // alike.
  void bradescoRecusaOConvenio() {
    razoesBradesco();
    Global.BancoRemessa = 237;
    InsereConvenio(con(), QStringLiteral("001"), QStringLiteral("237"));
    // Six characters with a letter among the last five, the part that the file uses as company
    // code.
    con().executar(QStringLiteral("UPDATE CONVENIOS SET EMPRESA_NUMEROCONVENIO = '0A2345'"));
    // Somebody of the group is paid by the bank: the refusal is the agreement's.
    InsereServidor(con(), QStringLiteral("00000009"), QStringLiteral("237"));
    // The runs by location and by centre take their groups from the month records, so both codes
    // are filled in for one employee to be found by either button.
    con().executar(QStringLiteral("UPDATE MENSAL SET IDLOCACAO = '01', IDCENTRO = '0001'"));
    TFrm_GerarCNAB240 f(con());
    f.show();
    digitaData(&f, QStringLiteral("29"), QStringLiteral("05"), QStringLiteral("2020"));
    Edicao(&f, "ED_NSA")->setText(QStringLiteral("000007"));
    escolheConvenio(f);
    // An empty folder of its own, so that a file written by mistake under any name is seen at the
    // end.
    const QDir pasta(saida.filePath(QStringLiteral("recusado")));
    QVERIFY(pasta.mkpath(QStringLiteral(".")));
    respondeArquivo(pasta.filePath(QStringLiteral("recusado.REM")));
    for (const char* botao : {"Botao_Gerar_Locacoes", "Botao_Gerar_Centros"}) {
      mensagens->limpar();
      Clica(&f, botao);
      QCOMPARE(mensagens->quantidade(), 1);
      QCOMPARE(mensagens->ultimo(),
               QStringLiteral("Atenção, arquivo não gerado. Corrija e gere de novo:\nEm "
                              "\"Convênios, convênio 001\": Nº Convênio \"0A2345\" aceita "
                              "somente números"));
    }
    // The numbering moves on only with files written: after two refused runs the edit still has
    // the typed number.
    QCOMPARE(Edicao(&f, "ED_NSA")->text(), QStringLiteral("000007"));
    QVERIFY(pasta.entryList(QDir::Files).isEmpty());
  }

  // One file per work place of the period, numbered from the typed NSA plus one, named in
  // the chosen folder; the edit keeps the last number.
  void bradescoPorLocacao_data() {
    QTest::addColumn<bool>("comNome");
    QTest::newRow("com nome") << true;
    QTest::newRow("só número") << false;
  }
  void bradescoPorLocacao() {
    QFETCH(bool, comNome);
    razoesBradesco();
    Global.BancoRemessa = 237;
    InsereConvenio(con(), QStringLiteral("001"), QStringLiteral("237"));
    const QStringList ids{"00000001", "00000002", "00000003"};
    const QStringList locais{"01", "02", "03"};
    for (int i = 0; i < 3; ++i) {
      // The names contain a slash, which cannot stand in a file name and has to be replaced when
      // the name is built.
      con().executar(QStringLiteral("INSERT INTO LOCACOES (IDLOCACAO, LOCACAO) VALUES (:I, :N)"),
                     {{QStringLiteral("I"), locais[i]},
                      {QStringLiteral("N"), QStringLiteral("LOCAL/%1").arg(i + 1)}});
      InsereServidor(con(), ids[i], QStringLiteral("237"));
      con().executar(QStringLiteral("UPDATE MENSAL SET IDLOCACAO = :L WHERE IDSERVIDOR = :S"),
                     {{QStringLiteral("L"), locais[i]}, {QStringLiteral("S"), ids[i]}});
    }
    TFrm_GerarCNAB240 f(con());
    f.show();
    digitaData(&f, QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("2020"));
    Edicao(&f, "ED_NSA")->setText(QStringLiteral("000042"));
    escolheConvenio(f);
    if (!comNome) f.findChild<QCheckBox*>(QStringLiteral("CBRemessaNome"))->setChecked(false);
    // Only the folder of the chosen path is used here: each group's file gets a generated name,
    // and qualquer.txt is not written.
    respondeArquivo(saida.filePath(QStringLiteral("qualquer.txt")));
    mensagens->limpar();
    Clica(&f, "Botao_Gerar_Locacoes");
    // The save box proposes the typed number 42, although the first file of the run takes 43.
    QCOMPARE(QFileInfo(sugerido).fileName(), QStringLiteral("FP0506000042.REM"));
    QCOMPARE(mensagens->quantidade(), 1);
    // Three files from 42 on take 43, 44 and 45, and the edit is left with 45, ready for the next
    // run to begin at 46.
    QCOMPARE(Edicao(&f, "ED_NSA")->text(), QStringLiteral("000045"));
    // The run filters by one location after the other and leaves the last one on show, here with
    // its slash, since this is not a file name.
    QCOMPARE(f.findChild<QLabel*>(QStringLiteral("L_Filtro"))->text(),
             QStringLiteral("2 - Locação : 03 - LOCAL/3"));
    QStringList nomes;
    for (int i = 0; i < 3; ++i) {
      // For i = 0 the number is 43, giving FP0506000043__01 - LOCAL_1.REM, or FP0506000043.REM
      // without the name. Both rows write into the shared folder, and the different names keep
      // them apart.
      const QString nome =
          QStringLiteral("FP05060000%1").arg(43 + i) +
          (comNome ? QStringLiteral("__%1 - LOCAL_%2").arg(locais[i]).arg(i + 1) : QString()) +
          QStringLiteral(".REM");
      nomes << nome;
      const QStringList l = LinhasArquivo(saida.filePath(nome));
      QVERIFY2(l.size() == 3, qPrintable(nome));
      // The record has six positions for the employee, filled from the last six digits of the id:
      // 00000002 gives 000002. As each location has one person, this also shows that each file
      // holds the right one.
      QCOMPARE(l[1].mid(120, 6), ids[i].mid(2, 6));
    }
    // The folder once, then every file of the run.
    QCOMPARE(mensagens->ultimo(),
             QStringLiteral("Arquivo gerado com sucesso!\n\nPasta: %1\nArquivos: %2")
                 .arg(QDir::toNativeSeparators(QDir(saida.path()).absolutePath()),
                      nomes.join(QStringLiteral(", "))));
  }

  // A credit file that would pay nobody is not written: the whole selection empty, or every
  // group of the period without anybody the bank pays. A group without anybody is left out
  // of a run that writes the others, and takes no number.
  void bradescoSemNinguem_data() {
    QTest::addColumn<QString>("botao");
    QTest::addColumn<bool>("outroGrupoPago");
    QTest::addColumn<QString>("mensagem");
    // The month in this text is the payroll's, 01/2020, although the payment date typed below is
    // in June.
    const QString porGrupo = QStringLiteral(
        "Atenção, arquivo não gerado: nenhuma pessoa da folha 01/2020 entraria nele com as "
        "escolhas feitas.");
    QTest::newRow("seleção vazia") << "Botao_Gerar" << false << "Atenção, informe Servidores!";
    QTest::newRow("locações") << "Botao_Gerar_Locacoes" << false << porGrupo;
    QTest::newRow("centros") << "Botao_Gerar_Centros" << false << porGrupo;
    // Location 01 has somebody paid by bank 237 and takes number 43. Location 02 has only the
    // employee of bank 104, so it gets no file and no number, and the edit ends at 000043. This
    // row writes into the folder that the rows before it need empty, so it has to stay last.
    QTest::newRow("uma locação de dois")
        << "Botao_Gerar_Locacoes" << true
        << QStringLiteral("Arquivo gerado com sucesso!\n\nPasta: %1\nArquivo: FP0506000043.REM");
  }
  void bradescoSemNinguem() {
    QFETCH(QString, botao);
    QFETCH(bool, outroGrupoPago);
    QFETCH(QString, mensagem);
    razoesBradesco();
    Global.BancoRemessa = 237;
    InsereConvenio(con(), QStringLiteral("001"), QStringLiteral("237"));
    // Paid by another bank, under its own agreement: Bradesco's selection of the period has
    // nobody, and nobody is left out of every file.
    InsereConvenio(con(), QStringLiteral("002"), QStringLiteral("104"));
    InsereServidor(con(), QStringLiteral("00000001"), QStringLiteral("104"));
    con().executar(QStringLiteral("UPDATE MENSAL SET IDLOCACAO = '02', IDCENTRO = '0002'"));
    // Inserted after the update of the month records above, which would otherwise have put this
    // person in location 02 as well.
    if (outroGrupoPago) {
      InsereServidor(con(), QStringLiteral("00000002"), QStringLiteral("237"));
      con().executar(
          QStringLiteral("UPDATE MENSAL SET IDLOCACAO = '01' WHERE IDSERVIDOR = "
                         "'00000002'"));
    }
    TFrm_GerarCNAB240 f(con());
    f.show();
    digitaData(&f, QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("2020"));
    Edicao(&f, "ED_NSA")->setText(QStringLiteral("000042"));
    escolheConvenio(f);
    f.findChild<QCheckBox*>(QStringLiteral("CBRemessaNome"))->setChecked(false);
    const QDir pasta(saida.filePath(QStringLiteral("vazio")));
    QVERIFY(pasta.mkpath(QStringLiteral(".")));
    respondeArquivo(pasta.filePath(QStringLiteral("FP0506000042.REM")));
    mensagens->limpar();
    // Without a filter the button need not be enabled, so Gerar is called directly.
    if (botao == u"Botao_Gerar")
      f.Gerar();
    else
      Clica(&f, qPrintable(botao));
    QCOMPARE(mensagens->quantidade(), 1);
    // Only the row that writes a file has a place for the folder in its message; arg() on a text
    // without one would print a warning.
    QCOMPARE(mensagens->ultimo(), mensagem.contains(u"%1")
                                      ? mensagem.arg(QDir::toNativeSeparators(pasta.absolutePath()))
                                      : mensagem);
    if (outroGrupoPago) {
      QCOMPARE(pasta.entryList(QDir::Files), QStringList{QStringLiteral("FP0506000043.REM")});
      QCOMPARE(Edicao(&f, "ED_NSA")->text(), QStringLiteral("000043"));
    } else {
      QVERIFY(pasta.entryList(QDir::Files).isEmpty());
      QCOMPARE(Edicao(&f, "ED_NSA")->text(), QStringLiteral("000042"));
    }
  }

  // An NSA that is not a number refuses the per-group run before any file is offered.
  void bradescoPorGrupoNsaInvalido() {
    // No employee is inserted either, yet the expected refusal speaks of the NSA: the number is
    // checked before the groups are looked at.
    Global.BancoRemessa = 237;
    InsereConvenio(con(), QStringLiteral("001"), QStringLiteral("237"));
    TFrm_GerarCNAB240 f(con());
    f.show();
    digitaData(&f, QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("2020"));
    // Set as it is, without leaving the edit. 4A begins with a digit and must be refused as a
    // whole.
    Edicao(&f, "ED_NSA")->setText(QStringLiteral("4A"));
    bool oferecido = false;
    // If the save box were offered, the flag would tell, and the empty answer would still keep any
    // file from being written.
    TFrm_Remessa240::instalaEscolhaArquivo([&](QWidget*, const QString&, const QString&) {
      oferecido = true;
      return QString();
    });
    Clica(&f, "Botao_Gerar_Centros");
    QVERIFY(!oferecido);
    QCOMPARE(mensagens->ultimo(), QStringLiteral("Atenção, procedimento cancelado!\nNSA - Número "
                                                 "Sequencial do Arquivo, Inválido!"));
  }
};

// Supplies main with a QApplication, which the widgets need. The class with Q_OBJECT is declared
// in a source file and not in a header, so the generated moc code has to be included after it.
QTEST_MAIN(TstFrmGerarCnab240)
#include "tst_frm_gerar_cnab240.moc"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <optional>

#include "app/dados/Transacao.h"
#include "app/entrada/Exclusao.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uMenuPrincipal.h"
#include "bank/janelas/RegistraBanco.h"
#include "bank/janelas/uFrm_Convenios.h"
#include "shell/uPadroesMenu.h"
#include "support/ControlesTeste.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"

using cad::Estado;

namespace {

const QString kAtencao = QStringLiteral("Atenção,\n");

// What a complete agreement is typed with, edit by edit.
const QVector<QPair<const char*, QString>>& Completo() {
  static const QVector<QPair<const char*, QString>> c{
      {"CONVENIO", QStringLiteral("FOLHA CAIXA")},
      {"EMPRESA_NUMEROCONVENIO", QStringLiteral("123")},
      {"AGENCIA", QStringLiteral("1234")},
      {"AGENCIA_DIGITO", QStringLiteral("5")},
      {"CONTACORRENTE", QStringLiteral("300012345")},
      {"CONTACORRENTE_DIGITO", QStringLiteral("6")},
      {"EMPRESA", QStringLiteral("PREFEITURA")},
      {"EMPRESA_CNPJ", QStringLiteral("12345678000195")},
      {"EMPRESA_ENDERECO", QStringLiteral("RUA A")},
      {"EMPRESA_NUMERO", QStringLiteral("100")},
      {"EMPRESA_BAIRRO", QStringLiteral("CENTRO")},
      {"EMPRESA_CIDADE", QStringLiteral("MACEIO")},
      {"EMPRESA_CEP1", QStringLiteral("57000")},
      {"EMPRESA_CEP2", QStringLiteral("1")},
  };
  return c;
}

}  // namespace

// The bank agreements register on a real database: the computed code, the padding, the
// defaults of a new agreement, the required fields in their order, and the delete.
class TstFrmConvenios : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  std::optional<GravadorMensagens> mensagens;
  std::unique_ptr<TFrm_Convenios> janela;
  bd::Conexao& con() { return modulo->conexao(); }
  TFrm_Convenios& f() { return *janela; }

  void abre() {
    janela = std::make_unique<TFrm_Convenios>(con());
    janela->show();
  }
  // Shown and active, as the clerk has it, so that the focus moves.
  void abreAtivo() {
    abre();
    QApplication::setActiveWindow(janela.get());
    QVERIFY(QTest::qWaitForWindowActive(janela.get()));
  }
  void insereConvenio(const QString& codigo) {
    con().executar(
        QStringLiteral("INSERT INTO CONVENIOS (COD_CONVENIO, CONVENIO) VALUES (:C, 'X')"),
        {{QStringLiteral("C"), codigo}});
  }
  void digitaCompleto() {
    for (const auto& [nome, texto] : Completo())
      Digita(Edicao(&f(), nome), texto);
  }

 private slots:
  void init() {
    modulo.emplace();
    mensagens.emplace();
    // The agreements' three banks, as the banks register keeps them.
    for (const char* banco : {"00001", "00104", "00237"})
      con().executar(QStringLiteral("INSERT INTO BANCOS (IDBANCO, BANCO) VALUES (:B, 'BANCO')"),
                     {{QStringLiteral("B"), QString::fromLatin1(banco)}});
  }
  void cleanup() {
    janela.reset();
    mensagens.reset();
    modulo.reset();
  }

  // The body's name, CNPJ and city are shown whole at their columns' widths, and the window
  // fits a 1366-pixel screen.
  void empresaCnpjCidadeInteiros() {
    con().executar(QStringLiteral(
        "INSERT INTO CONVENIOS (COD_CONVENIO, CONVENIO, EMPRESA, EMPRESA_CNPJ, EMPRESA_CIDADE) "
        "VALUES ('001', 'X', 'PREFEITURA MUNICIPAL DE MACEIÓ', '12345678000195', "
        "'SÃO MIGUEL DOS MILAG')"));
    abre();
    for (const char* nome : {"EMPRESA", "EMPRESA_CNPJ", "EMPRESA_CIDADE"}) {
      QLineEdit* e = Edicao(&f(), nome);
      QVERIFY2(e->width() > e->fontMetrics().horizontalAdvance(e->text()), nome);
    }
    QVERIFY(f().width() <= 1366);
  }

  // "Remessas Bancos" > "Convênios" opens the register browsing every agreement.
  void abertoPeloMenu() {
    insereConvenio(QStringLiteral("001"));
    insereConvenio(QStringLiteral("002"));
    RegistroDeJanelas::esquecerTudo();
    RegistraJanelasBanco();
    const ItemMenu* item = nullptr;
    for (const ItemMenu& i : ItensMenuPrincipal())
      if (QString::fromUtf16(i.legenda) == u"Convênios") item = &i;
    QVERIFY(item);
    bool visto = false;
    NaJanelaModal(QStringLiteral("TFrm_Convenios"), [&visto](QDialog& d) {
      auto& c = static_cast<TFrm_Convenios&>(d);
      visto = true;
      QCOMPARE(c.dados().quantidade(), 2);
      QCOMPARE(c.windowTitle(), QStringLiteral("Convênios"));
      QVERIFY(Botao(&c, "Botao_Alterar")->isEnabled());
      QVERIFY(!Botao(&c, "Botao_Salvar")->isEnabled());
    });
    ExecutaItemMenu(*item, QStringLiteral("Convênios"), nullptr);
    QVERIFY(visto);
    RegistroDeJanelas::esquecerTudo();
  }

  void codigoSeguinteAoMaior_data() {
    QTest::addColumn<QStringList>("existentes");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("primeiro") << QStringList() << QStringLiteral("001");
    QTest::newRow("depois de 007")
        << QStringList{QStringLiteral("002"), QStringLiteral("007")} << QStringLiteral("008");
  }
  void codigoSeguinteAoMaior() {
    QFETCH(QStringList, existentes);
    QFETCH(QString, esperado);
    for (const QString& c : existentes)
      insereConvenio(c);
    abre();
    Clica(&f(), "Botao_Incluir");
    QCOMPARE(f().dados().estado(), Estado::Inserindo);
    QCOMPARE(f().dados().texto(QStringLiteral("COD_CONVENIO")), esperado);
    QCOMPARE(Edicao(&f(), "COD_CONVENIO")->text(), esperado);
    QVERIFY(Edicao(&f(), "COD_CONVENIO")->isReadOnly());
    QCOMPARE(f().windowTitle(), QStringLiteral("Convênios - Incluindo"));
  }

  void novoComPadroes() {
    abre();
    Clica(&f(), "Botao_Incluir");
    cad::Conjunto& d = f().dados();
    QCOMPARE(d.texto(QStringLiteral("EMPRESA_BANCO_CODIGO")), QStringLiteral("001"));
    QCOMPARE(d.texto(QStringLiteral("EMPRESA_BANCO")), QStringLiteral("Banco do Brasil"));
    QCOMPARE(d.texto(QStringLiteral("TIPO_COMPROMISSO")), QStringLiteral("02"));
    QCOMPARE(d.texto(QStringLiteral("CODIGO_COMPROMISSO")), QStringLiteral("0001"));
    QCOMPARE(d.valor(QStringLiteral("REMESSA")).inteiro(), 0);
    QVERIFY(Controle<QRadioButton>(&f(), "RadioGroup1_02")->isChecked());
    QVERIFY(Controle<QRadioButton>(&f(), "RadioGroup2_0001")->isChecked());
    Escolhe(Lista(&f(), "EMPRESA_BANCO_CODIGO"), QStringLiteral("104"));
    QCOMPARE(d.texto(QStringLiteral("EMPRESA_BANCO")), QStringLiteral("Caixa Econômica Federal"));
    Controle<QRadioButton>(&f(), "RadioGroup1_06")->click();
    QCOMPARE(d.texto(QStringLiteral("TIPO_COMPROMISSO")), QStringLiteral("06"));
  }

  // The bank is picked in the list of the three banks; the code and its name are stored,
  // and shown again when the agreement is browsed.
  void bancoDaLista_data() {
    QTest::addColumn<QString>("banco");
    QTest::addColumn<QString>("nome");
    QTest::newRow("001") << "001"
                         << "Banco do Brasil";
    QTest::newRow("104") << "104"
                         << "Caixa Econômica Federal";
    QTest::newRow("237") << "237"
                         << "Bradesco";
  }
  void bancoDaLista() {
    QFETCH(QString, banco);
    QFETCH(QString, nome);
    abre();
    QComboBox* lista = Lista(&f(), "EMPRESA_BANCO_CODIGO");
    QVERIFY(lista);
    QStringList itens;
    for (int i = 0; i < lista->count(); ++i)
      itens << lista->itemText(i);
    QCOMPARE(itens, (QStringList{"001", "104", "237"}));
    QVERIFY(!lista->isEnabled());
    Clica(&f(), "Botao_Incluir");
    QVERIFY(lista->isEnabled());
    // Picked away from the default and back, so that every bank is a change.
    Escolhe(lista, banco == u"237" ? QStringLiteral("104") : QStringLiteral("237"));
    Escolhe(lista, banco);
    QCOMPARE(f().dados().texto(QStringLiteral("EMPRESA_BANCO")), nome);
    digitaCompleto();
    Clica(&f(), "Botao_Salvar");
    QCOMPARE(mensagens->quantidade(), 0);
    const bd::Linha l = *con().primeira(
        QStringLiteral("SELECT EMPRESA_BANCO_CODIGO, EMPRESA_BANCO FROM CONVENIOS"));
    QCOMPARE(l[0].texto(), banco);
    QCOMPARE(l[1].texto(), nome);
    janela.reset();
    abre();
    QCOMPARE(Lista(&f(), "EMPRESA_BANCO_CODIGO")->currentText(), banco);
    // Shown in capitals, as every edit of the register shows its text.
    QCOMPARE(Edicao(&f(), "EMPRESA_BANCO")->text(), nome.toUpper());
  }

  // Enter moves through the edits in their typing order, the bank list among them, past
  // the code and the bank name that are never typed; what was typed is taken on the way.
  void enterNaOrdemDeDigitacao_data() {
    QTest::addColumn<bool>("incluindo");
    QTest::addColumn<QStringList>("ordem");
    const QStringList meio{
        "EMPRESA_NUMEROCONVENIO", "AGENCIA",        "AGENCIA_DIGITO", "CONTACORRENTE",
        "CONTACORRENTE_DIGITO",   "EMPRESA",        "EMPRESA_CNPJ",   "EMPRESA_ENDERECO",
        "EMPRESA_NUMERO",         "EMPRESA_BAIRRO", "EMPRESA_CIDADE", "EMPRESA_CEP1",
        "EMPRESA_CEP2",           "REMESSA",        "RadioGroup1_02", "RadioGroup2_0001"};
    QTest::newRow("incluindo") << true
                               << QStringList{"CONVENIO", "EMPRESA_BANCO_CODIGO"} + meio +
                                      QStringList{"Botao_Salvar"};
    // Browsing, the list cannot change and is passed; the search and the grid follow.
    QTest::newRow("navegando") << false
                               << QStringList{"CONVENIO"} + meio +
                                      QStringList{"Procura", "DBGrid1", "Botao_Incluir"};
  }
  void enterNaOrdemDeDigitacao() {
    QFETCH(bool, incluindo);
    QFETCH(QStringList, ordem);
    if (!incluindo) {
      con().executar(QStringLiteral(
          "INSERT INTO CONVENIOS (COD_CONVENIO, CONVENIO, EMPRESA_BANCO_CODIGO, "
          "TIPO_COMPROMISSO, CODIGO_COMPROMISSO) VALUES ('001', 'X', '104', '02', '0001')"));
    }
    abreAtivo();
    if (incluindo) {
      Clica(&f(), "Botao_Incluir");
      QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("CONVENIO"));
    }
    Controle(&f(), qPrintable(ordem[0]))->setFocus();
    for (int i = 1; i < ordem.size(); ++i) {
      QWidget* de = QApplication::focusWidget();
      QVERIFY(de);
      QCOMPARE(de->objectName(), ordem[i - 1]);
      if (incluindo && de->objectName() == u"AGENCIA") QTest::keyClicks(de, QStringLiteral("12"));
      QTest::keyClick(de, Qt::Key_Return);
      QCOMPARE(QApplication::focusWidget()->objectName(), ordem[i]);
    }
    if (incluindo) QCOMPARE(f().dados().texto(QStringLiteral("AGENCIA")), QStringLiteral("00012"));
  }

  // A radio group is one stop of that order; the arrows pick within it.
  void setasNoGrupoDeRadios() {
    abreAtivo();
    Clica(&f(), "Botao_Incluir");
    QWidget* salarios = Controle(&f(), "RadioGroup1_02");
    salarios->setFocus();
    QTest::keyClick(salarios, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("RadioGroup1_03"));
    QCOMPARE(f().dados().texto(QStringLiteral("TIPO_COMPROMISSO")), QStringLiteral("03"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("RadioGroup2_0001"));
  }

  // Enter on a button presses it.
  void enterPressionaOBotao() {
    abreAtivo();
    QWidget* incluir = Botao(&f(), "Botao_Incluir");
    QCOMPARE(QApplication::focusWidget(), incluir);
    QTest::keyClick(incluir, Qt::Key_Return);
    QCOMPARE(f().dados().estado(), Estado::Inserindo);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("CONVENIO"));
  }

  void numericosPreenchidosComZeros_data() {
    QTest::addColumn<QString>("edicao");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("gravado");
    QTest::newRow("agência 12") << QStringLiteral("AGENCIA") << QStringLiteral("12")
                                << QStringLiteral("00012");
    QTest::newRow("agência vazia")
        << QStringLiteral("AGENCIA") << QString() << QStringLiteral("00000");
    QTest::newRow("número 123") << QStringLiteral("EMPRESA_NUMERO") << QStringLiteral("123")
                                << QStringLiteral("00123");
    QTest::newRow("CEP final") << QStringLiteral("EMPRESA_CEP2") << QStringLiteral("1")
                               << QStringLiteral("001");
  }
  void numericosPreenchidosComZeros() {
    QFETCH(QString, edicao);
    QFETCH(QString, digitado);
    QFETCH(QString, gravado);
    abre();
    Clica(&f(), "Botao_Incluir");
    Digita(EdicaoDe(&f(), edicao), QStringLiteral("9"));
    Cola(EdicaoDe(&f(), edicao), digitado);
    QCOMPARE(f().dados().texto(edicao), gravado);
  }

  void numeroDoEnderecoRecusaLetras() {
    abre();
    Clica(&f(), "Botao_Incluir");
    Digita(Edicao(&f(), "EMPRESA_NUMERO"), QStringLiteral("1A2,B"));
    QCOMPARE(Edicao(&f(), "EMPRESA_NUMERO")->text(), QStringLiteral("0012,"));
  }

  // The required fields in their order: with only the name typed the bank code, which has
  // its default, passes and the agreement number stops the save.
  void obrigatoriosNaOrdem() {
    abre();
    Clica(&f(), "Botao_Incluir");
    Digita(Edicao(&f(), "CONVENIO"), QStringLiteral("FOLHA"));
    Clica(&f(), "Botao_Salvar");
    QCOMPARE(
        mensagens->ultimo(),
        kAtencao + QStringLiteral("procedimento cancelado, número do convênio não informado!"));
    QCOMPARE(f().dados().estado(), Estado::Inserindo);
    QCOMPARE(con().valor(QStringLiteral("SELECT COUNT(*) FROM CONVENIOS")).inteiro(), 0);
    Cola(Edicao(&f(), "CONVENIO"), QString());
    Clica(&f(), "Botao_Salvar");
    QCOMPARE(mensagens->ultimo(),
             kAtencao + QStringLiteral("procedimento cancelado, Convênio não informado!"));
  }

  void salvaEExclui() {
    abre();
    Clica(&f(), "Botao_Incluir");
    digitaCompleto();
    Clica(&f(), "Botao_Salvar");
    QCOMPARE(mensagens->quantidade(), 0);
    QCOMPARE(f().dados().estado(), Estado::Navegando);
    QCOMPARE(f().windowTitle(), QStringLiteral("Convênios"));
    const bd::Linha l = *con().primeira(QStringLiteral(
        "SELECT COD_CONVENIO, EMPRESA_NUMEROCONVENIO, AGENCIA, CONTACORRENTE, EMPRESA_CEP2, "
        "EMPRESA_BANCO, TIPO_COMPROMISSO, CODIGO_COMPROMISSO, REMESSA FROM CONVENIOS"));
    QCOMPARE(l[0].texto(), QStringLiteral("001"));
    QCOMPARE(l[1].texto(), QStringLiteral("000123"));
    QCOMPARE(l[2].texto(), QStringLiteral("01234"));
    QCOMPARE(l[3].texto(), QStringLiteral("000300012345"));
    QCOMPARE(l[4].texto(), QStringLiteral("001"));
    QCOMPARE(l[5].texto(), QStringLiteral("Banco do Brasil"));
    QCOMPARE(l[6].texto(), QStringLiteral("02"));
    QCOMPARE(l[7].texto(), QStringLiteral("0001"));
    QCOMPARE(l[8].inteiro(), 0);

    mensagens->responder({true});
    Clica(&f(), "Botao_Excluir");
    QCOMPARE(mensagens->ultimo(), QStringLiteral("Confirma a Exclusão ?"));
    QCOMPARE(con().valor(QStringLiteral("SELECT COUNT(*) FROM CONVENIOS")).inteiro(), 0);
    QVERIFY(!Botao(&f(), "Botao_Excluir")->isEnabled());
  }

  // An agreement names its bank, as the banks register keeps it ("237" names "00237"): one the
  // register lacks is refused naming the field and the register, nothing saved; and the bank
  // an agreement names is not deleted from under it.
  void bancoQueOCadastroNaoTem() {
    con().executar(QStringLiteral("DELETE FROM BANCOS WHERE IDBANCO = '00237'"));
    abre();
    Clica(&f(), "Botao_Incluir");
    Escolhe(Lista(&f(), "EMPRESA_BANCO_CODIGO"), QStringLiteral("237"));
    digitaCompleto();
    Clica(&f(), "Botao_Salvar");
    QCOMPARE(mensagens->ultimo(),
             QStringLiteral("Atenção, o convênio não foi salvo. Corrija:\nBanco: \"237\" não está "
                            "cadastrado em \"Cadastro dos Bancos\"."));
    QCOMPARE(f().dados().estado(), Estado::Inserindo);
    QCOMPARE(con().valor(QStringLiteral("SELECT COUNT(*) FROM CONVENIOS")).inteiro(), 0);
    Escolhe(Lista(&f(), "EMPRESA_BANCO_CODIGO"), QStringLiteral("104"));
    Clica(&f(), "Botao_Salvar");
    QCOMPARE(f().dados().estado(), Estado::Navegando);
    bd::Transacao t(con());
    const entrada::Impedimentos quem = entrada::QuemImpede(
        t, {QStringLiteral("BANCOS"), {{QStringLiteral("IDBANCO"), QStringLiteral("00104")}}});
    QCOMPARE(quem.size(), 1);
    QCOMPARE(quem[0].texto(), QStringLiteral("o banco 00104 está no convênio 001"));
  }

  // "Empresa" keeps 30 characters, as the bank files carry them: the edit shows the count
  // against that width and keeps what is typed whole; "Salvar" names the cut and saves it
  // only when the clerk agrees.
  void empresaCortadaDitaAoSalvar() {
    abre();
    Clica(&f(), "Botao_Incluir");
    digitaCompleto();
    auto* tamanho = f().findChild<QLabel*>(QStringLiteral("Tamanho_EMPRESA"));
    QVERIFY(tamanho);
    QCOMPARE(tamanho->text(), QStringLiteral("10 de 30"));
    const QString nome = QStringLiteral("PREFEITURA MUNICIPAL DE SANTANA DO IPANEMA");
    Cola(Edicao(&f(), "EMPRESA"), nome);
    // Left, the edit still shows the whole name, with how much is too much, also once
    // another field is typed after it.
    QCOMPARE(Edicao(&f(), "EMPRESA")->text(), nome);
    QCOMPARE(tamanho->text(), QStringLiteral("42 de 30: será cortado"));
    Cola(Edicao(&f(), "EMPRESA_CIDADE"), QStringLiteral("SANTANA DO IPANEMA"));
    QCOMPARE(Edicao(&f(), "EMPRESA")->text(), nome);
    QCOMPARE(tamanho->text(), QStringLiteral("42 de 30: será cortado"));
    const QString pergunta = QStringLiteral(
        "Atenção, estes campos passam do tamanho que o convênio guarda e os arquivos do banco "
        "levam, e serão gravados cortados:\nEmpresa: 42 caracteres, o convênio guarda 30: fica "
        "\"PREFEITURA MUNICIPAL DE SANTAN\"\n\nConfirma gravar assim?");
    mensagens->responder({false});
    Clica(&f(), "Botao_Salvar");
    QCOMPARE(mensagens->textos(), QStringList{pergunta});
    QCOMPARE(f().dados().estado(), Estado::Inserindo);
    QCOMPARE(con().valor(QStringLiteral("SELECT COUNT(*) FROM CONVENIOS")).inteiro(), 0);
    mensagens->limpar();
    mensagens->responder({true});
    Clica(&f(), "Botao_Salvar");
    QCOMPARE(mensagens->textos(), QStringList{pergunta});
    QCOMPARE(f().dados().estado(), Estado::Navegando);
    QCOMPARE(con().valor(QStringLiteral("SELECT EMPRESA FROM CONVENIOS")).texto(),
             QStringLiteral("PREFEITURA MUNICIPAL DE SANTAN"));
    QCOMPARE(tamanho->text(), QStringLiteral("30 de 30"));
  }

  // Another workstation took the code meanwhile: the save is refused, nothing is lost, and
  // the retry takes the next code.
  void codigoTomadoPorOutraEstacao() {
    abre();
    Clica(&f(), "Botao_Incluir");
    digitaCompleto();
    modulo->outraEstacao()->executar(QStringLiteral(
        "INSERT INTO CONVENIOS (COD_CONVENIO, CONVENIO) VALUES ('001', 'OUTRA ESTACAO')"));
    Clica(&f(), "Botao_Salvar");
    QCOMPARE(mensagens->ultimo(),
             QStringLiteral("Atenção, dados inconsistentes, confirme informações!"));
    QCOMPARE(f().dados().estado(), Estado::Inserindo);
    QCOMPARE(f().dados().texto(QStringLiteral("COD_CONVENIO")), QStringLiteral("002"));
    QCOMPARE(f().dados().texto(QStringLiteral("CONVENIO")), QStringLiteral("FOLHA CAIXA"));
    mensagens->limpar();
    Clica(&f(), "Botao_Salvar");
    QCOMPARE(mensagens->quantidade(), 0);
    QCOMPARE(con()
                 .valor(QStringLiteral("SELECT CONVENIO FROM CONVENIOS WHERE COD_CONVENIO = '002'"))
                 .texto(),
             QStringLiteral("FOLHA CAIXA"));
  }

  // What a bank file writes as digits must be digits, named in the message.
  void cnpjComLetraRecusado() {
    abre();
    Clica(&f(), "Botao_Incluir");
    digitaCompleto();
    Cola(Edicao(&f(), "EMPRESA_CNPJ"), QStringLiteral("1234567800019A"));
    Clica(&f(), "Botao_Salvar");
    QVERIFY2(mensagens->ultimo().contains(QStringLiteral("CNPJ")), qPrintable(mensagens->ultimo()));
    QCOMPARE(f().dados().estado(), Estado::Inserindo);
    QCOMPARE(con().valor(QStringLiteral("SELECT COUNT(*) FROM CONVENIOS")).inteiro(), 0);
  }

  // What the bank files take from the agreement is checked by its kind when it is saved, as
  // the files check it: every fault named with the value typed, the focus on the first.
  void salvarConfereCadaNatureza_data() {
    QTest::addColumn<QString>("edicao");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("problema");
    QTest::newRow("número com letra") << "EMPRESA_NUMEROCONVENIO"
                                      << "0A2345"
                                      << "Nº Convênio \"0A2345\" aceita somente números";
    QTest::newRow("CNPJ com dígito errado") << "EMPRESA_CNPJ"
                                            << "12345678000190"
                                            << "CNPJ \"12345678000190\" inválido";
    QTest::newRow("agência de zeros") << "AGENCIA"
                                      << "0"
                                      << "Agência \"00000\" inválido";
    QTest::newRow("conta com hífen") << "CONTACORRENTE"
                                     << "1234-5"
                                     << "Conta Corrente \"0000001234-5\" aceita somente números";
    QTest::newRow("dígito com letra") << "AGENCIA_DIGITO"
                                      << "Y"
                                      << "Dígito da agência \"Y\" não existe no Banco do Brasil, "
                                         "que aceita somente números ou X";
    QTest::newRow("dígito de outro banco") << "CONTACORRENTE_DIGITO"
                                           << "P"
                                           << "Dígito da conta corrente \"P\" não existe no "
                                              "Banco do Brasil, que aceita somente números ou X";
  }
  void salvarConfereCadaNatureza() {
    QFETCH(QString, edicao);
    QFETCH(QString, valor);
    QFETCH(QString, problema);
    abreAtivo();
    Clica(&f(), "Botao_Incluir");
    digitaCompleto();
    Cola(EdicaoDe(&f(), edicao), valor);
    Clica(&f(), "Botao_Salvar");
    QCOMPARE(mensagens->ultimo(),
             QStringLiteral("Atenção, o convênio não foi salvo. Corrija:\n") + problema);
    QCOMPARE(f().dados().estado(), Estado::Inserindo);
    QCOMPARE(QApplication::focusWidget()->objectName(), edicao);
    QCOMPARE(con().valor(QStringLiteral("SELECT COUNT(*) FROM CONVENIOS")).inteiro(), 0);
  }

  // The button is disabled on an empty table; its handler still refuses.
  void excluirSemRegistros() {
    abre();
    QVERIFY(!Botao(&f(), "Botao_Excluir")->isEnabled());
    f().Excluir();
    QCOMPARE(mensagens->textos(),
             QStringList{QStringLiteral("Atenção, não existe registro para exclusão")});
  }

  // A click on a column's title sorts on it and the search moves to the nearest row.
  void pesquisaPelaColuna() {
    insereConvenio(QStringLiteral("001"));
    insereConvenio(QStringLiteral("005"));
    insereConvenio(QStringLiteral("009"));
    abre();
    f().ClicaTitulo(0);
    QCOMPARE(Controle<QLabel>(&f(), "LProcura")->text(), QStringLiteral("Informe Código"));
    Digita(Edicao(&f(), "Procura"), QStringLiteral("004"));
    QCOMPARE(f().dados().texto(QStringLiteral("COD_CONVENIO")), QStringLiteral("005"));
  }
};

QTEST_MAIN(TstFrmConvenios)
#include "tst_frm_convenios.moc"

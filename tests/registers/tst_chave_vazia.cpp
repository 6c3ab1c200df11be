/*
 * Drives register windows through their on-screen controls against a test main module and checks
 * what happens when a record is saved with a missing or repeated key. Each case opens a window by
 * class name, presses Novo, types a compact list of control=value pairs and presses Salvar, then
 * compares the recorded messages with the expected text. A refused save must also leave the data
 * set inserting, so the user can correct the key. The module is rebuilt around each data row,
 * while the window classes are registered once for the whole run.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/janelas/uRegistroDeJanelas.h"
#include "registers/RegistraCadastros.h"
#include "registers/uFrm_Cadastro.h"
#include "support/ControlesTeste.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"

namespace {

const QString kJaExiste = QStringLiteral("Atenção, esse registro já existe, confirme informações!");
const QString kConfusas = QStringLiteral(
    "Atenção, esse registro tem informações confusas, confirme informações ou cancele "
    "procedimento!");

// The accented caption is decoded as UTF-8 before it is inserted: "Mês" gives "Campo Mês com
// preenchimento obrigatório!".
QString Obrigatorio(const char* campo) {
  return QStringLiteral("Campo %1 com preenchimento obrigatório!").arg(QString::fromUtf8(campo));
}

}  // namespace

// A row saved with its key empty is refused because the field is required, naming the field
// by its caption on the form, in the registers of both templates; a key another row already
// has keeps its own message.
class TstChaveVazia : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  // Valid only between init() and cleanup(), since it dereferences the optional without checking
  // it.
  bd::Conexao& con() { return modulo->conexao(); }

  // The window as the menu opens it, by its class name.
  static std::unique_ptr<TFrm_Cadastro> abre(const QString& classe) {
    auto* f = qobject_cast<TFrm_Cadastro*>(RegistroDeJanelas::criaJanela(classe, nullptr));
    // Throws instead of using a QTest macro, because those macros return without a value and this
    // function must return a window.
    if (!f) throw std::logic_error("not a register window");
    return AbreComoOMenu(std::unique_ptr<TFrm_Cadastro>(f));
  }

  // "K1=13;C17=01012025": each control typed into, in that order.
  static void preenche(TFrm_Cadastro& f, const QString& campos) {
    // Empty parts are skipped, so a trailing semicolon or an empty list types nothing.
    for (const QString& par : campos.split(u';', Qt::SkipEmptyParts)) {
      const QString nome = par.section(u'=', 0, 0);
      QLineEdit* e = EdicaoDe(&f, nome);
      // On a missing control this returns from preenche only; the test is marked as failed, but
      // its caller carries on.
      QVERIFY2(e, qPrintable(nome));
      // Takes everything after the first equals sign, so the value may itself contain one.
      Digita(e, par.section(u'=', 1));
    }
  }

 private slots:
  void initTestCase() { RegistraJanelasCadastros(); }
  void cleanupTestCase() { RegistroDeJanelas::esquecerTudo(); }
  // QTest calls this before each data row, not just each test function, so every row gets its own
  // module.
  void init() { modulo.emplace(); }
  void cleanup() { modulo.reset(); }

  void chaveVaziaDizOCampo_data() {
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("campos");  // typed after Novo, the key left empty
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("Bancos") << "TFrm_Bancos"
                            << "C1=SEM CODIGO" << Obrigatorio("Código");
    QTest::newRow("Vínculos") << "TFrm_Vinculos"
                              << "C1=EFETIVO" << Obrigatorio("Código");
    QTest::newRow("INSS") << "TFrm_INSS"
                          << "C17=01012025" << Obrigatorio("Sequência");
    QTest::newRow("IRRF") << "TFrm_IRRF"
                          << "C18=01012025" << Obrigatorio("Sequência");
    QTest::newRow("RPPS") << "TFrm_RPPS"
                          << "C17=01012025" << Obrigatorio("Sequência");
    QTest::newRow("Salário Família - INSS") << "TFrm_SFamilia_INSS"
                                            << "C17=01012025" << Obrigatorio("Sequência");
    QTest::newRow("Salário Família - RPPS") << "TFrm_SFamilia_RPPS"
                                            << "C17=01012025" << Obrigatorio("Sequência");
    // The key here has two parts, month in K1 and year in K2. This row and the next each omit one,
    // and the message must name the part left out.
    QTest::newRow("Parâmetros sem mês") << "TFrm_Parametros"
                                        << "K2=2025" << Obrigatorio("Mês");
    QTest::newRow("Parâmetros sem ano") << "TFrm_Parametros"
                                        << "K1=13" << Obrigatorio("Ano");
    QTest::newRow("Órgão Público") << "TFrm_Orgaos"
                                   << "C1=PREFEITURA" << Obrigatorio("CNPJ");
    QTest::newRow("Cargos em Comissão") << "TFrm_Funcoes"
                                        << "C1=DIRETOR" << Obrigatorio("Código");
  }
  void chaveVaziaDizOCampo() {
    QFETCH(QString, classe);
    QFETCH(QString, campos);
    QFETCH(QString, mensagem);
    // Declared before the window so that it is destroyed after it and is still there while the
    // window closes.
    GravadorMensagens msgs;
    auto f = abre(classe);
    Clica(f.get(), "Botao_Novo");
    preenche(*f, campos);
    Clica(f.get(), "Botao_Salvar");
    // Comparing the whole list also fails the case if a second message follows the expected one.
    QCOMPARE(msgs.textos(), QStringList{mensagem});
    // Still inserting, the key still to be typed; nothing written.
    QCOMPARE(f->dados().estado(), cad::Estado::Inserindo);
    QVERIFY(!EdicaoDe(f.get(), QStringLiteral("K1"))->isReadOnly());
    // The table name comes from the window's own description, so one check serves all the
    // registers.
    QCOMPARE(con()
                 .valor(QStringLiteral("SELECT COUNT(*) FROM ") + f->descricao().dados.tabela)
                 .inteiro(),
             0);
  }

  // A key another row has: the register's own refusal, as before.
  void chaveExistenteMantemAMensagem_data() {
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("campos");
    QTest::addColumn<QString>("mensagem");
    // The typed 1 must collide with the stored '0001', so this row also depends on the key being
    // zero-padded before it is compared.
    QTest::newRow("INSS") << "TFrm_INSS"
                          << "K1=1;C17=01012025" << kConfusas;
    QTest::newRow("Parâmetros") << "TFrm_Parametros"
                                << "K1=13;K2=2025" << kConfusas;
  }
  void chaveExistenteMantemAMensagem() {
    QFETCH(QString, classe);
    QFETCH(QString, campos);
    QFETCH(QString, mensagem);
    // Both tables are seeded for every row, although each row uses only one of them.
    con().executar(
        QStringLiteral("INSERT INTO INSS (IDINSS, D_DATA) VALUES ('0001', '2024-01-01')"));
    con().executar(QStringLiteral(
        "INSERT INTO PARAMETROS (MES, ANO, SITUACAO) VALUES ('13', '2025', 'ABERTA')"));
    GravadorMensagens msgs;
    auto f = abre(classe);
    Clica(f.get(), "Botao_Novo");
    preenche(*f, campos);
    Clica(f.get(), "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList{mensagem});
    QCOMPARE(f->dados().estado(), cad::Estado::Inserindo);
  }

  // A detail row without its code names the detail's field; one whose code another row of
  // the same parent has is "already exists", as before.
  void chaveDoDetalhe_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("vazio") << "" << Obrigatorio("Código");
    // Repeats the code given to the first detail row, which the test saves under the same parent
    // beforehand.
    QTest::newRow("repetido") << "1" << kJaExiste;
  }
  void chaveDoDetalhe() {
    QFETCH(QString, codigo);
    QFETCH(QString, mensagem);
    GravadorMensagens msgs;
    auto f = abre(QStringLiteral("TFrm_Funcoes"));
    Clica(f.get(), "Botao_Novo");
    preenche(*f, QStringLiteral("K1=1;C1=DIRETOR"));
    f->mostraPagina(f->pagina(QStringLiteral("TabSheet1")));
    Clica(f.get(), "Botao_Novo2");
    preenche(*f, QStringLiteral("A1=1;B1=BASE;B2=01012025"));
    Clica(f.get(), "Botao_Salvar2");
    // The first detail must be accepted silently; otherwise its message would be mixed with the
    // one expected from the second.
    QCOMPARE(msgs.textos(), QStringList());
    Clica(f.get(), "Botao_Novo2");
    // For the empty case A1 is never touched, rather than typed into and cleared.
    if (!codigo.isEmpty()) preenche(*f, QStringLiteral("A1=") + codigo);
    preenche(*f, QStringLiteral("B1=OUTRA;B2=01022025"));
    Clica(f.get(), "Botao_Salvar2");
    QCOMPARE(msgs.textos(), QStringList{mensagem});
    // The refused detail stays in insertion, just as a refused master row does.
    QCOMPARE(f->nivel({0})->estado(), cad::Estado::Inserindo);
  }
};

QTEST_MAIN(TstChaveVazia)
#include "tst_chave_vazia.moc"

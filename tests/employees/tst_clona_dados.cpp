/*
 * Drives the employee form through two copy features and checks the messages shown, the form's
 * state and the stored or edited values. Before each test, init() builds a database with a single
 * old bond, 00000007. Cloning passes through two modal windows, a lookup and then the clone
 * dialog, so naProcura() and noDialogo() have to be set up before aciona() triggers the action,
 * which blocks while those windows are open. The payroll copy asks for a month and a year instead,
 * and the test answers through an input handler that cleanup() removes.
 */
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/janelas/uCaixaEntrada.h"
#include "app/nucleo/uGlobal.h"
#include "employees/MenuServidores.h"
#include "employees/uFrm_ClonaDados.h"
#include "employees/uFrm_Servidores.h"
#include "registers/ModeloLinhas.h"
#include "registers/PainelPesquisa.h"
#include "registers/ProtocoloProcura.h"
#include "registers/uFrm_Procura.h"
#include "support/ControlesTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"

namespace {

// Compared for equality with the recorded message, so the space before the line breaks counts too.
const QString kCredenciais = QStringLiteral(
    "Atenção, procedimento cancelado! \n\nEste Centro de Custos não faz parte de suas "
    "credenciais.");

// Picks a bond in the employee lookup (an empty code closes it), then runs `depois`.
void naProcura(const QString& codigo, std::function<void()> depois = {}) {
  // The callback only runs once the lookup is open, so this has to be called before the action
  // that opens it.
  NaJanelaModal(QStringLiteral("TFrm_ProcuraServidor"), [codigo, depois](QDialog& d) {
    // Called ahead of the choice because noDialogo() merely queues a timer: the poll is then
    // already pending when the lookup closes and the clone dialog takes over.
    if (depois) depois();
    if (codigo.isEmpty()) return;
    // The cast is unchecked and relies on the window named above being a TFrm_Procura.
    auto& p = static_cast<TFrm_Procura&>(d);
    for (int i = 0; i < p.painel()->modelo()->rowCount(); ++i)
      if (p.painel()->modelo()->primeirasColunas(i).value(0) == codigo) {
        // The row is found by its first column, so the choice does not depend on the order in
        // which the lookup lists the bonds.
        p.Escolhe(i);
        return;
      }
    // Aborts the run at once, as a lookup left open with nothing chosen would only show up later
    // as a misleading cancellation.
    qFatal("code %s not listed", qPrintable(codigo));
  });
}

// Finds the action by its object name and triggers it synchronously. The checks that follow a call
// rely on the whole flow, modal windows included, being over when it returns.
void aciona(QWidget& f, const char* acao) {
  auto* a = f.findChild<QAction*>(QString::fromLatin1(acao));
  if (!a) qFatal("no action %s", acao);
  a->trigger();
}

// The clone dialog, once it shows (after the lookup has closed): "Clonar" (or not), then
// "Fechar".
void noDialogo(bool clonar, int tentativas = 500) {
  // A zero timer polls from inside whichever event loop is running. While another window is the
  // active modal one the cast gives null and the function queues itself again, letting that loop
  // go on. Counting down from 500 to 0 allows 501 looks before the run is aborted.
  QTimer::singleShot(0, [clonar, tentativas] {
    auto* d = qobject_cast<TFrm_ClonaDados*>(QApplication::activeModalWidget());
    if (!d) {
      if (tentativas == 0) qFatal("clone dialog not shown");
      return noDialogo(clonar, tentativas - 1);
    }
    // click() runs the connected slots before returning, so the copy is finished when "Fechar" is
    // pressed.
    if (clonar) d->findChild<QPushButton*>(QStringLiteral("Botao_Clonar"))->click();
    // Pressed in both cases, since the triggered action cannot return while the dialog is open.
    d->findChild<QPushButton*>(QStringLiteral("Botao_Fechar"))->click();
  });
}

}  // namespace

// Starting a new bond from an old one, and copying the month record's assignments from
// another period, on the employee register over a real database.
class TstClonaDados : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  // Valid only between init() and cleanup(), while the optional holds a module.
  bd::Conexao& con() { return modulo->conexao(); }
  bd::Valor v(const QString& sql) { return con().valor(sql); }

  // The old bond: everything a save requires, a photo far beyond one kilobyte, a dismissal
  // date, a month record of the session period and two dependants.
  QByteArray foto;
  // Gives the old bond recognisable values, so that clonaESalva() can tell a copied field from one
  // the new bond must set for itself.
  void servidorAntigo() {
    Insere(con(), ServidorTeste{.id = "00000007", .nome = "ANA ANTIGA"});
    Insere(
        con(),
        MensalTeste{.servidor = "00000007", .cargo = "0001", .centro = "0012", .locacao = "0001"});
    // The bytes run from 0 to 250 and start over. As 251 does not divide 1024, a lost or repeated
    // block of one kilobyte would shift the pattern and show in the comparison.
    for (int i = 0; i < 5000; ++i)
      foto.append(char(i % 251));
    // DIGITADO and ULTIMO hold texts that no real stamp would contain, which makes a stamp copied
    // by mistake easy to spot.
    con().executar(
        QStringLiteral("UPDATE SERVIDORES SET CPF = '529.982.247-25', PISPASEP = "
                       "'120.53856.40.0', D_NASCIMENTO = '1980-06-15', TITULO = "
                       "'00000000000000001234', MAE = 'JOANA', IDESCOLARIDADE = '1', B_FOTO = :F, "
                       "D_DEMISSAO = '2019-12-31', DIGITADO = 'QUEM DIGITOU', ULTIMO = 'QUEM "
                       "ALTEROU', SEXO = 'F' WHERE IDSERVIDOR = '00000007'"),
        {{"F", bd::Valor::bytes(foto)}});
    con().executar(QStringLiteral(
        "UPDATE MENSAL SET SITUACAOFUNCIONAL = 'TRABALHANDO', N_FALTAS = 2, IDPCCS = '0003', "
        "DESCONTA_RPPS = 'S' WHERE IDSERVIDOR = '00000007'"));
    // The numbers 003 and 005 leave gaps on purpose of the check: a copy that renumbered from 001
    // would not match.
    for (const char* d : {"INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE, DEPENDENTE, "
                          "PERMANENTE, TIPO, D_NASCIMENTO, D_INSS, D_IRRF) VALUES ('00000007', "
                          "'003', 'FILHO TRES', 'N', 'FILHO', '2010-01-01', '2024-01-01', "
                          "'2031-01-01')",
                          "INSERT INTO DEPENDENTES (IDSERVIDOR, IDDEPENDENTE, DEPENDENTE, "
                          "PERMANENTE, TIPO, D_NASCIMENTO, D_INSS, D_IRRF) VALUES ('00000007', "
                          "'005', 'FILHA CINCO', 'S', 'FILHO', '2015-05-05', '2015-05-05', "
                          "'2015-05-05')"})
      con().executar(QString::fromLatin1(d));
  }

 private slots:
  // Qt Test calls this once, before the first init(), so the registration serves all the tests.
  void initTestCase() { cad::RegistraJanelasProcura(); }

  void init() {
    modulo.emplace();
    Global.OrgaoNome = QStringLiteral("PREFEITURA");
    InsereCadastrosDoServidor(con());
    // The schooling level and the career plan are the ones servidorAntigo() refers to; job 0012
    // supplies the name VIGIA that buscaDadosDeFolha() expects after copying that code.
    for (const char* s :
         {"INSERT INTO ESCOLARIDADE (IDESCOLARIDADE, ESCOLARIDADE) VALUES ('1', 'MEDIO')",
          "INSERT INTO CARGOS (IDCARGO, CARGO) VALUES ('0012', 'VIGIA')",
          // The career plan the old bond's month record names.
          "INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0003', 'MAGISTERIO')"})
      con().executar(QString::fromLatin1(s));
    Insere(con(), PeriodoTeste{.mesSefip = "01", .anoSefip = "2020"});
    servidorAntigo();
  }
  void cleanup() {
    // The handler installed by buscaDadosDeFolha() captures that test's local variables by
    // reference. Removing it here also covers a test that ends early on a failed check, when those
    // variables are gone.
    InstalaManipuladorEntrada({});
    modulo.reset();
  }

  // Qt Test runs recusas() once per row. The name is only typed when novo is true, so the first
  // row leaves it empty.
  void recusas_data() {
    QTest::addColumn<bool>("novo");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("navegando") << false << ""
                               << "Atenção, procedimento só é autorizado na inclusão";
    QTest::newRow("nome digitado") << true << "MARIA"
                                   << "Atenção, informações já existentes";
  }
  void recusas() {
    QFETCH(bool, novo);
    QFETCH(QString, nome);
    QFETCH(QString, mensagem);
    // Declared before the form, so it is in place while the form opens and, being destroyed in
    // reverse order, outlives it.
    GravadorMensagens msgs;
    TFrm_Servidores f;
    f.show();
    if (novo) {
      f.Novo();
      // Typed as the clerk types it.
      auto* c1 = f.findChild<QLineEdit*>(QStringLiteral("C1J"));
      c1->setFocus();
      c1->insert(nome);
      emit c1->textEdited(c1->text());
      // QLineEdit emits this itself on Enter or on losing focus, and neither happens here.
      emit c1->editingFinished();
    }
    aciona(f, "ClonarDados");
    QCOMPARE(msgs.textos(), QStringList{mensagem});
    // Still just the old bond: a refused clone must not store anything.
    QCOMPARE(v("SELECT COUNT(*) FROM SERVIDORES").inteiro(), 1);
  }

  void semEscolhaCancela() {
    GravadorMensagens msgs;
    TFrm_Servidores f;
    f.show();
    f.Novo();
    // An empty code makes the callback return without choosing a bond.
    naProcura(QString());
    aciona(f, "ClonarDados");
    QCOMPARE(msgs.textos(), QStringList{"Clonagem cancelada!"});
    QCOMPARE(f.dados().estado(), cad::Estado::Inserindo);
  }

  // "Fechar" without "Clonar": the register's save still runs, and refuses the empty bond.
  void fecharSemClonarAindaSalva() {
    GravadorMensagens msgs;
    TFrm_Servidores f;
    f.show();
    f.Novo();
    naProcura(QStringLiteral("00000007"), [] { noDialogo(false); });
    aciona(f, "ClonarDados");
    QCOMPARE(msgs.textos(), QStringList{kCredenciais});
    // The refused save leaves the insertion open, and the count below confirms that no second bond
    // was written.
    QCOMPARE(f.dados().estado(), cad::Estado::Inserindo);
    QCOMPARE(v("SELECT COUNT(*) FROM SERVIDORES").inteiro(), 1);
  }

  // The copy and the save that follows it: the new bond keeps its own number and stamps,
  // has the old one's personal data (the whole photo), month record and dependants (their
  // numbers kept), but not the old bond's dismissal date; the old bond is untouched.
  void clonaESalva() {
    GravadorMensagens msgs;
    TFrm_Servidores f;
    f.show();
    f.Novo();
    // With 00000007 the only bond stored, the new one is given 00000008, the number the queries
    // below look for.
    QCOMPARE(f.dados().texto(QStringLiteral("IDSERVIDOR")), QStringLiteral("00000008"));
    naProcura(QStringLiteral("00000007"), [] { noDialogo(true); });
    aciona(f, "ClonarDados");
    // The whole list is compared, so a refusal by the save that follows the copy would appear as
    // an extra message and fail here.
    QCOMPARE(msgs.textos(), QStringList({"Importado dados da tabela Servidores",
                                         "Importado dados da tabela Mensal",
                                         "Importado dados da tabela Dependentes"}));
    QCOMPARE(f.dados().estado(), cad::Estado::Navegando);

    const auto novo = con().primeira(QStringLiteral(
        "SELECT SERVIDOR, CPF, B_FOTO, D_DEMISSAO, DIGITADO, ULTIMO, SEXO, D_ADMISSAO FROM "
        "SERVIDORES WHERE IDSERVIDOR = '00000008'"));
    QVERIFY(novo);
    QCOMPARE(novo->valor(0).texto(), QStringLiteral("ANA ANTIGA"));
    QCOMPARE(novo->valor(1).texto(), QStringLiteral("529.982.247-25"));
    QCOMPARE(novo->valor(2).bytes(), foto);
    QVERIFY(novo->valor(3).nulo());
    // The stamp must name the test user and not the copied QUEM DIGITOU; ULTIMO is only required
    // to differ from the old text.
    QCOMPARE(novo->valor(4).texto(), QStringLiteral("529.982.247-25 - USUARIO TESTE"));
    QVERIFY(novo->valor(5).texto() != u"QUEM ALTEROU");
    QCOMPARE(novo->valor(6).texto(), QStringLiteral("F"));
    QCOMPARE(novo->valor(7).data(), QDate(2010, 1, 4));

    // An aggregate without GROUP BY returns one row even when nothing matches, so the result is
    // used without a check. Once the count is known to be 1, each MIN is simply that record's
    // value.
    const auto mensal = con().primeira(QStringLiteral(
        "SELECT COUNT(*), MIN(IDCARGO), MIN(IDCENTRO), MIN(IDPCCS), MIN(N_FALTAS), "
        "MIN(DESCONTA_RPPS), MIN(SITUACAO) FROM MENSAL WHERE IDSERVIDOR = '00000008'"));
    QCOMPARE(mensal->valor(0).inteiro(), 1);
    QCOMPARE(mensal->valor(1).texto(), QStringLiteral("0001"));
    QCOMPARE(mensal->valor(2).texto(), QStringLiteral("0012"));
    QCOMPARE(mensal->valor(3).texto(), QStringLiteral("0003"));
    // The 2 stored in N_FALTAS reads back as 2,00, that is 200 hundredths.
    QCOMPARE(mensal->valor(4).dinheiro(), Dinheiro::deCentavos(200));
    QCOMPARE(mensal->valor(5).texto(), QStringLiteral("S"));
    QCOMPARE(mensal->valor(6).texto(), QStringLiteral("ATIVO"));

    QStringList dependentes;
    for (const bd::Linha& l : con().consultar(QStringLiteral(
             "SELECT IDDEPENDENTE, DEPENDENTE, PERMANENTE, D_INSS FROM DEPENDENTES WHERE "
             "IDSERVIDOR = '00000008' ORDER BY IDDEPENDENTE")))
      dependentes << l.valor(0).texto() + u'|' + l.valor(1).texto() + u'|' + l.valor(2).texto() +
                         u'|' + l.valor(3).data().toString(Qt::ISODate);
    QCOMPARE(dependentes,
             QStringList({"003|FILHO TRES|N|2024-01-01", "005|FILHA CINCO|S|2015-05-05"}));
    // The old bond as it was.
    QCOMPARE(v("SELECT COUNT(*) FROM DEPENDENTES WHERE IDSERVIDOR = '00000007'").inteiro(), 2);
    QCOMPARE(v("SELECT D_DEMISSAO FROM SERVIDORES WHERE IDSERVIDOR = '00000007'").data(),
             QDate(2019, 12, 31));
  }

  // An empty codigos means the five codes must stay as they were, and an empty mensagem means no
  // message may appear. Month 2 of 2019 has no record, so every code is expected as 0000, whereas
  // 12/2019 has short codes that must be padded: 12 becomes 0012, and the function, not given
  // there, becomes 0000.
  void buscaDadosDeFolha_data() {
    QTest::addColumn<bool>("alterar");
    QTest::addColumn<QStringList>("respostas");
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("navegando") << false << QStringList() << QStringList() << "clique em alterar !";
    QTest::newRow("folha sem mensal") << true << QStringList{"2", "2019"}
                                      << QStringList{"0000", "0000", "0000", "0000", "0000"} << "";
    // A year of two digits is no year: refused, quoting what was typed, nothing copied.
    QTest::newRow("ano de dois dígitos")
        << true << QStringList{"2", "19"} << QStringList()
        << "Atenção, procedimento cancelado, período \"2/19\" inválido: ano \"19\" inválido: "
           "use quatro dígitos.";
    QTest::newRow("códigos curtos") << true << QStringList{"12", "2019"}
                                    << QStringList{"0012", "0012", "0000", "0001", "0003"} << "";
    QTest::newRow("mês cancelado") << true << QStringList{} << QStringList() << "";
  }
  void buscaDadosDeFolha() {
    QFETCH(bool, alterar);
    QFETCH(QStringList, respostas);
    QFETCH(QStringList, codigos);
    QFETCH(QString, mensagem);
    // The source record for the 12/2019 row, with codes deliberately shorter than four digits.
    Insere(con(), MensalTeste{.servidor = "00000007",
                              .mes = "12",
                              .ano = "2019",
                              .cargo = "12",
                              .centro = "12",
                              .locacao = "1",
                              .pccs = "3"});
    QStringList perguntas;
    // Logs each question with its title and default, then hands out the next answer. Running out
    // of answers counts as cancelling, which is how the row with an empty list cancels at the
    // month. QFETCH made a local copy, so takeFirst() leaves the test table intact.
    InstalaManipuladorEntrada([&](const PedidoEntrada& p) -> std::optional<QString> {
      perguntas << p.titulo + u'|' + p.pergunta + u'|' + p.padrao;
      if (respostas.isEmpty()) return std::nullopt;
      return respostas.takeFirst();
    });
    GravadorMensagens msgs;
    TFrm_Servidores f;
    f.show();
    f.AbreRegistro({{"UM", "00000007"}});
    f.AtivaDesativa();
    if (alterar) f.Alterar();
    cad::Conjunto* m = f.nivel({srv::kMensal});
    // Read before the action runs, as the reference for the rows in which nothing may change.
    const QStringList antes{m->texto("IDCARGO"), m->texto("IDCENTRO"), m->texto("IDFUNCAO"),
                            m->texto("IDLOCACAO"), m->texto("IDPCCS")};
    // value(0) gives null when the field has no action, which the next check catches; the text
    // check then confirms that the first action is the intended one.
    auto* a = f.findChild<QLineEdit*>(QStringLiteral("C63J"))->actions().value(0);
    QVERIFY(a);
    QCOMPARE(a->text(), QStringLiteral("Busca dados de determinada folha"));
    a->trigger();
    QCOMPARE(msgs.textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    const QStringList depois{m->texto("IDCARGO"), m->texto("IDCENTRO"), m->texto("IDFUNCAO"),
                             m->texto("IDLOCACAO"), m->texto("IDPCCS")};
    QCOMPARE(depois, codigos.isEmpty() ? antes : codigos);
    if (alterar) {
      QCOMPARE(perguntas.value(0), QStringLiteral("Atenção|Informe Mês|01"));
      // Limited to the rows that copy something, because the cancelled row never gets as far as
      // the year.
      if (codigos.size()) QCOMPARE(perguntas.value(1), QStringLiteral("Atenção|Informe Ano|2020"));
    }
    // value(0) of an empty list is an empty string, so this only applies to the row with the short
    // codes.
    if (codigos.value(0) == u"0012")
      QCOMPARE(m->texto("CARGO"), QStringLiteral("VIGIA"));  // its name follows the code
  }
};

// As the class is defined in this .cpp file, its moc output is included right after the generated
// main().
QTEST_MAIN(TstClonaDados)
#include "tst_clona_dados.moc"

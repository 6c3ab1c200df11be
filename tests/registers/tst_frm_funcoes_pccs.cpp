#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "app/janelas/uRegistroDeJanelas.h"
#include "registers/RegistraCadastros.h"
#include "registers/uFrm_Cadastro.h"
#include "registers/uFrm_Funcoes.h"
#include "registers/uFrm_PCCS.h"
#include "rules/FaixasClasses.h"
#include "support/ControlesTeste.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"
#include "support/ProcuraTeste.h"

using cad::Estado;

namespace {

const QString kFuncoes = QStringLiteral("TFrm_Funcoes");
const QString kPCCS = QStringLiteral("TFrm_PCCS");
const QString kJaExiste = QStringLiteral("Atenção, esse registro já existe, confirme informações!");

cad::DescricaoCadastro descricao(const QString& classe) {
  return classe == kFuncoes ? cad::DescricaoFuncoes() : cad::DescricaoPCCS();
}

void mostra(TFrm_Cadastro& f, const char* pagina) {
  f.mostraPagina(f.pagina(QString::fromLatin1(pagina)));
}

// A click on a row of a grid, as the clerk chooses it.
void clicaLinha(QTableView* g, int linha) {
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                    g->visualRect(g->model()->index(linha, 0)).center());
}

}  // namespace

// The commissioned posts with their dated values and the career plans with their classes and
// dated references, on a real database: each detail tab is pending until its master's Salvar,
// Cancelar drops it all, and a deleted post, plan or class takes its detail rows along.
class TstFrmFuncoesPCCS : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  bd::Conexao& con() { return modulo->conexao(); }

  void semeia() {
    for (const char* sql : {
             "INSERT INTO FUNCOES (IDFUNCAO, FUNCAO) VALUES ('0001', 'DIRETOR')",
             "INSERT INTO FUNCOES (IDFUNCAO, FUNCAO) VALUES ('0002', 'CHEFE')",
             "INSERT INTO COMISSOES VALUES ('0001', '0001', 'BASE', '2019-01-01', 1000)",
             "INSERT INTO COMISSOES VALUES ('0001', '0002', 'NOVA', '2020-01-01', 1200)",
             "INSERT INTO COMISSOES VALUES ('0002', '0001', 'BASE', '2019-01-01', 500)",
             "INSERT INTO PCCS (IDPCCS, PCCS, NIVEL, SIOPE) VALUES ('0001', 'MAGISTERIO', 'I', "
             "'S')",
             "INSERT INTO PCCS (IDPCCS, PCCS, NIVEL, SIOPE) VALUES ('0002', 'SAUDE', 'II', 'N')",
             "INSERT INTO CLASSES VALUES ('0001', '0001', 'CLASSE A', 0, 5)",
             "INSERT INTO CLASSES VALUES ('0001', '0002', 'CLASSE B', 5, 10)",
             "INSERT INTO CLASSES VALUES ('0002', '0001', 'UNICA', 0, 99)",
             "INSERT INTO REFERENCIAS VALUES ('0001', '0001', '0001', '2019-01-01', 1000)",
             "INSERT INTO REFERENCIAS VALUES ('0001', '0001', '0002', '2020-01-01', 1100)",
             "INSERT INTO REFERENCIAS VALUES ('0001', '0002', '0001', '2019-01-01', 2000)",
             "INSERT INTO REFERENCIAS VALUES ('0002', '0001', '0001', '2019-01-01', 3000)",
         })
      con().executar(QString::fromLatin1(sql));
  }
  // The keys of a table's rows, "a|b|c" in order.
  QStringList chaves(const char* tabela) {
    static const QHash<QString, QString> colunas = {
        {"FUNCOES", "IDFUNCAO || '|' || FUNCAO"},
        {"COMISSOES", "IDFUNCAO || '|' || IDCOMISSAO || '|' || N_VALOR"},
        {"PCCS", "IDPCCS || '|' || PCCS"},
        {"CLASSES", "IDPCCS || '|' || IDCLASSE"},
        {"REFERENCIAS", "IDPCCS || '|' || IDCLASSE || '|' || IDREFERENCIA"}};
    const QString t = QString::fromLatin1(tabela);
    QStringList r;
    for (const bd::Linha& l :
         con().consultar(QStringLiteral("SELECT %1 FROM %2 ORDER BY 1").arg(colunas.value(t), t)))
      r << l[0].texto();
    return r;
  }
  QStringList todas() {
    QStringList r;
    for (const char* t : {"FUNCOES", "COMISSOES", "PCCS", "CLASSES", "REFERENCIAS"})
      r << chaves(t).join(u',');
    return r;
  }

 private slots:
  void initTestCase() { RegistraJanelasCadastros(); }
  void init() { modulo.emplace(); }
  void cleanup() { modulo.reset(); }

  void abremComOMenu_data() {
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QStringList>("abas");
    const QStringList modelo = {"Cadastro", "Pesquisa Simples", "Pesquisa Composta"};
    QTest::newRow("funções") << kFuncoes << "Cargos em Comissão"
                             << modelo + QStringList{"Comissões"};
    QTest::newRow("pccs") << kPCCS << "P C C S"
                          << modelo + QStringList{"S I O P E", "Classes / Faixas", "Referências"};
  }
  void abremComOMenu() {
    QFETCH(QString, classe);
    QFETCH(QString, titulo);
    QFETCH(QStringList, abas);
    std::unique_ptr<QDialog> j(RegistroDeJanelas::criaJanela(classe, nullptr));
    auto& f = static_cast<TFrm_Cadastro&>(*j);
    MostraNavegando(&f);
    QCOMPARE(f.windowTitle(), titulo);
    QStringList r;
    for (int i = 0; i < f.paginas()->count(); ++i)
      r << f.paginas()->tabText(i);
    QCOMPARE(r, abas);
  }

  // Novo on a detail tab wants its master's code first, and a reference wants a class.
  void novoDetalheSemMestre_data() {
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("codigo");  // typed as the master's code first
    QTest::addColumn<QString>("pagina");
    QTest::addColumn<QString>("botao");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("comissão") << kFuncoes << ""
                              << "TabSheet1"
                              << "Botao_Novo2"
                              << "Atenção, primeiro cadastre a função para em seguida cadastrar "
                                 "as comissões";
    QTest::newRow("classe") << kPCCS << ""
                            << "TabSheet2"
                            << "Botao_Novo3"
                            << "Atenção, primeiro cadastre o PCCS para em seguida cadastrar as "
                               "Classes";
    QTest::newRow("referência") << kPCCS << ""
                                << "TabSheet1"
                                << "Botao_Novo2"
                                << "Atenção, primeiro cadastre o PCCS para em seguida cadastrar "
                                   "as Referências";
    QTest::newRow("referência sem classe")
        << kPCCS << "9"
        << "TabSheet1"
        << "Botao_Novo2"
        << "Atenção, primeiro cadastre a Classe para em seguida cadastrar as Referências";
  }
  void novoDetalheSemMestre() {
    QFETCH(QString, classe);
    QFETCH(QString, codigo);
    QFETCH(QString, pagina);
    QFETCH(QString, botao);
    QFETCH(QString, mensagem);
    GravadorMensagens msgs;
    TFrm_Cadastro f(descricao(classe));
    f.show();
    Clica(&f, "Botao_Novo");
    if (!codigo.isEmpty()) Digita(Edicao(&f, "K1"), codigo);
    f.mostraPagina(f.pagina(pagina));
    QVERIFY(BotaoDe(&f, botao)->isEnabled());
    Clica(&f, botao);
    QCOMPARE(msgs.textos(), QStringList{mensagem});
    for (const QVector<int>& n : {QVector<int>{0}, QVector<int>{0, 0}})
      QVERIFY(!f.nivel(n) || f.nivel(n)->vazio());
  }

  // A post's values: locked while the post is browsed; typed on their tab, with the code
  // padded and a new value at zero; a code repeated in the post refused; written only by
  // the post's Salvar.
  void comissoesComOPosto() {
    semeia();
    GravadorMensagens msgs;
    TFrm_Cadastro f(cad::DescricaoFuncoes());
    f.show();
    mostra(f, "TabSheet1");
    QCOMPARE(Controle<QTableView>(&f, "DBGrid3")->model()->rowCount(), 2);
    for (const char* n :
         {"Botao_Novo2", "Botao_Salvar2", "Botao_Alterar2", "Botao_Cancelar2", "Botao_Excluir2"})
      QVERIFY2(!Controle(&f, n)->isEnabled(), n);

    mostra(f, "TabCadastro");
    Clica(&f, "Botao_Alterar");
    mostra(f, "TabSheet1");
    Clica(&f, "Botao_Novo2");
    QCOMPARE(Edicao(&f, "B3")->text(), QStringLiteral("0,00"));
    Digita(Edicao(&f, "A1"), QStringLiteral("3"));
    QCOMPARE(Edicao(&f, "A1")->text(), QStringLiteral("0003"));
    Cola(Edicao(&f, "B1"), QStringLiteral("gratificação"));
    Digita(Edicao(&f, "B2"), QStringLiteral("01022021"));
    Digita(Edicao(&f, "B3"), QStringLiteral("1234,5"));
    Clica(&f, "Botao_Salvar2");
    QCOMPARE(msgs.textos(), QStringList());

    Clica(&f, "Botao_Novo2");
    Digita(Edicao(&f, "A1"), QStringLiteral("1"));
    Clica(&f, "Botao_Salvar2");
    QCOMPARE(msgs.textos(), QStringList{kJaExiste});
    QCOMPARE(f.nivel({0})->estado(), Estado::Inserindo);
    Clica(&f, "Botao_Cancelar2");

    Clica(&f, "Botao_Alterar2");
    QVERIFY(Edicao(&f, "A1")->isReadOnly());
    for (const char* n : {"B1", "B2", "B3"})
      QVERIFY2(!Edicao(&f, n)->isReadOnly(), n);
    Clica(&f, "Botao_Cancelar2");
    QCOMPARE(chaves("COMISSOES"),
             QStringList({"0001|0001|1000.00", "0001|0002|1200.00", "0002|0001|500.00"}));

    mostra(f, "TabCadastro");
    Clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.quantidade(), 1);
    QCOMPARE(con()
                 .valor(QStringLiteral("SELECT IDFUNCAO || '|' || COMISSAO || '|' || D_DATA || "
                                       "'|' || N_VALOR FROM COMISSOES WHERE IDCOMISSAO = '0003'"))
                 .texto(),
             QStringLiteral("0001|GRATIFICAÇÃO|2021-02-01|1234.50"));
  }

  // A new plan with a class and a reference: three levels, one Salvar.
  void planoClasseEReferencia() {
    GravadorMensagens msgs;
    TFrm_Cadastro f(cad::DescricaoPCCS());
    f.show();
    Clica(&f, "Botao_Novo");
    Digita(Edicao(&f, "K1"), QStringLiteral("7"));
    Cola(Edicao(&f, "C1"), QStringLiteral("magistério"));
    mostra(f, "TabSheet3");
    QCOMPARE(ItemAtual(&f, "C70"), QStringLiteral("N"));

    mostra(f, "TabSheet2");
    Clica(&f, "Botao_Novo3");
    QCOMPARE(f.focusWidget(), Edicao(&f, "D1"));
    QCOMPARE(Edicao(&f, "E2")->text(), QStringLiteral("0"));
    QCOMPARE(Edicao(&f, "E3")->text(), QStringLiteral("0"));
    Digita(Edicao(&f, "D1"), QStringLiteral("2"));
    QCOMPARE(Edicao(&f, "D1")->text(), QStringLiteral("0002"));
    Cola(Edicao(&f, "E1"), QStringLiteral("classe a"));
    // The years are checked at the plan's Salvar, not here; the caption says how they meet.
    Digita(Edicao(&f, "E2"), QStringLiteral("10"));
    Digita(Edicao(&f, "E3"), QStringLiteral("5"));
    Clica(&f, "Botao_Salvar3");
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(Controle<QLabel>(&f, "TabSheet2_Legenda")->text(), regras::ComoAsFaixasSeEncontram());

    mostra(f, "TabSheet1");
    Clica(&f, "Botao_Novo2");
    QCOMPARE(f.focusWidget(), Edicao(&f, "A1"));
    QCOMPARE(Edicao(&f, "B2")->text(), QStringLiteral("0,00"));
    Digita(Edicao(&f, "A1"), QStringLiteral("15"));
    QCOMPARE(Edicao(&f, "A1")->text(), QStringLiteral("0015"));
    Digita(Edicao(&f, "B1"), QStringLiteral("01032021"));
    Digita(Edicao(&f, "B2"), QStringLiteral("2500"));
    Clica(&f, "Botao_Salvar2");
    QCOMPARE(msgs.textos(), QStringList());
    Clica(&f, "Botao_Alterar2");
    QCOMPARE(f.focusWidget(), Edicao(&f, "B1"));
    Clica(&f, "Botao_Cancelar2");
    // Nothing is written before the plan's Salvar.
    QCOMPARE(todas(), QStringList({"", "", "", "", ""}));

    // Salvar names the years no class takes and those taken twice; No keeps the plan being
    // edited, Yes saves it as it stands.
    mostra(f, "TabCadastro");
    const QString faixas = QStringLiteral(
                               "Atenção, os anos das classes deste PCCS não se encontram:\n"
                               "A classe 0002 - CLASSE A (10 a 5) termina antes de começar.\n"
                               "Servidores com menos de 10 anos ficam sem classe: a primeira é "
                               "0002 - CLASSE A (10 a 5).\n\n") +
                           regras::ComoAsFaixasSeEncontram() +
                           QStringLiteral("\n\nSalvar assim mesmo?");
    Clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList{faixas});
    QCOMPARE(f.dados().estado(), Estado::Inserindo);
    QCOMPARE(todas(), QStringList({"", "", "", "", ""}));
    msgs.limpar();
    msgs.responder({true});
    Clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList{faixas});
    QCOMPARE(f.dados().estado(), Estado::Navegando);
    QCOMPARE(con()
                 .valor(QStringLiteral("SELECT PCCS || '|' || SIOPE || '|' || DIGITADO FROM PCCS "
                                       "WHERE IDPCCS = '0007'"))
                 .texto(),
             QStringLiteral("MAGISTÉRIO|N|") + Edicao(&f, "DBEdit1")->text());
    QCOMPARE(con()
                 .valor(QStringLiteral("SELECT IDPCCS || '|' || IDCLASSE || '|' || CLASSE || '|' "
                                       "|| I_ANO_INICIAL || '|' || I_ANO_FINAL FROM CLASSES"))
                 .texto(),
             QStringLiteral("0007|0002|CLASSE A|10|5"));
    QCOMPARE(con()
                 .valor(QStringLiteral("SELECT IDPCCS || '|' || IDCLASSE || '|' || IDREFERENCIA || "
                                       "'|' || D_DATA || '|' || N_VALOR FROM REFERENCIAS"))
                 .texto(),
             QStringLiteral("0007|0002|0015|2021-03-01|2500.00"));
  }

  // "Referências" lists the references of the class chosen on "Classes / Faixas", and a new
  // reference goes under that class.
  void referenciasSeguemAClasse() {
    semeia();
    GravadorMensagens msgs;
    TFrm_Cadastro f(cad::DescricaoPCCS());
    f.show();
    auto* classes = Controle<QTableView>(&f, "DBGrid4");
    auto* referencias = Controle<QTableView>(&f, "DBGrid3");
    mostra(f, "TabSheet2");
    QCOMPARE(classes->model()->rowCount(), 2);
    clicaLinha(classes, 0);
    mostra(f, "TabSheet1");
    QCOMPARE(referencias->model()->rowCount(), 2);
    QCOMPARE(referencias->model()->headerData(1, Qt::Horizontal).toString(),
             QStringLiteral("Valor"));
    mostra(f, "TabSheet2");
    clicaLinha(classes, 1);
    QCOMPARE(Edicao(&f, "D1")->text(), QStringLiteral("0002"));
    mostra(f, "TabSheet1");
    QCOMPARE(referencias->model()->rowCount(), 1);
    QCOMPARE(Edicao(&f, "B2")->text(), QStringLiteral("2.000,00"));
    // The tab says which class its references belong to.
    QCOMPARE(Controle<QLabel>(&f, "TabSheet1_Legenda")->text(),
             QStringLiteral("Classe: 0002 - CLASSE B (5 a 10 anos). Para outra classe, "
                            "selecione-a em \"Classes / Faixas\"."));

    mostra(f, "TabCadastro");
    Clica(&f, "Botao_Alterar");
    mostra(f, "TabSheet1");
    // A code the class already has, on another date: the refusal names the row holding it.
    Clica(&f, "Botao_Novo2");
    Digita(Edicao(&f, "A1"), QStringLiteral("1"));
    Digita(Edicao(&f, "B1"), QStringLiteral("01012022"));
    Clica(&f, "Botao_Salvar2");
    QCOMPARE(msgs.textos(),
             QStringList{kJaExiste + QStringLiteral("\nJá cadastrado: PCCS 0001, classe "
                                                    "0002 - CLASSE B, referência 0001, data "
                                                    "01/01/2019")});
    msgs.limpar();
    Edicao(&f, "A1")->clear();
    Digita(Edicao(&f, "A1"), QStringLiteral("5"));
    Clica(&f, "Botao_Salvar2");
    mostra(f, "TabCadastro");
    Clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(chaves("REFERENCIAS"),
             QStringList({"0001|0001|0001", "0001|0001|0002", "0001|0002|0001", "0001|0002|0005",
                          "0002|0001|0001"}));
  }

  // Cancelar drops the master's change and every change of its detail tabs.
  void cancelarDescartaTudo_data() {
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("pagina");
    QTest::addColumn<QString>("sufixo");
    QTest::newRow("funções") << kFuncoes << "TabSheet1"
                             << "2";
    QTest::newRow("classes") << kPCCS << "TabSheet2"
                             << "3";
    QTest::newRow("referências") << kPCCS << "TabSheet1"
                                 << "2";
  }
  void cancelarDescartaTudo() {
    QFETCH(QString, classe);
    QFETCH(QString, pagina);
    QFETCH(QString, sufixo);
    semeia();
    const QStringList antes = todas();
    GravadorMensagens msgs;
    TFrm_Cadastro f(descricao(classe));
    f.show();
    Clica(&f, "Botao_Alterar");
    Cola(Edicao(&f, "C1"), QStringLiteral("outro nome"));
    f.mostraPagina(f.pagina(pagina));
    msgs.responder({true});
    Clica(&f, QStringLiteral("Botao_Excluir") + sufixo);
    Clica(&f, QStringLiteral("Botao_Novo") + sufixo);
    Cola(classe == kFuncoes || sufixo == u"2" ? Edicao(&f, "A1") : Edicao(&f, "D1"),
         QStringLiteral("9"));
    Clica(&f, QStringLiteral("Botao_Salvar") + sufixo);
    mostra(f, "TabCadastro");
    Clica(&f, "Botao_Cancelar");
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Confirma a exclusão ?")});
    QCOMPARE(f.dados().estado(), Estado::Navegando);
    QVERIFY(!f.dados().pendente());
    QCOMPARE(f.nivel({0})->quantidade(), 2);
    QCOMPARE(todas(), antes);
  }

  // The database has no cascade: a deleted post or plan takes its detail rows along, and a
  // class deleted on its tab takes its references, those added elsewhere meanwhile too.
  void exclusaoEmCascata_data() {
    QTest::addColumn<QString>("classe");
    QTest::addColumn<bool>("soClasse");  // the plan's first class on its tab, not the plan
    QTest::addColumn<QStringList>("depois");
    const QString funcoes = QStringLiteral("0001|DIRETOR,0002|CHEFE");
    const QString comissoes =
        QStringLiteral("0001|0001|1000.00,0001|0002|1200.00,0001|0009|1.00,0002|0001|500.00");
    const QString planos = QStringLiteral("0001|MAGISTERIO,0002|SAUDE");
    QTest::newRow("posto") << kFuncoes << false
                           << QStringList{"0002|CHEFE", "0002|0001|500.00", planos,
                                          "0001|0001,0001|0002,0001|0009,0002|0001",
                                          "0001|0001|0001,0001|0001|0002,0001|0001|0009,"
                                          "0001|0002|0001,0001|0009|0001,0002|0001|0001,"
                                          "0002|0001|0009"};
    QTest::newRow("plano") << kPCCS << false
                           << QStringList{funcoes, comissoes, "0002|SAUDE", "0002|0001",
                                          "0002|0001|0001,0002|0001|0009"};
    QTest::newRow("classe") << kPCCS << true
                            << QStringList{funcoes, comissoes, planos,
                                           "0001|0002,0001|0009,0002|0001",
                                           "0001|0002|0001,0001|0009|0001,0002|0001|0001,"
                                           "0002|0001|0009"};
  }
  void exclusaoEmCascata() {
    QFETCH(QString, classe);
    QFETCH(bool, soClasse);
    QFETCH(QStringList, depois);
    semeia();
    GravadorMensagens msgs;
    TFrm_Cadastro f(descricao(classe));
    f.show();
    // Rows another workstation adds once the window has loaded its own.
    for (const char* sql : {"INSERT INTO COMISSOES VALUES ('0001', '0009', 'X', NULL, 1)",
                            "INSERT INTO CLASSES VALUES ('0001', '0009', 'NOVA', 0, 0)",
                            "INSERT INTO REFERENCIAS VALUES ('0001', '0001', '0009', NULL, 1)",
                            "INSERT INTO REFERENCIAS VALUES ('0001', '0009', '0001', NULL, 1)",
                            "INSERT INTO REFERENCIAS VALUES ('0002', '0001', '0009', NULL, 1)"})
      con().executar(QString::fromLatin1(sql));
    msgs.responder({true, true});
    if (soClasse) {
      Clica(&f, "Botao_Alterar");
      mostra(f, "TabSheet2");
      clicaLinha(Controle<QTableView>(&f, "DBGrid4"), 0);
      QCOMPARE(Edicao(&f, "D1")->text(), QStringLiteral("0001"));
      Clica(&f, "Botao_Excluir3");
      QCOMPARE(todas()[3], QStringLiteral("0001|0001,0001|0002,0001|0009,0002|0001"));
      mostra(f, "TabCadastro");
      Clica(&f, "Botao_Salvar");
    } else {
      Clica(&f, "Botao_Excluir");
    }
    QCOMPARE(msgs.textos().value(0), QStringLiteral("Confirma a exclusão ?"));
    // Without the class of 0 to 5 years, the plan's Salvar names the years left without one.
    QCOMPARE(msgs.quantidade(), soClasse ? 2 : 1);
    if (soClasse)
      QVERIFY(msgs.textos()[1].contains(
          QStringLiteral("Servidores com menos de 5 anos ficam sem classe")));
    QCOMPARE(todas(), depois);
  }

  // The SIOPE categories: looked up or typed while the plan is changed, their names read as
  // the code changes (none for an unknown or empty code); their registers open in any state.
  void categoriasSiope() {
    semeia();
    con().executar(
        QStringLiteral("INSERT INTO CATEGORIATIPO (I_TIPO, TIPO) VALUES (1, 'DOCENTE')"));
    con().executar(QStringLiteral("INSERT INTO CATEGORIATIPO (I_TIPO, TIPO) VALUES (2, 'APOIO')"));
    con().executar(QStringLiteral(
        "INSERT INTO CATEGORIACODIGO (I_CODIGO, CATEGORIA) VALUES (10, 'PROFESSOR')"));
    GravadorMensagens msgs;
    TFrm_Cadastro f(cad::DescricaoPCCS());
    f.show();
    mostra(f, "TabSheet3");
    QCOMPARE(ItemAtual(&f, "C70"), QStringLiteral("S"));
    for (const char* b : {"SpeedButton22", "SpeedButton23"})
      Clica(&f, b);
    QCOMPARE(msgs.textos(), QStringList(2, QStringLiteral("Atenção, primeiro clique em alterar!")));
    for (const char* b : {"SpeedButton21", "SpeedButton24"}) {
      const QString cadastro = QString::fromLatin1(b) == u"SpeedButton21"
                                   ? QStringLiteral("TFrm_CategoriaTipo")
                                   : QStringLiteral("TFrm_CategoriaCodigo");
      bool navegando = false;
      NaJanelaModal(cadastro, [&](QDialog& c) {
        navegando = static_cast<TFrm_Cadastro&>(c).dados().estado() == Estado::Navegando &&
                    Controle(&c, "Botao_Novo")->isEnabled();
        Clica(&c, "Botao_Fechar");
      });
      Clica(&f, b);
      QVERIFY2(navegando, b);
      QVERIFY(!RegistroDeJanelas::instancia(cadastro));
    }

    mostra(f, "TabCadastro");
    Clica(&f, "Botao_Alterar");
    mostra(f, "TabSheet3");
    const std::pair<const char*, const char*> tipos[] = {{"2", "APOIO"}, {"7", ""}, {"", ""}};
    for (const auto& [codigo, nome] : tipos) {
      Cola(Edicao(&f, "C300"), QString::fromLatin1(codigo));
      QCOMPARE(Edicao(&f, "DBEdit18")->text(), QString::fromLatin1(nome));
    }
    EscolheNaProcuraModal(QStringLiteral("TFrm_ProcuraCategoriaTipo"), QStringLiteral("1"));
    Clica(&f, "SpeedButton22");
    QCOMPARE(Edicao(&f, "DBEdit18")->text(), QStringLiteral("DOCENTE"));
    Cola(Edicao(&f, "C350"), QStringLiteral("10"));
    QCOMPARE(Edicao(&f, "DBEdit21")->text(), QStringLiteral("PROFESSOR"));
    Escolhe(Lista(&f, "C70"), QStringLiteral("N"));
    mostra(f, "TabCadastro");
    Clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.quantidade(), 2);
    QCOMPARE(con()
                 .valor(QStringLiteral("SELECT SIOPE || '|' || I_TIPOCATEGORIA || '|' || "
                                       "I_CODIGOCATEGORIA FROM PCCS WHERE IDPCCS = '0001'"))
                 .texto(),
             QStringLiteral("N|1|10"));
  }
};

QTEST_MAIN(TstFrmFuncoesPCCS)
#include "tst_frm_funcoes_pccs.moc"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "app/janelas/uCores.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "app/naturezas/Colunas.h"
#include "app/nucleo/uGlobal.h"
#include "registers/ImportacaoLegado.h"
#include "registers/ProtocoloProcura.h"
#include "registers/RegistraCadastros.h"
#include "registers/uFrm_Cadastro.h"
#include "registers/uFrm_Cargos.h"
#include "registers/uFrm_Centros.h"
#include "registers/uFrm_Locacoes.h"
#include "support/BancoLegadoTeste.h"
#include "support/ControlesTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"
#include "support/ProcuraTeste.h"

using cad::Estado;

namespace {

// The legacy client database of the imports, holding the table LOCAL (or not, when
// `comTabela` is off); its code one character wider than the legacy system's, as a code that
// no longer fits the key once a "0" is put in front.
class BancoLegado : public BancoLegadoTeste {
 public:
  explicit BancoLegado(const QVector<std::pair<QString, QString>>& locais, bool comTabela = true)
      : BancoLegadoTeste([&](bd::Conexao& c) {
          if (comTabela)
            c.executar(QStringLiteral(
                "CREATE TABLE LOCAL (CODLOC VARCHAR(4) NOT NULL, DESLOC VARCHAR(60) NOT NULL)"));
          for (const auto& [codigo, nome] : locais)
            c.executar(QStringLiteral("INSERT INTO LOCAL (CODLOC, DESLOC) VALUES (:C, :D)"),
                       {{QStringLiteral("C"), codigo}, {QStringLiteral("D"), nome}});
        }) {}
};

// A register the legacy database's import replaces, with the window it runs in.
struct Legado {
  std::function<cad::DescricaoCadastro()> descricao;
  std::function<cad::ImportacaoLegado()> importacao;
};
const QVector<Legado>& legados() {
  static const QVector<Legado> l{{cad::DescricaoCargos, cad::ImportacaoCargos},
                                 {cad::DescricaoCentros, cad::ImportacaoCentros},
                                 {cad::DescricaoLocacoes, cad::ImportacaoLocacoes}};
  return l;
}

}  // namespace

// The cost-centre and work-place registers on a real database: the unit picker and the
// save checks of the cost centres, the secretariat of the work places, and the import both
// make from the legacy client database.
class TstFrmCentrosLocacoes : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  bd::Conexao& con() { return modulo->conexao(); }

  const QString cnpj = QStringLiteral("12.345.678/0001-95");
  const QString unidade = QStringLiteral("0002 - 02 - 98.765.432/0001-98 - FUNDO DE SAUDE");

  QString texto(const QString& sql) { return con().valor(sql).texto(); }
  // The rows of a register's table, "code|name|stamp" in code order.
  QStringList linhas(const QString& tabela) {
    const bool centros = tabela == u"CENTROS";
    const QString sql = centros ? QStringLiteral(
                                      "SELECT IDCENTRO || '|' || CENTRO || '|' || DIGITADO || "
                                      "'|' || CODIGO_UA || '|' || CNPJ_UA FROM CENTROS ORDER BY 1")
                                : QStringLiteral(
                                      "SELECT IDLOCACAO || '|' || LOCACAO || '|' || DIGITADO || "
                                      "'|' || IDSECRETARIA FROM LOCACOES ORDER BY 1");
    QStringList r;
    for (const bd::Linha& l : con().consultar(sql))
      r << l[0].texto();
    return r;
  }
  void semeiaRegistros() {
    con().executar(QStringLiteral(
        "INSERT INTO CENTROS (IDCENTRO, CENTRO, CODIGO_UA, CNPJ_UA, DIGITADO) VALUES ('0009', "
        "'ANTIGO', '0001', '12.345.678/0001-95', 'X')"));
    con().executar(QStringLiteral(
        "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO, IDSECRETARIA, DIGITADO) VALUES ('0009', "
        "'ANTIGA', '0002', 'X')"));
  }
  static cad::DescricaoCadastro descricao(const QString& classe) {
    return classe == u"TFrm_Centros" ? cad::DescricaoCentros() : cad::DescricaoLocacoes();
  }
  static QString tabela(const QString& classe) {
    return classe == u"TFrm_Centros" ? QStringLiteral("CENTROS") : QStringLiteral("LOCACOES");
  }
  // Types the code on the import tab and clicks "I M P O R T A R".
  static void importa(TFrm_Cadastro& f, const QString& senha) {
    f.mostraPagina(f.pagina(QStringLiteral("TabImportacao")));
    Cola(Edicao(&f, "SSenha"), senha);
    Clica(&f, "BitBtn5");
  }

 private slots:
  void initTestCase() { RegistraJanelasCadastros(); }
  void init() {
    modulo.emplace();
    Global.OrgaoCNPJ = cnpj;
    Global.OrgaoCodigoUA = QStringLiteral("0001");
    Global.ListaOrgaos.clear();
  }
  void cleanup() { modulo.reset(); }

  void abremComOMenu_data() {
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QStringList>("abas");
    QTest::newRow("centros") << QStringLiteral("TFrm_Centros")
                             << QStringLiteral("Centros de Custos")
                             << QStringList({"Cadastro", "Pesquisa Simples", "Pesquisa Composta",
                                             "Importação", "SIOPE"});
    QTest::newRow("locacoes") << QStringLiteral("TFrm_Locacoes") << QStringLiteral("Locações")
                              << QStringList({"Cadastro", "Pesquisa Simples", "Pesquisa Composta",
                                              "Importação"});
  }
  void abremComOMenu() {
    QFETCH(QString, classe);
    QFETCH(QString, titulo);
    QFETCH(QStringList, abas);
    std::unique_ptr<QDialog> f(RegistroDeJanelas::criaJanela(classe, nullptr));
    auto& c = static_cast<TFrm_Cadastro&>(*f);
    QCOMPARE(c.objectName(), classe);
    QCOMPARE(c.windowTitle(), titulo);
    QStringList r;
    for (int i = 0; i < c.paginas()->count(); ++i)
      r << c.paginas()->tabText(i);
    QCOMPARE(r, abas);
    QVERIFY(Edicao(f.get(), "SSenha")->echoMode() == QLineEdit::Password);
  }

  // --- Cost centres ---------------------------------------------------------------------

  // A new centre belongs to the body's own unit; a unit picked from the list replaces it,
  // and the save refuses a unit whose CNPJ is not complete.
  void unidadeAoSalvar_data() {
    QTest::addColumn<QStringList>("lista");
    QTest::addColumn<int>("escolha");  // -1: the picker is not touched
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<QString>("gravado");  // CODIGO_UA|CNPJ_UA
    const QString refusa = QStringLiteral("Atenção, selecione Unidade Autônoma!");
    QTest::newRow("sem lista: a do órgão")
        << QStringList() << -1 << QStringList() << QStringLiteral("0001|12.345.678/0001-95");
    QTest::newRow("unidade da lista")
        << QStringList{unidade} << 1 << QStringList() << QStringLiteral("0002|98.765.432/0001-98");
    // The line is read by its separators and the CNPJ by its kind, kept punctuated.
    QTest::newRow("CNPJ sem máscara")
        << QStringList{QStringLiteral("0002 - 02 - 98765432000198 - SAUDE")} << 1 << QStringList()
        << QStringLiteral("0002|98.765.432/0001-98");
    QTest::newRow("item vazio") << QStringList{unidade} << 0 << QStringList{refusa} << QString();
    QTest::newRow("texto curto")
        << QStringList{QStringLiteral("0003 - 03 - 11.222.333/00")} << 1
        << QStringList{QStringLiteral("Atenção, perfis.ini, ListaOrgaos1: \"0003 - 03 - "
                                      "11.222.333/00\" não está no formato código - id - CNPJ - "
                                      "nome"),
                       refusa}
        << QString();
  }
  void unidadeAoSalvar() {
    QFETCH(QStringList, lista);
    QFETCH(int, escolha);
    QFETCH(QStringList, mensagens);
    QFETCH(QString, gravado);
    Global.ListaOrgaos = arquivos::LeUnidades(lista);
    GravadorMensagens msgs;
    TFrm_Cadastro f(cad::DescricaoCentros());
    f.show();
    auto* picker = Controle<QComboBox>(&f, "Campo1");
    QCOMPARE(picker->count(), lista.size() + 1);
    QCOMPARE(picker->currentIndex(), 0);
    QCOMPARE(picker->currentText(), QString());
    Clica(&f, "Botao_Novo");
    QCOMPARE(Edicao(&f, "DBEdit3")->text(), QStringLiteral("0001"));
    QCOMPARE(Edicao(&f, "DBEdit4")->text(), cnpj);
    Cola(Edicao(&f, "K1"), QStringLiteral("5"));
    Cola(Edicao(&f, "C1"), QStringLiteral("educação"));
    if (escolha >= 0) Escolhe(picker, escolha);
    Clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(), mensagens);
    if (mensagens.isEmpty()) {
      QCOMPARE(texto(QStringLiteral("SELECT IDCENTRO || '|' || CENTRO || '|' || CODIGO_UA || '|' "
                                    "|| CNPJ_UA FROM CENTROS")),
               QStringLiteral("0005|EDUCAÇÃO|") + gravado);
      QCOMPARE(f.dados().estado(), Estado::Navegando);
    } else {
      QCOMPARE(f.dados().estado(), Estado::Inserindo);
      QCOMPARE(f.focusWidget(), Edicao(&f, "K1"));
      QCOMPARE(texto(QStringLiteral("SELECT COUNT(*) FROM CENTROS")), QStringLiteral("0"));
    }
  }

  // Browsing, the picker changes nothing; editing without touching it keeps the unit; a
  // centre stored without a unit CNPJ must get one before it is saved again; a code of
  // zeros is refused first.
  void unidadeNaEdicao() {
    Global.ListaOrgaos = arquivos::LeUnidades({unidade});
    con().executar(QStringLiteral(
        "INSERT INTO CENTROS (IDCENTRO, CENTRO, CODIGO_UA, CNPJ_UA) VALUES ('0001', 'SAUDE', "
        "'0001', '12.345.678/0001-95')"));
    con().executar(
        QStringLiteral("INSERT INTO CENTROS (IDCENTRO, CENTRO) VALUES ('0002', 'SEM UNIDADE')"));
    GravadorMensagens msgs;
    TFrm_Cadastro f(cad::DescricaoCentros());
    f.show();
    auto* picker = Controle<QComboBox>(&f, "Campo1");
    QVERIFY(picker->isEnabled());
    Escolhe(picker, 1);
    QVERIFY(!f.dados().pendente());
    QCOMPARE(Edicao(&f, "DBEdit3")->text(), QStringLiteral("0001"));

    // Still showing the unit picked while browsing, which the row never got.
    Clica(&f, "Botao_Alterar");
    QCOMPARE(picker->currentIndex(), 1);
    Cola(Edicao(&f, "C1"), QStringLiteral("saude municipal"));
    Clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(
        texto(QStringLiteral("SELECT CODIGO_UA || CNPJ_UA FROM CENTROS WHERE IDCENTRO = '0001'")),
        QStringLiteral("000112.345.678/0001-95"));

    f.AbreRegistro({{QStringLiteral("UM"), QStringLiteral("0002")}});
    Clica(&f, "Botao_Alterar");
    Clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Atenção, selecione Unidade Autônoma!")});
    Escolhe(picker, 1);
    QCOMPARE(Edicao(&f, "DBEdit4")->text(), QStringLiteral("98.765.432/0001-98"));
    Clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.quantidade(), 1);
    QCOMPARE(
        texto(QStringLiteral("SELECT CODIGO_UA || CNPJ_UA FROM CENTROS WHERE IDCENTRO = '0002'")),
        QStringLiteral("000298.765.432/0001-98"));
    // The picker shows the empty item again whenever the Cadastro tab is entered.
    f.paginas()->setCurrentIndex(1);
    f.paginas()->setCurrentIndex(0);
    QCOMPARE(picker->currentIndex(), 0);

    msgs.limpar();
    Clica(&f, "Botao_Novo");
    Cola(Edicao(&f, "K1"), QStringLiteral("0"));
    Clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Atenção, código inválido!")});
  }

  // The unit's code and CNPJ are shown, grey, out of the typing order; a click into one takes
  // the focus, so what is typed after it changes nothing: not the unit, not the centre's name.
  void unidadeSoMostrada() {
    GravadorMensagens msgs;
    TFrm_Cadastro f(cad::DescricaoCentros());
    f.show();
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    Clica(&f, "Botao_Novo");
    Cola(Edicao(&f, "C1"), QStringLiteral("EDUCACAO"));
    for (const char* nome : {"DBEdit3", "DBEdit4"}) {
      QLineEdit* e = Edicao(&f, nome);
      QVERIFY(e->isReadOnly());
      QCOMPARE(e->palette().color(QPalette::Base), kClSilver);
      QVERIFY(!(e->focusPolicy() & Qt::TabFocus));
      const QString antes = e->text();
      Edicao(&f, "C1")->setFocus();
      QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
      QCOMPARE(QApplication::focusWidget(), e);
      QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("XYZ"));
      QCOMPARE(e->text(), antes);
      QCOMPARE(Edicao(&f, "C1")->text(), QStringLiteral("EDUCACAO"));
    }
    QCOMPARE(msgs.textos(), QStringList());
  }

  // A work place's name and its secretariat's beside the code are wide enough to be read to
  // their end ("SECRETARIA DE ADMINISTRACAO", not "…ADMINISTRACAC").
  void nomesInteiros() {
    con().executar(
        QStringLiteral("INSERT INTO SECRETARIAS (IDSECRETARIA, SECRETARIA) VALUES "
                       "('0001', 'SECRETARIA DE ADMINISTRACAO')"));
    con().executar(
        QStringLiteral("INSERT INTO LOCACOES (IDLOCACAO, LOCACAO, IDSECRETARIA) VALUES "
                       "('0001', 'SECRETARIA DE ADMINISTRACAO', '0001')"));
    TFrm_Cadastro f(cad::DescricaoLocacoes());
    f.show();
    f.AbreRegistro({{QStringLiteral("UM"), QStringLiteral("0001")}});
    for (const char* nome : {"C1", "DBEdit3"}) {
      QLineEdit* e = Edicao(&f, nome);
      QCOMPARE(e->text(), QStringLiteral("SECRETARIA DE ADMINISTRACAO"));
      QVERIFY2(e->width() > e->fontMetrics().horizontalAdvance(e->text()) + 8, nome);
    }
  }

  void siope() {
    GravadorMensagens msgs;
    TFrm_Cadastro f(cad::DescricaoCentros());
    f.show();
    auto* lista = Controle<QComboBox>(&f, "C2");
    QVERIFY(f.pagina(QStringLiteral("TabSheet2"))->isAncestorOf(lista));
    QCOMPARE(lista->count(), 3);
    QVERIFY(!lista->isEnabled());
    Clica(&f, "Botao_Novo");
    QVERIFY(lista->isEnabled());
    Cola(Edicao(&f, "K1"), QStringLiteral("1"));
    Escolhe(lista, 2);
    Clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(texto(QStringLiteral("SELECT SIOPE FROM CENTROS")), QStringLiteral("60"));
  }

  // --- Work places ----------------------------------------------------------------------

  // The secretariat is required; picked in its lookup or typed, its code is padded and its
  // name read; an unknown code is kept with no name, and an emptied one is "0000".
  void secretariaDaLocacao() {
    for (const auto& [id, nome] : {std::pair{"0001", "SAUDE"}, std::pair{"0003", "EDUCACAO"}})
      con().executar(
          QStringLiteral("INSERT INTO SECRETARIAS (IDSECRETARIA, SECRETARIA) VALUES (:I, :N)"),
          {{QStringLiteral("I"), id}, {QStringLiteral("N"), nome}});
    GravadorMensagens msgs;
    TFrm_Cadastro f(cad::DescricaoLocacoes());
    f.show();
    Clica(&f, "SpeedButton4");
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Atenção, primeiro clique em alterar!")});
    msgs.limpar();

    Clica(&f, "Botao_Novo");
    Cola(Edicao(&f, "K1"), QStringLiteral("5"));
    Cola(Edicao(&f, "C1"), QStringLiteral("posto central"));
    Clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("Campo IDSECRETARIA com preenchimento obrigatório!")});
    QCOMPARE(f.dados().estado(), Estado::Inserindo);
    QCOMPARE(f.focusWidget(), Edicao(&f, "C67J"));
    QVERIFY(Controle(&f, "Botao_Obrigatorios")->isHidden());
    QVERIFY(!Global.CamposObrigatoriosOK);

    EscolheNaProcuraModal(QStringLiteral("TFrm_ProcuraSecretarias"), QStringLiteral("3"));
    Clica(&f, "SpeedButton4");
    QCOMPARE(Edicao(&f, "C67J")->text(), QStringLiteral("0003"));
    QCOMPARE(Edicao(&f, "DBEdit3")->text(), QStringLiteral("EDUCACAO"));

    Cola(Edicao(&f, "C67J"), QStringLiteral("9"));
    QCOMPARE(Edicao(&f, "C67J")->text(), QStringLiteral("0009"));
    QCOMPARE(Edicao(&f, "DBEdit3")->text(), QString());
    Cola(Edicao(&f, "C67J"), QStringLiteral("3"));
    QCOMPARE(Edicao(&f, "C67J")->text(), QStringLiteral("0003"));
    QCOMPARE(Edicao(&f, "DBEdit3")->text(), QStringLiteral("EDUCACAO"));
    Clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.quantidade(), 1);
    QCOMPARE(texto(QStringLiteral("SELECT IDLOCACAO || LOCACAO || IDSECRETARIA FROM LOCACOES")),
             QStringLiteral("0005POSTO CENTRAL0003"));

    Clica(&f, "Botao_Alterar");
    Cola(Edicao(&f, "C67J"), QString());
    QCOMPARE(Edicao(&f, "C67J")->text(), QStringLiteral("0000"));
    QCOMPARE(Edicao(&f, "DBEdit3")->text(), QString());
    Clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.quantidade(), 1);
    QCOMPARE(texto(QStringLiteral("SELECT IDSECRETARIA FROM LOCACOES")), QStringLiteral("0000"));
  }

  // The three cost centres of a work place belong to other windows: editing it keeps them.
  void centrosDaLocacaoIntactos() {
    con().executar(QStringLiteral(
        "INSERT INTO LOCACOES (IDLOCACAO, LOCACAO, IDSECRETARIA, IDCENTRO, IDCENTROCONTRATO, "
        "IDCENTROCOMISSAO) VALUES ('0001', 'ESCOLA', '0001', '0004', '0005', '0006')"));
    GravadorMensagens msgs;
    TFrm_Cadastro f(cad::DescricaoLocacoes());
    f.show();
    Clica(&f, "Botao_Alterar");
    Cola(Edicao(&f, "C1"), QStringLiteral("escola nova"));
    Clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(texto(QStringLiteral("SELECT LOCACAO || IDCENTRO || IDCENTROCONTRATO || "
                                  "IDCENTROCOMISSAO FROM LOCACOES")),
             QStringLiteral("ESCOLA NOVA000400050006"));
  }

  // --- The import, on both registers ------------------------------------------------------

  void importacao_data() {
    QTest::addColumn<QString>("classe");
    QTest::newRow("centros") << QStringLiteral("TFrm_Centros");
    QTest::newRow("locacoes") << QStringLiteral("TFrm_Locacoes");
  }

  // The right code replaces every row by the legacy ones, stamped, and shows "0001"; a row
  // being edited is dropped; an information says what came and from where.
  void importacao() {
    QFETCH(QString, classe);
    semeiaRegistros();
    BancoLegado legado({{QStringLiteral("001"), QStringLiteral("ADMINISTRAÇÃO")},
                        {QStringLiteral("7"), QStringLiteral("ESCOLA JOSÉ")},
                        {QStringLiteral("123"), QStringLiteral("POSTO")}});
    con().executar(QStringLiteral(
        "INSERT INTO SECRETARIAS (IDSECRETARIA, SECRETARIA) VALUES ('0001', 'ADMINISTRACAO')"));
    GravadorMensagens msgs;
    TFrm_Cadastro f(descricao(classe));
    f.show();
    f.AbreRegistro({{QStringLiteral("UM"), QStringLiteral("0009")}});
    Clica(&f, "Botao_Alterar");
    importa(f, Global.SenhaImportacao);
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("Importação concluída: a tabela %1 foi substituída pelos "
                                        "3 registros do banco %2.")
                             .arg(tabela(classe), QDir::toNativeSeparators(Global.BancoTamaril))});
    QCOMPARE(msgs.ultimoTipo(), TipoMensagem::Informacao);
    const QString estampa = QStringLiteral("|IMPORTADO PELO SISTEMA|");
    const QString resto =
        classe == u"TFrm_Centros" ? QStringLiteral("0000|") + cnpj : QStringLiteral("0001");
    QCOMPARE(linhas(tabela(classe)),
             QStringList({QStringLiteral("0001|ADMINISTRAÇÃO") + estampa + resto,
                          QStringLiteral("0123|POSTO") + estampa + resto,
                          QStringLiteral("07|ESCOLA JOSÉ") + estampa + resto}));
    QCOMPARE(f.dados().estado(), Estado::Navegando);
    QCOMPARE(f.windowTitle(), descricao(classe).titulo);
    QVERIFY(Controle(&f, "Botao_Novo")->isEnabled());
    QCOMPARE(Edicao(&f, "K1")->text(), QStringLiteral("0001"));
    auto* gauge = Controle<QProgressBar>(&f, "Gauge1");
    QCOMPARE(gauge->maximum(), 4);
    QCOMPARE(gauge->value(), 4);
    QVERIFY(!legado.arquivo().isEmpty());
    QVERIFY(!dmPrincipal->ConectaTamaril.aberta());
  }

  // A code the legacy database brings again is the same row, in every register its import
  // replaces: it takes the legacy name, and every other column, which the legacy table has no
  // field for (a position's CBO and hours, a centre's unit, a work place's secretariat, the
  // stamps), stays as the register holds it, column by column as the schema declares them.
  void codigoQueVoltaFicaComOQueOLegadoNaoTraz_data() {
    QTest::addColumn<int>("qual");
    for (int i = 0; i < int(legados().size()); ++i)
      QTest::newRow(qPrintable(legados()[i].importacao().tabela)) << i;
  }
  void codigoQueVoltaFicaComOQueOLegadoNaoTraz() {
    QFETCH(int, qual);
    const Legado& legado = legados()[qual];
    const cad::ImportacaoLegado imp = legado.importacao();
    const colunas::Tabela& t = *colunas::ProcuraTabela(imp.tabela);
    const QString chave = t.chave.value(0);
    MarcaALinha(con(), t.nome, chave, QStringLiteral("0007"));
    const auto linha = [&] {
      return *con().primeira(
          QStringLiteral("SELECT * FROM %1 WHERE %2 = '0007'").arg(t.nome, chave));
    };
    const bd::Linha antes = linha();
    BancoLegadoTeste banco([](bd::Conexao& c) {
      for (const char* tabela : {"LOCAL (CODLOC VARCHAR(4), DESLOC VARCHAR(60))",
                                 "TABFUN (CODFUN VARCHAR(4), DESFUN VARCHAR(40))"})
        c.executar(QStringLiteral("CREATE TABLE ") + QString::fromLatin1(tabela));
      c.executar(QStringLiteral("INSERT INTO LOCAL VALUES ('007', 'ESCOLA JOSÉ')"));
      c.executar(QStringLiteral("INSERT INTO TABFUN VALUES ('007', 'GARI')"));
    });
    GravadorMensagens msgs;
    TFrm_Cadastro f(legado.descricao());
    f.show();
    QVERIFY(cad::ImportaDoLegado(f, imp, Global.SenhaImportacao));
    const bd::Linha depois = linha();
    bd::Linhas origem;
    cad::LeDoLegado([&](bd::Conexao& c) { origem = c.consultar(imp.sqlOrigem); });
    const entrada::Campos campos = imp.mapear(origem.value(0));
    QStringList falhas;
    for (const colunas::Coluna& c : t.colunas) {
      if (t.chave.contains(c.nomeMaiusculo())) continue;
      const auto campo = std::find_if(campos.cbegin(), campos.cend(), [&](const entrada::Campo& x) {
        return x.coluna.compare(c.nome, Qt::CaseInsensitive) == 0;
      });
      const bool toma = campo != campos.cend() && campo->vinda == entrada::Vinda::Origem;
      // What the legacy table has: its code and name.
      if (toma && !origem.value(0).tem(campo->origem))
        falhas << QStringLiteral("%1: vem de \"%2\", que o banco legado não tem")
                      .arg(c.nome, campo->origem);
      const bd::Valor esperado = toma ? campo->valor : antes[c.nomeMaiusculo()];
      if (!MesmoValorNaLinha(depois[c.nomeMaiusculo()], esperado))
        falhas << QStringLiteral("%1: \"%2\", e não \"%3\"")
                      .arg(c.nome, depois[c.nomeMaiusculo()].texto(), esperado.texto());
    }
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(u'\n')));
  }

  // A wrong code, an unreachable legacy database or table, and a code the legacy table holds
  // twice leave the register as it was; an unreachable database or table is reported with the
  // database's error, a code held twice with the code and both legacy rows.
  void importacaoSemEfeito_data() {
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("caso");
    for (const char* classe : {"TFrm_Centros", "TFrm_Locacoes"})
      for (const char* caso : {"senha errada", "sem banco", "sem tabela", "chave repetida"})
        QTest::newRow(
            qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(classe), QLatin1String(caso))))
            << QString::fromLatin1(classe) << QString::fromLatin1(caso);
  }
  void importacaoSemEfeito() {
    QFETCH(QString, classe);
    QFETCH(QString, caso);
    semeiaRegistros();
    const QStringList antes = linhas(tabela(classe));
    std::optional<BancoLegado> legado;
    if (caso == u"sem tabela") legado.emplace(QVector<std::pair<QString, QString>>{}, false);
    if (caso == u"chave repetida" || caso == u"senha errada")
      legado.emplace(QVector<std::pair<QString, QString>>{
          {QStringLiteral("001"), QStringLiteral("UM")},
          {QStringLiteral("7"), QStringLiteral("SETE")},
          {QStringLiteral("7"), QStringLiteral("SETE DE NOVO")}});
    if (caso == u"sem banco")
      Global.BancoTamaril = QDir(modulo->pasta()).filePath(QStringLiteral("NENHUM.FDB"));
    GravadorMensagens msgs;
    TFrm_Cadastro f(descricao(classe));
    f.show();
    importa(f, caso == u"senha errada" ? QStringLiteral("000") : Global.SenhaImportacao);
    QCOMPARE(msgs.quantidade(), 1);
    if (caso == u"senha errada")
      QCOMPARE(msgs.ultimo(), QStringLiteral("Atenção, senha errada!"));
    else if (caso == u"chave repetida")  // the code and both legacy rows named
      QCOMPARE(msgs.ultimo(),
               QStringLiteral("Atenção, importação cancelada! Dois registros do banco %1 dão o "
                              "código 07 à tabela %2, que guarda um só: código \"7\" (SETE) e "
                              "código \"7\" (SETE DE NOVO). Corrija um deles no banco legado. O "
                              "cadastro ficou como estava.")
                   .arg(QDir::toNativeSeparators(Global.BancoTamaril), tabela(classe)));
    else if (caso == u"sem banco")  // a missing file is told by its cause, naming it
      QVERIFY2(msgs.ultimo().contains(QStringLiteral("NENHUM.FDB")), qPrintable(msgs.ultimo()));
    else
      QCOMPARE(msgs.pedidos().last().tipo, TipoMensagem::Erro);
    QCOMPARE(linhas(tabela(classe)), antes);
    QVERIFY(!dmPrincipal->ConectaTamaril.aberta());
  }

  // What the register cannot keep is named, row by row, with its legacy code: a code that no
  // longer fits the key leaves its row out; a work place is stored without the first
  // secretariat when there is none, for the clerk to pick one.
  void importacaoComRessalvas_data() {
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QStringList>("esperado");
    QTest::addColumn<QString>("ressalvas");
    const QString codigoLongo = QStringLiteral(
        "Código \"1234\" (POSTO), coluna CODLOC: tem 5 caracteres, e a coluna %1 guarda 4; a "
        "linha não foi importada.");
    QTest::newRow("centros")
        << QStringLiteral("TFrm_Centros") << QStringList{QStringLiteral("07|0000")}
        << QStringLiteral("substituída por 1 dos 2 registros do banco %1, com estas ressalvas:\n") +
               codigoLongo.arg(QStringLiteral("IDCENTRO"));
    const QString semSecretaria = QStringLiteral(
        "Código \"7\" (ESCOLA JOSÉ), coluna IDSECRETARIA: \"0001\" não está cadastrado em "
        "\"Secretarias\"; não gravado.");
    QTest::newRow("locacoes")
        << QStringLiteral("TFrm_Locacoes") << QStringList{QStringLiteral("07|-")}
        << QStringLiteral("substituída por 1 dos 2 registros do banco %1, com estas ressalvas:\n") +
               semSecretaria + u'\n' + codigoLongo.arg(QStringLiteral("IDLOCACAO")) + u'\n' +
               QString(semSecretaria)
                   .replace(QStringLiteral("\"7\" (ESCOLA JOSÉ)"),
                            QStringLiteral("\"1234\" (POSTO)"));
  }
  void importacaoComRessalvas() {
    QFETCH(QString, classe);
    QFETCH(QStringList, esperado);
    QFETCH(QString, ressalvas);
    semeiaRegistros();
    BancoLegado legado({{QStringLiteral("7"), QStringLiteral("ESCOLA JOSÉ")},
                        {QStringLiteral("1234"), QStringLiteral("POSTO")}});
    GravadorMensagens msgs;
    TFrm_Cadastro f(descricao(classe));
    f.show();
    importa(f, Global.SenhaImportacao);
    QCOMPARE(
        msgs.textos(),
        QStringList{
            QStringLiteral("Atenção, importação concluída: a tabela %1 foi ").arg(tabela(classe)) +
            ressalvas.arg(QDir::toNativeSeparators(Global.BancoTamaril))});
    QCOMPARE(msgs.ultimoTipo(), TipoMensagem::Atencao);
    const QString sql =
        classe == u"TFrm_Centros"
            ? QStringLiteral("SELECT IDCENTRO || '|' || CODIGO_UA FROM CENTROS ORDER BY 1")
            : QStringLiteral(
                  "SELECT IDLOCACAO || '|' || COALESCE(IDSECRETARIA, '-') FROM "
                  "LOCACOES ORDER BY 1");
    QStringList linhas;
    for (const bd::Linha& l : con().consultar(sql))
      linhas << l[0].texto();
    QCOMPARE(linhas, esperado);
  }

  // A row the legacy rows do not bring that a month record still names stays as it was, told
  // with what names it; the legacy rows come in beside it.
  void importacaoMantemOsNomeados_data() { importacao_data(); }
  void importacaoMantemOsNomeados() {
    QFETCH(QString, classe);
    const bool centros = classe == u"TFrm_Centros";
    semeiaRegistros();
    MensalTeste m{.servidor = QStringLiteral("00000001")};
    (centros ? m.centro : m.locacao) = QStringLiteral("0009");
    Insere(con(), m);
    BancoLegado legado({{QStringLiteral("001"), QStringLiteral("ADMINISTRAÇÃO")}});
    con().executar(QStringLiteral(
        "INSERT INTO SECRETARIAS (IDSECRETARIA, SECRETARIA) VALUES ('0001', 'ADMINISTRACAO')"));
    GravadorMensagens msgs;
    TFrm_Cadastro f(descricao(classe));
    f.show();
    importa(f, Global.SenhaImportacao);
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("Importação concluída: a tabela %1 foi substituída pelos "
                                        "1 registros do banco %2.\n\nFicaram como estavam, "
                                        "porque outros cadastros ainda os nomeiam:\n%3 ficou como "
                                        "estava, porque está no mês 01/2020 do servidor 00000001.")
                             .arg(tabela(classe), QDir::toNativeSeparators(Global.BancoTamaril),
                                  centros ? QStringLiteral("O centro de custos 0009")
                                          : QStringLiteral("A locação 0009"))});
    QCOMPARE(msgs.ultimoTipo(), TipoMensagem::Atencao);
    const QStringList depois = linhas(tabela(classe));
    QCOMPARE(depois.size(), 2);
    QVERIFY(depois[0].startsWith(QStringLiteral("0001|ADMINISTRAÇÃO|")));
    QVERIFY(depois[1].startsWith(QStringLiteral("0009|ANTIG")));
  }

  void importacaoDeTabelaVazia_data() { importacao_data(); }
  void importacaoDeTabelaVazia() {
    QFETCH(QString, classe);
    semeiaRegistros();
    BancoLegado legado({});
    GravadorMensagens msgs;
    TFrm_Cadastro f(descricao(classe));
    f.show();
    importa(f, Global.SenhaImportacao);
    // The register emptied is never told as a success.
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("Atenção, importação concluída sem nenhum registro: o "
                                        "banco %1 não tem nenhum, e a tabela %2 ficou vazia.")
                             .arg(QDir::toNativeSeparators(Global.BancoTamaril), tabela(classe))});
    QCOMPARE(msgs.ultimoTipo(), TipoMensagem::Atencao);
    QCOMPARE(linhas(tabela(classe)), QStringList());
    QVERIFY(f.dados().vazio());
    QVERIFY(!Controle(&f, "Botao_Alterar")->isEnabled());
  }
};

QTEST_MAIN(TstFrmCentrosLocacoes)
#include "tst_frm_centros_locacoes.moc"

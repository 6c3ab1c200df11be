#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/uGlobal.h"
#include "registers/RegistraCadastros.h"
#include "registers/uFrm_Cadastro.h"
#include "registers/uFrm_Cargos.h"
#include "support/BancoLegadoTeste.h"
#include "support/ControlesTeste.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"
#include "support/ProcuraTeste.h"

using cad::Estado;

namespace {

// Legacy rows: code and name.
using Linhas = QVector<std::pair<QString, QString>>;

const QString kInformeCBO = QStringLiteral("Atenção, informe CBO!");

// The legacy jobs, as the older system kept them.
class BancoLegado : public BancoLegadoTeste {
 public:
  explicit BancoLegado(const Linhas& funcoes)
      : BancoLegadoTeste([&](bd::Conexao& c) {
          c.executar(QStringLiteral(
              "CREATE TABLE TABFUN (CODFUN VARCHAR(4) NOT NULL, DESFUN VARCHAR(40) NOT NULL)"));
          for (const auto& [codigo, nome] : funcoes)
            c.executar(QStringLiteral("INSERT INTO TABFUN (CODFUN, DESFUN) VALUES (:C, :D)"),
                       {{QStringLiteral("C"), codigo}, {QStringLiteral("D"), nome}});
        }) {}
};

QStringList itens(QComboBox* c) {
  QStringList r;
  for (int i = 0; i < c->count(); ++i)
    r << c->itemText(i);
  return r;
}

}  // namespace

// The position register on a real database: the CBO check, the hours and the two coded
// lists of the census, the hidden career-plan link, and the import of the legacy jobs.
class TstFrmCargos : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  bd::Conexao& con() { return modulo->conexao(); }
  QString texto(const QString& sql) { return con().valor(sql).texto(); }
  // The positions, "code|name|CBO|stamp" in code order.
  QStringList cargos() {
    QStringList r;
    for (const bd::Linha& l : con().consultar(QStringLiteral(
             "SELECT IDCARGO || '|' || COALESCE(CARGO, '') || '|' || COALESCE(CBO, '') || '|' "
             "|| COALESCE(DIGITADO, '') FROM CARGOS ORDER BY IDCARGO")))
      r << l[0].texto();
    return r;
  }
  static void importa(TFrm_Cadastro& f, const QString& senha) {
    f.mostraPagina(f.pagina(QStringLiteral("TabSheet1")));
    Cola(Edicao(&f, "SSenha"), senha);
    Clica(&f, "BitBtn5");
  }
  // A new position with its code and name typed, ready for its CBO.
  static void novo(TFrm_Cadastro& f, const QString& codigo) {
    Clica(&f, "Botao_Novo");
    Digita(Edicao(&f, "K1"), codigo);
    Cola(Edicao(&f, "C1"), QStringLiteral("motorista"));
  }

 private slots:
  void initTestCase() { RegistraJanelasCadastros(); }
  void init() { modulo.emplace(); }
  void cleanup() { modulo.reset(); }

  // The menu's window: its title, tabs, lists with their captions, and the plan link kept
  // out of sight.
  void abreComOMenu() {
    std::unique_ptr<QDialog> j(
        RegistroDeJanelas::criaJanela(QStringLiteral("TFrm_Cargos"), nullptr));
    auto& f = static_cast<TFrm_Cadastro&>(*j);
    MostraNavegando(&f);
    QCOMPARE(f.windowTitle(), QStringLiteral("Cargos"));
    QStringList abas;
    for (int i = 0; i < f.paginas()->count(); ++i)
      abas << f.paginas()->tabText(i);
    QCOMPARE(abas,
             QStringList({"Cadastro", "Pesquisa Simples", "Pesquisa Composta", "Importação"}));
    QCOMPARE(itens(Lista(&f, "C106")),
             QStringList({"1 - Magistrados, Membros do Min. Público ou de Tribunal de Contas",
                          "2 - Professores da Educ. Infantil e do Ensino Fund. e Médio",
                          "3 - Professores do Ensino Superior",
                          "4 - Policiais Civis (Federais, Distritais ou Estaduais)",
                          "5 - Agente Penitenciário", "6 - Guarda Municipal",
                          "7 - Demais Servidores", "8 - Militares", ""}));
    QCOMPARE(
        itens(Lista(&f, "C107")),
        QStringList({"1 - Sem critério diferenciado para aposentadoria",
                     "2 - Com deficiência (Art. 40,  § 4º, inc. I, CF)",
                     "3 - Critério para aposentadoria como professor",
                     "4 - Exerce atividade de risco (Art. 40,  § 4º, inc. II, CF)",
                     "5 - Exerce atividade prejudiciais à saúde ou integridade física (Art. 40,  "
                     "§ 4º, inc. III, CF)",
                     "8 - Militares em Atividade", ""}));
    for (const char* n : {"C67", "DBEdit13", "SpeedButton11"})
      QVERIFY2(Controle(&f, n)->isHidden(), n);
  }

  // Salvar wants the CBO's six digits (a shorter one no file could carry); the code of zeros
  // is refused before it.
  void cboAoSalvar_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("cbo");  // typed key by key; "-" leaves the field untouched
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("gravado");
    QTest::newRow("não digitado") << "15"
                                  << "-" << kInformeCBO << QString();
    QTest::newRow("máscara vazia") << "15"
                                   << "" << kInformeCBO << QString();
    QTest::newRow("um dígito")
        << "15"
        << "5"
        << QStringLiteral(
               "Atenção, campo CBO inválido: CBO \"5.\" deve ter 6 dígitos. Nenhum "
               "arquivo o aceitaria; corrija-o.")
        << QString();
    QTest::newRow("completo") << "15"
                              << "782305" << QString() << "0015|MOTORISTA|7823.05";
    QTest::newRow("código de zeros") << "0"
                                     << "-"
                                     << "Atenção, código inválido!" << QString();
  }
  void cboAoSalvar() {
    QFETCH(QString, codigo);
    QFETCH(QString, cbo);
    QFETCH(QString, mensagem);
    QFETCH(QString, gravado);
    GravadorMensagens msgs;
    TFrm_Cadastro f(cad::DescricaoCargos());
    f.show();
    novo(f, codigo);
    if (cbo != u"-") Digita(Edicao(&f, "C2"), cbo);
    Clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    if (mensagem.isEmpty()) {
      QCOMPARE(f.dados().estado(), Estado::Navegando);
      QCOMPARE(cargos(), QStringList{gravado + u'|' + Global.CPFUsuario + QStringLiteral(" - ") +
                                     Global.NomeUsuario});
    } else {
      QCOMPARE(f.dados().estado(), Estado::Inserindo);
      QCOMPARE(f.focusWidget(), Edicao(&f, mensagem.contains(QStringLiteral("CBO")) ? "C2" : "K1"));
      QCOMPARE(cargos(), QStringList());
    }
  }

  // A new position starts at 0 hours, stamped; the lists open for inserting and editing
  // only, and their blank entry stores no code.
  void horasEListas() {
    con().executar(QStringLiteral(
        "INSERT INTO CARGOS (IDCARGO, CARGO, CBO, CARGO_ESPECIFICACAO, CARGO_ELEGIBILIDADE) "
        "VALUES ('0001', 'PROFESSOR', '2312.05', '2', '3')"));
    GravadorMensagens msgs;
    TFrm_Cadastro f(cad::DescricaoCargos());
    f.show();
    auto* especificacao = Lista(&f, "C106");
    auto* elegibilidade = Lista(&f, "C107");
    QCOMPARE(especificacao->currentText(),
             QStringLiteral("2 - Professores da Educ. Infantil e do Ensino Fund. e Médio"));
    QVERIFY(!especificacao->isEnabled());
    QVERIFY(!elegibilidade->isEnabled());

    Clica(&f, "Botao_Novo");
    QCOMPARE(Edicao(&f, "C3")->text(), QStringLiteral("0"));
    QCOMPARE(Edicao(&f, "DBEdit1")->text(),
             Global.CPFUsuario + QStringLiteral(" - ") + Global.NomeUsuario);
    QVERIFY(especificacao->isEnabled());
    QVERIFY(elegibilidade->isEnabled());
    Clica(&f, "Botao_Cancelar");
    QVERIFY(!especificacao->isEnabled());
    QVERIFY(!elegibilidade->isEnabled());

    Clica(&f, "Botao_Alterar");
    QVERIFY(especificacao->isEnabled());
    Escolhe(especificacao, especificacao->count() - 1);
    Escolhe(elegibilidade, QStringLiteral("8 - Militares em Atividade"));
    Digita(Edicao(&f, "C3"), QStringLiteral("40"));
    Clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(texto(QStringLiteral("SELECT COALESCE(CARGO_ESPECIFICACAO, 'nulo') || '|' || "
                                  "CARGO_ELEGIBILIDADE || '|' || N_CARGA_HORARIA FROM CARGOS")),
             QStringLiteral("nulo|8|40.00"));
    QCOMPARE(Edicao(&f, "C3")->text(), QStringLiteral("40"));
    QVERIFY(!elegibilidade->isEnabled());
  }

  // Weekly hours the RAIS does not take are real hours of a position (a shift, a week of 37
  // hours and a half): saved as typed, and the clerk is told what the RAIS will write, when he
  // types them; saving the position again without changing them says nothing.
  void horasQueARaisNaoLeva_data() {
    QTest::addColumn<QString>("horas");
    QTest::addColumn<QString>("gravado");
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<QString>("mensagem");  // empty: none
    const QString leva =
        QStringLiteral("Atenção, a RAIS leva horas semanais inteiras, de 1 a 44: ");
    QTest::newRow("44") << "44"
                        << "44.00"
                        << "44" << QString();
    QTest::newRow("60") << "60"
                        << "60.00"
                        << "60"
                        << leva +
                               "carga horária semanal 60 acima de 44; os servidores deste "
                               "cargo vão na RAIS com 44 horas semanais.";
    QTest::newRow("37,50") << "37,50"
                           << "37.50"
                           << "37,5"
                           << leva +
                                  "carga horária semanal 37,50 não é de horas inteiras; os "
                                  "servidores deste cargo vão na RAIS com 38 horas semanais.";
  }
  void horasQueARaisNaoLeva() {
    QFETCH(QString, horas);
    QFETCH(QString, gravado);
    QFETCH(QString, mostrado);
    QFETCH(QString, mensagem);
    GravadorMensagens msgs;
    TFrm_Cadastro f(cad::DescricaoCargos());
    f.show();
    novo(f, QStringLiteral("15"));
    Digita(Edicao(&f, "C2"), QStringLiteral("782305"));
    Edicao(&f, "C3")->clear();
    Digita(Edicao(&f, "C3"), horas);
    Clica(&f, "Botao_Salvar");
    QCOMPARE(f.dados().estado(), Estado::Navegando);
    // The hours as stored: 37,50 is no 38.
    QCOMPARE(Edicao(&f, "C3")->text(), mostrado);
    QCOMPARE(msgs.textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    QCOMPARE(texto(QStringLiteral("SELECT CAST(N_CARGA_HORARIA AS VARCHAR(20)) FROM CARGOS")),
             gravado);
    msgs.limpar();
    Clica(&f, "Botao_Alterar");
    Cola(Edicao(&f, "C1"), QStringLiteral("vigia"));
    Clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(texto(QStringLiteral("SELECT CARGO || '|' || N_CARGA_HORARIA FROM CARGOS")),
             QStringLiteral("VIGIA|") + gravado);
  }

  // The plan link works though nothing shows it: refused while browsing, padded and named
  // when a plan is picked, and kept when the row is saved.
  void planoDoCargo() {
    con().executar(QStringLiteral("INSERT INTO PCCS (IDPCCS, PCCS) VALUES ('0002', 'MAGISTERIO')"));
    con().executar(QStringLiteral(
        "INSERT INTO CARGOS (IDCARGO, CARGO, CBO) VALUES ('0001', 'PROFESSOR', '2312.05')"));
    GravadorMensagens msgs;
    TFrm_Cadastro f(cad::DescricaoCargos());
    f.show();
    Clica(&f, "SpeedButton11");
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Atenção, primeiro clique em alterar!")});
    msgs.limpar();
    Clica(&f, "Botao_Alterar");
    EscolheNaProcuraModal(QStringLiteral("TFrm_ProcuraPCCS"), QStringLiteral("2"));
    Clica(&f, "SpeedButton11");
    QCOMPARE(Edicao(&f, "C67")->text(), QStringLiteral("0002"));
    QCOMPARE(Edicao(&f, "DBEdit13")->text(), QStringLiteral("MAGISTERIO"));
    Clica(&f, "Botao_Salvar");
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(texto(QStringLiteral("SELECT IDPCCS FROM CARGOS")), QStringLiteral("0002"));
  }

  // The legacy jobs replace every position, stamped, with one "0" in front of their code; a
  // code that would not fit the key is left out and listed (a warning); otherwise the end says
  // what came, or that nothing did (a warning too: the register is empty).
  void importacao_data() {
    QTest::addColumn<Linhas>("legado");
    QTest::addColumn<QStringList>("esperado");
    QTest::addColumn<QString>("mensagem");
    const QString imp = QStringLiteral("||IMPORTADO PELO SISTEMA");
    QTest::newRow("códigos curtos")
        << Linhas{{"123", "MOTORISTA"}, {"7", "GARI"}}
        << QStringList{"0123|MOTORISTA" + imp, "07|GARI" + imp}
        << QStringLiteral(
               "Importação concluída: a tabela CARGOS foi substituída pelos 2 "
               "registros do banco %1.");
    QTest::newRow("código de quatro")
        << Linhas{{"123", "MOTORISTA"}, {"1234", "VIGIA NOTURNO"}}
        << QStringList{"0123|MOTORISTA" + imp}
        << QStringLiteral(
               "Atenção, importação concluída: a tabela CARGOS foi substituída por 1 dos 2 "
               "registros do banco %1, com estas ressalvas:\n"
               "Código \"1234\" (VIGIA NOTURNO), coluna CODFUN: tem 5 caracteres, e a coluna "
               "IDCARGO guarda 4; a linha não foi importada.");
    QTest::newRow("tabela vazia")
        << Linhas{} << QStringList()
        << QStringLiteral(
               "Atenção, importação concluída sem nenhum registro: o banco %1 não "
               "tem nenhum, e a tabela CARGOS ficou vazia.");
  }
  void importacao() {
    QFETCH(Linhas, legado);
    QFETCH(QStringList, esperado);
    QFETCH(QString, mensagem);
    con().executar(QStringLiteral(
        "INSERT INTO CARGOS (IDCARGO, CARGO, CBO) VALUES ('0009', 'ANTIGO', '1111.11')"));
    BancoLegado banco(legado);
    GravadorMensagens msgs;
    TFrm_Cadastro f(cad::DescricaoCargos());
    f.show();
    importa(f, Global.SenhaImportacao);
    QCOMPARE(msgs.textos(),
             QStringList{mensagem.contains(u"%1")
                             ? mensagem.arg(QDir::toNativeSeparators(Global.BancoTamaril))
                             : mensagem});
    QCOMPARE(msgs.ultimoTipo(),
             esperado.size() == 2 ? TipoMensagem::Informacao : TipoMensagem::Atencao);
    QCOMPARE(cargos(), esperado);
    QCOMPARE(f.dados().estado(), Estado::Navegando);
    QCOMPARE(Controle<QProgressBar>(&f, "Gauge1")->value(), 1 + int(legado.size()));
    // An imported position has no CBO: it must get one before it is saved here.
    if (!esperado.isEmpty()) {
      f.AbreRegistro({{QStringLiteral("UM"), esperado[0].left(4)}});
      f.mostraPagina(f.pagina(QStringLiteral("TabCadastro")));
      msgs.limpar();
      Clica(&f, "Botao_Alterar");
      Clica(&f, "Botao_Salvar");
      QCOMPARE(msgs.textos(), QStringList{kInformeCBO});
    }
  }

  // A wrong code changes nothing; a legacy code held twice cancels the whole import, naming
  // the code and both legacy rows.
  void importacaoSemEfeito_data() {
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("senha errada") << "000"
                                  << "Atenção, senha errada!";
    QTest::newRow("chave repetida")
        << Global.SenhaImportacao
        << QStringLiteral(
               "Atenção, importação cancelada! Dois registros do banco %1 dão o código 07 à "
               "tabela CARGOS, que guarda um só: código \"7\" (GARI) e código \"7\" (GARI DE "
               "NOVO). Corrija um deles no banco legado. O cadastro ficou como estava.");
  }
  void importacaoSemEfeito() {
    QFETCH(QString, senha);
    QFETCH(QString, mensagem);
    con().executar(QStringLiteral(
        "INSERT INTO CARGOS (IDCARGO, CARGO, CBO) VALUES ('0009', 'ANTIGO', '1111.11')"));
    const QStringList antes = cargos();
    BancoLegado banco({{"7", "GARI"}, {"7", "GARI DE NOVO"}});
    GravadorMensagens msgs;
    TFrm_Cadastro f(cad::DescricaoCargos());
    f.show();
    importa(f, senha);
    QCOMPARE(msgs.textos(),
             QStringList{mensagem.contains(u"%1")
                             ? mensagem.arg(QDir::toNativeSeparators(Global.BancoTamaril))
                             : mensagem});
    QCOMPARE(cargos(), antes);
  }

  // The searches list code, name and CBO.
  void pesquisas() {
    con().executar(QStringLiteral(
        "INSERT INTO CARGOS (IDCARGO, CARGO, CBO) VALUES ('0003', 'Vigia', '5173.10')"));
    TFrm_Cadastro f(cad::DescricaoCargos());
    f.show();
    f.paginas()->setCurrentIndex(1);
    QCOMPARE(f.modeloPesquisa()->primeirasColunas(0), QStringList({"0003", "VIGIA", "5173.10"}));
    f.paginas()->setCurrentIndex(2);
    f.ExecutaPesquisa();
    QCOMPARE(f.modeloPesquisaComposta()->primeirasColunas(0),
             QStringList({"0003", "Vigia", "5173.10"}));
  }
};

QTEST_MAIN(TstFrmCargos)
#include "tst_frm_cargos.moc"

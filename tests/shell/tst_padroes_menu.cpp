#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/dados/Conexao.h"
#include "app/dados/ErroBanco.h"
#include "app/janelas/uContratosJanelas.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uMenuPrincipal.h"
#include "reports/RegistraRelatorios.h"
#include "reports/uFrm_Relatorio.h"
#include "reports/uListagemRelatorio.h"
#include "shell/uEncerramento.h"
#include "shell/uPadroesMenu.h"
#include "support/GravadorMensagens.h"
#include "support/SessaoTeste.h"

// What the forms opened by the menu saw and went through, in order.
static QStringList diario;

namespace {

// A data set that writes down what is done to it; `falhaAoAbrir` makes abrir() fail as a
// database error would.
class ConjuntoTeste : public IConjuntoDados {
 public:
  ConjuntoTeste(QString dono, QString nome) : dono_(std::move(dono)), nome_(std::move(nome)) {}
  void fechar() override { diario << nome_ + QStringLiteral(" fechar"); }
  void definirParametro(const QString& nome, const bd::Valor& valor) override {
    const QString tipo =
        valor.tipo() == bd::Valor::Tipo::Inteiro ? QStringLiteral("int") : QStringLiteral("txt");
    diario << QStringLiteral("%1 %2=%3(%4)").arg(nome_, nome, valor.texto(), tipo);
  }
  void abrir() override {
    if (falhaAoAbrir) throw bd::ErroBanco(QStringLiteral("falha ao abrir ") + nome_);
    diario << nome_ + QStringLiteral(" abrir");
  }
  bool falhaAoAbrir = false;

 private:
  QString dono_, nome_;
};

// A form of any kind: it has the components the menu touches, writes down what it sees when
// it is shown and closes itself at once.
class DialogoTeste : public QDialog, public IFormularioComDados {
 public:
  static inline bool autoLiberar = false;     // frees itself when it closes
  static inline QString secretariaEscolhida;  // the lookup picks this code
  static inline QString falharConjunto;       // this data set fails to open

  DialogoTeste(const QString& nome, QWidget* dono) : QDialog(dono) {
    setObjectName(nome);
    setWindowTitle(nome);
    if (autoLiberar) setAttribute(Qt::WA_DeleteOnClose);
    auto* ativa = new QPushButton(this);
    ativa->setObjectName(QStringLiteral("Botao_AtivaDesativa"));
    ativa->hide();
    connect(ativa, &QPushButton::clicked, this,
            [] { diario << QStringLiteral("clicou Botao_AtivaDesativa"); });
    auto* botoes = new QPushButton(this);
    botoes->setObjectName(QStringLiteral("AtivaDesativaBotoes"));
    connect(botoes, &QPushButton::clicked, this,
            [] { diario << QStringLiteral("clicou AtivaDesativaBotoes"); });
    (new QLabel(QStringLiteral("NSA"), this))->setObjectName(QStringLiteral("Label23"));
    (new QLineEdit(this))->setObjectName(QStringLiteral("ED_NSA"));
    (new QPushButton(QStringLiteral("Gerar Arquivo"), this))
        ->setObjectName(QStringLiteral("Botao_Gerar"));
    auto* grupo = new QGroupBox(this);
    grupo->setObjectName(QStringLiteral("GroupBox1"));
    grupo->setVisible(false);
    for (const char* r : {"RBNao", "RBLocacao", "RBCentro"}) {
      auto* b = new QRadioButton(grupo);
      b->setObjectName(QString::fromLatin1(r));
      b->setVisible(false);
    }
    grupo->findChild<QRadioButton*>(QStringLiteral("RBNao"))->setChecked(true);
    for (const char* c : {"cdsDados", "cdsDadosII", "cdsParametros"}) {
      conjuntos_.emplace(QString::fromLatin1(c),
                         std::make_unique<ConjuntoTeste>(nome, QString::fromLatin1(c)));
      conjuntos_[QString::fromLatin1(c)]->falhaAoAbrir = falharConjunto == QString::fromLatin1(c);
    }
    diario << QStringLiteral("criou ") + nome;
  }
  ~DialogoTeste() override { diario << QStringLiteral("destruiu ") + objectName(); }

  IConjuntoDados* conjunto(const QString& nome) override {
    auto it = conjuntos_.find(nome);
    return it == conjuntos_.end() ? nullptr : it->second.get();
  }

 protected:
  void showEvent(QShowEvent* e) override {
    QDialog::showEvent(e);
    QStringList visto;
    visto << QStringLiteral("mostrou ") + objectName();
    auto* label = findChild<QWidget*>(QStringLiteral("Label23"));
    auto* nsa = findChild<QWidget*>(QStringLiteral("ED_NSA"));
    if (label->isHidden() || nsa->isHidden()) visto << QStringLiteral("NSA oculto");
    if (windowTitle() != objectName()) visto << QStringLiteral("titulo=") + windowTitle();
    auto* gerar = findChild<QPushButton*>(QStringLiteral("Botao_Gerar"));
    if (gerar->text() != u"Gerar Arquivo") visto << QStringLiteral("botao=") + gerar->text();
    auto* grupo = findChild<QGroupBox*>(QStringLiteral("GroupBox1"));
    if (!grupo->isHidden()) {
      QString marcado;
      for (QRadioButton* b : grupo->findChildren<QRadioButton*>())
        if (!b->isHidden() && b->isChecked()) marcado = b->objectName();
      visto << QStringLiteral("agrupamento ") + marcado;
    }
    diario << visto.join(QStringLiteral(", "));
    QTimer::singleShot(0, this, [this] {
      if (!secretariaEscolhida.isEmpty()) {
        Global.CodSecretaria = secretariaEscolhida;
        Global.NomeSecretaria = QStringLiteral("EDUCACAO");
      }
      accept();
    });
  }

 private:
  std::map<QString, std::unique_ptr<ConjuntoTeste>> conjuntos_;
};

// A listing report form that writes down its data sets, header and preview.
class ListagemTeste : public IFormularioListagem {
 public:
  static inline QString falharConjunto;

  explicit ListagemTeste(QString nome) : nome_(std::move(nome)) {
    for (const char* c : {"cdsOrgao", "cdsDados", "cdsUsuarios", "cdsServidores", "cdsdados"}) {
      conjuntos_.emplace(QString::fromLatin1(c),
                         std::make_unique<ConjuntoTeste>(nome_, QString::fromLatin1(c)));
      conjuntos_[QString::fromLatin1(c)]->falhaAoAbrir = falharConjunto == QString::fromLatin1(c);
    }
    diario << QStringLiteral("criou ") + nome_;
  }
  ~ListagemTeste() override { diario << QStringLiteral("destruiu ") + nome_; }
  IConjuntoDados* conjunto(const QString& nome) override {
    auto it = conjuntos_.find(nome);
    return it == conjuntos_.end() ? nullptr : it->second.get();
  }
  void defineRotulo(const QString& nome, const QString& texto) override {
    diario << nome + u'=' + texto;
  }
  void visualizar(QWidget*) override {
    QString vivas;
    if (RegistroDeJanelas::instancia(QStringLiteral("TFrm_ProcuraSecretarias")))
      vivas = QStringLiteral(" (procura viva)");
    diario << QStringLiteral("visualizou ") + nome_ + vivas;
  }

 private:
  QString nome_;
  std::map<QString, std::unique_ptr<ConjuntoTeste>> conjuntos_;
};

void registraDialogo(const char* nome) {
  RegistroDeJanelas::registrar(QString::fromLatin1(nome), [nome](QWidget* dono) {
    return new DialogoTeste(QString::fromLatin1(nome), dono);
  });
}

// What the real listings declare the menu opens on them, by form name; read once from their
// registration.
QHash<QString, AberturaListagem> aberturasReais;

void leAberturasReais() {
  RegistraJanelasRelatorios();
  for (const ItemMenu& i : ItensMenuPrincipal())
    for (const char* alvo : {i.alvo, i.alvo2})
      if (alvo)
        if (const auto a = RegistroDeJanelas::aberturaDaListagem(QString::fromLatin1(alvo)))
          aberturasReais.insert(QString::fromLatin1(alvo), *a);
  RegistroDeJanelas::esquecerTudo();
}

// A stand-in for a listing of the menu, opened as the real one declares.
void registraListagem(const char* nome) {
  const QString formulario = QString::fromLatin1(nome);
  QVERIFY2(aberturasReais.contains(formulario), nome);
  RegistroDeJanelas::registrarListagem(
      formulario, [nome] { return std::make_unique<ListagemTeste>(QString::fromLatin1(nome)); },
      aberturasReais.value(formulario));
}

const ItemMenu& itemDoMenu(const QString& legenda, const char* alvo) {
  for (const ItemMenu& i : ItensMenuPrincipal())
    if (LegendaDoItem(i) == legenda && qstrcmp(i.alvo ? i.alvo : "", alvo) == 0) return i;
  qFatal("item not in the menu");
}

// A main window that counts the requests to close it.
class JanelaDona : public QMainWindow {
 public:
  int pedidosDeFechar = 0;

 protected:
  void closeEvent(QCloseEvent* e) override {
    ++pedidosDeFechar;
    e->ignore();
  }
};

}  // namespace

// Each way a main-menu item opens its form, on small forms that record what they see.
class TstPadroesMenu : public QObject {
  Q_OBJECT

  QTemporaryDir pasta;
  JanelaDona dono;
  int encerramentos = 0;

  void executa(const QString& legenda, const char* alvo, const QString& legendaAtual = {}) {
    ExecutaItemMenu(itemDoMenu(legenda, alvo), legendaAtual.isEmpty() ? legenda : legendaAtual,
                    &dono);
  }

 private slots:
  void initTestCase() {
    InstalaEncerramento([this] { ++encerramentos; });
    leAberturasReais();
  }

  void init() {
    PreparaSessaoTeste(pasta.path());
    Global.NomeEstado = QStringLiteral("ESTADO DE ALAGOAS");
    Global.OrgaoNome = QStringLiteral("PREFEITURA MUNICIPAL DE EXEMPLO");
    RegistroDeJanelas::esquecerTudo();
    DialogoTeste::autoLiberar = false;
    DialogoTeste::secretariaEscolhida.clear();
    DialogoTeste::falharConjunto.clear();
    ListagemTeste::falharConjunto.clear();
    diario.clear();
    encerramentos = 0;
    ReiniciaEncerramento();
  }

  void cadastroPassaANavegacaoAntesDeMostrar() {
    registraDialogo("TFrm_Bancos");
    executa(QStringLiteral("Cadastro dos Bancos"), "TFrm_Bancos");
    QCOMPARE(diario, QStringList({"criou TFrm_Bancos", "clicou Botao_AtivaDesativa",
                                  "mostrou TFrm_Bancos", "destruiu TFrm_Bancos"}));
    QVERIFY(!RegistroDeJanelas::instancia(QStringLiteral("TFrm_Bancos")));
  }

  void cadastroUsaAInstanciaQueJaExiste() {
    registraDialogo("TFrm_Bancos");
    RegistroDeJanelas::instancia(QStringLiteral("TFrm_Bancos")) =
        new DialogoTeste(QStringLiteral("TFrm_Bancos"), &dono);
    diario.clear();
    executa(QStringLiteral("Cadastro dos Bancos"), "TFrm_Bancos");
    QCOMPARE(diario, QStringList({"clicou Botao_AtivaDesativa", "mostrou TFrm_Bancos",
                                  "destruiu TFrm_Bancos"}));
  }

  void dialogo() {
    registraDialogo("TFrm_Reajuste");
    executa(QStringLiteral("Lançar - Reajuste Salarial"), "TFrm_Reajuste");
    QCOMPARE(diario, QStringList({"criou TFrm_Reajuste", "mostrou TFrm_Reajuste",
                                  "destruiu TFrm_Reajuste"}));
  }

  void pastaEDialogo_data() {
    QTest::addColumn<QString>("legenda");
    QTest::addColumn<QString>("alvo");
    QTest::addColumn<QString>("pastaCriada");
    QTest::newRow("csv") << QStringLiteral("Exportar dados - CSV(Excel)")
                         << QStringLiteral("TFrm_GeraCSV_Geral") << QStringLiteral("Exportar_CSV");
    QTest::newRow("sicap do ano") << QStringLiteral("S I C A P - 2020")
                                  << QStringLiteral("TFrm_SICAP_2020")
                                  << QStringLiteral("SICAP_2021");
  }
  void pastaEDialogo() {
    QFETCH(QString, legenda);
    QFETCH(QString, alvo);
    QFETCH(QString, pastaCriada);
    Global.PeriodoFolha = ::Periodo::LeCampos(Global.PeriodoFolha.mm(), QStringLiteral("2021"));
    const QByteArray nome = alvo.toLatin1();
    registraDialogo(nome.constData());
    GravadorMensagens msgs;
    QDir(pasta.path()).rmdir(pastaCriada);
    executa(legenda, nome.constData());
    QVERIFY(QDir(pasta.path()).exists(pastaCriada));
    // Again, with the folder there: silent, and the dialog opens.
    diario.clear();
    executa(legenda, nome.constData());
    QCOMPARE(diario.size(), 3);
    QCOMPARE(msgs.quantidade(), 0);
  }

  void pastaQueNaoPodeSerCriadaNaoImpedeODialogo() {
    registraDialogo("TFrm_Manad");
    Global.PastaSistema = QDir(pasta.path()).filePath(QStringLiteral("nao/existe"));
    GravadorMensagens msgs;
    executa(QStringLiteral("Manad"), "TFrm_Manad");
    QCOMPARE(diario.size(), 3);
    QCOMPARE(msgs.quantidade(), 0);
  }

  void listagemDeCadastro() {
    registraListagem("TFrm_Relatorio7");
    executa(QStringLiteral("Relatório dos Bancos"), "TFrm_Relatorio7",
            QStringLiteral("&Relatório dos Bancos"));
    QCOMPARE(Global.TituloRelatorio, QStringLiteral("Relatório dos Bancos"));
    QCOMPARE(diario,
             QStringList({"criou TFrm_Relatorio7", "cdsOrgao fechar", "cdsOrgao abrir",
                          "cdsDados fechar", "cdsDados abrir", "Estado=ESTADO DE ALAGOAS",
                          "EMPRESA=PREFEITURA MUNICIPAL DE EXEMPLO", "Exercicio=Exercício : 2020",
                          "Titulo=Relatório dos Bancos", "visualizou TFrm_Relatorio7",
                          "cdsOrgao fechar", "cdsDados fechar", "destruiu TFrm_Relatorio7"}));
    // A second opening is a new form of its own.
    diario.clear();
    executa(QStringLiteral("Relatório dos Bancos"), "TFrm_Relatorio7");
    QCOMPARE(diario.first(), QStringLiteral("criou TFrm_Relatorio7"));
    QCOMPARE(diario.last(), QStringLiteral("destruiu TFrm_Relatorio7"));
  }

  void listagemDoPeriodo_data() {
    QTest::addColumn<QString>("legenda");
    QTest::addColumn<QString>("alvo");
    QTest::addColumn<QStringList>("parametros");
    QTest::addColumn<QString>("exercicio");
    QTest::newRow("eletivos") << QStringLiteral("Servidores Ativos - Eletivos")
                              << QStringLiteral("TFrm_Relatorio56")
                              << QStringList({"cdsDados MES=01(txt)", "cdsDados ANO=2020(txt)",
                                              "cdsDados SITUACAO=ATIVO(txt)",
                                              "cdsDados VINCULO=6(txt)"})
                              << QStringLiteral("Exercício : 01/2020");
    QTest::newRow("so o ano") << QStringLiteral("Relatório dos Servidores - Ordem PCCS")
                              << QStringLiteral("TFrm_Relatorio36")
                              << QStringList({"cdsDados MES=01(txt)", "cdsDados ANO=2020(txt)"})
                              << QStringLiteral("Exercício : 2020");
  }
  void listagemDoPeriodo() {
    QFETCH(QString, legenda);
    QFETCH(QString, alvo);
    QFETCH(QStringList, parametros);
    QFETCH(QString, exercicio);
    const QByteArray nome = alvo.toLatin1();
    registraListagem(nome.constData());
    executa(legenda, nome.constData());
    const QStringList esperado =
        QStringList({"criou " + alvo, "cdsOrgao fechar", "cdsOrgao abrir", "cdsDados fechar"}) +
        parametros +
        QStringList({"cdsDados abrir", "Estado=ESTADO DE ALAGOAS",
                     "EMPRESA=PREFEITURA MUNICIPAL DE EXEMPLO", "Exercicio=" + exercicio,
                     "Titulo=" + legenda, "visualizou " + alvo, "cdsOrgao fechar",
                     "cdsDados fechar", "destruiu " + alvo});
    QCOMPARE(diario, esperado);
  }

  void listagemQueFalhaAoAbrirNaoVisualizaEDestroiOFormulario() {
    registraListagem("TFrm_Relatorio7");
    ListagemTeste::falharConjunto = QStringLiteral("cdsDados");
    QVERIFY_THROWS_EXCEPTION(bd::ErroBanco,
                             executa(QStringLiteral("Relatório dos Bancos"), "TFrm_Relatorio7"));
    QVERIFY(!diario.join(u'|').contains(QStringLiteral("visualizou")));
    QCOMPARE(diario.last(), QStringLiteral("destruiu TFrm_Relatorio7"));
  }

  void usuariosRecusaQuemNaoEAvancado_data() {
    QTest::addColumn<QString>("nivel");
    QTest::newRow("medio") << QStringLiteral("MÉDIO");
    QTest::newRow("minusculas") << QStringLiteral("Avançado");
    QTest::newRow("sem cedilha") << QStringLiteral("AVANCADO");
  }
  void usuariosRecusaQuemNaoEAvancado() {
    QFETCH(QString, nivel);
    registraDialogo("TFrm_Usuarios");
    Global.NivelUsuario = nivel;
    GravadorMensagens msgs;
    executa(QStringLiteral("Usuários"), "TFrm_Usuarios");
    QCOMPARE(msgs.textos(), QStringList({"Atenção, você não é autorizado."}));
    QVERIFY(diario.isEmpty());
  }

  void usuariosAbreComoCadastroEEncerraDepoisDeGravar() {
    registraDialogo("TFrm_Usuarios");
    GravadorMensagens msgs;
    executa(QStringLiteral("Usuários"), "TFrm_Usuarios");
    QCOMPARE(diario, QStringList({"criou TFrm_Usuarios", "clicou Botao_AtivaDesativa",
                                  "mostrou TFrm_Usuarios", "destruiu TFrm_Usuarios"}));
    QCOMPARE(msgs.quantidade(), 0);
    QCOMPARE(encerramentos, 0);

    Global.AcessosAlterados = true;
    executa(QStringLiteral("Usuários"), "TFrm_Usuarios");
    QCOMPARE(msgs.textos(),
             QStringList({"Atenção, o Tavor Folha de Pagamento - 2019 será desativado para "
                          "atualizar acesso dos Usuários"}));
    QCOMPARE(encerramentos, 1);
  }

  void folhaDefineOModo_data() {
    QTest::addColumn<QString>("legenda");
    QTest::addColumn<QString>("modo");
    QTest::addColumn<bool>("automatica");
    QTest::newRow("mensal") << QStringLiteral("Gerar Folha de Pagamento - Mensal")
                            << QStringLiteral("MONTHLY") << true;
    QTest::newRow("atualizar") << QStringLiteral("Atualizar Folha de Pagamento")
                               << QStringLiteral("UPDATE") << false;
  }
  void folhaDefineOModo() {
    QFETCH(QString, legenda);
    QFETCH(QString, modo);
    QFETCH(bool, automatica);
    RegistroDeJanelas::registrar(QStringLiteral("TFrm_AtualizarFolha"), [](QWidget* dono) {
      auto* d = new DialogoTeste(QStringLiteral("TFrm_AtualizarFolha"), dono);
      // The mode must not be known yet when the dialog is created.
      diario << QStringLiteral("modo na criacao=") + Global.ModoFolha;
      QObject::connect(d, &QDialog::accepted, [] {
        diario << QStringLiteral("modo=%1 automatica=%2")
                      .arg(Global.ModoFolha)
                      .arg(Global.AtualizacaoAutomatica);
      });
      return d;
    });
    Global.ModoFolha = QStringLiteral("ANTERIOR");
    Global.AtualizacaoAutomatica = true;  // as a tool may have left it
    executa(legenda, "TFrm_AtualizarFolha");
    QCOMPARE(diario[1], QStringLiteral("modo na criacao=ANTERIOR"));
    QCOMPARE(diario[3], QStringLiteral("modo=%1 automatica=%2").arg(modo).arg(automatica));
  }

  void convenios() {
    registraDialogo("TFrm_Convenios");
    executa(QStringLiteral("Convênios"), "TFrm_Convenios");
    QCOMPARE(diario, QStringList({"criou TFrm_Convenios", "cdsDados fechar", "cdsDados abrir",
                                  "clicou AtivaDesativaBotoes", "mostrou TFrm_Convenios",
                                  "destruiu TFrm_Convenios"}));
  }

  void remessas() {
    registraDialogo("TFrm_GerarCNAB240");
    registraDialogo("TFrm_BancoDoBrasil");
    const QString bb = QStringLiteral("Banco do Brasil - CNAB 240");
    executa(QStringLiteral("Bradesco"), "TFrm_GerarCNAB240");
    QCOMPARE(diario[1], QStringLiteral("mostrou TFrm_GerarCNAB240, titulo=Bradesco - CNAB-240, "
                                       "botao=Gerar Arquivo Bradesco"));
    QCOMPARE(Global.BancoRemessa, 237);
    diario.clear();
    executa(bb, "TFrm_GerarCNAB240");
    QCOMPARE(diario[1], QStringLiteral("mostrou TFrm_GerarCNAB240, NSA oculto"));
    QCOMPARE(Global.BancoRemessa, 0);
    // The 2019 item leaves the layout choice alone.
    Global.BancoRemessa = 237;
    diario.clear();
    executa(bb, "TFrm_BancoDoBrasil");
    QCOMPARE(diario[1], QStringLiteral("mostrou TFrm_BancoDoBrasil, NSA oculto"));
    QCOMPARE(Global.BancoRemessa, 237);
    // Month "99", which no period has: nothing at all.
    Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("99"), Global.PeriodoFolha.aaaa());
    diario.clear();
    GravadorMensagens msgs;
    executa(bb, "TFrm_GerarCNAB240");
    executa(bb, "TFrm_BancoDoBrasil");
    QVERIFY(diario.isEmpty());
    QCOMPARE(msgs.quantidade(), 0);
    QCOMPARE(Global.BancoRemessa, 237);
  }

  void procuraEListagem() {
    registraDialogo("TFrm_ProcuraSecretarias");
    registraListagem("TFrm_Relatorio64");
    const QString legenda = QStringLiteral("Salário dos Servidores por Secretaria");
    GravadorMensagens msgs;
    // Closed without a pick: no preview, no message.
    Global.CodSecretaria = QStringLiteral("0009");
    executa(legenda, "TFrm_ProcuraSecretarias");
    QCOMPARE(diario,
             QStringList({"criou TFrm_ProcuraSecretarias", "mostrou TFrm_ProcuraSecretarias",
                          "destruiu TFrm_ProcuraSecretarias"}));
    QCOMPARE(Global.CodSecretaria, QString());
    QCOMPARE(msgs.quantidade(), 0);

    diario.clear();
    DialogoTeste::secretariaEscolhida = QStringLiteral("0003");
    executa(legenda, "TFrm_ProcuraSecretarias");
    QCOMPARE(diario,
             QStringList({"criou TFrm_ProcuraSecretarias", "mostrou TFrm_ProcuraSecretarias",
                          "criou TFrm_Relatorio64", "cdsOrgao fechar", "cdsOrgao abrir",
                          "cdsDados fechar", "cdsDados MES=01(txt)", "cdsDados ANO=2020(txt)",
                          "cdsDados IDSECRETARIA=0003(txt)", "cdsDados abrir",
                          "Estado=ESTADO DE ALAGOAS", "EMPRESA=PREFEITURA MUNICIPAL DE EXEMPLO",
                          "Exercicio=Exercício : 01/2020    Secretaria : 0003 - EDUCACAO",
                          "Titulo=Salário dos Servidores por Secretaria",
                          "visualizou TFrm_Relatorio64 (procura viva)", "cdsOrgao fechar",
                          "cdsDados fechar", "destruiu TFrm_Relatorio64",
                          "destruiu TFrm_ProcuraSecretarias"}));
  }

  void dialogoDeRelatorio() {
    registraDialogo("TFrm_Selecionar");
    registraDialogo("TFrm_Datas");
    executa(QStringLiteral("Resumo Geral"), "TFrm_Selecionar", QStringLiteral("Resumo &Geral"));
    QCOMPARE(diario[1], QStringLiteral("mostrou TFrm_Selecionar, agrupamento RBCentro"));
    QCOMPARE(Global.TituloRelatorio, QStringLiteral("Resumo Geral"));
    QCOMPARE(Global.TipoRelatorio, 2);
    // The next opening starts from the dialog's design: no grouping box.
    diario.clear();
    executa(QStringLiteral("Holerites"), "TFrm_Selecionar");
    QCOMPARE(diario[1], QStringLiteral("mostrou TFrm_Selecionar"));
    QCOMPARE(Global.TipoRelatorio, 3);
    executa(QStringLiteral("Relatório dos Servidores por data de Admissão"), "TFrm_Datas");
    QCOMPARE(Global.TipoRelatorio, 2);
    QCOMPARE(Global.TituloRelatorio,
             QStringLiteral("Relatório dos Servidores por data de Admissão"));
  }

  void visualizacaoDireta() {
    registraListagem("TFrm_Relatorio68");
    Global.TipoRelatorio = 17;
    Global.TituloRelatorio = QStringLiteral("Holerites");
    executa(QStringLiteral("Resumo Geral"), "TFrm_Relatorio68");
    QCOMPARE(diario, QStringList({"criou TFrm_Relatorio68",
                                  "cdsServidores fechar",
                                  "cdsServidores MES=01(txt)",
                                  "cdsServidores ANO=2020(txt)",
                                  "cdsServidores abrir",
                                  "cdsDados fechar",
                                  "cdsDados MES=01(txt)",
                                  "cdsDados ANO=2020(txt)",
                                  "cdsDados abrir",
                                  "cdsOrgao fechar",
                                  "cdsOrgao abrir",
                                  "Estado=ESTADO DE ALAGOAS",
                                  "EMPRESA=PREFEITURA MUNICIPAL DE EXEMPLO",
                                  "Exercicio=Folha : 01/2020",
                                  "Titulo=Resumo Geral",
                                  "visualizou TFrm_Relatorio68",
                                  "cdsServidores fechar",
                                  "cdsDados fechar",
                                  "cdsOrgao fechar",
                                  "destruiu TFrm_Relatorio68"}));
    QCOMPARE(Global.TipoRelatorio, 17);
  }

  void sefipConfereOMes_data() {
    QTest::addColumn<QString>("mes");
    QTest::addColumn<bool>("mensalAbre");
    QTest::addColumn<bool>("decimoAbre");
    QTest::newRow("12") << QStringLiteral("12") << true << false;
    QTest::newRow("13") << QStringLiteral("13") << false << true;
    QTest::newRow("14") << QStringLiteral("14") << false << false;
  }
  void sefipConfereOMes() {
    QFETCH(QString, mes);
    QFETCH(bool, mensalAbre);
    QFETCH(bool, decimoAbre);
    DialogoTeste::autoLiberar = true;
    registraDialogo("TFrm_GerarSEFIP");
    registraDialogo("TFrm_GerarSEFIP_Novo");
    Global.PeriodoFolha = ::Periodo::LeCampos(mes, Global.PeriodoFolha.aaaa());
    GravadorMensagens msgs;
    executa(QStringLiteral("SEFIP - Versão 8.4"), "TFrm_GerarSEFIP");
    QCOMPARE(diario.contains(QStringLiteral("mostrou TFrm_GerarSEFIP")), mensalAbre);
    QCOMPARE(msgs.textos().contains(QString::fromUtf16(kMensagemSefipMensal)), !mensalAbre);
    executa(QStringLiteral("SEFIP Décimo - Versão 8.4"), "TFrm_GerarSEFIP_Novo");
    QCOMPARE(diario.contains(QStringLiteral("mostrou TFrm_GerarSEFIP_Novo")), decimoAbre);
    QCOMPARE(msgs.textos().contains(QString::fromUtf16(kMensagemSefipDecimo)), !decimoAbre);
  }

  void dialogoQueSeLiberaSozinho() {
    DialogoTeste::autoLiberar = true;
    registraDialogo("TFrm_Gerar_DIRF2014");
    executa(QStringLiteral("DIRF 2020 - Ano Base 2019"), "TFrm_Gerar_DIRF2014");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(diario, QStringList({"criou TFrm_Gerar_DIRF2014", "mostrou TFrm_Gerar_DIRF2014",
                                  "destruiu TFrm_Gerar_DIRF2014"}));
    QCOMPARE(diario.last(), QStringLiteral("destruiu TFrm_Gerar_DIRF2014"));
    QVERIFY(!RegistroDeJanelas::instancia(QStringLiteral("TFrm_Gerar_DIRF2014")));
    // Each opening shows a new form.
    executa(QStringLiteral("DIRF 2020 - Ano Base 2019"), "TFrm_Gerar_DIRF2014");
    QCOMPARE(diario.count(QStringLiteral("criou TFrm_Gerar_DIRF2014")), 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void importacaoDeConsignados_data() {
    QTest::addColumn<QString>("legenda");
    QTest::addColumn<QString>("alvo");
    QTest::addColumn<QString>("tipoNoPrimeiro");
    QTest::newRow("importacao") << QStringLiteral("Importação")
                                << QStringLiteral("TFrm_ConsignadosImportarGrupoFasitec")
                                << QStringLiteral("int");
    QTest::newRow("simples") << QStringLiteral("Importação - S I M P L E S")
                             << QStringLiteral("TFrm_ConsignadosImportarGrupoFasitecSimples")
                             << QStringLiteral("txt");
  }
  void importacaoDeConsignados() {
    QFETCH(QString, legenda);
    QFETCH(QString, alvo);
    QFETCH(QString, tipoNoPrimeiro);
    Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("05"), Global.PeriodoFolha.aaaa());
    const QByteArray nome = alvo.toLatin1();
    registraDialogo(nome.constData());
    executa(legenda, nome.constData());
    const QString mesPrimeiro =
        tipoNoPrimeiro == u"txt" ? QStringLiteral("05(txt)") : QStringLiteral("5(int)");
    const QString anoPrimeiro =
        tipoNoPrimeiro == u"txt" ? QStringLiteral("2020(txt)") : QStringLiteral("2020(int)");
    QCOMPARE(diario,
             QStringList({"criou " + alvo, "cdsDados fechar", "cdsDados MES=" + mesPrimeiro,
                          "cdsDados ANO=" + anoPrimeiro, "cdsDados abrir", "cdsDadosII fechar",
                          "cdsDadosII MES=5(int)", "cdsDadosII ANO=2020(int)", "cdsDadosII abrir",
                          "cdsParametros fechar", "cdsParametros MES=5(int)",
                          "cdsParametros ANO=2020(int)", "cdsParametros abrir", "mostrou " + alvo,
                          "cdsDados fechar", "cdsParametros fechar", "destruiu " + alvo}));
    QVERIFY(QDir(pasta.path()).exists(QStringLiteral("GrupoFasitec_Importar")));
  }

  void dialogoProtegidoRecusaNoModoWeb() {
    registraDialogo("TFrm_ImportaOrcamentoSistemaNovo");
    const QString legenda = QStringLiteral("Empresa Nova - 2018 / Pode utilizar para zerar dados");
    GravadorMensagens msgs;
    Global.ModoWeb = true;
    executa(legenda, "TFrm_ImportaOrcamentoSistemaNovo");
    QCOMPARE(msgs.textos(), QStringList({"Atenção, procedimento cancelado!"}));
    QVERIFY(diario.isEmpty());
    Global.ModoWeb = false;
    executa(legenda, "TFrm_ImportaOrcamentoSistemaNovo");
    QCOMPARE(diario.size(), 3);
  }

  void dialogoReabrindo() {
    registraDialogo("TFrm_Pega");
    executa(QStringLiteral("Importa - Tamaril"), "TFrm_Pega");
    QCOMPARE(diario, QStringList({"criou TFrm_Pega", "cdsDados fechar", "cdsDados abrir",
                                  "mostrou TFrm_Pega", "destruiu TFrm_Pega"}));
  }

  void falhaDentroDoFormularioAindaODestroi() {
    registraDialogo("TFrm_Pega");
    DialogoTeste::falharConjunto = QStringLiteral("cdsDados");
    QVERIFY_THROWS_EXCEPTION(bd::ErroBanco,
                             executa(QStringLiteral("Importa - Tamaril"), "TFrm_Pega"));
    QCOMPARE(diario.last(), QStringLiteral("destruiu TFrm_Pega"));
    QVERIFY(!RegistroDeJanelas::instancia(QStringLiteral("TFrm_Pega")));
  }

  void pendenciasSoMostraAMensagem() {
    GravadorMensagens msgs;
    executa(QStringLiteral("Pendências"), "");
    QCOMPARE(msgs.textos(), QStringList({"Ficha do Servidor"}));
  }

  void itemSemAcaoNaoFazNada() {
    GravadorMensagens msgs;
    executa(QStringLiteral("Guia de Recolhimento - INSS"), "");
    QCOMPARE(msgs.quantidade(), 0);
    QVERIFY(diario.isEmpty());
  }

  // A report form of the reports subsystem offered as a menu listing.
  void formularioDeRelatorioComoListagem() {
    bd::Conexao conexao;
    auto* f = new TFrm_Relatorio(conexao);
    ListagemDeRelatorio listagem{std::unique_ptr<TFrm_Relatorio>(f)};
    QVERIFY(listagem.conjunto(QStringLiteral("cdsOrgao")));
    QVERIFY(listagem.conjunto(QStringLiteral("cdsDados")));
    // A name of the contract that the form has not named is an error, not its rows.
    QVERIFY_THROWS_EXCEPTION(rel::ErroRelatorio, listagem.conjunto(QStringLiteral("cdsUsuarios")));
    f->NomeiaConjunto(QStringLiteral("cdsUsuarios"), f->cdsDados);
    QVERIFY(listagem.conjunto(QStringLiteral("cdsUsuarios")));
    for (const char* r : {"Estado", "EMPRESA", "Exercicio", "Titulo"})
      listagem.defineRotulo(QString::fromLatin1(r), QStringLiteral("texto ") + QLatin1String(r));
    QCOMPARE(f->Estado->texto, QStringLiteral("texto Estado"));
    QCOMPARE(f->EMPRESA->texto, QStringLiteral("texto EMPRESA"));
    QCOMPARE(f->Exercicio->texto, QStringLiteral("texto Exercicio"));
    QCOMPARE(f->Titulo->texto, QStringLiteral("texto Titulo"));
    QVERIFY_THROWS_EXCEPTION(std::logic_error,
                             listagem.defineRotulo(QStringLiteral("Outro"), QString()));
    RegistraListagemRelatorio(QStringLiteral("TFrm_Relatorio7"),
                              [&conexao] { return std::make_unique<TFrm_Relatorio>(conexao); });
    QVERIFY(AlvoDisponivel(itemDoMenu(QStringLiteral("Relatório dos Bancos"), "TFrm_Relatorio7")));
  }

  void sairPedeParaFecharAJanela() {
    executa(QStringLiteral("&Sair"), "");
    QCOMPARE(dono.pedidosDeFechar, 1);
  }
};

QTEST_MAIN(TstPadroesMenu)
#include "tst_padroes_menu.moc"

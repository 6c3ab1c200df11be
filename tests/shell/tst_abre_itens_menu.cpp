#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uMenuPrincipal.h"
#include "app/nucleo/uTitulosConcediveis.h"
#include "app/nucleo/udmPrincipal.h"
#include "shell/uEncerramento.h"
#include "shell/uFrm_Principal.h"
#include "shell/uPadroesMenu.h"
#include "shell/uRegistraJanelas.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/JanelaPrincipalTeste.h"
#include "support/SessaoTeste.h"

namespace {

// Closes every window that opens over the main window as soon as it shows, the way the
// clerk closes it (its close button), and notes what it closed. A window that will not close
// is put away (rejected) so that the run goes on, and noted as such.
QString comoMostrouSelecionador(QWidget* w) {
  auto* grupo = w->findChild<QGroupBox*>(QStringLiteral("GroupBox1"));
  auto* centro = w->findChild<QRadioButton*>(QStringLiteral("RBCentro"));
  auto* nao = w->findChild<QRadioButton*>(QStringLiteral("RBNao"));
  if (!grupo || !centro || !nao) return QStringLiteral("sem agrupamento");
  const bool agrupado = grupo->isVisibleTo(w) && centro->isVisibleTo(w) && centro->isChecked();
  const bool simples = !grupo->isVisibleTo(w) && nao->isChecked();
  return QString::number(Global.TipoRelatorio) + u' ' +
         (agrupado  ? QStringLiteral("agrupado")
          : simples ? QStringLiteral("simples")
                    : QStringLiteral("?"));
}

class FechaJanelas : public QObject {
 public:
  QWidget* principal = nullptr;
  QStringList fechadas;
  QStringList recusaram;
  // The report selector as it showed: the report code, then "agrupado" with the cost-centre
  // grouping preselected or "simples" with the grouping box hidden and "Não Agrupar" checked.
  QStringList selecionador;

 protected:
  bool eventFilter(QObject* objeto, QEvent* e) override {
    if (e->type() != QEvent::Show) return false;
    auto* w = qobject_cast<QWidget*>(objeto);
    if (!w || !w->isWindow() || w == principal || qobject_cast<QMenu*>(w)) return false;
    if (w->objectName() == u"Frm_Selecionar") selecionador << comoMostrouSelecionador(w);
    QPointer<QWidget> janela = w;
    QTimer::singleShot(0, this, [this, janela] {
      if (!janela || !janela->isVisible()) return;
      const QString nome = janela->objectName().isEmpty()
                               ? QString::fromLatin1(janela->metaObject()->className())
                               : janela->objectName();
      fechadas << nome;
      janela->close();
      if (janela && janela->isVisible()) {
        recusaram << nome;
        if (auto* d = qobject_cast<QDialog*>(janela.data()))
          d->reject();
        else
          janela->hide();
      }
    });
    return false;
  }
};

}  // namespace

// Every item of the main menu whose windows the program has, run as its click runs it with
// the program's own registrations, on a test database and a logged-in session: what it
// opens shows and closes again, with no error box, and nothing of it stays behind. Items
// that by design only tell or ask something show exactly that. The list follows the menu
// table and the registrations, so it grows as windows are registered.
class TstAbreItensMenu : public QObject {
  Q_OBJECT

  std::unique_ptr<BancoTeste> banco;
  std::unique_ptr<JanelaPrincipalTeste> principal;
  FechaJanelas fecha;
  int encerramentos = 0;

  void sessao() {
    EntraNaSessaoTeste();
    Global.AcessosAlterados = false;
  }

 private slots:
  void initTestCase() {
    InstalaEncerramento([this] { ++encerramentos; });
    banco = std::make_unique<BancoTeste>();
    bd::Conexao& c = banco->conexao();
    c.executar(
        QStringLiteral("INSERT INTO USUARIOS (IDUSUARIO, USUARIO, CPF, NIVEL) "
                       "VALUES ('0001', 'USUARIO TESTE', '529.982.247-25', 'AVANÇADO')"));
    // Every grantable item granted: the rights leave the whole menu usable.
    int acesso = 0;
    for (const QString& titulo : TitulosConcediveisEmOrdemDeGravacao())
      c.executar(QStringLiteral("INSERT INTO USUARIOS_ACESSOS (IDUSUARIO, ACESSO, TITULO) "
                                "VALUES ('0001', :A, :T)"),
                 {{QStringLiteral("A"), QString::number(++acesso)}, {QStringLiteral("T"), titulo}});
    Insere(c, OrgaoTeste{});
    Insere(c, ServidorTeste{.id = QStringLiteral("00000001")});
    MensalTeste mes;
    mes.servidor = QStringLiteral("00000001");
    Insere(c, mes);
    // A paid entry, so the reports that print only paid employees have a line to preview.
    Insere(c, LancamentoTeste{.servidor = QStringLiteral("00000001"),
                              .evento = QStringLiteral("101"),
                              .valor = Dinheiro::deReais(1000)});
    EscreveArquivoWin1252(QDir(banco->pasta()).filePath(QStringLiteral("clientes.ini")),
                          QStringLiteral("[dados_cliente]\ncodigo=0\n"));
    EscreveArquivoWin1252(QDir(banco->pasta()).filePath(QStringLiteral("perfis.ini")),
                          QStringLiteral("[perfil_0]\n"
                                         "OrgaoIdEmpresa=01\n"
                                         "OrgaoCNPJ=12.345.678/0001-95\n"
                                         "OrgaoCodigoUA=0000\n"
                                         "OrgaoNome=PREFEITURA MUNICIPAL DE TESTE\n"
                                         "SeparadorServidor=:\n"
                                         "ListaCompetencias1=01/2020\n"
                                         "ListaAnos1=2020\n"));
    IniciaGlobaisEm(banco->pasta());
    sessao();
    principal = std::make_unique<JanelaPrincipalTeste>(banco->pasta());
    TFrm_Principal& janela = principal->janela();
    QCOMPARE(janela.resultadoConexao(), TdmPrincipal::Resultado::Conectado);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    // The first activation: the session is logged in already, so only the rights apply.
    janela.FormActivate();
    QVERIFY(Global.MenuLiberado);
    fecha.principal = &janela;
    qApp->installEventFilter(&fecha);
  }

  void cleanupTestCase() {
    qApp->removeEventFilter(&fecha);
    principal.reset();
    banco.reset();
  }

  void abreEFecha_data() {
    QTest::addColumn<int>("indice");
    const auto itens = ItensMenuPrincipal();
    int n = 0;
    for (std::size_t i = 0; i < itens.size(); ++i) {
      const ItemMenu& item = itens[i];
      if (item.padrao == Padrao::Nenhum || !AlvoDisponivel(item)) continue;
      const QString nome = QStringLiteral("%1 %2").arg(i).arg(LegendaDoItem(item));
      QTest::newRow(qPrintable(nome)) << int(i);
      ++n;
    }
    // The registers and the upgrade come with the program, as do the items that only ask
    // or tell.
    QVERIFY(n >= 7);
  }
  void abreEFecha() {
    QFETCH(int, indice);
    const ItemMenu& item = ItensMenuPrincipal()[std::size_t(indice)];
    sessao();
    // The thirteenth-salary SEFIP opens only in period 13.
    if (item.checagemMes == ChecagemMes::Treze)
      Global.PeriodoFolha = ::Periodo::LeCampos(QStringLiteral("13"), Global.PeriodoFolha.aaaa());
    encerramentos = 0;
    fecha.fechadas.clear();
    fecha.recusaram.clear();
    GravadorMensagens msgs;
    msgs.responder({false});  // "&Sair" asks, and the clerk stays

    principal->janela().disparaItem(indice);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QStringList esperadas;
    if (item.padrao == Padrao::Mensagem) esperadas << QString::fromUtf16(item.mensagem);
    if (item.padrao == Padrao::Sair) esperadas << QString::fromUtf16(kPerguntaSair);
    QCOMPARE(msgs.textos(), esperadas);
    QCOMPARE(encerramentos, 0);
    QVERIFY(principal->janela().isVisible());
    if (item.padrao != Padrao::Mensagem && item.padrao != Padrao::Sair)
      QVERIFY2(!fecha.fechadas.isEmpty(), "nothing opened");
    QCOMPARE(fecha.recusaram, QStringList());
    // Nothing of it stays open, and its instance variable is empty.
    QVERIFY(!QApplication::activeModalWidget());
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != &principal->janela() && w->isVisible() && !qobject_cast<QMenu*>(w))
        QFAIL(qPrintable(QStringLiteral("still open: ") + w->objectName()));
    if (item.alvo) QVERIFY(!RegistroDeJanelas::instancia(QString::fromLatin1(item.alvo)));
  }

  // The report items open the selector with their code, the grouping box shown (with the
  // cost-centre grouping checked) or hidden; an item after a grouped one shows none.
  void selecionadorPorItem_data() {
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("esperado");
    const QList<QPair<QString, QString>> itens = {
        {"Resumo Geral", "2 agrupado"},
        {"Holerites", "3 simples"},
        {"BA - Boletim de Alterações", "4 simples"},
        {"Resumo Analítico", "5 simples"},
        {"Guia de Recolhimento - INSS", "6 simples"},
        {"Guia de Recolhimento - RPPS", "20 simples"},
        {"Folha de Pagamento", "13 agrupado"},
        {"Autorização Bancária", "12 simples"},
        {"Resumo Geral - Auditoria", "14 simples"},
        {"Servidores - Auditoria", "15 simples"},
        {"INSS - Detalhamento de Evento", "17 agrupado"},
        {"RPPS - Detalhamento de Evento", "18 agrupado"},
        {"Relatório dos Servidores", "1 agrupado"},
        {"Relatório dos Servidores - Faixa Salarial", "30 agrupado"},
        {"Relatório Transparência", "16 agrupado"},
        {"Relatório dos Servidores utilizando determinado Evento", "19 agrupado"},
        {"Relatório dos Servidores sem Conta Corrente", "7 simples"},
        {"Resumo por Locação", "8 simples"},
        {"Resumo por Centro de Custo", "9 simples"},
        {"Resumo por Banco", "10 simples"},
        {"Resumo por Banco e Agência", "11 simples"},
    };
    const auto menu = ItensMenuPrincipal();
    int achados = 0;
    for (const auto& [legenda, esperado] : itens) {
      for (std::size_t i = 0; i < menu.size(); ++i) {
        const ItemMenu& item = menu[i];
        if (!item.alvo || QString::fromLatin1(item.alvo) != u"TFrm_Selecionar" ||
            LegendaDoItem(item) != legenda ||
            QString::number(item.codigo) != esperado.section(u' ', 0, 0))
          continue;
        QTest::newRow(qPrintable(legenda)) << int(i) << esperado;
        ++achados;
      }
    }
    QCOMPARE(achados, int(itens.size()));
  }
  void selecionadorPorItem() {
    QFETCH(int, indice);
    QFETCH(QString, esperado);
    sessao();
    fecha.selecionador.clear();
    GravadorMensagens msgs;
    principal->janela().disparaItem(indice);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(fecha.selecionador, QStringList{esperado});
    QCOMPARE(msgs.textos(), QStringList());
    QVERIFY(!RegistroDeJanelas::instancia(QStringLiteral("TFrm_Selecionar")));
  }
};

QTEST_MAIN(TstAbreItensMenu)
#include "tst_abre_itens_menu.moc"

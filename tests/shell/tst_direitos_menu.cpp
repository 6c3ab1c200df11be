#include <QTest>

#include "app/nucleo/uGlobal.h"
#include "app/nucleo/uMenuPrincipal.h"
#include "app/nucleo/uTitulosConcediveis.h"
#include "shell/uDireitosMenu.h"

namespace {

// The menu as designed, every form present unless told otherwise.
QVector<EstadoItemMenu> menuDaTabela() {
  QVector<EstadoItemMenu> r;
  for (const ItemMenu& i : ItensMenuPrincipal()) {
    EstadoItemMenu e;
    e.nivel = i.nivel;
    e.legenda = LegendaDoItem(i);
    e.classe = i.classe;
    e.visivel = i.visivel;
    r.append(e);
  }
  return r;
}

QVector<const EstadoItemMenu*> comLegenda(const QVector<EstadoItemMenu>& itens,
                                          const QString& legenda, int nivel = 0) {
  QVector<const EstadoItemMenu*> r;
  for (const EstadoItemMenu& e : itens)
    if (e.legenda == legenda && (nivel == 0 || e.nivel == nivel)) r.append(&e);
  return r;
}

EstadoItemMenu item(int nivel, const QString& legenda, int classe) {
  EstadoItemMenu e;
  e.nivel = nivel;
  e.legenda = legenda;
  e.classe = classe;
  return e;
}

}  // namespace

// Menu rights: which items a user's granted titles leave usable.
class TstDireitosMenu : public QObject {
  Q_OBJECT

 private slots:
  void semTitulosEsconderCadastrosEApagarOResto() {
    QVector<EstadoItemMenu> itens = menuDaTabela();
    const QVector<EstadoItemMenu> antes = itens;
    AplicaDireitosMenu(itens, QStringList());
    for (qsizetype i = 0; i < itens.size(); ++i) {
      const EstadoItemMenu& e = itens[i];
      const QString onde = QString::number(i) + u' ' + e.legenda;
      // Only menus and sub-menu headers are usable without a grant.
      QCOMPARE(e.concedido, e.nivel == 1 || e.classe == 4);
      if (e.nivel == 1) {
        QVERIFY2(e.habilitado && e.visivel == antes[i].visivel, qPrintable(onde));
      } else if (e.classe == 4) {
        QVERIFY2(e.habilitado, qPrintable(onde));
        QCOMPARE(e.visivel, antes[i].visivel);
      } else if (e.classe == 1) {
        QVERIFY2(!e.habilitado && !e.visivel, qPrintable(onde));
      } else {
        QVERIFY2(!e.habilitado, qPrintable(onde));
        QCOMPARE(e.visivel, antes[i].visivel);  // greyed, still there
      }
    }
  }

  void umTituloHabilitaTodosOsItensComEle() {
    QVector<EstadoItemMenu> itens = menuDaTabela();
    AplicaDireitosMenu(itens, QStringList{QStringLiteral("Resumo Geral")});
    const auto resumos = comLegenda(itens, QStringLiteral("Resumo Geral"));
    QCOMPARE(resumos.size(), 9);
    for (const EstadoItemMenu* e : resumos)
      QVERIFY(e->habilitado);
    QVERIFY(!comLegenda(itens, QStringLiteral("Holerites"))[0]->habilitado);
  }

  void cadastroConcedidoFicaVisivelEHabilitado() {
    QVector<EstadoItemMenu> itens = menuDaTabela();
    AplicaDireitosMenu(itens, QStringList{QStringLiteral("Cadastro dos Bancos")});
    const EstadoItemMenu* bancos = comLegenda(itens, QStringLiteral("Cadastro dos Bancos"))[0];
    QVERIFY(bancos->habilitado && bancos->visivel);
    const EstadoItemMenu* centros = comLegenda(itens, QStringLiteral("Centros de Custos"), 2)[0];
    QVERIFY(!centros->habilitado && !centros->visivel);
  }

  // A level-2 caption is compared without blanks at its ends; a level-3 caption exactly.
  void brancosNasPontas() {
    QVector<EstadoItemMenu> itens = {item(1, QStringLiteral("Apoio"), 0),
                                     item(2, QStringLiteral("Lançar Evento Complementar "), 3),
                                     item(2, QStringLiteral("Sub"), 4),
                                     item(3, QStringLiteral("Item com branco "), 2)};
    AplicaDireitosMenu(itens, QStringList{QStringLiteral("Lançar Evento Complementar"),
                                          QStringLiteral("Item com branco")});
    QVERIFY(itens[1].habilitado);
    QVERIFY(!itens[3].habilitado);
    AplicaDireitosMenu(itens, QStringList{QStringLiteral("Item com branco ")});
    QVERIFY(itens[3].habilitado);
  }

  void marcaDeAtalhoNaoConta() {
    QVector<EstadoItemMenu> itens = {item(1, QStringLiteral("Servidores"), 0),
                                     item(2, QStringLiteral("&Servidores"), 1)};
    AplicaDireitosMenu(itens, QStringList{QStringLiteral("Servidores")});
    QVERIFY(itens[1].habilitado && itens[1].visivel);
  }

  void tituloSemItemNaoMudaNada() {
    QVector<EstadoItemMenu> vazio = menuDaTabela();
    QVector<EstadoItemMenu> comTitulo = menuDaTabela();
    AplicaDireitosMenu(vazio, QStringList());
    AplicaDireitosMenu(comTitulo, QStringList{QStringLiteral("Item que não existe mais")});
    for (qsizetype i = 0; i < vazio.size(); ++i) {
      QCOMPARE(comTitulo[i].habilitado, vazio[i].habilitado);
      QCOMPARE(comTitulo[i].visivel, vazio[i].visivel);
    }
  }

  void itemOcultoNoDesenhoContinuaOculto() {
    QVector<EstadoItemMenu> itens = menuDaTabela();
    AplicaDireitosMenu(itens, QStringList{QStringLiteral("Ajusta Prioridade")});
    const EstadoItemMenu* ajusta = comLegenda(itens, QStringLiteral("Ajusta Prioridade"))[0];
    QVERIFY(ajusta->habilitado);
    QVERIFY(!ajusta->visivel);
  }

  void semFormularioFicaDesabilitadoMasNaoSome() {
    QVector<EstadoItemMenu> itens = {item(1, QStringLiteral("Financeiro"), 0),
                                     item(2, QStringLiteral("Cadastro dos Bancos"), 1),
                                     item(2, QStringLiteral("Eventos"), 1)};
    itens[1].disponivel = false;
    AplicaDireitosMenu(itens, QStringList{QStringLiteral("Cadastro dos Bancos")});
    QVERIFY(!itens[1].habilitado);
    QVERIFY(itens[1].visivel);
    QVERIFY(itens[1].concedido);  // a missing form is no matter of the grants
    QVERIFY(!itens[2].concedido);
    QVERIFY(!itens[2].visivel);
  }

  // The titles could not be read: the menu stays disabled, but nothing disappears yet.
  void semLeituraSoDesabilita() {
    QVector<EstadoItemMenu> itens = menuDaTabela();
    AplicaDireitosMenu(itens, std::nullopt);
    const EstadoItemMenu* servidores = comLegenda(itens, QStringLiteral("Servidores"), 2)[0];
    QVERIFY(!servidores->habilitado);
    QVERIFY(!servidores->concedido);
    QVERIFY(servidores->visivel);
  }

  void semDireitosSoAFaltaDeFormularioDesabilita() {
    QVector<EstadoItemMenu> itens = menuDaTabela();
    itens[1].disponivel = false;
    AplicaDisponibilidade(itens);
    QVERIFY(!itens[1].habilitado);
    for (qsizetype i = 2; i < itens.size(); ++i)
      QVERIFY(itens[i].habilitado);
  }

  // What the grants open from other windows' buttons: the targets of the granted items, as
  // the main window keeps them once it applied the rights.
  void janelasConcedidasSaoAsDosItensConcedidos() {
    QVector<EstadoItemMenu> itens = menuDaTabela();
    AplicaDireitosMenu(itens, QStringList{QStringLiteral("Cargos")});
    QVector<bool> concedidos;
    for (const EstadoItemMenu& e : itens)
      concedidos << e.concedido;
    ReiniciaGlobais();
    QVERIFY(JanelaConcedida(QStringLiteral("TFrm_Eventos")));  // rights not applied yet
    DefineJanelasConcedidas(JanelasDosItensConcedidos(concedidos));
    QVERIFY(JanelaConcedida(QStringLiteral("TFrm_Cargos")));
    QVERIFY(!JanelaConcedida(QStringLiteral("TFrm_Eventos")));
    QVERIFY(!JanelaConcedida(QStringLiteral("TFrm_Bancos")));
    // A window no menu item opens is governed by no grant.
    QVERIFY(JanelaConcedida(QStringLiteral("TFrm_SemItemNoMenu")));
    ReiniciaGlobais();
  }
};

QTEST_GUILESS_MAIN(TstDireitosMenu)
#include "tst_direitos_menu.moc"

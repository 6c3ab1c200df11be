#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "shell/uFrm_Principal.h"
#include "shell/uRegistraJanelas.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/JanelaPrincipalTeste.h"
#include "support/SessaoTeste.h"

// Every window the program registers, created as its menu item creates it on a logged-in
// session and shown on a 1366 x 768 screen (the common laptop screen): it fits the screen
// and cannot be made larger than it, its content scrolling inside where it needs more, and
// its closing button is in sight; it opens below the main window's menu bar.
class TstJanelasCabemNaTela : public QObject {
  Q_OBJECT

  std::unique_ptr<BancoTeste> banco;
  std::unique_ptr<JanelaPrincipalTeste> principal;

 private slots:
  void initTestCase() {
    QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1366, 768));
    banco = std::make_unique<BancoTeste>();
    bd::Conexao& c = banco->conexao();
    c.executar(
        QStringLiteral("INSERT INTO USUARIOS (IDUSUARIO, USUARIO, CPF, NIVEL) "
                       "VALUES ('0001', 'USUARIO TESTE', '529.982.247-25', 'AVANÇADO')"));
    Insere(c, OrgaoTeste{});
    Insere(c, ServidorTeste{.id = QStringLiteral("00000001")});
    EscreveArquivoWin1252(QDir(banco->pasta()).filePath(QStringLiteral("clientes.ini")),
                          QStringLiteral("[dados_cliente]\ncodigo=0\n"));
    IniciaGlobaisEm(banco->pasta());
    EntraNaSessaoTeste();
    principal = std::make_unique<JanelaPrincipalTeste>(banco->pasta());
    QCOMPARE(principal->janela().resultadoConexao(), TdmPrincipal::Resultado::Conectado);
    Global.MenuLiberado = true;
    principal->janela().showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&principal->janela()));
  }

  void cleanupTestCase() {
    principal.reset();
    banco.reset();
  }

  void cabeNaTela_data() {
    QTest::addColumn<QString>("nome");
    for (const QString& nome : RegistroDeJanelas::janelas())
      QTest::newRow(qPrintable(nome)) << nome;
    QVERIFY(RegistroDeJanelas::janelas().size() >= 40);
  }
  void cabeNaTela() {
    QFETCH(QString, nome);
    GravadorMensagens msgs;
    std::unique_ptr<QDialog> janela(RegistroDeJanelas::criaJanela(nome, &principal->janela()));
    // Browsing, as the menu opens a register.
    if (auto* b = janela->findChild<QPushButton*>(QStringLiteral("Botao_AtivaDesativa")))
      b->click();
    janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
    confereQueCabe(janela.get());
    janela->close();
  }

  // A window that needs more than the screen in both directions: its content scrolls, its
  // last row of buttons stays below in sight.
  void conteudoMaiorRola() {
    RegistroDeJanelas::registrar(QStringLiteral("TFrm_TesteGrande"), [](QWidget* dono) {
      auto* d = new QDialog(dono);
      auto* v = new QVBoxLayout(d);
      auto* grande = new QLabel(QStringLiteral("conteúdo"), d);
      grande->setObjectName(QStringLiteral("Grande"));
      grande->setMinimumSize(2000, 1200);
      v->addWidget(grande);
      auto* botoes = new QHBoxLayout;
      botoes->addStretch();
      auto* fechar = new QPushButton(QStringLiteral("&Fechar"), d);
      fechar->setObjectName(QStringLiteral("Botao_Fechar"));
      botoes->addWidget(fechar);
      v->addLayout(botoes);
      return d;
    });
    std::unique_ptr<QDialog> janela(
        RegistroDeJanelas::criaJanela(QStringLiteral("TFrm_TesteGrande"), &principal->janela()));
    janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
    confereQueCabe(janela.get());
    auto* area = janela->findChild<QScrollArea*>();
    QVERIFY(area);
    QVERIFY(area->isAncestorOf(janela->findChild<QLabel*>(QStringLiteral("Grande"))));
    auto* fechar = janela->findChild<QPushButton*>(QStringLiteral("Botao_Fechar"));
    QVERIFY(!area->isAncestorOf(fechar));
    QVERIFY(area->horizontalScrollBar()->isVisible());
    QVERIFY(area->verticalScrollBar()->isVisible());
  }

  // A window that fits keeps its layout as it is, with no scrolling area.
  void conteudoQueCabeNaoRola() {
    std::unique_ptr<QDialog> janela(
        RegistroDeJanelas::criaJanela(QStringLiteral("TFrm_Bancos"), &principal->janela()));
    janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
    QVERIFY(!janela->findChild<QScrollArea*>(QStringLiteral("AreaRolavel")));
  }

 private:
  void confereQueCabe(QDialog* janela) {
    const QRect tela = janela->screen()->availableGeometry();
    const QRect quadro = janela->frameGeometry();
    QVERIFY2(tela.contains(quadro), qPrintable(QStringLiteral("%1 x %2 em %3, %4")
                                                   .arg(quadro.width())
                                                   .arg(quadro.height())
                                                   .arg(quadro.x())
                                                   .arg(quadro.y())));
    // Below the main window's menu bar: the menu is never hidden behind a window.
    const QWidget* menu = principal->janela().menuWidget();
    QVERIFY(menu && menu->isVisible());
    const int baixoDoMenu = menu->mapToGlobal(QPoint(0, menu->height())).y();
    QVERIFY2(quadro.top() >= baixoDoMenu,
             qPrintable(QStringLiteral("topo %1, menu até %2").arg(quadro.top()).arg(baixoDoMenu)));
    // It cannot be made larger than the screen either.
    const QSize minimo = janela->minimumSize().expandedTo(janela->minimumSizeHint());
    QVERIFY2(minimo.width() <= tela.width() && minimo.height() <= tela.height(),
             qPrintable(QStringLiteral("mínimo %1 x %2").arg(minimo.width()).arg(minimo.height())));
    // The closing button, where the page shown has one, is in sight.
    for (QPushButton* b : janela->findChildren<QPushButton*>(QStringLiteral("Botao_Fechar")))
      if (b->isVisible()) QVERIFY(!b->visibleRegion().isEmpty());
  }
};

QTEST_MAIN(TstJanelasCabemNaTela)
#include "tst_janelas_cabem_na_tela.moc"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegion>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include "app/dados/EsperaResposta.h"
#include "app/janelas/CaixasMensagem.h"
#include "app/janelas/PerguntaDeEspera.h"
#include "app/janelas/uCabeNaTela.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uConfiguracoesNumericas.h"
#include "app/nucleo/uGlobal.h"
#include "app/nucleo/udmPrincipal.h"
#include "registers/uFrm_Cadastro.h"
#include "reports/engine/ConjuntoDados.h"
#include "reports/engine/JanelaPrevia.h"
#include "reports/engine/Relatorio.h"
#include "shell/uFrm_Principal.h"
#include "shell/uRegistraJanelas.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/JanelaPrincipalTeste.h"
#include "support/SessaoTeste.h"
#include "support/VigiaDasJanelas.h"

// A dialog of a fixed size whose banner, filled as it shows, makes it wider.
class CresceAoMostrar : public QDialog {
 public:
  explicit CresceAoMostrar(QWidget* dono)
      : QDialog(dono), faixa_(new QLabel(QStringLiteral("F O L H A"), this)) {
    auto* v = new QVBoxLayout(this);
    v->setSizeConstraint(QLayout::SetFixedSize);
    v->addWidget(faixa_);
  }

 protected:
  void showEvent(QShowEvent* e) override {
    QDialog::showEvent(e);
    faixa_->setText(QStringLiteral("F O L H A   A I N D A   N Ã O   F O I   G E R A D A !"));
    faixa_->setMinimumWidth(700);
    layout()->activate();
  }

 private:
  QLabel* faixa_;
};

// A dialog whose banner is filled as it shows, its layout asked again only once its show
// event is over (the login's list of periods, the SEFIP's units are filled so).
class EncheAoMostrar : public QDialog {
 public:
  explicit EncheAoMostrar(QWidget* dono)
      : QDialog(dono), faixa_(new QLabel(QStringLiteral("F O L H A"), this)) {
    auto* v = new QVBoxLayout(this);
    v->setSizeConstraint(QLayout::SetFixedSize);
    v->addWidget(faixa_);
  }

 protected:
  void showEvent(QShowEvent* e) override {
    QDialog::showEvent(e);
    faixa_->setText(QStringLiteral("F O L H A   A I N D A   N Ã O   F O I   G E R A D A !"));
  }

 private:
  QLabel* faixa_;
};

// Every window the program registers, created as its menu item creates it on a logged-in
// session and shown on a 1366 x 768 screen (the common laptop screen), and on a shorter one:
// its frame, title bar included (as the window system will add it, when it has not yet), fits
// the room between the main window's menu bar and its status bars and cannot be made
// larger than it, its content scrolling inside only where the room is short (the window then
// takes the whole room), its rows of tabs whole, and its closing button is in sight. Message
// boxes, drop-down lists and the report preview keep to the same room.
class TstJanelasCabemNaTela : public QObject {
  Q_OBJECT

  std::unique_ptr<BancoTeste> banco;
  std::unique_ptr<JanelaPrincipalTeste> principal;

 private slots:
  void initTestCase() {
    QCOMPARE(QGuiApplication::primaryScreen()->size().width(), 1366);
    QVERIFY(QGuiApplication::primaryScreen()->size().height() <= 768);
    InstalaCabeNaTela();
    banco = std::make_unique<BancoTeste>();
    bd::Conexao& c = banco->conexao();
    Insere(c, OrgaoTeste{});
    Insere(c, ServidorTeste{.id = QStringLiteral("00000001")});
    principal = JanelaPrincipalTeste::DoUsuarioTeste(*banco);
    QCOMPARE(principal->janela().resultadoConexao(), TdmPrincipal::Resultado::Conectado);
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
    // Scroll bars settle once the layouts' pending requests are handled.
    QTest::qWait(20);
    confereQueCabe(janela.get());
    janela->close();
  }

  // Every window keeps, once on the screen, the place and size it was handed to the window
  // system with: what its layouts ask for as it shows (lists and banners filled in its show
  // event) is settled before. A window that changed size once on the screen would be sent its
  // place as the window system last told it, not where the window manager put it.
  void assentadaAntesDeMapear_data() {
    cabeNaTela_data();
    RegistroDeJanelas::registrar(QStringLiteral("TFrm_TesteEnche"),
                                 [](QWidget* dono) { return new EncheAoMostrar(dono); });
    QTest::newRow("filled as it shows") << QStringLiteral("TFrm_TesteEnche");
  }
  void assentadaAntesDeMapear() {
    QFETCH(QString, nome);
    GravadorMensagens msgs;
    VigiaDasJanelas vigia({&principal->janela()});
    std::unique_ptr<QDialog> janela(RegistroDeJanelas::criaJanela(nome, &principal->janela()));
    if (auto* b = janela->findChild<QPushButton*>(QStringLiteral("Botao_AtivaDesativa")))
      b->click();
    janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
    QTest::qWait(30);
    QVERIFY(vigia.de(janela.get()));
    const QStringList faltas = vigia.faltas();
    janela->close();
    QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(u'\n')));
  }

  // The same windows under a window manager that frames a window only after Qt has placed it
  // (metacity did so with the employee register): Qt places the window's inside where it is
  // moved, and the title bar, as tall as the main window's, comes above it. Every window is
  // placed with room for that title bar, below the menu's last row.
  void cabeNaTelaAntesDaMoldura_data() { cabeNaTela_data(); }
  void cabeNaTelaAntesDaMoldura() {
    QFETCH(QString, nome);
    constexpr int kBarraDeTitulo = 37;
    const QWidget* principalJanela = &principal->janela();
    DefineMolduraInformada([principalJanela](const QWidget* w) -> std::optional<QMargins> {
      if (w == principalJanela) return QMargins(0, kBarraDeTitulo, 0, 0);
      return std::nullopt;
    });
    GravadorMensagens msgs;
    std::unique_ptr<QDialog> janela(RegistroDeJanelas::criaJanela(nome, &principal->janela()));
    if (auto* b = janela->findChild<QPushButton*>(QStringLiteral("Botao_AtivaDesativa")))
      b->click();
    janela->show();
    const bool exposta = QTest::qWaitForWindowExposed(janela.get());
    QTest::qWait(20);
    const QRect quadro = QuadroDaJanela(janela.get());
    const QString erro = foraDaArea(quadro);
    DefineMolduraInformada({});
    QVERIFY(exposta);
    QCOMPARE(quadro.top(), janela->geometry().top() - kBarraDeTitulo);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    janela->close();
  }

  // Every drop-down list of every window, opened as a click opens it, drops inside the room,
  // however many items it has (the SEFIP categories): its items scroll instead.
  void listasNaArea_data() { cabeNaTela_data(); }
  void listasNaArea() {
    QFETCH(QString, nome);
    GravadorMensagens msgs;
    std::unique_ptr<QDialog> janela(RegistroDeJanelas::criaJanela(nome, &principal->janela()));
    janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
    QStringList fora;
    for (QComboBox* lista : janela->findChildren<QComboBox*>()) {
      mostraPaginaDe(lista, janela.get());
      // One its window keeps hidden, or one with nothing to drop.
      if (!lista->isVisible() || lista->count() == 0) continue;
      lista->showPopup();
      QWidget* suspensa = lista->view()->window();
      QVERIFY(suspensa != janela.get() && suspensa->isVisible());
      QCoreApplication::processEvents();
      if (const QString erro = foraDaArea(suspensa->frameGeometry()); !erro.isEmpty())
        fora << QStringLiteral("%1 (%2 itens): %3")
                    .arg(lista->objectName())
                    .arg(lista->count())
                    .arg(erro);
      lista->hidePopup();
    }
    QVERIFY2(fora.isEmpty(), qPrintable(fora.join(QStringLiteral("; "))));
    janela->close();
  }

  // The report preview asks for the whole screen: it takes the whole room, below the menu and
  // above the status bars, and stays there when the clerk maximizes it again.
  void previaOcupaAArea() {
    rel::Relatorio r;
    r.titulo = QStringLiteral("Holerite");
    QVector<QVector<bd::Valor>> v;
    for (int i = 1; i <= 80; ++i)
      v.append({QStringLiteral("SERVIDOR %1").arg(i)});
    rel::ConjuntoLinhas dados(rel::LinhasDe({"NOME"}, v));
    r.defineDados(&dados);
    rel::Banda& det = r.adicionaBanda(rel::TipoBanda::Detalhe, QStringLiteral("Detalhe"), 8);
    det.campo(QStringLiteral("NOME"), QStringLiteral("NOME"), QRectF(0, 0, 80, 5));
    rel::JanelaPrevia previa(r.prepara(), &principal->janela());
    previa.show();
    QVERIFY(QTest::qWaitForWindowExposed(&previa));
    QTest::qWait(20);
    const QRect area = AreaDaJanela(&previa);
    for (int vez = 0; vez < 2; ++vez) {
      const QRect quadro = QuadroDaJanela(&previa);
      QVERIFY2(foraDaArea(quadro).isEmpty(), qPrintable(foraDaArea(quadro)));
      // The whole room, as the window system leaves it for a frame.
      QVERIFY2(quadro.width() >= area.width() - 40 && quadro.height() >= area.height() - 40,
               qPrintable(QStringLiteral("%1 x %2 em %3 x %4")
                              .arg(quadro.width())
                              .arg(quadro.height())
                              .arg(area.width())
                              .arg(area.height())));
      previa.showMaximized();
      QTest::qWait(20);
    }
    previa.close();
  }

  // A dialog opens centred on the main window the first time as every later time:
  // "Atualizar Folha", and one whose banner widens it as it shows, after Qt centred it.
  void abreSempreCentrada_data() {
    QTest::addColumn<QString>("nome");
    QTest::newRow("Atualizar Folha") << QStringLiteral("TFrm_AtualizarFolha");
    QTest::newRow("grows as it shows") << QStringLiteral("TFrm_TesteCresce");
  }
  void abreSempreCentrada() {
    QFETCH(QString, nome);
    RegistroDeJanelas::registrar(QStringLiteral("TFrm_TesteCresce"),
                                 [](QWidget* dono) { return new CresceAoMostrar(dono); });
    std::unique_ptr<QDialog> janela(RegistroDeJanelas::criaJanela(nome, &principal->janela()));
    QVERIFY(janela);
    QList<QPoint> lugares;
    for (int vez = 0; vez < 2; ++vez) {
      janela->show();
      QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
      QTest::qWait(20);
      confereQueCabe(janela.get());
      lugares << janela->frameGeometry().topLeft();
      // Centred on the main window, as a dialog centres on its owner.
      const int dono = principal->janela().frameGeometry().center().x();
      const int centro = janela->frameGeometry().center().x();
      QVERIFY2(qAbs(centro - dono) <= 2,
               qPrintable(QStringLiteral("%1ª vez: centro %2, o da janela principal %3")
                              .arg(vez + 1)
                              .arg(centro)
                              .arg(dono)));
      janela->close();
    }
    QCOMPARE(lugares[1], lugares[0]);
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

  // A message box, wherever the window that asks for it sits and however long its text, keeps
  // to the same room: below the menu, above the status bars.
  void caixaDeMensagemNaArea_data() {
    QTest::addColumn<int>("linhas");
    QTest::addColumn<bool>("noTopo");
    QTest::newRow("short, window at the top") << 2 << true;
    QTest::newRow("short, window at the bottom") << 2 << false;
    QTest::newRow("long, window at the top") << 60 << true;
  }
  void caixaDeMensagemNaArea() {
    QFETCH(int, linhas);
    QFETCH(bool, noTopo);
    const ManipuladorMensagens anterior = InstalaManipuladorMensagens({});
    InstalaCaixasDeMensagem();
    QDialog dono(&principal->janela());
    dono.resize(300, 120);
    dono.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dono));
    dono.activateWindow();
    const QRect tela = dono.screen()->geometry();
    dono.move(tela.left(), noTopo ? tela.top() : tela.bottom() - 50);
    QStringList texto;
    for (int i = 0; i < linhas; ++i)
      texto << QStringLiteral("%1 - SERVIDOR: CPF não informado").arg(i, 8, 10, QLatin1Char('0'));
    bool vista = false;
    QTimer::singleShot(0, this, [&] {
      QWidget* caixa = QApplication::activeModalWidget();
      QVERIFY(caixa);
      vista = true;
      if (auto* d = qobject_cast<QDialog*>(caixa)) {
        QCoreApplication::processEvents();
        confereQueCabe(d);
        d->accept();
      }
    });
    Atencao(texto.join(u'\n'));
    InstalaManipuladorMensagens(anterior);
    QVERIFY(vista);
  }

  // The boxes the program shows before its main window, on the clerk's screen: the system
  // already open on a second start, the settings files it could not read, and the question
  // (and notice) of a call into the database that does not come back, shown by the program
  // started again: each whole, its text unwrapped nowhere cut, no scroll bar, its buttons and
  // title in sight, inside the screen.
  void caixasDaPartidaInteiras_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("espera");  // 0 a message; 1 the waiting question; 2 its notice
    QTest::newRow("sistema já aberto") << QString::fromUtf8(kMensagemSistemaJaAberto) << 0;
    // Both settings files unreadable, in a folder of a long name, as the start reads them.
    const QString pasta =
        QDir(banco->pasta())
            .filePath(QStringLiteral("Instalação da Câmara Municipal de São José do Egito"));
    QDir().mkpath(pasta);
    for (const char* nome : {"clientes.ini", "perfis.ini"}) {
      QFile f(QDir(pasta).filePath(QString::fromLatin1(nome)));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(
          QByteArray("\x7f"
                     "ELF\x02\x01\x01\x00\x00\x00\x00\x03\x00>\x00",
                     16));
    }
    IniciaGlobaisEm(pasta);
    const QStringList avisos = Global.AvisosConfiguracao;
    IniciaGlobaisEm(banco->pasta());
    EntraNaSessaoTeste();
    Global.MenuLiberado = true;
    QCOMPARE(avisos.size(), 2);
    QTest::newRow("configurações não lidas") << TextoAvisosConfiguracao(avisos) << 0;
    const QString servidor = QStringLiteral("servidor-da-camara:/dados/SOLVANE.FDB");
    QTest::newRow("pergunta de espera")
        << bd::TextoDaEspera(servidor, bd::Pedido::Leitura, 30) << 1;
    QTest::newRow("aviso de espera") << bd::TextoDaChamadaPresa(servidor, 30) << 2;
  }
  void caixasDaPartidaInteiras() {
    QFETCH(QString, texto);
    QFETCH(int, espera);
    TFrm_Principal& p = principal->janela();
    p.hide();
    const auto reabre = qScopeGuard([&p] {
      p.showMaximized();
      (void)QTest::qWaitForWindowExposed(&p);
    });
    QString erro;
    const auto confere = [&erro](QDialog* caixa) {
      QVERIFY(caixa && caixa->isVisible());
      QCoreApplication::processEvents();
      QTest::qWait(20);
      erro = caixaCortada(caixa);
    };
    if (espera > 0) {
      const std::unique_ptr<QMessageBox> caixa = CaixaDaPerguntaDeEspera(texto, espera == 2);
      caixa->show();
      QVERIFY(QTest::qWaitForWindowExposed(caixa.get()));
      confere(caixa.get());
    } else {
      const ManipuladorMensagens anterior = InstalaManipuladorMensagens({});
      InstalaCaixasDeMensagem();
      bool vista = false;
      QTimer::singleShot(0, this, [&] {
        auto* caixa = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        vista = caixa != nullptr;
        if (!caixa) return;
        confere(caixa);
        caixa->accept();
      });
      Atencao(texto);
      InstalaManipuladorMensagens(anterior);
      QVERIFY(vista);
    }
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
  }

  // The employee's entries grid shows every column where the window has room: each column as
  // wide as what it shows (the one-letter flags narrow), none cut at the right edge.
  void gradeDeLancamentosInteira() {
    bd::Conexao& c = banco->conexao();
    Insere(c, PeriodoTeste{});
    Insere(c, MensalTeste{.servidor = QStringLiteral("00000001")});
    for (const char* e : {"101", "998"})
      Insere(c, LancamentoTeste{.servidor = QStringLiteral("00000001"),
                                .evento = QString::fromLatin1(e),
                                .tipo = e[0] == '9' ? QStringLiteral("D") : QStringLiteral("C"),
                                .valor = R("12345.67"),
                                .automatica = QStringLiteral("S"),
                                .referencia = QStringLiteral("14,00%"),
                                .prazo = 999,
                                .prazoTotal = 999,
                                .base = R("12345.67"),
                                .data = QDate(2020, 1, 31),
                                .prioridade = 9,
                                .saldo = R("12345.67")});
    GravadorMensagens msgs;
    std::unique_ptr<QDialog> janela(
        RegistroDeJanelas::criaJanela(QStringLiteral("TFrm_Servidores"), &principal->janela()));
    auto* cadastro = dynamic_cast<TFrm_Cadastro*>(janela.get());
    QVERIFY(cadastro);
    janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
    cadastro->AbreRegistro({{QStringLiteral("UM"), QStringLiteral("00000001")}});
    QTabWidget* abas = cadastro->paginas();
    for (int i = 0; i < abas->count(); ++i)
      if (abas->tabText(i) == u"Financeiro") abas->setCurrentIndex(i);
    QTest::qWait(20);
    auto* grade = janela->findChild<QTableView*>(QStringLiteral("DBGrid_Financeiro"));
    QVERIFY(grade && grade->isVisible());
    QCOMPARE(grade->model()->rowCount(), 2);
    QVERIFY2(grade->horizontalHeader()->length() <= grade->viewport()->width(),
             qPrintable(QStringLiteral("%1 de %2")
                            .arg(grade->horizontalHeader()->length())
                            .arg(grade->viewport()->width())));
    QVERIFY(!grade->horizontalScrollBar()->isVisible());
    confereQueCabe(janela.get());
    janela->close();
  }

  // A window that fits keeps its layout as it is, with no scrolling area.
  void conteudoQueCabeNaoRola() {
    std::unique_ptr<QDialog> janela(
        RegistroDeJanelas::criaJanela(QStringLiteral("TFrm_Bancos"), &principal->janela()));
    janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
    QVERIFY(!janela->findChild<QScrollArea*>(QStringLiteral("AreaRolavel")));
  }

  // A window the window system tells of at a passing place and then at its true one (openbox,
  // framing it, had its frame at the screen's origin for a moment) stays at its true place: the
  // passing place is not answered at once by a move into the room, which the window manager
  // would carry out after the true place, leaving the window at the room's top-left corner. One
  // left above the menu (the clerk dragged it there) goes back into the room once the window
  // system's reports have settled.
  void lugarDePassagem() {
    std::unique_ptr<QDialog> janela(
        RegistroDeJanelas::criaJanela(QStringLiteral("TFrm_Bancos"), &principal->janela()));
    janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
    QTest::qWait(20);
    // Told through the window system, as a window manager tells it.
    QWindow* nativa = janela->windowHandle();
    const QPoint lugar = nativa->position();
    nativa->setPosition(0, 0);
    const QPoint passagem = nativa->position();
    QCoreApplication::processEvents();
    QCOMPARE(nativa->position(), passagem);
    nativa->setPosition(lugar);
    QTest::qWait(400);
    QCOMPARE(nativa->position(), lugar);
    nativa->setPosition(0, 0);
    QTRY_VERIFY2(foraDaArea(QuadroDaJanela(janela.get())).isEmpty(),
                 qPrintable(foraDaArea(QuadroDaJanela(janela.get()))));
    janela->close();
  }

  // A window opened right after the main window changed size, before it laid out its menu's
  // rows again (a window just maximized), still opens below the menu's last row.
  void abreLogoAposOMenuMudar() {
    TFrm_Principal& p = principal->janela();
    p.showNormal();
    p.setGeometry(QRect(0, 0, 700, 600));
    QTest::qWait(20);
    p.showMaximized();
    std::unique_ptr<QDialog> janela(
        RegistroDeJanelas::criaJanela(QStringLiteral("TFrm_Bancos"), &p));
    janela->move(0, 0);
    janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
    QTest::qWait(20);
    confereQueCabe(janela.get());
    janela->close();
  }

 private:
  // Why a frame lies outside the room between the main window's menu bar and its status bars;
  // empty when it lies inside.
  QString foraDaArea(const QRect& quadro) {
    const QWidget* menu = principal->janela().menuWidget();
    const int baixoDoMenu = menu->mapToGlobal(QPoint(0, menu->height())).y();
    if (quadro.top() < baixoDoMenu)
      return QStringLiteral("topo %1, menu até %2").arg(quadro.top()).arg(baixoDoMenu);
    for (const QStatusBar* barra : principal->janela().findChildren<QStatusBar*>()) {
      const int topo = barra->mapToGlobal(QPoint(0, 0)).y();
      if (quadro.bottom() >= topo)
        return QStringLiteral("fundo %1, barra %2 desde %3")
            .arg(quadro.bottom())
            .arg(barra->objectName())
            .arg(topo);
    }
    const QRect tela = principal->janela().screen()->geometry();
    if (!tela.contains(quadro))
      return QStringLiteral("%1 x %2 em %3, %4 fora da tela")
          .arg(quadro.width())
          .arg(quadro.height())
          .arg(quadro.x())
          .arg(quadro.y());
    return {};
  }

  // Brings forward the tab page a control lies on.
  static void mostraPaginaDe(QWidget* controle, QWidget* janela) {
    for (QWidget* w = controle; w && w != janela; w = w->parentWidget()) {
      auto* pilha = qobject_cast<QStackedWidget*>(w->parentWidget());
      if (!pilha) continue;
      if (auto* abas = qobject_cast<QTabWidget*>(pilha->parentWidget()))
        abas->setCurrentWidget(w);
      else
        pilha->setCurrentWidget(w);
    }
  }

  // What of a message box is cut or out of sight: its text (the label's wrapped lines, or the
  // scrolling text of a long one, which may scroll), a button, its title, or the box itself
  // beyond the screen; empty when it is whole.
  static QString caixaCortada(QDialog* caixa) {
    const QRect tela = caixa->screen()->availableGeometry();
    const QRect quadro = QuadroDaJanela(caixa);
    const QString tamanho = QStringLiteral("caixa de %1 x %2 em %3, %4: ")
                                .arg(quadro.width())
                                .arg(quadro.height())
                                .arg(quadro.x())
                                .arg(quadro.y());
    if (!tela.contains(quadro)) return tamanho + QStringLiteral("fora da tela");
    const QRect dentro = caixa->rect();
    auto inteiro = [&](const QWidget* w) {
      return w->isVisible() && dentro.contains(QRect(w->mapTo(caixa, QPoint(0, 0)), w->size())) &&
             w->visibleRegion() == QRegion(w->rect());
    };
    if (auto* texto = caixa->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
      if (!inteiro(texto)) return tamanho + QStringLiteral("texto fora da caixa");
      const int altura = texto->hasHeightForWidth() ? texto->heightForWidth(texto->width())
                                                    : texto->sizeHint().height();
      if (texto->height() < altura)
        return tamanho +
               QStringLiteral("texto cortado: %1 de %2 de altura").arg(texto->height()).arg(altura);
      if (texto->width() < texto->minimumSizeHint().width())
        return tamanho + QStringLiteral("texto cortado de lado");
    } else if (auto* longo = caixa->findChild<QPlainTextEdit*>(QStringLiteral("TextoMensagem"))) {
      if (!inteiro(longo)) return tamanho + QStringLiteral("texto fora da caixa");
      if (longo->horizontalScrollBar()->isVisible())
        return tamanho + QStringLiteral("texto rola de lado");
    } else {
      return tamanho + QStringLiteral("sem texto");
    }
    for (const QScrollArea* rolagem : caixa->findChildren<QScrollArea*>())
      if (rolagem->isVisible() && !qobject_cast<const QAbstractItemView*>(rolagem) &&
          !qobject_cast<const QPlainTextEdit*>(rolagem))
        return tamanho + QStringLiteral("área rolável %1").arg(rolagem->objectName());
    const QList<QAbstractButton*> botoes = caixa->findChildren<QAbstractButton*>();
    if (botoes.isEmpty()) return tamanho + QStringLiteral("sem botões");
    for (const QAbstractButton* b : botoes) {
      if (!b->isVisibleTo(caixa)) continue;
      if (!inteiro(b)) return tamanho + QStringLiteral("botão %1 fora da caixa").arg(b->text());
      if (b->width() < b->minimumSizeHint().width())
        return tamanho + QStringLiteral("botão %1 cortado").arg(b->text());
    }
    if (quadro.width() < std::min(LarguraDoTitulo(caixa), tela.width()))
      return tamanho + QStringLiteral("título \"%1\" cortado").arg(caixa->windowTitle());
    return {};
  }

  void confereQueCabe(QDialog* janela) {
    const QRect tela = janela->screen()->availableGeometry();
    // The frame as the window system will draw it: a window it has not framed yet gets its
    // title bar above the inside Qt placed, and that title bar must not cover the menu.
    const QRect quadro = QuadroDaJanela(janela);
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
    // Above the status bars: the body, the period, the user and the date stay in sight.
    for (const QStatusBar* barra : principal->janela().findChildren<QStatusBar*>()) {
      QVERIFY(barra->isVisible());
      const int topo = barra->mapToGlobal(QPoint(0, 0)).y();
      QVERIFY2(quadro.bottom() < topo, qPrintable(QStringLiteral("fundo %1, barra %2 desde %3")
                                                      .arg(quadro.bottom())
                                                      .arg(barra->objectName())
                                                      .arg(topo)));
    }
    // Content scrolls only where the room is short: a window showing a scroll bar has taken
    // the whole room that way.
    const QRect area = AreaDaJanela(janela);
    for (const QScrollArea* rolagem : janela->findChildren<QScrollArea*>()) {
      if (!rolagem->isVisible() || qobject_cast<const QAbstractItemView*>(rolagem)) continue;
      const int folga = 40;  // what the window system may take for its title bar
      if (rolagem->verticalScrollBar()->isVisible())
        QVERIFY2(quadro.height() >= area.height() - folga,
                 qPrintable(QStringLiteral("%1 rola com %2 de altura e %3 livres")
                                .arg(rolagem->objectName())
                                .arg(quadro.height())
                                .arg(area.height())));
      if (rolagem->horizontalScrollBar()->isVisible())
        QVERIFY2(quadro.width() >= area.width() - folga,
                 qPrintable(QStringLiteral("%1 rola de lado com %2 de largura e %3 livres")
                                .arg(rolagem->objectName())
                                .arg(quadro.width())
                                .arg(area.width())));
    }
    // A row of tabs the room can show whole shows no arrows.
    for (const QTabWidget* abas : janela->findChildren<QTabWidget*>()) {
      if (!abas->isVisible()) continue;
      for (const QToolButton* seta : abas->tabBar()->findChildren<QToolButton*>())
        QVERIFY2(!seta->isVisible() || abas->tabBar()->sizeHint().width() > area.width() - 40,
                 qPrintable(abas->objectName() + QStringLiteral(": abas com setas")));
    }
    // Its title is read whole in the title bar, as far as the room goes.
    const int titulo = std::min(LarguraDoTitulo(janela), area.width());
    QVERIFY2(quadro.width() >= titulo,
             qPrintable(QStringLiteral("título \"%1\" pede %2, a janela tem %3")
                            .arg(janela->windowTitle())
                            .arg(titulo)
                            .arg(quadro.width())));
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

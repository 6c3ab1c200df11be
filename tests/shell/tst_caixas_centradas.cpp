#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "app/janelas/CaixasMensagem.h"
#include "app/janelas/DonoDaCaixa.h"
#include "app/janelas/PerguntaDeEspera.h"
#include "app/janelas/uCabeNaTela.h"
#include "app/janelas/uCaixaEntrada.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uGlobal.h"
#include "returns/GeraDirf.h"
#include "shell/uFrm_Principal.h"
#include "shell/uFrm_Senha.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"
#include "support/JanelaPrincipalTeste.h"
#include "support/VigiaDasJanelas.h"

// The boxes the clerk sees on a 1366 x 768 screen, with the real message boxes: the exit
// question, the DIRF's end message and a question typed into, each opens centred on the window
// it belongs to (the main window; the DIRF window it was generated from), every time: also when
// no window of the program has the focus (the window system gives it late, or another program
// has it), when a dialog just closed still passes for the window with the focus, and under a
// window manager that frames windows only after Qt placed them.
class TstCaixasCentradas : public QObject {
  Q_OBJECT

  std::unique_ptr<BancoTeste> banco;
  std::unique_ptr<JanelaPrincipalTeste> principal;
  ManipuladorMensagens anterior;

  TFrm_Principal& janela() { return principal->janela(); }

  // One employee of the DIRF, paid in December 2019, with what the file asks of the body.
  void dirf(bd::Conexao& c) {
    Insere(c, OrgaoTeste{.cnpj = QStringLiteral("12.345.678/0001-95")});
    c.executar(QStringLiteral(
        "UPDATE ORGAO SET CPF_GESTOR = '999.888.777-14', DIRF_RESPONSAVEL_CPF = "
        "'123.456.789-09', DIRF_RESPONSAVEL_NOME = 'MARIA', DIRF_RESPONSAVEL_DDD = '82', "
        "DIRF_RESPONSAVEL_TELEFONE = '33334444'"));
    Insere(c, ServidorTeste{.id = QStringLiteral("00000001")});
    c.executar(QStringLiteral("UPDATE SERVIDORES SET CPF = '111.222.333-96', DIRF = 'S'"));
    Insere(c, MensalTeste{.servidor = QStringLiteral("00000001"),
                          .mes = QStringLiteral("12"),
                          .ano = QStringLiteral("2019"),
                          .bruto = R("1000,00"),
                          .descontaInss = QStringLiteral("S")});
    Insere(c, LancamentoTeste{.servidor = QStringLiteral("00000001"),
                              .mes = QStringLiteral("12"),
                              .ano = QStringLiteral("2019"),
                              .evento = QStringLiteral("101"),
                              .valor = R("1000,00")});
    c.executar(
        QStringLiteral("UPDATE EVENTOS SET VINCULACAO_DIRF = 'RTRT' WHERE IDEVENTO = '101'"));
  }

  // Puts the program in the state the row names, `sobre` being the window the clerk works in.
  static void preparaEstado(const QString& estado, QWidget* sobre, QPointer<QDialog>& fechada) {
    QApplication::setActiveWindow(sobre);
    if (estado == u"sem janela ativa") {
      QApplication::setActiveWindow(nullptr);
    } else if (estado == u"janela fechada ainda ativa") {
      // A dialog of that window, towards the top-left corner, closed a moment ago: the window
      // system has not yet told that the focus went back.
      fechada = new QDialog(sobre);
      fechada->setGeometry(10, 40, 260, 120);
      fechada->show();
      QVERIFY(QTest::qWaitForWindowExposed(fechada));
      fechada->hide();
      QApplication::setActiveWindow(fechada);
    }
  }

  // Runs `olha` on the first box that shows (a message box or an input dialog), then closes
  // it by its button `botao` (none: rejects it).
  static void naCaixa(std::function<void(QDialog*)> olha, const QString& botao) {
    auto procura = std::make_shared<QTimer>();
    procura->setInterval(5);
    QObject::connect(procura.get(), &QTimer::timeout, [procura, olha, botao] {
      auto* caixa = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!caixa || !(qobject_cast<QMessageBox*>(caixa) || qobject_cast<QInputDialog*>(caixa) ||
                      caixa->objectName() == u"CaixaMensagemLonga"))
        return;
      procura->stop();
      // Once the showing is over, as the clerk sees it.
      QTest::qWait(40);
      olha(caixa);
      for (QPushButton* b : caixa->findChildren<QPushButton*>())
        if (!botao.isEmpty() && b->text().remove(u'&') == botao) return b->click();
      caixa->reject();
    });
    procura->start();
  }

  // Why the box is not centred on `dono`; empty when it is (within a few pixels, as far as the
  // room allows).
  static QString foraDoCentro(const QWidget* caixa, const QWidget* dono) {
    const QRect quadro = QuadroDaJanela(caixa);
    const QRect area = AreaDaJanela(caixa);
    QRect alvo = quadro;
    alvo.moveCenter(dono->geometry().center());
    alvo.moveLeft(qBound(area.left(), alvo.left(), area.right() + 1 - alvo.width()));
    alvo.moveTop(qBound(area.top(), alvo.top(), area.bottom() + 1 - alvo.height()));
    if ((quadro.topLeft() - alvo.topLeft()).manhattanLength() <= 4) return {};
    return QStringLiteral("%1 \"%2\" em %3, %4 (%5 x %6), não em %7, %8 (centro de %9)")
        .arg(QString::fromLatin1(caixa->metaObject()->className()), caixa->windowTitle())
        .arg(quadro.x())
        .arg(quadro.y())
        .arg(quadro.width())
        .arg(quadro.height())
        .arg(alvo.x())
        .arg(alvo.y())
        .arg(dono->objectName());
  }

 private slots:
  void initTestCase() {
    QCOMPARE(QGuiApplication::primaryScreen()->size().width(), 1366);
    InstalaCabeNaTela();
    banco = std::make_unique<BancoTeste>();
    dirf(banco->conexao());
    principal = JanelaPrincipalTeste::DoUsuarioTeste(*banco);
    QCOMPARE(janela().resultadoConexao(), TdmPrincipal::Resultado::Conectado);
    // Not maximized, away from the screen's centre: a box centred on the screen, or where a
    // window once stood, is not centred on it.
    janela().setGeometry(520, 140, 800, 560);
    janela().show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela()));
    anterior = InstalaManipuladorMensagens({});
    InstalaCaixasDeMensagem();
  }

  void cleanupTestCase() {
    InstalaManipuladorMensagens(anterior);
    principal.reset();
    banco.reset();
  }

  void cleanup() { DefineMolduraInformada({}); }

  void centradaNoDono_data() {
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("estado");
    for (const char* caixa : {"saída", "fim da DIRF", "entrada sem dono"})
      for (const char* estado :
           {"com foco", "sem janela ativa", "janela fechada ainda ativa", "moldura tardia"})
        QTest::addRow("%s, %s", caixa, estado)
            << QString::fromUtf8(caixa) << QString::fromUtf8(estado);
  }
  void centradaNoDono() {
    QFETCH(QString, caixa);
    QFETCH(QString, estado);
    if (estado == u"moldura tardia")
      DefineMolduraInformada([](const QWidget*) { return std::optional<QMargins>(); });
    QPointer<QDialog> fechada;
    const auto apaga = qScopeGuard([&fechada] { delete fechada.data(); });
    QString erro;
    bool vista = false;
    const auto confere = [&](const QWidget* dono) {
      return [&erro, &vista, dono](QDialog* d) {
        vista = true;
        erro = foraDoCentro(d, dono);
      };
    };
    if (caixa == u"saída") {
      preparaEstado(estado, &janela(), fechada);
      naCaixa(confere(&janela()), QStringLiteral("Não"));
      janela().close();
      QVERIFY(janela().isVisible());
    } else if (caixa == u"entrada sem dono") {
      preparaEstado(estado, &janela(), fechada);
      naCaixa(confere(&janela()), {});
      QVERIFY(!CaixaEntrada(QStringLiteral("Senha"), QStringLiteral("Informe a senha:"), {}));
    } else {
      std::unique_ptr<QDialog> d(
          RegistroDeJanelas::criaJanela(QStringLiteral("TFrm_Gerar_DIRF2014"), &janela()));
      d->setAttribute(Qt::WA_DeleteOnClose, false);
      QFile::remove(QDir(Global.PastaSistema).filePath(dirf::NomeArquivo(dirf::kAnoBasePadrao)));
      QTimer::singleShot(0, d.get(), [&] {
        QVERIFY(d->isVisible());
        preparaEstado(estado, d.get(), fechada);
        naCaixa(confere(d.get()), QStringLiteral("OK"));
        d->findChild<QPushButton*>(QStringLiteral("Botao_Atualiza"))->click();
        d->reject();
      });
      d->exec();
    }
    QVERIFY(vista);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
  }

  // Every kind of box, and the windows the program opens at the end of a long work, is placed
  // centred on the window it belongs to before its window goes on the screen, and keeps that
  // place and size once there: over the window of a long work (the DIRF, with its gauge), its
  // end message too, after the question whether to replace the earlier file, as the SEFIP's
  // end; when that window has just closed, still passing for the active one (centred on the
  // main window then); and with no window of the program on the screen (the room's centre),
  // never the screen's top-left corner.
  void noLugarAntesDeMapear_data() {
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("dono");
    const char* caixas[] = {"informação",
                            "atenção",
                            "erro",
                            "confirmação",
                            "longa",
                            "confirmação longa",
                            "entrada",
                            "pergunta de espera",
                            "atualização do banco",
                            "acesso ao sistema",
                            "fim da DIRF",
                            "fim da DIRF após substituir"};
    for (const char* caixa : caixas)
      for (const char* dono : {"janela do trabalho", "janela do trabalho fechada", "nenhum"}) {
        // The end of the DIRF is the DIRF window's own.
        if (QByteArray(caixa).startsWith("fim") && QByteArray(dono) != "janela do trabalho")
          continue;
        QTest::addRow("%s, %s", caixa, dono) << QString::fromUtf8(caixa) << QString::fromUtf8(dono);
      }
  }
  void noLugarAntesDeMapear() {
    QFETCH(QString, caixa);
    QFETCH(QString, dono);
    // The end message of a return, shorter than the title it is shown under.
    const QString curta = QStringLiteral(
        "Arquivo SEFIP.RE gerado com sucesso!\n\nPasta: /tmp\n"
        "Arquivo: SEFIP.RE");
    QStringList longa;
    for (int i = 1; i <= 60; ++i)
      longa << QStringLiteral("%1 - SERVIDOR: CPF inválido").arg(i, 8, 10, QLatin1Char('0'));
    std::unique_ptr<QDialog> trabalho(
        RegistroDeJanelas::criaJanela(QStringLiteral("TFrm_Gerar_DIRF2014"), &janela()));
    trabalho->setAttribute(Qt::WA_DeleteOnClose, false);
    const QString arquivo =
        QDir(Global.PastaSistema).filePath(dirf::NomeArquivo(dirf::kAnoBasePadrao));
    QFile::remove(arquivo);
    if (caixa.endsWith(u"substituir")) {
      QFile f(arquivo);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("ANTERIOR\r\n");
    }
    std::optional<VigiaDasJanelas> vigia;
    // Each box, once it has shown for a while, is closed: on "Sim" or "OK" where it has one.
    QTimer fecha;
    fecha.setInterval(10);
    std::map<const QDialog*, int> vezes;
    QObject::connect(&fecha, &QTimer::timeout, [&] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!vigia || !d) return;
      const VigiaDasJanelas::Janela* c = vigia->de(d);
      if (!c || !c->aoMapear || ++vezes[d] < 6) return;
      for (const QString& botao : {QStringLiteral("Sim"), QStringLiteral("OK")})
        for (QPushButton* b : d->findChildren<QPushButton*>())
          if (b->isVisible() && b->text().remove(u'&').trimmed() == botao) return b->click();
      // Not rejected: the login's rejection ends the program.
      d->done(QDialog::Rejected);
    });
    const auto mostra = [&] {
      if (caixa == u"informação") {
        Informacao(curta);
      } else if (caixa == u"atenção") {
        Atencao(curta);
      } else if (caixa == u"erro") {
        Erro(curta);
      } else if (caixa == u"confirmação") {
        Confirma(curta);
      } else if (caixa == u"longa") {
        Atencao(longa.join(u'\n'));
      } else if (caixa == u"confirmação longa") {
        Confirma(longa.join(u'\n'));
      } else if (caixa == u"entrada") {
        CaixaEntrada(QStringLiteral("Atenção"), QStringLiteral("Informe Percentual SEFIP"), {});
      } else if (caixa == u"pergunta de espera") {
        // Shown by a process of its own, centred on the place the program tells it.
        const QWidget* d = DonoDaCaixa();
        const std::unique_ptr<QMessageBox> c = CaixaDaPerguntaDeEspera(
            QStringLiteral("Atenção, o servidor do banco de dados não responde."), false);
        CentraCaixaEm(*c, d ? QRect(d->mapToGlobal(QPoint(0, 0)), d->size()) : QRect());
        c->exec();
      } else if (caixa == u"acesso ao sistema") {
        // Its list of periods filled as it shows.
        const QStringList antes = Global.ListaCompetencias;
        Global.ListaCompetencias = {QStringLiteral("12/2020"), QStringLiteral("13/2020")};
        TFrm_Senha d(DonoDaCaixa());
        d.exec();
        Global.ListaCompetencias = antes;
      } else if (caixa == u"atualização do banco") {
        std::unique_ptr<QDialog> a(RegistroDeJanelas::criaJanela(
            QStringLiteral("TFrm_AtualizaBancoDados"), DonoDaCaixa()));
        a->setAttribute(Qt::WA_DeleteOnClose, false);
        a->exec();
      } else {
        trabalho->findChild<QPushButton*>(QStringLiteral("Botao_Atualiza"))->click();
      }
    };
    const QWidget* centro = nullptr;  // the window the boxes centre on; none: the room
    if (dono == u"nenhum") {
      janela().hide();
      QApplication::setActiveWindow(nullptr);
      vigia.emplace(QList<const QWidget*>{});
      fecha.start();
      mostra();
      fecha.stop();
      janela().show();
      QVERIFY(QTest::qWaitForWindowExposed(&janela()));
    } else {
      centro =
          dono == u"janela do trabalho" ? static_cast<const QWidget*>(trabalho.get()) : &janela();
      QTimer::singleShot(0, trabalho.get(), [&] {
        QVERIFY(trabalho->isVisible());
        if (dono == u"janela do trabalho fechada") {
          // It has just closed; the window system has not yet told Qt that the focus went back.
          trabalho->hide();
          QApplication::setActiveWindow(trabalho.get());
        }
        vigia.emplace(QList<const QWidget*>{trabalho.get()});
        fecha.start();
        mostra();
        fecha.stop();
        trabalho->reject();
      });
      trabalho->exec();
    }
    QVERIFY(vigia);
    QVERIFY(!vigia->janelas().empty());
    QStringList erros = vigia->faltas();
    // The room the boxes had: the whole screen's without the main window.
    const QRect area = dono == u"nenhum" ? QGuiApplication::primaryScreen()->availableGeometry()
                                         : AreaDaJanela(trabalho.get());
    for (const VigiaDasJanelas::Janela& c : vigia->janelas()) {
      if (!c.aoMapear) continue;
      QRect alvo = *c.aoMapear;
      alvo.moveCenter(centro ? centro->geometry().center() : area.center());
      alvo.moveLeft(qBound(area.left(), alvo.left(), area.right() + 1 - alvo.width()));
      alvo.moveTop(qBound(area.top(), alvo.top(), area.bottom() + 1 - alvo.height()));
      if ((c.aoMapear->topLeft() - alvo.topLeft()).manhattanLength() > 4)
        erros << QStringLiteral("%1: em %2 ao ir à tela, não em %3, %4")
                     .arg(c.nome, VigiaDasJanelas::texto(*c.aoMapear))
                     .arg(alvo.x())
                     .arg(alvo.y());
    }
    QFile::remove(arquivo);
    QVERIFY2(erros.isEmpty(), qPrintable(erros.join(u'\n')));
  }
};

QTEST_MAIN(TstCaixasCentradas)
#include "tst_caixas_centradas.moc"

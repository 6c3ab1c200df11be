#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/uGlobal.h"
#include "registers/uFrm_Cadastro.h"
#include "support/BancoTeste.h"
#include "support/FixturasBanco.h"
#include "support/GravadorMensagens.h"
#include "support/JanelaPrincipalTeste.h"
#include "support/SessaoTeste.h"

namespace {

const QString kNaoSalvas =
    QStringLiteral("Atenção, as alterações deste cadastro ainda não foram salvas. ");

// The button that starts a new row of the register (the agreements' is "Incluir").
QPushButton* botaoNovo(QDialog& janela) {
  for (const char* nome : {"Botao_Novo", "Botao_Incluir"})
    if (auto* b = janela.findChild<QPushButton*>(QString::fromLatin1(nome))) return b;
  return nullptr;
}

}  // namespace

// Every register the program opens, with a new row being typed (or its one row changed), is
// not closed, whichever of its pages is shown: it says that its changes are not saved yet and
// where its Salvar is (on the first tab, for a register of tabs, which names the list in
// sight, whose own Salvar keeps that list's rows only). Cancelled, it closes without a word.
class TstCadastrosNaoSalvos : public QObject {
  Q_OBJECT

  std::unique_ptr<BancoTeste> banco;
  std::unique_ptr<JanelaPrincipalTeste> principal;

 private slots:
  void initTestCase() {
    banco = std::make_unique<BancoTeste>();
    bd::Conexao& c = banco->conexao();
    Insere(c, OrgaoTeste{});
    Insere(c, PeriodoTeste{});
    principal = JanelaPrincipalTeste::DoUsuarioTeste(*banco);
    // The body's register shows the installation's row.
    Global.OrgaoCNPJ = OrgaoTeste{}.cnpj;
  }

  void cleanupTestCase() {
    principal.reset();
    banco.reset();
  }

  void fecharComAlteracoes_data() {
    QTest::addColumn<QString>("nome");
    int cadastros = 0;
    for (const QString& nome : RegistroDeJanelas::janelas()) {
      GravadorMensagens msgs;
      std::unique_ptr<QDialog> janela(RegistroDeJanelas::criaJanela(nome, nullptr));
      if (!botaoNovo(*janela) || !janela->findChild<QPushButton*>(QStringLiteral("Botao_Salvar")))
        continue;
      QTest::newRow(qPrintable(nome)) << nome;
      ++cadastros;
    }
    QVERIFY(cadastros >= 25);
  }
  void fecharComAlteracoes() {
    QFETCH(QString, nome);
    GravadorMensagens msgs;
    std::unique_ptr<QDialog> janela(RegistroDeJanelas::criaJanela(nome, &principal->janela()));
    // A lookup a new row opens with (the members of a group) is closed without a pick.
    QTimer procuras;
    connect(&procuras, &QTimer::timeout, [&janela] {
      QWidget* m = QApplication::activeModalWidget();
      if (auto* d = qobject_cast<QDialog*>(m); d && d != janela.get()) d->reject();
    });
    procuras.start(20);
    for (const char* modo : {"Botao_AtivaDesativa", "AtivaDesativaBotoes"})
      if (auto* b = janela->findChild<QPushButton*>(QString::fromLatin1(modo))) b->click();
    janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
    botaoNovo(*janela)->click();
    // A register of one row (the body's) changes it instead.
    if (!janela->windowTitle().endsWith(QStringLiteral(" - Incluindo")))
      if (auto* alterar = janela->findChild<QPushButton*>(QStringLiteral("Botao_Alterar")))
        alterar->click();
    QVERIFY2(janela->windowTitle().endsWith(QStringLiteral(" - Incluindo")) ||
                 janela->windowTitle().endsWith(QStringLiteral(" - Alterando")),
             qPrintable(janela->windowTitle() + u' ' + msgs.textos().join(u'|')));
    msgs.limpar();

    auto* cadastro = qobject_cast<TFrm_Cadastro*>(janela.get());
    QTabWidget* abas = cadastro ? cadastro->paginas() : nullptr;
    const int paginas = abas ? abas->count() : 1;
    for (int i = 0; i < paginas; ++i) {
      if (abas) {
        if (!abas->isTabVisible(i)) continue;
        abas->setCurrentIndex(i);
      }
      janela->close();
      QVERIFY2(janela->isVisible(), qPrintable(abas ? abas->tabText(i) : nome));
      QCOMPARE(msgs.quantidade(), 1);
      const QString aviso = msgs.ultimo();
      QVERIFY2(aviso.startsWith(kNaoSalvas), qPrintable(aviso));
      if (abas)
        QVERIFY2(aviso.contains(QStringLiteral("Salvar na aba \"%1\"").arg(abas->tabText(0))),
                 qPrintable(aviso));
      msgs.limpar();
    }

    janela->findChild<QPushButton*>(QStringLiteral("Botao_Cancelar"))->click();
    msgs.limpar();
    janela->close();
    QVERIFY(!janela->isVisible());
    QCOMPARE(msgs.textos(), QStringList());
  }
};

QTEST_MAIN(TstCadastrosNaoSalvos)
#include "tst_cadastros_nao_salvos.moc"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "app/dados/Conexao.h"
#include "app/janelas/uFrm_AtualizaBancoDados.h"
#include "support/BancoTeste.h"
#include "support/GravadorMensagens.h"
#include "support/SessaoTeste.h"

// The dialog "Atualizar Banco de Dados" on real widgets.
class TstFrmAtualizaBancoDados : public QObject {
  Q_OBJECT

  std::unique_ptr<BancoTeste> banco;

  static void clica(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

 private slots:
  void init() {
    PreparaSessaoTeste();
    banco = std::make_unique<BancoTeste>();
  }
  void cleanup() { banco.reset(); }

  void componentes() {
    TFrm_AtualizaBancoDados f(banco->conexao());
    QCOMPARE(f.windowTitle(), QStringLiteral("Atualizar Banco de Dados"));
    QVERIFY(f.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(f.size(), QSize(542, 190));
    auto* gauge = f.findChild<QProgressBar*>(QStringLiteral("Gauge1"));
    auto* atualizar = f.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    auto* fechar = f.findChild<QPushButton*>(QStringLiteral("BitBtn2"));
    QVERIFY(gauge && atualizar && fechar);
    QCOMPARE(gauge->geometry(), QRect(23, 16, 497, 97));
    QCOMPARE(gauge->value(), 0);
    QCOMPARE(atualizar->text(), QStringLiteral("Atualizar"));
    QCOMPARE(fechar->text(), QStringLiteral("Fechar"));
    QVERIFY(atualizar->font().bold());
  }

  void bancoEmDiaChegaA100SemMensagem() {
    GravadorMensagens msgs;
    TFrm_AtualizaBancoDados f(banco->conexao());
    f.show();
    auto* gauge = f.findChild<QProgressBar*>(QStringLiteral("Gauge1"));
    clica(f.findChild<QPushButton*>(QStringLiteral("BitBtn1")));
    QCOMPARE(gauge->value(), gauge->maximum());
    QCOMPARE(gauge->text(), QStringLiteral("100%"));
    QCOMPARE(msgs.quantidade(), 0);
    QVERIFY(f.falhas().isEmpty());
    QVERIFY(f.isVisible());  // stays open until Fechar

    // Pressed again, the whole list runs again.
    banco->conexao().executar(QStringLiteral("DROP PROCEDURE SP_AUDITORIA02"));
    clica(f.findChild<QPushButton*>(QStringLiteral("BitBtn1")));
    QCOMPARE(gauge->value(), gauge->maximum());
    QCOMPARE(msgs.quantidade(), 0);
    QCOMPARE(banco->conexao()
                 .valor(QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES "
                                       "WHERE RDB$PROCEDURE_NAME = 'SP_AUDITORIA02'"))
                 .inteiro(),
             1);

    clica(f.findChild<QPushButton*>(QStringLiteral("BitBtn2")));
    QVERIFY(!f.isVisible());
  }

  void falhasReaisSaoListadasNoFim() {
    bd::Conexao& c = banco->conexao();
    c.executar(
        QStringLiteral("ALTER TABLE USUARIOS_CENTROS DROP CONSTRAINT FK_USUARIOS_CENTROS_1"));
    c.executar(QStringLiteral(
        "INSERT INTO USUARIOS_CENTROS (IDUSUARIO, IDCENTRO) VALUES ('0042', '0001')"));
    GravadorMensagens msgs;
    TFrm_AtualizaBancoDados f(c);
    f.show();
    clica(f.findChild<QPushButton*>(QStringLiteral("BitBtn1")));
    auto* gauge = f.findChild<QProgressBar*>(QStringLiteral("Gauge1"));
    QCOMPARE(gauge->value(), gauge->maximum());
    QCOMPARE(msgs.quantidade(), 1);
    QCOMPARE(msgs.pedidos()[0].tipo, TipoMensagem::Atencao);
    QVERIFY(msgs.ultimo().startsWith(QStringLiteral("Atenção, ")));
    QVERIFY2(msgs.ultimo().contains(QStringLiteral("Comando 195: ")), qPrintable(msgs.ultimo()));
    QVERIFY(msgs.ultimo().contains(QStringLiteral("FK_USUARIOS_CENTROS_1")));
    QCOMPARE(f.falhas().size(), 1);
  }
};

QTEST_MAIN(TstFrmAtualizaBancoDados)
#include "tst_frm_atualiza_banco_dados.moc"

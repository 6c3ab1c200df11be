#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <optional>

#include "app/dados/Conexao.h"
#include "app/janelas/uFrm_AtualizaBancoDados.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"

// The dialog "Atualizar Banco de Dados" on real widgets.
class TstFrmAtualizaBancoDados : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  bd::Conexao& con() { return modulo->conexao(); }

  static void clica(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

 private slots:
  void init() { modulo.emplace(); }
  void cleanup() { modulo.reset(); }

  void componentes() {
    TFrm_AtualizaBancoDados f(con());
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
    TFrm_AtualizaBancoDados f(con());
    f.show();
    auto* gauge = f.findChild<QProgressBar*>(QStringLiteral("Gauge1"));
    clica(f.findChild<QPushButton*>(QStringLiteral("BitBtn1")));
    QCOMPARE(gauge->value(), gauge->maximum());
    QCOMPARE(gauge->text(), QStringLiteral("100%"));
    QCOMPARE(msgs.quantidade(), 0);
    QVERIFY(f.falhas().isEmpty());
    QVERIFY(f.isVisible());  // stays open until Fechar

    // Pressed again, the whole list runs again.
    con().executar(QStringLiteral("DROP PROCEDURE SP_AUDITORIA02"));
    clica(f.findChild<QPushButton*>(QStringLiteral("BitBtn1")));
    QCOMPARE(gauge->value(), gauge->maximum());
    QCOMPARE(msgs.quantidade(), 0);
    QCOMPARE(con()
                 .valor(QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES "
                                       "WHERE RDB$PROCEDURE_NAME = 'SP_AUDITORIA02'"))
                 .inteiro(),
             1);

    clica(f.findChild<QPushButton*>(QStringLiteral("BitBtn2")));
    QVERIFY(!f.isVisible());
  }

  void falhasReaisSaoListadasNoFim() {
    bd::Conexao& c = con();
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

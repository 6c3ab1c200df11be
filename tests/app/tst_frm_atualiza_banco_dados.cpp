/*
 * Drives the database update dialog through its own buttons and reads the outcome from its
 * progress bar, from the messages recorded by GravadorMensagens and from the database. Each test
 * builds the dialog on the connection of a module created by init and destroyed by cleanup. The
 * widgets are looked up by object name, so renaming one in the dialog breaks these tests. Two
 * tests first damage the schema or its data, to see what the update repairs and what it reports.
 */
#include <QApplication>
#include <QImage>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <optional>

#include "app/dados/Conexao.h"
#include "app/esquema/AtualizacaoBanco.h"
#include "app/janelas/uFrm_AtualizaBancoDados.h"
#include "support/GravadorMensagens.h"
#include "support/ModuloPrincipalTeste.h"

// The dialog "Atualizar Banco de Dados" on real widgets.
class TstFrmAtualizaBancoDados : public QObject {
  Q_OBJECT

  std::optional<ModuloPrincipalTeste> modulo;
  // Usable only between init and cleanup, while modulo holds a value; dereferencing the empty
  // optional would be undefined behaviour.
  bd::Conexao& con() { return modulo->conexao(); }

  static void clica(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

 private slots:
  // QTest calls this before each test function and again for each data row, so no two of them
  // share a module.
  void init() { modulo.emplace(); }
  void cleanup() { modulo.reset(); }

  void componentes() {
    TFrm_AtualizaBancoDados f(con());
    QCOMPARE(f.windowTitle(), QStringLiteral("Atualizar Banco de Dados"));
    // A frame with a title bar: the dialog can be moved.
    QCOMPARE(f.windowType(), Qt::Dialog);
    QVERIFY(!(f.windowFlags() & Qt::FramelessWindowHint));
    QVERIFY(f.windowFlags() & Qt::WindowTitleHint);
    QCOMPARE(f.size(), QSize(542, 190));
    auto* gauge = f.findChild<QProgressBar*>(QStringLiteral("Gauge1"));
    auto* atualizar = f.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    auto* fechar = f.findChild<QPushButton*>(QStringLiteral("BitBtn2"));
    // findChild gives null for a missing name or another type, so this check has to come before
    // the pointers are used.
    QVERIFY(gauge && atualizar && fechar);
    QCOMPARE(gauge->geometry(), QRect(23, 16, 497, 97));
    QCOMPARE(gauge->value(), 0);
    QCOMPARE(atualizar->text(), QStringLiteral("Atualizar"));
    QCOMPARE(fechar->text(), QStringLiteral("Fechar"));
    QVERIFY(atualizar->font().bold());
  }

  // The percentage reads at every stage: white where it lies over the dark blue of the
  // filled part, black over the white of the rest.
  void percentualLegivel_data() {
    QTest::addColumn<int>("valor");
    QTest::newRow("início") << 0;
    // QTest calls the _data function before init, when modulo is still empty, so the rows rely on
    // the static quantidade() and cannot use con().
    QTest::newRow("meio") << esquema::AtualizacaoBanco::quantidade() / 2;
    QTest::newRow("fim") << esquema::AtualizacaoBanco::quantidade();
  }
  void percentualLegivel() {
    QFETCH(int, valor);
    TFrm_AtualizaBancoDados f(con());
    auto* gauge = f.findChild<QProgressBar*>(QStringLiteral("Gauge1"));
    gauge->setValue(valor);
    const QImage imagem = gauge->grab().toImage();
    const QColor azul(0, 76, 151);
    // Multiplied before dividing, since valor / maximum alone would be 0 in integers. An image 497
    // pixels wide at half the maximum gives 248, and columns 247 and 248 are then skipped as the
    // edge.
    const int cheio = imagem.width() * valor / gauge->maximum();
    int claroNoAzul = 0, escuroNoAzul = 0, escuroNoBranco = 0;
    for (int y = 1; y < imagem.height() - 1; ++y)
      for (int x = 1; x < imagem.width() - 1; ++x) {
        if (x == cheio - 1 || x == cheio) continue;  // the edge of the filled part
        const int cinza = qGray(imagem.pixel(x, y));
        if (x < cheio) {
          // The grey of this blue is (76 * 16 + 151 * 5) / 32 = 61, so anything under 59 counts as
          // black text; the margin of 2 tolerates small colour differences.
          if (cinza < qGray(azul.rgb()) - 2) ++escuroNoAzul;  // darker than the bar: black
          if (cinza > 200) ++claroNoAzul;
        } else if (cinza < 60) {
          ++escuroNoBranco;
        }
      }
    QCOMPARE(escuroNoAzul, 0);
    // White text is required exactly when some part is filled, and black text exactly when some
    // part is not: at 0 no column lies in the blue, at the maximum none lies in the white.
    QCOMPARE(claroNoAzul > 0, valor > 0);
    QCOMPARE(escuroNoBranco > 0, valor < gauge->maximum());
  }

  // A database already up to date reaches 100 % and ends with an information, no warning.
  void bancoEmDiaChegaA100ComInformacao() {
    GravadorMensagens msgs;
    TFrm_AtualizaBancoDados f(con());
    f.show();
    auto* gauge = f.findChild<QProgressBar*>(QStringLiteral("Gauge1"));
    clica(f.findChild<QPushButton*>(QStringLiteral("BitBtn1")));
    QCOMPARE(gauge->value(), gauge->maximum());
    QCOMPARE(gauge->text(), QStringLiteral("100%"));
    const QString feito = QStringLiteral(
                              "Banco de dados atualizado: os %1 comandos da atualização foram "
                              "executados, ou já estavam feitos.")
                              .arg(esquema::AtualizacaoBanco::quantidade());
    QCOMPARE(msgs.textos(), QStringList{feito});
    QCOMPARE(msgs.ultimoTipo(), TipoMensagem::Informacao);
    QVERIFY(f.falhas().isEmpty());
    QVERIFY(f.isVisible());  // stays open until Fechar

    // Pressed again, the whole list runs again.
    msgs.limpar();
    // The gauge is already full from the first run and proves little by itself. The dropped
    // procedure does: it is counted once again below only if its command really ran a second time.
    con().executar(QStringLiteral("DROP PROCEDURE SP_AUDITORIA02"));
    clica(f.findChild<QPushButton*>(QStringLiteral("BitBtn1")));
    QCOMPARE(gauge->value(), gauge->maximum());
    QCOMPARE(msgs.textos(), QStringList{feito});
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
    // The constraint goes first so that the row can be inserted. The update then fails to put the
    // constraint back over that row, which is the single failure expected below.
    c.executar(
        QStringLiteral("ALTER TABLE USUARIOS_CENTROS DROP CONSTRAINT FK_USUARIOS_CENTROS_1"));
    c.executar(QStringLiteral(
        "INSERT INTO USUARIOS_CENTROS (IDUSUARIO, IDCENTRO) VALUES ('0042', '0001')"));
    GravadorMensagens msgs;
    TFrm_AtualizaBancoDados f(c);
    f.show();
    clica(f.findChild<QPushButton*>(QStringLiteral("BitBtn1")));
    auto* gauge = f.findChild<QProgressBar*>(QStringLiteral("Gauge1"));
    // A failed command does not stop the run: the bar still reaches its end, and one message
    // carries the failure.
    QCOMPARE(gauge->value(), gauge->maximum());
    QCOMPARE(msgs.quantidade(), 1);
    QCOMPARE(msgs.pedidos()[0].tipo, TipoMensagem::Atencao);
    QVERIFY(msgs.ultimo().startsWith(QStringLiteral("Atenção, ")));
    // The number is fixed here, so changing the order of the update's commands may require a new
    // one.
    QVERIFY2(msgs.ultimo().contains(QStringLiteral("Comando 195: ")), qPrintable(msgs.ultimo()));
    QVERIFY(msgs.ultimo().contains(QStringLiteral("FK_USUARIOS_CENTROS_1")));
    QCOMPARE(f.falhas().size(), 1);
  }
};

// Real widgets need a QApplication, which this macro creates before running the tests.
QTEST_MAIN(TstFrmAtualizaBancoDados)
#include "tst_frm_atualiza_banco_dados.moc"

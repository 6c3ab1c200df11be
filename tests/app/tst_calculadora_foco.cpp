#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "app/shell/uCalculadora.h"
#include "app/shell/uDestaqueFoco.h"
#include "app/shell/uTextosPrincipal.h"
#include "support/ProcessoTeste.h"

// The calculator of the tool bar, the focus highlight and the date of the status bar.
class TstCalculadoraFoco : public QObject {
  Q_OBJECT

  QTemporaryDir pasta;

  // A stand-in calculator: a program that stays open until it is ended.
  QString calculadoraFalsa() {
    const QString caminho = pasta.filePath(QStringLiteral("calculadora-teste"));
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write the stand-in calculator");
    f.write("#!/bin/sh\nexec sleep 60\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return caminho;
  }

 private slots:
  void calculadoraUmaDeCadaVez() {
    Calculadora c({QStringLiteral("programa-que-nao-existe"), calculadoraFalsa()});
    QVERIFY(!c.aberta());
    ProcessoAvulso calculadora;
    QCOMPARE(c.abrir(), Calculadora::Resultado::Iniciada);
    calculadora.vigiar(c.pid());
    QVERIFY(c.pid() > 0);
    QVERIFY(c.aberta());
    QCOMPARE(c.abrir(), Calculadora::Resultado::JaAberta);
    // Once it has been closed, the next click starts another.
    QVERIFY(calculadora.encerrar());
    QVERIFY(!c.aberta());
    QCOMPARE(c.abrir(), Calculadora::Resultado::Iniciada);
    calculadora.vigiar(c.pid());
    QVERIFY(calculadora.encerrar());
    QVERIFY(!c.aberta());
  }

  void semCalculadoraInstalada() {
    Calculadora c({QStringLiteral("programa-que-nao-existe")});
    QCOMPARE(c.abrir(), Calculadora::Resultado::NaoInstalada);
    QVERIFY(!c.aberta());
  }

  void listaFixaDeCalculadoras() {
    const QStringList p = Calculadora::programasPadrao();
    QVERIFY(p.contains(QStringLiteral("gnome-calculator")));
    QVERIFY(p.contains(QStringLiteral("kcalc")));
    for (const QString& nome : p)
      QVERIFY(!nome.contains(u' '));
  }

  void destaqueDoControleComFoco() {
    QDialog janela;
    auto* layout = new QVBoxLayout(&janela);
    auto* edicao = new QLineEdit(&janela);
    auto* chave = new QLineEdit(&janela);
    chave->setReadOnly(true);  // a key while browsing
    auto* marca = new QCheckBox(QStringLiteral("Marca"), &janela);
    auto* botao = new QPushButton(QStringLiteral("Botão"), &janela);
    auto* data = new QDateEdit(&janela);
    for (QWidget* w :
         {static_cast<QWidget*>(edicao), static_cast<QWidget*>(chave), static_cast<QWidget*>(marca),
          static_cast<QWidget*>(botao), static_cast<QWidget*>(data)})
      layout->addWidget(w);
    const QColor baseEdicao = edicao->palette().color(QPalette::Base);
    const QColor baseChave = chave->palette().color(QPalette::Base);
    const QColor textoBotao = botao->palette().color(QPalette::ButtonText);

    DestaqueFoco d;
    d.TrackFocusedControl(nullptr, edicao);
    QCOMPARE(edicao->palette().color(QPalette::Base), DestaqueFoco::corDestaque());
    // A read-only field is not highlighted, and the previous one gets its colour back.
    d.TrackFocusedControl(edicao, chave);
    QCOMPARE(edicao->palette().color(QPalette::Base), baseEdicao);
    QCOMPARE(chave->palette().color(QPalette::Base), baseChave);
    d.TrackFocusedControl(chave, marca);
    QCOMPARE(marca->palette().color(QPalette::Window), DestaqueFoco::corDestaque());
    d.TrackFocusedControl(marca, botao);
    QCOMPARE(botao->palette().color(QPalette::ButtonText), DestaqueFoco::corTextoDestaque());
    // Date boxes are not of the highlighted kinds.
    d.TrackFocusedControl(botao, data);
    QCOMPARE(botao->palette().color(QPalette::ButtonText), textoBotao);
    QVERIFY(!DestaqueFoco::destacavel(data));
    // Another program takes the focus and gives it back: the colour is still the original.
    d.TrackFocusedControl(data, edicao);
    d.TrackFocusedControl(edicao, nullptr);
    d.TrackFocusedControl(nullptr, edicao);
    d.TrackFocusedControl(edicao, botao);
    QCOMPARE(edicao->palette().color(QPalette::Base), baseEdicao);
  }

  void destaqueSegueOFocoDaAplicacao() {
    QDialog janela;
    auto* layout = new QVBoxLayout(&janela);
    auto* a = new QLineEdit(&janela);
    auto* b = new QComboBox(&janela);
    layout->addWidget(a);
    layout->addWidget(b);
    DestaqueFoco d;
    d.acompanhar();
    janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    a->setFocus();
    QTRY_COMPARE(a->palette().color(QPalette::Base), DestaqueFoco::corDestaque());
    b->setFocus();
    QTRY_COMPARE(b->palette().color(QPalette::Button), DestaqueFoco::corDestaque());
    QVERIFY(a->palette().color(QPalette::Base) != DestaqueFoco::corDestaque());
  }

  void dataPorExtenso_data() {
    QTest::addColumn<QDateTime>("agora");
    QTest::addColumn<QString>("texto");
    QTest::newRow("tarde") << QDateTime(QDate(2020, 3, 5), QTime(15, 4, 5))
                           << QStringLiteral(
                                  "Hoje é quinta-feira, 05 de março de 2020 as 03:04:05 PM");
    QTest::newRow("meia-noite") << QDateTime(QDate(2021, 8, 1), QTime(0, 0, 9))
                                << QStringLiteral(
                                       "Hoje é domingo, 01 de agosto de 2021 as 12:00:09 AM");
    QTest::newRow("meio-dia") << QDateTime(QDate(2019, 12, 28), QTime(12, 30, 0))
                              << QStringLiteral(
                                     "Hoje é sábado, 28 de dezembro de 2019 as 12:30:00 PM");
    QTest::newRow("terca") << QDateTime(QDate(2020, 2, 11), QTime(9, 59, 59))
                           << QStringLiteral(
                                  "Hoje é terça-feira, 11 de fevereiro de 2020 as 09:59:59 AM");
  }
  void dataPorExtenso() {
    QFETCH(QDateTime, agora);
    QFETCH(QString, texto);
    // Whatever the machine's language.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(TextoHoje(agora), texto);
    QLocale::setDefault(QLocale::c());
  }
};

QTEST_MAIN(TstCalculadoraFoco)
#include "tst_calculadora_foco.moc"

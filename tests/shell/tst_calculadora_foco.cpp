/*
 * Starts and ends real calculator processes, follows a focus colour on and off controls, and
 * compares a written-out date with fixed texts. The calculator cases run a script written into a
 * temporary folder, the one member the cases have in common. Most focus cases pass the old and the
 * new control to TrackFocusedControl by hand, so they need neither a shown window nor real focus;
 * one shows a window and lets the application's own focus changes drive the colour. Reference
 * colours are read before the first highlight, since later reads could already hold the changed
 * ones.
 */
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

#include "app/janelas/uCores.h"
#include "shell/uCalculadora.h"
#include "shell/uDestaqueFoco.h"
#include "shell/uTextosPrincipal.h"
#include "support/ProcessoTeste.h"

// The calculator of the tool bar, the focus highlight and the date of the status bar.
class TstCalculadoraFoco : public QObject {
  Q_OBJECT

  QTemporaryDir pasta;

  // A stand-in calculator: a program that stays open until it is ended.
  QString calculadoraFalsa() {
    const QString caminho = pasta.filePath(QStringLiteral("calculadora-teste"));
    QFile f(caminho);
    // qFatal rather than QVERIFY: the QtTest macros leave by a plain return, which a method
    // returning a QString cannot do.
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write the stand-in calculator");
    // With exec, sleep takes the shell's place and keeps its pid, so ending that pid ends the
    // whole program. Left alone, it goes away after 60 seconds.
    f.write("#!/bin/sh\nexec sleep 60\n");
    // Closed before it is run: the text may still be in the buffer, and Linux refuses to execute a
    // file that is open for writing.
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return caminho;
  }

 private slots:
  void calculadoraUmaDeCadaVez() {
    // The first name does not exist, so Iniciada below also proves that abrir goes on to the next
    // name of the list.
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
    // The process was ended from outside, not through c, so aberta has to notice the end by
    // itself.
    QVERIFY(!c.aberta());
    QCOMPARE(c.abrir(), Calculadora::Resultado::Iniciada);
    // The second start is another process with another pid, so it is handed over again.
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
    // No entry has a space, so none can carry arguments after the program's name.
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
    // A null old control stands for focus coming from outside the program; a null new one, further
    // down, for focus leaving it.
    d.TrackFocusedControl(nullptr, edicao);
    QCOMPARE(edicao->palette().color(QPalette::Base), DestaqueFoco::corDestaque());
    // A read-only field is not highlighted, and the previous one gets its colour back.
    d.TrackFocusedControl(edicao, chave);
    QCOMPARE(edicao->palette().color(QPalette::Base), baseEdicao);
    QCOMPARE(chave->palette().color(QPalette::Base), baseChave);
    d.TrackFocusedControl(chave, marca);
    // The coloured role depends on the kind of control: Base for a line edit, Window for a check
    // box, and the text colour, not the background, for a button.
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
    // Second highlight of the same field. Had it taken the first highlight's colour for the
    // original, the field would get that colour back on the next line and differ from baseEdicao.
    d.TrackFocusedControl(nullptr, edicao);
    d.TrackFocusedControl(edicao, botao);
    QCOMPARE(edicao->palette().color(QPalette::Base), baseEdicao);
  }

  // Masked edits (CPF, PIS, CEP, dates) are not of the highlighted kinds.
  void mascaradosNaoSaoDestacados_data() {
    QTest::addColumn<QString>("mascara");
    QTest::newRow("CPF") << QStringLiteral("999.999.999-99;_");
    QTest::newRow("PIS") << QStringLiteral("999.99999.99-9;_");
    QTest::newRow("CEP") << QStringLiteral("99999-999;_");
    QTest::newRow("data") << QStringLiteral("99/99/9999;_");
  }
  void mascaradosNaoSaoDestacados() {
    QFETCH(QString, mascara);
    QDialog janela;
    auto* layout = new QVBoxLayout(&janela);
    auto* edicao = new QLineEdit(&janela);
    auto* mascarado = new QLineEdit(&janela);
    mascarado->setInputMask(mascara);
    layout->addWidget(edicao);
    layout->addWidget(mascarado);
    // The whole palette is kept, not one colour, so a change to another role would show too.
    const QPalette antes = mascarado->palette();
    const QColor baseEdicao = edicao->palette().color(QPalette::Base);
    QVERIFY(!DestaqueFoco::destacavel(mascarado));
    DestaqueFoco d;
    d.TrackFocusedControl(nullptr, edicao);
    d.TrackFocusedControl(edicao, mascarado);
    QCOMPARE(mascarado->palette(), antes);
    QCOMPARE(edicao->palette().color(QPalette::Base), baseEdicao);
  }

  // Focus in and out leaves a control's colours as they were, so that once disabled it looks
  // disabled: the highlight never touches the disabled colours, and what the control took
  // from its window it takes from its window again.
  void desabilitadoPareceDesabilitado_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("papel");
    // Tells whether the control gets a colour of its own before the focus, which decides where its
    // disabled colour is expected to come from.
    QTest::addColumn<bool>("corPropria");
    QTest::newRow("botão") << QStringLiteral("botao") << int(QPalette::ButtonText) << false;
    QTest::newRow("edição") << QStringLiteral("edicao") << int(QPalette::Base) << false;
    QTest::newRow("edição com cor própria")
        << QStringLiteral("edicao") << int(QPalette::Base) << true;
    QTest::newRow("marca") << QStringLiteral("marca") << int(QPalette::Window) << false;
    QTest::newRow("lista") << QStringLiteral("lista") << int(QPalette::Button) << false;
    QTest::newRow("lista editável")
        << QStringLiteral("listaEditavel") << int(QPalette::Base) << false;
  }
  void desabilitadoPareceDesabilitado() {
    QFETCH(QString, tipo);
    QFETCH(int, papel);
    QFETCH(bool, corPropria);
    const auto r = QPalette::ColorRole(papel);
    // Called twice to make twins of one kind. Both "lista" and "listaEditavel" give a combo box,
    // editable for the second; a type not named here gives a line edit.
    auto cria = [&](QWidget* pai) -> QWidget* {
      if (tipo == u"botao") return new QPushButton(QStringLiteral("Salvar"), pai);
      if (tipo == u"marca") return new QCheckBox(QStringLiteral("Marca"), pai);
      if (tipo.startsWith(u"lista")) {
        auto* c = new QComboBox(pai);
        c->setEditable(tipo == u"listaEditavel");
        return c;
      }
      return new QLineEdit(pai);
    };
    QDialog janela;
    auto* layout = new QVBoxLayout(&janela);
    QWidget* w = cria(&janela);
    QWidget* comoOEstilo = cria(&janela);  // never focused: the style's colours
    auto* outro = new QLineEdit(&janela);
    layout->addWidget(w);
    layout->addWidget(comoOEstilo);
    layout->addWidget(outro);
    if (corPropria) {
      QPalette p = w->palette();
      // Without a colour group, setColor sets Active, Inactive and Disabled alike, so the disabled
      // look carries this colour as well.
      p.setColor(r, kClSkyBlue);
      w->setPalette(p);
    }
    const QPalette antes = w->palette();
    const bool preenchia = w->autoFillBackground();
    const QColor destaque =
        r == QPalette::ButtonText ? DestaqueFoco::corTextoDestaque() : DestaqueFoco::corDestaque();

    DestaqueFoco d;
    d.TrackFocusedControl(nullptr, w);
    QCOMPARE(w->palette().color(QPalette::Active, r), destaque);
    QCOMPARE(w->palette().color(QPalette::Inactive, r), destaque);
    QCOMPARE(w->palette().color(QPalette::Disabled, r), antes.color(QPalette::Disabled, r));
    d.TrackFocusedControl(w, outro);
    QCOMPARE(w->palette(), antes);
    // Palette equality ignores the resolve mask, which records the roles the control set for
    // itself. A bit left behind would pass the comparison above, yet stop the control from
    // following its window.
    QCOMPARE(w->palette().resolveMask(), antes.resolveMask());
    QCOMPARE(w->autoFillBackground(), preenchia);

    w->setEnabled(false);
    comoOEstilo->setEnabled(false);
    const QColor desabilitada = w->palette().color(QPalette::Disabled, r);
    QVERIFY(desabilitada != destaque);
    // The style picks the disabled colours, so the untouched twin supplies the expected one. With
    // a colour of its own the control no longer matches the twin, and its palette from before the
    // focus is used.
    QCOMPARE(desabilitada, corPropria ? antes.color(QPalette::Disabled, r)
                                      : comoOEstilo->palette().color(QPalette::Disabled, r));
    // The window's colours change later: what the control took from the window follows.
    if (!corPropria) {
      // Skipped for a control with its own colour, which hides the window's. For the others dark
      // green must come through, which shows that the highlight left nothing set on the control.
      QPalette p = janela.palette();
      p.setColor(r, Qt::darkGreen);
      janela.setPalette(p);
      QCOMPARE(w->palette().color(QPalette::Active, r), QColor(Qt::darkGreen));
    }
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
    // setFocus gives a control the focus only once its window is active, hence the wait.
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    a->setFocus();
    // Retried while events run, as the focus change may arrive late.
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
    // Hour 0 is written as 12 AM, while 12:30 in the next row stays 12 PM; from 13 on, 12 is taken
    // off, as in 15:04:05 giving 03:04:05 PM above.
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
    // With English as the default locale, the Portuguese day and month names can come only from
    // TextoHoje itself.
    QFETCH(QString, texto);
    // Whatever the machine's language.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(TextoHoje(agora), texto);
    QLocale::setDefault(QLocale::c());
  }
};

// Creates the QApplication that widgets need. The moc file is included after the class because
// Q_OBJECT is used in a .cpp.
QTEST_MAIN(TstCalculadoraFoco)
#include "tst_calculadora_foco.moc"

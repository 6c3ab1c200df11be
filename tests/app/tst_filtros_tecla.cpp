#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "app/janelas/uCampoSomenteLeitura.h"
#include "app/janelas/uControles.h"
#include "app/janelas/uCores.h"
#include "app/janelas/uFiltrosTecla.h"
#include "app/nucleo/uGlobalRotinas.h"

// A window with a field and the one before it, so that the field can be reached by Tab or
// by a click from elsewhere.
struct DoisCampos {
  QWidget janela;
  QLineEdit* antes = new QLineEdit(&janela);
  QLineEdit* campo = new QLineEdit(&janela);
  DoisCampos() {
    auto* v = new QVBoxLayout(&janela);
    v->addWidget(antes);
    v->addWidget(campo);
  }
  // Shows the window and makes it the active one.
  bool mostra() {
    janela.show();
    QApplication::setActiveWindow(&janela);
    return QTest::qWaitForWindowActive(&janela);
  }
};

// Typing into real edits that carry the key filters.
class TstFiltrosTecla : public QObject {
  Q_OBJECT

  // Types each character as a key press carrying it (accented letters included, which
  // QTest::keyClicks does not type).
  static void digita(QWidget* campo, const QString& texto) {
    for (QChar c : texto)
      QTest::sendKeyEvent(QTest::Click, campo, Qt::Key(c.toUpper().unicode()), QString(c),
                          Qt::NoModifier);
  }

 private slots:
  void digitacao_data() {
    QTest::addColumn<bool>("valor");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("numérica") << false << "12a,3.4 -5"
                              << "12345";
    QTest::newRow("valor") << true << "12a,3.4 -5"
                           << "12,345";
    QTest::newRow("valor acentos") << true << QStringLiteral("ç1é,0") << "1,0";
  }
  void digitacao() {
    QFETCH(bool, valor);
    QFETCH(QString, digitado);
    QFETCH(QString, esperado);
    QLineEdit campo;
    valor ? InstalaTeclaValor(&campo) : InstalaTeclaNumerica(&campo);
    campo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&campo));
    digita(&campo, digitado);
    QCOMPARE(campo.text(), esperado);
  }

  void editarContinuaPossivel() {
    QLineEdit campo;
    InstalaTeclaValor(&campo);
    campo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&campo));
    QTest::keyClicks(&campo, "123");
    QTest::keyClick(&campo, Qt::Key_Backspace);
    QCOMPARE(campo.text(), "12");
    QTest::keyClick(&campo, Qt::Key_Home);
    QTest::keyClick(&campo, Qt::Key_Delete);
    QCOMPARE(campo.text(), "2");
    QTest::keyClick(&campo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&campo, "9");
    QCOMPARE(campo.text(), "9");
  }

  void enterChegaAoCampo() {
    QLineEdit campo;
    InstalaTeclaNumerica(&campo);
    campo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&campo));
    int enters = 0;
    connect(&campo, &QLineEdit::returnPressed, this, [&] { ++enters; });
    QTest::keyClick(&campo, Qt::Key_Return);
    QCOMPARE(enters, 1);
  }

  void colarETextoDoProgramaNaoSaoFiltrados() {
    // The filter is about keys; a text the program puts in stays as it is.
    QLineEdit campo;
    InstalaTeclaValor(&campo);
    campo.setText("1.234,56");
    QCOMPARE(campo.text(), "1.234,56");
  }

  void aceita_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("numerica");
    QTest::addColumn<bool>("valor");
    QTest::newRow("dígito") << "7" << true << true;
    QTest::newRow("vírgula") << "," << false << true;
    QTest::newRow("letra") << "x" << false << false;
    QTest::newRow("nada") << "" << true << true;
    QTest::newRow("Tab") << "\t" << true << true;
    QTest::newRow("Esc") << "\x1b" << true << true;
  }
  void aceita() {
    QFETCH(QString, texto);
    QFETCH(bool, numerica);
    QFETCH(bool, valor);
    QCOMPARE(FiltroTecla::aceita(&TeclaNumerica, texto), numerica);
    QCOMPARE(FiltroTecla::aceita(&TeclaValor, texto), valor);
  }

  // A number field that gets the focus takes its whole content, so what is typed replaces
  // it: by a click, by Tab and by the program putting the clerk there. A click into the field
  // that already has the focus places the cursor as usual.
  void numeroSubstituidoAoFocar_data() {
    QTest::addColumn<int>("tipo");  // 0 numeric keys, 1 amount keys, 2 no key filter
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("quantidade 0") << 0 << "0"
                                  << "40"
                                  << "40";
    QTest::newRow("valor 0,00") << 1 << "0,00"
                                << "40"
                                << "40";
    QTest::newRow("valor 1.234,56") << 1 << "1.234,56"
                                    << "7,5"
                                    << "7,5";
    QTest::newRow("campo de números sem filtro") << 2 << "2019"
                                                 << "2018"
                                                 << "2018";
  }
  void numeroSubstituidoAoFocar() {
    QFETCH(int, tipo);
    QFETCH(QString, inicial);
    QFETCH(QString, digitado);
    QFETCH(QString, esperado);
    DoisCampos d;
    QLineEdit* antes = d.antes;
    QLineEdit* campo = d.campo;
    if (tipo == 0)
      InstalaTeclaNumerica(campo);
    else if (tipo == 1)
      InstalaTeclaValor(campo);
    else
      SelecionaTudoAoFocar(campo);
    QVERIFY(d.mostra());
    for (const Qt::FocusReason como :
         {Qt::MouseFocusReason, Qt::TabFocusReason, Qt::BacktabFocusReason, Qt::OtherFocusReason}) {
      campo->setText(inicial);
      antes->setFocus();
      if (como == Qt::MouseFocusReason)
        QTest::mouseClick(campo, Qt::LeftButton, {}, campo->rect().center());
      else
        campo->setFocus(como);
      QCOMPARE(QApplication::focusWidget(), campo);
      QTest::keyClicks(campo, digitado);
      QCOMPARE(campo->text(), esperado);
    }
    // Already in the field: a click places the cursor, and what is typed goes there.
    campo->setText(QStringLiteral("12"));
    QTest::mouseClick(campo, Qt::LeftButton, {}, QPoint(campo->width() - 4, campo->height() / 2));
    QCOMPARE(campo->selectedText(), QString());
    QTest::keyClicks(campo, QStringLiteral("3"));
    QCOMPARE(campo->text(), QStringLiteral("123"));
  }

  // A field reached by Tab (the code of a lookup typed, then Tab) and then clicked before
  // typing: the click keeps the whole content taken, so a full field (agency "00000", 5
  // digits) takes what is typed instead of swallowing it. A second click places the cursor.
  void cliqueDepoisDoTabSubstitui_data() {
    QTest::addColumn<bool>("soComZeros");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<QString>("digitado");
    QTest::newRow("agência 00000") << true << 5 << "00000"
                                   << "01234";
    QTest::newRow("conta de 12 zeros") << true << 12 << "000000000000"
                                       << "000000054321";
    QTest::newRow("valor 0,00") << false << 32767 << "0,00"
                                << "1500,00";
  }
  void cliqueDepoisDoTabSubstitui() {
    QFETCH(bool, soComZeros);
    QFETCH(int, tamanho);
    QFETCH(QString, inicial);
    QFETCH(QString, digitado);
    DoisCampos d;
    QLineEdit* antes = d.antes;
    QLineEdit* campo = d.campo;
    campo->setMaxLength(tamanho);
    SelecionaTudoAoFocar(campo, soComZeros);
    QVERIFY(d.mostra());
    campo->setText(inicial);
    antes->setFocus();
    QTest::keyClick(antes, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), campo);
    QCOMPARE(campo->selectedText(), inicial);
    const QPoint fim(campo->width() - 4, campo->height() / 2);
    QTest::mouseClick(campo, Qt::LeftButton, {}, fim);
    QCOMPARE(campo->selectedText(), inicial);
    QTest::keyClicks(campo, digitado);
    QCOMPARE(campo->text(), digitado);
    // Once typed into, a click edits where it falls.
    QTest::mouseClick(campo, Qt::LeftButton, {}, fim);
    QCOMPARE(campo->selectedText(), QString());
    // Tab again, then a drag over part of the text: the clerk's own selection stays.
    antes->setFocus();
    campo->setText(inicial);
    QTest::keyClick(antes, Qt::Key_Tab);
    QTest::mousePress(campo, Qt::LeftButton, {}, QPoint(3, campo->height() / 2));
    QTest::mouseMove(campo, QPoint(campo->fontMetrics().horizontalAdvance(inicial.left(2)) + 3,
                                   campo->height() / 2));
    QTest::mouseRelease(
        campo, Qt::LeftButton, {},
        QPoint(campo->fontMetrics().horizontalAdvance(inicial.left(2)) + 3, campo->height() / 2));
    QVERIFY(campo->selectedText() != inicial);
  }

  // A dialog that opens with the focus in its year ("Ano Base" 2019, 4 digits): what the
  // clerk types replaces the year, typed at once or after a click into it; once the window
  // gives the focus back (after a message), the cursor stays where it was.
  void janelaAbreNoCampo() {
    QWidget janela;
    auto* v = new QVBoxLayout(&janela);
    auto* ano = new QLineEdit(QStringLiteral("2019"), &janela);
    v->addWidget(ano);
    v->addWidget(new QPushButton(QStringLiteral("Gerar"), &janela));
    ano->setMaxLength(4);
    SelecionaTudoAoFocar(ano);
    ano->setFocus();
    janela.show();
    QApplication::setActiveWindow(&janela);
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    QCOMPARE(QApplication::focusWidget(), ano);
    QCOMPARE(ano->selectedText(), QStringLiteral("2019"));
    QTest::mouseClick(ano, Qt::LeftButton, {}, QPoint(ano->width() - 4, ano->height() / 2));
    QTest::keyClicks(ano, QStringLiteral("2018"));
    QCOMPARE(ano->text(), QStringLiteral("2018"));
    QWidget outra;
    outra.show();
    QApplication::setActiveWindow(&outra);
    QVERIFY(QTest::qWaitForWindowActive(&outra));
    ano->setCursorPosition(2);
    QApplication::setActiveWindow(&janela);
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    QCOMPARE(ano->selectedText(), QString());
  }

  // A code, account or masked field selects its content only while nothing is typed in it:
  // zeros, or the mask's blanks (typed then from the first position, wherever clicked); a
  // value typed is edited where it is clicked.
  void soComZeros_data() {
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("zeros") << ""
                           << "00000"
                           << "12345";
    QTest::newRow("um zero") << ""
                             << "0"
                             << "12345";
    QTest::newRow("número") << ""
                            << "01234"
                            << "0123412345";
    QTest::newRow("vazio") << ""
                           << ""
                           << "12345";
    QTest::newRow("CEP em branco") << "99999-999;_"
                                   << ""
                                   << "12345-___";
    QTest::newRow("CEP digitado") << "99999-999;_"
                                  << "57000-000"
                                  << "57000-000";
  }
  void soComZeros() {
    QFETCH(QString, mascara);
    QFETCH(QString, inicial);
    QFETCH(QString, esperado);
    DoisCampos d;
    QLineEdit* antes = d.antes;
    QLineEdit* campo = d.campo;
    campo->setInputMask(mascara);
    SelecionaTudoAoFocar(campo, true);
    QVERIFY(d.mostra());
    campo->setText(inicial);
    antes->setFocus();
    // The click at the end of the field: a number typed there is added to what it holds.
    QTest::mouseClick(campo, Qt::LeftButton, {}, QPoint(campo->width() - 4, campo->height() / 2));
    QTest::keyClicks(campo, QStringLiteral("12345"));
    QCOMPARE(campo->displayText(), esperado);
  }

  // A read-only edit looks it (grey), stays out of the tab order, and takes the focus on a
  // click: what is typed then goes nowhere, not into the field that had the focus before.
  void somenteLeituraTomaOClique() {
    QWidget janela;
    auto* v = new QVBoxLayout(&janela);
    auto* nome = new QLineEdit(&janela);
    QLineEdit* cnpj = EdicaoSomenteLeitura("CNPJ", &janela);
    cnpj->setText(QStringLiteral("12.345.678/0001-95"));
    auto* botao = new QPushButton(QStringLiteral("OK"), &janela);
    v->addWidget(nome);
    v->addWidget(cnpj);
    v->addWidget(botao);
    janela.show();
    QApplication::setActiveWindow(&janela);
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    QVERIFY(cnpj->isReadOnly());
    QCOMPARE(cnpj->palette().color(QPalette::Base), kClSilver);
    QCOMPARE(cnpj->focusPolicy(), Qt::ClickFocus);
    nome->setFocus();
    QTest::keyClick(nome, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), botao);
    nome->setFocus();
    QTest::keyClicks(nome, QStringLiteral("ANA"));
    QTest::mouseClick(cnpj, Qt::LeftButton, {}, cnpj->rect().center());
    QCOMPARE(QApplication::focusWidget(), cnpj);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("99"));
    QCOMPARE(nome->text(), QStringLiteral("ANA"));
    QCOMPARE(cnpj->text(), QStringLiteral("12.345.678/0001-95"));
  }

  // A read-only field that shows a saved value shows its beginning whenever the program sets
  // it (the same text again included); the user who moves into it moves freely.
  void campoSomenteLeituraMostraOInicio() {
    QWidget janela;
    auto* campo = new QLineEdit(&janela);
    campo->setReadOnly(true);
    campo->setFixedWidth(80);
    MostraInicioDoTexto(campo);
    janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    const QString longo = QStringLiteral("CENTRO DE CUSTO DA SECRETARIA MUNICIPAL DE EDUCAÇÃO");
    campo->setText(longo);
    QCOMPARE(campo->cursorPosition(), 0);
    campo->setText(longo);
    QCOMPARE(campo->cursorPosition(), 0);
    campo->setText(QString());
    QCOMPARE(campo->cursorPosition(), 0);
    campo->setText(longo);
    QCOMPARE(campo->cursorPosition(), 0);
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_End);
    QCOMPARE(campo->cursorPosition(), longo.size());
  }

  // The read-only fields a dialog fills from a register (the agreement's company in the
  // bank files) show the beginning of a long value, not its end.
  void somenteLeituraDoProgramaMostraOInicio() {
    QWidget janela;
    janela.resize(200, 120);
    auto* campo = new QLineEdit(&janela);
    campo->setFixedWidth(60);
    campo->move(0, 60);  // away from where the pointer starts
    TornaSomenteLeitura(campo);
    janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    campo->setText(QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"));
    QCOMPARE(campo->cursorPosition(), 0);
    // Filled while the button of the double click that picked it is still down elsewhere.
    auto* lista = new QPushButton(QStringLiteral("lista"), &janela);
    lista->move(100, 0);
    lista->show();
    QTest::mousePress(lista, Qt::LeftButton);
    QVERIFY(QGuiApplication::mouseButtons() != Qt::NoButton);
    campo->setText(QStringLiteral("CAIXA ECONOMICA FEDERAL - AGENCIA CENTRO"));
    QCOMPARE(campo->cursorPosition(), 0);
    QTest::mouseRelease(lista, Qt::LeftButton);
  }
};

QTEST_MAIN(TstFiltrosTecla)
#include "tst_filtros_tecla.moc"

/*
 * Switches the whole process to Brazilian Portuguese once, in initTestCase, then reads the effect
 * back through a default-built QLocale and the texts of Qt's own widgets. The test slots rely on
 * that shared setting, not on each other.
 */
#include <QAction>
#include <QDate>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "app/nucleo/uIdioma.h"

namespace {

// The mnemonic mark stays: "&Copiar\tCtrl+C" gives "&Copiar", so expected texts must include the
// ampersand.
QStringList textos(const QMenu& menu) {
  QStringList r;
  for (const QAction* a : menu.actions())
    if (!a->isSeparator()) r << a->text().section(u'\t', 0, 0);  // without its shortcut
  return r;
}

}  // namespace

// Brazilian Portuguese as the program sets it at start, on a machine whose language is
// English: Qt's own texts and the locale's dates and numbers.
class TstIdioma : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // A known English start keeps a Portuguese machine from passing the checks by itself.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(DefineIdiomaPortugues());
    // Again: nothing changes.
    QVERIFY(DefineIdiomaPortugues());
  }

  void localeBrasileiro() {
    const QLocale l;
    QCOMPARE(l.name(), QStringLiteral("pt_BR"));
    QCOMPARE(l.toString(1234567.5, 'f', 2), QStringLiteral("1.234.567,50"));
    QCOMPARE(l.toString(QDate(2020, 3, 5), QLocale::ShortFormat), QStringLiteral("05/03/2020"));
    // Only HH:mm:ss is compared; whatever the long format adds after it is ignored.
    QCOMPARE(l.toString(QTime(15, 4, 5), QLocale::LongFormat).left(8), QStringLiteral("15:04:05"));
    QCOMPARE(l.monthName(3), QStringLiteral("março"));
  }

  void menuDoCampoDeTexto() {
    QLineEdit campo(QStringLiteral("texto"));
    // The caller owns this menu; declared after campo, it is destroyed first.
    std::unique_ptr<QMenu> menu(campo.createStandardContextMenu());
    const QStringList t = textos(*menu);
    QVERIFY2(t.contains(QStringLiteral("&Copiar")), qPrintable(t.join(u'|')));
    QVERIFY2(t.contains(QStringLiteral("Selecionar tudo")), qPrintable(t.join(u'|')));
    QVERIFY2(!t.contains(QStringLiteral("&Copy")), qPrintable(t.join(u'|')));
  }

  void botoesPadrao() {
    QDialogButtonBox botoes(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(botoes.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
  }
};

// Widgets need the QApplication this macro creates.
QTEST_MAIN(TstIdioma)
#include "tst_idioma.moc"

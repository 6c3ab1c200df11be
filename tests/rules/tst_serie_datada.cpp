#include <QTest>

#include "rules/SerieDatada.h"

using regras::SerieDatada;

Q_DECLARE_METATYPE(QList<int>)

// Which dated row is in force at a date: the one series every reader of dated rows uses
// (percentages, fixed values, commissions, career-plan references, statutory tables).
class TstSerieDatada : public QObject {
  Q_OBJECT

  // Rows given out of order: two of 01/07/2020 (keys 0002 and 0003) and one without a date.
  static SerieDatada<int> serie() {
    SerieDatada<int> s;
    s.adiciona(QDate(2020, 7, 1), QStringLiteral("0003"), 300);
    s.adiciona(QDate(), QStringLiteral("0009"), 999);
    s.adiciona(QDate(2020, 1, 1), QStringLiteral("0001"), 100);
    s.adiciona(QDate(2020, 7, 1), QStringLiteral("0002"), 200);
    return s;
  }

 private slots:
  void emVigor_data() {
    QTest::addColumn<QDate>("data");
    QTest::addColumn<int>("esperado");  // 0: none in force
    QTest::addColumn<QList<int>>("ate");
    QTest::newRow("a day before the first row: none") << QDate(2019, 12, 31) << 0 << QList<int>{};
    QTest::newRow("the first row's date itself") << QDate(2020, 1, 1) << 100 << QList<int>{100};
    QTest::newRow("a day before the next date") << QDate(2020, 6, 30) << 100 << QList<int>{100};
    QTest::newRow("same date: the highest key")
        << QDate(2020, 7, 1) << 300 << QList<int>{100, 200, 300};
    QTest::newRow("long after") << QDate(2030, 1, 1) << 300 << QList<int>{100, 200, 300};
    QTest::newRow("no date asked: none") << QDate() << 0 << QList<int>{};
  }
  void emVigor() {
    QFETCH(QDate, data);
    QFETCH(int, esperado);
    QFETCH(QList<int>, ate);
    const SerieDatada<int> s = serie();
    const auto* l = s.emVigor(data);
    QCOMPARE(l ? l->valor : 0, esperado);
    const int* v = s.valorEmVigor(data);
    QCOMPARE(v ? *v : 0, esperado);
    QList<int> ateData;
    for (const auto& x : s.ate(data))
      ateData << x.valor;
    QCOMPARE(ateData, ate);
  }

  // A row without a date is listed (first) but never in force, whatever the date.
  void semDataNuncaEmVigor() {
    SerieDatada<int> s;
    s.adiciona(QDate(), QStringLiteral("0001"), 1);
    QVERIFY(!s.emVigor(QDate(2020, 1, 1)));
    QVERIFY(!s.emVigor(QDate(9999, 12, 31)));
    QVERIFY(s.ate(QDate(2020, 1, 1)).empty());
    QCOMPARE(s.quantidade(), 1);

    QList<int> todas;
    for (const auto& x : serie().linhas())
      todas << x.valor;
    QCOMPARE(todas, (QList<int>{999, 100, 200, 300}));
  }

  void vazia() {
    const SerieDatada<int> s;
    QVERIFY(s.vazia());
    QVERIFY(!s.emVigor(QDate(2020, 1, 1)));
    QVERIFY(s.ate(QDate(2020, 1, 1)).empty());
  }

  // A composite key (class, reference) ties by its parts in order.
  void chaveComposta() {
    SerieDatada<int, std::pair<QString, QString>> s;
    s.adiciona(QDate(2020, 1, 1), {QStringLiteral("B"), QStringLiteral("01")}, 1);
    s.adiciona(QDate(2020, 1, 1), {QStringLiteral("A"), QStringLiteral("09")}, 2);
    s.adiciona(QDate(2020, 1, 1), {QStringLiteral("B"), QStringLiteral("00")}, 3);
    QCOMPARE(s.emVigor(QDate(2020, 1, 1))->valor, 1);
    QList<int> ordem;
    for (const auto& x : s.ate(QDate(2020, 1, 1)))
      ordem << x.valor;
    QCOMPARE(ordem, (QList<int>{2, 3, 1}));
  }
};

QTEST_GUILESS_MAIN(TstSerieDatada)
#include "tst_serie_datada.moc"

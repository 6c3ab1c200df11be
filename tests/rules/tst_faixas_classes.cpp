/*
 * Table-driven Qt Test cases for the year ranges of career classes. One pair of functions asks
 * whether a class covers a given length of service, another which problems a set of ranges has,
 * and a last one how ranges and class names are written out. Each function with a `_data` partner
 * runs once per row of its table. The functions share no state, so they can run alone or in
 * another order.
 */
#include <QTest>

#include "rules/FaixasClasses.h"

using regras::FaixaClasse;

// The table of `problemas` has a column of this type, and Qt Test carries columns through the
// meta-type system. The type must be spelled alike in `addColumn` and `QFETCH`, which looks it up
// at run time.
Q_DECLARE_METATYPE(QVector<FaixaClasse>)

// The years of a career plan's classes: which class takes an employee, and what the plan's
// register names at Salvar.
class TstFaixasClasses : public QObject {
  Q_OBJECT

 private slots:
  // Adjacent classes share the boundary year: on the anniversary day both take him (the
  // calculation's walk, in class order, gives the lower), from the day after only the upper.
  void classeCobre_data() {
    // Service is given as whole years plus the days since the last anniversary, so 2 and 0 is the
    // anniversary itself and 2 and 1 the day after.
    QTest::addColumn<int>("anos");
    QTest::addColumn<int>("dias");
    QTest::addColumn<bool>("primeira");  // class 0 a 2
    QTest::addColumn<bool>("segunda");   // class 2 a 4
    QTest::newRow("admissao") << 0 << 0 << true << false;
    QTest::newRow("dentro da primeira") << 1 << 200 << true << false;
    // For 0 to 2 the end year counts only with zero days over; for 2 to 4 the start year counts
    // from that same day. Hence both are true.
    QTest::newRow("aniversario da divisa") << 2 << 0 << true << true;
    QTest::newRow("dia seguinte") << 2 << 1 << false << true;
    QTest::newRow("ultimo ano da segunda") << 3 << 100 << false << true;
    QTest::newRow("aniversario do fim") << 4 << 0 << false << true;
    QTest::newRow("depois do fim") << 4 << 1 << false << false;
  }
  void classeCobre() {
    QFETCH(int, anos);
    QFETCH(int, dias);
    QFETCH(bool, primeira);
    QFETCH(bool, segunda);
    QCOMPARE(regras::ClasseCobre(0, 2, anos, dias), primeira);
    QCOMPARE(regras::ClasseCobre(2, 4, anos, dias), segunda);
  }

  // What Salvar names, whatever order the classes were typed in.
  void problemas_data() {
    QTest::addColumn<QVector<FaixaClasse>>("faixas");
    QTest::addColumn<QStringList>("problemas");
    const auto f = [](const char* c, int i, int fim) {
      return FaixaClasse{QString::fromLatin1(c), i, fim};
    };
    // Typed as II, I, III, yet nothing is reported: by starting year they run 0 to 2, 2 to 4, 4 to
    // 40, each start equal to the end before it.
    QTest::newRow("vizinhas") << QVector<FaixaClasse>{f("II", 2, 4), f("I", 0, 2), f("III", 4, 40)}
                              << QStringList();
    // Start equal to end is not an inverted range; only an end below the start is.
    QTest::newRow("sem anos") << QVector<FaixaClasse>{f("UNICA", 0, 0)} << QStringList();
    QTest::newRow("nenhuma classe") << QVector<FaixaClasse>{} << QStringList();
    QTest::newRow("ambos os extremos incluidos")
        << QVector<FaixaClasse>{f("I", 0, 1), f("II", 2, 3), f("III", 4, 40)}
        << QStringList{
               "Entre as classes I (0 a 1) e II (2 a 3) ficam sem classe os servidores do dia "
               "seguinte ao aniversário de 1 ano até o aniversário de 2 anos; a classe seguinte "
               "deve começar no ano em que a anterior termina (1).",
               "Entre as classes II (2 a 3) e III (4 a 40) ficam sem classe os servidores do dia "
               "seguinte ao aniversário de 3 anos até o aniversário de 4 anos; a classe "
               "seguinte deve começar no ano em que a anterior termina (3)."};
    QTest::newRow("sobreposta")
        << QVector<FaixaClasse>{f("I", 0, 5), f("II", 3, 10)}
        << QStringList{"As classes I (0 a 5) e II (3 a 10) partilham mais que o ano da divisa."};
    QTest::newRow("comeca depois de zero")
        << QVector<FaixaClasse>{f("I", 2, 5), f("II", 5, 10)}
        << QStringList{"Servidores com menos de 2 anos ficam sem classe: a primeira é I (2 a 5)."};
    QTest::newRow("invertida") << QVector<FaixaClasse>{f("I", 0, 2), f("II", 6, 2)}
                               << QStringList{"A classe II (6 a 2) termina antes de começar.",
                                              "Entre as classes I (0 a 2) e II (6 a 2) ficam sem "
                                              "classe os servidores do dia seguinte ao "
                                              "aniversário de 2 anos até o aniversário de 6 "
                                              "anos; a classe seguinte deve começar no ano em "
                                              "que a anterior termina (2)."};
  }
  void problemas() {
    QFETCH(QVector<FaixaClasse>, faixas);
    QFETCH(QStringList, problemas);
    // Compares count, wording and order of the messages, so a changed text or a reordered check
    // fails here.
    QCOMPARE(regras::ProblemasDasFaixas(faixas), problemas);
  }

  void descricao() {
    // The third range repeats the first and is written only once.
    QCOMPARE(regras::DescreveFaixas({{"0001 - I", 0, 2}, {"0002 - II", 2, 4}, {"0001 - I", 0, 2}}),
             QStringLiteral("0001 - I: 0 a 2; 0002 - II: 2 a 4"));
    QCOMPARE(regras::NomeDaClasse(QStringLiteral("0002"), QStringLiteral(" CLASSE II ")),
             QStringLiteral("0002 - CLASSE II"));
    // Without a name the separator goes too, leaving the bare code.
    QCOMPARE(regras::NomeDaClasse(QStringLiteral("0002"), QString()), QStringLiteral("0002"));
  }
};

QTEST_GUILESS_MAIN(TstFaixasClasses)
#include "tst_faixas_classes.moc"

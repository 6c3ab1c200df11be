#include <QSet>
#include <QTest>

#include "app/nucleo/uSenhas.h"

// Stored passwords: Argon2id hashes, checked without ever being turned back into text.
class TstSenhas : public QObject {
  Q_OBJECT

 private slots:
  void confereSoASenhaCerta_data() {
    QTest::addColumn<QString>("senha");
    QTest::newRow("comum") << "SEGREDO123";
    QTest::newRow("vazia") << "";
    QTest::newRow("acentos") << "AÇÃO-ÉPICA";
    QTest::newRow("longa") << QString(200, QLatin1Char('X'));
  }
  void confereSoASenhaCerta() {
    QFETCH(QString, senha);
    const QString hash = GeraHashSenha(senha);
    QVERIFY(hash.startsWith(QStringLiteral("$argon2id$")));
    QVERIFY(hash.size() <= 128);  // USUARIOS.SENHA
    QVERIFY(!hash.contains(senha) || senha.isEmpty());
    QVERIFY(ConfereHashSenha(senha, hash));
    QVERIFY(!ConfereHashSenha(senha + QLatin1Char('!'), hash));
    QVERIFY(!ConfereHashSenha(senha.toLower() + QLatin1Char('a'), hash));
  }

  void mesmaSenhaDaHashesDiferentes() {
    QVERIFY(GeraHashSenha(QStringLiteral("ABC")) != GeraHashSenha(QStringLiteral("ABC")));
  }

  void textoQueNaoEHashNuncaConfere_data() {
    QTest::addColumn<QString>("guardado");
    QTest::newRow("vazio") << "";
    QTest::newRow("senha em claro") << "ABC";
    QTest::newRow("transformada antiga") << "HIJ";
    QTest::newRow("hash cortado") << GeraHashSenha(QStringLiteral("ABC")).left(40);
  }
  void textoQueNaoEHashNuncaConfere() {
    QFETCH(QString, guardado);
    QVERIFY(!ConfereHashSenha(QStringLiteral("ABC"), guardado));
    QVERIFY(!ConfereHashSenha(QString(), guardado));
  }

  // The maintenance password as an installation keeps it: the tool's hash, or the password
  // itself in an older clientes.ini; a blank key opens nothing.
  void senhaDeManutencao() {
    const QString hash = GeraHashSenha(QStringLiteral("Manut-77"));
    QVERIFY(SenhaManutencaoConfere(QStringLiteral("Manut-77"), hash));
    QVERIFY(!SenhaManutencaoConfere(QStringLiteral("MANUT-77"), hash));
    QVERIFY(!SenhaManutencaoConfere(hash, hash));
    QVERIFY(SenhaManutencaoConfere(QStringLiteral("TRIMBALOQUEZ"), QStringLiteral("TRIMBALOQUEZ")));
    QVERIFY(
        !SenhaManutencaoConfere(QStringLiteral("trimbaloquez"), QStringLiteral("TRIMBALOQUEZ")));
    QVERIFY(!SenhaManutencaoConfere(QString(), QString()));
  }

  void senhaGeradaSobreviveAsMaiusculas() {
    QSet<QString> vistas;
    for (int i = 0; i < 50; ++i) {
      const QString s = GeraSenhaAleatoria();
      QCOMPARE(s.size(), 12);
      QCOMPARE(SenhaComoDigitada(s), s);
      for (QChar c : s)
        QVERIFY(!QStringLiteral("01OI").contains(c));
      vistas.insert(s);
    }
    QCOMPARE(vistas.size(), 50);
  }

  void senhaComoDigitadaEmMaiusculas() {
    QCOMPARE(SenhaComoDigitada(QStringLiteral("ação 1a")), QStringLiteral("AÇÃO 1A"));
  }
};

QTEST_GUILESS_MAIN(TstSenhas)
#include "tst_senhas.moc"

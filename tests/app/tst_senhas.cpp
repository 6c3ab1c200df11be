#include <sys/resource.h>

#include <QFile>
#include <QSet>
#include <QTest>
#include <new>

#include "app/nucleo/uSenhas.h"

namespace {

// Without the memory the hash works in, neither making a hash nor checking a password says
// anything false: the want of memory is thrown, never a wrong password.
class SemMemoriaParaOHash {
 public:
  SemMemoriaParaOHash() {
    getrlimit(RLIMIT_AS, &antes_);
    long kb = 0;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
      for (const QByteArray& l : status.readAll().split('\n'))
        if (l.startsWith("VmSize:")) kb = l.mid(7).trimmed().split(' ').value(0).toLong();
    // Room for small things, not for the hash's 64 MiB.
    const rlimit agora{rlim_t(kb + 16 * 1024) * 1024, antes_.rlim_max};
    setrlimit(RLIMIT_AS, &agora);
  }
  ~SemMemoriaParaOHash() { setrlimit(RLIMIT_AS, &antes_); }
  SemMemoriaParaOHash(const SemMemoriaParaOHash&) = delete;
  SemMemoriaParaOHash& operator=(const SemMemoriaParaOHash&) = delete;

 private:
  rlimit antes_{};
};

}  // namespace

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

  void semMemoriaNaoEhSenhaErrada() {
    const QString hash = GeraHashSenha(QStringLiteral("CERTA"));
    const SemMemoriaParaOHash semMemoria;
    QVERIFY_THROWS_EXCEPTION(std::bad_alloc, ConfereHashSenha(QStringLiteral("CERTA"), hash));
    QVERIFY_THROWS_EXCEPTION(std::bad_alloc, ConfereHashSenha(QStringLiteral("ERRADA"), hash));
    QVERIFY_THROWS_EXCEPTION(std::bad_alloc, SenhaManutencaoConfere(QStringLiteral("CERTA"), hash));
    QVERIFY_THROWS_EXCEPTION(std::bad_alloc, GeraHashSenha(QStringLiteral("OUTRA")));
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

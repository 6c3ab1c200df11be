/*
 * Exercises the collector that gathers the problems found for a file and words the text handed
 * back about them. Entries go in through anota, fora, chave and junta, and come out through
 * recusa, deixados, avisos or linhas, where Gravidade decides whether an entry stops the file or
 * is only a notice. Several cases compare the whole text, so wording, grouping and order are part
 * of what is fixed here. The date rules of a bond and the naming of an owner are checked apart
 * from any list.
 */
#include <QTest>

#include "app/arquivos/DatasVinculo.h"
#include "app/arquivos/Problemas.h"

using namespace arquivos;

// The one list every file's refusal and end message is written from.
class TstListaProblemas : public QObject {
  Q_OBJECT

  static Dono servidor(const char* id, const char* nome) {
    return Dono::Servidor(QString::fromUtf8(id), QString::fromUtf8(nome));
  }

 private slots:
  // Entries go in mixed and come out grouped: the register's own problem first, then one line per
  // servidor. BIA is noted three times, twice with the same text, and ends as one line holding two
  // problems joined by "; ".
  void recusaPorCadastroEServidor() {
    ListaProblemas l;
    l.anota(servidor("00000002", "BIA"), QStringLiteral("PIS não informado"));
    l.anota(Dono::Cadastro(QStringLiteral("Órgão Público")), QStringLiteral("CNPJ \"1\" inválido"));
    l.anota(servidor("00000002", "BIA"), QStringLiteral("CEP \"1\" deve ter 8 dígitos"));
    l.anota(servidor("00000002", "BIA"), QStringLiteral("PIS não informado"));
    // An empty name leaves the id alone, without the " - " that would join the two.
    l.anota(servidor("00000003", ""), QStringLiteral("nome não informado"));
    // What goes in through fora is absent from the refusal compared below and comes out of
    // deixados under the heading given there.
    l.fora(servidor("00000004", "CAIO"), QStringLiteral("demitido em 01/01/2019"));
    QCOMPARE(l.recusa(QStringLiteral("SEFIP.RE")),
             QStringLiteral("Atenção, arquivo SEFIP.RE não gerado. Corrija e gere de novo:\n"
                            "Em \"Órgão Público\": CNPJ \"1\" inválido\n"
                            "No cadastro do servidor:\n"
                            "00000002 - BIA: PIS não informado; CEP \"1\" deve ter 8 dígitos\n"
                            "00000003: nome não informado"));
    QCOMPARE(l.deixados(QStringLiteral("Fora do arquivo:")),
             QStringLiteral("Fora do arquivo:\n00000004 - CAIO: demitido em 01/01/2019"));
    QCOMPARE(l.avisos(), QString());
  }

  // Two people under one document are refused naming both; one person with two bonds (the
  // same name but for case, accents and blanks) is one.
  void umDocumentoDuasPessoas_data() {
    QTest::addColumn<QString>("segundoNome");
    QTest::addColumn<bool>("recusado");
    QTest::newRow("outra pessoa") << QStringLiteral("BIA SOUZA") << true;
    QTest::newRow("mesma pessoa, outro vínculo") << QStringLiteral("  ana  lima ") << false;
    QTest::newRow("mesma pessoa com acento") << QStringLiteral("Aná Lima") << false;
    // A blank name is missing, not another person's.
    QTest::newRow("nome em branco") << QStringLiteral("   ") << false;
  }
  void umDocumentoDuasPessoas() {
    QFETCH(QString, segundoNome);
    QFETCH(bool, recusado);
    ListaProblemas l;
    // Both calls carry the same digits with a different written form, so the match has to rest on
    // the digits. The message then quotes the form that came first, "123.456.789-09".
    l.chave({QStringLiteral("CPF"), QStringLiteral("12345678909"), QStringLiteral("123.456.789-09"),
             servidor("00000001", "ANA LIMA")});
    l.chave({QStringLiteral("CPF"), QStringLiteral("12345678909"), QStringLiteral("12345678909"),
             Dono::Servidor(QStringLiteral("00000002"), segundoNome)});
    // Another document with another name must not be drawn into the conflict: endsWith below
    // leaves no room for CAIO after BIA SOUZA.
    l.chave({QStringLiteral("CPF"), QStringLiteral("98765432100"), QStringLiteral("98765432100"),
             servidor("00000003", "CAIO")});
    QCOMPARE(l.temRecusa(), recusado);
    if (recusado)
      QVERIFY2(l.recusa(QString()).endsWith(QStringLiteral(
                   "CPF \"123.456.789-09\" em nomes diferentes (duas pessoas não têm o mesmo "
                   "CPF): 00000001 - ANA LIMA; 00000002 - BIA SOUZA")),
               qPrintable(l.recusa(QString())));
  }

  // Blank names set aside, two names under one document are still two people, whichever
  // bond comes first.
  void documentoComNomeEmBrancoEDoisNomes() {
    ListaProblemas l;
    // The blank name comes first on purpose of the case: comparing later bonds with the first one
    // alone would find nothing, since the clash is between the second and the third.
    for (const auto& [id, nome] : {std::pair{"00000001", ""}, std::pair{"00000002", "ANA LIMA"},
                                   std::pair{"00000003", "BIA SOUZA"}})
      l.chave({QStringLiteral("CPF"), QStringLiteral("12345678909"),
               QStringLiteral("123.456.789-09"), servidor(id, nome)});
    QVERIFY(l.temRecusa());
  }

  // A file that publishes the register names them in its end message instead.
  void documentoEmDoisNomesNaPublicacao() {
    ListaProblemas l;
    // The same clash as above, but noted with Gravidade::Aviso it leaves temRecusa false and shows
    // up in avisos.
    l.chave({QStringLiteral("CPF"), QStringLiteral("1"), QStringLiteral("1"), servidor("1", "A")},
            Gravidade::Aviso);
    l.chave({QStringLiteral("CPF"), QStringLiteral("1"), QStringLiteral("1"), servidor("2", "B")},
            Gravidade::Aviso);
    QVERIFY(!l.temRecusa());
    QVERIFY(l.avisos().contains(QStringLiteral("1 - A; 2 - B")));
  }

  // The "x" held by both lists stays single after the merge, while "y" keeps the severity it had
  // in b.
  void juntaGuardaCadaProblemaUmaVez() {
    ListaProblemas a, b;
    a.anota(servidor("1", "A"), QStringLiteral("x"));
    b.anota(servidor("1", "A"), QStringLiteral("x"));
    b.anota(servidor("1", "A"), QStringLiteral("y"), Gravidade::Aviso);
    a.junta(b);
    QCOMPARE(a.linhas(Gravidade::Recusa), QStringList{QStringLiteral("1 - A: x")});
    QCOMPARE(a.linhas(Gravidade::Aviso), QStringList{QStringLiteral("1 - A: y")});
  }

  // The dates of a bond every return checks the same way.
  void datasDoVinculo_data() {
    QTest::addColumn<QDate>("nascimento");
    QTest::addColumn<QDate>("admissao");
    QTest::addColumn<QDate>("demissao");
    QTest::addColumn<bool>("exigeNascimento");
    QTest::addColumn<QStringList>("problemas");
    // The birth date is a real 29 February, and a null QDate stands for a date not given. A
    // missing dismissal is no problem; a missing admission is.
    const QDate nasc(1980, 2, 29), adm(2001, 3, 5);
    QTest::newRow("sãs") << nasc << adm << QDate() << true << QStringList();
    QTest::newRow("sem admissão") << nasc << QDate() << QDate() << true
                                  << QStringList{QStringLiteral("data de admissão não informada")};
    QTest::newRow("sem nascimento exigido")
        << QDate() << adm << QDate() << true
        << QStringList{QStringLiteral("data de nascimento não informada")};
    QTest::newRow("sem nascimento não exigido")
        << QDate() << adm << QDate() << false << QStringList();
    // Birth is not required in this row, yet a date that is given is still compared with the
    // admission.
    QTest::newRow("nascido depois da admissão")
        << QDate(2002, 1, 1) << adm << QDate() << false
        << QStringList{QStringLiteral(
               "data de nascimento 01/01/2002 não é anterior à admissão 05/03/2001")};
    // One day apart, 04/03 against 05/03, which is the nearest date that must be refused.
    QTest::newRow("demitido antes da admissão")
        << nasc << adm << QDate(2001, 3, 4) << true
        << QStringList{
               QStringLiteral("data de demissão 04/03/2001 anterior à admissão 05/03/2001")};
  }
  void datasDoVinculo() {
    QFETCH(QDate, nascimento);
    QFETCH(QDate, admissao);
    QFETCH(QDate, demissao);
    QFETCH(bool, exigeNascimento);
    QFETCH(QStringList, problemas);
    QCOMPARE(ProblemasDatas({nascimento, admissao, demissao}, exigeNascimento), problemas);
  }

  // A name with a line break is named on one line.
  void nomeComQuebraNumaLinha() {
    // Each of the two break characters becomes a blank, so "\r\n" leaves two blanks between the
    // names.
    QCOMPARE(Dono::Servidor(QStringLiteral("7"), QStringLiteral("ANA\r\nLIMA")).nomeia(),
             QStringLiteral("7 - ANA  LIMA"));
  }
};

// The guiless main needs no display. The moc output is included below because the Q_OBJECT class
// is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TstListaProblemas)
#include "tst_lista_problemas.moc"

#include <QTest>

#include "app/arquivos/DataNoFormato.h"
#include "app/arquivos/ErroArquivo.h"
#include "app/arquivos/RegistroLista.h"

using namespace arquivos;

namespace {

const Dono kAna = Dono::Servidor(QStringLiteral("00000001"), QStringLiteral("ANA LIMA"));

QVector<CampoLista> campos() {
  return {campo(QStringLiteral("Tipo")), campo(QStringLiteral("CPF")).de(Natureza::Cpf),
          campo(QStringLiteral("Nome")).de(Natureza::Nome).ate(10).aparado(),
          campo(QStringLiteral("PIS")).de(Natureza::Pis).opcional(),
          campo(QStringLiteral("Nascimento")).emData(QStringLiteral("ddMMyyyy")).opcional()};
}

const LeiauteLista& dirf() {
  static const LeiauteLista l(QStringLiteral("Teste |"), Formato::BarrasAoFim, campos());
  return l;
}

const LeiauteLista& publicacao() {
  static const LeiauteLista l(
      QStringLiteral("Teste ;"), Formato::PlanilhaAoFim,
      {campo(QStringLiteral("CPF")).de(Natureza::Cpf).escrito(Saida::Pontuado),
       campo(QStringLiteral("Oculto")).de(Natureza::Cpf).escrito(Saida::Mascarado),
       campo(QStringLiteral("Nome")).de(Natureza::Nome)},
      Gravidade::Aviso);
  return l;
}

const LeiauteLista& script() {
  static const LeiauteLista l(QStringLiteral("Teste SQL"), Formato::Sql,
                              {campo(QStringLiteral("Nome")).de(Natureza::Nome),
                               campo(QStringLiteral("Valor")).comoNumero()});
  return l;
}

}  // namespace

class TstRegistroLista : public QObject {
  Q_OBJECT

 private slots:
  void valoresLidosPelaNatureza() {
    RegistroLista r(dirf(), kAna);
    r.valor(QStringLiteral("Tipo"), QStringLiteral("BPFDEC"))
        .valor(QStringLiteral("CPF"), QStringLiteral("123.456.789-09"))
        .valor(QStringLiteral("Nome"), QStringLiteral("Conceição Aparecida"))
        .valor(QStringLiteral("PIS"), QString())
        .data(QStringLiteral("Nascimento"), QDate(1980, 2, 29));
    QCOMPARE(r.linha(), QStringLiteral("BPFDEC|12345678909|Conceição||29021980|"));
  }

  // Every text of the record: a line break, a tab and the delimiter become blanks, so that a
  // value can neither split the line nor shift the columns.
  void textoLimpoPeloRegistro_data() {
    QTest::addColumn<int>("formato");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("barras") << int(Formato::BarrasAoFim) << QStringLiteral("A  B C|");
    QTest::newRow("barras entre") << int(Formato::BarrasEntre) << QStringLiteral("A  B C");
    QTest::newRow("ponto e vírgula") << int(Formato::PlanilhaAoFim) << QStringLiteral("A  B C;");
    QTest::newRow("ponto e vírgula entre")
        << int(Formato::ProgramaEntre) << QStringLiteral("A  B C");
  }
  void textoLimpoPeloRegistro() {
    QFETCH(int, formato);
    QFETCH(QString, esperado);
    const QString valor = EmCelulas(static_cast<Formato>(formato)) ? QStringLiteral("A\r\nB;C")
                                                                   : QStringLiteral("A\r\nB|C");
    const LeiauteLista l(QStringLiteral("T"), static_cast<Formato>(formato),
                         {campo(QStringLiteral("Texto")).de(Natureza::Texto)});
    QCOMPARE(RegistroLista(l, kAna).valor(0, valor).linha(), esperado);
  }

  // A line joins the values by the format's delimiter, empty values keeping their places.
  void linhaPorFormato_data() {
    QTest::addColumn<int>("formato");
    QTest::addColumn<QStringList>("valores");
    QTest::addColumn<QString>("linha");
    const QStringList meio{QStringLiteral("A"), QString(), QStringLiteral("C")};
    const QStringList fim{QStringLiteral("A"), QString(), QString()};
    QTest::newRow("barras, vazio no meio") << int(Formato::BarrasAoFim) << meio << "A||C|";
    QTest::newRow("barras, vazios no fim") << int(Formato::BarrasAoFim) << fim << "A|||";
    QTest::newRow("barras entre, vazio no meio") << int(Formato::BarrasEntre) << meio << "A||C";
    QTest::newRow("barras entre, vazios no fim") << int(Formato::BarrasEntre) << fim << "A||";
    QTest::newRow("ponto e vírgula, vazio no meio")
        << int(Formato::PlanilhaAoFim) << meio << "A;;C;";
    QTest::newRow("ponto e vírgula, vazios no fim") << int(Formato::ProgramaAoFim) << fim << "A;;;";
    QTest::newRow("ponto e vírgula entre, vazio no meio")
        << int(Formato::PlanilhaEntre) << meio << "A;;C";
    QTest::newRow("ponto e vírgula entre, vazios no fim")
        << int(Formato::ProgramaEntre) << fim << "A;;";
  }
  void linhaPorFormato() {
    QFETCH(int, formato);
    QFETCH(QStringList, valores);
    const LeiauteLista l(QStringLiteral("T"), static_cast<Formato>(formato),
                         {campo(QStringLiteral("Um")), campo(QStringLiteral("Dois")),
                          campo(QStringLiteral("Três"))});
    QTEST(RegistroLista(l, kAna).valores(valores).linha(), "linha");
  }

  // A day in a file's format is written as Qt writes it, the common parts in place and any
  // other format by Qt itself.
  void dataNoFormato_data() {
    QTest::addColumn<QDate>("dia");
    QTest::addColumn<QString>("formato");
    for (const QDate& dia : {QDate(2020, 3, 1), QDate(1999, 12, 31), QDate(2024, 2, 29),
                             QDate(1000, 1, 1), QDate(9999, 12, 31)})
      for (const char* formato :
           {"dd/MM/yyyy", "ddMMyyyy", "yyyyMMdd", "yyyy/MM/dd", "yyyy-MM-dd", "MMyyyy", "dd",
            "d/M/yy", "dd.MM.yyyy 'de' ddd", "yyyyy", "dd MMM yyyy", ""})
        QTest::addRow("%s %s", qPrintable(dia.toString(Qt::ISODate)), formato)
            << dia << QString::fromLatin1(formato);
    QTest::newRow("ano de três algarismos") << QDate(999, 5, 6) << QStringLiteral("dd/MM/yyyy");
    QTest::newRow("dia inválido") << QDate() << QStringLiteral("dd/MM/yyyy");
  }
  void dataNoFormato() {
    QFETCH(QDate, dia);
    QFETCH(QString, formato);
    QCOMPARE(DataNoFormato(dia, formato), dia.toString(formato));
  }

  // A refusing file: every fault of the record named at once, under its owner, with the value
  // as stored.
  void recusaNomeiaODono() {
    RegistroLista r(dirf(), kAna);
    r.valores({QStringLiteral("BPFDEC"), QStringLiteral("123.456.789-00"), QStringLiteral("  "),
               QStringLiteral("1205641336A"), QString()});
    const QStringList linhas = r.problemas().linhas(Gravidade::Recusa);
    QCOMPARE(linhas, QStringList{QStringLiteral("00000001 - ANA LIMA: CPF \"123.456.789-00\" "
                                                "inválido; Nome não informado; PIS "
                                                "\"1205641336A\" inválido")});
    QVERIFY_THROWS_EXCEPTION(ErroArquivo, r.linha());
  }

  // A file that publishes the register writes the value as it stands and names it; a masked
  // CPF that is wrong shows nothing.
  void publicacaoEscreveENomeia() {
    RegistroLista r(publicacao(), kAna);
    r.valores(
        {QStringLiteral("123456789-00"), QStringLiteral("123456789-00"), QStringLiteral("ANA")});
    QCOMPARE(r.linha(), QStringLiteral("123456789-00;;ANA;"));
    QVERIFY(!r.problemas().temRecusa());
    QVERIFY(r.problemas().avisos().contains(
        QStringLiteral("00000001 - ANA LIMA: CPF \"123456789-00\" inválido")));
    RegistroLista bom(publicacao(), kAna);
    bom.valores(
        {QStringLiteral("12345678909"), QStringLiteral("123.456.789-09"), QStringLiteral("ANA")});
    QCOMPARE(bom.linha(), QStringLiteral("123.456.789-09;***.456.789-**;ANA;"));
  }

  // SQL literals keep the name as typed, quotes and backslashes doubled; line breaks blank,
  // and the blanks around a name gone.
  void literalSql() {
    RegistroLista r(script(), kAna);
    r.valor(QStringLiteral("Nome"), QStringLiteral(" D'AVILA\r\nSOUZA\\\r\n"))
        .valor(QStringLiteral("Valor"), QStringLiteral("10.50"));
    QCOMPARE(r.textos(),
             (QStringList{QStringLiteral("'D''AVILA  SOUZA\\\\'"), QStringLiteral("10.50")}));
  }

  // A field may take part of the read digits (a telephone's DDD and number in two fields),
  // however the value was punctuated; the whole value is checked by its kind.
  void parteDosDigitos_data() {
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("linha");
    QTest::addColumn<bool>("recusado");
    QTest::newRow("pontuado") << "(82) 3221-1234"
                              << "82|32211234|" << false;
    QTest::newRow("celular") << "82 99876-5432"
                             << "82|998765432|" << false;
    QTest::newRow("sem DDD") << "3221-1234" << QString() << true;
  }
  void parteDosDigitos() {
    QFETCH(QString, guardado);
    QFETCH(QString, linha);
    QFETCH(bool, recusado);
    const LeiauteLista l(QStringLiteral("Telefone"), Formato::BarrasAoFim,
                         {campo(QStringLiteral("DDD")).de(Natureza::Telefone).parte(0, 2),
                          campo(QStringLiteral("Telefone")).de(Natureza::Telefone).parte(2)});
    RegistroLista r(l, kAna);
    r.valores({guardado, guardado});
    QCOMPARE(r.problemas().temRecusa(), recusado);
    if (!recusado) QCOMPARE(r.linha(), linha);
  }

  // An identifier in a receiver's field of so many digits: zeros in front beyond it go, a
  // significant digit refuses the record naming the value.
  void identificadorComLimite_data() {
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("linha");
    QTest::newRow("curto") << "123"
                           << "123|";
    QTest::newRow("no limite") << "00000042"
                               << "00000042|";
    QTest::newRow("zeros a mais") << "0000000042"
                                  << "00000042|";
    QTest::newRow("dígito a mais") << "100000042" << QString();
  }
  void identificadorComLimite() {
    QFETCH(QString, guardado);
    QFETCH(QString, linha);
    const LeiauteLista l(QStringLiteral("Limite"), Formato::BarrasAoFim,
                         {campo(QStringLiteral("matrícula")).de(Natureza::Matricula).ate(8)});
    RegistroLista r(l, kAna);
    r.valor(0, guardado);
    QCOMPARE(r.problemas().temRecusa(), linha.isNull());
    if (linha.isNull())
      QVERIFY2(r.problemas().recusa(QString()).contains(
                   QStringLiteral("matrícula \"100000042\" não cabe nas 8 posições do arquivo")),
               qPrintable(r.problemas().recusa(QString())));
    else
      QCOMPARE(r.linha(), linha);
  }

  // A field named in the file by a tag of its receiver is named in the messages as the clerk
  // knows it.
  void rotuloNasMensagens() {
    const LeiauteLista l(
        QStringLiteral("T"), Formato::Xml,
        {campo(QStringLiteral("PisPasep")).de(Natureza::Pis).chamado("PIS"),
         campo(QStringLiteral("NomeMae")).de(Natureza::Nome).chamado("nome da mãe")},
        Gravidade::Aviso);
    RegistroLista r(l, kAna);
    r.valores({QStringLiteral("123.45678.90-1"), QStringLiteral(" ")});
    QCOMPARE(r.problemas().linhas(Gravidade::Aviso),
             QStringList{QStringLiteral("00000001 - ANA LIMA: PIS \"123.45678.90-1\" inválido; "
                                        "nome da mãe não informado")});
  }

  // Accents and ordinals folded where the file asks only that (a web script): every other character
  // of the text kept, unlike the plain ASCII of a return; a code taken by its digits only.
  void acentosEDigitos() {
    const LeiauteLista l(QStringLiteral("T"), Formato::Sql,
                         {campo(QStringLiteral("Cargo")).de(Natureza::Texto).desacentuado(),
                          campo(QStringLiteral("Ascii")).de(Natureza::Texto).ascii(),
                          campo(QStringLiteral("RG")).soDigitos()});
    RegistroLista r(l, kAna);
    r.valores({QStringLiteral("PROFESSOR Nº 1 – ÇÃ"), QStringLiteral("PROFESSOR Nº 1 – ÇÃ"),
               QStringLiteral("12.345-X")});
    QCOMPARE(r.textos(),
             (QStringList{QStringLiteral("'PROFESSOR No 1 – CA'"),
                          QStringLiteral("'PROFESSOR No 1 - CA'"), QStringLiteral("'12345'")}));
  }

  // Two people under one document: what the layout makes of a wrong value, unless the field
  // says otherwise (a login key of a publication refuses).
  void duasPessoasNaChave_data() {
    QTest::addColumn<bool>("recusaAChave");
    QTest::newRow("como o leiaute") << false;
    QTest::newRow("recusa") << true;
  }
  void duasPessoasNaChave() {
    QFETCH(bool, recusaAChave);
    const CampoLista cpf = campo(QStringLiteral("CPF")).de(Natureza::Cpf);
    const LeiauteLista l(QStringLiteral("T"), Formato::Sql,
                         {recusaAChave ? cpf.chaveDaPessoa(Gravidade::Recusa) : cpf.chaveDaPessoa(),
                          campo(QStringLiteral("CPF errado")).de(Natureza::Cpf)},
                         Gravidade::Aviso);
    ListaProblemas arquivo;
    RegistroLista ana(l, kAna),
        beto(l, Dono::Servidor(QStringLiteral("2"), QStringLiteral("BETO")));
    ana.valores({QStringLiteral("123.456.789-09"), QStringLiteral("1")});
    beto.valores({QStringLiteral("12345678909"), QStringLiteral("1")});
    arquivo.junta(ana.problemas());
    arquivo.junta(beto.problemas());
    // The wrong CPF is still only named.
    QVERIFY(arquivo.avisos().contains(QStringLiteral("CPF errado \"1\" inválido")));
    QCOMPARE(arquivo.temRecusa(), recusaAChave);
    const QString duas = recusaAChave ? arquivo.recusa(QString()) : arquivo.avisos();
    QVERIFY2(duas.contains(QStringLiteral("00000001 - ANA LIMA; 2 - BETO")), qPrintable(duas));
  }

  // A record reused line after line and given the same texts again reads each line as the
  // first: a text with the delimiter and a line break is cleaned on every line, a registration
  // read once is read alike on the next lines and a different one is read anew.
  void valoresDadosDeNovo() {
    const LeiauteLista l(
        QStringLiteral("T"), Formato::BarrasEntre,
        {campo(QStringLiteral("Tipo")), campo(QStringLiteral("Texto")),
         campo(QStringLiteral("Matrícula")).de(Natureza::Matricula).ate(8).repetida()});
    const QString tipo = QString::fromLatin1("K300"), sujo = QString::fromLatin1("A|B\r\nC");
    RegistroLista r(l, {});
    QStringList linhas;
    for (const char* m : {"000123", "000123", "ABC", "000123", "123456789", "000124"}) {
      r.dono(kAna).valor(0, tipo).valor(1, sujo).valor(2, QString::fromLatin1(m));
      linhas << (r.problemas().temRecusa() ? QStringLiteral("recusado") : r.linha());
    }
    QCOMPARE(linhas, QStringList({"K300|A B  C|000123", "K300|A B  C|000123", "recusado",
                                  "K300|A B  C|000123", "recusado", "K300|A B  C|000124"}));
  }

  void campoEsquecidoRecusado() {
    RegistroLista r(dirf(), kAna);
    r.valor(QStringLiteral("Tipo"), QStringLiteral("X"));
    QVERIFY_THROWS_EXCEPTION(ErroArquivo, r.textos());
  }
};

QTEST_GUILESS_MAIN(TstRegistroLista)
#include "tst_registro_lista.moc"

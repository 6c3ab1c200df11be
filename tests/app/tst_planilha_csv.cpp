#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include "app/dados/Leituras.h"
#include "app/dados/uWin1252.h"
#include "app/planilha/PlanilhaCsv.h"
#include "support/SemSuperusuario.h"

using planilha::PlanilhaCsv;

namespace {

constexpr int kLinhas = 40;
constexpr int kColunas = 88;  // A .. CJ
constexpr int kLinhaEmBranco = 20;

QString letras(int coluna) {
  QString s;
  for (int n = coluna; n > 0; n = (n - 1) / 26)
    s.prepend(QChar(u'A' + (n - 1) % 26));
  return s;
}

// The sheet's cells: codes with leading zeros, amounts in both forms, accents, the three
// delimiters, quotes and a line break inside a cell, empty cells; row 20 wholly blank.
QString celulaEsperada(int linha, int coluna) {
  if (linha == kLinhaEmBranco) return {};
  switch ((linha * 7 + coluna) % 11) {
    case 0:
      return QStringLiteral("%1").arg(linha * 100 + coluna, 8, 10, QChar(u'0'));
    case 1:
      return QStringLiteral("1.234,56");
    case 2:
      return QStringLiteral("JOSÉ DA CONCEIÇÃO");
    case 3:
      return QStringLiteral("a;b");
    case 4:
      return QStringLiteral("c,d");
    case 5:
      return QStringLiteral("tab\there");
    case 6:
      return QStringLiteral("dito \"entre aspas\"");
    case 7:
      return QStringLiteral("duas\r\nlinhas");
    case 8:
      return {};
    case 9:
      return QStringLiteral(" com brancos ");
    default:
      return QStringLiteral("%1%2").arg(letras(coluna)).arg(linha);
  }
}

QString textoDaPlanilha(QChar delimitador) {
  QString texto;
  for (int l = 1; l <= kLinhas; ++l) {
    QStringList campos;
    for (int c = 1; c <= kColunas; ++c) {
      QString v = celulaEsperada(l, c);
      if (v.contains(u';') || v.contains(u',') || v.contains(u'\t') || v.contains(u'"') ||
          v.contains(u'\n'))
        v = u'"' + QString(v).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
      campos << v;
    }
    texto += campos.join(delimitador) + QStringLiteral("\r\n");
  }
  // Trailing rows of empty cells, as spreadsheet programs leave them, are not used rows.
  texto += QString(kColunas - 1, delimitador) + QStringLiteral("\r\n\r\n");
  return texto;
}

}  // namespace

class TstPlanilhaCsv : public QObject {
  Q_OBJECT

 private slots:
  void mesmasCelulasEmQualquerFormato_data() {
    QTest::addColumn<QString>("delimitador");
    QTest::addColumn<QString>("codificacao");
    for (const QString& d : {QStringLiteral(";"), QStringLiteral(","), QStringLiteral("\t")})
      for (const QString& c :
           {QStringLiteral("win1252"), QStringLiteral("utf8-marca"), QStringLiteral("utf8"),
            QStringLiteral("utf16le-marca"), QStringLiteral("utf16be-marca")})
        QTest::addRow("%s %s", d == u"\t" ? "tab" : qPrintable(d), qPrintable(c)) << d << c;
  }
  void mesmasCelulasEmQualquerFormato() {
    QFETCH(QString, delimitador);
    QFETCH(QString, codificacao);
    const QString texto = textoDaPlanilha(delimitador[0]);
    QByteArray bytes;
    if (codificacao == u"win1252")
      bytes = win1252::codificarOuFalhar(texto);
    else if (codificacao == u"utf8-marca")
      bytes = QByteArray("\xEF\xBB\xBF") + texto.toUtf8();
    else if (codificacao == u"utf16le-marca")
      bytes = QByteArray("\xFF\xFE") + QStringEncoder(QStringEncoder::Utf16LE).encode(texto);
    else if (codificacao == u"utf16be-marca")
      bytes = QByteArray("\xFE\xFF") + QStringEncoder(QStringEncoder::Utf16BE).encode(texto);
    else
      bytes = texto.toUtf8();
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("planilha.csv"));
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();

    const PlanilhaCsv p = PlanilhaCsv::abre(caminho);
    QCOMPARE(p.delimitador(), delimitador[0]);
    QCOMPARE(p.ultimaLinha(), kLinhas);
    QVERIFY(p.linhaVazia(kLinhaEmBranco));
    for (int l = 1; l <= kLinhas; ++l)
      for (int c = 1; c <= kColunas; ++c)
        if (p.celula(l, letras(c)) != celulaEsperada(l, c))
          QFAIL(qPrintable(QStringLiteral("%1%2: \"%3\" em vez de \"%4\"")
                               .arg(letras(c))
                               .arg(l)
                               .arg(p.celula(l, letras(c)), celulaEsperada(l, c))));
    QCOMPARE(p.celula(1, QStringLiteral("CJ")), celulaEsperada(1, 88));
    QCOMPARE(p.celula(kLinhas + 1, QStringLiteral("A")), QString());
    QCOMPARE(p.celula(1, QStringLiteral("CK")), QString());
  }

  void colunasPorLetras() {
    QCOMPARE(planilha::NumeroColuna(u"A"), 1);
    QCOMPARE(planilha::NumeroColuna(u"Z"), 26);
    QCOMPARE(planilha::NumeroColuna(u"AA"), 27);
    QCOMPARE(planilha::NumeroColuna(u"CJ"), 88);
    QCOMPARE(planilha::NumeroColuna(u"c"), 3);
    QCOMPARE(planilha::NumeroColuna(u"A1"), 0);
    QCOMPARE(planilha::NumeroColuna(u""), 0);
  }

  void arquivoIlegivel() {
    QTemporaryDir dir;
    try {
      PlanilhaCsv::abre(dir.filePath(QStringLiteral("nao-existe.csv")));
      QFAIL("um arquivo inexistente foi lido");
    } catch (const planilha::ErroPlanilha& e) {
      QVERIFY(!e.texto().isEmpty());
    }
  }

  // A file with NULs and no mark (UTF-16 saved without it, a binary file) is no text: refused
  // naming the file, never read as cells full of NULs.
  void semMarcaComNulNaoETexto_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("UTF-16 sem marca")
        << QByteArray(QStringEncoder(QStringEncoder::Utf16LE).encode(QStringLiteral("101;ESCOLA")));
    QTest::newRow("binário") << QByteArray("PK\x03\x04\x00\x00", 6);
  }
  void semMarcaComNulNaoETexto() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("codigos.csv"));
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    try {
      PlanilhaCsv::abre(caminho);
      QFAIL("lido como texto");
    } catch (const planilha::ErroPlanilha& e) {
      QCOMPARE(e.texto(), QStringLiteral("O arquivo %1 não pôde ser lido: ele não é um arquivo "
                                         "de texto.")
                              .arg(caminho));
    }
  }

  // A sheet the account may not read: the cause in Portuguese and what to do.
  void semPermissaoDeLeitura() {
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("codigos.csv"));
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("101;ESCOLA\r\n");
    f.close();
    QVERIFY(QFile::setPermissions(caminho, QFile::Permissions()));
    SemSuperusuario conta;
    try {
      PlanilhaCsv::abre(caminho);
      QFAIL("lida sem permissão");
    } catch (const planilha::ErroPlanilha& e) {
      QCOMPARE(e.texto(),
               QStringLiteral("O arquivo %1 não pôde ser lido: o usuário do computador que usa "
                              "o sistema não tem permissão de leitura nele. Dê ao usuário do "
                              "computador que usa o sistema permissão de leitura em %1.")
                   .arg(caminho));
    }
  }

  void planilhaVazia() {
    const PlanilhaCsv p = PlanilhaCsv::deBytes(QByteArray(";;;\r\n\r\n"));
    QCOMPARE(p.ultimaLinha(), 0);
  }

  // Quotes where a spreadsheet program would not put them, line ends of every kind and a last
  // line without one: the cells as RFC 4180 reads them, whichever row was read before.
  void aspasEFinsDeLinha_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QStringList>>("linhas");
    QTest::newRow("aspas no meio do campo")
        << QByteArray("a\"b;c\"d;e\r\n") << QList<QStringList>{{"ab;cd", "e"}};
    QTest::newRow("aspas vazias e dobradas")
        << QByteArray("\"\";\"\"\"\"\"\";\"x\"\"\"\n") << QList<QStringList>{{"", "\"\"", "x\""}};
    QTest::newRow("CR sozinho, LF sozinho, linha vazia, sem fim na última")
        << QByteArray("1;2\r3;4\n\n5") << QList<QStringList>{{"1", "2"}, {"3", "4"}, {""}, {"5"}};
    QTest::newRow("aspas nunca fechadas")
        << QByteArray("1;\"2\r\n3") << QList<QStringList>{{"1", "2\r\n3"}};
    QTest::newRow("UTF-8 com aspas curvas")
        << QStringLiteral("“JOÃO”;€ 10\r\n").toUtf8() << QList<QStringList>{{"“JOÃO”", "€ 10"}};
  }
  void aspasEFinsDeLinha() {
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QStringList>, linhas);
    const PlanilhaCsv p = PlanilhaCsv::deBytes(bytes);
    QCOMPARE(p.ultimaLinha(), int(linhas.size()));
    // Last row first, so that each row is split again after another.
    for (int l = int(linhas.size()); l >= 1; --l) {
      const QStringList& esperadas = linhas[l - 1];
      for (int c = 1; c <= esperadas.size() + 1; ++c)
        QCOMPARE(p.celula(l, c), c <= esperadas.size() ? esperadas[c - 1] : QString());
      QCOMPARE(p.celula(1, 1), linhas[0][0]);
    }
  }

  // A refusal quotes at most the first 60 characters of a cell.
  void trechoDaCelula() {
    const QString longa = QString(60, u'x') + QStringLiteral("TUDO ISTO FICA DE FORA");
    QCOMPARE(planilha::TrechoDaCelula(longa), QString(60, u'x') + QStringLiteral("…"));
    QCOMPARE(planilha::TrechoDaCelula(QString(60, u'y')), QString(60, u'y'));
    QCOMPARE(planilha::TrechoDaCelula(QString()), QString());
  }

  // An amount cell is ambiguous only in a sheet separated by commas, outside quotes and
  // without a decimal point: there "10,00" arrives as "10" and "00".
  void valorAmbiguo_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<bool>>("ambiguos");  // cells B, C, D, E of row 1
    QTest::newRow("vírgulas") << QByteArray("a,10,00,\"10,00\",10.5\r\n")
                              << QList<bool>{true, true, false, false};
    QTest::newRow("vírgulas, brancos e aspas")
        << QByteArray("a, 1.234,\"5\" , 0.05 ,\r\n") << QList<bool>{true, false, false, false};
    QTest::newRow("ponto e vírgula")
        << QByteArray("a;10;00;1.234;\r\n") << QList<bool>{false, false, false, false};
    QTest::newRow("tabulação") << QByteArray("a\t10\t00\t\t\r\n")
                               << QList<bool>{false, false, false, false};
  }
  void valorAmbiguo() {
    QFETCH(QByteArray, bytes);
    QFETCH(QList<bool>, ambiguos);
    const PlanilhaCsv p = PlanilhaCsv::deBytes(bytes);
    for (int c = 2; c <= 5; ++c)
      QVERIFY2(planilha::ValorAmbiguo(p, 1, c) == ambiguos[c - 2], qPrintable(p.celula(1, c)));
    try {
      planilha::RecusaValorAmbiguo(p, 1, 2, QStringLiteral("B"));
      QFAIL("não recusou");
    } catch (const planilha::ErroImportacao& e) {
      QVERIFY2(e.texto().startsWith(
                   QStringLiteral("Atenção, linha 1, coluna B da planilha: valor ambíguo (\"")),
               qPrintable(e.texto()));
    }
  }

  // How many cells a row has, whether a cell is quoted, and blank rows read as the text, not
  // as bytes: a no-break blank is a blank, a quoted quote is not.
  void celulasELinhasEmBranco() {
    const PlanilhaCsv p = PlanilhaCsv::deBytes(
        QStringLiteral("a;\"b\";;\r\n ; \t;\"  \"\r\n\u00A0;\r\n;\"\"\"\"\r\nx").toUtf8());
    QCOMPARE(p.colunas(1), 4);
    QCOMPARE(p.colunas(2), 3);
    QCOMPARE(p.colunas(9), 0);
    QVERIFY(!p.entreAspas(1, 1));
    QVERIFY(p.entreAspas(1, 2));
    QVERIFY(!p.entreAspas(1, 5));
    QVERIFY(!p.linhaEmBranco(1));
    QVERIFY(p.linhaEmBranco(2));
    QVERIFY(p.linhaEmBranco(3));
    QVERIFY(!p.linhaEmBranco(4));
    QVERIFY(!p.linhaEmBranco(5));
  }

  void valores_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<qint64>("centavos");  // -1: not an amount
    QTest::newRow("milhar e vírgula") << "1.234,56" << qint64(123456);
    QTest::newRow("vírgula") << "1234,56" << qint64(123456);
    QTest::newRow("ponto decimal") << "1234.56" << qint64(123456);
    QTest::newRow("inteiro") << "1234" << qint64(123400);
    QTest::newRow("um decimal com ponto") << "150.5" << qint64(15050);
    QTest::newRow("milhões") << "1.234.567,89" << qint64(123456789);
    QTest::newRow("brancos") << "  99,90 " << qint64(9990);
    QTest::newRow("ponto fora do milhar") << "12.3,45" << qint64(-1);
    QTest::newRow("vírgula de milhar") << "1,234.56" << qint64(-1);
    QTest::newRow("três decimais") << "1234.567" << qint64(-1);
    QTest::newRow("vazio") << "" << qint64(-1);
    QTest::newRow("texto") << "VALOR" << qint64(-1);
  }
  void valores() {
    QFETCH(QString, texto);
    QFETCH(qint64, centavos);
    const auto v = leitura::Valor(texto);
    if (centavos < 0) {
      QVERIFY(!v.has_value());
    } else {
      QVERIFY(v.has_value());
      QCOMPARE(v->centavos(), centavos);
    }
  }
};

QTEST_GUILESS_MAIN(TstPlanilhaCsv)
#include "tst_planilha_csv.moc"

/*
 * Tests the CSV sheet reader, its layout and amount checks, and the parsing of amounts into
 * centavos. Sheets are built as text, turned into bytes in several encodings, and read through
 * PlanilhaCsv::abre from a temporary file or through deBytes from memory; the cells read are then
 * compared with the expected ones. Refusals are tested by catching ErroPlanilha where the file
 * cannot be opened or is no text, and ErroImportacao where its content is at fault, and comparing
 * the message. Most tests are data driven: a slot ending in _data fills a table, and QtTest runs
 * the slot of the same name once for each row.
 */
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include "app/dados/Leituras.h"
#include "app/dados/uWin1252.h"
#include "app/planilha/PlanilhaCsv.h"
#include "support/NomesReais.h"
#include "support/SemSuperusuario.h"

using planilha::PlanilhaCsv;

namespace {

constexpr int kLinhas = 40;
// 88 is 8 times 11, and celulaEsperada picks among 11 kinds of cell, so each row that is not blank
// holds every kind eight times. The last column is also checked by its letters, "CJ", so the two
// must change together.
constexpr int kColunas = 88;  // A .. CJ
// Must lie between two rows with text: the test expects the row to be empty and still counted,
// which holds only while a used row follows it.
constexpr int kLinhaEmBranco = 20;

// Turns a column number counted from 1 into its letters. There is no zero digit, hence the n - 1
// in both steps. For 88, 87 % 26 = 9 gives J and n becomes 87 / 26 = 3; then 2 % 26 = 2 gives C
// and n becomes 0, so "CJ". Zero or a negative number gives an empty string.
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
  // Each row shifts the pattern by 7 columns, so a kind of cell does not stay in one column. Row
  // 1, column 4 gives 11 % 11 = 0, which is the code "00000104"; row 1, column 1 gives 8, an empty
  // cell.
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

// Writes the expected cells as CSV text with CRLF line ends. The blank row comes out as 87
// delimiters, which is 88 empty cells.
QString textoDaPlanilha(QChar delimitador) {
  QString texto;
  for (int l = 1; l <= kLinhas; ++l) {
    QStringList campos;
    for (int c = 1; c <= kColunas; ++c) {
      QString v = celulaEsperada(l, c);
      // A cell holding any of the three delimiters is quoted, whichever one is in use, so the
      // cells are written alike in all the sheets. Inner quotes are doubled first and the outer
      // pair added after, or the outer pair would be doubled too.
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

// The private slots are the test functions that QtTest finds through the meta-object, so a slot
// renamed without its _data partner loses its table of cases.
class TstPlanilhaCsv : public QObject {
  Q_OBJECT

 private slots:
  void mesmasCelulasEmQualquerFormato_data() {
    QTest::addColumn<QString>("delimitador");
    QTest::addColumn<QString>("codificacao");
    // Crosses 3 delimiters with 5 encodings, giving 15 cases. The tab is spelled out in the case
    // name so that it can be read in the test log.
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
    // QStringEncoder writes no byte order mark by default, so the marks are put in front by hand.
    // The plain "utf8" case falls to the last branch and leaves the reader to find the encoding
    // without a mark.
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
    // Closing flushes the buffered bytes to disk; the reader opens the file by its path and could
    // otherwise find it short.
    f.close();

    const PlanilhaCsv p = PlanilhaCsv::abre(caminho);
    QCOMPARE(p.delimitador(), delimitador[0]);
    // The text ends with a row of 88 empty cells and an empty line. Both come after row 40 and
    // must not raise the count.
    QCOMPARE(p.ultimaLinha(), kLinhas);
    QVERIFY(p.linhaVazia(kLinhaEmBranco));
    // Compares by hand so that a failure names the cell, such as "CJ1", with both values. Asking
    // by letters also exercises the reader's own conversion of letters to numbers.
    for (int l = 1; l <= kLinhas; ++l)
      for (int c = 1; c <= kColunas; ++c)
        if (p.celula(l, letras(c)) != celulaEsperada(l, c))
          QFAIL(qPrintable(QStringLiteral("%1%2: \"%3\" em vez de \"%4\"")
                               .arg(letras(c))
                               .arg(l)
                               .arg(p.celula(l, letras(c)), celulaEsperada(l, c))));
    // Row 1, column 88 gives 95 % 11 = 7, the cell with a line break inside, so the last cell of
    // the row is also a quoted one that spans two physical lines.
    QCOMPARE(p.celula(1, QStringLiteral("CJ")), celulaEsperada(1, 88));
    // A row past the last or a column past the row's end reads as an empty string, not as an
    // error.
    QCOMPARE(p.celula(kLinhas + 1, QStringLiteral("A")), QString());
    QCOMPARE(p.celula(1, QStringLiteral("CK")), QString());
  }

  // The inverse of letras: AA is 1 * 26 + 1 = 27 and CJ is 3 * 26 + 10 = 88. Lower case counts as
  // upper case, and 0, which is no column, stands for text that is not all letters or is empty.
  void colunasPorLetras() {
    QCOMPARE(planilha::NumeroColuna(u"A"), 1);
    QCOMPARE(planilha::NumeroColuna(u"Z"), 26);
    QCOMPARE(planilha::NumeroColuna(u"AA"), 27);
    QCOMPARE(planilha::NumeroColuna(u"CJ"), 88);
    QCOMPARE(planilha::NumeroColuna(u"c"), 3);
    QCOMPARE(planilha::NumeroColuna(u"A1"), 0);
    QCOMPARE(planilha::NumeroColuna(u""), 0);
  }

  // A missing file must raise ErroPlanilha with some text. QFAIL after the call is reached only if
  // nothing was thrown, and the other refusal tests use the same pattern.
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
  // A sheet without a mark is read as the one reader of inbound text judges its lines: real
  // names saved in UTF-8 or in Windows-1252 read as written; a Windows-1252 line that is UTF-8
  // by accident ("IPÊ–RS" is CA 96, "ʖ" in UTF-8) reads as Windows-1252.
  void nomesNasDuasCodificacoes_data() {
    QTest::addColumn<QString>("nome");
    for (const QString& n : teste::NomesReais())
      QTest::newRow(qPrintable(n)) << n;
  }
  void nomesNasDuasCodificacoes() {
    QFETCH(QString, nome);
    // The name is written without quotes, between two plain rows. Reading "OUTRO" in row 3
    // afterwards shows that the name's bytes did not disturb the rows that follow.
    const QString texto = QStringLiteral("NOME;N\r\n") + nome + QStringLiteral(";1\r\nOUTRO;2\r\n");
    QList<QByteArray> formas{texto.toUtf8()};
    // Some names have letters that Windows-1252 lacks; those are tried in UTF-8 only, since they
    // cannot be encoded the other way.
    if (win1252::representavel(nome)) formas << win1252::codificarOuFalhar(texto);
    for (const QByteArray& bytes : formas) {
      const PlanilhaCsv p = PlanilhaCsv::deBytes(bytes);
      QCOMPARE(p.celula(2, QStringLiteral("A")), nome);
      QCOMPARE(p.celula(3, QStringLiteral("A")), QStringLiteral("OUTRO"));
    }
  }

  // In UTF-16 each ASCII letter of "101;ESCOLA" carries a NUL byte, and that is what gives the
  // unmarked text away. The second case passes its length, 6, because a QByteArray built from the
  // literal alone would stop at the first NUL and hold none.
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
      // Compares the whole message, path included, so a change of wording in the reader has to be
      // made here too.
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
    // The file is written first and loses its permissions after, since it could not be opened for
    // writing the other way round.
    QVERIFY(QFile::setPermissions(caminho, QFile::Permissions()));
    // On Unix a superuser reads a file whatever its permissions, and then no refusal would come.
    // The object has to be alive during the call to abre; being declared after dir, it is
    // destroyed before the temporary folder is removed.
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

  // Rows made only of empty cells do not count as used, so a sheet with nothing else has 0 as its
  // last row.
  void planilhaVazia() {
    const PlanilhaCsv p = PlanilhaCsv::deBytes(QByteArray(";;;\r\n\r\n"));
    QCOMPARE(p.ultimaLinha(), 0);
  }

  // Quotes where a spreadsheet program would not put them, line ends of every kind and a last
  // line without one: the cells as RFC 4180 reads them, whichever row was read before.
  void aspasEFinsDeLinha_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QStringList>>("linhas");
    // A quote opens a quoted cell only as its first character: anywhere else it is one.
    QTest::newRow("aspas no meio do campo")
        << QByteArray("a\"b;c\"d;e\r\n") << QList<QStringList>{{"a\"b", "c\"d", "e"}};
    // If the quote after JOS opened a quoted cell, the rest of the text would be swallowed into it
    // and rows 2 and 3 would be lost.
    QTest::newRow("aspas no meio, linhas seguintes intactas")
        << QByteArray("1;JOS\"E;10\r\n2;ANA;20\r\n3;RUI;30\r\n")
        << QList<QStringList>{{"1", "JOS\"E", "10"}, {"2", "ANA", "20"}, {"3", "RUI", "30"}};
    // Blanks and a tab between the closing quote and the delimiter or line end are dropped and do
    // not become part of the cell. The tab is mere blank space here because the sheet is separated
    // by semicolons.
    QTest::newRow("brancos depois das aspas que fecham")
        << QByteArray("\"a;b\"  ;\"c\"\t\r\n") << QList<QStringList>{{"a;b", "c"}};
    // The closing \x1A must be neither a third cell nor a second row: the expected last row is 1.
    QTest::newRow("marca de fim de arquivo do DOS")
        << QByteArray("1;2\r\n\x1A") << QList<QStringList>{{"1", "2"}};
    // Inside the outer pair each two quotes stand for one. The second cell has six: the outer two
    // go and the four left make two. The third cell, x followed by a doubled quote, reads as x and
    // one quote.
    QTest::newRow("aspas vazias e dobradas")
        << QByteArray("\"\";\"\"\"\"\"\";\"x\"\"\"\n") << QList<QStringList>{{"", "\"\"", "x\""}};
    // Four rows: CR alone and LF alone each end one, the empty line counts as a row because a used
    // one follows, and the last row needs no line end.
    QTest::newRow("CR sozinho, LF sozinho, linha vazia, sem fim na última")
        << QByteArray("1;2\r3;4\n\n5") << QList<QStringList>{{"1", "2"}, {"3", "4"}, {""}, {"5"}};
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
      // Goes one cell past the end of the row, which must read as empty and not as a cell left
      // over from the row split before.
      for (int c = 1; c <= esperadas.size() + 1; ++c)
        QCOMPARE(p.celula(l, c), c <= esperadas.size() ? esperadas[c - 1] : QString());
      // Going back to the first row after each one checks that its cells are still found once
      // another row has been read.
      QCOMPARE(p.celula(1, 1), linhas[0][0]);
    }
  }

  // The well-formed cases of the public csv-spectrum suite, read as the suite says (its first
  // row is the heading its JSON keys come from). It separates by ","; the reader finds it.
  void csvSpectrum_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QStringList>>("linhas");
    // The comma inside the quotes does not separate, so row 2 has 5 cells and not 6.
    QTest::newRow("comma_in_quotes")
        << QByteArray("first,last,address,city,zip\nJohn,Doe,120 any st.,\"Anytown, WW\",08123\n")
        << QList<QStringList>{{"first", "last", "address", "city", "zip"},
                              {"John", "Doe", "120 any st.", "Anytown, WW", "08123"}};
    // A pair of quotes with nothing inside is an empty cell that still counts: row 2 must have 3
    // columns.
    QTest::newRow("empty") << QByteArray("a,b,c\n1,\"\",\"\"\n2,3,4\n")
                           << QList<QStringList>{{"a", "b", "c"}, {"1", "", ""}, {"2", "3", "4"}};
    QTest::newRow("empty_crlf") << QByteArray("a,b,c\r\n1,\"\",\"\"\r\n2,3,4\r\n")
                                << QList<QStringList>{
                                       {"a", "b", "c"}, {"1", "", ""}, {"2", "3", "4"}};
    QTest::newRow("escaped_quotes")
        << QByteArray("a,b\n1,\"ha \"\"ha\"\" ha\"\n3,4\n")
        << QList<QStringList>{{"a", "b"}, {"1", "ha \"ha\" ha"}, {"3", "4"}};
    QTest::newRow("json")
        << QByteArray(
               "key,val\n1,\"{\"\"type\"\": \"\"Point\"\", \"\"coordinates\"\": [102.0, "
               "0.5]}\"\n")
        << QList<QStringList>{{"key", "val"},
                              {"1", "{\"type\": \"Point\", \"coordinates\": [102.0, 0.5]}"}};
    // The degree sign as a Windows-1252 byte; no line end after the last line.
    QTest::newRow("location_coordinates")
        << QByteArray(
               "Contact Phone Number,Location Coordinates,Cities,Counties\n02095257564,"
               "37\xB0"
               "36'37.8\"N 121\xB0"
               "2'17.9\"W,Modesto,Stanislaus")
        << QList<QStringList>{
               {"Contact Phone Number", "Location Coordinates", "Cities", "Counties"},
               {"02095257564", QStringLiteral("37°36'37.8\"N 121°2'17.9\"W"), "Modesto",
                "Stanislaus"}};
    // A line break inside quotes belongs to the cell, so five physical lines make four rows.
    QTest::newRow("newlines") << QByteArray("a,b,c\n1,2,3\n\"Once upon \na time\",5,6\n7,8,9\n")
                              << QList<QStringList>{{"a", "b", "c"},
                                                    {"1", "2", "3"},
                                                    {"Once upon \na time", "5", "6"},
                                                    {"7", "8", "9"}};
    // The break inside the cell stays CRLF, as it was written; it is not reduced to LF.
    QTest::newRow("newlines_crlf")
        << QByteArray("a,b,c\r\n1,2,3\r\n\"Once upon \r\na time\",5,6\r\n7,8,9\r\n")
        << QList<QStringList>{{"a", "b", "c"},
                              {"1", "2", "3"},
                              {"Once upon \r\na time", "5", "6"},
                              {"7", "8", "9"}};
    QTest::newRow("quotes_and_newlines")
        << QByteArray("a,b\n1,\"ha \n\"\"ha\"\" \nha\"\n3,4\n")
        << QList<QStringList>{{"a", "b"}, {"1", "ha \n\"ha\" \nha"}, {"3", "4"}};
    QTest::newRow("simple") << QByteArray("a,b,c\n1,2,3\n")
                            << QList<QStringList>{{"a", "b", "c"}, {"1", "2", "3"}};
    QTest::newRow("simple_crlf") << QByteArray("a,b,c\r\n1,2,3\r\n")
                                 << QList<QStringList>{{"a", "b", "c"}, {"1", "2", "3"}};
    QTest::newRow("utf8") << QStringLiteral("a,b,c\n1,2,3\n4,5,ʤ").toUtf8()
                          << QList<QStringList>{
                                 {"a", "b", "c"}, {"1", "2", "3"}, {"4", "5", QStringLiteral("ʤ")}};
  }
  void csvSpectrum() {
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QStringList>, linhas);
    const PlanilhaCsv p = PlanilhaCsv::deBytes(bytes);
    QCOMPARE(p.delimitador(), QChar(u','));
    QCOMPARE(p.ultimaLinha(), int(linhas.size()));
    for (int l = 1; l <= int(linhas.size()); ++l) {
      // The number of cells is checked apart from their values because reading past the end gives
      // an empty string, so a missing empty cell at the end of a row would otherwise pass
      // unnoticed.
      QCOMPARE(p.colunas(l), int(linhas[l - 1].size()));
      for (int c = 1; c <= int(linhas[l - 1].size()); ++c)
        QCOMPARE(p.celula(l, c), linhas[l - 1][c - 1]);
    }
  }

  // Bytes that are no sheet are refused whole, naming each line (and column) at fault, never
  // read into another row's cells or as other letters.
  void bytesQueNaoSaoPlanilha_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("falhas");  // the refusal's lines
    // The same name in both encodings: É takes two bytes in UTF-8 and one in Windows-1252, and
    // that single byte followed by ";" is not valid UTF-8. This is how a line can be told to be in
    // one or the other.
    const QByteArray joseUtf8 = QStringLiteral("JOSÉ").toUtf8();
    const QByteArray jose1252 = win1252::codificarOuFalhar(QStringLiteral("JOSÉ"));
    QTest::newRow("texto depois das aspas que fecham")
        << QByteArray("a;\"b\"c;d\r\n2;3;4\r\n")
        << QStringList{"Linha 1, coluna B: há texto depois das aspas que fecham a célula"};
    // The open quote runs to the end of the text, taking in the rows below, but the fault is
    // reported once, at the cell where the quote opens.
    QTest::newRow("aspas abertas até o fim")
        << QByteArray("1;2\r\n3;\"4\r\n5;6\r\n7;8\r\n")
        << QStringList{"Linha 2, coluna B: as aspas que abrem a célula não se fecham"};
    QTest::newRow("UTF-8 com uma linha em Windows-1252")
        << QByteArray("NOME;N\r\n" + joseUtf8 + ";1\r\n" + joseUtf8 + ";2\r\n" + jose1252 +
                      ";3\r\n")
        << QStringList{"A linha 4 está em Windows-1252 (ANSI), e o resto do arquivo em UTF-8"};
    QTest::newRow("Windows-1252 com linhas em UTF-8")
        << QByteArray("NOME;N\r\n" + joseUtf8 + ";1\r\n" + jose1252 + ";2\r\n" + joseUtf8 +
                      ";3\r\n" + jose1252 + ";4\r\n" + jose1252 + ";5\r\n")
        << QStringList{"As linhas 2 e 4 estão em UTF-8, e o resto do arquivo em Windows-1252"};
    // The literal is split after \xBF because the C that follows is a hexadecimal digit and would
    // be taken as part of the escape. Other cases here are split for the same reason.
    QTest::newRow("marca de UTF-8 no meio")
        << QByteArray(
               "A;B\r\n\xEF\xBB\xBF"
               "C;D\r\n")
        << QStringList{"Linha 2, coluna A: marca de início de texto Unicode (BOM) no meio"};
    QTest::newRow("marca de UTF-16 no meio")
        << QByteArray("\xFF\xFE") + QStringEncoder(QStringEncoder::Utf16LE)
                                        .encode(QStringLiteral("A;B\r\nC;\uFEFFD\r\n"))
        << QStringList{"Linha 2, coluna B: marca de início de texto Unicode (BOM) no meio"};
    // The mark at the start settles the encoding: a line that is not valid UTF-8 is then a fault
    // of its own, and is not judged as Windows-1252 as it would be without the mark.
    QTest::newRow("UTF-8 com marca e um byte de Windows-1252")
        << QByteArray(
               "\xEF\xBB\xBF"
               "A;B\r\n" +
               jose1252 + ";1\r\n")
        << QStringList{"Linha 2, coluna A: bytes que não são texto Unicode"};
    // UTF-16 units take two bytes, so the single byte added at the end leaves half a unit,
    // reported at the cell where the text stops.
    QTest::newRow("UTF-16 com meia letra no fim")
        << QByteArray("\xFF\xFE") +
               QStringEncoder(QStringEncoder::Utf16LE).encode(QStringLiteral("A;B\r\nC;D")) +
               QByteArray("E")
        << QStringList{"Linha 2, coluna B: bytes que não são texto Unicode"};
    // The two bytes are, in little-endian order, the unit 0xD83D, the first half of a surrogate
    // pair; a ";" follows where the second half should be.
    QTest::newRow("UTF-16 com metade de um par")
        << QByteArray("\xFF\xFE") +
               QStringEncoder(QStringEncoder::Utf16LE).encode(QStringLiteral("A;B\r\n")) +
               QByteArray("\x3D\xD8", 2) +
               QStringEncoder(QStringEncoder::Utf16LE).encode(QStringLiteral(";X\r\n"))
        << QStringList{"Linha 2, coluna A: bytes que não são texto Unicode"};
    QTest::newRow("caractere de controle")
        << QByteArray(
               "A;B\x01"
               "C\r\n")
        << QStringList{"Linha 1, coluna B: caractere de controle \\x01"};
    // The message gives the character's code, 85, and not the two bytes that carry it in UTF-8.
    QTest::newRow("controle C1 em UTF-8")
        << QByteArray("A;" + joseUtf8 + "\xC2\x85\r\n")
        << QStringList{"Linha 1, coluna B: caractere de controle \\x85"};
    QTest::newRow("byte que o Windows-1252 não tem")
        << QByteArray("A;B\x81\r\n") << QStringList{"Linha 1, coluna B: byte \\x81"};
    QTest::newRow("uma falha por linha")
        << QByteArray("A;\"B\"x\r\nC\x02;D\r\nE;F\r\n")
        << QStringList{"Linha 1, coluna B: há texto depois das aspas",
                       "Linha 2, coluna A: caractere de controle \\x02"};
  }
  void bytesQueNaoSaoPlanilha() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, falhas);
    try {
      PlanilhaCsv::deBytes(bytes);
      QFAIL("lida como planilha");
    } catch (const planilha::ErroImportacao& e) {
      const QStringList linhas = e.texto().split(u'\n');
      QCOMPARE(linhas.value(0), QStringLiteral("Atenção, a planilha não pode ser lida como está:"));
      // Besides the faults, the message has three lines: the heading, an empty line and the
      // closing sentence. Checking the size first also keeps the index i + 1 below within the
      // list.
      QCOMPARE(linhas.size(), int(falhas.size()) + 3);
      // Only the start of each line is compared, so the hints that may follow a fault can change
      // without breaking the cases.
      for (int i = 0; i < falhas.size(); ++i)
        QVERIFY2(linhas[i + 1].startsWith(falhas[i]), qPrintable(linhas[i + 1]));
      QVERIFY(e.texto().endsWith(QStringLiteral("\n\nNada foi importado.")));
    }
  }

  // A sheet by its layout: a data line short of the cells every line has, something past the
  // layout's last column, and a last line without a line end that stops within the columns
  // read (it may have been cut in the middle of a cell) are refused, each named; empty cells
  // past the layout and an unended last line that goes on past what is read are taken.
  void leiaute_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("largura");  // 0: the heading's
    QTest::addColumn<QStringList>("falhas");
    QTest::newRow("bem formada") << QByteArray("A;B;C\r\n1;2;3\r\n4;5;6\r\n") << 3 << QStringList{};
    // A cell past the layout that holds only a blank, as in the last row, counts as empty too.
    QTest::newRow("células vazias além do leiaute")
        << QByteArray("A;B;C\r\n1;2;3;;\r\n4;5;6; ;\r\n") << 3 << QStringList{};
    QTest::newRow("linha em branco no meio")
        << QByteArray("A;B;C\r\n1;2;3\r\n;;\r\n4;5;6\r\n") << 3 << QStringList{};
    QTest::newRow("linha curta")
        << QByteArray("A;B;C\r\n1;2;3\r\n4\r\n7;8;9\r\n") << 3
        << QStringList{
               "Linha 3: tem 1 célula, e cada linha da planilha de teste vai ao menos "
               "até a coluna B"};
    QTest::newRow("linha longa")
        << QByteArray("A;B;C\r\n1;2;3;x\r\n4;5;6\r\n") << 3
        << QStringList{
               "Linha 2, coluna D: \"x\" depois da coluna C, onde termina o leiaute da "
               "planilha de teste"};
    // With a width of 0 the heading sets the limit: it has four cells, so D is the last column and
    // the 8 in E is past it.
    QTest::newRow("além do cabeçalho")
        << QByteArray("A;B;C;D\r\n1;2;3;4\r\n4;5;6;7;8\r\n") << 0
        << QStringList{"Linha 3, coluna E: \"8\" depois da coluna D"};
    // The 6 is complete as far as the reader can tell, but it might be the start of a longer
    // number such as 60, so the row is refused even though it has all three cells.
    QTest::newRow("última linha sem fim de linha, cortada")
        << QByteArray("A;B;C\r\n1;2;3\r\n4;5;6") << 3
        << QStringList{"Linha 3: é a última do arquivo e termina sem fim de linha na coluna C"};
    QTest::newRow("última linha cortada antes do fim")
        << QByteArray("A;B;C\r\n1;2;3\r\n4;5") << 3
        << QStringList{"Linha 3: é a última do arquivo e termina sem fim de linha na coluna B"};
    // The row is both short and unended, and just one fault is expected: being short comes first.
    QTest::newRow("última linha cortada curta")
        << QByteArray("A;B;C\r\n1;2;3\r\n4") << 3
        << QStringList{
               "Linha 3: tem 1 célula, e cada linha da planilha de teste vai ao menos "
               "até a coluna B"};
    // The text stops in column D, while the columns read end at C, so a cut there could not change
    // a value that is used.
    QTest::newRow("última linha sem fim de linha, além do que se lê")
        << QByteArray("A;B;C;D\r\n1;2;3;4\r\n4;5;6;7") << 0 << QStringList{};
    // The unended row has only empty cells, so the last used row is row 2, which does have its
    // line end.
    QTest::newRow("linhas em branco sem fim de linha depois da última")
        << QByteArray("A;B;C\r\n1;2;3\r\n;;") << 3 << QStringList{};
  }
  void leiaute() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, largura);
    QFETCH(QStringList, falhas);
    // One layout serves all the cases and only the width varies. By the messages expected, row 1
    // is the heading, data rows must reach at least column B, and the columns read end at C.
    const planilha::Leiaute l{QStringLiteral("planilha de teste"), 2, 3, largura, 2};
    try {
      planilha::ExigeLeiaute(PlanilhaCsv::deBytes(bytes), l);
      // A call that returns is right only for the cases with no faults listed. A well-formed sheet
      // refused by mistake fails in the handler instead, where one fault makes 4 lines against the
      // 3 expected.
      QVERIFY2(falhas.isEmpty(), "não recusada");
    } catch (const planilha::ErroImportacao& e) {
      const QStringList linhas = e.texto().split(u'\n');
      QCOMPARE(
          linhas.value(0),
          QStringLiteral("Atenção, a planilha de teste não tem o leiaute que a importação lê:"));
      QCOMPARE(linhas.size(), int(falhas.size()) + 3);
      for (int i = 0; i < falhas.size(); ++i)
        QVERIFY2(linhas[i + 1].startsWith(falhas[i]), qPrintable(linhas[i + 1]));
    }
  }

  // A sheet without a data line is refused, unless its layout takes one.
  void semLinhaDeDados() {
    planilha::Leiaute l{QStringLiteral("planilha de teste"), 2, 3, 3, 2};
    // Three ways of having no data: no bytes at all, a heading alone, and a single row of empty
    // cells. All give the same message.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("A;B;C\r\n"), QByteArray(";;\r\n")}) {
      try {
        planilha::ExigeLeiaute(PlanilhaCsv::deBytes(bytes), l);
        QFAIL("uma planilha sem dados foi aceita");
      } catch (const planilha::ErroImportacao& e) {
        QCOMPARE(e.texto(), planilha::kPlanilhaSemDados);
      }
    }
    // The flag must be set after the loop, which relies on the refusal. The call below has no try
    // around it: a refusal would escape the function and fail the test.
    l.semDados = true;
    planilha::ExigeLeiaute(PlanilhaCsv::deBytes(QByteArray("A;B;C\r\n")), l);
  }

  // A refusal quotes at most the first 60 characters of a cell.
  void trechoDaCelula() {
    // The limit is tested on both sides: 82 characters are cut to 60 and get an ellipsis, while
    // exactly 60 come back unchanged and without one.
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
    // " 1.234" is ambiguous in spite of its point: three digits after it make it a thousands
    // point, so the cell could be the first part of "1.234,56". In 0.05 the point is a decimal one
    // and settles the value. Quoted and empty cells are not ambiguous.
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
    // The list starts at column B, so column c is found at index c - 2.
    for (int c = 2; c <= 5; ++c)
      QVERIFY2(planilha::ValorAmbiguo(p, 1, c) == ambiguos[c - 2], qPrintable(p.celula(1, c)));
    try {
      // This runs for every case, including the semicolon and tab sheets, where column B is not
      // ambiguous. The function is therefore expected to throw without testing the cell itself;
      // whoever calls it asks ValorAmbiguo first.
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
    // Row 2 holds blanks, a tab and quoted blanks, and is blank as a whole; row 3 has a no-break
    // space. In row 4 the four quotes stand for one quote character, which is text. Row 5 has no
    // line end.
    const PlanilhaCsv p = PlanilhaCsv::deBytes(
        QStringLiteral("a;\"b\";;\r\n ; \t;\"  \"\r\n\u00A0;\r\n;\"\"\"\"\r\nx").toUtf8());
    QCOMPARE(p.colunas(1), 4);
    QCOMPARE(p.colunas(2), 3);
    // Row 9 does not exist and has 0 cells; likewise, a cell past the end of row 1 is reported as
    // not quoted.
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
    // The column is qint64, and QtTest requires the values added to have exactly that type, hence
    // the casts in the rows.
    QTest::addColumn<qint64>("centavos");  // -1: not an amount
    QTest::newRow("milhar e vírgula") << "1.234,56" << qint64(123456);
    QTest::newRow("vírgula") << "1234,56" << qint64(123456);
    QTest::newRow("ponto decimal") << "1234.56" << qint64(123456);
    QTest::newRow("inteiro") << "1234" << qint64(123400);
    // A single decimal digit means tenths: 150.5 is 150 and 50 centavos, so 15050.
    QTest::newRow("um decimal com ponto") << "150.5" << qint64(15050);
    QTest::newRow("milhões") << "1.234.567,89" << qint64(123456789);
    QTest::newRow("brancos") << "  99,90 " << qint64(9990);
    // Before a decimal comma, points may only separate groups of three digits; "12.3" does not, so
    // the text is refused rather than read with the point ignored.
    QTest::newRow("ponto fora do milhar") << "12.3,45" << qint64(-1);
    QTest::newRow("vírgula de milhar") << "1,234.56" << qint64(-1);
    // Three digits after the point are too many for decimals, and the four before it rule out a
    // thousands point, so no reading is left.
    QTest::newRow("três decimais") << "1234.567" << qint64(-1);
    QTest::newRow("vazio") << "" << qint64(-1);
    QTest::newRow("texto") << "VALOR" << qint64(-1);
  }
  void valores() {
    QFETCH(QString, texto);
    QFETCH(qint64, centavos);
    const auto v = leitura::Valor(texto);
    // The result is optional: text that is no amount gives no value, which keeps it apart from an
    // amount of zero. QVERIFY leaves the function when it fails, so v is not dereferenced while
    // empty.
    if (centavos < 0) {
      QVERIFY(!v.has_value());
    } else {
      QVERIFY(v.has_value());
      QCOMPARE(v->centavos(), centavos);
    }
  }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include below has to
// stay after the class: it brings in the meta-object code for a Q_OBJECT class defined in a source
// file.
QTEST_GUILESS_MAIN(TstPlanilhaCsv)
#include "tst_planilha_csv.moc"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "BytesArquivo.h"

#include "app/arquivos/ConjuntoArquivos.h"
#include "app/arquivos/ErroArquivo.h"
#include "app/arquivos/LinhasWin1252.h"

// The text lines every generated file shares.
class TstArquivosTexto : public QObject {
  Q_OBJECT

 private slots:
  // Windows-1252 bytes, CR LF after every line, the last one too.
  void linhasEmWindows1252() {
    QByteArray saida;
    arquivos::LinhasWin1252 linhas([&saida](const QByteArray& b) { saida += b; });
    linhas.escreve(QStringLiteral("Ação – “1”"));
    linhas.escreve(QString());
    linhas.descarrega();
    QCOMPARE(saida, QByteArray("A\xe7\xe3o \x96 \x93"
                               "1\x94\r\n\r\n"));
    QCOMPARE(linhas.linhas(), 2);
  }

  // The one rule for a character the code page lacks: the file is refused, naming the line and
  // the character; nothing is written in its place.
  void caractereForaDaPaginaRecusa() {
    QByteArray saida;
    arquivos::LinhasWin1252 linhas([&saida](const QByteArray& b) { saida += b; });
    linhas.escreve(QStringLiteral("primeira"));
    try {
      linhas.escreve(QStringLiteral("JOSÉ 😀"));
      QFAIL("a linha foi aceita");
    } catch (const arquivos::ErroArquivo& e) {
      QCOMPARE(e.texto(), QStringLiteral("Atenção, linha 2 do arquivo: O caractere \"😀\" (U+1F600, "
                                         "posição 6) não existe na codificação Windows-1252 e não "
                                         "pode ser gravado."));
    }
    QCOMPARE(linhas.linhas(), 1);
  }

  // A line given as its values is written, or refused, exactly as the whole line would be,
  // wherever a character beyond plain ASCII falls (the plain runs are copied in fours).
  void valoresComoALinhaInteira_data() {
    QTest::addColumn<QStringList>("valores");
    QTest::newRow("vazios") << QStringList{{}, {}, {}};
    QTest::newRow("só ASCII") << QStringList{QStringLiteral("K300"),
                                             QStringLiteral("1234567890123")};
    for (int i = 0; i < 9; ++i) {
      QString v = QStringLiteral("ABCDEFGHI");
      v[i] = u'Ç';
      QTest::addRow("acento na posição %d", i) << QStringList{QStringLiteral("AB"), v};
      v[i] = QChar(0x3A9);  // Ω: not in the code page
      QTest::addRow("Ω na posição %d", i) << QStringList{QStringLiteral("AB"), v};
    }
    QTest::newRow("C1 e sinais") << QStringList{QStringLiteral("ABCD\u0081EFGH€"),
                                                QStringLiteral("–")};
  }
  void valoresComoALinhaInteira() {
    QFETCH(QStringList, valores);
    const auto escreve = [](const std::function<void(arquivos::LinhasWin1252&)>& linha) {
      QByteArray saida;
      arquivos::LinhasWin1252 linhas([&saida](const QByteArray& b) { saida += b; });
      linhas.escreve(QStringLiteral("antes"));
      try {
        linha(linhas);
      } catch (const arquivos::ErroArquivo& e) {
        saida += e.texto().toUtf8();
      }
      linhas.descarrega();
      return saida;
    };
    const QByteArray porValores =
        escreve([&](arquivos::LinhasWin1252& l) { l.escreve(u"I|", valores, u"|", u"|"); });
    const QByteArray inteira = escreve([&](arquivos::LinhasWin1252& l) {
      l.escreve(QStringLiteral("I|") + valores.join(u'|') + u'|');
    });
    QCOMPARE(porValores, inteira);
  }

  // A set refused on a line of its second file leaves the earlier set as it was.
  void conjuntoRecusadoPreservaOAnterior() {
    QTemporaryDir dir;
    QVERIFY(grava(dir.filePath(QStringLiteral("A.csv")), "anterior A\r\n"));
    QVERIFY(grava(dir.filePath(QStringLiteral("B.csv")), "anterior B\r\n"));
    try {
      ConjuntoArquivos conjunto(dir.path());
      conjunto.novo(QStringLiteral("A.csv"));
      conjunto.linha(QStringLiteral("novo;"));
      conjunto.novo(QStringLiteral("B.csv"));
      conjunto.linha(QStringLiteral("Ω"));
      conjunto.confirma();
      QFAIL("o conjunto foi gravado");
    } catch (const arquivos::ErroArquivo& e) {
      QVERIFY2(e.texto().startsWith(QStringLiteral("Atenção, linha 1 do arquivo: ")),
               qPrintable(e.texto()));
    }
    QCOMPARE(conteudo(dir.filePath(QStringLiteral("A.csv"))), QByteArray("anterior A\r\n"));
    QCOMPARE(conteudo(dir.filePath(QStringLiteral("B.csv"))), QByteArray("anterior B\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
             (QStringList{QStringLiteral("A.csv"), QStringLiteral("B.csv")}));
  }

  // Lines and bytes already encoded reach the file in the order written.
  void conjuntoGravaLinhasEBytesEmOrdem() {
    QTemporaryDir dir;
    {
      ConjuntoArquivos conjunto(dir.path());
      conjunto.novo(QStringLiteral("A.txt"));
      conjunto.linha(QStringLiteral("um"));
      conjunto.grava("dois\r\n");
      conjunto.linha(QStringLiteral("três"));
      conjunto.confirma();
    }
    QCOMPARE(conteudo(dir.filePath(QStringLiteral("A.txt"))),
             QByteArray("um\r\ndois\r\ntr\xeas\r\n"));
  }
};

QTEST_GUILESS_MAIN(TstArquivosTexto)
#include "tst_arquivos_texto.moc"

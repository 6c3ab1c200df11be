/*
 * Reads text files for tests and checks their line ends and widths on the way. LinhasDeLargura
 * takes its lines from LinhasArquivo, and both report through Falha with the caller's position, so
 * a failure points at the test.
 */
#include "support/ArquivoTeste.h"

#include <QFile>
#include <QTest>

#include "app/dados/uWin1252.h"

namespace {

void Falha(const QString& texto, const std::source_location& onde) {
  QTest::qFail(qPrintable(texto), onde.file_name(), int(onde.line()));
}

}  // namespace

QStringList LinhasArquivo(const QString& caminho, std::source_location onde) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) {
    Falha(QStringLiteral("arquivo ausente: ") + caminho, onde);
    return {};
  }
  const QString texto = win1252::decodificar(f.readAll());
  if (texto.isEmpty()) return {};
  // Equal counts prove that each CR and LF belongs to a pair: "a\r\nb\n" has one pair but two LFs,
  // so it fails.
  const qsizetype fins = texto.count(QStringLiteral("\r\n"));
  if (!texto.endsWith(QStringLiteral("\r\n")) || texto.count(u'\n') != fins ||
      texto.count(u'\r') != fins)
    Falha(caminho + QStringLiteral(": linhas sem CR LF"), onde);
  QStringList linhas = texto.split(QStringLiteral("\r\n"));
  // "a\r\nb\r\n" splits into "a", "b" and an empty piece, which is dropped here.
  linhas.removeLast();
  return linhas;
}

QStringList LinhasDeLargura(const QString& caminho, qsizetype largura, std::source_location onde) {
  const QStringList linhas = LinhasArquivo(caminho, onde);
  for (qsizetype i = 0; i < linhas.size(); ++i)
    if (linhas[i].size() != largura) {
      Falha(QStringLiteral("%1: a linha %2 tem %3 caracteres, não %4")
                .arg(caminho)
                .arg(i + 1)
                .arg(linhas[i].size())
                .arg(largura),
            onde);
      // Only the first wrong line is reported.
      break;
    }
  return linhas;
}

bool GravaAnterior(const QString& caminho) {
  QFile f(caminho);
  // Eight letters plus CR LF make the 10 bytes.
  return f.open(QIODevice::WriteOnly) && f.write("ANTERIOR\r\n") == 10;
}

#pragma once

#include <QFile>
#include <QStringList>
#include <QTest>

#include "app/dados/uWin1252.h"

// The lines of a text file the exports wrote: Windows-1252 decoded, split at CR LF (the test
// fails when a line ends otherwise).
inline QStringList LinhasArquivo(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) {
    QTest::qFail(qPrintable(QStringLiteral("arquivo ausente: ") + caminho), __FILE__, __LINE__);
    return {};
  }
  const QString texto = win1252::decodificar(f.readAll());
  if (texto.isEmpty()) return {};
  if (!texto.endsWith(QStringLiteral("\r\n")) ||
      texto.count(QLatin1Char('\n')) != texto.count(QStringLiteral("\r\n")))
    QTest::qFail(qPrintable(caminho + QStringLiteral(": linhas sem CR LF")), __FILE__, __LINE__);
  QStringList linhas = texto.split(QStringLiteral("\r\n"));
  linhas.removeLast();
  return linhas;
}

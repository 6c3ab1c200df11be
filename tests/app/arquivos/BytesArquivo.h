#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A file's bytes as the tests of the writers compare them.

// Nothing when the file cannot be read.
inline QByteArray conteudo(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// An earlier file for the tests of a refused run; false when it cannot be written.
inline bool grava(const QString& caminho, const QByteArray& bytes) {
  QFile f(caminho);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

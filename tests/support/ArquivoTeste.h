#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

// Reading the fixed-width files the writers produce.

// The lines of a file whose every line ends in CR LF (Windows-1252 read byte for byte);
// "<sem CR LF no fim>" when the last line does not end so, nothing when it cannot be read.
inline QStringList LinhasCrLf(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = f.readAll();
  if (!bytes.endsWith("\r\n")) return {QStringLiteral("<sem CR LF no fim>")};
  QStringList r;
  for (const QByteArray& l : bytes.chopped(2).split('\n'))
    r << QString::fromLatin1(l.endsWith('\r') ? l.chopped(1) : l);
  return r;
}

// Positions `de` to `ate` (1-based, both included) of a fixed-width record.
inline QString Trecho(const QString& linha, int de, int ate) {
  return linha.mid(de - 1, ate - de + 1);
}

// An earlier file at `caminho`, for the tests of a refused run, which must leave it as it was;
// false when it cannot be written.
inline bool GravaAnterior(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::WriteOnly) && f.write("ANTERIOR\r\n") == 10;
}

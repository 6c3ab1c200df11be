#pragma once

#include <QString>
#include <QStringList>
#include <source_location>

// Reading the text files the system writes: Windows-1252, every line ended by CR LF.

// The lines of such a file, without their CR LF. The test fails, naming the file and the
// caller's line, when the file cannot be read, when it does not end in CR LF or when it holds a
// CR or an LF that is not part of a CR LF; an empty file has no lines.
QStringList LinhasArquivo(const QString& caminho,
                          std::source_location onde = std::source_location::current());

// The lines of a fixed-width file, read as LinhasArquivo reads them; the test also fails when a
// line is not `largura` characters long.
QStringList LinhasDeLargura(const QString& caminho, qsizetype largura,
                            std::source_location onde = std::source_location::current());

// Positions `de` to `ate` (1-based, both included) of a fixed-width record.
inline QString Trecho(const QString& linha, int de, int ate) {
  return linha.mid(de - 1, ate - de + 1);
}

// An earlier file at `caminho`, for the tests of a refused run, which must leave it as it was;
// false when it cannot be written.
bool GravaAnterior(const QString& caminho);

#pragma once

#include <QString>
#include <QStringList>

// A success message after files were written, told where they are: the folder, then the
// name ("Pasta: ...", "Arquivo: ..."), or the names when there are several in one folder.
// Every dialog that writes a file reports it this way, so the clerk finds it.
QString ComLocalDosArquivos(const QString& mensagem, const QStringList& caminhos);
inline QString ComLocalDoArquivo(const QString& mensagem, const QString& caminho) {
  return ComLocalDosArquivos(mensagem, QStringList{caminho});
}
// The same for the files of an export written into a folder of their own: the folder.
QString ComLocalDaPasta(const QString& mensagem, const QString& pasta);

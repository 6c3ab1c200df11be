#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>

// A set of generated files written whole: each file is written under a temporary name beside
// its final one ("<nome>.gravando"), and only once every file of the set is complete are they
// all put in place, each by one rename that replaces the earlier file. A failure (disk full, a
// database error in the middle of the set) removes the temporary files and leaves the files of
// an earlier run as they were, never half a set.
//
// Every export writes into a folder of its own, so a temporary file found there when a set
// begins was left by a run of that export that was killed: the new set removes it.
class ConjuntoArquivos {
 public:
  // `pasta` must exist: the menu command that opens the export creates it.
  explicit ConjuntoArquivos(QString pasta);
  ~ConjuntoArquivos();
  ConjuntoArquivos(const ConjuntoArquivos&) = delete;
  ConjuntoArquivos& operator=(const ConjuntoArquivos&) = delete;

  // Opens the next file of the set (the previous one is closed). Throws ErroFolha when it
  // cannot be created.
  QFile& novo(const QString& nome);
  // Writes to the open file; throws ErroFolha when the write fails.
  void grava(const QByteArray& bytes);
  // Closes the last file and puts the whole set in place. Throws ErroFolha on failure.
  void confirma();

  const QString& pasta() const { return pasta_; }

 private:
  static QString temporario(const QString& caminhoFinal);
  void fechaAtual();
  QString caminho(const QString& nome) const;

  QString pasta_;
  QStringList nomes_;
  std::unique_ptr<QFile> atual_;
  bool confirmado_ = false;
};

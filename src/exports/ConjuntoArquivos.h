#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// A set of generated files written whole: each file is written under a temporary name beside
// its final one, and only once every file of the set is complete are they all renamed into
// place. A failure (disk full, a database error in the middle of the set) removes the
// temporary files and leaves the files of an earlier run as they were, never half a set.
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
  void fechaAtual();
  QString temporario(const QString& nome) const;

  QString pasta_;
  QStringList nomes_;
  std::unique_ptr<QFile> atual_;
  bool confirmado_ = false;
};

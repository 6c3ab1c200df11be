#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <optional>
#include <vector>

#include "app/arquivos/LinhasWin1252.h"
#include "app/arquivos/Problemas.h"
#include "app/arquivos/RegistroLista.h"
#include "app/nucleo/GravacaoArquivo.h"

// A set of generated files written whole: each file is written under a temporary name of its
// own beside its final one by the one way of putting a file in place (gravacao::ArquivoInteiro),
// and only once every file of the set is complete on the disk are they all put in place, each
// by one rename that replaces the earlier file. A failure (disk full, a database error in the
// middle of the set) removes the temporary files and leaves the files of an earlier run as they
// were, never half a set.
//
// A temporary file found in the folder when a set begins was left by a killed run, of this
// export or another file's, and is removed; one another living writer holds (another
// workstation exporting into the same folder) is kept, and each writer puts its own whole set in
// place.
class ConjuntoArquivos {
 public:
  // `pasta` must exist: the menu command that opens the export creates it.
  explicit ConjuntoArquivos(QString pasta);
  ~ConjuntoArquivos();
  ConjuntoArquivos(const ConjuntoArquivos&) = delete;
  ConjuntoArquivos& operator=(const ConjuntoArquivos&) = delete;

  // Opens the next file of the set (the previous one is completed on the disk). Throws
  // ErroFolha when it cannot be created.
  void novo(const QString& nome);
  // A line of text in the open file, as arquivos::LinhasWin1252 writes it (Windows-1252, CR LF;
  // a character the code page lacks refuses the set). Throws ErroFolha.
  void linha(QStringView texto);
  // The line `inicio`, `valores` joined by `separador`, then `fim`, written as the line of
  // their texts would be.
  void linha(QStringView inicio, const QStringList& valores, QStringView separador,
             QStringView fim);
  // A record of the open file, as its layout joins it. What it found wrong joins the set's
  // list; a refused record is not written, and confirma() refuses the set naming it.
  void linha(const arquivos::RegistroLista& registro);
  // Whether the record may be written, once what it found wrong joined the set's list (for a
  // writer that writes the record's values its own way, as the XML files do).
  bool aceita(const arquivos::RegistroLista& registro);
  // Bytes already encoded, written to the open file as they are; throws ErroFolha when the
  // write fails.
  void grava(const QByteArray& bytes);
  // Closes the last file and puts the whole set in place. Throws ErroFolha on failure, and
  // ErroArquivo with the list's refusal when a record was refused.
  void confirma();

  const QString& pasta() const { return pasta_; }
  // The set's list: what its records were written with as the register stands, who was left
  // out, what refuses it.
  arquivos::ListaProblemas& problemas() { return problemas_; }
  const arquivos::ListaProblemas& problemas() const { return problemas_; }

 private:
  void fechaAtual();
  void gravaBytes(const QByteArray& bytes);
  QString caminho(const QString& nome) const;

  QString pasta_;
  QStringList nomes_;
  std::vector<std::unique_ptr<gravacao::ArquivoInteiro>> arquivos_;
  std::optional<arquivos::LinhasWin1252> linhas_;
  arquivos::ListaProblemas problemas_;
};

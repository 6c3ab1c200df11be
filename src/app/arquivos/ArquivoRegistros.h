#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <memory>
#include <optional>

#include "app/arquivos/LinhasWin1252.h"
#include "app/arquivos/Problemas.h"
#include "app/arquivos/RegistroFixo.h"
#include "app/arquivos/RegistroLista.h"
#include "app/nucleo/GravacaoArquivo.h"

namespace arquivos {

// A text file of records, its lines written by LinhasWin1252 (Windows-1252, each line ending
// in CR LF unless the file says otherwise). It is written by the one way of putting a file in
// place (gravacao::ArquivoInteiro) and renamed into place only by concluir(), once all of it is
// on the disk: a refused record, a failed write or an object destroyed before concluir() leaves
// any earlier file at that path as it was.
//
// What its records found wrong is gathered in one list: a refused record is not written and
// the rest go on being looked at, so that concluir() refuses the file naming every record at
// fault; the warnings of a file that publishes the register as it stands, and those left out,
// stay in the list for the end message.
class ArquivoRegistros {
 public:
  // Throws gravacao::ErroGravacao when the temporary file cannot be created.
  explicit ArquivoRegistros(const QString& caminho, QByteArray fimDeLinha = "\r\n");
  // A rehearsal: every record is built and checked, nothing is written anywhere (the check a
  // dialog runs before it asks where to write). `nome` names the file in the refusal.
  struct Ensaio {
    QString nome;
    // Where the rehearsal hands each line it would write (a preview, a test); none: nowhere.
    QStringList* linhas = nullptr;
    // Where it keeps the bytes it would write, with `fimDeLinha` (see EnsaiaGuardando).
    QByteArray* bytes = nullptr;
    QByteArray fimDeLinha = "\r\n";
  };
  explicit ArquivoRegistros(Ensaio ensaio);
  ~ArquivoRegistros();
  ArquivoRegistros(const ArquivoRegistros&) = delete;
  ArquivoRegistros& operator=(const ArquivoRegistros&) = delete;

  // A fixed-width record: refused (ErroArquivo) unless it has exactly its layout's width
  // once encoded; one whose values were refused is named in the list instead.
  void escrever(const Registro& registro);
  // A delimited record, as its layout joins it; one whose values were refused is named in
  // the list instead.
  void escrever(const RegistroLista& registro);
  // A line already built to `tamanho` characters (the same check).
  void escrever(QStringView linha, int tamanho);
  // A line of a delimited file, whose length the layout does not fix.
  void escreverLinha(QStringView linha);

  // Renames the finished file into place. Throws ErroArquivo with the list's refusal when a
  // record was refused, gravacao::ErroGravacao naming the cause of a failed write.
  void concluir();

  qint64 linhas() const { return linhas_.linhas(); }
  const QString& caminho() const { return caminho_; }
  // The file's list: the writer adds what it checks beyond its records, and who it left out.
  ListaProblemas& problemas() { return problemas_; }
  const ListaProblemas& problemas() const { return problemas_; }
  // The file's name as its messages give it.
  QString nome() const;

 private:
  QString caminho_;
  QString nome_;
  std::unique_ptr<gravacao::ArquivoInteiro> arquivo_;  // none in a rehearsal
  LinhasWin1252 linhas_;
  ListaProblemas problemas_;
  QStringList* linhasDoEnsaio_ = nullptr;
};

// What a whole generation gives its caller: written, or the reason it was not.
struct ResultadoArquivo {
  bool gravado = false;
  QString erro;
  qint64 linhas = 0;
  // What was written as the register stands and who was left out, for the end message.
  ListaProblemas problemas;
};

// Opens the file, lets `conteudo` write every record and renames it into place; any
// ErroFolha on the way (a refused field, a database error, a failed write) is caught,
// logged and returned, and the earlier file stays as it was.
ResultadoArquivo gravaArquivo(const QString& caminho,
                              const std::function<void(ArquivoRegistros&)>& conteudo,
                              QByteArray fimDeLinha = "\r\n");

// Runs `conteudo` as a rehearsal (nothing written): the refusal naming every record at fault,
// or empty when the file can be written. `nome` names the file in the refusal.
QString EnsaiaArquivo(const QString& nome, const std::function<void(ArquivoRegistros&)>& conteudo);

// A file rehearsed once, before anything is asked, and kept as the bytes it would write: the
// writer that checks a file before it asks the clerk builds and checks each record once.
struct ArquivoEnsaiado {
  QString recusa;  // the refusal naming every record at fault; empty when it can be written
  QByteArray bytes;
  qint64 linhas = 0;
  ListaProblemas problemas;
  std::optional<QString> recusado() const {
    if (recusa.isEmpty()) return std::nullopt;
    return recusa;
  }
};
// Runs `conteudo` as EnsaiaArquivo does, keeping what it would write (nothing when refused).
ArquivoEnsaiado EnsaiaGuardando(const QString& nome,
                                const std::function<void(ArquivoRegistros&)>& conteudo,
                                QByteArray fimDeLinha = "\r\n");
// Writes a rehearsed file as the other gravaArquivo does (a temporary file renamed into place,
// a failure caught, logged and returned), from its kept bytes; a refused one is not written.
ResultadoArquivo gravaArquivo(const QString& caminho, const ArquivoEnsaiado& ensaiado);

}  // namespace arquivos

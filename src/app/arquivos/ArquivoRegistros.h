#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QStringView>
#include <functional>

#include "app/arquivos/LinhasWin1252.h"
#include "app/arquivos/RegistroFixo.h"

namespace arquivos {

// A text file of records, its lines written by LinhasWin1252 (Windows-1252, each line ending
// in CR LF unless the file says otherwise). It is written to a temporary file beside the target and
// renamed into place only by concluir(): a refused record, a failed write or an object destroyed
// before concluir() leaves any earlier file at that path as it was.
class ArquivoRegistros {
 public:
  // Throws gravacao::ErroGravacao when the temporary file cannot be created.
  explicit ArquivoRegistros(const QString& caminho, QByteArray fimDeLinha = "\r\n");
  ~ArquivoRegistros();
  ArquivoRegistros(const ArquivoRegistros&) = delete;
  ArquivoRegistros& operator=(const ArquivoRegistros&) = delete;

  // A fixed-width record: refused (ErroArquivo) unless it has exactly its layout's width
  // once encoded.
  void escrever(const Registro& registro);
  // A line already built to `tamanho` characters (the same check).
  void escrever(QStringView linha, int tamanho);
  // A line of a delimited file, whose length the layout does not fix.
  void escreverLinha(QStringView linha);

  // Renames the finished file into place. Throws gravacao::ErroGravacao naming the cause.
  void concluir();

  qint64 linhas() const { return linhas_.linhas(); }
  const QString& caminho() const { return caminho_; }

 private:
  QString caminho_;
  QSaveFile arquivo_;
  LinhasWin1252 linhas_;
  bool concluido_ = false;
};

// What a whole generation gives its caller: written, or the reason it was not.
struct ResultadoArquivo {
  bool gravado = false;
  QString erro;
  qint64 linhas = 0;
};

// Opens the file, lets `conteudo` write every record and renames it into place; any
// ErroFolha on the way (a refused field, a database error, a failed write) is caught,
// logged and returned, and the earlier file stays as it was.
ResultadoArquivo gravaArquivo(const QString& caminho,
                              const std::function<void(ArquivoRegistros&)>& conteudo,
                              QByteArray fimDeLinha = "\r\n");

}  // namespace arquivos

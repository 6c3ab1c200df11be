#pragma once

#include <QByteArray>
#include <QStringList>
#include <QStringView>
#include <functional>

namespace arquivos {

// The lines of every generated text file: each encoded in Windows-1252 and ended by CR LF (the
// last one too) unless the file says otherwise. A character the code page cannot hold refuses
// the file (ErroArquivo naming the line and the character): nothing is ever written in its
// place. The bytes are gathered in blocks and handed to `destino`.
class LinhasWin1252 {
 public:
  using Destino = std::function<void(const QByteArray&)>;
  explicit LinhasWin1252(Destino destino, QByteArray fimDeLinha = "\r\n");

  void escreve(QStringView linha);
  // The line `inicio`, then `valores` joined by `separador`, then `fim`, encoded straight into
  // the block without being built first.
  void escreve(QStringView inicio, const QStringList& valores, QStringView separador,
               QStringView fim);
  // Hands the lines gathered so far to the destination.
  void descarrega();
  qint64 linhas() const { return linhas_; }

 private:
  Destino destino_;
  QByteArray fimDeLinha_;
  QByteArray bloco_;
  qint64 linhas_ = 0;
};

}  // namespace arquivos

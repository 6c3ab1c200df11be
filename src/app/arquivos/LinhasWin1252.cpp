#include "app/arquivos/LinhasWin1252.h"

#include "app/arquivos/ErroArquivo.h"
#include "app/dados/uWin1252.h"

namespace arquivos {

namespace {
// Lines are gathered and handed to the file in blocks of about this size.
constexpr qsizetype kBloco = 1 << 16;
}  // namespace

LinhasWin1252::LinhasWin1252(Destino destino, QByteArray fimDeLinha)
    : destino_(std::move(destino)), fimDeLinha_(std::move(fimDeLinha)) {
  bloco_.reserve(kBloco + 1024);
}

void LinhasWin1252::escreve(QStringView linha) {
  const qsizetype falha = win1252::codificar(linha, codificada_);
  if (falha >= 0)
    throw ErroArquivo(QStringLiteral("Atenção, linha %1 do arquivo: %2")
                          .arg(linhas_ + 1)
                          .arg(win1252::mensagemNaoRepresentavel(linha, falha)));
  bloco_ += codificada_;
  bloco_ += fimDeLinha_;
  ++linhas_;
  if (bloco_.size() >= kBloco) descarrega();
}

void LinhasWin1252::descarrega() {
  if (bloco_.isEmpty()) return;
  destino_(bloco_);
  bloco_.clear();
}

}  // namespace arquivos

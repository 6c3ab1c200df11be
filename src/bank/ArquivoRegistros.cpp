/*
 * Writes a Windows-1252 text file of records through a temporary one, so the target changes only
 * once the whole content has been accepted. Both escrever overloads and escreverLinha end in
 * grava, which encodes the line and gathers its bytes in buffer_; concluir hands over the rest and
 * commits. gravaArquivo wraps that sequence and turns an ErroFolha into a result. concluido_ tells
 * the destructor whether the work is to be discarded.
 */
#include "bank/ArquivoRegistros.h"

#include <QDir>
#include <QFileInfo>

#include "app/dados/uWin1252.h"
#include "bank/LogBanco.h"

namespace arquivos {

namespace {
// Records are gathered and handed to the file in blocks of about this size.
constexpr qsizetype kBloco = 1 << 16;
}  // namespace

ArquivoRegistros::ArquivoRegistros(const QString& caminho, QByteArray fimDeLinha)
    : caminho_(caminho), fimDeLinha_(std::move(fimDeLinha)), arquivo_(caminho) {
  // Never write straight into the target, even where a temporary file cannot be made.
  arquivo_.setDirectWriteFallback(false);
  if (!arquivo_.open(QIODevice::WriteOnly))
    throw ErroArquivo(QStringLiteral("Atenção, não foi possível criar o arquivo %1: %2")
                          .arg(QDir::toNativeSeparators(caminho), arquivo_.errorString()));
  // The buffer is handed over once it reaches 65536 bytes, so it may pass that by one line. With
  // 242 bytes per line it goes at the 271st, holding 65582, still within the reserve.
  buffer_.reserve(kBloco + 1024);
}

ArquivoRegistros::~ArquivoRegistros() {
  if (!concluido_) arquivo_.cancelWriting();
}

void ArquivoRegistros::grava(QStringView linha) {
  QByteArray bytes;
  const qsizetype falha = win1252::codificar(linha, bytes);
  // Nothing has been buffered or counted yet, so linhas_ + 1 is the number of the refused line.
  if (falha >= 0)
    throw ErroArquivo(QStringLiteral("Atenção, linha %1 do arquivo: %2")
                          .arg(linhas_ + 1)
                          .arg(win1252::mensagemNaoRepresentavel(linha, falha)));
  buffer_ += bytes;
  buffer_ += fimDeLinha_;
  ++linhas_;
  if (buffer_.size() >= kBloco) {
    if (arquivo_.write(buffer_) != buffer_.size())
      throw ErroArquivo(QStringLiteral("Atenção, falha ao gravar o arquivo %1: %2")
                            .arg(QDir::toNativeSeparators(caminho_), arquivo_.errorString()));
    buffer_.clear();
  }
}

void ArquivoRegistros::escrever(const Registro& registro) {
  escrever(registro.montar(), registro.layout().tamanho());
}

void ArquivoRegistros::escrever(QStringView linha, int tamanho) {
  // Windows-1252 has one byte per character and refuses what it cannot encode, so the
  // length in characters is the length in the file.
  if (linha.size() != tamanho)
    throw ErroArquivo(
        QStringLiteral("Atenção, o registro %1 do arquivo tem %2 posições em vez de %3")
            .arg(linhas_ + 1)
            .arg(linha.size())
            .arg(tamanho));
  grava(linha);
}

void ArquivoRegistros::escreverLinha(QStringView linha) {
  grava(linha);
}

void ArquivoRegistros::concluir() {
  const auto falha = [this] {
    return ErroArquivo(QStringLiteral("Atenção, falha ao gravar o arquivo %1: %2")
                           .arg(QDir::toNativeSeparators(caminho_), arquivo_.errorString()));
  };
  if (!buffer_.isEmpty() && arquivo_.write(buffer_) != buffer_.size()) throw falha();
  buffer_.clear();
  // A file without lines still commits, as an empty one. concluido_ is set only afterwards, so a
  // failed commit leaves the destructor to cancel.
  if (!arquivo_.commit()) throw falha();
  concluido_ = true;
}

ResultadoArquivo gravaArquivo(const QString& caminho,
                              const std::function<void(ArquivoRegistros&)>& conteudo,
                              QByteArray fimDeLinha) {
  ResultadoArquivo r;
  try {
    ArquivoRegistros arquivo(caminho, std::move(fimDeLinha));
    conteudo(arquivo);
    arquivo.concluir();
    r.gravado = true;
    r.linhas = arquivo.linhas();
  } catch (const ErroFolha& e) {
    // Unwinding has already destroyed the file object, and with it the uncommitted content.
    RegistraFalha(lcBanco, QStringLiteral("Arquivo %1 não gravado").arg(caminho), e);
    r.erro = e.texto();
  }
  return r;
}

}  // namespace arquivos

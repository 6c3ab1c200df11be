#include "app/arquivos/ArquivoRegistros.h"

#include "app/arquivos/LogArquivos.h"
#include "app/dados/uWin1252.h"
#include "app/nucleo/GravacaoArquivo.h"

namespace arquivos {

namespace {
// Records are gathered and handed to the file in blocks of about this size.
constexpr qsizetype kBloco = 1 << 16;
}  // namespace

ArquivoRegistros::ArquivoRegistros(const QString& caminho, QByteArray fimDeLinha)
    : caminho_(caminho), fimDeLinha_(std::move(fimDeLinha)), arquivo_(caminho) {
  // Never write straight into the target, even where a temporary file cannot be made.
  arquivo_.setDirectWriteFallback(false);
  gravacao::Abre(arquivo_, caminho);
  buffer_.reserve(kBloco + 1024);
}

ArquivoRegistros::~ArquivoRegistros() {
  if (!concluido_) arquivo_.cancelWriting();
}

void ArquivoRegistros::grava(QStringView linha) {
  QByteArray bytes;
  const qsizetype falha = win1252::codificar(linha, bytes);
  if (falha >= 0)
    throw ErroArquivo(QStringLiteral("Atenção, linha %1 do arquivo: %2")
                          .arg(linhas_ + 1)
                          .arg(win1252::mensagemNaoRepresentavel(linha, falha)));
  buffer_ += bytes;
  buffer_ += fimDeLinha_;
  ++linhas_;
  if (buffer_.size() >= kBloco) {
    gravacao::Grava(arquivo_, buffer_, caminho_);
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
  if (!buffer_.isEmpty()) gravacao::Grava(arquivo_, buffer_, caminho_);
  buffer_.clear();
  gravacao::Confirma(arquivo_);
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
    RegistraFalha(lcArquivos, QStringLiteral("Arquivo %1 não gravado").arg(caminho), e);
    r.erro = e.texto();
  }
  return r;
}

}  // namespace arquivos

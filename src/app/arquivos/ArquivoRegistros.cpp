#include "app/arquivos/ArquivoRegistros.h"

#include "app/arquivos/LogArquivos.h"
#include "app/nucleo/GravacaoArquivo.h"

namespace arquivos {

ArquivoRegistros::ArquivoRegistros(const QString& caminho, QByteArray fimDeLinha)
    : caminho_(caminho),
      arquivo_(caminho),
      linhas_([this](const QByteArray& bytes) { gravacao::Grava(arquivo_, bytes, caminho_); },
              std::move(fimDeLinha)) {
  // Never write straight into the target, even where a temporary file cannot be made.
  arquivo_.setDirectWriteFallback(false);
  gravacao::Abre(arquivo_, caminho);
}

ArquivoRegistros::~ArquivoRegistros() {
  if (!concluido_) arquivo_.cancelWriting();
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
            .arg(linhas() + 1)
            .arg(linha.size())
            .arg(tamanho));
  linhas_.escreve(linha);
}

void ArquivoRegistros::escreverLinha(QStringView linha) {
  linhas_.escreve(linha);
}

void ArquivoRegistros::concluir() {
  linhas_.descarrega();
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

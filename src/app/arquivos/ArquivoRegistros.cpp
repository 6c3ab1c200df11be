#include "app/arquivos/ArquivoRegistros.h"

#include <QFileInfo>

#include "app/arquivos/LogArquivos.h"
#include "app/nucleo/GravacaoArquivo.h"

namespace arquivos {

namespace {

// The temporary file beside `caminho` that is renamed into place once complete.
void abreTemporario(QSaveFile& arquivo, const QString& caminho) {
  // Never write straight into the target, even where a temporary file cannot be made.
  arquivo.setDirectWriteFallback(false);
  gravacao::Abre(arquivo, caminho);
}

}  // namespace

ArquivoRegistros::ArquivoRegistros(const QString& caminho, QByteArray fimDeLinha)
    : caminho_(caminho),
      nome_(QFileInfo(caminho).fileName()),
      arquivo_(caminho),
      linhas_([this](const QByteArray& bytes) { gravacao::Grava(arquivo_, bytes, caminho_); },
              std::move(fimDeLinha)) {
  abreTemporario(arquivo_, caminho);
}

ArquivoRegistros::ArquivoRegistros(Ensaio ensaio)
    : nome_(std::move(ensaio.nome)),
      linhas_(
          [guardados = ensaio.bytes](const QByteArray& bytes) {
            if (guardados) *guardados += bytes;
          },
          std::move(ensaio.fimDeLinha)),
      ensaio_(true),
      linhasDoEnsaio_(ensaio.linhas) {}

ArquivoRegistros::~ArquivoRegistros() {
  if (!concluido_ && !ensaio_) arquivo_.cancelWriting();
}

QString ArquivoRegistros::nome() const {
  return nome_;
}

void ArquivoRegistros::escrever(const Registro& registro) {
  problemas_.junta(registro.problemas());
  if (registro.recusado()) return;
  escrever(registro.montar(), registro.layout().tamanho());
}

void ArquivoRegistros::escrever(const RegistroLista& registro) {
  problemas_.junta(registro.problemas());
  if (registro.problemas().temRecusa()) return;
  if (linhasDoEnsaio_) {
    escreverLinha(registro.linha());
    return;
  }
  registro.escreveEm(linhas_);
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
  escreverLinha(linha);
}

void ArquivoRegistros::escreverLinha(QStringView linha) {
  linhas_.escreve(linha);
  if (linhasDoEnsaio_) linhasDoEnsaio_->append(linha.toString());
}

void ArquivoRegistros::concluir() {
  if (problemas_.temRecusa()) throw ErroArquivo(problemas_.recusa(nome_));
  linhas_.descarrega();
  if (!ensaio_) gravacao::Confirma(arquivo_);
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
    r.problemas = arquivo.problemas();
  } catch (const ErroFolha& e) {
    RegistraFalha(lcArquivos, QStringLiteral("Arquivo %1 não gravado").arg(caminho), e);
    r.erro = e.texto();
  }
  return r;
}

QString EnsaiaArquivo(const QString& nome, const std::function<void(ArquivoRegistros&)>& conteudo) {
  try {
    ArquivoRegistros arquivo(ArquivoRegistros::Ensaio{nome});
    conteudo(arquivo);
    arquivo.concluir();
  } catch (const ErroFolha& e) {
    return e.texto();
  }
  return {};
}

ArquivoEnsaiado EnsaiaGuardando(const QString& nome,
                                const std::function<void(ArquivoRegistros&)>& conteudo,
                                QByteArray fimDeLinha) {
  ArquivoEnsaiado r;
  try {
    ArquivoRegistros arquivo(
        ArquivoRegistros::Ensaio{nome, nullptr, &r.bytes, std::move(fimDeLinha)});
    conteudo(arquivo);
    arquivo.concluir();
    r.linhas = arquivo.linhas();
    r.problemas = arquivo.problemas();
  } catch (const ErroFolha& e) {
    r.recusa = e.texto();
    r.bytes.clear();
  }
  return r;
}

ResultadoArquivo gravaArquivo(const QString& caminho, const ArquivoEnsaiado& ensaiado) {
  ResultadoArquivo r;
  if (!ensaiado.recusa.isEmpty()) {
    r.erro = ensaiado.recusa;
    return r;
  }
  try {
    QSaveFile arquivo(caminho);
    abreTemporario(arquivo, caminho);
    gravacao::Grava(arquivo, ensaiado.bytes, caminho);
    gravacao::Confirma(arquivo);
    r.gravado = true;
    r.linhas = ensaiado.linhas;
    r.problemas = ensaiado.problemas;
  } catch (const ErroFolha& e) {
    RegistraFalha(lcArquivos, QStringLiteral("Arquivo %1 não gravado").arg(caminho), e);
    r.erro = e.texto();
  }
  return r;
}

}  // namespace arquivos

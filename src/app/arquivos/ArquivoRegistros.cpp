/*
 * Writes files of text records, or rehearses them, through the same checks and line encoder. The
 * constructor picks where encoded bytes go: a temporary file, or a caller's buffer that may be
 * absent. Record writes gather problems first and then pass accepted lines to linhas_, and
 * concluir() must come last because it turns gathered refusals into an exception before finishing
 * the file. The free functions run that sequence and turn an ErroFolha into returned text.
 */
#include "app/arquivos/ArquivoRegistros.h"

#include <QFileInfo>

#include "app/arquivos/LogArquivos.h"
#include "app/nucleo/GravacaoArquivo.h"

namespace arquivos {

// The byte sink reaches arquivo_ through this, so the object must stay at its address. Being
// declared before linhas_, arquivo_ outlives it on destruction.
ArquivoRegistros::ArquivoRegistros(const QString& caminho, QByteArray fimDeLinha)
    : caminho_(caminho),
      nome_(QFileInfo(caminho).fileName()),
      arquivo_(std::make_unique<gravacao::ArquivoInteiro>(caminho)),
      linhas_([this](const QByteArray& bytes) { arquivo_->grava(bytes); }, std::move(fimDeLinha)) {}

ArquivoRegistros::ArquivoRegistros(Ensaio ensaio)
    : nome_(std::move(ensaio.nome)),
      linhas_(
          [guardados = ensaio.bytes](const QByteArray& bytes) {
            // Only the pointer is captured, so the caller's buffer must outlive this object.
            if (guardados) *guardados += bytes;
          },
          std::move(ensaio.fimDeLinha)),
      linhasDoEnsaio_(ensaio.linhas) {}

// An unfinished file's temporary file goes with its writer.
ArquivoRegistros::~ArquivoRegistros() = default;

QString ArquivoRegistros::nome() const {
  return nome_;
}

void ArquivoRegistros::escrever(const Registro& registro) {
  // Merged before the return below, so a refused record still makes concluir() fail.
  problemas_.junta(registro.problemas());
  if (registro.recusado()) return;
  escrever(registro.montar(), registro.layout().tamanho());
}

void ArquivoRegistros::escrever(const RegistroLista& registro) {
  problemas_.junta(registro.problemas());
  if (registro.problemas().temRecusa()) return;
  // Collecting lines needs the whole text, so the record is joined first; otherwise it writes
  // itself straight into linhas_.
  if (linhasDoEnsaio_) {
    escreverLinha(registro.linha());
    return;
  }
  registro.escreveEm(linhas_);
}

// For a width of 240, a line of 239 characters throws before anything of it is written.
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
  // Encoding comes first: if it throws, the rehearsal's list does not gain the line.
  linhas_.escreve(linha);
  if (linhasDoEnsaio_) linhasDoEnsaio_->append(linha.toString());
}

void ArquivoRegistros::concluir() {
  if (problemas_.temRecusa()) throw ErroArquivo(problemas_.recusa(nome_));
  // Bytes still held by linhas_ must reach arquivo_ before it is finished.
  linhas_.descarrega();
  if (arquivo_) arquivo_->conclui();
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
    // Copied only on success; after a failure the list stays empty and erro carries the reason.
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
    // Lines accepted before the refusal are already in the buffer, so they are dropped.
    r.bytes.clear();
  }
  return r;
}

ResultadoArquivo gravaArquivo(const QString& caminho, const ArquivoEnsaiado& ensaiado) {
  ResultadoArquivo r;
  if (!ensaiado.recusa.isEmpty()) {
    // Returns before the path is touched, and without logging.
    r.erro = ensaiado.recusa;
    return r;
  }
  try {
    gravacao::ArquivoInteiro arquivo(caminho);
    arquivo.grava(ensaiado.bytes);
    arquivo.conclui();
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

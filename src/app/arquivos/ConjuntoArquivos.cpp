#include "app/arquivos/ConjuntoArquivos.h"

#include <QDir>

#include "app/arquivos/ErroArquivo.h"
#include "app/arquivos/LogArquivos.h"
#include "app/nucleo/GravacaoArquivo.h"

namespace {

const QString kSufixo = QStringLiteral(".gravando");

// The temporary files a killed run left in the folder (files only: anything else under such a
// name is not ours to remove).
void removeRestos(const QString& pasta) {
  const QDir dir(pasta);
  for (const QString& resto : dir.entryList({QLatin1Char('*') + kSufixo}, QDir::Files)) {
    if (QFile::remove(dir.filePath(resto)))
      qCInfo(lcArquivos).noquote() << "Arquivo temporário de uma geração interrompida removido:"
                                   << QDir::toNativeSeparators(dir.filePath(resto));
    else
      qCWarning(lcArquivos).noquote()
          << "Arquivo temporário de uma geração interrompida não removido:"
          << QDir::toNativeSeparators(dir.filePath(resto));
  }
}

}  // namespace

ConjuntoArquivos::ConjuntoArquivos(QString pasta) : pasta_(std::move(pasta)) {
  removeRestos(pasta_);
}

// The temporary files of a set not confirmed go with their writers.
ConjuntoArquivos::~ConjuntoArquivos() = default;

QString ConjuntoArquivos::temporario(const QString& caminhoFinal) {
  return caminhoFinal + kSufixo;
}

QString ConjuntoArquivos::caminho(const QString& nome) const {
  return pasta_ + QLatin1Char('/') + nome;
}

void ConjuntoArquivos::novo(const QString& nome) {
  fechaAtual();
  arquivos_.push_back(
      std::make_unique<gravacao::ArquivoInteiro>(caminho(nome), temporario(caminho(nome))));
  nomes_.append(nome);
  linhas_.emplace([this](const QByteArray& bytes) { gravaBytes(bytes); });
}

void ConjuntoArquivos::linha(QStringView texto) {
  linhas_->escreve(texto);
}

void ConjuntoArquivos::linha(QStringView inicio, const QStringList& valores, QStringView separador,
                             QStringView fim) {
  linhas_->escreve(inicio, valores, separador, fim);
}

bool ConjuntoArquivos::aceita(const arquivos::RegistroLista& registro) {
  problemas_.junta(registro.problemas());
  return !registro.problemas().temRecusa();
}

void ConjuntoArquivos::linha(const arquivos::RegistroLista& registro) {
  if (aceita(registro)) registro.escreveEm(*linhas_);
}

void ConjuntoArquivos::grava(const QByteArray& bytes) {
  linhas_->descarrega();
  gravaBytes(bytes);
}

void ConjuntoArquivos::gravaBytes(const QByteArray& bytes) {
  arquivos_.back()->grava(bytes);
}

void ConjuntoArquivos::fechaAtual() {
  if (!linhas_) return;
  linhas_->descarrega();
  linhas_.reset();
  arquivos_.back()->completa();
}

void ConjuntoArquivos::confirma() {
  if (problemas_.temRecusa())
    throw arquivos::ErroArquivo(problemas_.recusa(nomes_.size() == 1 ? nomes_.first() : QString()));
  fechaAtual();
  for (const auto& arquivo : arquivos_)
    arquivo->poeNoLugar();
}

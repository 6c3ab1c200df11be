#include "app/arquivos/ConjuntoArquivos.h"

#include <QDir>

#include "app/arquivos/ErroArquivo.h"
#include "app/nucleo/GravacaoArquivo.h"

ConjuntoArquivos::ConjuntoArquivos(QString pasta) : pasta_(std::move(pasta)) {
  // What killed runs left in the folder, of any file of the set (a name the set no longer
  // writes too); a temporary file another living writer holds is kept.
  gravacao::RemoveRestos(pasta_);
}

// The temporary files of a set not confirmed go with their writers.
ConjuntoArquivos::~ConjuntoArquivos() = default;

QString ConjuntoArquivos::caminho(const QString& nome) const {
  return pasta_ + QLatin1Char('/') + nome;
}

void ConjuntoArquivos::novo(const QString& nome) {
  fechaAtual();
  arquivos_.push_back(std::make_unique<gravacao::ArquivoInteiro>(caminho(nome)));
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
  // Other names of its files are told once, for the whole set.
  const gravacao::AvisosJuntos avisos;
  for (const auto& arquivo : arquivos_)
    arquivo->poeNoLugar();
}

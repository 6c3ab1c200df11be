/*
 * Streams each file's bytes to a temporary name through novo and grava, then confirma renames them
 * in the order they were opened; destruction without a completed confirma deletes the temporaries
 * instead.
 */
#include "exports/ConjuntoArquivos.h"

#include <QDir>

#include "app/dados/ErroFolha.h"

namespace {

QString naoGravou(const QString& caminho, const QString& motivo) {
  return QStringLiteral("Não foi possível gravar o arquivo %1: %2")
      .arg(QDir::toNativeSeparators(caminho), motivo);
}

}  // namespace

ConjuntoArquivos::ConjuntoArquivos(QString pasta) : pasta_(std::move(pasta)) {}

ConjuntoArquivos::~ConjuntoArquivos() {
  if (confirmado_) return;
  // Closed first, since Windows does not delete an open file.
  if (atual_) atual_->close();
  for (const QString& nome : nomes_)
    QFile::remove(temporario(nome));
}

QString ConjuntoArquivos::temporario(const QString& nome) const {
  return pasta_ + QLatin1Char('/') + nome + QStringLiteral(".gravando");
}

QFile& ConjuntoArquivos::novo(const QString& nome) {
  fechaAtual();
  atual_ = std::make_unique<QFile>(temporario(nome));
  // Listed before the open, so the destructor also covers a file whose open throws.
  nomes_.append(nome);
  if (!atual_->open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw ErroFolha(naoGravou(pasta_ + QLatin1Char('/') + nome, atual_->errorString()));
  return *atual_;
}

void ConjuntoArquivos::grava(const QByteArray& bytes) {
  // Needs a file opened by novo; a short write counts as failure too.
  if (atual_->write(bytes) != bytes.size())
    throw ErroFolha(naoGravou(atual_->fileName(), atual_->errorString()));
}

void ConjuntoArquivos::fechaAtual() {
  if (!atual_) return;
  // QFile::close ignores flush errors, so buffered bytes that fail to reach the disk are caught
  // here.
  if (!atual_->flush()) throw ErroFolha(naoGravou(atual_->fileName(), atual_->errorString()));
  atual_->close();
  atual_.reset();
}

void ConjuntoArquivos::confirma() {
  fechaAtual();
  for (const QString& nome : nomes_) {
    const QString final = pasta_ + QLatin1Char('/') + nome;
    // QFile::rename refuses an existing target.
    if (QFile::exists(final) && !QFile::remove(final))
      throw ErroFolha(
          naoGravou(final, QStringLiteral("o arquivo anterior não pôde ser substituído")));
    if (!QFile::rename(temporario(nome), final))
      throw ErroFolha(naoGravou(final, QStringLiteral("o arquivo não pôde ser renomeado")));
  }
  confirmado_ = true;
}

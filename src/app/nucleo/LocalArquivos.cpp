#include "app/nucleo/LocalArquivos.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace {

const QString kPasta = QStringLiteral("\n\nPasta: ");

QString nativa(const QString& pasta) {
  return QDir::toNativeSeparators(QDir(pasta).absolutePath());
}

}  // namespace

QString ComLocalDaPasta(const QString& mensagem, const QString& pasta) {
  return mensagem + kPasta + nativa(pasta);
}

QString ComLocalDosArquivos(const QString& mensagem, const QStringList& caminhos) {
  // Grouped by folder, in the order written.
  QStringList pastas;
  QHash<QString, QStringList> nomes;
  for (const QString& c : caminhos) {
    const QFileInfo f(c);
    const QString pasta = nativa(f.absolutePath());
    if (!nomes.contains(pasta)) pastas << pasta;
    nomes[pasta] << f.fileName();
  }
  QString t = mensagem;
  for (const QString& pasta : pastas) {
    const QStringList& n = nomes[pasta];
    t += kPasta + pasta +
         (n.size() == 1 ? QStringLiteral("\nArquivo: ") : QStringLiteral("\nArquivos: ")) +
         n.join(QStringLiteral(", "));
  }
  return t;
}

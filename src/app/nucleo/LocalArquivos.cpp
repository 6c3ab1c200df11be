#include "app/nucleo/LocalArquivos.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include "app/dados/CaminhoNoSistema.h"

namespace {

const QString kPasta = QStringLiteral("\n\nPasta: ");

// The folder where the system put the files ("atalho/../dados" is not "dados" when atalho is a
// link).
QString nativa(const QString& pasta) {
  return QDir::toNativeSeparators(caminho::NoSistema(pasta));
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
    const QString pasta = nativa(caminho::PastaNoSistema(c));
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

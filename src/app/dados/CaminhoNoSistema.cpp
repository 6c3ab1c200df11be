#include "app/dados/CaminhoNoSistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <cstdlib>

namespace caminho {

#ifdef Q_OS_WIN

// Windows itself takes "x\.." away by the letters.
QString NoSistema(const QString& caminho) {
  return QFileInfo(caminho).absoluteFilePath();
}

QString PastaNoSistema(const QString& caminho) {
  return QFileInfo(caminho).absolutePath();
}

#else

QByteArray Resolvida(const QByteArray& pasta, int* erro) {
  if (char* canonica = ::realpath(pasta.constData(), nullptr)) {
    QByteArray r(canonica);
    std::free(canonica);
    if (erro) *erro = 0;
    return r;
  }
  const int numero = errno;
  if (erro) *erro = numero;
  const qsizetype barra = pasta.lastIndexOf('/');
  if (numero != ENOENT || barra < 0) return pasta;
  QByteArray acima = Resolvida(barra == 0 ? QByteArray("/") : pasta.left(barra));
  if (!acima.endsWith('/')) acima += '/';
  return acima + pasta.mid(barra + 1);
}

QString NoSistema(const QString& caminho) {
  const QString absoluto =
      QDir::isAbsolutePath(caminho) ? caminho : QDir::currentPath() + u'/' + caminho;
  const QStringList nomes = absoluto.split(u'/', Qt::SkipEmptyParts);
  const qsizetype ultimo = nomes.lastIndexOf(QStringLiteral(".."));
  if (ultimo < 0) return QDir::cleanPath(absoluto);
  // Up to the last "..", as the system reaches it; after it, nothing the letters mislead on.
  QString r =
      QFile::decodeName(Resolvida(QFile::encodeName(u'/' + nomes.mid(0, ultimo + 1).join(u'/'))));
  for (const QString& nome : nomes.mid(ultimo + 1))
    if (nome != u'.') r += (r.endsWith(u'/') ? QString() : QStringLiteral("/")) + nome;
  return r;
}

QString PastaNoSistema(const QString& caminho) {
  const qsizetype barra = caminho.lastIndexOf(u'/');
  if (barra < 0) return QDir::currentPath();
  return NoSistema(barra == 0 ? QStringLiteral("/") : caminho.left(barra));
}

#endif

QString ExistenteAcima(const QString& caminho) {
  QString existente = NoSistema(caminho);
  for (QString acima; !QFileInfo::exists(existente); existente = acima) {
    acima = PastaNoSistema(existente);
    if (acima == existente) break;
  }
  return existente;
}

}  // namespace caminho

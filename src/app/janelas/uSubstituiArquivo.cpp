#include "app/janelas/uSubstituiArquivo.h"

#include <QDir>
#include <QFileInfo>

#include "app/nucleo/Mensagens.h"

QString PerguntaSubstituirArquivo(const QString& caminho) {
  const QFileInfo info(caminho);
  const QDateTime quando = info.lastModified();
  return QStringLiteral(
             "Atenção, já existe o arquivo %1, gravado em %2 às %3. Deseja "
             "substituí-lo?")
      .arg(QDir::toNativeSeparators(caminho), quando.toString(QStringLiteral("dd/MM/yyyy")),
           quando.toString(QStringLiteral("hh:mm")));
}

bool ConfirmaSubstituirArquivo(const QString& caminho) {
  if (!QFileInfo(caminho).isFile()) return true;
  return Confirma(PerguntaSubstituirArquivo(caminho), false);
}

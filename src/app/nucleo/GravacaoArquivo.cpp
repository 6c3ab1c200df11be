#include "app/nucleo/GravacaoArquivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace gravacao {

namespace {

QString nativo(const QString& caminho) {
  return QDir::toNativeSeparators(caminho);
}

// The folder itself, when it explains the failure: missing, a file standing where it should
// be, or closed to writing. Empty when nothing is wrong with it.
QString causaNaPasta(const QString& pasta) {
  QString existente = pasta;
  QFileInfo info(existente);
  while (!info.exists()) {
    const QString acima = info.absolutePath();
    if (acima == existente) break;
    existente = acima;
    info = QFileInfo(existente);
  }
  if (info.exists() && !info.isDir())
    return QStringLiteral("%1 é um arquivo, não uma pasta").arg(nativo(existente));
  if (existente != pasta) return QStringLiteral("a pasta %1 não existe").arg(nativo(pasta));
  if (!info.isWritable())
    return QStringLiteral("sem permissão de gravação na pasta %1").arg(nativo(pasta));
  return {};
}

QString causa(const QString& arquivo, int erro, QFileDevice::FileError erroQt,
              const QString& textoQt) {
  const QString pasta = QFileInfo(arquivo).absolutePath();
  switch (erro) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return QStringLiteral("não há espaço livre no disco");
    case EFBIG:
      return QStringLiteral("o arquivo passa do tamanho que o disco admite");
    case EACCES:
    case EPERM:
      return QStringLiteral("sem permissão de gravação na pasta %1").arg(nativo(pasta));
    case EROFS:
      return QStringLiteral("o disco da pasta %1 só permite leitura").arg(nativo(pasta));
    case EISDIR:
      return QStringLiteral("já existe uma pasta com esse nome");
    default:
      break;
  }
  if (QFileInfo(arquivo).isDir()) return QStringLiteral("já existe uma pasta com esse nome");
  // A missing folder comes as "no such file" from whichever call met it: the folder says more.
  if (const QString naPasta = causaNaPasta(pasta); !naPasta.isEmpty()) return naPasta;
  // Qt keeps the error of a failed write until the file is committed, but not errno.
  if (erro == 0 && erroQt == QFileDevice::ResourceError)
    return QStringLiteral("não há espaço livre no disco");
  if (erro != 0 && erro != ENOENT && erro != ENOTDIR) return qt_error_string(erro);
  if (!textoQt.isEmpty() && textoQt != QLatin1String("Unknown error")) return textoQt;
  return QStringLiteral("causa desconhecida");
}

[[noreturn]] void falha(const QString& arquivo, int erro, const QFileDevice* f) {
  const QFileDevice::FileError erroQt = f ? f->error() : QFileDevice::NoError;
  const QString textoQt = f ? f->errorString() : QString();
  throw ErroGravacao(MensagemNaoGravou(arquivo, erro, erroQt, textoQt),
                     erro != 0 ? qt_error_string(erro) : textoQt);
}

std::filesystem::path caminhoDoSistema(const QString& caminho) {
#ifdef Q_OS_WIN
  return std::filesystem::path(caminho.toStdWString());
#else
  return std::filesystem::path(QFile::encodeName(caminho).toStdString());
#endif
}

}  // namespace

ErroGravacao::ErroGravacao(const QString& texto, QString sistema)
    : ErroFolha(texto), sistema_(std::move(sistema)) {}

QString MensagemNaoGravou(const QString& arquivo, int erroSistema, QFileDevice::FileError erroQt,
                          const QString& textoQt) {
  return QStringLiteral("Não foi possível gravar o arquivo %1: %2.")
      .arg(nativo(arquivo), causa(arquivo, erroSistema, erroQt, textoQt));
}

void Abre(QFileDevice& f, const QString& arquivo) {
  errno = 0;
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  falha(arquivo, errno, &f);
}

void Grava(QFileDevice& f, const QByteArray& bytes, const QString& arquivo) {
  errno = 0;
  if (f.write(bytes) == bytes.size()) return;
  falha(arquivo, errno, &f);
}

void Descarrega(QFileDevice& f, const QString& arquivo) {
  errno = 0;
  if (f.flush()) return;
  falha(arquivo, errno, &f);
}

void Confirma(QSaveFile& f) {
  errno = 0;
  if (f.commit()) return;
  falha(f.fileName(), errno, &f);
}

void Substitui(const QString& de, const QString& para) {
  std::error_code erro;
  std::filesystem::rename(caminhoDoSistema(de), caminhoDoSistema(para), erro);
  if (!erro) return;
  // errno's numbers on every system.
  const std::error_condition condicao = erro.default_error_condition();
  falha(para, condicao.category() == std::generic_category() ? condicao.value() : 0, nullptr);
}

}  // namespace gravacao

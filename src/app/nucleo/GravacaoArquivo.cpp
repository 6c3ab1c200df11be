#include "app/nucleo/GravacaoArquivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/dados/CausaDaMaquina.h"

namespace gravacao {

namespace {

QString nativo(const QString& caminho) {
  return QDir::toNativeSeparators(caminho);
}

// The nearest folder of `caminho` that exists: itself when it does.
QString existenteAcima(const QString& caminho) {
  QString existente = caminho;
  QFileInfo info(existente);
  while (!info.exists()) {
    const QString acima = info.absolutePath();
    if (acima == existente) break;
    existente = acima;
    info = QFileInfo(existente);
  }
  return existente;
}

// The folder itself, when it explains the failure: missing, a file standing where it should
// be, or closed to writing. Empty when nothing is wrong with it.
QString causaNaPasta(const QString& pasta) {
  const QString existente = existenteAcima(pasta);
  const QFileInfo info(existente);
  if (info.exists() && !info.isDir())
    return QStringLiteral("%1 é um arquivo, não uma pasta").arg(nativo(existente));
  if (existente != pasta)
    return info.isWritable() ? QStringLiteral("a pasta %1 não existe").arg(nativo(pasta))
                             : QStringLiteral(
                                   "a pasta %1 não existe, e não há permissão de gravação na pasta "
                                   "%2 para criá-la")
                                   .arg(nativo(pasta), nativo(existente));
  if (!info.isWritable())
    return QStringLiteral("sem permissão de gravação na pasta %1").arg(nativo(pasta));
  return {};
}

// The system's error number of a call that wrote in `pasta`, by the one judge of the machine's
// faults, in the words of a message that already names the file. Empty for a number that
// names none, or a missing file or folder (the folder itself says more).
QString causaDoSistema(int erro, const QString& pasta) {
  const std::optional<bd::FalhaDaMaquina> f = bd::FalhaDoSistema(erro, pasta, true);
  if (!f) return {};
  switch (f->causa) {
    case bd::CausaDaMaquina::SemEspaco:
      return QStringLiteral("não há espaço livre no disco");
    case bd::CausaDaMaquina::ArquivoGrandeDemais:
      return QStringLiteral("o arquivo passa do tamanho que o disco admite");
    case bd::CausaDaMaquina::SemPermissao:
      return QStringLiteral("sem permissão de gravação na pasta %1").arg(nativo(pasta));
    case bd::CausaDaMaquina::ArquivoInexistente:
      return {};
    default:
      return bd::TextoDaFalha(*f);
  }
}

QString causa(const QString& arquivo, int erro, QFileDevice::FileError erroQt,
              const QString& textoQt) {
  const QString pasta = QFileInfo(arquivo).absolutePath();
  if (QFileInfo(arquivo).isDir()) return QStringLiteral("já existe uma pasta com esse nome");
  if (const QString doSistema = causaDoSistema(erro, pasta); !doSistema.isEmpty()) return doSistema;
  // A missing folder comes as "no such file" from whichever call met it: the folder says more.
  if (const QString naPasta = causaNaPasta(pasta); !naPasta.isEmpty()) return naPasta;
  // Qt keeps the error of a failed write until the file is committed, but not errno.
  if (erro == 0 && erroQt == QFileDevice::ResourceError)
    return QStringLiteral("não há espaço livre no disco");
  if (erro != 0 && !bd::FalhaDoSistema(erro, pasta, true)) return qt_error_string(erro);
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

// errno's number of a call of std::filesystem; 0 for one of the system's own numbers.
int numeroDoErro(const std::error_code& erro) {
  const std::error_condition condicao = erro.default_error_condition();
  return condicao.category() == std::generic_category() ? condicao.value() : 0;
}

// The cause of a failed rename: what stands in the way or is missing, then the system's number
// by the one judge, the folder the number speaks of being the one that refused.
QString causaDoRenome(const QString& origem, const QString& destino, int erro) {
  if (erro == EEXIST || erro == ENOTEMPTY || erro == EISDIR)
    return QStringLiteral("já existe %1 %2")
        .arg(
            QFileInfo(destino).isDir() ? QStringLiteral("uma pasta") : QStringLiteral("um arquivo"),
            nativo(destino));
  if (!QFileInfo::exists(origem))
    return QStringLiteral("o arquivo %1 não existe").arg(nativo(origem));
  const QString pastaDestino = QFileInfo(destino).absolutePath();
  if (const QString naPasta = causaNaPasta(pastaDestino); !naPasta.isEmpty()) return naPasta;
  if (erro == EXDEV)
    return QStringLiteral("as pastas %1 e %2 ficam em discos diferentes")
        .arg(nativo(QFileInfo(origem).absolutePath()), nativo(pastaDestino));
  const QString pastaOrigem = QFileInfo(origem).absolutePath();
  const QString pasta = QFileInfo(pastaOrigem).isWritable() ? pastaDestino : pastaOrigem;
  if (const QString doSistema = causaDoSistema(erro, pasta); !doSistema.isEmpty()) return doSistema;
  if (erro != 0) return qt_error_string(erro);
  return QStringLiteral("causa desconhecida");
}

int renomeiaNoSistema(const QString& de, const QString& para) {
#ifdef Q_OS_WIN
  return ::_wrename(reinterpret_cast<const wchar_t*>(de.utf16()),
                    reinterpret_cast<const wchar_t*>(para.utf16()));
#else
  return std::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData());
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
  falha(para, numeroDoErro(erro), nullptr);
}

QString MensagemPastaNaoCriada(const QString& pasta, int erroSistema) {
  // The folder that refused is the last one that exists on the way: the new one is not there.
  const QString existente = existenteAcima(pasta);
  QString c = QFileInfo(existente).isDir() ? causaDoSistema(erroSistema, existente) : QString();
  if (c.isEmpty()) c = causaNaPasta(pasta);
  if (c.isEmpty() && erroSistema != 0) c = qt_error_string(erroSistema);
  if (c.isEmpty()) c = QStringLiteral("causa desconhecida");
  return QStringLiteral("Não foi possível criar a pasta %1: %2.").arg(nativo(pasta), c);
}

void CriaPasta(const QString& pasta) {
  std::error_code erro;
  std::filesystem::create_directories(caminhoDoSistema(pasta), erro);
  if (!erro && QFileInfo(pasta).isDir()) return;
  const int numero = numeroDoErro(erro);
  throw ErroGravacao(
      MensagemPastaNaoCriada(pasta, numero),
      numero != 0 ? qt_error_string(numero) : QString::fromStdString(erro.message()));
}

QString MensagemNaoRenomeou(const QString& origem, const QString& destino, int erroSistema) {
  return QStringLiteral("Não foi possível pôr o arquivo %1 em %2: %3.")
      .arg(nativo(origem), nativo(destino), causaDoRenome(origem, destino, erroSistema));
}

void Renomeia(const QString& origem, const QString& destino) {
  // ::rename replaces a file of the name, so it is looked for first; QFileInfo::exists follows
  // a link, and a dangling one is in the way too.
  int erro = EEXIST;
  if (!QFileInfo(destino).exists() && !QFileInfo(destino).isSymLink()) {
    errno = 0;
    if (renomeiaNoSistema(origem, destino) == 0) return;
    erro = errno;
  }
  throw ErroGravacao(MensagemNaoRenomeou(origem, destino, erro), qt_error_string(erro));
}

}  // namespace gravacao

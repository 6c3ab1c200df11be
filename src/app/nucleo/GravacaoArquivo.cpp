#include "app/nucleo/GravacaoArquivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "app/dados/CausaDaMaquina.h"
#include "app/nucleo/LogNucleo.h"

namespace gravacao {

namespace {

// What is held before it is written: a writer's many small writes become few calls.
constexpr qsizetype kBloco = qsizetype(1) << 16;
const QString kSufixoTemporario = QStringLiteral(".gravando");

InjecaoNaGravacao& injecao() {
  static InjecaoNaGravacao i;
  return i;
}

int injetado(Etapa etapa, const QString& arquivo) {
  const InjecaoNaGravacao& i = injecao();
  return i ? i(etapa, arquivo) : 0;
}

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

// The system's error number of a call that made or wrote `arquivo`, by the one judge of the
// machine's faults, in the words of a message that already names the file. Empty for a number
// that names none, or a missing file or folder (the folder itself says more).
QString causaDoSistema(int erro, const QString& arquivo) {
  const std::optional<bd::FalhaDaMaquina> f = bd::FalhaDoArquivo(erro, arquivo, true);
  if (!f || f->causa == bd::CausaDaMaquina::ArquivoInexistente) return {};
  return bd::TextoNoArquivo(*f);
}

QString causa(const QString& arquivo, int erro, QFileDevice::FileError erroQt) {
  const QString pasta = QFileInfo(arquivo).absolutePath();
  if (QFileInfo(arquivo).isDir()) return QStringLiteral("já existe uma pasta com esse nome");
  if (const QString doSistema = causaDoSistema(erro, arquivo); !doSistema.isEmpty())
    return doSistema;
  // A missing folder comes as "no such file" from whichever call met it: the folder says more.
  if (const QString naPasta = causaNaPasta(pasta); !naPasta.isEmpty()) return naPasta;
  // Qt keeps the error of a failed write, but not errno.
  if (erro == 0 && erroQt == QFileDevice::ResourceError) return causaDoSistema(ENOSPC, arquivo);
  return bd::TextoSemCausa(erro);
}

ErroGravacao erroDe(const QString& arquivo, int erro, QFileDevice::FileError erroQt = {},
                    const QString& textoQt = {}) {
  return ErroGravacao(MensagemNaoGravou(arquivo, erro, erroQt, textoQt),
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

// The file `arquivo` as the next thing made in the folder `pasta` (for the judge, which names
// the folder of the file it is given).
QString dentroDe(const QString& pasta, const QString& arquivo) {
  return QDir(pasta).filePath(QFileInfo(arquivo).fileName());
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
  const QString recusou = QFileInfo(pastaOrigem).isWritable() ? destino : origem;
  if (const QString doSistema = causaDoSistema(erro, recusou); !doSistema.isEmpty())
    return doSistema;
  return bd::TextoSemCausa(erro);
}

int renomeiaNoSistema(const QString& de, const QString& para) {
#ifdef Q_OS_WIN
  return ::_wrename(reinterpret_cast<const wchar_t*>(de.utf16()),
                    reinterpret_cast<const wchar_t*>(para.utf16()));
#else
  return std::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData());
#endif
}

// Six letters or digits, so that two writers of one name never share a temporary file.
QString sorteio() {
  static const char kLetras[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  QString s;
  for (int i = 0; i < 6; ++i)
    s += QLatin1Char(kLetras[QRandomGenerator::global()->bounded(int(sizeof kLetras) - 1)]);
  return s;
}

// fsync of an open file; errno is left as the call left it.
bool sincronizaDescritor(int descritor) {
#ifdef Q_OS_WIN
  return ::_commit(descritor) == 0;
#else
  return ::fsync(descritor) == 0;
#endif
}

// A file system that cannot sync the file (some network and special ones say so): what was
// written has reached it all the same.
bool semSincronia(int erro) {
  return erro == EINVAL || erro == EROFS;
}

}  // namespace

ErroGravacao::ErroGravacao(const QString& texto, QString sistema)
    : ErroFolha(texto), sistema_(std::move(sistema)) {}

QString MensagemNaoGravou(const QString& arquivo, int erroSistema, QFileDevice::FileError erroQt,
                          const QString& textoQt) {
  Q_UNUSED(textoQt);  // the system's text is the log's, never the clerk's
  return QStringLiteral("Não foi possível gravar o arquivo %1: %2.")
      .arg(nativo(arquivo), causa(arquivo, erroSistema, erroQt));
}

// The file as a device for a writer that writes by itself: every write goes to the file's
// block, a failure is kept and answered with -1.
class ArquivoInteiro::Saida : public QIODevice {
 public:
  explicit Saida(ArquivoInteiro& dono) : dono_(dono) { QIODevice::open(QIODevice::WriteOnly); }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* dados, qint64 n) override {
    dono_.acumula(dados, n);
    return dono_.falhou_ ? -1 : n;
  }

 private:
  ArquivoInteiro& dono_;
};

ArquivoInteiro::ArquivoInteiro(const QString& caminho, const QString& temporario)
    : caminho_(caminho), destino_(caminho) {
  const QFileInfo info(caminho);
  if (info.isSymLink()) destino_ = info.symLinkTarget();
  if (QFileInfo(destino_).isDir()) throw erroDe(caminho_, EISDIR);
  for (int tentativa = 1;; ++tentativa) {
    temporario_ =
        temporario.isEmpty() ? destino_ + u'.' + sorteio() + kSufixoTemporario : temporario;
    arquivo_.setFileName(temporario_);
    errno = 0;
    const int injetada = injetado(Etapa::Abertura, caminho_);
    // Never an existing file: a temporary name another writer took is never written over.
    if (injetada == 0 &&
        arquivo_.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
      break;
    const int erro = injetada != 0 ? injetada : errno;
    if (erro == EEXIST && temporario.isEmpty() && tentativa < 10) continue;
    if (erro == EEXIST)
      throw ErroGravacao(QStringLiteral("Não foi possível gravar o arquivo %1: já existe %2, o "
                                        "nome em que ele é gravado antes de ir para o lugar.")
                             .arg(nativo(caminho_), nativo(temporario_)),
                         qt_error_string(erro));
    throw erroDe(caminho_, erro, arquivo_.error(), arquivo_.errorString());
  }
  criado_ = true;
  // The file it replaces keeps its permissions (other accounts of an installation read it); a
  // file system without them (FAT) keeps none and refuses this, which leaves the file whole.
  if (QFileInfo::exists(destino_)) arquivo_.setPermissions(QFileInfo(destino_).permissions());
}

ArquivoInteiro::~ArquivoInteiro() {
  if (colocado_ || !criado_) return;
  if (arquivo_.isOpen()) arquivo_.close();
  QFile::remove(temporario_);
}

void ArquivoInteiro::acumula(const char* dados, qint64 n) {
  if (falhou_) return;
  pendente_.append(dados, n);
  if (pendente_.size() >= kBloco) despeja();
}

void ArquivoInteiro::despeja() {
  if (falhou_ || pendente_.isEmpty()) return;
  errno = 0;
  const int injetada = injetado(Etapa::Escrita, caminho_);
  const qint64 escritos = injetada != 0 ? -1 : arquivo_.write(pendente_);
  if (escritos != pendente_.size()) {
    falhou_ = true;
    erro_ = injetada != 0 ? injetada : errno;
    erroQt_ = arquivo_.error();
    textoQt_ = arquivo_.errorString();
  }
  pendente_.clear();
}

void ArquivoInteiro::falha() const {
  throw erroDe(caminho_, erro_, erroQt_, textoQt_);
}

void ArquivoInteiro::grava(QByteArrayView bytes) {
  Q_ASSERT(!completo_);
  acumula(bytes.data(), bytes.size());
  if (falhou_) falha();
}

QIODevice& ArquivoInteiro::dispositivo() {
  if (!saida_) saida_ = std::make_unique<Saida>(*this);
  return *saida_;
}

void ArquivoInteiro::completa() {
  if (completo_) return;
  despeja();
  if (falhou_) falha();
  errno = 0;
  int erro = injetado(Etapa::Sincronia, caminho_);
  if (erro == 0 && !sincronizaDescritor(arquivo_.handle()) && !semSincronia(errno)) erro = errno;
  if (erro != 0) {
    falhou_ = true;
    erro_ = erro;
    falha();
  }
  errno = 0;
  arquivo_.close();
  if (arquivo_.error() != QFileDevice::NoError) {
    falhou_ = true;
    erro_ = errno;
    erroQt_ = arquivo_.error();
    textoQt_ = arquivo_.errorString();
    falha();
  }
  completo_ = true;
}

void ArquivoInteiro::poeNoLugar() {
  if (colocado_) return;
  completa();
  std::error_code erro;
  if (const int injetada = injetado(Etapa::Troca, caminho_); injetada != 0)
    erro = std::error_code(injetada, std::generic_category());
  else
    std::filesystem::rename(caminhoDoSistema(temporario_), caminhoDoSistema(destino_), erro);
  if (erro) {
    const int numero = numeroDoErro(erro);
    throw ErroGravacao(
        MensagemNaoGravou(caminho_, numero),
        numero != 0 ? qt_error_string(numero) : QString::fromStdString(erro.message()));
  }
  colocado_ = true;
  SincronizaPasta(QFileInfo(destino_).absolutePath());
}

QString MensagemPastaNaoCriada(const QString& pasta, int erroSistema) {
  // The folder that refused is the last one that exists on the way: the new one is not there.
  const QString existente = existenteAcima(pasta);
  QString c = QFileInfo(existente).isDir() ? causaDoSistema(erroSistema, dentroDe(existente, pasta))
                                           : QString();
  if (c.isEmpty()) {
    // That the folder is not there yet says nothing of a number the judge does not name.
    const QString naPasta = causaNaPasta(pasta);
    const bool soFalta = naPasta == QStringLiteral("a pasta %1 não existe").arg(nativo(pasta));
    c = naPasta.isEmpty() || (soFalta && erroSistema != 0) ? bd::TextoSemCausa(erroSistema)
                                                           : naPasta;
  }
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
    erro = injetado(Etapa::Troca, destino);
    if (erro == 0 && renomeiaNoSistema(origem, destino) == 0) return;
    if (erro == 0) erro = errno;
  }
  throw ErroGravacao(MensagemNaoRenomeou(origem, destino, erro), qt_error_string(erro));
}

void Sincroniza(const QString& arquivo) {
  QFile f(arquivo);
  errno = 0;
  int erro = injetado(Etapa::Sincronia, arquivo);
  if (erro == 0 && !f.open(QIODevice::ReadOnly)) erro = errno;
  if (erro == 0 && !sincronizaDescritor(f.handle()) && !semSincronia(errno)) erro = errno;
  if (erro == 0) return;
  throw erroDe(arquivo, erro);
}

void SincronizaPasta(const QString& pasta) {
#ifndef Q_OS_WIN
  const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0 && ::fsync(fd) == 0) {
    ::close(fd);
    return;
  }
  const int erro = errno;
  if (fd >= 0) ::close(fd);
  if (!semSincronia(erro))
    qCWarning(lcNucleo).noquote() << "Pasta não sincronizada com o disco:" << nativo(pasta)
                                  << qt_error_string(erro);
#else
  Q_UNUSED(pasta);
#endif
}

InjecaoNaGravacao InjetaNaGravacao(InjecaoNaGravacao nova) {
  InjecaoNaGravacao anterior = std::move(injecao());
  injecao() = std::move(nova);
  return anterior;
}

}  // namespace gravacao

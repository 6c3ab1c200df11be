#include "app/nucleo/GravacaoArquivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>
#endif

#include "app/dados/CausaDaMaquina.h"
#include "app/nucleo/LogNucleo.h"

namespace gravacao {

namespace {

// What is held before it is written: a writer's many small writes become few calls.
constexpr qsizetype kBloco = qsizetype(1) << 16;
const QString kSufixoTemporario = QStringLiteral(".gravando");
constexpr qsizetype kLetrasDoSorteio = 6;
// The most links followed on the way to a file, as Linux itself follows.
constexpr int kSaltosDeAtalho = 40;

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

// A cause as the clerk reads it, and what to do when the judge of the machine's faults says.
struct Causa {
  QString texto;
  QString fazer;
};

// The system's error number of a call that made or wrote `arquivo`, by the one judge of the
// machine's faults, in the words of a message that already names the file. Empty for a number
// that names none, or a missing file or folder (the folder itself says more).
Causa causaDoSistema(int erro, const QString& arquivo) {
  const std::optional<bd::FalhaDaMaquina> f = bd::FalhaDoArquivo(erro, arquivo, true);
  if (!f || f->causa == bd::CausaDaMaquina::ArquivoInexistente) return {};
  return {bd::TextoNoArquivo(*f), bd::OQueFazer(*f)};
}

Causa causa(const QString& arquivo, int erro, QFileDevice::FileError erroQt) {
  const QString pasta = QFileInfo(arquivo).absolutePath();
  if (QFileInfo(arquivo).isDir()) return causaDoSistema(EISDIR, arquivo);
  if (Causa doSistema = causaDoSistema(erro, arquivo); !doSistema.texto.isEmpty()) return doSistema;
  // A missing folder comes as "no such file" from whichever call met it: the folder says more.
  if (const QString naPasta = causaNaPasta(pasta); !naPasta.isEmpty()) return {naPasta, {}};
  // Qt keeps the error of a failed write, but not errno.
  if (erro == 0 && erroQt == QFileDevice::ResourceError) return causaDoSistema(ENOSPC, arquivo);
  if (const std::optional<bd::FalhaDaMaquina> f = bd::FalhaDoArquivo(erro, arquivo, true))
    return {bd::TextoDaFalha(*f), bd::OQueFazer(*f)};
  return {bd::TextoSemCausa(erro), {}};
}

// "<inicio>: <causa>." and what to do.
QString comCausa(const QString& inicio, const Causa& c) {
  QString m = QStringLiteral("%1: %2.").arg(inicio, c.texto);
  if (!c.fazer.isEmpty()) m += u' ' + c.fazer;
  return m;
}

QString naoGravou(const QString& arquivo) {
  return QStringLiteral("Não foi possível gravar o arquivo %1").arg(nativo(arquivo));
}

// The failure of a call on `lugar` (the file the call met), told by the name the clerk knows.
ErroGravacao erroDe(const QString& arquivo, const QString& lugar, int erro,
                    QFileDevice::FileError erroQt = {}, const QString& textoQt = {}) {
  return ErroGravacao(comCausa(naoGravou(arquivo), causa(lugar, erro, erroQt)),
                      erro != 0 ? qt_error_string(erro) : textoQt);
}

ErroGravacao erroDe(const QString& arquivo, int erro, QFileDevice::FileError erroQt = {},
                    const QString& textoQt = {}) {
  return erroDe(arquivo, arquivo, erro, erroQt, textoQt);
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
Causa causaDoRenome(const QString& origem, const QString& destino, int erro) {
  if (erro == EEXIST || erro == ENOTEMPTY || erro == EISDIR)
    return {QStringLiteral("já existe %1 %2")
                .arg(QFileInfo(destino).isDir() ? QStringLiteral("uma pasta")
                                                : QStringLiteral("um arquivo"),
                     nativo(destino)),
            {}};
  if (!QFileInfo::exists(origem))
    return {QStringLiteral("o arquivo %1 não existe").arg(nativo(origem)), {}};
  const QString pastaDestino = QFileInfo(destino).absolutePath();
  if (const QString naPasta = causaNaPasta(pastaDestino); !naPasta.isEmpty()) return {naPasta, {}};
  if (erro == EXDEV)
    return {QStringLiteral("as pastas %1 e %2 ficam em discos diferentes")
                .arg(nativo(QFileInfo(origem).absolutePath()), nativo(pastaDestino)),
            bd::OQueFazer({bd::CausaDaMaquina::DiscosDiferentes, destino})};
  const QString pastaOrigem = QFileInfo(origem).absolutePath();
  const QString recusou = QFileInfo(pastaOrigem).isWritable() ? destino : origem;
  if (Causa doSistema = causaDoSistema(erro, recusou); !doSistema.texto.isEmpty()) return doSistema;
  if (const std::optional<bd::FalhaDaMaquina> f = bd::FalhaDoArquivo(erro, recusou, true))
    return {bd::TextoDaFalha(*f), bd::OQueFazer(*f)};
  return {bd::TextoSemCausa(erro), {}};
}

int renomeiaNoSistema(const QString& de, const QString& para) {
#ifdef Q_OS_WIN
  return ::_wrename(reinterpret_cast<const wchar_t*>(de.utf16()),
                    reinterpret_cast<const wchar_t*>(para.utf16()));
#else
  int r;
  do {
    r = std::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData());
  } while (r != 0 && errno == EINTR);
  return r;
#endif
}

// Six letters or digits, so that two writers of one name never share a temporary file.
QString sorteio() {
  static const char kLetras[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  QString s;
  for (qsizetype i = 0; i < kLetrasDoSorteio; ++i)
    s += QLatin1Char(kLetras[QRandomGenerator::global()->bounded(int(sizeof kLetras) - 1)]);
  return s;
}

// Whether `nome` is a temporary file's name ("<arquivo>.<sorteio>.gravando") of the file
// `arquivo`, or of any file when `arquivo` is empty.
bool ehTemporario(const QString& nome, const QString& arquivo) {
  if (!nome.endsWith(kSufixoTemporario)) return false;
  const QStringView resto = QStringView(nome).chopped(kSufixoTemporario.size());
  if (resto.size() < kLetrasDoSorteio + 2 || resto[resto.size() - kLetrasDoSorteio - 1] != u'.')
    return false;
  for (const QChar c : resto.right(kLetrasDoSorteio))
    if (!(c >= u'a' && c <= u'z') && !(c >= u'0' && c <= u'9')) return false;
  return arquivo.isEmpty() || resto.chopped(kLetrasDoSorteio + 1) == arquivo;
}

// fsync of an open file; errno is left as the call left it.
bool sincronizaDescritor(int descritor) {
#ifdef Q_OS_WIN
  return ::_commit(descritor) == 0;
#else
  int r;
  do {
    r = ::fsync(descritor);
  } while (r != 0 && errno == EINTR);
  return r == 0;
#endif
}

// A file system that cannot sync the file (some network and special ones say so): what was
// written has reached it all the same.
bool semSincronia(int erro) {
  return erro == EINVAL || erro == EROFS;
}

#ifndef Q_OS_WIN

bool mesmoArquivo(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the descriptor `fd` is still the file at `caminho` (nobody removed or replaced it).
bool aindaNoLugar(int fd, const QString& caminho, struct stat* aberto = nullptr) {
  struct stat a, l;
  if (::fstat(fd, &a) != 0 || ::lstat(QFile::encodeName(caminho).constData(), &l) != 0)
    return false;
  if (aberto) *aberto = a;
  return mesmoArquivo(a, l);
}

// A lock of the whole file for this open file (its descriptors, not the process: another
// writer in this process meets it too), let go of when the last of them closes, the process
// killed too. `tipo` F_WRLCK for the writer, F_RDLCK to see whether a writer holds it.
int trava(int fd, short tipo) {
  struct flock l = {};
  l.l_type = tipo;
  l.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_SETLK, &l);
}

bool travadaPorOutro(int erro) {
  return erro == EAGAIN || erro == EACCES;
}

QString nomeDoUsuario(uid_t uid) {
  std::vector<char> b(16384);
  struct passwd p, *r = nullptr;
  if (::getpwuid_r(uid, &p, b.data(), b.size(), &r) == 0 && r)
    return QString::fromLocal8Bit(r->pw_name);
  return QString::number(uid);
}

QString nomeDoGrupo(gid_t gid) {
  std::vector<char> b(16384);
  struct group g, *r = nullptr;
  if (::getgrgid_r(gid, &g, b.data(), b.size(), &r) == 0 && r)
    return QString::fromLocal8Bit(r->gr_name);
  return QString::number(gid);
}

// Whether the account `uid` belongs to the group `gid` (its own group, or one it is a member
// of); an account this computer does not know belongs to none.
bool membroDoGrupo(uid_t uid, gid_t gid) {
  std::vector<char> b(16384);
  struct passwd p, *r = nullptr;
  if (::getpwuid_r(uid, &p, b.data(), b.size(), &r) != 0 || !r) return false;
  if (r->pw_gid == gid) return true;
  int n = 64;
  std::vector<gid_t> grupos(static_cast<size_t>(n));
  while (::getgrouplist(r->pw_name, r->pw_gid, grupos.data(), &n) < 0)
    grupos.resize(size_t(n));
  grupos.resize(size_t(n));
  return std::find(grupos.begin(), grupos.end(), gid) != grupos.end();
}

#endif

// The file a path names, its links followed to their end, with its folder as the system has
// it (so the temporary file beside it is on its disk). A link that leads to no file, or into
// no folder, is refused naming both; a path that is no link is left for the file's own
// making to judge.
QString destinoDe(const QString& caminho) {
  const QString absoluto = QFileInfo(caminho).absoluteFilePath();
#ifdef Q_OS_WIN
  QString atual = absoluto;
  int saltos = 0;
  while (QFileInfo(atual).isSymLink()) {
    if (++saltos > kSaltosDeAtalho) throw erroDe(caminho, ELOOP);
    atual = QFileInfo(atual).symLinkTarget();
  }
  if (saltos == 0) return atual;
  const QString pasta = QFileInfo(atual).absolutePath();
  const bool pastaExiste = QFileInfo(pasta).isDir();
  const QString real =
      pastaExiste ? QFileInfo(pasta).canonicalFilePath() + u'/' + QFileInfo(atual).fileName()
                  : atual;
#else
  QByteArray atual = QFile::encodeName(absoluto);
  int saltos = 0;
  for (;;) {
    struct stat st;
    if (::lstat(atual.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    if (++saltos > kSaltosDeAtalho) throw erroDe(caminho, ELOOP);
    QByteArray alvo(PATH_MAX, '\0');
    const ssize_t n = ::readlink(atual.constData(), alvo.data(), size_t(alvo.size()));
    if (n < 0) throw erroDe(caminho, errno);
    alvo.truncate(n);
    // A relative target is read from the link's own folder.
    if (!alvo.startsWith('/')) alvo.prepend(atual.left(atual.lastIndexOf('/') + 1));
    atual = alvo;
  }
  const qsizetype barra = atual.lastIndexOf('/');
  const QByteArray pastaBytes = barra <= 0 ? QByteArray("/") : atual.left(barra);
  char* canonica = ::realpath(pastaBytes.constData(), nullptr);
  const int erroDaPasta = canonica ? 0 : errno;
  QString real = QFile::decodeName(atual);
  if (canonica) {
    QByteArray r(canonica);
    std::free(canonica);
    if (!r.endsWith('/')) r += '/';
    real = QFile::decodeName(r + atual.mid(barra + 1));
  }
  // Not a link, or a folder that is there but refuses its way (a permission, a file in the
  // way): the making of the file says what is wrong.
  if (saltos == 0 || (erroDaPasta != 0 && erroDaPasta != ENOENT)) return real;
  const QString pasta = QFile::decodeName(pastaBytes);
  const bool pastaExiste = erroDaPasta == 0;
#endif
  const QString fimDoAtalho = nativo(QFileInfo(real).absoluteFilePath());
  if (!pastaExiste)
    throw ErroGravacao(
        QStringLiteral("%1: ele é um atalho para %2, e a pasta %3 não existe. Crie essa pasta (ou "
                       "confira se o disco dela está ligado), ou aponte o atalho para outro "
                       "lugar.")
            .arg(naoGravou(caminho), fimDoAtalho, nativo(pasta)),
        QStringLiteral("atalho para uma pasta inexistente"));
  if (!QFileInfo::exists(real))
    throw ErroGravacao(
        QStringLiteral("%1: ele é um atalho para %2, que não existe. Confira se o disco de %2 "
                       "está ligado, ou aponte o atalho para um arquivo que exista.")
            .arg(naoGravou(caminho), fimDoAtalho),
        QStringLiteral("atalho para um arquivo inexistente"));
  return real;
}

// A temporary file found in a folder: removed when its writer is gone (nobody holds its
// lock), kept while a writer holds it or when the file system cannot tell.
void removeSeAbandonado(const QString& arquivo) {
#ifdef Q_OS_WIN
  // Windows removes no file a living process holds open.
  if (QFile::remove(arquivo))
    qCInfo(lcNucleo).noquote() << "Arquivo temporário de uma gravação interrompida removido:"
                               << nativo(arquivo);
#else
  const QByteArray c = QFile::encodeName(arquivo);
  struct stat st;
  if (::lstat(c.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  const int fd = ::open(c.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT)
      qCWarning(lcNucleo).noquote()
          << "Arquivo temporário mantido (não se pôde ver se quem o grava ainda vive):"
          << nativo(arquivo) << qt_error_string(errno);
    return;
  }
  if (trava(fd, F_RDLCK) != 0) {
    const int erro = errno;
    if (!travadaPorOutro(erro))
      qCWarning(lcNucleo).noquote()
          << "Arquivo temporário mantido (o sistema de arquivos não diz se quem o grava ainda "
             "vive):"
          << nativo(arquivo) << qt_error_string(erro);
    ::close(fd);
    return;
  }
  // Held now by this lock, it is removed only if it is still the file just opened.
  if (aindaNoLugar(fd, arquivo)) {
    if (::unlink(c.constData()) == 0)
      qCInfo(lcNucleo).noquote() << "Arquivo temporário de uma gravação interrompida removido:"
                                 << nativo(arquivo);
    else if (errno != ENOENT)
      qCWarning(lcNucleo).noquote()
          << "Arquivo temporário de uma gravação interrompida não removido:" << nativo(arquivo)
          << qt_error_string(errno);
  }
  ::close(fd);
#endif
}

}  // namespace

ErroGravacao::ErroGravacao(const QString& texto, QString sistema)
    : ErroFolha(texto), sistema_(std::move(sistema)) {}

QString MensagemNaoGravou(const QString& arquivo, int erroSistema, QFileDevice::FileError erroQt,
                          const QString& textoQt) {
  Q_UNUSED(textoQt);  // the system's text is the log's, never the clerk's
  return comCausa(naoGravou(arquivo), causa(arquivo, erroSistema, erroQt));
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

ArquivoInteiro::ArquivoInteiro(const QString& caminho)
    : caminho_(caminho), destino_(destinoDe(caminho)) {
  lugar_ = QFileInfo(caminho).isSymLink() ? destino_ : caminho_;
  if (QFileInfo(destino_).isDir()) throw erroDe(caminho_, lugar_, EISDIR);
  RemoveRestos(QFileInfo(destino_).absolutePath(), QFileInfo(destino_).fileName());
  cria();
  try {
    mantemDonoEGrupo();
  } catch (...) {
    largaTemporario();
    throw;
  }
}

void ArquivoInteiro::cria() {
  for (int tentativa = 1;; ++tentativa) {
    temporario_ = destino_ + u'.' + sorteio() + kSufixoTemporario;
    arquivo_.setFileName(temporario_);
    errno = 0;
    const int injetada = injetado(Etapa::Abertura, caminho_);
    // Never an existing file: a temporary name another writer took is never written over.
    if (injetada == 0 &&
        arquivo_.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
#ifdef Q_OS_WIN
      break;
#else
      // The lock lives on a descriptor of its own, so that it outlasts the file's close.
      trava_ = ::fcntl(arquivo_.handle(), F_DUPFD_CLOEXEC, 0);
      if (trava_ < 0) {
        const int erro = errno;
        arquivo_.close();
        QFile::remove(temporario_);
        throw erroDe(caminho_, lugar_, erro);
      }
      if (trava(trava_, F_WRLCK) == 0) {
        if (aindaNoLugar(trava_, temporario_)) break;
      } else if (!travadaPorOutro(errno)) {
        qCWarning(lcNucleo).noquote()
            << "Arquivo temporário sem trava (o sistema de arquivos não a dá):"
            << nativo(temporario_) << qt_error_string(errno);
        break;
      }
      // A writer cleaning the folder took it between its making and its lock, and removes it:
      // another name is taken.
      arquivo_.close();
      ::close(trava_);
      trava_ = -1;
      if (tentativa < 10) continue;
      throw erroDe(caminho_, lugar_, EBUSY);
#endif
    }
    const int erro = injetada != 0 ? injetada : errno;
    if (erro == EEXIST && tentativa < 10) continue;
    throw erroDe(caminho_, lugar_, erro, arquivo_.error(), arquivo_.errorString());
  }
  criado_ = true;
}

void ArquivoInteiro::mantemDonoEGrupo() {
#ifdef Q_OS_WIN
  // The file it replaces keeps its permissions (other accounts of an installation read it).
  if (QFileInfo::exists(destino_)) arquivo_.setPermissions(QFileInfo(destino_).permissions());
#else
  struct stat antes;
  if (::stat(QFile::encodeName(destino_).constData(), &antes) != 0 || !S_ISREG(antes.st_mode))
    return;
  const int fd = arquivo_.handle();
  struct stat novo;
  if (::fstat(fd, &novo) != 0) return;
  // The owner only the superuser may give; the group a member of it may (a folder whose
  // group is inherited, setgid, gives it already).
  const uid_t dono = antes.st_uid != novo.st_uid ? antes.st_uid : uid_t(-1);
  const gid_t grupo = antes.st_gid != novo.st_gid ? antes.st_gid : gid_t(-1);
  if ((dono != uid_t(-1) || grupo != gid_t(-1)) && ::fchown(fd, dono, grupo) != 0 &&
      dono != uid_t(-1) && grupo != gid_t(-1))
    ::fchown(fd, uid_t(-1), grupo);
  if (::fstat(fd, &novo) != 0) return;
  // What the owner, the group and the others may do with the earlier file.
  const mode_t modo = antes.st_mode & 0777;
  const mode_t doDono = (modo >> 6) & 7, doGrupo = (modo >> 3) & 7, dosOutros = modo & 7;
  const QString quem =
      QStringLiteral("ele pertence ao usuário %1 e ao grupo %2, e o usuário %3 do computador")
          .arg(nomeDoUsuario(antes.st_uid), nomeDoGrupo(antes.st_gid), nomeDoUsuario(::geteuid()));
  // Given to another group, the earlier group's members would lose what the group gave them.
  if (novo.st_gid != antes.st_gid && (doGrupo & ~dosOutros) != 0)
    throw ErroGravacao(
        QStringLiteral("%1: %2 não pode dar esse grupo ao arquivo novo (só um membro do grupo "
                       "pode), e os usuários do grupo %3 perderiam o acesso que têm a ele. Peça "
                       "ao administrador do computador que ponha o usuário %4 no grupo %3, ou "
                       "grave-o com um usuário desse grupo.")
            .arg(naoGravou(caminho_), quem, nomeDoGrupo(antes.st_gid), nomeDoUsuario(::geteuid())),
        QStringLiteral("fchown: grupo %1 não mantido").arg(antes.st_gid));
  // Given to this account, the earlier owner keeps what the group or the others give it; the
  // superuser keeps everything.
  if (novo.st_uid != antes.st_uid && antes.st_uid != 0 &&
      (doDono & ~(membroDoGrupo(antes.st_uid, novo.st_gid) ? doGrupo : dosOutros)) != 0)
    throw ErroGravacao(
        QStringLiteral("%1: %2 não pode deixá-lo com esse dono (só o administrador do computador "
                       "pode), e o usuário %3 perderia o acesso que tem a ele. Grave-o com o "
                       "usuário %3, ou peça ao administrador do computador que ponha os dois "
                       "usuários num grupo e dê ao arquivo esse grupo, com a permissão do dono "
                       "também para o grupo.")
            .arg(naoGravou(caminho_), quem, nomeDoUsuario(antes.st_uid)),
        QStringLiteral("fchown: dono %1 não mantido").arg(antes.st_uid));
  // The permissions last: a change of owner or group takes the set-id bits away. A file system
  // without them (FAT) keeps none and refuses this, which leaves the file whole.
  ::fchmod(fd, modo);
#endif
}

ArquivoInteiro::~ArquivoInteiro() {
  if (colocado_ || !criado_) return;
  if (arquivo_.isOpen()) arquivo_.close();
  largaTemporario();
}

// Removes the temporary file (when it is still this writer's), then lets go of its lock.
void ArquivoInteiro::largaTemporario() {
#ifdef Q_OS_WIN
  if (arquivo_.isOpen()) arquivo_.close();
  QFile::remove(temporario_);
#else
  if (arquivo_.isOpen()) arquivo_.close();
  if (trava_ < 0 || aindaNoLugar(trava_, temporario_))
    ::unlink(QFile::encodeName(temporario_).constData());
  if (trava_ >= 0) ::close(trava_);
  trava_ = -1;
#endif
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
  } else {
    escritos_ += escritos;
  }
  pendente_.clear();
}

void ArquivoInteiro::falha() const {
  throw erroDe(caminho_, lugar_, erro_, erroQt_, textoQt_);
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

// The temporary file is still the one written, whole: nobody removed, replaced or changed it
// (a program of another kind, or a person, cleaning the folder).
void ArquivoInteiro::confereTemporario() const {
#ifndef Q_OS_WIN
  struct stat aberto;
  if (trava_ < 0 || (aindaNoLugar(trava_, temporario_, &aberto) && aberto.st_size == escritos_))
    return;
  throw ErroGravacao(
      QStringLiteral("%1: o arquivo %2, em que ele era gravado, foi removido ou alterado por "
                     "outro programa antes de ir para o lugar. Grave-o de novo.")
          .arg(naoGravou(caminho_), nativo(temporario_)),
      QStringLiteral("arquivo temporário removido ou alterado"));
#endif
}

void ArquivoInteiro::poeNoLugar() {
  if (colocado_) return;
  completa();
  confereTemporario();
  errno = 0;
  int numero = injetado(Etapa::Troca, caminho_);
  if (numero == 0 && renomeiaNoSistema(temporario_, destino_) != 0)
    numero = errno != 0 ? errno : EIO;
  if (numero != 0) {
    if (numero == ENOENT && !QFileInfo::exists(temporario_)) confereTemporario();
    throw erroDe(caminho_, lugar_, numero);
  }
  colocado_ = true;
#ifndef Q_OS_WIN
  ::close(trava_);
  trava_ = -1;
#endif
  SincronizaPasta(QFileInfo(destino_).absolutePath());
}

void RemoveRestos(const QString& pasta, const QString& nome) {
  const QDir dir(pasta);
  for (const QString& resto :
       dir.entryList({QLatin1Char('*') + kSufixoTemporario}, QDir::Files | QDir::Hidden))
    if (ehTemporario(resto, nome)) removeSeAbandonado(dir.filePath(resto));
}

QString MensagemPastaNaoCriada(const QString& pasta, int erroSistema) {
  // The folder that refused is the last one that exists on the way: the new one is not there.
  const QString existente = existenteAcima(pasta);
  Causa c = QFileInfo(existente).isDir() ? causaDoSistema(erroSistema, dentroDe(existente, pasta))
                                         : Causa{};
  if (c.texto.isEmpty()) {
    // That the folder is not there yet says nothing of a number the judge does not name.
    const QString naPasta = causaNaPasta(pasta);
    const bool soFalta = naPasta == QStringLiteral("a pasta %1 não existe").arg(nativo(pasta));
    if (!naPasta.isEmpty() && (!soFalta || erroSistema == 0 || erroSistema == ENOENT))
      c.texto = naPasta;
    else if (const auto f = bd::FalhaDoArquivo(erroSistema, dentroDe(existente, pasta), true))
      c = {bd::TextoDaFalha(*f), bd::OQueFazer(*f)};
    else
      c.texto = bd::TextoSemCausa(erroSistema);
  }
  return comCausa(QStringLiteral("Não foi possível criar a pasta %1").arg(nativo(pasta)), c);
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
  return comCausa(QStringLiteral("Não foi possível pôr o arquivo %1 em %2")
                      .arg(nativo(origem), nativo(destino)),
                  causaDoRenome(origem, destino, erroSistema));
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
  if (fd >= 0 && sincronizaDescritor(fd)) {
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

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
#include <vector>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "app/nucleo/AcessoDoArquivo.h"
#endif

#include "app/dados/CaminhoNoSistema.h"
#include "app/dados/CausaDaMaquina.h"
#include "app/nucleo/LogNucleo.h"
#include "app/nucleo/Mensagens.h"

namespace gravacao {

namespace {

// What is held before it is written: a writer's many small writes become few calls.
constexpr qsizetype kBloco = qsizetype(1) << 16;
const QString kSufixoTemporario = QStringLiteral(".gravando");
// The mark between a temporary file's name and its ending: six letters or digits.
constexpr qsizetype kLetrasDaMarca = 6;
// The names a file's writers take first, one each, known in advance: "000001" to "000064". So
// the next writer finds what a killed one left by its name where the folder cannot be listed
// (an account may write a folder it may not read). Beyond them a drawn mark.
constexpr int kVagas = 64;
// The longest name most disks take (in bytes of UTF-8 here, in UTF-16 units on FAT and NTFS).
constexpr qsizetype kNomeMaisLongo = 255;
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

// The folder itself, when it explains the failure: missing, a file standing where it should
// be, or closed to writing. Empty when nothing is wrong with it.
QString causaNaPasta(const QString& pastaDada) {
  const QString pasta = caminho::NoSistema(pastaDada);
  const QString existente = caminho::ExistenteAcima(pasta);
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
  const QString pasta = caminho::PastaNoSistema(arquivo);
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

// The first folder of `pasta` that is not there, made in `existente` (the last one on its way
// that is): the one whose making the system refused.
QString primeiraQueFalta(const QString& existente, const QString& pasta) {
  const QString resto = pasta.mid(existente.size());
  if (!pasta.startsWith(existente) || !resto.startsWith(u'/')) return dentroDe(existente, pasta);
  return existente + u'/' + resto.mid(1).section(u'/', 0, 0);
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
  const QString pastaDestino = caminho::PastaNoSistema(destino);
  if (const QString naPasta = causaNaPasta(pastaDestino); !naPasta.isEmpty()) return {naPasta, {}};
  if (erro == EXDEV)
    return {QStringLiteral("as pastas %1 e %2 ficam em discos diferentes")
                .arg(nativo(caminho::PastaNoSistema(origem)), nativo(pastaDestino)),
            bd::OQueFazer({bd::CausaDaMaquina::DiscosDiferentes, destino})};
  const QString pastaOrigem = caminho::PastaNoSistema(origem);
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

// Six drawn letters or digits, for a writer that finds every known name taken.
QString sorteio() {
  static const char kLetras[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  QString s;
  for (qsizetype i = 0; i < kLetrasDaMarca; ++i)
    s += QLatin1Char(kLetras[QRandomGenerator::global()->bounded(int(sizeof kLetras) - 1)]);
  return s;
}

QString marcaDaVaga(int vaga) {
  return QStringLiteral("%1").arg(vaga, int(kLetrasDaMarca), 10, QLatin1Char('0'));
}

// The longest name a temporary file in `pasta` may take: what the disk takes, at most 255 bytes
// (a disk that counts its names in UTF-16 units, FAT and NTFS, tells a larger number of bytes).
qsizetype limiteDoTemporario(const QString& pasta) {
#ifdef Q_OS_WIN
  Q_UNUSED(pasta);
  return kNomeMaisLongo;
#else
  const long maximo = ::pathconf(QFile::encodeName(pasta).constData(), _PC_NAME_MAX);
  return maximo > 0 ? std::min(qsizetype(maximo), kNomeMaisLongo) : kNomeMaisLongo;
#endif
}

// The start of the temporary files' names of the file `nome`: the name itself, or, when the
// name and the 16 bytes of the mark and the ending would pass `limite`, as much of it as fits
// (whole characters). A long name's leftovers are so found by the next writer of that name (a
// shorter name that begins alike may take one for its own: only a leftover nobody holds is ever
// removed).
QString prefixoTemporario(const QString& nome, qsizetype limite) {
  const qsizetype cabe = limite - (1 + kLetrasDaMarca + kSufixoTemporario.size());
  QString prefixo = nome;
  while (!prefixo.isEmpty() && QFile::encodeName(prefixo).size() > cabe) {
    prefixo.chop(1);
    if (!prefixo.isEmpty() && prefixo.back().isHighSurrogate()) prefixo.chop(1);
  }
  return prefixo;
}

QString nomeTemporario(const QString& nome, qsizetype limite, const QString& marca) {
  return prefixoTemporario(nome, limite) + u'.' + marca + kSufixoTemporario;
}

// Whether the disk's taking the new name `nome` is asked before anything is made: a name whose
// temporary files' names cannot hold it whole.
bool nomeASondar(const QString& nome, qsizetype limite) {
  return prefixoTemporario(nome, limite) != nome;
}

// The name that asks the disk whether it takes `nome`, never `nome` itself: `nome` with its
// first nine letters without accent (or digits, signs) written ".gravando" (or "~sondagem"
// where that would be the same name to a disk that does not tell capitals apart), every other
// character kept. So it has as many bytes, UTF-16 units and characters as `nome`, and the same
// characters but those nine, however the disk counts and whatever it refuses; its writer's
// temporary file holds the start of `nome`, so the two try every character of it. Empty for a
// name with no such letter (nothing to change without changing its length).
QString nomeDaSonda(const QString& nome) {
  for (const QStringView modelo : {QStringView(u".gravando"), QStringView(u"~sondagem")}) {
    QString sonda = nome;
    qsizetype trocados = 0;
    for (qsizetype i = 0; i < sonda.size() && trocados < modelo.size(); ++i)
      if (sonda[i].unicode() < 0x80) sonda[i] = modelo[trocados++];
    if (sonda.compare(nome, Qt::CaseInsensitive) != 0) return sonda;
  }
  return {};
}

// Whether `nome` is a temporary file's name ("<arquivo>.<marca>.gravando") of the file
// `arquivo` in a folder whose names take at most `limite` bytes, or of any file when `arquivo`
// is empty. A drawn mark of six letters or digits is one too.
bool ehTemporario(const QString& nome, const QString& arquivo, qsizetype limite) {
  if (!nome.endsWith(kSufixoTemporario)) return false;
  const QStringView resto = QStringView(nome).chopped(kSufixoTemporario.size());
  if (resto.size() < kLetrasDaMarca + 2 || resto[resto.size() - kLetrasDaMarca - 1] != u'.')
    return false;
  for (const QChar c : resto.right(kLetrasDaMarca))
    if (!(c >= u'a' && c <= u'z') && !(c >= u'0' && c <= u'9')) return false;
  return arquivo.isEmpty() ||
         resto.chopped(kLetrasDaMarca + 1) == prefixoTemporario(arquivo, limite);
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

// Writes a folder's entries to the disk: 0, or the error number of what failed (none for a
// file system that syncs no folder).
int sincronizaPastaNoSistema(const QString& pasta) {
#ifdef Q_OS_WIN
  Q_UNUSED(pasta);
  return 0;
#else
  const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0 && sincronizaDescritor(fd)) {
    ::close(fd);
    return 0;
  }
  const int erro = errno;
  if (fd >= 0) ::close(fd);
  return semSincronia(erro) ? 0 : erro;
#endif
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
// killed too. `tipo` F_WRLCK, or F_RDLCK on a file open only for reading.
int trava(int fd, short tipo) {
  struct flock l = {};
  l.l_type = tipo;
  l.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_SETLK, &l);
}

bool travadaPorOutro(int erro) {
  return erro == EAGAIN || erro == EACCES;
}

// `caminho` made absolute from the working folder, and nothing else: its ".." and its links are
// the system's to take (QFileInfo takes "x/.." away by the letters, another folder when x is a
// link).
QByteArray absolutoNoSistema(const QString& caminho) {
  const QByteArray c = QFile::encodeName(caminho);
  if (c.startsWith('/')) return c;
  return QFile::encodeName(QDir::currentPath()) + '/' + c;
}

#endif

// The file a path names as the system opens it: its links followed to their end and its folder
// resolved as the system resolves it (so the temporary file beside it is on its disk, and a
// ".." after a link leads where the system leads). A link that leads to no file, or into no
// folder, is refused naming both; a path that is no link is left for the file's own making to
// judge.
struct Destino {
  QString arquivo;
  QString pasta;  // its folder, resolved
  bool atalho = false;
};

Destino destinoDe(const QString& caminho) {
#ifdef Q_OS_WIN
  QString atual = caminho::NoSistema(caminho);
  int saltos = 0;
  while (QFileInfo(atual).isSymLink()) {
    if (++saltos > kSaltosDeAtalho) throw erroDe(caminho, ELOOP);
    atual = QFileInfo(atual).symLinkTarget();
  }
  if (saltos == 0) return {atual, caminho::PastaNoSistema(atual), false};
  QString pasta = caminho::PastaNoSistema(atual);
  const bool pastaExiste = QFileInfo(pasta).isDir();
  if (pastaExiste) pasta = QFileInfo(pasta).canonicalFilePath();
  const QString real = pastaExiste ? pasta + u'/' + QFileInfo(atual).fileName() : atual;
#else
  QByteArray atual = absolutoNoSistema(caminho);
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
  int erroDaPasta = 0;
  const QByteArray pastaBytes =
      caminho::Resolvida(barra <= 0 ? QByteArray("/") : atual.left(barra), &erroDaPasta);
  const QString pasta = QFile::decodeName(pastaBytes);
  const QString real = QFile::decodeName(
      (pastaBytes.endsWith('/') ? pastaBytes : pastaBytes + '/') + atual.mid(barra + 1));
  // Not a link, or a folder that is there but refuses its way (a permission, a file in the
  // way): the making of the file says what is wrong.
  if (saltos == 0 || (erroDaPasta != 0 && erroDaPasta != ENOENT)) return {real, pasta, saltos > 0};
  const bool pastaExiste = erroDaPasta == 0;
#endif
  const QString fimDoAtalho = nativo(real);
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
  return {real, pasta, true};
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
  // Judged under a lock of its own, which no writer and no other cleaner holds while it looks
  // and removes: two cleaners that judged one leftover at once could remove a writer's file
  // made under its name since. A leftover the account may not write is judged by a shared
  // lock.
  short tipo = F_WRLCK;
  int fd = ::open(c.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    tipo = F_RDLCK;
    fd = ::open(c.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  }
  if (fd < 0) {
    if (errno != ENOENT)
      qCWarning(lcNucleo).noquote()
          << "Arquivo temporário mantido (não se pôde ver se quem o grava ainda vive):"
          << nativo(arquivo) << qt_error_string(errno);
    return;
  }
  if (trava(fd, tipo) != 0) {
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

#ifndef Q_OS_WIN
// A folder an earlier version's writer left in the place of the file `destino` when it was
// killed while it asked the disk whether it takes the name (it made a folder of that very name
// and removed it at once): removed, so that it does not refuse every later write of the file.
// Only what that writer made: an empty folder of this account, with no permission but its
// own, of a name it asked about; rmdir takes away no other. Whether it is gone.
bool removeSondaAntiga(const QString& destino, const QString& pasta, const struct stat& st,
                       qsizetype limite) {
  // Its mode one the disk kept for it (a FAT disk shows one for every folder: there it cannot
  // be told from the clerk's, and is told as a folder in the way).
  struct stat daPasta;
  if (st.st_uid != ::geteuid() || (st.st_mode & 07777) != 0700 ||
      ::stat(QFile::encodeName(pasta).constData(), &daPasta) != 0 ||
      (daPasta.st_mode & 07777) == 0700 ||
      !nomeASondar(destino.mid(destino.lastIndexOf(u'/') + 1), limite))
    return false;
  if (::rmdir(QFile::encodeName(destino).constData()) != 0) return false;
  qCInfo(lcNucleo).noquote()
      << "Pasta vazia deixada no lugar do arquivo por uma gravação interrompida removida:"
      << nativo(destino);
  return true;
}
#endif

}  // namespace

namespace {

using ComOutrosNomes = AvisosJuntos::Aviso;

// The notices of the files a set puts in place, while one gathers them (AvisosJuntos).
std::vector<ComOutrosNomes>*& avisosJuntos() {
  static std::vector<ComOutrosNomes>* v = nullptr;
  return v;
}

QString quantosNomes(qulonglong outros) {
  return outros == 1 ? QStringLiteral("mais 1 nome") : QStringLiteral("mais %1 nomes").arg(outros);
}

QString textoOutrosNomes(const std::vector<ComOutrosNomes>& arquivos) {
  const QString links =
      QStringLiteral("links físicos, como os que uma cópia feita com \"cp -al\" deixa");
  if (arquivos.size() == 1) {
    const ComOutrosNomes& a = arquivos.front();
    return QStringLiteral(
               "Atenção, o arquivo %1 foi gravado, mas ele tem %2 no disco (%3), que %4 com o "
               "conteúdo anterior: só o nome %1 tem o conteúdo novo.")
        .arg(nativo(a.arquivo), quantosNomes(a.outros), links,
             a.outros == 1 ? QStringLiteral("continua") : QStringLiteral("continuam"));
  }
  QStringList linhas;
  for (const ComOutrosNomes& a : arquivos)
    linhas << QStringLiteral("%1 (%2)").arg(nativo(a.arquivo), quantosNomes(a.outros));
  return QStringLiteral(
             "Atenção, os arquivos abaixo foram gravados, mas cada um tem outros nomes no disco "
             "(%1), que continuam com o conteúdo anterior: só os nomes abaixo têm o conteúdo "
             "novo.\n\n%2")
      .arg(links, linhas.join(u'\n'));
}

void mostraOutrosNomes(const std::vector<ComOutrosNomes>& arquivos) {
  if (arquivos.empty()) return;
  for (const ComOutrosNomes& a : arquivos)
    qCInfo(lcNucleo).noquote() << "Arquivo gravado; seus outros nomes no disco (links físicos) "
                                  "ficaram com o conteúdo anterior:"
                               << nativo(a.arquivo) << QStringLiteral("(%1)").arg(a.outros);
  Atencao(textoOutrosNomes(arquivos));
}

// The file `arquivo` is in place, and its `outros` other names keep the earlier content: told
// at once, or with the rest of its set.
void avisaOutrosNomes(const QString& arquivo, qulonglong outros) {
  if (std::vector<ComOutrosNomes>* juntos = avisosJuntos()) {
    juntos->push_back({arquivo, outros});
    return;
  }
  mostraOutrosNomes({{arquivo, outros}});
}

}  // namespace

AvisosJuntos::AvisosJuntos() : anteriores_(avisosJuntos()) {
  avisosJuntos() = &avisos_;
}

AvisosJuntos::~AvisosJuntos() {
  avisosJuntos() = anteriores_;
  if (avisos_.empty()) return;
  // The files are in place whatever came after them: told all the same, or to the outer set.
  try {
    if (anteriores_)
      anteriores_->insert(anteriores_->end(), avisos_.begin(), avisos_.end());
    else
      mostraOutrosNomes(avisos_);
  } catch (...) {
    qCWarning(lcNucleo).noquote() << "Aviso de arquivos com outros nomes não mostrado.";
  }
}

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

ArquivoInteiro::ArquivoInteiro(const QString& caminho) : caminho_(caminho) {
  const Destino destino = destinoDe(caminho);
  destino_ = destino.arquivo;
  pasta_ = destino.pasta;
  nome_ = destino_.mid(destino_.lastIndexOf(u'/') + 1);
  lugar_ = destino.atalho ? destino_ : caminho_;
  limite_ = limiteDoTemporario(pasta_);
  // What killed writers of the file left first: a probe of its name among it.
  RemoveRestos(pasta_, nome_);
  confereDestino();
  cria();
  try {
    mantemAcesso();
  } catch (...) {
    largaTemporario();
    throw;
  }
}

// What refuses the file before anything is made: a folder of its name, a name its disk does not
// take.
void ArquivoInteiro::confereDestino() const {
#ifdef Q_OS_WIN
  if (QFileInfo(destino_).isDir()) throw erroDe(caminho_, lugar_, EISDIR);
#else
  const QByteArray destino = QFile::encodeName(destino_);
  struct stat st;
  if (::stat(destino.constData(), &st) == 0) {
    if (!S_ISDIR(st.st_mode)) return;  // there already: its disk takes its name
    if (!removeSondaAntiga(destino_, pasta_, st, limite_)) throw erroDe(caminho_, lugar_, EISDIR);
  }
  // A new name its temporary file's name holds whole (16 bytes more) fits its disk too. A
  // longer one is judged by the disk itself, which alone knows how it counts (in bytes, in
  // UTF-16 units as FAT and exFAT count, in characters): a file of a name as long, never the
  // file's own (a second writer of it, or what a killed one left, would meet it there), is
  // made beside it, locked as a temporary file is (what a killed writer left is its next
  // writer's to remove, RemoveRestos) and removed at once. One there already (a living
  // writer's) says a name as long is taken.
  if (!nomeASondar(nome_, limite_)) return;
  const QString sonda = nomeDaSonda(nome_);
  if (sonda.isEmpty()) return;
  const QString caminhoDaSonda = pasta_ + u'/' + sonda;
  const QByteArray c = QFile::encodeName(caminhoDaSonda);
  int erro = 0;
  const int fd = ::open(c.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    erro = errno;
  } else {
    trava(fd, F_WRLCK);
    erro = injetado(Etapa::Sonda, caminho_);
    // Only while it is still this one: a cleaner may have taken it between its making and its
    // lock.
    if (aindaNoLugar(fd, caminhoDaSonda)) ::unlink(c.constData());
    ::close(fd);
  }
  if (erro == 0 || erro == EEXIST) return;
  // Refused for its length, or for a character (the judge tells which), or as the file itself
  // would be.
  throw erroDe(caminho_, lugar_, erro);
#endif
}

// The other names of the file on its disk (hard links, as a backup made with "cp -al" leaves):
// the rename replaces this name only, the others keep the earlier content, which is what a
// backup wants. Nothing is refused for it: the clerk is told, through the one way every message
// reaches the clerk, once the new file is in place.
qulonglong ArquivoInteiro::outrosNomes() const {
#ifdef Q_OS_WIN
  return 0;
#else
  struct stat st;
  if (::stat(QFile::encodeName(destino_).constData(), &st) != 0 || !S_ISREG(st.st_mode) ||
      st.st_nlink <= 1)
    return 0;
  return qulonglong(st.st_nlink - 1);
#endif
}

void ArquivoInteiro::cria() {
  // Names a cleaner took between their making and their lock: made again.
  int tomados = 0;
  for (int vaga = 1;; ++vaga) {
    temporario_ = QDir(pasta_).filePath(
        nomeTemporario(nome_, limite_, vaga <= kVagas ? marcaDaVaga(vaga) : sorteio()));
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
      // the name is made again.
      arquivo_.close();
      ::close(trava_);
      trava_ = -1;
      if (++tomados >= 10) throw erroDe(caminho_, lugar_, EBUSY);
      --vaga;
      continue;
#endif
    }
    const int erro = injetada != 0 ? injetada : errno;
    if (erro == EEXIST && vaga < kVagas + 10) continue;
    throw erroDe(caminho_, lugar_, erro, arquivo_.error(), arquivo_.errorString());
  }
  criado_ = true;
}

#ifndef Q_OS_WIN
namespace {

// "o usuário ana do computador".
QString usuarioDoComputador(uid_t uid) {
  return QStringLiteral("o usuário %1 do computador").arg(acesso::NomeDoUsuario(uid));
}

// "uma lista de controle de acesso (ACL) que dá ao usuário ana leitura e gravação".
QString aclDescrita(const QByteArray* acl) {
  const QString quem = acl ? acesso::QuemAAclAlcanca(*acl) : QString();
  return quem.isEmpty()
             ? QStringLiteral("uma lista de controle de acesso (ACL)")
             : QStringLiteral("uma lista de controle de acesso (ACL) que dá %1").arg(quem);
}

// What of the earlier file the new one could not get, as the clerk reads it.
QString oQueSePerderia(const QByteArray& nome, const acesso::Atributos& anteriores) {
  if (nome == acesso::kAcl) return aclDescrita(anteriores.valor(nome));
  return QStringLiteral("o atributo estendido %1").arg(QFile::decodeName(nome));
}

}  // namespace
#endif

// The earlier file's owner, group, permissions, access control list and extended attributes,
// given to the temporary file before anything is written; refused where what cannot be given
// would take from someone what the earlier file gave.
void ArquivoInteiro::mantemAcesso() {
#ifdef Q_OS_WIN
  // The file it replaces keeps its permissions (other accounts of an installation read it).
  if (QFileInfo::exists(destino_)) arquivo_.setPermissions(QFileInfo(destino_).permissions());
#else
  const QByteArray destino = QFile::encodeName(destino_);
  struct stat antes;
  if (::stat(destino.constData(), &antes) != 0 || !S_ISREG(antes.st_mode)) return;
  const int fd = arquivo_.handle();
  struct stat novo;
  if (::fstat(fd, &novo) != 0) throw erroDe(caminho_, lugar_, errno);
  const acesso::Atributos anteriores = acesso::DoCaminho(destino);
  if (anteriores.erro != 0) throw erroDe(caminho_, lugar_, anteriores.erro);
  // The owner only the superuser may give; the group a member of it may (a folder whose
  // group is inherited, setgid, gives it already).
  const uid_t dono = antes.st_uid != novo.st_uid ? antes.st_uid : uid_t(-1);
  const gid_t grupo = antes.st_gid != novo.st_gid ? antes.st_gid : gid_t(-1);
  if ((dono != uid_t(-1) || grupo != gid_t(-1)) && ::fchown(fd, dono, grupo) != 0 &&
      dono != uid_t(-1) && grupo != gid_t(-1))
    ::fchown(fd, uid_t(-1), grupo);
  if (::fstat(fd, &novo) != 0) throw erroDe(caminho_, lugar_, errno);
  // What the earlier file gives, and what the new one would give with the owner and group it
  // has: its permissions and its ACL are the earlier one's (the ACL's mask is the group's
  // permissions).
  const QByteArray* acl = anteriores.valor(acesso::kAcl);
  const acesso::Permissoes eram{antes.st_uid, antes.st_gid, mode_t(antes.st_mode & 0777),
                                acl ? *acl : QByteArray()};
  acesso::Permissoes serao = eram;
  serao.dono = novo.st_uid;
  serao.grupo = novo.st_gid;
  const QString quem =
      QStringLiteral("ele pertence ao usuário %1 e ao grupo %2, e %3")
          .arg(acesso::NomeDoUsuario(antes.st_uid), acesso::NomeDoGrupo(antes.st_gid),
               usuarioDoComputador(::geteuid()));
  // Given to another group, the earlier group's members would lose what the group gave them.
  if (novo.st_gid != antes.st_gid && acesso::Perde(eram, serao, {std::nullopt, {antes.st_gid}}))
    throw ErroGravacao(
        QStringLiteral("%1: %2 não pode dar esse grupo ao arquivo novo (só um membro do grupo "
                       "pode), e os usuários do grupo %3 perderiam o acesso que têm a ele. Peça "
                       "ao administrador do computador que ponha o usuário %4 no grupo %3, ou "
                       "grave-o com um usuário desse grupo.")
            .arg(naoGravou(caminho_), quem, acesso::NomeDoGrupo(antes.st_gid),
                 acesso::NomeDoUsuario(::geteuid())),
        QStringLiteral("fchown: grupo %1 não mantido").arg(antes.st_gid));
  // Given to this account, the earlier owner keeps what the ACL, the group or the others give
  // it; the superuser keeps everything.
  if (novo.st_uid != antes.st_uid && antes.st_uid != 0 &&
      acesso::Perde(eram, serao, {antes.st_uid, acesso::GruposDe(antes.st_uid)}))
    throw ErroGravacao(
        QStringLiteral("%1: %2 não pode deixá-lo com esse dono (só o administrador do computador "
                       "pode), e o usuário %3 perderia o acesso que tem a ele. Grave-o com o "
                       "usuário %3, ou peça ao administrador do computador que ponha os dois "
                       "usuários num grupo e dê ao arquivo esse grupo, com a permissão do dono "
                       "também para o grupo.")
            .arg(naoGravou(caminho_), quem, acesso::NomeDoUsuario(antes.st_uid)),
        QStringLiteral("fchown: dono %1 não mantido").arg(antes.st_uid));
  passaAtributos(anteriores);
  // The permissions last: a change of owner or group takes the set-id bits away. A file system
  // without them (FAT) keeps none and refuses this, which leaves the file whole. With an ACL
  // they are the ACL's own (the group's bits its mask): they leave it as it was given.
  ::fchmod(fd, eram.modo);
#endif
}

#ifndef Q_OS_WIN
// Every extended attribute of the earlier file given to the temporary one: its ACL (who else
// may read and write it), the attributes of users and programs, the system's labels where the
// account may give them. One it cannot give, that the new file lacks, is named and the file
// refused; an ACL the folder gives every new file (its default ACL) that the earlier file did
// not have is taken away, so the new file grants no more than the earlier one did.
void ArquivoInteiro::passaAtributos(const acesso::Atributos& anteriores) {
  const int fd = arquivo_.handle();
  // Its owner may write its attributes (a folder's default ACL may have made it read-only to
  // its owner); the earlier permissions come back at the end.
  ::fchmod(fd, S_IRUSR | S_IWUSR);
  const acesso::Atributos atuais = acesso::DoDescritor(fd);
  struct Perdido {
    QByteArray nome;
    int erro;
    bool lido;  // read from the earlier file (not given to the new one)
  };
  std::vector<Perdido> perdidos;
  for (const auto& [nome, erro] : anteriores.ilegiveis)
    perdidos.push_back({nome, erro, false});
  for (const acesso::Atributo& a : anteriores.lidos) {
    // The same already (the folder's default ACL, a label the system gives every new file):
    // nothing to give.
    if (const QByteArray* agora = atuais.valor(a.nome); agora && *agora == a.valor) continue;
    if (::fsetxattr(fd, a.nome.constData(), a.valor.constData(), size_t(a.valor.size()), 0) != 0)
      perdidos.push_back({a.nome, errno, true});
  }
  if (!anteriores.valor(acesso::kAcl) && atuais.valor(acesso::kAcl) &&
      ::fremovexattr(fd, acesso::kAcl) != 0 && errno != ENODATA) {
    const int erro = errno;
    throw ErroGravacao(
        QStringLiteral("%1: a pasta %2 dá a cada arquivo novo %3, que ele não tem, e ela não "
                       "pôde ser tirada do arquivo novo: outros ganhariam acesso a ele. Peça ao "
                       "administrador do computador que confira a ACL padrão dessa pasta.")
            .arg(naoGravou(caminho_), nativo(pasta_), aclDescrita(atuais.valor(acesso::kAcl))),
        QStringLiteral("fremovexattr %1: %2")
            .arg(QLatin1String(acesso::kAcl), qt_error_string(erro)));
  }
  if (perdidos.empty()) return;
  QStringList itens;
  for (const Perdido& p : perdidos)
    itens << oQueSePerderia(p.nome, anteriores);
  const Perdido& primeiro = perdidos.front();
  QString causa;
  QString fazer = QStringLiteral(
      "Grave-o com o administrador do computador, ou peça a ele que tire isso do arquivo, se não "
      "for mais preciso.");
  if (!primeiro.lido)
    causa = QStringLiteral("que %1 não pode ler").arg(usuarioDoComputador(::geteuid()));
  else if (primeiro.erro == EPERM || primeiro.erro == EACCES)
    causa = QStringLiteral(
                "que %1 não pode passar ao arquivo novo (só o administrador do computador pode)")
                .arg(usuarioDoComputador(::geteuid()));
  else if (const std::optional<bd::FalhaDaMaquina> f =
               bd::FalhaDoArquivo(primeiro.erro, destino_, true)) {
    causa = QStringLiteral("que não se pôde passar ao arquivo novo (%1)").arg(bd::TextoDaFalha(*f));
    fazer = bd::OQueFazer(*f);
  } else {
    causa = QStringLiteral("que não se pôde passar ao arquivo novo (%1)")
                .arg(bd::TextoSemCausa(primeiro.erro));
  }
  QStringList sistema;
  for (const Perdido& p : perdidos)
    sistema << QStringLiteral("%1: %2").arg(QFile::decodeName(p.nome), qt_error_string(p.erro));
  throw ErroGravacao(
      QStringLiteral("%1: ele tem %2, %3; isso se perderia se o arquivo fosse trocado. %4")
          .arg(naoGravou(caminho_), acesso::EmLista(itens), causa, fazer),
      sistema.join(QStringLiteral("; ")));
}
#endif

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
  const qulonglong outros = outrosNomes();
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
  int erro = sincronizaPastaNoSistema(pasta_);
  // A folder the account may write but not read cannot be opened to be synced: its disk is.
  if (erro == EACCES && trava_ >= 0 && ::syncfs(trava_) == 0) erro = 0;
  ::close(trava_);
  trava_ = -1;
  if (erro != 0)
    qCWarning(lcNucleo).noquote() << "Pasta não sincronizada com o disco:" << nativo(pasta_)
                                  << qt_error_string(erro);
#else
  SincronizaPasta(pasta_);
#endif
  if (outros > 0) avisaOutrosNomes(caminho_, outros);
}

void RemoveRestos(const QString& pasta, const QString& nome) {
  const qsizetype limite = limiteDoTemporario(pasta);
  // The probe of a long name a killed writer of it left (its name known from the file's).
  if (!nome.isEmpty() && nomeASondar(nome, limite))
    if (const QString sonda = nomeDaSonda(nome); !sonda.isEmpty())
      removeSeAbandonado(pasta + u'/' + sonda);
#ifdef Q_OS_WIN
  const QDir dir(pasta);
  for (const QString& resto :
       dir.entryList({QLatin1Char('*') + kSufixoTemporario}, QDir::Files | QDir::Hidden))
    if (ehTemporario(resto, nome, limite)) removeSeAbandonado(dir.filePath(resto));
#else
  // Listed by the system (QDir reads no error): a folder that cannot be listed is told apart
  // from an empty one.
  const QByteArray p = QFile::encodeName(pasta);
  DIR* d = ::opendir(p.constData());
  if (!d) {
    const int erro = errno;
    if (erro == ENOENT || erro == ENOTDIR) return;
    if (nome.isEmpty()) {
      qCInfo(lcNucleo).noquote()
          << "Pasta não listada: o que gravações interrompidas deixaram nela é procurado a "
             "cada arquivo gravado, pelos nomes que ele toma:"
          << nativo(pasta) << qt_error_string(erro);
      return;
    }
    // A folder the account may write but not list: the names the file's writers take first
    // are looked at one by one.
    for (int vaga = 1; vaga <= kVagas; ++vaga)
      removeSeAbandonado(pasta + u'/' + nomeTemporario(nome, limite, marcaDaVaga(vaga)));
    return;
  }
  QStringList restos;
  while (const struct dirent* e = ::readdir(d)) {
    const QString resto = QFile::decodeName(e->d_name);
    if (ehTemporario(resto, nome, limite)) restos << resto;
  }
  ::closedir(d);
  for (const QString& resto : restos)
    removeSeAbandonado(pasta + u'/' + resto);
#endif
}

QString MensagemPastaNaoCriada(const QString& pastaDada, int erroSistema) {
  // The folder that refused is the last one that exists on the way: the new one is not there.
  const QString pasta = caminho::NoSistema(pastaDada);
  const QString existente = caminho::ExistenteAcima(pasta);
  const QString primeira = primeiraQueFalta(existente, pasta);
  Causa c;
  if (QFileInfo(existente).isDir()) {
    // A name the disk refused is that of the first folder on the way, named with its disk's.
    if (const auto f = bd::FalhaDoArquivo(erroSistema, primeira, true);
        f && f->causa == bd::CausaDaMaquina::NomeInvalido)
      c = {bd::TextoDaFalha(*f), bd::OQueFazer(*f)};
    else
      c = causaDoSistema(erroSistema, primeira);
  }
  if (c.texto.isEmpty()) {
    // That the folder is not there yet says nothing of a number the judge does not name.
    const QString naPasta = causaNaPasta(pasta);
    const bool soFalta = naPasta == QStringLiteral("a pasta %1 não existe").arg(nativo(pasta));
    if (!naPasta.isEmpty() && (!soFalta || erroSistema == 0 || erroSistema == ENOENT))
      c.texto = naPasta;
    else if (const auto f = bd::FalhaDoArquivo(erroSistema, primeira, true))
      c = {bd::TextoDaFalha(*f), bd::OQueFazer(*f)};
    else
      c.texto = bd::TextoSemCausa(erroSistema);
  }
  return comCausa(QStringLiteral("Não foi possível criar a pasta %1").arg(nativo(pastaDada)), c);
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
  if (const int erro = sincronizaPastaNoSistema(pasta); erro != 0)
    qCWarning(lcNucleo).noquote() << "Pasta não sincronizada com o disco:" << nativo(pasta)
                                  << qt_error_string(erro);
}

InjecaoNaGravacao InjetaNaGravacao(InjecaoNaGravacao nova) {
  InjecaoNaGravacao anterior = std::move(injecao());
  injecao() = std::move(nova);
  return anterior;
}

}  // namespace gravacao

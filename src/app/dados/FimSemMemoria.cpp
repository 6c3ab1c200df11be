#include "app/dados/FimSemMemoria.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <system_error>

#include "app/dados/CausaDaMaquina.h"
#include "app/dados/LogDados.h"

namespace memoria {

namespace {

// Enough for a box and the log once memory ran out; touched, so that it is the computer's
// memory and not only the process's room.
constexpr std::size_t kReserva = std::size_t(8) << 20;
// What the process must still be able to take to count as having memory.
constexpr std::size_t kSonda = std::size_t(4) << 20;
constexpr std::size_t kCaminho = 4096;

constexpr char kSemMemoria[] = "sem-memoria";
constexpr char kChamadaPresa[] = "chamada-presa";
// A note reserved at start that tells nothing: its run has not ended, ended normally without
// taking it away, or was killed.
constexpr char kReservado[] = "reservado";
// Beside the note, while it is written (where none could be reserved).
constexpr char kNovo[] = ".novo";
// Every note, reserved or told, has this size: telling one overwrites the reserve in place.
constexpr std::size_t kTamanhoDaNota = 512;

// Everything an end by memory needs, made before memory runs out: nothing here is allocated
// then.
struct Estado {
  std::atomic<char*> reserva{nullptr};
  std::atomic<bool> acabou{false};
  std::atomic<unsigned> vezes{0};
  std::atomic<bool> deixado{false};
  std::atomic<bool> encerrando{false};
  std::atomic<bool> comLocal{false};
  // The note reserved at start, open (and locked) for as long as the process lives; -1 when none
  // could be reserved.
  std::atomic<int> nota{-1};
  const char* fim = nullptr;
  std::terminate_handler terminoAnterior = nullptr;
  char arquivo[kCaminho] = {};
  char novo[kCaminho] = {};
};
constinit Estado g{};

std::size_t comprimento(const char* s) {
  std::size_t n = 0;
  while (s[n])
    ++n;
  return n;
}

bool escreveTudo(int fd, const char* dados, std::size_t n) {
  while (n > 0) {
    const ssize_t escrito = ::write(fd, dados, n);
    if (escrito < 0 && errno == EINTR) continue;
    if (escrito <= 0) return false;
    dados += escrito;
    n -= std::size_t(escrito);
  }
  return true;
}

// Appends `s` at `p`, within `fim`.
char* poe(char* p, const char* fim, const char* s) {
  while (*s && p < fim)
    *p++ = *s++;
  return p;
}

char* poeNumero(char* p, const char* fim, long long n) {
  char digitos[24];
  int i = 0;
  const bool negativo = n < 0;
  unsigned long long u = negativo ? 0ull - static_cast<unsigned long long>(n) : n;
  do {
    digitos[i++] = char('0' + u % 10);
    u /= 10;
  } while (u && i < int(sizeof digitos));
  if (negativo && p < fim) *p++ = '-';
  while (i > 0 && p < fim)
    *p++ = digitos[--i];
  return p;
}

// Writes all of `dados` at `posicao` of `fd`.
bool escreveEm(int fd, const char* dados, std::size_t n, off_t posicao) {
  while (n > 0) {
    const ssize_t escrito = ::pwrite(fd, dados, n, posicao);
    if (escrito < 0 && errno == EINTR) continue;
    if (escrito <= 0) return false;
    dados += escrito;
    n -= std::size_t(escrito);
    posicao += escrito;
  }
  return true;
}

// The note's text at its fixed size: why, when (seconds since 1970) and which process, each on
// a line, then blanks.
void montaNota(char (&nota)[kTamanhoDaNota], const char* motivo) {
  const char* fim = nota + sizeof nota - 2;
  timespec agora{};
  ::clock_gettime(CLOCK_REALTIME, &agora);
  char* p = poe(nota, fim, motivo);
  p = poe(p, fim, "\r\n");
  p = poeNumero(p, fim, agora.tv_sec);
  p = poe(p, fim, "\r\n");
  p = poeNumero(p, fim, ::getpid());
  p = poe(p, fim, "\r\n");
  while (p < fim)
    *p++ = ' ';
  nota[sizeof nota - 2] = '\r';
  nota[sizeof nota - 1] = '\n';
}

const char* textoDoMotivo(MotivoDoFim motivo) {
  return motivo == MotivoDoFim::ChamadaPresa ? kChamadaPresa : kSemMemoria;
}

// Whether the process can still take some memory: a few megabytes of room, asked of the
// system and given back at once.
bool haMemoria() noexcept {
  void* p = ::mmap(nullptr, kSonda, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) return false;
  ::munmap(p, kSonda);
  return true;
}

// operator new found no memory: the note says so from now on, and the allocation fails as
// it would have, where the work can tell it.
void semMemoriaNoNew() {
  MemoriaAcabou();
  throw std::bad_alloc();
}

// An exception no one caught, or one thrown out of a close or a destructor. With memory gone,
// the process ends telling it (the engine's client throws its own exception when a call of the
// system finds no memory); otherwise as the runtime ends it.
[[noreturn]] void aoTerminar() noexcept {
  bool semMemoria = g.acabou.load();
  if (!semMemoria) {
    if (const std::exception_ptr e = std::current_exception()) {
      try {
        std::rethrow_exception(e);
      } catch (const std::exception& erro) {
        semMemoria = FaltaDeMemoria(erro);
      } catch (...) {
      }
    }
  }
  if (semMemoria || !haMemoria()) EncerraSemMemoria();
  if (g.terminoAnterior) g.terminoAnterior();
  std::abort();
}

// An abort of a library that found no memory ends as the process's own end by memory does.
void aoAbortar(int) {
  if (g.acabou.load() || !haMemoria()) EncerraSemMemoria();
  std::signal(SIGABRT, SIG_DFL);
}

QString nomeDoArquivo(const QString& s) {
  QString r;
  for (const QChar c : s)
    r += (c.isLetterOrNumber() && c.unicode() < 0x80) || c == u'-' || c == u'_' ? c : u'_';
  return r.isEmpty() ? QStringLiteral("_") : r;
}

QString contaDoComputador() {
  const uid_t uid = ::getuid();
  passwd pw{};
  passwd* achado = nullptr;
  char buf[1024];
  if (::getpwuid_r(uid, &pw, buf, sizeof buf, &achado) == 0 && achado && achado->pw_name)
    return QString::fromLocal8Bit(achado->pw_name);
  return QString::number(uid);
}

// Copies `origem` to `destino` with its terminating zero; false when it does not fit.
bool copia(char (&destino)[kCaminho], const QByteArray& origem) {
  if (std::size_t(origem.size()) + 1 > kCaminho) return false;
  std::memcpy(destino, origem.constData(), std::size_t(origem.size()));
  destino[origem.size()] = '\0';
  return true;
}

// "ultima-execucao.<computador>.<conta>": what the notes of this computer and account begin with.
QString nomeBase() {
  return QStringLiteral("ultima-execucao.%1.%2")
      .arg(nomeDoArquivo(QSysInfo::machineHostName()), nomeDoArquivo(contaDoComputador()));
}

// The folder's entries made durable (a note reserved in it).
void sincronizaPasta(const QByteArray& pasta) {
  const int fd = ::open(pasta.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Reserves the note at g.arquivo, where none is: made, locked for as long as the process lives,
// and written whole at its size with a reserve's text, so that its blocks are taken now, while
// the disk has room. 0, or the system's error number (EEXIST: the name is taken).
int reservaNota(const QByteArray& pasta) {
  const int fd = ::open(g.arquivo, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  // The next start tells a living run's note by its lock (the system lets go of it when the
  // process ends, killed too); a disk without locks leaves it the process's number.
  flock trava{};
  trava.l_type = F_WRLCK;
  trava.l_whence = SEEK_SET;
  ::fcntl(fd, F_OFD_SETLK, &trava);
  char nota[kTamanhoDaNota];
  montaNota(nota, kReservado);
  errno = 0;
  if (!escreveEm(fd, nota, sizeof nota, 0) || ::fsync(fd) != 0) {
    const int erro = errno != 0 ? errno : EIO;
    ::close(fd);
    ::unlink(g.arquivo);
    return erro;
  }
  sincronizaPasta(pasta);
  g.nota.store(fd);
  return 0;
}

// Lets go of the note reserved before: a reserve goes, a note told stays for the next start.
void largaNota() noexcept {
  const int fd = g.nota.exchange(-1);
  if (fd < 0) return;
  if (!g.deixado.load()) ::unlink(g.arquivo);
  ::close(fd);
  g.deixado.store(false);
}

// Whether the run that reserved the note at `fd` still holds it.
enum class Dono { Vivo, Encerrado, Incerto };
Dono donoDaNota(int fd) {
  flock trava{};
  trava.l_type = F_WRLCK;
  trava.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_GETLK, &trava) != 0) return Dono::Incerto;
  return trava.l_type == F_UNLCK ? Dono::Encerrado : Dono::Vivo;
}

// The same by the process's number, where the disk keeps no locks: the note's name is this
// computer's, so its number is of a process of this computer.
Dono donoPeloProcesso(const QList<QByteArray>& linhas) {
  bool ok = false;
  const long long pid = linhas.value(2).trimmed().toLongLong(&ok);
  if (!ok || pid <= 0) return Dono::Encerrado;
  if (pid == ::getpid()) return Dono::Vivo;
  return ::kill(pid_t(pid), 0) == 0 || errno == EPERM ? Dono::Vivo : Dono::Encerrado;
}

}  // namespace

bool FaltaDeMemoria(const std::exception& erro) {
  if (dynamic_cast<const std::bad_alloc*>(&erro)) return true;
  // A thread that cannot be started says EAGAIN: there was no room for its stack.
  const auto* sistema = dynamic_cast<const std::system_error*>(&erro);
  return sistema && sistema->code().category() == std::generic_category() &&
         (sistema->code().value() == ENOMEM || sistema->code().value() == EAGAIN);
}

void PreparaFimSemMemoria(const char* fim) {
  g.fim = fim;
  if (!g.reserva.load()) {
    auto* r = static_cast<char*>(std::malloc(kReserva));
    if (r) std::memset(r, 1, kReserva);
    g.reserva.store(r);
  }
  std::set_new_handler(semMemoriaNoNew);
  const std::terminate_handler anterior = std::set_terminate(aoTerminar);
  if (anterior != aoTerminar) g.terminoAnterior = anterior;
  struct sigaction acao {};
  acao.sa_handler = aoAbortar;
  sigemptyset(&acao.sa_mask);
  sigaction(SIGABRT, &acao, nullptr);
}

QString ArquivoDoAviso() {
  return g.comLocal.load() ? QFile::decodeName(QByteArray(g.arquivo)) : QString();
}

void DefineLocalDoAviso(const QString& pasta) {
  g.comLocal.store(false);
  largaNota();
  const QByteArray base = QFile::encodeName(QDir(pasta).filePath(nomeBase()));
  const QByteArray processo = QByteArray::number(qint64(::getpid()));
  // A name of this process's own: another run of the same account on this computer has its
  // own, and a note a run ended before left under this number is the next start's to read.
  int erro = EEXIST;
  for (int i = 0; i < 100 && erro == EEXIST; ++i) {
    const QByteArray arquivo =
        base + '.' + processo + (i == 0 ? QByteArray() : '-' + QByteArray::number(i)) + ".txt";
    if (!copia(g.arquivo, arquivo) || !copia(g.novo, arquivo + kNovo)) {
      qCWarning(lcDados).noquote() << "O aviso de fim da execução não pode ser deixado em" << pasta
                                   << ": o caminho é longo demais.";
      return;
    }
    erro = reservaNota(QFile::encodeName(pasta));
  }
  if (erro != 0) {
    const std::optional<bd::FalhaDaMaquina> f =
        bd::FalhaDoArquivo(erro, QFile::decodeName(QByteArray(g.arquivo)), true);
    qCWarning(lcDados).noquote()
        << "O aviso de fim da execução não pôde ser reservado em" << pasta << ":"
        << (f ? bd::TextoNoArquivo(*f) : bd::TextoSemCausa(erro))
        << "- se a memória acabar, o aviso só será deixado se o disco ainda tiver espaço.";
  }
  g.comLocal.store(true);
  // Memory ran out before the folder was known.
  if (g.acabou.load()) DeixaAviso(MotivoDoFim::SemMemoria);
}

void MemoriaAcabou() noexcept {
  g.vezes.fetch_add(1);
  if (!g.acabou.exchange(true)) DeixaAviso(MotivoDoFim::SemMemoria);
}

bool MemoriaAcabouAqui() noexcept {
  return g.acabou.load();
}

unsigned VezesQueAcabou() noexcept {
  return g.vezes.load();
}

void LiberaReserva() noexcept {
  std::free(g.reserva.exchange(nullptr));
}

void DeixaAviso(MotivoDoFim motivo) noexcept {
  if (!g.comLocal.load()) return;
  char nota[kTamanhoDaNota];
  montaNota(nota, textoDoMotivo(motivo));
  // Over the reserve, in place: its blocks were taken at start, so a disk full by now does not
  // refuse it, and nothing is made or renamed.
  if (const int fd = g.nota.load();
      fd >= 0 && escreveEm(fd, nota, sizeof nota, 0) && ::fdatasync(fd) == 0) {
    g.deixado.store(true);
    return;
  }
  // None reserved: written beside its place and renamed over it only once it is whole on the
  // disk.
  const int fd = ::open(g.novo, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return;
  bool inteiro = escreveTudo(fd, nota, sizeof nota) && ::fsync(fd) == 0;
  inteiro = ::close(fd) == 0 && inteiro;
  if (!inteiro || ::rename(g.novo, g.arquivo) != 0) {
    ::unlink(g.novo);
    return;
  }
  g.deixado.store(true);
}

void EncerraSemMemoria() noexcept {
  // One thread ends the process; another that comes meanwhile waits for it.
  if (g.encerrando.exchange(true))
    for (;;)
      ::pause();
  g.acabou.store(true);
  DeixaAviso(MotivoDoFim::SemMemoria);
  if (g.fim) escreveTudo(STDERR_FILENO, g.fim, comprimento(g.fim));
  ::_exit(kSaidaSemMemoria);
}

void DesarmaAviso() noexcept {
  // The run ended normally: its reserve goes, and the note it may have told with it.
  if (const int fd = g.nota.exchange(-1); fd >= 0) {
    if (::unlink(g.arquivo) != 0 && g.deixado.load()) {
      // It stays (the folder takes no change now): a reserve again, never the note of an end
      // that did not come.
      char nota[kTamanhoDaNota];
      montaNota(nota, kReservado);
      if (escreveEm(fd, nota, sizeof nota, 0)) ::fdatasync(fd);
    }
    ::close(fd);
    g.deixado.store(false);
    return;
  }
  if (!g.deixado.load()) return;
  // Only its own: with no note reserved, the name may be another run's.
  char lido[kTamanhoDaNota + 1] = {};
  const int fd = ::open(g.arquivo, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  const ssize_t n = ::read(fd, lido, sizeof lido - 1);
  ::close(fd);
  if (n <= 0) return;
  char meu[32];
  char* p = poeNumero(meu, meu + sizeof meu - 3, ::getpid());
  p = poe(p, meu + sizeof meu - 1, "\r\n");
  *p = '\0';
  const char* linha = lido;
  for (int i = 0; i < 2 && linha; ++i) {
    linha = std::strstr(linha, "\r\n");
    if (linha) linha += 2;
  }
  if (linha && std::strncmp(linha, meu, comprimento(meu)) == 0) ::unlink(g.arquivo);
  g.deixado.store(false);
}

QVector<AvisoDaUltimaExecucao> LeAvisosDaUltimaExecucao(const QString& pasta) {
  QVector<AvisoDaUltimaExecucao> avisos;
  const QDir dir(pasta);
  const QString base = nomeBase();
  // Each run's own, and the one an older version kept for the computer and the account.
  for (const QString& nome :
       dir.entryList({base + QStringLiteral(".txt"), base + QStringLiteral(".*.txt")},
                     QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
    const QString arquivo = dir.filePath(nome);
    const int fd = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      const int erro = errno;
      if (erro == ENOENT) continue;  // taken meanwhile by another start
      const std::optional<bd::FalhaDaMaquina> f = bd::FalhaDoArquivo(erro, arquivo, false);
      qCWarning(lcDados).noquote()
          << "O aviso de fim da última execução" << arquivo
          << "não pôde ser lido:" << (f ? bd::TextoNoArquivo(*f) : bd::TextoSemCausa(erro));
      continue;
    }
    char lido[1024];
    const ssize_t n = ::read(fd, lido, sizeof lido);
    Dono dono = donoDaNota(fd);
    ::close(fd);
    const QList<QByteArray> linhas = QByteArray(lido, n > 0 ? qsizetype(n) : 0).split('\n');
    if (dono == Dono::Incerto) dono = donoPeloProcesso(linhas);
    const QByteArray motivo = linhas.value(0).trimmed();
    // A note still empty is one a start is making, not yet locked: its run, by the process
    // number of its name, may be living.
    if (dono != Dono::Vivo && motivo.isEmpty())
      dono = donoPeloProcesso({{}, {}, nome.section(u'.', -2, -2).toLatin1()});
    // A run still going: its note is its own until it ends.
    if (dono == Dono::Vivo) continue;
    AvisoDaUltimaExecucao a;
    a.arquivo = arquivo;
    if (motivo == kChamadaPresa) {
      a.motivo = MotivoDoFim::ChamadaPresa;
    } else if (motivo != kSemMemoria) {
      // A reserve: its run was killed, or ended without taking it away; it tells nothing.
      if (motivo != kReservado)
        qCWarning(lcDados).noquote() << "O aviso de fim da última execução" << arquivo
                                     << "não diz por que ela terminou; removido sem aviso.";
      QFile::remove(arquivo);
      continue;
    }
    bool ok = false;
    const qint64 segundos = linhas.value(1).trimmed().toLongLong(&ok);
    if (ok) a.quando = QDateTime::fromSecsSinceEpoch(segundos).toLocalTime();
    avisos.append(a);
  }
  return avisos;
}

bool RemoveAvisoDaUltimaExecucao(const AvisoDaUltimaExecucao& aviso) {
  QFile::remove(aviso.arquivo + QLatin1String(kNovo));
  if (::unlink(QFile::encodeName(aviso.arquivo).constData()) == 0) return true;
  // Another start took it first: that one tells it.
  if (errno == ENOENT) return false;
  qCWarning(lcDados).noquote() << "O aviso de fim da última execução" << aviso.arquivo
                               << "não pôde ser removido.";
  return true;
}

QString TextoDoAviso(const AvisoDaUltimaExecucao& a) {
  const QString quando = a.quando.isValid()
                             ? QStringLiteral(" (em %1, às %2)")
                                   .arg(a.quando.toString(QStringLiteral("dd/MM/yyyy")),
                                        a.quando.toString(QStringLiteral("HH:mm")))
                             : QString();
  const QString porque =
      a.motivo == MotivoDoFim::ChamadaPresa
          ? QStringLiteral(
                "o banco de dados não respondeu nem depois que o sistema parou de esperar, e o "
                "aviso não pôde ser mostrado%1")
                .arg(quando)
          : QStringLiteral("a memória do computador acabou%1").arg(quando);
  const QString antes = a.motivo == MotivoDoFim::SemMemoria
                            ? QStringLiteral(
                                  " Se a memória acabar de novo, feche os outros programas "
                                  "abertos neste computador antes de refazê-lo.")
                            : QString();
  return QStringLiteral(
             "Atenção, a última execução terminou porque %1.\n\nO trabalho que estava em "
             "andamento pode não ter terminado. %2\n\nConfira o último trabalho feito antes "
             "desse fim e refaça o que faltar.%3")
      .arg(porque, OQueFicou(), antes);
}

QString OQueFicou() {
  return QStringLiteral(
      "O que o banco de dados já tinha confirmado ficou gravado; o resto não foi gravado, e um "
      "arquivo que estava sendo gerado não foi posto no lugar (o anterior, se havia, ficou como "
      "estava).");
}

}  // namespace memoria

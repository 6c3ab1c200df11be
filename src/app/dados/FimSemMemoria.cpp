#include "app/dados/FimSemMemoria.h"

#include <fcntl.h>
#include <pwd.h>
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
// Beside the note, while it is written.
constexpr char kNovo[] = ".novo";

// Everything an end by memory needs, made before memory runs out: nothing here is allocated
// then.
struct Estado {
  std::atomic<char*> reserva{nullptr};
  std::atomic<bool> acabou{false};
  std::atomic<unsigned> vezes{0};
  std::atomic<bool> deixado{false};
  std::atomic<bool> encerrando{false};
  std::atomic<bool> comLocal{false};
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

QString ArquivoDoAviso(const QString& pasta) {
  return QDir(pasta).filePath(
      QStringLiteral("ultima-execucao.%1.%2.txt")
          .arg(nomeDoArquivo(QSysInfo::machineHostName()), nomeDoArquivo(contaDoComputador())));
}

void DefineLocalDoAviso(const QString& pasta) {
  const QByteArray arquivo = QFile::encodeName(ArquivoDoAviso(pasta));
  g.comLocal.store(false);
  if (!copia(g.arquivo, arquivo) || !copia(g.novo, arquivo + kNovo)) {
    qCWarning(lcDados).noquote() << "O aviso de fim da execução não pode ser deixado em" << pasta
                                 << ": o caminho é longo demais.";
    return;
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
  char texto[128];
  const char* fim = texto + sizeof texto;
  timespec agora{};
  ::clock_gettime(CLOCK_REALTIME, &agora);
  char* p = poe(texto, fim, motivo == MotivoDoFim::ChamadaPresa ? kChamadaPresa : kSemMemoria);
  p = poe(p, fim, "\r\n");
  p = poeNumero(p, fim, agora.tv_sec);
  p = poe(p, fim, "\r\n");
  p = poeNumero(p, fim, ::getpid());
  p = poe(p, fim, "\r\n");
  // Written beside its place and renamed over it only once it is whole on the disk.
  const int fd = ::open(g.novo, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return;
  bool inteiro = escreveTudo(fd, texto, std::size_t(p - texto)) && ::fsync(fd) == 0;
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
  if (!g.deixado.load()) return;
  // Only its own: another run of the same account may have left one meanwhile.
  char lido[128] = {};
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

std::optional<AvisoDaUltimaExecucao> LeAvisoDaUltimaExecucao(const QString& pasta) {
  const QString arquivo = ArquivoDoAviso(pasta);
  QFile f(arquivo);
  if (!f.exists()) return std::nullopt;
  AvisoDaUltimaExecucao a;
  a.arquivo = arquivo;
  if (!f.open(QIODevice::ReadOnly)) {
    qCWarning(lcDados).noquote() << "O aviso de fim da última execução" << arquivo
                                 << "não pôde ser lido:" << f.errorString();
    return a;
  }
  const QList<QByteArray> linhas = f.read(1024).split('\n');
  if (linhas.value(0).trimmed() == kChamadaPresa) a.motivo = MotivoDoFim::ChamadaPresa;
  bool ok = false;
  const qint64 segundos = linhas.value(1).trimmed().toLongLong(&ok);
  if (ok) a.quando = QDateTime::fromSecsSinceEpoch(segundos).toLocalTime();
  return a;
}

bool RemoveAvisoDaUltimaExecucao(const AvisoDaUltimaExecucao& aviso) {
  QFile::remove(aviso.arquivo + QLatin1String(kNovo));
  if (QFile::remove(aviso.arquivo) || !QFile::exists(aviso.arquivo)) return true;
  qCWarning(lcDados).noquote() << "O aviso de fim da última execução" << aviso.arquivo
                               << "não pôde ser removido.";
  return false;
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

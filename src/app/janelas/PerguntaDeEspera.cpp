#include "app/janelas/PerguntaDeEspera.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

#include "app/dados/EsperaResposta.h"
#include "app/dados/FimSemMemoria.h"
#include "app/janelas/AplicacaoFolha.h"
#include "app/janelas/DonoDaCaixa.h"
#include "app/janelas/LogJanelas.h"
#include "app/janelas/uCabeNaTela.h"
#include "app/nucleo/uGlobal.h"

extern char** environ;

namespace {

constexpr auto kOlhada = std::chrono::milliseconds(50);
// How long the box may take to show: one that has not shown by then never will.
constexpr auto kPrazoParaMostrar = std::chrono::seconds(30);
// How long a box asked to close may take to end before it is killed.
constexpr auto kPrazoParaFechar = std::chrono::seconds(5);
// The descriptor the box's process says on that it is shown.
constexpr int kDescritorMostrada = 3;

using Relogio = std::chrono::steady_clock;

// The place of the window the clerk works in, kept by the program's thread for the watch's.
std::mutex& mutexDoLugar() {
  static std::mutex m;
  return m;
}
QRect& lugarGuardado() {
  static QRect r;
  return r;
}

// Keeps that place as the program's windows show, hide, move, resize or take the focus.
class GuardaLugarDoDono : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* objeto, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::WindowActivate:
      case QEvent::WindowDeactivate:
      case QEvent::WindowStateChange:
        if (objeto->isWidgetType() && static_cast<QWidget*>(objeto)->isWindow() && !pendente_) {
          // Once the event is over: a window hiding is still visible while it is told.
          pendente_ = true;
          QTimer::singleShot(0, this, [this] {
            pendente_ = false;
            const QWidget* dono = DonoDaCaixa();
            const QRect lugar =
                dono ? QRect(dono->mapToGlobal(QPoint(0, 0)), dono->size()) : QRect();
            const std::lock_guard<std::mutex> trava(mutexDoLugar());
            lugarGuardado() = lugar;
          });
        }
        break;
      default:
        break;
    }
    return false;
  }

 private:
  bool pendente_ = false;
};

// Puts the box centred on its place just before its window goes on the screen (its size for
// its text is known then), so that the window system gets it there.
class CentraNoLugar : public QObject {
 public:
  CentraNoLugar(QMessageBox& caixa, const QRect& lugar)
      : QObject(&caixa), caixa_(&caixa), lugar_(lugar) {
    caixa.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* objeto, QEvent* e) override {
    if (e->type() != QEvent::Show || !caixa_) return false;
    if (objeto == caixa_) {
      if (QWindow* nativa = caixa_->windowHandle(); nativa && nativa != nativa_) {
        nativa_ = nativa;
        nativa->installEventFilter(this);
      }
    } else if (objeto == nativa_) {
      CentraEm(caixa_, lugar_);
    }
    return false;
  }

 private:
  QPointer<QMessageBox> caixa_;
  QPointer<QWindow> nativa_;
  QRect lugar_;
};

// No room to start a process: the memory gone.
bool semMemoria(int erro) {
  return erro == ENOMEM || erro == EAGAIN;
}

// Starts `argumentos` with the signals unblocked and `fd` as its kDescritorMostrada.
int iniciaCaixa(pid_t& pid, char* const argumentos[], int fd) {
  // The program's own signals are blocked in every thread: not in the one it starts.
  posix_spawnattr_t atributos;
  posix_spawnattr_init(&atributos);
  sigset_t nenhum;
  sigemptyset(&nenhum);
  posix_spawnattr_setsigmask(&atributos, &nenhum);
  posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETSIGMASK);
  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  posix_spawn_file_actions_adddup2(&acoes, fd, kDescritorMostrada);
  const int erro = posix_spawn(&pid, argumentos[0], &acoes, &atributos, argumentos, environ);
  posix_spawn_file_actions_destroy(&acoes);
  posix_spawnattr_destroy(&atributos);
  return erro;
}

// Collects `pid`, asked to end: killed if it has not ended in time.
int encerraCaixa(pid_t pid) {
  int estado = 0;
  kill(pid, SIGTERM);
  const auto ate = Relogio::now() + kPrazoParaFechar;
  for (;;) {
    const pid_t fim = waitpid(pid, &estado, WNOHANG);
    if (fim == pid || (fim < 0 && errno != EINTR)) return estado;
    if (Relogio::now() >= ate) break;
    std::this_thread::sleep_for(kOlhada);
  }
  kill(pid, SIGKILL);
  while (waitpid(pid, &estado, 0) < 0 && errno == EINTR) {
  }
  return estado;
}

// Whether the box's process said it is shown (a byte on `fd`, read without waiting).
bool disseMostrada(int fd) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, 0) <= 0) return false;
  char c = 0;
  return read(fd, &c, 1) == 1;
}

// Runs on the watch's thread (bd::InstalaPerguntaEspera): starts the program to show the box
// and waits for its answer, closing it when the call comes back first. No wait here is without
// end but the clerk's own: a box that does not show within kPrazoParaMostrar is taken as not
// shown, and one asked to close is killed after kPrazoParaFechar. A box that cannot be shown
// (no memory to start it, the program does not start, or ends before it shows) stops the call:
// a call that has kept the program for so long, and that nobody can be asked about, is not
// waited for in silence. The notice of a call that did not come back is left on the screen:
// once it shows, the program ends without waiting for its OK.
bd::RespostaEspera perguntaEmOutroProcesso(const QByteArray& programa,
                                           const bd::EsperaDoBanco& espera) {
  const QByteArray texto = espera.texto.toUtf8();
  const char* argumento = espera.semVolta ? kArgumentoAvisoEspera : kArgumentoPerguntaEspera;
  char descritor[] = {char('0' + kDescritorMostrada), '\0'};
  // Centred on the window the clerk works in, as every box.
  const QByteArray lugar = TextoDoLugar(LugarDoDono());
  char* const argumentos[] = {const_cast<char*>(programa.constData()),
                              const_cast<char*>(argumento),
                              const_cast<char*>(texto.constData()),
                              descritor,
                              lugar.isEmpty() ? nullptr : const_cast<char*>(lugar.constData()),
                              nullptr};
  int canal[2];
  if (pipe2(canal, O_CLOEXEC) != 0) {
    const int erro = errno;
    if (semMemoria(erro)) memoria::MemoriaAcabou();
    qCWarning(lcJanelas).noquote() << "A pergunta sobre a espera pelo banco de dados não pôde ser"
                                   << "mostrada:" << QString::fromLocal8Bit(std::strerror(erro));
    return bd::RespostaEspera::NaoMostrada;
  }
  // Its write end becomes the box's kDescritorMostrada: never that number already, which a dup2
  // onto itself would leave closed on exec.
  if (canal[1] == kDescritorMostrada) {
    const int outro = fcntl(canal[1], F_DUPFD_CLOEXEC, kDescritorMostrada + 1);
    close(canal[1]);
    canal[1] = outro;
  }
  pid_t pid = 0;
  int erro = iniciaCaixa(pid, argumentos, canal[1]);
  if (semMemoria(erro)) {
    // What the reserve held is room enough to start it.
    memoria::MemoriaAcabou();
    memoria::LiberaReserva();
    erro = iniciaCaixa(pid, argumentos, canal[1]);
  }
  close(canal[1]);
  if (erro != 0) {
    close(canal[0]);
    qCWarning(lcJanelas).noquote() << "A pergunta sobre a espera pelo banco de dados não pôde ser"
                                   << "mostrada:" << QString::fromLocal8Bit(std::strerror(erro));
    return bd::RespostaEspera::NaoMostrada;
  }
  const auto ateMostrar = Relogio::now() + kPrazoParaMostrar;
  bool mostrada = false;
  int estado = 0;
  const auto resposta = [&]() -> std::optional<bd::RespostaEspera> {
    for (;;) {
      const pid_t fim = waitpid(pid, &estado, WNOHANG);
      if (fim == pid) return std::nullopt;
      if (fim < 0 && errno != EINTR) {
        qCWarning(lcJanelas) << "A pergunta sobre a espera pelo banco de dados se perdeu.";
        return bd::RespostaEspera::Parar;
      }
      mostrada = mostrada || disseMostrada(canal[0]);
      if (!mostrada && Relogio::now() >= ateMostrar) {
        qCWarning(lcJanelas) << "A pergunta sobre a espera pelo banco de dados não apareceu em"
                             << kPrazoParaMostrar.count() << "segundos.";
        encerraCaixa(pid);
        return bd::RespostaEspera::NaoMostrada;
      }
      // Told: the program ends now, and the notice stays until the clerk closes it.
      if (espera.semVolta && mostrada) return bd::RespostaEspera::Parar;
      if (!espera.semVolta && espera.respondeu && espera.respondeu()) {
        encerraCaixa(pid);
        return bd::RespostaEspera::Esperar;
      }
      std::this_thread::sleep_for(kOlhada);
    }
  }();
  mostrada = mostrada || disseMostrada(canal[0]);
  close(canal[0]);
  if (resposta) return *resposta;
  if (WIFEXITED(estado) && WEXITSTATUS(estado) == kContinuarEsperando)
    return bd::RespostaEspera::Esperar;
  if (WIFEXITED(estado) && WEXITSTATUS(estado) == kPararDeEsperar) return bd::RespostaEspera::Parar;
  qCWarning(lcJanelas) << "A pergunta sobre a espera pelo banco de dados terminou sem resposta"
                       << "(estado" << estado << ").";
  if (WIFEXITED(estado) && WEXITSTATUS(estado) == memoria::kSaidaSemMemoria)
    memoria::MemoriaAcabou();
  return mostrada ? bd::RespostaEspera::Parar : bd::RespostaEspera::NaoMostrada;
}

}  // namespace

void InstalaPerguntaDeEspera(const QString& programa) {
  static GuardaLugarDoDono* guarda = nullptr;
  if (!guarda && qApp) {
    guarda = new GuardaLugarDoDono(qApp);
    qApp->installEventFilter(guarda);
  }
  const QByteArray caminho = programa.toLocal8Bit();
  bd::InstalaPerguntaEspera(
      [caminho](const bd::EsperaDoBanco& e) { return perguntaEmOutroProcesso(caminho, e); });
}

QRect LugarDoDono() {
  const std::lock_guard<std::mutex> trava(mutexDoLugar());
  return lugarGuardado();
}

QByteArray TextoDoLugar(const QRect& lugar) {
  if (lugar.isEmpty()) return {};
  return QByteArray::number(lugar.x()) + ',' + QByteArray::number(lugar.y()) + ',' +
         QByteArray::number(lugar.width()) + ',' + QByteArray::number(lugar.height());
}

QRect LugarDoTexto(const char* texto) {
  const QList<QByteArray> partes = QByteArray(texto).split(',');
  if (partes.size() != 4) return {};
  int n[4];
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    n[i] = partes[i].toInt(&ok);
    if (!ok) return {};
  }
  const QRect lugar(n[0], n[1], n[2], n[3]);
  return lugar.isEmpty() ? QRect() : lugar;
}

void CentraCaixaEm(QMessageBox& caixa, const QRect& lugar) {
  if (!lugar.isEmpty()) new CentraNoLugar(caixa, lugar);
}

bool PedeAPerguntaDeEspera(int argc, char** argv) {
  return argc >= 3 && argc <= 5 &&
         (std::strcmp(argv[1], kArgumentoPerguntaEspera) == 0 ||
          std::strcmp(argv[1], kArgumentoAvisoEspera) == 0);
}

std::unique_ptr<QMessageBox> CaixaDaPerguntaDeEspera(const QString& texto, bool aviso) {
  auto caixa = std::make_unique<QMessageBox>(QMessageBox::Warning,
                                             QString::fromUtf8(kTituloAplicacao), texto);
  caixa->setObjectName(QStringLiteral("PerguntaDeEspera"));
  // Above the program's window, which cannot answer while it waits.
  caixa->setWindowFlag(Qt::WindowStaysOnTopHint);
  if (aviso) {
    caixa->addButton(QMessageBox::Ok);
    return caixa;
  }
  QPushButton* continuar =
      caixa->addButton(QStringLiteral("&Continuar esperando"), QMessageBox::AcceptRole);
  continuar->setObjectName(QStringLiteral("Botao_Continuar"));
  QPushButton* parar = caixa->addButton(QStringLiteral("&Parar"), QMessageBox::DestructiveRole);
  parar->setObjectName(QStringLiteral("Botao_Parar"));
  // Stopping ends the work: never the answer of a key pressed by chance, nor of a closed box.
  caixa->setDefaultButton(continuar);
  caixa->setEscapeButton(continuar);
  return caixa;
}

int RespostaDaCaixaDeEspera(const QMessageBox& caixa) {
  const auto* botao = caixa.clickedButton();
  return botao && botao->objectName() == u"Botao_Parar" ? kPararDeEsperar : kContinuarEsperando;
}

namespace {

// Says on its descriptor, once, that the box is on the screen: at its first paint.
class DizQuandoMostrada : public QObject {
 public:
  explicit DizQuandoMostrada(int descritor) : descritor_(descritor) {}
  ~DizQuandoMostrada() override {
    if (descritor_ >= 0) close(descritor_);
  }
  DizQuandoMostrada(const DizQuandoMostrada&) = delete;
  DizQuandoMostrada& operator=(const DizQuandoMostrada&) = delete;

  bool eventFilter(QObject* alvo, QEvent* evento) override {
    if (descritor_ >= 0 && evento->type() == QEvent::Paint) {
      const char mostrada = 1;
      [[maybe_unused]] const ssize_t n = write(descritor_, &mostrada, 1);
      close(descritor_);
      descritor_ = -1;
    }
    return QObject::eventFilter(alvo, evento);
  }

 private:
  int descritor_;
};

}  // namespace

int MostraPerguntaDeEspera(int argc, char** argv) {
  // Its end by memory is told by the program that asks (its exit status says it).
  memoria::PreparaFimSemMemoria(nullptr);
  AplicacaoFolha app(argc, argv);
  const bool aviso = std::strcmp(argv[1], kArgumentoAvisoEspera) == 0;
  const std::unique_ptr<QMessageBox> caixa =
      CaixaDaPerguntaDeEspera(QString::fromUtf8(argv[2]), aviso);
  DizQuandoMostrada diz(argc >= 4 ? std::atoi(argv[3]) : -1);
  caixa->installEventFilter(&diz);
  if (argc == 5) CentraCaixaEm(*caixa, LugarDoTexto(argv[4]));
  caixa->exec();
  return aviso ? kPararDeEsperar : RespostaDaCaixaDeEspera(*caixa);
}

#include "app/janelas/PerguntaDeEspera.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>

#include "app/dados/EsperaResposta.h"
#include "app/janelas/LogJanelas.h"
#include "app/nucleo/uGlobal.h"

extern char** environ;

namespace {

constexpr auto kOlhada = std::chrono::milliseconds(50);

// Runs on the watch's thread (bd::InstalaPerguntaEspera): starts the program to show the box
// and waits for its answer, closing it when the call comes back first. A box that cannot be
// shown (the program does not start, or ends without an answer) stops the call: a call that
// has kept the program for so long, and that nobody can be asked about, is not waited for in
// silence.
bd::RespostaEspera perguntaEmOutroProcesso(const QByteArray& programa,
                                           const bd::EsperaDoBanco& espera) {
  const QByteArray texto = espera.texto.toUtf8();
  const char* argumento = espera.semVolta ? kArgumentoAvisoEspera : kArgumentoPerguntaEspera;
  char* const argumentos[] = {const_cast<char*>(programa.constData()), const_cast<char*>(argumento),
                              const_cast<char*>(texto.constData()), nullptr};
  // The program's own signals are blocked in every thread: not in the one it starts.
  posix_spawnattr_t atributos;
  posix_spawnattr_init(&atributos);
  sigset_t nenhum;
  sigemptyset(&nenhum);
  posix_spawnattr_setsigmask(&atributos, &nenhum);
  posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETSIGMASK);
  pid_t pid = 0;
  const int erro =
      posix_spawn(&pid, programa.constData(), nullptr, &atributos, argumentos, environ);
  posix_spawnattr_destroy(&atributos);
  if (erro != 0) {
    qCWarning(lcJanelas).noquote() << "A pergunta sobre a espera pelo banco de dados não pôde ser"
                                   << "mostrada:" << QString::fromLocal8Bit(std::strerror(erro));
    return bd::RespostaEspera::Parar;
  }
  int estado = 0;
  for (;;) {
    const pid_t fim = waitpid(pid, &estado, WNOHANG);
    if (fim == pid) break;
    if (fim < 0 && errno != EINTR) {
      qCWarning(lcJanelas) << "A pergunta sobre a espera pelo banco de dados se perdeu.";
      return bd::RespostaEspera::Parar;
    }
    if (!espera.semVolta && espera.respondeu && espera.respondeu()) {
      kill(pid, SIGTERM);
      while (waitpid(pid, &estado, 0) < 0 && errno == EINTR) {
      }
      return bd::RespostaEspera::Esperar;
    }
    std::this_thread::sleep_for(kOlhada);
  }
  if (WIFEXITED(estado) && WEXITSTATUS(estado) == kContinuarEsperando)
    return bd::RespostaEspera::Esperar;
  if (!(WIFEXITED(estado) && WEXITSTATUS(estado) == kPararDeEsperar))
    qCWarning(lcJanelas) << "A pergunta sobre a espera pelo banco de dados terminou sem resposta"
                         << "(estado" << estado << ").";
  return bd::RespostaEspera::Parar;
}

}  // namespace

void InstalaPerguntaDeEspera(const QString& programa) {
  const QByteArray caminho = programa.toLocal8Bit();
  bd::InstalaPerguntaEspera(
      [caminho](const bd::EsperaDoBanco& e) { return perguntaEmOutroProcesso(caminho, e); });
}

bool PedeAPerguntaDeEspera(int argc, char** argv) {
  return argc == 3 && (std::strcmp(argv[1], kArgumentoPerguntaEspera) == 0 ||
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

int MostraPerguntaDeEspera(int argc, char** argv) {
  QApplication app(argc, argv);
  const bool aviso = std::strcmp(argv[1], kArgumentoAvisoEspera) == 0;
  const std::unique_ptr<QMessageBox> caixa =
      CaixaDaPerguntaDeEspera(QString::fromUtf8(argv[2]), aviso);
  caixa->exec();
  return aviso ? kPararDeEsperar : RespostaDaCaixaDeEspera(*caixa);
}

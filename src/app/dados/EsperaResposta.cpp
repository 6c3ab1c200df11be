#include "app/dados/EsperaResposta.h"

#include <QDir>
#include <atomic>
#include <mutex>

#include "app/dados/Conexao.h"
#include "app/dados/Vigia.h"

namespace bd {

namespace {

std::atomic<int> esperaResposta{kEsperaRespostaPadrao};

// Installed on the program's thread, asked on the watch's.
struct Pergunta {
  std::mutex m;
  PerguntaEspera p;
};
Pergunta& pergunta() {
  static Pergunta p;
  return p;
}

// What the program waits for, after "o sistema espera".
QString oQueEspera(Pedido pedido) {
  switch (pedido) {
    case Pedido::Inicio:
      return QStringLiteral("que ele comece uma transação");
    case Pedido::Preparacao:
      return QStringLiteral("que ele prepare um comando");
    case Pedido::Leitura:
      return QStringLiteral("que ele envie os dados pedidos");
    case Pedido::Gravacao:
      return QStringLiteral("que ele execute um comando de gravação");
    case Pedido::Confirmacao:
      return QStringLiteral("que ele confirme o que foi gravado");
    case Pedido::Desfazer:
      return QStringLiteral("que ele desfaça o que não foi confirmado");
    case Pedido::Encerramento:
      return QStringLiteral("que ele encerre uma consulta");
    case Pedido::Abertura:
      return QStringLiteral("que ele abra o banco de dados");
    case Pedido::SemEspera:
      break;
  }
  return QStringLiteral("uma resposta dele");
}

// "o servidor do banco de dados 10.0.0.5", or "o banco de dados C:\\TAVOR\\SOLVANE.FDB".
QString quemNaoResponde(const QString& banco) {
  const QString servidor = ServidorDoBanco(banco);
  return servidor.isEmpty()
             ? QStringLiteral("o banco de dados %1").arg(QDir::toNativeSeparators(banco))
             : QStringLiteral("o servidor do banco de dados %1").arg(servidor);
}

QString segundos(int n) {
  return n == 1 ? QStringLiteral("1 segundo") : QStringLiteral("%1 segundos").arg(n);
}

}  // namespace

int EsperaResposta() {
  return esperaResposta.load(std::memory_order_relaxed);
}

void DefineEsperaResposta(int segundos) {
  esperaResposta.store(segundos, std::memory_order_relaxed);
}

PerguntaEspera InstalaPerguntaEspera(PerguntaEspera nova) {
  const std::lock_guard<std::mutex> trava(pergunta().m);
  PerguntaEspera anterior = std::move(pergunta().p);
  pergunta().p = std::move(nova);
  return anterior;
}

QString TextoDaEspera(const QString& banco, Pedido pedido, int espera) {
  const QString porque =
      ServidorDoBanco(banco).isEmpty()
          ? QStringLiteral("O computador pode estar sem memória ou sobrecarregado.")
          : QStringLiteral(
                "O servidor pode estar parado ou sobrecarregado, ou a rede pode ter caído.");
  return QStringLiteral(
             "Atenção, %1 não responde há %2: o sistema espera %3. %4\n\n"
             "Continuar esperando? Se parar, o trabalho em andamento termina como quando a "
             "conexão com o banco de dados cai: o que já foi confirmado fica gravado, o resto "
             "não é gravado, e será preciso fechar o sistema e entrar de novo.")
      .arg(quemNaoResponde(banco), segundos(espera), oQueEspera(pedido), porque);
}

QString TextoDaChamadaPresa(const QString& banco, int espera) {
  return QStringLiteral(
             "Atenção, %1 não respondeu em %2 nem depois que o sistema parou de "
             "esperar: o sistema será fechado agora. O que já foi confirmado fica gravado; o "
             "resto não foi gravado. Entre de novo no sistema e refaça o trabalho que estava em "
             "andamento.")
      .arg(quemNaoResponde(banco), segundos(espera));
}

namespace interno {

PerguntaEspera PerguntaInstalada() {
  const std::lock_guard<std::mutex> trava(pergunta().m);
  return pergunta().p;
}

}  // namespace interno

}  // namespace bd

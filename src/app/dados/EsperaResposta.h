#pragma once

#include <QString>
#include <functional>

namespace bd {

// Seconds a call into the database (a statement, a read, a commit, a rollback) may take before
// the clerk is told what the program waits for and asked whether to go on waiting: a server
// that stops answering in the middle of a work, or an engine that runs out of memory, never
// holds the program in silence. One value for every connection of the process: the
// installation's setting (espera_resposta).
inline constexpr int kEsperaRespostaPadrao = 30;
inline constexpr int kEsperaRespostaMinima = 1;
inline constexpr int kEsperaRespostaMaxima = 3600;
int EsperaResposta();
void DefineEsperaResposta(int segundos);

// What a call into the database waits for.
enum class Pedido {
  SemEspera,     // the client's own work (a message's layout), or the end of a call: no wait
  Abertura,      // attaching: bounded by the attachment's own wait (EsperaConexao)
  Inicio,        // a transaction's start
  Preparacao,    // a statement's preparation
  Leitura,       // a query's rows, a text, a count
  Gravacao,      // a statement's execution
  Confirmacao,   // a commit
  Desfazer,      // a rollback
  Encerramento,  // the end of a query, a statement or the connection
};

// A call into the database that passed its bound, as the clerk is asked about it.
struct EsperaDoBanco {
  // The whole question (TextoDaEspera), or the notice of a call that did not come back.
  QString texto;
  // How long it has waited so far.
  int segundos = 0;
  // Whether the call has come back meanwhile: the question then closes by itself.
  std::function<bool()> respondeu;
  // The call did not come back even after it was ended (TextoDaChamadaPresa): a notice with
  // nothing to choose, after which the program ends.
  bool semVolta = false;
};

enum class RespostaEspera {
  Esperar,  // go on waiting, and ask again after as long
  Parar,    // end the call: the work ends as when the connection is lost
  // The box could not be shown (no memory to start it, or no program to show it): the call is
  // ended as by Parar; a notice not shown leaves word for the next start (app/dados/
  // FimSemMemoria.h) before the program ends.
  NaoMostrada,
};

// What asks the clerk: the window layer's box, installed at start, or a test's script. It is
// called on the watch's own thread (app/dados/Vigia.h) while the program's thread is inside the
// engine, so it touches no window of the program. Without one the question goes to the log and
// the call goes on waiting. Returns the one it replaces.
using PerguntaEspera = std::function<RespostaEspera(const EsperaDoBanco&)>;
PerguntaEspera InstalaPerguntaEspera(PerguntaEspera pergunta);

// The question about a call to the database at `banco` (a connection's location: a file, or
// "host[/porta]:caminho") that has waited `segundos` for `pedido`: who does not answer, since
// when, what the program waits for, and what stopping does.
QString TextoDaEspera(const QString& banco, Pedido pedido, int segundos);

// The notice of a call that did not come back even after it was ended: the program ends.
QString TextoDaChamadaPresa(const QString& banco, int segundos);

}  // namespace bd

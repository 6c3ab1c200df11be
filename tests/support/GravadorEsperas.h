#pragma once

#include <QList>
#include <QString>
#include <chrono>
#include <initializer_list>
#include <mutex>

#include "app/dados/EsperaResposta.h"

// Answers the question about a call into the database that passed its bound
// (bd::InstalaPerguntaEspera) from a script instead of a box, and records what was asked and
// when. It is asked on the watch's own thread, while the test's is inside the engine. Restores
// the previous question when destroyed.
class GravadorEsperas {
 public:
  using Relogio = std::chrono::steady_clock;
  struct Pergunta {
    QString texto;
    int segundos = 0;
    bool semVolta = false;
    Relogio::time_point quando;
  };

  // `padrao` answers every question once the script is used up.
  explicit GravadorEsperas(bd::RespostaEspera padrao = bd::RespostaEspera::Parar);
  ~GravadorEsperas();
  GravadorEsperas(const GravadorEsperas&) = delete;
  GravadorEsperas& operator=(const GravadorEsperas&) = delete;

  // Answers of the next questions, in order.
  void responder(std::initializer_list<bd::RespostaEspera> respostas);
  // From now on each question, once recorded, fails for want of memory (std::bad_alloc), as
  // asking does in a process whose memory ran out.
  void semMemoria();
  QList<Pergunta> perguntas() const;
  int quantidade() const;

 private:
  mutable std::mutex m_;
  QList<Pergunta> perguntas_;
  QList<bd::RespostaEspera> respostas_;
  bd::RespostaEspera padrao_;
  bool semMemoria_ = false;
  bd::PerguntaEspera anterior_;
};

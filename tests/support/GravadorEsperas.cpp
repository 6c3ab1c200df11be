#include "support/GravadorEsperas.h"

#include <new>

GravadorEsperas::GravadorEsperas(bd::RespostaEspera padrao) : padrao_(padrao) {
  anterior_ = bd::InstalaPerguntaEspera([this](const bd::EsperaDoBanco& e) {
    const std::lock_guard<std::mutex> trava(m_);
    perguntas_.append({e.texto, e.segundos, e.semVolta, Relogio::now()});
    if (semMemoria_) throw std::bad_alloc();
    return respostas_.isEmpty() ? padrao_ : respostas_.takeFirst();
  });
}

GravadorEsperas::~GravadorEsperas() {
  bd::InstalaPerguntaEspera(std::move(anterior_));
}

void GravadorEsperas::responder(std::initializer_list<bd::RespostaEspera> respostas) {
  const std::lock_guard<std::mutex> trava(m_);
  for (bd::RespostaEspera r : respostas)
    respostas_.append(r);
}

void GravadorEsperas::semMemoria() {
  const std::lock_guard<std::mutex> trava(m_);
  semMemoria_ = true;
}

QList<GravadorEsperas::Pergunta> GravadorEsperas::perguntas() const {
  const std::lock_guard<std::mutex> trava(m_);
  return perguntas_;
}

int GravadorEsperas::quantidade() const {
  const std::lock_guard<std::mutex> trava(m_);
  return int(perguntas_.size());
}

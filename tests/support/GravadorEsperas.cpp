#include "support/GravadorEsperas.h"

GravadorEsperas::GravadorEsperas(bd::RespostaEspera padrao) : padrao_(padrao) {
  anterior_ = bd::InstalaPerguntaEspera([this](const bd::EsperaDoBanco& e) {
    const std::lock_guard<std::mutex> trava(m_);
    perguntas_.append({e.texto, e.segundos, e.semVolta, Relogio::now()});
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

QList<GravadorEsperas::Pergunta> GravadorEsperas::perguntas() const {
  const std::lock_guard<std::mutex> trava(m_);
  return perguntas_;
}

int GravadorEsperas::quantidade() const {
  const std::lock_guard<std::mutex> trava(m_);
  return int(perguntas_.size());
}

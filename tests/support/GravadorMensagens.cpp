#include "support/GravadorMensagens.h"

GravadorMensagens::GravadorMensagens() {
  anterior_ = InstalaManipuladorMensagens([this](const PedidoMensagem& p) {
    pedidos_.append(p);
    if (p.tipo != TipoMensagem::Confirmacao) return false;
    return respostas_.isEmpty() ? p.padraoSim : respostas_.takeFirst();
  });
}

GravadorMensagens::~GravadorMensagens() {
  InstalaManipuladorMensagens(std::move(anterior_));
}

void GravadorMensagens::responder(std::initializer_list<bool> respostas) {
  for (bool r : respostas)
    respostas_.append(r);
}

QList<TipoMensagem> GravadorMensagens::tipos() const {
  QList<TipoMensagem> r;
  for (const PedidoMensagem& p : pedidos_)
    r.append(p.tipo);
  return r;
}

QStringList GravadorMensagens::textos() const {
  QStringList r;
  for (const PedidoMensagem& p : pedidos_)
    r.append(p.texto);
  return r;
}

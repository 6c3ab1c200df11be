#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

#include "app/nucleo/Mensagens.h"

// Records every message box the code under test asks for, instead of showing it, and
// answers confirmations from a script (the box's preselected answer once the script is
// used up). Restores the previous handler when destroyed.
class GravadorMensagens {
 public:
  GravadorMensagens();
  ~GravadorMensagens();
  GravadorMensagens(const GravadorMensagens&) = delete;
  GravadorMensagens& operator=(const GravadorMensagens&) = delete;

  // Answers of the next confirmations, in order (true: Yes).
  void responder(std::initializer_list<bool> respostas);

  const QList<PedidoMensagem>& pedidos() const { return pedidos_; }
  QStringList textos() const;
  QString ultimo() const { return pedidos_.isEmpty() ? QString() : pedidos_.last().texto; }
  // The kind of each box asked for (the icon the clerk sees), in order.
  QList<TipoMensagem> tipos() const;
  // The kind of the last one; Confirmacao when none was asked for.
  TipoMensagem ultimoTipo() const {
    return pedidos_.isEmpty() ? TipoMensagem::Confirmacao : pedidos_.last().tipo;
  }
  int quantidade() const { return int(pedidos_.size()); }
  void limpar() { pedidos_.clear(); }

 private:
  QList<PedidoMensagem> pedidos_;
  QList<bool> respostas_;
  ManipuladorMensagens anterior_;
};

// How a failed comparison of message kinds prints them (found by Qt Test through the type).
inline char* toString(TipoMensagem t) {
  const char* nomes[] = {"Atencao", "Confirmacao", "Erro", "Informacao"};
  return qstrdup(nomes[int(t)]);
}

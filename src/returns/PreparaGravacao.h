#pragma once

#include <QString>
#include <functional>
#include <optional>

// The steps before a return file is written over an earlier one: read and check what it would
// carry, then, only when nothing refuses it, ask the clerk (the dialog's question before a
// file is replaced). A "Sim" is never followed by a refusal of data known to be wrong.
namespace retornos {

struct Preparo {
  bool gravar = false;    // read, checked and allowed: write the file
  bool recusado = false;  // refused for its data: `mensagem` names what to correct
  bool desistiu = false;  // the clerk said no: nothing to write, nothing to tell
  QString mensagem;       // the refusal, or the database's text of a failed read
};

// `leEConfere` reads the sources and returns the refusal, or nothing; a read that fails throws
// ErroFolha, logged with `caminho` and returned as the message. `podeGravar`, when given, is
// asked last.
Preparo PreparaGravacao(const QString& caminho,
                        const std::function<std::optional<QString>()>& leEConfere,
                        const std::function<bool()>& podeGravar);

// Hands a preparation that writes nothing on to a run's result (`mensagem`, `desistiu` and,
// when the result has it, `recusado`); true when the run ends there.
template <class Resultado>
bool Interrompe(const Preparo& p, Resultado& r) {
  if (p.gravar) return false;
  r.mensagem = p.mensagem;
  r.desistiu = p.desistiu;
  if constexpr (requires { r.recusado = true; }) r.recusado = p.recusado;
  return true;
}

}  // namespace retornos

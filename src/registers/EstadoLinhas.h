#pragma once

#include <QString>

#include "registers/ConjuntoCadastro.h"

namespace cad {

// What the clerk asks of a register's rows: the buttons of the master and of each detail
// panel.
enum class Acao { Novo, Alterar, Salvar, Cancelar, Excluir, Fechar };

// How a control takes what the clerk types, read from its name: a tick box, the row's key
// (only typed into a new row), a field, or a pick from a list.
enum class TipoControle { Marcacao, Chave, Campo, Lista };

// The rows of one level as the register window shows them, without any window: which of the
// clerk's actions the state allows and where each one leads, which controls take input and
// what the caption says. Browsing (or closed) rows offer Novo, Fechar and, with a current
// row, Alterar and Excluir; a row being inserted or edited offers only Salvar and Cancelar.
// A locked level (a detail while its master row is only browsed) allows nothing.
class EstadoLinhas {
 public:
  EstadoLinhas(Estado estado, bool temLinha, bool bloqueado = false)
      : estado_(estado), temLinha_(temLinha), bloqueado_(bloqueado) {}

  Estado estado() const { return estado_; }
  // A row is being inserted or edited.
  bool editando() const { return estado_ == Estado::Inserindo || estado_ == Estado::Editando; }
  bool permite(Acao acao) const;
  // The state the action leads to when it succeeds (Excluir and Fechar leave it as it is).
  Estado destino(Acao acao) const;
  // Whether a control of the level takes input now.
  bool editavel(TipoControle tipo) const;
  // The searches are offered only while browsing.
  bool pesquisasVisiveis() const { return !editando(); }
  // What the caption adds to the register's title.
  QString sufixoTitulo() const;

 private:
  Estado estado_;
  bool temLinha_;
  bool bloqueado_;
};

// What a register whose row is being inserted or edited tells the clerk who closes it
// (`abrindo` empty) or opens the register `abrindo` from it: its changes are not saved yet,
// and its Salvar is `ondeSalvar` ("na aba "Cadastro""). `lista` names the list shown whose
// own Salvar keeps that list's rows only; empty when none is shown.
QString TextoNaoSalvo(const QString& ondeSalvar, const QString& abrindo = {},
                      const QString& lista = {});

// A control's kind by the first letter of its name: `chave` marks the key, `campo` a field
// typed into, any other letter a pick from a list; a tick box is one whatever its name.
TipoControle TipoDoControle(bool marcacao, const QString& nome, QChar chave, QChar campo);

}  // namespace cad

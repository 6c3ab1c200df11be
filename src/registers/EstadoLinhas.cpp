#include "registers/EstadoLinhas.h"

namespace cad {

bool EstadoLinhas::permite(Acao acao) const {
  if (bloqueado_) return false;
  switch (acao) {
    case Acao::Novo:
    case Acao::Fechar:
      return !editando();
    case Acao::Alterar:
    case Acao::Excluir:
      return !editando() && temLinha_;
    case Acao::Salvar:
    case Acao::Cancelar:
      return editando();
  }
  return false;
}

Estado EstadoLinhas::destino(Acao acao) const {
  switch (acao) {
    case Acao::Novo:
      return Estado::Inserindo;
    case Acao::Alterar:
      return Estado::Editando;
    case Acao::Salvar:
    case Acao::Cancelar:
      return Estado::Navegando;
    case Acao::Excluir:
    case Acao::Fechar:
      break;
  }
  return estado_;
}

bool EstadoLinhas::editavel(TipoControle tipo) const {
  if (bloqueado_) return false;
  // The key of a stored row stays as it is: another row, not the same one, would take it.
  if (tipo == TipoControle::Chave) return estado_ == Estado::Inserindo;
  return editando();
}

QString EstadoLinhas::sufixoTitulo() const {
  if (estado_ == Estado::Inserindo) return QStringLiteral(" - Incluindo");
  if (estado_ == Estado::Editando) return QStringLiteral(" - Alterando");
  return {};
}

TipoControle TipoDoControle(bool marcacao, const QString& nome, QChar chave, QChar campo) {
  if (marcacao) return TipoControle::Marcacao;
  const QChar primeira = nome.isEmpty() ? QChar() : nome[0].toUpper();
  if (primeira == chave.toUpper()) return TipoControle::Chave;
  if (primeira == campo.toUpper()) return TipoControle::Campo;
  return TipoControle::Lista;
}

}  // namespace cad

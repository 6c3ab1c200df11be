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

QString TextoNaoSalvo(const QString& ondeSalvar, const QString& abrindo, const QString& lista) {
  QString texto = abrindo.isEmpty()
                      ? QStringLiteral(
                            "Atenção, as alterações deste cadastro ainda não foram salvas. "
                            "Salve-as pelo botão Salvar %1, ou desfaça-as pelo botão Cancelar, "
                            "e então feche o cadastro.")
                            .arg(ondeSalvar)
                      : QStringLiteral(
                            "Atenção, as alterações deste cadastro ainda não foram salvas: elas "
                            "ficam à espera enquanto \"%1\" estiver aberto. De volta, salve-as "
                            "pelo botão Salvar %2.")
                            .arg(abrindo, ondeSalvar);
  if (!lista.isEmpty())
    texto += QStringLiteral(
                 "\n\nO Salvar da lista \"%1\" guarda só as linhas dessa lista, que "
                 "vão para o banco de dados com o Salvar %2.")
                 .arg(lista, ondeSalvar);
  return texto;
}

TipoControle TipoDoControle(bool marcacao, const QString& nome, QChar chave, QChar campo) {
  if (marcacao) return TipoControle::Marcacao;
  const QChar primeira = nome.isEmpty() ? QChar() : nome[0].toUpper();
  if (primeira == chave.toUpper()) return TipoControle::Chave;
  if (primeira == campo.toUpper()) return TipoControle::Campo;
  return TipoControle::Lista;
}

}  // namespace cad

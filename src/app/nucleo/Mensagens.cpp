#include "app/nucleo/Mensagens.h"

#include "app/dados/ErroBanco.h"
#include "app/dados/ErroFolha.h"
#include "app/nucleo/Concorrencia.h"
#include "app/nucleo/FimDaGravacao.h"
#include "app/nucleo/LogNucleo.h"
#include "app/nucleo/uGlobal.h"

namespace {

ManipuladorMensagens& manipulador() {
  static ManipuladorMensagens m;
  return m;
}

QString titulo() {
  return Global.TituloSistema.isEmpty() ? QString::fromUtf8(kTituloAplicacao)
                                        : Global.TituloSistema;
}

ManipuladorMensagens& apresentador() {
  static ManipuladorMensagens m;
  return m;
}

bool mostrar(const PedidoMensagem& p) {
  if (manipulador()) return manipulador()(p);
  if (apresentador()) return apresentador()(p);
  // No window system (the installation tool): the text goes to the log and a confirmation
  // takes its preselected answer.
  qCWarning(lcNucleo).noquote() << p.texto;
  return p.tipo == TipoMensagem::Confirmacao && p.padraoSim;
}

}  // namespace

ManipuladorMensagens InstalaApresentadorMensagens(ManipuladorMensagens m) {
  ManipuladorMensagens anterior = std::move(apresentador());
  apresentador() = std::move(m);
  return anterior;
}

ManipuladorMensagens InstalaManipuladorMensagens(ManipuladorMensagens m) {
  ManipuladorMensagens anterior = std::move(manipulador());
  manipulador() = std::move(m);
  return anterior;
}

void Atencao(const QString& texto) {
  mostrar({TipoMensagem::Atencao, texto, titulo(), false});
}

bool Confirma(const QString& texto, bool padraoSim) {
  return mostrar({TipoMensagem::Confirmacao, texto, titulo(), padraoSim});
}

void Erro(const QString& texto) {
  mostrar({TipoMensagem::Erro, texto, titulo(), false});
}

void Erro(const QString& texto, const QString& tituloCaixa) {
  mostrar({TipoMensagem::Erro, texto, tituloCaixa, false});
}

void Informacao(const QString& texto) {
  mostrar({TipoMensagem::Informacao, texto, titulo(), false});
}

void MostraFalha(const std::exception& erro, const QString& antes) {
  // Nothing was done, for a reason the clerk can act on (a period or a record another
  // workstation holds): a warning in his words alone.
  if (EhRecusa(erro)) {
    Atencao(TextoParaOUsuario(erro));
    return;
  }
  switch (CausaDe(erro)) {
    case CausaDaFalha::ConexaoPerdida:
      // Not a fault of the system: the clerk closes it and enters again.
      Atencao(antes + TextoDoErro(erro));
      return;
    case CausaDaFalha::Maquina:
      Atencao(antes + TextoParaOUsuario(erro));
      return;
    case CausaDaFalha::RecusaDoBanco:
      // The engine's text is for the log, which the caller keeps.
      Erro(antes + TextoParaOUsuario(erro));
      return;
    default:
      Erro(antes + TextoDoErro(erro));
  }
}

bool ExecutaMostrandoFalha(const QLoggingCategory& (*categoria)(), const QString& contexto,
                           const std::function<void()>& corpo) {
  try {
    corpo();
    return true;
  } catch (const std::exception& e) {
    RegistraFalha(categoria, contexto, e);
    MostraFalha(e);
    return false;
  }
}

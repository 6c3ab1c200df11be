#include "app/dados/ErroFolha.h"

#include "app/dados/CausaDaMaquina.h"
#include "app/dados/FimSemMemoria.h"

ErroFolha::ErroFolha(const QString& texto)
    : std::runtime_error(texto.toStdString()), texto_(texto) {}

QString TextoDoErro(const std::exception& erro) {
  if (const auto* e = dynamic_cast<const ErroFolha*>(&erro)) return e->texto();
  // Never the runtime's "std::bad_alloc": the cause, as the clerk reads it.
  if (memoria::FaltaDeMemoria(erro)) return bd::TextoDaFalha({bd::CausaDaMaquina::SemMemoria, {}});
  return QString::fromUtf8(erro.what());
}

bool EhRecusa(const std::exception& erro) {
  const auto* e = dynamic_cast<const ErroFolha*>(&erro);
  return e && e->recusa();
}

void RegistraFalha(const QLoggingCategory& (*categoria)(), const QString& contexto,
                   const std::exception& erro) {
  QString detalhes;
  if (const auto* e = dynamic_cast<const ErroFolha*>(&erro)) detalhes = e->detalhes();
  if (detalhes.isEmpty())
    qCWarning(categoria).noquote() << contexto << "-" << TextoDoErro(erro);
  else
    qCWarning(categoria).noquote() << contexto << "-" << TextoDoErro(erro) << detalhes;
}

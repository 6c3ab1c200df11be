#include "returns/PreparaGravacao.h"

#include "app/dados/ErroFolha.h"
#include "returns/LogRetornos.h"

namespace retornos {

Preparo PreparaGravacao(const QString& caminho,
                        const std::function<std::optional<QString>()>& leEConfere,
                        const std::function<bool()>& podeGravar) {
  Preparo p;
  try {
    if (const std::optional<QString> recusa = leEConfere()) {
      qCWarning(lcRetornos) << "Arquivo" << caminho << "recusado:" << *recusa;
      p.mensagem = *recusa;
      p.recusado = true;
      return p;
    }
  } catch (const ErroFolha& e) {
    RegistraFalha(lcRetornos, QStringLiteral("Arquivo %1 não gravado").arg(caminho), e);
    p.mensagem = e.texto();
    return p;
  }
  if (podeGravar && !podeGravar()) {
    p.desistiu = true;
    return p;
  }
  p.gravar = true;
  return p;
}

}  // namespace retornos

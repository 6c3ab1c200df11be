#include "app/nucleo/AvisoDaUltimaExecucao.h"

#include "app/dados/FimSemMemoria.h"
#include "app/nucleo/LogNucleo.h"
#include "app/nucleo/Mensagens.h"

bool AvisaFimDaUltimaExecucao(const QString& pastaSistema) {
  const std::optional<memoria::AvisoDaUltimaExecucao> aviso =
      memoria::LeAvisoDaUltimaExecucao(pastaSistema);
  if (!aviso) return false;
  const QString texto = memoria::TextoDoAviso(*aviso);
  qCWarning(lcNucleo).noquote() << texto << "(aviso deixado em" << aviso->arquivo << ")";
  // Removed first: shown once, whatever becomes of this run while the box is up.
  memoria::RemoveAvisoDaUltimaExecucao(*aviso);
  Atencao(texto);
  return true;
}

#include "app/nucleo/AvisoDaUltimaExecucao.h"

#include "app/dados/FimSemMemoria.h"
#include "app/nucleo/LogNucleo.h"
#include "app/nucleo/Mensagens.h"

bool AvisaFimDaUltimaExecucao(const QString& pastaSistema) {
  bool avisou = false;
  for (const memoria::AvisoDaUltimaExecucao& aviso :
       memoria::LeAvisosDaUltimaExecucao(pastaSistema)) {
    // Taken first: shown once, by one start, whatever becomes of this run while the box is up.
    if (!memoria::RemoveAvisoDaUltimaExecucao(aviso)) continue;
    const QString texto = memoria::TextoDoAviso(aviso);
    qCWarning(lcNucleo).noquote() << texto << "(aviso deixado em" << aviso.arquivo << ")";
    Atencao(texto);
    avisou = true;
  }
  return avisou;
}

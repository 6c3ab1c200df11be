/*
 * Opens a sheet, hands it to the caller's function and turns a refusal from either step into a
 * message and a false result. Exceptions of other types pass through to the caller.
 */
#include "imports/planilhas/janelas/LeituraPlanilha.h"

#include "app/dados/ErroFolha.h"
#include "app/nucleo/Mensagens.h"
#include "app/planilha/PlanilhaCsv.h"
#include "imports/planilhas/CelulasPlanilha.h"
#include "imports/planilhas/LogImportacoesPlanilhas.h"

namespace importacoes {

bool LePlanilha(const QString& caminho,
                const std::function<void(const planilha::PlanilhaCsv&)>& le) {
  try {
    // The sheet is a temporary that lives only during this call, so a caller that needs it later
    // must copy it inside `le`.
    le(planilha::PlanilhaCsv::abre(caminho));
    return true;
  } catch (const planilha::ErroPlanilha& e) {
    RegistraFalha(lcImportacoesPlanilhas, QStringLiteral("leitura de %1").arg(caminho), e);
    Erro(planilha::kPlanilhaIncompativel + QStringLiteral("\n\n") + e.texto(),
         QStringLiteral("Erro"));
  } catch (const ErroImportacao& e) {
    Atencao(e.texto());
  }
  return false;
}

}  // namespace importacoes

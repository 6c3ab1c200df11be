#include "reports/RegistraRelatorios.h"

#include "reports/uFrm_Relatorio69.h"
#include "reports/uListagemRelatorio.h"

void RegistraJanelasRelatorios() {
  // The listing forms register here as they are written.
  RegistraRelatorio69();
}

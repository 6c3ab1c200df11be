#include "reports/RegistraRelatorios.h"

#include "reports/uListagemRelatorio.h"

void RegistraJanelasRelatorios() {
  // The listing forms register here as they are written.
}

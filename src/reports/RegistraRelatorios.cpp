#include "reports/RegistraRelatorios.h"

#include "reports/uListagensCadastro.h"

void RegistraJanelasRelatorios() {
  RegistraListagensCadastro();
}

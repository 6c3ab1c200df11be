#include "reports/RegistraRelatorios.h"

#include "reports/uFrm_Relatorio69.h"
#include "reports/uListagemRelatorio.h"
#include "reports/uListagensCadastro.h"

void RegistraJanelasRelatorios() {
  RegistraListagensCadastro();
  RegistraRelatorio69();
}

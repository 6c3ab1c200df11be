/*
 * Registers the window class TFrm_Servidores under its own name as text.
 */
#include "employees/RegistraServidores.h"

#include "app/janelas/uRegistroDeJanelas.h"
#include "employees/uFrm_Servidores.h"

void RegistraJanelasServidores() {
  RegistroDeJanelas::registrar<TFrm_Servidores>("TFrm_Servidores");
}

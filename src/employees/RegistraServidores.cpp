#include "employees/RegistraServidores.h"

#include "app/janelas/uRegistroDeJanelas.h"
#include "employees/uFrm_Servidores.h"

void RegistraJanelasServidores() {
  RegistroDeJanelas::registrar(QStringLiteral("TFrm_Servidores"),
                               [](QWidget* dono) { return new TFrm_Servidores(dono); });
}

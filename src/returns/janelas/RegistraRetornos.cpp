#include "returns/janelas/RegistraRetornos.h"

#include "app/janelas/uRegistroDeJanelas.h"
#include "returns/janelas/uFrm_GerarSEFIP.h"

void RegistraJanelasRetornos() {
  RegistroDeJanelas::registrar(QStringLiteral("TFrm_GerarSEFIP"),
                               [](QWidget* dono) { return new TFrm_GerarSEFIP(dono); });
  RegistroDeJanelas::registrar(QStringLiteral("TFrm_GerarSEFIP_Novo"),
                               [](QWidget* dono) { return new TFrm_GerarSEFIP_Novo(dono); });
}

#include "returns/janelas/RegistraRetornos.h"

#include "app/janelas/uRegistroDeJanelas.h"
#include "returns/janelas/uFrm_Escolaridade.h"
#include "returns/janelas/uFrm_GerarRais_2014.h"
#include "returns/janelas/uFrm_GerarSEFIP.h"
#include "returns/janelas/uFrm_Gerar_DIRF2014.h"

void RegistraJanelasRetornos() {
  RegistroDeJanelas::registrar(QStringLiteral("TFrm_GerarSEFIP"),
                               [](QWidget* dono) { return new TFrm_GerarSEFIP(dono); });
  RegistroDeJanelas::registrar(QStringLiteral("TFrm_GerarSEFIP_Novo"),
                               [](QWidget* dono) { return new TFrm_GerarSEFIP_Novo(dono); });
  RegistroDeJanelas::registrar(QStringLiteral("TFrm_Gerar_DIRF2014"),
                               [](QWidget* dono) { return new TFrm_Gerar_DIRF2014(dono); });
  RegistroDeJanelas::registrar(QStringLiteral("TFrm_GerarRais_2014"),
                               [](QWidget* dono) { return new TFrm_GerarRais_2014(dono); });
  RegistroDeJanelas::registrar(QStringLiteral("TFrm_Escolaridade"),
                               [](QWidget* dono) { return new TFrm_Escolaridade(dono); });
}

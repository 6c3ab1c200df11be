#include "returns/janelas/RegistraRetornos.h"

#include "app/janelas/uRegistroDeJanelas.h"
#include "returns/janelas/uFrm_Escolaridade.h"
#include "returns/janelas/uFrm_GerarRais_2014.h"
#include "returns/janelas/uFrm_GerarSEFIP.h"
#include "returns/janelas/uFrm_Gerar_DIRF2014.h"
#include "returns/janelas/uFrm_Manad.h"
#include "returns/janelas/uFrm_Manad_Top.h"

void RegistraJanelasRetornos() {
  RegistroDeJanelas::registrar(QStringLiteral("TFrm_GerarSEFIP"),
                               [](QWidget* dono) { return new TFrm_GerarSEFIP(dono); });
  RegistroDeJanelas::registrar(QStringLiteral("TFrm_GerarSEFIP_Novo"),
                               [](QWidget* dono) { return new TFrm_GerarSEFIP_Novo(dono); });
  RegistroDeJanelas::registrar(QStringLiteral("TFrm_Manad_Top"),
                               [](QWidget* dono) { return new TFrm_Manad_Top(dono); });
  RegistroDeJanelas::registrar(QStringLiteral("TFrm_Manad"),
                               [](QWidget* dono) { return new TFrm_Manad(dono); });
  RegistroDeJanelas::registrar(QStringLiteral("TFrm_Gerar_DIRF2014"),
                               [](QWidget* dono) { return new TFrm_Gerar_DIRF2014(dono); });
  RegistroDeJanelas::registrar(QStringLiteral("TFrm_GerarRais_2014"),
                               [](QWidget* dono) { return new TFrm_GerarRais_2014(dono); });
  RegistroDeJanelas::registrar(QStringLiteral("TFrm_Escolaridade"),
                               [](QWidget* dono) { return new TFrm_Escolaridade(dono); });
}

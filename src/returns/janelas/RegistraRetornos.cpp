#include "returns/janelas/RegistraRetornos.h"

#include "app/janelas/uRegistroDeJanelas.h"
#include "returns/janelas/uFrm_Escolaridade.h"
#include "returns/janelas/uFrm_GerarRais_2014.h"
#include "returns/janelas/uFrm_GerarSEFIP.h"
#include "returns/janelas/uFrm_Gerar_DIRF2014.h"
#include "returns/janelas/uFrm_Manad.h"
#include "returns/janelas/uFrm_Manad_Top.h"

void RegistraJanelasRetornos() {
  RegistroDeJanelas::registrar<TFrm_GerarSEFIP>("TFrm_GerarSEFIP");
  RegistroDeJanelas::registrar<TFrm_GerarSEFIP_Novo>("TFrm_GerarSEFIP_Novo");
  RegistroDeJanelas::registrar<TFrm_Manad_Top>("TFrm_Manad_Top");
  RegistroDeJanelas::registrar<TFrm_Manad>("TFrm_Manad");
  RegistroDeJanelas::registrar<TFrm_Gerar_DIRF2014>("TFrm_Gerar_DIRF2014");
  RegistroDeJanelas::registrar<TFrm_GerarRais_2014>("TFrm_GerarRais_2014");
  RegistroDeJanelas::registrar<TFrm_Escolaridade>("TFrm_Escolaridade");
}

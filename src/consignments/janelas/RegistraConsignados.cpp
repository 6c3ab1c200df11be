#include "consignments/janelas/RegistraConsignados.h"

#include "app/janelas/uRegistroDeJanelas.h"
#include "consignments/janelas/uFrm_CadastraConsignados.h"
#include "consignments/janelas/uFrm_ConsignadosImportarGrupoFasitec.h"
#include "consignments/janelas/uFrm_GrupoFasitec.h"
#include "consignments/janelas/uFrm_RelatoriosConsignados.h"

void RegistraJanelasConsignados() {
  RegistroDeJanelas::registrar<TFrm_CadastraConsignados>("TFrm_CadastraConsignados");
  RegistroDeJanelas::registrar<TFrm_ConsignadosImportarGrupoFasitec>(
      "TFrm_ConsignadosImportarGrupoFasitec");
  RegistroDeJanelas::registrar<TFrm_ConsignadosImportarGrupoFasitecSimples>(
      "TFrm_ConsignadosImportarGrupoFasitecSimples");
  RegistroDeJanelas::registrar<TFrm_GrupoFasitec>("TFrm_GrupoFasitec");
  RegistroDeJanelas::registrar<TFrm_GrupoFasitecGeral>("TFrm_GrupoFasitecGeral");
  DefineAbridorRelatorioConsignados(&AbreRelatorioConsignados);
}

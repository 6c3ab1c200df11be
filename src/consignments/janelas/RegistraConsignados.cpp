#include "consignments/janelas/RegistraConsignados.h"

#include "app/janelas/uRegistroDeJanelas.h"
#include "consignments/janelas/uFrm_CadastraConsignados.h"
#include "consignments/janelas/uFrm_ConsignadosImportarGrupoFasitec.h"
#include "consignments/janelas/uFrm_GrupoFasitec.h"
#include "consignments/janelas/uFrm_RelatoriosConsignados.h"

namespace {

template <class Janela>
void registra(const char* nome) {
  RegistroDeJanelas::registrar(QString::fromLatin1(nome),
                               [](QWidget* dono) { return new Janela(dono); });
}

}  // namespace

void RegistraJanelasConsignados() {
  registra<TFrm_CadastraConsignados>("TFrm_CadastraConsignados");
  registra<TFrm_ConsignadosImportarGrupoFasitec>("TFrm_ConsignadosImportarGrupoFasitec");
  registra<TFrm_ConsignadosImportarGrupoFasitecSimples>(
      "TFrm_ConsignadosImportarGrupoFasitecSimples");
  registra<TFrm_GrupoFasitec>("TFrm_GrupoFasitec");
  registra<TFrm_GrupoFasitecGeral>("TFrm_GrupoFasitecGeral");
  DefineAbridorRelatorioConsignados(&AbreRelatorioConsignados);
}

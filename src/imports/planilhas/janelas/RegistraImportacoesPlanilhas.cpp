#include "imports/planilhas/janelas/RegistraImportacoesPlanilhas.h"

#include "app/janelas/uRegistroDeJanelas.h"
#include "imports/planilhas/janelas/uFrm_Excel2.h"
#include "imports/planilhas/janelas/uFrm_SICAP_Importar_Mensal.h"
#include "imports/planilhas/janelas/uFrm_SICAP_Importar_Servidores.h"

namespace {

template <class Janela>
void registra(const char* nome) {
  RegistroDeJanelas::registrar(QString::fromLatin1(nome),
                               [](QWidget* dono) { return new Janela(dono); });
}

}  // namespace

void RegistraJanelasImportacoesPlanilhas() {
  registra<TFrm_Excel2>("TFrm_Excel2");
  registra<TFrm_Excel3>("TFrm_Excel3");
  registra<TFrm_Excel4>("TFrm_Excel4");
  registra<TFrm_SICAP_Importar_Mensal>("TFrm_SICAP_Importar_Mensal");
  registra<TFrm_SICAP_Importar_Servidores>("TFrm_SICAP_Importar_Servidores");
}

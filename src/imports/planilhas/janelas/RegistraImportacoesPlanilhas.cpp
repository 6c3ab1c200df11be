/*
 * Enters five window classes in the window registry, each under its class name as a string. The
 * compiler does not compare the two, so renaming a class means changing its string here by hand.
 */
#include "imports/planilhas/janelas/RegistraImportacoesPlanilhas.h"

#include "app/janelas/uRegistroDeJanelas.h"
#include "imports/planilhas/janelas/uFrm_Excel2.h"
#include "imports/planilhas/janelas/uFrm_SICAP_Importar_Mensal.h"
#include "imports/planilhas/janelas/uFrm_SICAP_Importar_Servidores.h"

void RegistraJanelasImportacoesPlanilhas() {
  RegistroDeJanelas::registrar<TFrm_Excel2>("TFrm_Excel2");
  RegistroDeJanelas::registrar<TFrm_Excel3>("TFrm_Excel3");
  RegistroDeJanelas::registrar<TFrm_Excel4>("TFrm_Excel4");
  RegistroDeJanelas::registrar<TFrm_SICAP_Importar_Mensal>("TFrm_SICAP_Importar_Mensal");
  RegistroDeJanelas::registrar<TFrm_SICAP_Importar_Servidores>("TFrm_SICAP_Importar_Servidores");
}

#include "imports/janelas/RegistraImportacoes.h"

#include "app/janelas/uRegistroDeJanelas.h"
#include "employees/ImportacaoNoRegistro.h"
#include "imports/janelas/ImportacaoServidoresTamaril.h"
#include "imports/janelas/uFrm_Excel5.h"
#include "imports/janelas/uFrm_ImportaDados.h"
#include "imports/janelas/uFrm_ImportaOrcamentoSistemaNovo.h"
#include "imports/janelas/uFrm_Migrando_2.h"
#include "imports/janelas/uFrm_Pega.h"

void RegistraJanelasImportacoes() {
  RegistroDeJanelas::registrar<TFrm_ImportaDados>("TFrm_ImportaDados");
  RegistroDeJanelas::registrar<TFrm_ImportaOrcamentoSistemaNovo>(
      "TFrm_ImportaOrcamentoSistemaNovo");
  RegistroDeJanelas::registrar<TFrm_Migrando_2>("TFrm_Migrando_2");
  RegistroDeJanelas::registrar<TFrm_Pega>("TFrm_Pega");
  RegistroDeJanelas::registrar<TFrm_Excel5>("TFrm_Excel5");
  // The employee register's hidden "Importação" tab.
  srv::RegistraImportacaoNoRegistro(ImportaServidoresDoTamaril);
}

/*
 * Puts every export dialog into the window registry under a text key, so that a window can be
 * opened from its name without the caller including its header. The one function makes one
 * registry call per dialog and keeps nothing itself. It has to run before the first of these names
 * is looked up.
 */
#include "exports/janelas/RegistraExportacoes.h"

#include "app/janelas/uRegistroDeJanelas.h"
#include "exports/janelas/uFrm_ContraChequeONLINE.h"
#include "exports/janelas/uFrm_GeraCSV.h"
#include "exports/janelas/uFrm_Gerar_Atuarial.h"
#include "exports/janelas/uFrm_Sicap.h"
#include "exports/janelas/uFrm_Transparencia.h"

// The text of each entry repeats its class name letter for letter. Nothing here compares the
// template argument with the text, so a slip in either still compiles and leaves the dialog under
// a wrong key. A new dialog needs its own line, and its header above.
void RegistraJanelasExportacoes() {
  RegistroDeJanelas::registrar<TFrm_SICAP_2020>("TFrm_SICAP_2020");
  RegistroDeJanelas::registrar<TFrm_Sicap>("TFrm_Sicap");
  RegistroDeJanelas::registrar<TFrm_SicapU>("TFrm_SicapU");
  RegistroDeJanelas::registrar<TFrm_GeraCSV>("TFrm_GeraCSV");
  RegistroDeJanelas::registrar<TFrm_GeraCSV_Transparencia>("TFrm_GeraCSV_Transparencia");
  RegistroDeJanelas::registrar<TFrm_TransparenciaFolha>("TFrm_TransparenciaFolha");
  RegistroDeJanelas::registrar<TFrm_TransparenciaFolha_Centros>("TFrm_TransparenciaFolha_Centros");
  RegistroDeJanelas::registrar<TFrm_TransparenciaFolha_Centros_02>(
      "TFrm_TransparenciaFolha_Centros_02");
  RegistroDeJanelas::registrar<TFrm_TransparenciaFolha_Centros_B>(
      "TFrm_TransparenciaFolha_Centros_B");
  RegistroDeJanelas::registrar<TFrm_ContraChequeONLINE>("TFrm_ContraChequeONLINE");
  RegistroDeJanelas::registrar<TFrm_ContraChequeONLINE_Centros>("TFrm_ContraChequeONLINE_Centros");
  RegistroDeJanelas::registrar<TFrm_HoleriteTavorONLINE>("TFrm_HoleriteTavorONLINE");
  RegistroDeJanelas::registrar<TFrm_Gerar_Atuarial>("TFrm_Gerar_Atuarial");
  RegistroDeJanelas::registrar<TFrm_Gerar_Aposentados>("TFrm_Gerar_Aposentados");
  RegistroDeJanelas::registrar<TFrm_Gerar_Pensionistas>("TFrm_Gerar_Pensionistas");
  RegistroDeJanelas::registrar<TFrm_Gerar_Atuarial_2>("TFrm_Gerar_Atuarial_2");
  RegistroDeJanelas::registrar<TFrm_Gerar_Aposentados_2>("TFrm_Gerar_Aposentados_2");
  RegistroDeJanelas::registrar<TFrm_Gerar_Pensionistas_2>("TFrm_Gerar_Pensionistas_2");
  RegistroDeJanelas::registrar<TFrm_GeraCSV_Geral>("TFrm_GeraCSV_Geral");
  RegistroDeJanelas::registrar<TFrm_Gerador_CSV_2020>("TFrm_Gerador_CSV_2020");
}

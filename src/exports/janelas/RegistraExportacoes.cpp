#include "exports/janelas/RegistraExportacoes.h"

#include "app/janelas/uRegistroDeJanelas.h"
#include "exports/janelas/uFrm_ContraChequeONLINE.h"
#include "exports/janelas/uFrm_GeraCSV.h"
#include "exports/janelas/uFrm_Gerar_Atuarial.h"
#include "exports/janelas/uFrm_Sicap.h"
#include "exports/janelas/uFrm_Transparencia.h"

namespace {

template <class Janela>
void registra(const char* nome) {
  RegistroDeJanelas::registrar(QString::fromLatin1(nome),
                               [](QWidget* dono) { return new Janela(dono); });
}

}  // namespace

void RegistraJanelasExportacoes() {
  registra<TFrm_SICAP_2020>("TFrm_SICAP_2020");
  registra<TFrm_Sicap>("TFrm_Sicap");
  registra<TFrm_SicapU>("TFrm_SicapU");
  registra<TFrm_GeraCSV>("TFrm_GeraCSV");
  registra<TFrm_GeraCSV_Transparencia>("TFrm_GeraCSV_Transparencia");
  registra<TFrm_TransparenciaFolha>("TFrm_TransparenciaFolha");
  registra<TFrm_TransparenciaFolha_Centros>("TFrm_TransparenciaFolha_Centros");
  registra<TFrm_TransparenciaFolha_Centros_02>("TFrm_TransparenciaFolha_Centros_02");
  registra<TFrm_TransparenciaFolha_Centros_B>("TFrm_TransparenciaFolha_Centros_B");
  registra<TFrm_ContraChequeONLINE>("TFrm_ContraChequeONLINE");
  registra<TFrm_ContraChequeONLINE_Centros>("TFrm_ContraChequeONLINE_Centros");
  registra<TFrm_HoleriteTavorONLINE>("TFrm_HoleriteTavorONLINE");
  registra<TFrm_Gerar_Atuarial>("TFrm_Gerar_Atuarial");
  registra<TFrm_Gerar_Aposentados>("TFrm_Gerar_Aposentados");
  registra<TFrm_Gerar_Pensionistas>("TFrm_Gerar_Pensionistas");
  registra<TFrm_Gerar_Atuarial_2>("TFrm_Gerar_Atuarial_2");
  registra<TFrm_Gerar_Aposentados_2>("TFrm_Gerar_Aposentados_2");
  registra<TFrm_Gerar_Pensionistas_2>("TFrm_Gerar_Pensionistas_2");
  registra<TFrm_GeraCSV_Geral>("TFrm_GeraCSV_Geral");
  registra<TFrm_Gerador_CSV_2020>("TFrm_Gerador_CSV_2020");
}

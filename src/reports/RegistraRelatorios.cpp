#include "reports/RegistraRelatorios.h"

#include "reports/uFrm_DialogoPeriodo.h"
#include "reports/uFrm_Relatorio111.h"
#include "reports/uFrm_Relatorio61.h"
#include "reports/uFrm_Relatorio69.h"
#include "reports/uFrm_Relatorio70.h"
#include "reports/uFrm_Selecionar.h"
#include "reports/uListagemRelatorio.h"
#include "reports/uListagensCadastro.h"
#include "reports/uListagensServidores.h"
#include "reports/uRelatoriosServidor.h"

void RegistraJanelasRelatorios() {
  RegistraListagensCadastro();
  RegistraRelatorio69();
  RegistraRelatoriosServidor();
  RegistraRelatorio70();
  RegistraListagensServidores();
  RegistraRelatorios61e64();
  RegistraSelecionar();
  RegistraDialogosPeriodo();
  RegistraRelatorio111();
}

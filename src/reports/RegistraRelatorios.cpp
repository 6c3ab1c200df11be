#include "reports/RegistraRelatorios.h"

#include "reports/uFrm_CriticaRais.h"
#include "reports/uFrm_DialogoPeriodo.h"
#include "reports/uFrm_ListagemGruposServidores.h"
#include "reports/uFrm_ResumoPorVinculo.h"
#include "reports/uFrm_SalarioServidores.h"
#include "reports/uFrm_Selecionar.h"
#include "reports/uListagemRelatorio.h"
#include "reports/uListagensCadastro.h"
#include "reports/uListagensServidores.h"
#include "reports/uRelatoriosServidor.h"

void RegistraJanelasRelatorios() {
  RegistraListagensCadastro();
  RegistraListagemGruposServidores();
  RegistraRelatoriosServidor();
  RegistraResumoPorVinculo();
  RegistraListagensServidores();
  RegistraSalarioServidores();
  RegistraSelecionar();
  RegistraDialogosPeriodo();
  RegistraCriticaRais();
}

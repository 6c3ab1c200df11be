#include "payroll/ferramentas/janelas/RegistraFerramentas.h"

#include "app/janelas/uRegistroDeJanelas.h"
#include "payroll/ferramentas/janelas/uFrm_AjustaContaCorrente.h"
#include "payroll/ferramentas/janelas/uFrm_LancarEvento.h"
#include "payroll/ferramentas/janelas/uFrm_Propriedades.h"
#include "payroll/ferramentas/janelas/uFrm_Reajuste.h"

void RegistraJanelasFerramentas() {
  RegistroDeJanelas::registrar<TFrm_GeraRubricaComplementar>("TFrm_GeraRubricaComplementar");
  RegistroDeJanelas::registrar<TFrm_LancarEvento>("TFrm_LancarEvento");
  RegistroDeJanelas::registrar<TFrm_Propriedades>("TFrm_Propriedades");
  RegistroDeJanelas::registrar<TFrm_AjustaContaCorrente>("TFrm_AjustaContaCorrente");
  RegistroDeJanelas::registrar<TFrm_IncluiPCCS>("TFrm_IncluiPCCS");
  RegistroDeJanelas::registrar<TFrm_Reajuste>("TFrm_Reajuste");
  RegistroDeJanelas::registrar<TFrm_ReajusteExclui>("TFrm_ReajusteExclui");
}

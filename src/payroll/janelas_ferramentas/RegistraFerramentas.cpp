#include "payroll/janelas_ferramentas/RegistraFerramentas.h"

#include "app/janelas/uRegistroDeJanelas.h"
#include "payroll/janelas_ferramentas/uFrm_AjustaContaCorrente.h"
#include "payroll/janelas_ferramentas/uFrm_LancarEvento.h"
#include "payroll/janelas_ferramentas/uFrm_Propriedades.h"
#include "payroll/janelas_ferramentas/uFrm_Reajuste.h"

namespace {

template <class Janela>
void registra(const char* nome) {
  RegistroDeJanelas::registrar(QString::fromLatin1(nome),
                               [](QWidget* dono) { return new Janela(dono); });
}

}  // namespace

void RegistraJanelasFerramentas() {
  registra<TFrm_GeraRubricaComplementar>("TFrm_GeraRubricaComplementar");
  registra<TFrm_LancarEvento>("TFrm_LancarEvento");
  registra<TFrm_Propriedades>("TFrm_Propriedades");
  registra<TFrm_AjustaContaCorrente>("TFrm_AjustaContaCorrente");
  registra<TFrm_IncluiPCCS>("TFrm_IncluiPCCS");
  registra<TFrm_Reajuste>("TFrm_Reajuste");
  registra<TFrm_ReajusteExclui>("TFrm_ReajusteExclui");
}

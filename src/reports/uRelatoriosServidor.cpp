#include "reports/uRelatoriosServidor.h"

#include "app/nucleo/udmPrincipal.h"
#include "reports/uFrm_Relatorio25.h"
#include "reports/uFrm_Relatorio34.h"
#include "reports/uFrm_Relatorio62.h"
#include "reports/uFrm_Relatorio65.h"
#include "reports/uFrm_Relatorio68.h"
#include "reports/uListagemRelatorio.h"

namespace {

template <typename F>
void registra(const char* nome) {
  RegistraListagemRelatorio(QString::fromLatin1(nome),
                            [] { return std::make_unique<F>(ConexaoPrincipal()); });
}

}  // namespace

OpcoesFormulario OpcoesRetrato() {
  OpcoesFormulario o;
  o.orientacao = rel::Orientacao::Retrato;
  return o;
}

void RegistraRelatoriosServidor() {
  registra<TFrm_Relatorio25>("TFrm_Relatorio25");
  registra<TFrm_Relatorio34>("TFrm_Relatorio34");
  registra<TFrm_Relatorio62>("TFrm_Relatorio62");
  registra<TFrm_Relatorio65>("TFrm_Relatorio65");
  registra<TFrm_Relatorio68>("TFrm_Relatorio68");
}

#include "reports/uRelatoriosServidor.h"

#include "app/nucleo/udmPrincipal.h"
#include "reports/uFrm_CertidaoTempoServico.h"
#include "reports/uFrm_FichaFinanceiraEventos.h"
#include "reports/uFrm_FichaFinanceiraPeriodos.h"
#include "reports/uFrm_HoleriteServidor.h"
#include "reports/uFrm_ResumoGeralServidor.h"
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
  registra<TFrm_HoleriteServidor>("TFrm_Relatorio25");
  registra<TFrm_CertidaoTempoServico>("TFrm_Relatorio34");
  registra<TFrm_FichaFinanceiraPeriodos>("TFrm_Relatorio62");
  registra<TFrm_FichaFinanceiraEventos>("TFrm_Relatorio65");
  registra<TFrm_ResumoGeralServidor>("TFrm_Relatorio68");
}

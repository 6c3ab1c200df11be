#include "reports/RegistraRelatorios.h"

#include <memory>

#include "app/nucleo/udmPrincipal.h"
#include "reports/uFrm_CertidaoTempoServico.h"
#include "reports/uFrm_CriticaRais.h"
#include "reports/uFrm_DialogoPeriodo.h"
#include "reports/uFrm_FichaFinanceiraEventos.h"
#include "reports/uFrm_FichaFinanceiraPeriodos.h"
#include "reports/uFrm_HoleriteServidor.h"
#include "reports/uFrm_ListagemGruposServidores.h"
#include "reports/uFrm_ResumoGeralServidor.h"
#include "reports/uFrm_ResumoPorVinculo.h"
#include "reports/uFrm_SalarioServidores.h"
#include "reports/uFrm_Selecionar.h"
#include "reports/uListagemRelatorio.h"
#include "reports/uListagensCadastro.h"
#include "reports/uListagensServidores.h"

namespace {

using Fabrica = std::unique_ptr<TFrm_Relatorio> (*)(bd::Conexao&);

template <typename F>
std::unique_ptr<TFrm_Relatorio> cria(bd::Conexao& c) {
  return std::make_unique<F>(c);
}

template <int numero>
std::unique_ptr<TFrm_Relatorio> listagemServidores(bd::Conexao& c) {
  return CriaListagemServidores(c, numero);
}

std::unique_ptr<TFrm_Relatorio> salarioGeral(bd::Conexao& c) {
  return std::make_unique<TFrm_SalarioServidores>(c, false);
}

std::unique_ptr<TFrm_Relatorio> salarioPorSecretaria(bd::Conexao& c) {
  return std::make_unique<TFrm_SalarioServidores>(c, true);
}

// The reports opened by their registered name, which keeps the form's number: by the main
// menu, by the employee register's context menu (the employee on screen) and by the RAIS
// dialog. The register listings carry their names in their own descriptions
// (ListagensCadastro).
struct RelatorioRegistrado {
  const char* nome;
  Fabrica fabrica;
};

constexpr RelatorioRegistrado kRelatorios[] = {
    // The employee register's reports of one employee.
    {"TFrm_Relatorio25", cria<TFrm_HoleriteServidor>},
    {"TFrm_Relatorio34", cria<TFrm_CertidaoTempoServico>},
    {"TFrm_Relatorio62", cria<TFrm_FichaFinanceiraPeriodos>},
    {"TFrm_Relatorio65", cria<TFrm_FichaFinanceiraEventos>},
    {"TFrm_Relatorio68", cria<TFrm_ResumoGeralServidor>},
    // The main menu's listings.
    {"TFrm_Relatorio35", listagemServidores<35>},
    {"TFrm_Relatorio36", listagemServidores<36>},
    {"TFrm_Relatorio55", listagemServidores<55>},
    {"TFrm_Relatorio56", listagemServidores<56>},
    {"TFrm_Relatorio400", listagemServidores<400>},
    {"TFrm_Relatorio61", salarioGeral},
    {"TFrm_Relatorio64", salarioPorSecretaria},
    {"TFrm_Relatorio69", cria<TFrm_ListagemGruposServidores>},
    {"TFrm_Relatorio70", cria<TFrm_ResumoPorVinculo>},
    // The RAIS dialog's data check.
    {"TFrm_Relatorio111", cria<TFrm_CriticaRais>},
};

}  // namespace

void RegistraJanelasRelatorios() {
  for (const DescricaoListagem& d : ListagensCadastro())
    RegistraListagemRelatorio(d.formulario,
                              [&d] { return CriaListagemCadastro(ConexaoPrincipal(), d); });
  for (const RelatorioRegistrado& r : kRelatorios)
    RegistraListagemRelatorio(QString::fromLatin1(r.nome),
                              [f = r.fabrica] { return f(ConexaoPrincipal()); });
  RegistraSelecionar();
  RegistraDialogosPeriodo();
}

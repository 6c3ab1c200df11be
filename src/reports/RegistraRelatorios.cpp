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
// (ListagensCadastro). A listing the main menu previews declares what the menu opens on it;
// the others are opened by their callers.
struct RelatorioRegistrado {
  const char* nome;
  Fabrica fabrica;
  const AberturaListagem* abertura = nullptr;
};

// The employee's "Resumo Geral" for the session period, previewed straight from the (hidden)
// menu item; the employee register opens the same form with its employee.
constexpr ConjuntoDaListagem kConjuntosResumoServidor[] = {
    {"cdsServidores", PeriodoDoConjunto::MesEAno},
    {"cdsDados", PeriodoDoConjunto::MesEAno},
    {"cdsOrgao"}};
constexpr AberturaListagem kAberturaResumoServidor{kConjuntosResumoServidor,
                                                   Exercicio::FolhaMesAno};

// The summary by bond: the body, then the year's rows.
constexpr ConjuntoDaListagem kConjuntosResumoVinculo[] = {{"cdsOrgao"},
                                                          {"cdsDados", PeriodoDoConjunto::Ano}};
constexpr AberturaListagem kAberturaResumoVinculo{kConjuntosResumoVinculo, Exercicio::Ano};

constexpr RelatorioRegistrado kRelatorios[] = {
    // The employee register's reports of one employee.
    {"TFrm_Relatorio25", cria<TFrm_HoleriteServidor>},
    {"TFrm_Relatorio34", cria<TFrm_CertidaoTempoServico>},
    {"TFrm_Relatorio62", cria<TFrm_FichaFinanceiraPeriodos>},
    {"TFrm_Relatorio65", cria<TFrm_FichaFinanceiraEventos>},
    {"TFrm_Relatorio68", cria<TFrm_ResumoGeralServidor>, &kAberturaResumoServidor},
    // The main menu's listings.
    {"TFrm_Relatorio35", listagemServidores<35>, &kAberturaPeriodo},
    {"TFrm_Relatorio36", listagemServidores<36>, &kAberturaPeriodoSoAno},
    {"TFrm_Relatorio55", listagemServidores<55>, &kAberturaPeriodoSoAno},
    {"TFrm_Relatorio56", listagemServidores<56>, &kAberturaPeriodo},
    {"TFrm_Relatorio400", listagemServidores<400>, &kAberturaPeriodo},
    {"TFrm_Relatorio61", salarioGeral, &kAberturaPeriodo},
    {"TFrm_Relatorio64", salarioPorSecretaria, &kAberturaPeriodo},
    {"TFrm_Relatorio69", cria<TFrm_ListagemGruposServidores>, &kAberturaGrupos},
    {"TFrm_Relatorio70", cria<TFrm_ResumoPorVinculo>, &kAberturaResumoVinculo},
    // The RAIS dialog's data check.
    {"TFrm_Relatorio111", cria<TFrm_CriticaRais>},
};

}  // namespace

void RegistraJanelasRelatorios() {
  for (const DescricaoListagem& d : ListagensCadastro())
    RegistraListagemRelatorio(
        d.formulario, [&d] { return CriaListagemCadastro(ConexaoPrincipal(), d); }, d.abertura);
  for (const RelatorioRegistrado& r : kRelatorios)
    RegistraListagemRelatorio(
        QString::fromLatin1(r.nome), [f = r.fabrica] { return f(ConexaoPrincipal()); },
        r.abertura ? std::optional(*r.abertura) : std::nullopt);
  RegistraSelecionar();
  RegistraDialogosPeriodo();
}

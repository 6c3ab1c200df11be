#include "reports/uDespachoPeriodo.h"

#include "app/nucleo/uGlobal.h"
#include "reports/uDetalhamentoContribuicao.h"
#include "reports/uFrm_RelatoriosBoletim.h"
#include "reports/uFrm_RelatoriosFolhaPagamento.h"
#include "reports/uFrm_RelatoriosHolerite.h"
#include "reports/uFrm_ResumoGeral.h"
#include "reports/uFrm_ServidoresEvento.h"
#include "reports/uGuiasRecolhimento.h"
#include "reports/uListagensServidores.h"

namespace {

using P = PerguntaSelecao;
using L = LeituraSelecao;
using V = VisualizacaoSelecao;
using Ordem = TFrm_ResumoAnalitico::Ordem;
using Formulario = std::unique_ptr<TFrm_Relatorio>;

// --- Openers ---

// The payslips of a range (27, 28): the codes as the query's parameters.
template <typename F>
Formulario abreHoleritesFaixa(const PedidoFormulario& p) {
  auto f = std::make_unique<F>(p.conexao);
  f->Abre(p.execucao.periodo, p.execucao.um, p.execucao.dois);
  return f;
}

// The Boletim de Alterações of a range (24, 29), a new page at each code.
template <typename F>
Formulario abreBoletimFaixa(const PedidoFormulario& p) {
  auto f = std::make_unique<F>(p.conexao);
  f->Abre(p.execucao.periodo, p.execucao.um, p.execucao.dois);
  return f;
}

// The Resumo Geral of a range (39, 40): the range goes after the title.
template <typename F>
Formulario abreResumoFaixa(const PedidoFormulario& p) {
  auto f = AbrePeriodo<F>(p);
  f->Titulo->texto = TituloComFaixa(f->Titulo->texto, ValoresDoPedido(p));
  return f;
}

// The payroll lists (22, 37, 44 of the body; 30, 45, 46 of cost centres; 31, 47, 48 of work
// places).
template <int numero>
Formulario abreFolha(const PedidoFormulario& p) {
  auto f = CriaFolhaPagamento(numero, p.conexao);
  f->Abre(p.execucao.periodo, p.execucao.um, p.execucao.dois);
  return f;
}

// The guides: "G E R A L" for the body (49, 52, the latter under its filters, all off), the
// first name for a range (50, 51, 53, 54).
template <int numero>
Formulario abreGuia(const PedidoFormulario& p) {
  auto f = NovaGuiaRecolhimento(numero, p.conexao);
  const ExecucaoSelecao& e = p.execucao;
  switch (f->variante().escopo) {
    case TFrm_GuiaRecolhimento::Escopo::Centros:
    case TFrm_GuiaRecolhimento::Escopo::Locacoes:
      f->Abre(e.periodo, e.nomeUm, TFrm_GuiaRecolhimento::Faixa(e.um, e.dois));
      break;
    case TFrm_GuiaRecolhimento::Escopo::Selecao:
      f->Abre(e.periodo, TFrm_GuiaRecolhimento::DescricaoGeral(), p.filtros.valores());
      break;
    case TFrm_GuiaRecolhimento::Escopo::Orgao:
      f->Abre(e.periodo, TFrm_GuiaRecolhimento::DescricaoGeral());
      break;
  }
  return f;
}

// The INSS and RPPS detail reports: of every employee (77, 79) or of the chosen one (78, 80).
// Form 77 covers the INSS events by itself.
template <int numero>
Formulario abreDetalhamento(const PedidoFormulario& p) {
  auto f = NovoDetalhamentoContribuicao(numero, p.conexao);
  const RespostasSelecao& r = p.respostas;
  f->Abre({p.execucao.periodo, p.filtros, p.selecionado(), r.evento, r.servidor});
  return f;
}

// The same with the chosen event in the title (the RPPS detail of every employee, 79).
template <int numero>
Formulario abreDetalhamentoDoEvento(const PedidoFormulario& p) {
  Formulario f = abreDetalhamento<numero>(p);
  const RespostasSelecao& r = p.respostas;
  f->Titulo->texto += QStringLiteral(" - ") + r.evento + QStringLiteral(" - ") + r.nomeEvento;
  return f;
}

// The year's Resumo Geral (66) from the month answered.
Formulario abreAno(const PedidoFormulario& p) {
  auto f = std::make_unique<TFrm_ResumoGeralAno>(p.conexao);
  ValoresPeriodo v = ValoresDoPedido(p);
  v.periodo = Periodo::De(p.respostas.mesInicial, p.execucao.periodo.ano());
  f->Abre(v);
  return f;
}

// The active employees of a range of secretariats (67).
Formulario abreSecretarias(const PedidoFormulario& p) {
  auto f = CriaListagemServidores(p.conexao, 67);
  AbreListagemSecretarias(*f, ValoresDoPedido(p));
  return f;
}

// The employees dismissed (110) or admitted (112) between the two dates.
template <int numero>
Formulario abreEntreDatas(const PedidoFormulario& p) {
  auto f = CriaListagemServidores(p.conexao, numero);
  const ExecucaoSelecao& e = p.execucao;
  AbreListagemEntreDatas(*f, e.periodo, e.dataInicial, e.dataFinal);
  return f;
}

// --- Code tables ---

const std::vector<LinhaDespacho>& tabelaMesAno() {
  static const std::vector<LinhaDespacho> t = {
      {1, P::Nenhuma, L::Nenhuma, V::Sozinho, {AbreHoleritesFiltros}},
      {2, P::Nenhuma, L::Nenhuma, V::Sozinho, {AbrePeriodo<TFrm_ResumoGeralFiltros>}},
      {3, P::Nenhuma, L::DataSefip, V::Sozinho, {abreGuia<49>}},
      {4, P::Nenhuma, L::DataSefip, V::Sozinho, {abreGuia<52>}},
      {5, P::Evento, L::Nenhuma, V::Sozinho, {AbreServidoresEvento<TFrm_ServidoresEventoFiltros>}},
      {6, P::Nenhuma, L::Nenhuma, V::Sozinho, {AbreBoletimFiltros}},
      {7, P::Nenhuma, L::Nenhuma, V::Sozinho, {abreFolha<22>}},
      {8, P::Nenhuma, L::Nenhuma, V::Sozinho, {AbreAnalitico<TFrm_ResumoAnaliticoGeral>}},
      // By net pay, whatever its menu caption says.
      {9,
       P::Nenhuma,
       L::Nenhuma,
       V::Sozinho,
       {AbreAnalitico<TFrm_ResumoAnaliticoGeral, Ordem::Liquido>}},
      {10, P::Nenhuma, L::Nenhuma, V::Sozinho, {abreFolha<37>}},
      {11, P::Nenhuma, L::Nenhuma, V::Sozinho, {abreFolha<44>}},
      {12,
       P::Nenhuma,
       L::Nenhuma,
       V::Montagem,
       {AbreBoletimFiltros, AbrePeriodo<TFrm_ResumoGeralFiltros>}},
      {13,
       P::Evento,
       L::Nenhuma,
       V::Sozinho,
       {AbreServidoresEvento<TFrm_ServidoresEventoSemSalarioAutomatico>}},
      // The INSS detail of every employee covers its own events: no event is asked.
      {14, P::Nenhuma, L::UltimoDia, V::Sozinho, {abreDetalhamento<77>}},
      {15, P::EventoEServidor, L::UltimoDia, V::Sozinho, {abreDetalhamento<78>}},
      {16, P::Evento, L::UltimoDia, V::Sozinho, {abreDetalhamentoDoEvento<79>}},
      {17, P::EventoEServidor, L::UltimoDia, V::Sozinho, {abreDetalhamento<80>}},
  };
  return t;
}

// The codes 1 to 12 of a range dialog, from its forms.
template <typename Holerites, typename Resumo, int guiaRpps, int guiaInss, typename Evento,
          typename Boletim, int folha, typename Analitico, int folhaConta, int folhaSemConta>
std::vector<LinhaDespacho> tabelaFaixa() {
  return {
      {1, P::Nenhuma, L::Nenhuma, V::Sozinho, {abreHoleritesFaixa<Holerites>}},
      {2, P::Nenhuma, L::Nenhuma, V::Sozinho, {abreResumoFaixa<Resumo>}},
      {3, P::Nenhuma, L::DataSefip, V::Sozinho, {abreGuia<guiaRpps>}},
      {4, P::Nenhuma, L::DataSefip, V::Sozinho, {abreGuia<guiaInss>}},
      {5, P::Evento, L::Nenhuma, V::Sozinho, {AbreServidoresEvento<Evento>}},
      {6, P::Nenhuma, L::Nenhuma, V::Sozinho, {abreBoletimFaixa<Boletim>}},
      {7, P::Nenhuma, L::Nenhuma, V::Sozinho, {abreFolha<folha>}},
      {8, P::Nenhuma, L::Nenhuma, V::Sozinho, {AbreAnalitico<Analitico>}},
      {9, P::Nenhuma, L::Nenhuma, V::Sozinho, {AbreAnalitico<Analitico, Ordem::Liquido>}},
      {10, P::Nenhuma, L::Nenhuma, V::Sozinho, {abreFolha<folhaConta>}},
      {11, P::Nenhuma, L::Nenhuma, V::Sozinho, {abreFolha<folhaSemConta>}},
      {12,
       P::Nenhuma,
       L::Nenhuma,
       V::Montagem,
       {abreBoletimFaixa<Boletim>, abreResumoFaixa<Resumo>}},
  };
}

template <typename Evento>
std::vector<LinhaDespacho> tabelaCentros() {
  return tabelaFaixa<TFrm_HoleritesCentros, TFrm_ResumoGeralCentros, 50, 53, Evento,
                     TFrm_BoletimCentros, 30, TFrm_ResumoAnaliticoCentros, 45, 46>();
}

const std::vector<LinhaDespacho>& tabelaMesAnoCentro() {
  static const std::vector<LinhaDespacho> t = tabelaCentros<TFrm_ServidoresEventoCentros>();
  return t;
}

const std::vector<LinhaDespacho>& tabelaMesAnoLocacao() {
  static const std::vector<LinhaDespacho> t =
      tabelaFaixa<TFrm_HoleritesLocacoes, TFrm_ResumoGeralLocacoes, 51, 54,
                  TFrm_ServidoresEventoLocacoes, TFrm_BoletimLocacoes, 31,
                  TFrm_ResumoAnaliticoLocacoes, 47, 48>();
  return t;
}

// The bond dialog's menu opens only its code 5; the other codes run the cost-centre rows with
// the bond codes as the range.
const std::vector<LinhaDespacho>& tabelaMesAnoVinculo() {
  static const std::vector<LinhaDespacho> t = tabelaCentros<TFrm_ServidoresEventoVinculos>();
  return t;
}

const std::vector<LinhaDespacho>& tabelaAno() {
  static const std::vector<LinhaDespacho> t = {
      {2, P::MesInicial, L::Nenhuma, V::Sozinho, {abreAno}},
  };
  return t;
}

const std::vector<LinhaDespacho>& tabelaMesAnoSecretaria() {
  static const std::vector<LinhaDespacho> t = {
      {1, P::Nenhuma, L::Nenhuma, V::Sozinho, {abreSecretarias}},
  };
  return t;
}

const std::vector<LinhaDespacho>& tabelaDatas() {
  static const std::vector<LinhaDespacho> t = {
      {1, P::Nenhuma, L::Nenhuma, V::Sozinho, {abreEntreDatas<110>}},
      {2, P::Nenhuma, L::Nenhuma, V::Sozinho, {abreEntreDatas<112>}},
  };
  return t;
}

// --- Ranges ---

constexpr DescricaoFaixaCodigos kCentros{
    u"Centro de Custo - Inicial",
    u"Centro de Custo - Final",
    4,
    u"Centro1",
    u"Centro2",
    u"TFrm_ProcuraCentros",
    u"Atenção, informe Centros de Custos inical e final validos!"};
constexpr DescricaoFaixaCodigos kLocacoes{u"Locação - Inicial",
                                          u"Locação - Final",
                                          4,
                                          u"Locacao1",
                                          u"Locacao2",
                                          u"TFrm_ProcuraLocacoes",
                                          u"Atenção, informe Locações inical e final validas!"};
// The bond dialog keeps the cost centre's message, as its clerks know it.
constexpr DescricaoFaixaCodigos kVinculos{
    u"Vínculo - Inicial",
    u"Vínculo - Final",
    1,
    u"Centro1",
    u"Centro2",
    u"TFrm_ProcuraVinculos",
    u"Atenção, informe Centros de Custos inical e final validos!"};
constexpr DescricaoFaixaCodigos kSecretarias{
    u"Secretaria - Inicial",
    u"Secretaria - Final",
    4,
    u"Secretaria1",
    u"Secretaria2",
    u"TFrm_ProcuraSecretarias",
    u"Atenção, informe Secretarias inical e final válidas!"};

using F = DescricaoDialogoPeriodo::Forma;

}  // namespace

const std::vector<DescricaoDialogoPeriodo>& DialogosPeriodo() {
  static const std::vector<DescricaoDialogoPeriodo> d = {
      {u"TFrm_MesAno", u"Frm_MesAno", u"Mês/Ano", F::Periodo, true, false, nullptr, false,
       tabelaMesAno},
      {u"TFrm_MesAnoCentro", u"Frm_MesAnoCentro", u"Mês/Ano", F::Periodo, true, false, &kCentros,
       false, tabelaMesAnoCentro},
      {u"TFrm_MesAnoLocacao", u"Frm_MesAnoLocacao", u"Mês/Ano", F::Periodo, true, false, &kLocacoes,
       false, tabelaMesAnoLocacao},
      {u"TFrm_MesAnoVinculo", u"Frm_MesAnoVinculo", u"Mês/Ano", F::Periodo, true, false, &kVinculos,
       false, tabelaMesAnoVinculo},
      {u"TFrm_MesAnoSecretaria", u"Frm_MesAnoSecretaria", u"Mês/Ano", F::Periodo, true, true,
       &kSecretarias, false, tabelaMesAnoSecretaria},
      {u"TFrm_Ano", u"Frm_Ano", u"Ano", F::Ano, false, false, nullptr, false, tabelaAno},
      // The dates and the period go to the listing as they are.
      {u"TFrm_Datas", u"Frm_Datas", u"Período", F::Periodo, false, true, nullptr, true,
       tabelaDatas},
  };
  return d;
}

const LinhaDespacho* LinhaDoDialogo(const DescricaoDialogoPeriodo& dialogo, int codigo) {
  for (const LinhaDespacho& l : dialogo.tabela())
    if (l.codigo == codigo) return &l;
  return nullptr;
}

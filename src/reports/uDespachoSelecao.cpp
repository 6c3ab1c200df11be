#include "reports/uDespachoSelecao.h"

#include "app/dados/Conexao.h"
#include "app/dados/ErroFolha.h"
#include "app/janelas/uCaixaEntrada.h"
#include "app/janelas/uRegistroDeJanelas.h"
#include "app/nucleo/Mensagens.h"
#include "app/nucleo/uFormatacao.h"
#include "app/nucleo/uGlobal.h"
#include "registers/ProtocoloProcura.h"
#include "reports/uAbreRelatorio.h"
#include "reports/uContribuicoesRelatorio.h"
#include "reports/uDetalhamentoContribuicao.h"
#include "reports/uFrm_AutorizacaoTransferencia.h"
#include "reports/uFrm_FaixaSalarial.h"
#include "reports/uFrm_RelatoriosBoletim.h"
#include "reports/uFrm_RelatoriosHolerite.h"
#include "reports/uFrm_ResumoAnalitico.h"
#include "reports/uFrm_ResumoGeral.h"
#include "reports/uFrm_ResumoPorGrupo.h"
#include "reports/uFrm_ServidoresEvento.h"
#include "reports/uGuiasRecolhimento.h"
#include "reports/uListagensServidores.h"
#include "reports/uPedidoRelatorio.h"
#include "reports/uRelatoriosAuditoria.h"

namespace {

// How the salary band's bounds are told and printed.
QString formataFaixa(Dinheiro valor) {
  return FormataNumero(kMascaraDinheiro, valor);
}

// --- The openers of the forms, one per form and use ---

// Resumo Geral (code 2).
std::unique_ptr<TFrm_Relatorio> abre38(const PedidoFormulario& p) {
  return AbrePeriodo<TFrm_ResumoGeralFiltros>(p);
}

// Resumo Geral within the payroll of code 13: the group goes after the period, the filters
// stay bare, and the title is its own.
std::unique_ptr<TFrm_Relatorio> abre38NaFolha(const PedidoFormulario& p) {
  auto f = std::make_unique<TFrm_ResumoGeralFiltros>(p.conexao);
  ValoresPeriodo v = ValoresDoPedido(p);
  v.selecionado = p.execucao.descricao;
  f->Abre(v);
  f->Exercicio->texto += p.sufixoGrupo;
  f->Titulo->texto = QStringLiteral("Resumo Geral");
  return f;
}

PedidoSelecao pedidoSelecao(const PedidoFormulario& p) {
  return {p.execucao.periodo, p.filtros, p.selecionado()};
}

// The employee listings of codes 1 (100) and 16 (109).
template <int numero>
std::unique_ptr<TFrm_Relatorio> abreListagem(const PedidoFormulario& p) {
  auto f = CriaListagemServidores(p.conexao, numero);
  AbreListagemSelecao(*f, pedidoSelecao(p));
  return f;
}

// The employees within the salary band (code 30): the bounds as typed, told in the title.
std::unique_ptr<TFrm_Relatorio> abre300(const PedidoFormulario& p) {
  auto f = CriaListagemServidores(p.conexao, 300);
  const RespostasSelecao& r = p.respostas;
  AbreListagemFaixaSalarial(*f, pedidoSelecao(p), r.faixaInicial, r.faixaFinal);
  f->Titulo->texto = Global.TituloRelatorio + QStringLiteral(" Faixa : ") +
                     formataFaixa(r.faixaInicial) + QStringLiteral(" a ") +
                     formataFaixa(r.faixaFinal);
  return f;
}

// The bank transfer authorisation (codes 12 and 13): the letter reads its debit account
// itself; the group goes after the filters.
std::unique_ptr<TFrm_Relatorio> abre106(const PedidoFormulario& p) {
  auto f = std::make_unique<TFrm_AutorizacaoTransferencia>(p.conexao);
  AbreAutorizacaoTransferencia(*f, p.conexao, pedidoSelecao(p));
  return f;
}

// The audit comparisons (codes 14 and 15) with the period answered.
template <typename F>
std::unique_ptr<TFrm_Relatorio> abreAuditoria(const PedidoFormulario& p) {
  auto f = std::make_unique<F>(p.conexao);
  AbreAuditoria(*f, pedidoSelecao(p), p.respostas.compara);
  return f;
}

// The INSS (code 6, form 52) and RPPS (code 20, form 81) guides under the filters: the
// guide takes the table in force at the end of the period's SEFIP competence, which the
// dispatch has made sure exists.
template <int numero>
std::unique_ptr<TFrm_Relatorio> abreGuia(const PedidoFormulario& p) {
  auto f = NovaGuiaRecolhimento(numero, p.conexao);
  f->Abre(p.execucao.periodo, p.selecionado(), p.filtros.valores());
  return f;
}

// The INSS detail (code 17, form 77) and the RPPS detail of the chosen event (code 18,
// form 79); the dispatch has made sure the month is a calendar one.
template <int numero>
std::unique_ptr<TFrm_Relatorio> abreDetalhamento(const PedidoFormulario& p) {
  auto f = NovoDetalhamentoContribuicao(numero, p.conexao);
  f->Abre({p.execucao.periodo, p.filtros, p.selecionado(), p.respostas.evento, {}});
  return f;
}

using P = PerguntaSelecao;
using L = LeituraSelecao;
using V = VisualizacaoSelecao;

const std::vector<LinhaDespacho> kTabela = {
    {1, P::Nenhuma, L::Nenhuma, V::Montagem, {abreListagem<100>}},
    {2, P::Nenhuma, L::Nenhuma, V::Montagem, {abre38}},
    {3, P::Nenhuma, L::Nenhuma, V::Sozinho, {AbreHoleritesFiltros}},
    {4, P::Nenhuma, L::Nenhuma, V::Sozinho, {AbreBoletimFiltros}},
    {5, P::Nenhuma, L::Nenhuma, V::Sozinho, {AbreAnalitico<TFrm_ResumoAnaliticoGeral>}},
    {6, P::Nenhuma, L::DataSefip, V::Sozinho, {abreGuia<52>}},
    {7, P::Nenhuma, L::Nenhuma, V::Sozinho, {AbreAnalitico<TFrm_ResumoAnaliticoSemConta>}},
    {8, P::Nenhuma, L::Nenhuma, V::Sozinho, {AbrePeriodo<TFrm_ResumoPorLocacao>}},
    {9, P::Nenhuma, L::Nenhuma, V::Sozinho, {AbrePeriodo<TFrm_ResumoPorCentro>}},
    {10, P::Nenhuma, L::Nenhuma, V::Sozinho, {AbrePeriodo<TFrm_ResumoPorBanco>}},
    {11, P::Nenhuma, L::Nenhuma, V::Sozinho, {AbrePeriodo<TFrm_ResumoPorAgencia>}},
    {12, P::Nenhuma, L::Nenhuma, V::Sozinho, {abre106}},
    {13, P::Nenhuma, L::Nenhuma, V::Montagem, {abre106, abre38NaFolha, AbreBoletimFiltros}},
    {14, P::Comparacao, L::Nenhuma, V::Sozinho, {abreAuditoria<TFrm_AuditoriaEventos>}},
    {15, P::Comparacao, L::Nenhuma, V::Sozinho, {abreAuditoria<TFrm_AuditoriaServidores>}},
    {16, P::Nenhuma, L::Nenhuma, V::Montagem, {abreListagem<109>}},
    {17, P::Nenhuma, L::UltimoDia, V::Montagem, {abreDetalhamento<77>}},
    {18, P::Evento, L::UltimoDia, V::Montagem, {abreDetalhamento<79>}},
    {19, P::Evento, L::Nenhuma, V::Montagem, {AbreServidoresEvento<TFrm_ServidoresEventoFiltros>}},
    {20, P::Nenhuma, L::DataSefip, V::Sozinho, {abreGuia<81>}},
    {30, P::FaixaSalarial, L::Nenhuma, V::Montagem, {abre300}},
};

ObservadorFormularios& observador() {
  static ObservadorFormularios o;
  return o;
}

// --- Groups ---

// What a grouping reads: the register of the groups and the month record's column.
struct DescricaoGrupo {
  const char* tabela;
  const char* chave;
  const char* nome;
  QString FiltrosRelatorio::*filtro;
};

const DescricaoGrupo kLocacao{"LOCACOES", "IDLOCACAO", "LOCACAO", &FiltrosRelatorio::PLOCACAO};
const DescricaoGrupo kCentro{"CENTROS", "IDCENTRO", "CENTRO", &FiltrosRelatorio::PCENTRO};

const DescricaoGrupo& grupoDe(AgrupamentoSelecao a) {
  return a == AgrupamentoSelecao::Locacao ? kLocacao : kCentro;
}

std::vector<GrupoSelecao> grupoEscolhido(bd::Conexao& c, const DescricaoGrupo& g,
                                         const QString& codigo) {
  const bd::Linhas linhas =
      c.consultar(QStringLiteral("SELECT A.%1 AS CODIGO, A.%2 AS NOME FROM %3 A "
                                 "WHERE A.%1 = :UM")
                      .arg(QLatin1String(g.chave), QLatin1String(g.nome), QLatin1String(g.tabela)),
                  {{QStringLiteral("UM"), codigo}});
  std::vector<GrupoSelecao> r;
  for (const bd::Linha& l : linhas)
    r.push_back({l[QStringLiteral("CODIGO")].texto(), l[QStringLiteral("NOME")].texto()});
  return r;
}

// Month records without a location (or cost centre) form one group with an empty code, which
// the forms' filter clause takes as "none".
std::vector<GrupoSelecao> gruposDoPeriodo(bd::Conexao& c, const DescricaoGrupo& g,
                                          const ExecucaoSelecao& e) {
  ColunasFiltro colunas = ColunasFiltro::Padrao(QStringLiteral("C"), QStringLiteral("A"));
  colunas.servidor = QStringLiteral("A.IDSERVIDOR");
  const QString sql = QStringLiteral(
                          "SELECT COALESCE(A.%1, '') AS CODIGO, MAX(B.%2) AS NOME FROM MENSAL A "
                          "LEFT JOIN %3 B ON B.%1 = A.%1 "
                          "LEFT JOIN SERVIDORES C ON C.IDSERVIDOR = A.IDSERVIDOR "
                          "WHERE A.MES = :MES AND A.ANO = :ANO AND %4 "
                          "GROUP BY 1 ORDER BY 1")
                          .arg(QLatin1String(g.chave), QLatin1String(g.nome),
                               QLatin1String(g.tabela), BlocoFiltroPadrao(colunas));
  bd::Parametros p(e.periodo);
  for (const auto& [nome, valor] : e.filtros.valores())
    p(nome, valor);
  std::vector<GrupoSelecao> r;
  for (const bd::Linha& l : c.consultar(sql, p))
    r.push_back({l[QStringLiteral("CODIGO")].texto(), l[QStringLiteral("NOME")].texto()});
  return r;
}

void constroi(const LinhaDespacho& linha, const PedidoFormulario& pedido,
              std::vector<std::unique_ptr<TFrm_Relatorio>>& formularios) {
  for (AbridorFormulario abre : linha.formularios)
    formularios.push_back(abre(pedido));
}

bool pergunta(const LinhaDespacho& linha, const ExecucaoSelecao& e, RespostasSelecao& r,
              QWidget* dono) {
  switch (linha.pergunta) {
    case P::Nenhuma:
      return true;
    case P::Comparacao:
      return PerguntaComparacao(r, e.sessao, dono);
    case P::Evento:
      return PerguntaEvento(r, dono);
    case P::FaixaSalarial:
      PerguntaFaixaSalarial(r, dono);
      return true;
    case P::EventoEServidor:
      return PerguntaEventoEServidor(r, dono);
    case P::MesInicial:
      return PerguntaMesInicial(r, dono);
  }
  return true;
}

void le(bd::Conexao& c, const LinhaDespacho& linha, const ExecucaoSelecao& e, RespostasSelecao& r) {
  switch (linha.leitura) {
    case L::Nenhuma:
      break;
    case L::DataSefip:
      LeDataSefip(c, e, r);
      break;
    case L::UltimoDia:
      LeUltimoDia(e, r);
      break;
  }
}

}  // namespace

ValoresPeriodo ValoresDoPedido(const PedidoFormulario& p) {
  ValoresPeriodo v;
  v.periodo = p.execucao.periodo;
  v.filtros = p.filtros;
  v.um = p.execucao.um;
  v.dois = p.execucao.dois;
  v.nomeUm = p.execucao.nomeUm;
  v.nomeDois = p.execucao.nomeDois;
  v.selecionado = p.selecionado();
  return v;
}

// Payslips: the letterhead and the period label are the form's own.
std::unique_ptr<TFrm_Relatorio> AbreHoleritesFiltros(const PedidoFormulario& p) {
  auto f = std::make_unique<TFrm_HoleritesFiltros>(p.conexao);
  f->Abre(p.execucao.periodo, p.filtros);
  return f;
}

// Boletim de Alterações, by name.
std::unique_ptr<TFrm_Relatorio> AbreBoletimFiltros(const PedidoFormulario& p) {
  auto f = std::make_unique<TFrm_BoletimFiltros>(p.conexao);
  f->Abre(p.execucao.periodo, p.filtros);
  return f;
}

const std::vector<LinhaDespacho>& TabelaDespacho() {
  return kTabela;
}

const LinhaDespacho* LinhaDoCodigo(int codigo) {
  for (const LinhaDespacho& l : kTabela)
    if (l.codigo == codigo) return &l;
  return nullptr;
}

bool PerguntaComparacao(RespostasSelecao& r, const Periodo& sessao, QWidget* dono) {
  const QString mes = CaixaEntrada(QStringLiteral("Atenção"),
                                   QStringLiteral("Informe Mês para comparação"), sessao.mm(), dono)
                          .value_or(sessao.mm());
  const QString ano =
      CaixaEntrada(QStringLiteral("Atenção"), QStringLiteral("Informe Ano para comparação"),
                   sessao.aaaa(), dono)
          .value_or(sessao.aaaa());
  QString problema;
  r.compara = Periodo::LeCampos(mes, ano, leitura::Meses::DaFolha, &problema);
  if (!r.compara.valido()) {
    Atencao(QStringLiteral("Atenção, ") + problema);
    return false;
  }
  return true;
}

bool PerguntaEvento(RespostasSelecao& r, QWidget* dono) {
  // The lookup clears CodEvento and NomeEvento before it shows.
  const cad::EscolhaProcura e = cad::EscolheNaProcura(QStringLiteral("TFrm_ProcuraEventos"), dono);
  r.evento = e.codigo;
  r.nomeEvento = e.nome;
  return e.feita();
}

bool PerguntaEventoEServidor(RespostasSelecao& r, QWidget* dono) {
  if (!PerguntaEvento(r, dono)) return false;
  const cad::EscolhaProcura s = cad::EscolheNaProcura(QStringLiteral("TFrm_ProcuraServidor"), dono);
  r.servidor = s.codigo;
  r.nomeServidor = s.nome;
  return s.feita();
}

bool PerguntaMesInicial(RespostasSelecao& r, QWidget* dono) {
  const auto mes = CaixaEntrada(QStringLiteral("Atenção"), QStringLiteral("Informe Mês Inicial"),
                                QStringLiteral("01"), dono);
  if (!mes) return false;
  if (mes->trimmed().isEmpty()) {
    r.mesInicial = 1;
    return true;
  }
  QString problema;
  const auto lido = leitura::LeMes(*mes, leitura::Meses::DaFolha, &problema);
  if (!lido) {
    Atencao(QStringLiteral("Atenção, ") + problema);
    return false;
  }
  r.mesInicial = *lido;
  return true;
}

void PerguntaFaixaSalarial(RespostasSelecao& r, QWidget* dono) {
  Global.FaixaSalarialInicial = Dinheiro();
  Global.FaixaSalarialFinal = Dinheiro();
  {
    // Its single instance, freed when it closes, also on failure.
    QPointer<QDialog>& instancia =
        RegistroDeJanelas::instancia(QStringLiteral("TFrm_FaixaSalarial"));
    if (!instancia) instancia = new TFrm_FaixaSalarial(dono);
    std::unique_ptr<QDialog> faixa(instancia.data());
    faixa->exec();
  }
  r.faixaInicial = Global.FaixaSalarialInicial;
  r.faixaFinal = Global.FaixaSalarialFinal;
  Informacao(QStringLiteral("inicial : ") + formataFaixa(r.faixaInicial));
  Informacao(QStringLiteral("final :   ") + formataFaixa(r.faixaFinal));
}

void LeDataSefip(bd::Conexao& c, const ExecucaoSelecao& e, RespostasSelecao& r) {
  r.competenciaSefip = CompetenciaSefipExigida(c, e.periodo);
  r.dataSefip = r.competenciaSefip.ultimoDia();
}

void LeUltimoDia(const ExecucaoSelecao& e, RespostasSelecao& r) {
  r.ultimoDia = QDate::fromString(e.ultimoDia, QStringLiteral("dd/MM/yyyy"));
  if (!r.ultimoDia.isValid())
    throw ErroFolha(QStringLiteral("Atenção, este relatório precisa de um mês de 01 a 12; "
                                   "a folha %1 não tem último dia do mês")
                        .arg(e.periodo.mm()));
}

std::vector<GrupoSelecao> GruposDaExecucao(bd::Conexao& c, const ExecucaoSelecao& e) {
  const DescricaoGrupo& g = grupoDe(e.agrupamento);
  const QString& escolhido = e.filtros.*g.filtro;
  if (escolhido != u"0") return grupoEscolhido(c, g, escolhido);
  return gruposDoPeriodo(c, g, e);
}

std::vector<std::unique_ptr<TFrm_Relatorio>> MontaFormularios(bd::Conexao& c,
                                                              const LinhaDespacho& linha,
                                                              const ExecucaoSelecao& e,
                                                              const RespostasSelecao& r) {
  std::vector<std::unique_ptr<TFrm_Relatorio>> formularios;
  if (linha.visualizacao == V::Sozinho || e.agrupamento == AgrupamentoSelecao::Nenhum) {
    constroi(linha, PedidoFormulario{c, e, r, e.filtros, {}}, formularios);
    return formularios;
  }
  const DescricaoGrupo& g = grupoDe(e.agrupamento);
  for (const GrupoSelecao& grupo : GruposDaExecucao(c, e)) {
    PedidoFormulario pedido{
        c, e, r, e.filtros,
        QStringLiteral("  -  ") + grupo.codigo + QStringLiteral(" - ") + grupo.nome};
    // An empty code is a value of its own here: the records without a group.
    pedido.filtros.*g.filtro = grupo.codigo.isNull() ? QStringLiteral("") : grupo.codigo;
    constroi(linha, pedido, formularios);
  }
  return formularios;
}

void DespachaSelecao(bd::Conexao& c, int codigo, const ExecucaoSelecao& e, QWidget* dono) {
  if (const LinhaDespacho* linha = LinhaDoCodigo(codigo)) DespachaLinha(c, *linha, e, dono);
}

void DespachaLinha(bd::Conexao& c, const LinhaDespacho& linha, const ExecucaoSelecao& e,
                   QWidget* dono) {
  RespostasSelecao r;
  if (!pergunta(linha, e, r, dono)) return;
  le(c, linha, e, r);
  // The forms are released when this returns, also when building or previewing fails.
  const auto formularios = MontaFormularios(c, linha, e, r);
  std::vector<TFrm_Relatorio*> lista;
  for (const auto& f : formularios)
    lista.push_back(f.get());
  if (observador()) observador()(lista);
  if (linha.visualizacao == V::Sozinho) {
    for (TFrm_Relatorio* f : lista)
      VisualizaFormulario(*f);
  } else {
    VisualizaMontagem(QList<TFrm_Relatorio*>(lista.begin(), lista.end()));
  }
}

ObservadorFormularios InstalaObservadorFormularios(ObservadorFormularios o) {
  std::swap(observador(), o);
  return o;
}

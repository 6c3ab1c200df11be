#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "app/dados/uDinheiro.h"
#include "reports/uFrm_ResumoAnalitico.h"
#include "reports/uFrm_Selecionar.h"
#include "reports/uRelatoriosPeriodo.h"

class QWidget;
class TFrm_Relatorio;
namespace bd {
class Conexao;
}

// The report selector's dispatch: for each report code, the question asked first, what is
// read before the forms are filled, the forms in the order they are built (each by an opener
// that fills its datasets and labels) and whether they are previewed alone or through the
// composite preview, once or once per work place or cost centre.

// What the code's question and the readings before the forms found.
struct RespostasSelecao {
  Periodo compara;                    // codes 14 and 15
  QString evento, nomeEvento;         // codes 18 and 19
  Dinheiro faixaInicial, faixaFinal;  // code 30
  Periodo competenciaSefip;           // codes 6 and 20
  QDate dataSefip;                    // the last day of the SEFIP competence
  QDate ultimoDia;                    // codes 17 and 18: the last day of the chosen month
  // The period dialogs' questions: the employee after the event, the year's first month.
  QString servidor, nomeServidor;
  int mesInicial = 1;
};

// What one form's opener receives: the run, the answers, and the filters and header suffix
// of the group being built ("  -  code - name"; empty without grouping).
struct PedidoFormulario {
  bd::Conexao& conexao;
  const ExecucaoSelecao& execucao;
  const RespostasSelecao& respostas;
  FiltrosRelatorio filtros;
  QString sufixoGrupo;
  // The header's `Selecionado`: the filter description and the group; null (the form's own
  // caption) for a period dialog, which has neither.
  QString selecionado() const {
    if (execucao.descricao.isNull() && sufixoGrupo.isEmpty()) return {};
    return execucao.descricao + sufixoGrupo;
  }
};

// Creates a form, fills its datasets and labels; the form is previewed and freed by the
// dispatch.
using AbridorFormulario = std::unique_ptr<TFrm_Relatorio> (*)(const PedidoFormulario&);

// What is asked before the forms are built (the last two by the period dialogs).
enum class PerguntaSelecao {
  Nenhuma,
  Comparacao,
  Evento,
  FaixaSalarial,
  EventoEServidor,
  MesInicial
};
// What is read before the forms; the forms of codes 12 and 13 read their account themselves.
enum class LeituraSelecao { Nenhuma, DataSefip, UltimoDia };
enum class VisualizacaoSelecao { Sozinho, Montagem };

struct LinhaDespacho {
  int codigo;
  PerguntaSelecao pergunta;
  LeituraSelecao leitura;
  VisualizacaoSelecao visualizacao;
  // In building order.
  std::vector<AbridorFormulario> formularios;
};

// One row per report code (1 to 20 and 30).
const std::vector<LinhaDespacho>& TabelaDespacho();
// The row of a code; null for a code the selector does not know.
const LinhaDespacho* LinhaDoCodigo(int codigo);

// --- The steps of a run (public for the tests) ---

// Codes 14 and 15: the comparison month and year, prefilled with the session period; a
// cancelled box keeps its prefilled value. False, with a message quoting the answers, when
// they make no period.
bool PerguntaComparacao(RespostasSelecao& r, const Periodo& sessao, QWidget* dono);
// Codes 18 and 19: the event lookup; false when no event was chosen.
bool PerguntaEvento(RespostasSelecao& r, QWidget* dono);
// The period dialogs: the event lookup, then the employee lookup; false when either was closed
// without a choice.
bool PerguntaEventoEServidor(RespostasSelecao& r, QWidget* dono);
// The year dialog: "Informe Mês Inicial", prefilled "01"; left empty, the year from its first
// period. False when cancelled, or when the answer is no period code (with a message).
bool PerguntaMesInicial(RespostasSelecao& r, QWidget* dono);
// Code 30: the salary-band dialog, then the two bounds told in two messages.
void PerguntaFaixaSalarial(RespostasSelecao& r, QWidget* dono);
// Codes 6 and 20: the SEFIP competence of the period and its last day; throws ErroFolha with
// a readable message when the period has none.
void LeDataSefip(bd::Conexao& conexao, const ExecucaoSelecao& e, RespostasSelecao& r);
// Codes 17 and 18: the chosen month's last day; throws ErroFolha for the periods 13 to 30.
void LeUltimoDia(const ExecucaoSelecao& e, RespostasSelecao& r);

// A group of a grouped run: its code and name ("" for the month records without one).
struct GrupoSelecao {
  QString codigo, nome;
};
// The groups of a run: the location or cost centre chosen in the filters (none when it is not
// registered), or every one that occurs in the period's month records under the filters, in
// code order.
std::vector<GrupoSelecao> GruposDaExecucao(bd::Conexao& conexao, const ExecucaoSelecao& e);

// The forms of a run with its answers, built in order (once, or per group).
std::vector<std::unique_ptr<TFrm_Relatorio>> MontaFormularios(bd::Conexao& conexao,
                                                              const LinhaDespacho& linha,
                                                              const ExecucaoSelecao& e,
                                                              const RespostasSelecao& r);

// A whole run of one row of a code table (the selector's or a period dialog's): the question,
// the readings, the forms, their preview (alone or composite) and their release, also when a
// step fails (the error goes on to the caller).
void DespachaLinha(bd::Conexao& conexao, const LinhaDespacho& linha, const ExecucaoSelecao& e,
                   QWidget* dono);

// A whole run of the report code: the question, the readings, the forms, their preview (alone
// or composite) and their release, also when a step fails (the error goes on to the caller).
void DespachaSelecao(bd::Conexao& conexao, int codigo, const ExecucaoSelecao& e, QWidget* dono);

// --- Openers the period dialogs share with the selector ---

// The period, the filters, the range and the `Selecionado` of a request, as the period forms
// take them.
ValoresPeriodo ValoresDoPedido(const PedidoFormulario& p);
// The form filled through its Abre(ValoresPeriodo).
template <typename F>
std::unique_ptr<TFrm_Relatorio> AbrePeriodo(const PedidoFormulario& p) {
  auto f = std::make_unique<F>(p.conexao);
  f->Abre(ValoresDoPedido(p));
  return f;
}
// The Resumo Analítico members, by name or by net pay.
template <typename F, TFrm_ResumoAnalitico::Ordem ordem = TFrm_ResumoAnalitico::Ordem::Nome>
std::unique_ptr<TFrm_Relatorio> AbreAnalitico(const PedidoFormulario& p) {
  auto f = std::make_unique<F>(p.conexao);
  f->Abre(ValoresDoPedido(p), ordem);
  return f;
}
// The employees using the chosen event, in the member's scope.
template <typename F>
std::unique_ptr<TFrm_Relatorio> AbreServidoresEvento(const PedidoFormulario& p) {
  auto f = std::make_unique<F>(p.conexao);
  f->Abre(ValoresDoPedido(p), p.respostas.evento, p.respostas.nomeEvento);
  return f;
}
// The payslips (26) and the Boletim de Alterações (21) of the whole body under the filters.
std::unique_ptr<TFrm_Relatorio> AbreHoleritesFiltros(const PedidoFormulario& p);
std::unique_ptr<TFrm_Relatorio> AbreBoletimFiltros(const PedidoFormulario& p);

// Tests watch the forms of a run just before they are previewed (an empty function stops).
using ObservadorFormularios = std::function<void(const std::vector<TFrm_Relatorio*>&)>;
ObservadorFormularios InstalaObservadorFormularios(ObservadorFormularios observador);

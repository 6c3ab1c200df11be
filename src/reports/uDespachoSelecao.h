#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "app/dados/uDinheiro.h"
#include "reports/uFrm_Selecionar.h"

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
  QString mesCompara, anoCompara;     // codes 14 and 15
  QString evento, nomeEvento;         // codes 18 and 19
  Dinheiro faixaInicial, faixaFinal;  // code 30
  QString mesSefip, anoSefip;         // codes 6 and 20
  QDate dataSefip;                    // the last day of the SEFIP competence
  QDate ultimoDia;                    // codes 17 and 18: the last day of the chosen month
};

// What one form's opener receives: the run, the answers, and the filters and header suffix
// of the group being built ("  -  code - name"; empty without grouping).
struct PedidoFormulario {
  bd::Conexao& conexao;
  const ExecucaoSelecao& execucao;
  const RespostasSelecao& respostas;
  FiltrosRelatorio filtros;
  QString sufixoGrupo;
  // The header's `Selecionado`: the filter description and the group.
  QString selecionado() const { return execucao.descricao + sufixoGrupo; }
};

// Creates a form, fills its datasets and labels; the form is previewed and freed by the
// dispatch.
using AbridorFormulario = std::unique_ptr<TFrm_Relatorio> (*)(const PedidoFormulario&);

enum class PerguntaSelecao { Nenhuma, Comparacao, Evento, FaixaSalarial };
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
// cancelled box keeps its prefilled value; answers padded with "0" to two and four digits.
void PerguntaComparacao(RespostasSelecao& r, QWidget* dono);
// Codes 18 and 19: the event lookup; false when no event was chosen.
bool PerguntaEvento(RespostasSelecao& r, QWidget* dono);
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

// A whole run of the report code: the question, the readings, the forms, their preview (alone
// or composite) and their release, also when a step fails (the error goes on to the caller).
void DespachaSelecao(bd::Conexao& conexao, int codigo, const ExecucaoSelecao& e, QWidget* dono);

// Tests watch the forms of a run just before they are previewed (an empty function stops).
using ObservadorFormularios = std::function<void(const std::vector<TFrm_Relatorio*>&)>;
ObservadorFormularios InstalaObservadorFormularios(ObservadorFormularios observador);

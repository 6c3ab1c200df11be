#pragma once

#include <QStringList>

#include "app/dados/Periodo.h"
#include "app/dados/uDinheiro.h"
#include "payroll/ferramentas/Comum.h"

namespace bd {
class Conexao;
}

// One payroll event launched for many employees of a period, either a value typed once for
// all or a percentage of what each employee received in up to five base events in a month.
namespace ferramentas {

struct PedidoLancamento {
  Periodo periodo;  // the entries go to
  QString evento, tipo, automatica;
  Dinheiro valor;          // value mode when above 0
  bd::Decimal percentual;  // otherwise percentage mode when above 0
  QStringList bases;       // base event codes; "0" or empty chooses none
  Periodo base;            // the month the base events are read from
  int prazo = 1, prazoTotal = 1;
  // The selection: a range of work places, or the filters.
  bool porLocacao = false;
  QString locacaoInicial, locacaoFinal;
  Filtros filtros;
};

struct ResultadoLancamento {
  int selecionados = 0;
  int lancados = 0;
  QList<Ignorado> ignorados;  // employees that already had the event in the period
};

// Every new entry is dated the last day of the period's month (of its SEFIP competence for
// periods above "12"), starts its amounts at 0 and takes the event's priority. All entries
// are written in one transaction: a failure writes none (throws ErroFolha); an employee who
// already has the event in the period is left out and listed. Refused before anything is
// read: a period above "12" without SEFIP competence (ErroFolha with the message), a period
// that a run holds (regras::FolhaEmUso); the launch holds the period as a run does until it
// ends, so that a run started meanwhile is refused.
ResultadoLancamento LancaEvento(bd::Conexao& con, const PedidoLancamento& pedido,
                                const Progresso& progresso = {});

}  // namespace ferramentas

#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "app/dados/Periodo.h"
#include "app/dados/Progresso.h"
#include "rules/MensalDaFolha.h"

namespace bd {
class Conexao;
class Valor;
}  // namespace bd

// Generation of a payroll period from its source period (the "Folha Informação" its
// PARAMETROS row names): the month records are copied, and for a monthly payroll also the
// entries with their instalments advanced. Everything is written in one transaction, committed
// only when the whole copy succeeded, so a failure leaves the period as empty as it was and it
// can be generated again. The calculation of the new period is the caller's next step.
namespace geracao {

using regras::TipoGeracao;

struct ResultadoGeracao {
  enum class Situacao {
    Gerada,
    SemOrigem,      // the source period has no month record
    DestinoExiste,  // the period already has a month record
    SemPeriodo,     // the period has no PARAMETROS row, which every row written would name
  };
  Situacao situacao = Situacao::Gerada;
  int mensais = 0;      // month records written
  int lancamentos = 0;  // entries written
  int encerrados = 0;   // entries whose instalments had ended, not copied
  int existentes = 0;   // entries already in the period, left as they were
};

// The month record's columns a generation writes, key first (regras::ColunasDaCopiaDoMensal).
const QStringList& ColunasMensal();
// Those a generation of the kind starts afresh instead of copying
// (regras::ColunasZeradasNaCopia).
QStringList ColunasZeradas(TipoGeracao tipo);

// The instalment of an entry in the next month: 999 (permanent) stays 999; an entry whose
// instalment has reached or passed its count is finished (nullopt); otherwise the next one.
// An empty instalment or count counts as 0.
std::optional<int> ParcelaSeguinte(const bd::Valor& prazo, const bd::Valor& prazoTotal);

// Generates `periodo` from `periodoOrigem`, holding the period while it
// copies. Refusals (no source, period already generated, no period's row) write nothing. Throws
// regras::FolhaEmUso while a run holds the period, bd::ErroBanco when the copy fails; nothing
// is written then.
ResultadoGeracao GeraPeriodo(bd::Conexao& con, TipoGeracao tipo, const Periodo& periodo,
                             const Periodo& periodoOrigem, const Progresso& progresso = {});

}  // namespace geracao

#pragma once

#include <QString>
#include <functional>

#include "app/dados/Periodo.h"
#include "app/dados/Progresso.h"

namespace bd {
class Conexao;
}

// Deleting a period's payroll, or one event's entries from it. Each runs in one transaction:
// it is all deleted, or, when the database refuses any row, nothing is. Each holds the period
// while it works and is refused (regras::FolhaEmUso) while a run holds it.
namespace exclusao {

struct ResultadoExclusaoFolha {
  bool folhaFechada = false;  // refused: nothing deleted
  int lancamentos = 0;
  int mensais = 0;
};

// Every entry and every month record of the period; its PARAMETROS row and every other
// table stay. A closed period ("FECHADA") is refused. Throws bd::ErroBanco; nothing is
// deleted then.
ResultadoExclusaoFolha ExcluiFolha(bd::Conexao& con, const Periodo& folha,
                                   const Progresso& progresso = {});

// Whose entries of the event go: every employee's (also of employees without a month record
// in the period), or only those whose month record launches the salary automatically
// (LANCA_SALARIO "S") or has it typed ("N").
enum class ServidoresDaExclusao { Todos, SalarioAutomatico, SalarioInformado };

// Deletes the event's entries of the period for those employees; the number deleted.
// Throws bd::ErroBanco; nothing is deleted then.
int ExcluiEvento(bd::Conexao& con, const Periodo& periodo, const QString& evento,
                 ServidoresDaExclusao quem, const Progresso& progresso = {});

}  // namespace exclusao

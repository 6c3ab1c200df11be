#pragma once

#include "app/dados/Periodo.h"
#include "payroll/ferramentas/Comum.h"

namespace bd {
class Conexao;
}

// Two repairs of stored employee data: the bank fields padded with zeros to their widths,
// and a month's career plans taken from the employees' positions.
namespace ferramentas {

// The text left-padded with "0" until it has at least `largura` characters (an empty text
// becomes all zeros; a longer one stays as it is).
QString CompletaComZeros(const QString& texto, int largura);

// Pads agency (5), agency digit (1), account (12) and account digit (1) of every employee,
// in one transaction (a failure writes nothing; throws ErroFolha). The number of employees
// changed.
int AjustaContasCorrentes(bd::Conexao& con, const Progresso& progresso = {});

// A month typed for the plan run: "3" gives "03"; nullopt unless "01" to "12".
std::optional<QString> MesDoAjuste(const QString& texto);

// Sets the plan of every month record of the period to its position's plan, when the
// position has one, in one transaction (throws ErroFolha), holding the period as a run does
// (regras::FolhaEmUso while a run holds it). The number of records changed.
int AjustaPccsPeloCargo(bd::Conexao& con, const Periodo& periodo, const Progresso& progresso = {});

}  // namespace ferramentas

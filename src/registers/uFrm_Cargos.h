#pragma once

#include "registers/DescricaoCadastro.h"
#include "registers/ImportacaoLegado.h"

namespace cad {

// The position register (window TFrm_Cargos): CARGOS, each position with its CBO, weekly
// hours and the two classifications of the actuarial census, and the import of the legacy
// jobs.
DescricaoCadastro DescricaoCargos();

// The legacy client's jobs, the source of the positions.
inline const QString kSqlFuncoesLegadas = QStringLiteral("SELECT CODFUN, DESFUN FROM TABFUN");

// Its import: every position replaced by the rows of the legacy TABFUN table; a job whose
// code does not fit the position's key is left out and listed.
ImportacaoLegado ImportacaoCargos();

}  // namespace cad

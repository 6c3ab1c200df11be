#pragma once

#include "registers/DescricaoCadastro.h"
#include "registers/ImportacaoLegado.h"

namespace cad {

// The cost-centre register (window TFrm_Centros): CENTROS, each centre with the autonomous
// unit it belongs to and its FUNDEB share, and the import of the legacy work places.
DescricaoCadastro DescricaoCentros();

// The legacy client's work places, the source of both the cost centres and the work places.
inline const QString kSqlLocaisLegados = QStringLiteral("SELECT CODLOC, DESLOC FROM LOCAL");

// Its import: every cost centre replaced by the rows of the legacy LOCAL table.
ImportacaoLegado ImportacaoCentros();

}  // namespace cad

#pragma once

#include <QStringList>

#include "app/dados/Periodo.h"
#include "app/dados/Valor.h"

// How a period's month record is made from another period's: the generation of a period copies
// every month record of its source period (the "Folha Informação") so, and the employee register
// gives a bond that has none in the period it opens the record the generation would have made.
namespace regras {

// The kinds of generation, by the period generated, each starting some switches off.
enum class TipoGeracao { Mensal, Decimo, Complementar };
// "01" to "12" monthly, "13" the thirteenth salary, above it complementary.
TipoGeracao TipoGeracaoDe(const Periodo& periodo);

// The month record's columns a copy writes, key first: every column of MENSAL but the
// calculation's rates and maternity figures (declared colunas::Papel::DoCalculo), which the
// calculation after it works out; the situation and totals it copies, and the calculation works
// them out again.
const QStringList& ColunasDaCopiaDoMensal();
// Those a copy into a period of the kind starts afresh instead of copying: the absences
// ("N_FALTAS") and the switches the kind turns off (the thirteenth's: the salary, the commission
// and the birthday's thirteenth; a complementary period's: every switch and the birthday's
// thirteenth).
QStringList ColunasZeradasNaCopia(TipoGeracao tipo);
// What such a column starts with: 0 for the absences, "N" for a switch.
bd::Valor ValorZeradoNaCopia(const QString& coluna);

}  // namespace regras

#pragma once

namespace bd {
class Conexao;
}

// The period 03/2020 of the several-workstation tests: three employees (00000001 to
// 00000003) with position 0001, a typed credit of 1.000,00 (event 001) each, calculated;
// the debit events 088 (a consignment) and 601 kept for the writers to book. Whether the
// three were calculated.
bool InsereTresCalculados(bd::Conexao& c);

// Month records of 03/2020 whose totals differ from the sum of their entries.
int TotaisDivergentes(bd::Conexao& c);

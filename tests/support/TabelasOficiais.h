#pragma once

#include "rules/TabelasLegais.h"

namespace bd {
class Conexao;
}

// The official statutory tables as a clerk keeps them in the registers, for the tests of
// the registers and of the payroll alike. Each is a version with its key and date; insert
// it as it is, or change the key or date first:
//   auto v = Inss2020Progressiva();
//   v.id = "0007";
//   InsereVersao<regras::Tabela::Inss>(con, v);

// INSS 2019 (single rate from 01/01/2019): 8 % up to 1.751,81, 9 % up to 2.919,72, 11 % up
// to the ceiling 5.839,45. The fourth band repeats the third: the ceiling is N_FINAL4.
// Key "0001"; employer 20 %, RAT 2 %, FAP 1,0000.
regras::VersaoInss Inss2019();
// INSS January 2020 (single rate from 01/01/2020): 8 % up to 1.830,29, 9 % up to 3.050,52,
// 11 % up to 6.101,06 (fourth band as the third). Key "0002".
regras::VersaoInss Inss2020();
// INSS March 2020 (progressive from 01/03/2020): 7,5 % up to 1.045,00, 9 % up to 2.089,60,
// 12 % up to 3.134,40, 14 % up to 6.101,06; ceiling 854,15. Key "0003".
regras::VersaoInss Inss2020Progressiva();

// INSS January 2023 (progressive from 01/01/2023): 7,5 % up to 1.302,00, 9 % up to 2.571,29,
// 12 % up to 3.856,94, 14 % up to 7.507,49; ceiling 1.051,05. Key "0004".
regras::VersaoInss Inss2023();
// INSS May 2023 (progressive from 01/05/2023, the minimum wage of 1.320,00): 7,5 % up to
// 1.320,00, then as January's. Key "0005".
regras::VersaoInss Inss2023Maio();

// Income tax from 01/04/2015: exempt up to 1.903,98, then 7,5 % (142,80), 15 % (354,80),
// 22,5 % (636,13), 27,5 % (869,36) above 4.664,68; 189,59 per dependant. Key "0001".
regras::VersaoIrrf Irrf2015();
// Income tax from 01/02/2024: exempt up to 2.259,20, then 7,5 % (169,44), 15 % (381,44),
// 22,5 % (662,77), 27,5 % (896,00) above 4.664,68; 189,59 per dependant. Key "0002".
regras::VersaoIrrf Irrf2024();
// Income tax from 01/05/2023: exempt up to 2.112,00, then 7,5 % (158,40), 15 % (370,40),
// 22,5 % (651,73), 27,5 % (884,96) above 4.664,68; 189,59 per dependant. Key "0003".
regras::VersaoIrrf Irrf2023();

// Family allowance from 01/01/2019: 46,54 per dependant up to 907,77, in one band; minimum
// wage 998,00. Key "0001".
regras::VersaoSalarioFamilia SalarioFamilia2019();
// Family allowance from 01/01/2020: 48,62 per dependant up to 1.425,56; minimum wage
// 1.039,00. The same rows serve the general and the own regime. Key "0001".
regras::VersaoSalarioFamilia SalarioFamilia2020();
// Family allowance from 01/01/2023: 59,82 per dependant up to 1.754,18; minimum wage
// 1.302,00. Key "0002".
regras::VersaoSalarioFamilia SalarioFamilia2023();
// Family allowance from 01/01/2015, in two bands: 37,18 per dependant up to 725,02, 26,20
// from 725,03 up to 1.089,72; minimum wage 788,00. Key "0003".
regras::VersaoSalarioFamilia SalarioFamilia2015();

// A body's own regime at the federal minimum of 14 % on the whole base, employer 28 %,
// from 01/03/2020. Key "0001".
regras::VersaoRpps Rpps2020();
// A body's own regime that took the INSS's four bands of May 2023, the whole base at the rate
// of its band (7,5, 9, 12, 14), employer 28 %, from 01/05/2023. Key "0002".
regras::VersaoRpps Rpps2023();

// Writes a version into its table (the stamps left empty).
template <regras::Tabela T>
void InsereVersao(bd::Conexao& con, const regras::Versao<T>& v);

// All of the above in their tables.
void InsereTabelasOficiais(bd::Conexao& con);

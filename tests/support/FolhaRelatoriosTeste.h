#pragma once

#include <QString>

namespace bd {
class Conexao;
}

// A small payroll of period 01/2020 for the payroll reports, typed entries only (the run of
// the calculation then stores the month records' gross, deductions and net):
//
//   id        name    situation  work place       cost centre     account         entries
//   00000001  ANA     ATIVO      0001 ESCOLA      0010 EDUCACAO   000000012345    101 2.000,00 C,
//   998 200,00 D, 300 100,00 D (3/24) 00000002  BRUNO   ATIVO      0002 POSTO       0020 SAUDE null
//   101 1.500,00 C, 998 150,00 D 00000003  CARLA   ATIVO      0003 SECRETARIA  0020 SAUDE
//   000000000000    101 1.000,00 C, 300 400,00 D 00000004  DANIEL  SUSTADO    0001 ESCOLA      0010
//   EDUCACAO   000000054321    101 1.200,00 C 00000005  EVA     ATIVO      0002 POSTO       0010
//   EDUCACAO   '' (empty)      101 900,00 C 00000006  FABIO   (no month record in the period)
//
// Events: 101 SALARIO (credit, consignable), 998 INSS (debit, deductible, not consigned), 300
// EMPRESTIMO (debit, deductible, consigned). ANA is born in January and has her CPF, RG and
// PIS/PASEP; the period's messages are "MENSAGEM DO MES" and "FELIZ ANIVERSARIO". Post 0001
// PROFESSOR, bond 1 EFETIVO, bank 00001 BANCO UM; the body's row in ORGAO.
void InsereFolhaRelatorios(bd::Conexao& con);

// The month's entries as the calculation would leave its totals, for a test that adds
// entries after InsereFolhaRelatorios without running the calculation again: N_BRUTO,
// N_DESCONTOS and N_LIQUIDO of every month record of 01/2020 from its FINANCEIRO rows.
void AtualizaTotaisFolhaRelatorios(bd::Conexao& con);

// An event with its payslip flags (the built-in events of the database are replaced).
void InsereEventoFolhaRelatorios(bd::Conexao& con, const char* id, const char* nome,
                                 const char* tipo, const char* consignavel = "N",
                                 const char* deduz = "N", const char* consignado = "N");

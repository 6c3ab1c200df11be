#pragma once

#include <QString>

#include "app/dados/Linha.h"

// The CPF of the people a file names (CNAB 240 segment B, RAIS, DIRF, the payslip service).
// The files carry its 11 digits: a missing or wrong one would be written as zeros, or make
// two people one, so such a file is refused naming each employee.
namespace arquivos {

// The CPF's 11 digits, with or without its punctuation, when they pass the check digits;
// empty otherwise.
QString DigitosCpf(const QString& cpf);

// The CPF as a publication masks it: "***.456.789-**", only digits 4 to 9 of its eleven
// digits, whether it is stored as 123.456.789-09, 12345678909 or 123456789-09. A CPF without
// eleven digits gives nothing (empty): any cut of it could identify the person.
QString CpfMascarado(const QString& cpf);

// The whole CPF in the register's mask, "123.456.789-09", from its eleven digits however it is
// stored; without eleven digits, the stored text trimmed.
QString CpfPontuado(const QString& cpf);

// What is wrong with the CPF, as the refusal names it; empty when it is valid.
QString ProblemaCpf(const QString& cpf);

// The refusal of a file whose rows hold employees without a valid CPF: one line per such
// row ("code - name: problem"); empty when every CPF is valid. `id`, `nome` and `cpf` name
// the rows' columns.
QString RecusaCpf(const bd::Linhas& linhas, const QString& id, const QString& nome,
                  const QString& cpf);

}  // namespace arquivos

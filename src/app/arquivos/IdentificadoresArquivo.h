#pragma once

#include <QString>

// The PIS and the CNPJs the files carry (SEFIP, RAIS, DIRF, the bank headers). A missing or
// wrong one would be written as zeros, as blanks or as typed, and the receiver's validator
// refuses the whole file, so such a file is refused naming the person or the register to
// correct. The CPF has its own unit (CpfArquivo.h).
namespace arquivos {

// The PIS/PASEP's 11 digits, with or without its punctuation ("123.45678.90-1"), when they
// pass the check digit; empty otherwise. Zeros only is no PIS.
QString DigitosPis(const QString& pis);

// What is wrong with the PIS, as a refusal names it ("PIS não informado", "PIS "12345"
// inválido"); empty when it is valid.
QString ProblemaPis(const QString& pis);

// True for 14 digits whose two check digits are right; "00000000000000" and a run of one
// digit are no CNPJ.
bool CnpjValido(const QString& digitos);

// The CNPJ's 14 digits, with or without its punctuation ("12.345.678/0001-95"), when they
// pass the check digits; empty otherwise.
QString DigitosCnpj(const QString& cnpj);

// What is wrong with the CNPJ ("CNPJ não informado", "CNPJ "12.345.678/0001-91" inválido");
// empty when it is valid.
QString ProblemaCnpj(const QString& cnpj);

// The refusal of a file whose CNPJ is missing or wrong, naming where the clerk corrects it:
// "Atenção, arquivo não gerado: CNPJ "…" inválido do órgão; corrija-o em "Órgão Público"."
// `deQuem` says whose it is ("do órgão", "do convênio 000123"), `onde` the register ("Órgão
// Público", "Convênios"). Empty when the CNPJ is valid.
QString RecusaCnpj(const QString& cnpj, const QString& deQuem, const QString& onde);

}  // namespace arquivos

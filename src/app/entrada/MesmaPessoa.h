#pragma once

#include <QString>

#include "app/dados/Valor.h"
#include "app/entrada/Conferencia.h"

// Whether the row an import brings under a code of a register of people is the person the
// register holds under that code. Another person given the code would take the other's history
// (month records, entries, loans), and her returns would declare it under her CPF.
namespace entrada {

// Who a row of a register of people is.
struct Identidade {
  QString documento;  // as the row holds it, trimmed
  QString nome;       // as the row holds it, trimmed
  // The document's digits where it is a person's: one its kind reads as sound (a CPF of 11
  // digits whose check digits hold; a number that lost its zeros in front gets them back).
  // Blanks, zeros (a register's placeholder) or a number that fails its check digits are no
  // one's: empty.
  QString digitos;
};
Identidade IdentidadeDe(const ChaveDaPessoa& pessoa, const bd::Valor& documento,
                        const bd::Valor& nome);

// One person: the same document where both rows have one (a name may change, by marriage, or be
// written otherwise); where either has none, the same name where both have one, compared as two
// registers of one person may write it (arquivos::NomeComparavel: accents, capitals and extra
// blanks aside). Where neither tells (a row without a name, or one with only a document and the
// other with only a name), nothing contradicts, and it is the same person: a missing value is
// missing, as ProblemaDaPessoa takes it, not another person's.
bool MesmaPessoa(const Identidade& a, const Identidade& b);

// How a message says who a row is: "JOSÉ DA SILVA (CPF 529.982.247-25)", "MARIA SOUZA (sem
// CPF)", "sem nome (CPF "123.456.789-00", que não confere)".
QString TextoDaIdentidade(const ChaveDaPessoa& pessoa, const Identidade& i);

}  // namespace entrada

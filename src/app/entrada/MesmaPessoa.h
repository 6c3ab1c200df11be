#pragma once

#include <QString>

#include "app/dados/Valor.h"
#include "app/entrada/Conferencia.h"
#include "app/entrada/Exclusao.h"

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

// Whether a stored row, changed where it stands (a register's "Salvar"), becomes another
// person: neither its document nor its name stays, each compared as MesmaPessoa compares it
// (the document by its digits, a row without a sound one keeping none; the name as the files
// compare names). The clerk vouches for the one he changes: a name changed by marriage under
// the same document, or a document corrected under the same name, is the same person; an
// import's row, which nobody vouches for, is one by MesmaPessoa alone.
bool OutraPessoaNoLugar(const Identidade& era, const Identidade& vem);

// The history of the person a stored row of a register of people holds under its code `codigo`:
// every row that names it (an employee's month records, entries, dependants, absences, groups;
// a user's accesses and cost centres), but those that only tell of it (TudoQueNomeia). Whoever
// is given the code takes it: past returns would declare it under his document. Read in `t`.
Impedimentos HistoricoDaPessoa(bd::Transacao& t, const ChaveDaPessoa& pessoa,
                               const bd::Valor& codigo);

// The refusal of a register's "Salvar" that would make the stored row of `codigo`, who is `era`,
// another person (`vem`, OutraPessoaNoLugar) while its history (`historico`) names it: who it is,
// who it would be, the history, and what to do (change one at a time, or give the other person a
// new code).
QString TextoDaOutraPessoaNoLugar(const ChaveDaPessoa& pessoa, const bd::Valor& codigo,
                                  const Identidade& era, const Identidade& vem,
                                  const Impedimentos& historico);

// Whether `valor`, of the column `coluna` of a register of people, tells nothing, as every import
// reads it (NadaDiz of the column: a CPF or a PIS of zeros, "000.000.000-00", a date of zeros; for
// the name, one without a letter, such as "-", the register's mark of a name not known).
bool NadaDiz(const ChaveDaPessoa& pessoa, const QString& coluna, const bd::Valor& valor);
// How a message quotes a stored identifier: as stored, a date as dd/mm/yyyy.
QString TextoDoIdentificador(const bd::Valor& valor);

}  // namespace entrada

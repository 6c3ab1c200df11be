#pragma once

#include <QString>

// The kinds of value the generated files take from the registers. The kind, not the file,
// says how a stored value is read (an identifier from its digits, whatever punctuation or
// blanks it was typed with, never by the positions of a mask), what makes it missing or
// invalid, and how a text is cleaned; every field of every file layout declares its kind, so
// a file cannot carry a value its kind refuses, and a rule added here reaches every file.
namespace arquivos {

enum class Natureza {
  Nenhuma,    // a value the file itself makes (a constant, a count, an amount, a code)
  Cpf,        // 11 digits with their two check digits
  Pis,        // PIS/PASEP: 11 digits with its check digit
  Cnpj,       // 14 digits with their two check digits
  Cei,        // 12 digits
  Cnae,       // 7 digits (the subclass)
  Ibge,       // the municipality's code: 7 digits
  Cbo,        // the occupation's code: 6 digits
  Cep,        // 8 digits
  Telefone,   // DDD and number: 10 or 11 digits
  Agencia,    // a bank agency: digits
  Conta,      // a bank account: digits
  Digito,     // a check digit of an agency or account: one digit or "X"; none reads "0"
  Matricula,  // an employee's registration: digits
  Titulo,     // the voter card: up to 12 digits
  Convenio,   // the bank agreement's number: digits
  Numero,     // an address's (house) number where the file takes digits; "0" is one
  Nome,       // a person's or a body's name: text with a letter, without blanks around it
  Texto,      // free text (an address, a position, an event's description)
  Data,       // a date
};

// How the messages name a value of the kind when its field gives no name of its own ("CPF",
// "código IBGE").
QString Rotulo(Natureza natureza);

// Whether the kind is read from its digits (the identifiers).
bool DeDigitos(Natureza natureza);

// A value as the kind reads it from the register.
struct Leitura {
  // Identifiers: the digits (zeros in front beyond the kind's length dropped; a check digit
  // "X" kept); texts: the text cleaned of control characters. Empty when `vazio`.
  QString valor;
  bool vazio = false;  // nothing stored: null, blank, or zeros only where zeros mean none
  // What is wrong with a value that is there ("CPF "123" inválido"); empty when it is sound.
  // Being missing is not a problem of the kind: the field says whether it may be missing.
  QString problema;
};

// Reads `guardado` (as the register stores it) by its kind. `rotulo` names the value in the
// problem (the field's name); the kind's own name when empty.
Leitura Le(Natureza natureza, const QString& guardado, const QString& rotulo = {});

// The problem of a value whose kind requires it, named by `rotulo`: "CPF não informado",
// "CPF "123" inválido"; empty when it is there and sound.
QString Problema(Natureza natureza, const QString& guardado, const QString& rotulo = {});

// "<rotulo> não informado", as every missing value is named.
QString NaoInformado(const QString& rotulo);
// A required value the kind reads as missing: "<rotulo> não informado" when nothing but blanks
// is stored, else the stored text quoted ("PIS "000.00000.00-0" inválido"), for the clerk to
// find it.
QString Faltando(const QString& rotulo, const QString& guardado);

// The read digits in `largura` positions: digits beyond it in front may go only when they are
// zeros. Empty with `problema` filled when a significant digit would be cut ("conta "1234567"
// não cabe nas 5 posições do arquivo").
QString CabeEm(const QString& digitos, int largura, const QString& rotulo, const QString& guardado,
               QString* problema);

// Text as every record carries it: a control character (CR, LF, tab, ...) becomes a blank, so
// that a value can neither split a line nor shift a column.
QString SemControles(QString texto);

}  // namespace arquivos

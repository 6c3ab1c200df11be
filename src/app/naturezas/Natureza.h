#pragma once

#include <QString>
#include <QVector>
#include <utility>

// The kinds of value the system keeps and sends: an identifier (CPF, PIS, CNPJ, an account and
// its check digit ...), a name, a text. The kind, not the path, says how a value is read (an
// identifier from its digits, whatever punctuation or blanks it was typed with, never by the
// positions of a mask), what makes it missing or invalid, and how a text is cleaned. It reads
// in both directions: what enters (typed with or without its mask, a spreadsheet's cell, a
// command-line argument, a profile line, an older database's column) and what the registers
// keep, which every generated file reads; so a rule added here reaches every path.
//
// The kinds were first the files' (hence the namespace); they sit below the settings, which
// read the profile's values by them.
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
  Digito,     // a check digit of an agency or account: one digit, or the letter its bank uses
              // where the modulo-11 rest has no digit; none reads "0"
  Matricula,  // an employee's registration: digits
  Titulo,     // the voter card: up to 12 digits
  Convenio,   // the bank agreement's number: digits
  Numero,     // an address's (house) number where the file takes digits; "0" is one
  Nome,       // a person's or a body's name: text with a letter, without blanks around it
  Texto,      // free text (an address, a position, an event's description)
  Data,       // a date; one of zeros or a blank mask ("00/00/0000", "  /  /    ") is none
};

// How a value was written where it enters the system.
enum class Forma {
  Guardada,      // as a register keeps it
  Digitada,      // typed into a field, with or without its mask
  Argumento,     // a command-line argument
  Perfil,        // a value of the installation profile (perfis.ini)
  Celula,        // a spreadsheet's cell: a number cell has lost its zeros in front
  ColunaAntiga,  // an older database's column: a numeric one has lost its zeros in front
};

// Where a value comes from, as its reading must know it.
struct Origem {
  Origem(Forma f = Forma::Guardada, QString b = {}) : forma(f), banco(std::move(b)) {}
  Forma forma;
  // A check digit: the bank (its code, with or without zeros in front) of the agency or
  // account, whose letters it may be; empty when no bank is known.
  QString banco;
};

// How the messages name a value of the kind when its field gives no name of its own ("CPF",
// "código IBGE").
QString Rotulo(Natureza natureza);

// Whether the kind is read from its digits (the identifiers).
bool DeDigitos(Natureza natureza);

// How many digits a sound value of a kind of fixed length has (CPF 11, CNPJ 14, CEP 8); 0 for
// a kind of any length.
int DigitosDaNatureza(Natureza natureza);

// A value as the kind reads it.
struct Leitura {
  // Identifiers: the digits (zeros in front beyond the kind's length dropped; a check digit's
  // letter kept, in capitals); texts: the text cleaned of control characters. Empty when
  // `vazio`.
  QString valor;
  bool vazio = false;  // nothing stored: null, blank, or zeros only where zeros mean none
  // What is wrong with a value that is there ("CPF "123" inválido"); empty when it is sound.
  // Being missing is not a problem of the kind: the field says whether it may be missing.
  QString problema;
  // Why a document with check digits is wrong, for a message that says it ("o dígito
  // verificador não confere", "tem 10 dígitos, e não 11", "tem letras"); empty otherwise.
  QString motivo;
};

// Reads `guardado` (as a register keeps it) by its kind. `rotulo` names the value in the
// problem (the field's name); the kind's own name when empty.
Leitura Le(Natureza natureza, const QString& guardado, const QString& rotulo = {});
// Reads `texto` as it comes from `origem`: a cell or an older column of digits shorter than
// its kind's fixed length had its zeros in front dropped by a number's format, and gets them
// back; a check digit is read by the rules of its bank.
Leitura Le(Natureza natureza, const QString& texto, const Origem& origem,
           const QString& rotulo = {});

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
// não cabe nas 5 posições do arquivo"). `onde` names the positions' owner ("do arquivo").
QString CabeEm(const QString& digitos, int largura, const QString& rotulo, const QString& guardado,
               QString* problema, const QString& onde = QStringLiteral("do arquivo"));

// Text as every record carries it: a control character (CR, LF, tab, ...) becomes a blank,
// so that a value can neither split a line nor shift a column.
QString SemControles(QString texto);
// Whether the text has a character SemControles would blank.
bool TemControles(QStringView texto);

// The characters a spreadsheet takes a cell beginning with for a formula, and runs it:
// "=", "+", "-", "@", a tab and a CR.
inline constexpr char16_t kInicioDeFormula[] = u"=+-@\t\r";
// Whether a spreadsheet would take a cell of this text for a formula.
bool ComoFormula(QStringView texto);

// Who reads a file of cells (a ";" file, a report's CSV), which says what its cells guard
// against; each file declares it (arquivos::Formato, a report's export).
enum class Leitor {
  // A person, who opens it in a spreadsheet: a text cell the spreadsheet would run, or read as
  // a number, is kept text by an apostrophe in front.
  Planilha,
  // Another program, which imports it: every value as stored, the apostrophe would be part of
  // it; only what RFC 4180 needs is quoted.
  Programa,
};

// Whether a cell for a spreadsheet needs an apostrophe in front for the spreadsheet to keep it
// as written: a text that begins with "=", "@", a tab or a CR, or with "+" or "-" and goes on
// (a formula in Excel, or a signed number read without its text: a telephone "+5582..." loses
// its "+"). A lone "-" or "+" runs nothing and is read as itself. A number (`texto` false: an
// amount, a count) keeps its "-" or "+", a sign.
bool PedeApostrofo(QStringView valor, bool texto);

// A cell of a delimited file read as RFC 4180 reads it, `separador` between cells: a cell
// holding a quote, the separator, a CR or a LF is written in quotes with each of its quotes
// doubled. For a spreadsheet (Leitor::Planilha) a cell that PedeApostrofo is given the
// apostrophe, in quotes too ("'=1+1"); for a program every value stays as stored. Every other
// cell, nearly all of them, is handed back shared.
QString CelulaCsv(const QString& valor, QChar separador, Leitor leitor, bool texto);
// Whether CelulaCsv changes the value.
bool MudaNaCelula(QStringView valor, QChar separador, Leitor leitor, bool texto);

// The value quoted as the messages quote it: cleaned of control characters, trimmed.
QString Citado(const QString& valor);

// `digitos` in the positions "#" of `mascara` ("###.###.###-##"), the other characters as
// they stand; digits that do not fill the mask exactly are given as they are.
QString NaMascara(const QString& digitos, const QString& mascara);

// An identifier in its usual punctuation, from its digits: CPF "123.456.789-09", CNPJ
// "12.345.678/0001-95"; other kinds as their digits.
QString Pontuado(Natureza natureza, const QString& digitos);

// The check digits, on the identifier's digits alone.
bool CpfConfere(const QString& digitos);
bool PisConfere(const QString& digitos);
bool CnpjConfere(const QString& digitos);

// A bank the system writes files for, with the letters its agencies' and accounts' check
// digits may be, besides digits (Banco do Brasil writes "X" where the modulo-11 rest has no
// digit, Bradesco "P"; Caixa's rest of 10 is "0").
struct BancoConhecido {
  QString codigo;  // "001"
  QString nome;    // "Banco do Brasil"
  QString no;      // the preposition the messages put before its name: "no", "na"
  QString letras;  // "X"
};
const QVector<BancoConhecido>& BancosConhecidos();
// The bank of a code, by its digits ("1", "001" and "00001" are one bank); none when unknown.
const BancoConhecido* BancoDoCodigo(const QString& codigo);
// A bank's code (of digits) in the three digits of the clearing house: zeros in front put or
// taken off ("1", "0001" are "001"); a code with a fourth significant digit is another bank,
// refused in `problema` ("código do banco "1237" não cabe nas 3 posições do código").
// Anything not digits is given back trimmed, for the caller to find no bank by it.
QString CodigoDoBanco(const QString& texto, QString* problema = nullptr);

}  // namespace arquivos

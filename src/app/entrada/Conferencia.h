#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>
#include <functional>
#include <optional>

#include "app/dados/Valor.h"
#include "app/naturezas/Colunas.h"

// The check every value makes before it is written to its column, by the column's declaration,
// whatever path brings it (a sheet, an older database, the installation tool, a register's
// "Salvar"): its text composed (NFC) where it enters, then refused for a character the
// database's code page (Windows-1252) lacks; a text longer than the column refused, or cut (or
// its first character taken) where the path's rule says so and named; an amount beyond the
// column's precision or negative where the column takes none refused; a date of a year the
// system does not serve refused; a control character (a tab, a line end, a NUL) refused in
// any text; a name or a description that begins as a spreadsheet's formula refused; a code
// naming another register's row that does not exist refused, naming the register.
namespace entrada {

using colunas::Caminho;

// A text with its accents composed (a letter followed by a combining accent, as some systems
// write "É", becomes the one character), as every text is kept.
QString Composto(const QString& texto);

// The first character of `texto` that Windows-1252 lacks: "o caractere "🌸" (U+1F338,
// posição 7) não existe na codificação Windows-1252"; empty when there is none.
QString CaractereQueFalta(QStringView texto);

// A value checked for its column.
struct Conferido {
  bd::Valor valor;  // as it is to be stored: composed, cut where the path cuts
  // Why it cannot be stored ("tem 134 caracteres, e a coluna USUARIO guarda 100"); empty when
  // it can.
  QString recusa;
  // What the path's rule did to it ("tem 19 caracteres, e a coluna REFERENCIA guarda 10:
  // gravado "30 DIAS TR""); empty when nothing.
  QString corte;
  bool recusado() const { return !recusa.isEmpty(); }
};

// The first control character of `texto` (a C0 or C1 control, DEL, a line or paragraph
// separator, as every file the system writes knows them), as a problem names it,
// the text quoted with its control characters made visible: "\"ANA\x09PAULA\" tem o caractere
// de controle \x09 (posição 4)"; empty when there is none. No column keeps lines of text: a
// tab or a line end inside a value is a fault of its source (a cell pasted whole), which every
// file the system writes would break on.
QString ControleQueSobra(QStringView texto);

// Why a text of `coluna`, declared a name or a description (colunas::Inicio), is refused for
// what it begins with, blanks in front aside: "\"=1+1\" começa com \"=\", e uma planilha
// leria o texto como fórmula"; empty when it may begin so (a name's "-" as real registers hold
// one: alone, "- -", "-JOÃO"). A tab or a CR, at the start or
// anywhere, is the control character every text column refuses (ControleQueSobra).
QString FormulaNoInicio(const colunas::Coluna& coluna, QStringView texto);

// Whether the register row `tabela`.`coluna` = `valor` exists (for the path that asks: stored,
// or created by the same import).
using Existe =
    std::function<bool(const QString& tabela, const QString& coluna, const QString& valor)>;

// Whether the register row of `tabela` whose columns `colunas` (its key) hold `valores`, in
// order, exists (for the path that asks: stored, or created by the same work).
using ExisteLinha = std::function<bool(const QString& tabela, const QStringList& colunas,
                                       const QStringList& valores)>;

// How a problem names the register a value names ("Vínculos").
QString NomeDoCadastro(const QString& tabela);

// Whether `valor`, of a column naming another register's row, names none by being empty: null,
// blank, or zeros where the column may be empty (a bank of "00000") or names a row by its
// number.
bool NaoNomeia(const colunas::Coluna& coluna, const bd::Valor& valor);

// Why `valor`, of a column naming another register's row (`nomeiaTabela`), names none:
// "\"9999\" não está cadastrado em \"PCCS\""; empty when it names one (by its number, for a
// reference by number), when the column names no row or keeps the code as it came, or when it
// names none by being empty (zeros, where the column may be empty).
QString ProblemaDaReferencia(const colunas::Coluna& coluna, const bd::Valor& valor,
                             const Existe& existe);

// A register whose rows are people, and the columns that say who: the row's key, a document
// one person holds (two people never do) and the name.
struct ChaveDaPessoa {
  QString tabela, chave, documento, nome, rotulo;
  // Several rows of one person share the document (an employee's bonds); otherwise a row is a
  // person, and another row holding the document is another person, whatever its name.
  bool variasLinhas = false;
  // Why the document is refused, as the message ends: "duas pessoas não têm o mesmo CPF".
  QString regra;
  // What says who the person is, each column with the words a message names it by ("o CPF",
  // "a data de nascimento"): the
  // document and the name, and the other identifiers the register keeps of him (an
  // employee's PIS/PASEP and birth date). A path that writes a stored person's row again
  // never replaces one of them by nothing in silence.
  struct Identificador {
    QString coluna, rotulo;
  };
  QVector<Identificador> identificadores;
  // How a message says the code a new person is given: "uma matrícula nova".
  QString codigoNovo;
};
// Every register of people: the employees' (IDSERVIDOR, CPF, SERVIDOR, with the PIS/PASEP and
// the birth date; a person's bonds share the CPF) and the users' (IDUSUARIO, CPF, USUARIO). Every
// path that writes one of their rows compares the document by DigitosDoDocumento.
const QVector<ChaveDaPessoa>& RegistrosDePessoas();
// The register of people `tabela` is; none for another table.
const ChaveDaPessoa* PessoaDe(const QString& tabela);
// The employees'.
const ChaveDaPessoa& PessoaDoServidor();

// The SQL pattern (SIMILAR TO) of every text whose digits are `digitos`, in order, whatever
// else stands between them ("944.266.942-72", "94426694272", "944266942-72"): a stored
// document found by its digits in one statement. Digits only: no text from outside goes in.
QString PadraoDosDigitos(const QString& digitos);

// A row of a register of people, by its key and name.
struct Pessoa {
  QString chave, nome;
};
// The digits a document is compared by, whatever its punctuation ("52998224725"); empty for
// none (blank, or zeros only).
QString DigitosDoDocumento(const QString& documento);
// Why the row `esta` cannot hold `documento` that the rows `outras` hold: "CPF
// "529.982.247-25" já é de 00000002 - ANA PAULA LIMA (duas pessoas não têm o mesmo CPF)";
// empty when none of them is another person (the same row, or, where a person has several
// rows, one of the same name compared as the files compare names).
QString ProblemaDaPessoa(const ChaveDaPessoa& pessoa, const QString& documento, const Pessoa& esta,
                         const QVector<Pessoa>& outras);

// Checks `valor`, come by `caminho`, for `coluna`. A null value passes as null (whether the
// column may be empty is the row's to say).
Conferido Confere(const colunas::Coluna& coluna, const bd::Valor& valor, Caminho caminho);
// The same, and the row it names by `existe`: the whole check every path makes.
Conferido Confere(const colunas::Coluna& coluna, const bd::Valor& valor, Caminho caminho,
                  const Existe& existe);

// The same for `tabela`.`coluna`; a column the schema does not declare passes as it is.
Conferido Confere(const QString& tabela, const QString& coluna, const bd::Valor& valor,
                  Caminho caminho);

// Why a date of `coluna`, declared to come before another of its row (`antesDe`), is not
// before it: "nascimento em 05/03/1980, que não é antes da admissão em 01/02/1980"; empty when
// it is, when either is no date or when the column declares no order.
QString ProblemaDaOrdem(const colunas::Coluna& coluna, const QDate& data, const QDate& outra);

// Why the month column `mes`, declared with its year column (`anoDoPeriodo`), and that year do
// not make a period, read as every period is read (Periodo::LeCampos): "período "14/2020"
// inválido: mês "14" inválido (de 1 a 12)"; empty when they do, or when neither is given (empty,
// or zeros where the column may be empty). `doAno` tells whether the year is at fault.
QString ProblemaDoPeriodo(const colunas::Coluna& mes, const bd::Valor& valorDoMes,
                          const bd::Valor& valorDoAno, bool* doAno = nullptr);

// A problem a row's columns make together, told on the column at fault.
struct ProblemaDaLinha {
  const colunas::Coluna* coluna = nullptr;  // at fault
  QStringList colunas;                      // every column it reads (the month and its year)
  QString texto;
  // A date out of order only: an older database's row is stored as it was and named.
  bool soOrdem = false;
  // A table's bands: a register refuses them at every Salvar of the row, changed or not, the
  // whole version being on the clerk's screen.
  bool daFaixa = false;
  // A row named by several columns together that does not exist (ProblemasDasReferencias).
  bool daReferencia = false;
};
// The checks of a row that read several of its columns together, by their declaration: a date
// declared before another that is not (ProblemaDaOrdem), a month and its year that make no
// period (ProblemaDoPeriodo), and the bands of a table kept in bands (ProblemasDasFaixas).
// `valor` gives the row's value of a column, none for a column the row does not carry (a
// tool's update of a few columns): what columns say together is asked only of a row that
// carries them all. A stored row read again (a statutory version the payroll names) asks this
// one; a row to be written asks the one below.
using ValorNaLinha = std::function<std::optional<bd::Valor>(const QString& coluna)>;
// How a band left empty between used ones is judged (ProblemasDasFaixas). Where a version is
// typed it is refused: the progressive INSS starts each band at the upper limit of the one
// before, an empty one's 0 included. A stored version is judged by the method that computes
// with it: every other one skips an empty band, and the bands around it then meet or not as if
// it were not there.
enum class FaixaVazia { Recusada, Pulada };
QVector<ProblemaDaLinha> ProblemasDaLinha(const colunas::Tabela& tabela, const ValorNaLinha& valor,
                                          FaixaVazia vazia = FaixaVazia::Recusada);
// The same, and the rows the row names by several columns together, by `existe`
// (ProblemasDasReferencias): the whole check every path that writes a row makes.
QVector<ProblemaDaLinha> ProblemasDaLinha(const colunas::Tabela& tabela, const ValorNaLinha& valor,
                                          const ExisteLinha& existe);

// Why the row names, by a reference of several of its columns (colunas::Referencias: a period
// by its month and year, a class within its plan), a row that does not exist, in the words a
// code of one column is refused with, the columns' values quoted together, told on the first
// of them: "\"12/2017\" não está cadastrado em \"Parâmetros\"". Unasked: a reference that keeps
// the code as it came (`comoVeio`); one whose columns name nothing, each empty (NaoNomeia: a
// payslip batch of no period, a period of no source); one whose columns the row does not all
// carry, or of which another check of the row refuses a column (`recusadas`: a month that is
// no month is told as such); and a row that names itself (a period that is its own source),
// which exists once it is written.
QVector<ProblemaDaLinha> ProblemasDasReferencias(const colunas::Tabela& tabela,
                                                 const ValorNaLinha& valor,
                                                 const ExisteLinha& existe,
                                                 const QStringList& recusadas = {});

// The bands of a row of a table kept in bands, as the statutory tables' readers take them: a
// band is used when any of its figures is not 0 (an empty one is none, and none lies between
// used ones, unless `vazia` says the reader skips it); a used band ends at its upper limit, above 0
// and not below its lower limit (the last, with no limit, up to the largest amount typed); and it
// starts one cent above the upper limit of the used band before it or at that limit, as the law
// publishes its tables, or repeats that band whole (the ceiling repeated as the last band): a band
// that starts below overlaps the one before, one that starts further up leaves a gap no base in it
// is taxed by. Each problem names the band and the field by
// the register's captions and quotes the values: "faixa 2: Valor Final 1.000,00 abaixo do
// Valor Inicial 2.000,00". A null figure reads 0, as the readers read it, and so does one the
// row does not carry (written without it); a row that carries none of the bands leaves them
// unasked.
QVector<ProblemaDaLinha> ProblemasDasFaixas(const colunas::Tabela& tabela,
                                            const ValorNaLinha& valor,
                                            FaixaVazia vazia = FaixaVazia::Recusada);

// A value a person typed into a field of a tool or a dialog (a register's fields are checked
// by its Salvar), with the column whose declaration reads it: the one it is stored in, or the
// one it is compared with.
struct Digitado {
  QString campo;           // the field's caption: "Prazo Inicial"
  QString tabela, coluna;  // a declared column
  QString texto;           // as typed, as the refusal quotes it
  // As the field reads it (a date typed with a short year); null: `texto` itself, an empty
  // text none.
  bd::Valor lido = {};
};
// The refusal of the first typed value its column refuses, by the check every path makes
// (Confere, with the row it names by `existe` when given), naming the field and quoting the
// value: "Atenção, campo Prazo Inicial "-5" inválido: número -5 negativo, e a coluna I_PRAZO
// não aceita negativo."; empty when every one passes. Asked in the window, before anything is
// read or written.
QString RecusaDosDigitados(const QVector<Digitado>& digitados, const Existe& existe = {});
// The same refusal for a typed value a tool's own rule refuses ("informe um valor maior que 0").
QString RecusaDoCampo(const QString& campo, const QString& texto, const QString& porque);

// Whether `valor`, of `tabela`.`coluna`, says nothing, as every import reads it: null, blanks,
// or what the column's kind reads as none where an import reads it (arquivos::Le: a CPF or a
// PIS of zeros, "000.000.000-00", a date of zeros, "00/00/0000", "  /  /    "); in a column of
// names (colunas::Inicio::Nome), one without a letter, such as "-", the register's mark of a
// name not known. A number, a date or a picture says something.
bool NadaDiz(const QString& tabela, const QString& coluna, const bd::Valor& valor);

// How a problem quotes a value: at most its first 60 characters, "…" after them.
QString Trecho(const QString& texto);

}  // namespace entrada

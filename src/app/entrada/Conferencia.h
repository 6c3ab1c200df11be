#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <QVector>
#include <functional>

#include "app/dados/Valor.h"
#include "app/naturezas/Colunas.h"

// The check every value makes before it is written to its column, by the column's declaration,
// whatever path brings it (a sheet, an older database, the installation tool, a register's
// "Salvar"): its text composed (NFC) where it enters, then refused for a character the
// database's code page (Windows-1252) lacks; a text longer than the column refused, or cut (or
// its first character taken) where the path's rule says so and named; an amount beyond the
// column's precision or negative where the column takes none refused; a date of a year the
// system does not serve refused; a control character (a tab, a line end, a NUL) refused but in
// any text; a code naming another register's row that does not exist
// refused, naming the register.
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

// Whether the register row `tabela`.`coluna` = `valor` exists (for the path that asks: stored,
// or created by the same import).
using Existe =
    std::function<bool(const QString& tabela, const QString& coluna, const QString& valor)>;

// How a problem names the register a value names ("Vínculos").
QString NomeDoCadastro(const QString& tabela);

// Whether `valor`, of a column naming another register's row, names none by being empty: null,
// blank, or zeros where the column may be empty (a bank of "00000").
bool NaoNomeia(const colunas::Coluna& coluna, const bd::Valor& valor);

// Why `valor`, of a column naming another register's row (`nomeiaTabela`), names none:
// "\"9999\" não está cadastrado em \"PCCS\""; empty when it names one, when the column names
// no row, or when it names none by being empty (zeros, where the column may be empty).
QString ProblemaDaReferencia(const colunas::Coluna& coluna, const bd::Valor& valor,
                             const Existe& existe);

// The register whose rows are people, and the columns that say who: the row's key, a
// document one person holds (two registrations of one person share it, two people never do)
// and the name.
struct ChaveDaPessoa {
  QString tabela, chave, documento, nome, rotulo;
};
// The employees': IDSERVIDOR, CPF, SERVIDOR (the name).
const ChaveDaPessoa& PessoaDoServidor();

// A row of a register of people, by its key and name.
struct Pessoa {
  QString chave, nome;
};
// The digits a document is compared by, whatever its punctuation ("52998224725"); empty for
// none (blank, or zeros only).
QString DigitosDoDocumento(const QString& documento);
// Why the row `esta` cannot hold `documento` that the rows `outras` hold: "CPF
// "529.982.247-25" já é de 00000002 - ANA PAULA LIMA (duas pessoas não têm o mesmo CPF)";
// empty when none of them is another person (the same row, or one of the same name compared
// as the files compare names).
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

// How a problem quotes a value: at most its first 60 characters, "…" after them.
QString Trecho(const QString& texto);

}  // namespace entrada

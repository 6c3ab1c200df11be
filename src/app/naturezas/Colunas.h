#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "app/naturezas/Natureza.h"

// Every column of the system's database, declared once: its table and name, its SQL type with
// its width or precision and scale, whether it may be null, the kind of value it keeps and the
// form the registers keep it in, how a window's edit takes it, the register row it names, and
// where an inbound path cuts it or takes a part of it instead of refusing what does not fit.
// The schema's statements (the base tables and the upgrade that adds the rest), the kinds'
// reading of the register columns, the register windows' masks and the checks every inbound
// path makes before it writes all read it here; nothing else writes a column's width, mask,
// kind or type again.
namespace colunas {

enum class Tipo {
  Texto,        // VARCHAR(tamanho)
  Inteiro,      // INTEGER
  Numerico,     // NUMERIC(tamanho, escala): an amount (scale 2), a rate or a percentage
  Data,         // DATE
  Blob,         // BLOB, as the upgrade writes it
  BlobBinario,  // BLOB SUB_TYPE BINARY (pictures)
};

// The inbound paths, as a column names the one whose rule cuts it or takes a part of it.
enum class Caminho {
  Cadastro,             // a register's "Salvar"
  PlanilhaMensal,       // the monthly payroll sheet
  PlanilhaServidores,   // the employee sheet
  PlanilhaSiope,        // the SIOPE code sheets
  PlanilhaConsignados,  // both consignment sheets
  TabelaEstagio,        // the staging table IMPORTANDO_SERVIDORES
  BancoTamaril,         // the legacy client database (employees, dependants, events)
  SistemaAntigo,        // the previous system of a new body ("Empresa Nova")
  OutroSistema,         // another vendor's entries
  BancoAntigo,          // the copy of an older database of this system
  Instalacao,           // the installation tool's options
  Perfil,               // the installation profile
};

// What a path does with a text longer than the column, where its rule says so: cut it to the
// width, or keep its first character (a code whose first character is the register's code).
enum class Regra { Corta, Primeiro };

struct Corte {
  Caminho caminho;
  Regra regra;
};

// What deleting a register row does with a row that names it.
enum class AoExcluir {
  Recusa,    // the named row stays while this one names it: its deletion is refused, naming it
  VaiJunto,  // this row belongs to the named one (its detail, its list): it goes with it
  // This row only tells of the named one (a sheet line an import rejected, in a list the next
  // import of its month replaces; no register keeps it): it goes with it, and never holds a
  // delete back, nor keeps a row that a tool deletes only when nothing names it.
  Acompanha,
};

// How a naming column holds the key of the row it names.
enum class Forma {
  Igual,   // as the named register keeps it
  Numero,  // its number, whatever zeros either side keeps in front: an INTEGER, or digits
           // zero-filled to the column's width (the bank "00237" is named "237" by an
           // agreement, the employee "00000007" 7 by a loan); zero names none
};

// What a column is to the paths that make rows of its table (a register's new row, a period's
// generation, an import), where several of them treat it alike.
// A column may have several.
enum class Papel {
  Retorno = 1,      // a bond's flag "S"/"N" for a return or file it goes into (RAIS, DIRF ...)
  Interruptor = 2,  // a month record's switch "S"/"N" (discount the IRRF, launch the salary ...)
  ValorDoMes = 4,   // a month record's amount the calculation reads or totals: 0 in a new record
  DoCalculo = 8,    // a month record's figure every calculation writes afresh: a period
                    // generated from another does not copy it
};

// Whether a number may be below zero.
enum class Sinal {
  Qualquer,
  NaoNegativo,           // never
  NaoNegativoNaEntrada,  // never from a sheet or another database (a clerk may type one)
};

// What a column of a table kept in bands is in its band (the statutory tables: each row a
// version, its bands side by side).
enum class NaFaixa {
  Nenhuma,
  Inicio,  // the band's lower limit
  Fim,     // its upper limit; a band without one ends at the largest amount typed
  Valor,   // what it gives: a rate, an amount to deduct, an allowance per dependant
};

// What a text may begin with. A spreadsheet takes a cell that begins with "=", "+", "-" or "@"
// for a formula and runs it (arquivos::kInicioDeFormula; a tab or a CR no text column keeps
// anywhere): a name or a description that begins so came from a formula typed or pasted, and
// is refused where it enters, as far as it cannot be what real registers hold. The files
// written for a spreadsheet keep such a cell as text all the same (arquivos::CelulaCsv), for
// what was stored before.
enum class Inicio {
  Qualquer,  // a code, a flag, a reference of days or hours, a stamp
  Texto,     // free text (an address, a description, the name of a register's row): not "=" or
             // "@"; a "-" or a "+" may open a note or a list ("- FUNDOS", "+ 2 HORAS")
  Nome,      // a person's or a body's name: not "=", "+" or "@"; a "-" only before what a name
             // holds (letters, blanks, dashes, apostrophes, dots): the "-" registers keep for a
             // father, mother or spouse not known, "- -", "-JOÃO"; never before a digit, a
             // bracket or an operator ("-3 SILVA", "-A1", "-SOMA(A1)")
};

// How a register keeps a column's digits.
struct FormaGuardada {
  QString mascara;  // the digits in the "#" positions ("###.###.###-##"); empty: none
  int zeros = 0;    // without a mask: zero-filled on the left to so many
  // Neither: the value is kept as it was typed (trimmed), once its kind has read it.
  // Digits alone, as typed: a registration "-5" or "12.345" is none the register keeps (its
  // kind reads other numbers, a work card's, through their punctuation).
  bool soDigitos = false;
};

struct Coluna {
  QString tabela;
  QString nome;  // as the schema's statement writes it; the engine keeps it in capitals
  Tipo tipo = Tipo::Texto;
  int tamanho = 0;  // VARCHAR's characters, NUMERIC's precision
  int escala = 0;   // NUMERIC's decimals
  bool naoNula = false;
  // Nullable in the schema, but the row means nothing without it (an entry's amount): an older
  // database's row whose value of it is refused is left out, never stored without it.
  bool essencial = false;
  // Added to its table by a statement of its own in the upgrade list, not by the table's
  // CREATE TABLE.
  bool adicionada = false;
  // The width the database file had before the upgrade widened it (0: as `tamanho`).
  int tamanhoOriginal = 0;

  arquivos::Natureza natureza = arquivos::Natureza::Nenhuma;
  FormaGuardada forma;
  // A check digit's column: the row's column with the bank of its agency or account.
  QString colunaBanco;
  // The input mask of a window's edit for it, as Qt writes it ("999.999.999-99;_").
  QString mascaraEntrada;
  // The register row the value names (its table and key column); empty: none.
  QString nomeiaTabela, nomeiaColuna;
  // What the named row's deletion does with this row, and how a refusal says where this row
  // names it, after the named row ("o evento 150"): "está na base de cálculo do evento
  // {IDEVENTO}", this row's columns in braces.
  AoExcluir aoExcluir = AoExcluir::Recusa;
  QString ondeNomeia;
  Forma formaNomeada = Forma::Igual;
  // The row keeps the code as its source gave it, whether or not the register has that row (a
  // consignment line an import rejected, for an employee the register lacks among others):
  // a write does not refuse it; the named row's deletion still asks for it.
  bool nomeiaComoVeio = false;
  int papeis = 0;  // Papel values, or'ed
  bool tem(Papel p) const { return papeis & int(p); }
  Sinal sinal = Sinal::Qualquer;
  // A rate in percent: from 0 to 100.
  bool percentual = false;
  // A column of a table kept in bands: its band (1, 2 ...; 0: none), what it is there, and the
  // caption the register shows over it ("Valor Final", "Aliquota"), as a problem names it.
  int faixa = 0;
  NaFaixa naFaixa = NaFaixa::Nenhuma;
  QString rotulo;
  QVector<Corte> cortes;
  // A date of the row that this one must come before (a birth before the admission), and how a
  // problem names the two ("nascimento", "admissão"); empty: none.
  QString antesDe, nomeDaData, nomeDaOutra;
  // A month kept with a year column of its row: the two are one period, read as every period
  // is ("14", "00" or a year "0020" are none). `anoDoPeriodo` names the year column; empty:
  // none. A calendar month only (a SEFIP competence, 01 to 12) or any payroll period (13 the
  // thirteenth salary, 14 to 30 the complementary payrolls).
  QString anoDoPeriodo;
  bool soMesesDoAno = false;
  Inicio inicio = Inicio::Qualquer;

  QString nomeMaiusculo() const { return nome.toUpper(); }
  // How a problem names it: "o campo Aliquota da faixa 2" for a band's column, else "a coluna
  // N_INSS_RAT".
  QString comoNomeada() const;
  // "VARCHAR(8)", "NUMERIC(15,2)", "BLOB SUB_TYPE BINARY".
  QString tipoSql() const;
  // "IDSERVIDOR VARCHAR(8) NOT NULL", as a CREATE TABLE or an ADD writes it.
  QString definicaoSql() const;
  // The rule of `caminho` for a text longer than the column, if it has one.
  const Corte* corte(Caminho caminho) const;
  // The largest magnitude a NUMERIC keeps, in units of its scale (999 999 999 999 999 for
  // NUMERIC(15,2)); an INTEGER's largest value.
  qint64 maximo() const;
  bool texto() const { return tipo == Tipo::Texto; }
};

// A band of a table kept in bands, as its columns declare it.
struct FaixaDaTabela {
  int numero = 0;
  const Coluna* inicio = nullptr;
  const Coluna* fim = nullptr;
  QVector<const Coluna*> valores;  // what it gives, in the table's order
  // Its limits, then what it gives.
  QVector<const Coluna*> colunas() const;
};

struct Tabela {
  QString nome;
  // Made by the base tables every database file carried (else by the upgrade list).
  bool base = true;
  QVector<Coluna> colunas;  // in the table's order
  QStringList chave;        // the primary key's columns; empty: none
  // How the clerk calls one of its rows, its columns in braces ("o evento {IDEVENTO}"), and
  // the register that keeps them ("Eventos"); empty for a table no row names.
  QString umaLinha, cadastro;
  QString nomeChave() const { return QStringLiteral("PK_") + nome; }
  const Coluna* coluna(const QString& nome) const;
  // Its bands, in order; none for a table not kept in bands.
  QVector<FaixaDaTabela> faixas() const;
  // "CREATE TABLE ... (...)" with the columns not added later and, for a base table, its key.
  QString criacaoSql() const;
  // "ALTER TABLE <t> ADD CONSTRAINT PK_<t> PRIMARY KEY (...)".
  QString chaveSql() const;
};

// Every table, in the order the schema makes them: the base tables, then the upgrade's.
const QVector<Tabela>& Tabelas();
const Tabela* ProcuraTabela(const QString& tabela);
// The column `tabela`.`coluna` (names compared in capitals); none when the schema has none.
const Coluna* Procura(const QString& tabela, const QString& coluna);
// The width of a column the code names knowing it is declared (a text's characters, a
// NUMERIC's precision); std::logic_error for one the schema does not have.
int Largura(const QString& tabela, const QString& coluna);

// The columns that name the rows of `tabela` (its key column `coluna`): the registers whose
// rows would name nothing once such a row is gone.
QVector<const Coluna*> QuemNomeia(const QString& tabela, const QString& coluna);

// The key of the row that the value `valor` of the naming column `c` names, in the form the
// named register keeps it ("00237" for an agreement's "237"); empty when it names none (a
// number the key cannot hold, zero for a reference by number).
QString ChaveNomeada(const Coluna& c, const QString& valor);

// Rows of one table naming rows of another: a column declared to name a row (`nomeiaTabela`),
// or several columns that name one together (a class within its plan, a period by its month
// and year), with what the named row's deletion does with them and the words that say it.
struct Referencia {
  QString tabela;       // the naming table
  QStringList colunas;  // its columns, in capitals
  QString nomeada;      // the named table
  QStringList chave;    // the named table's columns they hold, in the same order
  AoExcluir aoExcluir = AoExcluir::Recusa;
  QString onde;  // as Coluna::ondeNomeia
  Forma forma = Forma::Igual;
  bool comoVeio = false;  // as Coluna::nomeiaComoVeio
  // "EVENTOS_BASE.IDEVENTO_BASE", "REFERENCIAS.IDPCCS+IDCLASSE".
  QString nome() const;
  // The value the naming column `i` holds to name the row whose key column `i` holds `chave`
  // (as its register keeps it); empty when no value of that column names it (a key that is no
  // number, for a reference by number). Igual: `chave` as it is.
  QString valorQueNomeia(int i, const QString& chave) const;
  // The key column `i` of the row that `valor` of naming column `i` names, as the named
  // register keeps it; empty when it names none.
  QString chaveNomeada(int i, const QString& valor) const;
  // The SQL condition that the row of the named table under the alias `nomeada` is the one
  // that the row under the alias `quem` names, by column `i`: "N.IDBANCO = X.IDBANCO", or
  // both sides' numbers compared for a reference by number.
  QString liga(int i, const QString& nomeada, const QString& quem) const;
  // The same for every column, joined by AND.
  QString liga(const QString& nomeada, const QString& quem) const;
};
// Every reference the schema declares, in the tables' order.
const QVector<Referencia>& Referencias();
// The references to rows of `tabela`.
QVector<const Referencia*> ReferenciasA(const QString& tabela);
// The references of several columns that rows of `tabela` make (a month record's period), and
// those made to rows of `tabela` (a period named by its month and year); each list is made
// once, for the checks of every row written.
const QVector<const Referencia*>& CompostasDe(const QString& tabela);
const QVector<const Referencia*>& CompostasA(const QString& tabela);

// The columns a text names in braces ("{IDEVENTO}"), in capitals, in their order.
QStringList ColunasEntreChaves(const QString& texto);
// `texto` with each column in braces replaced by `valor` of it.
QString Preenche(const QString& texto, const std::function<QString(const QString&)>& valor);

// The columns of `tabela` with `papel`, in the table's order (names in capitals).
QStringList ComPapel(const QString& tabela, Papel papel);

// The years the system serves: a date of another year is no date of its payrolls.
inline constexpr int kPrimeiroAno = 1900;
inline constexpr int kUltimoAno = 2099;

}  // namespace colunas

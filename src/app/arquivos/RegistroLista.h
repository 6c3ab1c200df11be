#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "app/arquivos/LinhasWin1252.h"
#include "app/arquivos/Problemas.h"
#include "app/arquivos/Quantia.h"
#include "app/naturezas/Natureza.h"

// The delimited and tagged records (DIRF and MANAD "|", the ";" files, the SQL scripts of the
// web database, the XML elements of SICAP): a layout is a list of fields, each with its kind,
// as the fixed-width layouts are. The record reads and checks every value by its field's kind
// and cleans every text for the file's alphabet and delimiter, so a writer cannot skip either:
// what is wrong refuses the file or, in the files that publish the register as it stands, is
// written as stored and named in the end message.
//
// The ";" files are read as RFC 4180 reads them: their lines write each value as a cell
// (CelulaCsv), so that a line is one record with every field in its place. Each declares who
// reads it (Leitor): the files a person opens in a spreadsheet keep a text cell text (no
// formula runs, no text is read as a number), a field that takes a number (an amount, a count:
// `numerico`) written as it stands, its sign kept; the files another program imports carry
// every value as stored. The "|" files are read by the federal receivers' programs, which take
// every character between two bars as the value and read no quotes: their values are written
// as they stand.
namespace arquivos {

// What the record's values are written for: its delimiter, and how the values join.
enum class Formato {
  BarrasAoFim,  // each value followed by "|" (DIRF)
  BarrasEntre,  // values joined by "|" (MANAD)
  // The ";" files, by how their cells join and who reads them (LeitorDe). For a person, in a
  // spreadsheet:
  PlanilhaAoFim,  // each cell followed by ";" (the register CSVs, the monthly transparency file)
  PlanilhaEntre,  // cells joined by ";" (the yearly transparency file)
  // Imported by another program:
  ProgramaAoFim,  // each cell followed by ";" (the census, the MANAD CSV)
  ProgramaEntre,  // cells joined by ";" (SIOPE, the consignment manager's files)
  Sql,            // literals of a web database's script: texts in quotes, quotes doubled
  Xml,            // element contents: markup is escaped by the XML writer
};

// Whether the format's lines are of cells (the ";" files), and who reads them.
bool EmCelulas(Formato formato);
Leitor LeitorDe(Formato formato);

// How an identifier is written.
enum class Saida {
  Digitos,    // its digits ("12345678909")
  Pontuado,   // in its mask: CPF "123.456.789-09", CNPJ "12.345.678/0001-95"
  Mascarado,  // a CPF as a publication hides it: "***.456.789-**"; nothing when it is wrong
  Guardado,   // as the register keeps it, trimmed
};

struct CampoLista {
  QString nome;
  QString rotulo;  // how the messages name the field, when not by its name ("PIS" for PisPasep)
  Natureza natureza = Natureza::Nenhuma;
  bool podeFaltar = false;
  Saida saida = Saida::Digitos;
  int maximo = 0;        // texts: cut to this many characters; digits: at most so many (0: any)
  int zerosAte = 0;      // digits: zero-filled in front to this width (0: none)
  int parteInicio = 0;   // digits: the part of the read value the field takes (from 0) ...
  int parteTamanho = 0;  // ... and how many (0: all from parteInicio)
  QString seFaltar;      // written for a value that may be missing and is ("0")
  QString formatoData;   // dates: "ddMMyyyy", "yyyyMMdd", "dd/MM/yyyy"
  // A number (an amount, a count): SQL writes it without quotes, a ";" file as it stands,
  // never as a text cell (its "-" is a sign).
  bool numerico = false;
  bool semAcentos = false;   // texts in plain printable ASCII
  bool tiraAcentos = false;  // texts: accented letters plain, every other character kept
  bool maiusculas = false;
  bool semBrancosFinais = false;
  bool digitosSo = false;  // a code the file takes as its digits only (a work place's code)
  bool chave = false;      // the document that identifies the record's person in the file
  // A value the file repeats on many of its records (an employee's registration on each of his
  // lines): each value is read by its kind once for the records of one RegistroLista.
  bool repetido = false;
  // What two people under the document are, when not what the layout makes of a wrong value
  // (a login key refuses even in a file that publishes the register as it stands).
  std::optional<Gravidade> seDuasPessoas;
  // An amount's kind: the field takes an amount (RegistroLista::valor with a Dinheiro), never
  // a text.
  std::optional<Quantia> quantia;

  CampoLista de(Natureza e) const;
  CampoLista de(const Quantia& q) const;
  CampoLista chamado(const QString& rotulo) const;
  CampoLista opcional(const QString& seFaltar = {}) const;
  CampoLista escrito(Saida s) const;
  // Texts: cut to so many characters. Identifiers: a receiver's field of so many digits, a
  // value with more refused unless the digits beyond are zeros in front.
  CampoLista ate(int caracteres) const;
  CampoLista comZeros(int largura) const;
  // Only the digits [inicio, inicio + tamanho) of the read value (a telephone's DDD when the
  // file has a field for it); tamanho 0 takes the rest.
  CampoLista parte(int inicio, int tamanho = 0) const;
  CampoLista emData(const QString& formato) const;
  CampoLista comoNumero() const;
  CampoLista ascii() const;
  CampoLista desacentuado() const;
  CampoLista emMaiusculas() const;
  CampoLista aparado() const;
  CampoLista soDigitos() const;
  CampoLista chaveDaPessoa() const;
  CampoLista chaveDaPessoa(Gravidade seDuasPessoas) const;
  CampoLista repetida() const;
  // The name the messages give the field.
  QString nomeNasMensagens() const { return rotulo.isEmpty() ? nome : rotulo; }
  // What two people under the field's document are in a layout of `seErrado`.
  Gravidade gravidadeDaChave(Gravidade seErrado) const { return seDuasPessoas.value_or(seErrado); }
};

// A field of the file's own making or of free text; `de` gives it a kind.
CampoLista campo(const QString& nome);

class LeiauteLista {
 public:
  // Throws ErroArquivo for two fields of one name.
  LeiauteLista(QString nome, Formato formato, QVector<CampoLista> campos,
               Gravidade seErrado = Gravidade::Recusa);

  const QString& nome() const { return nome_; }
  Formato formato() const { return formato_; }
  Gravidade seErrado() const { return seErrado_; }
  const QVector<CampoLista>& campos() const { return campos_; }
  int indice(const QString& nome) const;
  // Whether field `i` takes a text of the file's own that is written as it stands, cleaned
  // only of control characters and the delimiter: no kind, no amount, nothing it changes.
  bool simples(int i) const { return simples_[i]; }
  // Whether the lines write cells (the ";" files), and whether field `i` is a text cell there.
  bool emCelulas() const { return EmCelulas(formato_); }
  Leitor leitor() const { return LeitorDe(formato_); }
  bool celulaDeTexto(int i) const { return !campos_[i].numerico; }
  // The fields' names joined as the lines join their values: the header of a file whose
  // columns are the layout's fields, with as many fields as each of its lines. Throws
  // ErroArquivo for a format without lines of its own.
  QString cabecalho() const;

 private:
  QString nome_;
  Formato formato_;
  QVector<CampoLista> campos_;
  Gravidade seErrado_;
  QVector<bool> simples_;
};

class RegistroLista {
 public:
  RegistroLista(const LeiauteLista& leiaute, const Dono& dono);

  // The value of a field, as the register stores it (or as the file makes it; a date field
  // given a text takes it as the date already written in the file's form).
  RegistroLista& valor(const QString& campo, const QString& guardado);
  RegistroLista& valor(int indice, const QString& guardado);
  RegistroLista& data(const QString& campo, const QDate& dia);
  // An amount, and what it is of (an event, a total), which a problem names beside the owner.
  // One its field cannot carry is named as the layout treats what is wrong: refused, or, in a
  // publication, written as it is.
  RegistroLista& valor(const QString& campo, Dinheiro quantia, const Referente& origem);
  RegistroLista& valor(int indice, Dinheiro quantia, const Referente& origem);
  // An amount that may be missing (none: the field's value for a missing one, where it may
  // miss).
  RegistroLista& valor(const QString& campo, std::optional<Dinheiro> quantia,
                       const Referente& origem);
  // One of the amounts the field's value sums (an employee's entry in a month's total): named
  // as the field would name it when the field could not carry it on its own; nothing written.
  RegistroLista& parcela(const QString& campo, Dinheiro quantia, const Referente& origem);
  // Every field in order; an amount field's place is left empty here and its amount given
  // by valor.
  RegistroLista& valores(const QStringList& guardados);
  // The bank of the record's agency and account, whose letters their check digits may be
  // (set before the values); none: any bank's.
  RegistroLista& banco(const QString& codigo);

  // The name of the person the record's document identifies, when not its owner's (an
  // employee's dependant): two people under one document are told apart by it.
  RegistroLista& pessoa(const QString& nome);

  const ListaProblemas& problemas() const { return problemas_; }
  const Dono& dono() const { return dono_; }
  const LeiauteLista& leiaute() const { return *leiaute_; }

  // The next owner of a record reused for each of many lines: what was noted goes, and every
  // field must be given again.
  RegistroLista& dono(const Dono& dono);

  // The values as the file writes them (SQL: literals; the ";" files: before they are made
  // cells). Throws ErroArquivo when something refuses the record (naming the owner and every
  // fault) or a field was never given.
  QStringList textos() const;
  // The line of the "|" and ";" formats (the ";" files: of cells).
  QString linha() const;
  // That line, encoded into `linhas` without being built first.
  void escreveEm(LinhasWin1252& linhas) const;

 private:
  void anota(const QString& problema);
  // Throws ErroArquivo as textos() does.
  void confere() const;
  // The values as the line writes them: the ";" files' cells, else the values.
  QStringList naLinha() const;
  QString texto(const CampoLista& c, const QString& guardado);
  QString identificador(int i, const CampoLista& c, const QString& guardado);

  // The readings of a repeated field's values, kept for the next records: an employee's lines
  // repeat his registration, which is read and checked once for them.
  struct Lido {
    QString banco, texto;
  };
  // The last value read of a repeated field: the lines of one employee follow one another.
  struct UltimoLido {
    QString guardado;
    Lido lido;
  };

  const LeiauteLista* leiaute_;
  Dono dono_;
  QString banco_;
  QString pessoa_;
  QStringList textos_;
  QVector<bool> dado_;
  ListaProblemas problemas_;
  QVector<QHash<QString, Lido>> lidos_;
  QVector<UltimoLido> ultimos_;
  // The last value of each field of no kind that was written as it stands: the same text
  // given again (the record's constants, a value repeated on the lines of one employee) is
  // not read again.
  QStringList limpos_;
};

// A CPF's eleven digits as a publication hides them, "***.456.789-**" (only digits 4 to 9);
// nothing for digits that are not eleven, since any cut of them could find the person.
QString Mascarado(const QString& digitos);

// The same text, not only an equal one: the same characters in memory, held by both. A record
// knows a value again by it and does not read or clean it anew.
bool MesmoTexto(const QString& a, const QString& b);

// A text literal of the scripts run on a web database: in single quotes, with every quote and
// every backslash inside it doubled. MySQL in its default mode reads "\" as an escape, so a
// name ending in "\" would otherwise end the literal early and the rest of the line would run
// as SQL; a standard-SQL database keeps the two backslashes, which harms nothing. The quote is
// kept (doubled), not blanked: the web page shows the name as the register keeps it.
QString LiteralSql(const QString& texto);

}  // namespace arquivos

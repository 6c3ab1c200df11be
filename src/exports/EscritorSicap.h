#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "app/arquivos/Problemas.h"
#include "app/arquivos/RegistroLista.h"
#include "app/dados/InfoColuna.h"
#include "app/dados/Valor.h"
#include "app/dados/uDinheiro.h"

namespace bd {
class Cursor;
}
class ConjuntoArquivos;

// The SICAP XML files of the state audit court: one shape for every file of every layout,
// written line by line because the court's reader expects the layout byte for byte:
//
//   <?xml version="1.0" encoding="ISO-8859-1" ?>
//   <Sicap>
//   <Registro>
//   <Tag>value</Tag>          one line per column
//   </Registro>               one record per row
//   </Sicap>
//
// CR LF after every line; the bytes are ISO-8859-1, as declared.
//
// Every element is a field of its file's layout, named by its tag: the tag says the kind of
// the value it carries (CPF, PIS, voter card, CNPJ, CBO, names, dates), so every file of every
// set reads, checks and cleans a value of one element the same way. The files publish the
// register as it stands: what is wrong is written as stored and named in the end message.
namespace sicap {

// How a column's value becomes the text its field is given.
enum class Regra {
  Texto,     // the value's text (dates dd/mm/yyyy, null empty)
  Dinheiro,  // two decimals and a point, a null 0.00
};

// The three layouts: the 2020 one, the 2018 one and the 2018 one for a cost centre.
enum class Layout { Sicap2020, Sicap2018, Unidade };

// The field of the element `tag`, with the kind the tag carries. `soDigitos`: the layout
// writes the element as its digits only (the 2020 "M" columns, the 2018 digits-only
// elements); an element without a kind then keeps its digits, one with a kind is written as
// its kind's digits anyway.
// `dinheiro`: an amount of the layout (the 2020 "N" columns, the 2018 amounts).
arquivos::CampoLista CampoDaTag(const QString& tag, bool soDigitos, bool dinheiro = false);
// The elements the 2018 layouts carry as amounts.
bool Dinheiro2018(const QString& tag);

// A 2020 column is named NAME_X: the tag is NAME through the tag table, the last letter the
// rule ("N" money, "M" digits only, anything else text).
struct Coluna2020 {
  QString tag;
  Regra regra = Regra::Texto;
  bool digitos = false;
  friend bool operator==(const Coluna2020&, const Coluna2020&) = default;
};
Coluna2020 DaAlias2020(const QString& alias);

// The elements the 2018 layouts write as digits only; the cost-centre layout adds PISPASEP
// and CargaHoraria.
bool SoDigitos2018(const QString& tag, Layout layout);

// The rule of a 2018 column: an exact numeric is money, the rest text.
Regra Regra2018(bd::InfoColuna::Tipo tipo);

QString ValorTexto(const bd::Valor& valor, Regra regra);

// The layout of the records of a file, from its elements in order.
arquivos::LeiauteLista LeiauteDe(const QString& registro,
                                 const QList<arquivos::CampoLista>& campos);

// The four elements every record starts with, from the dialog: the unit's CNPJ (written as
// its digits), its code, the bimester and the year, as typed.
struct Cabeca {
  QString cnpj, codigoUA, bimestre, exercicio;
};
const arquivos::LeiauteLista& LeiauteCabeca();
// The head as a record of its own, checked once for the set: `dono` is the register where the
// clerk corrects the unit.
arquivos::RegistroLista RegistroCabeca(const Cabeca& cabeca, const arquivos::Dono& dono);

// The text as ISO-8859-1 bytes for an element's content, already cleaned by its record: "&",
// "<" and ">" as their entities, so that any name keeps the file well-formed, and a character
// beyond ISO-8859-1 ("–") as a numeric character reference.
QByteArray Codifica(QStringView texto);

// Whose a file's rows are: the employee whose registration and name close the query's select
// list (two columns the file does not write), or, for a register's file, that register.
struct DonoDasLinhas {
  QString cadastro;  // empty: the employee of the last two columns
  QDate fim;         // the last day of the period: a bond admitted after it is named
};

// Writes one file of the set, `registro` + ".xml": the declaration, one record per remaining
// row of the cursor (the head's elements, then the columns in the layout's order), the closing
// line. `cabeca` is the head record; `regras` the rule of each column. What the records found
// wrong joins the set's list. Answers the records written.
qint64 EscreveArquivo(ConjuntoArquivos& destino, const arquivos::RegistroLista& cabeca,
                      const arquivos::LeiauteLista& leiaute, const QList<Regra>& regras,
                      const DonoDasLinhas& donos, bd::Cursor& cursor);
// A file without records: the declaration, <Sicap> and </Sicap>.
void EscreveArquivoVazio(ConjuntoArquivos& destino, const QString& registro);

}  // namespace sicap

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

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
namespace sicap {

// How a column's value becomes text.
enum class Regra {
  Texto,          // the value's text (dates dd/mm/yyyy, null empty)
  Dinheiro,       // two decimals and a point, a null 0.00
  Digitos,        // only the digits 0-9
  DigitosOuZero,  // only the digits, "0" when none remain
};

struct Coluna {
  QString tag;
  Regra regra = Regra::Texto;
  friend bool operator==(const Coluna&, const Coluna&) = default;
};

// The four elements every record starts with, from the dialog: the unit's CNPJ (written as
// its digits), its code, the bimester and the year, as typed.
struct Cabeca {
  QString cnpj, codigoUA, bimestre, exercicio;
};

// The 2020 layout names each column NAME_X: the tag is NAME through the tag table, the
// last letter the rule ("N" money, "M" digits, anything else text).
Coluna Coluna2020(const QString& alias);

// The 2018 layout and the cost-centre one name each column by its element: certain
// elements are digits only, an exact numeric is money, the rest text. The cost-centre
// layout adds PISPASEP and CargaHoraria to the digits-only names.
enum class Layout { Sicap2018, Unidade };
Coluna Coluna2018(const QString& tag, bd::InfoColuna::Tipo tipo, Layout layout);

QString ValorTexto(const bd::Valor& valor, Regra regra);

// The text as ISO-8859-1 bytes for an element's content: "&", "<" and ">" as their entities,
// so that any name keeps the file well-formed, a control character other than tab, CR and LF
// as a blank, and a character beyond ISO-8859-1 ("–") as a numeric character reference.
QByteArray Codifica(QStringView texto);

// Writes one file of the set, `registro` + ".xml": the declaration, one record per remaining
// row of the cursor (the head's four elements, then the columns in order), the closing line.
// Answers the records written.
qint64 EscreveArquivo(ConjuntoArquivos& destino, const QString& registro, const Cabeca& cabeca,
                      const QList<Coluna>& colunas, bd::Cursor& cursor);
// A file without records: the declaration, <Sicap> and </Sicap>.
void EscreveArquivoVazio(ConjuntoArquivos& destino, const QString& registro);

// The four head elements as the files write them.
QList<Coluna> ColunasCabeca();

}  // namespace sicap

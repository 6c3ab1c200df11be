#pragma once

#include <QString>

namespace bd {

// What the database says of one column of a result: forms take their field widths and
// kinds from here instead of repeating the table's definition.
struct InfoColuna {
  enum class Tipo { Texto, Inteiro, Decimal, Real, Data, Hora, DataHora, Logico, Blob, Outro };
  QString nome;    // alias as the query names it
  QString campo;   // the table column it comes from, when it comes from one
  QString tabela;  // that column's table
  Tipo tipo = Tipo::Outro;
  int tamanho = 0;  // characters for text, bytes otherwise
  int escala = 0;   // decimals, negative as the engine counts (NUMERIC(15,2): -2)
  bool anulavel = true;
  bool textoBlob = false;  // a text BLOB (memo)
};

}  // namespace bd

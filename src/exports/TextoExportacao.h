#pragma once

#include <QString>

#include "app/dados/uDinheiro.h"

// What the ";"-separated files and the publication scripts share: amount texts and the month
// names.
namespace exportacao {

// Amounts without grouping, "-" in front when negative, as the amount kinds write them
// (arquivos::Quantia); a record's amount field writes its own:
//   DinheiroCompacto: at most two decimals, trailing zeros and a bare comma dropped (1250, 37,5).
//   DinheiroVirgula: two decimals and a comma (1234,50).
QString DinheiroCompacto(Dinheiro valor);
QString DinheiroVirgula(Dinheiro valor);

// "01 - Janeiro" ... "12 - Dezembro" for the months "01" to "12"; empty for anything else.
QString MesComNome(const QString& mes);
// The two digits "01" to "12" at the start of a list item, or empty.
QString MesDoItem(const QString& item);

}  // namespace exportacao

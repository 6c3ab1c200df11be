#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "app/dados/uDinheiro.h"

class ConjuntoArquivos;

// What the ";"-separated files and the publication scripts share: SQL literals, amount texts,
// the month names, and a text file written whole in Windows-1252 with CR LF.
namespace exportacao {

// A text literal of the scripts run on a web database: in single quotes, with every quote and
// every backslash inside it doubled. MySQL in its default mode reads "\" as an escape, so a
// name ending in "\" would otherwise end the literal early and the rest of the line would run
// as SQL; a standard-SQL database keeps the two backslashes, which harms nothing.
QString LiteralSql(const QString& texto);

// Amounts without grouping, "-" in front when negative, from Dinheiro::textoSimples (1234.50):
//   DinheiroCompacto: at most two decimals, trailing zeros and a bare comma dropped (1250, 37,5).
//   DinheiroVirgula: two decimals and a comma (1234,50).
QString DinheiroCompacto(Dinheiro valor);
QString DinheiroVirgula(Dinheiro valor);

// "01 - Janeiro" ... "12 - Dezembro" for the months "01" to "12"; empty for anything else.
QString MesComNome(const QString& mes);
// The two digits "01" to "12" at the start of a list item, or empty.
QString MesDoItem(const QString& item);

// One text file written whole: the lines go to a temporary file beside the final one, which is
// put in place by conclui(); a failure before it leaves an earlier file as it was. Every line
// is written by arquivos::LinhasWin1252 (Windows-1252, CR LF; a character the code page lacks
// fails the file). File failures throw ErroFolha.
class ArquivoTexto {
 public:
  ArquivoTexto(const QString& pasta, const QString& nome);
  ~ArquivoTexto();
  ArquivoTexto(const ArquivoTexto&) = delete;
  ArquivoTexto& operator=(const ArquivoTexto&) = delete;

  void linha(const QString& texto);
  void conclui();

 private:
  std::unique_ptr<ConjuntoArquivos> conjunto_;
};

}  // namespace exportacao

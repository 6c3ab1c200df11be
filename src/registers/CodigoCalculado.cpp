#include "registers/CodigoCalculado.h"

#include "app/dados/Conexao.h"

namespace cad {

bd::Valor ProximoCodigo(bd::Conexao& conexao, const QString& tabela, const CodigoCalculado& c) {
  // Table and column names come from the registers' own descriptions, never from the clerk.
  if (c.largura <= 0) {
    const bd::Valor maior =
        conexao.valor(QStringLiteral("SELECT MAX(%1) FROM %2").arg(c.coluna, tabela));
    return bd::Valor((maior.nulo() ? 0 : maior.inteiro()) + 1);
  }
  // Among codes of the full width and only digits, text order is number order.
  const bd::Valor maior = conexao.valor(
      QStringLiteral("SELECT MAX(%1) FROM %2 WHERE CHAR_LENGTH(%1) = :LARGURA AND %1 SIMILAR "
                     "TO '[0-9]+'")
          .arg(c.coluna, tabela),
      {{QStringLiteral("LARGURA"), c.largura}});
  const std::int64_t proximo = (maior.nulo() ? 0 : maior.texto().toLongLong()) + 1;
  return bd::Valor(QString::number(proximo).rightJustified(c.largura, u'0'));
}

}  // namespace cad

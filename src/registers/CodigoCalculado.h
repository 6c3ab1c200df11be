#pragma once

#include <QString>
#include <QVector>
#include <cstdint>

#include "app/dados/Valor.h"

namespace bd {
class Conexao;
}

namespace cad {

// A code that the register computes instead of letting the clerk type it: the largest code
// stored plus one. An integer column (`largura` 0) gets the number; a text column gets the
// number left-padded with "0" to `largura`. Only codes of that width made of digits count,
// so a code imported from elsewhere ("A1", "7") never stops Novo.
struct CodigoCalculado {
  QString coluna;
  int largura = 0;
  bool vazio() const { return coluna.isEmpty(); }
};

// A column of another table that carries a register's code (an employee's bank, a month
// record's position, an entry's event): the register refuses to delete a code that rows
// still carry.
struct Vinculo {
  QString tabela;
  QString coluna;
};

// The next code of `tabela` (1, or "0...01", when it holds none).
bd::Valor ProximoCodigo(bd::Conexao& conexao, const QString& tabela, const CodigoCalculado& codigo);

// How many rows of the linked tables carry `codigo`.
std::int64_t ContaVinculos(bd::Conexao& conexao, const QVector<Vinculo>& vinculos,
                           const bd::Valor& codigo);

// The refusal of a delete while `quantidade` rows carry the code: `aviso` (the template's
// cancel line), a carriage return, and "Existe 1 registro vinculado ..." or "Existem 1.234
// registros vinculados ...".
QString MensagemVinculos(const QString& aviso, std::int64_t quantidade);

}  // namespace cad

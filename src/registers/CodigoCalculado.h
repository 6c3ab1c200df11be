#pragma once

#include <QString>
#include <QVector>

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

// The next code of `tabela` (1, or "0...01", when it holds none).
bd::Valor ProximoCodigo(bd::Conexao& conexao, const QString& tabela, const CodigoCalculado& codigo);

}  // namespace cad

#pragma once

#include <QVector>

#include "registers/DescricaoCadastro.h"

namespace cad {

// A register of the newer template holding a computed code and one description: the
// computed code shown grey in `ddd`, the description in the required `C1J`, the stamps
// DIGITADO and ALTERADO, and the one "Pesquisa" tab.
struct TabelaModeloNovo {
  QString classe;  // "TFrm_CategoriaTipo"
  QString titulo;  // "Tipo de Categoria - SIOPE"
  QString tabela;  // "CATEGORIATIPO"
  QString chave;   // "I_TIPO"
  QString texto;   // "TIPO"
  // The code is an integer, shown with at least three digits, or a text of digits padded
  // with "0" to its column's width, as the column is declared.
  QString rotuloTexto;  // label of C1J and title of the grid's second column
};

// The SIOPE category types, professional categories and places of exercise.
const QVector<TabelaModeloNovo>& TabelasSiope();

DescricaoCadastro DescricaoModeloNovo(const TabelaModeloNovo& t);
// The width of the code's text (0: an integer code).
int LarguraDoCodigo(const TabelaModeloNovo& t);

// The window factories of these registers, for the window registry.
void RegistraCadastrosSiope();

}  // namespace cad

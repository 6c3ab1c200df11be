#pragma once

#include <QVector>

#include "registers/DescricaoCadastro.h"
#include "rules/TabelasLegais.h"

namespace cad {

// A register of one statutory table: what sets it apart from the other four. The bands are
// rows of edits, a band's columns and the captions over them as the table's declaration gives
// them; the fields after them lie in one row below.
struct CadastroTabelaLegal {
  QString classe;  // "TFrm_INSS"
  QString titulo;
  regras::Tabela tabela;
  // Number of the first C control of each band row (C1, C4, ...): the band's columns take
  // the numbers from there on.
  QVector<int> primeiroControle;
  // The fields after the bands, in tab order; the version's date is one of them.
  QVector<CampoTela> extras;
};

// The five statutory-table registers, one row each.
const QVector<CadastroTabelaLegal>& CadastrosTabelasLegais();

DescricaoCadastro DescricaoTabelaLegal(const CadastroTabelaLegal& t);
// The description of the statutory-table register of that window class; throws
// std::invalid_argument for a class that is not one.
DescricaoCadastro DescricaoTabelaLegal(const QString& classe);

}  // namespace cad

#include "registers/ModeloConjunto.h"

#include "registers/ModeloLinhas.h"

namespace cad {

ModeloConjunto::ModeloConjunto(std::function<Conjunto*()> conjunto, QVector<ColunaPesquisa> colunas,
                               QObject* pai)
    : QAbstractTableModel(pai), conjunto_(std::move(conjunto)), colunas_(std::move(colunas)) {}

void ModeloConjunto::atualizar() {
  beginResetModel();
  endResetModel();
}

int ModeloConjunto::rowCount(const QModelIndex&) const {
  const Conjunto* c = conjunto_();
  return c ? c->quantidade() : 0;
}

QVariant ModeloConjunto::data(const QModelIndex& i, int papel) const {
  const Conjunto* c = conjunto_();
  if (!c || !i.isValid()) return {};
  const ColunaPesquisa& col = colunas_[i.column()];
  if (papel == Qt::TextAlignmentRole && col.alinhamento)
    return QVariant::fromValue(col.alinhamento | Qt::AlignVCenter);
  if (papel != Qt::DisplayRole || !c->tem(col.coluna)) return {};
  return ModeloLinhas::textoCelula(c->valor(i.row(), col.coluna), col.formato);
}

QVariant ModeloConjunto::headerData(int secao, Qt::Orientation o, int papel) const {
  if (o == Qt::Horizontal && papel == Qt::DisplayRole && secao < colunas_.size())
    return colunas_[secao].titulo;
  return QAbstractTableModel::headerData(secao, o, papel);
}

}  // namespace cad

#pragma once

#include <QAbstractTableModel>
#include <functional>

#include "registers/ConjuntoCadastro.h"
#include "registers/PesquisaComposta.h"

namespace cad {

// A read-only grid over the rows of a register level (a detail tab's rows), which may be a
// different Conjunto whenever the master moves: it is reached through a function.
class ModeloConjunto : public QAbstractTableModel {
  Q_OBJECT

 public:
  ModeloConjunto(std::function<Conjunto*()> conjunto, QVector<ColunaPesquisa> colunas,
                 QObject* pai = nullptr);
  void atualizar();
  Conjunto* conjunto() const { return conjunto_(); }

  int rowCount(const QModelIndex& = {}) const override;
  int columnCount(const QModelIndex& = {}) const override { return int(colunas_.size()); }
  QVariant data(const QModelIndex& i, int papel) const override;
  QVariant headerData(int secao, Qt::Orientation o, int papel) const override;

 private:
  std::function<Conjunto*()> conjunto_;
  QVector<ColunaPesquisa> colunas_;
};

}  // namespace cad

#pragma once

#include <QAbstractTableModel>
#include <QVector>

#include "app/dados/Linha.h"
#include "registers/PesquisaComposta.h"

namespace cad {

// Rows of a search grid: the columns shown (column name and title), sorted on a clicked
// column and searched for the nearest row, as the search grids of the registers and
// lookup dialogs do.
class ModeloLinhas : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit ModeloLinhas(QVector<ColunaPesquisa> colunas, QObject* pai = nullptr);

  void definirLinhas(bd::Linhas linhas);
  // Other columns with their rows, for a grid over whatever a statement selected; unsorted.
  void definir(QVector<ColunaPesquisa> colunas, bd::Linhas linhas);
  void limpar() { definirLinhas({}); }
  const bd::Linhas& linhas() const { return linhas_; }
  const QVector<ColunaPesquisa>& colunas() const { return colunas_; }

  // Sorts on a column (ascending), as an index on that field would.
  void ordenarPor(int coluna);
  int colunaOrdenada() const { return ordenada_; }
  // The column painted white (the one being searched); the others are grey. -1: all grey.
  void definirColunaClara(int coluna);
  int colunaClara() const { return clara_; }
  // The first row whose value in the sorted column equals or follows `texto`; -1 when
  // every row comes before it. Throws std::invalid_argument when the text cannot be a
  // value of that column (a letter for a date or a number).
  int maisProximo(const QString& texto) const;

  // The first seven columns of a row as texts, as RegistroSelecionado takes them.
  QStringList primeirasColunas(int linha) const;

  int rowCount(const QModelIndex& = {}) const override { return int(linhas_.size()); }
  int columnCount(const QModelIndex& = {}) const override { return int(colunas_.size()); }
  QVariant data(const QModelIndex& i, int papel) const override;
  QVariant headerData(int secao, Qt::Orientation o, int papel) const override;

  // How a value is written in a grid cell, under the column's mask when it has one.
  static QString textoCelula(const bd::Valor& v, const QString& formato = {});

 private:
  const bd::Valor& valor(int linha, int coluna) const;

  QVector<ColunaPesquisa> colunas_;
  bd::Linhas linhas_;
  int ordenada_ = -1;
  int clara_ = -1;
};

}  // namespace cad

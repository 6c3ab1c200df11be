#include "registers/ModeloLinhas.h"

#include <QColor>
#include <algorithm>
#include <stdexcept>

#include "app/dados/Leituras.h"
#include "app/dados/uArredondamento.h"
#include "app/janelas/uCores.h"
#include "app/nucleo/uFormatacao.h"

namespace cad {

ModeloLinhas::ModeloLinhas(QVector<ColunaPesquisa> colunas, QObject* pai)
    : QAbstractTableModel(pai), colunas_(std::move(colunas)) {}

void ModeloLinhas::definirLinhas(bd::Linhas linhas) {
  beginResetModel();
  linhas_ = std::move(linhas);
  endResetModel();
  if (ordenada_ >= 0) ordenarPor(ordenada_);
}

void ModeloLinhas::definir(QVector<ColunaPesquisa> colunas, bd::Linhas linhas) {
  beginResetModel();
  colunas_ = std::move(colunas);
  linhas_ = std::move(linhas);
  ordenada_ = -1;
  clara_ = -1;
  endResetModel();
}

const bd::Valor& ModeloLinhas::valor(int linha, int coluna) const {
  static const bd::Valor nulo;
  const bd::Linha& l = linhas_[linha];
  return l.tem(colunas_[coluna].coluna) ? l[colunas_[coluna].coluna] : nulo;
}

namespace {

// Null sorts first, then by the value's own kind.
int compara(const bd::Valor& a, const bd::Valor& b) {
  if (a.nulo() || b.nulo()) return int(!a.nulo()) - int(!b.nulo());
  switch (a.tipo()) {
    case bd::Valor::Tipo::Inteiro:
    case bd::Valor::Tipo::Decimal:
    case bd::Valor::Tipo::Real:
      return bd::ComparaNumeros(a, b);
    case bd::Valor::Tipo::Data:
    case bd::Valor::Tipo::DataHora:
      return bd::ComparaDatas(a, b);
    default:
      return QString::compare(a.texto(), b.texto(), Qt::CaseSensitive);
  }
}

}  // namespace

void ModeloLinhas::ordenarPor(int coluna) {
  if (coluna < 0 || coluna >= colunas_.size()) return;
  beginResetModel();
  ordenada_ = coluna;
  const QString nome = colunas_[coluna].coluna;
  std::stable_sort(linhas_.begin(), linhas_.end(), [&](const bd::Linha& a, const bd::Linha& b) {
    return compara(a.tem(nome) ? a[nome] : bd::Valor(), b.tem(nome) ? b[nome] : bd::Valor()) < 0;
  });
  endResetModel();
}

int ModeloLinhas::maisProximo(const QString& texto) const {
  if (ordenada_ < 0) return -1;
  // The search text becomes a value of the column's kind (taken from the first non-null
  // value); the first row not before it is the nearest.
  bd::Valor chave(texto);
  for (int i = 0; i < linhas_.size(); ++i) {
    const bd::Valor& v = valor(i, ordenada_);
    if (v.nulo()) continue;
    switch (v.tipo()) {
      case bd::Valor::Tipo::Inteiro:
      case bd::Valor::Tipo::Decimal:
      case bd::Valor::Tipo::Real: {
        const std::optional<bd::Decimal> d = bd::DecimalDeTexto(texto);
        if (!d) throw std::invalid_argument("not a number");
        chave = bd::Valor(*d);
        break;
      }
      case bd::Valor::Tipo::Data:
      case bd::Valor::Tipo::DataHora: {
        const QDate d = leitura::Data(texto);
        if (!d.isValid()) throw std::invalid_argument("not a date");
        chave = bd::Valor(d);
        break;
      }
      default:
        break;
    }
    break;
  }
  for (int i = 0; i < linhas_.size(); ++i)
    if (compara(valor(i, ordenada_), chave) >= 0) return i;
  return -1;
}

QStringList ModeloLinhas::primeirasColunas(int linha) const {
  QStringList r;
  if (linha < 0 || linha >= linhas_.size()) return r;
  const bd::Linha& l = linhas_[linha];
  for (int i = 0; i < std::min(7, l.quantidade()); ++i)
    r << l[i].texto();
  return r;
}

QString ModeloLinhas::textoCelula(const bd::Valor& v, const QString& formato) {
  if (!formato.isEmpty() && !v.nulo()) {
    switch (v.tipo()) {
      case bd::Valor::Tipo::Inteiro:
        return FormataInteiro(formato, v.inteiro());
      case bd::Valor::Tipo::Decimal:
        return FormataNumero(formato, v.decimal());
      case bd::Valor::Tipo::Real:
        return FormataNumero(formato, v.real());
      default:
        break;
    }
  }
  switch (v.tipo()) {
    case bd::Valor::Tipo::Decimal:
      return v.decimal().escala == -2 ? FormataNumero(kMascaraDinheiro, v.dinheiro()) : v.texto();
    default:
      return v.texto();
  }
}

void ModeloLinhas::definirColunaClara(int coluna) {
  clara_ = coluna;
  if (!linhas_.isEmpty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QVariant ModeloLinhas::data(const QModelIndex& i, int papel) const {
  if (!i.isValid()) return {};
  if (papel == Qt::BackgroundRole) return i.column() == clara_ ? QColor(Qt::white) : kClSilver;
  const ColunaPesquisa& c = colunas_[i.column()];
  if (papel == Qt::TextAlignmentRole && c.alinhamento)
    return QVariant::fromValue(c.alinhamento | Qt::AlignVCenter);
  if (papel != Qt::DisplayRole) return {};
  return textoCelula(valor(i.row(), i.column()), c.formato);
}

QVariant ModeloLinhas::headerData(int secao, Qt::Orientation o, int papel) const {
  if (o == Qt::Horizontal && papel == Qt::DisplayRole && secao < colunas_.size())
    return colunas_[secao].titulo;
  return QAbstractTableModel::headerData(secao, o, papel);
}

}  // namespace cad

#pragma once

#include <QString>
#include <QVector>
#include <initializer_list>
#include <utility>

#include "app/dados/Valor.h"

namespace bd {

// Named values for a statement's parameters: {{"MES", "01"}, {"ANO", "2020"}}.
class Parametros {
 public:
  Parametros() = default;
  Parametros(std::initializer_list<std::pair<QString, Valor>> itens) : itens_(itens) {}

  Parametros& operator()(const QString& nome, const Valor& valor) {
    itens_.append({nome, valor});
    return *this;
  }
  const QVector<std::pair<QString, Valor>>& itens() const { return itens_; }
  bool vazio() const { return itens_.isEmpty(); }

 private:
  QVector<std::pair<QString, Valor>> itens_;
};

}  // namespace bd

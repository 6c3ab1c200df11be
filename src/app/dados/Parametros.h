#pragma once

#include <QString>
#include <QVector>
#include <initializer_list>
#include <utility>

#include "app/dados/Periodo.h"
#include "app/dados/Valor.h"

namespace bd {

// Named values for a statement's parameters: {{"MES", "01"}, {"ANO", "2020"}}.
class Parametros {
 public:
  Parametros() = default;
  Parametros(std::initializer_list<std::pair<QString, Valor>> itens) : itens_(itens) {}
  // A period's key as the tables keep it, MES "03" and ANO "2020" (a null period binds NULL,
  // which no row matches and no key takes); more values follow with operator().
  Parametros(const Periodo& periodo) { this->periodo(periodo); }  // NOLINT: a period is a key

  Parametros& operator()(const QString& nome, const Valor& valor) {
    itens_.append({nome, valor});
    return *this;
  }
  // The period under other names: the SEFIP pair, a source period, two periods of one
  // statement (":MES2", ":ANO2").
  Parametros& periodo(const Periodo& periodo, const QString& mes = QStringLiteral("MES"),
                      const QString& ano = QStringLiteral("ANO")) {
    if (!periodo.valido()) return (*this)(mes, nullptr)(ano, nullptr);
    return (*this)(mes, periodo.mm())(ano, periodo.aaaa());
  }

  const QVector<std::pair<QString, Valor>>& itens() const { return itens_; }
  bool vazio() const { return itens_.isEmpty(); }

 private:
  QVector<std::pair<QString, Valor>> itens_;
};

}  // namespace bd

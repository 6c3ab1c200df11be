#include "app/nucleo/DiasDoMes.h"

#include <algorithm>

#include "app/esquema/MovimentosAfastamento.h"

namespace datas {

Intervalo Vinculo(const QDate& admissao, const QDate& demissao) {
  return {admissao, demissao};
}

Intervalo Afastamento(const QDate& inicio, const QDate& retorno) {
  return {inicio, retorno.isValid() ? retorno.addDays(-1) : QDate()};
}

Intervalo SemRemuneracao(const QDate& inicio, const QDate& retorno, const QString& movimento,
                         bool regimeGeral) {
  Intervalo i = Afastamento(inicio, retorno);
  const afastamento::Movimento* m = afastamento::DoCodigo(movimento);
  if (regimeGeral && m && i.primeiro.isValid())
    i.primeiro = i.primeiro.addDays(m->diasPagosPeloEmpregador);
  return i;
}

int PosicaoNoMes(const QDate& dia, bool mesDe30Dias) {
  if (!mesDe30Dias) return dia.day();
  return dia.day() >= 30 || dia.day() == dia.daysInMonth() ? 30 : dia.day();
}

int DiasDoMes(const QDate& mes, bool mesDe30Dias) {
  return mesDe30Dias ? 30 : mes.daysInMonth();
}

std::optional<std::pair<int, int>> PosicoesNoMes(const Intervalo& i, const QDate& mes,
                                                 bool mesDe30Dias) {
  if (!mes.isValid()) return std::nullopt;
  const QDate inicioDoMes(mes.year(), mes.month(), 1);
  const QDate fimDoMes(mes.year(), mes.month(), mes.daysInMonth());
  const QDate de = i.primeiro.isValid() ? std::max(i.primeiro, inicioDoMes) : inicioDoMes;
  const QDate ate = i.ultimo.isValid() ? std::min(i.ultimo, fimDoMes) : fimDoMes;
  if (de > ate) return std::nullopt;
  return std::pair{PosicaoNoMes(de, mesDe30Dias), PosicaoNoMes(ate, mesDe30Dias)};
}

int DiasNoMes(const Intervalo& i, const QDate& mes, bool mesDe30Dias) {
  const auto p = PosicoesNoMes(i, mes, mesDe30Dias);
  return p ? p->second - p->first + 1 : 0;
}

}  // namespace datas

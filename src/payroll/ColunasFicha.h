#pragma once

#include <QStringList>
#include <QVector>
#include <functional>
#include <tuple>
#include <variant>

#include "app/dados/Comando.h"
#include "app/dados/Periodo.h"
#include "payroll/Ficha.h"

// The fields of the in-memory record and the columns that store them: FINANCEIRO for an
// entry (beyond its key IDSERVIDOR, MES, ANO) and MENSAL for the month record. Every
// statement that reads, writes or copies these rows lists its columns from here, so a
// column is added in one place.
namespace calculo {

template <typename R>
struct Coluna {
  QString nome;
  std::variant<QString R::*, Dinheiro R::*, int R::*, QDate R::*, bd::Decimal R::*, bool R::*>
      campo;
  // The scale a null NUMERIC reads as (a decimal field only).
  int escala = -2;
};

// FINANCEIRO, in the order statements list them.
const QVector<Coluna<Lancamento>>& ColunasLancamento();
// MENSAL: the switches and figures the calculation reads, then the ones it writes.
const QVector<Coluna<Mensal>>& ColunasMensalLidas();
const QVector<Coluna<Mensal>>& ColunasMensalGravadas();

template <typename R>
QStringList Nomes(const QVector<Coluna<R>>& colunas, const QString& prefixo = {}) {
  QStringList r;
  for (const Coluna<R>& c : colunas)
    r << prefixo + c.nome;
  return r;
}

// The columns of `colunas` that store the fields `campos` (a tuple of pointers to members), in
// the declaration's order: a statement that reads what a rule needs and no more lists these.
template <typename R, typename... Campos>
QVector<Coluna<R>> ColunasDosCampos(const QVector<Coluna<R>>& colunas,
                                    const std::tuple<Campos...>& campos) {
  QVector<Coluna<R>> r;
  for (const Coluna<R>& c : colunas)
    if (std::apply([&](auto... m) { return (... || (c.campo == decltype(c.campo)(m))); }, campos))
      r << c;
  return r;
}

// The fields of `r` from a row's values, each asked by its column's name. A null reads as
// empty text, 0, an invalid date or a zero of the column's scale; a flag is set only by "S".
template <typename R>
void LeColunas(R& r, const QVector<Coluna<R>>& colunas,
               const std::function<bd::Valor(const QString&)>& valor) {
  for (const Coluna<R>& c : colunas) {
    const bd::Valor v = valor(c.nome);
    std::visit(
        [&](auto membro) {
          using T = std::remove_reference_t<decltype(r.*membro)>;
          if constexpr (std::is_same_v<T, QString>)
            r.*membro = v.texto();
          else if constexpr (std::is_same_v<T, Dinheiro>)
            r.*membro = v.dinheiro();
          else if constexpr (std::is_same_v<T, int>)
            r.*membro = int(v.inteiro());
          else if constexpr (std::is_same_v<T, QDate>)
            r.*membro = v.data();
          else if constexpr (std::is_same_v<T, bd::Decimal>)
            r.*membro = v.nulo() ? bd::Decimal{0, c.escala} : v.decimal();
          else
            r.*membro = v.texto() == u"S";
        },
        c.campo);
  }
}

// Each column's name with the value of its field in `r` (a flag as "S" or "N").
template <typename R>
void ParaCadaColuna(const R& r, const QVector<Coluna<R>>& colunas,
                    const std::function<void(const QString&, const bd::Valor&)>& acao) {
  for (const Coluna<R>& c : colunas)
    std::visit(
        [&](auto membro) {
          if constexpr (std::is_same_v<std::remove_cvref_t<decltype(r.*membro)>, bool>)
            acao(c.nome, bd::Valor(QString::fromLatin1(r.*membro ? "S" : "N")));
          else
            acao(c.nome, bd::Valor(r.*membro));
        },
        c.campo);
}

// The statement that stores one entry of an employee's period, and its values bound in
// place.
QString InsercaoLancamento();
void DefineInsercaoLancamento(bd::Comando& insercao, const QString& servidor,
                              const Periodo& periodo, const Lancamento& x);

// The run's other statements of an employee's period, their values by position: the
// deletion of its automatic entries (employee, month, year) and the update of the written
// fields of its month record (ColunasMensalGravadas(), then employee, month, year).
QString ExclusaoLancamentosAutomaticos();
QString AtualizacaoMensal();

}  // namespace calculo

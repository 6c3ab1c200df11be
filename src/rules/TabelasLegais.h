#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <tuple>
#include <type_traits>

#include "app/dados/Linha.h"
#include "app/dados/Valor.h"
#include "app/dados/uDinheiro.h"
#include "app/entrada/Conferencia.h"
#include "rules/SerieDatada.h"
#include "rules/Taxa.h"

namespace bd {
class Conexao;
}

// The five dated statutory tables: each row is a version of its table, in force from its
// date (D_DATA) until the next later version. Readers (the payroll, the employee record,
// the listings) take the version in force on a date only through here; the registers keep
// the rows and take their defaults and the INSS ceiling from here.
namespace regras {

enum class Tabela { Irrf, Inss, Rpps, SalarioFamiliaInss, SalarioFamiliaRpps };
inline constexpr std::array kTabelas = {Tabela::Irrf, Tabela::Inss, Tabela::Rpps,
                                        Tabela::SalarioFamiliaInss, Tabela::SalarioFamiliaRpps};

// A band of the INSS or RPPS table: the contribution base from `inicial` to `final`, at
// `aliquota` percent.
struct Faixa {
  Dinheiro inicial, final;
  Taxa aliquota;
  friend bool operator==(const Faixa&, const Faixa&) = default;
};

// A band of the income tax: base x aliquota / 100 minus `aDeduzir`.
struct FaixaIrrf {
  Dinheiro inicial, final;
  Taxa aliquota;
  Dinheiro aDeduzir;
  friend bool operator==(const FaixaIrrf&, const FaixaIrrf&) = default;
};

// A band of a family-allowance table: `valor` per eligible dependant.
struct FaixaSalarioFamilia {
  Dinheiro inicial, final;
  Dinheiro valor;
  friend bool operator==(const FaixaSalarioFamilia&, const FaixaSalarioFamilia&) = default;
};

// One version of a table. With no version in force every number is 0, the key empty and
// the date null (existe() false): readers apply the zeros as they are.
struct VersaoBase {
  QString id;  // "0001": a sequence with no meaning of its own
  QDate data;
  bool existe() const { return !id.isEmpty(); }
  friend bool operator==(const VersaoBase&, const VersaoBase&) = default;
};

struct VersaoInss : VersaoBase {
  std::array<Faixa, 4> faixas{};
  // The contribution at the ceiling (N_FINAL4 at N_ALIQUOTA4), kept for the listings.
  Dinheiro teto;
  Taxa patronal, rat, fap;
  friend bool operator==(const VersaoInss&, const VersaoInss&) = default;
};

struct VersaoRpps : VersaoBase {
  std::array<Faixa, 4> faixas{};
  Taxa patronal;
  friend bool operator==(const VersaoRpps&, const VersaoRpps&) = default;
};

struct VersaoIrrf : VersaoBase {
  std::array<FaixaIrrf, 5> faixas{};
  Dinheiro deducaoDependente;
  friend bool operator==(const VersaoIrrf&, const VersaoIrrf&) = default;
};

// Both family-allowance tables (general regime and own regime).
struct VersaoSalarioFamilia : VersaoBase {
  std::array<FaixaSalarioFamilia, 4> faixas{};
  // A reference amount of the version, printed by its listing; no calculation reads it.
  Dinheiro salarioVigente;
  friend bool operator==(const VersaoSalarioFamilia&, const VersaoSalarioFamilia&) = default;
};

// The structure of a table's versions.
template <Tabela T>
using Versao = std::conditional_t<
    T == Tabela::Irrf, VersaoIrrf,
    std::conditional_t<T == Tabela::Inss, VersaoInss,
                       std::conditional_t<T == Tabela::Rpps, VersaoRpps, VersaoSalarioFamilia>>>;

// Runs f with the table as a compile-time value: f(std::integral_constant<Tabela, T>).
template <class F>
decltype(auto) ComTabela(Tabela t, F&& f) {
  switch (t) {
    case Tabela::Irrf:
      return f(std::integral_constant<Tabela, Tabela::Irrf>{});
    case Tabela::Inss:
      return f(std::integral_constant<Tabela, Tabela::Inss>{});
    case Tabela::Rpps:
      return f(std::integral_constant<Tabela, Tabela::Rpps>{});
    case Tabela::SalarioFamiliaInss:
      return f(std::integral_constant<Tabela, Tabela::SalarioFamiliaInss>{});
    case Tabela::SalarioFamiliaRpps:
      break;
  }
  return f(std::integral_constant<Tabela, Tabela::SalarioFamiliaRpps>{});
}

// The number columns of a version, in table order, each with its member: f(column name,
// Dinheiro& or Taxa&). The one place that ties the columns to the structures; reading,
// writing and the defaults all walk it.
template <class V, class F>
void ParaCadaColuna(V& v, F&& f) {
  using Simples = std::remove_const_t<V>;
  for (int k = 0; k < int(v.faixas.size()); ++k) {
    const QString n = QString::number(k + 1);
    auto& faixa = v.faixas[std::size_t(k)];
    f(QStringLiteral("N_INICIAL") + n, faixa.inicial);
    f(QStringLiteral("N_FINAL") + n, faixa.final);
    if constexpr (std::is_same_v<Simples, VersaoSalarioFamilia>) {
      f(QStringLiteral("N_SF") + n, faixa.valor);
    } else {
      f(QStringLiteral("N_ALIQUOTA") + n, faixa.aliquota);
      if constexpr (std::is_same_v<Simples, VersaoIrrf>)
        f(QStringLiteral("N_ADEDUZIR") + n, faixa.aDeduzir);
    }
  }
  if constexpr (std::is_same_v<Simples, VersaoInss>) {
    f(QStringLiteral("N_INSS_TETO"), v.teto);
    f(QStringLiteral("N_INSS_PATRONAL"), v.patronal);
    f(QStringLiteral("N_INSS_RAT"), v.rat);
    f(QStringLiteral("N_INSS_FAP"), v.fap);
  } else if constexpr (std::is_same_v<Simples, VersaoRpps>) {
    f(QStringLiteral("N_RPPS_PATRONAL"), v.patronal);
  } else if constexpr (std::is_same_v<Simples, VersaoIrrf>) {
    f(QStringLiteral("N_DEDUCAODEPENDENTE"), v.deducaoDependente);
  } else {
    f(QStringLiteral("N_SALARIO_VIGENTE"), v.salarioVigente);
  }
}

// The database table and its key column ("INSS", "IDINSS").
QString NomeTabela(Tabela t);
// How the clerk knows the table in a message ("a tabela de IRRF", "a tabela de Salário Família
// - INSS"), and the menu item of its register ("Tabela - IRRF", "Salário Família - INSS").
QString NomeLegal(Tabela t);
QString ItemDoMenu(Tabela t);

// The upper limit a last band without limit is typed with: the largest amount the registers
// show whole.
inline constexpr Dinheiro kSemLimite = Dinheiro::deCentavos(99999999999);

// The highest monthly pay a Brazilian public body may pay: the constitutional ceiling (art. 37,
// XI: the subsidy of a minister of the Supreme Court, 46.366,19 from 02/2025).
inline constexpr Dinheiro kTetoConstitucional = Dinheiro::deCentavos(4636619);
// The first amount of nines alone ("99.999,99") not below `d`.
constexpr Dinheiro NovesAPartirDe(Dinheiro d) {
  std::int64_t n = 9;
  while (n < d.centavos())
    n = n * 10 + 9;
  return Dinheiro::deCentavos(n);
}
// Where no pay reaches: a last band that ends here or above is open as typed. Clerks type "no
// limit" as nines (99.999,99, 999.999,99 ... 999.999.999,99, or the field's maximum); the first
// of them above the ceiling is over twice it, a margin for a month that carries more than its
// own pay (a vacation's third, arrears). A base that still passes it is named by the run.
inline constexpr Dinheiro kAlemDaRemuneracao = NovesAPartirDe(kTetoConstitucional);

// What the law gives a base above the last band of a table. The income tax's last band has no
// limit (the whole pay above it is taxed at its rate): it is typed up to kSemLimite. The own
// regime's is the body's own law: most put no limit on it, but a servant under a complementary
// pension scheme contributes only up to the general regime's ceiling, so a body may type it
// closed. The calculation finds no band for a base above either, and names it. The INSS's last
// band ends at its ceiling, and a base above it is brought down to it. The family allowance's
// closes the table: above it the law pays none.
enum class UltimaFaixa { SemLimite, DoOrgao, Teto, Fecha };
UltimaFaixa UltimaFaixaDaLei(Tabela t);
// Whether the law may give nothing below the first band typed: the income tax's exempt band may
// be left untyped, the table then starting at the 7,5 % band, where the tax starts (the
// calculation checks that it does). Every other table starts at 0, and a base below its first
// band, or between two bands, is in none by a fault of the version.
bool IsentoAbaixoDaPrimeira(Tabela t);

// What Salvar tells of a version whose last band typed (limits not both 0) ends within reach of
// pay (below kAlemDaRemuneracao) where a base above it would be in no band (UltimaFaixa::SemLimite
// and DoOrgao), to be confirmed: the band, where it ends, what a base above it would pay, and
// what to type. Empty when none, or when no band is typed. The row holds the version's columns
// (Colunas).
QString AvisoDaUltimaFaixa(Tabela t, const bd::Linha& versao);
QString ColunaChave(Tabela t);
// The number columns, in table order.
QStringList ColunasNumericas(Tabela t);
// Key, number columns and D_DATA, in table order (the stamps excluded).
QStringList Colunas(Tabela t);
// What a new version holds before anything is typed: every number column 0. The date stays
// empty; the register stamps who inserted it.
QHash<QString, bd::Valor> ValoresNovaVersao(Tabela t);

// The INSS ceiling kept with each version: N_FINAL4 / 100 x N_ALIQUOTA4 in extended
// precision, to the nearest cent; 0 unless both are above 0.
Dinheiro TetoInss(Dinheiro finalFaixa4, Taxa aliquotaFaixa4);
// Whether a change of the column calls for the ceiling again.
bool MudaTetoInss(const QString& coluna);

// A version read from a row that has the table's columns (a null number reads 0).
template <Tabela T>
Versao<T> LeVersao(const bd::Linha& linha);
// The values of a version by column, key and date included, to be written.
template <Tabela T>
QHash<QString, bd::Valor> ValoresDaVersao(const Versao<T>& v);

// What a version holds that no table means, by the checks every path that writes one makes
// (the table's declaration): a rate outside 0 to 100, a negative amount, bands out of order,
// overlapping or with a gap between them. Each as the problem names it ("faixa 2: Valor
// Final 1.000,00 abaixo do Valor Inicial 2.000,00"); empty when none. A version stored before those
// checks, or by an older database, may hold one; the payroll names it, judging a band left empty
// between used ones by the method that computes with the version (`vazia`).
template <Tabela T>
QStringList ProblemasDaVersao(const Versao<T>& v,
                              entrada::FaixaVazia vazia = entrada::FaixaVazia::Recusada);

// The version of a table in force on a date as a warning names it, and its problems.
struct VersaoComProblemas {
  QString id;
  QDate data;
  QStringList problemas;  // empty: none, or no version in force
};

// The version in force on `data`, from one statement that reads the versions up to the day,
// by the dated series' rule (latest D_DATA not after the date, the highest key among versions
// of the same date); zeros when none. Throws bd::ErroBanco.
template <Tabela T>
Versao<T> EmVigor(bd::Conexao& con, const QDate& data);

// Every version of the five tables read once, for a run that asks for many dates: the
// version in force is then found in memory by the same rule.
class TabelasLegais {
 public:
  TabelasLegais() = default;  // no versions: every answer is zeros
  // Throws bd::ErroBanco.
  static TabelasLegais ler(bd::Conexao& con);

  // Ordered by date, then key (versions without a date, never in force, first).
  template <Tabela T>
  QVector<Versao<T>> versoes() const {
    QVector<Versao<T>> r;
    for (const auto& l : std::get<std::size_t(T)>(versoes_).linhas())
      r.append(l.valor);
    return r;
  }
  template <Tabela T>
  const Versao<T>& emVigor(const QDate& data) const;

  const VersaoInss& inss(const QDate& d) const { return emVigor<Tabela::Inss>(d); }
  const VersaoRpps& rpps(const QDate& d) const { return emVigor<Tabela::Rpps>(d); }
  const VersaoIrrf& irrf(const QDate& d) const { return emVigor<Tabela::Irrf>(d); }
  // The version of `t` in force on `d`, with ProblemasDaVersao.
  VersaoComProblemas problemasEmVigor(
      Tabela t, const QDate& d, entrada::FaixaVazia vazia = entrada::FaixaVazia::Recusada) const;
  const VersaoSalarioFamilia& salarioFamiliaInss(const QDate& d) const {
    return emVigor<Tabela::SalarioFamiliaInss>(d);
  }
  const VersaoSalarioFamilia& salarioFamiliaRpps(const QDate& d) const {
    return emVigor<Tabela::SalarioFamiliaRpps>(d);
  }

 private:
  // Indexed by Tabela.
  std::tuple<SerieDatada<VersaoIrrf>, SerieDatada<VersaoInss>, SerieDatada<VersaoRpps>,
             SerieDatada<VersaoSalarioFamilia>, SerieDatada<VersaoSalarioFamilia>>
      versoes_;
};

}  // namespace regras

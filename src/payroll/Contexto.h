#pragma once

#include <QDate>
#include <QString>
#include <QVector>
#include <array>
#include <functional>
#include <optional>

#include "app/dados/Periodo.h"
#include "app/dados/Valor.h"
#include "app/dados/uDinheiro.h"
#include "app/esquema/RegimePrevidencia.h"
#include "payroll/Ficha.h"
#include "rules/AjustesCalculo.h"
#include "rules/PeriodoFolha.h"

// What the calculation of one employee reads besides the employee: the period, the event
// catalogue with its lists, fixed bases, percentages, commissions, career-plan references,
// the statutory tables in force, and what other employees hold (other bonds' credits,
// alimony retentions). The run over all employees answers all of it from memory, read once.
namespace calculo {

// The installation's and the session's settings the calculation reads, given by its caller.
using Ajustes = regras::AjustesCalculo;

// The period a calculation runs for, with what its PARAMETROS row and the settings say of it.
struct PeriodoDoCalculo {
  ::Periodo folha;  // the payroll period
  // Its SEFIP competence: the period itself when monthly, the month its row names above "12";
  // none when the row names no month (the run refuses such a period before it starts).
  std::optional<::Periodo> sefip;
  int anoHistorico = 0;  // year of the history of the thirteenth-salary pass
  bool mesDe30Dias = false;

  bool acimaDe12() const { return folha.acimaDe12(); }
  bool decimo() const { return folha.decimo(); }
  int anoFolha() const { return folha.ano(); }
  // The date of the period's entries: the last day of its SEFIP competence (null when the
  // period cannot be dated).
  QDate dataDasEntradas() const { return sefip ? sefip->ultimoDia() : QDate(); }
};

struct Evento {
  QString tipo;
  int prioridade = 0;
  std::array<QString, 3> pensao;  // PENSAO_TIPO, _02, _03
};

// A band of a statutory table; `valor` is the family allowance per dependant.
struct Faixa {
  Dinheiro inicial, final;
  bd::Decimal aliquota{0, -2};
  Dinheiro deduzir;
  Dinheiro valor;
};

// The version of a statutory table in force at a date (all zeros when none), with its key and
// date ("Sequência", "Data") for the messages that name it.
struct Tabela {
  QVector<Faixa> faixas;
  bd::Decimal patronal{0, -2};
  Dinheiro deducaoDependente;
  QString versao = {};
  QDate data = {};
};

// A career-plan reference in force, with its class's years and how the clerk knows the class,
// its code within the class and its date.
struct Referencia {
  Dinheiro valor;
  int anoInicial = 0, anoFinal = 0;
  QString classe = {};
  QString codigo = {};
  QDate data = {};
};

class Catalogo {
 public:
  virtual ~Catalogo() = default;
  virtual const Evento* evento(const QString& codigo) const = 0;
  virtual bool naBase(const QString& evento, const QString& listado) const = 0;
  virtual bool noDesconto(const QString& evento, const QString& listado) const = 0;
  // Whether the event lists any event in its base.
  virtual bool temEventosDeBase(const QString& evento) const = 0;
  // The value in force of the event's fixed base (0 without one).
  virtual Dinheiro baseFixa(const QString& evento, const QDate& d) const = 0;
  // The event's percentage in force; none when it has no row on or before the date.
  virtual std::optional<bd::Decimal> percentual(const QString& evento, const QDate& d) const = 0;
  virtual Dinheiro comissao(const QString& funcao, const QDate& d) const = 0;
  // The plan's references dated on or before the date, newest first (one date: class order).
  virtual QVector<Referencia> referencias(const QString& pccs, const QDate& d) const = 0;
  // How the clerk knows the plan ("0001 - GERENTES"); its code alone without a name.
  virtual QString nomeDoPlano(const QString& pccs) const { return pccs; }
  virtual Tabela inss(const QDate& d) const = 0;
  virtual Tabela rpps(const QDate& d) const = 0;
  virtual Tabela irrf(const QDate& d) const = 0;
  virtual Tabela salarioFamiliaInss(const QDate& d) const = 0;
  virtual Tabela salarioFamiliaRpps(const QDate& d) const = 0;
  // Whether a code is one of the twenty built-in events.
  virtual bool eventoDoSistema(const QString& codigo) const = 0;
};

// An entry as stored with the month record of its period, which values a salary event of it
// for its whole month (NaBaseDoDecimo).
struct LancamentoDoMes {
  Lancamento lancamento;
  Mensal mensal;
};

// An entry of the year's history (thirteenth-salary pass), with its period.
struct LancamentoHistorico {
  QString mes;
  QString evento;
  Dinheiro valor;
  // A salary event's entry (evento::kSalarios) as stored, with its period's month record; none
  // for another event, or where the period holds no month record of the employee.
  std::optional<LancamentoDoMes> salario = {};
};

// What one employee's calculation reads of others and of other periods.
struct Fontes {
  // Credits of the other bonds of the same person that name this one as main bond.
  std::function<Dinheiro(const Ficha&)> creditosOutrosVinculos;
  // Sum of the period's entries of `servidor` whose event has alimony column `coluna`
  // (0..2) "01".
  std::function<Dinheiro(const QString& servidor, int coluna)> retencaoPensao;
  // The employee's entries of the period's SEFIP month (periods above "12").
  QVector<Lancamento> lancamentosSefip;
  // His month record of the SEFIP month, which values its salary events (period "13"); none
  // without one: the period's own record stands for it.
  std::optional<Mensal> mensalSefip;
  // The employee's entries of the history year, every period but "13", highest period first
  // (as text: "30" down to "14", then "12" down to "01"), each period's in event order.
  QVector<LancamentoHistorico> historico;
  // The scheme of each of the employee's month records "01" to "12" of the thirteenth
  // salary's year (January first), by its switches: none for a month without a record
  // (before the system's history, or not generated yet). The twelfths read it (AvosDoDecimo).
  std::array<std::optional<previdencia::Regime>, 12> regimesDoAno;
};

}  // namespace calculo

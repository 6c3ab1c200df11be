#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <map>
#include <optional>

#include "app/dados/Periodo.h"

namespace bd {
class Transacao;
}

// The competence each payroll period belongs to, as the returns that declare by month read it:
// a monthly period ("01" to "12") is its own month; the thirteenth-salary and complementary
// periods ("13" to "30") belong to the SEFIP month their PARAMETROS row names ("Mês SEFIP",
// "Ano SEFIP"). The lines of every period whose competence is the month a return asks for count
// for that month, the month's own lines and those of a later payroll of it alike.
namespace retornos {

class Competencias {
 public:
  // Reads the SEFIP month of every period above "12". Throws bd::ErroBanco.
  explicit Competencias(bd::Transacao& t);

  // The competence of a period; none for a period above "12" whose row gives no month 1 to 12
  // of a served year.
  std::optional<Periodo> de(const Periodo& periodo) const;
  // The periods above "12" whose competence is the calendar month `competencia`, by year and
  // period.
  QVector<Periodo> acimaDe12(const Periodo& competencia) const;
  // The complementary periods ("14" to "30") of a year other than `ano` whose competence falls
  // in `ano`: the yearly returns read their lines besides the year's own.
  QVector<Periodo> complementaresDeOutroAno(int ano) const;

  // Why a period above "12" has no competence though its row gives one: the month and year
  // typed, quoted, name no calendar month. Empty when the row gives none (not typed yet) or a
  // good one.
  QString problema(const Periodo& periodo) const;
  // Every such fault of PARAMETROS, a row whose own period is none included, by year and
  // period: the month's file cannot tell whether their lines are its.
  const QStringList& problemas() const { return problemas_; }

 private:
  std::map<Periodo, Periodo> porPeriodo_;  // the periods above "12"
  std::map<Periodo, QString> problemaDe_;
  QVector<Periodo> ordem_;
  QStringList problemas_;
};

// The periods above "12" whose lines a yearly return met with no competence in their
// PARAMETROS row: those lines are in no month of the file, so the file is not the year's whole
// pay until the competence is typed.
class SemCompetencia {
 public:
  // `problema`: why the competence typed is none (Competencias::problema); empty when none was
  // typed.
  void anota(const Periodo& periodo, const QString& problema = {});
  // A line whose own period could not be read, `problema` naming it.
  void anotaLinha(const QString& problema);
  // The clerk's warning naming each period ("14/2020"), each also logged for the return
  // `retorno` ("DIRF"); empty for none.
  QString aviso(const QString& retorno) const;

 private:
  QSet<QString> periodos_;
  QStringList problemas_;
};

}  // namespace retornos

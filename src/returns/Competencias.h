#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace bd {
class Transacao;
}

// The competence each payroll period belongs to, as the returns that declare by month read it:
// a monthly period ("01" to "12") is its own month; the thirteenth-salary and complementary
// periods ("13" to "30") belong to the SEFIP month their PARAMETROS row names ("Mês SEFIP",
// "Ano SEFIP"). The lines of every period whose competence is the month a return asks for count
// for that month, the month's own lines and those of a later payroll of it alike.
namespace retornos {

struct Competencia {
  int mes = 0, ano = 0;
  friend bool operator==(const Competencia&, const Competencia&) = default;
};

// A payroll period as its tables key it.
struct PeriodoFolha {
  QString mes, ano;
  friend bool operator==(const PeriodoFolha&, const PeriodoFolha&) = default;
};

class Competencias {
 public:
  // Reads the SEFIP month of every period above "12". Throws bd::ErroBanco.
  explicit Competencias(bd::Transacao& t);

  // The competence of a period; none for a period above "12" whose row gives no month 1 to 12
  // of a year.
  std::optional<Competencia> de(const QString& mes, const QString& ano) const;
  // The periods above "12" whose competence is month `mes` of `ano`, by year and period.
  QVector<PeriodoFolha> acimaDe12(int mes, int ano) const;
  // The complementary periods ("14" to "30") of a year other than `ano` whose competence falls
  // in `ano`: the yearly returns read their lines besides the year's own.
  QVector<PeriodoFolha> complementaresDeOutroAno(int ano) const;

 private:
  QHash<QString, Competencia> porPeriodo_;  // "MM/AAAA" of the periods above "12"
  QVector<PeriodoFolha> ordem_;
};

// The periods above "12" whose lines a yearly return met with no competence in their
// PARAMETROS row: those lines are in no month of the file, so the file is not the year's whole
// pay until the competence is typed.
class SemCompetencia {
 public:
  void anota(const QString& mes, const QString& ano);
  // The clerk's warning naming each period ("14/2020"), each also logged for the return
  // `retorno` ("DIRF"); empty for none.
  QString aviso(const QString& retorno) const;

 private:
  QSet<QString> periodos_;
};

}  // namespace retornos

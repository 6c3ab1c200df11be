#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>

#include "app/dados/Leituras.h"

// A payroll period: a calendar month 1 to 12 of a year, or a period above the months of that
// year ("13" the thirteenth salary, "14" to "30" the complementary payrolls), the year one the
// system serves (1900 to 2099). Like QDate, a value is valid or null and nothing else: only the
// readers below make one, from any form a person or a file writes, so that no window, file or
// statement holds a month "103" or a year "0020".
class Periodo {
 public:
  // The forms a period is written in.
  enum class Forma {
    Livre,   // in: "03/2020", "3/2020", "03-2020", "03.2020", "03 2020", "2020/03", "2020-03";
             // out: as Barra
    Barra,   // "03/2020"
    Junto,   // "032020", the month then the year (file names, fixed-width fields)
    Iso,     // "2020-03"
    AnoMes,  // "202003", the year then the month (fixed-width fields, sortable)
    Legenda  // "03 / 2020", the main window's caption
  };

  static constexpr int kUltimoMesDoAno = 12;
  static constexpr int kDecimo = 13;
  static constexpr int kUltimoComplementar = 30;

  // The null period (no session yet, a field left empty).
  constexpr Periodo() = default;

  // The period of `mes` of `ano`; null when the month is not one of `meses` or the year is not
  // served.
  static Periodo De(int mes, int ano, leitura::Meses meses = leitura::Meses::DaFolha);
  // The calendar month of a day (null for a null or unserved day).
  static Periodo DaData(const QDate& dia);

  // A period written whole in `forma` (Livre takes every form a person types). Null, with
  // `problema` saying why ("período "3/20" inválido: use MM/AAAA"), for anything else.
  static Periodo Le(QStringView texto, leitura::Meses meses = leitura::Meses::DaFolha,
                    Forma forma = Forma::Livre, QString* problema = nullptr);
  // A period kept in two fields, the month and the year: two columns of a row, two boxes of a
  // window ("3" and "2020"; "20" is no year: a year has four digits). Null, with `problema`,
  // when either is not one.
  static Periodo LeCampos(QStringView mes, QStringView ano,
                          leitura::Meses meses = leitura::Meses::DaFolha,
                          QString* problema = nullptr);

  bool valido() const { return mes_ > 0; }
  int mes() const { return mes_; }
  int ano() const { return ano_; }
  QString mm() const;    // "03", "13"; empty when null
  QString aaaa() const;  // "2020"; empty when null
  QString texto(Forma forma = Forma::Barra) const;

  bool mensal() const { return mes_ >= 1 && mes_ <= kUltimoMesDoAno; }
  bool decimo() const { return mes_ == kDecimo; }
  bool complementar() const { return mes_ > kDecimo; }
  // The thirteenth salary and the complementary periods: they date their entries by their
  // SEFIP competence.
  bool acimaDe12() const { return mes_ > kUltimoMesDoAno; }

  // First and last day of a monthly period's month; null for a period above "12", whose days
  // are those of its SEFIP competence.
  QDate primeiroDia() const;
  QDate ultimoDia() const;

  // The SEFIP competence: a monthly period is its own; a period above "12" takes the month
  // and year its parameters name (`MES_SEFIP`, `ANO_SEFIP` of its row), none when they name
  // no calendar month of a served year.
  std::optional<Periodo> competenciaSefip(QStringView mesSefip = {},
                                          QStringView anoSefip = {}) const;

  // The calendar months around it: December of last year comes before January; a period
  // above "12" comes after December of its year and before January of the next. Null past the
  // served years.
  Periodo anterior() const;
  Periodo seguinte() const;

  friend bool operator==(const Periodo&, const Periodo&) = default;
  // By year, then month: "13/2020" after "12/2020" and before "01/2021".
  friend auto operator<=>(const Periodo& a, const Periodo& b) {
    if (auto c = a.ano_ <=> b.ano_; c != 0) return c;
    return a.mes_ <=> b.mes_;
  }

 private:
  constexpr Periodo(int mes, int ano) : mes_(mes), ano_(ano) {}
  int mes_ = 0, ano_ = 0;
};

#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <cstdint>

#include "app/dados/Linha.h"
#include "app/dados/Parametros.h"
#include "app/dados/Periodo.h"
#include "app/dados/uDinheiro.h"
#include "reports/uFiltrosRelatorio.h"

// What the report selector and the period dialogs hand the report forms of one payroll
// period (the Resumo Geral, the employees using an event, the Resumo Analítico and the
// summaries by group), and the small readings those forms share.

struct ValoresPeriodo {
  Periodo periodo;
  // The selector's nine filters ('0' switches one off).
  FiltrosRelatorio filtros;
  // A range of codes, inclusive at both ends, compared as text (cost centres, work places,
  // bonds), with the names that go beside the codes in the range's header line.
  QString um, dois;
  QString nomeUm, nomeDois;
  // The selector's description of the filters in force; null leaves the design caption.
  QString selecionado;
};

// MES and ANO, then the nine filters.
bd::Parametros ParametrosComFiltros(const ValoresPeriodo& v);
// MES and ANO, then UM and DOIS.
bd::Parametros ParametrosComFaixa(const ValoresPeriodo& v);
// "first code - first name a last code - last name".
QString TextoFaixa(const ValoresPeriodo& v);
// A report's title with its range: title " | " and the range.
QString TituloComFaixa(const QString& titulo, const ValoresPeriodo& v);

// A column of a row, read as the reports read it: a row without the column (the blank row
// of an empty report) reads as null.
const bd::Valor& ValorDe(const bd::Linha& linha, const QString& coluna);
inline QString TextoDe(const bd::Linha& l, const QString& c) {
  return ValorDe(l, c).texto();
}
inline Dinheiro DinheiroDe(const bd::Linha& l, const QString& c) {
  return ValorDe(l, c).dinheiro();
}
inline std::int64_t InteiroDe(const bd::Linha& l, const QString& c) {
  return ValorDe(l, c).inteiro();
}

// An amount under kMascaraDinheiro.
QString FormataDinheiro(Dinheiro valor);
// A count under "000000".
QString FormataSeisDigitos(std::int64_t quantidade);

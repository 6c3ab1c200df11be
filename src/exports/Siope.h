#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "app/arquivos/Catalogo.h"
#include "app/arquivos/Problemas.h"

namespace bd {
class Conexao;
}

// The SIOPE file of education pay for one bimester: a title line, then for each of the two
// months its title line and one item line per professional, fields separated by ";".
// Every value reaches the query as a bound parameter; failures throw ErroFolha.
namespace siope {

// The bimester items of the dialog: "01 - Bimestre" ... "06 - Bimestre" and an empty one.
QStringList ItensBimestre();

struct Meses {
  QString primeiro, segundo;
  friend bool operator==(const Meses&, const Meses&) = default;
};
// The months of an item: "01 ..." gives 01 and 02 ... "06 ..." 11 and 12; anything else none.
Meses MesesDoBimestre(const QString& item);

// "SIOPE_" + the item + ".csv".
QString NomeArquivo(const QString& item);

struct Regime {
  QString codigo, descricao;
  friend bool operator==(const Regime&, const Regime&) = default;
};
// The SIOPE regime of a bond code, compared as a number.
Regime RegimeDoVinculo(const QString& vinculo);

// Called after each item line.
using Passo = std::function<void()>;

// Writes the file of bimester `item` of year `ano` into `pasta` (which must exist). Answers the
// item lines written. `total`, when given, receives the number of rows before the first line.
// The file is written as the register stands; `problemas`, when given, receives what its
// lines found wrong (SIOPE identifies a professional by his CPF: one missing or invalid, or
// one CPF under two names) and the employees of the FUNDEB's cost centres paid in the bimester
// that it leaves out, with the reason, for the end message.
int GeraSiope(bd::Conexao& con, const QString& pasta, const QString& item, const QString& ano,
              const std::function<void(int total)>& total = {}, const Passo& passo = {},
              arquivos::ListaProblemas* problemas = nullptr);

// The layout of the item line.
const arquivos::LeiauteLista& LeiauteItem();

// The rows the file reads, read without writing (the benchmark's floor).
qint64 LeSiope(bd::Conexao& con, const QString& item, const QString& ano);

}  // namespace siope

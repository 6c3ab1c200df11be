#pragma once

#include <QString>
#include <functional>

#include "app/arquivos/Catalogo.h"
#include "app/dados/Periodo.h"
#include "exports/EscritorSicap.h"

namespace bd {
class Conexao;
}

// The SICAP file sets of an autonomous unit and bimester: the 2020 layout (nine files), the
// 2018 layout (seven) and the 2018 layout for the employees of one cost centre (six). Each
// set is written whole into an existing folder (see ConjuntoArquivos); every value reaches
// its query as a bound parameter. Database and file failures throw ErroFolha.
namespace sicap {

// Called after each file of a set.
using Passo = std::function<void()>;

inline constexpr int kArquivos2020 = 9;
inline constexpr int kArquivos2018 = 7;
inline constexpr int kArquivosUnidade = 6;

// The bimester of a session period: "01"/"02" give "1" ... "11"/"12" "6"; the thirteenth and
// complementary periods none (empty).
QString BimestreDoMes(const Periodo& periodo);

struct Meses {
  QString primeiro, segundo;
  friend bool operator==(const Meses&, const Meses&) = default;
};
// The two months a bimester reads; an unknown bimester reads none (both empty).
// 2020: "0" reads "00" and "01", "1" to "6" their pair, "7" the pair of "6".
Meses MesesBimestre2020(const QString& bimestre);
// 2018: "1" to "6" their pair and "7" the pair of "6".
Meses MesesBimestre2018(const QString& bimestre);
// Cost centre: "1" to "6" only.
Meses MesesBimestreUnidade(const QString& bimestre);

// Each Gera answers the records of the employees' file ("Servidores"): none when nobody of
// the bimester entered the set. The set is written as the register stands; `problemas`, when
// given, receives what its records found wrong (a CPF, PIS, voter card or CBO its kind
// refuses, two people under one CPF, a bond's impossible dates, the unit's CNPJ) and the
// employees paid in the bimester that the set leaves out, with the reason, for the end message.

// The 2020 set. Every selection reads the year of the head (`cabeca.exercicio`).
qint64 GeraSicap2020(bd::Conexao& con, const QString& pasta, const Cabeca& cabeca,
                     const Passo& passo = {}, arquivos::ListaProblemas* problemas = nullptr);

// The 2018 set. The rows come from the session year `anoSessao`; the head's year is only
// written.
qint64 GeraSicap2018(bd::Conexao& con, const QString& pasta, const Cabeca& cabeca,
                     const QString& anoSessao, const Passo& passo = {},
                     arquivos::ListaProblemas* problemas = nullptr);

// The 2018 register files and the employee and remuneration files of cost centre `centro`.
qint64 GeraSicapUnidade(bd::Conexao& con, const QString& pasta, const Cabeca& cabeca,
                        const QString& anoSessao, const QString& centro, const Passo& passo = {},
                        arquivos::ListaProblemas* problemas = nullptr);

// The rows of each set read as its files read them, without writing anything: what a set
// costs the database. Answers the rows read.
qint64 LeSicap2020(bd::Conexao& con, const Cabeca& cabeca);
qint64 LeSicap2018(bd::Conexao& con, const Cabeca& cabeca, const QString& anoSessao);
qint64 LeSicapUnidade(bd::Conexao& con, const Cabeca& cabeca, const QString& anoSessao,
                      const QString& centro);

// The layout of every file of the three sets, by its elements' tags.
arquivos::Catalogo Leiautes();

}  // namespace sicap

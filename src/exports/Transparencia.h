#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "app/arquivos/Catalogo.h"
#include "app/arquivos/Problemas.h"
#include "app/dados/Periodo.h"

namespace bd {
class Conexao;
}

// The transparency files of the body's pay, ";"-separated, for publication:
//   monthly: one month's active employees with a positive net pay, masked CPF, no header;
//   yearly: every month 01 to 12 of a year, the employees marked for transparency, a header.
// Values reach the queries as bound parameters; failures throw ErroFolha.
namespace transparencia {

inline constexpr char kPastaMensal[] = "Exportar_TRANSPARENCIA";
inline constexpr char kPastaAnual[] = "Exportar_Transparencia";

// The dialog's month items "01 - Janeiro" ... "12 - Dezembro" and an empty one.
QStringList ItensMes();

// "TRANSPARENCIA_" + the month item + ".csv"; "TransparenciaFolha_" + the year + ".csv".
QString NomeMensal(const QString& item);
QString NomeAnual(const QString& ano);

// Called with the number of rows before the first line, then after each line.
struct Progresso {
  std::function<void(int total)> inicio;
  std::function<void()> passo;
  // The yearly file also hands each line's values over, in the header's order (the dialog's
  // grid shows them).
  std::function<void(const QStringList& valores)> linha;
};

// The monthly file of `periodo` (a month "01" to "12"; a null one writes the empty file of the
// empty item).
// Answers the lines written. The CPF is published masked ("***.456.789-**"; nothing for one
// its kind refuses). Both files are written as the register stands; `problemas`, when given,
// receives what their lines found wrong (a CPF missing or invalid, a name missing) and the
// employees paid in the file's months that it leaves out, with the reason, for the end
// message.
int GeraMensal(bd::Conexao& con, const QString& pasta, const Periodo& periodo,
               const Progresso& progresso = {}, arquivos::ListaProblemas* problemas = nullptr);
// The yearly file of `ano`. Answers the lines written after the header. The CPF is written
// whole in the register's mask.
int GeraAnual(bd::Conexao& con, const QString& pasta, const QString& ano,
              const Progresso& progresso = {}, arquivos::ListaProblemas* problemas = nullptr);

// The layouts of the two files' lines.
const arquivos::LeiauteLista& LeiauteMensal();
const arquivos::LeiauteLista& LeiauteAnual();

// The rows each file reads, without writing (the benchmark's floor): those it writes and
// those of the paid employees it leaves out, which the same query reads to name them.
qint64 LeMensal(bd::Conexao& con, const Periodo& periodo);
qint64 LeAnual(bd::Conexao& con, const QString& ano);

}  // namespace transparencia

#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "app/arquivos/Problemas.h"
#include "app/arquivos/RegistroLista.h"
#include "app/dados/Periodo.h"

namespace bd {
class Conexao;
}

// The scripts that publish one payroll month on the body's transparency site: the clerk runs
// them on the web database, whose table SALARIOS_SUBSIDIOS they fill. A script deletes the
// month's rows, then inserts one row per active employee marked for transparency in a single
// INSERT. Each row is a record of its model's layout: texts are quoted after their accents are
// removed, a quote or a backslash inside one doubled (arquivos::LiteralSql), a line break a
// blank, so the script always runs. Values reach our own query bound; failures throw ErroFolha.
namespace transparencia {

inline constexpr char kPastaScripts[] = "TransparenciaFolha";

enum class Modelo {
  LocacaoI,     // model I, the work place as the lotação
  SecretariaI,  // model I, the work place's secretariat as the lotação
  II,           // model II, a single position column
};

// "script_TransparenciaFolha_Locacao_Modelo_I_032020.sql" and its siblings.
QString NomeScript(Modelo modelo, const Periodo& periodo);

// The layout of a model's rows: its fields are the web table's columns, in order.
const arquivos::LeiauteLista& LeiauteScript(Modelo modelo);
// The web table's columns the model fills, in order.
QStringList ColunasScript(Modelo modelo);
// "DELETE FROM SALARIOS_SUBSIDIOS WHERE MES = '03' AND ANO = '2020';".
QString LinhaDelete(const Periodo& periodo);
// The INSERT head: each column right-aligned in 31 characters.
QString CabecaInsert(Modelo modelo);

// The period's rows as the script reads them, without writing (the benchmark's floor): those
// it writes and those of the paid employees it leaves out, which the same query reads.
qint64 LeScript(bd::Conexao& con, Modelo modelo, const Periodo& periodo);

struct ProgressoScript {
  std::function<void(int total)> inicio;
  // Asked after the rows are read, before anything is written; false cancels.
  std::function<bool()> confirma;
  std::function<void()> passo;
};

// Writes the script of `periodo` (a month "01" to "12") into `pasta`. Answers the
// rows written, or -1 when the confirmation was refused (nothing written). The CPF is written
// whole in the register's mask. The script is written as the register stands; `problemas`,
// when given, receives what its rows found wrong (a CPF missing or invalid, a name missing)
// and the employees paid in the month that it leaves out, with the reason, for the end
// message.
int GeraScript(bd::Conexao& con, const QString& pasta, Modelo modelo, const Periodo& periodo,
               const ProgressoScript& progresso = {},
               arquivos::ListaProblemas* problemas = nullptr);

}  // namespace transparencia

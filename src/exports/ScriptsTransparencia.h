#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace bd {
class Conexao;
}
namespace exportacao {
class Pendencias;
}

// The scripts that publish one payroll month on the body's transparency site: the clerk runs
// them on the web database, whose table SALARIOS_SUBSIDIOS they fill. A script deletes the
// month's rows, then inserts one row per active employee marked for transparency in a single
// INSERT. Texts are quoted after their accents are removed, a quote or a backslash inside one
// doubled, so the script always runs. Values reach our own query bound; failures throw ErroFolha.
namespace transparencia {

inline constexpr char kPastaScripts[] = "TransparenciaFolha";

enum class Modelo {
  LocacaoI,     // model I, the work place as the lotação
  SecretariaI,  // model I, the work place's secretariat as the lotação
  II,           // model II, a single position column
};

// "script_TransparenciaFolha_Locacao_Modelo_I_032020.sql" and its siblings.
QString NomeScript(Modelo modelo, const QString& mes, const QString& ano);

// The web table's columns the model fills, in order.
QStringList ColunasScript(Modelo modelo);
// "DELETE FROM SALARIOS_SUBSIDIOS WHERE MES = '03' AND ANO = '2020';".
QString LinhaDelete(const QString& mes, const QString& ano);
// The INSERT head: each column right-aligned in 31 characters.
QString CabecaInsert(Modelo modelo);
// A text value: quoted, accents removed, quotes and backslashes doubled, line breaks as
// blanks.
QString TextoSql(const QString& texto);

// The period's rows as the script reads them, without writing (the benchmark's floor).
qint64 LeScript(bd::Conexao& con, Modelo modelo, const QString& mes, const QString& ano);

struct ProgressoScript {
  std::function<void(int total)> inicio;
  // Asked after the rows are read, before anything is written; false cancels.
  std::function<bool()> confirma;
  std::function<void()> passo;
};

// Writes the script of month `mes` ("01" to "12") and year `ano` into `pasta`. Answers the
// rows written, or -1 when the confirmation was refused (nothing written). The CPF is written
// whole in the register's mask (arquivos::CpfPontuado); `pendencias`, when given, receives
// each employee written whose CPF is missing or invalid.
int GeraScript(bd::Conexao& con, const QString& pasta, Modelo modelo, const QString& mes,
               const QString& ano, const ProgressoScript& progresso = {},
               exportacao::Pendencias* pendencias = nullptr);

}  // namespace transparencia

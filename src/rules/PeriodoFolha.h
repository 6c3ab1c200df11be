#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace bd {
class Conexao;
}

// What every part of the system reads of a payroll period's dating.
namespace regras {

// The date of a period's entries: the last day of the period's month, or of its SEFIP
// competence for periods above "12" (its PARAMETROS row); nullopt when such a period has no
// row or no valid SEFIP month and year. Throws bd::ErroBanco.
std::optional<QDate> DataDoLancamento(bd::Conexao& con, const QString& mes, const QString& ano);
// The message for that case.
QString MensagemSemCompetenciaSefip(const QString& mes, const QString& ano);

// A closed period ("FECHADA" in its PARAMETROS row): its payroll is final, and nothing may
// write into it any more. A period without a row is not closed. Throws bd::ErroBanco.
bool FolhaFechada(bd::Conexao& con, const QString& mes, const QString& ano);
// What the clerk is told when a run meets a closed period.
QString MensagemFolhaFechada();

}  // namespace regras

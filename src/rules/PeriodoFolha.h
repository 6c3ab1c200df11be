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

}  // namespace regras

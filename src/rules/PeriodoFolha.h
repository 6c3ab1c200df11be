#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>

#include "app/dados/Periodo.h"

namespace bd {
class Conexao;
class Transacao;
}  // namespace bd

// What every part of the system reads of a payroll period's dating: the employee register,
// the bulk tools and the payroll calculation date a period's entries, and refuse a period
// that cannot be dated, only through here.
namespace regras {

// The date of a period's entries: the last day of its SEFIP competence, the period's own
// month or, above "12" (the thirteenth and complementary payrolls), the month its PARAMETROS
// row names in MES_SEFIP and ANO_SEFIP, given here as the row holds them. nullopt for a null
// period or when the row names no calendar month.
std::optional<QDate> DataDoLancamento(const Periodo& periodo, QStringView mesSefip,
                                      QStringView anoSefip);
// The same with the SEFIP competence read from the period's PARAMETROS row (only above
// "12"; nullopt when there is no row). Throws bd::ErroBanco.
std::optional<QDate> DataDoLancamento(bd::Conexao& con, const Periodo& periodo);
// The refusal when a period cannot be dated.
QString MensagemSemCompetenciaSefip(const Periodo& periodo);
// The refusal of the generation of `periodo` when its source period (the "Folha Informação"
// its PARAMETROS row names, `informacao`; null when the row names none) has no month record:
// where the clerk sets the source period, and which one the row names, if any.
QString MensagemSemFolhaInformacao(const Periodo& periodo, const Periodo& informacao);

// A closed period ("FECHADA" in its PARAMETROS row): its payroll is final, and nothing may
// write into it any more. A period without a row is not closed. Throws bd::ErroBanco.
bool FolhaFechada(bd::Conexao& con, const Periodo& periodo);
// What the clerk is told when a run meets a closed period.
QString MensagemFolhaFechada();
// What the clerk is told when a save finds the period closed (or its row gone) at another
// workstation after his window was opened on it.
QString MensagemFolhaFechadaAoGravar(const Periodo& periodo);

// The first closed period (by year, then period) that holds entries; none when no closed
// period holds any. A tool that deletes the entries of every period must
// refuse while there is one. Throws bd::ErroBanco.
std::optional<Periodo> FolhaFechadaComLancamentos(bd::Transacao& t);
// The refusal that names that period.
QString MensagemFolhaFechadaComLancamentos(const Periodo& periodo);

}  // namespace regras

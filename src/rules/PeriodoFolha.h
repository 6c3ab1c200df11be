#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <utility>

#include "rules/Periodo.h"

namespace bd {
class Conexao;
class Transacao;
}  // namespace bd

// What every part of the system reads of a payroll period's dating: the employee register,
// the bulk tools and the payroll calculation date a period's entries, and refuse a period
// that cannot be dated, only through here.
namespace regras {

// The date of a period's entries: the last day of the period's month or, for periods above
// "12" (compared as text: the thirteenth and complementary payrolls), of its SEFIP
// competence. nullopt when the month that dates it is not 1 to 12 of a year from 1.
std::optional<QDate> DataDoLancamento(const QString& mes, const QString& ano,
                                      const QString& mesSefip, const QString& anoSefip);
// The same with the SEFIP competence read from the period's PARAMETROS row (only above
// "12"; nullopt when there is no row). Throws bd::ErroBanco.
std::optional<QDate> DataDoLancamento(bd::Conexao& con, const QString& mes, const QString& ano);
// The refusal when a period cannot be dated.
QString MensagemSemCompetenciaSefip(const QString& mes, const QString& ano);
// The refusal of the generation of period `mes`/`ano` when its source period (the "Folha
// Informação" its PARAMETROS row names, `mesInformacao`/`anoInformacao`) has no month
// record: where the clerk sets the source period, and which one the row names, if any.
QString MensagemSemFolhaInformacao(const QString& mes, const QString& ano,
                                   const QString& mesInformacao, const QString& anoInformacao);

// A closed period ("FECHADA" in its PARAMETROS row): its payroll is final, and nothing may
// write into it any more. A period without a row is not closed. Throws bd::ErroBanco.
bool FolhaFechada(bd::Conexao& con, const QString& mes, const QString& ano);
// What the clerk is told when a run meets a closed period.
QString MensagemFolhaFechada();
// What the clerk is told when a save finds the period closed (or its row gone) at another
// workstation after his window was opened on it.
QString MensagemFolhaFechadaAoGravar(const QString& mes, const QString& ano);

// The first closed period (by year, then period) that holds entries, as month and year; none
// when no closed period holds any. A tool that deletes the entries of every period must
// refuse while there is one. Throws bd::ErroBanco.
std::optional<std::pair<QString, QString>> FolhaFechadaComLancamentos(bd::Transacao& t);
// The refusal that names that period.
QString MensagemFolhaFechadaComLancamentos(const QString& mes, const QString& ano);

}  // namespace regras

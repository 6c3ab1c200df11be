#pragma once

#include <QDate>
#include <QString>
#include <functional>

// What the yearly returns (DIRF, RAIS) share around their records: the dates as their
// messages write them, the refusal of a year without payroll and the question before an
// earlier file is replaced. Their data is checked by the kinds of their fields.
namespace retornos {

// "dd/mm/aaaa".
QString DataBr(const QDate& data);

// Whether a bond with these dates was in force on some day of `anoBase`: admitted by its last
// day and not dismissed before its first. No admission date: not known to be.
bool VigenteNoAno(const QDate& admissao, const QDate& demissao, int anoBase);

// The refusal of a file whose `selecionados` employees had no remuneration in `anoBase`: the
// file would hold their names and no amount.
QString SemFolhaNoAno(const QString& arquivo, qsizetype selecionados, int anoBase);

// Asks before a file is written over an earlier one: false keeps the earlier file and ends
// the run without a message. No question when it is not given.
using ConfirmaSubstituir = std::function<bool(const QString& caminho)>;

}  // namespace retornos

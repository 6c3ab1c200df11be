#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

namespace arquivos {

// A day as QDate::toString writes it in a file's format ("dd/MM/yyyy", "ddMMyyyy",
// "yyyy-MM-dd"): the day, the month and the four-digit year are written in place, since a file
// writes a date in most of its records; any other format, or a year outside 1000 to 9999, goes
// to QDate::toString. An invalid day is empty.
QString DataNoFormato(const QDate& dia, QStringView formato);

}  // namespace arquivos

#pragma once

#include <QLoggingCategory>

// The log of the accountability and publication exports: runs that failed, with the database's
// text or the file that could not be written.
Q_DECLARE_LOGGING_CATEGORY(lcExportacoes)

#pragma once

#include <QLoggingCategory>

// The log of the spreadsheet imports: what failed, with the database's or the system's text.
Q_DECLARE_LOGGING_CATEGORY(lcImportacoesPlanilhas)

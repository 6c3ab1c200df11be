#pragma once

#include <QLoggingCategory>

// The log of this library: what failed, with the database's or the system's own text.
Q_DECLARE_LOGGING_CATEGORY(lcImportacoes)

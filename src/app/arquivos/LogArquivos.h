#pragma once

#include <QLoggingCategory>

// The log of the generated files: files refused or not written, with the reason, and the
// temporary files of an interrupted run that were cleared away.
Q_DECLARE_LOGGING_CATEGORY(lcArquivos)

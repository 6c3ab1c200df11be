#pragma once

#include <QLoggingCategory>

// The log of the federal returns: files refused or not written, with the reason.
Q_DECLARE_LOGGING_CATEGORY(lcRetornos)

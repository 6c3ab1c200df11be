#pragma once

#include <QLoggingCategory>

// The log of the bank and return files: files refused or not written, with the reason.
Q_DECLARE_LOGGING_CATEGORY(lcBanco)

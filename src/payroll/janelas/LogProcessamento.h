#pragma once

#include <QLoggingCategory>

// The log of the payroll windows: runs that failed, with the database's or the system's text.
Q_DECLARE_LOGGING_CATEGORY(lcProcessamento)

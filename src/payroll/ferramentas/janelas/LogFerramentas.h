#pragma once

#include <QLoggingCategory>

// The log of the bulk payroll tools: runs that failed, with the database's text.
Q_DECLARE_LOGGING_CATEGORY(lcFerramentas)

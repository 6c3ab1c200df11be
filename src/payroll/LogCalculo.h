#pragma once

#include <QLoggingCategory>

// The log of the payroll calculation: employees that failed, with the database's text.
Q_DECLARE_LOGGING_CATEGORY(lcCalculo)

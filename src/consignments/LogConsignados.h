#pragma once

#include <QLoggingCategory>

// The log of the consignment loans: what failed, with the database's or the system's text.
Q_DECLARE_LOGGING_CATEGORY(lcConsignados)

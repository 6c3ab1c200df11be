/*
 * Defines the report logging category, filterable at run time as folha.relatorios.
 */
#include "reports/LogRelatorios.h"

Q_LOGGING_CATEGORY(lcRelatorios, "folha.relatorios")
